// The table library: opening by number, finds and the record found last, live record sets,
// filters and sort modes, a read-only medium, and one file shared with the record manager.
#include "platform/tblkeep/tblkeep.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/btrieve/record_manager.h"
#include "platform/bytes.h"
#include "platform/dos/dosfs.h"
#include "platform/tblkeep/dictionary.h"

namespace {

// SetUp maps C: to the test's temporary directory, so this is root_/LIB/LIBRARY.DAT on the host.
// Some tests reach the same files directly through root_.
constexpr char kLibrary[] = "C:\\LIB\\LIBRARY.DAT";
constexpr char kXref[] = "C:\\LIB\\XREF.DAT";
using Lib = std::array<std::uint8_t, 90>;
using Xref = std::array<std::uint8_t, 58>;

// A LIBRARY record: bytes 64 and 65, the name at 68, and a tag in the other bytes.
Lib LibRecord(std::uint8_t b64, std::uint8_t b65, const char* name, std::uint8_t tag = 0) {
  // The fill comes first, since it would overwrite the named fields. The tag lets a comparison of
  // whole records tell a stored record from another one with the same key fields.
  Lib r;
  r.fill(tag);
  r[64] = b64;
  r[65] = b65;
  bytes::put_text(reinterpret_cast<char*>(r.data() + 68), 21, name);
  return r;
}

// Reads up to the first NUL, so the name field must hold a terminated string.
std::string LibName(const Lib& r) { return reinterpret_cast<const char*>(r.data() + 68); }

// An XREF record: kind byte 0, name at 4, part name at 36.
Xref XrefRecord(std::uint8_t kind, const char* name, const char* part) {
  Xref r{};
  r[0] = kind;
  bytes::put_text(reinterpret_cast<char*>(r.data() + 4), 31, name);
  bytes::put_text(reinterpret_cast<char*>(r.data() + 36), 21, part);
  return r;
}

std::string XrefName(const Xref& r) { return reinterpret_cast<const char*>(r.data() + 4); }

// Gives each test its own directory behind the DOS drives. Handles got through Open are kept in
// open_, so TearDown can close them even after an ASSERT has cut the test short.
class Tblkeep : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/tblkeep-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    ASSERT_EQ(::mkdir((root_ + "/LIB").c_str(), 0755), 0);
    // Both drives name one directory: a table written through C: can be opened again through D: as
    // if it lay on a read-only medium.
    dosfs::SetDriveMap(("C=" + root_ + ";D=" + root_ + ",cdrom").c_str());
  }
  void TearDown() override {
    // Handles are closed while the drive map is still set and before the directory is removed.
    for (std::int16_t h : open_) (void)DB_CLOSE(h);
    dosfs::SetDriveMap(nullptr);
    ASSERT_EQ(std::system(("rm -rf " + root_).c_str()), 0);
  }
  // Passes len for both length arguments, which have to agree. It uses EXPECT because gtest's
  // ASSERT macros cannot be used in a function that returns a value; a caller therefore still gets
  // a handle value after a failed open.
  std::int16_t Open(std::uint8_t table, const char* path, std::int16_t mode, std::int16_t len) {
    std::int16_t h = 0;
    EXPECT_EQ(DB_OPEN(table, path, mode, len, len, &h, 0, 0), TK_OK);
    if (h > 0) open_.push_back(h);
    return h;
  }
  // Takes the handle off open_ as well, so that TearDown does not close it a second time.
  void Close(std::int16_t h) {
    EXPECT_EQ(DB_CLOSE(h), TK_OK);
    open_.erase(std::remove(open_.begin(), open_.end(), h), open_.end());
  }
  // The library table with its records added in this order.
  std::int16_t LibraryWith(std::int16_t mode, const std::vector<Lib>& records) {
    const std::int16_t h = Open(6, kLibrary, mode, 90);
    for (const Lib& r : records) EXPECT_EQ(DB_ADDNEW(h, r.data()), TK_OK);
    return h;
  }
  // Names of the set from SP_MOVEFIRST to its end.
  std::vector<std::string> Walk(std::int16_t h) {
    std::vector<std::string> names;
    Lib r{};
    // Any status but TK_OK ends the loop. The extra SP_MOVENEXT after it checks that a step past
    // the end, or in an empty set, still gives TK_END_OF_SET.
    for (std::int16_t st = SP_MOVEFIRST(h, r.data()); st == TK_OK; st = SP_MOVENEXT(h, r.data()))
      names.push_back(LibName(r));
    EXPECT_EQ(SP_MOVENEXT(h, r.data()), TK_END_OF_SET);
    return names;
  }

  std::string root_;
  std::vector<std::int16_t> open_;
};

TEST_F(Tblkeep, OpenChecksTheTableAndCreatesAMissingOne) {
  // Creates the library file first, so the cases below that name kLibrary meet a real table and
  // fail on their arguments or on its layout, not on a missing file.
  std::int16_t h = Open(6, kLibrary, TK_MODE_KEYED, 90);
  ASSERT_GT(h, 0);
  Close(h);
  FILE* f = std::fopen((root_ + "/LIB/TEXT.DAT").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("not a table file, only a line of text that is long enough to be looked at..........\n", f);
  std::fclose(f);

  struct Case {
    const char* name;
    std::uint8_t table;
    const char* path;
    std::int16_t mode, len, len2;
    std::int16_t status;
  };
  // Most rows spoil one thing in an otherwise good call. In "layout of another table", 58 is the
  // right length for table 7, so just the file's own content can give the mismatch away. The
  // "existing" row also shows that the case of a path does not matter.
  const Case cases[] = {
      {"existing", 6, "c:\\lib\\library.dat", 1, 90, 90, TK_OK},
      {"unknown table", 99, kLibrary, 0, 90, 90, TK_BAD_TABLE},
      {"length not the table's", 6, kLibrary, 0, 58, 58, TK_BAD_TABLE},
      {"lengths differ", 6, kLibrary, 0, 90, 91, TK_BAD_TABLE},
      {"layout of another table", 7, kLibrary, 0, 58, 58, TK_BAD_TABLE},
      {"open mode", 6, kLibrary, 2, 90, 90, TK_BAD_ARGUMENT},
      {"no such directory", 6, "C:\\NODIR\\LIBRARY.DAT", 0, 90, 90, TK_OPEN_FAILED},
      {"no such drive", 6, "Q:\\LIBRARY.DAT", 0, 90, 90, TK_OPEN_FAILED},
      {"not a table file", 6, "C:\\LIB\\TEXT.DAT", 0, 90, 90, TK_OPEN_FAILED},
      {"empty path", 6, "", 0, 90, 90, TK_OPEN_FAILED},
      {"missing on a read-only medium", 7, "D:\\LIB\\XREF.DAT", 0, 58, 58, TK_OPEN_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from an invalid value, so a failed open passes the check below whether it leaves h
    // alone or sets it to 0.
    h = -1;
    EXPECT_EQ(DB_OPEN(c.table, c.path, c.mode, c.len, c.len2, &h, 0, 0), c.status);
    EXPECT_EQ(h > 0, c.status == TK_OK);
    if (h > 0) Close(h);
  }
  EXPECT_EQ(DB_OPEN(6, kLibrary, 0, 90, 90, nullptr, 0, 0), TK_BAD_ARGUMENT);
  // The last case fails to open, so h holds no valid handle here.
  EXPECT_EQ(DB_CLOSE(h), TK_BAD_HANDLE);
  struct stat sb;
  // D: shares the directory of C:, so a file created by the failed open on D: would show up under
  // this path.
  EXPECT_NE(::stat((root_ + "/LIB/XREF.DAT").c_str(), &sb), 0);
}

TEST_F(Tblkeep, FindsActOnTheRecordFoundLast) {
  const std::int16_t h = LibraryWith(TK_MODE_KEYED, {LibRecord(3, 1, "RES-1", 1), LibRecord(3, 1, "CAP-2", 2)});
  Lib rec{};
  Lib key{};  // key 0: the name as a 22-byte value
  bytes::put_text(reinterpret_cast<char*>(key.data()), 21, "RES-1");
  ASSERT_EQ(DB_FIND(h, key.data(), rec.data()), TK_OK);
  EXPECT_EQ(rec, LibRecord(3, 1, "RES-1", 1));

  // A failed find changes neither the buffer nor the record found last.
  bytes::put_text(reinterpret_cast<char*>(key.data()), 21, "NONE");
  EXPECT_EQ(DB_FIND(h, key.data(), rec.data()), TK_NOT_FOUND);
  EXPECT_EQ(rec, LibRecord(3, 1, "RES-1", 1));
  // The new name changes the value of key 0 too. The next find uses RES-1A, which proves that the
  // index followed the update.
  const Lib changed = LibRecord(3, 1, "RES-1A", 7);
  ASSERT_EQ(DB_UPDATE(h, changed.data()), TK_OK);
  bytes::put_text(reinterpret_cast<char*>(key.data()), 21, "RES-1A");
  ASSERT_EQ(DB_FIND(h, key.data(), rec.data()), TK_OK);
  EXPECT_EQ(rec, changed);

  // CAP-2 already belongs to the other record, so both the update and the add are refused. RES-1A
  // stays the current record through both refusals, and the delete below removes it.
  const Lib clash = LibRecord(3, 1, "CAP-2", 9);
  EXPECT_EQ(DB_UPDATE(h, clash.data()), TK_DUPLICATE);
  EXPECT_EQ(DB_ADDNEW(h, clash.data()), TK_DUPLICATE);
  ASSERT_EQ(DB_DELETE(h, nullptr), TK_OK);
  EXPECT_EQ(DB_FIND(h, key.data(), rec.data()), TK_NOT_FOUND);
  // The delete left no current record and the failed find did not set one, so there is nothing to
  // update or delete.
  EXPECT_EQ(DB_UPDATE(h, changed.data()), TK_NO_CURRENT);
  EXPECT_EQ(DB_DELETE(h, nullptr), TK_NO_CURRENT);

  // Key 1: bytes 64 and 65, then the name.
  Lib key1{};
  // The key value is packed: the name starts at byte 2 here, while in the record it lies 4 bytes
  // after byte 64.
  key1[0] = 3;
  key1[1] = 1;
  bytes::put_text(reinterpret_cast<char*>(key1.data() + 2), 21, "CAP-2");
  ASSERT_EQ(DB_SETKEYFILTER(h, 1, 0, 0, 1, key1.data()), TK_OK);
  ASSERT_EQ(DB_FIND(h, key1.data(), rec.data()), TK_OK);
  EXPECT_EQ(rec, LibRecord(3, 1, "CAP-2", 2));
  EXPECT_EQ(DB_SETKEYFILTER(h, 2, 0, 0, 1, key1.data()), TK_BAD_ARGUMENT);
  // The table was opened in keyed mode, so it has no record set to move through or to query again.
  EXPECT_EQ(SP_MOVEFIRST(h, rec.data()), TK_NO_RECORD_SET);
  EXPECT_EQ(DB_REQUERY(h), TK_NO_RECORD_SET);
}

TEST_F(Tblkeep, ExtendedFindCountsTheRecordsOfOneKeyValue) {
  const std::int16_t h = Open(7, kXref, TK_MODE_KEYED, 58);
  // ALT-B is added before ALT-A on purpose: records that share a part name are counted in the
  // order they were added, not by name.
  for (const Xref& r : {XrefRecord(1, "ALT-B", "RES-1"), XrefRecord(1, "ALT-A", "RES-1"), XrefRecord(2, "X", "CAP")})
    ASSERT_EQ(DB_ADDNEW(h, r.data()), TK_OK);
  Xref filter{};
  ASSERT_EQ(DB_SETKEYFILTER(h, 1, 0, 0, 1, filter.data()), TK_OK);  // the part name, shared
  char part[22] = "RES-1";
  Xref rec{};
  struct Case {
    std::int16_t n, status;
    const char* name;
  };
  // Two records have the part RES-1, so n = 0 gives ALT-B, n = 1 gives ALT-A and n = 2 finds
  // nothing. The last two cases expect ALT-A because a failed call leaves the buffer as it was.
  for (const Case& c : {Case{0, TK_OK, "ALT-B"}, Case{1, TK_OK, "ALT-A"}, Case{2, TK_NOT_FOUND, "ALT-A"},
                        Case{-1, TK_BAD_ARGUMENT, "ALT-A"}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(DB_EXTFIND(h, part, rec.data(), c.n), c.status);
    EXPECT_EQ(XrefName(rec), c.name);
  }
}

TEST_F(Tblkeep, RecordSetsAreLiveFilteredAndSorted) {
  const std::int16_t h = LibraryWith(
      TK_MODE_RECORD_SET, {LibRecord(3, 1, "B", 1), LibRecord(2, 1, "A", 2), LibRecord(3, 2, "C", 3)});
  Lib rec{};
  // The records went in as B, A, C; the set comes back in name order, the order of key 0.
  EXPECT_EQ(Walk(h), (std::vector<std::string>{"A", "B", "C"}));

  // Key 1 with a filter on bytes 64 and 65; the empty name passes any.
  Lib filter{};
  // This filter is laid out like a whole record, unlike the packed key value of a find. Of 3/1/B,
  // 2/1/A and 3/2/C, B alone matches both bytes.
  filter[64] = 3;
  filter[65] = 1;
  filter[69] = 'x';  // after the name's NUL: the name is still empty
  ASSERT_EQ(DB_SETKEYFILTER(h, 1, 1, 0, 0, filter.data()), TK_OK);
  ASSERT_EQ(DB_REQUERY(h), TK_OK);
  EXPECT_EQ(Walk(h), (std::vector<std::string>{"B"}));
  // The probe has tag 0 and the stored record tag 2. SP_FIND matches on the key and returns the
  // stored bytes, as the comparison after the second find shows.
  const Lib probe = LibRecord(2, 1, "A");
  EXPECT_EQ(SP_FIND(h, probe.data(), rec.data()), TK_NOT_FOUND);  // not in the set

  // Filter mode 0 passes everything, in key 1 order (3/1/B before 3/2/C).
  ASSERT_EQ(DB_SETKEYFILTER(h, 1, 0, 0, 0, filter.data()), TK_OK);
  ASSERT_EQ(SP_FIND(h, probe.data(), rec.data()), TK_OK);
  EXPECT_EQ(rec, LibRecord(2, 1, "A", 2));
  ASSERT_EQ(SP_MOVENEXT(h, rec.data()), TK_OK);  // goes on from the record found
  // SP_MOVENEXT also makes B the current record, so the delete that follows removes B.
  EXPECT_EQ(LibName(rec), "B");

  // Live: a record added and one deleted during the walk.
  ASSERT_EQ(DB_DELETE(h, nullptr), TK_OK);
  const Lib late = LibRecord(9, 9, "Z");
  ASSERT_EQ(SP_MOVEFIRST(h, rec.data()), TK_OK);
  ASSERT_EQ(DB_ADDNEW(h, late.data()), TK_OK);
  // No DB_REQUERY is needed: B is gone, and Z with 9/9 comes after A (2/1) and C (3/2) in key 1.
  EXPECT_EQ(Walk(h), (std::vector<std::string>{"A", "C", "Z"}));

  ASSERT_EQ(DB_SETSORTMODE(h, TK_SORT_DESCENDING), TK_OK);
  EXPECT_EQ(Walk(h), (std::vector<std::string>{"Z", "C", "A"}));
  EXPECT_EQ(DB_SETSORTMODE(h, 2), TK_BAD_ARGUMENT);

  const std::int16_t empty = Open(7, kXref, TK_MODE_RECORD_SET, 58);
  Xref x{};
  EXPECT_EQ(SP_MOVEFIRST(empty, x.data()), TK_END_OF_SET);
  EXPECT_EQ(SP_MOVENEXT(empty, x.data()), TK_END_OF_SET);
}

TEST_F(Tblkeep, AFilterOnTheKindOfACrossReference) {
  const std::int16_t h = Open(7, kXref, TK_MODE_RECORD_SET, 58);
  for (const Xref& r : {XrefRecord(2, "M2", "P"), XrefRecord(1, "K1", "P"), XrefRecord(2, "A2", "Q")})
    ASSERT_EQ(DB_ADDNEW(h, r.data()), TK_OK);
  Xref filter{};
  // The name in the filter stays empty and restricts nothing, so both records of kind 2 pass and
  // K1 drops out. M2 was added first, yet A2 leads, since the set follows the key.
  filter[0] = 2;
  ASSERT_EQ(DB_SETKEYFILTER(h, 0, 1, 0, 1, filter.data()), TK_OK);
  std::vector<std::string> names;
  Xref rec{};
  for (std::int16_t st = SP_MOVEFIRST(h, rec.data()); st == TK_OK; st = SP_MOVENEXT(h, rec.data()))
    names.push_back(XrefName(rec));
  EXPECT_EQ(names, (std::vector<std::string>{"A2", "M2"}));
}

TEST_F(Tblkeep, AGroupOfWritesIsSeenByOthersOnlyWhenCommitted) {
  const std::int16_t h = Open(6, kLibrary, TK_MODE_RECORD_SET, 90);
  // A second handle on the same table stands for another user, who must not see h's writes before
  // the commit.
  const std::int16_t other = Open(6, kLibrary, TK_MODE_RECORD_SET, 90);
  EXPECT_EQ(DB_COMMITTRANS(h), TK_TRANSACTION);
  ASSERT_EQ(DB_BEGINTRANS(h), TK_OK);
  // Groups do not nest. The refused call leaves the first group open, and the commit below still
  // ends it.
  EXPECT_EQ(DB_BEGINTRANS(h), TK_TRANSACTION);
  for (const char* name : {"A", "B"}) {
    const Lib r = LibRecord(3, 1, name);
    ASSERT_EQ(DB_ADDNEW(h, r.data()), TK_OK);
  }
  EXPECT_EQ(Walk(h), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Walk(other), std::vector<std::string>{});
  ASSERT_EQ(DB_COMMITTRANS(h), TK_OK);
  EXPECT_EQ(Walk(other), (std::vector<std::string>{"A", "B"}));

  ASSERT_EQ(DB_BEGINTRANS(h), TK_OK);
  const Lib c = LibRecord(3, 1, "C");
  ASSERT_EQ(DB_ADDNEW(h, c.data()), TK_OK);
  Close(h);  // rolls the open group back
  EXPECT_EQ(Walk(other), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(DB_BEGINTRANS(h), TK_BAD_HANDLE);
}

TEST_F(Tblkeep, ATableOnAReadOnlyMediumIsReadOnly) {
  // The table is written and closed through C: first, because nothing can be created through D:.
  Close(LibraryWith(TK_MODE_KEYED, {LibRecord(3, 1, "RES-1", 1)}));
  const std::int16_t h = Open(6, "D:\\LIB\\LIBRARY.DAT", TK_MODE_RECORD_SET, 90);
  Lib rec{};
  ASSERT_EQ(SP_MOVEFIRST(h, rec.data()), TK_OK);
  // The record just read is current, so the refusal comes from the medium and not from a missing
  // current record.
  EXPECT_EQ(DB_UPDATE(h, rec.data()), TK_READ_ONLY);
  const Lib other = LibRecord(1, 1, "OTHER");
  EXPECT_EQ(DB_ADDNEW(h, other.data()), TK_READ_ONLY);
  struct stat sb;
  // Reading must not leave a -shm side file next to the table either.
  EXPECT_NE(::stat((root_ + "/LIB/LIBRARY.DAT-shm").c_str(), &sb), 0);
}

TEST_F(Tblkeep, TheUsersFileIsReachedThroughBothLibraries) {
  std::array<std::uint8_t, 256> user{};
  user[0] = 6;
  bytes::put_text(reinterpret_cast<char*>(user.data() + 4), 9, "ANNA");
  // This handle stays open while the record manager opens, reads and extends the same file.
  const std::int16_t h = Open(1, "C:\\USERS.DAT", TK_MODE_KEYED, 256);
  ASSERT_EQ(DB_ADDNEW(h, user.data()), TK_OK);

  std::uint8_t blk[btrieve::kPosBlockSize] = {};
  char name[] = "C:\\USERS.DAT";
  std::uint16_t len = 0;
  ASSERT_EQ(btrieve::RecordManagerCall(btrieve::OP_OPEN, blk, nullptr, &len, name, 255, 0), 0);
  std::array<std::uint8_t, 256> got{};
  char key[16] = "ANNA";
  // The length is passed by pointer, so it is set to the full record size again before each call
  // that carries a record.
  len = 256;
  ASSERT_EQ(btrieve::RecordManagerCall(btrieve::OP_GET_EQUAL, blk, got.data(), &len, key, 255, 0), 0);
  EXPECT_EQ(got, user);
  // Reuses ANNA's record with another name, so the new one differs in its name field and can be
  // inserted beside the old one.
  bytes::put_text(reinterpret_cast<char*>(got.data() + 4), 9, "BEN");
  len = 256;
  ASSERT_EQ(btrieve::RecordManagerCall(btrieve::OP_INSERT, blk, got.data(), &len, key, 255, 0), 0);
  ASSERT_EQ(btrieve::RecordManagerCall(btrieve::OP_CLOSE, blk, nullptr, nullptr, nullptr, 255, 0), 0);

  char ben[10] = "BEN";
  std::array<std::uint8_t, 256> found{};
  // The handle opened before the insert finds the new record without being opened again.
  ASSERT_EQ(DB_FIND(h, ben, found.data()), TK_OK);
  EXPECT_EQ(found, got);
}

}  // namespace
