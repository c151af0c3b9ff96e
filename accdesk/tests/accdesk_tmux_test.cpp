// The user manager played by a person at a terminal: the program runs in a tmux session of its
// own on the fixture's installation; the menu, the dialog and the users file are checked.
// Skipped where tmux is absent.
#include <memory>
#include <string>

#include "accdesk/tests/accdesk_fixture.h"
#include "platform/ui/tests/tmux_session.h"

namespace {

using testing_accdesk::Record;
using testing_accdesk::User;

class AccdeskInTmux : public testing_accdesk::Accdesk {
 protected:
  void SetUp() override {
    Accdesk::SetUp();
    ::setenv("PATH", path_.c_str(), 1);  // tmux is found on the host's path; the program gets the DOS one
    if (!testing_ui::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<testing_ui::TmuxSession>(dir_.path(), "accdesk");
  }
  void TearDown() override {
    tmux_.reset();
    Accdesk::TearDown();
  }
  void Start() {
    ASSERT_TRUE(tmux_->Start("env VLTX_DRIVES=C=" + (dir_ / "c") + " VLTX_WINDOWS_DIR=" + (dir_ / "windows") +
                             " PATH='C:\\TVEX' " ACCDESK_PATH));
  }
  std::string Screen() const { return tmux_->Screen(); }

  std::unique_ptr<testing_ui::TmuxSession> tmux_;
};

TEST_F(AccdeskInTmux, NewManagerFromTheMenu) {
  MakeUsers({User("JOE", false, "", 0)});
  Start();
  ASSERT_TRUE(tmux_->Shows(" User  Help")) << Screen();
  EXPECT_NE(Screen().find("User manager - "), std::string::npos) << Screen();
  tmux_->Keys("M-u");
  ASSERT_TRUE(tmux_->Shows("New Manager...")) << Screen();
  tmux_->Keys("Enter");
  ASSERT_TRUE(tmux_->Shows("Edit user parameters")) << Screen();
  // No manager yet: the dialog starts empty. Lower case is stored upper; the password masked.
  tmux_->Keys("a d m i n Tab s e c r e t Tab q a Tab Down Down");
  ASSERT_TRUE(tmux_->Shows("Advanced")) << Screen();
  EXPECT_NE(Screen().find("ADMIN"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("******"), std::string::npos) << Screen();
  EXPECT_EQ(Screen().find("SECRET"), std::string::npos) << Screen();
  tmux_->Keys("Tab Enter");
  ASSERT_TRUE(tmux_->Shows(" User  Help")) << Screen();
  tmux_->Keys("M-u x");
  EXPECT_EQ(tmux_->Finished(), "rc=0\n");

  const std::vector<Record> users = Users();
  ASSERT_EQ(users.size(), 2u);
  const Record& admin = users[0];  // key order
  EXPECT_STREQ(urec::text(admin.data(), urec::kUserName), "ADMIN");
  EXPECT_STREQ(urec::text(admin.data(), urec::kPassword), "SECRET");
  EXPECT_STREQ(urec::text(admin.data(), urec::kGroup), "QA");
  EXPECT_EQ(admin[urec::kLevel], 1);
  EXPECT_EQ(admin[urec::kSystemManager], 1);
  EXPECT_EQ(users[1][urec::kSystemManager], 0);
  EXPECT_EQ(testing_services::ReadFile(dir_ / "c/DATA/BIN/ADMIN.INR"), "settings\r\n");
}

}  // namespace
