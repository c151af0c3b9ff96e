// The window table's entries and the handle space shared by windows and loaded modules.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/winapi/window_table.h"

namespace winapi {

struct Window {
  HWND hwnd = 0;
  HWND parent = 0;
  HWND owner = 0;
  bool foreign = false;  // a window of another program, mirrored from the registry
  std::span<const MenuItemDef> menu;
  int id = 0;
  WindowKind kind = WindowKind::Static;
  std::string text;
  DWORD style = 0;  // WS_VISIBLE and WS_DISABLED follow ShowWindow and EnableWindow
  std::vector<std::string> items;  // combo box and list box entries
  std::size_t item_bytes = 0;      // their text with terminators, against the list's heap
  int selection = -1;
  std::vector<char> marks;  // a multiple-selection list box's marked entries
  WindowHook hook = nullptr;
  void* hook_ctx = nullptr;
  std::vector<HWND> children;  // in creation (tab) order
  bool running = false;        // modal dialog between its start and EndDialog
  int result = 0;
  bool has_colors = false;
  COLORREF background = 0;
  COLORREF foreground = 0;
};

// Every window of the process by handle, in handle order.
std::map<HWND, Window>& Table();

// nullptr for a handle that is no window.
Window* FindWindowObject(HWND hwnd);

// The lowest free handle above 32, or 0 when the 16-bit space is used up.
HANDLE AllocateHandle();
void ReleaseHandle(HANDLE handle);

// A new window object (parent 0: top level); 0 when no handle is free.
HWND CreateWindowObject(WindowKind kind, HWND parent, int id, const char* text, DWORD style);
// Rewrites this process's entry of the window registry after a top-level frame changed.
void PublishTopLevelWindows();
// Replaces the mirrors of other programs' windows by what the registry holds now.
void RefreshForeignWindows();

// What each kind of control does with a message (controls.cpp).
LRESULT ControlMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam);

// A's and B's bytes equal with the letters A..Z folded, over at most n bytes of each (n < 0:
// whole texts).
bool EqualNoCase(const char* a, const char* b, long n = -1);

}  // namespace winapi
