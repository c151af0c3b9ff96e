// Frames, fills, separator lines, windows with their growing animation and drop shadow, the
// full-screen frame, and the save block every pop-up is taken away with.
#pragma once

#include <cstddef>
#include <cstdint>

// A saved screen: one block from the far heap (or, when that fails, the near heap).
//   OFFSET SIZE FIELD
//        0    1 attribute at save time
//        1    1 cursor row
//        2    1 cursor column
//        3    1 far_heap: 1 far heap, 0 near heap
//        4    2 left column of the requested rectangle
//        6    2 top row
//        8    2 right column
//       10    2 bottom row
//       12    1 rows of the screen when saved (in the reserved bytes)
//       13    1 columns of the screen when saved
//       14   13 reserved, not written
//       27    - cells: rows x columns character-and-attribute words, working area and status line
struct ScrSaveBlock;

namespace scrsave {
constexpr std::size_t kAttr = 0;
constexpr std::size_t kRow = 1;
constexpr std::size_t kCol = 2;
constexpr std::size_t kFarHeap = 3;
constexpr std::size_t kLeft = 4;
constexpr std::size_t kTop = 6;
constexpr std::size_t kRight = 8;
constexpr std::size_t kBottom = 10;
constexpr std::size_t kRows = 12;
constexpr std::size_t kCols = 13;
constexpr std::size_t kCells = 27;
// The block's bytes, for tests.
const std::uint8_t* Bytes(const ScrSaveBlock* block);
}  // namespace scrsave

// 1 when the cell is off the working area.
int scr_chk_xy(int row, int col);
// Frame types 0 blank, 1 single, 2 double, 3 all `ch`. Result 0 drawn (or nothing to draw),
// 1 a corner off the working area, 2 unknown type.
int scr_box(int top, int left, int bottom, int right, int type, int ch);
int scr_fill(int top, int left, int bottom, int right, int ch);
// Kinds 0 plain, 1 joined to a single frame, 2 to a double frame. Result 0, 1 an end off the
// working area, 2 unknown type, 3 unknown kind.
int scr_sepline(int row, int left, int right, int type, int kind, int ch);

void scr_wopen_ex(int top, int left, int bottom, int right, int frame_type, int frame_ch, int fill_ch, int attr,
                  int explode);
void scr_wopen(int top, int left, int bottom, int right, int frame_type, int frame_ch, int fill_ch, int attr);
// The screen saved, then the window drawn; nullptr (nothing drawn) for a corner off the
// working area or no memory.
ScrSaveBlock* scr_wopen_save_ex(int top, int left, int bottom, int right, int frame_type, int frame_ch, int fill_ch,
                                int attr, int explode);
ScrSaveBlock* scr_wopen_save(int top, int left, int bottom, int right, int frame_type, int frame_ch, int fill_ch,
                             int attr);
void scr_wclose(ScrSaveBlock* block);

ScrSaveBlock* scr_save_area(int top, int left, int bottom, int right);
// Puts back the cells (as many as fit the current line mode), attribute and cursor; frees.
void scr_rest_area(ScrSaveBlock* block);
ScrSaveBlock* scr_save_scr();
void scr_rest_scr(ScrSaveBlock* block);
void scr_frame();
