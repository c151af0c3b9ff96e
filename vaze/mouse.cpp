// Mouse, shift-state indicator and screen saver.
#include "vaze/mouse.h"

#include "platform/dos/machine.h"
#include "services/sound.h"
#include "vaze/internal/core.h"
#include "vaze/message.h"
#include "vaze/screen.h"
#include "vaze/window.h"

namespace {

using vaze::core::LastCol;
using vaze::core::LastRow;
using vaze::core::StatusRow;

// Calls the mouse driver through interrupt 0x33 with the function number in ax, and hands back the
// registers as the driver left them.
dosm::Regs Driver(std::uint16_t ax, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  dosm::Regs r;
  r.ax = ax;
  r.cx = cx;
  r.dx = dx;
  dosm::int86(0x33, &r);
  return r;
}

// The driver counts in units of 8 to a text cell, so column 40 is 320; ms_getpos divides by 8 to
// come back.
std::uint16_t Pixels(int cells) { return static_cast<std::uint16_t>(cells * 8); }

bool On() { return vaze::core::S().mouse_on; }

// Indicator positions 0..8 at column 69: the flag bit shown and its character.
struct IndicatorCell {
  int bit;  // -1: always blank
  char ch;
};
// The BIOS flag byte has right Shift in bit 0 and left Shift in bit 1, so the two arrows stand at
// opposite ends. Caps Lock, bit 6, shows its C at column 69 + 6 = 75.
constexpr IndicatorCell kIndicator[9] = {
    {-1, ' '}, {1, 0x18}, {2, '^'}, {3, 'A'}, {4, 'S'}, {5, 'N'}, {6, 'C'}, {7, 'I'}, {0, 0x18},
};
constexpr int kIndicatorCol = 69;

// The saver's animation at its last star, then the pause.
constexpr char kTwinkle[] = {'.', '+', '*', '#', 0x0F, ' '};
constexpr int kStars = 40;

// A cell drawn from the 15-bit random source, inside 0..last.
int RandomCell(int last) {
  // Also keeps the division below from dividing by zero. For the same reason last must not exceed
  // kRandMax.
  if (last <= 0) return 0;
  // The inner division rounds down, so the quotient can pass last and is clamped. With 32767 and
  // last 79 the divisor is 414, and the highest draw gives 79.
  const int v = dosm::dos_rand() / (dosm::kRandMax / last);
  return v > last ? last : v;
}

}  // namespace

// Returns 2 when the mouse is already on and 1 when the reset finds no driver. The ranges include
// their ends, so rows and cols are the highest cell numbers: 24 and 79 give limits of 192 and 632.
int ms_init(int rows, int cols) {
  if (On()) return 2;
  if (Driver(0x0000).ax != 0xFFFF) return 1;
  vaze::core::S().mouse_on = true;
  Driver(0x0008, Pixels(0), Pixels(rows));
  Driver(0x0007, Pixels(0), Pixels(cols));
  Driver(0x0004, Pixels(cols / 2), Pixels(rows / 2));
  return 0;
}

int ms_off() {
  if (!On()) return 1;
  Driver(0x0000);
  vaze::core::S().mouse_on = false;
  return 0;
}

// The request is recorded even while the mouse is off. The previous one is returned, so a caller
// can put it back.
int ms_show(int flag) {
  vaze::core::State& s = vaze::core::S();
  const int previous = s.mouse_request;
  s.mouse_request = flag;
  // The driver counts shows and hides; only a change of request reaches it.
  if (On() && (flag != 0) != (previous != 0)) Driver(flag != 0 ? 0x0001 : 0x0002);
  return previous;
}

void ms_getpos(int* row, int* col) {
  // A fixed position without a mouse means that scr_stars sees no movement.
  if (!On()) {
    *row = 1;
    *col = 0;
    return;
  }
  const dosm::Regs r = Driver(0x0003);
  *row = r.dx / 8;
  *col = r.cx / 8;
}

// Giving 0 without a mouse lets the loops that wait for a release end at once.
int ms_buttons() { return On() ? Driver(0x0003).bx : 0; }

int ms_setpos(int row, int col) {
  if (!On()) return 14;
  Driver(0x0004, Pixels(col), Pixels(row));
  return 0;
}

int ms_range(int top, int left, int bottom, int right) {
  if (!On()) return 18;
  int row = 0, col = 0;
  // Read before the limits change, because the driver itself pulls the pointer inside new limits
  // and the tests below would then find nothing outside. Row 20 with limits 5 to 10 goes to row 7,
  // while a column within its limits is kept.
  ms_getpos(&row, &col);
  Driver(0x0008, Pixels(top), Pixels(bottom));
  Driver(0x0007, Pixels(left), Pixels(right));
  const bool out_row = row < top || row > bottom, out_col = col < left || col > right;
  if (out_row) row = (top + bottom) / 2;
  if (out_col) col = (left + right) / 2;
  if (out_row || out_col) ms_setpos(row, col);
  return 0;
}

int ms_ratio(int vertical, int horizontal) {
  if (!On()) return 14;
  Driver(0x000F, static_cast<std::uint16_t>(horizontal), static_cast<std::uint16_t>(vertical));
  return 0;
}

int scr_shift_read() {
  dosm::Regs r;
  r.ax = 0x0200;
  dosm::int86(0x16, &r);
  scr_state.shift_flags = r.al();
  return scr_state.shift_flags;
}

void scr_shift_poll() {
  // Copied first, since scr_shift_read overwrites the stored flags.
  const std::uint16_t old = scr_state.shift_flags;
  if (scr_shift_read() != old) scr_shift_show();
}

void scr_shift_show() {
  const std::uint8_t attr = scr_state.colour[COL_MESSAGE];
  for (int i = 0; i < 9; ++i) {
    const IndicatorCell& c = kIndicator[i];
    const bool set = c.bit >= 0 && (scr_state.shift_flags & (1u << c.bit)) != 0;
    vaze::core::PutCell(StatusRow(), kIndicatorCol + i, static_cast<std::uint8_t>(set ? c.ch : ' '), attr);
  }
  scr_cur_on();
}

// Runs until a key, a button, a pointer move of at least one cell, or a held Shift, Ctrl or Alt.
// These are tested once a round, between delays that add up to 600 ms; a button already down at
// the start skips the animation.
void scr_stars() {
  ScrSaveBlock* saved = scr_save_scr();
  if (saved == nullptr) {
    scr_wait_msg("scr_stars:Not enough memory");
    return;
  }
  scr_setattr(7);
  for (int r = 0; r <= StatusRow(); ++r) scr_clr_row(r);
  scr_gotoxy(LastRow(), 0);
  int start_row = 0, start_col = 0;
  ms_getpos(&start_row, &start_col);
  const int start_buttons = ms_buttons();
  while (start_buttons == 0 && dosm::dos_kbhit() == 0) {
    const int flags = scr_shift_read();
    int row = 0, col = 0;
    const int buttons = ms_buttons();
    ms_getpos(&row, &col);
    // Only the low four flag bits count, as the lock states above them may be on all the time.
    if (buttons != 0 || row != start_row || col != start_col || (flags & 0x0F) != 0) break;
    scr_cur_off();
    for (int r = 0; r <= LastRow(); ++r) scr_clr_row(r);
    int star_row = 0, star_col = 0;
    for (int i = 0; i < kStars; ++i) {
      star_row = RandomCell(LastRow());
      star_col = RandomCell(LastCol());
      vaze::core::PutCell(star_row, star_col, '.', 7);
    }
    scr_setxy(star_row, star_col);
    for (const char ch : kTwinkle) {
      vaze::core::PutCell(star_row, star_col, static_cast<std::uint8_t>(ch), 7);
      tm_delay(50);
    }
    scr_cur_on();
    tm_delay(300);
  }
  // The key that ended the saver is swallowed, with its second code if extended, so that the
  // program does not act on it.
  if (dosm::dos_kbhit() != 0 && dosm::dos_getch() == 0) dosm::dos_getch();
  scr_rest_scr(saved);
  while (ms_buttons() != 0) {
  }
}
