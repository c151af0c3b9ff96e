// The header's connection to the host's parts library: leave-field look-ups of the name
// fields, GETLIB, PUTLIB, PUTTOXR, the two searches and the search-results list.
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/edit_item_dlg.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/hostlnk.h"
#include "plugins/framework/method_app.h"

namespace framework {
namespace {

// The caller's buffers of the host calls, filled by one bounded copy.
struct KeyBuffer {
  // The copy gives the host a writable buffer of the size it expects. The limit of 31 characters
  // leaves the last zeroed byte as terminator, and a null pointer becomes an empty text.
  char text[kHostKeySize] = {};
  explicit KeyBuffer(const char* s) { bytes::put_text(text, kHostKeySize - 1, s != nullptr ? s : ""); }
};
struct NameBuffer {
  char text[kHostGenericNameSize] = {};
  explicit NameBuffer(const char* s) { bytes::put_text(text, kHostGenericNameSize - 1, s != nullptr ? s : ""); }
};

// The pointer to member lets one routine read and set whichever of the four name fields a key kind
// selects.
struct KeyField {
  int id;
  int chars;
  CString CEditItemDlg::*member;
  const char* missing;  // the search's word for an empty field
};

// By key kind 1..4.
constexpr KeyField kKeyFields[] = {
    {IDC_GENERIC_NAME, kGenericNameChars, &CEditItemDlg::m_strGenericName, "You must define Generic name"},
    {IDC_CAT_NUM, kKeyChars, &CEditItemDlg::m_strCatNum, "You must define Catalog number"},
    {IDC_MIL_NUM, kKeyChars, &CEditItemDlg::m_strMilNum, "You must define Military number"},
    {IDC_PART_NAME, kKeyChars, &CEditItemDlg::m_strPartName, "You must define Part name"},
};

// The rows of kKeyFields must stay in the order of the KEY_ constants: kind 2 gives slot 1, the
// catalog number. Kinds 0 and 5 give nullptr.
const KeyField* FieldOfKind(std::uint8_t keyKind) {
  if (keyKind < KEY_GENERIC_NAME || keyKind > KEY_PART_NAME) return nullptr;
  return &kKeyFields[ListChoice{keyKind}.Slot()];
}

// The field's first line, at most `chars` characters.
CString ReadNameField(HWND dialog, int id, int chars) {
  char line[kHostKeySize + 2] = {};
  const auto max = static_cast<WORD>(chars);
  // EM_GETLINE takes the buffer's capacity from its first word, so this must be stored before the
  // message is sent.
  std::memcpy(line, &max, sizeof max);
  const LRESULT n = SendDlgItemMessage(dialog, id, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line));
  // EM_GETLINE adds no terminator. For an empty line the size word is still in the buffer, so
  // ending the text at position 0 keeps it from being read as characters.
  line[n > 0 && n <= chars ? n : 0] = '\0';
  return CString(line);
}

}  // namespace

// Gives 1 only when the host delivered a block and the dialog was filled from it. Failed
// validation or an unreachable host gives 0, and any other host result is passed on with the
// parameters left alone.
std::int16_t CEditItemDlg::LoadFromLibrary(std::uint8_t keyKind, const char* key, const char* genericName) {
  if (UpdateData(TRUE) == FALSE) return 0;
  KeyBuffer k(key);
  NameBuffer g(genericName);
  std::uint8_t block[kBlockSize] = {};
  std::int16_t r = 0;
  if (HostGetFromLib(keyKind, kPlugin.method, m_nClass, m_nCode, k.text, g.text, block, &r) != HL_CALLED) return 0;
  if (r != 1) return r;
  m_strGenericName = g.text;
  // For a generic name the table's member is m_strGenericName itself, and the callers pass an
  // empty key with it; without this test that empty key would wipe the name just stored.
  if (keyKind != KEY_GENERIC_NAME) {
    if (const KeyField* f = FieldOfKind(keyKind)) this->*(f->member) = k.text;
  }
  LoadParamsAndUpdate(block, 1);
  EnableParameterControls(TRUE);
  return 1;
}

void CEditItemDlg::LeaveKeyField(std::uint8_t keyKind) {
  // A zero flag skips just one look-up: the flag is set again here, so the next field left is
  // looked up as usual.
  if (g_bLookupOnKillFocus == 0) {
    g_bLookupOnKillFocus = 1;
    return;
  }
  const KeyField& f = *FieldOfKind(keyKind);
  const CString text = ReadNameField(m_hWnd, f.id, f.chars);
  CString& member = this->*(f.member);
  // The member holds the text last seen, so merely tabbing through a field, or changing only its
  // case, does not reload the parameters over the user's entries.
  if (member.CompareNoCase(text) == 0) return;
  // Stored before the test for empty, so that clearing a field is remembered and typing the same
  // name again counts as a change.
  member = text;
  if (text.IsEmpty()) return;
  if (keyKind == KEY_GENERIC_NAME) {
    (void)LoadFromLibrary(KEY_GENERIC_NAME, "", text);
    return;
  }
  m_strGenericName = ReadNameField(m_hWnd, IDC_GENERIC_NAME, kGenericNameChars);
  (void)LoadFromLibrary(keyKind, text, m_strGenericName);
}

void CEditItemDlg::OnKillfocusGenericName() { LeaveKeyField(KEY_GENERIC_NAME); }
void CEditItemDlg::OnKillfocusCatNum() { LeaveKeyField(KEY_CATALOG_NUMBER); }
void CEditItemDlg::OnKillfocusMilNum() { LeaveKeyField(KEY_MILITARY_NUMBER); }
void CEditItemDlg::OnKillfocusPartName() { LeaveKeyField(KEY_PART_NAME); }

// The remembered kind is what SearchLibrary later searches by, since pressing a search button
// moves the focus away from the name field.
void CEditItemDlg::EnterKeyField(std::uint8_t keyKind) {
  m_nKeyKind = keyKind;
  g_bLookupOnKillFocus = 1;
}

void CEditItemDlg::OnSetfocusCatNum() { EnterKeyField(KEY_CATALOG_NUMBER); }
void CEditItemDlg::OnSetfocusGenericName() { EnterKeyField(KEY_GENERIC_NAME); }
void CEditItemDlg::OnSetfocusMilNum() { EnterKeyField(KEY_MILITARY_NUMBER); }
void CEditItemDlg::OnSetfocusPartName() { EnterKeyField(KEY_PART_NAME); }

void CEditItemDlg::OnGetLib() {
  CString generic;
  // Tries generic name, catalog, military and part number fields in that order and stops at the
  // first that loads. A generic name that was not found still accompanies the later keys.
  for (std::uint8_t kind = KEY_GENERIC_NAME; kind <= KEY_PART_NAME; ++kind) {
    const KeyField& f = *FieldOfKind(kind);
    const CString text = ReadNameField(m_hWnd, f.id, f.chars);
    this->*(f.member) = text;
    if (text.IsEmpty()) continue;
    if (kind == KEY_GENERIC_NAME) generic = text;
    const char* key = kind == KEY_GENERIC_NAME ? "" : static_cast<const char*>(text);
    if (LoadFromLibrary(kind, key, generic) == 1) return;
  }
}

void CEditItemDlg::OnPutLib() {
  std::int16_t typeRequired = 0;
  std::int16_t subTypeRequired = 0;
  if (CollectParams(m_item + kItemEntered, &typeRequired, &subTypeRequired) == 0) return;
  if (!TypeAndSubTypeGiven(typeRequired, subTypeRequired)) return;
  if (m_strGenericName.IsEmpty()) {
    Tell("You must define Generic name.");
    return;
  }
  NameBuffer g(m_strGenericName);
  std::uint8_t block[kBlockSize];
  // The host receives a copy, so anything it writes through its pointer cannot alter the item's
  // entered block.
  std::memcpy(block, m_item + kItemEntered, kBlockSize);
  (void)HostPutToLib(kPlugin.method, m_nClass, m_nCode, g.text, block);
}

void CEditItemDlg::OnPutToXref() {
  if (UpdateData(TRUE) == FALSE) return;
  if (m_strGenericName.IsEmpty()) {
    Tell("You must define Generic name");
    return;
  }
  NameBuffer g(m_strGenericName);
  // The entries of keys point into these buffers, so they must live until HostPutToXref returns.
  KeyBuffer texts[] = {KeyBuffer(m_strCatNum), KeyBuffer(m_strMilNum), KeyBuffer(m_strPartName)};
  XrefKey keys[3];
  std::size_t n = 0;
  for (std::uint8_t kind = KEY_CATALOG_NUMBER; kind <= KEY_PART_NAME; ++kind) {
    char* text = texts[kind - KEY_CATALOG_NUMBER].text;
    // Empty fields are left out and the rest close up: with no catalog number but both others
    // filled, keys holds kinds 3 and 4 and n is 2.
    if (text[0] != '\0') keys[n++] = {kind, text};
  }
  (void)HostPutToXref(std::span<const XrefKey>(keys, n), g.text);
}

void CEditItemDlg::OnSearch1() { SearchLibrary(1); }
void CEditItemDlg::OnSearch2() { SearchLibrary(2); }

void CEditItemDlg::SearchLibrary(std::uint8_t which) {
  if (UpdateData(TRUE) == FALSE) return;
  const KeyField* f = FieldOfKind(m_nKeyKind);
  if (f == nullptr) return;  // no name field had the focus yet
  // Copied because focus messages around the modal list may change m_nKeyKind; f and kind must
  // keep describing the same field.
  const std::uint8_t kind = m_nKeyKind;
  const CString& key = this->*(f->member);
  if (key.IsEmpty()) {
    Tell(f->missing);
    return;
  }
  KeyBuffer k(key);
  char resultFile[kHostResultFileSize] = {};
  std::int16_t r = 0;
  // An unreachable host ends the search silently; only a host that ran and found nothing leads to
  // the message below.
  if (HostSearchInLib(which, kind, m_nClass, m_nCode, k.text, resultFile, &r) != HL_CALLED) return;
  if (r != 1) {
    Tell("There is no Parts in Library for current request!");
    return;
  }
  CSearchResultsDlg results(this);
  // Must precede DoModal, whose OnInitDialog reads the path to fill the list.
  bytes::put_text(results.m_szResultFile, sizeof results.m_szResultFile - 1, resultFile);
  if (results.DoModal() != IDOK || results.m_strSelection.IsEmpty()) return;
  const CString selection = results.m_strSelection;
  this->*(f->member) = selection;
  // LoadFromLibrary rereads the controls into the members first, so the choice travels as an
  // argument. For the other kinds the generic name is sent empty and the host's answer supplies
  // it.
  if (kind == KEY_GENERIC_NAME)
    (void)LoadFromLibrary(KEY_GENERIC_NAME, "", selection);
  else
    (void)LoadFromLibrary(kind, selection, "");
}

CSearchResultsDlg::CSearchResultsDlg(CWnd* parentWindow) : CDialog(kPlugin.search_results_template, parentWindow) {}

void CSearchResultsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Closing with OK brings the selected line into m_strSelection; with no line selected it is
  // empty, which SearchLibrary treats like a cancel.
  DDX_LBString(pDX, IDC_SEARCH_RESULTS, m_strSelection);
}

BOOL CSearchResultsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillListFromFileUnique(m_hWnd, IDC_SEARCH_RESULTS, m_szResultFile);
  return TRUE;
}

}  // namespace framework
