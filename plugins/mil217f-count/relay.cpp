// Relays, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/relay.h"

#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/relay.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;

// The Type list of the relay dialogs.
constexpr auto& kTypeItems = zenpr20::kRelayTypeItems;
constexpr std::size_t kTypes = std::size(kTypeItems) - 1;
static_assert(kTypes == 40);
constexpr const char* kQualityItems[] = {"---", "ER", "MIL-SPEC", "Non-MIL"};

// The view's texts: the list's, but for the last three.
constexpr std::array<const char*, kTypes> kTypeTexts = [] {
  std::array<const char*, kTypes> t{};
  for (std::size_t i = 0; i < kTypes; ++i) t[i] = kTypeItems[i + 1];
  t[37] = "SOLID_STATE";
  t[38] = "HYBRID_TDR";
  t[39] = "SOLID_STATE_TDR";
  return t;
}();

// The Types by their 1-based numbers; 1..37 are mechanical, 38..40 solid state and time delay.
enum Type : std::uint8_t { kDryReed = 2, kGeneralPurposeBalanced = 8, kSensitiveBalanced = 14, kVibratingDryReed = 17,
                           kHighDryReed = 20, kThermalTimeDelay = 21, kLatchingMagneticReed = 23,
                           kLatchingBalanced = 25, kContactorSolenoid = 37, kSolidState = 38, kSolidStateTdr = 40 };

// Whether the parts-count method rates a 1-based Type.
bool Rated(std::uint8_t type) {
  switch (type) {
    case kDryReed: case kGeneralPurposeBalanced: case kSensitiveBalanced: case kVibratingDryReed:
    case kHighDryReed: case kThermalTimeDelay: case kLatchingMagneticReed: case kLatchingBalanced:
      return true;
    default: return type >= kContactorSolenoid && type <= kSolidStateTdr;
  }
}

// MIL-HDBK-217F N2, Appendix A: lambda_g of relays, failures per 10^6 hours x 10^3; 0 = not used
// in that environment.
constexpr GenericRow kLambdaG[] = {
//    GB   GF    GM   NS    NU   AIC   AIF   AUC   AUF   ARW  SF    MF     ML     CL
    {{49, 120, 1000, 500, 1900,  600,  770, 1300, 1400, 3900, 25, 1700,  5700,     0}},  // 0 mechanical, the others
    {{99, 250, 2100, 990, 3700, 1200, 1500, 2500, 2800, 7900, 49, 3500, 11000,     0}},  // 1 sensitive balanced, thermal
    {{59, 150, 1200, 600, 2200,  720,  930, 1500, 1700, 4400, 30, 2100,  6800,     0}},  // 2 reed relays (ARW: the 16-bit table had 7900)
    {{29,  87,  350, 170,  490,  350,  550,  610,  930,  670, 12,  350,   960, 17000}},  // 3 solid state, time delay
};

// MIL-HDBK-217F N2, Appendix A: piQ of mechanical relays by ER, MIL-SPEC, Non-MIL, and of solid
// state and time delay relays by any quality but Non-MIL and Non-MIL, tenths.
constexpr std::int16_t kMechanicalPiQ[] = {6, 15, 29};
static_assert(std::size(kMechanicalPiQ) == std::size(kQualityItems) - 1);
constexpr std::int16_t kSolidStatePiQ[] = {10, 19};
constexpr QualityRule kMechanicalQuality = {kMechanicalPiQ, 0.1f, "Quality"};
constexpr QualityRule kSolidStateQuality = {kSolidStatePiQ, 0.1f, "Quality"};

std::size_t RowOf(std::uint8_t type) {
  switch (type + 1u) {
    case kSensitiveBalanced: case kThermalTimeDelay: return 1;
    case kDryReed: case kVibratingDryReed: case kHighDryReed: case kLatchingMagneticReed: return 2;
    default: return type + 1u >= kSolidState && type + 1u <= kSolidStateTdr ? 3 : 0;
  }
}

constexpr zenpr20::ColumnDesc kInputColumns[] = {{"     Application / Construction    ", 35}, kQualColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr FamilyView kView = {kInputColumns, kLambdaGPiQColumns, kOrder, kLambdaGPiQOrder};
constexpr ListColumn kInputCells[] = {{kRlyType, " %-33.33s ", kTypeTexts},
                                      {kRlyQuality, kQualFormat, ChoiceTexts(kQualityItems)}};

constexpr CountField kFields[] = {ListField(IDC_TYPE, kRlyType), ListField(IDC_RLY_QUALITY, kRlyQuality)};

}  // namespace

constexpr std::array<DialogItem, 4> kRelayControls = {{DlgText(-1, " Apllication and construction :"),
                                                       DlgCombo(IDC_TYPE, kTypeItems), DlgText(-1, "Quality:"),
                                                       DlgCombo(IDC_RLY_QUALITY, kQualityItems)}};

CRelayDlg::CRelayDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemRelay(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kRlyType, kRlyQuality});
  const std::uint8_t type = r[kRlyType];
  const std::uint8_t quality = r[kRlyQuality];
  // A Type not chosen counts with the solid state ones, as the check does.
  const bool mechanical = type < kContactorSolenoid;
  return GenericQualityRate(item, kLambdaG, {RowOf(type), 3}, "Apllication and construction",
                            mechanical ? kMechanicalQuality : kSolidStateQuality,
                            mechanical ? quality : static_cast<std::uint8_t>(quality == 2 ? 1 : 0), msg,
                            " This style not normally used in this environment\n");
}

std::int16_t CheckItemRelay(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t type = r[kRlyType];
  const std::uint8_t quality = r[kRlyQuality];
  std::int16_t result = RC_DONE;
  const bool solidState = type == 0 || (type >= kSolidState && type <= kSolidStateTdr);
  if (solidState && quality != 2 && quality != 3) {
    AppendMessage(msg, " Quality level must be <MIL> or <LOWER>\n");
    result = RC_MESSAGES;
  }
  if (!Rated(type)) {
    AppendMessage(msg, "%s", kNotValidForThisMethod);
    return RC_MESSAGES;
  }
  return result;
}

ZENPR19_LIST_OR_REAL_WORKERS(Relay, kView, kInputCells, kLambdaGPiQCells);

}  // namespace zenpr19
