// The pick list: one entry of an array of texts chosen in a framed, scrollable window by
// keys, first letter or mouse; and the yes/no question built on it.
#pragma once

#include "vaze/window.h"

// Chooses among items[first..last] (the current index in and out, not after Esc) in a window
// at (top, left) of `rows` rows of `width` characters. `result` (width + 1 bytes) gets the
// first `width` characters of the current entry, also after Esc (the entry current at the
// start). 13 chosen, 9 Tab, 10 Ctrl-Enter, 27 Esc and every failure, 15 Shift-Tab, 79 End.
int getltgl(int* current, int first, int last, const char* const* items, int width, int top, int left, int rows,
            char* result);
// Draws `rows` rows of entries from top_index at (first_row, column): a blank, then the entry
// padded or cut to `width` (through `buffer`, width + 1 bytes); rows past last_index blank.
// 0 drawn with the current entry visible, 1 no entry drawn, 2 drawn without the current one.
int getltgl_dsp(ScrSaveBlock* window, int first_row, int column, int rows, int width, int top_index, int last_index,
                int current, const char* const* items, char* buffer, int current_attr, int attr);
// Asks the question with the entries "No" (0) and "Yes" (1); the answer index in and out.
int getyn(const char* question, int* answer);
// Asks until the answer is not Esc: 0 No, 1 Yes.
int getyn_loop(const char* question);
