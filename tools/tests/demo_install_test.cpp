// The demo installation: what demo-install makes from examples/installation, what it refuses,
// and the user manager and the library converter run on it by a person at a terminal (tmux;
// skipped where tmux is absent), as the README shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/dos/dosfs.h"
#include "platform/ui/tests/tmux_session.h"
#include "services/btrieve.h"
#include "services/config.h"
#include "services/tests/fixture.h"
#include "services/users.h"

namespace {

using testing_services::ReadFile;
using testing_services::TempDir;
using testing_services::WriteFile;
using Record = std::vector<std::uint8_t>;

// The text of a record at `off`, up to its NUL or `size` bytes.
std::string Text(const Record& r, std::size_t off, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(r.data() + off), bytes::text_len(reinterpret_cast<const char*>(r.data() + off), size));
}

class DemoInstall : public ::testing::Test {
 protected:
  void TearDown() override { dosfs::SetDriveMap(nullptr); }
  // The tool's exit code; its output in out and err under the temporary directory.
  int Run(const std::string& args) const {
    const int rc = std::system((DEMO_INSTALL_PATH " " + args + " >" + dir_ / "out" + " 2>" + dir_ / "err").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string Drives() const { return "C=" + dir_ / "inst/c" + ";D=" + dir_ / "inst/d"; }
  // Every record of a file of the installation, in the order of key 0.
  std::vector<Record> Read(const char* dos, std::uint16_t length) const {
    dosfs::SetDriveMap(Drives().c_str());
    std::vector<Record> out;
    BtHandle h = nullptr;
    EXPECT_EQ(bt_open(&h, dos, 0, ""), 0) << dos;
    if (h == nullptr) return out;
    Record r(length);
    std::uint8_t key[BT_KEY_LENGTH];
    std::uint16_t len = length;
    for (int st = bt_get_first(h, 0, r.data(), key, &len, 0); st == 0; st = bt_get_next(h, 0, r.data(), key, &len, 0)) {
      out.push_back(r);
      len = length;
    }
    EXPECT_EQ(bt_close(&h), 0);
    return out;
  }

  TempDir dir_;
};

TEST_F(DemoInstall, MakesTheConfigurationTheManagerTheSettingsAndTheLibraries) {
  ASSERT_EQ(Run("--from " INSTALLATION_SOURCE " --password try1 " + dir_ / "inst"), 0) << ReadFile(dir_ / "err");
  EXPECT_NE(ReadFile(dir_ / "out").find("VLTX_DRIVES='" + Drives() + "' PATH=\"C:\\TVEX:$PATH\" build/accdesk/accdesk"),
            std::string::npos)
      << ReadFile(dir_ / "out");

  // VLTXW.CFG: 512 bytes, version 6.10, not locked, C:\DATA at 20, C:\METHODS at 84, TVEX at 148.
  const std::string cfg = ReadFile(dir_ / "inst/c/TVEX/VLTXW.CFG");
  ASSERT_EQ(cfg.size(), 512u);
  EXPECT_EQ(cfg[0], 6);
  EXPECT_EQ(cfg[1], 10);
  EXPECT_EQ(cfg[2], 0);
  EXPECT_STREQ(cfg.c_str() + 20, "C:\\DATA");
  EXPECT_STREQ(cfg.c_str() + 84, "C:\\METHODS");
  EXPECT_STREQ(cfg.c_str() + 148, "TVEX");
  for (const char* d : {"c/DATA/LIB", "c/DATA/TMP", "c/METHODS/OP", "c/METHODS/NO", "c/METHODS/MN"})
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "inst/" + d)) << d;

  // One system manager: ADMIN, the password and the default group upper case, Expert.
  const std::vector<Record> users = Read("C:\\DATA\\DAT\\USERS.DAT", urec::kSize);
  ASSERT_EQ(users.size(), 1u);
  const Record& m = users[0];
  EXPECT_EQ(m[urec::kVersionMajor], 6);
  EXPECT_EQ(m[urec::kVersionMinor], 10);
  EXPECT_EQ(m[urec::kSystemManager], 1);
  EXPECT_EQ(Text(m, urec::kUserName, urec::kNameSize), "ADMIN");
  EXPECT_EQ(Text(m, urec::kPassword, urec::kPasswordSize), "TRY1");
  EXPECT_EQ(Text(m, urec::kGroup, urec::kGroupSize), "DEMO");
  EXPECT_EQ(Text(m, urec::kLockHolder, urec::kNameSize), "");
  EXPECT_EQ(m[urec::kLevel], 2);

  // The settings file and the manager's copy of it.
  const std::string settings = ReadFile(INSTALLATION_SOURCE "/DEFAULT.INR");
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(ReadFile(dir_ / "inst/c/DATA/BIN/DEFAULT.INR"), settings);
  EXPECT_EQ(ReadFile(dir_ / "inst/c/DATA/BIN/ADMIN.INR"), settings);

  // The six DOS files with the records of libraries.txt, and the two Windows tables it fills.
  struct Case {
    const char* file;
    std::uint16_t length;
    std::size_t records;
  };
  const Case files[] = {
      {"D:\\TVEX\\LIB\\LIBRARY.DAT", 90, 4},  {"D:\\TVEX\\LIB\\XREF.DAT", 58, 2},     {"D:\\TVEX\\LIB\\MNT_TIME.DAT", 38, 2},
      {"D:\\TVEX\\LIB\\MNT_TASK.DAT", 418, 2}, {"D:\\TVEX\\LIB\\NOMDB_TB.DAT", 172, 1}, {"D:\\TVEX\\LIB\\OPMDB_TB.DAT", 172, 2},
      {"C:\\DATA\\LIB\\LIBRARY.DAT", 90, 1},  {"C:\\DATA\\LIB\\MNT_TASK.DAT", 418, 1},
  };
  for (const Case& c : files) EXPECT_EQ(Read(c.file, c.length).size(), c.records) << c.file;
  // The line "DOS,LIBRARY.DAT,64=#3,65=#1,68=RNC55-1K", the last of the four in name order.
  const std::vector<Record> library = Read("D:\\TVEX\\LIB\\LIBRARY.DAT", 90);
  ASSERT_EQ(library.size(), 4u);
  const Record& r = library[3];
  EXPECT_EQ(Text(r, 68, 22), "RNC55-1K");
  EXPECT_EQ(r[64], 3);
  EXPECT_EQ(r[65], 1);
  EXPECT_EQ(r[67], 0);
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(Text(Read("D:\\TVEX\\LIB\\XREF.DAT", 58)[0], 4, 32), "1N4148");  // key 0 is the name at 36
}

TEST_F(DemoInstall, RefusesAMissingPasswordAndANameThatCannotNameASettingsFile) {
  struct Case {
    const char* args;
    const char* says;
  };
#define FROM "--from " INSTALLATION_SOURCE " "
  const Case cases[] = {
      {"", "usage: demo-install"},
      {"--password DEMO", "usage: demo-install"},  // no source
      {FROM "--manager ADMIN", "usage: demo-install"},  // no password
      {FROM "--password DEMO --manager ../ETC", "name is 1 to 9 letters"},
      {FROM "--password DEMO --manager default", "not DEFAULT"},
      {FROM "--password DEMO --manager TENLETTERS", "name is 1 to 9 letters"},
      {FROM "--password TENLETTERS", "the password is 1 to 9 characters"},
      {FROM "--password DEMO --level 3", "usage: demo-install"},
  };
#undef FROM
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(std::string(c.args) + " " + dir_ / "inst"), 2);
    EXPECT_NE(ReadFile(dir_ / "err").find(c.says), std::string::npos) << ReadFile(dir_ / "err");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "inst"));
  }
}

TEST_F(DemoInstall, NamesTheLineOfALibraryRecordItCannotRead) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"DOS,LIBRARY.DAT,90=#1", "libraries.txt:2: an offset inside the record expected: 90=#1"},  // 90 bytes: 0..89
      {"DOS,LIBRARY.DAT,68=#256", "libraries.txt:2: a byte 0..255 expected"},
      {"DOS,LIBRARY.DAT,68=#x", "libraries.txt:2: a byte 0..255 expected"},
      {"DOS,LIBRARY.DAT,68=ABCDEFGHIJKLMNOPQRSTUV", "libraries.txt:2: the text runs past the record"},  // 68 + 22 + 1 > 90
      {"DOS,LIBRARY.DAT,x=1", "libraries.txt:2: OFFSET=VALUE expected"},
      {"DOS,USERS.DAT,4=X", "not one of the six library files: USERS.DAT"},
      {"DISK,LIBRARY.DAT,68=X", "DOS or WIN, a file, then fields"},
      {"DOS,MNT_TIME.DAT,0=#1\nDOS,MNT_TIME.DAT,0=#1", "a key given twice?"},
  };
  std::filesystem::create_directories(dir_ / "src");
  WriteFile(dir_ / "src/DEFAULT.INR", "settings\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteFile(dir_ / "src/libraries.txt", std::string("# a comment\n") + c.line + "\n");
    EXPECT_EQ(Run("--from " + dir_ / "src" + " --password DEMO " + dir_ / "inst"), 1);
    EXPECT_NE(ReadFile(dir_ / "err").find(c.says), std::string::npos) << ReadFile(dir_ / "err");
  }
}

class DemoInTmux : public DemoInstall {
 protected:
  void SetUp() override {
    if (!testing_ui::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_EQ(Run("--from " INSTALLATION_SOURCE " --password demo " + dir_ / "inst"), 0) << ReadFile(dir_ / "err");
    std::filesystem::create_directories(dir_ / "windows");
    tmux_ = std::make_unique<testing_ui::TmuxSession>(dir_.path(), "demo");
  }
  void TearDown() override {
    tmux_.reset();
    DemoInstall::TearDown();
  }
  // A program of the build run as the README shows, its windows seen in a registry of its own.
  void Start(const char* program, const std::string& drives) {
    ASSERT_TRUE(tmux_->Start("env VLTX_WINDOWS_DIR=" + dir_ / "windows" + " VLTX_DRIVES='" + drives +
                             "' PATH='C:\\TVEX:/usr/bin:/bin' " + program));
  }
  std::string Screen() const { return tmux_->Screen(); }

  std::unique_ptr<testing_ui::TmuxSession> tmux_;
};

TEST_F(DemoInTmux, TheUserManagerListsTheManager) {
  Start(ACCDESK_PATH, Drives());
  ASSERT_TRUE(tmux_->Shows(" User  Help")) << Screen();
  tmux_->Keys("M-u Down Enter");  // New Manager..., then List ...
  ASSERT_TRUE(tmux_->Shows("Users List")) << Screen();
  EXPECT_TRUE(tmux_->Shows("ADMIN (System Manager)")) << Screen();
  tmux_->Keys("Escape");
  ASSERT_TRUE(tmux_->Hides("Users List")) << Screen();
  tmux_->Keys("M-u x");
  EXPECT_EQ(tmux_->Finished(), "rc=0\n");
}

TEST_F(DemoInTmux, TheConverterAsksAboutTheRecordBothEditionsHold) {
  Start(LIBPORT_PATH, Drives());
  ASSERT_TRUE(tmux_->Shows(" General   Help")) << Screen();
  tmux_->Keys("M-g Enter");
  ASSERT_TRUE(tmux_->Shows("D: Local")) << Screen();
  // The drive, then the Component Library marked (the caret starts on it), then OK.
  tmux_->Keys("Down");
  ASSERT_TRUE(tmux_->Shows("[ ] Table Library (Operating)")) << Screen();
  tmux_->Keys("Space");
  ASSERT_TRUE(tmux_->Shows("[x] Component Library")) << Screen();
  tmux_->Keys("Tab Enter");
  ASSERT_TRUE(tmux_->Shows("Do you want to overwrite RNC55-1K ?")) << Screen();
  EXPECT_NE(Screen().find("Record already exists !"), std::string::npos) << Screen();
  tmux_->Keys("Enter");  // Overwrite
  ASSERT_TRUE(tmux_->Hides("Record already exists !")) << Screen();
  tmux_->Keys("M-g x");
  EXPECT_EQ(tmux_->Finished(), "rc=0\n");
  // The three records the Windows edition lacked joined the one it had.
  EXPECT_EQ(Read("C:\\DATA\\LIB\\LIBRARY.DAT", 90).size(), 4u);
}

TEST_F(DemoInTmux, TheUserManagerWithoutAConfigurationSaysWhereItLooked) {
  std::filesystem::create_directories(dir_ / "empty/TVEX");
  Start(ACCDESK_PATH, "C=" + dir_ / "empty");
  ASSERT_TRUE(tmux_->Shows("\"VLTXW.CFG\" was not found. Looked in:")) << Screen();
  const std::string screen = Screen();
  EXPECT_NE(screen.find("  the current directory ("), std::string::npos) << screen;
  EXPECT_NE(screen.find("  C:\\TVEX (" + dir_ / "empty/TVEX)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("  /usr/bin\n"), std::string::npos) << screen;
  EXPECT_EQ(tmux_->Finished(), "rc=1\n");
}

}  // namespace
