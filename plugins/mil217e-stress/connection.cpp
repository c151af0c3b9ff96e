// Connections, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/connection.h"

#include <array>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_u16;
using bytes::put_f32;
using bytes::put_u16;

// MIL-HDBK-217E N1: lambda_b per connection, failures/10^6 h, in the order of the counts.
constexpr std::array<float, kConnKinds> kLambdaB = {
    0.0026f,     // hand solder
    0.00026f,    // crimp
    0.00005f,    // weld
    0.0000035f,  // solderless wrap
    0.00014f,    // wrapped and soldered
    0.00012f,    // clip termination
    0.000069f,   // reflow solder
};
constexpr std::size_t kCrimpKind = 1;

// MIL-HDBK-217E N1: piE in tenths.
constexpr EnvTable kPiE = {
//  GB  GMS GF  GM  MP  NSB NS  NU  NH   NUU  ARW  AIC AIT AIB AIA AIF AUC AUT AUB AUA AUF SF  MFF MFA  USL  ML   CL
    10, 11, 21, 73, 73, 35, 44, 99, 110, 120, 160, 25, 45, 55, 50, 75, 30, 60, 75, 70, 95, 10, 73, 100, 220, 250, 4200};

// MIL-HDBK-217E N1: piQ of manual crimping in tenths.
constexpr std::array<std::int16_t, 3> kPiQManual = {
    5,    // upper
    10,   // standard
    100,  // lower
};
constexpr std::uint8_t kAutomated = 0;  // Tool type after the decrement

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" Tool type ", 11}, {" Qual(MANUAL) ", 13}, {" HAND ", 6},      {" CRIMP ", 7},  {" WELD ", 6},
    {" WRAP ", 6},       {" SOLDERED ", 10},     {" CLIP ", 6},      {" REFLOW ", 8},
};
constexpr ColumnDesc kResultColumns[] = {{" PI  q", 6}, {"PI  t", 5}, {" PI  e ", 7}};
constexpr std::int16_t kInputOrder[] = {3, 4, 5, 6, 7, 8, 9, 1, 2};
constexpr std::int16_t kResultOrder[] = {3, 2, 1};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};

constexpr RealColumn kResultCells[] = {
    {kConnPiQ, 4, 2, " %-4.4s "}, {kConnPiT, 3, 1, " %-3.3s "}, {kConnPiE, 5, 2, " %-5.5s "}};

// The count columns 3..9: FormatLongField width and format.
struct CountColumn {
  std::int16_t width;
  const char* format;
};
constexpr CountColumn kCountCells[kConnKinds] = {
    {4, " %-4.4s "}, {5, " %-5.5s "}, {4, " %-4.4s "}, {4, " %-4.4s "}, {8, " %-8.8s "}, {4, " %-4.4s "}, {6, " %-6.6s "},
};
constexpr std::int16_t kFirstCountColumn = 3;

constexpr const char* kToolTypeTexts[] = {"Automated", "Manual"};
constexpr const char* kQualityTexts[] = {"Upper", "Standard", "Lower"};

std::size_t CountOffset(std::size_t kind) { return kConnHandSolder + 2 * kind; }

// A count that holds a marker takes part as no connection.
float CountOf(const std::uint8_t* block, std::size_t kind) { return CountOrNone(block, CountOffset(kind)); }

}  // namespace

std::int16_t CalcItemConnection(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kConnFactorBytes, {kConnQuality, kConnToolType});

  std::size_t e = 0;
  if (!EnvironmentIndex(item, &e, msg)) return RC_MESSAGES;
  const float piE = static_cast<float>(kPiE[e] * 0.1);

  // Anything but an automated tool counts as manual; the quality matters only with crimps.
  const float crimps = CountOf(r, kCrimpKind);
  float piT = 1.0f;
  float piQ = 1.0f;
  if (r[kConnToolType] != kAutomated) {
    piT = 2.0f;
    const std::int16_t* q = zenpr20::TableEntry(kPiQManual, r[kConnQuality]);
    if (q == nullptr && crimps != 0.0f) return zenpr20::RefuseNotDefined(msg, "Quality");
    piQ = q != nullptr ? static_cast<float>(*q) * kTenths : 0.0f;
  }

  float sum = 0.0f;
  for (std::size_t k = 0; k < kConnKinds; ++k) {
    float n = CountOf(r, k);
    if (k == kCrimpKind) n = n * piQ * piT;
    sum += n * kLambdaB[k];
  }
  const float lambdaP = piE * sum;

  zenpr20::PutFactors(f, {{kConnPiE, piE}, {kConnPiQ, piQ}, {kConnPiT, piT}, {kConnLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemConnection(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldConnection(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    if (column == 1) {
      zenpr20::ListCell(buffer, " %-9.9s ", kToolTypeTexts, b[kConnToolType]);
      return;
    }
    if (column == 2) {
      zenpr20::ListCell(buffer, " %-11.11s ", kQualityTexts, b[kConnQuality]);
      return;
    }
    const int k = column - kFirstCountColumn;
    if (k < 0 || k >= static_cast<int>(kConnKinds)) return;
    const CountColumn& c = kCountCells[k];
    zenpr20::LongCell(buffer, c.format, FT_WORD, c.width, get_u16(b, CountOffset(static_cast<std::size_t>(k))));
  });
}

namespace {

using zenpr20::IDC_STATIC;

// Template 127's lists, byte for byte.
constexpr const char* kToolTypeItems[] = {"---", "Automated", "Manual"};
constexpr const char* kQualityItems[] = {"---", "Upper", "Standard", "Lower"};

}  // namespace

// The labels stand in the group "Type of connections", the count edits beside them in "QTY".
const DialogItem kConnectionControls[23] = {
    DlgIcon(IDC_STATIC, "#104", 0),
    DlgText(IDC_STATIC, "Type of connections"),
    DlgText(IDC_STATIC, "Hand Solder"),
    DlgText(IDC_STATIC, "Crimp"),
    DlgText(IDC_STATIC, "Weld"),
    DlgText(IDC_STATIC, "Solderless Wrap"),
    DlgText(IDC_STATIC, "Wrapped and Soldered"),
    DlgText(IDC_STATIC, "Clip Termination"),
    DlgText(IDC_STATIC, "Reflow Solder"),
    DlgText(IDC_STATIC, "QTY"),
    DlgEdit(IDC_CONN_HAND_SOLDER),
    DlgEdit(IDC_CONN_CRIMP),
    DlgEdit(IDC_CONN_WELD),
    DlgEdit(IDC_CONN_SOLDERLESS_WRAP),
    DlgEdit(IDC_CONN_WRAPPED_SOLDERED),
    DlgEdit(IDC_CONN_CLIP),
    DlgEdit(IDC_CONN_REFLOW),
    DlgText(IDC_STATIC, "Crimp"),
    DlgText(IDC_STATIC, "Tool Type:"),
    DlgCombo(IDC_CONN_TOOL_TYPE, kToolTypeItems),
    DlgText(IDC_STATIC, "Crimp(Manual)"),
    DlgText(IDC_STATIC, "Quality:"),
    DlgCombo(IDC_CONN_QUALITY, kQualityItems),
};

// The order the dialog enables its controls in.
constexpr int kConnectionEnableOrder[] = {
    IDC_CONN_QUALITY, IDC_CONN_TOOL_TYPE, IDC_CONN_CLIP, IDC_CONN_CRIMP, IDC_CONN_HAND_SOLDER, IDC_CONN_REFLOW,
    IDC_CONN_SOLDERLESS_WRAP, IDC_CONN_WELD, IDC_CONN_WRAPPED_SOLDERED
};

CConnectionDlg::CConnectionDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      UIntField(IDC_CONN_HAND_SOLDER, kConnHandSolder, m_nHandSolder, kLibrary),
      UIntField(IDC_CONN_CRIMP, kConnCrimp, m_nCrimp, kLibrary),
      UIntField(IDC_CONN_WELD, kConnWeld, m_nWeld, kLibrary),
      UIntField(IDC_CONN_SOLDERLESS_WRAP, kConnSolderlessWrap, m_nSolderlessWrap, kLibrary),
      UIntField(IDC_CONN_WRAPPED_SOLDERED, kConnWrappedSoldered, m_nWrappedSoldered, kLibrary),
      UIntField(IDC_CONN_CLIP, kConnClip, m_nClip, kLibrary),
      UIntField(IDC_CONN_REFLOW, kConnReflow, m_nReflow, kLibrary),
      ListField(IDC_CONN_TOOL_TYPE, kConnToolType, m_nToolType, kLibrary),
      ListField(IDC_CONN_QUALITY, kConnQuality, m_nQuality, kLibrary),
  });
  EnableInOrder(kConnectionEnableOrder);
}

const framework::FamilyWorkers kConnectionWorkers = zenpr20::WorkersWithView<kView>(
    CalcItemConnection, CheckItemConnection, GetFieldConnection, FieldTableOf(kFamilyConnection));

}  // namespace zenpr06
