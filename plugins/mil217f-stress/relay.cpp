// Relays, MIL-HDBK-217F N2 (mechanical) and 13.2 (solid state and time delay).
#include "plugins/mil217f-stress/relay.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/switch.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},
    {FT_LIST, 0, kRlyType},
    {FT_LIST, 0, kRlyLoadType},
    {FT_LIST, 0, kRlyContactForm},
    {FT_LIST, 0, kRlyTempRating},
    {FT_LIST, 0, kRlyQuality},
    {FT_FLOAT, 0, kRlyCycles},
    {FT_FLOAT, 0, kRlyOperating},
    {FT_FLOAT, 0, kRlyRated},
    {FT_FLOAT, 0, 18},
    {FT_FLOAT, 0, kRlyCsr},
};
static_assert(std::size(kFieldDescs) == 11);

constexpr std::size_t kMechanicalTypes = 37;
constexpr std::size_t kTypes = 40;  // 38..40 (1-based) are the solid-state kinds
constexpr std::size_t kTempRatings = 2;
enum Quality : std::uint8_t { kQR, kQP, kQX, kQU, kQM, kQL, kQNonEr, kQMilSpec, kQCommercial, kQualities };

// MIL-HDBK-217F N2: piE of mechanical relays, tenths; 0: not used there (CL).
constexpr EnvTable kMechanicalPiE = {
//  GB  GF  GM   NS  NU   AIC AIF AUC  AUF  ARW  SF MF   ML   CL
    10, 20, 150, 80, 270, 70, 90, 110, 120, 460, 5, 250, 660, 0};

// MIL-HDBK-217F N2: piE of the solid-state kinds, no unit.
constexpr std::array<float, kEnvColumns> kSolidStatePiE = {
//  GB    GF    GM     NS    NU     AIC    AIF    AUC    AUF    ARW    SF    MF     ML     CL
    1.0f, 3.0f, 12.0f, 6.0f, 17.0f, 12.0f, 19.0f, 21.0f, 32.0f, 23.0f, 0.4f, 12.0f, 33.0f, 590.0f};

// MIL-HDBK-217F N2: lambda_b of the solid-state kinds, failures/10^6 h.
constexpr float kSolidStateLambdaB = 0.029f;

// MIL-HDBK-217F N2: piQ by quality, hundredths.
constexpr std::array<std::int16_t, kQualities> kPiQ = {
    10,   // R
    30,   // P
    45,   // X
    60,   // U
    100,  // M
    150,  // L
    150,  // NON_ER
    150,  // MIL-SPEC
    290,  // Commercial
};

// MIL-HDBK-217F N2: piC by contact form, hundredths.
constexpr std::array<std::int16_t, kContactForms> kPiC = {
    100, 150, 175, 200, 250, 300, 425, 550, 800,  // SPST DPST SPDT 3PST 4PST DPDT 3PDT 4PDT 6PDT
};

// MIL-HDBK-217F N2: highest allowed temperature (C) and activation energy (eV) by
// temperature rating.
struct TempRating {
  float highest;
  float ea;
};
constexpr std::array<TempRating, kTempRatings> kTempRatingConstants = {{
    {85.0f, 0.19f},   // 85 C
    {125.0f, 0.17f},  // 125 C
}};

// MIL-HDBK-217F N2: the stress a load type allows, hundredths.
constexpr std::array<std::int16_t, kLoadTypes> kAllowedStress = {
    100,  // resistive
    70,   // inductive
    40,   // lamp
};

// MIL-HDBK-217F N2: piF by application and construction, types 1..37 as they stand.
constexpr std::array<std::int16_t, kMechanicalTypes> kPiF = {
    4,    // dry armature
    6,    // dry reed
    1,    // dry mercury wetted
    4,    // dry magnetic latching
    7,    // dry balanced armature
    7,    // dry solenoid
    3,    // general purpose armature
    5,    // general purpose balanced armature
    6,    // general purpose solenoid
    5,    // sensitive armature
    2,    // sensitive mercury wetted
    6,    // sensitive magnetic latching
    100,  // sensitive meter movement
    10,   // sensitive balanced armature
    10,   // polarized armature
    100,  // polarized meter movement
    6,    // vibrating dry reed
    1,    // vibrating mercury wetted
    25,   // high speed armature
    6,    // high dry reed
    10,   // thermal time delay bimetal
    9,    // electronic time delay
    10,   // latching magnetic reed
    5,    // latching mercury wetted
    5,    // latching balanced armature
    20,   // high voltage vacuum (glass)
    5,    // high voltage vacuum (ceramic)
    3,    // medium power armature
    1,    // medium power mercury wetted
    2,    // medium power magnetic latching
    3,    // medium power mechanical latch
    2,    // medium power balanced armature
    2,    // medium power solenoid
    7,    // contactor armature
    12,   // contactor mechanical latching
    10,   // contactor balanced armature
    5,    // contactor solenoid
};

constexpr float Hundredths(std::int16_t v) { return static_cast<float>(v) / 100.0f; }

// Template 116's lists; the view shows some of them in other words.
constexpr auto& kTypeItems = kRelayTypeItems;
static_assert(std::size(kTypeItems) == kTypes + 1);
constexpr auto& kTempRatingItems = kRelayTempRatingItems;
constexpr const char* kQualityItems[] = {"---", "R", "P", "X", "U", "M", "L", "NON_ER", "MIL-SPEC", "Commercial"};
constexpr const char* kQualityViewTexts[] = {"R", "P", "X", "U", "M", "L", "NON_ER", "MIL_SPEC", "Commercial"};
static_assert(std::size(kQualityItems) == kQualities + 1 && std::size(kQualityViewTexts) == kQualities);

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"     Application / Construction    ", 35}, {" Load type ", 11}, {" Contact  form    ", 9},
    {" T max  rated ", 7}, {"    Qual     ", 13}, {" Cycles    per hour ", 10}, {" CSR ", 5},
};
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb    ", 10}, {" PI  l ", 7},       {" PI e  ", 7}, {"PI q ", 5},
    {" PI  f ", 7},     {"  PI  cyc  ", 11}, {" PI c ", 6},
};
constexpr std::int16_t kInputOrder[] = {1, 2, 7, 4, 6, 3, 5};
constexpr std::int16_t kResultOrder[] = {1, 3, 7, 6, 5, 2, 4};

constexpr RealColumn kResultCells[] = {
    {kRlyLambdaB, 8, 3, " %-8.8s "}, {kRlyPiL, 5, 2, " %-5.5s "},   {kRlyPiE, 5, 2, " %-5.5s "},
    {kRlyPiQ, 3, 2, " %-3.3s "},     {kRlyPiF, 5, 2, " %-5.5s "},   {kRlyPiCyc, 9, 3, " %-9.9s "},
    {kRlyPiC, 4, 2, " %-4.4s "},
};

// piCYC for n cycles per hour.
float CyclingFactor(float n, bool commercial) {
  if (!commercial) return n >= 1.0f ? n / 10.0f : 0.1f;
  if (n < 10.0f) return 1.0f;
  if (n <= 1000.0f) return n / 10.0f;
  const float h = n / 100.0f;
  return h * h;
}

std::int16_t SolidState(std::uint8_t* item, char** msg) {
  const std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  float piE = 1.0f, piQ = 1.0f;
  if (!OnHybridSubstrate(item)) {
    const int column = ItemEnvironmentColumn(item, msg);
    if (column < 0) return RC_MESSAGES;
    piE = kSolidStatePiE[static_cast<std::size_t>(column)];
    piQ = r[kRlyQuality] == kQCommercial ? 1.9f : 1.0f;
  }
  const float lambdaP = kSolidStateLambdaB * piE * piQ;
  PutFactors(f, {{kRlyLambdaP, lambdaP}, {kRlyLambdaB, kSolidStateLambdaB}, {kRlyPiE, piE}, {kRlyPiQ, piQ}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

}  // namespace

const FieldTable kRelayFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

std::int16_t CalcItemRelay(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartModel(item, kRlyFactorBytes, kRlyType, kRlyQuality);

  const std::uint8_t type = r[kRlyType];
  if (!RequireChoice(type, kTypes, "Apllication and construction", msg)) return RC_MESSAGES;
  if (type >= kMechanicalTypes) return SolidState(item, msg);

  const std::uint8_t load = r[kRlyLoadType], form = r[kRlyContactForm], rating = r[kRlyTempRating],
                     quality = r[kRlyQuality];
  const float cycles = get_f32(r, kRlyCycles);
  if (!RequireChoice(load, kLoadTypes, "Load Type", msg) || !RequireChoice(form, kContactForms, "Contact form", msg) ||
      !RequireChoice(rating, kTempRatings, "Temperature Rating", msg) ||
      !RequireChoice(quality, kQualities, "Quality", msg) || !RequireReal(cycles, "Cycles/Hours", msg))
    return RC_MESSAGES;

  // A CSR that is not defined holds the not-applicable marker and takes the first message.
  const float s = get_f32(r, kRlyCsr);
  const float t = bytes::get_f32(item, kItemTemperature);
  const TempRating& tr = kTempRatingConstants[rating];
  bool refused = false;
  if (s > 1.0f) {
    AppendMessage(msg, " stress factor may not exceed 1 \n");
    refused = true;
  } else if (s > Hundredths(kAllowedStress[load])) {
    AppendMessage(msg, " overstress for current load type \n");
    refused = true;
  }
  if (tr.highest < t) {
    AppendMessage(msg, " temperature overstress \n");
    refused = true;
  }
  if (refused) return RC_MESSAGES;

  std::int16_t result = RC_DONE;
  const float piL = LoadStressFactor(s, load);
  const float lambdaB = 0.0059f * ArrheniusFactorEv(t, tr.ea);
  float piE = 1.0f, piQ = 1.0f;
  if (!OnHybridSubstrate(item)) {
    piQ = Hundredths(kPiQ[quality]);
    if (!EnvironmentFactor(item, kMechanicalPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    if (piE == 0.0f) {
      AppendMessage(msg, "This type not used in this environment\n");
      result = RC_MESSAGES;
    }
  }
  const float piC = Hundredths(kPiC[form]);
  const float piCyc = CyclingFactor(cycles, quality == kQCommercial);
  const float piF = static_cast<float>(kPiF[type]);
  const float lambdaP = lambdaB * piL * piE * piQ * piF * piCyc * piC;
  // Only a ratio far below 0 or an enormous cycle rate gets here unbounded.
  if (!std::isfinite(lambdaP) || !std::isfinite(piL)) {
    AppendMessage(msg, " stress factor may not exceed 1 \n");
    return RC_MESSAGES;
  }
  if (!std::isfinite(piCyc)) return RefuseNotDefined(msg, "Cycles/Hours");

  PutFactors(f, {{kRlyLambdaP, lambdaP}, {kRlyLambdaB, lambdaB}, {kRlyPiL, piL}, {kRlyPiE, piE}, {kRlyPiQ, piQ},
                 {kRlyPiF, piF}, {kRlyPiCyc, piCyc}, {kRlyPiC, piC}});
  put_f32(item, kItemFailureRate, lambdaP);
  return result;
}

std::int16_t CheckItemRelay(char** msg, std::uint8_t* item) {
  std::int16_t result = CheckContactStress(msg, item, kRlyOperating, kRlyRated, kRlyCsr);
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t type = r[kRlyType], quality = r[kRlyQuality];
  const bool mechanical = type >= 1 && type <= kMechanicalTypes;
  if (!mechanical && quality >= 1 && quality <= kQNonEr + 1) {
    AppendMessage(msg, " Quality must be <MIL_SPEC> or <Commercial> \n");
    result = RC_MESSAGES;
  }
  return result;
}

std::int16_t GetFieldRelay(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    switch (column) {
      case 1: {
        const std::uint8_t type = b[kRlyType];
        const bool solidState = type > kMechanicalTypes && type <= kTypes;
        TextCell(buffer, " %-33.33s ", solidState ? kRelaySolidStateViewTexts[type - kMechanicalTypes - 1u]
                                                  : ListText(ChoiceTexts(kTypeItems), type));
        break;
      }
      case 2: ListCell(buffer, " %-9.9s ", kRelayLoadTypeViewTexts, b[kRlyLoadType]); break;
      case 3: ListCell(buffer, " %-7.7s ", ChoiceTexts(kContactFormItems), b[kRlyContactForm]); break;
      case 4: ListCell(buffer, " %-5.5s ", ChoiceTexts(kTempRatingItems), b[kRlyTempRating]); break;
      case 5: ListCell(buffer, " %-11.11s ", kQualityViewTexts, b[kRlyQuality]); break;
      case 6: RealCell(buffer, " %-8.8s ", 8, 1, get_f32(b, kRlyCycles)); break;
      case 7:
        RealCell(buffer, " %-3.3s ", 3, 2,
                 ShownRatio(get_f32(b, kRlyCsr), get_f32(b, kRlyOperating), get_f32(b, kRlyRated)));
        break;
      default: break;
    }
  });
}

// ---- The dialog ----

const DialogItem kRelayControls[13] = {
    DlgText(IDC_STATIC, "Relay "),
    DlgText(IDC_STATIC, "Apllication and construction:"), DlgCombo(IDC_TYPE, kTypeItems),
    DlgText(IDC_STATIC, "Contact form:"),                 DlgCombo(IDC_CONTACT_FORM, kContactFormItems),
    DlgText(IDC_STATIC, "Load Type:"),                    DlgCombo(IDC_LOAD_TYPE, kLoadTypeItems),
    DlgText(IDC_STATIC, "Temperature Rating:"),           DlgCombo(IDC_RLY_TEMP_RATING, kTempRatingItems),
    DlgText(IDC_STATIC, "Quality:"),                      DlgCombo(IDC_RLY_QUALITY, kQualityItems),
    DlgText(IDC_STATIC, "Cycles/Hours:"),                 DlgEdit(IDC_RLY_CYCLES),
};

// The order the dialog enables its controls in.
constexpr int kRelayEnableOrder[] = {
    IDC_CONTACT_FORM, IDC_LOAD_TYPE, IDC_RLY_QUALITY, IDC_RLY_TEMP_RATING, IDC_RLY_CYCLES, IDC_I_OPER, IDC_CSR,
    IDC_I_RATE
};

CRelayDlg::CRelayDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kRlyType, m_nType, kLibrary),
      ListField(IDC_CONTACT_FORM, kRlyContactForm, m_nContactForm, kLibrary),
      ListField(IDC_LOAD_TYPE, kRlyLoadType, m_nLoadType, kOperating),
      ListField(IDC_RLY_TEMP_RATING, kRlyTempRating, m_nTempRating, kLibrary),
      ListField(IDC_RLY_QUALITY, kRlyQuality, m_nQuality, kLibrary),
      FloatField(IDC_RLY_CYCLES, kRlyCycles, m_fCycles, kOperating),
      FloatField(IDC_I_OPER, kRlyOperating, m_fOperating, kOperating),
      FloatField(IDC_I_RATE, kRlyRated, m_fRated, kLibrary),
      FloatField(IDC_CSR, kRlyCsr, m_fCsr, kOperating),
  });
  EnableInOrder(kRelayEnableOrder);
}

constexpr FamilyView kRelayView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kRelayWorkers =
    WorkersWithView<kRelayView>(CalcItemRelay, CheckItemRelay, GetFieldRelay, &kRelayFields);

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kAppl, kCons, kCtct, kCtrt, kCurr, kCycr, kLoad, kQual, kRtmp };
constexpr ImportKeyword kImportKeywords[] = {
    {"APPL", kAppl}, {"CONS", kCons}, {"CTCT", kCtct}, {"CTRT", kCtrt}, {"CURR", kCurr},
    {"CYCR", kCycr}, {"LOAD", kLoad}, {"QUAL", kQual}, {"RTMP", kRtmp},
};
constexpr ImportWord kQualityWords[] = {{"R", 1}, {"P", 2}, {"X", 3}, {"U", 4}, {"M", 5},
                                        {"L", 6}, {"MSPC", 8}, {"COMM", 9}};
constexpr ImportWord kSolidStateQualityWords[] = {{"MSPC", 8}, {"COMM", 9}};

// Mechanical relays: the application (contact type), the construction and the rating class
// of the line choose the Type. APPL and CONS: the value's first four characters.
constexpr ImportWord kContactTypeWords[] = {
    {"CTRC", 0}, {"DRYC", 1}, {"GENP", 2}, {"HSPD", 3}, {"LATC", 4},  {"MEDP", 5},
    {"NTHR", 6}, {"HVLT", 7}, {"POLR", 8}, {"SENS", 9}, {"THER", 10}, {"VIBR", 11},
};
constexpr ImportWord kConstructionWords[] = {
    {"ARML", 0}, {"ARMS", 1}, {"BALA", 2}, {"BIME", 3}, {"DRYR", 4},  {"MAGL", 5},
    {"MECL", 6}, {"MERW", 7}, {"METM", 8}, {"SOLE", 9}, {"VACC", 10}, {"VACG", 11},
};
constexpr ImportWord kRatingWords[] = {{"AP05", 0}, {"AP20", 1}, {"AP60", 2}, {"SIGN", 3}};

constexpr std::uint8_t kAnyConstruction = 0xFF;
struct RelayKind {
  std::uint8_t rating, contact, construction, type;
};
constexpr RelayKind kRelayKinds[] = {
    {0, 2, 0, 7},   {0, 2, 2, 8},   {0, 2, 9, 9},                                  // general purpose
    {0, 3, 1, 19},  {0, 3, 2, 19},  {0, 3, 4, 20},                                 // high speed
    {0, 4, 2, 25},  {0, 4, 4, 23},  {0, 4, 7, 24},                                 // latching
    {0, 6, kAnyConstruction, 22},                                                  // electronic time delay
    {0, 8, 1, 15},  {0, 8, 8, 16},                                                 // polarized
    {0, 9, 0, 10},  {0, 9, 1, 10},  {0, 9, 2, 14},  {0, 9, 5, 12}, {0, 9, 7, 11},  // sensitive
    {0, 9, 8, 13},
    {0, 10, 3, 21},                                                                // thermal time delay
    {0, 11, 4, 17}, {0, 11, 7, 18},                                                // vibrating
    {1, 5, 0, 28},  {1, 5, 1, 28},  {1, 5, 2, 32},  {1, 5, 5, 30}, {1, 5, 6, 31},  // medium power
    {1, 5, 7, 29},  {1, 5, 9, 33},
    {1, 7, 10, 27}, {1, 7, 11, 26},                                                // high voltage
    {2, 0, 1, 34},  {2, 0, 2, 36},  {2, 0, 6, 35},  {2, 0, 9, 37},                 // contactor
    {3, 1, 0, 1},   {3, 1, 2, 5},   {3, 1, 4, 2},   {3, 1, 5, 4},  {3, 1, 7, 3},   // dry circuit
    {3, 1, 9, 6},
};

// The preset of device code RL: a dry-circuit (signal) dry armature relay.
constexpr std::uint8_t kPresetDryArmature = 1, kPresetRating = 3, kPresetContact = 1, kPresetConstruction = 0;
// SS and TD.
constexpr std::uint8_t kPresetSolidState = 38, kPresetHybridTimeDelay = 39;
constexpr std::uint16_t kRating85 = 85, kRating125 = 125;

}  // namespace

std::int16_t ImportItemRelay(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                             ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  const bool mechanical = subType == 1;
  if (mechanical) b[kRlyType] = kPresetDryArmature;
  if (subType == 2) b[kRlyType] = kPresetSolidState;
  if (subType == 3) b[kRlyType] = kPresetHybridTimeDelay;
  std::uint8_t rating = kPresetRating, contact = kPresetContact, construction = kPresetConstruction;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    if (key == kQual) {
      const std::span<const ImportWord> words = mechanical ? std::span<const ImportWord>(kQualityWords)
                                                           : kSolidStateQualityWords;
      return PutImportChoice(b, kRlyQuality, LookUpWord(words, value, WordMatch::kExact));
    }
    if (!mechanical) return;
    const auto keep = [](std::uint8_t* aside, std::optional<std::uint8_t> word) {
      if (word) *aside = *word;
    };
    switch (key) {
      case kAppl: keep(&contact, LookUpWord(kContactTypeWords, value, WordMatch::kValueBeginsWith)); break;
      case kCons: keep(&construction, LookUpWord(kConstructionWords, value, WordMatch::kValueBeginsWith)); break;
      case kCtrt: keep(&rating, LookUpWord(kRatingWords, value, WordMatch::kExact)); break;
      case kRtmp: {
        const auto degrees = static_cast<std::uint16_t>(ReadInteger(value));
        if (degrees == kRating85) b[kRlyTempRating] = 1;
        if (degrees == kRating125) b[kRlyTempRating] = 2;
        break;
      }
      case kCycr: PutImportReal(b, kRlyCycles, ReadReal(value)); break;
      case kCtct:
        PutImportChoice(b, kRlyContactForm, LookUpWord(kImportContactFormWords, value, WordMatch::kValueBeginsWith));
        break;
      case kCurr: PutImportReal(b, kRlyCsr, ReadReal(value), 0.01); break;
      case kLoad: PutImportChoice(b, kRlyLoadType, LookUpWord(kImportLoadWords, value, WordMatch::kExact)); break;
      default: break;
    }
  });
  if (!mechanical) return 0;
  for (const RelayKind& k : kRelayKinds) {
    if (k.rating == rating && k.contact == contact &&
        (k.construction == construction || k.construction == kAnyConstruction)) {
      b[kRlyType] = k.type;
      break;
    }
  }
  return 0;
}

}  // namespace zenpr20
