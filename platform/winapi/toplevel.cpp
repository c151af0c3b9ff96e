// Programs' own windows: the window registry through which top-level windows of other
// processes are seen, the message queue and its loop, menus, and the drive list.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "platform/dos/dosfs.h"
#include "platform/winapi/internal/window.h"
#include "platform/winapi/ui_driver.h"

namespace winapi {
namespace {

// Each process writes its titled top-level frames to a text file named by its pid in a per-user
// directory, and reads the files of other live processes back as foreign windows in its own window
// table. PublishTopLevelWindows is the writing half and RefreshForeignWindows the reading half;
// both find the directory through RegistryDir. The message loop shares a queue and a quit flag:
// GetMessage serves the queue first, then the flag, then asks the UI driver for input. Menu
// lookups and the drive list stand apart and rest on the window table and the DOS drive table.
std::string g_registryDir;  // set by SetWindowRegistryDir; empty: the setting or the default
bool g_cleanupArmed = false;

// The registry directory, created private to this user when missing; "" when none is usable.
std::string RegistryDir() {
  std::string dir = g_registryDir;
  if (dir.empty()) {
    const char* set = std::getenv("VLTX_WINDOWS_DIR");
    if (set != nullptr && *set != '\0') dir = set;
  }
  if (dir.empty()) {
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    dir = run != nullptr && *run != '\0' ? std::string(run) + "/vltx-windows"
                                         : "/tmp/vltx-windows-" + std::to_string(::getuid());
  }
  // An existing path passes here, and the lstat below decides whether it is usable. Only the last
  // component is created, so a missing parent directory gives "".
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st;
  // Another user's directory (or a link planted in /tmp) is not trusted.
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  return dir;
}

std::string OwnEntry(const std::string& dir) { return dir + "/" + std::to_string(::getpid()); }

void RemoveOwnEntry() {
  const std::string dir = RegistryDir();
  if (!dir.empty()) ::unlink(OwnEntry(dir).c_str());
}

// Signal 0 only tests for existence; EPERM means the process exists under another user. The pid
// must be positive because kill treats 0 and negative values as process groups.
bool Alive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Mirrors of other programs' windows: (pid, their handle) -> our handle.
std::map<std::pair<long, unsigned>, HWND>& Mirrors() {
  static std::map<std::pair<long, unsigned>, HWND> mirrors;
  return mirrors;
}

std::deque<MSG>& Queue() {
  static std::deque<MSG> queue;
  return queue;
}
bool g_quit = false;
int g_quitCode = 0;

// Searches submenus depth first. An item that opens a popup never matches by its own id, and id 0
// matches nothing.
bool MenuHas(std::span<const MenuItemDef> menu, UINT id) {
  for (const MenuItemDef& item : menu) {
    if (!item.popup.empty() && MenuHas(item.popup, id)) return true;
    if (item.popup.empty() && item.id == id && id != 0) return true;
  }
  return false;
}

}  // namespace

void PublishTopLevelWindows() {
  const std::string dir = RegistryDir();
  if (dir.empty()) return;
  std::string text;
  // One line per window: handle, owner, visible flag, title. A visible, unowned frame 33 titled
  // "Editor" gives "33 0 1 Editor". The title is cut at its first newline, since a newline ends
  // the record.
  for (const auto& [h, w] : Table())
    if (w.kind == WindowKind::Frame && w.parent == 0 && !w.foreign && !w.text.empty())
      text += std::to_string(h) + " " + std::to_string(w.owner) + " " + ((w.style & WS_VISIBLE) != 0 ? "1" : "0") +
              " " + w.text.substr(0, w.text.find('\n')) + "\n";
  const std::string entry = OwnEntry(dir);
  // With no titled frame left the file is removed, so readers do not find windows that are gone.
  if (text.empty()) {
    ::unlink(entry.c_str());
    return;
  }
  if (!g_cleanupArmed) {
    g_cleanupArmed = true;
    std::atexit(RemoveOwnEntry);
  }
  // Written aside and renamed, so a reader never sees half an entry.
  const std::string temp = entry + ".new";
  // Readers pass over the temporary name: strtol stops at the dot of "4711.new", so it does not
  // count as a pid.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  // A short write counts as a failure: the temporary file is dropped and the previous entry stays
  // in place.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (::close(fd) != 0 || !written || ::rename(temp.c_str(), entry.c_str()) != 0) ::unlink(temp.c_str());
}

// Rebuilds all mirrors from scratch. They are erased directly, without Destroy, so no messages are
// sent. Their handle numbers become free, so a foreign handle kept from before a refresh may name
// a different window afterwards.
void RefreshForeignWindows() {
  for (const auto& [key, h] : Mirrors()) {
    Table().erase(h);
    ReleaseHandle(h);
  }
  Mirrors().clear();
  const std::string dir = RegistryDir();
  if (dir.empty()) return;
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
  }
  struct Entry {
    long pid;
    unsigned handle, owner;
    bool visible;
    std::string title;
  };
  std::vector<Entry> entries;
  for (const std::string& name : names) {
    char* end = nullptr;
    const long pid = std::strtol(name.c_str(), &end, 10);
    // Accepts only names that are a whole number, which also drops "." and "..", then skips this
    // process and files left by dead ones.
    if (name.empty() || *end != '\0' || pid == ::getpid() || !Alive(pid)) continue;
    FILE* f = std::fopen((dir + "/" + name).c_str(), "re");
    if (f == nullptr) continue;
    char line[512];
    while (std::fgets(line, sizeof line, f) != nullptr) {
      unsigned handle = 0, owner = 0, visible = 0;
      int used = 0;
      // %n is not counted in the result, so three fields are a full match. For "40 0 1 Setup" used
      // becomes 7, and the title starts there.
      if (std::sscanf(line, "%u %u %u %n", &handle, &owner, &visible, &used) != 3) continue;
      std::string title = line + used;
      if (!title.empty() && title.back() == '\n') title.pop_back();
      entries.push_back({pid, handle, owner, visible != 0, title});
    }
    std::fclose(f);
  }
  for (const Entry& e : entries) {
    // CreateWindowObject does not publish, so the mirror is marked foreign before anything could
    // list it as this program's own window.
    const HWND h = CreateWindowObject(WindowKind::Frame, 0, 0, e.title.c_str(), e.visible ? WS_VISIBLE : 0);
    if (Window* w = FindWindowObject(h)) w->foreign = true;
    if (h != 0) Mirrors()[{e.pid, e.handle}] = h;
  }
  // Owners need a second pass, because a window may be listed before its owner and both mirrors
  // must exist to be linked.
  for (const Entry& e : entries) {
    if (e.owner == 0) continue;
    auto self = Mirrors().find({e.pid, e.handle});
    auto owner = Mirrors().find({e.pid, e.owner});
    if (self == Mirrors().end()) continue;
    // An owner that is not published still makes the window owned.
    if (Window* w = FindWindowObject(self->second)) w->owner = owner != Mirrors().end() ? owner->second : self->second;
  }
}

}  // namespace winapi

using winapi::FindWindowObject;
using winapi::Window;

void SetWindowRegistryDir(LPCSTR dir) { winapi::g_registryDir = dir != nullptr ? dir : ""; }

BOOL SetMenuTemplate(HWND hwnd, std::span<const MenuItemDef> menu) {
  Window* w = FindWindowObject(hwnd);
  if (w == nullptr) return FALSE;
  w->menu = menu;
  return TRUE;
}

std::span<const MenuItemDef> GetMenuTemplate(HWND hwnd) {
  const Window* w = FindWindowObject(hwnd);
  return w == nullptr ? std::span<const MenuItemDef>() : w->menu;
}

BOOL HasMenuCommand(HWND hwnd, UINT id) { return winapi::MenuHas(GetMenuTemplate(hwnd), id) ? TRUE : FALSE; }

// The table is ordered by handle, so this is the visible top-level frame with the lowest handle,
// not the one used last.
HWND GetForegroundWindow() {
  for (const auto& [h, w] : winapi::Table())
    if (w.kind == WindowKind::Frame && w.parent == 0 && !w.foreign && (w.style & WS_VISIBLE) != 0) return h;
  return 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (FindWindowObject(hwnd) == nullptr) return FALSE;
  winapi::Queue().push_back({hwnd, message, wParam, lParam});
  return TRUE;
}

// Only sets the flag; messages already queued are still delivered before WM_QUIT.
void PostQuitMessage(int exitCode) {
  winapi::g_quit = true;
  winapi::g_quitCode = exitCode;
}

BOOL GetMessage(MSG* msg) {
  bool closed = false;
  for (;;) {
    if (!winapi::Queue().empty()) {
      *msg = winapi::Queue().front();
      winapi::Queue().pop_front();
      return TRUE;
    }
    if (winapi::g_quit) {
      // Clearing the flag makes one PostQuitMessage yield one WM_QUIT.
      winapi::g_quit = false;
      *msg = {0, WM_QUIT, static_cast<WPARAM>(winapi::g_quitCode), 0};
      return FALSE;
    }
    const UiDriver* driver = GetUiDriver();
    // After the driver has acted the loop starts over, since the action may have posted messages
    // or asked to quit.
    if (driver != nullptr && driver->idle != nullptr && driver->idle(driver->ctx) == TRUE) continue;
    const HWND main = GetForegroundWindow();
    if (closed || main == 0) {
      PostQuitMessage(0);
      continue;
    }
    closed = true;
    PostMessage(main, WM_CLOSE, 0, 0);
  }
}

LRESULT DispatchMessage(const MSG* msg) { return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam); }

BOOL DlgDirList(HWND dialog, LPSTR, int id, int, UINT type) {
  const HWND list = GetDlgItem(dialog, id);
  if (list == 0 || type != (DDL_DRIVES | DDL_EXCLUSIVE)) return FALSE;
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const dosfs::Drive& d : dosfs::Drives()) {
    char entry[8];
    // Turns an upper-case drive letter into lower case: 'C' - 'A' + 'a' is 'c', giving "[-c-]",
    // five characters and the terminator.
    std::snprintf(entry, sizeof entry, "[-%c-]", static_cast<char>(d.letter - 'A' + 'a'));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  return TRUE;
}

UINT GetDriveType(int drive) {
  dosfs::Drive d;
  // A number GetDrive rejects and a drive of kind None both give 0, so callers cannot tell them
  // apart.
  if (dosfs::GetDrive(drive, &d) != dosfs::DOS_OK) return 0;
  switch (d.kind) {
    case dosfs::DriveKind::Removable: return DRIVE_REMOVABLE;
    case dosfs::DriveKind::Fixed: return DRIVE_FIXED;
    case dosfs::DriveKind::Remote:
    case dosfs::DriveKind::Cdrom: return DRIVE_REMOTE;
    case dosfs::DriveKind::None: break;
  }
  return 0;
}
