// Optoelectronic devices, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/optoelectronic.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/discrete.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/optoelectronic.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::kOptoStyleItems;


enum Style : std::uint8_t {
  kLed, kIred, kPhototransistor, kPhotodiode,
  kFirstIsolator,                           // single and dual isolators, styles 5..12
  kLastIsolator = kFirstIsolator + 7,
  kLedDisplay, kDiodeArrayDisplay,
};

// MIL-HDBK-217F N2, Appendix A: lambda_g of optoelectronic devices, failures per 10^6 hours x
// the row's divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//   GB   GF   GM   NS    NU  AIC  AIF  AUC  AUF   ARW  SF   MF    ML     CL
    {{11,  29, 130,  74,  200,  84, 130, 170, 230,  360, 57, 150,  510,  6600}},  // 0 phototransistor, photodiode 10^3, SF 10^4
    {{27,  70, 310, 170,  470, 200, 300, 420, 560,  850, 13, 350, 1200, 16000}},  // 1 isolators                   10^3
    {{47, 120, 560, 310,  840, 350, 530, 740, 980, 1500, 24, 630, 2100, 28000}},  // 2 LED, IRED                   10^5
    {{62, 160, 730, 400, 1100, 460, 690, 960, 1300, 2000, 31, 820, 2800, 36000}},  // 3 displays                   10^4
};
static_assert(std::size(kLambdaG) == 4);

// The row of a 0-based style; a style past the list takes row 0 over 10^4.
GenericRowRule RowOf(std::uint8_t style) {
  if (style == kLed || style == kIred) return {2, 5};
  if (style == kPhototransistor || style == kPhotodiode) return {0, 3, SF, 4};
  if (style >= kFirstIsolator && style <= kLastIsolator) return {1, 3};
  if (style == kLedDisplay || style == kDiodeArrayDisplay) return {3, 4};
  return {0, 4};
}

constexpr ColumnDesc kInputColumns[] = {{"              Style              ", 33}, {"  Qual   ", 9}};
constexpr ColumnDesc kResultColumns[] = {kLambdaGColumn, kPiQColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr ListColumn kInputCells[] = {{kOptStyle, " %-31.31s ", ChoiceTexts(kOptoStyleItems)},
                                      DiscreteQualityCell(kOptQuality, " %-7.7s ")};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 5, " %-8.8s "}, kPiQCell};

constexpr auto kFields = StyleAndQualityFields(kOptStyle, kOptQuality);

}  // namespace

constexpr std::array<DialogItem, 4> kOptoelectronicControls = StyleAndQualityControls(kOptoStyleItems);

COptoelectronicDlg::COptoelectronicDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemOptoelectronic(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kOptStyle, kOptQuality});
  return GenericQualityRate(item, kLambdaG, RowOf(r[kOptStyle]), "Style", kDiscreteQuality, r[kOptQuality], msg);
}

std::int16_t CheckItemOptoelectronic(char**, std::uint8_t*) { return RC_DONE; }

constexpr FamilyView kOptoelectronicView = {kInputColumns, kResultColumns, kOrder, kOrder};
ZENPR19_LIST_OR_REAL_WORKERS(Optoelectronic, kOptoelectronicView, kInputCells, kResultCells);

}  // namespace zenpr19
