// The video BIOS (int 10h) of the four adapters: modes, cursor, pages, the teletype, blink,
// the ROM fonts that give 43 (EGA) or 50 (VGA) lines, and the adapter queries.
#include <string>

#include "platform/dos/internal/machine_state.h"
#include "platform/dos/machine.h"

namespace dosm {
namespace internal {
namespace {

// Modes 4 to 6 and those above 7 are graphics; the teletype and the fonts do nothing in them.
bool IsText(std::uint8_t mode) { return mode <= 3 || mode == 7; }
bool EgaOrBetter() { return S().config.adapter == Adapter::Ega || S().config.adapter == Adapter::Vga; }

// Modes 8 to 0Ch are refused on every adapter. SetVideoMode asks here before it changes anything.
bool AdapterHasMode(std::uint8_t mode) {
  switch (S().config.adapter) {
    case Adapter::Mda: return mode == 7;
    case Adapter::Cga: return mode <= 6;
    case Adapter::Ega: return mode <= 7 || (mode >= 0x0D && mode <= 0x10);
    case Adapter::Vga: return mode <= 7 || (mode >= 0x0D && mode <= 0x13);
  }
  return false;
}

// The height of the text picture, which LoadFont divides by the font height to get the rows; the
// division drops a partial row, so 350 / 8 is 43.
int ScanLines() {
  switch (S().config.adapter) {
    case Adapter::Cga: return 200;
    case Adapter::Mda:
    case Adapter::Ega: return 350;
    case Adapter::Vga: return 400;
  }
  return 200;
}

int Columns() { return real_readw(kBiosDataSeg, kBdaColumns); }
// CGA and MDA have 25 rows whatever the byte in the data area says; a program's write to it
// matters only on EGA and VGA.
int Rows() { return EgaOrBetter() ? real_readb(kBiosDataSeg, kBdaRowsMinus1) + 1 : 25; }
std::uint16_t TextSegment() { return real_readb(kBiosDataSeg, kBdaVideoMode) == 7 ? kMonoTextSeg : kColourTextSeg; }

// Reads the column count from the data area, so a mode change must store the columns first. The
// page size is rounded up to a multiple of 256: 25 rows of 80 take 4000 bytes and give 4096, 43
// rows take 6880 and give 6912.
void SetGeometry(int rows, int height) {
  const int cols = Columns();
  real_writeb(kBiosDataSeg, kBdaRowsMinus1, static_cast<std::uint8_t>(rows - 1));
  real_writew(kBiosDataSeg, kBdaCharHeight, static_cast<std::uint16_t>(height));
  real_writew(kBiosDataSeg, kBdaPageSize, static_cast<std::uint16_t>((rows * cols * 2 + 0xFF) & ~0xFF));
}

// Each page has its own cursor word, row in the high byte and column in the low one.
int CursorWord(int page) { return real_readw(kBiosDataSeg, static_cast<std::uint16_t>(kBdaCursorPos + 2 * page)); }
void SetCursorWord(int page, int row, int col) {
  real_writew(kBiosDataSeg, static_cast<std::uint16_t>(kBdaCursorPos + 2 * page),
              static_cast<std::uint16_t>((row << 8) | (col & 0xFF)));
}

// Scrolls the whole active page up one row; the new row takes `attr`.
void ScrollPage(std::uint8_t attr) {
  const int cols = Columns(), rows = Rows();
  const std::uint16_t seg = TextSegment();
  const std::uint16_t base = real_readw(kBiosDataSeg, kBdaPageStart);
  // Goes from the top down, so each row is read before the next step overwrites it.
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const auto from = static_cast<std::uint16_t>(base + (r * cols + c) * 2);
      real_writew(seg, static_cast<std::uint16_t>(from - cols * 2), real_readw(seg, from));
    }
  for (int c = 0; c < cols; ++c)
    real_writew(seg, static_cast<std::uint16_t>(base + ((rows - 1) * cols + c) * 2),
                static_cast<std::uint16_t>(attr << 8 | ' '));
}

}  // namespace

// Puts the data area in the state of a fresh mode, which also undoes a loaded font and any page
// change. False, with nothing changed, when the adapter lacks the mode. Without clear the picture
// memory stays as it was.
bool SetVideoMode(std::uint8_t mode, bool clear) {
  if (!AdapterHasMode(mode)) return false;
  const bool mono = mode == 7;
  const int cols = (mode <= 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13) ? 40 : 80;
  real_writeb(kBiosDataSeg, kBdaVideoMode, mode);
  real_writew(kBiosDataSeg, kBdaColumns, static_cast<std::uint16_t>(cols));
  real_writew(kBiosDataSeg, kBdaPageStart, 0);
  for (int p = 0; p < 8; ++p) SetCursorWord(p, 0, 0);
  real_writew(kBiosDataSeg, kBdaCursorShape, mono ? 0x0B0C : 0x0607);
  real_writeb(kBiosDataSeg, kBdaActivePage, 0);
  real_writew(kBiosDataSeg, kBdaCrtcPort, mono ? 0x3B4 : 0x3D4);
  real_writeb(kBiosDataSeg, kBdaCrtModeControl, mode == 2 ? 0x2D : 0x29);
  int height = 8;
  if (S().config.adapter == Adapter::Mda || S().config.adapter == Adapter::Ega) height = 14;
  if (S().config.adapter == Adapter::Vga) height = 16;
  SetGeometry(25, height);
  real_writeb(kBiosDataSeg, kBdaEgaMisc, 0);
  S().blink = true;
  if (!clear) return true;
  if (IsText(mode)) {
    const std::uint16_t seg = mono ? kMonoTextSeg : kColourTextSeg;
    // Counted in cells of two bytes: 4 KiB of monochrome memory or 32 KiB of colour memory, so the
    // other pages are blanked too and not just the visible one.
    const int words = mono ? 0x800 : 0x4000;
    for (int i = 0; i < words; ++i) real_writew(seg, static_cast<std::uint16_t>(i * 2), 0x0720);
  } else {
    // The counter is wider than 16 bits because a 16-bit one would wrap before reaching 10000h and
    // never end the loop.
    for (std::uint32_t i = 0; i < 0x10000; ++i) real_writeb(0xA000, static_cast<std::uint16_t>(i), 0);
    for (std::uint32_t i = 0; i < 0x8000; ++i) real_writeb(kColourTextSeg, static_cast<std::uint16_t>(i), 0);
  }
  return true;
}

// Changes the number of rows and leaves the screen's contents and cursor position alone. False,
// with nothing changed, in a graphics mode, on CGA and MDA, or for the 8x16 font on EGA.
bool LoadFont(int height) {
  if (!EgaOrBetter() || !IsText(real_readb(kBiosDataSeg, kBdaVideoMode))) return false;
  if (height == 16 && S().config.adapter != Adapter::Vga) return false;
  SetGeometry(ScanLines() / height, height);
  // The cursor becomes the last two lines of the new character box: 0607h for height 8, 0E0Fh for
  // 16.
  real_writew(kBiosDataSeg, kBdaCursorShape, static_cast<std::uint16_t>((height - 2) << 8 | (height - 1)));
  return true;
}

// Writes one character at the active page's cursor and moves it on, wrapping and scrolling as
// needed. CR, LF, backspace and bell act as controls; backspace stops at column 0 and erases
// nothing.
void Teletype(std::uint8_t ch) {
  if (!IsText(real_readb(kBiosDataSeg, kBdaVideoMode))) return;
  const int page = real_readb(kBiosDataSeg, kBdaActivePage);
  const int cols = Columns(), rows = Rows();
  const int pos = CursorWord(page);
  int row = pos >> 8, col = pos & 0xFF;
  const std::uint16_t seg = TextSegment();
  const std::uint16_t base = real_readw(kBiosDataSeg, kBdaPageStart);
  auto cell = [&](int r, int c) { return static_cast<std::uint16_t>(base + (r * cols + c) * 2); };
  // The stored position can lie off the screen: function 02h takes it unchecked, and a font change
  // from 50 rows to 25 may leave the cursor on row 40. Without the cut the character would land
  // outside the page.
  if (row >= rows) row = rows - 1;
  if (col >= cols) col = cols - 1;
  switch (ch) {
    case 7: break;
    case 8:
      if (col > 0) --col;
      break;
    case 13: col = 0; break;
    case 10: ++row; break;
    default:
      // Only the character byte is written, so the cell keeps its colour.
      real_writeb(seg, cell(row, col), ch);
      // Wraps as soon as the last column is filled: a character in the bottom right corner scrolls
      // the page at once.
      if (++col >= cols) {
        col = 0;
        ++row;
      }
  }
  // The row was cut to the screen above and grew by one at most, so a single scroll is enough.
  if (row >= rows) {
    // The new row takes the attribute of the cell at the cursor.
    ScrollPage(real_readb(seg, static_cast<std::uint16_t>(cell(rows - 1, col) + 1)));
    row = rows - 1;
  }
  SetCursorWord(page, row, col);
}

// Answers go back through the same registers. A query the adapter does not know leaves them
// untouched, and programs detect the adapter by that.
void Video(Regs* r) {
  switch (r->ah()) {
    case 0x00:
      // Bit 7 of AL asks to keep the picture memory: 83h sets mode 3 without clearing.
      if (!SetVideoMode(r->al() & 0x7F, (r->al() & 0x80) == 0)) LogOnce("video mode " + std::to_string(r->al()));
      return;
    case 0x01:
      real_writew(kBiosDataSeg, kBdaCursorShape, r->cx);
      return;
    case 0x02:
      SetCursorWord(r->bh() & 7, r->dh(), r->dl());
      return;
    case 0x03: {
      const int pos = CursorWord(r->bh() & 7);
      r->set_dh(static_cast<std::uint8_t>(pos >> 8));
      r->set_dl(static_cast<std::uint8_t>(pos));
      r->cx = real_readw(kBiosDataSeg, kBdaCursorShape);
      return;
    }
    case 0x05:
      // Pages lie one after another, so page 1 of an 80 by 25 screen starts at 1 * 4096. Each page
      // keeps its own cursor across the switch.
      if (r->al() < 8) {
        real_writeb(kBiosDataSeg, kBdaActivePage, r->al());
        real_writew(kBiosDataSeg, kBdaPageStart,
                    static_cast<std::uint16_t>(r->al() * real_readw(kBiosDataSeg, kBdaPageSize)));
      } else {
        // The read form: the active page comes back in BH.
        r->set_bh(real_readb(kBiosDataSeg, kBdaActivePage));
      }
      return;
    case 0x0E:
      Teletype(r->al());
      return;
    case 0x0F:
      r->set_al(real_readb(kBiosDataSeg, kBdaVideoMode));
      r->set_ah(static_cast<std::uint8_t>(Columns()));
      r->set_bh(real_readb(kBiosDataSeg, kBdaActivePage));
      return;
    case 0x10:
      if (r->al() == 0x03 && EgaOrBetter()) {
        // BL 0 turns blinking off, and the attribute's top bit then gives bright backgrounds.
        S().blink = r->bl() != 0;
        return;
      }
      LogOnce("int 10h function 10h subfunction " + std::to_string(r->al()) + " here");
      return;
    case 0x11:
      switch (r->al()) {
        // The 0xh and 1xh forms do the same here: both recompute the rows. A font the adapter
        // lacks is ignored without an error.
        case 0x01:
        case 0x11: (void)LoadFont(14); return;
        case 0x02:
        case 0x12: (void)LoadFont(8); return;
        case 0x04:
        case 0x14: (void)LoadFont(16); return;
        case 0x30:
          if (!EgaOrBetter()) return;
          r->cx = real_readw(kBiosDataSeg, kBdaCharHeight);
          r->set_dl(static_cast<std::uint8_t>(Rows() - 1));
          // ES:BP is the font's address and comes back as 0:0; the character height and the last
          // row's number are the useful answers.
          r->es = 0;
          r->bp = 0;
          return;
        default: LogOnce("int 10h function 11h subfunction " + std::to_string(r->al()));
      }
      return;
    case 0x12:
      if (r->bl() == 0x10 && EgaOrBetter()) {
        r->set_bh(real_readb(kBiosDataSeg, kBdaVideoMode) == 7 ? 1 : 0);
        // Replaces the 10h passed in BL, which is how a caller knows that an EGA or VGA answered.
        r->set_bl(3);  // 256 KiB
        r->cx = 0x0009;
      }
      return;
    case 0x1A:
      if (r->al() == 0x00 && S().config.adapter == Adapter::Vga) {
        r->set_al(0x1A);
        // The display code: 7 for VGA with a monochrome screen, 8 with a colour one.
        r->set_bl(real_readb(kBiosDataSeg, kBdaVideoMode) == 7 ? 7 : 8);
        r->set_bh(0);
      }
      return;
    default:
      LogOnce("int 10h function " + std::to_string(r->ah()));
  }
}

}  // namespace internal

// Reads the data area afresh at each call, so it also sees what a program wrote there directly,
// without int 10h. Only the blink setting is kept outside it.
VideoState video_state() {
  VideoState v{};
  v.mode = real_readb(kBiosDataSeg, kBdaVideoMode);
  v.columns = internal::Columns();
  v.rows = internal::Rows();
  v.char_height = real_readw(kBiosDataSeg, kBdaCharHeight);
  const int pos = internal::CursorWord(0);
  v.cursor_row = pos >> 8;
  v.cursor_col = pos & 0xFF;
  // Bit 13 of the shape word, bit 5 of the start line, turns the cursor off; programs hide it by
  // setting a shape such as 2000h.
  v.cursor_visible = (real_readw(kBiosDataSeg, kBdaCursorShape) & 0x2000) == 0;
  v.blink = internal::S().blink;
  v.segment = internal::TextSegment();
  return v;
}

}  // namespace dosm
