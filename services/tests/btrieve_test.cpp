// The Btrieve wrappers over the record-manager stand-in, on a temporary drive C.
#include "services/btrieve.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/btrieve/record_manager.h"
#include "platform/bytes.h"
#include "platform/dos/dosfs.h"

namespace {

using Record = std::array<std::uint8_t, 256>;

constexpr char kUsers[] = "C:\\DAT\\USERS.DAT";
constexpr std::size_t kName = 4;    // 10 bytes, key 0
constexpr std::size_t kGroup = 34;  // 21 bytes, key 1 (duplicates)
// The byte right after the group (34 + 21 = 55), outside both keys, so tests can change it without
// touching an index. User leaves it 0 and starts its filler at 56.
constexpr std::size_t kLevel = 55;

// A user record: version bytes, name, group, and the other bytes filled from the name so a
// record that lost or mixed bytes shows it.
Record User(const char* name, const char* group) {
  // Zeroed first, so bytes not set below are known and whole records can be compared.
  Record r{};
  r[0] = 6;
  r[1] = 10;
  // The limit is one below the field's 10 bytes, which leaves room for the NUL that NameOf and the
  // name key rely on. The group below does likewise with 20 of 21.
  bytes::put_text(reinterpret_cast<char*>(r.data() + kName), 9, name);
  bytes::put_text(reinterpret_cast<char*>(r.data() + kGroup), 20, group);
  // Wraps at 256: for BOB byte 56 is 66 + 56 = 122, and byte 255 is 321 - 256 = 65. The four
  // stored names start with different letters, so their fillers differ at each place.
  for (std::size_t i = 56; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(name[0] + i);
  return r;
}

std::string NameOf(const Record& r) { return reinterpret_cast<const char*>(r.data() + kName); }

// The users file: key 0 the name (text up to its NUL, unique, may change), key 1 the group
// (21 bytes, duplicates).
btrieve::FileSpec UsersSpec() {
  btrieve::FileSpec spec;
  spec.record_length = 256;
  btrieve::KeyDef name;
  name.segments = {{kName, 10, btrieve::kZstring, false}};
  name.modifiable = true;
  btrieve::KeyDef group;
  group.segments = {{kGroup, 21, btrieve::kString, false}};
  group.duplicates = true;
  // The place in this list is the key number that the calls take: 0 for the name, 1 for the group.
  spec.keys = {name, group};
  return spec;
}

class Btrieve : public ::testing::Test {
 protected:
  // The order matters: CreateFile takes a drive C path, so the directory and the drive map must be
  // there first. A failed ASSERT here skips the test body, but TearDown still runs.
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/btrieve-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    ASSERT_EQ(mkdir((root_ + "/DAT").c_str(), 0755), 0);
    dosfs::SetDriveMap(("C=" + root_).c_str());
    ASSERT_EQ(btrieve::CreateFile(kUsers, UsersSpec(), true), 0);
  }
  void TearDown() override {
    // Closes what a test left open before its directory is removed. Tests that close h_ themselves
    // leave it null, so it isn't closed twice.
    if (h_ != nullptr) {
      EXPECT_EQ(bt_close(&h_), 0);
    }
    dosfs::SetDriveMap(nullptr);
    ASSERT_EQ(std::system(("rm -rf " + root_).c_str()), 0);
  }

  // Opens the users file holding CAROL, ALICE, BOB, DAVE stored in that order.
  void OpenWithUsers() {
    ASSERT_EQ(bt_open(&h_, kUsers, 0, ""), 0);
    // Neither in name order nor in group order, so a walk that follows the wrong order gives a
    // different list.
    const std::pair<const char*, const char*> users[] = {
        {"CAROL", "ENG"}, {"ALICE", "SALES"}, {"BOB", "ENG"}, {"DAVE", "ADMIN"}};
    for (const auto& [name, group] : users) {
      Record r = User(name, group);
      // The key buffer is the name field inside the record itself, so key and record agree from
      // the start.
      ASSERT_EQ(bt_insert(h_, 0, r.data(), r.data() + kName, 256, 0), 0) << name;
    }
  }

  std::string root_;
  // Null while no file is open; TearDown depends on that.
  BtHandle h_ = nullptr;
};

TEST_F(Btrieve, RoundTripKeepsEveryByte) {
  OpenWithUsers();
  ASSERT_EQ(bt_close(&h_), 0);
  // The lower-case path must reach the same file that was created and filled under its upper-case
  // name.
  ASSERT_EQ(bt_open(&h_, "c:\\dat\\users.dat", 0, ""), 0);

  // The name key counts up to the NUL: bytes after it in the key buffer do not matter.
  char key[10] = {'B', 'O', 'B', '\0', 'x', 'x', 'x', 'x', 'x', 'x'};
  Record got{};
  std::uint16_t len = 256;
  ASSERT_EQ(bt_get_equal(h_, 0, got.data(), key, &len, 0), 0);
  EXPECT_EQ(len, 256);
  EXPECT_EQ(got, User("BOB", "ENG"));
  // The x bytes are gone: the call overwrote all 10 bytes with the stored field, zeros included.
  EXPECT_EQ(std::memcmp(key, got.data() + kName, 10), 0);  // the record's key value comes back

  // Changes a byte outside both keys. The update applies to the current record, the one
  // bt_get_equal just read.
  got[kLevel] = 2;
  ASSERT_EQ(bt_update(h_, 0, got.data(), key, 256, 0), 0);
  // Reopened so that the second read depends on what the file holds, not on the state of the old
  // handle.
  ASSERT_EQ(bt_close(&h_), 0);
  ASSERT_EQ(bt_open(&h_, kUsers, 0, ""), 0);
  Record again{};
  // The length goes both ways, buffer size in and record length out, so it is set again before the
  // read.
  len = 256;
  ASSERT_EQ(bt_get_equal(h_, 0, again.data(), key, &len, 0), 0);
  EXPECT_EQ(again, got);
}

TEST_F(Btrieve, WalksInKeyAndPhysicalOrder) {
  OpenWithUsers();
  using Walk = int (*)(BtHandle, int, void*, void*, std::uint16_t*, int);
  // Each case pairs the call that sets the position with the one that moves on from it, and lists
  // the names expected on the way.
  struct Case {
    const char* name;
    Walk first;
    Walk next;
    int key;
    std::vector<std::string> want;
  };
  // The groups sort ADMIN, ENG, SALES. CAROL was stored before BOB, so ENG gives CAROL, then BOB,
  // and the walk up is DAVE, CAROL, BOB, ALICE. The walk down is its exact reverse, duplicates
  // included.
  const Case cases[] = {
      {"name up", &bt_get_first, &bt_get_next, 0, {"ALICE", "BOB", "CAROL", "DAVE"}},
      {"name down", &bt_get_last, &bt_get_prev, 0, {"DAVE", "CAROL", "BOB", "ALICE"}},
      // Duplicates of a group in the order they were stored.
      {"group up", &bt_get_first, &bt_get_next, 1, {"DAVE", "CAROL", "BOB", "ALICE"}},
      {"group down", &bt_get_last, &bt_get_prev, 1, {"ALICE", "BOB", "CAROL", "DAVE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> seen;
    Record r{};
    // Large enough for either key, the 10-byte name or the 21-byte group.
    char key[32] = {};
    std::uint16_t len = 256;
    // The same key buffer goes from call to call, so each step gets back the key value the
    // previous one left there. Any nonzero status ends the loop.
    for (int st = c.first(h_, c.key, r.data(), key, &len, 0); st == 0;
         st = c.next(h_, c.key, r.data(), key, &len, 0)) {
      seen.push_back(NameOf(r));
      len = 256;
    }
    EXPECT_EQ(seen, c.want);
    Record after = r;
    len = 256;
    // The loop has already run into the end; asking once more must give the same status again, not
    // start over.
    EXPECT_EQ(c.next(h_, c.key, r.data(), key, &len, 0), btrieve::BT_END_OF_FILE);
    EXPECT_EQ(r, after);  // nothing written past the end
  }

  using Step = int (*)(BtHandle, void*, std::uint16_t*, int);
  // Steps follow the physical order, so they take neither a key number nor a key buffer.
  struct StepCase {
    const char* name;
    Step first;
    Step next;
    std::vector<std::string> want;
  };
  const StepCase steps[] = {
      {"stored order", &bt_step_first, &bt_step_next, {"CAROL", "ALICE", "BOB", "DAVE"}},
      {"stored order back", &bt_step_last, &bt_step_prev, {"DAVE", "BOB", "ALICE", "CAROL"}},
  };
  for (const auto& c : steps) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> seen;
    Record r{};
    std::uint16_t len = 256;
    // Declared outside the loop so that the status that ended it can be checked: the walk must
    // stop at the end, not on an error.
    int st = c.first(h_, r.data(), &len, 0);
    // The length isn't reset here: each record is 256 bytes long, so the returned length is again
    // the full buffer size.
    for (; st == 0; st = c.next(h_, r.data(), &len, 0)) seen.push_back(NameOf(r));
    EXPECT_EQ(st, btrieve::BT_END_OF_FILE);
    EXPECT_EQ(seen, c.want);
  }
}

TEST_F(Btrieve, SearchesByKeyValue) {
  OpenWithUsers();
  using Get = int (*)(BtHandle, int, void*, void*, std::uint16_t*, int);
  struct Case {
    const char* name;
    Get get;
    const char* key;
    int status;
    const char* found;
  };
  // "B" sorts before "BOB", so the search for greater or equal lands on BOB. "EVE" lies past DAVE,
  // the last name, and nothing lies below ALICE; both searches report the end of the file.
  const Case cases[] = {
      {"equal", &bt_get_equal, "CAROL", 0, "CAROL"},
      {"equal missing", &bt_get_equal, "EVE", btrieve::BT_KEY_NOT_FOUND, nullptr},
      {"ge between", &bt_get_ge, "B", 0, "BOB"},
      {"ge on", &bt_get_ge, "BOB", 0, "BOB"},
      {"ge past all", &bt_get_ge, "EVE", btrieve::BT_END_OF_FILE, nullptr},
      {"lt", &bt_get_lt, "BOB", 0, "ALICE"},
      {"lt below all", &bt_get_lt, "ALICE", btrieve::BT_END_OF_FILE, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char key[10] = {};
    bytes::put_text(key, 9, c.key);
    Record r;
    // A marker that no stored record has in its first byte, which User sets to 6, so a write into
    // the buffer shows.
    r.fill(0xEE);
    std::uint16_t len = 256;
    EXPECT_EQ(c.get(h_, 0, r.data(), key, &len, 0), c.status);
    if (c.found != nullptr) {
      EXPECT_EQ(NameOf(r), c.found);
      // The key buffer now holds the name found, not the one asked for: "B" has become "BOB".
      EXPECT_STREQ(key, c.found);
    } else {
      EXPECT_EQ(r[0], 0xEE);  // a failed read writes nothing
      EXPECT_EQ(len, 256);
    }
  }
}

TEST_F(Btrieve, DuplicateKeyIsRefusedAndChangesNothing) {
  OpenWithUsers();
  // Same name but another group and one odd byte, so if any of it replaced the stored ALICE, the
  // comparison at the end would show it.
  Record twin = User("ALICE", "OTHER");
  twin[100] = 0x5A;
  EXPECT_EQ(bt_insert(h_, 0, twin.data(), twin.data() + kName, 256, 0), btrieve::BT_DUPLICATE_KEY);

  Record bob{};
  std::uint16_t len = 256;
  char key[10] = "BOB";
  // Makes BOB the current record, the one that the update below tries to rename.
  ASSERT_EQ(bt_get_equal(h_, 0, bob.data(), key, &len, 0), 0);
  Record renamed = bob;
  bytes::put_text(reinterpret_cast<char*>(renamed.data() + kName), 9, "ALICE");
  // The name key may change, so what must stop this update is the uniqueness of ALICE.
  EXPECT_EQ(bt_update(h_, 0, renamed.data(), key, 256, 0), btrieve::BT_DUPLICATE_KEY);

  Record r{};
  len = 256;
  int count = 0;
  // Counts in physical order, without a key, so a record stored but missing from the index would
  // be counted too.
  for (int st = bt_step_first(h_, r.data(), &len, 0); st == 0; st = bt_step_next(h_, r.data(), &len, 0)) ++count;
  EXPECT_EQ(count, 4);
  char alice[10] = "ALICE";
  ASSERT_EQ(bt_get_equal(h_, 0, r.data(), alice, &len, 0), 0);
  EXPECT_EQ(r, User("ALICE", "SALES"));
  // Searches with the buffer passed to the refused update, so it must still hold BOB for this to
  // find the unchanged record.
  ASSERT_EQ(bt_get_equal(h_, 0, r.data(), key, &len, 0), 0);
  EXPECT_EQ(r, bob);
}

TEST_F(Btrieve, EmptyFileIsAtItsEnd) {
  // SetUp created the file but stored no records, so first and last have nothing to stand on, by
  // either key or in physical order.
  ASSERT_EQ(bt_open(&h_, kUsers, 0, ""), 0);
  Record r{};
  char key[10] = {};
  std::uint16_t len = 256;
  EXPECT_EQ(bt_get_first(h_, 0, r.data(), key, &len, 0), btrieve::BT_END_OF_FILE);
  EXPECT_EQ(bt_get_last(h_, 1, r.data(), key, &len, 0), btrieve::BT_END_OF_FILE);
  EXPECT_EQ(bt_step_first(h_, r.data(), &len, 0), btrieve::BT_END_OF_FILE);
  EXPECT_EQ(bt_step_last(h_, r.data(), &len, 0), btrieve::BT_END_OF_FILE);
}

TEST_F(Btrieve, PositionLeadsBackToTheRecord) {
  OpenWithUsers();
  std::uint32_t pos = 0;
  // No read has happened yet: the insert alone must have made DAVE current.
  EXPECT_EQ(bt_get_position(h_, &pos), 0);  // the last insert is current
  Record r{};
  char key[10] = "BOB";
  std::uint16_t len = 256;
  ASSERT_EQ(bt_get_equal(h_, 0, r.data(), key, &len, 0), 0);
  ASSERT_EQ(bt_get_position(h_, &pos), 0);
  // Moves the current record to ALICE and her name into `key`, so the direct read can find BOB
  // only through `pos`.
  ASSERT_EQ(bt_get_first(h_, 0, r.data(), key, &len, 0), 0);
  ASSERT_EQ(NameOf(r), "ALICE");

  // Record and key are cleared so that what is checked next must come from the direct read.
  r.fill(0);
  std::memset(key, 0, sizeof key);
  ASSERT_EQ(bt_get_direct(h_, r.data(), key, &len, pos, 0, 0), 0);
  EXPECT_EQ(r, User("BOB", "ENG"));
  EXPECT_STREQ(key, "BOB");
  // The direct read put the position on key 0, so the walk goes on from there.
  ASSERT_EQ(bt_get_next(h_, 0, r.data(), key, &len, 0), 0);
  EXPECT_EQ(NameOf(r), "CAROL");

  // No record lies at this address; the failed read must leave CAROL in the buffer.
  EXPECT_EQ(bt_get_direct(h_, r.data(), key, &len, 0xFFFFFF, 0, 0), btrieve::BT_INVALID_RECORD_ADDRESS);
  EXPECT_EQ(NameOf(r), "CAROL");
}

// The wrappers' lock biases reach the record manager, and bt_unlock gives back each kind.
TEST_F(Btrieve, LockBiasesAndUnlockThroughTheWrappers) {
  OpenWithUsers();
  // A second handle on the same file counts as another owner, so the two contend for locks within
  // one process.
  BtHandle other = nullptr;
  ASSERT_EQ(bt_open(&other, kUsers, 0, ""), 0);
  Record r{};
  char key[10] = "BOB";
  std::uint16_t len = 256;
  ASSERT_EQ(bt_get_equal(h_, 0, r.data(), key, &len, BT_LOCK_SINGLE_NOWAIT), 0);
  EXPECT_EQ(bt_get_equal(other, 0, r.data(), key, &len, BT_LOCK_SINGLE_NOWAIT), btrieve::BT_RECORD_IN_USE);
  EXPECT_EQ(bt_unlock(h_, BT_LOCK_SINGLE_NOWAIT), 0);
  EXPECT_EQ(bt_get_equal(other, 0, r.data(), key, &len, BT_LOCK_SINGLE_NOWAIT), 0);
  r[kLevel] = 1;
  // BOB is still the current record of h_, but the lock now belongs to `other`, so the write is
  // refused even without asking for a lock.
  EXPECT_EQ(bt_update(h_, 0, r.data(), key, 256, 0), btrieve::BT_RECORD_IN_USE);
  EXPECT_EQ(bt_update(other, 0, r.data(), key, 256, 0), 0);  // and gives its single lock up

  // Multiple locks: bt_unlock gives back the one of the current record.
  char alice[10] = "ALICE";
  // Succeeds only because the update through `other` released its single lock on BOB.
  ASSERT_EQ(bt_get_equal(h_, 0, r.data(), key, &len, BT_LOCK_MULTIPLE_NOWAIT), 0);
  ASSERT_EQ(bt_get_equal(h_, 0, r.data(), alice, &len, BT_LOCK_MULTIPLE_NOWAIT), 0);
  // ALICE was read last, so her lock goes and BOB's stays. The two reads below tell them apart:
  // `other` gets ALICE and is refused BOB.
  EXPECT_EQ(bt_unlock(h_, BT_LOCK_MULTIPLE_NOWAIT), 0);
  EXPECT_EQ(bt_get_equal(other, 0, r.data(), alice, &len, BT_LOCK_SINGLE_NOWAIT), 0);
  EXPECT_EQ(bt_get_equal(other, 0, r.data(), key, &len, BT_LOCK_SINGLE_NOWAIT), btrieve::BT_RECORD_IN_USE);
  // TearDown closes only h_, so this handle has to be closed here.
  EXPECT_EQ(bt_close(&other), 0);
}

TEST_F(Btrieve, DeleteKeepsThePlaceInTheWalk) {
  OpenWithUsers();
  Record r{};
  char key[10] = "BOB";
  std::uint16_t len = 256;
  ASSERT_EQ(bt_get_equal(h_, 0, r.data(), key, &len, 0), 0);
  // Afterwards there is no current record to locate or update, yet the place in key order remains,
  // between ALICE and CAROL; so get next returns CAROL.
  ASSERT_EQ(bt_delete(h_, 0, &len), 0);
  std::uint32_t pos = 0;
  EXPECT_EQ(bt_get_position(h_, &pos), btrieve::BT_INVALID_POSITIONING);
  EXPECT_EQ(bt_update(h_, 0, r.data(), key, 256, 0), btrieve::BT_INVALID_POSITIONING);
  ASSERT_EQ(bt_get_next(h_, 0, r.data(), key, &len, 0), 0);
  EXPECT_EQ(NameOf(r), "CAROL");
  // A fresh buffer, since `key` came back from the walk with CAROL in it.
  char bob[10] = "BOB";
  EXPECT_EQ(bt_get_equal(h_, 0, r.data(), bob, &len, 0), btrieve::BT_KEY_NOT_FOUND);
}

// A request that records its calls and, optionally, passes them on to the record manager.
struct Call {
  std::uint16_t op;
  void* pos;
  void* data;
  std::uint16_t* len;
  // The length on entry, copied because the call may overwrite it and because `len` may point to a
  // wrapper's local that is gone once the test looks.
  std::uint16_t len_in;
  void* key;
  std::uint8_t key_len;
  std::int8_t key_num;
};
std::vector<Call> g_calls;
bool g_forward = false;

std::int16_t Recording(std::uint16_t op, void* pos, void* data, std::uint16_t* len, void* key, std::uint8_t key_len,
                       std::int8_t key_num) {
  // Recorded before forwarding, so the entry shows what the wrapper passed. 0xFFFF marks a null
  // length pointer.
  g_calls.push_back({op, pos, data, len, len != nullptr ? *len : std::uint16_t{0xFFFF}, key, key_len, key_num});
  if (g_forward) return btrieve::RecordManagerCall(op, pos, data, len, key, key_len, key_num);
  // The zero shows whose variable was passed: a wrapper that takes the length by value must leave
  // the caller's 256 alone.
  if (len != nullptr) *len = 0;  // a record manager that writes the length it was given
  return 0;
}

// A heap that counts the blocks it holds and can run dry.
int g_blocks = 0;
// While set, requests for memory fail without being counted, so g_blocks stays at the blocks
// handed out and not yet returned.
bool g_heap_dry = false;
void* CountingTake(std::size_t n) {
  if (g_heap_dry) return nullptr;
  ++g_blocks;
  return std::malloc(n);
}
void CountingGiveBack(void* p) {
  --g_blocks;
  std::free(p);
}

class BtrieveCalls : public Btrieve {
 protected:
  void SetUp() override {
    // The base goes first, so the users file exists before requests are recorded. The counters are
    // reset after it, and each test starts from zero.
    Btrieve::SetUp();
    saved_ = bt_request;
    bt_request = &Recording;
    g_calls.clear();
    g_forward = false;
    g_blocks = 0;
    g_heap_dry = false;
    // Static, so it still exists after SetUp returns, when the wrappers use it.
    static const BtHeap heap = {&CountingTake, &CountingGiveBack};
    bt_set_heap(&heap);
  }
  void TearDown() override {
    // The saved request and the default heap are restored before the base class cleans up, so
    // nothing recorded here reaches the next test.
    bt_request = saved_;
    bt_set_heap(nullptr);
    Btrieve::TearDown();
  }
  BtRequestFn saved_ = nullptr;
};

TEST_F(BtrieveCalls, EveryWrapperMakesItsCall) {
  std::uint8_t block[BT_POSITION_BLOCK_SIZE] = {};
  // The handle is the address of the position block, so a plain array will do; Recording never
  // looks inside it.
  BtHandle h = block;
  std::uint8_t data[256] = {};
  char key[16] = "K";
  std::uint16_t len = 256;
  std::uint32_t pos = 0;
  enum Buf { kCaller, kOther };  // the caller's buffer, or one of the library's own
  struct Case {
    const char* name;
    std::function<int()> call;
    int op;
    int key_num;
    Buf data_buf;
    Buf key_buf;
  };
  // The expected operation is the base code plus the lock bias: insert is 2 + 200 = 202, get equal
  // 5 + 100 = 105, step first 33 + 200 = 233. Calls without a key expect key number 0 and a key
  // buffer that isn't the caller's.
  const Case cases[] = {
      {"insert", [&] { return bt_insert(h, 1, data, key, 256, 200); }, 202, 1, kCaller, kCaller},
      {"update", [&] { return bt_update(h, 1, data, key, 256, 0); }, 3, 1, kCaller, kCaller},
      {"delete", [&] { return bt_delete(h, 2, &len); }, 4, 2, kOther, kOther},
      {"get equal", [&] { return bt_get_equal(h, 1, data, key, &len, 100); }, 105, 1, kCaller, kCaller},
      {"get next", [&] { return bt_get_next(h, 1, data, key, &len, 0); }, 6, 1, kCaller, kCaller},
      {"get prev", [&] { return bt_get_prev(h, 1, data, key, &len, 300); }, 307, 1, kCaller, kCaller},
      {"get ge", [&] { return bt_get_ge(h, 1, data, key, &len, 0); }, 9, 1, kCaller, kCaller},
      {"get lt", [&] { return bt_get_lt(h, 1, data, key, &len, 0); }, 10, 1, kCaller, kCaller},
      {"get first", [&] { return bt_get_first(h, 1, data, key, &len, 400); }, 412, 1, kCaller, kCaller},
      {"get last", [&] { return bt_get_last(h, 1, data, key, &len, 0); }, 13, 1, kCaller, kCaller},
      {"get position", [&] { return bt_get_position(h, &pos); }, 22, 0, kCaller, kOther},
      {"get direct", [&] { return bt_get_direct(h, data, key, &len, 0x01020304, 1, 100); }, 123, 1, kCaller, kCaller},
      {"step next", [&] { return bt_step_next(h, data, &len, 0); }, 24, 0, kCaller, kOther},
      {"step first", [&] { return bt_step_first(h, data, &len, 200); }, 233, 0, kCaller, kOther},
      {"step last", [&] { return bt_step_last(h, data, &len, 0); }, 34, 0, kCaller, kOther},
      {"step prev", [&] { return bt_step_prev(h, data, &len, 0); }, 35, 0, kCaller, kOther},
      {"unlock single", [&] { return bt_unlock(h, 100); }, 27, 0, kOther, kOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_calls.clear();
    EXPECT_EQ(c.call(), 0);
    ASSERT_EQ(g_calls.size(), 1u);
    const Call& got = g_calls[0];
    EXPECT_EQ(got.op, c.op);
    EXPECT_EQ(got.pos, block);
    // The wrappers pass 255 whatever the size of the caller's buffer, so the record manager isn't
    // told how large the buffer really is.
    EXPECT_EQ(got.key_len, 255);
    EXPECT_EQ(got.key_num, c.key_num);
    // Get position returns its result through the data buffer, so there the caller's buffer is
    // `pos`, not `data`.
    const void* caller_data = std::string(c.name) == "get position" ? static_cast<void*>(&pos) : data;
    // Checked both ways: a kCaller case needs the same address, a kOther case a different one.
    EXPECT_EQ(got.data == caller_data, c.data_buf == kCaller);
    EXPECT_EQ(got.key == key, c.key_buf == kCaller);
    // Recording set the length to 0 through the wrappers that pass the caller's pointer on.
    len = 256;
  }
  // Still there after the later cases, because Recording doesn't write to the data buffer.
  EXPECT_EQ(bytes::get_u32(data, 0), 0x01020304u);  // get direct stored the position first

  // Unlocking anything but a single-record lock names the record by its position.
  g_calls.clear();
  // Two calls: operation 22 fetches the position into a buffer, then operation 27 passes that same
  // buffer with length 4 and key number -1. The single-lock case in the table needed only one
  // call, with key number 0.
  EXPECT_EQ(bt_unlock(h, 0), 0);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].op, 22);
  EXPECT_EQ(g_calls[1].op, 27);
  EXPECT_EQ(g_calls[1].key_num, -1);
  EXPECT_EQ(g_calls[1].data, g_calls[0].data);
  EXPECT_EQ(g_calls[1].len_in, 4);

  // The length goes by value: the record manager sees 256 in a copy of its own.
  g_calls.clear();
  std::uint16_t caller_len = 256;
  EXPECT_EQ(bt_insert(h, 0, data, key, caller_len, 0), 0);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].len_in, 256);
  EXPECT_NE(g_calls[0].len, &caller_len);
  EXPECT_EQ(caller_len, 256);
}

TEST_F(BtrieveCalls, OpenAndCloseHoldBlocksOnlyWhileOpen) {
  // Forwarded, so the open is real and the returned handle can be closed again.
  g_forward = true;
  BtHandle h = nullptr;
  ASSERT_EQ(bt_open(&h, kUsers, 0, "OWNER"), 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(g_blocks, 1);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].op, 0);
  EXPECT_EQ(g_calls[0].len_in, 5);  // the owner name's length
  EXPECT_STREQ(static_cast<const char*>(g_calls[0].key), kUsers);

  EXPECT_EQ(bt_close(&h), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(g_blocks, 0);
  // The first close set the handle to null, and the wrapper recognises that by itself: the count
  // stays at 2, one open and one close.
  EXPECT_EQ(bt_close(&h), BT_FILE_NOT_OPEN);
  EXPECT_EQ(g_calls.size(), 2u);  // the second close made no call

  // The block is taken before the record manager can refuse the file, so a failed open must give
  // it back and leave the handle null.
  EXPECT_EQ(bt_open(&h, "C:\\DAT\\NOSUCH.DAT", 0, ""), btrieve::BT_FILE_NOT_FOUND);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(g_blocks, 0);

  g_calls.clear();
  g_heap_dry = true;
  // Without a block the open stops before any request is made.
  EXPECT_EQ(bt_open(&h, kUsers, 0, ""), BT_NO_POSITION_BLOCK);
  EXPECT_EQ(h, nullptr);
  EXPECT_TRUE(g_calls.empty());
}

// Crash safety: a child writes in a loop and is killed at a random moment; reopened, the file
// holds every record whole, numbered 0..n-1 with no gap, and its key agrees with its records.
constexpr char kCrash[] = "C:\\DAT\\CRASH.DAT";
constexpr std::uint16_t kCrashLength = 200;

btrieve::FileSpec CrashSpec() {
  btrieve::FileSpec spec;
  spec.record_length = kCrashLength;
  btrieve::KeyDef number;
  // Four bytes at offset 0 and no duplicates, so a record number can be stored only once.
  number.segments = {{0, 4, btrieve::kUnsigned, false}};
  spec.keys = {number};
  return spec;
}

// Record n of generation g: the number, then g in every other byte.
void Fill(std::uint8_t* r, std::uint32_t n, std::uint8_t g) {
  bytes::put_u32(r, 0, n);
  // One value throughout the other 196 bytes, so a record mixed from two writes shows as unequal
  // bytes.
  std::memset(r + 4, g, kCrashLength - 4);
}

// Runs in the forked child and leaves only by _exit or the kill, so the child never returns into
// the test framework or runs the parent's exit handlers. The codes 2 to 6 tell which step failed.
[[noreturn]] void WriteForever(int ready_fd) {
  BtHandle h = nullptr;
  if (bt_open(&h, kCrash, 0, "") != 0) _exit(2);
  std::uint8_t r[kCrashLength];
  std::uint16_t len = kCrashLength;
  std::uint32_t n = 0;
  std::uint8_t key[4] = {};
  // Later rounds find the records of earlier ones and number on from the last; with an empty file
  // the get fails and n stays 0.
  if (bt_get_last(h, 0, r, key, &len, 0) == 0) n = bytes::get_u32(r, 0) + 1;
  for (std::uint32_t i = 0;; ++i) {
    Fill(r, n, static_cast<std::uint8_t>(i));
    if (bt_insert(h, 0, r, key, kCrashLength, 0) != 0) _exit(3);
    // n is now the count of stored records, so n / 2 names one that exists: after the first insert
    // 1 / 2 = 0, after the 51st 51 / 2 = 25.
    ++n;
    // Rewrite an earlier record whole with this generation.
    bytes::put_u32(key, 0, n / 2);
    len = kCrashLength;
    if (bt_get_equal(h, 0, r, key, &len, 0) != 0) _exit(4);
    Fill(r, n / 2, static_cast<std::uint8_t>(i + 1));
    if (bt_update(h, 0, r, key, kCrashLength, 0) != 0) _exit(5);
    // Sent after 51 inserts and rewrites, so the kill can't come before there is something to
    // check.
    if (i == 50) {
      const char c = 1;
      if (write(ready_fd, &c, 1) != 1) _exit(6);
    }
  }
}

TEST_F(Btrieve, KilledWriterLeavesEveryRecordWhole) {
  // Created once, outside the loop, so the second and third writers continue in a file whose last
  // writer was killed.
  ASSERT_EQ(btrieve::CreateFile(kCrash, CrashSpec(), true), 0);
  // Different delays let the kill land at different points of the insert and update cycle.
  for (int delay_us : {300, 2000, 7000}) {
    SCOPED_TRACE(delay_us);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteForever(fds[1]);
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // instead of blocking for good.
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    close(fds[0]);
    usleep(static_cast<useconds_t>(delay_us));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Anything but death by the signal means a step in the child failed; the message then shows
    // its exit code.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);

    BtHandle h = nullptr;
    ASSERT_EQ(bt_open(&h, kCrash, 0, ""), 0);
    std::uint8_t r[kCrashLength];
    std::uint16_t len = kCrashLength;
    std::uint32_t stepped = 0;
    for (int st = bt_step_first(h, r, &len, 0); st == 0; st = bt_step_next(h, r, &len, 0), ++stepped) {
      // Records are stored in rising number order, so the physical place must equal the number. A
      // lost record shows as a jump, a doubled one as a repeat.
      ASSERT_EQ(bytes::get_u32(r, 0), stepped);
      // Byte 4 is the first after the number and serves as the reference for the rest.
      for (std::size_t i = 5; i < kCrashLength; ++i) ASSERT_EQ(r[i], r[4]) << "record " << stepped;
    }
    // The 51 inserts made before the ready byte must have survived the kill.
    EXPECT_GT(stepped, 50u);
    std::uint32_t keyed = 0;
    std::uint8_t key[4];
    // Counts once more through the key: fewer would mean records without an index entry, more
    // would mean entries without a record.
    for (int st = bt_get_first(h, 0, r, key, &len, 0); st == 0; st = bt_get_next(h, 0, r, key, &len, 0)) ++keyed;
    EXPECT_EQ(keyed, stepped);
    ASSERT_EQ(bt_close(&h), 0);
  }

  sqlite3* db = nullptr;
  // The data file is an SQLite database, so SQLite can check its structure directly; opened
  // read-only, the check doesn't change the file.
  ASSERT_EQ(sqlite3_open_v2((root_ + "/DAT/CRASH.DAT").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // A sound database gives a single row, "ok"; otherwise the rows describe the problems and the
  // first one shows in the failure.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

}  // namespace
