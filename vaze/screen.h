// The core of the DOS text-mode library: start-up and shut-down of the text screen, the line
// mode (25, or 43/50), the colour table (built in or "VAZE_COL.DEF"), the library's cursor, and
// output, clearing, scrolling and attributes straight into video memory.
//
// Rows 0 to last_row are the working area (writing, wrapping and scrolling stay there); the row
// below is the status line. Every write is cut to the screen of the current line mode.
#pragma once

#include <cstdint>

// The state block applications may read.
struct ScrState {
  const char* item_desc;   // description of the menu item being run, "---" when none
  const char* item_title;  // title of the menu item being run, "---" when none
  std::uint8_t colour[38]; // colour slots 0..37
  std::int16_t menu_result;
  std::int16_t last_col;   // columns - 1
  std::uint16_t shift_flags;
  std::int16_t colour_mode;  // 1 colour, 0 monochrome
  std::int16_t last_row;     // last working row
  std::int16_t keep_lines;   // 1: scrbye returns to the line mode scrinit found
};

extern ScrState scr_state;

// Colour slots with a role in the library.
constexpr int COL_NORMAL = 0;         // text, status-line clearing, help text and frame
constexpr int COL_HELP_EXIT = 1;      // help exit line after a normal end
constexpr int COL_ERROR = 2;          // wait and error messages, the error window
constexpr int COL_MESSAGE = 6;        // status-line messages, shift indicator
constexpr int COL_QUESTION = 7;       // yes/no window
constexpr int COL_HINT = 8;           // hint row, descriptions, help title and key labels
constexpr int COL_PICK = 12;          // pick list, edited text after editing, help links
constexpr int COL_PICK_REST = 13;     // rest of the edited field after editing
constexpr int COL_CURRENT = 14;       // current pick item, text while editing, selected link
constexpr int COL_CURRENT_REST = 15;  // rest of the field while editing
constexpr int COL_FRAME = 16;         // full-screen frame
constexpr int COL_HOT = 20;           // hot letters of menu entries
constexpr int COL_MENU_BAR = 21;      // menu bar and pull-down frames
constexpr int COL_MENU_SELECTED = 22;
constexpr int COL_MENU_ENTRY = 23;
constexpr int COL_CLOCK = 27;
constexpr int COL_FLAG = 37;          // colour file: 1 forces colour, 0 monochrome
constexpr int kColourSlots = 38;

// The built-in tables, slot by slot.
struct ColourDefault {
  std::uint8_t mono, colour;
};
extern const ColourDefault kColourDefaults[kColourSlots];

void scrinit();
void scrbye();
// 1: to 43 or 50 lines, 0: to 25. Result 0 switched, 1 already so, 2 the switch failed.
int scr_lines(int flag);
void scr_lines_on();
void scr_lines_off();
int scr_keep_lines(int flag);  // the old value

void scr_setattr(int attr);
int scr_getattr();
void scr_gotoxy(int row, int col);
void scr_setxy(int row, int col);
void scr_setxy_wrap(int row, int col);
void scr_gotoxy_wrap(int row, int col);
void scr_cur_off();
void scr_cur_on();
void scr_getxy(int* row, int* col);
void scr_sync_cursor(int* row, int* col);

void scr_clr_row(int row);
void scr_clr_eol();
void scr_cls();
void scr_clr_eos();
void scr_scroll();
void scr_scroll_dn(int top, int left, int bottom, int right);
void scr_scroll_up(int top, int left, int bottom, int right);
void scr_scroll_rt(int top, int left, int bottom, int right, int n);
void scr_scroll_lt(int top, int left, int bottom, int right, int n);

void scr_putc(int ch);
void scr_putch(int ch);
void scr_puts(const char* text);
void scr_putsln(const char* text);
int scr_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void scr_write(const char* text);
void scr_write_n(const char* text, int n);
void scr_write_vert(const char* text);
// The screen's text, rows 0 to the status line, each without its trailing blanks and ended by
// "\n", the whole ended by NUL; the buffer holds rows * (columns + 1) + 1 bytes. The length.
int scr_dump(char* buffer);
int scr_getattr_xy(int row, int col);
void scr_setattr_n(int attr, int row, int col, int n);
void scr_setattr_rect(int top, int left, int bottom, int right, int attr);

// Video BIOS helpers.
int vid_query();  // the video mode; sets columns, page, character height and rows
int vid_is_ega();
int vid_is_vga();
void vid_no_blink();
void vid_set_cursor(int row, int col);
void vid_get_cursor(int* row, int* col);
void vid_set_page(int page);
int vid_get_page();
