// The library's own state beside ScrState, and the clipped cell primitives every drawing
// routine goes through. Private to vaze.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace vaze::core {

constexpr int kPrintBufferSize = 250;  // characters, plus the NUL

struct State {
  std::uint8_t attr = 7;
  int row = 0, col = 0;          // the library's cursor
  bool cursor_shown = false;
  std::uint16_t vseg = 0xB800;   // video memory segment and offset
  std::uint16_t voff = 0;
  int cols = 80;
  int rows = 25;                 // all rows, status line included
  int page = 0;
  int char_height = 16;
  int mode = 3;
  int tab = 8;
  int row_bytes = 160;
  int work_bytes = 160 * 24;
  int start_rows = 25;           // the row count found at start-up
  bool initialised = false;
  bool mouse_on = false;
  int mouse_request = 0;         // the last ms_show request
  char print_buffer[kPrintBufferSize + 1] = {};
};

State& S();

// Geometry of the current line mode.
int LastRow();     // last working row
int StatusRow();   // the status line
int LastCol();

// Cells; anything outside the screen is ignored (reads give 0).
void PutCell(int row, int col, std::uint8_t ch, std::uint8_t attr);
void PutWord(int row, int col, std::uint16_t word);
void PutChar(int row, int col, std::uint8_t ch);  // keeps the attribute
void PutAttr(int row, int col, std::uint8_t attr);  // keeps the character
std::uint16_t GetCell(int row, int col);
// Fills columns first..last of a row with one word, cut to the screen.
void FillRow(int row, int first, int last, std::uint16_t word);
std::uint16_t Blank(std::uint8_t attr);

// The working area up one row, its last row blanked in the current attribute.
void ScrollWork();
// Moves the hardware cursor to the library's cursor.
void SyncHardware();
// Sets the library's cursor, clamped to the screen.
void SetCursor(int row, int col);

// Heap blocks of the library: from the far heap first and the near heap second; Give returns
// a block to the heap it came from (nullptr: nothing).
void* Take(std::size_t size);
void Give(void* block);

// The BIOS keyboard: a key waiting (int 16h 01h) and the next key (00h), scan code * 256 +
// character.
bool KeyWaiting();
std::uint16_t ReadKey();
// Waits until all mouse buttons are up.
void WaitButtonsUp();
// One read of the mouse driver: the buttons, and the pointer's cell (without a mouse: no
// buttons, row 1, column 0).
int MouseRead(int* row, int* col);
// Waits with the mouse pointer shown until a key is waiting (true) or a button is down (false;
// the buttons and the cell of that same read in *click). The shift indicator is kept up to
// date when asked.
struct Click {
  int row, col, buttons;
};
bool WaitInput(Click* click, bool shift_indicator = false);

// The next line whole, its line end removed (CR LF counts as one): what does not fit the
// buffer is skipped, so a long line still counts as one line. nullptr at the end of the file.
char* ReadLineCut(std::FILE* stream, char* buffer, int size);

}  // namespace vaze::core
