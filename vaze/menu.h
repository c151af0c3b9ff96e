// Menus: the menu file and its loader, and the engine that runs a loaded tree as a program's
// main loop (bar, pull-downs, hot letters, accelerators, mouse, clock, timers, saver, help).
//
// A menu file is text. Only lines that begin with a blank count (others are comments), except
// the accelerator line of a node, which is always the line after the node line:
//    F N                      number of functions and of nodes
//    name enable              F lines: a function's name (19 characters count) and enable value
//  then N nodes of three lines each:
//    <level blanks>M row col title      a submenu (title: 39 characters as they stand), or
//    <level blanks>X function title     an item (any kind letter but M) naming a function
//    key1 key2                          accelerators in hexadecimal (scan code * 256 + character)
//    description                        up to 77 characters for the status line
// Node 0 is the root (its row is the bar's); the bar entries are node 1 and its siblings.
#pragma once

#include <cstdint>

using MenuCallback = std::int16_t (*)(int code, int argument);
using MenuFunc = std::int16_t (*)();

constexpr int kMenuTitleSize = 40;  // 39 characters and the NUL
constexpr int kMenuDescSize = 78;   // 77 characters and the NUL
constexpr int kMenuMaxLevel = 11;
constexpr int kMenuNameSize = 20;   // a function name: 19 characters and the NUL

struct MenuNode {
  std::int16_t row;       // of the pull-down (submenus; the bar row for node 0)
  std::int16_t column;    // of the pull-down; for bar entries also the column on the bar
  std::int16_t next;      // next sibling, 0 none
  std::int16_t function;  // function index (items)
  std::int16_t hot;       // low byte: the first upper-case letter of the title, blank when none
  std::uint8_t level;
  std::uint8_t is_item;
  std::uint8_t children;  // submenus
  std::uint8_t hot_pos;   // position of the hot letter in the title
  std::int16_t key1, key2;  // accelerators, 0 none
  char title[kMenuTitleSize];
  char description[kMenuDescSize];
};

struct MenuHandle {
  std::uint8_t flags;  // of the current run
  std::int16_t func_count;
  std::int16_t node_count;
  MenuCallback callback;      // of the current run
  const MenuFunc* functions;  // of the current run
  std::int16_t* enabled;      // func_count entries; low byte nonzero: enabled
  MenuNode* nodes;            // node_count nodes
};

// Results of menu_load, menu_free and menu_proc.
constexpr int MENU_OK = 0;
constexpr int MENU_NO_FILE = 1;    // the file cannot be opened
constexpr int MENU_FORMAT = 4;     // format error (a message was shown, except for the header)
constexpr int MENU_NO_MEMORY = 5;
constexpr int MENU_NO_HANDLE = 6;  // a null handle

// Run flags.
constexpr int MNU_KEEP_OPEN = 1;  // start with the first pull-down open, reopen after an item
constexpr int MNU_SHOW_BAR = 2;   // the bar also while no pull-down is open
constexpr int MNU_CLOCK = 4;
constexpr int MNU_TIMERS = 8;     // callbacks each second and each minute
constexpr int MNU_SAVER = 16;     // saver after 5 idle minutes (not with 8) or at the top-right cell
constexpr int MNU_CLICKS = 32;    // report clicks outside the menu

// Callback codes.
constexpr int MNU_START = 0;
constexpr int MNU_END = 1;
constexpr int MNU_MOUSECL = 2;
constexpr int MNU_BEFORE = 3;
constexpr int MNU_AFTER = 4;
constexpr int MNU_SECOND = 6;
constexpr int MNU_MINUTE = 7;
constexpr int MNU_SHIFT = 8;
constexpr int MNU_ESCAPE = 9;
constexpr int MNU_SUBMENU = 10;
constexpr int MNU_KEY = 11;

// menu_wait events.
constexpr int MNU_EV_SHIFT = 1;   // Shift, Ctrl or Alt held
constexpr int MNU_EV_BUTTON = 2;  // a mouse button down
constexpr int MNU_EV_MOVED = 3;   // the pointer moved
constexpr int MNU_EV_TIMER = 4;   // a timer callback returned nonzero (left in menu_result)

// Loads a menu file (a DOS path) for a program that supplies `funcs` functions. Clears the
// menu exit value; on any error everything taken is freed and *handle is null.
[[nodiscard]] int menu_load(const char* file, MenuHandle** handle, int funcs);
// Frees a loaded menu and nulls the variable; clears the menu exit value.
int menu_free(MenuHandle** handle);

// Runs the menu; the run's value is left in scr_state.menu_result. 0, or 6 for a null handle.
int menu_proc(int flags, MenuHandle* handle, MenuCallback callback, const MenuFunc* functions);

// Waits for a key (its code) or an event (0 and *event set).
int menu_wait(MenuHandle* handle, int* event);
void menu_draw_bar(MenuHandle* handle, int selected);
// Draws the pull-down of path[level], its entry path[level + 1] selected.
void menu_draw_pull(MenuHandle* handle, int level, const int* path);
void menu_clock(MenuHandle* handle);
// The chain of nodes from the root to `node` into path (kMenuMaxLevel + 1 entries); its length.
int menu_path(MenuHandle* handle, int node, int* path);
int menu_find_accel(MenuHandle* handle, int key);            // node or -1
int menu_find_hot(MenuHandle* handle, int menu, int letter);  // child or -1
int menu_bar_hit(MenuHandle* handle, int column);              // bar entry nearest the column
// -2 outside the pull-down, -1 on its frame or a disabled entry, else the position among the
// enabled entries.
int menu_pull_hit(MenuHandle* handle, int menu, int row, int column);
