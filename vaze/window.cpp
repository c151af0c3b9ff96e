// Frames, windows and screen saves.
#include "vaze/window.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/dos/machine.h"
#include "vaze/internal/core.h"
#include "vaze/screen.h"
#include "vaze/system.h"

namespace {

using vaze::core::LastCol;
using vaze::core::LastRow;
using vaze::core::StatusRow;

// Code page 437 frame characters: top left, top right, bottom left, bottom right, horizontal,
// vertical. Type 3 draws the given character everywhere.
constexpr std::uint8_t kFrames[3][6] = {
    {' ', ' ', ' ', ' ', ' ', ' '},         // 0 blank
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},   // 1 single
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},   // 2 double
};

// Separator lines: left end, line, right end, by line type and end kind.
constexpr std::uint8_t kSeparators[3][3][3] = {
    {{' ', ' ', ' '}, {0xB3, ' ', 0xB3}, {0xBA, ' ', 0xBA}},        // 0
    {{0xC4, 0xC4, 0xC4}, {0xC3, 0xC4, 0xB4}, {0xC7, 0xC4, 0xB6}},   // 1
    {{0xCD, 0xCD, 0xCD}, {0xC6, 0xCD, 0xB5}, {0xCC, 0xCD, 0xB9}},   // 2
};

std::uint8_t Attr() { return vaze::core::S().attr; }

// The cell takes the attribute in force at this moment, so the callers must set it before they
// draw.
void Put(int row, int col, std::uint8_t ch) { vaze::core::PutCell(row, col, ch, Attr()); }

// The frame and fill drawn without the working-area check (the animation's steps).
void DrawBox(int top, int left, int bottom, int right, const std::uint8_t* f) {
  // One column between the sides is the least that is drawn. Adjacent rows are allowed: the side
  // loop below then has no rows, and just the top and bottom lines appear.
  if (right - left < 2 || bottom < top + 1) return;
  for (int c = left + 1; c < right; ++c) {
    Put(top, c, f[4]);
    Put(bottom, c, f[4]);
  }
  Put(top, left, f[0]);
  Put(top, right, f[1]);
  Put(bottom, left, f[2]);
  Put(bottom, right, f[3]);
  for (int r = top + 1; r < bottom; ++r) {
    Put(r, left, f[5]);
    Put(r, right, f[5]);
  }
}

void DrawFill(int top, int left, int bottom, int right, std::uint8_t ch) {
  // The attribute goes in the high byte and the character in the low one: 0x1F and a blank make
  // 0x1F20. When bottom is above top, as inside a window without inner rows, nothing is drawn.
  for (int r = top; r <= bottom; ++r) vaze::core::FillRow(r, left, right, static_cast<std::uint16_t>(Attr() << 8 | ch));
}

// For type 3 the result points into own, which must hold six bytes and live as long as the frame
// is used. The other types index the table unchecked, so the caller must have limited the type to
// 0..3.
const std::uint8_t* FrameOf(int type, int ch, std::uint8_t* own) {
  if (type == 3) {
    std::fill(own, own + 6, static_cast<std::uint8_t>(ch));
    return own;
  }
  return kFrames[type];
}

// A bright background drops its high bit and a dark one turns to 0. Foregrounds 9 to 15 lose 8,
// and the rest become 7. So 0x9F gives 0x17, and 0x71 gives 0x07.
std::uint8_t ShadowAttr(std::uint8_t attr) {
  const int bg = attr >> 4, fg = attr & 0x0F;
  const int sbg = (attr & 0x80) != 0 ? bg - 8 : 0;
  const int sfg = fg < 9 ? 7 : fg - 8;
  return static_cast<std::uint8_t>(sbg << 4 | sfg);
}

void DrawShadow(int top, int left, int bottom, int right, std::uint8_t attr) {
  const std::uint8_t a = ShadowAttr(attr);
  int col = -1;  // the shadow column
  // With 79 as the last column, a right edge at 30 puts the shadow's far column at 32, and an edge
  // at 78 puts it at 79. At 79 there is no room, and col stays -1.
  if (right + 1 < LastCol()) col = right + 2;
  if (right + 1 == LastCol()) col = right + 1;
  const bool row = bottom < LastRow();
  // The bottom shadow begins two columns in and runs on to the corner: left 10 and right 30 give
  // columns 12 to 32, 21 cells. A window ending on the last working row gets none, which keeps the
  // status line clear.
  if (row) scr_setattr_n(a, bottom + 1, left + 2, (col >= 0 ? col : right) - (left + 2) + 1);
  if (col < 0) return;
  const int last = row ? bottom + 1 : bottom;
  for (int r = top + 1; r <= last; ++r) {
    vaze::core::PutAttr(r, col, a);
    // The side shadow is two columns wide when there is room, so the column next to the window is
    // coloured as well.
    if (col == right + 2) vaze::core::PutAttr(r, right + 1, a);
  }
}

// The shorter inner side grows from its middle while the longer one starts s - 1 cells in from
// both ends. Each step moves all four edges by one, so both sides reach full size on the last
// step.
void Explode(int top, int left, int bottom, int right, const std::uint8_t* frame, std::uint8_t fill) {
  const int h = bottom - top - 1, w = right - left - 1;
  const int s = (std::min(h, w) + 1) / 2;
  if (s < 1) {
    // Nothing to grow: drawn at once, as without the animation.
    DrawFill(top + 1, left + 1, bottom - 1, right - 1, fill);
    DrawBox(top, left, bottom, right, frame);
    return;
  }
  int t, l, b, r;  // the first inside area
  if (h < w) {
    // An odd height starts on one middle row, an even one on two: with top 2, a height of 9 gives
    // rows 7 and 7, a height of 8 gives 6 and 7.
    t = top + (h + 1) / 2;
    b = top + h / 2 + 1;
    l = left + 1 + (s - 1);
    r = right - 1 - (s - 1);
  } else {
    l = left + (w + 1) / 2;
    r = left + w / 2 + 1;
    t = top + 1 + (s - 1);
    b = bottom - 1 - (s - 1);
  }
  const std::uint32_t n = tm_has_rtc() != 0 ? 12000 : 4000;
  // The wait is divided by s - 1, so a single step is handled apart to avoid a division by zero.
  const std::uint32_t wait = s == 1 ? n : n / static_cast<std::uint32_t>(s - 1);
  for (int step = 0; step < s; ++step) {
    // The inside of this step covers the frame drawn in the step before, so no old frame is left
    // behind; the last frame lands on the window's own edges.
    DrawFill(t, l, b, r, fill);
    dosm::spin(wait);
    DrawBox(t - 1, l - 1, b + 1, r + 1, frame);
    dosm::spin(wait);
    --t;
    --l;
    ++b;
    ++r;
  }
}

// The block is a handle for raw bytes; its layout is given by the scrsave offsets.
std::uint8_t* BlockBytes(ScrSaveBlock* block) { return reinterpret_cast<std::uint8_t*>(block); }

}  // namespace

const std::uint8_t* scrsave::Bytes(const ScrSaveBlock* block) { return reinterpret_cast<const std::uint8_t*>(block); }

int scr_chk_xy(int row, int col) { return (col < 0 || col > LastCol() || row < 0 || row > LastRow()) ? 1 : 0; }

int scr_box(int top, int left, int bottom, int right, int type, int ch) {
  if (scr_chk_xy(top, left) != 0 || scr_chk_xy(bottom, right) != 0) return 1;
  if (type < 0 || type > 3) return 2;
  // This limit is stricter than the one in DrawBox: corners two columns apart are skipped here,
  // while a window opened with the same corners still gets its frame.
  if (right - left <= 2) return 0;  // two columns apart or less: nothing to draw
  std::uint8_t own[6];
  DrawBox(top, left, bottom, right, FrameOf(type, ch, own));
  return 0;
}

int scr_fill(int top, int left, int bottom, int right, int ch) {
  if (scr_chk_xy(top, left) != 0 || scr_chk_xy(bottom, right) != 0) return 1;
  DrawFill(top, left, bottom, right, static_cast<std::uint8_t>(ch));
  return 0;
}

int scr_sepline(int row, int left, int right, int type, int kind, int ch) {
  if (scr_chk_xy(row, left) != 0 || scr_chk_xy(row, right) != 0) return 1;
  if (type < 0 || type > 3) return 2;
  if (kind < 0 || kind > 2) return 3;
  const auto own = static_cast<std::uint8_t>(ch);
  // The table has no entry for type 3; null makes the given character serve as line and ends.
  const std::uint8_t* s = type == 3 ? nullptr : kSeparators[type][kind];
  for (int c = left + 1; c < right; ++c) Put(row, c, s != nullptr ? s[1] : own);
  Put(row, left, s != nullptr ? s[0] : own);
  Put(row, right, s != nullptr ? s[2] : own);
  return 0;
}

void scr_wopen_ex(int top, int left, int bottom, int right, int frame_type, int frame_ch, int fill_ch, int attr,
                  int explode) {
  // Set first because the fill and the frame draw in the current attribute. It stays in force
  // afterwards, so text written next matches the window.
  scr_setattr(attr);
  // An unknown type becomes the blank frame here, with no error result, and this keeps FrameOf
  // inside its table.
  if (frame_type < 0 || frame_type > 3) frame_type = 0;
  std::uint8_t own[6];
  const std::uint8_t* frame = FrameOf(frame_type, frame_ch, own);
  const auto fill = static_cast<std::uint8_t>(fill_ch);
  if (explode != 0) {
    Explode(top, left, bottom, right, frame, fill);
  } else {
    DrawFill(top + 1, left + 1, bottom - 1, right - 1, fill);
    DrawBox(top, left, bottom, right, frame);
  }
  DrawShadow(top, left, bottom, right, static_cast<std::uint8_t>(attr));
  scr_gotoxy(top + 1, left + 1);
}

void scr_wopen(int top, int left, int bottom, int right, int frame_type, int frame_ch, int fill_ch, int attr) {
  scr_wopen_ex(top, left, bottom, right, frame_type, frame_ch, fill_ch, attr, 1);
}

ScrSaveBlock* scr_wopen_save_ex(int top, int left, int bottom, int right, int frame_type, int frame_ch, int fill_ch,
                                int attr, int explode) {
  // Checked before the save, so a refused window takes no memory and changes nothing on the
  // screen.
  if (scr_chk_xy(top, left) != 0 || scr_chk_xy(bottom, right) != 0) return nullptr;
  // The whole screen is saved, not just the window, since the shadow falls outside the corners.
  // The caller then owns the block until scr_wclose restores and frees it.
  ScrSaveBlock* block = scr_save_scr();
  if (block == nullptr) return nullptr;
  scr_wopen_ex(top, left, bottom, right, frame_type, frame_ch, fill_ch, attr, explode);
  return block;
}

ScrSaveBlock* scr_wopen_save(int top, int left, int bottom, int right, int frame_type, int frame_ch, int fill_ch,
                             int attr) {
  return scr_wopen_save_ex(top, left, bottom, right, frame_type, frame_ch, fill_ch, attr, 1);
}

void scr_wclose(ScrSaveBlock* block) { scr_rest_area(block); }

// The rectangle is merely recorded; the cells of the whole screen are copied whatever the corners
// are. The result is null when neither heap has room.
ScrSaveBlock* scr_save_area(int top, int left, int bottom, int right) {
  const vaze::core::State& s = vaze::core::S();
  // 25 rows of 80 columns need 4000 bytes after the header.
  const std::size_t size = scrsave::kCells + static_cast<std::size_t>(s.rows) * s.cols * 2;
  std::uint8_t far_heap = 1;
  void* p = dosm::dos_farmalloc(static_cast<std::uint32_t>(size));
  if (p == nullptr) {
    far_heap = 0;
    p = dosm::dos_malloc(size);
  }
  if (p == nullptr) return nullptr;
  auto* b = static_cast<std::uint8_t*>(p);
  b[scrsave::kAttr] = s.attr;
  b[scrsave::kRow] = static_cast<std::uint8_t>(s.row);
  b[scrsave::kCol] = static_cast<std::uint8_t>(s.col);
  // Remembered because the block must go back to the heap it came from.
  b[scrsave::kFarHeap] = far_heap;
  bytes::put_u16(b, scrsave::kLeft, static_cast<std::uint16_t>(left & 0xFF));
  bytes::put_u16(b, scrsave::kTop, static_cast<std::uint16_t>(top));
  bytes::put_u16(b, scrsave::kRight, static_cast<std::uint16_t>(right));
  bytes::put_u16(b, scrsave::kBottom, static_cast<std::uint16_t>(bottom));
  // The saved size lets a restore in another line mode find the cells and limit what it writes.
  b[scrsave::kRows] = static_cast<std::uint8_t>(s.rows);
  b[scrsave::kCols] = static_cast<std::uint8_t>(s.cols);
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.cols; ++c)
      bytes::put_u16(b, scrsave::kCells + (static_cast<std::size_t>(r) * s.cols + c) * 2, vaze::core::GetCell(r, c));
  return reinterpret_cast<ScrSaveBlock*>(b);
}

// Puts back the cells, attribute and cursor, then frees the block, so a block can be restored
// once. Null is ignored.
void scr_rest_area(ScrSaveBlock* block) {
  if (block == nullptr) return;
  std::uint8_t* b = BlockBytes(block);
  vaze::core::State& s = vaze::core::S();
  // A screen saved in another line mode: only what fits comes back.
  const int rows = std::min<int>(b[scrsave::kRows], s.rows);
  const int cols = std::min<int>(b[scrsave::kCols], s.cols);
  // The source offset steps by the saved column count, not the current one, so rows stay aligned
  // when the widths differ.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      vaze::core::PutWord(r, c, bytes::get_u16(b, scrsave::kCells + (static_cast<std::size_t>(r) * b[scrsave::kCols] + c) * 2));
  s.attr = b[scrsave::kAttr];
  vaze::core::SetCursor(b[scrsave::kRow], b[scrsave::kCol]);
  // Taken from the state and not from the block, because the saved cursor may lie off the present
  // screen: row 45 becomes 24 in 25 lines.
  vid_set_cursor(s.row, s.col);
  if (b[scrsave::kFarHeap] != 0) {
    dosm::dos_farfree(b);
  } else {
    dosm::dos_free(b);
  }
}

// LastRow() + 1 is the status line, so the recorded area covers the full screen.
ScrSaveBlock* scr_save_scr() { return scr_save_area(0, 0, LastRow() + 1, LastCol()); }

void scr_rest_scr(ScrSaveBlock* block) { scr_rest_area(block); }

void scr_frame() {
  scr_setattr(scr_state.colour[COL_FRAME]);
  // In 25 lines the last working row is 23: the frame spans rows 0 to 22, the pattern fills 1 to
  // 21, and row 23 is cleared. The frame colour stays the current attribute.
  DrawBox(0, 0, LastRow() - 1, LastCol(), kFrames[1]);
  DrawFill(1, 1, LastRow() - 2, LastCol() - 1, 0xB0);
  scr_clr_row(LastRow());
}
