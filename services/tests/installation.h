// Test fixture: an installation on a temporary drive C with data_dir C:\DATA, a fixed clock
// (31/12/1999 14:07:59), an empty working directory and a recorded UI.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "platform/dos/dosfs.h"
#include "platform/dos/ports.h"
#include "platform/mfc/afxwin.h"
#include "platform/winapi/ui_driver.h"
#include "services/config.h"
#include "services/datetime.h"
#include "services/tests/fixture.h"

namespace testing_services {

// SetUp makes a small directory tree and points process-wide state at it: the drive map, working
// directory, PATH, config block, clock, ports and window title. TearDown puts the clock, PATH,
// working directory and drive map back, after which dir_ deletes the tree. A derived fixture calls
// Installation::SetUp before its own preparations and Installation::TearDown after its own
// clean-up. WriteGlobalConfig takes its directories from the config block, so a test that wants
// others sets them there first.
inline void At19991231(void*, DateParts* d, TimeParts* t) {
  *d = {31, 12, 1999};
  *t = {59, 7, 14};
}

class Installation : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdir makes one level at a time, so each parent stands before its children.
    for (const char* d : {"c", "c/DATA", "c/DATA/DAT", "c/TVEX", "work"})
      ASSERT_EQ(::mkdir((dir_ / d).c_str(), 0755), 0);
    dosfs::SetDriveMap(("C=" + dir_ / "c").c_str());
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    cwd_ = cwd;
    ASSERT_EQ(::chdir((dir_ / "work").c_str()), 0);
    const char* path = std::getenv("PATH");
    // Copied, because the setenv that follows may overwrite what getenv points to.
    path_ = path != nullptr ? path : "";
    ::setenv("PATH", "C:\\TVEX", 1);
    std::memset(ConfigBlock, 0, sizeof ConfigBlock);
    SetDir(gconfig::kDataDir, "C:\\DATA");
    dt_set_clock(&clock_);
    dosports::ResetPorts();
    ClearMessageBoxLog();
    AfxSetAppTitle("User Manager");
  }
  void TearDown() override {
    dt_set_clock(nullptr);
    ::setenv("PATH", path_.c_str(), 1);
    ASSERT_EQ(::chdir(cwd_.c_str()), 0);
    dosfs::SetDriveMap(nullptr);
  }
  static void SetDir(std::size_t off, const char* text) {
    bytes::put_text(reinterpret_cast<char*>(ConfigBlock + off), gconfig::kDirSize - 1, text);
  }
  // "VLTXW.CFG" version 6.10 in C:\TVEX (on PATH) with the fixture's data and root directories.
  void WriteGlobalConfig() const {
    std::string cfg(gconfig::kSize, '\0');
    cfg[gconfig::kVersionMajor] = static_cast<char>(gconfig::kMajor);
    cfg[gconfig::kVersionMinor] = static_cast<char>(gconfig::kMinor);
    // Only the text of each field is copied; the bytes after it stay zero from the string's
    // constructor.
    for (std::size_t off : {gconfig::kDataDir, gconfig::kRootDir})
      std::memcpy(cfg.data() + off, ConfigBlock + off, bytes::text_len(reinterpret_cast<const char*>(ConfigBlock + off), gconfig::kDirSize));
    WriteFile(dir_ / "c/TVEX/VLTXW.CFG", cfg);
  }
  std::string LogPath() const { return dir_ / "c/DATA/DAT/SYSTEM.LOG"; }
  std::string Log() const { return ReadFile(LogPath()); }

  TempDir dir_;
  std::string cwd_;
  std::string path_;
  const DtClock clock_ = {At19991231, nullptr};
};

}  // namespace testing_services
