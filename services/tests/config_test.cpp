// Loading "VLTXW.CFG": search, lock, version check, rewrite; and the path builders.
#include "services/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "services/errors.h"
#include "services/lock.h"
#include "services/tests/installation.h"

namespace {

using testing_services::Installation;
using testing_services::LockHolder;
using testing_services::ReadFile;
using testing_services::WriteFile;

// A configuration image: data_dir C:\DATA, and marks in bytes nobody names.
std::string Image(int major, int minor, int locked = 0) {
  std::string img(512, '\0');
  img[0] = static_cast<char>(major);
  img[1] = static_cast<char>(minor);
  img[2] = static_cast<char>(locked);
  std::memcpy(&img[20], "C:\\DATA", 7);
  std::memcpy(&img[84], "C:\\METHODS", 10);
  // The marks lie outside the version, the flag and the directories, up to the last byte, so a
  // whole-file comparison shows a rewrite that drops, moves or clears other bytes.
  img[3] = '\x5A';
  img[300] = '\xAB';
  img[511] = '\x01';
  return img;
}

void NoPause(void*, std::uint32_t) {}

class Config : public Installation {
 protected:
  std::string TvexCfg() const { return dir_ / "c/TVEX/VLTXW.CFG"; }
  // Joins the box texts in order, each with a trailing bar, so one string comparison checks the
  // number, order and wording of the boxes. No box gives the empty string.
  std::string Texts() const {
    std::string all;
    for (const auto& box : MessageBoxLog()) all += box.text + "|";
    return all;
  }
};

// The cases sit on the edges of the accepted range. 6.10 passes without a log line; 6.11, 6.15 and
// 6.19 are brought back to 6.10 with one line; 6.9 and 6.20 are refused with 6. Another major is
// refused too, even with a minor that would pass under 6, and the log then gives other advice.
TEST_F(Config, VersionCases) {
  struct Case { int major, minor, rc, minor_after; const char* log; };
  constexpr Case kCases[] = {
      {6, 10, 0, 10, ""},
      {6, 11, 0, 10, "31/12/99 14:07:58 - Check version: Old version for Global config. Fixed.\r\n"},
      {6, 15, 0, 10, "31/12/99 14:07:58 - Check version: Old version for Global config. Fixed.\r\n"},
      {6, 19, 0, 10, "31/12/99 14:07:58 - Check version: Old version for Global config. Fixed.\r\n"},
      {6, 9, 6, 9,
       "31/12/99 14:07:58 - Check version: Illegal version for Global config. Please run SETSEED program\r\n"},
      {6, 20, 6, 20,
       "31/12/99 14:07:58 - Check version: Illegal version for Global config. Please run SETSEED program\r\n"},
      {5, 10, 6, 10,
       "31/12/99 14:07:58 - Check version: Illegal version for Global config. Please contact your dealer\r\n"},
      {7, 15, 6, 15,
       "31/12/99 14:07:58 - Check version: Illegal version for Global config. Please contact your dealer\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    // Log lines are appended, so the last case's line has to go before this one is compared with
    // the whole log.
    std::remove(LogPath().c_str());
    const std::string before = Image(c.major, c.minor);
    WriteFile(TvexCfg(), before);
    EXPECT_EQ(cfg_load_global(), c.rc);
    // One byte may change. For 6.15 it goes from 15 to 10; for a refused version minor_after
    // equals minor, so the file has to come back exactly as written.
    std::string after = before;
    after[1] = static_cast<char>(c.minor_after);
    EXPECT_EQ(ReadFile(TvexCfg()), after);
    // The block is filled on a refusal as well: after 6.9 it holds minor 9 although the load
    // returned 6.
    EXPECT_EQ(ConfigBlock[1], c.minor_after);
    EXPECT_EQ(std::memcmp(ConfigBlock + 2, after.data() + 2, 510), 0);
    EXPECT_EQ(Log(), c.log);
    EXPECT_TRUE(MessageBoxLog().empty()) << Texts();
  }
}

// The flag starts at 9 so that both results prove a write: 6.12 becomes 6.10 and sets 1, then the
// second call finds 10, sets 0 and adds no log line.
TEST_F(Config, CheckVersionSetsTheFixedFlag) {
  std::uint8_t major = 6, minor = 12;
  std::int16_t fixed = 9;
  EXPECT_EQ(cfg_check_version("Login check", &major, &minor, &fixed), 0);
  EXPECT_EQ(minor, 10);
  EXPECT_EQ(fixed, 1);
  EXPECT_EQ(cfg_check_version("Login check", &major, &minor, &fixed), 0);
  EXPECT_EQ(fixed, 0);
  EXPECT_EQ(Log(), "31/12/99 14:07:58 - Check version: Old version for Login check. Fixed.\r\n");
}

TEST_F(Config, LockedFlagGivesTwoScreensAndLeavesTheFile) {
  // Version 6.15 would normally be rewritten to 6.10, so an unchanged file proves that the flag in
  // byte 2 stops the load before the rewrite.
  const std::string before = Image(6, 15, 1);
  WriteFile(TvexCfg(), before);
  EXPECT_EQ(cfg_load_global(), ST_NETWORK_LOCK);
  EXPECT_EQ(ReadFile(TvexCfg()), before);
  EXPECT_EQ(Texts(), "Fatal error\nGlobal config is Locked (flag)|Fatal error\nGlobal config is Locked|");
  const std::string log = Log();
  EXPECT_NE(log.find("Error class   :Too old version to handle.\r\n"), std::string::npos);
  EXPECT_NE(log.find("Error class   :Network locking error.\r\n"), std::string::npos);
}

TEST_F(Config, NotFoundAndUnreadable) {
  EXPECT_EQ(cfg_load_global(), ST_GLOBAL_CONFIG);
  EXPECT_EQ(Texts(), "Fatal error\nGlobal config not found|");
  EXPECT_NE(Log().find("Error class   :Global config file err.\r\nAction to take:Check PATH to include TVEX."),
            std::string::npos);
  ClearMessageBoxLog();
  // The file is found but holds 300 of the 512 bytes, so the failure is a read error and not a
  // missing configuration.
  WriteFile(TvexCfg(), Image(6, 10).substr(0, 300));
  EXPECT_EQ(cfg_load_global(), ST_DISK_IO);
  EXPECT_EQ(Texts(), "Fatal error\nError in reading of global config file|");
}

TEST_F(Config, HeldByAnotherProgram) {
  const LkDriver no_pause = {NoPause, nullptr};
  lk_set_driver(&no_pause);
  WriteFile(TvexCfg(), Image(6, 15));
  {
    LockHolder other;
    ASSERT_TRUE(other.Start(TvexCfg(), 0, 512));
    EXPECT_EQ(cfg_load_global(), ST_NETWORK_LOCK);
  }
  // Takes the driver out before the local no_pause ends, so later tests do not run with it.
  lk_set_driver(nullptr);
  EXPECT_EQ(Texts(), std::string("File Locking\nlk_lock_file (Global config) - File lock error (") +
                         std::strerror(EAGAIN) + ")|Fatal error\nGlobal config is Locked|");
  EXPECT_EQ(ReadFile(TvexCfg()), Image(6, 15));
}

TEST_F(Config, CurrentDirectoryFirstThenPathInDosOrHostForm) {
  // Different minors tell the copies apart: the one in the current directory goes from 16 to 10
  // while the one on PATH keeps 15.
  WriteFile(TvexCfg(), Image(6, 15));
  WriteFile(dir_ / "work/vltxw.cfg", Image(6, 16));
  EXPECT_EQ(cfg_load_global(), 0);
  EXPECT_EQ(ReadFile(dir_ / "work/vltxw.cfg")[1], 10);
  EXPECT_EQ(ReadFile(TvexCfg())[1], 15);
  std::remove((dir_ / "work/vltxw.cfg").c_str());

  ASSERT_EQ(::mkdir((dir_ / "host").c_str(), 0755), 0);
  // The name is in mixed case and its directory comes before C:\TVEX in the PATH set below, so
  // this copy is rewritten and the other still keeps 15.
  WriteFile(dir_ / "host/Vltxw.Cfg", Image(6, 17));
  ::setenv("PATH", ("/nonexistent:" + dir_ / "host" + ";C:\\TVEX").c_str(), 1);
  EXPECT_EQ(cfg_load_global(), 0);
  EXPECT_EQ(ReadFile(dir_ / "host/Vltxw.Cfg")[1], 10);
  EXPECT_EQ(ReadFile(TvexCfg())[1], 15);
  ::setenv("PATH", "D:\\NONE;c:\\tvex", 1);  // D: unmapped; names without case
  EXPECT_EQ(cfg_load_global(), 0);
  EXPECT_EQ(ReadFile(TvexCfg())[1], 10);
  EXPECT_TRUE(MessageBoxLog().empty()) << Texts();
}

TEST_F(Config, PointersIntoTheBlock) {
  EXPECT_EQ(g_pCurrentUser, ConfigBlock + 512);
  EXPECT_EQ(g_pSpareRecord, ConfigBlock + 768);
}

class Paths : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    SetDir(gconfig::kDataDir, "D:\\DATA");
    SetDir(gconfig::kMethodsDir, "D:\\M");
    SetDir(gconfig::kRootDir, "TVEX");
  }
};

// Joining skips empty parts and puts a backslash before the others. The first number of
// path_methods and path_method_dir picks the folder (0 OP, 1 NO, 2 MN); in path_drive it picks the
// letter, so 3 gives D:.
TEST_F(Paths, Builders) {
  const char* p = nullptr;
  ASSERT_EQ(path_data("DAT", "USERS.DAT", "", &p), 0);
  EXPECT_STREQ(p, "D:\\DATA\\DAT\\USERS.DAT");
  ASSERT_EQ(path_data("", "", "", &p), 0);
  EXPECT_STREQ(p, "D:\\DATA");
  ASSERT_EQ(path_data("", "TMP", "", &p), 0);  // an empty part is skipped, not an end
  EXPECT_STREQ(p, "D:\\DATA\\TMP");
  ASSERT_EQ(path_method_dir(1, 6, "", "", "", &p), 0);
  EXPECT_STREQ(p, "D:\\M\\NO\\METH06");
  ASSERT_EQ(path_method_dir(0, 20, "LIB", "", "", &p), 0);
  EXPECT_STREQ(p, "D:\\M\\OP\\METH20\\LIB");
  ASSERT_EQ(path_methods(2, "A", "B", "C", &p), 0);
  EXPECT_STREQ(p, "D:\\M\\MN\\A\\B\\C");
  ASSERT_EQ(path_drive(3, "LIB", "", "", &p), 0);
  EXPECT_STREQ(p, "D:\\TVEX\\LIB");
  ASSERT_EQ(path_drive(0, "", "", "", &p), 0);
  EXPECT_STREQ(p, "A:\\TVEX");
  // 3 is the first number without a folder. Besides the error, p is set to an empty string, so the
  // previous path cannot be taken for the result.
  EXPECT_EQ(path_methods(3, "", "", "", &p), ST_INTERNAL);
  EXPECT_STREQ(p, "");
  EXPECT_EQ(path_method_dir(255, 6, "", "", "", &p), ST_INTERNAL);
}

// The builders return a pointer into one buffer, so first reads as C:\TVEX after the second call;
// a caller has to use or copy a path before building the next.
TEST_F(Paths, OneSharedBuffer) {
  const char* first = nullptr;
  const char* second = nullptr;
  ASSERT_EQ(path_data("DAT", "", "", &first), 0);
  ASSERT_EQ(path_drive(2, "", "", "", &second), 0);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "C:\\TVEX");
  // A part may be the previous result.
  ASSERT_EQ(path_data(first, "", "", &second), 0);
  EXPECT_STREQ(second, "D:\\DATA\\C:\\TVEX");
}

TEST_F(Paths, APathThatDoesNotFitIsRefused) {
  const std::string dir63(63, 'd');
  SetDir(gconfig::kDataDir, dir63.c_str());
  const char* p = nullptr;
  ASSERT_EQ(path_data("DAT", "USERS.DAT", "", &p), 0);  // 63 + 4 + 10 = 77
  EXPECT_EQ(std::string(p), dir63 + "\\DAT\\USERS.DAT");
  // 79 characters and the NUL take 80 bytes; one more character makes the call fail rather than
  // return a cut path.
  ASSERT_EQ(path_data("DAT", "USERS.DAT", "X", &p), 0);  // 79, the most that fits
  EXPECT_EQ(std::strlen(p), 79u);
  EXPECT_EQ(path_data("DAT", "USERS.DAT", "XY", &p), ST_INTERNAL);  // 80
  EXPECT_STREQ(p, "");
  const std::string long_part(300, 'p');
  EXPECT_EQ(path_methods(0, long_part.c_str(), "", "", &p), ST_INTERNAL);
  EXPECT_STREQ(p, "");
}

TEST_F(Paths, DirectoryFieldWithoutNulIsBoundedByItsField) {
  std::memset(ConfigBlock + gconfig::kDataDir, 'X', 64);  // runs into methods_dir "D:\M"
  const char* p = nullptr;
  ASSERT_EQ(path_data("DAT", "", "", &p), 0);
  EXPECT_EQ(std::string(p), std::string(64, 'X') + "\\DAT");
  std::memset(ConfigBlock + gconfig::kRootDir, 'R', 64);  // runs into bytes 212.. of the image
  // With a nonzero byte right after the field, a read past its 64 characters would add a Z to the
  // result.
  ConfigBlock[212] = 'Z';
  ASSERT_EQ(path_drive(2, "", "", "", &p), 0);
  EXPECT_EQ(std::string(p), "C:\\" + std::string(64, 'R'));
}

}  // namespace
