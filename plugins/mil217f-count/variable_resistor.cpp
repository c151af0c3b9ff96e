// Variable resistors, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/variable_resistor.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/variable_resistor.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::kVariableResistorStyleItems;

constexpr std::size_t kStyles = std::size(kVariableResistorStyleItems) - 1;
static_assert(kStyles == 14);
constexpr const char* kQualityItems[] = {"---", "S", "R", "P", "M", "MIL", "LOWER"};
constexpr std::size_t kQualities = std::size(kQualityItems) - 1;

enum Style : std::uint8_t { kRA, kRK, kRJ, kRJR, kRP, kRP07, kRP11, kRP16, kRQ, kRR, kRT, kRTR, kRV, kRVC };

// MIL-HDBK-217F N2, Appendix A: lambda_g of variable resistors, failures per 10^6 hours x the
// row's divisor (given by the row rule of the model, below); 0: not used in that environment.
constexpr GenericRow kLambdaG[] = {
//   GB   GF   GM   NS    NU  AIC   AIF    AUC   AUF   ARW  SF    MF    ML     CL
    {{24, 100, 440, 310, 1200, 540,  690,  1100, 1500, 1900, 12, 1000, 2600, 45000}},  // 0 RP .. RTR     10^4
    {{26, 130, 590, 370, 1500, 830, 1100,  1900,    0,    0, 13,    0,    0,     0}},  // 1 RA, RK        10^4 (AUC: the 16-bit table had 19000)
    {{37, 160, 680, 480, 1800, 830, 1100,  1600, 2200, 2900, 18, 1600, 4000,  7000}},  // 2 RJ, RJR, RV   10^4, CL 10^3
    {{ 4,  20,  91,  61,  240, 130,  160,   300,  420,  450,  2,  210,  620,  8700}},  // 3 RQ, RVC       10^3 (GB, SF: the 16-bit table had 40, 20)
};
static_assert(std::size(kLambdaG) == 4);

// MIL-HDBK-217F N2, Appendix A: piQ of variable resistors by S, R, P, M, MIL, LOWER, hundredths.
constexpr std::int16_t kPiQ[] = {3, 10, 30, 100, 300, 1000};
static_assert(std::size(kPiQ) == kQualities);
constexpr QualityRule kQuality = {kPiQ, 0.01f, "Quality"};

// The row of a 0-based style; a style beyond the list takes row 0. The divisors are ten times
// the 16-bit code's, which made every variable resistor ten times the handbook's rate.
GenericRowRule RowOf(std::uint8_t style) {
  switch (style) {
    case kRA: case kRK: return {1, 4};
    case kRJ: case kRJR: case kRV: return {2, 4, CL, 3};
    case kRQ: case kRVC: return {3, 3};
    default: return {0, 4};
  }
}

constexpr ColumnDesc kInputColumns[] = {{" Style ", 7}, {" Qual  ", 7}};
constexpr ColumnDesc kResultColumns[] = {kLambdaGColumn, kPiQColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 3, " %-8.8s "}, kPiQCell};

constexpr ListColumn kInputCells[] = {{kVarStyle, " %-5.5s ", ChoiceTexts(kVariableResistorStyleItems)},
                                      {kVarQuality, " %-5.5s ", ChoiceTexts(kQualityItems)}};

constexpr CountField kFields[] = {ListField(IDC_TYPE, kVarStyle), ListField(IDC_VAR_QUALITY, kVarQuality)};

}  // namespace

constexpr std::array<DialogItem, 4> kVariableResistorControls = {{
    DlgText(-1, "Style :"), DlgCombo(IDC_TYPE, kVariableResistorStyleItems),
    DlgText(-1, "Quality:"), DlgCombo(IDC_VAR_QUALITY, kQualityItems),
}};

CVariableResistorDlg::CVariableResistorDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemVariableResistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kVarStyle, kVarQuality});
  return GenericQualityRate(item, kLambdaG, RowOf(r[kVarStyle]), "Style", kQuality, r[kVarQuality], msg,
                            " This style not normally used in this environment\n");
}

std::int16_t CheckItemVariableResistor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t style = r[kVarStyle];
  if (style == 0 || style > kStyles) return RC_DONE;
  return CheckQualityLevel(msg, style == kRJR + 1 || style == kRTR + 1, r[kVarQuality], kQualities,
                           " Quality level must be <S>,<R>,<P> or <M>\n", " Quality level must be <MIL> or <LOWER>\n");
}

constexpr FamilyView kVariableResistorView = {kInputColumns, kResultColumns, kOrder, kOrder};
ZENPR19_LIST_OR_REAL_WORKERS(VariableResistor, kVariableResistorView, kInputCells, kResultCells);

}  // namespace zenpr19
