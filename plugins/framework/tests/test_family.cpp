// The test-only family, and the test program's identity and resources.
#include "plugins/framework/tests/test_family.h"

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/messages.h"
#include "plugins/framework/method_app.h"

namespace framework::testing {
namespace {

// Supplies one small part family for the framework's dialog tests: a field table, a dialog and the
// check of an item. Values go from a parameter block into the dialog's members by LoadParams and
// on to the controls by DoDataExchange; UpdateData and StoreParams take them back. The framework
// reaches all this through kPlugin, kTestFamily and the resource table at the end.
constexpr FieldDesc kFields[] = {
    {FT_LIST, 0, 0}, {FT_LIST, 0, 1}, {FT_LIST, 0, kTestQuality}, {FT_FLOAT, 0, kTestPower}, {FT_FLOAT, 0, kTestRating},
};

// The combo's index is the byte stored in the block, so the order matters: "Beta" is type 2, and 0
// means no type chosen.
constexpr const char* kTypes[] = {"---", "Alpha", "Beta"};
constexpr const char* kQualities[] = {"---", "Q1", "Q2"};
constexpr DialogItem kFamilyControls[] = {
    DlgText(1100, "Type:"),    DlgCombo(IDC_TYPE, kTypes),       DlgText(1101, "Quality:"),
    DlgCombo(IDC_QUALITY, kQualities), DlgText(1102, "Power:"), DlgEdit(IDC_POWER),
    DlgText(1103, "Rating:"),  DlgEdit(IDC_RATING),
};
constexpr auto kTestControls = JoinControls(kItemHeaderControls, kFamilyControls);

constexpr DialogTemplate kDialogs[] = {
    {kTestTemplate, kTestCaption, kTestControls},
    {130, kSearchResultsCaption, kSearchResultsControls},
};
constexpr AfxResourceTable kResources = {kDialogs, {}, &kFrameworkResources};

// For any other code the caller's pointer is left as it was, so the caller must set it beforehand.
void ScrInfo(std::uint8_t code, const FieldTable** out) {
  if (code == kTestCode) *out = &kTestFields;
}

std::int16_t CheckItem(char* msg, std::uint8_t* item) {
  // The record is copied before the check, so refused items appear in the log too.
  TheCheckLog().items.emplace_back(item, item + kItemRecordSize);
  if (IsDefinedReal(bytes::get_f32(item + kItemResolved, kTestRating)) == 0) {
    AppendMessage(&msg, " Rating not defined\n");
    return RC_MESSAGES;
  }
  return RC_DONE;
}

}  // namespace

const FieldTable kTestFields = {std::size(kFields), kFields};
const FamilyDialog kTestFamily = {kTestCode, "TestPart", kTestTemplate, CreateFamilyDialog<CTestPartDlg>};

CheckLog& TheCheckLog() {
  static CheckLog log;
  return log;
}

BEGIN_MESSAGE_MAP(CTestPartDlg, CEditItemDlg)
  ON_CBN_SELCHANGE(IDC_TYPE, OnSelchangeType)
END_MESSAGE_MAP()

void CTestPartDlg::LoadParams(const std::uint8_t* block, std::int16_t libraryOnly) {
  m_nType = block[1];
  m_nQuality = block[kTestQuality];
  m_fRating = bytes::get_f32(block, kTestRating);
  // With libraryOnly set, the operating power already in the dialog survives: 2.5 stays although
  // the stored part says 7.0.
  if (libraryOnly == 0) m_fPower = bytes::get_f32(block, kTestPower);
}

void CTestPartDlg::LoadParamsAndUpdate(const std::uint8_t* block, std::int16_t libraryOnly) {
  LoadParams(block, libraryOnly);
  // This rewrites the controls from the members, so text not yet read into them is lost.
  UpdateData(FALSE);
}

// Writes the members, not the controls, so UpdateData(TRUE) must have run first.
void CTestPartDlg::StoreParams(std::uint8_t* block) {
  block[1] = m_nType;
  block[kTestQuality] = m_nQuality;
  bytes::put_f32(block, kTestPower, m_fPower);
  bytes::put_f32(block, kTestRating, m_fRating);
}

// The type combo is left out, because choosing a type there is what enables these controls again.
void CTestPartDlg::EnableParameterControls(BOOL enable) { EnableControls({IDC_QUALITY, IDC_POWER, IDC_RATING}, enable); }

void CTestPartDlg::EnableTypeCombo(BOOL enable) { EnableControls({IDC_TYPE}, enable); }

std::int16_t CTestPartDlg::CollectParams(std::uint8_t* block, std::int16_t* typeRequired,
                                         std::int16_t* subTypeRequired) {
  return CollectBlock(block, 1, s_subTypeRequired, typeRequired, subTypeRequired);
}

void CTestPartDlg::DoDataExchange(CDataExchange* pDX) {
  CEditItemDlg::DoDataExchange(pDX);
  DDX_CBIndexByte(pDX, IDC_TYPE, m_nType);
  DDX_CBIndexByte(pDX, IDC_QUALITY, m_nQuality);
  DDX_TextFloat(pDX, IDC_POWER, m_fPower);
  DDX_TextFloat(pDX, IDC_RATING, m_fRating);
}

BOOL CTestPartDlg::OnInitDialog() {
  CEditItemDlg::OnInitDialog();
  // In global mode the controls stay enabled even at type 0.
  if (!GlobalMode() && m_nType == 0) EnableParameterControls(FALSE);
  return TRUE;
}

void CTestPartDlg::OnSelchangeType() {
  if (GlobalMode()) return;
  // The selection is read from the control itself, as m_nType changes only with the next data
  // exchange.
  EnableParameterControls(SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL) != 0 ? TRUE : FALSE);
}

}  // namespace framework::testing

const framework::PluginIdentity framework::kPlugin = {
    20, "MIL-HDBK-217FN2", 130, framework::testing::ScrInfo, framework::testing::CheckItem,
    nullptr,  // the test program has no exports
};

const AfxResourceTable& AfxGetModuleResources() { return framework::testing::kResources; }
