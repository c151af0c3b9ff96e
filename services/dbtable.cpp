// DbTable over the table library.
#include "services/dbtable.h"

#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "platform/mfc/afxwin.h"
#include "platform/tblkeep/tblkeep.h"
#include "services/errors.h"

namespace {

// Wraps one table's handle, its key and filter settings and its three record buffers around the
// table library. InitTable comes first, then Open, since the finds, moves and writes use the
// buffers and the handle. Finds and moves load m_pRecord; SaveCopy keeps a copy whose key Update,
// Delete, Lock and Unlock use to find the stored record again before they write. Mode 1 makes Find
// and FindExt search the record set instead of the key.
constexpr int kRecordSet = 1;

int MoveStatus(int tk) {
  if (tk == TK_OK) return ST_OK;
  return tk == TK_END_OF_SET ? ST_NOT_FOUND : tk;
}

}  // namespace

DbTable::~DbTable() = default;

// One zeroed block holds the three buffers: with length 100 it has 300 bytes, the record at 0, the
// filter at 100 and the saved copy at 200. A negative length counts as 0.
void DbTable::InitTable(std::uint8_t table, std::int16_t length) {
  m_nTable = table;
  m_nRecLen = length;
  m_nRecLen2 = length;
  const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
  m_buffers = std::make_unique<std::uint8_t[]>(3 * n);
  m_pRecord = m_buffers.get();
  m_pFilter = m_pRecord + n;
  m_pSaved = m_pFilter + n;
}

void DbTable::SetPath(const char* path) { bytes::put_text(m_szPath, kPathSize - 1, path != nullptr ? path : ""); }

int DbTable::Open(int mode, int w1, int w2) {
  m_nOpenMode = static_cast<std::int16_t>(mode);
  // The derived class must fill m_szPath before DB_OPEN reads it.
  MakeFileName();
  const std::int16_t st = DB_OPEN(m_nTable, m_szPath, m_nOpenMode, m_nRecLen, m_nRecLen2, &m_hTable,
                                  static_cast<std::int16_t>(w1), static_cast<std::int16_t>(w2));
  if (st != TK_OK) {
    char text[24];
    std::snprintf(text, sizeof text, "OPERR=<%d>", st);
    AfxMessageBox(text, MB_OK);
    return 1;
  }
  if (mode == kRecordSet) (void)Requery();
  m_bModified = 1;
  return 0;
}

int DbTable::Close() {
  const int st = DB_CLOSE(m_hTable);
  m_hTable = 0;
  return st;
}

int DbTable::Find(const std::uint8_t* keyRecord) {
  // The record set search takes the whole key record, the keyed one only the key that BuildKey
  // makes for m_nKey.
  if (m_nOpenMode == kRecordSet) return SP_FIND(m_hTable, keyRecord, m_pRecord);
  return DB_FIND(m_hTable, BuildKey(keyRecord), m_pRecord);
}

int DbTable::FindExt(const std::uint8_t* keyRecord, int n) {
  if (m_nOpenMode == kRecordSet) return SP_FIND(m_hTable, keyRecord, m_pRecord);
  return DB_EXTFIND(m_hTable, BuildKey(keyRecord), m_pRecord, static_cast<std::int16_t>(n));
}

int DbTable::AddNew(const std::uint8_t* record) {
  const int st = DB_ADDNEW(m_hTable, record);
  m_bModified = 1;
  return st;
}

// Loads the stored record over m_pRecord and makes it the record found last, the one DB_UPDATE
// then writes. Unsaved edits in m_pRecord are lost.
int DbTable::FindSaved() { return DB_FIND(m_hTable, BuildKey(m_pSaved), m_pRecord); }

// The new contents must be in a buffer other than m_pRecord, because FindSaved overwrites that one
// first. The saved copy is not refreshed, so after a key change SaveCopy is needed before the next
// Update.
int DbTable::Update(const std::uint8_t* record) {
  m_bModified = 1;
  const int found = FindSaved();
  if (found != TK_OK) return found;
  const int st = DB_UPDATE(m_hTable, record);
  if (st == TK_OK) std::memmove(m_pRecord, record, static_cast<std::size_t>(m_nRecLen));
  return st;
}

int DbTable::Delete(const std::uint8_t*) {
  const int found = FindSaved();
  if (found != TK_OK) return found;
  return DB_DELETE(m_hTable, m_pRecord);
}

int DbTable::DeleteCurrent() {
  if (!IsLockedByMe()) return ST_INTERNAL;
  return DB_DELETE(m_hTable, m_pRecord);
}

// A hit replaces the current record, so this is more than a test.
int DbTable::Exists(const std::uint8_t* keyRecord) {
  return DB_FIND(m_hTable, BuildKey(keyRecord), m_pRecord) == TK_OK ? 1 : 0;
}

std::uint8_t* DbTable::SaveCopy() {
  std::memcpy(m_pSaved, m_pRecord, static_cast<std::size_t>(m_nRecLen));
  return m_pSaved;
}

std::uint8_t* DbTable::GetSavedCopy() { return m_pSaved; }

int DbTable::BeginAtomic(bool* own) {
  const int st = DB_BEGINTRANS(m_hTable);
  *own = st == TK_OK;
  // TK_TRANSACTION means that a group is already open: the work joins it, and *own stays false so
  // that EndAtomic leaves the commit to the caller.
  return st == TK_OK || st == TK_TRANSACTION ? 0 : st;
}

int DbTable::EndAtomic(bool own, int status) {
  if (!own) return status;
  // Commits even after failed work, so that the transaction does not stay open. The work's own
  // failure takes precedence over a failed commit.
  const int committed = DB_COMMITTRANS(m_hTable);
  return status == 0 && committed != TK_OK ? committed : status;
}

int DbTable::Lock() {
  // Looks only at the copy in memory, which refuses a known lock without a transaction; the check
  // that decides follows below on the stored record.
  if (IsLocked()) return ST_ACCESS_DENIED;
  const int checked = CheckRecord();
  if (checked != 0) return checked;
  return Atomically([this] {
    const int found = FindSaved();
    if (found != TK_OK) return found;
    if (IsLocked()) return ST_ACCESS_DENIED;  // marked by another program since it was read
    SetLock();
    // The cast gives all returns of the lambda the type int, as its deduced return type requires.
    return static_cast<int>(DB_UPDATE(m_hTable, m_pRecord));
  });
}

int DbTable::Unlock() {
  if (!IsLockedByMe()) return ST_INTERNAL;
  return Atomically([this] {
    const int found = FindSaved();
    if (found != TK_OK) return found;
    if (!IsLockedByMe()) return ST_INTERNAL;  // freed or taken by another program since it was read
    ClearLock();
    // Whatever the write's failure status was, the caller gets ST_NETWORK_LOCK.
    return DB_UPDATE(m_hTable, m_pRecord) != TK_OK ? ST_NETWORK_LOCK : ST_OK;
  });
}

// The default accepts every record; a nonzero result from an override ends Lock before anything is
// written.
int DbTable::CheckRecord() { return 0; }

int DbTable::Requery() {
  PrepareFilter();
  (void)DB_SETKEYFILTER(m_hTable, m_nKey, m_nFilterMode, m_nCompareKey, m_nFilterFlag, m_pFilter);
  const int st = DB_REQUERY(m_hTable);
  m_bModified = 1;
  return st != TK_OK ? 1 : 0;
}

int DbTable::Refilter() { return Requery(); }

int DbTable::SetKeyFilter() {
  PrepareFilter();
  (void)DB_SETKEYFILTER(m_hTable, m_nKey, m_nFilterMode, m_nCompareKey, m_nFilterFlag, m_pFilter);
  return 0;
}

int DbTable::MoveFirst() { return MoveStatus(SP_MOVEFIRST(m_hTable, m_pRecord)); }
int DbTable::MoveNext() { return MoveStatus(SP_MOVENEXT(m_hTable, m_pRecord)); }
int DbTable::MovePrev() { return ST_NOT_FOUND; }
int DbTable::MoveLast() { return ST_NOT_FOUND; }

// With two records left, Skip(3) loads both and gives ST_NOT_FOUND on the third move.
int DbTable::Skip(std::int32_t n) {
  if (n < 0) return ST_NOT_FOUND;
  for (std::int32_t i = 0; i < n; ++i) {
    const int st = MoveNext();
    if (st != ST_OK) return st;
  }
  return ST_OK;
}

// Moves through the set itself, so the caller's position and current record are lost.
int DbTable::CountRecords(std::int16_t* mine) {
  int count = 0;
  std::int16_t locked = 0;
  for (int st = MoveFirst(); st == ST_OK; st = MoveNext()) {
    ++count;
    if (IsLockedByMe()) ++locked;
  }
  if (mine != nullptr) *mine = locked;
  return count;
}

int DbTable::SetCompareKey(int key) {
  m_nCompareKey = static_cast<std::int16_t>(key);
  return 0;
}

int DbTable::SetFilterMode(int mode) {
  m_nFilterMode = static_cast<std::int16_t>(mode);
  return 0;
}

int DbTable::SetSortMode(int mode) { return DB_SETSORTMODE(m_hTable, static_cast<std::int16_t>(mode)); }

int DbTable::BeginTrans() { return DB_BEGINTRANS(m_hTable); }
int DbTable::CommitTrans() { return DB_COMMITTRANS(m_hTable); }
