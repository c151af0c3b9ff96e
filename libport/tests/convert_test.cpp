// The library conversions on fixtures built with the record manager: each conversion's result
// record by record, the duplicate question answered by the scripted driver, and conversions
// interrupted by Cancel, a write error, a failed replacement and a failed open.
#include "libport/convert.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "libport/overwrite_dlg.h"
#include "libport/resource.h"
#include "libport/tests/libport_fixture.h"
#include "platform/btrieve/record_manager.h"
#include "platform/dos/dosfs.h"
#include "platform/tblkeep/tblkeep.h"
#include "platform/ui/scripted.h"
#include "platform/winapi/ui_driver.h"
#include "services/btrieve.h"

namespace {

using testing_libport::Converter;
using testing_libport::Rec;
using testing_libport::Record;

constexpr char kDosLibrary[] = "C:\\TVEX\\LIB\\LIBRARY.DAT";
constexpr char kWinLibrary[] = "C:\\DATA\\LIB\\LIBRARY.DAT";

// A LIBRARY record: filter bytes 3 and 1, the name, the lock byte, the other bytes `tag`.
Record Lib(const char* name, std::uint8_t tag, std::uint8_t lock = 0, std::uint8_t b64 = 3) {
  Record r = Rec(90, tag, 68, name, 22);
  r[64] = b64;
  r[65] = 1;
  r[67] = lock;
  return r;
}

Record Unlocked(Record r) {
  r[67] = 0;
  return r;
}

// Records that make a DOS file larger than a Windows file of a few records.
std::vector<Record> Fillers() {
  std::vector<Record> out;
  for (int i = 0; i < 150; ++i) out.push_back(Lib(("FILL" + std::to_string(1000 + i)).c_str(), 0x55));
  return out;
}

std::vector<Record> Join(std::vector<Record> a, const std::vector<Record>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Text1405(HWND dialog) {
  char buf[80];
  GetWindowText(GetDlgItem(dialog, IDC_OVERWRITE_TEXT), buf, sizeof buf);
  return buf;
}

// The record manager, failing one operation with a status when it is asked for the
// `count`-th time (1 = the first), on any file or one whose name holds `file`.
struct Fault {
  std::uint16_t op = 0;
  int count = 0;
  int status = 0;
  std::string file;
};
Fault g_fault;

std::int16_t FaultyRequest(std::uint16_t op, void* pos, void* data, std::uint16_t* len, void* key,
                           std::uint8_t key_len, std::int8_t key_num) {
  const bool named = g_fault.file.empty() || (key != nullptr && std::strstr(static_cast<const char*>(key),
                                                                            g_fault.file.c_str()) != nullptr);
  if (op == g_fault.op && (op != btrieve::OP_OPEN || named) && --g_fault.count == 0)
    return static_cast<std::int16_t>(g_fault.status);
  return btrieve::RecordManagerCall(op, pos, data, len, key, key_len, key_num);
}

class Conversions : public Converter {
 protected:
  void SetUp() override {
    Converter::SetUp();
    g_chMergeDrive = 'C';
  }
  void TearDown() override {
    bt_request = &btrieve::RecordManagerCall;
    g_fault = Fault{};
    Converter::TearDown();
  }
  void Inject(std::uint16_t op, int count, int status, std::string file = {}) {
    g_fault = Fault{op, count, status, std::move(file)};
    bt_request = &FaultyRequest;
  }
  // Answers one duplicate question about `name` with `button`.
  static void Asked(ui::ScriptedUi& ui, const std::string& name, int button) {
    ui.Dialog(IDD_OVERWRITE)
        .Inspect([name](HWND d) { EXPECT_EQ(Text1405(d), "Do you want to overwrite " + name + " ?"); })
        .Click(button);
  }
  // Nothing of a copy path is left beside the files.
  void NoLeftovers() {
    for (const char* rel : {"c/TVEX/LIB/NLIBRARY.DAT", "c/DATA/LIB/LIBRARY.$$$", "c/TVEX/LIB/LIBRARY.DAT-shm"}) {
      SCOPED_TRACE(rel);
      EXPECT_FALSE(Exists(rel));
    }
  }
};

// Windows file as large as the DOS file: the DOS records go into the table.
TEST_F(Conversions, LibraryImportPathAnswersOverwriteSkipAndCancel) {
  const std::vector<Record> dos = {Lib("A", 0x11, 1), Lib("B", 0x12), Lib("C", 0x13)};
  const std::vector<Record> win = {Lib("B", 0x21), Lib("D", 0x22, 1)};
  struct Case {
    const char* name;
    int button;
    std::vector<Record> want;
  };
  const Case cases[] = {
      {"overwrite", IDC_OVERWRITE,
       {Unlocked(dos[0]), dos[1], dos[2], win[1]}},
      {"skip", IDC_SKIP, {Unlocked(dos[0]), win[0], dos[2], win[1]}},
      {"cancel", IDC_CANCEL_MERGE, {Unlocked(dos[0]), win[0], win[1]}},  // ends after the record in hand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFile(kDosLibrary, 6, dos);
    MakeFile(kWinLibrary, 6, win);
    ASSERT_GE(::testing_libport::Converter::Read(kWinLibrary, 90).size(), 2u);
    ui::ScriptedUi ui;
    Asked(ui, "B", c.button);
    const int st = merge_library();
    EXPECT_EQ(st, c.button == IDC_CANCEL_MERGE ? 0 : 9);
    EXPECT_EQ(ui.Failures(), "");
    EXPECT_EQ(Read(kWinLibrary, 90), c.want);
    EXPECT_EQ(Read(kDosLibrary, 90), dos);
    EXPECT_TRUE(MessageBoxLog().empty());
  }
}

// The import path groups its writes, but never keeps a group open while the user is asked:
// another program can write the table meanwhile.
TEST_F(Conversions, TheTableIsFreeWhileTheUserIsAsked) {
  MakeFile(kDosLibrary, 6, {Lib("A", 0x11), Lib("B", 0x12), Lib("C", 0x13)});
  MakeFile(kWinLibrary, 6, {Lib("B", 0x21), Lib("X", 0x22)});
  ui::ScriptedUi ui;
  ui.Dialog(IDD_OVERWRITE)
      .Inspect([](HWND) {
        std::int16_t h = 0;
        ASSERT_EQ(DB_OPEN(6, kWinLibrary, TK_MODE_KEYED, 90, 90, &h, 0, 0), TK_OK);
        const Record other = Lib("OTHER", 0x33);
        EXPECT_EQ(DB_ADDNEW(h, other.data()), TK_OK);
        EXPECT_EQ(DB_CLOSE(h), TK_OK);
      })
      .Click(IDC_SKIP);
  EXPECT_EQ(merge_library(), 9);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(Read(kWinLibrary, 90),
            (std::vector<Record>{Lib("A", 0x11), Lib("B", 0x21), Lib("C", 0x13), Lib("OTHER", 0x33), Lib("X", 0x22)}));
}

// DOS file larger: the Windows records go into a working copy that replaces the Windows file.
TEST_F(Conversions, LibraryCopyPathKeepsTheWindowsRecordOnOverwrite) {
  const std::vector<Record> dos = Join({Lib("A", 0x11, 1), Lib("B", 0x12), Lib("C", 0x13)}, Fillers());
  const std::vector<Record> win = {Lib("B", 0x21, 1), Lib("D", 0x22)};
  struct Case {
    const char* name;
    int button;
    std::vector<Record> want;
  };
  const Case cases[] = {
      {"overwrite", IDC_OVERWRITE, Join({dos[0], win[0], dos[2], win[1]}, Fillers())},
      {"skip", IDC_SKIP, Join({dos[0], dos[1], dos[2], win[1]}, Fillers())},
      {"cancel", IDC_CANCEL_MERGE, win},  // the walk did not end: nothing replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFile(kDosLibrary, 6, dos);
    MakeFile(kWinLibrary, 6, win);
    ui::ScriptedUi ui;
    Asked(ui, "B", c.button);
    const int st = merge_library();
    EXPECT_EQ(st, c.button == IDC_CANCEL_MERGE ? 0 : 21);
    EXPECT_EQ(ui.Failures(), "");
    std::vector<Record> want = c.want;
    std::sort(want.begin(), want.end(), [](const Record& a, const Record& b) {
      return std::strcmp(reinterpret_cast<const char*>(a.data() + 68), reinterpret_cast<const char*>(b.data() + 68)) < 0;
    });
    EXPECT_EQ(Read(kWinLibrary, 90), want);
    EXPECT_EQ(Read(kDosLibrary, 90).size(), dos.size());
    NoLeftovers();
    EXPECT_TRUE(MessageBoxLog().empty());
  }
}

TEST_F(Conversions, AnInterruptedCopyLeavesTheWindowsTableAsItWas) {
  const std::vector<Record> dos = Join({Lib("B", 0x12)}, Fillers());
  const std::vector<Record> win = {Lib("B", 0x21), Lib("D", 0x22)};
  enum class Fail { Write, Open, Replace };
  struct Case {
    const char* name;
    Fail fail;
    int status;
    const char* box;  // after the title line
    bool keeps_work;
  };
  const Case cases[] = {
      {"write error in the working copy", Fail::Write, 18, "Merge LIBRARY.DAT failed = 18", false},
      {"working copy does not open", Fail::Open, 85, "Open LIBRARY.DAT failed = 85", false},
      {"replacement not written", Fail::Replace, 2, "Merge LIBRARY.DAT failed = 2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFile(kDosLibrary, 6, dos);
    MakeFile(kWinLibrary, 6, win);
    const std::string before = testing_services::ReadFile(Host("c/DATA/LIB/LIBRARY.DAT"));
    ClearMessageBoxLog();
    const std::string log_before = Log();
    if (c.fail == Fail::Write) Inject(btrieve::OP_INSERT, 1, btrieve::BT_DISK_FULL);
    if (c.fail == Fail::Open) Inject(btrieve::OP_OPEN, 1, btrieve::BT_FILE_IN_USE, "NLIBRARY");
    if (c.fail == Fail::Replace) {
      ASSERT_EQ(::mkdir(Host("c/DATA/LIB/LIBRARY.$$$").c_str(), 0755), 0);
    }
    ui::ScriptedUi ui;
    if (c.fail != Fail::Open) Asked(ui, "B", IDC_OVERWRITE);
    ui.Answer(IDOK, std::string("Merge\n") + c.box);
    EXPECT_EQ(merge_library(), c.status);
    EXPECT_EQ(ui.Failures(), "");
    EXPECT_EQ(testing_services::ReadFile(Host("c/DATA/LIB/LIBRARY.DAT")), before);
    EXPECT_EQ(Read(kWinLibrary, 90), win);
    EXPECT_EQ(Exists("c/TVEX/LIB/NLIBRARY.DAT"), c.keeps_work);
    if (c.fail != Fail::Open) {
      EXPECT_EQ(Log(), log_before + "31/12/99 14:07:58 - " + c.box + "\r\n");
    }
    bt_request = &btrieve::RecordManagerCall;
    ::rmdir(Host("c/DATA/LIB/LIBRARY.$$$").c_str());
    ::unlink(Host("c/TVEX/LIB/NLIBRARY.DAT").c_str());
  }
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].caption, "Libport");
  EXPECT_EQ(MessageBoxLog()[0].type, MB_ICONSTOP | MB_OK);
}

TEST_F(Conversions, ADosFileThatIsNoLibraryIsNotCopied) {
  MakeFile(kWinLibrary, 6, {Lib("D", 0x22)});
  testing_services::WriteFile(Host("c/TVEX/LIB/LIBRARY.DAT"), std::string(90000, 'x'));  // the larger
  ui::ScriptedUi ui;
  ui.Answer(IDOK, "Merge\nOpen LIBRARY.DAT failed = 30");
  EXPECT_EQ(merge_library(), 30);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(Read(kWinLibrary, 90), (std::vector<Record>{Lib("D", 0x22)}));
  NoLeftovers();
  EXPECT_FALSE(Exists("c/TVEX/LIB/NLIBRARY.DAT.~"));
}

TEST_F(Conversions, AnImportThatEndsOnAnErrorSaysSo) {
  // The same name under other filter bytes: not in the record set, and refused by the name key.
  MakeFile(kDosLibrary, 6, {Lib("A", 0x11), Lib("B", 0x12, 0, 4), Lib("C", 0x13)});
  MakeFile(kWinLibrary, 6, {Lib("B", 0x21), Lib("X", 0x22)});
  ui::ScriptedUi ui;
  ui.Answer(IDOK, "Merge\nMerge LIBRARY.DAT failed = 203");
  EXPECT_EQ(merge_library(), 203);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(Read(kWinLibrary, 90), (std::vector<Record>{Lib("A", 0x11), Lib("B", 0x21), Lib("X", 0x22)}));
  EXPECT_EQ(Log(), "31/12/99 14:07:58 - Merge LIBRARY.DAT failed = 203\r\n");
}

TEST_F(Conversions, AReadOnlyDosDirectory) {
  dosfs::SetDriveMap(("C=" + Host("c") + ";D=" + Host("c") + ",cdrom").c_str());
  g_chMergeDrive = 'D';
  const std::vector<Record> dos = {Lib("A", 0x11, 1), Lib("B", 0x12)};
  MakeFile(kDosLibrary, 6, dos);
  MakeFile(kWinLibrary, 6, {Lib("B", 0x21), Lib("D", 0x22)});
  {
    ui::ScriptedUi ui;
    Asked(ui, "B", IDC_OVERWRITE);
    EXPECT_EQ(merge_library(), 9);
    EXPECT_EQ(ui.Failures(), "");
  }
  EXPECT_EQ(Read(kWinLibrary, 90), (std::vector<Record>{Unlocked(dos[0]), dos[1], Lib("D", 0x22)}));
  NoLeftovers();
  EXPECT_FALSE(Exists("c/TVEX/LIB/LIBRARY.DAT-wal"));

  // The copy path needs its working copy beside the DOS file.
  MakeFile(kDosLibrary, 6, Join(dos, Fillers()));
  MakeFile(kWinLibrary, 6, {Lib("D", 0x22)});
  ui::ScriptedUi ui;
  ui.Answer(IDOK, "Merge\nMerge LIBRARY.DAT failed = 2");
  EXPECT_EQ(merge_library(), 2);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(Read(kWinLibrary, 90), (std::vector<Record>{Lib("D", 0x22)}));
}

// XREF: records by kind and name, the question and the copy path's look-up by part name.
Record Xref(std::uint8_t kind, const char* name, const char* part, std::uint8_t tag) {
  Record r = Rec(58, tag, 4, name, 32);
  r[0] = kind;
  r[3] = 0;
  bytes::put_text(reinterpret_cast<char*>(r.data() + 36), 21, part);
  return r;
}

TEST_F(Conversions, CrossReferencesByBothPaths) {
  const char* dos_file = "C:\\TVEX\\LIB\\XREF.DAT";
  const char* win_file = "C:\\DATA\\LIB\\XREF.DAT";
  // Import: the duplicate is the same kind and name; the question names the part.
  MakeFile(dos_file, 7, {Xref(2, "ALT-1", "P1", 1), Xref(2, "ALT-2", "P1", 2)});
  MakeFile(win_file, 7, {Xref(2, "ALT-2", "P2", 3)});
  {
    ui::ScriptedUi ui;
    Asked(ui, "P1", IDC_OVERWRITE);
    EXPECT_EQ(merge_xref(), 9);
    EXPECT_EQ(ui.Failures(), "");
  }
  EXPECT_EQ(Read(win_file, 58, 1), (std::vector<Record>{Xref(2, "ALT-1", "P1", 1), Xref(2, "ALT-2", "P1", 2)}));

  // Copy: a Windows record whose part is in the copy is the duplicate.
  std::vector<Record> dos = {Xref(1, "A", "P1", 1), Xref(1, "B", "P2", 2)};
  for (int i = 0; i < 200; ++i) dos.push_back(Xref(3, ("F" + std::to_string(100 + i)).c_str(), "PF", 9));
  MakeFile(dos_file, 7, dos);
  MakeFile(win_file, 7, {Xref(2, "C", "P1", 3), Xref(2, "E", "P3", 4)});
  {
    ui::ScriptedUi ui;
    Asked(ui, "P1", IDC_OVERWRITE);
    EXPECT_EQ(merge_xref(), 21);
    EXPECT_EQ(ui.Failures(), "");
  }
  const std::vector<Record> got = Read(win_file, 58, 1);
  ASSERT_EQ(got.size(), dos.size() + 1);
  EXPECT_EQ(got[0], Xref(1, "B", "P2", 2));
  EXPECT_EQ(got[1], Xref(2, "C", "P1", 3));
  EXPECT_EQ(got[2], Xref(2, "E", "P3", 4));
  EXPECT_FALSE(Exists("c/TVEX/LIB/NXREF.DAT"));
}

// The import-only conversions: two DOS records, one of them a duplicate, answered Overwrite.
TEST_F(Conversions, EachImportOnlyConversionRecordByRecord) {
  struct Case {
    const char* name;
    int (*merge)();
    std::uint8_t table;
    const char* file;
    std::uint16_t length;
    std::size_t name_at, name_size;
  };
  const Case cases[] = {
      {"MNT_TIME.DAT", merge_mnt_time, 15, "MNT_TIME.DAT", 38, 2, 36},
      {"MNT_TASK.DAT", merge_mnt_task, 16, "MNT_TASK.DAT", 418, 0, 32},
      {"NOMDB_TB.DAT", merge_nomdb, 14, "NOMDB_TB.DAT", 172, 0, 32},
      {"OPMDB_TB.DAT", merge_opmdb, 14, "OPMDB_TB.DAT", 172, 0, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is the key, except MNT_TIME's byte 0 (the tag sets it).
    const Record d1 = Rec(c.length, 1, c.name_at, "FIRST", c.name_size);
    const Record d2 = Rec(c.length, 2, c.name_at, "SECOND", c.name_size);
    const Record w2 = Rec(c.length, 2, c.name_at, c.table == 15 ? "OLD" : "SECOND", c.name_size);
    Record w2b = w2;
    w2b[c.length - 1] = 0x77;  // a byte outside any key that must be replaced
    const std::string dos = std::string("C:\\TVEX\\LIB\\") + c.file;
    const std::string win = std::string("C:\\DATA\\LIB\\") + c.file;
    MakeFile(dos, c.table, {d1, d2});
    MakeFile(win, c.table, {w2b});
    ui::ScriptedUi ui;
    Asked(ui, "SECOND", IDC_OVERWRITE);
    EXPECT_EQ(c.merge(), 9);
    EXPECT_EQ(ui.Failures(), "");
    EXPECT_EQ(Read(win, c.length), (std::vector<Record>{d1, d2}));
    EXPECT_EQ(Read(dos, c.length), (std::vector<Record>{d1, d2}));
  }
}

TEST_F(Conversions, AllAnswersHoldForTheirFileOnly) {
  const auto time = [](std::uint8_t n, const char* name) { return Rec(38, n, 2, name, 36); };
  const std::vector<Record> dos = {time(1, "D1"), time(2, "D2"), time(3, "D3")};
  const std::vector<Record> win = {time(1, "W1"), time(2, "W2"), time(3, "W3")};
  struct Case {
    int button;
    std::vector<Record> want;
  };
  for (const Case& c : {Case{IDC_OVERWRITE_ALL, dos}, Case{IDC_SKIP_ALL, win}}) {
    SCOPED_TRACE(c.button);
    MakeFile("C:\\TVEX\\LIB\\MNT_TIME.DAT", 15, dos);
    MakeFile("C:\\DATA\\LIB\\MNT_TIME.DAT", 15, win);
    MakeFile("C:\\TVEX\\LIB\\MNT_TASK.DAT", 16, {Rec(418, 1, 0, "TASK", 32)});
    MakeFile("C:\\DATA\\LIB\\MNT_TASK.DAT", 16, {Rec(418, 2, 0, "TASK", 32)});
    ui::ScriptedUi ui;
    ui.Dialog(IDD_OVERWRITE)
        .Send(WM_COMMANDHELP)
        .Answer(IDOK, "Help is not implemented yet !")
        .Click(c.button);
    EXPECT_EQ(merge_mnt_time(), 9);
    Asked(ui, "TASK", IDC_SKIP);  // the next file asks again
    EXPECT_EQ(merge_mnt_task(), 9);
    EXPECT_EQ(ui.Failures(), "");
    EXPECT_EQ(Read("C:\\DATA\\LIB\\MNT_TIME.DAT", 38), c.want);
    ASSERT_FALSE(MessageBoxLog().empty());
    EXPECT_EQ(MessageBoxLog()[0].caption, "Valtrix for Windows");
  }
}

TEST_F(Conversions, FailedOpensShowTheirMessage) {
  struct Case {
    int (*merge)();
    const char* box;
  };
  const Case cases[] = {
      {merge_library, "Merge\nOpen LIBRARY.DAT failed = 12"},
      {merge_xref, "Merge\nOpen XREF.DAT failed = 12"},
      {merge_mnt_time, "Merge\nOpen MNT TIME LIB failed = 12"},
      {merge_mnt_task, "Merge\nOpen MNT TASK LIB failed = 12"},
      {merge_nomdb, "Merge\nOpen NOMDB_TB Lib failed = 12"},
      {merge_opmdb, "Merge\nOpen OPMDB_TB Lib failed = 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    ui::ScriptedUi ui;
    ui.Answer(IDOK, c.box);
    EXPECT_EQ(c.merge(), 12);
    EXPECT_EQ(ui.Failures(), "");
  }
  // An empty DOS file ends the file quietly.
  MakeFile("C:\\TVEX\\LIB\\MNT_TASK.DAT", 16, {});
  ClearMessageBoxLog();
  EXPECT_EQ(merge_mnt_task(), 9);
  EXPECT_TRUE(MessageBoxLog().empty());
}

// Nobody at the keyboard: the batch driver's Enter ends the question without an answer.
TEST_F(Conversions, TheBatchDriverCancelsAtTheFirstDuplicate) {
  MakeFile("C:\\TVEX\\LIB\\MNT_TIME.DAT", 15, {Rec(38, 1, 2, "D1", 36), Rec(38, 2, 2, "D2", 36)});
  MakeFile("C:\\DATA\\LIB\\MNT_TIME.DAT", 15, {Rec(38, 1, 2, "W1", 36)});
  EXPECT_EQ(merge_mnt_time(), 0);
  EXPECT_EQ(Read("C:\\DATA\\LIB\\MNT_TIME.DAT", 38), (std::vector<Record>{Rec(38, 1, 2, "W1", 36)}));
}

}  // namespace
