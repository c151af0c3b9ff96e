// Capacitors, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/capacitor.h"

#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/capacitor.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::kCapacitorStyleItems;

constexpr std::size_t kStyles = std::size(kCapacitorStyleItems) - 1;
static_assert(kStyles == 32);
constexpr const char* kQualityItems[] = {"---",      "D",       "C",       "S",       "B      ", "R      ",
                                         "P       ", "M       ", "L      ", "MIL    ", "LOWER "};
constexpr std::size_t kQualities = std::size(kQualityItems) - 1;

enum Style : std::uint8_t {
  kCM, kCMR, kCB, kCK, kCKR, kCC, kCCR, kCDR, kCSR, kCWR, kCL, kCLR, kCRL, kCU, kCUR, kCE,
  kCP, kCZ, kCZR, kCA, kCH, kCHR, kCQ, kCQR, kCFR, kCRH, kCY, kCYR, kCV, kCT, kPC, kCG,
};

// MIL-HDBK-217F N2, Appendix A: lambda_g of capacitors, failures per 10^6 hours x the row's
// divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB    GF    GM    NS    NU   AIC   AIF    AUC    AUF    ARW  SF    MF     ML     CL
    {{ 51,  610, 1300,  430, 1000,  950, 1200,  2500,  3000,  3200, 25, 1300,  3900, 35000}},  //  0 CP, CZ, CZR, CA, CH      10^5
    {{ 70,  840, 1800,  590, 1400, 1300, 1600,  3400,  4100,  4300, 35, 1800,  5400, 48000}},  //  1 CHR, CQ, CQR, CFR, CRH   10^5
    {{ 57,  880, 2200,  620, 1600, 1900, 2400,  6900,  8200,  6400, 29, 2200,  8000, 50000}},  //  2 CM, CMR, CB             10^5
    {{100, 1600, 3900, 1100, 2900, 3400, 4300, 12000, 15000, 11000, 51, 3900, 14000,  9000}},  //  3 CY, CYR                 10^5, CL 10^4
    {{170, 2600, 6400, 1800, 4800, 5700, 7100, 20000, 24000, 19000, 86, 6400, 24000, 15000}},  //  4 CK, CKR, CC, CCR        10^5, CL 10^4
    {{ 35,  530, 1300,  370,  980, 1200, 1400,  4100,  4900,  3800, 17, 1300,  4800, 30000}},  //  5 CDR                     10^4
    {{ 14,  170,  370,  120,  270,  260,  320,   680,   820,   870,  7,  370,  1100,  9600}},  //  6 CSR                     10^4
    {{140, 1600, 3600, 1100, 2700, 2500, 3100,  6600,  7900,  8400, 68, 3600, 10000,  9300}},  //  7 CWR                     10^6, CL 10^5
    {{ 22,  260,  570,  180,  420,  400,  500,  1100,  1300,  1300, 11,  570,  1700, 15000}},  //  8 CL, CLR, CRL            10^4
    {{130, 1900, 4700, 1400, 3600, 4200, 5200, 15000, 18000, 14000, 63, 4700, 17000, 11000}},  //  9 CU, CUR, CE             10^5, CL 10^4
    {{ 55,  660, 1400,  460, 1100, 1000, 1300,  2700,  3200,  3400, 27, 1400,  4200, 38000}},  // 10 CV                      10^4
    {{ 47,  730, 1800,  510, 1300, 1600, 2000,  5700,  6800,  5300, 24, 1800,  6600, 41000}},  // 11 PC                      10^4
    {{ 57,  870, 2100,  610, 1600, 1900, 2400,  6800,  8100,  6300, 28, 2100,  7900, 50000}},  // 12 CT                      10^7
    {{ 42,  500, 1100,  350,  820,  770,  970,  2000,  2400,  2600, 21, 1100,  3200, 29000}},  // 13 CG                      10^4
};
static_assert(std::size(kLambdaG) == 14);

// MIL-HDBK-217F N2, Appendix A: piQ of capacitors by D, C, S, B, R, P, M, L, MIL (Non-ER),
// LOWER (commercial), thousandths as in the part-stress table (the 16-bit code read them as
// hundredths, ten times the handbook's 0.001 ... 10).
constexpr std::int16_t kPiQ[] = {1, 10, 30, 30, 100, 300, 1000, 1500, 3000, 10000};
static_assert(std::size(kPiQ) == kQualities);
constexpr QualityRule kQuality = {kPiQ, 0.001f, "Quality"};

// The established-reliability styles, 0-based.
constexpr bool Established(std::uint8_t style) {
  switch (style) {
    case kCMR: case kCKR: case kCCR: case kCDR: case kCSR: case kCWR:
    case kCLR: case kCUR: case kCZR: case kCQR: case kCRH: case kCYR: return true;
    default: return false;
  }
}

// The row of a 0-based style; a style beyond the list takes row 0.
GenericRowRule RowOf(std::uint8_t style) {
  switch (style) {
    case kCM: case kCMR: case kCB: return {2, 5};
    case kCK: case kCKR: case kCC: case kCCR: return {4, 5, CL, 4};
    case kCDR: return {5, 4};
    case kCSR: return {6, 4};
    case kCWR: return {7, 6, CL, 5};
    case kCL: case kCLR: case kCRL: return {8, 4};
    case kCU: case kCUR: case kCE: return {9, 5, CL, 4};
    case kCHR: case kCQ: case kCQR: case kCFR: case kCRH: return {1, 5};
    case kCY: case kCYR: return {3, 5, CL, 4};
    case kCV: return {10, 4};
    case kCT: return {12, 7};
    case kPC: return {11, 4};
    case kCG: return {13, 4};
    default: return {0, 5};  // CP, CZ, CZR, CA, CH and the rest
  }
}

constexpr ColumnDesc kInputColumns[] = {{" Style ", 7}, {"  Qual ", 7}};
constexpr ColumnDesc kResultColumns[] = {{"     Lg    ", 11}, {"  PI  q  ", 9}};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 9, 5, " %-9.9s "}, {kFactorFirst, 7, 2, " %-7.7s "}};

constexpr ListColumn kInputCells[] = {{kCapStyle, " %-5.5s ", ChoiceTexts(kCapacitorStyleItems)},
                                      {kCapQuality, " %-5.5s ", ChoiceTexts(kQualityItems)}};

constexpr CountField kFields[] = {ListField(IDC_TYPE, kCapStyle), ListField(IDC_CAP_QUALITY, kCapQuality)};

}  // namespace

constexpr std::array<DialogItem, 4> kCapacitorControls = {{
    DlgText(-1, "Style :"), DlgCombo(IDC_TYPE, kCapacitorStyleItems),
    DlgText(-1, "Quality:"), DlgCombo(IDC_CAP_QUALITY, kQualityItems),
}};

CCapacitorDlg::CCapacitorDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemCapacitor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kCapStyle, kCapQuality});
  return GenericQualityRate(item, kLambdaG, RowOf(r[kCapStyle]), "Style", kQuality, r[kCapQuality], msg);
}

std::int16_t CheckItemCapacitor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t style = r[kCapStyle];
  if (style == 0 || style > kStyles) {
    AppendMessage(msg, " Wrong style\n");
    return RC_MESSAGES;
  }
  return CheckQualityLevel(msg, Established(static_cast<std::uint8_t>(style - 1)), r[kCapQuality], kQualities,
                           " Quality level must be <D>,<C>,<S>,<B>,<R>,<P>,<M> or <L>\n",
                           " Quality level must be <MIL> or <LOWER>\n");
}

constexpr FamilyView kCapacitorView = {kInputColumns, kResultColumns, kOrder, kOrder};
ZENPR19_LIST_OR_REAL_WORKERS(Capacitor, kCapacitorView, kInputCells, kResultCells);

}  // namespace zenpr19
