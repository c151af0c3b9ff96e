// High-frequency diodes, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/hf_diode.h"

#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/discrete.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/high_frequency_diode.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::kHfDiodeStyleItems;


enum Style : std::uint8_t { kImpatt, kGunn, kTunnel, kPin, kSchottky, kVaractor, kStepRecovery };
enum Quality : std::uint8_t { kJantxv, kJantx, kJan, kLower, kPlastic };

// MIL-HDBK-217F N2, Appendix A: lambda_g of high-frequency diodes, failures per 10^6 hours x
// the row's divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB   GF   GM   NS    NU   AIC   AIF   AUC   AUF   ARW  SF    MF    ML     CL
    {{ 86, 280, 890, 560, 2000, 1100, 1400, 3600, 6200, 4400, 43, 1600, 6700, 35000}},  // 0 SI IMPATT             10^2
    {{ 31,  76, 210, 150,  460,  200,  250,  450,  760,  790, 16,  370, 1200,  9400}},  // 1 Gunn, bulk effect     10^2
    {{ 40,  96, 270, 190,  580,  250,  320,  570,  970, 1000, 20,  480, 1500, 12000}},  // 2 tunnel and back       10^4
    {{ 28,  68, 190, 140,  410,  180,  220,  400,  690,  710, 14,  340, 1100,  8500}},  // 3 PIN                   10^3
    {{ 47, 110, 310, 230,  680,  300,  370,  670, 1100, 1200, 23,  560, 1800, 14000}},  // 4 Schottky, point contact 10^3 (CL: the 16-bit table had 1400)
    {{120, 260, 720, 520, 1600,  690,  860, 1500, 2600, 2800, 54, 1300, 4100, 33000}},  // 5 varactor, step recovery 10^4
};
static_assert(std::size(kLambdaG) == 6);

// MIL-HDBK-217F N2, Appendix A: piQ of high-frequency diodes by JANTXV, JANTX, JAN, LOWER,
// PLASTIC, tenths; Schottky barrier and point contact diodes have their own.
constexpr std::int16_t kPiQ[] = {5, 10, 50, 250, 500};
constexpr std::int16_t kSchottkyPiQ[] = {5, 10, 18, 25, 0};
constexpr QualityRule kQuality = {kPiQ, 0.1f, "Quality"};
constexpr QualityRule kSchottkyQuality = {kSchottkyPiQ, 0.1f, "Quality"};

// The row is the 0-based style but for step recovery diodes; a style past the list has no row.
GenericRowRule RowOf(std::uint8_t style) {
  switch (style) {
    case kTunnel: case kVaractor: return {style, 4};
    case kStepRecovery: return {kVaractor, 4};
    case kPin: case kSchottky: return {style, 3};
    default: return {style, 2};  // SI IMPATT, Gunn and the rest
  }
}

constexpr ColumnDesc kInputColumns[] = {{"               Style              ", 34}, {"  Qual   ", 9}};
constexpr ColumnDesc kResultColumns[] = {{"   Lg     ", 10}, kPiQColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr ListColumn kInputCells[] = {{kHfdStyle, " %-32.32s ", ChoiceTexts(kHfDiodeStyleItems)},
                                      DiscreteQualityCell(kHfdQuality, " %-7.7s ")};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 4, " %-8.8s "}, kPiQCell};

constexpr auto kFields = StyleAndQualityFields(kHfdStyle, kHfdQuality);

}  // namespace

constexpr std::array<DialogItem, 4> kHfDiodeControls = StyleAndQualityControls(kHfDiodeStyleItems);

CHfDiodeDlg::CHfDiodeDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemHfDiode(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kHfdStyle, kHfdQuality});
  const std::uint8_t style = r[kHfdStyle];
  return GenericQualityRate(item, kLambdaG, RowOf(style), "Style", style == kSchottky ? kSchottkyQuality : kQuality,
                            r[kHfdQuality], msg);
}

std::int16_t CheckItemHfDiode(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  if (r[kHfdStyle] == kSchottky + 1 && r[kHfdQuality] == kPlastic + 1) {
    AppendMessage(msg, " This Quality level not applicable for this style\n");
    return RC_MESSAGES;
  }
  return RC_DONE;
}

constexpr FamilyView kHfDiodeView = {kInputColumns, kResultColumns, kOrder, kOrder};
ZENPR19_LIST_OR_REAL_WORKERS(HfDiode, kHfDiodeView, kInputCells, kResultCells);

}  // namespace zenpr19
