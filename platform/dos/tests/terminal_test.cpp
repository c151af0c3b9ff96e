// The terminal backend's pieces: input bytes to BIOS codes, attributes and bytes to output.
#include "platform/dos/terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dosm::term::InputEvent;
using dosm::term::KeyDecoder;

// Feeds all the bytes at once and collects the keys, dropping mouse events. Expire is not called,
// so an unfinished sequence at the end would give nothing.
std::vector<std::uint16_t> KeysOf(const std::string& bytes, int codepage = dosm::term::kCodePage862) {
  KeyDecoder d(codepage);
  d.Feed(bytes.data(), bytes.size());
  std::vector<std::uint16_t> out;
  InputEvent e{};
  while (d.Next(&e))
    if (e.kind == InputEvent::Kind::Key) out.push_back(e.code);
  return out;
}

TEST(TerminalKeys, DecodeToBiosCodes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::uint16_t> want;
  };
  // Each code is a scan code and a character: a is 1E61h, and Up, which has no character, is
  // 4800h. Some literals are split, as in "\x1b" "f", because a hex escape would otherwise take
  // the following f or 9 as one more digit.
  const Case cases[] = {
      {"letters, digits and blank", "aA1 ", {0x1E61, 0x1E41, 0x0231, 0x3920}},
      {"Enter, Ctrl-J, Tab, Backspace", "\r\n\t\x7f\x08", {0x1C0D, 0x1C0A, 0x0F09, 0x0E08, 0x0E08}},
      {"Ctrl with letters", "\x03\x1a", {0x2E03, 0x2C1A}},
      {"cursor keys", "\x1b[A\x1bOB\x1b[C\x1b[D", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"Home and End, both forms", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH", {0x4700, 0x4F00, 0x4700, 0x4F00, 0x4700}},
      {"Insert, Delete, PgUp, PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0x5200, 0x5300, 0x4900, 0x5100}},
      {"function keys", "\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[24~\x1b[[A", {0x3B00, 0x3E00, 0x3F00, 0x4400, 0x8600, 0x3B00}},
      {"Shift-Tab", "\x1b[Z", {0x0F00}},
      {"Ctrl, Alt and Shift with cursor keys", "\x1b[1;5C\x1b[1;3A\x1b[1;2A\x1b[5;5~", {0x7400, 0x9800, 0x4800, 0x8400}},
      {"Alt-F9 both ways", "\x1b[20;3~\x1b\x1b[20~", {0x7000, 0x7000}},
      {"Ctrl-F1, Shift-F1, Shift-F5", "\x1b[1;5P\x1b[1;2P\x1b[15;2~", {0x5E00, 0x5400, 0x5800}},
      {"Alt with letters, digits and others", "\x1bx\x1b" "f\x1b" "9\x1b-\x1b\r", {0x2D00, 0x2100, 0x8000, 0x8200, 0x1C00}},
      {"Hebrew letters of code page 862", "\xD7\x90\xD7\xAA", {0x0080, 0x009A}},
      {"text around a sequence", "ab\x1b[Ax", {0x1E61, 0x3062, 0x4800, 0x2D78}},
      {"replies that are no keys", "\x1b[?1;2c\x1b[I", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeysOf(c.bytes), c.want);
  }
  // A character from outside the US keyboard has scan code 0 and its code page byte as the
  // character; one the page does not hold is dropped.
  EXPECT_EQ(KeysOf("\xC3\xA9", dosm::term::kCodePage437), std::vector<std::uint16_t>{0x0082});  // é
  EXPECT_EQ(KeysOf("\xD7\x90", dosm::term::kCodePage437), std::vector<std::uint16_t>{});      // no alef there
}

TEST(TerminalKeys, EscAloneIsToldByTime) {
  KeyDecoder d;
  InputEvent e{};
  d.Feed("\x1b", 1);
  // One Esc may be the key or the start of a sequence, so the decoder holds it back until more
  // bytes come or the caller says that the time is over.
  EXPECT_FALSE(d.Next(&e));
  EXPECT_TRUE(d.Pending());
  d.Expire();
  ASSERT_TRUE(d.Next(&e));
  EXPECT_EQ(e.code, 0x011B);
  EXPECT_FALSE(d.Pending());
  // A sequence split over two reads is one key.
  d.Feed("\x1b[", 2);
  EXPECT_FALSE(d.Next(&e));
  d.Feed("B", 1);
  ASSERT_TRUE(d.Next(&e));
  EXPECT_EQ(e.code, 0x5000);
  // An introducer that never finished: Alt with it.
  d.Feed("\x1b[", 2);
  d.Expire();
  ASSERT_TRUE(d.Next(&e));
  // Esc and [ left alone are read as Alt-[: scan code 1Ah without a character.
  EXPECT_EQ(e.code, 0x1A00);
}

TEST(TerminalKeys, SgrMouseReports) {
  KeyDecoder d;
  // A report gives button code, column and row, counted from 1, and ends in M for a press or a
  // move and m for a release. 32 is added for motion, so 32 is a drag with the left button and 35
  // a move that names no button; 64 is the wheel.
  const std::string bytes = "\x1b[<0;10;5M\x1b[<32;12;6M\x1b[<0;12;6m\x1b[<2;1;1M\x1b[<64;1;1M\x1b[<35;3;3M\x1b[<2;3;3m";
  d.Feed(bytes.data(), bytes.size());
  struct Want {
    int row, col, buttons;
  };
  // Rows and columns count from 0, so 10;5 becomes row 4, column 9. The move with code 35 still
  // shows button 2: the decoder remembers the press at 1;1 until its release arrives.
  const Want want[] = {{4, 9, 1}, {5, 11, 1}, {5, 11, 0}, {0, 0, 2}, {2, 2, 2}, {2, 2, 0}};
  InputEvent e{};
  for (const auto& w : want) {
    ASSERT_TRUE(d.Next(&e));
    EXPECT_EQ(e.kind, InputEvent::Kind::Mouse);
    EXPECT_EQ(e.row, w.row);
    EXPECT_EQ(e.col, w.col);
    EXPECT_EQ(e.buttons, w.buttons);
  }
  EXPECT_FALSE(d.Next(&e));  // the wheel gave nothing
}

TEST(TerminalScreen, AttributesToSgr) {
  struct Case {
    std::uint8_t attr;
    bool blink, mono;
    const char* want;
  };
  // The low four bits are the foreground and the high four the background. DOS has blue as 1 and
  // red as 4, the terminal the other way round, so 71h becomes 34;47. With blinking on, the top
  // bit no longer brightens the background: CFh goes from 101 to 41;5. Each string starts with 0,
  // so blinking or underlining does not carry over from the cell before.
  const Case cases[] = {
      {0x71, false, false, "\x1b[0;34;47m"},     // blue on light grey
      {0x07, false, false, "\x1b[0;37;40m"},
      {0xCF, false, false, "\x1b[0;97;101m"},    // white on a bright red background
      {0xCF, true, false, "\x1b[0;97;41;5m"},    // with blinking: red and blinking
      {0x1E, false, false, "\x1b[0;93;44m"},     // yellow on blue
      {0x30, false, false, "\x1b[0;30;46m"},     // black on cyan
      {0x70, false, true, "\x1b[0;30;47m"},      // monochrome reverse
      {0x0F, false, true, "\x1b[0;97;40m"},      // intense
      {0x01, false, true, "\x1b[0;37;40;4m"},    // underlined
      {0x09, false, true, "\x1b[0;97;40;4m"},
      {0x00, false, true, "\x1b[0;30;40m"},      // hidden
      {0xF0, true, true, "\x1b[0;30;47;5m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attr));
    EXPECT_EQ(dosm::term::Sgr(c.attr, c.blink, c.mono), c.want);
  }
}

TEST(TerminalScreen, BytesToUtf8) {
  struct Case {
    std::uint8_t byte;
    int codepage;
    const char* want;
  };
  // Bytes below 20h are glyphs in screen memory, not controls: 18h is an arrow and must not reach
  // the terminal as a control byte. Byte 0 shows as a blank.
  const Case cases[] = {
      {0x41, 862, "A"},           {0xC9, 862, "\xE2\x95\x94"},  // ╔
      {0x80, 862, "\xD7\x90"},    {0x9A, 862, "\xD7\xAA"},      // alef, tav
      {0x80, 437, "\xC3\x87"},    {0x9B, 862, "\xC2\xA2"},      // Ç, ¢
      {0x00, 862, " "},           {0x18, 862, "\xE2\x86\x91"},  // ↑
      {0xB0, 437, "\xE2\x96\x91"}, {0x7F, 437, "\xE2\x8C\x82"}, // ░, ⌂
      {0xFF, 437, "\xC2\xA0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(dosm::term::Utf8(c.byte, c.codepage), c.want);
  }
  // Each code page's upper half is one to one, so typed characters come back as their bytes.
  for (int cp : {437, 862})
    for (int b = 0x80; b <= 0xFF; ++b) EXPECT_EQ(dosm::term::ByteOf(dosm::term::CodePoint(static_cast<std::uint8_t>(b), cp), cp), b);
}

TEST(TerminalScreen, OnlyChangedCellsAreSent) {
  dosm::term::Renderer r;
  // Row 1 "abc" in 07h, row 2 the Hebrew bytes 80h 83h 97h in 1Fh, as stored (visual order).
  std::vector<std::uint16_t> cells = {0x0761, 0x0762, 0x0763, 0x1F80, 0x1F83, 0x1F97};
  // The first frame clears the terminal, since what it shows is unknown. The cursor is hidden
  // while cells are drawn and put back at the end, and a run of cells with the same attribute gets
  // a single colour sequence.
  EXPECT_EQ(r.Frame(cells.data(), 2, 3, {0, 0, true}, false, false),
            "\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1H\x1b[0;37;40mabc\x1b[2;1H\x1b[0;97;44m\xD7\x90\xD7\x93\xD7\xA7"
            "\x1b[1;1H\x1b[?25h");
  EXPECT_EQ(r.Frame(cells.data(), 2, 3, {0, 0, true}, false, false), "");
  cells[1] = 0x075A;
  // Only the changed cell goes out, at row 1, column 2 in the terminal's count from 1, with its
  // colour sent again.
  EXPECT_EQ(r.Frame(cells.data(), 2, 3, {0, 0, true}, false, false), "\x1b[?25l\x1b[1;2H\x1b[0;37;40mZ\x1b[1;1H\x1b[?25h");
  // With no cell changed, moving the cursor needs no hiding first.
  EXPECT_EQ(r.Frame(cells.data(), 2, 3, {1, 2, true}, false, false), "\x1b[2;3H\x1b[?25h");
  EXPECT_EQ(r.Frame(cells.data(), 2, 3, {1, 2, false}, false, false), "\x1b[?25l");
  // A smaller terminal: everything again, but only what fits.
  r.SetSize(1, 2);
  // One row of two columns is left, so c and the Hebrew row are cut. The cursor is off in this
  // frame and is neither placed nor shown.
  EXPECT_EQ(r.Frame(cells.data(), 2, 3, {1, 2, false}, false, false),
            "\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1H\x1b[0;37;40maZ");
}

TEST(TerminalScreen, EnteringAndLeaving) {
  const std::string enter = dosm::term::kEnterScreen, leave = dosm::term::kLeaveScreen;
  // 8l keeps the terminal from reordering right-to-left text, which the cells already hold in
  // visual order. ?7l turns off wrapping, so a character in the last column does not move the
  // screen. ?1003h and ?1006h ask for all mouse motion in the SGR form that the decoder reads.
  for (const char* s : {"\x1b[?1049h", "\x1b[8l", "\x1b[?7l", "\x1b[?1006h", "\x1b[?1003h"})
    EXPECT_NE(enter.find(s), std::string::npos) << s;
  // Without these the user's shell would be left on the alternate screen, with mouse reports
  // arriving as typed text, no line wrapping, a hidden cursor or the program's colours.
  for (const char* s : {"\x1b[?1049l", "\x1b[?7h", "\x1b[?25h", "\x1b[?1006l", "\x1b[?1003l", "\x1b[0m"})
    EXPECT_NE(leave.find(s), std::string::npos) << s;
}

}  // namespace
