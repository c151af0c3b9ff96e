// The part-edit dialog every family dialog derives from: the item header (environment,
// quantity, temperature, reference designator, the four name fields), the library buttons, the
// three edit modes, the resolved block built on OK and the plug-in's own check that must pass
// before the dialog closes; the buttons that keep a click from triggering a leave-field library
// look-up; and the search-results list.
//
// A family class supplies its parameter controls through the six pure operations and adds its
// controls to a template that starts with kItemHeaderControls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/mfc/afxwin.h"
#include "plugins/framework/item_record.h"

namespace framework {

// Controls of the item header and the buttons every edit dialog has.
constexpr int IDC_TYPE = 1001;
constexpr int IDC_GETLIB = 1027;
constexpr int IDC_DEFAULT = 1028;
constexpr int IDC_PUTLIB = 1029;
constexpr int IDC_PUTTOXR = 1030;
constexpr int IDC_SEARCH1 = 1031;
constexpr int IDC_SEARCH2 = 1032;
constexpr int IDC_HELP = 1033;
constexpr int IDC_PART_NAME = 1034;
constexpr int IDC_ENV = 1035;
constexpr int IDC_REF_DES = 1036;
constexpr int IDC_QTY = 1037;
constexpr int IDC_TEMP = 1038;
constexpr int IDC_MIL_NUM = 1040;
constexpr int IDC_CAT_NUM = 1041;
constexpr int IDC_GENERIC_NAME = 1042;
constexpr int IDC_TEMP_UNIT = 1072;
constexpr int IDC_LABEL_REF_DES = 1164;
constexpr int IDC_LABEL_PART_NAME = 1165;
constexpr int IDC_LABEL_MIL_NUM = 1166;
constexpr int IDC_LABEL_CAT_NUM = 1167;
constexpr int IDC_LABEL_GENERIC_NAME = 1168;
constexpr int IDC_LABEL_QTY = 1169;
constexpr int IDC_LABEL_ENV = 1170;
constexpr int IDC_LABEL_TEMP = 1171;
// The list of the search-results dialog.
constexpr int IDC_SEARCH_RESULTS = 1250;

// The longest texts of the name fields (their buffers hold one more).
constexpr int kRefDesChars = 10;
constexpr int kKeyChars = 31;  // catalog number, military number, part name
constexpr int kGenericNameChars = 21;

// The header's controls in tab order, for the family templates to begin with.
inline constexpr std::array<DialogItem, 26> kItemHeaderControls = {{
    DlgText(IDC_LABEL_ENV, "ENV:"),
    DlgCombo(IDC_ENV, {}),
    DlgText(IDC_LABEL_QTY, "QTY:"),
    DlgEdit(IDC_QTY),
    DlgText(IDC_LABEL_REF_DES, "Ref. des.:"),
    DlgEdit(IDC_REF_DES),
    DlgText(IDC_LABEL_PART_NAME, "Part name:"),
    DlgEdit(IDC_PART_NAME),
    DlgText(IDC_LABEL_MIL_NUM, "Mil. num.:"),
    DlgEdit(IDC_MIL_NUM),
    DlgText(IDC_LABEL_CAT_NUM, "Cat. num:"),
    DlgEdit(IDC_CAT_NUM),
    DlgText(IDC_LABEL_GENERIC_NAME, "Generic name:"),
    DlgEdit(IDC_GENERIC_NAME),
    DlgText(IDC_LABEL_TEMP, "Temp:"),
    DlgEdit(IDC_TEMP),
    DlgText(IDC_TEMP_UNIT, "\260C"),
    DlgBitmapButton(IDC_GETLIB, "GETLIB"),
    DlgBitmapButton(IDC_PUTLIB, "PUTLIB"),
    DlgBitmapButton(IDC_PUTTOXR, "PUTTOXR"),
    DlgBitmapButton(IDC_SEARCH1, "SEARCH1"),
    DlgBitmapButton(IDC_SEARCH2, "SEARCH2"),
    DlgBitmapButton(IDC_DEFAULT, "DEFAULT"),
    DlgButton(IDOK, "OK"),
    DlgButton(IDCANCEL, "Cancel"),
    DlgButton(IDC_HELP, "Help"),
}};

// The search-results template's controls; each plug-in gives it its own template id.
inline constexpr std::array<DialogItem, 3> kSearchResultsControls = {{
    DlgList(IDC_SEARCH_RESULTS),
    DlgButton(IDOK, "OK"),
    DlgButton(IDCANCEL, "Cancel"),
}};
constexpr const char* kSearchResultsCaption = "Search Results";

// A family template's controls: the header's, then the family's own, in the order given (the
// family's, then groups it shares with other families).
template <std::size_t N, std::size_t... M>
constexpr std::array<DialogItem, (N + ... + M)> JoinControls(const std::array<DialogItem, N>& header,
                                                             const DialogItem (&... parts)[M]) {
  std::array<DialogItem, (N + ... + M)> all{};
  std::size_t k = 0;
  for (const DialogItem& c : header) all[k++] = c;
  const auto add = [&](const auto& part) {
    for (const DialogItem& c : part) all[k++] = c;
  };
  (add(parts), ...);
  return all;
}

// Armed (1) while a leave-field look-up may run; a button's mouse activation clears it, so the
// name field that loses the focus to the button only re-arms it.
extern std::int16_t g_bLookupOnKillFocus;

// The check's messages of OK: the most one CHEK_ITEM call appends is well under 1 KiB.
constexpr std::size_t kCheckMessagesSize = 4096;
extern char g_szCheckMessages[kCheckMessagesSize];

// OK, Cancel and Help.
class CNoLookupButton : public CButton {
 protected:
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};

// The six library buttons.
class CNoLookupBitmapButton : public CBitmapButton {
 protected:
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};

// HOSTLNK's default block for the family, Type and SubType into `block` (64 bytes). 0 after
// the call, 1 when HOSTLNK or its GetDflt is missing.
[[nodiscard]] std::int16_t GetLibraryDefaults(std::uint8_t itemClass, std::uint8_t code, std::uint8_t type,
                                              std::uint8_t subType, std::uint8_t* block);

class CEditItemDlg : public CDialog {
 public:
  CEditItemDlg(UINT templateId, CWnd* parentWindow);

  CNoLookupButton m_btnOK, m_btnCancel, m_btnHelp;
  std::uint8_t m_nEnv = 0;
  std::uint16_t m_nQty = 1;
  CString m_strRefDes, m_strCatNum, m_strGenericName, m_strMilNum, m_strPartName;
  float m_fTemp = 0.0f;
  CNoLookupBitmapButton m_btnGetLib, m_btnPutLib, m_btnSearch1, m_btnSearch2, m_btnPutToXref, m_btnDefault;
  std::int16_t m_bNew = 0;
  std::uint8_t m_nClass = 0;
  std::uint8_t m_nCode = 0;
  std::uint8_t m_bShowingDefaults = 0;
  std::uint8_t m_nMode = MODE_ITEM;
  std::uint8_t m_nKeyKind = 0;
  CString m_strEnvFile;
  std::uint8_t m_item[kItemRecordSize] = {};

  // The family's parameter members and controls.
  // The block's fields into the members; with libraryOnly, only what the parts library
  // supplies, keeping the operating values.
  virtual void LoadParams(const std::uint8_t* block, std::int16_t libraryOnly) = 0;
  // LoadParams, then UpdateData(FALSE).
  virtual void LoadParamsAndUpdate(const std::uint8_t* block, std::int16_t libraryOnly) = 0;
  // Every member back to its field; the block's other bytes stay.
  virtual void StoreParams(std::uint8_t* block) = 0;
  // All parameter controls but the Type combo box.
  virtual void EnableParameterControls(BOOL enable) = 0;
  virtual void EnableTypeCombo(BOOL enable) = 0;
  // UpdateData(TRUE); on failure 0 with the block untouched; else StoreParams, the flags (1 =
  // the family needs a Type in byte 1, a SubType in byte 0) and 1.
  virtual std::int16_t CollectParams(std::uint8_t* block, std::int16_t* typeRequired,
                                     std::int16_t* subTypeRequired) = 0;

  // The header from EDIT_ITEM's record (class, family, quantity, names, environment,
  // temperature), and back (quantity and names only).
  void LoadItemHeader(const std::uint8_t* record);
  void StoreItemHeader(std::uint8_t* record) const;
  void EnableHeaderControls(BOOL enable);
  void ShowHeaderControls(BOOL show);
  // The library buttons, Help, Cancel and OK (not DEFAULT).
  void ShowLibraryButtons(BOOL show);

  // The part of the library found by a key: 1 loaded, else the host's result (0 also without
  // HOSTLNK or when the exchange failed).
  std::int16_t LoadFromLibrary(std::uint8_t keyKind, const char* key, const char* genericName);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // MODE_GLOBAL and any mode the dialog does not know.
  bool GlobalMode() const { return m_nMode != MODE_ITEM && m_nMode != MODE_BLOCK; }
  void EnableControls(std::initializer_list<int> ids, BOOL enable);
  void EnableControls(std::span<const int> ids, BOOL enable);
  void ShowControls(std::initializer_list<int> ids, BOOL show);
  // A family's OnInitDialog, after this one: outside MODE_GLOBAL the parameter controls stay
  // disabled while no Type is chosen.
  void DisableParametersWithoutType(std::uint8_t type);
  // A family's Type handler (CBN_SELCHANGE of the Type combo box): outside MODE_GLOBAL a chosen
  // Type enables the parameter controls; "---" asks for a Type and disables them.
  void TypeSelected();
  // The common body of CollectParams.
  std::int16_t CollectBlock(std::uint8_t* block, std::int16_t typeNeeded, std::int16_t subTypeNeeded,
                            std::int16_t* typeRequired, std::int16_t* subTypeRequired);

  afx_msg void OnGetLib();
  afx_msg void OnDefault();
  afx_msg void OnPutLib();
  afx_msg void OnPutToXref();
  afx_msg void OnSearch1();
  afx_msg void OnSearch2();
  afx_msg void OnKillfocusGenericName();
  afx_msg void OnKillfocusCatNum();
  afx_msg void OnKillfocusMilNum();
  afx_msg void OnKillfocusPartName();
  afx_msg void OnSetfocusCatNum();
  afx_msg void OnSetfocusGenericName();
  afx_msg void OnSetfocusMilNum();
  afx_msg void OnSetfocusPartName();
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The Type and SubType the family needs, in the entered block; false after the message.
  bool TypeAndSubTypeGiven(std::int16_t typeRequired, std::int16_t subTypeRequired);
  // The library defaults of the entered Type and SubType; fields the library has no default
  // for stay not applicable. Non-zero when HOSTLNK could not be asked.
  std::int16_t FetchDefaults(std::uint8_t* block);
  void Tell(const char* text);
  void EnterKeyField(std::uint8_t keyKind);
  void LeaveKeyField(std::uint8_t keyKind);
  void SearchLibrary(std::uint8_t which);
};

class CSearchResultsDlg : public CDialog {
 public:
  explicit CSearchResultsDlg(CWnd* parentWindow);

  CString m_strSelection;
  char m_szResultFile[100] = {};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

}  // namespace framework
