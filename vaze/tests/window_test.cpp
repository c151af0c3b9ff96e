// Frames, windows with animation and shadow, and screen saves.
#include <cstring>

#include "platform/bytes.h"
#include "vaze/tests/fixture.h"

namespace {

using dosm::Adapter;
using vazetest::Screen;

// Opens windows, draws boxes and separators, and saves and restores screens, then compares the
// resulting cells, attributes and cursor. The animation tests hold the final screen against a
// plain window and capture the screen at the first wait. The shadow test works out the expected
// attribute of each cell on the working rows, and the save tests compare video memory before and
// after. Coordinates are zero-based and inclusive; in 25 lines the working area is rows 0 to 23,
// and row 24 is the status line.
struct Win {
  const char* name;
  int top, left, bottom, right;
};
// The edges name the frame itself, so the inside area begins one cell further in on each side.
struct Rect {
  int top, left, bottom, right;
};

TEST_F(Screen, AnAnimatedWindowEndsAsAPlainOne) {
  const Win cases[] = {
      {"inner 9 x 39", 2, 5, 12, 45},
      {"inner 8 x 39", 2, 5, 11, 45},
      {"taller than wide", 1, 3, 20, 10},
      {"square, even", 4, 4, 9, 9},
      {"zero inner height", 5, 5, 6, 30},
      {"zero inner width", 5, 5, 15, 6},
      {"touching the last column", 3, 60, 9, 79},
      {"ending on the last working row", 15, 2, 23, 20},
      {"partly off the screen", 20, 70, 30, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The background is laid down again before the second window, so both draws start from the
    // same screen and a difference can come only from the animation.
    Pattern();
    scr_wopen_ex(c.top, c.left, c.bottom, c.right, 2, ' ', 0xB1, 0x9F, 0);
    // 25 rows of 80 cells at 2 bytes make 4000 bytes, so the comparison covers the shadow and the
    // surroundings as well as the window.
    const auto plain = Video(4000);
    Pattern();
    scr_wopen_ex(c.top, c.left, c.bottom, c.right, 2, ' ', 0xB1, 0x9F, 1);
    EXPECT_EQ(Video(4000), plain);
    // With no inside rows there is nothing to grow, yet the double corners must still appear.
    if (c.bottom == c.top + 1) {
      EXPECT_EQ(Ch(c.top, c.left), 0xC9);  // still drawn
      EXPECT_EQ(Ch(c.bottom, c.right), 0xBC);
    }
    int row = -1, col = -1;
    scr_getxy(&row, &col);
    EXPECT_EQ(scr_getattr(), 0x9F);
    EXPECT_EQ(row, c.top + 1);
  }
}

TEST_F(Screen, TheAnimationGrowsFromTheMiddle) {
  struct Case {
    const char* name;
    Rect w;
    bool rtc;
    int first_top, first_bottom, first_left, first_right;  // the first inside area
    std::uint64_t spin;  // 2 waits per step of n / (steps - 1)
  };
  // First case traced: the inside is 9 x 39, which gives (9 + 1) / 2 = 5 steps. The first area is
  // row 2 + 5 = 7, columns 5 + 1 + 4 = 10 to 45 - 1 - 4 = 40. Two waits of 12000 / 4 = 3000 in 5
  // steps add up to 30000.
  const Case cases[] = {
      {"9 x 39: 5 steps from the middle row", {2, 5, 12, 45}, true, 7, 7, 10, 40, 5 * 2 * (12000 / 4)},
      {"8 x 39: 4 steps from the two middle rows", {2, 5, 11, 45}, true, 6, 7, 9, 41, 4 * 2 * (12000 / 3)},
      {"no clock: a third of the wait", {2, 5, 12, 45}, false, 7, 7, 10, 40, 5 * 2 * (4000 / 4)},
      {"narrow: the middle column", {2, 10, 12, 14}, true, 4, 10, 12, 12, 2 * 2 * 12000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock flag picks the wait that the animation divides: 12000 with a clock, 4000 without.
    Boot({Adapter::Vga, 3, 25, true, 2, c.rtc});
    std::vector<std::uint8_t> first;
    mb_.OnSpin([&] {
      // Later waits see a larger area, so the capture is taken once. At the first wait the inside
      // is filled but no frame has been drawn yet.
      if (first.empty()) first = Video(4000);
    });
    scr_wopen_ex(c.w.top, c.w.left, c.w.bottom, c.w.right, 1, ' ', '#', 0x1F, 1);
    // The callback refers to a local vector, so it is removed before that vector goes out of
    // scope.
    mb_.OnSpin(nullptr);
    EXPECT_EQ(mb_.SpinTotal(), c.spin);
    ASSERT_FALSE(first.empty());
    for (int r = c.w.top; r <= c.w.bottom; ++r)
      for (int col = c.w.left; col <= c.w.right; ++col) {
        const bool inside = r >= c.first_top && r <= c.first_bottom && col >= c.first_left && col <= c.first_right;
        ASSERT_EQ(first[(r * 80 + col) * 2] == '#', inside) << r << "," << col;
      }
  }
}

TEST_F(Screen, ShadowsFollowTheWindowAttribute) {
  struct Case {
    const char* name;
    Rect w;
    // The shadow value follows from attr: 0x9F loses the high bit of both halves and gives 0x17,
    // while 0x71 has a dark background and dark text and gives 0x07.
    int attr, shadow;
    int shadow_col;  // -1 none
    bool shadow_row;
  };
  const Case cases[] = {
      {"bright background", {5, 10, 10, 30}, 0x9F, 0x17, 32, true},
      {"dark background, dark text", {5, 10, 10, 30}, 0x71, 0x07, 32, true},
      {"one column before the last", {5, 10, 10, 78}, 0x9F, 0x17, 79, true},
      {"touching the last column", {5, 10, 10, 79}, 0x9F, 0x17, -1, true},
      {"ending on the last working row", {15, 10, 23, 30}, 0x9F, 0x17, 32, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 0x2A is neither a window nor a shadow attribute in these cases, so a cell coloured by
    // mistake stands out.
    scr_setattr(0x2A);
    for (int r = 0; r <= 23; ++r) scr_clr_row(r);
    scr_wopen_ex(c.w.top, c.w.left, c.w.bottom, c.w.right, 1, ' ', ' ', c.attr, 0);
    for (int r = 0; r <= 23; ++r)
      for (int col = 0; col < 80; ++col) {
        const bool in_window = r >= c.w.top && r <= c.w.bottom && col >= c.w.left && col <= c.w.right;
        // Without a shadow column the bottom shadow stops at the right edge of the window.
        const int last_col = c.shadow_col >= 0 ? c.shadow_col : c.w.right;
        const bool in_row = c.shadow_row && r == c.w.bottom + 1 && col >= c.w.left + 2 && col <= last_col;
        // The side shadow starts one row below the top. It reaches the corner under the window
        // only when there is a bottom shadow; otherwise it ends with the window.
        const bool in_col = c.shadow_col >= 0 && r >= c.w.top + 1 && r <= (c.shadow_row ? c.w.bottom + 1 : c.w.bottom) &&
                            col > c.w.right && col <= c.shadow_col;
        const int want = in_window ? c.attr : (in_row || in_col) ? c.shadow : 0x2A;
        ASSERT_EQ(Attr(r, col), want) << r << "," << col;
      }
  }
}

TEST_F(Screen, BoxesFillsAndSeparators) {
  scr_setattr(0x07);
  scr_cls();
  EXPECT_EQ(scr_box(2, 2, 6, 4, 1, ' '), 0);  // left and right two columns apart: nothing drawn
  EXPECT_EQ(Text(2, 2, 4), "   ");
  EXPECT_EQ(Text(6, 2, 4), "   ");
  EXPECT_EQ(scr_box(10, 20, 12, 23, 1, ' '), 0);  // three apart: the frame around two columns
  EXPECT_EQ(Text(10, 20, 23), "\xDA\xC4\xC4\xBF");
  EXPECT_EQ(Text(11, 20, 23), "\xB3  \xB3");
  EXPECT_EQ(scr_box(2, 2, 3, 8, 2, ' '), 0);  // adjacent rows: top and bottom lines only
  EXPECT_EQ(Text(2, 2, 8), "\xC9\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(Text(3, 2, 8), "\xC8\xCD\xCD\xCD\xCD\xCD\xBC");
  EXPECT_EQ(scr_box(5, 10, 8, 14, 3, '*'), 0);
  // A box is a frame without a fill, so the blanks between the sides stay.
  EXPECT_EQ(Text(6, 10, 14), "*   *");
  EXPECT_EQ(scr_box(5, 10, 24, 14, 1, ' '), 1);  // the status line is off the working area
  EXPECT_EQ(scr_box(5, 10, 8, 14, 4, ' '), 2);
  EXPECT_EQ(scr_fill(10, 0, 11, 3, 'f'), 0);
  EXPECT_EQ(Text(11, 0, 4), "ffff ");
  EXPECT_EQ(scr_fill(-1, 0, 1, 1, 'f'), 1);

  struct Sep {
    int type, kind;
    const char* want;
  };
  // The type picks the line and the kind picks the ends. Type 3 uses the given character for both,
  // whatever the kind.
  const Sep seps[] = {
      {0, 0, "    "}, {0, 1, "\xB3  \xB3"}, {0, 2, "\xBA  \xBA"},
      {1, 0, "\xC4\xC4\xC4\xC4"}, {1, 1, "\xC3\xC4\xC4\xB4"}, {1, 2, "\xC7\xC4\xC4\xB6"},
      {2, 0, "\xCD\xCD\xCD\xCD"}, {2, 1, "\xC6\xCD\xCD\xB5"}, {2, 2, "\xCC\xCD\xCD\xB9"},
      {3, 2, "===="},
  };
  for (const auto& s : seps) {
    SCOPED_TRACE(s.want);
    scr_clr_row(15);
    EXPECT_EQ(scr_sepline(15, 20, 23, s.type, s.kind, '='), 0);
    EXPECT_EQ(Text(15, 20, 23), s.want);
  }
  // Column 80 is past the last one, type 4 and kind 3 are out of range, and each mistake has its
  // own result code.
  EXPECT_EQ(scr_sepline(15, 20, 80, 1, 1, ' '), 1);
  EXPECT_EQ(scr_sepline(15, 20, 23, 4, 1, ' '), 2);
  EXPECT_EQ(scr_sepline(15, 20, 23, 1, 3, ' '), 3);

  // The frame closes on row 22, one above the last working row, and row 23 is left blank.
  scr_frame();
  EXPECT_EQ(Attr(0, 0), Slot(COL_FRAME));
  EXPECT_EQ(Ch(0, 0), 0xDA);
  EXPECT_EQ(Ch(22, 79), 0xD9);
  EXPECT_EQ(Ch(1, 1), 0xB0);
  EXPECT_EQ(Ch(21, 78), 0xB0);
  EXPECT_EQ(Text(23), std::string(80, ' '));
}

TEST_F(Screen, SaveAndRestoreRoundTrip) {
  Pattern();
  scr_setattr(0x5A);
  scr_gotoxy(7, 33);
  const auto before = Video(4000);
  const int far0 = dosm::heap_blocks(dosm::Heap::Far), near0 = dosm::heap_blocks(dosm::Heap::Near);
  const int errors0 = dosm::heap_errors();

  // The save comes before the drawing, so the block must hold attribute 0x5A and cursor 7, 33 and
  // not those of the new window.
  ScrSaveBlock* b = scr_wopen_save(3, 4, 12, 40, 2, ' ', ' ', 0x1F);
  ASSERT_NE(b, nullptr);
  const std::uint8_t* bytes = scrsave::Bytes(b);
  EXPECT_EQ(bytes[scrsave::kAttr], 0x5A);
  EXPECT_EQ(bytes[scrsave::kRow], 7);
  EXPECT_EQ(bytes[scrsave::kCol], 33);
  EXPECT_EQ(bytes[scrsave::kFarHeap], 1);
  EXPECT_EQ(bytes::get_u16(bytes, scrsave::kLeft), 0);  // scr_save_scr records the whole screen
  EXPECT_EQ(bytes::get_u16(bytes, scrsave::kBottom), 24);
  EXPECT_EQ(bytes::get_u16(bytes, scrsave::kRight), 79);
  EXPECT_EQ(std::memcmp(bytes + scrsave::kCells, before.data(), 4000), 0);
  EXPECT_NE(Video(4000), before);
  // Closing also frees the block, so b must not be used again until it is assigned below.
  scr_wclose(b);
  EXPECT_EQ(Video(4000), before);
  EXPECT_EQ(scr_getattr(), 0x5A);
  EXPECT_EQ(dosm::video_state().cursor_row, 7);
  EXPECT_EQ(dosm::video_state().cursor_col, 33);

  // Without far memory the block comes from the near heap, and goes back there.
  dosm::heap_fail(dosm::Heap::Far, 0, 1);
  b = scr_save_area(1, 2, 3, 4);
  ASSERT_NE(b, nullptr);
  // The flag is what tells the restore which heap to give the block back to.
  EXPECT_EQ(scrsave::Bytes(b)[scrsave::kFarHeap], 0);
  EXPECT_EQ(bytes::get_u16(scrsave::Bytes(b), scrsave::kTop), 1);
  EXPECT_EQ(bytes::get_u16(scrsave::Bytes(b), scrsave::kLeft), 2);
  scr_rest_area(b);
  // Equal counts on both heaps show that the two blocks were freed, each on the heap it came from.
  EXPECT_EQ(dosm::heap_blocks(dosm::Heap::Far), far0);
  EXPECT_EQ(dosm::heap_blocks(dosm::Heap::Near), near0);
  EXPECT_EQ(dosm::heap_errors(), errors0);

  // No memory at all, or a corner off the working area: null, nothing drawn.
  dosm::heap_fail(dosm::Heap::Far, 0, -1);
  dosm::heap_fail(dosm::Heap::Near, 0, -1);
  EXPECT_EQ(scr_wopen_save(3, 4, 12, 40, 2, ' ', ' ', 0x1F), nullptr);
  dosm::heap_fail(dosm::Heap::Far, 0, 0);
  dosm::heap_fail(dosm::Heap::Near, 0, 0);
  // Row 24 is the status line and row -1 lies above the screen, so both windows are refused before
  // anything is saved or drawn.
  EXPECT_EQ(scr_wopen_save(3, 4, 24, 40, 2, ' ', ' ', 0x1F), nullptr);
  EXPECT_EQ(scr_wopen_save(-1, 4, 12, 40, 2, ' ', ' ', 0x1F), nullptr);
  EXPECT_EQ(Video(4000), before);
  scr_rest_area(nullptr);
  EXPECT_EQ(Video(4000), before);
}

TEST_F(Screen, SavesAcrossLineModesRestoreWhatFits) {
  // Saved in 25 lines, restored in 50: the 25 rows come back, the rest stays.
  Boot({Adapter::Vga, 3, 25, true, 2, true});
  Pattern(25);
  const auto small = Video(4000);
  ScrSaveBlock* b = scr_save_scr();
  ASSERT_EQ(scr_lines(1), 0);
  scr_setattr(0x07);
  // All 50 rows are blanked in 0x07, so a row that the restore leaves alone reads 0x0720.
  for (int r = 0; r < 50; ++r) scr_clr_row(r);
  scr_rest_scr(b);
  EXPECT_EQ(Video(4000), small);
  EXPECT_EQ(Cell(25, 0), 0x0720);
  EXPECT_EQ(Cell(49, 79), 0x0720);

  // Saved in 50 lines, restored in 25: only 25 rows are written.
  Pattern(50);
  const auto large = Video(8000);
  scr_gotoxy(45, 10);
  b = scr_save_scr();
  ASSERT_EQ(scr_lines(0), 0);
  // Row 25 begins at byte 25 * 160 = 4000. The marker from there on shows whether the restore
  // wrote more rows than the screen now has.
  for (int i = 4000; i < 8000; ++i) dosm::real_writeb(0xB800, static_cast<std::uint16_t>(i), 0xEE);
  scr_rest_scr(b);
  const auto after = Video(8000);
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 4000, large.begin()));
  for (int i = 4000; i < 8000; ++i) ASSERT_EQ(after[i], 0xEE) << i;
  int row = -1, col = -1;
  scr_getxy(&row, &col);
  EXPECT_EQ(row, 24);  // the saved cursor, kept on the screen
  EXPECT_EQ(col, 10);
  // The BIOS cursor has to follow the adjusted row too, not the saved row 45.
  EXPECT_EQ(dosm::video_state().cursor_row, 24);
}

}  // namespace
