// File utilities on DOS paths (translated by the DOS file layer): existence tests, the CD-ROM
// drive test, copies that keep the source's date and time, DOS 8.3 name checks, and rebuilding
// a path with another name or extension. Nothing here shows or logs anything.
#pragma once

#include <cstddef>

// Copy results.
constexpr int FL_COPY_OK = 0;
constexpr int FL_NO_SOURCE = 1;       // source not opened
constexpr int FL_NO_DESTINATION = 2;  // destination not created (also on a read-only medium)
constexpr int FL_COPY_FAILED = 3;     // a read error, a write shorter than the read, or closing failed
constexpr int FL_NO_SOURCE_TIME = 4;  // source date and time not read
constexpr int FL_NO_DEST_TIME = 5;    // destination date and time not set
constexpr int FL_NO_BUFFER = 6;       // no copy buffer

// Name-check results.
constexpr int FL_NAME_OK = 0;
constexpr int FL_NAME_EMPTY = 1;
constexpr int FL_NAME_NOT_LETTER = 2;  // first character not a letter
constexpr int FL_NAME_BAD_CHAR = 3;    // not a letter, digit or '_' after the replacements
constexpr int FL_NAME_TOO_LONG = 4;    // more than 12 characters
constexpr int FL_NAME_HAS_EXT = 5;     // base-name check: the name has an extension

// Paths these functions take and build: at most FL_PATH_SIZE - 1 characters.
constexpr std::size_t FL_PATH_SIZE = 120;
constexpr std::size_t FL_COPY_BUFFER = 16384;
constexpr std::size_t FL_SMALL_COPY_BUFFER = 1024;

// 1 when a normal file matches the path (wildcards allowed), else 0; a path too long for the
// buffer matches nothing.
int fl_file_exists(const char* path);
int fl_file_exists_near(const char* path);
// 1 when a file or directory matches the path.
int fl_dir_exists(const char* path);
// Nonzero when drive `drive` (0 = A) is a CD-ROM drive: the CD-ROM extension's installation
// check (any cdrom drive in the drive table), then its drive check for that drive.
int fl_is_cdrom(int drive);

[[nodiscard]] int fl_copy_file(const char* destination, const char* source);
// `flag` is accepted and has no effect. A destination that is the source itself (under another
// name or case, or a link to it) is left as it is: FL_COPY_OK, never an emptied file.
[[nodiscard]] int fl_copy_file_ex(const char* destination, const char* source, int flag);
// Upper-cases both strings in place, then copies every normal file matching the pattern into
// the directory, in the order the directory search returns them; the first failure ends it.
[[nodiscard]] int fl_copy_files(char* directory, char* pattern, int flag);

// Normalises the name in place (upper case, blanks and '-' to '_').
[[nodiscard]] int fl_check_name(char* name);
[[nodiscard]] int fl_check_base_name(char* name);

// Each writes `out` (FL_PATH_SIZE bytes) and returns it; a result that would not fit is "".
// The drive and directory of path with the base name and extension of name.
char* fl_replace_name_ext(char* out, const char* path, const char* name);
// path with its base name replaced by the first 8 characters of name.
char* fl_replace_name(char* out, const char* path, const char* name);
// path with its extension replaced by the first 4 characters of ext (a leading point counts).
char* fl_replace_ext(char* out, const char* path, const char* ext);
