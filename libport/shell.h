// The converter's program: the application, its frame with the "&Merge..." command, the empty
// document and view, and the library selection that chooses the drive and the files to merge.
#pragma once

#include <cstddef>

#include "platform/mfc/afxwin.h"

inline constexpr char kNoMarkedFiles[] = "Marked Data Files not found";

// The six library files in their fixed order (the file index) and their titles in the list.
constexpr std::size_t kLibraryFiles = 6;
extern const char* const kLibraryFileNames[kLibraryFiles];
extern const char* const kLibraryTitles[kLibraryFiles];

// Set by the selection dialog, read by the Merge command (with g_chMergeDrive).
extern int g_nMarkedFiles;
extern int g_anMarkedFiles[kLibraryFiles];

class CLibportApp : public CWinApp {
 public:
  CLibportApp() : CWinApp("Libport") {}
  BOOL InitInstance() override;
};

class CLibportDoc : public CDocument {};
class CLibportView : public CView {};

class CMainFrame : public CFrameWnd {
 public:
  afx_msg void OnMerge();

 protected:
  afx_msg void OnAppAbout();
  DECLARE_MESSAGE_MAP()
};

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};

class CLibrarySelectDlg : public CDialog {
 public:
  explicit CLibrarySelectDlg(CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChangeDrive();
  void FillDriveList();
  void FillLibraryList();
  DECLARE_MESSAGE_MAP()
};
