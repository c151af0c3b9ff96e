// The converter's application, frame and library selection.
#include "libport/shell.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "libport/convert.h"
#include "libport/resource.h"
#include "services/config.h"
#include "services/files.h"

// Leads the user from the Merge command to the conversions. OnMerge opens the selection dialog;
// choosing a drive there sets g_chMergeDrive and fills the library list, and OnOK turns the marked
// titles into file indexes in g_anMarkedFiles. OnMerge then runs one conversion per index, in that
// order. A file index means the same file in kLibraryFileNames, kLibraryTitles and kMerges, so the
// three must change together.
const char* const kLibraryFileNames[kLibraryFiles] = {"LIBRARY.DAT",  "XREF.DAT",     "MNT_TIME.DAT",
                                                      "MNT_TASK.DAT", "NOMDB_TB.DAT", "OPMDB_TB.DAT"};
const char* const kLibraryTitles[kLibraryFiles] = {"Component Library",      "Cross Reference",
                                                   "Standard Times Library", "Standard Tasks Library",
                                                   "Table Library(Non-operating)", "Table Library (Operating)"};

int g_nMarkedFiles = 0;
int g_anMarkedFiles[kLibraryFiles] = {};

namespace {

using MergeFn = int (*)();
// Indexed by file index: 2 stands for MNT_TIME.DAT, "Standard Times Library" and merge_mnt_time.
constexpr MergeFn kMerges[kLibraryFiles] = {merge_library, merge_xref,  merge_mnt_time,
                                            merge_mnt_task, merge_nomdb, merge_opmdb};

// Text of one list entry, or an empty string when the list reports an error (a negative length)
// for the index.
std::string ListText(CWnd* dlg, int id, int index) {
  const int n = static_cast<int>(dlg->SendDlgItemMessage(id, LB_GETTEXTLEN, static_cast<WPARAM>(index)));
  if (n < 0) return {};
  // One byte more than the length, for the NUL that LB_GETTEXT writes.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  dlg->SendDlgItemMessage(id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  // Without this cut the NUL would stay part of the string, and OnOK's comparison with a title
  // would never match.
  text.resize(std::strlen(text.c_str()));
  return text;
}

bool LibraryExists(char drive, const char* file) {
  char path[FL_PATH_SIZE];
  std::snprintf(path, sizeof path, "%c:\\TVEX\\LIB\\%s", drive, file);
  return fl_file_exists(path) != 0;
}

}  // namespace

BOOL CLibportApp::InitInstance() {
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  LoadStdProfileSettings();
  // OnFileNew works from the registered templates, so the template has to be added before it.
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CLibportDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CLibportView)));
  OnFileNew();
  (void)cfg_load_global();
  return TRUE;
}

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_COMMAND(ID_MERGE, OnMerge)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

void CMainFrame::OnMerge() {
  CLibrarySelectDlg dlg(this);
  // Any other end of the dialog merges nothing, whatever an earlier selection left in the globals.
  if (dlg.DoModal() != IDOK) return;
  CWinApp* app = AfxGetApp();
  if (app != nullptr) app->BeginWaitCursor();
  // Each file on its own: a Cancel in the duplicate question ends only that file.
  for (int i = 0; i < g_nMarkedFiles && i < static_cast<int>(kLibraryFiles); ++i) {
    const int file = g_anMarkedFiles[i];
    // The index picks a function pointer, so it is checked first. The status is dropped because
    // each conversion shows its own errors.
    if (file >= 0 && file < static_cast<int>(kLibraryFiles)) (void)kMerges[file]();
  }
  if (app != nullptr) app->EndWaitCursor();
}

void CMainFrame::OnAppAbout() {
  CAboutDlg dlg;
  (void)dlg.DoModal();
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CLibrarySelectDlg::CLibrarySelectDlg(CWnd* pParent) : CDialog(IDD_LIBRARY_SELECT, pParent) {}

BEGIN_MESSAGE_MAP(CLibrarySelectDlg, CDialog)
  ON_LBN_SELCHANGE(IDC_DRIVES, OnSelChangeDrive)
END_MESSAGE_MAP()

BOOL CLibrarySelectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillDriveList();
  return TRUE;
}

// Works in two passes: the first removes drives without a LIBRARY.DAT, the second replaces "[-c-]"
// by a line such as "C: Local". Both go from the last entry to the first, so a deletion never
// shifts an entry still to be visited.
void CLibrarySelectDlg::FillDriveList() {
  SendDlgItemMessage(IDC_DRIVES, LB_RESETCONTENT);
  char spec[] = "*.*";
  DlgDirList(m_hWnd, spec, IDC_DRIVES, 0, DDL_DRIVES | DDL_EXCLUSIVE);
  // Entries are "[-c-]". Floppy drives stay without probing.
  for (int i = static_cast<int>(SendDlgItemMessage(IDC_DRIVES, LB_GETCOUNT)) - 1; i >= 0; --i) {
    const std::string entry = ListText(this, IDC_DRIVES, i);
    const char letter = entry.size() > 2 ? entry[2] : '\0';
    if (letter == 'a' || letter == 'b') continue;
    char path[FL_PATH_SIZE];
    std::snprintf(path, sizeof path, "%c:%s", letter, "\\TVEX\\LIB\\LIBRARY.DAT");
    // LIBRARY.DAT alone decides: a drive that holds only other library files is not offered.
    if (letter == '\0' || fl_file_exists(path) == 0) SendDlgItemMessage(IDC_DRIVES, LB_DELETESTRING, static_cast<WPARAM>(i));
  }
  for (int i = static_cast<int>(SendDlgItemMessage(IDC_DRIVES, LB_GETCOUNT)) - 1; i >= 0; --i) {
    const std::string entry = ListText(this, IDC_DRIVES, i);
    // The first pass removed entries too short to hold a letter, so entry[2] exists. "[-c-]" gives
    // 'C' and drive number 2.
    const char letter = static_cast<char>(entry[2] - 'a' + 'A');
    const int drive = letter - 'A';
    const char* kind = "Illegal type";
    // This GetDriveType takes a drive number, as in 16-bit Windows, where a CD-ROM drive counts as
    // remote; fl_is_cdrom tells it from a network drive.
    switch (GetDriveType(drive)) {
      case DRIVE_REMOVABLE: kind = "Removable"; break;
      case DRIVE_FIXED: kind = "Local"; break;
      case DRIVE_REMOTE: kind = fl_is_cdrom(drive) != 0 ? "CD ROM" : "Network"; break;
      default: break;
    }
    SendDlgItemMessage(IDC_DRIVES, LB_DELETESTRING, static_cast<WPARAM>(i));
    if (std::strcmp(kind, "CD ROM") == 0) continue;  // a CD ROM is no place to merge from
    char line[32];
    std::snprintf(line, sizeof line, "%c: %s", letter, kind);
    // Goes back in at the index just freed, which keeps the order. The line must begin with the
    // drive letter, because OnSelChangeDrive takes it from there.
    SendDlgItemMessage(IDC_DRIVES, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
  }
}

void CLibrarySelectDlg::OnSelChangeDrive() {
  const LRESULT sel = SendDlgItemMessage(IDC_DRIVES, LB_GETCURSEL);
  if (sel == LB_ERR) return;
  const std::string line = ListText(this, IDC_DRIVES, static_cast<int>(sel));
  if (line.empty()) return;
  // "C: Local" gives 'C'. It must be set before FillLibraryList, which looks for the files on this
  // drive.
  g_chMergeDrive = line[0];
  FillLibraryList();
}

void CLibrarySelectDlg::FillLibraryList() {
  ::SetFocus(::GetDlgItem(m_hWnd, IDC_LIBRARIES));
  SendDlgItemMessage(IDC_LIBRARIES, LB_RESETCONTENT);
  // Titles of absent files are left out, so a position in the list is not a file index.
  for (std::size_t i = 0; i < kLibraryFiles; ++i)
    if (LibraryExists(g_chMergeDrive, kLibraryFileNames[i]))
      SendDlgItemMessage(IDC_LIBRARIES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kLibraryTitles[i]));
}

// Translates list positions to file indexes by title. If XREF.DAT is absent, position 1 shows
// "Standard Times Library", which is file index 2.
void CLibrarySelectDlg::OnOK() {
  int marked[kLibraryFiles] = {};
  const int n = static_cast<int>(SendDlgItemMessage(IDC_LIBRARIES, LB_GETSELITEMS, kLibraryFiles, reinterpret_cast<LPARAM>(marked)));
  // Covers both an empty selection and LB_ERR; returning without EndDialog keeps the dialog open
  // for another try.
  if (n <= 0) {
    AfxMessageBox(kNoMarkedFiles, MB_OK);
    return;
  }
  // Starts over, so marks of an earlier merge do not remain. The titles differ from each other, so
  // each selected line adds one index at most and six entries are enough.
  g_nMarkedFiles = 0;
  for (int k = 0; k < n; ++k) {
    const std::string title = ListText(this, IDC_LIBRARIES, marked[k]);
    for (std::size_t i = 0; i < kLibraryFiles; ++i)
      if (title == kLibraryTitles[i]) g_anMarkedFiles[g_nMarkedFiles++] = static_cast<int>(i);
  }
  EndDialog(IDOK);
}
