// The lock rule against a second process, and the whole-file operations.
#include "services/lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/winapi/ui_driver.h"
#include "services/tests/fixture.h"

namespace {

using testing_services::LockHolder;
using testing_services::ReadFile;
using testing_services::TempDir;
using testing_services::WriteFile;

// The tests set the lock functions against a LockHolder child that has part of the same file
// locked, and check status, file contents and recorded message boxes. The fixture installs a
// driver that counts the pauses between lock attempts instead of sleeping, so a full run of
// retries takes almost no time. A pause can also make the child let go, which places the release
// exactly between two attempts. Lockable then asks, through a separate open of the file, whether a
// lock is still held.
struct Pauses {
  int count = 0;
  std::uint32_t ms = 0;
  LockHolder* release_on_second = nullptr;
};

void CountPause(void* ctx, std::uint32_t ms) {
  auto* p = static_cast<Pauses*>(ctx);
  ++p->count;
  p->ms += ms;
  // Release returns only after the child has reported its lock dropped, so the next attempt is
  // certain to find the range free. Testing for exactly 2 makes this happen once.
  if (p->count == 2 && p->release_on_second != nullptr) p->release_on_second->Release();
}

class Lock : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageBoxLog();
    // The driver points into this fixture, so TearDown uninstalls it before pauses_ goes away.
    driver_ = {CountPause, &pauses_};
    lk_set_driver(&driver_);
    file_ = dir_ / "VLTXW.CFG";
    WriteFile(file_, std::string(512, 'c'));
  }
  void TearDown() override { lk_set_driver(nullptr); }
  // Whether another open of the file can lock the range now.
  bool Lockable(std::uint32_t offset, std::uint32_t length) {
    // The lock belongs to the open file description, so a fresh open conflicts even with a lock
    // this same process holds through another descriptor. Closing it drops the probe's own lock,
    // which leaves the range as it was found.
    const int fd = ::open(file_.c_str(), O_RDWR);
    const bool ok = testing_services::TryLock(fd, offset, length);
    ::close(fd);
    return ok;
  }
  TempDir dir_;
  std::string file_;
  Pauses pauses_;
  LkDriver driver_{};
};

// strerror supplies the system's own wording, so the expected text does not depend on the C
// library. EAGAIN is what a refused non-waiting lock reports.
const std::string kLockError =
    std::string("File Locking\nlk_lock_file (Global config) - File lock error (") + std::strerror(EAGAIN) + ")";

TEST_F(Lock, RangeHeldByAnotherProcessFailsAfterElevenAttempts) {
  LockHolder other;
  ASSERT_TRUE(other.Start(file_, 100, 10));
  const int fd = ::open(file_.c_str(), O_RDWR);
  // Bytes 0 to 511 overlap the child's 100 to 109, so each attempt is refused. Ten pauses of 100
  // ms add up to the 1000 below, and the single box shows that the retries themselves are silent.
  EXPECT_EQ(lk_lock_file(fd, 0, 512, "Global config"), LK_LOCK_FAILED);
  EXPECT_EQ(pauses_.count, 10);  // between 11 attempts
  EXPECT_EQ(pauses_.ms, 1000u);
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].text, kLockError);
  EXPECT_EQ(MessageBoxLog()[0].type, MB_ICONSTOP | MB_OK);
  // A range beside the held one is free.
  EXPECT_EQ(lk_lock_file(fd, 200, 312, "Global config"), LK_OK);
  ASSERT_TRUE(other.Release());
  // This descriptor already holds 200 to 511 from the call above; its own lock does not stand in
  // the way of the wider one.
  EXPECT_EQ(lk_lock_file(fd, 0, 512, "Global config"), LK_OK);
  EXPECT_FALSE(Lockable(0, 512));
  EXPECT_EQ(lk_unlock_file(fd, 0, 512, "Global config"), LK_OK);
  EXPECT_TRUE(Lockable(0, 512));
  EXPECT_EQ(MessageBoxLog().size(), 1u);
  ::close(fd);
}

TEST_F(Lock, RangeReleasedBeforeTheThirdAttemptIsTaken) {
  LockHolder other;
  ASSERT_TRUE(other.Start(file_, 0, 512));
  // Attempts one and two fail, the second pause frees the range, and attempt three succeeds: two
  // pauses and no box.
  pauses_.release_on_second = &other;
  const int fd = ::open(file_.c_str(), O_RDWR);
  EXPECT_EQ(lk_lock_file(fd, 0, 512, "Global config"), LK_OK);
  EXPECT_EQ(pauses_.count, 2);
  EXPECT_TRUE(MessageBoxLog().empty());
  ::close(fd);
}

TEST_F(Lock, TheRealPauseIsAHundredMilliseconds) {
  // Without the counting driver the lock code really sleeps, so this test takes at least a second.
  // The upper limit is loose to allow for a busy machine.
  lk_set_driver(nullptr);
  LockHolder other;
  ASSERT_TRUE(other.Start(file_, 0, 512));
  const int fd = ::open(file_.c_str(), O_RDWR);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(lk_lock_file(fd, 0, 512, "Global config"), LK_LOCK_FAILED);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_GE(ms, 1000);  // ten pauses
  EXPECT_LT(ms, 5000);
  ::close(fd);
}

TEST_F(Lock, SeekFailuresAreShownAndReturned) {
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  // A pipe cannot seek, which makes lseek fail with ESPIPE. The seek error shows that both calls
  // position the file before they touch the lock.
  EXPECT_EQ(lk_lock_file(p[0], 0, 512, "Pipe"), LK_SEEK_FAILED);
  EXPECT_EQ(lk_unlock_file(p[0], 0, 512, "Pipe"), LK_SEEK_FAILED);
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  const std::string err = std::strerror(ESPIPE);
  EXPECT_EQ(MessageBoxLog()[0].text, "File Locking\nlk_lock_file (Pipe) - File seek error (" + err + ")");
  EXPECT_EQ(MessageBoxLog()[1].text, "File Locking\nlk_unlock_file (Pipe) - File seek error (" + err + ")");
  ::close(p[0]);
  ::close(p[1]);
}

TEST_F(Lock, CommitThatCannotSeekShowsItWritesNothingAndCloses) {
  // The unlock of every commit then meets the same seek failure: a second box, result 4 kept.
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  // The commit closes this descriptor through the copy, so the test must not close p[1] again.
  int handle = p[1];
  EXPECT_EQ(lk_commit_file("data", 4, &handle, "Pipe"), LK_SEEK_FAILED);
  EXPECT_EQ(handle, -1);
  const std::string err = std::strerror(ESPIPE);
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[0].text, "File Locking\nlk_commit_file (Pipe) - File seek error (" + err + ")");
  EXPECT_EQ(MessageBoxLog()[0].type, MB_ICONSTOP | MB_OK);
  EXPECT_EQ(MessageBoxLog()[1].text, "File Locking\nlk_unlock_file (Pipe) - File seek error (" + err + ")");
  char c = 0;
  EXPECT_EQ(::read(p[0], &c, 1), 0);  // nothing written, and the write end is closed
  ::close(p[0]);
}

TEST_F(Lock, ReadModifyWrite) {
  char buf[512];
  // A value that is neither -1 nor set by the call, so the later checks show that the handle was
  // really written.
  int handle = 7;
  ASSERT_EQ(lk_open_file(file_.c_str(), buf, 512, &handle, "Global config"), LK_OK);
  EXPECT_EQ(buf[0], 'c');
  EXPECT_FALSE(Lockable(0, 512));  // held until the commit
  std::memset(buf, 'n', 16);
  // Reading left the file position at 512, so the commit has to go back to the start. It writes
  // the whole buffer: 16 changed bytes and the 496 read earlier.
  EXPECT_EQ(lk_commit_file(buf, 512, &handle, "Global config"), LK_OK);
  EXPECT_EQ(handle, -1);
  EXPECT_TRUE(Lockable(0, 512));
  EXPECT_EQ(ReadFile(file_), std::string(16, 'n') + std::string(496, 'c'));

  ASSERT_EQ(lk_open_file(file_.c_str(), buf, 512, &handle, "Global config"), LK_OK);
  // Abort gets the length but no buffer: it needs the range to unlock and has nothing to write.
  EXPECT_EQ(lk_abort_file(512, &handle, "Global config"), LK_OK);
  EXPECT_EQ(handle, -1);
  EXPECT_TRUE(Lockable(0, 512));
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(Lock, OpenFailuresCloseAndForgetTheHandle) {
  char buf[512];
  int handle = 7;
  EXPECT_EQ(lk_open_file((dir_ / "MISSING.CFG").c_str(), buf, 512, &handle, "Global config"), LK_OPEN_FAILED);
  EXPECT_EQ(handle, -1);
  WriteFile(file_, std::string(100, 's'));
  handle = 7;
  // The file has 100 of the 512 bytes asked for. The lock was already taken by then, so the
  // failure path must give it up as well, which Lockable checks.
  EXPECT_EQ(lk_open_file(file_.c_str(), buf, 512, &handle, "Global config"), LK_SHORT);
  EXPECT_EQ(handle, -1);
  EXPECT_TRUE(Lockable(0, 512));
  EXPECT_TRUE(MessageBoxLog().empty());

  LockHolder other;
  // One locked byte is enough to refuse the range 0 to 99.
  ASSERT_TRUE(other.Start(file_, 0, 1));
  handle = 7;
  EXPECT_EQ(lk_open_file(file_.c_str(), buf, 100, &handle, "Global config"), LK_LOCK_FAILED);
  EXPECT_EQ(handle, -1);
}

TEST_F(Lock, CommitThatComesUpShortStillUnlocksAndCloses) {
  // /dev/full reads zeros and refuses every write.
  char buf[512];
  int handle = -1;
  ASSERT_EQ(lk_open_file("/dev/full", buf, 512, &handle, "Full"), LK_OK);
  // The failed write is told by the status alone; no box appears.
  EXPECT_EQ(lk_commit_file(buf, 512, &handle, "Full"), LK_SHORT);
  EXPECT_EQ(handle, -1);
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(Lock, WholeFileWriteAndRead) {
  EXPECT_EQ(lk_write_file(file_.c_str(), "0123456789", 10, "Data"), LK_OK);
  EXPECT_EQ(ReadFile(file_), "0123456789");  // the longer old file is cut
  char buf[10] = {};
  EXPECT_EQ(lk_read_file(file_.c_str(), buf, 10, "Data"), LK_OK);
  EXPECT_EQ(std::string(buf, 10), "0123456789");
  // One byte more than the file holds counts as short, even though ten could be read.
  EXPECT_EQ(lk_read_file(file_.c_str(), buf, 11, "Data"), LK_SHORT);
  EXPECT_EQ(lk_read_file((dir_ / "NONE").c_str(), buf, 10, "Data"), LK_OPEN_FAILED);
  EXPECT_EQ(lk_write_file((dir_ / "NEW.DAT").c_str(), "ab", 2, "Data"), LK_OK);
  EXPECT_EQ(ReadFile(dir_ / "NEW.DAT"), "ab");
  EXPECT_TRUE(Lockable(0, 512));
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(Lock, WriteRefusedByTheLockLeavesTheFileAsItWas) {
  LockHolder other;
  ASSERT_TRUE(other.Start(file_, 0, 512));
  EXPECT_EQ(lk_write_file(file_.c_str(), "new", 3, "Data"), LK_LOCK_FAILED);
  // The file must not be cut before the lock is granted. Truncating on open would leave it empty
  // here, although the write was refused.
  EXPECT_EQ(ReadFile(file_), std::string(512, 'c'));
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].text,
            std::string("File Locking\nlk_lock_file (Data) - File lock error (") + std::strerror(EAGAIN) + ")");
}

}  // namespace
