// The DOS file layer: DOS paths ("C:\TVEX\LIB\LIBRARY.DAT") are kept as the system builds them
// and translated here, and only here, to host paths. Drive letters map to directories (and
// drive kinds) by the setting VLTX_DRIVES, backslashes become slashes, and each name is matched
// case-insensitively against what exists.
//
// VLTX_DRIVES: "C=/data/c;D=/mnt/cd,cdrom;A=/tmp/floppy,removable" — letter=directory[,kind],
// kinds fixed (default), removable, remote, cdrom. Unset: drive C is
// $XDG_DATA_HOME/valtrix/C (or ~/.local/share/valtrix/C). A cdrom drive is a read-only medium:
// whoever writes files asks ReadOnlyPath first.
#pragma once

#include <string>
#include <vector>

namespace dosfs {

enum class DriveKind { None, Removable, Fixed, Remote, Cdrom };

struct Drive {
  char letter;  // 'A'..'Z'
  std::string root;
  DriveKind kind;
};

// Statuses.
constexpr int DOS_OK = 0;
constexpr int DOS_NO_DRIVE = 15;  // the DOS "invalid drive" error
constexpr int DOS_BAD_PATH = 3;   // the DOS "path not found" error

// Replaces the drive table (a spec as in VLTX_DRIVES); nullptr re-reads the setting.
void SetDriveMap(const char* spec);
// The drives in letter order.
std::vector<Drive> Drives();
// Drive by number, 0 = A. DOS_OK when it is mapped.
[[nodiscard]] int GetDrive(int number, Drive* out);

// The current drive (0 = A) that a path beginning with "\" refers to; C until set.
int CurrentDrive();
void SetCurrentDrive(int number);

// The kind of the drive a DOS path lies on: its drive letter's, the current drive's for a path
// beginning with "\", Fixed for a path relative to the working directory, None when unmapped.
DriveKind PathDriveKind(const char* dos_path);
// True when the path lies on a read-only medium (a cdrom drive).
bool ReadOnlyPath(const char* dos_path);

// Translates a DOS path into a host path. A path without a drive that does not begin with "\"
// is relative to the process's working directory. ".." never climbs above a drive's root.
[[nodiscard]] int HostPath(const char* dos_path, std::string* host_path);

// Names (not paths) of the entries matching a DOS pattern with * and ? in its last component,
// compared without case, in sorted order; directories only when `with_dirs`.
[[nodiscard]] int FindFiles(const char* dos_pattern, bool with_dirs, std::vector<std::string>* names);

// DOS wildcard match of one name, without case.
bool MatchPattern(const char* pattern, const char* name);

}  // namespace dosfs
