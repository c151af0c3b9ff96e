// A merge killed at each of its writes in turn, then merged again: whatever the kill left, the
// second merge gives what an uninterrupted merge from the same tables gives, on the same DOS
// file and on one changed in between.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "libport/convert.h"
#include "libport/resource.h"
#include "libport/tests/libport_fixture.h"
#include "platform/btrieve/store.h"
#include "platform/dos/dosfs.h"
#include "platform/winapi/ui_driver.h"
#include "services/btrieve.h"

namespace {

namespace fs = std::filesystem;
using testing_libport::Converter;
using testing_libport::Rec;
using testing_libport::Record;

constexpr char kDosLibrary[] = "C:\\TVEX\\LIB\\LIBRARY.DAT";
constexpr char kWinLibrary[] = "C:\\DATA\\LIB\\LIBRARY.DAT";
constexpr std::uint16_t kLength = 90;

Record Lib(const std::string& name, std::uint8_t tag) {
  Record r = Rec(kLength, tag, 68, name.c_str(), 22);
  r[64] = 3;
  r[65] = 1;
  r[67] = 0;
  return r;
}

std::vector<Record> Fillers(const char* stem, int n, std::uint8_t tag) {
  std::vector<Record> out;
  for (int i = 0; i < n; ++i) out.push_back(Lib(stem + std::to_string(100 + i), tag));
  return out;
}

std::vector<Record> Join(std::vector<Record> a, const std::vector<Record>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// In key order: by name.
std::vector<Record> Sorted(std::vector<Record> v) {
  std::sort(v.begin(), v.end(), [](const Record& a, const Record& b) {
    return std::strcmp(reinterpret_cast<const char*>(a.data() + 68), reinterpret_cast<const char*>(b.data() + 68)) < 0;
  });
  return v;
}

// Every duplicate question answered Overwrite, one by one, and counted: a record that a merge
// cut short left in a new working copy would be asked about as a duplicate.
int g_questions = 0;
void Overwrite(void*, HWND dialog) {
  ++g_questions;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_OVERWRITE, BN_CLICKED),
              static_cast<LPARAM>(GetDlgItem(dialog, IDC_OVERWRITE)));
}

int Merge() {
  UiDriver answers;
  answers.run_dialog = &Overwrite;
  SetUiDriver(&answers);
  g_questions = 0;
  const int st = merge_library();
  SetUiDriver(nullptr);
  return st;
}

// The kill: the process ends at the write it was told, as under kill -9.
int g_kill_at = 0;
int g_writes = 0;
void CountWrite() {
  if (++g_writes == g_kill_at) ::raise(SIGKILL);
}

std::string IntegrityOf(const std::string& host) {
  sqlite3* db = nullptr;
  std::string out = "not opened";
  if (sqlite3_open_v2(host.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {  // its close tidies up
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// W: the Windows library. D: the larger DOS library, so the first merge takes the copy path.
// They share the name B; Overwrite keeps the Windows record in the working copy.
constexpr int kFill = 40;  // enough records that D takes more pages than W, and than W1 once changed
const std::vector<Record> kWindows = {Lib("B", 0x21), Lib("D", 0x22)};
const std::vector<Record> kDos = Join({Lib("A", 0x11), Lib("B", 0x12), Lib("C", 0x13)}, Fillers("FILL", kFill, 0x55));
constexpr int kNew = 20;  // records the DOS edition adds when it changes its library

class InterruptedMerge : public Converter {
 protected:
  void SetUp() override {
    Converter::SetUp();
    g_chMergeDrive = 'C';
    // Drive C in memory where there is such a file system: a kill loses nothing that a disk
    // would keep, and the many merges need not wait for it.
    char tmpl[] = "/dev/shm/libport-XXXXXX";
    root_ = fs::is_directory("/dev/shm") && ::mkdtemp(tmpl) != nullptr ? tmpl : Host("");
    for (const char* d : {"c", "c/DATA", "c/DATA/DAT", "c/DATA/LIB", "c/TVEX", "c/TVEX/LIB", "saved"})
      fs::create_directories(root_ / d);
    dosfs::SetDriveMap(("C=" + (root_ / "c").string()).c_str());
    MakeFile(kWinLibrary, 6, kWindows);
    MakeFile(kDosLibrary, 6, kDos);
    Save("w0");
    Save("dos");
  }
  void TearDown() override {
    if (root_.string().rfind("/dev/shm/", 0) == 0) fs::remove_all(root_);
    Converter::TearDown();
  }
  fs::path Dir(const char* which) const { return root_ / (which[0] == 'd' ? "c/TVEX/LIB" : "c/DATA/LIB"); }
  fs::path Saved(const char* as) const { return root_ / "saved" / as; }
  // The library files as they stand, kept under a name; both must be closed and whole.
  void Save(const char* as) {
    ASSERT_EQ(Names(Dir(as)), std::set<std::string>{"LIBRARY.DAT"});
    fs::copy_file(Dir(as) / "LIBRARY.DAT", Saved(as), fs::copy_options::overwrite_existing);
  }
  // Both library directories hold exactly the saved files, and nothing beside them.
  void Restore(const char* windows) {
    for (const char* which : {"dos", "windows"}) {
      fs::remove_all(Dir(which));
      fs::create_directory(Dir(which));
    }
    fs::copy_file(Saved("dos"), Dir("dos") / "LIBRARY.DAT");
    fs::copy_file(Saved(windows), Dir("windows") / "LIBRARY.DAT");
  }
  // The DOS edition changes its library: one record rewritten, more added.
  static void ChangeDos() {
    BtHandle h = nullptr;
    ASSERT_EQ(bt_open(&h, kDosLibrary, 0, ""), 0);
    std::uint8_t key[BT_KEY_LENGTH] = {'B'};
    Record r(kLength);
    std::uint16_t len = kLength;
    ASSERT_EQ(bt_get_equal(h, 0, r.data(), key, &len, 0), 0);
    Record b = Lib("B", 0x33);
    ASSERT_EQ(bt_update(h, 0, b.data(), key, kLength, 0), 0);
    for (const Record& n : Fillers("NEW", kNew, 0x66))
      ASSERT_EQ(bt_insert(h, 0, const_cast<std::uint8_t*>(n.data()), key, kLength, 0), 0);
    ASSERT_EQ(bt_close(&h), 0);
  }
  std::vector<Record> Windows() { return Read(kWinLibrary, kLength); }
  std::string WindowsFile() const { return (Dir("windows") / "LIBRARY.DAT").string(); }

  fs::path root_;

  // What an uninterrupted merge gives: the table and the number of duplicate questions.
  struct Outcome {
    std::vector<Record> table;
    int questions;
  };
  // Kills a merge of W and D at its first write, its second, ... until one runs to its end;
  // after each kill, merges again (after `change`, the DOS file changed) and compares the
  // result with `from_w0` or `from_w1`: an uninterrupted second merge from W, or from the
  // merged table W1 when the kill came after the merged copy was in place. Returns the number
  // of kill points.
  int KillAtEveryWrite(bool change, const Outcome& from_w0, const Outcome& from_w1) {
    const std::string w0 = testing_services::ReadFile(Saved("w0"));
    const std::string w1 = testing_services::ReadFile(Saved("w1"));
    int point = 1;
    for (;; ++point) {
      SCOPED_TRACE("kill at write " + std::to_string(point));
      Restore("w0");
      const pid_t kid = ::fork();
      if (kid < 0) {
        ADD_FAILURE() << "fork";
        return 0;
      }
      if (kid == 0) {
        g_kill_at = point;
        btrieve::SetWritePoint(&CountWrite);
        (void)Merge();
        ::_exit(0);
      }
      int status = 0;
      if (::waitpid(kid, &status, 0) != kid) {
        ADD_FAILURE() << "waitpid";
        return 0;
      }
      if (WIFEXITED(status)) break;  // it ran to its end: no write left to kill at
      if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        ADD_FAILURE() << "the merge ended on its own: " << status;
        return 0;
      }
      // The Windows file is either untouched or the whole merged copy.
      const std::string now = testing_services::ReadFile(WindowsFile());
      if (now != w0 && now != w1) {
        ADD_FAILURE() << "the kill left a Windows file that is neither the old one nor the merged one";
        return 0;
      }
      if (change) ChangeDos();
      ClearMessageBoxLog();
      (void)Merge();
      EXPECT_TRUE(MessageBoxLog().empty()) << MessageBoxLog().front().text;
      const Outcome& want = now == w0 ? from_w0 : from_w1;
      EXPECT_EQ(g_questions, want.questions);
      EXPECT_EQ(Windows(), want.table);
      EXPECT_EQ(IntegrityOf(WindowsFile()), "ok");
      EXPECT_EQ(Names(Dir("dos")), std::set<std::string>{"LIBRARY.DAT"});
      EXPECT_EQ(Names(Dir("windows")), std::set<std::string>{"LIBRARY.DAT"});
      if (HasFailure()) return point;
    }
    return point - 1;
  }
};

TEST_F(InterruptedMerge, KilledAtAnyWriteThenMergedAgainOnTheSameDosFile) {
  // W1, worked by hand: the copy path puts W's records into a copy of D, B keeps W's record;
  // B is the one duplicate.
  Restore("w0");
  ASSERT_EQ(Merge(), 21);
  EXPECT_EQ(g_questions, 1);
  const std::vector<Record> w1 = Sorted(Join({Lib("A", 0x11), Lib("B", 0x21), Lib("C", 0x13), Lib("D", 0x22)},
                                             Fillers("FILL", kFill, 0x55)));
  ASSERT_EQ(Windows(), w1);
  Save("w1");
  // The second merge from W1, uninterrupted: every record of D (A, B, C and FILL100..139) is a
  // duplicate whichever path it takes; the copy path keeps W1 as it is, the import path gives
  // B D's record.
  Restore("w1");
  (void)Merge();
  const Outcome from_w1 = {Windows(), 3 + kFill};
  EXPECT_EQ(g_questions, from_w1.questions);
  std::vector<Record> imported = w1;
  imported[1] = Lib("B", 0x12);
  EXPECT_TRUE(from_w1.table == w1 || from_w1.table == imported);

  const int points = KillAtEveryWrite(false, {w1, 1}, from_w1);
  RecordProperty("kill_points", points);
  std::printf("merge killed at %d write points, each merged again on the same DOS file\n", points);
  EXPECT_GT(points, 20);
}

TEST_F(InterruptedMerge, KilledAtAnyWriteThenMergedAgainOnAChangedDosFile) {
  Restore("w0");
  ASSERT_EQ(Merge(), 21);
  Save("w1");
  const std::vector<Record> w1 = Windows();
  // The changed D: B rewritten, NEW100..NEW119 added. From W, worked by hand: the copy path
  // again (D is the larger), B the one duplicate and keeping W's record.
  Restore("w0");
  ChangeDos();
  (void)Merge();
  const Outcome from_w0 = {Sorted(Join(Join({Lib("A", 0x11), Lib("B", 0x21), Lib("C", 0x13), Lib("D", 0x22)},
                                            Fillers("FILL", kFill, 0x55)),
                                       Fillers("NEW", kNew, 0x66))),
                           1};
  EXPECT_EQ(g_questions, from_w0.questions);
  ASSERT_EQ(Windows(), from_w0.table);
  // From W1 the changed D is still the larger: every record of W1 stays, the new ones join;
  // W1's records but D are duplicates: A, B, C and FILL100..139.
  Restore("w1");
  ChangeDos();
  (void)Merge();
  const Outcome from_w1 = {Sorted(Join(w1, Fillers("NEW", kNew, 0x66))), 3 + kFill};
  EXPECT_EQ(g_questions, from_w1.questions);
  ASSERT_EQ(Windows(), from_w1.table);

  const int points = KillAtEveryWrite(true, from_w0, from_w1);
  RecordProperty("kill_points", points);
  std::printf("merge killed at %d write points, each merged again on a changed DOS file\n", points);
  EXPECT_GT(points, 20);
}

}  // namespace
