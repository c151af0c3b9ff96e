// The mouse through its driver (int 33h; positions in text cells), the shift-state indicator at
// the right end of the status line, and the screen saver.
#pragma once

// Results 0, 1 no driver, 2 already on.
int ms_init(int rows, int cols);
// Results 0, 1 was off.
int ms_off();
// Shows (1) or hides (0) the pointer; the previous request.
int ms_show(int flag);
// Without a mouse: row 1, column 0.
void ms_getpos(int* row, int* col);
// Bit 0 left, 1 right, 2 middle; 0 without a mouse.
int ms_buttons();
int ms_setpos(int row, int col);                         // 0, 14 without a mouse
int ms_range(int top, int left, int bottom, int right);  // 0, 18 without a mouse
int ms_ratio(int vertical, int horizontal);              // 0, 14 without a mouse

int scr_shift_read();
void scr_shift_poll();
void scr_shift_show();
void scr_stars();
