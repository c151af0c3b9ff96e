// The configuration block, loading "VLTXW.CFG", the version check and the path builders.
#include "services/config.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/dos/dosfs.h"
#include "services/errors.h"
#include "services/lock.h"

// Finds the configuration file, reads it into the first 512 bytes of ConfigBlock, and builds DOS
// paths from the directory fields there. Until cfg_load_global has filled the block it is all
// zero, so the path builders have empty base directories to work with. Once lk_open_file succeeds,
// each way out of the load either commits or aborts the open handle. The path builders all finish
// in Publish or Refuse, which share g_path, so a returned path lasts only until the next builder
// call.
std::uint8_t ConfigBlock[kConfigBlockSize];
std::uint8_t* g_pCurrentUser = nullptr;
std::uint8_t* g_pSpareRecord = nullptr;

namespace {

// The initializer exists for its side effect: it sets the two record pointers during static
// initialization, after their constant null values are in place. Static initializers in other
// source files may still run before it.
const bool g_pointers_set = (cfg_static_init(), true);

constexpr const char* kLockName = "Global config";

// Method-kind prefixes: operating, non-operating, maintainability.
constexpr std::array<const char*, 3> kKindPrefix = {"OP", "NO", "MN"};

char g_path[kPathBufferSize];

// The view points straight into ConfigBlock, so it changes with the block, and it need not be
// followed by a NUL; copy it into a std::string before using it as a C string.
std::string_view Field(std::size_t off) {
  const auto* text = reinterpret_cast<const char*>(ConfigBlock + kConfigGlobal + off);
  return {text, bytes::text_len(text, gconfig::kDirSize)};
}

bool IsFile(const std::string& host_path) {
  struct stat sb;
  return ::stat(host_path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// `name` in the host directory `dir`, matched without case.
bool InHostDir(const std::string& dir, const char* name, std::string* found) {
  // The exact spelling is tried first, which saves the directory scan and lets it win over names
  // differing only in case.
  if (IsFile(dir + "/" + name)) {
    *found = dir + "/" + name;
    return true;
  }
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    // Among several names that differ only in case, the first one readdir returns is taken, and
    // that order is up to the file system.
    if (::strcasecmp(e->d_name, name) == 0 && IsFile(dir + "/" + e->d_name)) {
      *found = dir + "/" + e->d_name;
      ok = true;
      break;
    }
  }
  ::closedir(d);
  return ok;
}

// `name` in a DOS directory ("C:\TVEX", "." or "") through the drive map.
bool InDosDir(const std::string& dir, const char* name, std::string* found) {
  std::string dos = dir;
  // No backslash is added after a bare drive such as "C:", which keeps the name relative to that
  // drive's current directory; an empty `dir` likewise leaves the name alone.
  if (!dos.empty() && dos.back() != '\\' && dos.back() != ':') dos += '\\';
  dos += name;
  std::string host;
  if (dosfs::HostPath(dos.c_str(), &host) != dosfs::DOS_OK || !IsFile(host)) return false;
  *found = host;
  return true;
}

// The search path's entries: separated by ';' as in DOS or ':' as on the host, except the
// colon of a drive letter ("C:\TVEX;/opt/valtrix/bin:/usr/bin").
std::vector<std::string> SearchPath(const char* value) {
  std::vector<std::string> dirs;
  std::string cur;
  for (const char* p = value;; ++p) {
    const char c = *p;
    // A colon counts as part of a drive only after exactly one letter. In the example above, the
    // colon after "C" is kept while the one after "/opt/valtrix/bin" splits, giving three entries.
    const bool drive_colon = c == ':' && cur.size() == 1 && std::isalpha(static_cast<unsigned char>(cur[0]));
    if (c == '\0' || c == ';' || (c == ':' && !drive_colon)) {
      // Empty entries are dropped, which is what lets FindAlongPath read dir[0] without a test.
      if (!cur.empty()) dirs.push_back(cur);
      cur.clear();
      if (c == '\0') break;
      continue;
    }
    cur += c;
  }
  return dirs;
}

// The current directory first, then each entry of PATH: an entry beginning with '/' is a host
// directory, any other a DOS one.
bool FindAlongPath(const char* name, std::string* found) {
  if (InDosDir("", name, found)) return true;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  for (const std::string& dir : SearchPath(path)) {
    if (dir[0] == '/' ? InHostDir(dir, name, found) : InDosDir(dir, name, found)) return true;
  }
  return false;
}

void AbortLoad(int* handle) {
  const int rc = lk_abort_file(gconfig::kSize, handle, kLockName);
  if (rc != LK_OK) err_fatal(static_cast<std::uint16_t>(rc), "Error aborting global config file");
}

// Clears the buffer and still sets *path, so a caller that ignores the status gets an empty string
// and not the previous path.
int Refuse(const char** path) {
  g_path[0] = '\0';
  *path = g_path;
  return ST_INTERNAL;
}

// Appends the non-empty parts to `base` and publishes it in the shared buffer.
int Publish(std::string base, const char* part1, const char* part2, const char* part3, const char** path) {
  for (const char* part : {part1, part2, part3}) {
    if (part == nullptr || part[0] == '\0') continue;
    base += '\\';
    base += part;
  }
  // The longest path that fits is 79 characters, because the copy below includes the NUL. `base`
  // is complete before g_path is written, so a part may itself point to the result of an earlier
  // builder call.
  if (base.size() >= kPathBufferSize) return Refuse(path);
  *path = g_path;
  std::memcpy(g_path, base.c_str(), base.size() + 1);
  return ST_OK;
}

// Indexes kKindPrefix unchecked; callers must have refused kinds above 2 first.
std::string MethodsBase(std::uint8_t kind) { return std::string(cfg_methods_dir()) + "\\" + kKindPrefix[kind]; }

}  // namespace

void cfg_set_pointers() {
  g_pCurrentUser = ConfigBlock + kConfigCurrentUser;
  g_pSpareRecord = ConfigBlock + kConfigSpare;
}

void cfg_static_init() { cfg_set_pointers(); }

std::string_view cfg_data_dir() { return Field(gconfig::kDataDir); }
std::string_view cfg_methods_dir() { return Field(gconfig::kMethodsDir); }
std::string_view cfg_root_dir() { return Field(gconfig::kRootDir); }

// Works directly on the caller's version bytes. With major 6, minor 10 passes untouched and 14
// becomes 10 with *fixed set, while 9 or 20 is refused; any other major is refused before the
// minor is looked at.
int cfg_check_version(const char* name, std::uint8_t* major, std::uint8_t* minor, std::int16_t* fixed) {
  *fixed = 0;
  if (*major != gconfig::kMajor) {
    (void)err_log("Check version: Illegal version for %s. Please contact your dealer", name);
    return ST_VERSION_MISMATCH;
  }
  if (*minor == gconfig::kMinor) return ST_OK;
  if (*minor >= 11 && *minor <= 19) {
    (void)err_log("Check version: Old version for %s. Fixed.", name);
    *major = gconfig::kMajor;
    *minor = gconfig::kMinor;
    *fixed = 1;
    return ST_OK;
  }
  (void)err_log("Check version: Illegal version for %s. Please run SETSEED program", name);
  return ST_VERSION_MISMATCH;
}

int cfg_load_global() {
  char name[13];
  std::snprintf(name, sizeof name, "%s.%s", "VLTXW", "CFG");
  std::string path;
  if (!FindAlongPath(name, &path)) {
    err_fatal(ST_GLOBAL_CONFIG, "Global config not found");
    return ST_GLOBAL_CONFIG;
  }
  std::uint8_t* image = ConfigBlock + kConfigGlobal;
  int handle = -1;
  int rc = lk_open_file(path.c_str(), image, gconfig::kSize, &handle, kLockName);
  // The flag is tested before the version, so a locked file is neither upgraded nor written back.
  if (rc == LK_OK && image[gconfig::kLocked] != 0) {
    err_fatal(ST_VERSION_TOO_OLD, "Global config is Locked (flag)");
    AbortLoad(&handle);
    rc = ST_VERSION_TOO_OLD;
  } else if (rc == LK_OK) {
    std::int16_t fixed = 0;
    // version_major and version_minor are passed as pointers into the image, so an accepted old
    // minor is corrected in ConfigBlock itself and reaches the file through the commit below.
    if (cfg_check_version(kLockName, image + gconfig::kVersionMajor, image + gconfig::kVersionMinor, &fixed) != 0) {
      AbortLoad(&handle);
      return ST_VERSION_MISMATCH;
    }
    // The commit runs even when nothing changed, since it also finishes with the handle. If it
    // fails, the code below turns its result into the returned status.
    rc = lk_commit_file(image, gconfig::kSize, &handle, kLockName);
    if (rc == LK_OK) return ST_OK;
    err_fatal(static_cast<std::uint16_t>(rc), "Error writing global config file");
  }
  // Lock and unlock failures (5, 6) and the locked flag (5) read as a locked configuration.
  if (rc == LK_LOCK_FAILED || rc == LK_UNLOCK_FAILED) {
    err_fatal(ST_NETWORK_LOCK, "Global config is Locked");
    return ST_NETWORK_LOCK;
  }
  err_fatal(ST_DISK_IO, "Error in reading of global config file");
  return ST_DISK_IO;
}

int path_data(const char* part1, const char* part2, const char* part3, const char** path) {
  return Publish(std::string(cfg_data_dir()), part1, part2, part3, path);
}

int path_methods(std::uint8_t kind, const char* part1, const char* part2, const char* part3, const char** path) {
  if (kind >= kKindPrefix.size()) return Refuse(path);
  return Publish(MethodsBase(kind), part1, part2, part3, path);
}

int path_method_dir(std::uint8_t kind, std::uint8_t method, const char* part1, const char* part2, const char* part3,
                    const char** path) {
  if (kind >= kKindPrefix.size()) return Refuse(path);
  // "METH" plus at most three digits and the NUL fills exactly eight bytes; method 7 gives
  // "METH07" and 255 gives "METH255".
  char meth[8];
  std::snprintf(meth, sizeof meth, "METH%02u", static_cast<unsigned>(method));
  return Publish(MethodsBase(kind) + "\\" + meth, part1, part2, part3, path);
}

// The root directory is stored without a drive, so the letter is put in front here: drive 2 with
// root "TVEX" gives "C:\TVEX".
int path_drive(std::uint8_t drive, const char* part1, const char* part2, const char* part3, const char** path) {
  std::string base = "A:\\";
  base[0] = static_cast<char>('A' + drive);
  return Publish(base + std::string(cfg_root_dir()), part1, part2, part3, path);
}
