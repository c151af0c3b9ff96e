// The keyboard BIOS (int 16h) over the type-ahead ring of the BIOS data area, and the mouse
// driver (int 33h) in text mode: positions in pixels, eight per text cell.
#include <algorithm>
#include <string>

#include "platform/dos/internal/machine_state.h"
#include "platform/dos/machine.h"

namespace dosm {
namespace internal {
namespace {

// Answers the keyboard and mouse interrupts from state that the functions at the end fill in.
// kbd_push stores a key code at the tail of the ring and Keyboard takes it from the head; both
// pointers live in the BIOS data area, not in C++ variables. The mouse state is kept in S():
// mouse_move and Mouse change it, and Clamp holds the position inside the current range.
std::uint16_t Head() { return real_readw(kBiosDataSeg, kBdaKbdHead); }
std::uint16_t Tail() { return real_readw(kBiosDataSeg, kBdaKbdTail); }
// A slot holds a two-byte code, hence the step of 2; after the last slot the ring starts again at
// its first.
std::uint16_t Next(std::uint16_t slot) {
  slot = static_cast<std::uint16_t>(slot + 2);
  return slot >= kBdaKbdBufferEnd ? kBdaKbdBuffer : slot;
}
bool Empty() { return Head() == Tail(); }

// Needs a ring that isn't empty, which the caller must check first.
std::uint16_t Pop() {
  const std::uint16_t head = Head();
  const std::uint16_t code = real_readw(kBiosDataSeg, head);
  real_writew(kBiosDataSeg, kBdaKbdHead, Next(head));
  return code;
}

int TextRows() {
  const Adapter a = S().config.adapter;
  return (a == Adapter::Ega || a == Adapter::Vga) ? real_readb(kBiosDataSeg, kBdaRowsMinus1) + 1 : 25;
}

// Text-mode drivers report positions on the cell grid.
int Snap(int v) { return v & ~7; }

void Clamp() {
  State& s = S();
  s.mouse_x = std::clamp(s.mouse_x, s.mouse_xmin, s.mouse_xmax);
  s.mouse_y = std::clamp(s.mouse_y, s.mouse_ymin, s.mouse_ymax);
}

}  // namespace

void Keyboard(Regs* r) {
  switch (r->ah()) {
    case 0x00:
    case 0x10:
      while (Empty()) Idle(true);
      r->ax = Pop();
      return;
    case 0x01:
    case 0x11:
      if (Empty()) Idle(false);
      // Emptiness is tested again because a key may arrive during Idle. A waiting key is copied to
      // AX but stays in the ring for the next read.
      r->zero = Empty();
      if (!r->zero) r->ax = real_readw(kBiosDataSeg, Head());
      return;
    case 0x02:
    case 0x12:
      ++S().reads.shift_reads;
      r->set_al(real_readb(kBiosDataSeg, kBdaShiftFlags));
      if (r->ah() == 0x12) r->set_ah(0);
      return;
    default:
      LogOnce("int 16h function " + std::to_string(r->ah()));
  }
}

void MouseReset() {
  State& s = S();
  const int cols = real_readw(kBiosDataSeg, kBdaColumns);
  s.mouse_xmin = 0;
  s.mouse_xmax = cols * 8 - 1;
  s.mouse_ymin = 0;
  s.mouse_ymax = TextRows() * 8 - 1;
  s.mouse_x = Snap(cols * 4);
  // With 25 rows this is 96: 25 * 4 is 100, which Snap lowers to a multiple of 8.
  s.mouse_y = Snap(TextRows() * 4);
  s.mouse_hide = -1;
  s.mickey_x = 8;
  s.mickey_y = 16;
}

void Mouse(Regs* r) {
  State& s = S();
  if (!s.mouse_installed) return;  // no driver: nothing answers
  switch (r->ax) {
    case 0x00:
      MouseReset();
      r->ax = 0xFFFF;
      r->bx = static_cast<std::uint16_t>(s.config.mouse_buttons);
      return;
    case 0x01:
      // Shows stop counting at 0 but hides add up, so two hides from 0 need two shows.
      if (s.mouse_hide < 0) ++s.mouse_hide;
      return;
    case 0x02:
      --s.mouse_hide;
      return;
    case 0x03:
      Idle(false);
      ++s.reads.mouse_reads;
      r->bx = static_cast<std::uint16_t>(s.mouse_buttons);
      r->cx = static_cast<std::uint16_t>(Snap(s.mouse_x));
      r->dx = static_cast<std::uint16_t>(Snap(s.mouse_y));
      return;
    case 0x04:
      // Registers are unsigned; the cast turns FFFFh into -1, which Clamp then raises to the
      // minimum.
      s.mouse_x = static_cast<std::int16_t>(r->cx);
      s.mouse_y = static_cast<std::int16_t>(r->dx);
      Clamp();
      return;
    case 0x07:
    case 0x08: {
      int lo = static_cast<std::int16_t>(r->cx), hi = static_cast<std::int16_t>(r->dx);
      // std::clamp requires the lower bound first, and the program may give the limits in either
      // order.
      if (lo > hi) std::swap(lo, hi);
      if (r->ax == 0x07) {
        s.mouse_xmin = lo;
        s.mouse_xmax = hi;
      } else {
        s.mouse_ymin = lo;
        s.mouse_ymax = hi;
      }
      Clamp();
      return;
    }
    case 0x0F:
      s.mickey_x = r->cx;
      s.mickey_y = r->dx;
      return;
    default:
      LogOnce("int 33h function " + std::to_string(r->ax));
  }
}

}  // namespace internal

bool kbd_push(std::uint16_t code) {
  const std::uint16_t tail = internal::Tail();
  const std::uint16_t next = internal::Next(tail);
  // One slot stays unused, because a tail that caught up with the head would read as an empty
  // ring. A full ring refuses the new key and keeps the old ones.
  if (next == internal::Head()) return false;
  real_writew(kBiosDataSeg, tail, code);
  real_writew(kBiosDataSeg, kBdaKbdTail, next);
  return true;
}

int kbd_count() {
  int n = 0;
  for (std::uint16_t p = internal::Head(); p != internal::Tail(); p = internal::Next(p)) ++n;
  return n;
}

void set_shift_flags(std::uint8_t flags) { real_writeb(kBiosDataSeg, kBdaShiftFlags, flags); }

void mouse_move(int x, int y) {
  internal::State& s = internal::S();
  s.mouse_x = x;
  s.mouse_y = y;
  internal::Clamp();
}

void mouse_set_buttons(int mask) { internal::S().mouse_buttons = mask; }

// Gives the position as stored, not rounded down to the cell as function 03h reports it.
MouseState mouse_state() {
  const internal::State& s = internal::S();
  return {s.mouse_installed, s.mouse_x, s.mouse_y, s.mouse_buttons, s.mouse_xmin, s.mouse_xmax,
          s.mouse_ymin, s.mouse_ymax, s.mouse_hide, s.mickey_x, s.mickey_y};
}

InputReads input_reads() { return internal::S().reads; }

}  // namespace dosm
