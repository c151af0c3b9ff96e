// DbTable over the table library, with a small table class of the users' layout: opening,
// moves and the end of the set, updates that never rewrite another record, and record locks
// seen from a second process.
#include "services/dbtable.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/tblkeep/tblkeep.h"
#include "platform/winapi/ui_driver.h"
#include "services/errors.h"
#include "services/tests/installation.h"

namespace {

constexpr std::int16_t kLength = 256;
constexpr std::size_t kName = 4;    // 10 characters, key 0
constexpr std::size_t kHolder = 14; // 10 characters, the lock mark

// Users' records locked under the name of whoever runs the object.
class PeopleTable : public DbTable {
 public:
  explicit PeopleTable(const char* me, const char* path = "C:\\DATA\\DAT\\USERS.DAT") : m_me(me), m_path(path) {
    InitTable(1, kLength);
  }
  // Tests and Fill rely on this to close the table. A zero handle means there is nothing to close,
  // so a test that closes the handle itself has to clear m_hTable.
  ~PeopleTable() {
    if (m_hTable != 0) (void)Close();
  }
  void MakeFileName() override { SetPath(m_path.c_str()); }
  int IsSameKey() override { return std::memcmp(m_pRecord + kName, m_pSaved + kName, 10) == 0; }
  // The key is built in a static buffer shared by the objects of this class, so a later call
  // overwrites the earlier key.
  const std::uint8_t* BuildKey(const std::uint8_t* record) override {
    std::memcpy(s_key, record + kName, sizeof s_key);
    return s_key;
  }
  const char* GetName() override { return reinterpret_cast<const char*>(m_pRecord + kName); }
  void PrepareFilter() override { std::memset(m_pFilter, 0, kLength); }
  // A nonzero first byte counts as a lock, whoever's name it starts; ClearLock wipes the ten
  // bytes, so an unlocked record compares equal to one made with an empty holder and tag 0.
  int IsLocked() override { return m_pRecord[kHolder] != 0; }
  int CanAccess() override { return 1; }
  int IsLockedByMe() override {
    return std::strncmp(reinterpret_cast<const char*>(m_pRecord + kHolder), m_me.c_str(), 10) == 0;
  }
  void SetLock() override { bytes::put_text(reinterpret_cast<char*>(m_pRecord + kHolder), 9, m_me.c_str()); }
  void ClearLock() override { std::memset(m_pRecord + kHolder, 0, 10); }

  std::string m_me;
  std::string m_path;
  static std::uint8_t s_key[10];
};

std::uint8_t PeopleTable::s_key[10];

using Rec = std::array<std::uint8_t, kLength>;

// The tag fills the bytes around the two texts, so records of the same name can differ and a stray
// rewrite is seen in a full comparison.
Rec Person(const char* name, std::uint8_t tag = 0, const char* holder = "") {
  Rec r;
  r.fill(tag);
  bytes::put_text(reinterpret_cast<char*>(r.data() + kName), 9, name);
  bytes::put_text(reinterpret_cast<char*>(r.data() + kHolder), 9, holder);
  return r;
}

Rec Current(const DbTable& t) {
  Rec r;
  std::memcpy(r.data(), t.m_pRecord, r.size());
  return r;
}

class Tables : public testing_services::Installation {
 protected:
  // The users' table in record-set mode with these records.
  void Fill(const std::vector<Rec>& records) {
    PeopleTable t("ANNA");
    ASSERT_EQ(t.Open(1, 0, 0), 0);
    // A failed ASSERT here returns from Fill alone; the test that called it goes on.
    for (const Rec& r : records) ASSERT_EQ(t.AddNew(r.data()), TK_OK);
  }
};

TEST_F(Tables, AFailedOpenShowsItsStatusAndTheTableCanBeOpenedAgain) {
  PeopleTable t("ANNA", "C:\\NODIR\\USERS.DAT");
  EXPECT_EQ(t.Open(0, 0, 0), 1);
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].text, "OPERR=<209>");
  EXPECT_EQ(MessageBoxLog()[0].caption, "User Manager");
  EXPECT_EQ(MessageBoxLog()[0].type, MB_OK);
  EXPECT_EQ(t.m_hTable, 0);
  t.m_path = "C:\\DATA\\DAT\\USERS.DAT";
  ASSERT_EQ(t.Open(0, 0, 0), 0);
  EXPECT_EQ(t.m_bModified, 1);
  EXPECT_EQ(t.Close(), TK_OK);
  EXPECT_EQ(t.Close(), TK_BAD_HANDLE);  // the handle is forgotten
}

TEST_F(Tables, MovesEndAtTheEndOfTheSetAndReportOtherFailures) {
  PeopleTable t("ANNA");
  ASSERT_EQ(t.Open(1, 0, 0), 0);
  EXPECT_EQ(t.MoveFirst(), ST_NOT_FOUND);
  EXPECT_EQ(t.MovePrev(), ST_NOT_FOUND);
  EXPECT_EQ(t.MoveLast(), ST_NOT_FOUND);
  EXPECT_EQ(t.Skip(0), ST_OK);
  EXPECT_EQ(t.Skip(-1), ST_NOT_FOUND);
  // The moves follow the key and not the order of adding: ANNA, BEN, CARL, DORA. Two records carry
  // ANNA's mark, so mine becomes 2. Skip(2) from ANNA reaches CARL, and a further 2 would pass
  // DORA and run off the end.
  for (const Rec& r : {Person("CARL"), Person("ANNA", 0, "ANNA"), Person("BEN", 0, "BEN"), Person("DORA", 0, "ANNA")})
    ASSERT_EQ(t.AddNew(r.data()), TK_OK);

  std::int16_t mine = -1;
  EXPECT_EQ(t.CountRecords(&mine), 4);
  EXPECT_EQ(mine, 2);
  ASSERT_EQ(t.MoveFirst(), ST_OK);
  EXPECT_STREQ(t.GetName(), "ANNA");
  ASSERT_EQ(t.Skip(2), ST_OK);
  EXPECT_STREQ(t.GetName(), "CARL");
  EXPECT_EQ(t.Skip(2), ST_NOT_FOUND);

  const std::int16_t handle = t.m_hTable;
  // A closed handle gives a failure that is not the end of the set. The moves have to pass it on,
  // since a loop that got ST_NOT_FOUND would take it for a normal end.
  ASSERT_EQ(DB_CLOSE(handle), TK_OK);  // the table goes away under the object
  EXPECT_EQ(t.MoveFirst(), TK_BAD_HANDLE);
  EXPECT_EQ(t.MoveNext(), TK_BAD_HANDLE);
  t.m_hTable = 0;
}

TEST_F(Tables, UpdateRewritesOnlyTheRecordOfTheSavedKey) {
  Fill({Person("ANNA", 1), Person("BEN", 2)});
  PeopleTable t("ANNA");
  PeopleTable other("ANNA");
  ASSERT_EQ(t.Open(0, 0, 0), 0);
  ASSERT_EQ(other.Open(0, 0, 0), 0);

  // A change of the key: the saved copy finds the stored record.
  const Rec anna = Person("ANNA", 1);
  ASSERT_EQ(t.Find(anna.data()), TK_OK);
  // Update looks up the record by this copy, not by the key in the new data; ANNE is not in the
  // table yet, so searching for that name would fail.
  t.SaveCopy();
  const Rec renamed = Person("ANNE", 5);
  ASSERT_EQ(t.Update(renamed.data()), TK_OK);
  EXPECT_EQ(Current(t), renamed);

  // The saved record is deleted by another object; BEN is the record found last.
  ASSERT_EQ(other.Find(renamed.data()), TK_OK);
  other.SaveCopy();
  const Rec ben = Person("BEN", 2);
  ASSERT_EQ(t.Find(renamed.data()), TK_OK);
  t.SaveCopy();
  ASSERT_EQ(other.Delete(nullptr), TK_OK);
  // Now the saved copy names ANNE, which is gone, while the current record is BEN. An Update or
  // Lock that wrote to the current position would overwrite BEN; both have to return TK_NOT_FOUND
  // instead.
  ASSERT_EQ(t.Find(ben.data()), TK_OK);
  const Rec changed = Person("ANNE", 9);
  EXPECT_EQ(t.Update(changed.data()), TK_NOT_FOUND);
  EXPECT_EQ(Current(t), ben);
  ASSERT_EQ(other.Find(ben.data()), TK_OK);
  EXPECT_EQ(Current(other), ben);
  EXPECT_EQ(t.Lock(), TK_NOT_FOUND);
  EXPECT_EQ(other.Find(ben.data()), TK_OK);
  EXPECT_EQ(Current(other), ben);
  EXPECT_EQ(t.Exists(changed.data()), 0);
  EXPECT_EQ(t.Exists(ben.data()), 1);
}

TEST_F(Tables, LocksAreMarksInTheRecord) {
  Fill({Person("ANNA"), Person("BEN", 0, "BEN")});
  PeopleTable t("ANNA");
  ASSERT_EQ(t.Open(0, 0, 0), 0);
  const Rec ben = Person("BEN", 0, "BEN");
  ASSERT_EQ(t.Find(ben.data()), TK_OK);
  t.SaveCopy();
  EXPECT_EQ(t.Lock(), ST_ACCESS_DENIED);
  // ANNA does not hold the mark, so giving up BEN's lock or deleting the record is refused, and
  // BEN is read again to show that the stored bytes are unchanged.
  EXPECT_EQ(t.Unlock(), ST_INTERNAL);
  EXPECT_EQ(t.DeleteCurrent(), ST_INTERNAL);
  ASSERT_EQ(t.Find(ben.data()), TK_OK);
  EXPECT_EQ(Current(t), ben);

  const Rec anna = Person("ANNA");
  ASSERT_EQ(t.Find(anna.data()), TK_OK);
  t.SaveCopy();
  ASSERT_EQ(t.Lock(), TK_OK);
  ASSERT_EQ(t.Find(anna.data()), TK_OK);
  EXPECT_EQ(Current(t), Person("ANNA", 0, "ANNA"));
  t.SaveCopy();
  ASSERT_EQ(t.Unlock(), ST_OK);
  ASSERT_EQ(t.Find(anna.data()), TK_OK);
  EXPECT_EQ(Current(t), anna);
}

// The child reads ANNA's record, waits while the parent locks it, then tries to lock it with
// the copy it read: refused, and the parent's mark stays.
TEST_F(Tables, ALockIsSeenFromASecondProcess) {
  Fill({Person("ANNA")});
  // One byte through each pipe fixes the order: the child reads ANNA unlocked, the parent locks
  // the record, then the child tries.
  int read_done[2];
  int locked[2];
  ASSERT_EQ(::pipe(read_done), 0);
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child reports through its exit code, since test failures recorded in its own memory would
  // not reach the parent: 1 for opening or reading, 2 for a pipe, 3 for a lock that was not
  // refused, 4 for a missing or wrong mark.
  if (pid == 0) {
    PeopleTable t("BEN");
    const Rec anna = Person("ANNA");
    int code = t.Open(0, 0, 0) == 0 && t.Find(anna.data()) == TK_OK && !t.IsLocked() ? 0 : 1;
    t.SaveCopy();
    char c = 'r';
    if (::write(read_done[1], &c, 1) != 1 || ::read(locked[0], &c, 1) != 1) code = 2;
    // The copy in hand shows no lock, so the refusal proves that Lock goes by the stored record.
    if (code == 0 && t.Lock() != ST_ACCESS_DENIED) code = 3;
    if (code == 0 && (t.Find(anna.data()) != TK_OK || !t.IsLocked() || t.IsLockedByMe())) code = 4;
    ::_exit(code);
  }
  char c = 0;
  ASSERT_EQ(::read(read_done[0], &c, 1), 1);
  PeopleTable t("ANNA");
  ASSERT_EQ(t.Open(0, 0, 0), 0);
  const Rec anna = Person("ANNA");
  ASSERT_EQ(t.Find(anna.data()), TK_OK);
  t.SaveCopy();
  ASSERT_EQ(t.Lock(), TK_OK);
  ASSERT_EQ(::write(locked[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_EQ(t.Find(anna.data()), TK_OK);
  EXPECT_EQ(Current(t), Person("ANNA", 0, "ANNA"));
  for (int fd : {read_done[0], read_done[1], locked[0], locked[1]}) ::close(fd);
}

}  // namespace
