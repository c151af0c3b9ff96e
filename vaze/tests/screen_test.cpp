// The screen core: start-up, colour table, line modes, output and clipping.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dosfs.h"
#include "vaze/tests/fixture.h"

namespace {

using dosm::Adapter;
using vazetest::Screen;

// Gives the tests a temporary directory as drive C:, with a Bin directory that lacks the colour
// file and a Colours directory where Write puts it. SetUp does not call the one of Screen, so each
// case boots the machine itself.
class ColourFile : public Screen {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/vaze-col-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    ASSERT_EQ(mkdir((root_ + "/Bin").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root_ + "/Colours").c_str(), 0755), 0);
    dosfs::SetDriveMap(("C=" + root_).c_str());
  }
  void TearDown() override {
    // The mapping is dropped before the directory behind it is deleted.
    dosfs::SetDriveMap(nullptr);
    ASSERT_EQ(std::system(("rm -rf " + root_).c_str()), 0);
  }
  // Byte i is 0x40 + i, so each slot gets a value of its own and a shifted read would show. Byte
  // 37 is the flag, and a file of 37 bytes ends just before it.
  void Write(std::size_t n, std::uint8_t flag) {
    std::FILE* f = std::fopen((root_ + "/Colours/vaze_col.def").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (std::size_t i = 0; i < n; ++i) std::fputc(i == 37 ? flag : static_cast<int>(0x40 + i), f);
    std::fclose(f);
  }
  std::string root_;
};

TEST_F(ColourFile, ByteThirtySevenForcesColourOrMono) {
  struct Case {
    const char* name;
    Adapter adapter;
    std::uint8_t mode;
    std::size_t file_bytes;  // 0: no file
    std::uint8_t flag;
    bool from_file;
    int colour_mode;
    std::uint16_t segment;
  };
  const Case cases[] = {
      {"colour mode, no file", Adapter::Vga, 3, 0, 0, false, 1, 0xB800},
      {"mono adapter, no file", Adapter::Mda, 7, 0, 0, false, 0, 0xB000},
      {"37 bytes are ignored", Adapter::Vga, 3, 37, 0, false, 1, 0xB800},
      {"flag 0 forces mono", Adapter::Vga, 3, 38, 0, true, 0, 0xB800},
      {"flag 1 forces colour on B000h", Adapter::Vga, 7, 38, 1, true, 1, 0xB000},
      {"flag 2 keeps the mode's choice", Adapter::Vga, 3, 38, 2, true, 1, 0xB800},
      {"a longer file gives its first 38", Adapter::Ega, 7, 60, 1, true, 1, 0xB000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins without a file; one left from the case before would be read instead of the
    // built-in colours.
    std::remove((root_ + "/Colours/vaze_col.def").c_str());
    if (c.file_bytes > 0) Write(c.file_bytes, c.flag);
    // The second argument keeps Boot from running scrinit, because PATH must be set before scrinit
    // looks for the file.
    Boot({c.adapter, c.mode, 25, true, 2, true}, false);
    // The file is in the second directory, written in capitals and with a trailing backslash, so
    // the search has to go past the first entry, ignore case and join the name correctly.
    dosm::dos_setenv("PATH", "C:\\BIN;C:\\COLOURS\\");
    scrinit();
    EXPECT_EQ(scr_state.colour_mode, c.colour_mode);
    // Forcing colour or mono changes the colour choice only; the video segment still follows the
    // mode, B000h for mode 7.
    EXPECT_EQ(dosm::video_state().segment, c.segment);
    for (int i = 0; i < kColourSlots; ++i) {
      const std::uint8_t builtin = c.mode == 7 ? kColourDefaults[i].mono : kColourDefaults[i].colour;
      // A file that is long enough supplies all the slots, and slot 37 then holds the flag byte
      // itself. Otherwise the built-in column is picked by the video mode.
      const std::uint8_t want = !c.from_file ? builtin : i == 37 ? c.flag : static_cast<std::uint8_t>(0x40 + i);
      ASSERT_EQ(scr_state.colour[i], want) << "slot " << i;
    }
    EXPECT_EQ(scr_getattr(), scr_state.colour[COL_NORMAL]);
  }
}

TEST_F(Screen, StartUpSetsTheGeometryAndBlanksTheStatusLine) {
  Boot({Adapter::Vga, 3, 25, true, 2, true}, false);
  // A row takes 160 bytes, a character and an attribute for each of 80 columns. 0x1F41 is 'A' in
  // attribute 0x1F, so a status line left alone would show.
  dosm::real_writew(0xB800, 24 * 160, 0x1F41);  // something on the status line
  scrinit();
  // The last working row, counted from 0; the status line on row 24 lies beyond it.
  EXPECT_EQ(scr_state.last_row, 23);
  EXPECT_EQ(scr_state.last_col, 79);
  EXPECT_EQ(scr_state.keep_lines, 1);
  EXPECT_EQ(Cell(24, 0), 0x0720);
  EXPECT_FALSE(dosm::video_state().blink);  // bit 7 of an attribute is a bright background
  EXPECT_EQ(scr_state.colour[2], 0xCF);
  EXPECT_TRUE(dosm::video_state().cursor_visible);
  EXPECT_TRUE(dosm::mouse_state().installed);
  // The pointer may reach the status line too, so the limit is row 24 and not last_row.
  EXPECT_EQ(dosm::mouse_state().ymax, 24 * 8);

  // CGA: blink switched off through the mode-control register and its BIOS copy.
  Boot({Adapter::Cga, 3, 25, true, 2, true});
  EXPECT_FALSE(dosm::video_state().blink);
  EXPECT_EQ(dosm::real_readb(dosm::kBiosDataSeg, dosm::kBdaCrtModeControl) & 0x20, 0);
}

TEST_F(Screen, AnUnsupportedVideoModeEndsTheProgram) {
  Boot({Adapter::Cga, 4, 25, true, 2, true}, false);
  // Queued ahead of the call, because scrinit waits for a key before it exits.
  mb_.Key(dosm::keys::kF1);  // an extended key: both codes are read
  // The exit happens in a child process, so the test program itself goes on. The message is
  // matched against the standard error output.
  EXPECT_EXIT(scrinit(), ::testing::ExitedWithCode(25),
              "VAZE ERROR --->>> video mode not supported !\r\n.*Hit any key to continue ...");
}

TEST_F(Screen, LineModesByAdapter) {
  struct Case {
    const char* name;
    Adapter adapter;
    int rows;
    int flag;
    // 0 means switched, 1 that the screen is already in the mode asked for, and 2 that the adapter
    // cannot do it.
    int result;
    int rows_after;
  };
  const Case cases[] = {
      {"CGA to 43/50 fails", Adapter::Cga, 25, 1, 2, 25},
      {"CGA to 25 is already so", Adapter::Cga, 25, 0, 1, 25},
      {"EGA to 43", Adapter::Ega, 25, 1, 0, 43},
      {"EGA 43 again", Adapter::Ega, 43, 1, 1, 43},
      {"EGA back to 25", Adapter::Ega, 43, 0, 0, 25},
      {"VGA to 50", Adapter::Vga, 25, 1, 0, 50},
      {"VGA back to 25", Adapter::Vga, 50, 0, 0, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Boot({c.adapter, 3, c.rows, true, 2, true});
    // One row goes to the status line and one to counting from 0: 25 rows give 23, 50 rows give
    // 48.
    EXPECT_EQ(scr_state.last_row, c.rows - 2);
    EXPECT_EQ(scr_lines(c.flag), c.result);
    EXPECT_EQ(dosm::video_state().rows, c.rows_after);
    EXPECT_EQ(scr_state.last_row, c.rows_after - 2);
    // Looked at only after a real switch, since the other cases leave the number of rows as it
    // was.
    if (c.result == 0) {
      EXPECT_EQ(dosm::real_readb(dosm::kBiosDataSeg, dosm::kBdaEgaMisc) & 1, c.rows_after > 25 ? 1 : 0);
    }
    // The mouse range has to follow the new height, status line included: 42 * 8 = 336 for 43 rows
    // and 49 * 8 = 392 for 50.
    EXPECT_EQ(dosm::mouse_state().ymax, (c.rows_after - 1) * 8);
  }
}

TEST_F(Screen, SwitchingKeepsTheCursorOffTheStatusLine) {
  Boot({Adapter::Vga, 3, 50, true, 2, true});
  scr_gotoxy(40, 0);
  scr_puts("low");
  EXPECT_EQ(scr_lines(0), 0);
  int row = -1, col = -1;
  scr_getxy(&row, &col);
  // Row 40 no longer exists in 25 lines. The cursor goes to the start of the last working row, and
  // the text that was on row 40 is not carried along.
  EXPECT_EQ(row, 23);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(Text(23, 0, 2), "   ");
  EXPECT_EQ(Cell(24, 0) & 0xFF, ' ');
}

TEST_F(Screen, ShutDownSwitchesTheMouseOffThenRestoresTheLineMode) {
  // Started in 50 lines, now in 25: the mouse goes off first, then the return to 50 lines sets
  // the mouse up for that screen (rows 0..49, 8 pixels a row).
  Boot({Adapter::Vga, 3, 50, true, 2, true});
  ASSERT_EQ(scr_lines(0), 0);
  scrbye();
  EXPECT_EQ(dosm::video_state().rows, 50);
  EXPECT_TRUE(vaze::core::S().mouse_on);
  EXPECT_EQ(dosm::mouse_state().ymax, 49 * 8);
  EXPECT_FALSE(vaze::core::S().initialised);
  // Still in the line mode of the start, a hidden cursor stays hidden.
  Boot({Adapter::Vga, 3, 50, true, 2, true});
  scr_cur_off();
  scrbye();
  EXPECT_FALSE(dosm::video_state().cursor_visible);
  // Without the line mode to restore, the mouse stays off.
  Boot({Adapter::Vga, 3, 50, true, 2, true});
  // The call returns the setting it replaces, which start-up had set to 1.
  EXPECT_EQ(scr_keep_lines(0), 1);
  scrbye();
  EXPECT_FALSE(vaze::core::S().mouse_on);
}

TEST_F(Screen, ControlCharactersWrapAndScroll) {
  scr_setattr(0x1E);
  scr_gotoxy(3, 0);
  scr_puts("abcdef");
  scr_gotoxy(3, 2);
  // X replaces the c in column 2. The carriage return then blanks the rest of the row in the
  // current attribute and goes to column 0, so \"def\" is gone.
  scr_puts("X\r");
  int row = -1, col = -1;
  scr_getxy(&row, &col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(Text(3, 0, 5), "abX   ");
  EXPECT_EQ(Attr(3, 79), 0x1E);
  // From column 0 the tab goes to column 8, and the newline goes to the start of the next row.
  scr_puts("\tT\n");
  EXPECT_EQ(Ch(3, 8), 'T');
  scr_getxy(&row, &col);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 0);

  // Past the last column of the last working row: the working area scrolls, the status line not.
  scr_msg("status");
  scr_gotoxy(23, 0);
  scr_puts("bottom");
  scr_gotoxy(23, 78);
  // y and z fill columns 78 and 79. The W has no place left, so the area scrolls by one row and W
  // opens the new last row.
  scr_puts("yzW");
  EXPECT_EQ(Text(22, 0, 5), "bottom");
  EXPECT_EQ(Text(22, 78, 79), "yz");
  EXPECT_EQ(Ch(23, 0), 'W');
  EXPECT_EQ(Text(24, 0, 5), "status");
  EXPECT_EQ(Ch(2, 0), 'a');  // row 3 moved up to row 2

  // A bell character beeps, and a scr_printf is bounded by its 250-character buffer.
  dosports::ClearToneLog();
  scr_putc(7);
  ASSERT_EQ(dosports::ToneLog().size(), 1u);
  // The timer runs at 1193180 Hz and takes a whole divisor, so a tone of 1200 Hz needs 994.
  EXPECT_EQ(dosports::ToneLog()[0].divisor, 1193180u / 1200u);
  const std::string big(400, 'q');
  scr_gotoxy(0, 0);
  EXPECT_EQ(scr_printf("%s", big.c_str()), 250);
}

// Each call is given coordinates far outside the screen, and bytes around video memory and in the
// BIOS data show whether it wrote there.
TEST_F(Screen, EveryWriteIsClippedToTheScreen) {
  // Sentinels just before and just after the 25-line screen.
  dosm::real_writeb(0xB7FF, 0x000F, 0xA5);
  for (int i = 0; i < 64; ++i) dosm::real_writeb(0xB800, static_cast<std::uint16_t>(4000 + i), 0x5A);
  const std::uint8_t bda_before = dosm::real_readb(dosm::kBiosDataSeg, dosm::kBdaVideoMode);
  struct Case {
    const char* name;
    void (*call)();
  };
  const Case cases[] = {
      {"gotoxy negative", [] { scr_gotoxy(-5, -9); scr_putc('n'); }},
      {"gotoxy too large", [] { scr_gotoxy(99, 999); scr_putc('l'); }},
      {"setxy_wrap negative", [] { scr_setxy_wrap(-3, -3); scr_putc('w'); }},
      {"clr_row outside", [] { scr_clr_row(-1); scr_clr_row(25); scr_clr_row(4000); }},
      {"setattr_n outside", [] { scr_setattr_n(0x4F, -1, 0, 80); scr_setattr_n(0x4F, 25, 0, 80); scr_setattr_n(0x4F, 5, -10, 500); }},
      {"setattr_rect outside", [] { scr_setattr_rect(-5, -5, 300, 300, 0x2F); }},
      {"scrolls outside", [] {
         scr_scroll_up(-5, -5, 100, 200);
         scr_scroll_dn(-5, -5, 100, 200);
         scr_scroll_rt(-5, -5, 100, 200, 3);
         scr_scroll_lt(-5, -5, 100, 200, 300);
       }},
      {"write_vert at the bottom", [] { scr_gotoxy(20, 79); scr_write_vert("0123456789"); }},
      {"window off the screen", [] { scr_wopen(-3, -3, 30, 90, 2, ' ', ' ', 0x1F); }},
      {"window over the corner", [] { scr_wopen_ex(20, 70, 26, 85, 1, ' ', ' ', 0x9F, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    // Checked after each call rather than once at the end, so that the trace names the call that
    // strayed.
    ASSERT_EQ(dosm::real_readb(0xB7FF, 0x000F), 0xA5);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(dosm::real_readb(0xB800, static_cast<std::uint16_t>(4000 + i)), 0x5A);
    ASSERT_EQ(dosm::real_readb(dosm::kBiosDataSeg, dosm::kBdaVideoMode), bda_before);
  }
  // A position outside the screen reads as 0 instead of whatever lies in memory there.
  EXPECT_EQ(scr_getattr_xy(-1, 0), 0);
  EXPECT_EQ(scr_getattr_xy(0, 80), 0);
  scr_gotoxy(99, 999);
  int row = -1, col = -1;
  scr_getxy(&row, &col);
  EXPECT_EQ(row, 23);  // beyond the status line: the last working row
  EXPECT_EQ(col, 79);
  scr_gotoxy(24, 0);
  scr_getxy(&row, &col);
  EXPECT_EQ(row, 24);  // the status line itself can be reached
  scr_setattr(7);
  // Blanks the status line so that a character written past row 23 would be seen below.
  scr_msg_clr();
  scr_gotoxy(21, 5);
  // Rows 21, 22 and 23 take 0, 1 and 2, and the 3 would fall on the status line. The cursor stays
  // at the top of the string.
  scr_write_vert("0123");
  EXPECT_EQ(Ch(21, 5), '0');
  EXPECT_EQ(Ch(23, 5), '2');  // cut at the last working row
  EXPECT_EQ(Ch(24, 5), ' ');
  scr_getxy(&row, &col);
  EXPECT_EQ(row, 21);
}

// The steps build on one another: after up and down, FGHIJ and KLMNO stand on rows 3 and 4 and row
// 2 is blank, which is what the sideways shifts start from.
TEST_F(Screen, RectanglesScrollAndShift) {
  scr_setattr(0x07);
  for (int r = 2; r <= 4; ++r) {
    scr_gotoxy(r, 10);
    scr_write(r == 2 ? "ABCDE" : r == 3 ? "FGHIJ" : "KLMNO");
  }
  scr_scroll_up(2, 10, 4, 14);
  EXPECT_EQ(Text(2, 10, 14), "FGHIJ");
  EXPECT_EQ(Text(4, 10, 14), "     ");
  scr_scroll_dn(2, 10, 4, 14);
  EXPECT_EQ(Text(2, 10, 14), "     ");
  EXPECT_EQ(Text(3, 10, 14), "FGHIJ");
  scr_scroll_rt(3, 10, 4, 14, 2);
  EXPECT_EQ(Text(3, 10, 14), "  FGH");
  EXPECT_EQ(Text(4, 10, 14), "  KLM");
  // Only row 3 is in the rectangle. \"  FGH\" loses its first three columns and gets three blanks
  // on the right.
  scr_scroll_lt(3, 10, 3, 14, 3);
  EXPECT_EQ(Text(3, 10, 14), "GH   ");
  // Five cells from column 78 would run into the next row; just columns 78 and 79 are changed.
  scr_setattr_n(0x4E, 3, 78, 5);
  EXPECT_EQ(Attr(3, 79), 0x4E);
  EXPECT_EQ(Attr(4, 0), 0x07);  // cut at the end of the row
  EXPECT_EQ(Ch(3, 10), 'G');
}

TEST_F(Screen, DumpGivesEachRowWithoutTrailingBlanks) {
  scr_setattr(7);
  scr_cls();
  scr_msg_clr();
  // Room for the worst case: 25 rows of 80 characters and a newline each, and the terminator.
  char buf[25 * 81 + 1];
  EXPECT_EQ(scr_dump(buf), 25);
  EXPECT_EQ(std::string(buf), std::string(25, '\n'));
  scr_gotoxy(1, 2);
  scr_puts("hi there ");
  // The two leading blanks are kept and the trailing one is dropped, so the row adds 2 + 8 = 10
  // characters to the 25 newlines. The terminator is not counted.
  EXPECT_EQ(scr_dump(buf), 25 + 10);
  EXPECT_EQ(std::string(buf).substr(0, 13), "\n  hi there\n\n");
}

}  // namespace
