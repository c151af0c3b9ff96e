// The program's configuration block, the global configuration "VLTXW.CFG" with its version
// check, and the data paths built from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// ConfigBlock: one 1024-byte block per program, zero at start.
//   OFFSET SIZE FIELD
//      0   512  GlobalConfig (the image of "VLTXW.CFG")
//    512   256  the current user's UserRecord (g_pCurrentUser)
//    768   256  spare record (g_pSpareRecord)
constexpr std::size_t kConfigBlockSize = 1024;
constexpr std::size_t kConfigGlobal = 0;
constexpr std::size_t kConfigCurrentUser = 512;
constexpr std::size_t kConfigSpare = 768;

extern std::uint8_t ConfigBlock[kConfigBlockSize];
extern std::uint8_t* g_pCurrentUser;
extern std::uint8_t* g_pSpareRecord;

// GlobalConfig: the 512-byte file image, no header; bytes not named here stay as read.
//   OFFSET SIZE FIELD
//      0     1  version_major  must be 6
//      1     1  version_minor  10; 11..19 accepted and set to 10
//      2     1  locked         nonzero: no program may run on it
//     20    64  data_dir       parent of DAT, LIB, TMP, BIN
//     84    64  methods_dir    parent of OP, NO, MN
//    148    64  root_dir       installation directory without drive
namespace gconfig {
constexpr std::size_t kSize = 512;
constexpr std::size_t kVersionMajor = 0;
constexpr std::size_t kVersionMinor = 1;
constexpr std::size_t kLocked = 2;
constexpr std::size_t kDataDir = 20;
constexpr std::size_t kMethodsDir = 84;
constexpr std::size_t kRootDir = 148;
constexpr std::size_t kDirSize = 64;
constexpr std::uint8_t kMajor = 6;
constexpr std::uint8_t kMinor = 10;
}  // namespace gconfig
static_assert(gconfig::kRootDir + gconfig::kDirSize <= gconfig::kSize);
static_assert(kConfigGlobal + gconfig::kSize == kConfigCurrentUser);

void cfg_set_pointers();
// Runs before the program's own start-up.
void cfg_static_init();

// Finds "VLTXW.CFG" along PATH (current directory first), checks and rewrites it.
// 0 loaded; 1 read or write failure; 2 not found; 6 wrong version; 17 locked.
[[nodiscard]] int cfg_load_global();

// 0 accepted (minor 11..19 rewritten as 10, *fixed = 1), 6 refused; logs, shows nothing.
[[nodiscard]] int cfg_check_version(const char* name, std::uint8_t* major, std::uint8_t* minor, std::int16_t* fixed);

// The directory fields as read, bounded by their fields even without a NUL.
std::string_view cfg_data_dir();
std::string_view cfg_methods_dir();
std::string_view cfg_root_dir();

// The four path builders share one buffer of kPathBufferSize characters: each call overwrites
// it, and *path points at it. A base followed by "\part" for each non-empty part.
// ST_INTERNAL when the path would not fit (then the buffer holds "") or the kind is not 0..2.
constexpr std::size_t kPathBufferSize = 80;
// data_dir\part...
[[nodiscard]] int path_data(const char* part1, const char* part2, const char* part3, const char** path);
// methods_dir\OP|NO|MN\part...
[[nodiscard]] int path_methods(std::uint8_t kind, const char* part1, const char* part2, const char* part3,
                               const char** path);
// methods_dir\OP|NO|MN\METHnn\part...
[[nodiscard]] int path_method_dir(std::uint8_t kind, std::uint8_t method, const char* part1, const char* part2,
                                  const char* part3, const char** path);
// d:\root_dir\part... with d the letter of `drive` (0 = A).
[[nodiscard]] int path_drive(std::uint8_t drive, const char* part1, const char* part2, const char* part3,
                             const char** path);
