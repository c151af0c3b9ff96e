// The part-edit dialog: header exchange, the three modes, OK with the resolved block and the
// plug-in's check, the defaults view, and the buttons that disarm the leave-field look-up.
#include "plugins/framework/edit_item_dlg.h"

#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/hostlnk.h"
#include "plugins/framework/method_app.h"

namespace framework {

std::int16_t g_bLookupOnKillFocus = 1;
char g_szCheckMessages[kCheckMessagesSize] = {};

namespace {

constexpr int kCaptionChars = 60;

// A name field of the record: bounded by its field, which may lack its NUL.
CString RecordText(const std::uint8_t* record, std::size_t offset, std::size_t size) {
  // The std::string ends the bounded text with a NUL, which the CString constructor needs and the
  // field itself may not have.
  const char* field = reinterpret_cast<const char*>(record + offset);
  return CString(std::string(field, bytes::text_len(field, size)).c_str());
}

// The limit passed on is one below the field size, which keeps a byte for the NUL; size must be at
// least 1, or the subtraction wraps around.
void PutRecordText(std::uint8_t* record, std::size_t offset, std::size_t size, const CString& text) {
  bytes::put_text(reinterpret_cast<char*>(record + offset), size - 1, text);
}

// The family's field table, or none.
FieldTable TableOf(std::uint8_t code) {
  // The pointer stays null when scr_info sets no table; the caller then gets a table with count 0
  // and needs no null test of its own.
  const FieldTable* table = nullptr;
  kPlugin.scr_info(code, &table);
  return table != nullptr ? *table : FieldTable{0, nullptr};
}

// A button's mouse activation, after the window's own processing.
int DisarmLookup(int activation) {
  // The base class's handler has already run as the argument of this call, and its result passes
  // through unchanged. The activation message comes before the click moves the focus, so the name
  // field's kill-focus handler already finds the flag at 0.
  g_bLookupOnKillFocus = 0;
  return activation;
}

}  // namespace

BEGIN_MESSAGE_MAP(CNoLookupButton, CButton)
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

int CNoLookupButton::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  return DisarmLookup(CButton::OnMouseActivate(pDesktopWnd, nHitTest, message));
}

BEGIN_MESSAGE_MAP(CNoLookupBitmapButton, CBitmapButton)
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

int CNoLookupBitmapButton::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  return DisarmLookup(CBitmapButton::OnMouseActivate(pDesktopWnd, nHitTest, message));
}

std::int16_t GetLibraryDefaults(std::uint8_t itemClass, std::uint8_t code, std::uint8_t type, std::uint8_t subType,
                                std::uint8_t* block) {
  // The result tells only whether the call was made, not whether the host had a default;
  // FetchDefaults prepares the block for that case.
  return HostGetDflt(kPlugin.method, itemClass, code, type, subType, block) == HL_CALLED ? 0 : 1;
}

BEGIN_MESSAGE_MAP(CEditItemDlg, CDialog)
  ON_BN_CLICKED(IDC_GETLIB, OnGetLib)
  ON_BN_CLICKED(IDC_DEFAULT, OnDefault)
  ON_BN_CLICKED(IDC_PUTLIB, OnPutLib)
  ON_BN_CLICKED(IDC_PUTTOXR, OnPutToXref)
  ON_BN_CLICKED(IDC_SEARCH1, OnSearch1)
  ON_BN_CLICKED(IDC_SEARCH2, OnSearch2)
  ON_EN_KILLFOCUS(IDC_GENERIC_NAME, OnKillfocusGenericName)
  ON_EN_KILLFOCUS(IDC_CAT_NUM, OnKillfocusCatNum)
  ON_EN_KILLFOCUS(IDC_MIL_NUM, OnKillfocusMilNum)
  ON_EN_KILLFOCUS(IDC_PART_NAME, OnKillfocusPartName)
  ON_EN_SETFOCUS(IDC_CAT_NUM, OnSetfocusCatNum)
  ON_EN_SETFOCUS(IDC_GENERIC_NAME, OnSetfocusGenericName)
  ON_EN_SETFOCUS(IDC_MIL_NUM, OnSetfocusMilNum)
  ON_EN_SETFOCUS(IDC_PART_NAME, OnSetfocusPartName)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CEditItemDlg::CEditItemDlg(UINT templateId, CWnd* parentWindow) : CDialog(templateId, parentWindow) {}

// One list serves both directions. Each limit check directly follows the exchange of its own
// field, so a failure is tied to that control and ends the exchange: a quantity of 0 makes
// UpdateData(TRUE) return FALSE. Block and global mode hide the header but still run these checks,
// so the members' initial values (quantity 1, temperature 0) must stay within the limits.
void CEditItemDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDC_HELP, m_btnHelp);
  DDX_CBIndexByte(pDX, IDC_ENV, m_nEnv);
  DDX_TextUInt(pDX, IDC_QTY, m_nQty);
  DDV_MinMaxUInt(pDX, m_nQty, 1, 9999);
  DDX_Text(pDX, IDC_REF_DES, m_strRefDes);
  DDV_MaxChars(pDX, m_strRefDes, kRefDesChars);
  DDX_Text(pDX, IDC_CAT_NUM, m_strCatNum);
  DDV_MaxChars(pDX, m_strCatNum, kKeyChars);
  DDX_Text(pDX, IDC_GENERIC_NAME, m_strGenericName);
  DDV_MaxChars(pDX, m_strGenericName, kGenericNameChars);
  DDX_Text(pDX, IDC_MIL_NUM, m_strMilNum);
  DDV_MaxChars(pDX, m_strMilNum, kKeyChars);
  DDX_Text(pDX, IDC_PART_NAME, m_strPartName);
  DDV_MaxChars(pDX, m_strPartName, kKeyChars);
  DDX_TextFloat(pDX, IDC_TEMP, m_fTemp);
  DDV_MinMaxFloat(pDX, m_fTemp, 0.0f, 150.0f);
}

// Fills members only; the controls show them at the next UpdateData(FALSE). m_nClass and m_nCode
// become the keys of FetchDefaults. EditItem calls this in item mode alone, so in block mode both
// stay 0.
void CEditItemDlg::LoadItemHeader(const std::uint8_t* record) {
  m_nClass = record[kDescClass];
  m_nCode = record[kDescFamily];
  m_nQty = bytes::get_u16(record, kDescQuantity);
  m_strRefDes = RecordText(record, kDescRefDes, kDescRefDesSize);
  m_strCatNum = RecordText(record, kDescCatNum, kDescKeySize);
  m_strGenericName = RecordText(record, kDescGenericName, kDescGenericNameSize);
  m_strMilNum = RecordText(record, kDescMilNum, kDescKeySize);
  m_strPartName = RecordText(record, kDescPartName, kDescKeySize);
  m_nEnv = record[kItemEnvironment];
  m_fTemp = bytes::get_f32(record, kItemTemperature);
}

// Class and family have no control here, and environment and temperature are shown disabled, so
// none of the four is written back.
void CEditItemDlg::StoreItemHeader(std::uint8_t* record) const {
  bytes::put_u16(record, kDescQuantity, m_nQty);
  PutRecordText(record, kDescRefDes, kDescRefDesSize, m_strRefDes);
  PutRecordText(record, kDescCatNum, kDescKeySize, m_strCatNum);
  PutRecordText(record, kDescGenericName, kDescGenericNameSize, m_strGenericName);
  PutRecordText(record, kDescMilNum, kDescKeySize, m_strMilNum);
  PutRecordText(record, kDescPartName, kDescKeySize, m_strPartName);
}

void CEditItemDlg::EnableControls(std::initializer_list<int> ids, BOOL enable) {
  EnableControls(std::span<const int>(ids.begin(), ids.size()), enable);
}

void CEditItemDlg::EnableControls(std::span<const int> ids, BOOL enable) {
  for (int id : ids) ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CEditItemDlg::ShowControls(std::initializer_list<int> ids, BOOL show) {
  for (int id : ids) ::ShowWindow(::GetDlgItem(m_hWnd, id), show ? SW_SHOW : SW_HIDE);
}

// The environment and temperature are left out: OnInitDialog disables them for good, and
// OnDefault's EnableHeaderControls(TRUE) must not make them editable.
void CEditItemDlg::EnableHeaderControls(BOOL enable) {
  EnableControls({IDC_QTY, IDC_REF_DES, IDC_CAT_NUM, IDC_GENERIC_NAME, IDC_MIL_NUM, IDC_PART_NAME}, enable);
}

// OK, Cancel and Help are not in the list, so the modes without a header can still be closed.
void CEditItemDlg::ShowHeaderControls(BOOL show) {
  ShowControls({IDC_GETLIB, IDC_DEFAULT, IDC_PUTLIB, IDC_PUTTOXR, IDC_SEARCH1, IDC_SEARCH2, IDC_REF_DES, IDC_QTY, IDC_ENV,
                IDC_TEMP, IDC_CAT_NUM, IDC_GENERIC_NAME, IDC_MIL_NUM, IDC_PART_NAME, IDC_LABEL_REF_DES,
                IDC_LABEL_PART_NAME, IDC_LABEL_CAT_NUM, IDC_LABEL_GENERIC_NAME, IDC_LABEL_MIL_NUM, IDC_LABEL_QTY,
                IDC_TEMP_UNIT, IDC_LABEL_ENV, IDC_LABEL_TEMP},
               show);
}

// DEFAULT must stay visible, because pressing it again is what leaves the defaults view.
void CEditItemDlg::ShowLibraryButtons(BOOL show) {
  ShowControls({IDC_GETLIB, IDC_PUTLIB, IDC_PUTTOXR, IDC_SEARCH1, IDC_SEARCH2, IDC_HELP, IDCANCEL, IDOK}, show);
}

std::int16_t CEditItemDlg::CollectBlock(std::uint8_t* block, std::int16_t typeNeeded, std::int16_t subTypeNeeded,
                                        std::int16_t* typeRequired, std::int16_t* subTypeRequired) {
  // A failed exchange returns before the block or the flags are written, so callers set their
  // flags to 0 beforehand.
  if (UpdateData(TRUE) == FALSE) return 0;
  StoreParams(block);
  *typeRequired = typeNeeded;
  *subTypeRequired = subTypeNeeded;
  return 1;
}

void CEditItemDlg::DisableParametersWithoutType(std::uint8_t type) {
  if (!GlobalMode() && type == 0) EnableParameterControls(FALSE);
}

void CEditItemDlg::TypeSelected() {
  // In global mode entry 0 is the "***" added by OnInitDialog, so index 0 does not mean that the
  // Type is missing.
  if (GlobalMode()) return;
  // The selection taken as a byte: only "---" asks.
  if (static_cast<std::uint8_t>(SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL)) == 0) {
    Tell("You must define Type of the part.");
    EnableParameterControls(FALSE);
    return;
  }
  EnableParameterControls(TRUE);
}

BOOL CEditItemDlg::OnInitDialog() {
  // The base class runs the first UpdateData(FALSE), which attaches the controls and shows the
  // members. The environment list is still empty then, so its selection has to be set again once
  // the list is filled.
  CDialog::OnInitDialog();
  SetValidationOwner(m_hWnd);
  (void)HostSetCurrentWndParent(m_hWnd);
  if (m_nMode == MODE_ITEM) {
    FillComboFromFile(m_hWnd, IDC_ENV, m_strEnvFile);
    EnableControls({IDC_ENV, IDC_TEMP}, FALSE);  // shown, not edited
    // The bitmap buttons are attached here and not in DoDataExchange, since only item mode shows
    // them.
    m_btnGetLib.AutoLoad(IDC_GETLIB, this);
    m_btnPutLib.AutoLoad(IDC_PUTLIB, this);
    m_btnSearch1.AutoLoad(IDC_SEARCH1, this);
    m_btnSearch2.AutoLoad(IDC_SEARCH2, this);
    m_btnPutToXref.AutoLoad(IDC_PUTTOXR, this);
    m_btnDefault.AutoLoad(IDC_DEFAULT, this);
    UpdateData(FALSE);  // the environment's entry of the filled list
    return TRUE;
  }
  ShowHeaderControls(FALSE);
  if (m_nMode == MODE_BLOCK) {
    if (m_bNew == 0) EnableTypeCombo(FALSE);  // an existing block keeps its Type
    return TRUE;
  }
  // Goes to every child window, so the family's own combo boxes get the entry without being named.
  // "---", for instance, moves from index 0 to 1.
  SendMessageToDescendants(CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(kTextAny));
  // The insertion moved every selection down one entry; a mask's list byte is the combo index,
  // so show the members again (0 = "***") rather than the entry the selection landed on.
  UpdateData(FALSE);
  // A caption longer than 60 characters is cut to fit; the suffix is added in a std::string and
  // has no such limit.
  char caption[kCaptionChars + 1];
  ::GetWindowText(m_hWnd, caption, sizeof caption);
  const std::string title = std::string(caption) + (m_bNew != 0 ? " : New Values" : " : Conditions");
  SetWindowText(title.c_str());
  return TRUE;
}

void CEditItemDlg::Tell(const char* text) { MessageBox(text, kPlugin.caption, MB_OK); }

// Reads the entered block, not the controls, so CollectParams must have stored it first. Type is
// tested before SubType and the first gap returns, so the user sees one message at a time.
bool CEditItemDlg::TypeAndSubTypeGiven(std::int16_t typeRequired, std::int16_t subTypeRequired) {
  const std::uint8_t* entered = m_item + kItemEntered;
  if (entered[kBlockType] == 0 && typeRequired == 1) {
    Tell("You must define Type of the part.");
    return false;
  }
  if (entered[kBlockSubType] == 0 && subTypeRequired == 1) {
    Tell("You must define SubType of the part.");
    return false;
  }
  return true;
}

std::int16_t CEditItemDlg::FetchDefaults(std::uint8_t* block) {
  // HOSTLNK leaves the block as it was where it keeps no default.
  std::memset(block, 0, kBlockSize);
  // The marks must be set before the host call, which then overwrites only the fields it has a
  // default for.
  SetFieldsNotApplicable(TableOf(m_nCode), block);
  const std::uint8_t* entered = m_item + kItemEntered;
  return GetLibraryDefaults(m_nClass, m_nCode, entered[kBlockType], entered[kBlockSubType], block);
}

// In item and block mode the entered block is collected, the resolved block derived from it, and
// the plug-in's check run on both before the dialog may close.
void CEditItemDlg::OnOK() {
  if (GlobalMode()) {
    // Global mode has no resolved block or check; EditItem stores the members into the record
    // after the modal run.
    CDialog::OnOK();
    return;
  }
  std::uint8_t* entered = m_item + kItemEntered;
  std::uint8_t* resolved = m_item + kItemResolved;
  std::int16_t typeRequired = 0;
  std::int16_t subTypeRequired = 0;
  // The short circuit matters: after a failed exchange the entered block is old, so its Type and
  // SubType are not tested.
  bool stay = CollectParams(entered, &typeRequired, &subTypeRequired) == 0 ||
              !TypeAndSubTypeGiven(typeRequired, subTypeRequired);
  if (m_nMode == MODE_ITEM) {
    if (stay) return;
    std::uint8_t defaults[kBlockSize];
    if (FetchDefaults(defaults) != 0) return;  // no host library: silently stay
    std::uint8_t block[kBlockSize];
    // The merge works on a copy of the present resolved block, so bytes it does not write keep
    // their earlier values.
    std::memcpy(block, resolved, kBlockSize);
    MergeFieldDefaults(TableOf(m_nCode), defaults, entered, block);
    std::memcpy(resolved, block, kBlockSize);
  } else {
    // Block mode asks for no library defaults, so the entered values are also the resolved ones.
    // This copy and the check below run even when stay is already true; the check can set stay but
    // not clear it.
    std::memcpy(resolved, entered, kBlockSize);
  }
  // The buffer is shared and the check appends to it, so text from an earlier OK would show again
  // without this reset.
  g_szCheckMessages[0] = '\0';
  // Any result but RC_DONE keeps the dialog open, even if the check left no message to show.
  if (kPlugin.check_item(g_szCheckMessages, m_item) != RC_DONE) {
    stay = true;
    if (g_szCheckMessages[0] != '\0') Tell(g_szCheckMessages);
  }
  if (!stay) CDialog::OnOK();
}

void CEditItemDlg::OnDefault() {
  // Second press: the entered block saved by the first press is loaded again, so the user's values
  // return, and the controls are shown and enabled once more.
  if (m_bShowingDefaults == 1) {
    LoadParamsAndUpdate(m_item + kItemEntered, 0);
    EnableHeaderControls(TRUE);
    ShowLibraryButtons(TRUE);
    EnableParameterControls(TRUE);
    EnableTypeCombo(TRUE);
    m_bShowingDefaults = 0;
    return;
  }
  std::int16_t typeRequired = 0;
  std::int16_t subTypeRequired = 0;
  // The members are stored first because the defaults are about to replace them. Each return from
  // here to the fetch leaves the normal view as it was.
  if (CollectParams(m_item + kItemEntered, &typeRequired, &subTypeRequired) == 0) return;
  if (!TypeAndSubTypeGiven(typeRequired, subTypeRequired)) return;
  std::uint8_t defaults[kBlockSize];
  if (FetchDefaults(defaults) != 0) return;
  // The defaults go into the members and controls only; m_item keeps the entered block for the way
  // back.
  LoadParamsAndUpdate(defaults, 0);
  EnableHeaderControls(FALSE);
  ShowLibraryButtons(FALSE);
  EnableParameterControls(FALSE);
  EnableTypeCombo(FALSE);
  m_bShowingDefaults = 1;
}

LRESULT CEditItemDlg::OnCommandHelp(WPARAM, LPARAM) {
  Tell("Help for this method is not implemented yet !");
  return TRUE;
}

}  // namespace framework
