// The users of the installation: the 256-byte UserRecord of "USERS.DAT", the table class over
// it, and the user operations of the library (login, loading and locking the current user, the
// in-use mark). The current user is the record at g_pCurrentUser.
//
// The password field holds the password as typed: the main product reads the same file, so it
// cannot be stored hashed. It is never logged or shown, and compared in constant time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "services/dbtable.h"

// UserRecord: 256 bytes; texts NUL-terminated; bytes 56..255 are the main product's.
//   OFFSET SIZE FIELD
//      0     1  version_major   6
//      1     1  version_minor   10 (11..19 accepted and set to 10 in memory)
//      2     1  system_manager  nonzero: a system manager
//      3     1  in_use          1 while the user works in the main product
//      4    10  user_name       key 0
//     14    10  lock_holder     empty: free; else the name the record is held under
//     24    10  password        as typed
//     34    21  group
//     55     1  level           0 Beginner, 1 Advanced, 2 Expert, 0xFF none chosen
namespace urec {
constexpr std::size_t kSize = 256;
constexpr std::size_t kVersionMajor = 0;
constexpr std::size_t kVersionMinor = 1;
constexpr std::size_t kSystemManager = 2;
constexpr std::size_t kInUse = 3;
constexpr std::size_t kUserName = 4;
constexpr std::size_t kNameSize = 10;
constexpr std::size_t kLockHolder = 14;
constexpr std::size_t kPassword = 24;
constexpr std::size_t kPasswordSize = 10;
constexpr std::size_t kGroup = 34;
constexpr std::size_t kGroupSize = 21;
constexpr std::size_t kLevel = 55;
constexpr std::uint8_t kNoLevel = 0xFF;
constexpr std::uint8_t kTable = 1;

inline char* text(std::uint8_t* rec, std::size_t off) { return reinterpret_cast<char*>(rec + off); }
inline const char* text(const std::uint8_t* rec, std::size_t off) { return reinterpret_cast<const char*>(rec + off); }
// A name or password into its 10-byte field: at most 9 characters, the rest NUL.
void put_name(std::uint8_t* rec, std::size_t off, const char* value);
// The two texts of 10-byte fields equal up to their NUL (or the field's end).
bool same_name(const std::uint8_t* a, std::size_t a_off, const std::uint8_t* b, std::size_t b_off);
// The stored password equals the typed one (its first 9 characters), in time independent of
// where they differ.
bool password_matches(const std::uint8_t* rec, const char* typed);
}  // namespace urec
static_assert(urec::kLevel + 1 <= urec::kSize);
static_assert(urec::kGroup + urec::kGroupSize == urec::kLevel);

class UserTable : public DbTable {
 public:
  UserTable();
  ~UserTable();
  UserTable(const UserTable&) = delete;
  UserTable& operator=(const UserTable&) = delete;

  void MakeFileName() override;
  int IsSameKey() override;
  std::uint8_t* SaveCopy() override;
  std::uint8_t* GetSavedCopy() override;
  const std::uint8_t* BuildKey(const std::uint8_t* record) override;
  const char* GetName() override;
  // Fills the filter record's group with the current user's. The table's key filter works on
  // key 0 (the name), which holds no group, so the group does not narrow a record set.
  void PrepareFilter() override;
  int IsLocked() override;
  int CanAccess() override;
  int IsLockedByMe() override;
  int CheckRecord() override;
  void SetLock() override;
  void ClearLock() override;

  // The table open. 0 accepted, ST_NOT_FOUND unknown user, ST_ACCESS_DENIED wrong password,
  // ST_VERSION_MISMATCH wrong record version. Logs the failures with the name only.
  [[nodiscard]] int Login(const char* name, const char* password);
  // Opens and closes the table; the user found becomes the current user.
  [[nodiscard]] int LoadUser(const char* name);
  // The table open: marks the user's record as held under the user's name.
  [[nodiscard]] int LockUser(const char* name);
  [[nodiscard]] int UnlockUser();
  // Opens and closes the table. Unlike the old code, a failed update is returned.
  [[nodiscard]] int ClearInUse();
  int IsInUse();
  [[nodiscard]] int SetInUse();

 private:
  // The current record's name := the first 9 characters of `name`, then Find.
  int FindName(const char* name);
};

// cfg_load_global, then the user as the current user; a look-up failure shows the fatal-error
// screen "User config load error" and is returned.
[[nodiscard]] int cfg_load_user(const char* name);
