// The library table classes: file names, keys, filters, names and lock marks.
#include "libport/tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "libport/tests/libport_fixture.h"
#include "platform/tblkeep/tblkeep.h"
#include "services/errors.h"

namespace {

using testing_libport::Converter;
using testing_libport::Rec;
using testing_libport::Record;

using Tables = Converter;

// The same location number means different directories by class: 1 is drive and directory under
// TVEX for LibraryTable, but DATA\TMP for XrefTable. MdbTable takes its file name from m_nPrefix
// (1 gives NOMDB_TB, 2 gives MNMDB_TB) and leaves drive C when m_bOtherDrive is set.
TEST_F(Tables, FileNamesFollowTheLocation) {
  LibraryTable lib0;
  LibraryTable lib2;
  lib2.m_nLocation = 2;
  LibraryTable lib1;
  lib1.m_nLocation = 1;
  // A bare lower-case letter must become "D:", while the "E:" given below already has its colon;
  // both have to yield a well-formed path.
  lib1.m_strDrive = "d";
  lib1.m_strDir = "LIB";
  XrefTable xref;
  XrefTable xref_tmp;
  xref_tmp.m_nLocation = 1;
  MdbTable nomdb;
  nomdb.m_nPrefix = 1;
  MdbTable other;
  other.m_nPrefix = 2;
  other.m_bOtherDrive = 1;
  other.m_strDrive = "E:";
  other.m_strDir = "LIB";
  MntTimeTable time;
  MntTaskTable task;
  struct Case {
    DbTable* table;
    const char* path;
  };
  const Case cases[] = {
      {&lib0, "C:\\DATA\\LIB\\LIBRARY.DAT"}, {&lib2, "C:\\DATA\\TMP\\LIBRARY.DAT"},
      {&lib1, "D:\\TVEX\\LIB\\LIBRARY.DAT"}, {&xref, "C:\\DATA\\LIB\\XREF.DAT"},
      {&xref_tmp, "C:\\DATA\\TMP\\XREF.DAT"}, {&nomdb, "C:\\DATA\\LIB\\NOMDB_TB.DAT"},
      {&other, "E:\\TVEX\\LIB\\MNMDB_TB.DAT"}, {&time, "C:\\DATA\\LIB\\MNT_TIME.DAT"},
      {&task, "C:\\DATA\\LIB\\MNT_TASK.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    c.table->MakeFileName();
    EXPECT_STREQ(c.table->m_szPath, c.path);
  }
  // Opening creates the table where the name says.
  ASSERT_EQ(lib2.Open(1, 0, 0), 0);
  EXPECT_TRUE(Exists("c/DATA/TMP/LIBRARY.DAT"));
  EXPECT_EQ(lib2.Close(), TK_OK);
  ASSERT_EQ(nomdb.Open(1, 0, 0), 0);
  EXPECT_TRUE(Exists("c/DATA/LIB/NOMDB_TB.DAT"));
  EXPECT_EQ(nomdb.Close(), TK_OK);
}

TEST_F(Tables, KeysAndFilters) {
  // 90 bytes filled with 0xAA, with the name at offset 68 in a field of 22. The fill makes a key
  // taken from the wrong offset show up.
  Record libr = Rec(90, 0xAA, 68, "RES-1", 22);
  libr[64] = 4;
  libr[65] = 5;
  LibraryTable lib;
  // The default key is bytes 64 and 65 followed by the name: 2 + 5 + 1 for the NUL makes the 8
  // bytes compared. Key 0 is the name alone.
  EXPECT_EQ(std::memcmp(lib.BuildKey(libr.data()), "\x04\x05RES-1\0", 8), 0);
  lib.m_nKey = 0;
  EXPECT_EQ(std::memcmp(lib.BuildKey(libr.data()), "RES-1\0", 6), 0);
  lib.m_nKey = 7;  // unknown: the buffer stays
  // The record passed in is named OTHER, yet RES-1 from the call before is still there: the result
  // lives in a buffer the table reuses from call to call.
  EXPECT_EQ(std::memcmp(lib.BuildKey(Rec(90, 0, 68, "OTHER", 22).data()), "RES-1\0", 6), 0);
  lib.PrepareFilter();
  EXPECT_EQ(lib.m_pFilter[64], 3);
  EXPECT_EQ(lib.m_pFilter[65], 1);
  EXPECT_EQ(lib.m_pFilter[68], 0);

  Record x = Rec(58, 0xBB, 4, "ALT", 32);
  x[0] = 2;
  bytes::put_text(reinterpret_cast<char*>(x.data() + 36), 21, "RES-1");
  XrefTable xref;
  // The literal is split because A is a hex digit: written in one piece, the escape would run on
  // into "ALT".
  EXPECT_EQ(std::memcmp(xref.BuildKey(x.data()), "\x02" "ALT\0", 5), 0);
  xref.m_nKey = 1;
  EXPECT_EQ(std::memcmp(xref.BuildKey(x.data()), "RES-1\0", 6), 0);
  struct Case {
    int mode;
    std::uint8_t kind;
  };
  // Filter mode and kind byte are not the same number: mode 1 gives kind 2, mode 2 gives 0, mode 3
  // gives 1, and mode 0 gives 0.
  for (const Case& c : {Case{1, 2}, Case{2, 0}, Case{3, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.mode);
    // The 0xEE fill shows which bytes PrepareFilter writes: a 0 at 0, 4 or 36 was really stored,
    // and byte 1 keeps its fill.
    std::memset(xref.m_pFilter, 0xEE, 58);
    xref.m_nFilterMode = static_cast<std::int16_t>(c.mode);
    xref.PrepareFilter();
    EXPECT_EQ(xref.m_pFilter[0], c.kind);
    EXPECT_EQ(xref.m_pFilter[4], 0);
    EXPECT_EQ(xref.m_pFilter[36], 0);
    EXPECT_EQ(xref.m_pFilter[1], 0xEE);
  }

  Record m = Rec(172, 0xCC, 0, "TABLE 1", 32);
  m[32] = 9;
  MdbTable mdb;
  // The key is the first 33 bytes of the record: the 32-byte name field and the byte after it,
  // here 9.
  EXPECT_EQ(std::memcmp(mdb.BuildKey(m.data()), m.data(), 33), 0);
  // This table gives no name, so callers of GetName must expect null.
  EXPECT_EQ(mdb.GetName(), nullptr);
  bytes::put_text(mdb.m_szFilterName, 31, "TAB");
  mdb.PrepareFilter();
  EXPECT_STREQ(reinterpret_cast<const char*>(mdb.m_pFilter), "TAB");
  EXPECT_EQ(mdb.m_pFilter[32], 0);

  MntTimeTable time;
  // The key starts at byte 0, which holds the fill 0x11, and not at the text at offset 2.
  EXPECT_EQ(*time.BuildKey(Rec(38, 0x11, 2, "T", 36).data()), 0x11);
  MntTaskTable task;
  EXPECT_EQ(std::memcmp(task.BuildKey(Rec(418, 0, 0, "TASK", 32).data()), "TASK\0", 5), 0);
}

TEST_F(Tables, SameKeysNamesAndLocks) {
  LibraryTable lib;
  std::memcpy(lib.m_pRecord, Rec(90, 0, 68, "RES-1", 22).data(), 90);
  // IsSameKey compares the current record with this copy, so the copy must be taken before the
  // record is changed.
  lib.SaveCopy();
  lib.m_pRecord[0] = 2;  // not a key byte
  EXPECT_EQ(lib.IsSameKey(), 1);
  lib.m_pRecord[68] = 'r';  // case counts
  EXPECT_EQ(lib.IsSameKey(), 0);
  EXPECT_STREQ(lib.GetName(), "rES-1");
  lib.m_nCompareKey = 1;
  // Compare key 1 covers the name as well, so the changed letter still counts.
  EXPECT_EQ(lib.IsSameKey(), 0);

  XrefTable xref;
  std::memcpy(xref.m_pRecord, Rec(58, 0, 4, "ALT", 32).data(), 58);
  bytes::put_text(reinterpret_cast<char*>(xref.m_pRecord + 36), 21, "P1");
  xref.SaveCopy();
  xref.m_pRecord[36] = 'Q';
  // Only the field at 36 went from "P1" to "Q1". Compare key 0 ignores it; compare key 1 looks at
  // it.
  EXPECT_EQ(xref.IsSameKey(), 1);
  xref.m_nCompareKey = 1;
  EXPECT_EQ(xref.IsSameKey(), 0);

  // Lock marks: byte 67 of LIBRARY, byte 3 of XREF; none in the others.
  EXPECT_EQ(lib.IsLocked(), 0);
  lib.SetLock();
  EXPECT_EQ(lib.m_pRecord[67], 1);
  EXPECT_EQ(lib.IsLockedByMe(), 1);
  lib.ClearLock();
  EXPECT_EQ(lib.m_pRecord[67], 0);
  xref.SetLock();
  EXPECT_EQ(xref.m_pRecord[3], 1);
  MdbTable mdb;
  // A table without a lock mark answers 1 to both questions although Lock is refused, so these
  // answers do not show that a lock was obtained.
  EXPECT_EQ(mdb.IsLocked(), 1);
  EXPECT_EQ(mdb.IsLockedByMe(), 1);
  EXPECT_EQ(mdb.Lock(), ST_ACCESS_DENIED);
  EXPECT_EQ(mdb.CanAccess(), 1);
  std::memset(mdb.m_pRecord, 0, 172);
  mdb.SetLock();
  // The whole record is compared with zeros, so a mark written at any offset would be noticed.
  EXPECT_EQ(std::vector<std::uint8_t>(mdb.m_pRecord, mdb.m_pRecord + 172), std::vector<std::uint8_t>(172, 0));
}

TEST_F(Tables, ListNamesWalksTheRecordSet) {
  LibraryTable lib;
  lib.m_nFilterMode = 0;
  ASSERT_EQ(lib.Open(1, 0, 0), 0);
  for (const char* name : {"RES-10", "CAP-1", "RES-2", "XRES"}) {
    Record r = Rec(90, 0, 68, name, 22);
    // Bytes 64 and 65 get 3 and 1, the values PrepareFilter puts into the filter for this table.
    r[64] = 3;
    r[65] = 1;
    ASSERT_EQ(lib.AddNew(r.data()), TK_OK);
  }
  struct Case {
    int mode;
    const char* text;
    const char* out;
  };
  // Names come out in character order whatever the order of adding, so RES-10 precedes RES-2. XRES
  // contains RES but does not begin with it, and an empty text matches every name.
  for (const Case& c : {Case{1, "RES", "RES-10\nRES-2\n"}, Case{2, "RES", "RES-10\nRES-2\nXRES\n"},
                        Case{1, "", "CAP-1\nRES-10\nRES-2\nXRES\n"}}) {
    SCOPED_TRACE(c.text);
    char buf[128] = {};
    std::FILE* out = fmemopen(buf, sizeof buf, "w");
    ASSERT_NE(out, nullptr);
    if (c.mode == 1) lib.ListNamesBeginning(c.text, out);
    if (c.mode == 2) lib.ListNamesContaining(c.text, out);
    // Closing flushes the stream into buf; compared any earlier, the text might not be there yet.
    std::fclose(out);
    EXPECT_STREQ(buf, c.out);
  }
  EXPECT_EQ(lib.Close(), TK_OK);
}

}  // namespace
