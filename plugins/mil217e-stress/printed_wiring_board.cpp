// Printed wiring boards, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/printed_wiring_board.h"

#include <array>
#include <cmath>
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
#include "plugins/mil217f-stress/printed_wiring_board.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_u16;
using bytes::put_f32;
using bytes::put_u16;
using zenpr20::kPwbTechnologyTexts;
using zenpr20::kPwbTechnologyItems;
using zenpr20::kMilSpecLowerItems;
using zenpr20::kMilSpecLowerTexts;

// MIL-HDBK-217E N1: lambda_b per plated through hole by technology, failures/10^6 h.
constexpr std::array<float, 2> kLambdaB = {
    0.000041f,  // printed wiring assemblies
    0.00026f,   // discrete wiring w/electroless deposited PTH
};
// Compared with the technology after StartModel has made it 0-based, so it stands for the first
// list entry and the first row of kLambdaB.
constexpr std::uint8_t kPrintedWiringAssembly = 0;  // Technology after the decrement

// MIL-HDBK-217E N1: piQ, whole numbers.
constexpr std::array<std::int16_t, 2> kPiQ = {
    1,  // MIL-SPEC
    2,  // lower
};

// MIL-HDBK-217E N1: piE in tenths.
constexpr EnvTable kPiE = {
//  GB  GMS GF  GM  MP  NSB NS  NU   NH   NUU  ARW  AIC AIT AIB AIA AIF  AUC AUT  AUB  AUA  AUF  SF MFF MFA  USL  ML   CL
    10, 13, 23, 77, 69, 41, 53, 120, 130, 140, 190, 25, 45, 80, 55, 100, 75, 150, 250, 200, 350, 5, 87, 120, 260, 290, 5000};

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" Technology ", 12}, {"   Qual   ", 10}, {"  # of   layers ", 8}, {"   WAVE   ", 10}, {"   HAND   ", 10},
};
// Each width is the text width in the matching kResultCells format plus its two blanks: 8 + 2 = 10
// for lambda_b. Change the two together.
constexpr ColumnDesc kResultColumns[] = {{"    Lb    ", 10}, {"PI  q", 5}, {" PI  c", 6}, {" PI  e ", 7}};
// These are the column numbers that GetFieldPrintedWiringBoard switches on, so the quality, column
// 2, stands last here although its case comes second.
constexpr std::int16_t kInputOrder[] = {1, 3, 4, 5, 2};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 4};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};

// Rows follow kResultColumns. Each names a factor offset, the cell's text width, its decimals and
// the format that pads it.
constexpr RealColumn kResultCells[] = {
    {kPwbLambdaB, 8, 3, " %-8.8s "}, {kPwbPiQ, 3, 2, " %-3.3s "}, {kPwbPiC, 4, 2, " %-4.4s "}, {kPwbPiE, 5, 2, " %-5.5s "}};


}  // namespace

// Reads the inputs from the resolved block and writes the factors over the entered block. The
// inputs are tested before the first factor is stored, so a refusal returns with no new rate
// written here.
std::int16_t CalcItemPrintedWiringBoard(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  // Has to come before the lookups: it clears the factor block and turns the two list values
  // 0-based, as kLambdaB and kPiQ are indexed from 0.
  zenpr20::StartModel(item, kPwbFactorBytes, {kPwbTechnology, kPwbQuality});

  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  // A technology outside the two-entry table yields a null entry and is refused by name, not read
  // past the end.
  const float* lambdaB = zenpr20::TableEntry(kLambdaB, r[kPwbTechnology]);
  if (lambdaB == nullptr) return zenpr20::RefuseNotDefined(msg, "Technology");
  const std::int16_t* q = zenpr20::TableEntry(kPiQ, r[kPwbQuality]);
  if (q == nullptr) return zenpr20::RefuseNotDefined(msg, "Quality");
  const float piQ = static_cast<float>(*q);

  // Discrete wiring keeps this 1, and its plane count is not even read, so an unset count does not
  // refuse such a board.
  float piC = 1.0f;
  if (r[kPwbTechnology] == kPrintedWiringAssembly) {
    const std::uint8_t planes = r[kPwbPlanes];
    if (!RequireByteCount(planes, "# of circuit planes", msg)) return RC_MESSAGES;
    // The power law starts above two planes: 3 planes give 0.65 x 3^0.63 = about 1.30, and 4 give
    // about 1.56. At 2 it would give about 1.006, so the fixed 1 joins it almost without a step.
    if (planes > 2) piC = static_cast<float>(0.65 * std::pow(static_cast<double>(planes), 0.63));
  }
  // A hole count that holds a marker counts as no hole.
  const float holes = CountOrNone(r, kPwbWave) * piC + CountOrNone(r, kPwbHand) * (piC + 13.0f);
  // Example: an assembly with 2 planes, 100 wave and 10 hand holes counts 100 x 1 + 10 x 14 = 240.
  // With lower quality in GF the rate is 240 x 0.000041 x 2 x 2.3 = about 0.0453. No holes at all
  // give a rate of 0, not a refusal.
  const float lambdaP = holes * *lambdaB * piQ * piE;

  zenpr20::PutFactors(f, {{kPwbPiE, piE}, {kPwbLambdaB, *lambdaB}, {kPwbPiQ, piQ}, {kPwbPiC, piC},
                          {kPwbLambdaP, lambdaP}});
  // The same value goes to two places: the factor block beside its factors, and the item's own
  // failure rate field.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Bad technology, quality, plane count or environment is reported by CalcItemPrintedWiringBoard
// instead.
std::int16_t CheckItemPrintedWiringBoard(char**, std::uint8_t*) { return RC_DONE; }

// FamilyCell gets the result cells as a table and the input cells as the lambda, which formats
// from the block it is handed.
std::int16_t GetFieldPrintedWiringBoard(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    switch (column) {
      case 1: zenpr20::ListCell(buffer, " %-10.10s ", kPwbTechnologyTexts, b[kPwbTechnology]); break;
      case 2: zenpr20::ListCell(buffer, " %-8.8s ", kMilSpecLowerTexts, b[kPwbQuality]); break;
      case 3: zenpr20::LongCell(buffer, " %-6.6s ", FT_BYTE, 6, b[kPwbPlanes]); break;
      // Both hole counts are read as unsigned 16-bit values, so counts above 32767 stay positive.
      case 4: zenpr20::LongCell(buffer, " %-8.8s ", FT_WORD, 8, get_u16(b, kPwbWave)); break;
      case 5: zenpr20::LongCell(buffer, " %-8.8s ", FT_WORD, 8, get_u16(b, kPwbHand)); break;
      default: break;
    }
  });
}

namespace {

using zenpr20::IDC_STATIC;

// Template 128's lists, byte for byte.

}  // namespace

const DialogItem kPrintedWiringBoardControls[12] = {
    DlgIcon(IDC_STATIC, "#104", 0),
    DlgText(IDC_STATIC, "Technology:"),          DlgCombo(IDC_PWB_TECHNOLOGY, kPwbTechnologyItems),
    DlgText(IDC_STATIC, "# of circuit planes:"), DlgEdit(IDC_PWB_PLANES),
    DlgText(IDC_STATIC, "# of holes soldered"),
    DlgText(IDC_STATIC, "WAVE:"),                DlgEdit(IDC_PWB_WAVE),
    DlgText(IDC_STATIC, "HAND:"),                DlgEdit(IDC_PWB_HAND),
    DlgText(IDC_STATIC, "Quality:"),             DlgCombo(IDC_PWB_QUALITY, kMilSpecLowerItems),
};

// The order the dialog enables its controls in.
constexpr int kPrintedWiringBoardEnableOrder[] = {
    IDC_PWB_QUALITY, IDC_PWB_TECHNOLOGY, IDC_PWB_PLANES, IDC_PWB_HAND, IDC_PWB_WAVE
};

CPrintedWiringBoardDlg::CPrintedWiringBoardDlg(UINT templateId, CWnd* parentWindow)
    : CFieldListDlg(templateId, parentWindow) {
  // Each entry ties a control to a block offset and a member; the field kind must match the width
  // at that offset, one byte for the planes and two for the hole counts.
  Bind({
      ListField(IDC_PWB_TECHNOLOGY, kPwbTechnology, m_nTechnology, kLibrary),
      ByteField(IDC_PWB_PLANES, kPwbPlanes, m_nPlanes, kLibrary),
      UIntField(IDC_PWB_WAVE, kPwbWave, m_nWaveSoldered, kLibrary),
      UIntField(IDC_PWB_HAND, kPwbHand, m_nHandSoldered, kLibrary),
      ListField(IDC_PWB_QUALITY, kPwbQuality, m_nQuality, kLibrary),
  });
  // The list names the same five controls that Bind ties to fields, so a field added above needs
  // its place there too.
  EnableInOrder(kPrintedWiringBoardEnableOrder);
}

// The view is a template argument, so kView must remain a compile-time constant.
const framework::FamilyWorkers kPrintedWiringBoardWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemPrintedWiringBoard, CheckItemPrintedWiringBoard,
                                    GetFieldPrintedWiringBoard, FieldTableOf(kFamilyPrintedWiringBoard));

}  // namespace zenpr06
