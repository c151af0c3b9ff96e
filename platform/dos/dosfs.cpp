// The DOS file layer over the host file system.
#include "platform/dos/dosfs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace dosfs {
namespace {

// Translates DOS paths to host paths and matches DOS patterns against host directories. One drive
// table, held in a single static State, is built on first use from the environment or replaced by
// SetDriveMap; lookups go through Table, so it is filled before it is read. HostPath takes the
// drive's directory, folds the dots in the path and then finds each name on the host in turn.
// FindFiles uses HostPath for the directory part and MatchPattern for the last part. The current
// drive shares the State but survives a change of table.
struct State {
  bool loaded = false;
  std::vector<Drive> drives;
  int current = 2;
};

State& Get() {
  static State s;
  return s;
}

DriveKind KindOf(const std::string& word) {
  if (word == "removable") return DriveKind::Removable;
  if (word == "remote") return DriveKind::Remote;
  if (word == "cdrom") return DriveKind::Cdrom;
  return DriveKind::Fixed;
}

std::string DefaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0') return std::string(xdg) + "/valtrix/C";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.local/share/valtrix/C";
}

void Parse(const char* spec, std::vector<Drive>* out) {
  out->clear();
  std::string s = spec;
  std::size_t pos = 0;
  while (pos <= s.size()) {
    std::size_t end = s.find(';', pos);
    if (end == std::string::npos) end = s.size();
    const std::string item = s.substr(pos, end - pos);
    pos = end + 1;
    // An entry needs a letter, '=' and at least one more character; anything else, such as the
    // empty piece after a closing ';', is skipped without an error.
    if (item.size() < 3 || item[1] != '=' || !std::isalpha(static_cast<unsigned char>(item[0]))) continue;
    std::string root = item.substr(2);
    DriveKind kind = DriveKind::Fixed;
    // The last comma splits off the kind: "D=/mnt/cd,cdrom" gives "/mnt/cd" and Cdrom. An unknown
    // kind is cut off too and counts as fixed.
    const std::size_t comma = root.rfind(',');
    if (comma != std::string::npos) {
      kind = KindOf(root.substr(comma + 1));
      root.resize(comma);
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
    // A later entry for the same letter replaces the earlier one, so the table holds a letter at
    // most once.
    out->erase(std::remove_if(out->begin(), out->end(), [&](const Drive& d) { return d.letter == letter; }),
               out->end());
    out->push_back({letter, root, kind});
  }
  std::sort(out->begin(), out->end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
}

const std::vector<Drive>& Table() {
  State& st = Get();
  if (!st.loaded) {
    const char* spec = std::getenv("VLTX_DRIVES");
    if (spec != nullptr && *spec != '\0')
      Parse(spec, &st.drives);
    else
      st.drives = {{'C', DefaultRoot(), DriveKind::Fixed}};
    st.loaded = true;
  }
  return st.drives;
}

bool SameName(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  // The loop stops at the end of the shorter name, so these are equal only when both names ended:
  // "LIB" against "LIBRARY" compares NUL with 'R' and fails.
  return *a == *b;
}

// The entry of `dir` whose name equals `name` without case; `name` itself when none does.
std::string Existing(const std::string& dir, const std::string& name) {
  struct stat sb;
  // An exact hit spares the directory scan and wins where two host names differ only in case.
  if (::stat((dir + "/" + name).c_str(), &sb) == 0) return name;
  DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
  if (d == nullptr) return name;
  std::string found = name;
  while (dirent* e = ::readdir(d)) {
    if (SameName(e->d_name, name.c_str())) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::vector<std::string> Components(const char* path) {
  std::vector<std::string> parts;
  std::string cur;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += *p;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

}  // namespace

// An empty spec here leaves no drives at all, while an empty VLTX_DRIVES falls back to drive C.
// After nullptr the table is rebuilt at the next lookup, not at once.
void SetDriveMap(const char* spec) {
  State& st = Get();
  st.loaded = false;
  if (spec == nullptr) return;
  Parse(spec, &st.drives);
  st.loaded = true;
}

std::vector<Drive> Drives() { return Table(); }

int GetDrive(int number, Drive* out) {
  if (number < 0 || number > 25) return DOS_NO_DRIVE;
  for (const Drive& d : Table()) {
    if (d.letter == 'A' + number) {
      *out = d;
      return DOS_OK;
    }
  }
  return DOS_NO_DRIVE;
}

int CurrentDrive() { return Get().current; }
void SetCurrentDrive(int number) { Get().current = number; }

DriveKind PathDriveKind(const char* dos_path) {
  if (dos_path == nullptr || *dos_path == '\0') return DriveKind::None;
  int drive = -1;
  if (std::isalpha(static_cast<unsigned char>(dos_path[0])) && dos_path[1] == ':')
    drive = std::toupper(static_cast<unsigned char>(dos_path[0])) - 'A';
  else if (dos_path[0] == '\\' || dos_path[0] == '/')
    drive = CurrentDrive();
  if (drive < 0) return DriveKind::Fixed;
  Drive d;
  return GetDrive(drive, &d) == DOS_OK ? d.kind : DriveKind::None;
}

bool ReadOnlyPath(const char* dos_path) { return PathDriveKind(dos_path) == DriveKind::Cdrom; }

int HostPath(const char* dos_path, std::string* host_path) {
  if (dos_path == nullptr || *dos_path == '\0') return DOS_BAD_PATH;
  const char* rest = dos_path;
  int drive = -1;
  if (std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    drive = std::toupper(static_cast<unsigned char>(rest[0])) - 'A';
    rest += 2;
  } else if (rest[0] == '\\' || rest[0] == '/') {
    drive = CurrentDrive();
  }

  std::string base;
  bool rooted = drive >= 0;
  if (rooted) {
    Drive d;
    if (GetDrive(drive, &d) != DOS_OK) return DOS_NO_DRIVE;
    base = d.root;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
  } else {
    base = ".";
  }

  std::vector<std::string> kept;
  for (const std::string& c : Components(rest)) {
    if (c == ".") continue;
    if (c == "..") {
      // A ".." cancels the name before it. With none left it is dropped on a drive but kept in a
      // relative path: "C:\..\LIB" gives LIB in the root, "..\X" gives "./../X".
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!rooted) {
        kept.push_back(c);
      }
      continue;
    }
    kept.push_back(c);
  }
  std::string out = base;
  for (const std::string& c : kept) {
    // Each name is looked up in the host directory found so far, so the components must be taken
    // in order. A name that doesn't exist passes through as typed, so the path of a new file can
    // be built too.
    const std::string name = c == ".." ? c : Existing(out, c);
    out += "/" + name;
  }
  *host_path = out;
  return DOS_OK;
}

bool MatchPattern(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') {
    // The star takes no characters first, then one more each time: with "*.DAT" and "library.dat"
    // the rest matches once seven are taken. The empty end of the name is tried too, so a closing
    // star matches it.
    for (const char* n = name;; ++n) {
      if (MatchPattern(pattern + 1, n)) return true;
      if (*n == '\0') return false;
    }
  }
  if (*name == '\0') return false;
  if (*pattern != '?' &&
      std::toupper(static_cast<unsigned char>(*pattern)) != std::toupper(static_cast<unsigned char>(*name)))
    return false;
  return MatchPattern(pattern + 1, name + 1);
}

int FindFiles(const char* dos_pattern, bool with_dirs, std::vector<std::string>* names) {
  names->clear();
  std::string pattern = dos_pattern != nullptr ? dos_pattern : "";
  // Cutting after a colon as well splits "C:*.DAT" into "C:" and "*.DAT", which searches the
  // drive's root.
  const std::size_t cut = pattern.find_last_of("\\/:");
  std::string dir_part = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  const std::string leaf = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  if (leaf.empty()) return DOS_BAD_PATH;
  if (dir_part.empty()) dir_part = ".";
  std::string dir;
  const int rc = HostPath(dir_part.c_str(), &dir);
  if (rc != DOS_OK) return rc;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return DOS_BAD_PATH;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    if (!MatchPattern(leaf.c_str(), e->d_name)) continue;
    struct stat sb;
    if (::stat((dir + "/" + e->d_name).c_str(), &sb) != 0) continue;
    // stat follows symbolic links, so a link counts as what it points to. Directories pass only on
    // request, and devices, sockets and pipes never do.
    if (S_ISDIR(sb.st_mode) ? !with_dirs : !S_ISREG(sb.st_mode)) continue;
    names->push_back(e->d_name);
  }
  ::closedir(d);
  std::sort(names->begin(), names->end());
  return DOS_OK;
}

}  // namespace dosfs
