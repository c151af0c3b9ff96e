// The record manager and its store: key types, file layouts, statuses, transactions.
#include "platform/btrieve/record_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/btrieve/store.h"
#include "platform/bytes.h"
#include "platform/dos/dosfs.h"

namespace {

using namespace btrieve;

// SetUp maps drive C to a fresh directory, so this name is root_ + "/KEYS.DAT" on the host, the
// path that the CD-ROM and transaction tests use directly.
constexpr char kFile[] = "C:\\KEYS.DAT";
constexpr std::uint16_t kLen = 16;

// The key length passed is 255, above kMaxKeyBytes (224), so no call made through here is refused
// for a short key buffer. The check for that status has to call RecordManagerCall itself.
int Call(std::uint16_t op, std::uint8_t* blk, void* data, std::uint16_t* len, void* key, std::int8_t key_num) {
  return RecordManagerCall(op, blk, data, len, key, 255, key_num);
}

// 16-byte records: +0 signed 16-bit, +2 unsigned 16-bit, +4 3 characters, +8 text of 6.
FileSpec KeysSpec() {
  FileSpec spec;
  spec.record_length = kLen;
  KeyDef integer;
  // Keys are numbered by their place in spec.keys: 0 signed, 1 unsigned, 2 descending, 3 text.
  // None is modifiable, and an update test relies on that.
  integer.segments = {{0, 2, kInteger, false}};
  KeyDef unsigned_binary;
  unsigned_binary.segments = {{2, 2, kUnsigned, false}};
  KeyDef down;
  down.segments = {{4, 3, kString, true}};
  // Two rows hold "BBB"; without this flag the second would be refused with BT_DUPLICATE_KEY.
  down.duplicates = true;
  KeyDef text;
  text.segments = {{8, 6, kZstring, false}};
  spec.keys = {integer, unsigned_binary, down, text};
  return spec;
}

struct Row {
  std::int16_t a;
  std::uint16_t b;
  const char* c;
  const char* d;  // may hold bytes after its NUL
  // Given apart from d because strlen would stop at the inner NUL: "AB\0Q" counts 4 bytes, not 2.
  // At most 6 fit the text field.
  std::size_t d_len;
};

// The numbers are chosen so that comparing raw bytes gives a wrong order. In little-endian, 256 is
// 00 01 and 255 is FF 00, so memcmp would put 256 first; -1 is FF FF and would land after 256. A
// row's index here becomes its tag.
const Row kRows[] = {
    {5, 256, "BBB", "AB\0Q", 4},
    {-300, 65535, "AAA", "ABC", 3},
    {256, 1, "CCC", "A", 1},
    {-1, 0, "BBB", "B", 1},
    {0, 255, "ZZZ", "", 0},
};

// The zero fill pads the text field, which ends at byte 13. The tag goes in byte 15, outside every
// key, so it identifies a row without affecting order or uniqueness.
std::vector<std::uint8_t> RecordOf(const Row& r, std::uint8_t tag) {
  std::vector<std::uint8_t> rec(kLen, 0);
  bytes::put_i16(rec.data(), 0, r.a);
  bytes::put_u16(rec.data(), 2, r.b);
  std::memcpy(rec.data() + 4, r.c, 3);
  std::memcpy(rec.data() + 8, r.d, r.d_len);
  rec[15] = tag;
  return rec;
}

class RecordManager : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/btrstore-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    dosfs::SetDriveMap(("C=" + root_).c_str());
  }
  void TearDown() override {
    // Some tests close the file themselves or never open it, and a close would then return
    // BT_FILE_NOT_OPEN. The close comes before the drive map and the directory go.
    if (FileOpen()) {
      EXPECT_EQ(Call(OP_CLOSE, blk_, nullptr, nullptr, nullptr, 0), 0);
    }
    dosfs::SetDriveMap(nullptr);
    ASSERT_EQ(std::system(("rm -rf " + root_).c_str()), 0);
  }
  // blk_ starts zeroed, so this is false until an open succeeds. TearDown counts on a close
  // clearing the magic again.
  bool FileOpen() { return bytes::get_u32(blk_, 0) == kBlockMagic; }

  void OpenWithRows() {
    ASSERT_EQ(CreateFile(kFile, KeysSpec(), true), 0);
    char name[] = "C:\\KEYS.DAT";
    std::uint16_t len = 0;
    ASSERT_EQ(Call(OP_OPEN, blk_, nullptr, &len, name, 0), 0);
    // Tags follow insertion order, which is also the order of record ids and so the order expected
    // among duplicates.
    std::uint8_t tag = 0;
    for (const Row& r : kRows) {
      std::vector<std::uint8_t> rec = RecordOf(r, tag++);
      // The open was given length 0; an insert needs the full 16 bytes.
      len = kLen;
      std::uint8_t key[8];
      ASSERT_EQ(Call(OP_INSERT, blk_, rec.data(), &len, key, 0), 0);
    }
  }

  std::string root_;
  std::uint8_t blk_[kPosBlockSize] = {};
};

TEST_F(RecordManager, KeyTypesOrderAsTheirValues) {
  OpenWithRows();
  struct Case {
    const char* name;
    int key;
    std::vector<int> want;  // row tags in key order
  };
  const Case cases[] = {
      {"signed", 0, {1, 3, 4, 0, 2}},              // -300 -1 0 5 256
      {"unsigned", 1, {3, 2, 4, 0, 1}},            // 0 1 255 256 65535
      {"descending, duplicates", 2, {4, 2, 0, 3, 1}},  // ZZZ CCC BBB BBB AAA, equal ones as stored
      {"text to its NUL", 3, {4, 2, 0, 1, 3}},     // "" A AB ABC B
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> seen;
    std::uint8_t rec[kLen];
    std::uint8_t key[8];
    std::uint16_t len = kLen;
    // The walk ends at the first nonzero status, normally BT_END_OF_FILE. An early failure shows
    // up as a shorter list. Get next must name the same key as the get first before it.
    for (int st = Call(OP_GET_FIRST, blk_, rec, &len, key, static_cast<std::int8_t>(c.key)); st == 0;
         st = Call(OP_GET_NEXT, blk_, rec, &len, key, static_cast<std::int8_t>(c.key)))
      seen.push_back(rec[15]);
    EXPECT_EQ(seen, c.want);
  }

  // The bytes after a text key's NUL count neither in a search nor for uniqueness.
  std::uint8_t rec[kLen];
  std::uint16_t len = kLen;
  // The search value differs from row 0's "AB\0Q" only after the NUL, so a match proves those
  // bytes are ignored. The buffer has the key's full 6 bytes because the get writes the stored
  // value back into it.
  char ab[6] = {'A', 'B', '\0', 'Z', 'Z', 'Z'};
  ASSERT_EQ(Call(OP_GET_EQUAL, blk_, rec, &len, ab, 3), 0);
  EXPECT_EQ(rec[15], 0);
  EXPECT_EQ(std::memcmp(ab, "AB\0Q\0\0", 6), 0);  // the stored key value comes back
  // The values 7, 7 and "QQQ" occur in no row, so only the text key can cause the duplicate
  // status.
  std::vector<std::uint8_t> twin = RecordOf({7, 7, "QQQ", "AB\0X", 4}, 9);
  EXPECT_EQ(Call(OP_INSERT, blk_, twin.data(), &len, ab, 0), BT_DUPLICATE_KEY);
}

TEST_F(RecordManager, FileSpecificationsAreChecked) {
  // Each case starts from a valid layout and changes what it tests, so the status can be traced to
  // that change.
  auto spec_with = [](auto change) {
    FileSpec s = KeysSpec();
    change(s);
    return s;
  };
  struct Case {
    const char* name;
    FileSpec spec;
    int status;
  };
  // The limits are crossed narrowly: offset 11 plus length 6 ends at 17 in a 16-byte record, and
  // 25 keys is one over kMaxKeys. The 3-byte record drops its keys, which would not fit in it.
  const Case cases[] = {
      {"record too short", spec_with([](FileSpec& s) { s.record_length = 3; s.keys.clear(); }),
       BT_INVALID_RECORD_LENGTH},
      {"segment past the record", spec_with([](FileSpec& s) { s.keys[3].segments[0].offset = 11; }),
       BT_INVALID_KEY_POSITION},
      {"integer of 3 bytes", spec_with([](FileSpec& s) { s.keys[0].segments[0].length = 3; }), BT_INVALID_KEY_LENGTH},
      {"empty segment", spec_with([](FileSpec& s) { s.keys[1].segments[0].length = 0; }), BT_INVALID_KEY_LENGTH},
      {"type not offered", spec_with([](FileSpec& s) { s.keys[0].segments[0].type = 2; }), BT_INCONSISTENT_KEY_FLAGS},
      {"25 keys", spec_with([](FileSpec& s) { s.keys.resize(25, s.keys[1]); }), BT_NUMBER_OF_KEYS},
      {"key of 225 bytes",
       spec_with([](FileSpec& s) {
         // The longer record makes room for both segments, leaving the key length as the only
         // fault: 200 + 25 = 225, one over kMaxKeyBytes.
         s.record_length = 300;
         s.keys[3].segments = {{0, 200, kString, false}, {200, 25, kString, false}};
       }),
       BT_INVALID_KEY_LENGTH},
      {"key of 224 bytes",
       spec_with([](FileSpec& s) {
         s.record_length = 300;
         s.keys[3].segments = {{0, 200, kString, false}, {200, 24, kString, false}};
       }),
       BT_OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CreateFile(kFile, c.spec, true), c.status);
  }

  // Faults of the create buffer itself.
  std::vector<std::uint8_t> buf = EncodeCreateSpec(KeysSpec());
  char name[] = "C:\\RAW.DAT";
  struct Raw {
    const char* name;
    // Offset 0 holds the segment's position, which counts from 1 here, unlike Segment::offset. The
    // cut-short case therefore writes 1, a valid position, and only its length is wrong.
    std::size_t at;  // byte of the first segment's spec to change
    std::uint16_t value;
    std::size_t len;
    int status;
  };
  const Raw raws[] = {
      {"null-key flag", 4, 0x0108, buf.size(), BT_INCONSISTENT_KEY_FLAGS},
      {"position 0", 0, 0, buf.size(), BT_INVALID_KEY_POSITION},
      {"buffer cut short", 0, 1, buf.size() - 1, BT_DATA_BUFFER_TOO_SHORT},
  };
  for (const auto& r : raws) {
    SCOPED_TRACE(r.name);
    std::vector<std::uint8_t> b = buf;
    bytes::put_u16(b.data(), kSpecSize + r.at, r.value);
    std::uint16_t len = static_cast<std::uint16_t>(r.len);
    EXPECT_EQ(Call(OP_CREATE, blk_, b.data(), &len, name, 0), r.status);
  }
}

TEST_F(RecordManager, FilesOpenOnlyWhenTheyAreOurs) {
  ASSERT_EQ(CreateFile(kFile, KeysSpec(), true), 0);
  EXPECT_EQ(CreateFile(kFile, KeysSpec(), false), BT_FILE_EXISTS);
  EXPECT_EQ(CreateFile("C:\\NODIR\\X.DAT", KeysSpec(), true), BT_CREATE_IO_ERROR);
  FILE* f = std::fopen((root_ + "/TEXT.DAT").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("not a database, just some text of more than a hundred bytes................................\n", f);
  std::fclose(f);

  struct Case {
    const char* name;
    int status;
  };
  // The lower-case name must find the file created in upper case, and an unmapped drive reports a
  // missing file, not a bad name.
  const Case cases[] = {
      {"c:\\keys.dat", BT_OK},
      {"C:\\MISSING.DAT", BT_FILE_NOT_FOUND},
      {"Q:\\KEYS.DAT", BT_FILE_NOT_FOUND},
      {"C:\\TEXT.DAT", BT_NOT_A_RECORD_FILE},
      {"", BT_INVALID_FILE_NAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    std::uint16_t len = 0;
    EXPECT_EQ(Call(OP_OPEN, blk_, nullptr, &len, name.data(), 0), c.status);
    if (c.status == BT_OK) {
      EXPECT_EQ(Call(OP_CLOSE, blk_, nullptr, nullptr, nullptr, 0), 0);
    }
  }
}

TEST_F(RecordManager, AFileOnACdromIsReadWithoutWritingBesideIt) {
  OpenWithRows();
  // Closing the last connection lets SQLite fold its log into the file and remove it. The stat
  // below confirms this before the read-only open.
  ASSERT_EQ(Call(OP_CLOSE, blk_, nullptr, nullptr, nullptr, 0), 0);
  // D is the same writable directory marked as a CD-ROM, so missing side files show that the store
  // made none, not that the host refused them.
  dosfs::SetDriveMap(("C=" + root_ + ";D=" + root_ + ",cdrom").c_str());
  struct stat sb;
  ASSERT_NE(::stat((root_ + "/KEYS.DAT-wal").c_str(), &sb), 0);

  char name[] = "D:\\KEYS.DAT";
  std::uint16_t len = 0;
  // The open mode is the ordinary 0; the drive alone makes the file read-only.
  ASSERT_EQ(Call(OP_OPEN, blk_, nullptr, &len, name, 0), 0);
  std::vector<std::uint8_t> rec(kLen, 0);
  std::uint8_t key[8] = {};
  len = kLen;
  ASSERT_EQ(Call(OP_GET_FIRST, blk_, rec.data(), &len, key, 0), 0);
  EXPECT_EQ(bytes::get_i16(rec.data(), 0), -300);
  len = kLen;
  EXPECT_EQ(Call(OP_UPDATE, blk_, rec.data(), &len, key, 0), BT_ACCESS_DENIED);
  for (const char* beside : {"/KEYS.DAT-wal", "/KEYS.DAT-shm"}) {
    SCOPED_TRACE(beside);
    EXPECT_NE(::stat((root_ + beside).c_str(), &sb), 0);
  }
  EXPECT_EQ(CreateFile("D:\\NEW.DAT", KeysSpec(), true), BT_CREATE_IO_ERROR);
}

TEST_F(RecordManager, StatusesOfMisuse) {
  OpenWithRows();
  std::uint8_t rec[kLen];
  std::uint8_t key[8] = {};
  std::uint16_t len = kLen;

  // A fresh open has no current record.
  std::uint8_t other[kPosBlockSize] = {};
  char name[] = "C:\\KEYS.DAT";
  ASSERT_EQ(Call(OP_OPEN, other, nullptr, &len, name, 0), 0);
  EXPECT_EQ(Call(OP_GET_NEXT, other, rec, &len, key, 0), BT_INVALID_POSITIONING);
  EXPECT_EQ(Call(OP_STEP_NEXT, other, rec, &len, key, 0), BT_INVALID_POSITIONING);
  EXPECT_EQ(Call(OP_UPDATE, other, rec, &len, key, 0), BT_INVALID_POSITIONING);
  EXPECT_EQ(Call(OP_DELETE, other, rec, &len, key, 0), BT_INVALID_POSITIONING);
  // Copied before the close, so the copy still looks like an open block and must be refused on
  // other grounds.
  std::uint8_t stale[kPosBlockSize];
  std::memcpy(stale, other, kPosBlockSize);
  ASSERT_EQ(Call(OP_CLOSE, other, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(Call(OP_GET_FIRST, stale, rec, &len, key, 0), BT_FILE_NOT_OPEN);  // a block of a closed file
  EXPECT_EQ(Call(OP_CLOSE, stale, nullptr, nullptr, nullptr, 0), BT_FILE_NOT_OPEN);
  EXPECT_EQ(Call(OP_GET_FIRST, nullptr, rec, &len, key, 0), BT_FILE_NOT_OPEN);

  ASSERT_EQ(Call(OP_GET_FIRST, blk_, rec, &len, key, 0), 0);
  EXPECT_EQ(Call(OP_GET_NEXT, blk_, rec, &len, key, 1), BT_DIFFERENT_KEY_NUMBER);
  EXPECT_EQ(Call(OP_GET_FIRST, blk_, rec, &len, key, 9), BT_INVALID_KEY_NUMBER);

  // The filler shows that a refused read leaves the caller's buffer untouched.
  std::memset(rec, 0xEE, kLen);
  len = kLen - 1;
  EXPECT_EQ(Call(OP_GET_FIRST, blk_, rec, &len, key, 0), BT_DATA_BUFFER_TOO_SHORT);
  EXPECT_EQ(rec[0], 0xEE);
  EXPECT_EQ(Call(OP_INSERT, blk_, rec, &len, key, 0), BT_DATA_BUFFER_TOO_SHORT);
  len = kLen;
  EXPECT_EQ(RecordManagerCall(OP_GET_FIRST, blk_, rec, &len, key, 1, 0), BT_KEY_BUFFER_TOO_SHORT);

  // The keys of this file may not change in an update.
  ASSERT_EQ(Call(OP_GET_FIRST, blk_, rec, &len, key, 0), 0);
  // The first record by key 0 is row 1, whose unsigned key goes from 65535 to 65534. No row has
  // that value, so the refusal is for changing a key, not for a duplicate.
  rec[2] ^= 1;
  EXPECT_EQ(Call(OP_UPDATE, blk_, rec, &len, key, 0), BT_MODIFIABLE_KEY);
  rec[2] ^= 1;
  // Byte 14 belongs to no key, so this update is allowed.
  rec[14] = 0x77;
  EXPECT_EQ(Call(OP_UPDATE, blk_, rec, &len, key, 0), BT_OK);

  EXPECT_EQ(Call(OP_GET_FIRST + 100, blk_, rec, &len, key, 0), BT_OK);  // and a single-record lock
  EXPECT_EQ(Call(OP_UNLOCK, blk_, rec, &len, key, 0), BT_OK);
  EXPECT_EQ(Call(19, blk_, rec, &len, key, 0), BT_INVALID_OPERATION);

  ASSERT_EQ(Call(OP_OPEN, other, nullptr, &len, name, -2), 0);
  ASSERT_EQ(Call(OP_GET_FIRST, other, rec, &len, key, 0), 0);
  EXPECT_EQ(rec[14], 0x77);
  EXPECT_EQ(Call(OP_UPDATE, other, rec, &len, key, 0), BT_ACCESS_DENIED);
  EXPECT_EQ(Call(OP_INSERT, other, rec, &len, key, 0), BT_ACCESS_DENIED);
  ASSERT_EQ(Call(OP_CLOSE, other, nullptr, nullptr, nullptr, 0), 0);
}

// Uses File directly. The first insert commits by itself; the two inserts and the update after
// Begin must vanish together.
TEST_F(RecordManager, TransactionRollsBackAsOne) {
  ASSERT_EQ(CreateFile(kFile, KeysSpec(), true), 0);
  std::unique_ptr<File> f;
  ASSERT_EQ(File::Open(root_ + "/KEYS.DAT", false, &f), 0);
  Position at;
  ASSERT_EQ(f->Insert(RecordOf(kRows[0], 0).data(), 0, &at), 0);
  ASSERT_EQ(f->Begin(), 0);
  ASSERT_EQ(f->Insert(RecordOf(kRows[1], 1).data(), 0, &at), 0);
  // Only the tag changes, from 1 to 7, so the fixed keys do not block the update.
  ASSERT_EQ(f->Update(at, RecordOf(kRows[1], 7).data(), &at), 0);
  ASSERT_EQ(f->Insert(RecordOf(kRows[2], 2).data(), 0, &at), 0);
  ASSERT_EQ(f->Rollback(), 0);

  std::vector<int> tags;
  std::uint8_t rec[kLen];
  // First ignores its starting position, so it does not matter that `at` still names a record that
  // was rolled back.
  for (int st = f->Step(StepOp::First, Position{}, &at, rec); st == 0; st = f->Step(StepOp::Next, at, &at, rec))
    tags.push_back(rec[15]);
  // A list of one tag, 0. A 1, 7 or 2 here would mean part of the transaction survived.
  EXPECT_EQ(tags, std::vector<int>{0});
}

}  // namespace
