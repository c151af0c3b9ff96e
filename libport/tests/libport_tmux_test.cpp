// The converter played by a person at a terminal: Merge from the menu on a fixture drive D
// holding a DOS installation's libraries, in a tmux session of its own. Skipped where tmux is
// absent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libport/tests/libport_fixture.h"
#include "platform/dos/dosfs.h"
#include "platform/ui/tests/tmux_session.h"

namespace {

using testing_libport::Rec;
using testing_libport::Record;

class LibportInTmux : public testing_libport::Converter {
 protected:
  void SetUp() override {
    Converter::SetUp();
    ::setenv("PATH", path_.c_str(), 1);  // tmux is found on the host's path; the program gets the DOS one
    if (!testing_ui::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (const char* d : {"d", "d/TVEX", "d/TVEX/LIB", "windows"}) ASSERT_EQ(::mkdir(Host(d).c_str(), 0755), 0);
    drives_ = "C=" + Host("c") + ";D=" + Host("d");
    dosfs::SetDriveMap(drives_.c_str());
    WriteGlobalConfig();
    tmux_ = std::make_unique<testing_ui::TmuxSession>(dir_.path(), "libport");
  }
  void TearDown() override {
    tmux_.reset();
    Converter::TearDown();
  }
  std::string Screen() const { return tmux_->Screen(); }

  std::string drives_;
  std::unique_ptr<testing_ui::TmuxSession> tmux_;
};

TEST_F(LibportInTmux, MergeTheMarkedLibraryFromTheChosenDrive) {
  const Record t1 = Rec(418, 1, 0, "TASK1", 32);
  const Record t2 = Rec(418, 2, 0, "TASK2", 32);
  MakeFile("D:\\TVEX\\LIB\\LIBRARY.DAT", 6, {});
  MakeFile("D:\\TVEX\\LIB\\MNT_TASK.DAT", 16, {t1, t2});
  ASSERT_TRUE(tmux_->Start("env VLTX_DRIVES='" + drives_ + "' VLTX_WINDOWS_DIR=" + Host("windows") +
                           " PATH='C:\\TVEX' " LIBPORT_PATH));
  ASSERT_TRUE(tmux_->Shows(" General   Help")) << Screen();
  tmux_->Keys("M-g Enter");
  ASSERT_TRUE(tmux_->Shows("VLTX DOS version Library")) << Screen();
  ASSERT_TRUE(tmux_->Shows("D: Local")) << Screen();
  EXPECT_EQ(Screen().find("C: Local"), std::string::npos) << Screen();  // no libraries on C
  // Choosing the drive fills the libraries and moves there; mark the second, then OK.
  tmux_->Keys("Down");
  ASSERT_TRUE(tmux_->Shows("[ ] Standard Tasks Library")) << Screen();
  EXPECT_NE(Screen().find("[ ] Component Library"), std::string::npos) << Screen();
  tmux_->Keys("Down Space");
  ASSERT_TRUE(tmux_->Shows("[x] Standard Tasks Library")) << Screen();
  tmux_->Keys("Tab Enter");
  ASSERT_TRUE(tmux_->Shows(" General   Help")) << Screen();
  tmux_->Keys("M-g x");
  EXPECT_EQ(tmux_->Finished(), "rc=0\n");
  EXPECT_EQ(Read("C:\\DATA\\LIB\\MNT_TASK.DAT", 418), (std::vector<Record>{t1, t2}));
  EXPECT_FALSE(Exists("c/DATA/LIB/LIBRARY.DAT"));  // not marked, not touched
}

}  // namespace
