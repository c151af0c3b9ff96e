// Dynamic loading over dlopen. Module handles share the window table's handle space, so they
// are small integers above 32; a module loaded again gets its handle back, counted.
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/winapi/internal/window.h"
#include "platform/winapi/window_table.h"

namespace {

constexpr HINSTANCE kFileNotFound = 2;
constexpr HINSTANCE kOutOfMemory = 8;
constexpr HINSTANCE kNotLoadable = 11;

struct Module {
  void* dl;
  int refs;
};

std::map<HINSTANCE, Module>& Modules() {
  static std::map<HINSTANCE, Module> modules;
  return modules;
}

std::string& LastError() {
  static std::string error;
  return error;
}

// "NAME.DLL" (any case) and "NAME" name the file "NAME.so"; other names stand as given.
std::string FileName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (!hasExtension) return name + ".so";
  if (winapi::EqualNoCase(name.c_str() + dot, ".dll")) return name.substr(0, dot) + ".so";
  return name;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ModulePath(const void* address) {
  Dl_info info;
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || map == nullptr) return {};
  if (map->l_name != nullptr && map->l_name[0] != '\0') return map->l_name;
  // The main program: its link-map entry has no name.
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return {};
  exe[n] = '\0';
  return exe;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The current directory by its absolute path: the loader takes a module already loaded under
// the same relative name for the one asked for, even after the directory changed.
std::string CurrentDirectory() {
  char dir[4096];
  return getcwd(dir, sizeof dir) != nullptr ? dir : ".";
}

std::vector<std::string> Candidates(const std::string& file, const void* caller) {
  if (file.find('/') != std::string::npos) return {file};
  std::vector<std::string> dirs;
  const std::string own = ModulePath(caller);
  if (!own.empty()) dirs.push_back(DirectoryOf(own));
  const std::string cwd = CurrentDirectory();
  dirs.push_back(cwd);
  if (const char* path = std::getenv("PATH")) {
    std::string p = path;
    std::size_t start = 0;
    for (;;) {
      const std::size_t colon = p.find(':', start);
      const std::string dir = p.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      dirs.push_back(dir.empty() ? cwd : dir);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  std::vector<std::string> out;
  for (const std::string& d : dirs) out.push_back(d + "/" + file);
  return out;
}

}  // namespace

HINSTANCE LoadLibrary(LPCSTR name) {
  const void* caller = __builtin_return_address(0);
  if (name == nullptr || name[0] == '\0') return kFileNotFound;
  const std::string file = FileName(name);
  for (const std::string& path : Candidates(file, caller)) {
    if (!IsRegularFile(path)) continue;
    void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (dl == nullptr) {
      const char* e = dlerror();
      LastError() = e != nullptr ? e : path;
      return kNotLoadable;
    }
    for (auto& [handle, m] : Modules()) {
      if (m.dl != dl) continue;
      ++m.refs;  // dlopen counted it too; FreeLibrary closes once per load
      return handle;
    }
    const HINSTANCE h = winapi::AllocateHandle();
    if (h == 0) {
      dlclose(dl);
      return kOutOfMemory;
    }
    Modules()[h] = {dl, 1};
    return h;
  }
  LastError() = file + ": not found";
  return kFileNotFound;
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR name) {
  auto it = Modules().find(module);
  if (it == Modules().end() || name == nullptr) return nullptr;
  return reinterpret_cast<FARPROC>(dlsym(it->second.dl, name));
}

BOOL FreeLibrary(HINSTANCE module) {
  auto it = Modules().find(module);
  if (it == Modules().end()) return FALSE;
  void* dl = it->second.dl;
  if (--it->second.refs == 0) {
    Modules().erase(it);
    winapi::ReleaseHandle(module);
  }
  dlclose(dl);
  return TRUE;
}

LPCSTR GetLoadLibraryError() { return LastError().c_str(); }

int GetModuleFileNameOf(const void* address, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::string path = ModulePath(address);
  const std::size_t n = std::min<std::size_t>(path.size(), static_cast<std::size_t>(size - 1));
  path.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
