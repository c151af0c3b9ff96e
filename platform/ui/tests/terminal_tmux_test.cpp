// The terminal driver played by a person: the tryout dialog over its frame runs in a tmux
// session of its own; keys go in through tmux and the screen is read back. Skipped where tmux
// is absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/tests/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testing_ui::Slurp;

std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> out;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The index of the first line holding `text`, -1 when none does.
int LineOf(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

int Occurrences(const std::string& screen, const std::string& text) {
  int n = 0;
  for (std::size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) ++n;
  return n;
}

// The escape sequences that set the colours of `text` on its line: the run of them just before it.
std::string ColoursBefore(const std::string& screen, const std::string& text) {
  const std::size_t at = screen.find(text);
  if (at == std::string::npos) return "?";
  std::size_t from = at;
  while (from > 0 && screen[from - 1] == 'm') {
    const std::size_t esc = screen.rfind('\x1b', from - 1);
    if (esc == std::string::npos || screen.find_first_not_of("[0123456789;", esc + 1) != from - 1) break;
    from = esc;
  }
  return screen.substr(from, at - from);
}

class TryoutInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_ui::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    dir_ = fs::temp_directory_path() / ("ui-tmux-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "windows");
    tmux_ = std::make_unique<testing_ui::TmuxSession>(dir_, "ui-tryout");
    ASSERT_TRUE(tmux_->Start("env VLTX_WINDOWS_DIR=" + (dir_ / "windows").string() + " " TRYOUT_PATH " >" +
                             (dir_ / "out").string()));
    ASSERT_TRUE(tmux_->Shows("Tryout dialog")) << Screen();
  }
  void TearDown() override {
    tmux_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  std::string Screen() const { return tmux_->Screen(); }
  // Waits up to 10 s for the line holding `text` to be line `row`.
  bool ShowsAt(const std::string& text, int row) const {
    for (int i = 0; i < 100; ++i) {
      if (LineOf(Lines(Screen()), text) == row) return true;
      usleep(100000);
    }
    return false;
  }

  fs::path dir_;
  std::unique_ptr<testing_ui::TmuxSession> tmux_;
};

// 60 entries on a 40-row screen. The dialog is 13 rows (caption, the list box's 8 rows, three
// rows of one control each, the frame) from row 13, so the drop-down list under the combo box
// on row 14 has rows 15..39: 25 entries.
TEST_F(TryoutInTmux, ADropDownListLongerThanTheScreenScrollsWithItsSelection) {
  tmux_->Keys("Enter");
  ASSERT_TRUE(tmux_->Shows("Entry 25")) << Screen();
  std::vector<std::string> lines = Lines(Screen());
  EXPECT_EQ(LineOf(lines, "Entry 01"), 15) << Screen();
  EXPECT_EQ(LineOf(lines, "Entry 25"), 39) << Screen();
  EXPECT_EQ(LineOf(lines, "Entry 26"), -1) << Screen();
  EXPECT_NE(lines[39].find("Entry 25  v"), std::string::npos) << Screen();  // more below
  // End: the last 25 entries, 36 to 60, with the mark that more lie above.
  tmux_->Keys("End");
  ASSERT_TRUE(tmux_->Shows("Entry 60")) << Screen();
  lines = Lines(Screen());
  EXPECT_EQ(LineOf(lines, "Entry 36"), 15) << Screen();
  EXPECT_NE(lines[15].find("Entry 36  ^"), std::string::npos) << Screen();
  EXPECT_EQ(LineOf(lines, "Entry 60"), 39) << Screen();
  EXPECT_EQ(LineOf(lines, "Entry 35"), -1) << Screen();
  // Up three times: 57 is taken, and it is what the dialog ends with.
  tmux_->Keys("Up Up Up Enter");
  ASSERT_TRUE(tmux_->Shows("Entry 57  v")) << Screen();  // the closed box shows its choice
  tmux_->Keys("Tab Tab Enter");
  EXPECT_EQ(tmux_->Finished(), "rc=0\n");
  EXPECT_EQ(Slurp(dir_ / "out"), "entry=56 row=-1\n");
}

TEST_F(TryoutInTmux, TheListsCurrentRowStandsOutWhileItHasTheFocus) {
  tmux_->Keys("Tab Down Down Down");
  tmux_->Keys("Tab BTab");  // the focus away and back: the row stays the current one
  ASSERT_TRUE(tmux_->Shows("Row 03")) << Screen();
  for (int i = 0; i < 50 && ColoursBefore(tmux_->ScreenWithColours(), "Row 03") ==
                                ColoursBefore(tmux_->ScreenWithColours(), "Row 02");
       ++i)
    usleep(100000);
  const std::string screen = tmux_->ScreenWithColours();
  EXPECT_NE(ColoursBefore(screen, "Row 03"), ColoursBefore(screen, "Row 02")) << screen;
  EXPECT_EQ(ColoursBefore(screen, "Row 04"), ColoursBefore(screen, "Row 02")) << screen;
  tmux_->Keys("Tab Enter");
  EXPECT_EQ(tmux_->Finished(), "rc=0\n");
  EXPECT_EQ(Slurp(dir_ / "out"), "entry=-1 row=2\n");
}

TEST_F(TryoutInTmux, AMessageBoxIsDrawnOverTheDialog) {
  tmux_->Keys("Tab Tab Tab Enter");
  ASSERT_TRUE(tmux_->Shows("Told you so")) << Screen();
  // The dialog and the frame stay in view round the box.
  const std::string screen = Screen();
  EXPECT_NE(screen.find("Entry:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Row 01"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Frame of the tryout"), std::string::npos) << screen;
  EXPECT_NE(screen.find("F10 Menu"), std::string::npos) << screen;
  tmux_->Keys("Enter");
  ASSERT_TRUE(tmux_->Hides("Told you so")) << Screen();
  EXPECT_NE(Screen().find("[ Tell ]"), std::string::npos) << Screen();
  tmux_->Keys("Escape");
  EXPECT_EQ(tmux_->Finished(), "rc=1\n");
}

// On 60 x 20 the 13-row dialog lies from row 3 and its combo box on row 4, so its open list
// has rows 5..19: 15 entries. Back on 100 x 40 it is drawn once more, whole, from row 13.
TEST_F(TryoutInTmux, AResizeRedrawsTheDialogAndTheFrameWhole) {
  tmux_->Keys("Enter");
  ASSERT_TRUE(tmux_->Shows("Entry 25")) << Screen();
  ASSERT_TRUE(tmux_->Resize(60, 20));
  ASSERT_TRUE(tmux_->Shows("Entry 15  v")) << Screen();
  std::vector<std::string> lines = Lines(Screen());
  ASSERT_EQ(lines.size(), 20u) << Screen();
  EXPECT_EQ(LineOf(lines, "Tryout dialog"), 3) << Screen();
  EXPECT_EQ(LineOf(lines, "Entry 01"), 5) << Screen();
  EXPECT_EQ(LineOf(lines, "Entry 16"), -1) << Screen();
  EXPECT_EQ(LineOf(lines, "Frame of the tryout"), 0) << Screen();
  EXPECT_NE(lines[19].find("F10 Menu"), std::string::npos) << Screen();
  tmux_->Keys("Escape");
  ASSERT_TRUE(tmux_->Hides("Entry 15")) << Screen();
  ASSERT_TRUE(tmux_->Resize(100, 40));
  ASSERT_TRUE(ShowsAt("Tryout dialog", 13)) << Screen();
  const std::string screen = Screen();
  lines = Lines(screen);
  EXPECT_EQ(LineOf(lines, "Tryout dialog"), 13) << screen;
  EXPECT_EQ(Occurrences(screen, "Tryout dialog"), 1) << screen;
  EXPECT_EQ(Occurrences(screen, "F10 Menu"), 1) << screen;
  EXPECT_NE(lines[39].find("F10 Menu"), std::string::npos) << screen;
  tmux_->Keys("Escape");
  EXPECT_EQ(tmux_->Finished(), "rc=1\n");
}

}  // namespace
