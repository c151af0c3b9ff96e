// Mouse, shift-state indicator and screen saver.
#include <functional>
#include <string>

#include "vaze/tests/fixture.h"

namespace {

using dosm::Adapter;
using vazetest::Screen;

TEST_F(Screen, MousePresent) {
  // The results seen here are 2 when the mouse is already on and, after ms_off at the end, 0 when
  // it is switched on.
  EXPECT_EQ(ms_init(24, 79), 2);  // scrinit switched it on
  // Positions are given in text cells but the driver counts pixels, 8 to a cell: column 79 becomes
  // 632.
  EXPECT_EQ(dosm::mouse_state().xmax, 79 * 8);
  int row = -1, col = -1;
  ms_getpos(&row, &col);
  // Start-up puts the pointer in the middle of the screen, with halves cut off: 24 / 2 = 12 and 79
  // / 2 = 39.
  EXPECT_EQ(row, 12);
  EXPECT_EQ(col, 39);
  EXPECT_EQ(ms_setpos(20, 30), 0);
  // The pointer stands at (20, 30). Row 20 lies outside 0 to 10 and is moved, while column 30 lies
  // within 0 to 40 and is kept.
  EXPECT_EQ(ms_range(0, 0, 10, 40), 0);
  ms_getpos(&row, &col);
  EXPECT_EQ(row, 5);  // moved to the middle of the new range
  EXPECT_EQ(col, 30);
  EXPECT_EQ(dosm::mouse_state().ymax, 80);
  // The vertical ratio comes first, in the row-then-column order of the other calls.
  EXPECT_EQ(ms_ratio(4, 2), 0);
  EXPECT_EQ(dosm::mouse_state().mickey_x, 2);
  EXPECT_EQ(dosm::mouse_state().mickey_y, 4);
  // ms_show returns the state before the call, so showing twice gives 0 and then 1, and hiding
  // gives 1.
  EXPECT_EQ(ms_show(1), 0);
  EXPECT_EQ(dosm::mouse_state().hide_count, 0);
  EXPECT_EQ(ms_show(1), 1);
  EXPECT_EQ(ms_show(0), 1);
  EXPECT_EQ(dosm::mouse_state().hide_count, -1);
  dosm::mouse_set_buttons(3);
  EXPECT_EQ(ms_buttons(), 3);
  dosm::mouse_set_buttons(0);
  EXPECT_EQ(ms_off(), 0);
  // Switching off a mouse that is already off gives 1 and does no harm to the next ms_init.
  EXPECT_EQ(ms_off(), 1);
  EXPECT_EQ(ms_init(24, 79), 0);
}

TEST_F(Screen, MouseAbsent) {
  // The fourth field is the mouse, false only in this boot; scrinit has to get through without a
  // driver.
  Boot({Adapter::Vga, 3, 25, false, 2, true});
  EXPECT_EQ(ms_init(24, 79), 1);
  int row = -1, col = -1;
  ms_getpos(&row, &col);
  // Without a mouse the position is still filled in, as (1, 0), so callers do not read variables
  // left unset.
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(ms_buttons(), 0);
  EXPECT_EQ(ms_setpos(3, 3), 14);
  EXPECT_EQ(ms_range(0, 0, 10, 40), 18);
  EXPECT_EQ(ms_ratio(8, 8), 14);
  EXPECT_EQ(ms_off(), 1);
  EXPECT_EQ(ms_show(1), 0);  // the request is kept all the same
  EXPECT_EQ(ms_show(0), 1);
  // A prompt still ends by a key.
  mb_.Key(dosm::keys::kEnter);
  EXPECT_EQ(scr_wait_key(1), 13);
}

TEST_F(Screen, ShiftIndicator) {
  struct Case {
    const char* name;
    std::uint8_t flags;
    std::string want;  // columns 69..77
  };
  const Case cases[] = {
      {"caps lock and insert", dosm::kShiftCaps | dosm::kShiftInsert, "      CI "},
      {"shifts, ctrl and alt", dosm::kShiftLeft | dosm::kShiftRight | dosm::kShiftCtrl | dosm::kShiftAlt,
       " \x18^A    \x18"},
      {"scroll and num lock", dosm::kShiftScroll | dosm::kShiftNum, "    SN   "},
      {"nothing", 0, "         "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scr_gotoxy(4, 4);
    scr_setattr(0x13);
    dosm::set_shift_flags(c.flags);
    EXPECT_EQ(scr_shift_read(), c.flags);
    // Reading also stores the flags in scr_state. scr_shift_show takes no argument, so the read
    // has to come first.
    EXPECT_EQ(scr_state.shift_flags, c.flags);
    scr_shift_show();
    EXPECT_EQ(Text(24, 69, 77), c.want);
    EXPECT_EQ(Attr(24, 69), Slot(COL_MESSAGE));
    int row = -1, col = -1;
    scr_getxy(&row, &col);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(scr_getattr(), 0x13);
  }
  // Polling redraws only a change.
  dosm::real_writeb(0xB800, (24 * 80 + 75) * 2, '#');
  // The flags are still 0 from the last case, so the '#' planted in the caps lock column survives
  // this poll; the next poll sees a change and draws over it.
  scr_shift_poll();
  EXPECT_EQ(Ch(24, 75), '#');
  dosm::set_shift_flags(dosm::kShiftCaps);
  scr_shift_poll();
  EXPECT_EQ(Text(24, 69, 77), "      C  ");
}

using Saver = Screen;

TEST_F(Saver, StarsStayOnTheScreen) {
  struct Case {
    const char* name;
    int rows;
    std::uint16_t rand;
    // The largest value must land one row above the status line: 32767 / 1424 = 23 in 25 lines and
    // 32767 / 682 = 48 in 50 lines. The column is 32767 / 414 = 79.
    int row, col;  // where the stars fall
  };
  const Case cases[] = {
      {"25 lines, largest value", 25, 32767, 23, 79},
      {"50 lines, largest value", 50, 32767, 48, 79},
      {"25 lines, smallest value", 25, 0, 0, 0},
      {"25 lines, middle value", 25, 16384, 11, 39},  // 16384 / 1424, 16384 / 414
      {"50 lines, middle value", 50, 16384, 24, 39},  // 16384 / 682
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Boot({Adapter::Vga, 3, c.rows, true, 2, true});
    Pattern(c.rows);
    const auto before = Video(static_cast<std::size_t>(c.rows) * 160);
    int stars = 0;
    bool status_blank = false;
    std::uint8_t star = 0;
    // The single value serves for each draw, so rows and columns are the same for all the stars.
    dosm::set_rand_sequence({c.rand});
    // 10 ms falls within the first 50 ms, while the stars still show their first character.
    mb_.Wait(10).Check([&] {
      // Counting the whole screen also proves that the pattern was cleared before the stars were
      // drawn.
      for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < 80; ++col)
          if (Ch(r, col) != ' ') ++stars;
      status_blank = Text(c.rows - 1) == std::string(80, ' ');
      star = Ch(c.row, c.col);
    });
    mb_.Key(dosm::keys::kEsc);
    scr_stars();
    EXPECT_EQ(stars, 1);  // all 40 on the one cell the source gives
    EXPECT_EQ(star, '.');
    EXPECT_TRUE(status_blank);
    EXPECT_EQ(Video(static_cast<std::size_t>(c.rows) * 160), before);
    EXPECT_EQ(dosm::kbd_count(), 0);  // the key that ended it was read
  }
}

TEST_F(Saver, TheAnimationAndItsEnds) {
  // One pass: six characters of 50 ms and a pause of 300 ms, then a held Alt ends it.
  std::vector<std::uint8_t> seen;
  dosm::set_rand_sequence({16384});
  // Samples fall in the middle of each 50 ms step, at 25, 75 and so on up to 275 ms, so small
  // timing shifts do not matter.
  for (int i = 0; i < 6; ++i) mb_.Wait(i == 0 ? 25 : 50).Check([&] { seen.push_back(Ch(11, 39)); });
  mb_.Wait(100).Shift(dosm::kShiftAlt);
  const std::uint64_t t0 = mb_.Now();
  scr_stars();
  EXPECT_EQ(seen, (std::vector<std::uint8_t>{'.', '+', '*', '#', 0x0F, ' '}));
  // Alt goes down at about 375 ms, yet the pass of 6 * 50 + 300 = 600 ms is completed before the
  // saver returns.
  EXPECT_GE(mb_.Now() - t0, 600u);
  EXPECT_EQ(dosm::kbd_count(), 0);

  struct End {
    const char* name;
    std::function<void(dosm::MemoryBackend&)> script;
  };
  // Each event comes at 400 ms, inside the pause of the first pass. The button case keeps the
  // pointer at its starting cell (12, 39), so movement cannot be what ends it.
  const End ends[] = {
      {"a key", [](dosm::MemoryBackend& mb) { mb.Wait(400).Key(dosm::keys::kF1); }},
      {"a moved pointer", [](dosm::MemoryBackend& mb) { mb.Wait(400).Mouse(3, 3, 0); }},
      {"a button", [](dosm::MemoryBackend& mb) { mb.Wait(400).Mouse(12, 39, 2).Wait(50).Mouse(12, 39, 0); }},
      {"held ctrl", [](dosm::MemoryBackend& mb) { mb.Wait(400).Shift(dosm::kShiftCtrl); }},
  };
  for (const auto& e : ends) {
    SCOPED_TRACE(e.name);
    Boot();
    // The part above leaves Alt held, and a held Alt would end the saver without the event under
    // test.
    dosm::set_shift_flags(0);
    Pattern();
    const auto before = Video(4000);
    e.script(mb_);
    scr_stars();
    EXPECT_EQ(Video(4000), before);
    EXPECT_EQ(dosm::kbd_count(), 0);
    EXPECT_EQ(dosm::dos_kbhit(), 0);  // both codes of the extended key were read
    EXPECT_EQ(ms_buttons(), 0);
    EXPECT_TRUE(mb_.ScriptDone());
  }
}

TEST_F(Saver, AButtonAlreadyDownReturnsAtOnce) {
  Pattern();
  const auto before = Video(4000);
  dosm::set_rand_sequence({5, 6, 7});
  // The button is down before the call and comes up after 20 ms through the script.
  dosm::mouse_set_buttons(1);
  mb_.Wait(20).Mouse(12, 39, 0);
  scr_stars();
  EXPECT_EQ(Video(4000), before);
  EXPECT_EQ(dosm::dos_rand(), 5);  // no star was drawn
}

TEST_F(Saver, WithoutMemory) {
  dosm::heap_fail(dosm::Heap::Far, 0, -1);
  dosm::heap_fail(dosm::Heap::Near, 0, -1);
  std::string seen;
  // The text is read at 150 ms and the key follows it, since an earlier key would cut the beep
  // short.
  mb_.Wait(150).Check([&] { seen = Text(24, 0, 28); }).Key(dosm::keys::kEnter);
  scr_stars();
  EXPECT_EQ(seen, " scr_stars:Not enough memory.");
  dosm::heap_fail(dosm::Heap::Far, 0, 0);
  dosm::heap_fail(dosm::Heap::Near, 0, 0);
}

}  // namespace
