// The video BIOS calls of the library: mode query, adapter tests, blink, cursor and page.
#include "platform/dos/machine.h"
#include "vaze/internal/core.h"
#include "vaze/screen.h"

namespace {

// Makes the video BIOS calls through interrupt 0x10 and keeps the answers in the shared state.
// Video loads four registers and returns them as the BIOS left them. vid_query stores the mode,
// size and page; the cursor calls read the page from there, so they depend on it having run.
dosm::Regs Video(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  dosm::Regs r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  dosm::int86(0x10, &r);
  return r;
}

}  // namespace

int vid_query() {
  vaze::core::State& s = vaze::core::S();
  const dosm::Regs r = Video(0x0F00);
  s.mode = r.al();
  s.cols = r.ah();
  s.page = r.bh();
  // 25 holds unless an EGA BIOS answers the font call; DL is then the last row, so 49 means 50
  // rows.
  s.rows = 25;
  if (vid_is_ega()) {
    const dosm::Regs f = Video(0x1130, 0x0000);
    s.char_height = f.cx;
    s.rows = f.dl() + 1;
  }
  return s.mode;
}

// An EGA BIOS overwrites the 0x10 in BL with its memory size; an older one leaves it as it was.
int vid_is_ega() { return Video(0x1200, 0x0010).bl() != 0x10 ? 1 : 0; }

int vid_is_vga() {
  // Only a VGA BIOS knows the display-combination call; EGA display codes are 4 and 5.
  const dosm::Regs r = Video(0x1A00);
  return r.al() == 0x1A && r.bl() != 4 && r.bl() != 5 ? 1 : 0;
}

void vid_no_blink() {
  if (vid_is_ega()) {
    Video(0x1003, 0x0000);
    return;
  }
  // Without an EGA BIOS, bit 5 is cleared in the BIOS copy of the mode register as well as at the
  // port, so the two agree.
  const std::uint8_t mode = dosm::real_readb(dosm::kBiosDataSeg, dosm::kBdaCrtModeControl) & ~0x20;
  dosm::real_writeb(dosm::kBiosDataSeg, dosm::kBdaCrtModeControl, mode);
  dosm::outp(dosm::real_readw(dosm::kBiosDataSeg, dosm::kBdaCrtcPort) + 4u, mode);
}

void vid_set_cursor(int row, int col) {
  Video(0x0200, static_cast<std::uint16_t>(vaze::core::S().page << 8),
        0, static_cast<std::uint16_t>((row & 0xFF) << 8 | (col & 0xFF)));
}

void vid_get_cursor(int* row, int* col) {
  const dosm::Regs r = Video(0x0300, static_cast<std::uint16_t>(vaze::core::S().page << 8));
  *row = r.dh();
  *col = r.dl();
}

void vid_set_page(int page) { Video(static_cast<std::uint16_t>(0x0500 | (page & 7))); }

int vid_get_page() { return Video(0x0550).bh(); }
