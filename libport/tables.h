// The converter's table classes over DbTable, one per record layout of the six library files.
// Records are the DOS edition's byte images, copied whole; only the bytes named here are read.
//
// LIBRARY.DAT, 90 bytes (table 6)           XREF.DAT, 58 bytes (table 7)
//   OFFSET SIZE FIELD                          OFFSET SIZE FIELD
//   64     1    first filter byte             0      1    kind (filter modes 1, 2, 3: 2, 0, 1)
//   65     1    second filter byte            3      1    lock mark (1 locked)
//   67     1    lock mark (1 locked)          4      32   name
//   68     22   name                          36     22   part name
// ..MDB_TB.DAT, 172 bytes (table 14)        MNT_TIME.DAT, 38 bytes (15)   MNT_TASK.DAT, 418 (16)
//   0      32   name                          0      1    number           0      32   name
//   32     1    second key byte               2      36   name
// Names are texts of their field's width; a field may be full without its NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "services/dbtable.h"

namespace lib {
constexpr std::int16_t kLength = 90;
constexpr std::size_t kFilter1 = 64;
constexpr std::size_t kFilter2 = 65;
constexpr std::size_t kLock = 67;
constexpr std::size_t kName = 68;
constexpr std::size_t kNameSize = 22;
}  // namespace lib
namespace xref {
constexpr std::int16_t kLength = 58;
constexpr std::size_t kKind = 0;
constexpr std::size_t kLock = 3;
constexpr std::size_t kName = 4;
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kPart = 36;
constexpr std::size_t kPartSize = 22;
}  // namespace xref
namespace mdb {
constexpr std::int16_t kLength = 172;
constexpr std::size_t kName = 0;
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kSecond = 32;
}  // namespace mdb
namespace mnt_time {
constexpr std::int16_t kLength = 38;
constexpr std::size_t kNumber = 0;
constexpr std::size_t kName = 2;
constexpr std::size_t kNameSize = 36;
}  // namespace mnt_time
namespace mnt_task {
constexpr std::int16_t kLength = 418;
constexpr std::size_t kName = 0;
constexpr std::size_t kNameSize = 32;
}  // namespace mnt_task
static_assert(lib::kName + lib::kNameSize == lib::kLength);
static_assert(xref::kPart + xref::kPartSize == xref::kLength);
static_assert(mnt_time::kName + mnt_time::kNameSize == mnt_time::kLength);

// What the five classes share: a lock byte (or none: then every record counts as locked, by
// me too, and locks change nothing), access for everybody, and the saved copy.
class LibTable : public DbTable {
 public:
  int IsLocked() override;
  int CanAccess() override;
  int IsLockedByMe() override;
  void SetLock() override;
  void ClearLock() override;

 protected:
  static constexpr int kNoLock = -1;
  LibTable(std::uint8_t table, std::int16_t length, int lock_byte);
  ~LibTable() = default;
  // A text field of the current and the saved record: equal, case-sensitive.
  bool SameText(std::size_t offset, std::size_t size) const;
  // path_data(dir, name) into m_szPath ("" when it does not fit).
  void DataPath(const char* dir, const char* name);
  // path_drive(drive letter of `drive`, dir, name) into m_szPath.
  void DrivePath(const std::string& drive, const std::string& dir, const char* name);

 private:
  int m_nLockByte;
};

class LibraryTable : public LibTable {
 public:
  LibraryTable();
  ~LibraryTable() = default;
  void MakeFileName() override;
  int IsSameKey() override;
  const std::uint8_t* BuildKey(const std::uint8_t* record) override;
  const char* GetName() override;
  void PrepareFilter() override;
  int Requery();
  // Writes "name\n" of each record of the set whose name begins with (mode 1) or contains
  // (mode 2) the text.
  void ListNames(int mode, const char* text, std::FILE* out);
  void ListNamesBeginning(const char* text, std::FILE* out) { ListNames(1, text, out); }
  void ListNamesContaining(const char* text, std::FILE* out) { ListNames(2, text, out); }

  std::uint8_t m_nLocation = 0;  // 0 LIB, 2 TMP of the data directory, else drive and directory
  std::uint8_t m_nFilter1 = 3;
  std::uint8_t m_nFilter2 = 1;
  std::string m_strDrive;
  std::string m_strDir;
};

class XrefTable : public LibTable {
 public:
  XrefTable();
  ~XrefTable() = default;
  void MakeFileName() override;
  int IsSameKey() override;
  const std::uint8_t* BuildKey(const std::uint8_t* record) override;
  const char* GetName() override;
  void PrepareFilter() override;

  std::uint8_t m_nLocation = 0;  // 1 TMP of the data directory, else LIB
};

class MdbTable : public LibTable {
 public:
  MdbTable();
  ~MdbTable() = default;
  void MakeFileName() override;
  int IsSameKey() override;
  const std::uint8_t* BuildKey(const std::uint8_t* record) override;
  const char* GetName() override;  // none: null
  void PrepareFilter() override;

  std::uint8_t m_nPrefix = 0;  // 0 "OP", 1 "NO", 2 "MN"
  char m_szFilterName[mdb::kNameSize] = {};
  std::int16_t m_bOtherDrive = 0;
  std::string m_strDrive;
  std::string m_strDir;
};

class MntTimeTable : public LibTable {
 public:
  MntTimeTable();
  ~MntTimeTable() = default;
  void MakeFileName() override;
  int IsSameKey() override;
  const std::uint8_t* BuildKey(const std::uint8_t* record) override;
  const char* GetName() override;
  void PrepareFilter() override;
};

class MntTaskTable : public LibTable {
 public:
  MntTaskTable();
  ~MntTaskTable() = default;
  void MakeFileName() override;
  int IsSameKey() override;
  const std::uint8_t* BuildKey(const std::uint8_t* record) override;
  const char* GetName() override;
  void PrepareFilter() override;
};
