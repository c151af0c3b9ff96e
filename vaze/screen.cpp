// Cells, the library's cursor, character output, clearing, scrolling and attributes.
#include "vaze/screen.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/dos/machine.h"
#include "services/sound.h"
#include "vaze/internal/core.h"
#include "vaze/text.h"

// Writes text and attributes straight into video memory and keeps a cursor of its own, separate
// from the hardware one. Geometry, cursor and current attribute live in the single State behind
// S(), which scrinit must fill before anything is drawn. Text runs through PutControl or PutRaw
// down to PutWord, which drops cells off the screen, while NextRow wraps and scrolls the working
// area. The hardware cursor catches up only when SyncHardware is called. The initial values here
// describe an 80-column, 25-line screen.
ScrState scr_state = {"---", "---", {}, 0, 79, 0, 1, 23, 1};

namespace vaze::core {

// The object is created on the first call, so code running during static initialisation can use it
// too.
State& S() {
  static State s;
  return s;
}

// With 25 rows the last working row is 23 and the status line is 24.
int LastRow() { return S().rows - 2; }
int StatusRow() { return S().rows - 1; }
int LastCol() { return S().cols - 1; }

namespace {

bool OnScreen(int row, int col) { return row >= 0 && row < S().rows && col >= 0 && col < S().cols; }

// A cell is two bytes, character then attribute: with 160 bytes a row, row 2 column 5 lies 330
// bytes after voff. Nothing is checked here, so callers test the position first.
std::uint16_t Offset(int row, int col) {
  return static_cast<std::uint16_t>(S().voff + row * S().row_bytes + col * 2);
}

}  // namespace

// The attribute is the high byte: 0x1F gives 0x1F20.
std::uint16_t Blank(std::uint8_t attr) { return static_cast<std::uint16_t>(attr << 8 | ' '); }

void PutWord(int row, int col, std::uint16_t word) {
  if (OnScreen(row, col)) dosm::real_writew(S().vseg, Offset(row, col), word);
}

void PutCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  PutWord(row, col, static_cast<std::uint16_t>(attr << 8 | ch));
}

void PutChar(int row, int col, std::uint8_t ch) {
  if (OnScreen(row, col)) dosm::real_writeb(S().vseg, Offset(row, col), ch);
}

void PutAttr(int row, int col, std::uint8_t attr) {
  if (OnScreen(row, col)) dosm::real_writeb(S().vseg, static_cast<std::uint16_t>(Offset(row, col) + 1), attr);
}

// Off the screen the result is 0, which a caller can't tell from a cell holding 0.
std::uint16_t GetCell(int row, int col) { return OnScreen(row, col) ? dosm::real_readw(S().vseg, Offset(row, col)) : 0; }

void FillRow(int row, int first, int last, std::uint16_t word) {
  first = std::max(first, 0);
  last = std::min(last, LastCol());
  // Columns are trimmed but a bad row is refused, because the fill below writes to memory without
  // the check PutWord makes.
  if (row < 0 || row >= S().rows || first > last) return;
  words_fill(dosm::real_ptr(S().vseg, Offset(row, first)), word, last - first + 1);
}

// Copies from the top down so each row is read before it is overwritten. Row 0 is lost, and the
// status line is neither read nor changed.
void ScrollWork() {
  State& s = S();
  const int last = LastRow();
  for (int r = 0; r < last; ++r)
    for (int c = 0; c < s.cols; ++c) PutWord(r, c, GetCell(r + 1, c));
  FillRow(last, 0, LastCol(), Blank(s.attr));
}

void SyncHardware() {
  // While the cursor is hidden only the library's position moves; scr_cur_on brings the hardware
  // cursor to it.
  if (S().cursor_shown) vid_set_cursor(S().row, S().col);
}

void SetCursor(int row, int col) {
  S().row = std::clamp(row, 0, StatusRow());
  S().col = std::clamp(col, 0, LastCol());
}

}  // namespace vaze::core

using vaze::core::Blank;
using vaze::core::FillRow;
using vaze::core::GetCell;
using vaze::core::LastCol;
using vaze::core::LastRow;
using vaze::core::PutWord;
using vaze::core::StatusRow;

namespace {

vaze::core::State& Core() { return vaze::core::S(); }

void NextRow() {
  vaze::core::State& s = Core();
  s.col = 0;
  // Also true when the cursor was on the status line: running past its end scrolls the working
  // area and continues on the last working row.
  if (++s.row > LastRow()) {
    vaze::core::ScrollWork();
    s.row = LastRow();
  }
}

void PutRaw(std::uint8_t ch) {
  vaze::core::State& s = Core();
  vaze::core::PutCell(s.row, s.col, ch, s.attr);
  // Wraps at once after the last column, so the cursor always rests on a real cell. Filling the
  // last cell of the working area therefore scrolls it.
  if (++s.col > LastCol()) NextRow();
}

void PutControl(std::uint8_t ch) {
  vaze::core::State& s = Core();
  switch (ch) {
    case 7:
      snd_beep();
      return;
    case 9:
      // Moves to the next multiple of the tab width without writing cells: with 8, column 5 goes
      // to 8 and column 8 to 16. From column 72 it reaches 80 and wraps on an 80-column screen.
      // The width must not be 0.
      s.col = (s.col / s.tab + 1) * s.tab;
      if (s.col > LastCol()) NextRow();
      return;
    case 10:
      // A line feed also returns to column 0.
      NextRow();
      return;
    case 13:
      // A carriage return erases from the cursor to the end of the row before going back, so text
      // to the right doesn't survive "\r\n".
      FillRow(s.row, s.col, LastCol(), Blank(s.attr));
      s.col = 0;
      return;
    default:
      PutRaw(ch);
  }
}

// Clips a rectangle to the screen; false when nothing of it is left.
bool Clip(int* top, int* left, int* bottom, int* right) {
  *top = std::max(*top, 0);
  *left = std::max(*left, 0);
  *bottom = std::min(*bottom, StatusRow());
  *right = std::min(*right, LastCol());
  return *top <= *bottom && *left <= *right;
}

void CopyRow(int to, int from, int left, int right) {
  for (int c = left; c <= right; ++c) PutWord(to, c, GetCell(from, c));
}

}  // namespace

void scr_setattr(int attr) { Core().attr = static_cast<std::uint8_t>(attr); }
int scr_getattr() { return Core().attr; }

void scr_setxy(int row, int col) {
  // The status line itself can be addressed, but a row below it lands on the last working row: on
  // 25 lines, 24 stays and 30 becomes 23.
  if (row > StatusRow()) row = LastRow();
  vaze::core::SetCursor(row, col);
}

void scr_gotoxy(int row, int col) {
  scr_setxy(row, col);
  vaze::core::SyncHardware();
}

void scr_setxy_wrap(int row, int col) {
  vaze::core::State& s = Core();
  row = std::max(row, 0);
  col = std::max(col, 0);
  // Excess columns carry into rows: with 80 columns, row 3 column 170 becomes row 5 column 10.
  row += col / s.cols;
  col %= s.cols;
  if (row > LastRow()) {
    // One scroll for each row too many, capped at the number of working rows, since by then the
    // whole area is blank.
    const int scrolls = std::min(row - LastRow(), LastRow() + 1);
    for (int i = 0; i < scrolls; ++i) vaze::core::ScrollWork();
    row = LastRow();
  }
  vaze::core::SetCursor(row, col);
}

void scr_gotoxy_wrap(int row, int col) {
  scr_setxy_wrap(row, col);
  vaze::core::SyncHardware();
}

void scr_cur_off() {
  vaze::core::State& s = Core();
  s.cursor_shown = false;
  dosm::Regs r;
  r.ax = 0x0300;
  r.bx = static_cast<std::uint16_t>(s.page << 8);
  dosm::int86(0x10, &r);
  r.ax = 0x0100;
  // The first BIOS call returned the cursor shape in cx; setting this bit hides the cursor and
  // keeps the shape for scr_cur_on.
  r.cx |= 0x2000;
  dosm::int86(0x10, &r);
}

void scr_cur_on() {
  vaze::core::State& s = Core();
  // Must be set before SyncHardware, which does nothing while the cursor counts as hidden.
  s.cursor_shown = true;
  vaze::core::SyncHardware();
  dosm::Regs r;
  r.ax = 0x0300;
  r.bx = static_cast<std::uint16_t>(s.page << 8);
  dosm::int86(0x10, &r);
  r.ax = 0x0100;
  r.cx &= static_cast<std::uint16_t>(~0x2000);
  dosm::int86(0x10, &r);
}

void scr_getxy(int* row, int* col) {
  *row = Core().row;
  *col = Core().col;
}

// Adopts the hardware position, for use after output that bypassed the library. Either pointer may
// be null, and the values returned are the clamped ones.
void scr_sync_cursor(int* row, int* col) {
  int r = 0, c = 0;
  vid_get_cursor(&r, &c);
  vaze::core::SetCursor(r, c);
  if (row != nullptr) *row = Core().row;
  if (col != nullptr) *col = Core().col;
}

void scr_clr_row(int row) { FillRow(row, 0, LastCol(), Blank(Core().attr)); }

void scr_clr_eol() { FillRow(Core().row, Core().col, LastCol(), Blank(Core().attr)); }

void scr_cls() {
  for (int r = 0; r <= LastRow(); ++r) scr_clr_row(r);
  scr_gotoxy(0, 0);
}

void scr_clr_eos() {
  // On the status line nothing is cleared.
  if (Core().row > LastRow()) return;
  scr_clr_eol();
  for (int r = Core().row + 1; r <= LastRow(); ++r) scr_clr_row(r);
}

void scr_scroll() {
  vaze::core::ScrollWork();
  scr_gotoxy(LastRow(), 0);
}

void scr_scroll_up(int top, int left, int bottom, int right) {
  if (!Clip(&top, &left, &bottom, &right)) return;
  for (int r = top; r < bottom; ++r) CopyRow(r, r + 1, left, right);
  FillRow(bottom, left, right, Blank(Core().attr));
}

void scr_scroll_dn(int top, int left, int bottom, int right) {
  if (!Clip(&top, &left, &bottom, &right)) return;
  // Runs from the bottom up, so each source row is copied before it is overwritten.
  for (int r = bottom; r > top; --r) CopyRow(r, r - 1, left, right);
  FillRow(top, left, right, Blank(Core().attr));
}

void scr_scroll_rt(int top, int left, int bottom, int right, int n) {
  if (n <= 0 || !Clip(&top, &left, &bottom, &right)) return;
  for (int r = top; r <= bottom; ++r) {
    // Goes from right to left for the same reason. For columns 10 to 19 and n 3, columns 19 to 13
    // take 16 to 10, and 10 to 12 become blank.
    for (int c = right; c >= left + n; --c) PutWord(r, c, GetCell(r, c - n));
    FillRow(r, left, std::min(left + n - 1, right), Blank(Core().attr));
  }
}

void scr_scroll_lt(int top, int left, int bottom, int right, int n) {
  if (n <= 0 || !Clip(&top, &left, &bottom, &right)) return;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right - n; ++c) PutWord(r, c, GetCell(r, c + n));
    // When n is at least the width nothing is copied, and the limit keeps the blanking inside the
    // rectangle.
    FillRow(r, std::max(right - n + 1, left), right, Blank(Core().attr));
  }
}

// Leaves the hardware cursor behind; scr_putc is the variant that moves it.
void scr_putch(int ch) { PutControl(static_cast<std::uint8_t>(ch)); }

void scr_putc(int ch) {
  scr_putch(ch);
  vaze::core::SyncHardware();
}

void scr_puts(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) PutControl(static_cast<std::uint8_t>(*p));
  vaze::core::SyncHardware();
}

void scr_putsln(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) PutControl(static_cast<std::uint8_t>(*p));
  PutControl('\n');
  vaze::core::SyncHardware();
}

int scr_printf(const char* format, ...) {
  char* buf = Core().print_buffer;
  va_list args;
  va_start(args, format);
  // Longer output is cut to the buffer, and the returned length counts only what was kept.
  // Arguments must not point into print_buffer, which is being overwritten.
  std::vsnprintf(buf, sizeof Core().print_buffer, format, args);
  va_end(args);
  scr_puts(buf);
  return static_cast<int>(std::char_traits<char>::length(buf));
}

void scr_write_n(const char* text, int n) {
  // Goes through PutRaw, so control codes appear as characters instead of acting.
  for (int i = 0; i < n && text[i] != '\0'; ++i) PutRaw(static_cast<std::uint8_t>(text[i]));
  vaze::core::SyncHardware();
}

void scr_write(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) PutRaw(static_cast<std::uint8_t>(*p));
  vaze::core::SyncHardware();
}

void scr_write_vert(const char* text) {
  const vaze::core::State& s = Core();
  // The cursor doesn't move, and text beyond the last working row is dropped.
  for (int i = 0; text[i] != '\0' && s.row + i <= LastRow(); ++i)
    vaze::core::PutCell(s.row + i, s.col, static_cast<std::uint8_t>(text[i]), s.attr);
}

int scr_dump(char* buffer) {
  int n = 0;
  for (int r = 0; r <= StatusRow(); ++r) {
    int end = LastCol();
    auto ch = [&](int c) {
      const auto b = static_cast<char>(GetCell(r, c) & 0xFF);
      // A zero cell counts as a blank, so it can't end the text early. A row of blanks leaves end
      // at -1 and yields just the line feed.
      return b == '\0' ? ' ' : b;
    };
    while (end >= 0 && ch(end) == ' ') --end;
    for (int c = 0; c <= end; ++c) buffer[n++] = ch(c);
    buffer[n++] = '\n';
  }
  buffer[n] = '\0';
  return n;
}

int scr_getattr_xy(int row, int col) { return GetCell(row, col) >> 8; }

void scr_setattr_n(int attr, int row, int col, int n) {
  // The end is counted from the original column, so a part left of the screen is cut off: col -2
  // with n 5 changes columns 0 to 2.
  for (int c = std::max(col, 0); c < col + n && c <= LastCol(); ++c)
    vaze::core::PutAttr(row, c, static_cast<std::uint8_t>(attr));
}

void scr_setattr_rect(int top, int left, int bottom, int right, int attr) {
  if (!Clip(&top, &left, &bottom, &right)) return;
  for (int r = top; r <= bottom; ++r) scr_setattr_n(attr, r, left, right - left + 1);
}
