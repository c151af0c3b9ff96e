// The library's heap blocks and BIOS keyboard reads.
#include <cstring>

#include "platform/dos/machine.h"
#include "vaze/internal/core.h"
#include "vaze/mouse.h"

namespace vaze::core {
namespace {

// Each block carries the heap it came from ahead of the caller's bytes.
constexpr std::size_t kHeader = 16;
constexpr std::uint8_t kFar = 1, kNear = 0;

}  // namespace

// Tries the far heap, then the near one; the result is zeroed, or null when both fail.
void* Take(std::size_t size) {
  std::uint8_t heap = kFar;
  void* p = dosm::dos_farmalloc(static_cast<std::uint32_t>(size + kHeader));
  if (p == nullptr) {
    heap = kNear;
    p = dosm::dos_malloc(size + kHeader);
  }
  if (p == nullptr) return nullptr;
  auto* b = static_cast<std::uint8_t*>(p);
  std::memset(b, 0, size + kHeader);
  // Must follow the memset, which would leave kNear here and make Give return a far block to the
  // near heap.
  b[0] = heap;
  return b + kHeader;
}

void Give(void* block) {
  if (block == nullptr) return;
  // Valid just for pointers from Take, whose tag lies 16 bytes lower.
  std::uint8_t* b = static_cast<std::uint8_t*>(block) - kHeader;
  if (b[0] == kFar) {
    dosm::dos_farfree(b);
  } else {
    dosm::dos_free(b);
  }
}

bool KeyWaiting() {
  dosm::Regs r;
  // Function 01h only peeks, so the key stays queued for ReadKey.
  r.ax = 0x0100;
  dosm::int86(0x16, &r);
  return !r.zero;
}

std::uint16_t ReadKey() {
  dosm::Regs r;
  r.ax = 0x0000;
  dosm::int86(0x16, &r);
  return r.ax;
}

void WaitButtonsUp() {
  while (ms_buttons() != 0) {
  }
}

int MouseRead(int* row, int* col) {
  if (!S().mouse_on) {
    *row = 1;
    *col = 0;
    return 0;
  }
  dosm::Regs r;
  r.ax = 0x0003;
  // Positions come back in units of 8 per text cell: DX 40 is row 5.
  dosm::int86(0x33, &r);
  *row = r.dx / 8;
  *col = r.cx / 8;
  return r.bx;
}

// True means a key is waiting, still unread; it is tested before the mouse, so click may be left
// unwritten.
bool WaitInput(Click* click, bool shift_indicator) {
  ms_show(1);
  bool key = false;
  for (;;) {
    if (shift_indicator) scr_shift_poll();
    if (KeyWaiting()) {
      key = true;
      break;
    }
    click->buttons = MouseRead(&click->row, &click->col);
    if (click->buttons != 0) break;
  }
  ms_show(0);
  return key;
}

}  // namespace vaze::core
