// zenhost edit played by a person at a terminal: a tmux session of its own runs it, keys go in
// through tmux, the screen and the printed views are read back. Skipped where tmux is absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/tests/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testing_ui::Slurp;

class EditInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_ui::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    dir_ = fs::temp_directory_path() / ("zenhost-tmux-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    tmux_ = std::make_unique<testing_ui::TmuxSession>(dir_, "zenhost-edit");
  }
  void TearDown() override {
    tmux_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void Start(const std::string& args) {
    ASSERT_TRUE(tmux_->Start("env HOSTLNK_DB=" + (dir_ / "h.db").string() + " " ZENHOST_PATH " edit " + args + " >" +
                             (dir_ / "out").string()));
  }
  std::string Screen() const { return tmux_->Screen(); }

  fs::path dir_;
  std::unique_ptr<testing_ui::TmuxSession> tmux_;
};

constexpr const char* kJoints = "'JOINTS,board joints,QUAN=2,CONN=HAND,PINS=14'";

TEST_F(EditInTmux, AChangedCountAndOkPrintTheViews) {
  Start(kJoints);
  ASSERT_TRUE(tmux_->Shows("Hand Solder")) << Screen();
  EXPECT_NE(Screen().find("[ OK ]"), std::string::npos);
  // From QTY, back round the tab order to the first count; type over it; Enter is OK.
  for (int i = 0; i < 9; ++i) tmux_->Keys("BTab");
  tmux_->Keys("4 0");
  ASSERT_TRUE(tmux_->Shows("Hand Solder          40")) << Screen();
  tmux_->Keys("Enter");
  EXPECT_EQ(tmux_->Finished(), "rc=0\n");
  const std::string out = Slurp(dir_ / "out");
  EXPECT_NE(out.find("Connection  quantity 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("| 40   | 0     |"), std::string::npos) << out;  // 2 x 14 joints typed over with 40
  EXPECT_NE(out.find("failure rate "), std::string::npos) << out;
}

// An established-reliability composition resistor at 70 C in GB, its quality changed from R to M
// and its stress and derating curve (full to 70 C, zero at 130 C) typed in: lambda_b 0.0017,
// piT 2.778, piP = 0.25^0.39 = 0.582, piS = 0.54 exp(2.04 x 0.5) = 1.498, piQ 1, piE 1, so
// lambda_p = 0.004119 per part and 0.032952 for the eight.
TEST_F(EditInTmux, AResistorsQualityChangedAndOkPrintTheViews) {
  Start("'RCR07GF472J,pull-up,DEVI=FR,QUAN=8,CREF=R1-R8,ENVI=GB,TEMP=70,STYL=RCR,QUAL=R,POWE=50'");
  ASSERT_TRUE(tmux_->Shows("Quality:")) << Screen();
  // From QTY past the header and the buttons to Quality; two steps down from R is M.
  std::string tabs;
  for (int i = 0; i < 16; ++i) tabs += " Tab";
  tmux_->Keys(tabs + " Down Down");
  ASSERT_TRUE(tmux_->Shows("Quality:            M ")) << Screen();
  // Poper, then past PSR and Prat to S1, S2, T1, T2 and dT.
  tmux_->Keys("Tab 0 . 2 5 Tab Tab Tab 1 0 0 Tab 0 Tab 7 0 Tab 1 3 0 Tab 0");
  ASSERT_TRUE(tmux_->Shows("T2:                 130")) << Screen();
  tmux_->Keys("Enter");
  EXPECT_EQ(tmux_->Finished(), "rc=0\n");
  const std::string out = Slurp(dir_ / "out");
  EXPECT_NE(out.find("| RCR   |   0.50 |   0.0 | M                |"), std::string::npos) << out;
  EXPECT_NE(out.find("| 1.7E-003 |    1.0 |    0.582 |    1.498 |  1.00 |    2.778 |"), std::string::npos) << out;
  EXPECT_NE(out.find("failure rate 0.004119 /10^6 h x 8 = 0.032952 /10^6 h"), std::string::npos) << out;
}

// The same resistor by parts count, carried into that method's dialog: quality M in GB gives
// lambda_g = 22 / 10^4 = 0.0022 and piQ = 100 x 0.01 = 1.0, so 0.0022 per part and 0.0176.
TEST_F(EditInTmux, APartsCountResistorsQualityChangedAndOkPrintTheViews) {
  Start("--method 19 'RCR07GF472J,pull-up,DEVI=FR,QUAN=8,CREF=R1-R8,ENVI=GB,STYL=RCR,QUAL=R'");
  ASSERT_TRUE(tmux_->Shows("Style of resistor:")) << Screen();
  std::string tabs;
  for (int i = 0; i < 16; ++i) tabs += " Tab";
  tmux_->Keys(tabs + " Down Down");
  ASSERT_TRUE(tmux_->Shows("Quality:           M ")) << Screen();
  // Tab leaves the list (Enter there would open it) for the first header field; Enter is OK.
  tmux_->Keys("Tab Enter");
  EXPECT_EQ(tmux_->Finished(), "rc=0\n");
  const std::string out = Slurp(dir_ / "out");
  EXPECT_NE(out.find("| RCR   | M     |"), std::string::npos) << out;
  EXPECT_NE(out.find("failure rate 0.0022 /10^6 h x 8 = 0.0176 /10^6 h"), std::string::npos) << out;
}

TEST_F(EditInTmux, EscCancels) {
  Start(kJoints);
  ASSERT_TRUE(tmux_->Shows("Hand Solder")) << Screen();
  tmux_->Keys("Escape");
  EXPECT_EQ(tmux_->Finished(), "rc=1\n");
  EXPECT_EQ(Slurp(dir_ / "out"), "");
}

}  // namespace
