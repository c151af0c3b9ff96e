// UserTable: the login check, locking the current user and the in-use mark.
#include "services/users.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/btrieve/record_manager.h"
#include "platform/btrieve/tests/two_processes.h"
#include "platform/dos/dosfs.h"
#include "platform/tblkeep/tblkeep.h"
#include "services/btrieve.h"
#include "services/config.h"
#include "services/errors.h"
#include "services/tests/installation.h"

namespace {

using Record = std::vector<std::uint8_t>;

Record User(const char* name, const char* password, const char* holder = "", std::uint8_t minor = 10) {
  Record r(urec::kSize, 0x5A);  // the main product's bytes, which nothing here may change
  r[urec::kVersionMajor] = 6;
  r[urec::kVersionMinor] = minor;
  r[urec::kSystemManager] = 0;
  r[urec::kInUse] = 0;
  urec::put_name(r.data(), urec::kUserName, name);
  urec::put_name(r.data(), urec::kLockHolder, holder);
  urec::put_name(r.data(), urec::kPassword, password);
  bytes::put_text(urec::text(r.data(), urec::kGroup), urec::kGroupSize - 1, "QA");
  r[urec::kLevel] = 1;
  return r;
}

class Users : public testing_services::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    cfg_set_pointers();
    ASSERT_EQ(table_.Open(0, 0, 0), 0);
    for (const Record& r : {User("ANNA", "Secret1"), User("BEN", "pw", "CARL"), User("CARL", "pw", "CARL"),
                            User("OLD", "pw", "", 21)})
      ASSERT_EQ(table_.AddNew(r.data()), TK_OK);
  }
  void TearDown() override {
    (void)table_.Close();
    Installation::TearDown();
  }
  // The stored record of a user, read through a table of its own.
  Record Stored(const char* name) {
    UserTable t;
    Record out(urec::kSize);
    Record key = User(name, "");
    EXPECT_EQ(t.Open(0, 0, 0), 0);
    EXPECT_EQ(t.Find(key.data()), TK_OK);
    std::memcpy(out.data(), t.m_pRecord, urec::kSize);
    (void)t.Close();
    return out;
  }
  std::string Holder(const char* name) { return urec::text(Stored(name).data(), urec::kLockHolder); }

  UserTable table_;
};

TEST_F(Users, LoginCases) {
  struct Case {
    const char* name;
    const char* password;
    int want;
    const char* log;  // the line's text after the stamp, "" for none
  };
  const Case cases[] = {
      {"ANNA", "Secret1", ST_OK, ""},
      {"ANNA", "SECRET1", ST_ACCESS_DENIED, "Login password error for user ANNA"},  // case counts
      {"ANNA", "Secret", ST_ACCESS_DENIED, "Login password error for user ANNA"},
      {"ZOE", "Secret1", ST_NOT_FOUND, "Login check error: user ZOE not found"},
      {"ANNAXXXXXYZ", "Secret1", ST_NOT_FOUND, "Login check error: user ANNAXXXXX not found"},  // 9 characters
      {"OLD", "pw", ST_VERSION_MISMATCH, nullptr},  // the version check writes its own line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.password);
    ::unlink(LogPath().c_str());
    EXPECT_EQ(table_.Login(c.name, c.password), c.want);
    const std::string log = Log();
    EXPECT_EQ(log.find(c.password), std::string::npos) << log;  // never the password
    if (c.log == nullptr) continue;
    if (*c.log == '\0') {
      EXPECT_EQ(log, "");
      continue;
    }
    EXPECT_EQ(log, std::string("31/12/99 14:07:58 - ") + c.log + "\r\n");
  }
  EXPECT_TRUE(MessageBoxLog().empty());  // login problems are logged, not shown
}

TEST(UserPassword, ComparedOverTheWholeField) {
  Record r = User("ANNA", "abc");
  r[urec::kPassword + 5] = 'X';  // bytes after the NUL do not count
  EXPECT_TRUE(urec::password_matches(r.data(), "abc"));
  EXPECT_FALSE(urec::password_matches(r.data(), "abcX"));
  EXPECT_FALSE(urec::password_matches(r.data(), "ab"));
  EXPECT_FALSE(urec::password_matches(r.data(), ""));
  urec::put_name(r.data(), urec::kPassword, "123456789");
  EXPECT_TRUE(urec::password_matches(r.data(), "1234567890"));  // taken as 9 characters
}

TEST_F(Users, LockUserRefusesAHeldRecordAndTakesAFreeOne) {
  const Record ben = Stored("BEN");
  const Record carl = Stored("CARL");
  EXPECT_EQ(table_.LockUser("BEN"), ST_USER_ABORT);     // held under another name
  EXPECT_EQ(table_.LockUser("CARL"), ST_NETWORK_LOCK);  // held under its own name already
  EXPECT_EQ(Stored("BEN"), ben);
  EXPECT_EQ(Stored("CARL"), carl);
  EXPECT_EQ(table_.LockUser("ZOE"), TK_NOT_FOUND);

  Record want = Stored("ANNA");
  urec::put_name(want.data(), urec::kLockHolder, "ANNA");
  EXPECT_EQ(table_.LockUser("ANNA"), 0);
  EXPECT_EQ(Stored("ANNA"), want);
  EXPECT_EQ(Record(g_pCurrentUser, g_pCurrentUser + urec::kSize), want);
  EXPECT_EQ(table_.IsLockedByMe(), 1);
}

TEST_F(Users, UnlockUserFreesOnlyWhatItHolds) {
  ASSERT_EQ(table_.LockUser("ANNA"), 0);
  EXPECT_EQ(table_.UnlockUser(), 0);
  EXPECT_EQ(Holder("ANNA"), "");
  EXPECT_EQ(table_.UnlockUser(), ST_INTERNAL);  // not locked any more
  ASSERT_EQ(table_.Open(0, 0, 0), 0);  // UnlockUser closed it

  // Another program takes the record between our read and our release: its mark stays.
  ASSERT_EQ(table_.LockUser("ANNA"), 0);
  ASSERT_EQ(table_.Find(g_pCurrentUser), TK_OK);
  (void)table_.SaveCopy();
  {
    UserTable other;
    ASSERT_EQ(other.Open(0, 0, 0), 0);
    ASSERT_EQ(other.Find(g_pCurrentUser), TK_OK);
    Record r(other.m_pRecord, other.m_pRecord + urec::kSize);
    urec::put_name(r.data(), urec::kLockHolder, "DORA");
    (void)other.SaveCopy();
    ASSERT_EQ(other.Update(r.data()), TK_OK);
    (void)other.Close();
  }
  EXPECT_EQ(table_.Unlock(), ST_INTERNAL);
  EXPECT_EQ(Holder("ANNA"), "DORA");
}

TEST_F(Users, InUseMark) {
  urec::put_name(g_pCurrentUser, urec::kUserName, "ZOE");
  EXPECT_EQ(table_.SetInUse(), 0);  // unknown: nothing written
  EXPECT_EQ(table_.IsInUse(), 0);
  EXPECT_EQ(table_.Find(User("ZOE", "").data()), TK_NOT_FOUND);

  ASSERT_EQ(table_.LoadUser("ANNA"), 0);
  ASSERT_EQ(table_.Open(0, 0, 0), 0);  // LoadUser closed it
  Record want = Stored("ANNA");
  EXPECT_EQ(Record(g_pCurrentUser, g_pCurrentUser + urec::kSize), want);
  EXPECT_EQ(table_.SetInUse(), TK_OK);
  EXPECT_EQ(table_.IsInUse(), 1);
  want[urec::kInUse] = 1;
  EXPECT_EQ(Stored("ANNA"), want);

  EXPECT_EQ(table_.ClearInUse(), TK_OK);
  want[urec::kInUse] = 0;
  EXPECT_EQ(Stored("ANNA"), want);
}

TEST_F(Users, ClearInUseReportsAFailedUpdate) {
  ASSERT_EQ(table_.LoadUser("ANNA"), 0);
  ASSERT_EQ(table_.Open(0, 0, 0), 0);
  ASSERT_EQ(table_.SetInUse(), TK_OK);
  // Another writer holds the file: the update cannot be made.
  UserTable writer;
  ASSERT_EQ(writer.Open(0, 0, 0), 0);
  ASSERT_EQ(writer.BeginTrans(), TK_OK);
  ASSERT_EQ(writer.AddNew(User("EVE", "pw").data()), TK_OK);
  const int st = table_.ClearInUse();
  EXPECT_NE(st, TK_OK);
  EXPECT_NE(st, 1);
  (void)writer.Close();
  EXPECT_EQ(Stored("ANNA")[urec::kInUse], 1);
  ASSERT_EQ(table_.Open(0, 0, 0), 0);
}

TEST_F(Users, LoadUserOfTheConfiguration) {
  WriteGlobalConfig();
  (void)table_.Close();
  EXPECT_EQ(cfg_load_user("ANNA"), 0);
  EXPECT_EQ(Record(g_pCurrentUser, g_pCurrentUser + urec::kSize), Stored("ANNA"));
  EXPECT_TRUE(MessageBoxLog().empty());
  EXPECT_EQ(cfg_load_user("ZOE"), TK_NOT_FOUND);
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_NE(MessageBoxLog()[0].text.find("User config load error"), std::string::npos) << MessageBoxLog()[0].text;
  ASSERT_EQ(table_.Open(0, 0, 0), 0);
}

TEST_F(Users, LoadUserOfAnUnknownNameLeavesTheCurrentUser) {
  std::memset(g_pCurrentUser, 0x11, urec::kSize);
  EXPECT_EQ(table_.LoadUser("ZOE"), TK_NOT_FOUND);
  EXPECT_EQ(g_pCurrentUser[urec::kUserName], 0x11);
  ASSERT_EQ(table_.Open(0, 0, 0), 0);
}

// The users file holds passwords: it and every file beside it that holds its pages or locks
// are made readable by their owner alone, whatever the umask lets others have.
TEST_F(Users, TheUsersFileAndItsSideFilesAreMadeForTheirOwnerAlone) {
  (void)table_.Close();
  const std::string file = dir_ / "c/DATA/DAT/USERS.DAT";
  ASSERT_EQ(::unlink(file.c_str()), 0);
  const mode_t umask_was = ::umask(022);
  UserTable t;
  ASSERT_EQ(t.Open(0, 0, 0), 0);  // made afresh
  ASSERT_EQ(t.AddNew(User("ANNA", "Secret1").data()), TK_OK);
  BtHandle h = nullptr;
  ASSERT_EQ(bt_open(&h, "C:\\DATA\\DAT\\USERS.DAT", 0, ""), 0);
  std::uint8_t rec[urec::kSize];
  std::uint8_t key[BT_KEY_LENGTH] = "ANNA";
  std::uint16_t len = urec::kSize;
  ASSERT_EQ(bt_get_equal(h, 0, rec, key, &len, 200), 0);  // a record lock: the lock file
  for (const char* side : {"", "-wal", "-shm", "-lck"}) {
    SCOPED_TRACE(std::string("USERS.DAT") + side);
    struct stat sb;
    ASSERT_EQ(::stat((file + side).c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
  }
  ::umask(umask_was);
  (void)bt_close(&h);
  (void)t.Close();
}

// Two programs lock one user kRounds times each, and free it when they got it. Of two locks at
// once exactly one may win: nobody ever holds the user beside the other.
constexpr int kRounds = 2000;

struct Holders {
  std::atomic<int> holding{0};
  std::atomic<int> doubles{0};  // a lock won while the other program held the user
  std::atomic<int> locks{0};
  std::atomic<int> refused{0};  // held under the user's own name: the other program has it
  std::atomic<int> faults{0};   // a status other than 0 or "held under the user's own name"
  std::atomic<int> fault{0};    // the first of them
};

void LockInRounds(Holders* h) {
  UserTable t;  // LockUser wants the table open
  if (t.Open(0, 0, 0) != 0) {
    ++h->faults;
    return;
  }
  for (int round = 0; round < kRounds; ++round) {
    const int st = t.LockUser("ANNA");
    if (st == ST_NETWORK_LOCK) {
      ++h->refused;
      continue;
    }
    if (st != 0) {
      if (h->faults++ == 0) h->fault = st;
      continue;
    }
    ++h->locks;
    if (++h->holding != 1) ++h->doubles;
    ::usleep(20);  // the user works a little
    --h->holding;
    UserTable u;  // UnlockUser opens and closes a table of its own
    const int freed = u.UnlockUser();
    if (freed != 0 && h->faults++ == 0) h->fault = 1000 + freed;
  }
  (void)t.Close();
}

TEST_F(Users, OfTwoProgramsLockingOneUserOneHoldsIt) {
  (void)table_.Close();  // no database connection may cross the fork
  testing_btrieve::TwoProcesses<Holders> two;
  EXPECT_TRUE(two.Run([](Holders& h) { LockInRounds(&h); }));
  const Holders& h = two.shared();
  std::printf("2 programs x %d rounds: %d locks won, %d refused, %d won while the other held it\n", kRounds,
              h.locks.load(), h.refused.load(), h.doubles.load());
  EXPECT_EQ(h.doubles.load(), 0);
  EXPECT_EQ(h.faults.load(), 0) << "the first: " << h.fault.load();
  EXPECT_GT(h.locks.load(), 0);
  EXPECT_EQ(Holder("ANNA"), "");
}

}  // namespace
