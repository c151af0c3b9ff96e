// The converter's shell: the Merge command's drive and library selection through the scripted
// driver on a fixture installation, and the conversion it runs.
#include "libport/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libport/convert.h"
#include "libport/resource.h"
#include "libport/tests/libport_fixture.h"
#include "platform/dos/dosfs.h"
#include "platform/ui/scripted.h"
#include "services/tests/dumpable.h"

namespace {

using testing_libport::Rec;
using testing_libport::Record;

// Adds drives A, D, E and F and a Windows directory to the base fixture, so each test starts from
// the same drives, configuration and merge letter.
class Shell : public testing_libport::Converter {
 protected:
  void SetUp() override {
    Converter::SetUp();
    // mkdir makes one level per call, so every parent stands before its children. A directory that
    // already exists fails the setup too.
    for (const char* d : {"a", "d", "e", "e/TVEX", "e/TVEX/LIB", "f", "f/TVEX", "f/TVEX/LIB", "windows"})
      ASSERT_EQ(::mkdir(Host(d).c_str(), 0755), 0);
    // One byte is enough here: E and F only need a library file to be present, and D gets none.
    testing_services::WriteFile(Host("e/TVEX/LIB/LIBRARY.DAT"), "x");
    testing_services::WriteFile(Host("f/TVEX/LIB/LIBRARY.DAT"), "x");
    // Entries are split by semicolons, each a letter, a host directory and an optional kind after
    // a comma.
    dosfs::SetDriveMap(("C=" + Host("c") + ";A=" + Host("a") + ",removable;D=" + Host("d") + ";E=" + Host("e") +
                        ",cdrom;F=" + Host("f") + ",remote")
                           .c_str());
    SetWindowRegistryDir(Host("windows").c_str());
    WriteGlobalConfig();
    // No mapped drive has this letter, so a test can tell whether the command stored a drive.
    g_chMergeDrive = 'Z';
  }
  void TearDown() override {
    SetWindowRegistryDir(nullptr);
    Converter::TearDown();
  }
};

TEST_F(Shell, MergeChoosesDriveAndLibrariesAndRunsTheMarkedConversion) {
  // A DOS installation without "MNT_TIME.DAT".
  const Record t1 = Rec(418, 1, 0, "TASK1", 32);
  // The records differ in fill byte as well as in name, so the final comparison also notices
  // swapped or mixed contents.
  const Record t2 = Rec(418, 2, 0, "TASK2", 32);
  MakeFile("C:\\TVEX\\LIB\\LIBRARY.DAT", 6, {});
  MakeFile("C:\\TVEX\\LIB\\XREF.DAT", 7, {});
  MakeFile("C:\\TVEX\\LIB\\MNT_TASK.DAT", 16, {t1, t2});
  MakeFile("C:\\TVEX\\LIB\\NOMDB_TB.DAT", 14, {});
  MakeFile("C:\\TVEX\\LIB\\OPMDB_TB.DAT", 14, {});

  ui::ScriptedUi ui;
  // List positions count from 0: Choose 1 picks "C: Local", and Mark 2 picks "Standard Tasks
  // Library". The first OK comes with nothing marked and must bring up the message.
  ui.Command(ID_MERGE)
      .Dialog(IDD_LIBRARY_SELECT)
      .Inspect([](HWND dlg) {
        // D holds no library, E is a CD ROM.
        EXPECT_EQ(ui::ListEntries(dlg, IDC_DRIVES), (std::vector<std::string>{"A: Removable", "C: Local", "F: Network"}));
      })
      .Choose(IDC_DRIVES, 1)
      .Inspect([](HWND dlg) {
        // One row per file made above; the absent MNT_TIME.DAT gets none.
        EXPECT_EQ(ui::ListEntries(dlg, IDC_LIBRARIES),
                  (std::vector<std::string>{"Component Library", "Cross Reference", "Standard Tasks Library",
                                            "Table Library(Non-operating)", "Table Library (Operating)"}));
        // Choosing a drive also moves the focus on to the library list.
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_LIBRARIES));
      })
      .Click(IDOK)
      .Answer(IDOK, kNoMarkedFiles)  // and the dialog stays
      .Mark(IDC_LIBRARIES, 2)
      .Click(IDOK);
  CLibportApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(g_chMergeDrive, 'C');
  // Asserted, because the next line reads element 0.
  ASSERT_EQ(g_nMarkedFiles, 1);
  // The stored number is not the list position: row 2 comes back as 3.
  EXPECT_EQ(g_anMarkedFiles[0], 3);
  // Each wait cursor begun during the command must have been ended.
  EXPECT_EQ(app.m_nWaitCursorCount, 0);
  // Both records arrive byte for byte and in order, from TVEX\LIB into DATA\LIB.
  EXPECT_EQ(Read("C:\\DATA\\LIB\\MNT_TASK.DAT", 418), (std::vector<Record>{t1, t2}));
  EXPECT_FALSE(Exists("c/DATA/LIB/LIBRARY.DAT"));  // not marked, not touched
}

TEST_F(Shell, CancelEndsTheCommand) {
  ui::ScriptedUi ui;
  ui.Command(ID_MERGE).Dialog(IDD_LIBRARY_SELECT).Click(IDCANCEL);
  CLibportApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(ui.Failures(), "");
  // Still the letter from SetUp: cancelling stores no drive.
  EXPECT_EQ(g_chMergeDrive, 'Z');
}

TEST_F(Shell, MenuTexts) {
  CLibportApp app;
  ASSERT_TRUE(app.InitInstance());
  // The menu is reached through the main window, so InitInstance has to come first.
  const std::span<const MenuItemDef> menu = GetMenuTemplate(AfxGetMainWnd()->m_hWnd);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_STREQ(menu[0].text, "&General ");
  ASSERT_EQ(menu[0].popup.size(), 3u);
  EXPECT_STREQ(menu[0].popup[0].text, "&Merge...");
  // Written as a number, so renumbering the command is noticed even when its constant changes
  // along.
  EXPECT_EQ(menu[0].popup[0].id, 32771u);
  EXPECT_STREQ(menu[0].popup[2].text, "E&xit");
  EXPECT_STREQ(menu[1].text, "&Help");
  EXPECT_STREQ(menu[1].popup[0].text, "&About Libport...");
}

// The program makes itself non-dumpable at its start.
TEST(LibportProgram, CannotBeDumped) {
  const testing_services::Dumpable d = testing_services::ProgramDumpable(LIBPORT_PATH);
  // An unknown flag skips the test, as it proves neither outcome.
  if (d == testing_services::Dumpable::Unknown) GTEST_SKIP() << "no way here to tell a process's dump flag";
  EXPECT_EQ(d, testing_services::Dumpable::No);
}

}  // namespace
