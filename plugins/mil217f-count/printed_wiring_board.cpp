// Printed wiring boards, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/printed_wiring_board.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;

constexpr const char* kTechnologyItems[] = {"---", "Plated Through Hole", "Surface Mount Technology"};
constexpr std::uint8_t kPlatedThroughHole = 0;

// MIL-HDBK-217F N2, Appendix A: lambda_g of printed wiring boards, failures per 10^6 hours x the
// row's divisor (given by the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB    GF     GM     NS     NU    AIC    AIF    AUC    AUF    ARW  SF    MF    ML     CL
    {{22,   45,   160,   110,   290,   110,   180,   360,   620,   420, 11,  220,  600, 11000}},  // 0 plated through hole 10^3
    {{25, 3700, 18000, 18000, 42000, 61000, 61000, 35000, 35000, 61000, 25, 1100, 1100,  1100}},  // 1 SMT 10^4; NU, AUC, AUF 10^3
};
static_assert(std::size(kLambdaG) == std::size(kTechnologyItems) - 1);

// MIL-HDBK-217F N2, Appendix A: piQ of plated-through-hole boards by MIL-SPEC, Non-MIL.
constexpr std::int16_t kPiQ[] = {1, 2};
static_assert(std::size(kPiQ) == std::size(kMilSpecItems) - 1);
constexpr QualityRule kQuality = {kPiQ, 1.0f, "Quality"};

constexpr zenpr20::ColumnDesc kInputColumns[] = {{"       Technology        ", 25}, kQualColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr FamilyView kView = {kInputColumns, kLambdaGPiQColumns, kOrder, kLambdaGPiQOrder};
constexpr ListColumn kInputCells[] = {{kPwbTechnology, " %-23.23s ", ChoiceTexts(kTechnologyItems)},
                                      MilSpecCell(kPwbQuality)};

constexpr CountField kFields[] = {ListField(IDC_PWB_TECHNOLOGY, kPwbTechnology), ListField(IDC_PWB_QUALITY, kPwbQuality)};

}  // namespace

constexpr std::array<DialogItem, 4> kPrintedWiringBoardControls = {
    {DlgText(-1, "Technology :"), DlgCombo(IDC_PWB_TECHNOLOGY, kTechnologyItems), DlgText(-1, "Quality:"),
     DlgCombo(IDC_PWB_QUALITY, kMilSpecItems)}};

CPrintedWiringBoardDlg::CPrintedWiringBoardDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

void CPrintedWiringBoardDlg::EnableParameterControls(BOOL) {}
void CPrintedWiringBoardDlg::EnableTypeCombo(BOOL) {}

std::int16_t CalcItemPrintedWiringBoard(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kPwbTechnology, kPwbQuality});
  const std::uint8_t technology = r[kPwbTechnology];
  if (technology == kPlatedThroughHole)
    return GenericQualityRate(item, kLambdaG, {kPlatedThroughHole, 3}, "Technology", kQuality, r[kPwbQuality], msg);
  // Surface mount: no quality factor, and a divisor of 10^3 in three environments.
  ClearFactors(item, kQualityFactorBytes);
  int column = 0;
  if (!EnvironmentColumnOf(item, &column, msg)) return RC_MESSAGES;
  const bool thousandths = column == NU || column == AUC || column == AUF;
  return GenericOnlyRate(item, kLambdaG, {technology, static_cast<std::uint8_t>(thousandths ? 3 : 4)}, "Technology",
                         msg);
}

std::int16_t CheckItemPrintedWiringBoard(char**, std::uint8_t*) { return RC_DONE; }

ZENPR19_LIST_OR_REAL_WORKERS(PrintedWiringBoard, kView, kInputCells, kLambdaGPiQCells);

}  // namespace zenpr19
