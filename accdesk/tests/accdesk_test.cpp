// The user manager: the refusal beside the main product, New Manager, the settings file, the
// users list and Free User, played through the scripted driver.
#include "accdesk/tests/accdesk_fixture.h"
#include "services/tests/dumpable.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using testing_accdesk::Accdesk;
using testing_accdesk::Record;
using testing_accdesk::User;
using testing_accdesk::kUsers;

// With no script steps and no foreign window, the program ends with 0 and shows no box.
TEST_F(Accdesk, RunsAndClosesWithoutTheMainProduct) {
  ui::ScriptedUi ui;
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_TRUE(MessageBoxLog().empty());
}

// A child process holds the main product's window while the parent runs the user manager. The pipe
// makes the parent wait until that window exists.
TEST_F(Accdesk, RefusesBesideTheMainProductOfAnotherProcess) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    // It must be visible and have no owner, or IsMainProductRunning would pass over it.
    const HWND h = CreateFrameWindow(0, 0, 0, "Valtrix for Windows - BOARD.PRJ", WS_VISIBLE);
    const char ok = h != 0 ? '1' : '0';
    (void)!::write(ready[1], &ok, 1);
    // The child stays here, keeping its window, until the parent kills it; it never returns into
    // the test runner.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char ok = 0;
  // With the parent's write end closed, a child that dies early makes this read return 0, so the
  // test fails instead of hanging.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(ok, '1');
  {
    ui::ScriptedUi ui;
    ui.Answer(IDOK, kMainProductRunning);
    EXPECT_EQ(RunProgram(), 1);  // the focus comes back when the box closes
    EXPECT_EQ(ui.Failures(), "");
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].caption, "User manager");
  }
  ::kill(child, SIGKILL);
  // The child is killed without destroying its window, and waiting for it makes sure that the
  // process is gone before the second run.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  ClearMessageBoxLog();
  {
    ui::ScriptedUi ui;  // the entry of a process that is gone does not count
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(ui.Failures(), "");
  }
}

// The start finds no main product. The window appears while the About box is open, so only the
// check on the returning focus can notice it, and the run ends with 1.
TEST_F(Accdesk, ChecksAgainOnEveryFocusGain) {
  HWND product = 0;
  ui::ScriptedUi ui;
  ui.Command(ID_APP_ABOUT)
      .Dialog(IDD_ABOUTBOX)
      .Inspect([&](HWND) { product = CreateFrameWindow(0, 0, 0, "Valtrix for Windows - P", WS_VISIBLE); })
      .Click(IDOK)  // the view gains the focus back
      .Answer(IDOK, kMainProductRunning);
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_EQ(ui.Failures(), "");
  // The window belongs to the test process, so it has to be destroyed here and not by the
  // program's exit.
  EXPECT_TRUE(DestroyWindow(product));
}

TEST_F(Accdesk, WhichWindowsCountAsTheMainProduct) {
  struct Case {
    const char* title;
    bool visible, owned, want;
  };
  // The last title is one character short, 18 instead of 19, so the length comparison fails before
  // the bytes are compared.
  const Case cases[] = {
      {"Valtrix for Windows - BOARD", true, false, true},
      {"Valtrix for Windows", true, false, true},
      {"Valtrix for Windows - BOARD", false, false, false},  // hidden
      {"Valtrix for Windows - BOARD", true, true, false},    // owned
      {"My Valtrix for Windows", true, false, false},        // not at the start
      {"Valtrix for Window", true, false, false},
  };
  const HWND main = CreateFrameWindow(0, 0, 0, "User manager", WS_VISIBLE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const HWND h = CreateFrameWindow(0, c.owned ? main : 0, 0, c.title, c.visible ? WS_VISIBLE : 0);
    EXPECT_EQ(IsMainProductRunning(main), c.want);
    // Destroyed before the next case, or one matching window would make the following cases true
    // as well.
    EXPECT_TRUE(DestroyWindow(h));
  }
  // Only the program's own window is left, and it does not count.
  EXPECT_FALSE(IsMainProductRunning(main));
  EXPECT_TRUE(DestroyWindow(main));
}

// Covers the path where no manager is found, so the record is built from zeros. Typed texts longer
// than their fields are cut: 13 characters of name and 10 of password become 9 each, and the group
// keeps 20, the last of them a blank.
TEST_F(Accdesk, NewManagerIntoAnEmptyUsersFile) {
  MakeUsers({});
  ui::ScriptedUi ui;
  NewManagerScript(ui, "administrator", "secret1234", "a group name longer than 20", 2);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(ui.Failures(), "");
  const std::vector<Record> users = Users();
  ASSERT_EQ(users.size(), 1u);
  // The whole record is compared, so a stray byte outside the fields set below fails the test.
  Record want(urec::kSize, 0);
  want[0] = 6;
  want[1] = 10;
  want[urec::kSystemManager] = 1;
  std::memcpy(want.data() + urec::kUserName, "ADMINISTR", 9);  // upper case, 9 characters
  std::memcpy(want.data() + urec::kPassword, "SECRET123", 9);
  std::memcpy(want.data() + urec::kGroup, "A GROUP NAME LONGER ", 20);
  want[urec::kLevel] = 2;
  EXPECT_EQ(users[0], want);
  // The file carries the stored name of 9 characters, not the one typed.
  EXPECT_EQ(testing_services::ReadFile(dir_ / "c/DATA/BIN/ADMINISTR.INR"), "settings\r\n");
}

// ADMIN loses the manager flag, BOB is found by key and updated, and CARL is not touched. The
// three fill bytes would show up any mixing of the old manager's record with BOB's, whose lock
// holder CARL must also remain.
TEST_F(Accdesk, NewManagerOverAnExistingUserChangesOnlyItsEditedFields) {
  const Record admin = User("ADMIN", true, "ADMIN", 0x11);
  const Record bob = User("BOB", false, "CARL", 0x22);
  const Record carl = User("CARL", false, "", 0x33);
  MakeUsers({admin, bob, carl});
  ui::ScriptedUi ui;
  NewManagerScript(ui, "bob", "new", "staff", 1);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(ui.Failures(), "");
  const std::vector<Record> users = Users();
  ASSERT_EQ(users.size(), 3u);
  Record oldAdmin = admin;
  oldAdmin[urec::kSystemManager] = 0;  // an ordinary user now, its lock holder kept
  EXPECT_EQ(users[0], oldAdmin);
  Record newBob = bob;
  newBob[urec::kSystemManager] = 1;
  urec::put_name(newBob.data(), urec::kPassword, "NEW");
  bytes::put_text(urec::text(newBob.data(), urec::kGroup), urec::kGroupSize - 1, "STAFF");
  newBob[urec::kLevel] = 1;
  EXPECT_EQ(users[1], newBob);
  EXPECT_EQ(users[2], carl);
  EXPECT_FALSE(fl_file_exists("C:\\DATA\\BIN\\BOB.INR"));  // no settings file for an existing user
}

// BOSS is not in the file, so the old manager's record serves as the base of a new one. Only the
// name is typed; password, group and level come from what the dialog was filled with.
TEST_F(Accdesk, RenamingTheManagerInsertsANewOneWithItsSettingsFile) {
  MakeUsers({User("ADMIN", true, "ADMIN", 0x11)});
  ui::ScriptedUi ui;
  ui.Command(ID_NEW_MANAGER)
      .Dialog(IDD_EDIT_USER)
      .Inspect([](HWND dlg) {
        char text[32];
        GetWindowText(GetDlgItem(dlg, IDC_NAME), text, sizeof text);
        EXPECT_STREQ(text, "ADMIN");
        EXPECT_NE(GetWindowStyle(GetDlgItem(dlg, IDC_PASSWORD)) & ES_PASSWORD, 0u);
      })
      .Type(IDC_NAME, "boss")
      .Click(IDOK);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(ui.Failures(), "");
  const std::vector<Record> users = Users();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0][urec::kSystemManager], 0);
  // The old record keeps its lock and the new one has none, which holds only if the lock is
  // cleared after the old record is written.
  EXPECT_STREQ(urec::text(users[0].data(), urec::kLockHolder), "ADMIN");
  EXPECT_EQ(users[1][urec::kSystemManager], 1);
  EXPECT_STREQ(urec::text(users[1].data(), urec::kUserName), "BOSS");
  EXPECT_STREQ(urec::text(users[1].data(), urec::kLockHolder), "");
  EXPECT_STREQ(urec::text(users[1].data(), urec::kPassword), "PW");
  EXPECT_EQ(users[1][100], 0x11);  // the rest carried from the old manager's record
  EXPECT_EQ(testing_services::ReadFile(dir_ / "c/DATA/BIN/BOSS.INR"), "settings\r\n");
}

TEST_F(Accdesk, SettingsFileNames) {
  struct Case {
    const char* name;
    std::size_t length;
    bool safe;
  };
  // The length is given apart from the text, so "A\0B" is checked over 3 bytes and its NUL is
  // refused instead of ending the name.
  const Case cases[] = {
      {"ADMIN", 5, true},     {"A.B", 3, true},       {"..", 2, false},        {"A..B", 4, false},
      {"A\\B", 3, false},     {"A/B", 3, false},      {"C:X", 3, false},       {"A\0B", 3, false},
      {"A\tB", 3, false},     {"A\x7F", 2, false},    {"", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.length));
    EXPECT_EQ(IsSafeSettingsName(c.name, c.length), c.safe);
  }
}

// Calls the check directly, with lower-case and mixed-case names that the dialog's upper-case
// controls would not let through.
TEST_F(Accdesk, ManagerNamesThatNameNoSettingsFileOfTheirOwn) {
  struct Case {
    const char* name;
    const char* refusal;  // null: taken
  };
  // Neighbours on both sides mark the limits: DEFAULTS, COM0, COM10 and CONSOLE are taken, though
  // each comes close to a refused name. An extension or trailing blanks do not help, as in AUX.INR
  // and "LPT9 ".
  const Case cases[] = {
      {"ADMIN", nullptr},
      {"DEFAULT", kTemplateUserName},
      {"default", kTemplateUserName},
      {"DeFault.X", kTemplateUserName},
      {"DEFAULT  ", kTemplateUserName},
      {"DEFAULTS", nullptr},
      {"DEFAULTXYZ", nullptr},  // stored as DEFAULTXY
      {"CON", kDeviceUserName},
      {"nul", kDeviceUserName},
      {"AUX.INR", kDeviceUserName},
      {"PRN", kDeviceUserName},
      {"COM1", kDeviceUserName},
      {"com9", kDeviceUserName},
      {"LPT1", kDeviceUserName},
      {"LPT9 ", kDeviceUserName},
      {"COM0", nullptr},
      {"COM10", nullptr},
      {"CONSOLE", nullptr},
      {"A*", kWildcardUserName},
      {"?", kWildcardUserName},
      {"", kBlankUserName},
      {"   ", kBlankUserName},
      {"         X", kBlankUserName},  // stored as its 9 blanks
      {"..\\X", kBadUserName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* got = ManagerNameRefusal(c.name, std::strlen(c.name));
    EXPECT_STREQ(got != nullptr ? got : "(taken)", c.refusal != nullptr ? c.refusal : "(taken)");
  }
}

// A refused name ends the command but not the program, so the exit code is 0. The users file stays
// empty, which lets one file serve the three cases.
TEST_F(Accdesk, NewManagerNamedDefaultLeavesTheTemplateWhole) {
  MakeUsers({});
  struct Case {
    const char* name;
    const char* box;
  };
  for (const Case& c : {Case{"default", kTemplateUserName}, Case{"CON", kDeviceUserName}, Case{" ", kBlankUserName}}) {
    SCOPED_TRACE(c.name);
    ui::ScriptedUi ui;
    NewManagerScript(ui, c.name, "pw", "g", 0);
    ui.Answer(IDOK, c.box);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(ui.Failures(), "");
    EXPECT_TRUE(Users().empty());
    EXPECT_EQ(testing_services::ReadFile(dir_ / "c/DATA/BIN/DEFAULT.INR"), "settings\r\n");
  }
}

// The seven typed characters fit the name field, so cutting would not remove the path; the check
// itself has to refuse it.
TEST_F(Accdesk, NewManagerRefusesANameThatLeavesBin) {
  MakeUsers({});
  ui::ScriptedUi ui;
  NewManagerScript(ui, "..\\..\\X", "pw", "g", 0);
  ui.Answer(IDOK, kBadUserName);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_TRUE(Users().empty());
  EXPECT_FALSE(fl_file_exists("C:\\DATA\\X.INR"));
}

TEST_F(Accdesk, UsersListAndFreeUser) {
  // One user for each form of line: manager with lock, neither, lock only, manager only.
  MakeUsers({User("ADMIN", true, "ADMIN", 0), User("BOB", false, "", 0), User("CARL", false, "CARL", 0),
             User("DORA", true, "", 0)});
  ui::ScriptedUi ui;
  ui.Command(ID_USERS_LIST)
      .Dialog(IDD_USERS_LIST)
      .Inspect([&](HWND dlg) {
        EXPECT_EQ(ui::ListEntries(dlg, IDC_USERS), (std::vector<std::string>{"ADMIN (System Manager,Locked)", "BOB ", "CARL (Locked)",
                                                         "DORA (System Manager)"}));
      })
      .Choose(IDC_USERS, 1)
      .Click(IDC_FREE_USER)  // BOB holds no lock: nothing asked, nothing changed
      .Choose(IDC_USERS, 2)
      .Click(IDC_FREE_USER)
      .Answer(IDNO, kSureToFree)
      .Choose(IDC_USERS, 0)
      .Click(IDC_FREE_USER)
      .Answer(IDYES, kSureToFree)
      .Inspect([&](HWND dlg) {
        // Only ADMIN's row differs, at its old position. CARL stays locked because the question
        // was answered with No.
        EXPECT_EQ(ui::ListEntries(dlg, IDC_USERS), (std::vector<std::string>{"ADMIN(System Manager)", "BOB ", "CARL (Locked)",
                                                         "DORA (System Manager)"}));
      })
      .Click(IDOK);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(ui.Failures(), "");
  const std::vector<Record> users = Users();
  ASSERT_EQ(users.size(), 4u);
  // Comparing with a freshly built record shows that nothing but the lock holder changed.
  EXPECT_EQ(users[0], User("ADMIN", true, "", 0));
  EXPECT_EQ(users[2], User("CARL", false, "CARL", 0));
}

// Typing after Cancel has closed the dialog makes the script fail on purpose. The report may name
// the number of characters, 7, and the control 1122, but not the text.
TEST_F(Accdesk, ATypedPasswordIsNeverEchoed) {
  MakeUsers({});
  ui::ScriptedUi ui;
  ui.Command(ID_NEW_MANAGER).Dialog(IDD_EDIT_USER).Click(IDCANCEL).Type(IDC_PASSWORD, "hush123");
  EXPECT_EQ(RunProgram(), 0);
  const std::string failures = ui.Failures();
  EXPECT_NE(failures.find("type 7 characters into 1122"), std::string::npos) << failures;
  EXPECT_EQ(failures.find("hush123"), std::string::npos);
}

// InitInstance alone creates the frame, so the menu can be read without running the message loop.
TEST_F(Accdesk, MenuTexts) {
  CAccdeskApp app;
  ASSERT_TRUE(app.InitInstance());
  const std::span<const MenuItemDef> menu = GetMenuTemplate(AfxGetMainWnd()->m_hWnd);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_STREQ(menu[0].text, "&User");
  ASSERT_EQ(menu[0].popup.size(), 5u);
  EXPECT_STREQ(menu[0].popup[0].text, "New Manager...");
  EXPECT_STREQ(menu[0].popup[2].text, "List ...");
  EXPECT_STREQ(menu[0].popup[4].text, "E&xit");
  EXPECT_STREQ(menu[1].popup[0].text, "&About User manager...");
}

// The program makes itself non-dumpable at its start: a crash writes no password into a core.
TEST(AccdeskProgram, CannotBeDumped) {
  // At a terminal the program ends at once when it finds no configuration: it starts where one
  // lies, so it waits for its user.
  char dir[] = "/tmp/accdesk-dump-XXXXXX";
  // mkdtemp replaces the six X characters in place, so `dir` must be a writable array.
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string config = std::string(dir) + "/VLTXW.CFG";
  {
    std::ofstream out(config, std::ios::binary);
    // The start-up check only looks for a regular file of this name; the first two bytes are the
    // same 6 and 10 as in the user records.
    std::string image(512, '\0');
    image[0] = 6;
    image[1] = 10;
    out << image;
  }
  // mkdtemp gives access to the owner only; this opens the directory for reading to others.
  ASSERT_EQ(::chmod(dir, 0755), 0);
  const testing_services::Dumpable d = testing_services::ProgramDumpable(ACCDESK_PATH, dir);
  // Cleaned up before the result is judged, so a skip or a failure leaves nothing behind; the file
  // goes first because rmdir needs an empty directory.
  std::remove(config.c_str());
  ::rmdir(dir);
  if (d == testing_services::Dumpable::Unknown) GTEST_SKIP() << "no way here to tell a process's dump flag";
  EXPECT_EQ(d, testing_services::Dumpable::No);
}

}  // namespace
