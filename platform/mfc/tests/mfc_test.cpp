// The class library's dialogs under the scripted driver: message maps, data exchange and its
// failure, the module's resources, bitmap buttons and the application object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/afxwin.h"
#include "platform/ui/scripted.h"
#include "platform/winapi/ui_driver.h"

namespace {

constexpr UINT kDialog = 300;
constexpr const char* kTypes[] = {"---", "Alpha", "Beta"};
// The last two entries share a beginning but differ in case and in their digit, so a lookup that
// ignores case and one that stops at the first match can both be told apart by index: 1 or 2.
constexpr const char* kKeys[] = {"abc", "Beta 1", "beta 2"};
// The tests lean on details of this list: the caption GETLIB is the stem of the bitmap names, 1033
// starts disabled so that a click on it must fail, and 1001 and 1250 are a combo box and a list
// box with three entries apiece.
constexpr DialogItem kItems[] = {
    DlgCombo(1001, kTypes),
    DlgEdit(1036),
    DlgEdit(1042),
    DlgList(1250, kKeys),
    DlgBitmapButton(1027, "GETLIB"),
    DlgButton(1033, "Help", kControlStyle | WS_DISABLED),
    DlgButton(IDOK, "OK"),
    DlgButton(IDCANCEL, "Cancel"),
};
constexpr DialogTemplate kDialogs[] = {{kDialog, "Exchange", kItems}};
constexpr AfxStringResource kBaseStrings[] = {{500, "Between %1 and %2, not %3."}};
constexpr AfxStringResource kStrings[] = {{501, "Own"}};
// This table has no dialogs and ends the chain. String 500 is held here and 501 in kResources, so
// finding both from kResources proves that the link is followed.
constexpr AfxResourceTable kBase = {{}, kBaseStrings, nullptr};
constexpr AfxResourceTable kResources = {kDialogs, kStrings, &kBase};

// The handlers below append to this log, and its order is what the tests compare. It is global, so
// SetUp must empty it before a test starts.
std::vector<std::string> g_events;

class CProbeButton : public CButton {
 protected:
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    // The id tells which attached button was hit; for Cancel, IDCANCEL is 2, so the entry reads
    // "mouse 2".
    g_events.push_back("mouse " + std::to_string(GetDlgCtrlID()));
    return CButton::OnMouseActivate(pDesktopWnd, nHitTest, message);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeButton, CButton)
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

class CProbeDlg : public CDialog {
 public:
  CProbeDlg() : CDialog(kDialog) {}
  CString m_strRefDes = "R1";
  CString m_strKey;
  CProbeButton m_btnCancel;
  CBitmapButton m_btnGetLib;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // Attaching Cancel to a CProbeButton lets that class's own message map see its messages. OK
    // stays unattached, which is why a click on OK logs no mouse entry.
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    // The exchange comes before its length check: when saving, the check looks at the text just
    // read from the control, so a refused text is already in the member.
    DDX_Text(pDX, 1036, m_strRefDes);
    DDV_MaxChars(pDX, m_strRefDes, 10);
    DDX_LBString(pDX, 1250, m_strKey);
  }
  BOOL OnInitDialog() override {
    // The base call runs first so that the controls are filled before the dialog's own set-up.
    // m_btnGetLib has no part in DoDataExchange, so it is attached here by hand.
    CDialog::OnInitDialog();
    m_btnGetLib.AutoLoad(1027, this);
    return TRUE;
  }
  afx_msg void OnKillfocusRefDes() { g_events.push_back("kill 1036"); }
  afx_msg void OnSetfocusGenericName() { g_events.push_back("set 1042"); }
  // The selected index is read at the time of the notification, so the log shows that the combo
  // box had already changed: choosing "Beta" gives "type 2".
  afx_msg void OnSelchangeType() { g_events.push_back("type " + std::to_string(SendDlgItemMessage(1001, CB_GETCURSEL))); }
  afx_msg void OnGetLib() { g_events.push_back("getlib"); }
  // The box runs inside this handler, so a script that sends WM_COMMANDHELP needs an answer step
  // right after it.
  afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM) {
    MessageBox("No help", "Probe", MB_OK);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
  ON_EN_KILLFOCUS(1036, OnKillfocusRefDes)
  ON_EN_SETFOCUS(1042, OnSetfocusGenericName)
  ON_CBN_SELCHANGE(1001, OnSelchangeType)
  ON_BN_CLICKED(1027, OnGetLib)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

class Mfc : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    ClearMessageBoxLog();
  }
};

std::string Text(HWND dialog, int id) {
  // A text longer than 63 characters would come back cut, as one byte goes to the NUL.
  char buf[64];
  GetWindowText(GetDlgItem(dialog, id), buf, sizeof buf);
  return buf;
}

// Typing into 1036 gives it the focus, and selecting in 1001 takes the focus away, so "kill 1036"
// precedes "type 2". Typing into 1042 then logs "set 1042" and the click on 1027 "getlib". OK
// saves the edit text and list entry 2 into the members.
TEST_F(Mfc, MessageMapsGetTheNotificationsInTheOrderTheUserCausesThem) {
  CProbeDlg dlg;
  ui::ScriptedUi ui;
  ui.Dialog(kDialog)
      .Inspect([](HWND d) { EXPECT_EQ(Text(d, 1036), "R1"); })
      .Type(1036, "R22")
      .Select(1001, 2)
      .Type(1042, "RES")
      .Click(1027)
      .Send(WM_COMMANDHELP)
      .Answer(IDOK, "No help")
      .Choose(1250, 2)
      .Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  const std::vector<std::string> want = {"kill 1036", "type 2", "set 1042", "getlib"};
  EXPECT_EQ(g_events, want);
  EXPECT_EQ(dlg.m_strRefDes, "R22");
  EXPECT_EQ(dlg.m_strKey, "beta 2");
  EXPECT_EQ(dlg.m_btnGetLib.GetUpBitmapName(), "GETLIBU");
  EXPECT_EQ(dlg.m_btnGetLib.GetDownBitmapName(), "GETLIBD");
  // Both objects outlive their windows; the handles are zero because WM_NCDESTROY detached them.
  EXPECT_EQ(dlg.m_hWnd, 0);
  EXPECT_EQ(dlg.m_btnCancel.m_hWnd, 0);
}

// Eleven characters meet a limit of 10. Clicking OK takes the focus from 1036, the failed check
// gives it back, and Cancel takes it again, hence two "kill 1036" entries around "mouse 2".
TEST_F(Mfc, ATooLongTextFailsTheExchangeAndTheFocusGoesBack) {
  CProbeDlg dlg;
  ui::ScriptedUi ui;
  ui.Type(1036, "ABCDEFGHIJK")
      .Click(IDOK)
      .Answer(IDOK, "String out of range (10)")
      .Inspect([](HWND d) {
        EXPECT_EQ(GetFocus(), GetDlgItem(d, 1036));
        EXPECT_TRUE(IsDialogRunning(d));
      })
      .Click(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(dlg.m_strRefDes, "ABCDEFGHIJK");  // saved before the check refused it, as the library did
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].type, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_NE(MessageBoxLog()[0].owner, 0);  // the running dialog owns it
  // The click on Cancel reached the attached button's own map before the focus moved.
  const std::vector<std::string> want = {"kill 1036", "mouse 2", "kill 1036"};
  EXPECT_EQ(g_events, want);
}

// "BETA" matches "Beta 1" at index 1 without regard to case, ahead of "beta 2". OK then saves the
// entry's full text, so the member changes although the user chose nothing.
TEST_F(Mfc, TheListBoxLoadSelectsTheFirstEntryBeginningWithTheValue) {
  CProbeDlg dlg;
  dlg.m_strKey = "BETA";
  ui::ScriptedUi ui;
  ui.Inspect([](HWND d) { EXPECT_EQ(SendDlgItemMessage(d, 1250, LB_GETCURSEL, 0, 0), 1); }).Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(dlg.m_strKey, "Beta 1");
}

TEST_F(Mfc, DescendantsAllGetTheMessage) {
  CProbeDlg dlg;
  ui::ScriptedUi ui;
  ui.Inspect([](HWND d) {
      // The combo box acts on this message and grows from three entries to four, with the new one
      // at index 0; the edit and the list box must stay as they were.
      CWnd::FromHandle(d)->SendMessageToDescendants(CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("***"));
      char buf[8];
      SendDlgItemMessage(d, 1001, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf));
      EXPECT_STREQ(buf, "***");
      EXPECT_EQ(SendDlgItemMessage(d, 1001, CB_GETCOUNT, 0, 0), 4);
      EXPECT_EQ(SendDlgItemMessage(d, 1250, LB_GETCOUNT, 0, 0), 3);  // a list box is no combo box
      EXPECT_EQ(Text(d, 1036), "R1");
    }).Click(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(ui.Failures(), "");
}

// The click on 1027 succeeds and so adds no line of its own. The answer step finds no box to
// answer, and the dialog is closed with IDCANCEL. The inner block ends the first script before the
// second begins.
TEST_F(Mfc, TheScriptedDriverReportsWhatTheScriptDidNotExpect) {
  CProbeDlg dlg;
  {
    ui::ScriptedUi ui;
    ui.Dialog(999).Click(1033).Type(1001, "x").Click(1027).Answer(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(ui.Failures(),
              "dialog 300 came up, expected dialog 999\n"
              "cannot click 1033: it is disabled\n"
              "cannot type \"x\" into 1001: wrong kind of control\n"
              "dialog 300 waits, but the script expects: answer 1 to the box \"\"\n"
              "dialog 300 left open: no step for it\n");
  }
  ui::ScriptedUi ui;
  ui.Answer(IDYES);
  EXPECT_EQ(AfxMessageBox("Go?", MB_YESNO | MB_DEFBUTTON2), IDYES);
  // No answer step is left, so the box falls back to its default button, which MB_DEFBUTTON2 makes
  // No.
  EXPECT_EQ(AfxMessageBox("Again?", MB_YESNO | MB_DEFBUTTON2), IDNO);
  ui.Click(IDOK);
  EXPECT_EQ(ui.Failures(), "unexpected message box \"Again?\" captioned \"Application\"\nstep not taken: click 1\n");
}

// String 500 comes from the base table, 501 from the module's own and the size message from the
// library. %3 stays in the text as no third value is given. A missing string yields FALSE and
// empties the target; a missing dialog template yields -1.
TEST_F(Mfc, ResourcesResolveInTheModuleThenItsBaseThenTheLibrary) {
  CString s;
  AfxFormatString2(s, 500, "1", "9999");
  EXPECT_EQ(s, "Between 1 and 9999, not %3.");
  AfxFormatString1(s, AFX_IDP_PARSE_STRING_SIZE, "31");
  EXPECT_EQ(s, "String out of range (31)");
  EXPECT_TRUE(s.LoadString(501));
  EXPECT_EQ(s, "Own");
  EXPECT_FALSE(s.LoadString(502));
  EXPECT_EQ(s, "");
  CDialog missing(301);
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_EQ(CString("Part").CompareNoCase("pART"), 0);
  EXPECT_NE(CString("\xC4").CompareNoCase("\xE4"), 0);  // only A..Z fold
}

TEST_F(Mfc, TheApplicationIsTitledByItsModuleAndColoursItsDialogs) {
  CWinApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_STREQ(AfxGetAppTitle(), "platform_mfc_tests");
  // The colours are set before the dialog is created, and the script reads them back from the
  // running window.
  app.SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 128));
  CProbeDlg dlg;
  ui::ScriptedUi ui;
  ui.Inspect([](HWND d) {
      COLORREF bk = 0;
      COLORREF text = 0;
      ASSERT_TRUE(GetDialogColors(d, &bk, &text));
      EXPECT_EQ(bk, RGB(192, 192, 192));
      EXPECT_EQ(text, RGB(0, 0, 128));
    }).Click(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(ui.Failures(), "");
}

}  // namespace

// Returning a reference is sound because kResources and the tables it points to have static
// storage.
const AfxResourceTable& AfxGetModuleResources() { return kResources; }
