// Titled message boxes: the title is the text's first line, the caption the program's title.
#include "services/msgbox.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/afxwin.h"
#include "platform/winapi/ui_driver.h"

namespace {

// The tests call the message functions and compare the text, caption, type and returned button
// with the message box log. Press installs a driver that answers with a chosen button by way of
// Answer; without it, the box's default button comes back. TearDown removes the driver, which
// points into the fixture.
int Answer(void* ctx, HWND, LPCSTR, LPCSTR, UINT) { return *static_cast<int*>(ctx); }

class MsgBox : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageBoxLog();
    AfxSetAppTitle("Library Converter");
  }
  void TearDown() override { SetUiDriver(nullptr); }
  void Press(int button) {
    answer_ = button;
    driver_ = {Answer, &answer_};
    SetUiDriver(&driver_);
  }
  int answer_ = IDOK;
  UiDriver driver_{};
};

TEST_F(MsgBox, ErrorPutsTheTitleAboveTheText) {
  EXPECT_EQ(msg_error("File Locking", "lk_lock_file (x) - File lock error (y)", 0), IDOK);
  // The last argument picks the buttons: 0 gives OK alone, 1 gives Abort, Retry and Ignore.
  EXPECT_EQ(msg_error("Fatal error", "Boom", 1), IDABORT);  // default button of the three
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[0].text, "File Locking\nlk_lock_file (x) - File lock error (y)");
  EXPECT_EQ(MessageBoxLog()[0].caption, "Library Converter");
  EXPECT_EQ(MessageBoxLog()[0].type, MB_ICONSTOP | MB_OK);
  EXPECT_EQ(MessageBoxLog()[1].type, MB_ICONSTOP | MB_ABORTRETRYIGNORE);
}

TEST_F(MsgBox, AskSetsTheAnswerForYesOnly) {
  struct Case { int button, answer; };
  constexpr Case kCases[] = {{IDYES, 1}, {IDNO, 0}, {IDCANCEL, 0}};
  for (const Case& c : kCases) {
    Press(c.button);
    // Starting from 7 proves that No and Cancel write a 0 too. Both give the same answer, so a
    // caller tells them apart by the returned button.
    std::int16_t answer = 7;
    EXPECT_EQ(msg_ask("Duplicate", "Overwrite?", &answer), c.button);
    EXPECT_EQ(answer, c.answer);
  }
  EXPECT_EQ(MessageBoxLog().back().type, MB_ICONQUESTION | MB_YESNOCANCEL);
  EXPECT_EQ(MessageBoxLog().back().text, "Duplicate\nOverwrite?");
}

TEST_F(MsgBox, LongTextIsCutToTheBuffer) {
  const std::string text(400, 'a');
  msg_box("T", text.c_str(), MB_OK);
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].text, "T\n" + std::string(197, 'a'));  // 199 characters and the NUL
}

}  // namespace
