// Low-frequency transistors, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/lf_transistor.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/discrete.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/low_frequency_transistor.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;

using zenpr20::kLfTransistorStyleItems;
constexpr const char* kPowerItems[] = {"---", "P <= 1W   ", "P >  1W"};

enum Style : std::uint8_t { kNpnSi, kNpnGe, kPnpSi, kPnpGe, kMosfet, kJfet, kUnijunction };
enum Power : std::uint8_t { kUpTo1W, kAbove1W };

// MIL-HDBK-217F N2, Appendix A: lambda_g of low-frequency transistors, failures per 10^6 hours
// x the row's divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB    GF    GM    NS    NU   AIC   AIF   AUC    AUF   ARW  SF    MF    ML     CL
    {{150, 1100, 1700, 1700, 3700, 3000, 6700, 6000, 13000, 5600, 73, 2700, 7400, 56000}},  // 0 NPN, PNP, P <= 1W  10^6
    {{ 57,  420,  690,  630, 1500, 1200, 2600, 2300,  5000, 2200, 29, 1100, 2900, 22000}},  // 1 NPN, PNP, P > 1W   10^4
    {{140,  990, 1600, 1500, 3400, 2800, 6200, 5300, 11000, 5100, 69, 2500, 6800, 53000}},  // 2 FETs               10^4
    {{160, 1200, 2000, 1800, 4200, 3600, 8000, 7400, 16000, 6600, 79, 3100, 8800, 64000}},  // 3 unijunction        10^4
};
static_assert(std::size(kLambdaG) == 4);

// The row of a 0-based style and power; a bipolar transistor without power keeps row 0 but
// over 10^4, and a style past the list takes row 0.
GenericRowRule RowOf(std::uint8_t style, std::uint8_t power) {
  switch (style) {
    case kNpnSi: case kNpnGe: case kPnpSi: case kPnpGe:
      if (power == kUpTo1W) return {0, 6};
      if (power == kAbove1W) return {1, 4};
      return {0, 4};
    case kMosfet: case kJfet: return {2, 4};
    case kUnijunction: return {3, 4};
    default: return {0, 4};
  }
}

constexpr ColumnDesc kInputColumns[] = {{"    Style    ", 13}, {"  Qual   ", 9}, {"  Power  ", 9}};
constexpr ColumnDesc kResultColumns[] = {kLambdaGColumn, kPiQColumn};
constexpr std::int16_t kInputOrder[] = {1, 3, 2};
constexpr std::int16_t kResultOrder[] = {1, 2};
constexpr const char* kPowerTexts[] = {"P <= 1W", "P > 1W"};
constexpr ListColumn kInputCells[] = {{kLftStyle, " %-11.11s ", ChoiceTexts(kLfTransistorStyleItems)},
                                      DiscreteQualityCell(kLftQuality, " %-7.7s "),
                                      {kLftPower, " %-7.7s ", kPowerTexts}};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 6, " %-8.8s "}, kPiQCell};

constexpr auto kFields = Concat(StyleAndQualityFields(kLftStyle, kLftQuality),
                                std::array{ListField(IDC_LFT_POWER, kLftPower)});

}  // namespace

constexpr std::array<DialogItem, 6> kLfTransistorControls =
    Concat(StyleAndQualityControls(kLfTransistorStyleItems),
           std::array{DlgText(-1, "Power :"), DlgCombo(IDC_LFT_POWER, kPowerItems)});

CLfTransistorDlg::CLfTransistorDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemLfTransistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kLftStyle, kLftQuality, kLftPower});
  return GenericQualityRate(item, kLambdaG, RowOf(r[kLftStyle], r[kLftPower]), "Style", kDiscreteQuality,
                            r[kLftQuality], msg);
}

std::int16_t CheckItemLfTransistor(char**, std::uint8_t*) { return RC_DONE; }

constexpr FamilyView kLfTransistorView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
ZENPR19_LIST_OR_REAL_WORKERS(LfTransistor, kLfTransistorView, kInputCells, kResultCells);

}  // namespace zenpr19
