// The user manager: a single-document program that sets the system manager of "USERS.DAT",
// lists the users and frees a user's lock, and refuses to run beside the main product.
#pragma once

#include <cstddef>

#include "platform/mfc/afxwin.h"

// The texts the program shows.
inline constexpr char kMainProductTitle[] = "Valtrix for Windows";
inline constexpr char kMainProductRunning[] =
    "User Manager cannot run while Valtrix is running. Terminate your Valtrix seccion and then restart User Manager.";
inline constexpr char kSureToFree[] = "Sure you want to free user?";
inline constexpr char kBadUserName[] = "The user name cannot name a settings file.";
inline constexpr char kBlankUserName[] = "The user name cannot be empty or blank.";
inline constexpr char kWildcardUserName[] = "The user name cannot hold the wildcard * or ?.";
inline constexpr char kTemplateUserName[] =
    "The user name cannot be DEFAULT: DEFAULT.INR is the settings template of every new manager.";
inline constexpr char kDeviceUserName[] =
    "The user name cannot be the name of a device (CON, NUL, AUX, PRN, COM1 to COM9, LPT1 to LPT9).";

class CAccdeskApp : public CWinApp {
 public:
  CAccdeskApp() : CWinApp("User manager") {}
  BOOL InitInstance() override;
};

class CAccdeskDoc : public CDocument {};

class CAccdeskView : public CView {
 public:
  BOOL m_bQuit = FALSE;

 protected:
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()
};

class CMainFrame : public CFrameWnd {
 protected:
  afx_msg void OnNewManager();
  afx_msg void OnUsersList();
  afx_msg void OnAppAbout();
  DECLARE_MESSAGE_MAP()
};

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};

class CEditUserDlg : public CDialog {
 public:
  explicit CEditUserDlg(CWnd* pParent = nullptr);
  CString m_strName;
  CString m_strPassword;
  CString m_strGroup;
  int m_nLevel = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CUsersListDlg : public CDialog {
 public:
  explicit CUsersListDlg(CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnFreeUser();
  DECLARE_MESSAGE_MAP()
};

// A visible, unowned top-level window other than `mainWnd` whose title begins with
// "Valtrix for Windows" (other programs' windows included).
bool IsMainProductRunning(HWND mainWnd);

// The user name may name the settings file "<name>.INR" in BIN: no path separator, "..",
// drive colon, NUL or control character among its `length` bytes.
bool IsSafeSettingsName(const char* name, std::size_t length);
// Why a typed manager name cannot be taken (one of the texts above), or null when it can. The
// name is stored as its first 9 characters, which name the settings file "<name>.INR": the
// typed text must be a safe settings name without a wildcard, and the stored name must not be
// blank, nor, before any point and without trailing blanks, in any case, the settings
// template DEFAULT or a DOS device.
const char* ManagerNameRefusal(const char* name, std::size_t length);

// The commands' work, for the frame and the tests. Each returns 0 or the first failing status.
int NewManager(CWnd* parent);
