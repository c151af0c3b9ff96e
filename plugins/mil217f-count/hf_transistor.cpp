// High-frequency transistors, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/hf_transistor.h"

#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/discrete.h"
#include "plugins/mil217f-count/field_tables.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;

constexpr const char* kStyleItems[] = {"---",
                                       "LOW NOISE RF TRANSISTOR         ",
                                       "POWER MICROWAVE RF TRANSISTOR   ",
                                       "GaAs POWER FET                  ",
                                       "GaAs FET                        ",
                                       "RF SI FET MOSFET                ",
                                       "RF SI FET JFET                  "};

enum Style : std::uint8_t { kLowNoise, kPowerMicrowave, kGaAsPowerFet, kGaAsFet, kRfMosfet, kRfJfet };
constexpr std::uint8_t kPlastic = 5;  // 1-based quality

// MIL-HDBK-217F N2, Appendix A: lambda_g of high-frequency transistors, failures per 10^6
// hours x the row's divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB   GF    GM    NS    NU   AIC   AIF   AUC   AUF   ARW  SF    MF     ML     CL
    {{ 99, 240,  640,  470, 1400,  610,  760, 1300, 2300, 2400, 49, 1200,  3600, 30000}},  // 0 RF silicon FETs      10^3
    {{170, 510, 1500, 1000, 3400, 1800, 2300, 5400, 9200, 7200, 83, 2800, 11000, 63000}},  // 1 GaAs FET             10^3
    {{ 42, 130,  390,  250,  850,  450,  560, 1300, 2300, 1800, 21,  690,  2700, 16000}},  // 2 GaAs power FET       10^2
    {{ 94, 230,  630,  460, 1400,  600,  750, 1300, 2300, 2400, 47, 1100,  3600, 28000}},  // 3 low noise RF         10^3
    {{ 45,  91,  230,  180,  500,  180,  230,  320,  550,  730, 23,  410,  1100, 11000}},  // 4 power microwave RF   10^3
};
static_assert(std::size(kLambdaG) == 5);

// MIL-HDBK-217F N2, Appendix A: piQ of high-frequency transistors by JANTXV, JANTX, JAN, LOWER,
// PLASTIC, tenths.
constexpr std::int16_t kPiQ[] = {5, 10, 20, 50, 0};
constexpr QualityRule kQuality = {kPiQ, 0.1f, "Quality"};

// The row of a 0-based style; a style past the list takes row 0.
GenericRowRule RowOf(std::uint8_t style) {
  switch (style) {
    case kLowNoise: return {3, 3};
    case kPowerMicrowave: return {4, 3};
    case kGaAsPowerFet: return {2, 2};
    case kGaAsFet: return {1, 3};
    default: return {0, 3};  // the RF silicon FETs and the rest
  }
}

constexpr ColumnDesc kInputColumns[] = {{"             Style             ", 31}, {"  Qual  ", 8}};
constexpr ColumnDesc kResultColumns[] = {kLambdaGColumn, kPiQColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr ListColumn kInputCells[] = {{kHftStyle, " %-29.29s ", ChoiceTexts(kStyleItems)},
                                      DiscreteQualityCell(kHftQuality, " %-6.6s ")};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 3, " %-8.8s "}, kPiQCell};

constexpr auto kFields = StyleAndQualityFields(kHftStyle, kHftQuality);

}  // namespace

constexpr std::array<DialogItem, 4> kHfTransistorControls = StyleAndQualityControls(kStyleItems);

CHfTransistorDlg::CHfTransistorDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemHfTransistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kHftStyle, kHftQuality});
  return GenericQualityRate(item, kLambdaG, RowOf(r[kHftStyle]), "Style", kQuality, r[kHftQuality], msg);
}

std::int16_t CheckItemHfTransistor(char** msg, std::uint8_t* item) {
  if (item[kItemResolved + kHftQuality] == kPlastic) {
    AppendMessage(msg, " Invalid quality\n");
    return RC_MESSAGES;
  }
  return RC_DONE;
}

constexpr FamilyView kHfTransistorView = {kInputColumns, kResultColumns, kOrder, kOrder};
ZENPR19_LIST_OR_REAL_WORKERS(HfTransistor, kHfTransistorView, kInputCells, kResultCells);

}  // namespace zenpr19
