// The library table classes.
#include "libport/tables.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "services/config.h"
#include "services/dbtable.h"

namespace {

// Gives the general table class what it needs to know about each library layout: where the file
// lies, how a key is cut from a record, where a record set starts and when two records share a
// key. MakeFileName leaves the path in m_szPath, BuildKey follows m_nKey, PrepareFilter fills
// m_pFilter, and IsSameKey compares m_pRecord with m_pSaved under m_nCompareKey. The key buffers
// are static and shared by all objects of a class, so a pointer from BuildKey holds its key only
// until the next BuildKey call on that class.
constexpr std::array<const char*, 3> kPrefix = {"OP", "NO", "MN"};

// The classes' static key buffers, each as long as the class's longest key.
std::uint8_t g_libraryKey[2 + lib::kNameSize];
// Sized for key 0, the kind byte and the name, 33 bytes; the part key needs only the first 22.
std::uint8_t g_xrefKey[1 + xref::kNameSize];
// The name and the second key byte, 33 bytes.
std::uint8_t g_mdbKey[mdb::kNameSize + 1];
std::uint8_t g_mntTimeKey[1];
std::uint8_t g_mntTaskKey[mnt_task::kNameSize];

const char* Text(const std::uint8_t* rec, std::size_t offset) { return reinterpret_cast<const char*>(rec + offset); }

// The record's name as a bounded text.
std::string NameOf(const std::uint8_t* rec, std::size_t offset, std::size_t size) {
  return std::string(Text(rec, offset), bytes::text_len(Text(rec, offset), size));
}

}  // namespace

// `lock_byte` is the offset of the lock mark in the record, or kNoLock for a layout without one.
LibTable::LibTable(std::uint8_t table, std::int16_t length, int lock_byte) : m_nLockByte(lock_byte) {
  InitTable(table, length);
}

int LibTable::IsLocked() { return m_nLockByte == kNoLock ? 1 : (m_pRecord[m_nLockByte] != 0 ? 1 : 0); }
// The mark does not say who set it, so a locked record counts as locked by the caller too.
int LibTable::IsLockedByMe() { return IsLocked(); }
int LibTable::CanAccess() { return 1; }

// Changes only the record in memory; the file sees the mark when the record is written.
void LibTable::SetLock() {
  if (m_nLockByte != kNoLock) m_pRecord[m_nLockByte] = 1;
}

void LibTable::ClearLock() {
  if (m_nLockByte != kNoLock) m_pRecord[m_nLockByte] = 0;
}

// The comparison ends at the first NUL or after `size` bytes, so a full field is handled and bytes
// behind a NUL do not count. BuildKey, by contrast, copies the whole field width, those bytes
// included.
bool LibTable::SameText(std::size_t offset, std::size_t size) const {
  return std::strncmp(Text(m_pRecord, offset), Text(m_pSaved, offset), size) == 0;
}

void LibTable::DataPath(const char* dir, const char* name) {
  const char* path = nullptr;
  SetPath(path_data(dir, name, "", &path) == 0 ? path : "");
}

// Accepts either case and turns the letter into a number from 0: "d" gives 3. An empty `drive`, a
// character outside A to Z or a failure of path_drive leaves an empty path.
void LibTable::DrivePath(const std::string& drive, const std::string& dir, const char* name) {
  // toupper is defined only for unsigned char values and EOF, hence the inner cast.
  const char letter = drive.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
  const char* path = nullptr;
  const bool ok = letter >= 'A' && letter <= 'Z' &&
                  path_drive(static_cast<std::uint8_t>(letter - 'A'), dir.c_str(), name, "", &path) == 0;
  SetPath(ok ? path : "");
}

// ---------------------------------------------------------------------------------------------

LibraryTable::LibraryTable() : LibTable(6, lib::kLength, lib::kLock) {
  // Starts on the key that puts the filter bytes before the name, so records with the same filter
  // bytes lie together, sorted by name.
  m_nKey = 1;
  m_nFilterMode = 1;
  m_nFilterFlag = 0;
}

void LibraryTable::MakeFileName() {
  if (m_nLocation == 0) return DataPath("LIB", "LIBRARY.DAT");
  if (m_nLocation == 2) return DataPath("TMP", "LIBRARY.DAT");
  DrivePath(m_strDrive, m_strDir, "LIBRARY.DAT");
}

int LibraryTable::IsSameKey() { return m_nCompareKey == 0 && SameText(lib::kName, lib::kNameSize) ? 1 : 0; }

// Key 0 is the 22-byte name. Key 1 is 24 bytes: filter bytes 3 and 1 with name "B" give 3, 1, 'B'
// and the rest of the name field.
const std::uint8_t* LibraryTable::BuildKey(const std::uint8_t* record) {
  if (m_nKey == 0) {
    std::memcpy(g_libraryKey, record + lib::kName, lib::kNameSize);
  } else if (m_nKey == 1) {
    g_libraryKey[0] = record[lib::kFilter1];
    g_libraryKey[1] = record[lib::kFilter2];
    std::memcpy(g_libraryKey + 2, record + lib::kName, lib::kNameSize);
  }
  return g_libraryKey;
}

const char* LibraryTable::GetName() { return Text(m_pRecord, lib::kName); }

// A name of zero bytes sorts before any other, so this is the lowest key under the two filter
// bytes.
void LibraryTable::PrepareFilter() {
  m_pFilter[lib::kFilter1] = m_nFilter1;
  m_pFilter[lib::kFilter2] = m_nFilter2;
  std::memset(m_pFilter + lib::kName, 0, lib::kNameSize);
}

// Fills the filter again first, so changes to m_nFilter1 and m_nFilter2 take effect with the new
// set.
int LibraryTable::Requery() {
  PrepareFilter();
  return DbTable::Requery();
}

// Walks the set from its first record and so moves the current record; any nonzero status ends the
// walk. A null text counts as an empty one, which matches every name.
void LibraryTable::ListNames(int mode, const char* text, std::FILE* out) {
  const std::string wanted = text != nullptr ? text : "";
  for (int st = MoveFirst(); st == 0; st = MoveNext()) {
    const std::string name = NameOf(m_pRecord, lib::kName, lib::kNameSize);
    // For "AB", the name "ABC" gives 0 and is listed in both modes, "XAB" gives 1 and is listed
    // only in mode 2.
    const std::size_t at = name.find(wanted);
    if ((mode == 1 && at == 0) || (mode == 2 && at != std::string::npos)) std::fprintf(out, "%s\n", name.c_str());
  }
}

// ---------------------------------------------------------------------------------------------

XrefTable::XrefTable() : LibTable(7, xref::kLength, xref::kLock) {}

void XrefTable::MakeFileName() { DataPath(m_nLocation == 1 ? "TMP" : "LIB", "XREF.DAT"); }

int XrefTable::IsSameKey() {
  if (m_nCompareKey == 0) return SameText(xref::kName, xref::kNameSize) ? 1 : 0;
  if (m_nCompareKey == 1) return SameText(xref::kPart, xref::kPartSize) ? 1 : 0;
  return 0;
}

// Key 0 is the kind byte followed by the name, so records sort by kind first. Key 1 is the part
// name alone; the buffer's bytes after the first 22 then still hold an earlier key and are not
// part of it.
const std::uint8_t* XrefTable::BuildKey(const std::uint8_t* record) {
  if (m_nKey == 0) {
    g_xrefKey[0] = record[xref::kKind];
    std::memcpy(g_xrefKey + 1, record + xref::kName, xref::kNameSize);
  } else if (m_nKey == 1) {
    std::memcpy(g_xrefKey, record + xref::kPart, xref::kPartSize);
  }
  return g_xrefKey;
}

const char* XrefTable::GetName() { return Text(m_pRecord, xref::kName); }

// A zero first byte makes a text field empty. A filter mode other than 1, 2 or 3 leaves kind 0,
// the same as mode 2.
void XrefTable::PrepareFilter() {
  m_pFilter[xref::kKind] = 0;
  m_pFilter[xref::kName] = 0;
  m_pFilter[xref::kPart] = 0;
  if (m_nFilterMode == 1) m_pFilter[xref::kKind] = 2;
  if (m_nFilterMode == 2) m_pFilter[xref::kKind] = 0;
  if (m_nFilterMode == 3) m_pFilter[xref::kKind] = 1;
}

// ---------------------------------------------------------------------------------------------

MdbTable::MdbTable() : LibTable(14, mdb::kLength, kNoLock) {}

void MdbTable::MakeFileName() {
  char name[16];
  // Prefix 1 gives "NOMDB_TB.DAT", 12 characters and the NUL in 16 bytes. A prefix beyond the
  // table falls back to "OP" instead of reading past it.
  std::snprintf(name, sizeof name, "%2sMDB_TB.DAT", kPrefix[m_nPrefix < kPrefix.size() ? m_nPrefix : 0]);
  if (m_bOtherDrive != 0) return DrivePath(m_strDrive, m_strDir, name);
  DataPath("LIB", name);
}

int MdbTable::IsSameKey() { return m_nCompareKey == 0 && SameText(mdb::kName, mdb::kNameSize) ? 1 : 0; }

// The second byte follows the full name field, so it orders records only where the 32 name bytes
// are equal.
const std::uint8_t* MdbTable::BuildKey(const std::uint8_t* record) {
  if (m_nKey == 0) {
    std::memcpy(g_mdbKey, record + mdb::kName, mdb::kNameSize);
    g_mdbKey[mdb::kNameSize] = record[mdb::kSecond];
  }
  return g_mdbKey;
}

const char* MdbTable::GetName() { return nullptr; }

// The set is to start at m_szFilterName, with the lowest second byte so that no record of that
// name comes before it.
void MdbTable::PrepareFilter() {
  bytes::put_text(reinterpret_cast<char*>(m_pFilter + mdb::kName), mdb::kNameSize - 1, m_szFilterName);
  m_pFilter[mdb::kSecond] = 0;
}

// ---------------------------------------------------------------------------------------------

MntTimeTable::MntTimeTable() : LibTable(15, mnt_time::kLength, kNoLock) {}

void MntTimeTable::MakeFileName() { DataPath("LIB", "MNT_TIME.DAT"); }

// The key is a single number, not text, so the bytes are compared directly and 0 is a value like
// any other.
int MntTimeTable::IsSameKey() {
  return m_nCompareKey == 0 && m_pRecord[mnt_time::kNumber] == m_pSaved[mnt_time::kNumber] ? 1 : 0;
}

const std::uint8_t* MntTimeTable::BuildKey(const std::uint8_t* record) {
  if (m_nKey == 0) g_mntTimeKey[0] = record[mnt_time::kNumber];
  return g_mntTimeKey;
}

const char* MntTimeTable::GetName() { return Text(m_pRecord, mnt_time::kName); }

// 0 is the lowest number a byte can hold, so no record sorts before the filter.
void MntTimeTable::PrepareFilter() { m_pFilter[mnt_time::kNumber] = 0; }

// ---------------------------------------------------------------------------------------------

MntTaskTable::MntTaskTable() : LibTable(16, mnt_task::kLength, kNoLock) {}

void MntTaskTable::MakeFileName() { DataPath("LIB", "MNT_TASK.DAT"); }

int MntTaskTable::IsSameKey() { return m_nCompareKey == 0 && SameText(mnt_task::kName, mnt_task::kNameSize) ? 1 : 0; }

// The key is the name field at its full width of 32 bytes, so a name without a NUL is kept whole.
const std::uint8_t* MntTaskTable::BuildKey(const std::uint8_t* record) {
  if (m_nKey == 0) std::memcpy(g_mntTaskKey, record + mnt_task::kName, mnt_task::kNameSize);
  return g_mntTaskKey;
}

const char* MntTaskTable::GetName() { return Text(m_pRecord, mnt_task::kName); }

void MntTaskTable::PrepareFilter() { m_pFilter[mnt_task::kName] = 0; }
