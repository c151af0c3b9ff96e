// The process's window table: windows and controls by handle, focus, enabling and showing,
// dialogs from templates and their modal run, and the dialog colours of each module.
#include "platform/winapi/window_table.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

#include "platform/ui/batch.h"
#include "platform/winapi/internal/window.h"
#include "platform/winapi/ui_driver.h"

namespace winapi {

// Holds the process's windows and controls in one map ordered by handle, with parent and child
// links kept as handles. SendMessage passes a message to the window's hook, or without one to the
// built-in control behaviour, and focus changes and destruction report through it. Because a hook
// may destroy windows, code that calls out looks the handle up again instead of trusting an
// earlier pointer. DialogBoxFromTemplate ties this together: it builds a dialog, lets the UI
// driver run it until EndDialog marks it finished, then destroys it and restores the focus.
// Changes to this program's own top-level frames also rewrite the window registry entry.
std::map<HWND, Window>& Table() {
  static std::map<HWND, Window> table;
  return table;
}

namespace {

// Sorted order matters: AllocateHandle finds the lowest gap by walking upwards.
std::set<HANDLE>& UsedHandles() {
  static std::set<HANDLE> used;
  return used;
}

struct Colors {
  COLORREF background;
  COLORREF text;
};

// Keyed by the module's load address, so any address inside a module leads to the same colours.
std::map<std::uintptr_t, Colors>& ModuleColors() {
  static std::map<std::uintptr_t, Colors> colors;
  return colors;
}

HWND g_focus = 0;
std::vector<HWND> g_modal;  // running modal dialogs, innermost last

// dladdr finds the loaded module that contains the address. 0 stands for a null address or one in
// no loaded module.
std::uintptr_t ModuleBase(const void* address) {
  Dl_info info;
  if (address == nullptr || dladdr(address, &info) == 0) return 0;
  return reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

// Tells the parent about a control through WM_COMMAND. Control 5 losing the focus sends wParam
// 0x02000005: EN_KILLFOCUS (0x0200) in the high word, the id in the low word. A control without a
// parent sends nothing.
void Notify(HWND control, WORD code) {
  const Window* w = FindWindowObject(control);
  if (w == nullptr || w->parent == 0) return;
  SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code), static_cast<LPARAM>(control));
}

bool IsEdit(HWND hwnd) {
  const Window* w = FindWindowObject(hwnd);
  return w != nullptr && w->kind == WindowKind::Edit;
}

// A window counts as its own ancestor. The walk ends at parent 0, which is never in the table
// because handles start at 33.
bool IsAncestor(HWND ancestor, HWND hwnd) {
  for (const Window* w = FindWindowObject(hwnd); w != nullptr; w = FindWindowObject(w->parent))
    if (w->hwnd == ancestor) return true;
  return false;
}

bool IsFrame(HWND hwnd) {
  const Window* w = FindWindowObject(hwnd);
  return w != nullptr && w->kind == WindowKind::Frame && !w->foreign;
}

// Whether a change to this window can alter the registry entry. The title is not tested, since
// clearing it also calls for a rewrite that drops the window's line.
bool IsPublished(const Window* w) { return w != nullptr && w->kind == WindowKind::Frame && w->parent == 0 && !w->foreign; }

// The window hears WM_DESTROY before its children go and WM_NCDESTROY after them, so its handler
// can still reach the controls during the first message. The table entry is removed last.
void Destroy(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // The WM_DESTROY handler may already have destroyed this window, so the lookup comes after the
  // message; the same holds after WM_NCDESTROY below.
  Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return;
  // Works on a copy, because each destroyed child erases itself from the parent's own list.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) Destroy(child);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  w = FindWindowObject(hwnd);
  if (w == nullptr) return;
  if (Window* p = FindWindowObject(w->parent)) std::erase(p->children, hwnd);
  if (g_focus == hwnd) g_focus = 0;  // a window going away takes the focus with it, unannounced
  // Read before the erase, which ends the life of what w points to; the registry is rewritten
  // after it so that the entry no longer lists the window.
  const bool published = IsPublished(w);
  Table().erase(hwnd);
  ReleaseHandle(hwnd);
  if (published) PublishTopLevelWindows();
}

// Takes the first child in creation order that is a tab stop, visible and enabled; 0 when there is
// none.
HWND FirstTabStop(const Window& dialog) {
  for (HWND child : dialog.children) {
    const Window* c = FindWindowObject(child);
    if (c != nullptr && (c->style & WS_TABSTOP) != 0 && (c->style & WS_VISIBLE) != 0 && (c->style & WS_DISABLED) == 0)
      return child;
  }
  return 0;
}

}  // namespace

// Creates the window silently: no message is sent and the registry is not written, which the
// mirrors of foreign windows depend on. Returns 0 when no handle is free. A parent that does not
// exist gets no child entry.
HWND CreateWindowObject(WindowKind kind, HWND parent, int id, const char* text, DWORD style) {
  const HANDLE h = AllocateHandle();
  if (h == 0) return 0;
  Window w;
  w.hwnd = h;
  w.parent = parent;
  w.id = id;
  w.kind = kind;
  w.text = text != nullptr ? text : "";
  w.style = style;
  Table().emplace(h, std::move(w));
  if (Window* p = FindWindowObject(parent)) p->children.push_back(h);
  return h;
}

HWND CreateFrameWindowObject(HWND parent, HWND owner, int id, const char* title, DWORD style) {
  const HWND h = CreateWindowObject(WindowKind::Frame, parent, id, title, style);
  Window* w = FindWindowObject(h);
  if (w == nullptr) return 0;
  // The owner is set before publishing because it is part of the published line. An unknown owner
  // becomes 0.
  w->owner = FindWindowObject(owner) != nullptr ? owner : 0;
  if (IsPublished(w)) PublishTopLevelWindows();
  return h;
}

// The pointer stays valid while other windows come and go, as map entries do not move, but not
// once this window is erased.
Window* FindWindowObject(HWND hwnd) {
  auto it = Table().find(hwnd);
  return it == Table().end() ? nullptr : &it->second;
}

// Returns the lowest free number from 33 up. With 33, 34 and 36 in use, h climbs to 35 and the
// loop stops at 36. Past 65535 the 16-bit value wraps to 0.
HANDLE AllocateHandle() {
  HANDLE h = 33;
  for (HANDLE used : UsedHandles()) {
    if (used > h) break;
    if (used == h) ++h;
  }
  if (h == 0) return 0;  // wrapped: all 65503 handles taken
  UsedHandles().insert(h);
  return h;
}

// The number may be handed out again by the next allocation. The table entry has to be erased as
// well, since emplace would leave an old entry under that number in place.
void ReleaseHandle(HANDLE handle) { UsedHandles().erase(handle); }

}  // namespace winapi

using winapi::FindWindowObject;
using winapi::Window;

// A hook replaces the built-in behaviour: its result is returned as it stands, and it must call
// DefWindowProc itself for messages it wants handled normally.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return 0;
  if (w->hook != nullptr) {
    WindowHook hook = w->hook;  // the hook may destroy the window: copy before calling
    void* ctx = w->hook_ctx;
    return hook(ctx, hwnd, message, wParam, lParam);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowObject(hwnd);
  return w == nullptr ? 0 : winapi::ControlMessage(*w, message, wParam, lParam);
}

BOOL IsWindow(HWND hwnd) { return FindWindowObject(hwnd) != nullptr ? TRUE : FALSE; }

// Searches direct children only, in creation order, so with duplicate ids the first one created is
// found.
HWND GetDlgItem(HWND dialog, int id) {
  const Window* d = FindWindowObject(dialog);
  if (d == nullptr) return 0;
  for (HWND child : d->children) {
    const Window* c = FindWindowObject(child);
    if (c != nullptr && c->id == id) return child;
  }
  return 0;
}

int GetDlgCtrlID(HWND hwnd) {
  const Window* w = FindWindowObject(hwnd);
  return w == nullptr ? 0 : w->id;
}

HWND GetParent(HWND hwnd) {
  const Window* w = FindWindowObject(hwnd);
  return w == nullptr ? 0 : w->parent;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  const Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  if (relation != GW_HWNDNEXT && relation != GW_HWNDFIRST) return 0;
  if (w->parent == 0) {
    // Mirrors are refreshed only at the start of a walk; doing so at GW_HWNDNEXT could change
    // handles under the caller. The refresh may erase the window w points to, so w is not used
    // after it.
    if (relation == GW_HWNDFIRST) winapi::RefreshForeignWindows();
    auto& table = winapi::Table();
    // Top-level windows come in ascending handle order. find cannot fail for GW_HWNDNEXT, since
    // the handle was looked up above and no refresh came between.
    auto it = relation == GW_HWNDFIRST ? table.begin() : std::next(table.find(hwnd));
    for (; it != table.end(); ++it)
      if (it->second.parent == 0) return it->first;
    return 0;
  }
  const Window* p = FindWindowObject(w->parent);
  if (p == nullptr) return 0;
  if (relation == GW_HWNDFIRST) return p->children.empty() ? 0 : p->children.front();
  auto it = std::find(p->children.begin(), p->children.end(), hwnd);
  if (it == p->children.end() || ++it == p->children.end()) return 0;
  return *it;
}

BOOL DestroyWindow(HWND hwnd) {
  if (FindWindowObject(hwnd) == nullptr) return FALSE;
  winapi::Destroy(hwnd);
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  if (enable) {
    w->style &= ~WS_DISABLED;
    return wasDisabled;
  }
  w->style |= WS_DISABLED;
  // The focus may sit on the window itself or on a control inside it. Going through SetFocus lets
  // an edit losing it notify its parent.
  if (winapi::IsAncestor(hwnd, winapi::g_focus)) SetFocus(0);
  return wasDisabled;
}

// Looks at the window's own flag only; a disabled parent does not count, unlike hidden parents in
// IsWindowVisible.
BOOL IsWindowEnabled(HWND hwnd) {
  const Window* w = FindWindowObject(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
  if (command != SW_HIDE) {
    w->style |= WS_VISIBLE;
    // Showing a window that is already visible changes nothing in the registry, so the file is
    // rewritten only on a real change.
    if (!wasVisible && winapi::IsPublished(w)) winapi::PublishTopLevelWindows();
    return wasVisible;
  }
  w->style &= ~WS_VISIBLE;
  if (wasVisible && winapi::IsPublished(w)) winapi::PublishTopLevelWindows();
  const HWND parent = w->parent;
  if (winapi::IsAncestor(hwnd, winapi::g_focus)) SetFocus(parent);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  const Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return FALSE;
  for (; w != nullptr; w = FindWindowObject(w->parent))
    if ((w->style & WS_VISIBLE) == 0) return FALSE;
  return TRUE;
}

// Passing 0 clears the focus. An unknown handle returns 0 and leaves the focus where it was, and
// setting the same window again sends no notifications.
HWND SetFocus(HWND hwnd) {
  const HWND old = winapi::g_focus;
  if (hwnd != 0 && FindWindowObject(hwnd) == nullptr) return 0;
  if (hwnd == old) return old;
  // Set before any notification, so handlers that call GetFocus already see the new window.
  winapi::g_focus = hwnd;
  if (winapi::IsEdit(old)) winapi::Notify(old, EN_KILLFOCUS);
  if (winapi::IsFrame(old)) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  // The old window's handler may have moved the focus on.
  if (winapi::g_focus == hwnd && winapi::IsEdit(hwnd)) winapi::Notify(hwnd, EN_SETFOCUS);
  if (winapi::g_focus == hwnd && winapi::IsFrame(hwnd)) SendMessage(hwnd, WM_SETFOCUS, old, 0);
  return old;
}

HWND GetFocus() { return winapi::g_focus; }

HWND GetActiveWindow() { return winapi::g_modal.empty() ? 0 : winapi::g_modal.back(); }

// Null text is sent as "". The registry is rewritten only when WM_SETTEXT answered TRUE, and the
// handle is looked up again because a hook may have run.
BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  const BOOL done = SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) == TRUE ? TRUE : FALSE;
  if (done && winapi::IsPublished(FindWindowObject(hwnd))) winapi::PublishTopLevelWindows();
  return done;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Terminated first, so an unknown window leaves the caller an empty string.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

// Only marks the dialog as finished; DialogBoxFromTemplate destroys it later. A second call
// returns FALSE, so the first result stands.
BOOL EndDialog(HWND dialog, int result) {
  Window* w = FindWindowObject(dialog);
  if (w == nullptr || w->kind != WindowKind::Dialog || !w->running) return FALSE;
  w->running = false;
  w->result = result;
  return TRUE;
}

BOOL SetWindowHook(HWND hwnd, WindowHook hook, void* ctx) {
  Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return FALSE;
  w->hook = hook;
  w->hook_ctx = ctx;
  return TRUE;
}

BOOL GetWindowHook(HWND hwnd, WindowHook* hook, void** ctx) {
  const Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return FALSE;
  *hook = w->hook;
  *ctx = w->hook_ctx;
  return TRUE;
}

BOOL GetWindowKind(HWND hwnd, WindowKind* kind) {
  const Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return FALSE;
  *kind = w->kind;
  return TRUE;
}

DWORD GetWindowStyle(HWND hwnd) {
  const Window* w = FindWindowObject(hwnd);
  return w == nullptr ? 0 : w->style;
}

// A nonzero parent must exist, whereas an unknown owner is dropped and the window is still
// created.
HWND CreateFrameWindow(HWND parent, HWND owner, int id, LPCSTR title, DWORD style) {
  if (parent != 0 && FindWindowObject(parent) == nullptr) return 0;
  return winapi::CreateFrameWindowObject(parent, owner, id, title, style);
}

BOOL IsDialogRunning(HWND dialog) {
  const Window* w = FindWindowObject(dialog);
  return w != nullptr && w->kind == WindowKind::Dialog && w->running ? TRUE : FALSE;
}

// Returns the value given to EndDialog, IDCANCEL when the dialog was left open or its window is
// gone, or -1 when no handle was free. An unknown parent makes the dialog top-level.
int DialogBoxFromTemplate(const DialogTemplate& tmpl, HWND parent, WindowHook hook, void* ctx) {
  if (FindWindowObject(parent) == nullptr) parent = 0;
  const HWND savedFocus = winapi::g_focus;
  const HWND dialog = winapi::CreateWindowObject(WindowKind::Dialog, parent, static_cast<int>(tmpl.id), tmpl.caption, WS_VISIBLE);
  if (dialog == 0) return -1;
  for (const DialogItem& item : tmpl.items) {
    const HWND c = winapi::CreateWindowObject(item.kind, dialog, item.id, item.text, item.style);
    Window* w = FindWindowObject(c);
    if (w == nullptr) continue;
    for (const char* text : item.items) winapi::ControlMessage(*w, item.kind == WindowKind::ListBox ? LB_ADDSTRING : CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  Window* d = FindWindowObject(dialog);
  COLORREF bk = 0;
  COLORREF fg = 0;
  // The colours belong to the module containing the hook function and are copied now, so later
  // changes to the module's colours do not touch an open dialog.
  d->has_colors = GetModuleDialogColors(reinterpret_cast<const void*>(hook), &bk, &fg) == TRUE;
  d->background = bk;
  d->foreground = fg;
  // Installed only after the controls are filled; anything sent to the dialog earlier gets the
  // default handling.
  d->hook = hook;
  d->hook_ctx = ctx;
  // Must be set before WM_INITDIALOG, because EndDialog refuses a dialog that is not running and
  // the hook may end it at once.
  d->running = true;
  winapi::g_modal.push_back(dialog);

  // A nonzero answer asks for the default focus, the first usable tab stop; 0 leaves the focus as
  // the hook set it.
  if (SendMessage(dialog, WM_INITDIALOG, 0, 0) != 0 && IsDialogRunning(dialog)) {
    if (const Window* dw = FindWindowObject(dialog)) {
      const HWND first = winapi::FirstTabStop(*dw);
      if (first != 0) SetFocus(first);
    }
  }
  if (IsDialogRunning(dialog)) {
    const UiDriver* driver = GetUiDriver();
    if (driver != nullptr && driver->run_dialog != nullptr)
      driver->run_dialog(driver->ctx, dialog);
    else
      BatchRunDialog(nullptr, dialog);
  }
  EndDialog(dialog, IDCANCEL);  // nothing when the dialog has ended already
  const Window* done = FindWindowObject(dialog);
  const int result = done != nullptr ? done->result : IDCANCEL;

  // Taken off the modal list before Destroy, so GetActiveWindow no longer names this dialog while
  // it is torn down.
  std::erase(winapi::g_modal, dialog);
  winapi::Destroy(dialog);
  winapi::g_focus = FindWindowObject(savedFocus) != nullptr ? savedFocus : 0;
  // A program's window that had the focus gains it again, and is told so.
  if (winapi::IsFrame(winapi::g_focus)) {
    // SetFocus returns early when the window already has the focus, so it is cleared first to make
    // WM_SETFOCUS go out.
    winapi::g_focus = 0;
    SetFocus(savedFocus);
  }
  return result;
}

void SetModuleDialogColors(const void* moduleAddress, COLORREF background, COLORREF text) {
  const std::uintptr_t base = winapi::ModuleBase(moduleAddress);
  if (base != 0) winapi::ModuleColors()[base] = {background, text};
}

// Has to run while the module is still loaded, since its base can no longer be found afterwards.
// An unknown address erases nothing, as base 0 is never stored.
void ForgetModuleDialogColors(const void* moduleAddress) { winapi::ModuleColors().erase(winapi::ModuleBase(moduleAddress)); }

BOOL GetModuleDialogColors(const void* moduleAddress, COLORREF* background, COLORREF* text) {
  auto it = winapi::ModuleColors().find(winapi::ModuleBase(moduleAddress));
  if (it == winapi::ModuleColors().end()) return FALSE;
  *background = it->second.background;
  *text = it->second.text;
  return TRUE;
}

BOOL GetDialogColors(HWND dialog, COLORREF* background, COLORREF* text) {
  const Window* w = FindWindowObject(dialog);
  if (w == nullptr || !w->has_colors) return FALSE;
  *background = w->background;
  *text = w->foreground;
  return TRUE;
}
