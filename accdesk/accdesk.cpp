// The user manager's application, frame, view and dialogs.
#include "accdesk/accdesk.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "accdesk/resource.h"
#include "platform/bytes.h"
#include "services/btrieve.h"
#include "services/config.h"
#include "services/errors.h"
#include "services/files.h"
#include "services/users.h"

namespace {

constexpr std::uint16_t kRecordSize = urec::kSize;
// One byte of the field is kept for the closing NUL, so a 10-byte name field holds 9 characters.
constexpr std::size_t kNameChars = urec::kNameSize - 1;      // 9
constexpr std::size_t kGroupChars = urec::kGroupSize - 1;    // 20

// The users file opened, or null (path_data's buffer is shared, so the path is used at once).
BtHandle OpenUsers() {
  const char* path = nullptr;
  if (path_data("DAT", "USERS.DAT", "", &path) != 0) return nullptr;
  BtHandle h = nullptr;
  if (bt_open(&h, path, 0, "") != 0) return nullptr;
  return h;
}

void CloseUsers(BtHandle* h) { (void)bt_close(h); }

// The key buffer of a user name: the name's first 9 characters, NUL-padded.
void NameKey(std::uint8_t* key, const char* name) {
  // The whole key is cleared first, so no byte of an earlier key stays behind a shorter name.
  std::memset(key, 0, BT_KEY_LENGTH);
  bytes::put_text(reinterpret_cast<char*>(key), kNameChars, name);
}

// The edited fields into a record: name, group and password cut to their fields, the level,
// the manager flag.
void PutEdited(std::uint8_t* rec, const CEditUserDlg& dlg) {
  urec::put_name(rec, urec::kUserName, dlg.m_strName);
  bytes::put_text(urec::text(rec, urec::kGroup), kGroupChars, dlg.m_strGroup);
  urec::put_name(rec, urec::kPassword, dlg.m_strPassword);
  // With no level chosen m_nLevel is -1, which is stored as 255; NewManager reads it back as no
  // choice.
  rec[urec::kLevel] = static_cast<std::uint8_t>(dlg.m_nLevel);
  rec[urec::kSystemManager] = 1;
}

// The settings file of a new manager: a copy of "DEFAULT.INR" in BIN.
int CopySettings(const char* name) {
  const char* path = nullptr;
  if (path_data("BIN", "DEFAULT.INR", "", &path) != 0) return ST_INTERNAL;
  char source[kPathBufferSize + 1];
  // The second path_data call reuses the shared buffer, so the source path is copied out before
  // it.
  bytes::put_text(source, kPathBufferSize, path);
  const std::string file = std::string(name) + ".INR";
  if (path_data("BIN", file.c_str(), "", &path) != 0) return ST_INTERNAL;
  char destination[kPathBufferSize + 1];
  bytes::put_text(destination, kPathBufferSize, path);
  return fl_copy_file(destination, source);
}

// A text field of a record, bounded by the field even without its NUL.
std::string FieldText(const std::uint8_t* rec, std::size_t off, std::size_t size) {
  return std::string(urec::text(rec, off), bytes::text_len(urec::text(rec, off), size));
}

// The text shown for a user, with the name before the first blank. OnFreeUser cuts the line there
// to get the key back: "CARL (Locked)" gives CARL, and the single trailing blank of an unmarked
// user gives the same cut.
std::string ListLine(const std::uint8_t* rec) {
  const std::string name = FieldText(rec, urec::kUserName, urec::kNameSize);
  const bool manager = rec[urec::kSystemManager] != 0;
  const bool locked = rec[urec::kLockHolder] != 0;
  if (manager) return name + (locked ? " (System Manager,Locked)" : " (System Manager)");
  return name + (locked ? " (Locked)" : " ");
}

}  // namespace

// An empty name passes here; ManagerNameRefusal turns it down as blank.
bool IsSafeSettingsName(const char* name, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    // Unsigned, so that bytes from 0x80 up are not negative and taken for control characters.
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':') return false;
    // A single point is allowed, two in a row are not: "A.B" passes and "A..B" fails.
    if (c == '.' && i + 1 < length && name[i + 1] == '.') return false;
  }
  return true;
}

// The first two checks look at the whole typed text, the later ones at the 9 characters that are
// stored. So "DEFAULTXYZ" is accepted, as it is stored as DEFAULTXY, while nine blanks followed by
// an X are refused as blank.
const char* ManagerNameRefusal(const char* name, std::size_t length) {
  if (!IsSafeSettingsName(name, length)) return kBadUserName;
  const std::string typed(name, length);
  if (typed.find_first_of("*?") != std::string::npos) return kWildcardUserName;
  const std::string stored = typed.substr(0, kNameChars);
  if (stored.find_first_not_of(' ') == std::string::npos) return kBlankUserName;
  // DOS takes a device name whatever extension follows it.
  std::string base = stored.substr(0, stored.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  // Folding the case here keeps the check independent of the edit control's upper-case style.
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // With this name CopySettings would have DEFAULT.INR as both its source and its destination.
  if (base == "DEFAULT") return kTemplateUserName;
  // Exactly four characters with a last digit from 1 to 9: COM1 matches, COM0 and COM10 do not.
  const bool numbered = base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
                        base[3] >= '1' && base[3] <= '9';
  if (numbered || base == "CON" || base == "NUL" || base == "AUX" || base == "PRN") return kDeviceUserName;
  return nullptr;
}

// Walks the top-level windows from the first in order, and stops at the first match.
bool IsMainProductRunning(HWND mainWnd) {
  constexpr std::size_t n = sizeof kMainProductTitle - 1;
  for (HWND h = GetWindow(mainWnd, GW_HWNDFIRST); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == mainWnd || IsWindowVisible(h) == FALSE || GetWindow(h, GW_OWNER) != 0) continue;
    // The buffer holds just the prefix and its NUL. A longer title is cut to n characters, so a
    // returned length of n means at least that many were there, and comparing n bytes tests the
    // beginning of the title.
    char title[n + 1];
    if (GetWindowText(h, title, sizeof title) == static_cast<int>(n) && std::memcmp(title, kMainProductTitle, n) == 0)
      return true;
  }
  return false;
}

BOOL CAccdeskApp::InitInstance() {
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  LoadStdProfileSettings();
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CAccdeskDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CAccdeskView)));
  // Opening the new document builds the frame and view from the template, which must therefore be
  // registered before this call.
  OnFileNew();
  (void)cfg_load_global();
  return TRUE;
}

BEGIN_MESSAGE_MAP(CAccdeskView, CView)
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CAccdeskView::OnSetFocus(CWnd* pOldWnd) {
  // The second focus gain, after the refusal box has closed, ends the message loop with exit code
  // 1.
  if (m_bQuit) {
    PostQuitMessage(1);
    return;
  }
  CView::OnSetFocus(pOldWnd);
  CWnd* main = AfxGetMainWnd();
  if (main == nullptr || !IsMainProductRunning(main->m_hWnd)) return;
  // Set before the box opens, because closing the box gives the focus back to this view, and that
  // call must already find the flag.
  m_bQuit = TRUE;
  AfxMessageBox(kMainProductRunning, MB_OK | MB_ICONSTOP);
}

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_COMMAND(ID_NEW_MANAGER, OnNewManager)
  ON_COMMAND(ID_USERS_LIST, OnUsersList)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

void CMainFrame::OnNewManager() { (void)NewManager(this); }

void CMainFrame::OnUsersList() {
  CUsersListDlg dlg(this);
  (void)dlg.DoModal();
}

void CMainFrame::OnAppAbout() {
  CAboutDlg dlg;
  (void)dlg.DoModal();
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CEditUserDlg::CEditUserDlg(CWnd* pParent) : CDialog(IDD_EDIT_USER, pParent) {}

// Runs in both directions: it fills the controls from the members when the dialog opens and the
// members from the controls on OK. A level of -1 means that no entry is selected.
void CEditUserDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_NAME, m_strName);
  DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
  DDX_Text(pDX, IDC_GROUP, m_strGroup);
  DDX_CBIndex(pDX, IDC_LEVEL, m_nLevel);
}

// Finds the present manager, offers its fields for editing, then makes the confirmed name the
// manager. A different name first takes the flag from the old manager; the new name is then
// updated if it exists, or inserted with a settings file if not. Cancel returns 0 and writes
// nothing.
int NewManager(CWnd* parent) {
  CEditUserDlg dlg(parent);
  BtHandle h = OpenUsers();
  if (h == nullptr) return ST_DISK_IO;

  std::uint8_t rec[kRecordSize] = {};
  std::uint8_t key[BT_KEY_LENGTH];
  std::uint16_t len = kRecordSize;
  bool found = false;
  // Stops at the first record with the manager flag, which leaves the file positioned on it for
  // the bt_update below.
  for (int st = bt_get_first(h, 0, rec, key, &len, 0); st == 0; st = bt_get_next(h, 0, rec, key, &len, 0)) {
    if (rec[urec::kSystemManager] != 0) {
      found = true;
      break;
    }
    // The call takes the buffer size in len and returns the record's length there, so the size is
    // set again before the next read.
    len = kRecordSize;
  }
  if (found) {
    dlg.m_strName = FieldText(rec, urec::kUserName, urec::kNameSize).c_str();
    dlg.m_strGroup = FieldText(rec, urec::kGroup, urec::kGroupSize).c_str();
    dlg.m_strPassword = FieldText(rec, urec::kPassword, urec::kPasswordSize).c_str();
    // The level list has entries 0 to 2; a larger stored byte shows no selection.
    dlg.m_nLevel = rec[urec::kLevel] <= 2 ? rec[urec::kLevel] : -1;
  } else {
    // A record of our own making: zero but for the format version.
    std::memset(rec, 0, sizeof rec);
    rec[urec::kVersionMajor] = gconfig::kMajor;
    rec[urec::kVersionMinor] = gconfig::kMinor;
  }
  if (dlg.DoModal() != IDOK) {
    CloseUsers(&h);
    return 0;
  }
  char name[urec::kNameSize];
  bytes::put_text(name, kNameChars, dlg.m_strName);
  // The name is checked before the first write, so a refusal leaves the file as it was.
  if (const char* why = ManagerNameRefusal(dlg.m_strName, static_cast<std::size_t>(dlg.m_strName.GetLength()))) {
    AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
    CloseUsers(&h);
    return ST_ACCESS_DENIED;
  }
  int st = 0;
  // Both sides are stored forms, so retyping the same name, or a longer one with the same first 9
  // characters, skips this step.
  if (found && std::strncmp(urec::text(rec, urec::kUserName), name, urec::kNameSize) != 0) {
    rec[urec::kSystemManager] = 0;
    st = bt_update(h, 0, rec, key, kRecordSize, 0);
    // Cleared only in memory and after the update: the old manager's stored record keeps its lock,
    // while the record inserted below starts without one.
    std::memset(rec + urec::kLockHolder, 0, urec::kNameSize);
  }
  if (st == 0) {
    std::uint8_t other[kRecordSize];
    NameKey(key, name);
    len = kRecordSize;
    // A separate buffer takes the record found, so that rec still holds the base for an insert.
    if (bt_get_equal(h, 0, other, key, &len, 0) != 0) {
      PutEdited(rec, dlg);
      st = bt_insert(h, 0, rec, key, kRecordSize, 0);
      // The settings file is made only once the record is in, and the copy's status becomes the
      // result.
      if (st == 0) st = CopySettings(name);
    } else {
      // Only the edited fields of that user change; the rest of its record stays as stored.
      PutEdited(other, dlg);
      st = bt_update(h, 0, other, key, kRecordSize, 0);
    }
  }
  CloseUsers(&h);
  return st;
}

CUsersListDlg::CUsersListDlg(CWnd* pParent) : CDialog(IDD_USERS_LIST, pParent) {}

BEGIN_MESSAGE_MAP(CUsersListDlg, CDialog)
  ON_BN_CLICKED(IDC_FREE_USER, OnFreeUser)
END_MESSAGE_MAP()

BOOL CUsersListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  BtHandle h = OpenUsers();
  // The dialog still opens when the users file cannot be read, with an empty list.
  if (h == nullptr) return TRUE;
  std::uint8_t rec[kRecordSize];
  std::uint8_t key[BT_KEY_LENGTH];
  std::uint16_t len = kRecordSize;
  for (int st = bt_get_first(h, 0, rec, key, &len, 0); st == 0; st = bt_get_next(h, 0, rec, key, &len, 0)) {
    const std::string line = ListLine(rec);
    SendDlgItemMessage(IDC_USERS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    len = kRecordSize;
  }
  CloseUsers(&h);
  return TRUE;
}

void CUsersListDlg::OnFreeUser() {
  const LRESULT sel = SendDlgItemMessage(IDC_USERS, LB_GETCURSEL);
  if (sel == LB_ERR) return;
  const int n = static_cast<int>(SendDlgItemMessage(IDC_USERS, LB_GETTEXTLEN, static_cast<WPARAM>(sel)));
  // Room for the text and its NUL; a negative length from a failed call counts as 0.
  std::string line(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  SendDlgItemMessage(IDC_USERS, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(line.data()));
  line.resize(std::strlen(line.c_str()));
  const std::string name = line.substr(0, line.find(' '));
  BtHandle h = OpenUsers();
  if (h == nullptr) return;
  std::uint8_t rec[kRecordSize];
  std::uint8_t key[BT_KEY_LENGTH];
  std::uint16_t len = kRecordSize;
  NameKey(key, name.c_str());
  // The lock is judged by the record just read, not by the listed text, and the question is asked
  // only when there is one to free.
  if (bt_get_equal(h, 0, rec, key, &len, 0) == 0 && rec[urec::kLockHolder] != 0 &&
      AfxMessageBox(kSureToFree, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    std::memset(rec + urec::kLockHolder, 0, urec::kNameSize);
    if (bt_update(h, 0, rec, key, kRecordSize, 0) == 0) {
      const std::string freed = name + (rec[urec::kSystemManager] != 0 ? "(System Manager)" : "");
      // The row is replaced at the same index, and only after the file has taken the change, so a
      // failed update leaves the list as it was.
      SendDlgItemMessage(IDC_USERS, LB_DELETESTRING, static_cast<WPARAM>(sel));
      SendDlgItemMessage(IDC_USERS, LB_INSERTSTRING, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(freed.c_str()));
    }
  }
  CloseUsers(&h);
}
