/*
 * Drives a terminal menu bar with keys and clicks and checks what it draws and which message it
 * posts to its window. The fixture makes a window with two menus, and each test lays a
 * TerminalFrame over it, draws into a Screen of 25 rows by 80 columns and reads the posted message
 * back from the queue. A last test covers how menu text is split into its visible form and its hot
 * letter.
 */
#include "platform/ui/terminal_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/keys.h"

namespace {

namespace keys = dosm::keys;
using ui::Screen;
using ui::TerminalFrame;

// Entries without text are separators. The selectable ones sit at indexes 0, 2 and 4 with commands
// 1, 2 and 3, so Down from the first must land on 2 and Up must wrap to 4.
const MenuItemDef kUserMenu[] = {
    {"New Manager...", 1, {}}, {nullptr, 0, {}}, {"List ...", 2, {}}, {nullptr, 0, {}}, {"E&xit", 3, {}},
};
const MenuItemDef kHelpMenu[] = {{"&About User manager...", 4, {}}};
const MenuItemDef kMenu[] = {{"&User", 0, kUserMenu}, {"&Help", 0, kHelpMenu}};

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = CreateFrameWindow(0, 0, 0, "User manager - Untitled", 0);
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_NE(frame_, 0u);
    SetMenuTemplate(frame_, kMenu);
    ShowWindow(frame_, SW_SHOW);
  }
  void TearDown() override { DestroyWindow(frame_); }
  // What the frame was sent: "command N", "close", or "" when nothing was posted.
  std::string Posted(const TerminalFrame& f) const {
    // The queue is read only after the frame reports an action, so "" means that none was
    // reported, not that the queue was found empty.
    if (!f.Acted()) return "";
    MSG msg{};
    if (GetMessage(&msg) == FALSE || msg.hwnd != frame_) return "?";
    if (msg.message == WM_CLOSE) return "close";
    return msg.message == WM_COMMAND ? "command " + std::to_string(LOWORD(msg.wParam)) : "?";
  }
  HWND frame_ = 0;
};

TEST_F(Frame, KeysWalkTheMenuAndPostTheCommand) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::string posted;
    int open, active;  // the open popup and the highlighted title afterwards (-1: none)
  };
  const std::uint16_t altU = keys::Alt('u'), altH = keys::Alt('h'), en = keys::kEnter;
  const Case cases[] = {
      {"F10 and Enter open the first popup, Enter takes its first entry", {keys::kF10, en, en}, "command 1", -1, -1},
      {"the arrows skip separators", {altU, keys::kDown, en}, "command 2", -1, -1},
      {"and wrap round", {altU, keys::kUp, en}, "command 3", -1, -1},
      {"an entry's hot letter takes it", {altU, 'x'}, "command 3", -1, -1},
      {"Alt with a title's letter", {altH, en}, "command 4", -1, -1},
      {"Right moves along the bar", {keys::kF10, keys::kRight, en, en}, "command 4", -1, -1},
      {"Right in a popup opens the next", {altU, keys::kRight}, "", 1, 1},
      {"Esc closes the popup, the bar stays", {altU, keys::kEsc}, "", -1, 0},
      {"a second Esc leaves the bar", {altU, keys::kEsc, keys::kEsc}, "", -1, -1},
      {"letters outside the menu do nothing", {'u', en}, "", -1, -1},
      {"Alt-F4 closes the frame", {0x6B00}, "close", -1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new TerminalFrame per case keeps an open popup from carrying over; the window and its
    // queue are shared, and Posted() takes the case's message off.
    TerminalFrame f(frame_);
    Screen s;
    s.Clear(25, 80);
    for (std::uint16_t key : k.keys) {
      f.Draw(&s);
      // Once the frame has acted, the remaining keys of the case are dropped.
      if (!f.Acted()) f.Key(key);
    }
    EXPECT_EQ(f.OpenPopup(), k.open);
    EXPECT_EQ(f.ActiveTitle(), k.active);
    EXPECT_EQ(Posted(f), k.posted);
  }
}

TEST_F(Frame, DrawsTitleBarAndPopupAndTakesClicks) {
  TerminalFrame f(frame_);
  Screen s;
  s.Clear(25, 80);
  f.Draw(&s);
  EXPECT_NE(s.Row(0).find("User manager - Untitled"), std::string::npos);
  EXPECT_EQ(s.Row(1), " User  Help");
  EXPECT_EQ(s.Attr(1, 1), ui::kAttrMenuBar | 0x04);  // the hot letter U
  EXPECT_EQ(s.Attr(1, 2), ui::kAttrMenuBar);
  f.Key(keys::Alt('u'));
  s.Clear(25, 80);
  f.Draw(&s);
  int r = 0, c = 0;
  ASSERT_TRUE(s.Find("New Manager...", &r, &c));
  EXPECT_EQ(s.Attr(r, c), ui::kAttrFocus);
  EXPECT_EQ(s.Row(r + 1).substr(0, 4), "|---");
  EXPECT_TRUE(s.Find("Exit", &r, &c));
  // A click on the other title opens it; a click on an entry takes it.
  ASSERT_TRUE(s.Find("Help", &r, &c));
  f.Click(r, c + 1);
  EXPECT_EQ(f.OpenPopup(), 1);
  // Without clearing, the old popup's text could linger and fail the check that it is gone.
  s.Clear(25, 80);
  f.Draw(&s);
  EXPECT_FALSE(s.Find("New Manager...", &r, &c));
  ASSERT_TRUE(s.Find("About User manager...", &r, &c));
  f.Click(r, c);
  EXPECT_EQ(Posted(f), "command 4");
  // A click beside the menu closes it without a command.
  TerminalFrame g(frame_);
  // f has already acted, so the click outside needs a fresh frame.
  g.Key(keys::Alt('u'));
  g.Click(20, 40);
  EXPECT_EQ(g.OpenPopup(), -1);
  EXPECT_FALSE(g.Acted());
}

TEST(MenuText, DropsTheAmpersandAndFindsTheHotLetter) {
  int hot = 0;
  EXPECT_EQ(ui::MenuText("E&xit", &hot), "Exit");
  EXPECT_EQ(hot, 1);
  // hot still holds 1 from "E&xit", so -1 shows that the call overwrites it when there is no hot
  // letter.
  EXPECT_EQ(ui::MenuText("List ...", &hot), "List ...");
  EXPECT_EQ(hot, -1);
  EXPECT_EQ(ui::MenuText("&General ", &hot), "General ");
  EXPECT_EQ(hot, 0);
  EXPECT_EQ(ui::MenuText("A && B", &hot), "A & B");
  EXPECT_EQ(hot, -1);
}

}  // namespace
