// Switches, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/switch.h"

#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/switch.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;
using zenpr20::kSwitchTypeItems;


// The Types by their 1-based numbers.
enum Type : std::uint8_t { kCentrifugal = 1, kDip, kLimit, kLiquidLevel, kMicrowave, kPressure, kPushbutton, kReed,
                           kRocker, kRotary, kSensitive, kThermal, kThumbwheel, kToggle };

// MIL-HDBK-217F N2, Appendix A: lambda_g of switches, failures per 10^6 hours x the row's
// divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB   GF    GM    NS    NU   AIC   AIF   AUC   AUF   ARW  SF    MF     ML     CL
    {{ 12,  36,  220,   96,  350,  120,  220,  160,  260,  550,  6,  300,   800, 14000}},  // 0 DIP             10^5
    {{ 43, 130,  770,  340, 1200,  430,  770,  560,  950, 2000, 22, 1100,  2900, 52000}},  // 1 limit           10^1
    {{170, 510, 3100, 1400, 4900, 1700, 3100, 2200, 3700, 7800, 85, 4300, 11000, 20000}},  // 2 microwave       10^2, CL 10^1
    {{ 10,  30,  180,   80,  290,  100,  180,  130,  220,  460,  5,  250,   670, 12000}},  // 3 pushbutton, toggle 10^2; reed 10^4
    {{ 23,  69,  410,  180,  670,  230,  410,  300,  510, 1100, 12,  570,  1500, 28000}},  // 4 rocker          10^3
    {{110, 330, 2000,  880, 3200, 1100, 2000, 1400, 2400, 5100, 55, 2800,  7400, 13000}},  // 5 rotary          10^3, CL 10^2
    {{ 49, 150,  880,  390, 1400,  490,  880,  640, 1100, 2300, 25, 1200,  3300, 59000}},  // 6 sensitive       10^2
    {{ 31,  93,  560,  250,  900,  310,  560,  400,  680, 1400, 15,  770,  2100, 37000}},  // 7 thermal         10^3
    {{ 18,  54,  320,  140,  520,  180,  320,  230,  400,  830,  9,  450,  1200, 22000}},  // 8 thumbwheel      10^2
};
static_assert(std::size(kLambdaG) == 9);

// MIL-HDBK-217F N2, Appendix A: piQ of switches, any quality but Non-MIL and Non-MIL, tenths.
constexpr std::int16_t kPiQ[] = {10, 20};
constexpr QualityRule kQuality = {kPiQ, 0.1f, "Quality"};

// The row of a 0-based Type; the Types the method does not rate and any other take row 0 over
// 10^2.
GenericRowRule RowOf(std::uint8_t type) {
  switch (type + 1u) {
    case kDip: return {0, 5};
    case kLimit: return {1, 1};
    case kMicrowave: return {2, 2, CL, 1};
    case kPushbutton: case kToggle: return {3, 2};
    case kReed: return {3, 4};
    case kRocker: return {4, 3};
    case kRotary: return {5, 3, CL, 2};
    case kSensitive: return {6, 2};
    case kThermal: return {7, 3};
    case kThumbwheel: return {8, 2};
    default: return {0, 2};
  }
}

constexpr zenpr20::ColumnDesc kInputColumns[] = {{"         Type           ", 24}, kQualColumn};
constexpr zenpr20::ColumnDesc kResultColumns[] = {kLambdaGColumn, {"  PI   q  ", 10}};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kOrder, kOrder};
constexpr ListColumn kInputCells[] = {{kSwType, " %-22.22s ", ChoiceTexts(kSwitchTypeItems)},
                                      MilSpecCell(kSwQuality)};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 4, " %-8.8s "}, {kFactorFirst, 8, 5, " %-8.8s "}};

constexpr CountField kFields[] = {ListField(IDC_TYPE, kSwType), ListField(IDC_SW_QUALITY, kSwQuality)};

}  // namespace

constexpr std::array<DialogItem, 4> kSwitchControls = {{
    DlgText(-1, "Type of switch :"), DlgCombo(IDC_TYPE, kSwitchTypeItems),
    DlgText(-1, "Quality:"), DlgCombo(IDC_SW_QUALITY, kMilSpecItems),
}};

CSwitchDlg::CSwitchDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemSwitch(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kSwType, kSwQuality});
  const std::uint8_t quality = r[kSwQuality] == 1 ? 1 : 0;  // Non-MIL 2.0, anything else 1.0
  return GenericQualityRate(item, kLambdaG, RowOf(r[kSwType]), "Type of switch", kQuality, quality, msg);
}

std::int16_t CheckItemSwitch(char** msg, std::uint8_t* item) {
  const std::uint8_t type = item[kItemResolved + kSwType];
  if (type == kCentrifugal || type == kLiquidLevel || type == kPressure) {
    AppendMessage(msg, "%s", kNotValidForThisMethod);
    return RC_MESSAGES;
  }
  return RC_DONE;
}

ZENPR19_LIST_OR_REAL_WORKERS(Switch, kView, kInputCells, kResultCells);

}  // namespace zenpr19
