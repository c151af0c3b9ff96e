// Inductive devices, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/inductive.h"

#include <span>

#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/inductive.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::kInductiveTypeItems;
using zenpr20::kInductiveTypeTexts;

constexpr const char* kTransformerQualityItems[] = {"---", "MIL-SPEC", "Non-MIL"};
constexpr const char* kCoilQualityItems[] = {"---", "ER", "MIL-SPEC", "Non-MIL"};

enum Type : std::uint8_t { kFlyback, kAudio, kLowPowerPulse, kHighPower, kHighPowerPulse, kRf, kFixedCoil, kVariableCoil };
constexpr std::uint8_t kTransformers = kRf + 1;  // Types 1..6 (1-based) are transformers

// MIL-HDBK-217F N2, Appendix A: lambda_g of inductive devices, failures per 10^6 hours x the
// row's divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB    GF    GM   NS    NU   AIC   AIF   AUC   AUF   ARW  SF     MF    ML     CL
    {{ 61,  420,  900, 350, 1200,  510,  670,  700,  900, 2000, 31,   970, 2900, 43000}},  // 0 low power pulse  10^5 (others 10^4)
    {{ 58,  400,  850, 330, 1100,  480,  640,  660,  850, 1900, 29,   920, 2700, 40000}},  // 1 flyback          10^4
    {{150, 1000, 2200, 860, 2900, 1200, 1700, 1700, 2200, 5000, 75,  2400, 7000, 10000}},  // 2 audio            10^4, CL 10^3 (MF: the 16-bit table had 24000)
    {{ 53,  360,  770, 300, 1000,  440,  580,  600,  770, 1700, 26,   830, 2500, 37000}},  // 3 high power (pulse) 10^3
    {{ 14,   96,  200,  80,  270,  120,  150,  160,  210,  460,  7,   220,  650,  9700}},  // 4 RF               10^2 (SF: the 16-bit table had 70)
    {{ 32,  220,  470, 180,  630,  270,  360,  370,  470, 1100, 16,   510, 1500, 22000}},  // 5 fixed coil       10^6 (SF: the 16-bit table had 20)
    {{  5,   37,   79,  31,  100,   44,   59,   61,   79,  180,  3,    85,  250,  3700}},  // 6 variable coil    10^5
};
static_assert(std::size(kLambdaG) == 7);

// MIL-HDBK-217F N2, 11.1, 11.2 and Appendix A: piQ of transformers by MIL-SPEC, Non-MIL and
// of coils by ER, MIL-SPEC, Non-MIL, hundredths (the 16-bit code had one list for both, 0.25,
// 1.0, 10, and gave a transformer the first two).
constexpr std::int16_t kTransformerPiQ[] = {100, 300};
constexpr std::int16_t kCoilPiQ[] = {25, 100, 300};
static_assert(std::size(kTransformerPiQ) == std::size(kTransformerQualityItems) - 1);
static_assert(std::size(kCoilPiQ) == std::size(kCoilQualityItems) - 1);
constexpr QualityRule kTransformerQuality = {kTransformerPiQ, 0.01f, "Quality"};
constexpr QualityRule kCoilQuality = {kCoilPiQ, 0.01f, "Quality"};

GenericRowRule RowOf(std::uint8_t type) {
  switch (type) {
    case kFlyback: return {1, 4};
    case kAudio: return {2, 4, CL, 3};
    case kLowPowerPulse: return {0, 5};
    case kHighPower: case kHighPowerPulse: return {3, 3};
    case kRf: return {4, 2};
    case kFixedCoil: return {5, 6};
    case kVariableCoil: return {6, 5};
    default: return {0, 4};
  }
}

constexpr ColumnDesc kInputColumns[] = {{"        Family type           ", 30}, {"   Qual   ", 10}};
constexpr ColumnDesc kResultColumns[] = {kLambdaGColumn, kPiQColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 5, " %-8.8s "}, kPiQCell};

// The input view's quality: of a transformer up to Type 6, of a coil above.
constexpr ListColumn kTransformerCells[] = {{kIndType, " %-28.28s ", kInductiveTypeTexts},
                                            {kIndTransformerQuality, " %-8.8s ", ChoiceTexts(kTransformerQualityItems)}};
constexpr ListColumn kCoilCells[] = {{kIndType, " %-28.28s ", kInductiveTypeTexts},
                                     {kIndCoilQuality, " %-8.8s ", ChoiceTexts(kCoilQualityItems)}};

constexpr CountField kFields[] = {ListField(IDC_TYPE, kIndType),
                                  ListField(IDC_IND_TRANSFORMER_QUALITY, kIndTransformerQuality),
                                  ListField(IDC_IND_COIL_QUALITY, kIndCoilQuality)};

}  // namespace

constexpr std::array<DialogItem, 8> kInductiveControls = {{
    DlgText(-1, "Type:"), DlgCombo(IDC_TYPE, kInductiveTypeItems),
    DlgText(-1, "TRANSFORMERS"), DlgText(-1, "Quality:"), DlgCombo(IDC_IND_TRANSFORMER_QUALITY, kTransformerQualityItems),
    DlgText(-1, "COILS"), DlgText(-1, "Quality:"), DlgCombo(IDC_IND_COIL_QUALITY, kCoilQualityItems),
}};

CInductiveDlg::CInductiveDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemInductive(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kIndType, kIndTransformerQuality, kIndCoilQuality});
  const std::uint8_t type = r[kIndType];
  // A Type past the list takes a coil's quality, as the check treats it.
  const bool transformer = type < kTransformers;
  return GenericQualityRate(item, kLambdaG, RowOf(type), "Type", transformer ? kTransformerQuality : kCoilQuality,
                            r[transformer ? kIndTransformerQuality : kIndCoilQuality], msg);
}

std::int16_t CheckItemInductive(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t type = r[kIndType];
  if (type >= 1 && type <= kTransformers) {
    const std::uint8_t quality = r[kIndTransformerQuality];
    if (quality >= 1 && quality <= 2) return RC_DONE;
    AppendMessage(msg, " Quality level must be <Mil-Spec> or <Lower>\n");
    return RC_MESSAGES;
  }
  std::int16_t rc = RC_DONE;
  const std::uint8_t quality = r[kIndCoilQuality];
  if (quality < 1 || quality > 3) {
    AppendMessage(msg, " Quality level must be <ER>,<Mil> or <Lower>\n");
    rc = RC_MESSAGES;
  }
  if (type == kVariableCoil + 1 && quality == 1) {
    AppendMessage(msg, " Quality level must be <Mil> or <Lower>\n");
    rc = RC_MESSAGES;
  }
  return rc;
}

std::int16_t GetFieldInductive(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  const bool transformer = item[kItemEntered + kIndType] <= kTransformers;  // "---" too
  ListOrRealCell(transformer ? std::span(kTransformerCells) : std::span(kCoilCells), kResultCells, mode, column,
                 item, buffer);
  return 0;
}

constexpr FamilyView kInductiveView = {kInputColumns, kResultColumns, kOrder, kOrder};
ZENPR19_WORKERS(Inductive, kInductiveView);

}  // namespace zenpr19
