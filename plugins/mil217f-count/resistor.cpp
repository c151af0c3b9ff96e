// Fixed resistors, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/resistor.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;

constexpr const char* kStyleItems[] = {
    "---",   "RC   ", "RCR  ", "RZ   ", "RBR  ", "RB   ", "RD   ", "RE   ", "RE60 ", "RE65 ", "RE70 ", "RE75 ",
    "RE77 ", "RE80 ", "RER  ", "RER40", "RER45", "RER50", "RER60", "RER65", "RER70", "RER75", "RL   ", "RLR  ",
    "RN   ", "RNR  ", "RW   ", "RW10 ", "RW11 ", "RW12 ", "RW13 ", "RW14 ", "RW15 ", "RW16 ", "RW20 ", "RW21 ",
    "RW22 ", "RW23 ", "RW24 ", "RW29 ", "RW30 ", "RW31 ", "RW32 ", "RW33 ", "RW34 ", "RW35 ", "RW36 ", "RW37 ",
    "RW38 ", "RW39 ", "RW47 ", "RW55 ", "RW56 ", "RW67 ", "RW68 ", "RW69 ", "RW70 ", "RW74 ", "RW78 ", "RW79 ",
    "RW80 ", "RW81 ", "RWR  ", "RWR71", "RWR74", "RWR78", "RWR80", "RWR81", "RWR82", "RWR84", "RWR89", "RTH  ",
    "RTH06", "RTH08", "RTH10", "RTH12", "RTH14", "RTH16", "RTH18", "RTH20", "RTH22", "RTH24", "RTH26", "RTH28",
    "RTH30", "RTH32", "RTH34", "RTH36", "RTH38", "RTH39", "RTH40", "RTH42", "RNC  ", "RNN ",  "RM"};
constexpr std::size_t kStyles = std::size(kStyleItems) - 1;
static_assert(kStyles == 94);
constexpr const char* kQualityItems[] = {"---", "S", "R", "P", "M", "MIL", "LOWER"};
constexpr std::size_t kQualities = std::size(kQualityItems) - 1;

// The established-reliability styles, by 1-based style: RCR, RBR, RER to RER75, RLR, RNR,
// RWR to RWR89, RNC, RNN, RM.
constexpr std::array<bool, kStyles + 1> kEstablished = [] {
  std::array<bool, kStyles + 1> er{};
  for (std::size_t s : {2, 4, 23, 25, 92, 93, 94}) er[s] = true;
  for (std::size_t s = 14; s <= 21; ++s) er[s] = true;
  for (std::size_t s = 62; s <= 70; ++s) er[s] = true;
  return er;
}();

// MIL-HDBK-217F N2, Appendix A: lambda_g of fixed resistors, failures per 10^6 hours x the
// row's divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB   GF    GM    NS     NU   AIC   AIF    AUC    AUF    ARW  SF    MF     ML     CL
    {{22, 110,  510,  340,  1300,  710,  910,  1700,  2300,  2500, 11, 1200,  3400, 49000}},  // 0 RC, RCR         10^4
    {{37, 160,  700,  500,  1800,  800, 1100,  1600,  2200,  2900, 18, 1600,  4000,  7000}},  // 1 RL, RN, RNC..RM 10^4, CL 10^3
    {{100, 410, 1600, 1200,  4300, 1800, 2400,  3200,  4400,  6500, 51, 3800,  8900, 18000}},  // 2 RD              10^4, CL 10^3
    {{160, 840, 3800, 2500, 10000, 5300, 6800, 12000, 17000, 19000, 82, 8800, 26000, 36000}},  // 3 RZ              10^5, CL 10^4
    {{24, 100,  440,  310,  1100,  540,  690,  1100,  1500,  1900, 12, 1000,  2600, 45000}},  // 4 RBR, RB         10^4
    {{85, 380, 1600, 1100,  4100, 1900, 2500,  3800,  5200,  6800, 43, 3600,  9400, 16000}},  // 5 RW to RWR89     10^4, CL 10^3
    {{16,  70,  290,  210,   770,  360,  460,   710,   980,  1300,  8,  680,  1800, 30000}},  // 6 RE to RER75     10^3
    {{14,  58,  230,  170,   610,  260,  330,   450,   620,   910,  7,  540,  1300, 25000}},  // 7 RTH to RTH42    10^4
};
static_assert(std::size(kLambdaG) == 8);

// MIL-HDBK-217F N2, Appendix A: piQ of fixed resistors by S, R, P, M, MIL, LOWER, hundredths.
constexpr std::int16_t kPiQ[] = {3, 10, 30, 100, 300, 1000};
static_assert(std::size(kPiQ) == kQualities);
constexpr QualityRule kQuality = {kPiQ, 0.01f, "Quality"};

// The row of a 0-based style; a style beyond the list takes row 0.
GenericRowRule RowOf(std::uint8_t style) {
  const unsigned s = style + 1u;  // the 1-based numbers of the list
  if (s == 3) return {3, 5, CL, 4};                                  // RZ
  if (s == 4 || s == 5) return {4, 4};                               // RBR, RB
  if (s == 6) return {2, 4, CL, 3};                                  // RD
  if (s >= 7 && s <= 21) return {6, 3};                              // RE to RER75
  if ((s >= 22 && s <= 25) || (s >= 92 && s <= 94)) return {1, 4, CL, 3};  // RL, RLR, RN, RNR; RNC, RNN, RM
  if (s >= 26 && s <= 70) return {5, 4, CL, 3};                      // RW to RWR89
  if (s >= 71 && s <= 91) return {7, 4};                             // RTH to RTH42
  return {0, 4};                                                     // RC, RCR and the rest
}

constexpr ColumnDesc kInputColumns[] = {{" Style ", 7}, {" Qual  ", 7}};
constexpr ColumnDesc kResultColumns[] = {kLambdaGColumn, kPiQColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 5, " %-8.8s "}, kPiQCell};

constexpr ListColumn kInputCells[] = {{kResStyle, " %-5.5s ", ChoiceTexts(kStyleItems)},
                                      {kResQuality, " %-5.5s ", ChoiceTexts(kQualityItems)}};

constexpr CountField kFields[] = {ListField(IDC_TYPE, kResStyle), ListField(IDC_RES_QUALITY, kResQuality)};

}  // namespace

constexpr std::array<DialogItem, 4> kResistorControls = {{DlgText(-1, "Style of resistor:"), DlgCombo(IDC_TYPE, kStyleItems),
                                                          DlgText(-1, "Quality:"), DlgCombo(IDC_RES_QUALITY, kQualityItems)}};

CResistorDlg::CResistorDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemResistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kResStyle, kResQuality});
  return GenericQualityRate(item, kLambdaG, RowOf(r[kResStyle]), "Style of resistor", kQuality, r[kResQuality], msg);
}

std::int16_t CheckItemResistor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t style = r[kResStyle];
  return CheckQualityLevel(msg, style <= kStyles && kEstablished[style], r[kResQuality], kQualities,
                           " Quality level must be <S> or <R> or <P> or <M>\n",
                           " Quality level must be <MIL> or <Lower>\n");
}

constexpr FamilyView kResistorView = {kInputColumns, kResultColumns, kOrder, kOrder};
ZENPR19_LIST_OR_REAL_WORKERS(Resistor, kResistorView, kInputCells, kResultCells);

}  // namespace zenpr19
