// Record conflicts and record locks of the record manager: two opens of one file in one
// process, then two processes changing one record a few thousand times each.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/btrieve/record_manager.h"
#include "platform/btrieve/store.h"
#include "platform/btrieve/tests/two_processes.h"
#include "platform/bytes.h"
#include "platform/dos/dosfs.h"

namespace {

using namespace btrieve;

constexpr std::uint16_t kLen = 8;
constexpr std::uint16_t kSingleWait = 100;
constexpr std::uint16_t kSingleNoWait = 200;
constexpr std::uint16_t kMultipleNoWait = 400;

// 8-byte records: +0 unsigned 16-bit key, +4 unsigned 32-bit counter.
FileSpec CounterSpec() {
  FileSpec spec;
  spec.record_length = kLen;
  KeyDef id;
  id.segments = {{0, 2, kUnsigned, false}};
  spec.keys = {id};
  return spec;
}

std::uint32_t CounterOf(const std::uint8_t* rec) { return bytes::get_u32(rec, 4); }

// One open of the file: a position block and the calls on it.
class Open {
 public:
  Open() {
    char name[] = "C:\\COUNT.DAT";
    std::uint16_t len = 0;
    status_ = RecordManagerCall(OP_OPEN, blk_, nullptr, &len, name, 255, 0);
  }
  ~Open() { Close(); }
  Open(const Open&) = delete;
  Open& operator=(const Open&) = delete;

  int status() const { return status_; }
  void Close() {
    if (bytes::get_u32(blk_, 0) == kBlockMagic) (void)RecordManagerCall(OP_CLOSE, blk_, nullptr, nullptr, nullptr, 0, 0);
  }
  // Get equal on record `id`, with a lock bias.
  int Get(std::uint16_t id, std::uint16_t bias = 0) {
    std::uint8_t key[2];
    bytes::put_u16(key, 0, id);
    std::uint16_t len = kLen;
    return RecordManagerCall(OP_GET_EQUAL + bias, blk_, rec_, &len, key, sizeof key, 0);
  }
  int Call(std::uint16_t op) {
    std::uint8_t key[2] = {};
    std::uint16_t len = kLen;
    return RecordManagerCall(op, blk_, rec_, &len, key, sizeof key, 0);
  }
  int Update(std::uint16_t bias = 0) { return Call(OP_UPDATE + bias); }
  int Delete() { return Call(OP_DELETE); }
  int Insert(std::uint16_t id, std::uint16_t bias = 0) {
    std::memset(rec_, 0, kLen);
    bytes::put_u16(rec_, 0, id);
    return Call(OP_INSERT + bias);
  }
  // Unlock with a key number; -1 names the record by the position of the current one.
  int Unlock(std::int8_t key_num) {
    std::uint8_t pos[4] = {};
    std::uint16_t len = 4;
    if (key_num == -1 && RecordManagerCall(OP_GET_POSITION, blk_, pos, &len, nullptr, 0, 0) != 0) return -1;
    len = 4;
    return RecordManagerCall(OP_UNLOCK, blk_, pos, &len, nullptr, 0, key_num);
  }
  void Add(std::uint32_t n) { bytes::put_u32(rec_, 4, CounterOf(rec_) + n); }
  std::uint32_t counter() const { return CounterOf(rec_); }

 private:
  std::uint8_t blk_[kPosBlockSize] = {};
  std::uint8_t rec_[kLen] = {};
  int status_ = -1;
};

class RecordLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/btrlocks-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    dosfs::SetDriveMap(("C=" + root_).c_str());
    ASSERT_EQ(CreateFile("C:\\COUNT.DAT", CounterSpec(), true), 0);
    Open o;
    ASSERT_EQ(o.status(), 0);
    for (std::uint16_t id : {1, 2, 3}) ASSERT_EQ(o.Insert(id), 0);
  }
  void TearDown() override {
    dosfs::SetDriveMap(nullptr);
    ASSERT_EQ(std::system(("rm -rf " + root_).c_str()), 0);
  }
  std::string root_;
};

TEST_F(RecordLocks, AnUpdateOverAChangeNotSeenIsAConflict) {
  Open a, b;
  ASSERT_EQ(a.Get(1), 0);
  ASSERT_EQ(b.Get(1), 0);
  a.Add(1);
  ASSERT_EQ(a.Update(), 0);
  b.Add(10);
  EXPECT_EQ(b.Update(), BT_CONFLICT);  // b read 0, the file holds 1 now
  EXPECT_EQ(b.Delete(), BT_CONFLICT);
  ASSERT_EQ(b.Get(1), 0);
  EXPECT_EQ(b.counter(), 1u);  // the conflicting update wrote nothing
  b.Add(10);
  EXPECT_EQ(b.Update(), 0);
  // Its own writes are seen by the open that made them.
  b.Add(100);
  EXPECT_EQ(b.Update(), 0);
  ASSERT_EQ(a.Get(1), 0);
  EXPECT_EQ(a.counter(), 111u);  // 1 + 10 + 100
  ASSERT_EQ(b.Get(2), 0);
  ASSERT_EQ(a.Get(2), 0);
  a.Add(1);
  ASSERT_EQ(a.Update(), 0);
  EXPECT_EQ(b.Delete(), BT_CONFLICT);
}

TEST_F(RecordLocks, ASingleLockKeepsOthersFromTheRecordUntilItsUpdate) {
  Open a, b;
  ASSERT_EQ(a.Get(1, kSingleNoWait), 0);
  EXPECT_EQ(b.Get(1, kSingleNoWait), BT_RECORD_IN_USE);
  EXPECT_EQ(b.Get(1), 0);  // reading without a lock is not held up
  b.Add(5);
  EXPECT_EQ(b.Update(), BT_RECORD_IN_USE);
  EXPECT_EQ(b.Delete(), BT_RECORD_IN_USE);
  EXPECT_EQ(b.Get(2, kSingleNoWait), 0);  // another record is free
  a.Add(1);
  ASSERT_EQ(a.Update(), 0);  // gives the single lock up
  EXPECT_EQ(b.Get(1, kSingleNoWait), 0);
  EXPECT_EQ(b.counter(), 1u);
  EXPECT_EQ(a.Get(2, kSingleNoWait), 0);  // b's single lock moved from record 2 to record 1

  // Unlock and close give a single lock up; a lock on another record replaces it.
  EXPECT_EQ(a.Get(1, kSingleNoWait), BT_RECORD_IN_USE);
  ASSERT_EQ(b.Unlock(0), 0);
  EXPECT_EQ(a.Get(1, kSingleNoWait), 0);
  EXPECT_EQ(b.Get(2, kSingleNoWait), 0);  // a's lock on 2 went with its lock on 1
  a.Close();
  EXPECT_EQ(b.Get(1, kSingleNoWait), 0);

  // An update with a bias keeps the lock.
  b.Add(1);
  ASSERT_EQ(b.Update(kSingleNoWait), 0);
  Open c;
  EXPECT_EQ(c.Get(1, kSingleNoWait), BT_RECORD_IN_USE);
  // An insert with a bias locks the new record.
  ASSERT_EQ(b.Insert(9, kSingleNoWait), 0);
  EXPECT_EQ(c.Get(9, kSingleNoWait), BT_RECORD_IN_USE);
  EXPECT_EQ(c.Get(1, kSingleNoWait), 0);
}

TEST_F(RecordLocks, MultipleLocksAddUpUntilUnlocked) {
  Open a, b;
  ASSERT_EQ(a.Get(1, kMultipleNoWait), 0);
  ASSERT_EQ(a.Get(2, kMultipleNoWait), 0);
  EXPECT_EQ(a.Get(3, kSingleNoWait), BT_INCOMPATIBLE_LOCK);
  a.Add(1);
  ASSERT_EQ(a.Update(), 0);  // record 2 stays locked
  for (std::uint16_t id : {1, 2}) EXPECT_EQ(b.Get(id, kSingleNoWait), BT_RECORD_IN_USE) << id;
  ASSERT_EQ(a.Unlock(-1), 0);  // the current record, 2
  EXPECT_EQ(b.Get(2, kSingleNoWait), 0);
  EXPECT_EQ(b.Get(1, kMultipleNoWait), BT_INCOMPATIBLE_LOCK);
  ASSERT_EQ(b.Unlock(0), 0);
  EXPECT_EQ(b.Get(1, kMultipleNoWait), BT_RECORD_IN_USE);
  ASSERT_EQ(a.Unlock(-2), 0);
  EXPECT_EQ(b.Get(1, kMultipleNoWait), 0);
  // A delete gives its record's lock up.
  ASSERT_EQ(b.Delete(), 0);
  ASSERT_EQ(a.Insert(1), 0);
  EXPECT_EQ(a.Get(1, kSingleNoWait), 0);
}

TEST_F(RecordLocks, BiasesOnlyOnReadsAndWrites) {
  Open a;
  ASSERT_EQ(a.Get(1), 0);
  EXPECT_EQ(a.Call(OP_DELETE + kSingleWait), BT_INVALID_OPERATION);
  EXPECT_EQ(a.Call(OP_GET_POSITION + kSingleWait), BT_INVALID_OPERATION);
  EXPECT_EQ(a.Call(OP_GET_EQUAL + 500), BT_INVALID_OPERATION);
  EXPECT_EQ(a.Unlock(-3), BT_INVALID_OPERATION);
  EXPECT_EQ(a.Call(OP_STEP_FIRST + kSingleNoWait), 0);
  EXPECT_EQ(a.Get(4, kSingleNoWait), BT_KEY_NOT_FOUND);
}

// Two processes add 1 to one record's counter kRounds times each: read, add, update, and on a
// conflict (or a lock not had) read again. No update may be lost: the counter ends at
// 2 * kRounds = 4000.
constexpr int kRounds = 2000;

struct Shared {
  std::atomic<int> conflicts{0};
  std::atomic<int> busy{0};
  std::atomic<int> other{0};  // any other status: a fault
};

void AddInRounds(Shared* shared, std::uint16_t bias) {
  Open o;
  if (o.status() != 0) {
    ++shared->other;
    return;
  }
  for (int done = 0; done < kRounds;) {
    int st = o.Get(1, bias);
    if (st == 0) {
      o.Add(1);
      st = o.Update();
    }
    if (st == 0) ++done;
    else if (st == BT_CONFLICT) ++shared->conflicts;
    else if (st == BT_RECORD_IN_USE) ++shared->busy;
    else ++shared->other;
    if (shared->other.load() != 0) return;
  }
}

TEST_F(RecordLocks, TwoProcessesLoseNoUpdate) {
  struct Case {
    const char* name;
    std::uint16_t bias;
    bool conflicts_allowed;
  };
  const Case cases[] = {
      {"read, add, update again on a conflict", 0, true},
      {"under a single wait lock", kSingleWait, false},
      {"under a single lock, no wait", kSingleNoWait, false},
  };
  std::uint32_t want = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_btrieve::TwoProcesses<Shared> two;
    EXPECT_TRUE(two.Run([&](Shared& shared) { AddInRounds(&shared, c.bias); }));
    const Shared& shared = two.shared();
    std::printf("%s: 2 processes x %d rounds, %d conflicts and %d busy records met\n", c.name, kRounds,
                shared.conflicts.load(), shared.busy.load());
    want += 2 * kRounds;
    EXPECT_EQ(shared.other.load(), 0);
    if (!c.conflicts_allowed) {
      EXPECT_EQ(shared.conflicts.load(), 0);
    }
    Open o;
    ASSERT_EQ(o.Get(1), 0);
    EXPECT_EQ(o.counter(), want);
  }
}

}  // namespace
