// What the stand-in adds to the Windows subset for the class library and the UI drivers: the
// kinds of window, dialog templates as resource data, window hooks (the class library's
// subclassing), the modal run, and the dialog colours each module sets.
#pragma once

#include <cstdint>
#include <span>

#include "platform/winapi/winapi.h"

// Frame: a program's own window (frame, view), top-level when it has no parent.
enum class WindowKind : std::uint8_t { Dialog, Button, BitmapButton, Edit, ComboBox, ListBox, Static, Icon, Frame };

// One control of a dialog template. `text` is the label or caption (for an icon, its
// resource name); `items` are the list texts of a combo box or list box, byte for byte.
struct DialogItem {
  WindowKind kind;
  int id;
  const char* text;
  DWORD style;
  std::span<const char* const> items;
};

// A dialog template: its id, caption and controls in tab order. After WM_INITDIALOG returns
// TRUE the focus goes to the first visible, enabled control with WS_TABSTOP.
struct DialogTemplate {
  unsigned id;
  const char* caption;
  std::span<const DialogItem> items;
};

constexpr DWORD kControlStyle = WS_VISIBLE | WS_TABSTOP;

constexpr DialogItem DlgEdit(int id, DWORD style = kControlStyle) { return {WindowKind::Edit, id, "", style, {}}; }
constexpr DialogItem DlgCombo(int id, std::span<const char* const> items, DWORD style = kControlStyle) {
  return {WindowKind::ComboBox, id, "", style, items};
}
constexpr DialogItem DlgList(int id, std::span<const char* const> items = {}, DWORD style = kControlStyle) {
  return {WindowKind::ListBox, id, "", style, items};
}
constexpr DialogItem DlgButton(int id, const char* text, DWORD style = kControlStyle) {
  return {WindowKind::Button, id, text, style, {}};
}
constexpr DialogItem DlgBitmapButton(int id, const char* caption, DWORD style = kControlStyle) {
  return {WindowKind::BitmapButton, id, caption, style, {}};
}
constexpr DialogItem DlgText(int id, const char* text, DWORD style = WS_VISIBLE) {
  return {WindowKind::Static, id, text, style, {}};
}
constexpr DialogItem DlgIcon(int id, const char* name, DWORD style = WS_VISIBLE) {
  return {WindowKind::Icon, id, name, style, {}};
}

// The class library's window procedure for a window it attached: gets every message sent to
// the window and calls DefWindowProc for what it does not handle itself.
using WindowHook = LRESULT (*)(void* ctx, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetWindowHook(HWND hwnd, WindowHook hook, void* ctx);
BOOL GetWindowHook(HWND hwnd, WindowHook* hook, void** ctx);

BOOL GetWindowKind(HWND hwnd, WindowKind* kind);
DWORD GetWindowStyle(HWND hwnd);  // 0 for no window

// A program's window (WindowKind::Frame), hidden until shown. A top-level one (no parent)
// with a title is published in the window registry while it exists, so other programs see it.
HWND CreateFrameWindow(HWND parent, HWND owner, int id, LPCSTR title, DWORD style);

// Menus as resource data: a popup has entries and id 0; a separator has neither text nor id.
struct MenuItemDef {
  const char* text;
  UINT id;
  std::span<const MenuItemDef> popup;
};
BOOL SetMenuTemplate(HWND hwnd, std::span<const MenuItemDef> menu);
std::span<const MenuItemDef> GetMenuTemplate(HWND hwnd);
// TRUE when the window's menu has a command `id`.
BOOL HasMenuCommand(HWND hwnd, UINT id);
// The first visible top-level frame window of this process, or 0.
HWND GetForegroundWindow();

// The window registry: a directory holding one file per process with its published top-level
// windows ("handle owner visible title" lines); entries of processes that are gone are ignored.
// Default: $XDG_RUNTIME_DIR/vltx-windows, else a private /tmp/vltx-windows-<uid>; the setting
// VLTX_WINDOWS_DIR or this call (nullptr: back to the default) names another.
void SetWindowRegistryDir(LPCSTR dir);

// Runs a modal dialog: creates it and its controls (a parent that is no window counts as
// none), attaches the hook, sends WM_INITDIALOG, sets the first focus, hands the dialog to the
// UI driver until EndDialog (a dialog the driver leaves open ends with IDCANCEL), destroys it
// and gives the focus back. Returns the EndDialog result.
int DialogBoxFromTemplate(const DialogTemplate& tmpl, HWND parent, WindowHook hook, void* ctx);
// TRUE while a modal dialog runs and EndDialog has not been called for it.
BOOL IsDialogRunning(HWND dialog);

// Dialog colours of a module (keyed by any address inside it); dialogs it creates take them.
void SetModuleDialogColors(const void* moduleAddress, COLORREF background, COLORREF text);
void ForgetModuleDialogColors(const void* moduleAddress);
BOOL GetModuleDialogColors(const void* moduleAddress, COLORREF* background, COLORREF* text);
BOOL GetDialogColors(HWND dialog, COLORREF* background, COLORREF* text);

// Why the last LoadLibrary failed (dlerror's text, or the file that was not found).
LPCSTR GetLoadLibraryError();

// The path of the module (shared object or program) holding `address`, as it was loaded;
// the length written (at most size - 1, terminated), 0 when there is none.
int GetModuleFileNameOf(const void* address, LPSTR buffer, int size);
