// Message boxes reach the installed driver and are recorded as shown.
#include <gtest/gtest.h>

#include "platform/mfc/afxwin.h"
#include "platform/winapi/ui_driver.h"

namespace {

// The context is the test's call counter, so a correct count also shows that the driver's ctx is
// handed through.
int AnswerNo(void* ctx, HWND, LPCSTR, LPCSTR, UINT) {
  ++*static_cast<int*>(ctx);
  return IDNO;
}

TEST(MessageBox, DefaultDriverPressesTheDefaultButton) {
  ClearMessageBoxLog();
  EXPECT_EQ(MessageBox(40, "Text", "Caption", MB_OK | MB_ICONEXCLAMATION), IDOK);
  // MB_DEFBUTTON3 picks the third button of Yes, No, Cancel; in the next line the second of Yes,
  // No is picked.
  EXPECT_EQ(MessageBox(40, "Text", "Caption", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
  EXPECT_EQ(MessageBox(40, "Text", "Caption", MB_YESNO | MB_DEFBUTTON2), IDNO);
  ASSERT_EQ(MessageBoxLog().size(), 3u);
  EXPECT_EQ(MessageBoxLog()[0].owner, 40);
  EXPECT_EQ(MessageBoxLog()[0].text, "Text");
  EXPECT_EQ(MessageBoxLog()[0].caption, "Caption");
  EXPECT_EQ(MessageBoxLog()[0].type, MB_OK | MB_ICONEXCLAMATION);
}

TEST(MessageBox, InstalledDriverAnswersAndAppTitleCaptions) {
  ClearMessageBoxLog();
  int calls = 0;
  const UiDriver driver = {AnswerNo, &calls};
  SetUiDriver(&driver);
  AfxSetAppTitle("User Manager");
  EXPECT_EQ(AfxMessageBox("Sure?", MB_YESNO), IDNO);
  // The driver and its counter are locals, so the default driver goes back in before an ASSERT can
  // leave the test.
  SetUiDriver(nullptr);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].caption, "User Manager");
  EXPECT_EQ(MessageBoxLog()[0].answer, IDNO);
}

}  // namespace
