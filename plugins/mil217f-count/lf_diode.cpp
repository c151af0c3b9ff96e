// Low-frequency diodes, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/lf_diode.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/discrete.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/low_frequency_diode.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;

using zenpr20::kLfDiodeApplicationItems;
using zenpr20::kLfDiodeStyleItems;

// Values are the 0-based positions in the style list, compared only after DecrementedLists has
// run; the stored choice is one higher, so the enumerators must keep the list's order.
enum Style : std::uint8_t { kDiodeSi, kDiodeGe, kThyristor, kScr };
enum Application : std::uint8_t {
  kAnalog, kSwitching, kVoltageRegulator, kVoltageReference, kFastRecovery, kSchottkyPower, kHighVoltageStacks,
  kTransientSuppressor, kCurrentRegulator,
};

// MIL-HDBK-217F N2, Appendix A: lambda_g of low-frequency diodes, failures per 10^6 hours x the
// row's divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//   GB   GF   GM    NS    NU   AIC   AIF   AUC    AUF   ARW  SF    MF    ML     CL
    {{36, 280,  490,  430, 1000,  920, 2100, 2000,  4400, 1700, 18,  760, 2300, 15000}},  // 0 analog              10^4
    {{94, 750, 1300, 1100, 2700, 2400, 5400, 5400, 12000, 4500, 47, 2000, 6000, 40000}},  // 1 switching           10^5
    {{23, 190,  320,  280,  680,  610, 1400, 1300,  2900, 1100, 12,  500, 1500, 10000}},  // 2 fast recovery       10^3
    {{28, 220,  390,  340,  820,  730, 1600, 1600,  3500, 1300, 14,  600, 1800, 12000}},  // 3 power rectifiers    10^4
    {{29, 230,  400,  350,  840,  750, 1700, 1700,  3600, 1400, 15,  620, 1800, 12000}},  // 4 transient suppressor 10^4
    {{33, 240,  390,  350,  820,  660, 1500, 1300,  2700, 1200, 16,  600, 1600, 13000}},  // 5 voltage regulator, reference 10^4
    {{56, 400,  660,  600, 1400, 1100, 2500, 2200,  4600, 2100, 28, 1000, 2800, 21000}},  // 6 current regulator   10^4
    {{25, 200,  340,  300,  720,  640, 1400, 1400,  3100, 1200, 12,  530, 1600, 11000}},  // 7 thyristor, SCR      10^4
};
// Counts the rows only. RowOf names rows 0 to 7 by number, so inserting or moving a row means
// changing its returns as well.
static_assert(std::size(kLambdaG) == 8);

// The row of a 0-based style and application; what is past the lists takes row 0.
GenericRowRule RowOf(std::uint8_t style, std::uint8_t application) {
  // Tested first because the application plays no part for these two styles: GB gives 25 / 10^4 =
  // 0.0025 whatever the application list holds.
  if (style == kThyristor || style == kScr) return {7, 4};
  // Keeps a style past the list from picking a row by its application. Silicon and germanium go on
  // to share the same rows.
  if (style != kDiodeSi && style != kDiodeGe) return {0, 4};
  switch (application) {
    case kSwitching: return {1, 5};
    case kVoltageRegulator: case kVoltageReference: return {5, 4};
    case kFastRecovery: return {2, 3};
    // Both read the power rectifier row.
    case kSchottkyPower: case kHighVoltageStacks: return {3, 4};
    case kTransientSuppressor: return {4, 4};
    case kCurrentRegulator: return {6, 4};
    // Analog lands here too, since row 0 over 10^4 is its own row as well as the fallback.
    default: return {0, 4};
  }
}

// Each width is the text precision of the matching kInputCells format plus two blanks: 9 + 2 = 11,
// 7 + 2 = 9, 31 + 2 = 33. Change both together.
constexpr ColumnDesc kInputColumns[] = {
    {"   Style   ", 11}, {"  Qual   ", 9}, {"           Application           ", 33}};
constexpr ColumnDesc kResultColumns[] = {{"   Lg     ", 10}, kPiQColumn};
// Column numbers count from 1 in the order of kInputColumns: style, application, quality.
constexpr std::int16_t kInputOrder[] = {1, 3, 2};
constexpr std::int16_t kResultOrder[] = {1, 2};
// Same order as kInputColumns, not as kInputOrder, because a cell is found by its column number.
constexpr ListColumn kInputCells[] = {{kLfdStyle, " %-9.9s ", ChoiceTexts(kLfDiodeStyleItems)},
                                      DiscreteQualityCell(kLfdQuality, " %-7.7s "),
                                      {kLfdApplication, " %-31.31s ", ChoiceTexts(kLfDiodeApplicationItems)}};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 5, " %-8.8s "}, kPiQCell};

constexpr auto kFields = Concat(StyleAndQualityFields(kLfdStyle, kLfdQuality),
                                std::array{ListField(IDC_LFD_APPLICATION, kLfdApplication)});

}  // namespace

// The size is part of the type, so the four style and quality items plus these two must come to
// exactly 6.
constexpr std::array<DialogItem, 6> kLfDiodeControls =
    Concat(StyleAndQualityControls(kLfDiodeStyleItems),
           std::array{DlgText(-1, "Application :"), DlgCombo(IDC_LFD_APPLICATION, kLfDiodeApplicationItems)});

CLfDiodeDlg::CLfDiodeDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

// Turns the 1-based choices into 0-based ones, then lets style and application pick the row and
// its power of ten. Style 1 with application 2 becomes 0 and 1, which is row 1 over 10^5: in GB 94
// / 10^5 = 0.00094, still to be multiplied by piQ.
std::int16_t CalcItemLfDiode(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kLfdStyle, kLfdQuality, kLfdApplication});
  return GenericQualityRate(item, kLambdaG, RowOf(r[kLfdStyle], r[kLfdApplication]), "Style", kDiscreteQuality,
                            r[kLfdQuality], msg);
}

// Accepts every combination, also a thyristor with an application set, which RowOf ignores.
std::int16_t CheckItemLfDiode(char**, std::uint8_t*) { return RC_DONE; }

constexpr FamilyView kLfDiodeView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
ZENPR19_LIST_OR_REAL_WORKERS(LfDiode, kLfDiodeView, kInputCells, kResultCells);

}  // namespace zenpr19
