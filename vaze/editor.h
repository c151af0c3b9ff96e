// The line editor: one text field edited in place at the cursor, with Alt-key commands, the
// navigation keys that end it (so forms can move between fields), and a bilingual mode that
// types Hebrew letters of code page 862 right to left through a keyboard table.
#pragma once

constexpr int kEditMaxLength = 255;

// Flags of getstr_edit.
constexpr int EDIT_FIRST_CLEARS = 1;  // a character typed as the first key empties the field
constexpr int EDIT_FKEYS = 2;         // F1..F10 end the edit
constexpr int EDIT_BILINGUAL = 4;

// Edits `text` (room for length + 1 bytes; length 1..255, more counts as 255) at the cursor.
// *cursor is the start position in and the final one out (not after Esc). The key that ended
// the edit: 13 Enter, 10 Ctrl-Enter, 9 Tab, 27 Esc, 26 a click or Ctrl-Z, or the second codes
// 15 Shift-Tab, 72 Up, 79 End, 80 Down, 59..68 F1..F10 (with EDIT_FKEYS). Length below 1: 27.
int getstr_edit(char* text, int length, int flags, int* cursor);
int getstr(char* text, int length, int first_key_clears);
// The bilingual editor.
int getstr_far(char* text, int length, int first_key_clears);
// The key through the keyboard table, unchanged while Caps Lock is on.
int getstr_xlat(int key);
