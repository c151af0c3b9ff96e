// UserTable and the user operations over "USERS.DAT".
#include "services/users.h"

#include <cstring>

#include "platform/bytes.h"
#include "platform/tblkeep/tblkeep.h"
#include "services/config.h"
#include "services/errors.h"

namespace urec {

void put_name(std::uint8_t* rec, std::size_t off, const char* value) {
  // A null value is stored as an empty text, so a null name looks up, and a null password
  // compares, just like "".
  bytes::put_text(text(rec, off), kNameSize - 1, value != nullptr ? value : "");
}

bool same_name(const std::uint8_t* a, std::size_t a_off, const std::uint8_t* b, std::size_t b_off) {
  // strncmp stops at the first NUL, so bytes left behind a shorter name do not count; two names
  // filling all 10 bytes are still compared within the field.
  return std::strncmp(text(a, a_off), text(b, b_off), kNameSize) == 0;
}

// Both sides go into zeroed 10-byte buffers and every byte pair is XORed into diff, with no early
// exit. A typed "TRY1X" against a stored "TRY1" leaves 'X' ^ 0 at index 4, so diff is nonzero.
bool password_matches(const std::uint8_t* rec, const char* typed) {
  std::uint8_t want[kPasswordSize] = {};
  std::uint8_t have[kPasswordSize] = {};
  put_name(want, 0, typed);
  // The length ends at the stored NUL, so stale bytes behind the password are not copied into the
  // comparison.
  const std::size_t n = bytes::text_len(text(rec, kPassword), kPasswordSize);
  std::memcpy(have, rec + kPassword, n);
  unsigned diff = 0;
  for (std::size_t i = 0; i < kPasswordSize; ++i) diff |= static_cast<unsigned>(want[i] ^ have[i]);
  return diff == 0;
}

}  // namespace urec

namespace {
std::uint8_t g_userKey[urec::kNameSize];  // shared by every UserTable, as BuildKey's result
}  // namespace

UserTable::UserTable() {
  InitTable(urec::kTable, static_cast<std::int16_t>(urec::kSize));
  m_nKey = 0;
  m_nCompareKey = 0;
  m_nFilterMode = 0;
  m_nFilterFlag = 1;
}

UserTable::~UserTable() = default;

void UserTable::MakeFileName() {
  const char* path = nullptr;
  SetPath(path_data("DAT", "USERS.DAT", "", &path) == 0 ? path : "");
}

// Compares the current record with the saved copy, so SaveCopy must have run first. Compare key 0
// looks at the name, key 1 at name and group, and another key never matches.
int UserTable::IsSameKey() {
  const bool name = urec::same_name(m_pRecord, urec::kUserName, m_pSaved, urec::kUserName);
  if (m_nCompareKey == 0) return name ? 1 : 0;
  if (m_nCompareKey != 1) return 0;
  const bool group = std::strncmp(urec::text(m_pRecord, urec::kGroup), urec::text(m_pSaved, urec::kGroup), urec::kGroupSize) == 0;
  return name && group ? 1 : 0;
}

std::uint8_t* UserTable::SaveCopy() {
  std::memmove(m_pSaved, m_pRecord, urec::kSize);
  return m_pSaved;
}

std::uint8_t* UserTable::GetSavedCopy() { return m_pSaved; }

// The result points into the shared buffer: the next call with key 0, on whichever UserTable,
// overwrites it. With another key the buffer keeps its earlier contents.
const std::uint8_t* UserTable::BuildKey(const std::uint8_t* record) {
  if (m_nKey == 0) std::memcpy(g_userKey, record + urec::kUserName, urec::kNameSize);
  return g_userKey;
}

const char* UserTable::GetName() { return urec::text(m_pRecord, urec::kUserName); }

void UserTable::PrepareFilter() {
  std::memcpy(m_pFilter + urec::kGroup, g_pCurrentUser + urec::kGroup, urec::kGroupSize);
}

int UserTable::IsLocked() { return m_pRecord[urec::kLockHolder] != 0 ? 1 : 0; }

int UserTable::CanAccess() {
  return urec::same_name(m_pRecord, urec::kUserName, g_pCurrentUser, urec::kUserName) ||
                 g_pCurrentUser[urec::kSystemManager] != 0
             ? 1
             : 0;
}

int UserTable::IsLockedByMe() {
  return urec::same_name(m_pRecord, urec::kLockHolder, g_pCurrentUser, urec::kUserName) ? 1 : 0;
}

// Passes pointers to the version bytes, so an accepted 6.11 becomes 6.10 in m_pRecord; nothing
// here writes that back to the file.
int UserTable::CheckRecord() {
  std::int16_t fixed = 0;
  return cfg_check_version("Login check", m_pRecord + urec::kVersionMajor, m_pRecord + urec::kVersionMinor, &fixed);
}

void UserTable::SetLock() {
  std::memcpy(m_pRecord + urec::kLockHolder, g_pCurrentUser + urec::kUserName, urec::kNameSize);
}

void UserTable::ClearLock() { std::memset(m_pRecord + urec::kLockHolder, 0, urec::kNameSize); }

// The search name overwrites the name in m_pRecord, so a record loaded there earlier is no longer
// intact afterwards.
int UserTable::FindName(const char* name) {
  urec::put_name(m_pRecord, urec::kUserName, name);
  return Find(m_pRecord);
}

// Leaves the accepted record in m_pRecord and does not touch the current user. The version is
// checked only after the password has matched.
int UserTable::Login(const char* name, const char* password) {
  if (FindName(name) != TK_OK) {
    (void)err_log("Login check error: user %s not found", urec::text(m_pRecord, urec::kUserName));
    return ST_NOT_FOUND;
  }
  if (!urec::password_matches(m_pRecord, password)) {
    (void)err_log("Login password error for user %s", urec::text(m_pRecord, urec::kUserName));
    return ST_ACCESS_DENIED;
  }
  return CheckRecord();
}

int UserTable::LoadUser(const char* name) {
  const int opened = Open(0, 0, 0);
  if (opened != 0) return opened;
  const int st = FindName(name);
  // The current user is replaced only on success; after a failed look-up it stays as it was.
  if (st == TK_OK) std::memcpy(g_pCurrentUser, m_pRecord, urec::kSize);
  (void)Close();
  return st;
}

int UserTable::LockUser(const char* name) {
  // The look at the lock holder and the write of it are one transaction that takes the write
  // lock first: of two programs locking one user, exactly one holds it.
  bool named = false;  // the current user took the name
  const int st = Atomically([&] {
    const int found = FindName(name);
    if (found != TK_OK) return found;
    // A record held under its own name gives ST_NETWORK_LOCK, one held under a different name
    // ST_USER_ABORT: for ADMIN, holder ADMIN gives the first, holder BOB the second.
    if (IsLocked())
      return urec::same_name(m_pRecord, urec::kLockHolder, m_pRecord, urec::kUserName) ? ST_NETWORK_LOCK
                                                                                        : ST_USER_ABORT;
    // SetLock copies the holder from the current user's name, so the name has to be there before
    // Lock runs.
    urec::put_name(g_pCurrentUser, urec::kUserName, name);
    named = true;
    (void)SaveCopy();
    return Lock();
  });
  if (st != 0) {
    // Wipes only a name taken above; an unknown or already held user leaves the current user
    // untouched.
    if (named) std::memset(g_pCurrentUser + urec::kUserName, 0, urec::kNameSize);
    return st;
  }
  std::memcpy(g_pCurrentUser, m_pRecord, urec::kSize);
  return 0;
}

int UserTable::UnlockUser() {
  if (Open(0, 0, 0) != 0) return 1;
  int st = Find(g_pCurrentUser);
  if (st == TK_OK) {
    (void)SaveCopy();
    // Releasing a record that nobody holds is reported as ST_INTERNAL.
    st = IsLocked() ? Unlock() : ST_INTERNAL;
  }
  (void)Close();
  return st;
}

int UserTable::ClearInUse() {
  if (Open(0, 0, 0) != 0) return 1;
  int st = Find(g_pCurrentUser);
  // When the mark is already clear, nothing is written and the current user is not refreshed.
  if (st == TK_OK && m_pRecord[urec::kInUse] != 0) {
    (void)SaveCopy();
    // Starts from the record just read, so the update does not write back stale fields from the
    // current user's older copy.
    std::memcpy(g_pCurrentUser, m_pRecord, urec::kSize);
    g_pCurrentUser[urec::kInUse] = 0;
    st = Update(g_pCurrentUser);
  }
  (void)Close();
  return st;
}

int UserTable::IsInUse() {
  if (Find(g_pCurrentUser) != TK_OK) return 0;
  return m_pRecord[urec::kInUse];
}

// Unlike ClearInUse, this does not open the table itself, so it must already be open.
int UserTable::SetInUse() {
  if (Find(g_pCurrentUser) != TK_OK) return 0;
  (void)SaveCopy();
  std::memcpy(g_pCurrentUser, m_pRecord, urec::kSize);
  g_pCurrentUser[urec::kInUse] = 1;
  return Update(g_pCurrentUser);
}

int cfg_load_user(const char* name) {
  const int global = cfg_load_global();
  // A failed global configuration returns before the table object is made and without the
  // err_fatal call below.
  if (global != 0) return global;
  UserTable users;
  const int st = users.LoadUser(name);
  if (st != 0) err_fatal(static_cast<std::uint16_t>(st), "User config load error");
  return st;
}
