// Electronic tubes, MIL-HDBK-217F N2 (all but traveling wave tubes and
// magnetrons), 7.2 (traveling wave tubes) and 7.3 (magnetrons).
#include "plugins/mil217f-stress/tube.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::put_f32;

constexpr FieldDesc kFieldDescs[] = {
    L(0), L(kTubeType), L(kTubeFrequencyUnit), L(kTubePowerUnit), F(kTubeFrequency), F(kTubeYears),
    F(kTubeUtilization), F(kTubePower), F(20),
};
static_assert(std::size(kFieldDescs) == 9);

// MIL-HDBK-217F N2: lambda_b by Type, the shared Types and then 69.
constexpr std::array<TubeType, kTubeTypes> kTypes = TubeTypesWith(std::array<TubeType, 1>{{
    {"TRANSMITTING TETRODE & PENTODE", 0},   // 69
}});

// The Types whose lambda_b is computed, as the list numbers them.
constexpr int kMagnetron = 60, kMagnetronCw = 61, kCoaxialMagnetron = 62, kConventionalMagnetron = 63,
              kCwKlystron = 64, kPulsedKlystron = 65, kTravelingWave = 66, kTriode = 68, kTetrodePentode = 69;
// Types from here on give their frequency and power in a unit the check insists on.
constexpr int kFirstWithUnits = 23;

// MIL-HDBK-217F N2: piE.
constexpr EnvFactorTable kGeneralPiE = {
//  GB    GF    GM     NS    NU     AIC   AIF   AUC   AUF    ARW    SF    MF     ML     CL
    0.5f, 1.0f, 14.0f, 8.0f, 24.0f, 5.0f, 8.0f, 6.0f, 12.0f, 40.0f, 0.2f, 22.0f, 57.0f, 1000.0f};
constexpr EnvFactorTable kMagnetronPiE = {
    1.0f, 2.0f, 4.0f, 15.0f, 47.0f, 10.0f, 16.0f, 12.0f, 23.0f, 80.0f, 0.5f, 43.0f, 133.0f, 2000.0f};
constexpr EnvFactorTable kTravelingWavePiE = {
    0.5f, 1.5f, 7.0f, 3.0f, 10.0f, 5.0f, 7.0f, 6.0f, 9.0f, 20.0f, 0.05f, 11.0f, 33.0f, 500.0f};

constexpr const char* kPowerText = " Average output power value must be between";
constexpr const char* kFrequencyText = " Operating Frequency value must be between";

// v within lo..hi (inclusive); what is not a number is outside.
bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }

bool Refuse(char** msg, const char* format, const char* text) {
  AppendMessage(msg, format, text);
  return false;
}

bool PowerLimit(float power, double limit, char** msg) {
  if (power <= limit) return true;
  AppendMessage(msg, "%s %f\n", " Average output power for given frequency may not exceed", limit);
  return false;
}

}  // namespace

bool TubeWithinRanges(int type, float f, float p, float utilization, const TubeRanges& ranges, char** msg) {
  switch (type) {
    case kMagnetron:
    case kMagnetronCw: return ranges.utilizationAtMostOne(utilization, msg);
    case kCoaxialMagnetron:
    case kConventionalMagnetron:
      if (!Within(p, 10.0f, 5000.0f)) return Refuse(msg, "%s 10 to 5000 KW\n", kPowerText);
      if (!Within(f, 0.1f, 100.0f)) return Refuse(msg, "%s 0.1 to 100 GHz\n", kFrequencyText);
      return ranges.utilizationAtMostOne(utilization, msg);
    case kCwKlystron: {
      if (p == 0.0f && f == 0.0f) return true;
      const float mhz = 1000.0f * f;
      if (!Within(mhz, 300.0f, 8000.0f)) return Refuse(msg, "%s 300 to 8000 MHz\n", kFrequencyText);
      if (!Within(p, 0.1f, 100.0f)) return Refuse(msg, "%s 0.1 to 100 KW\n", kPowerText);
      return PowerLimit(p, 8000000.0 / std::pow(static_cast<double>(mhz), 1.7), msg);
    }
    case kPulsedKlystron: {
      if (p == 0.0f && f == 0.0f) return true;
      const float mw = 0.001f * p;
      if (!Within(mw, 0.01f, 25.0f)) return Refuse(msg, "%s  0.01 to 25 MW\n", kPowerText);
      if (!Within(f, 0.2f, 6.0f)) return Refuse(msg, "%s 0.2 to 6 GHz\n", kFrequencyText);
      return PowerLimit(mw, 490.0 / std::pow(static_cast<double>(f), 2.2), msg);
    }
    case kTravelingWave:
      if (!Within(1000.0f * p, 0.001f, ranges.travelingWaveMaxW))
        return Refuse(msg, ranges.travelingWaveFormat, kPowerText);
      if (!Within(f, 0.1f, 18.0f)) return Refuse(msg, "%s 0.1 to 18 GHz\n", kFrequencyText);
      return true;
    default: return true;
  }
}

void TubeTypeCell(char* buffer, std::span<const TubeType> types, std::uint8_t type) {
  const std::size_t k = static_cast<std::uint8_t>(type - 1u);
  const TubeType* entry = k < types.size() ? &types[k] : nullptr;
  const char* text = entry == nullptr ? kTextNotApplicable : entry->view != nullptr ? entry->view : entry->text;
  TextCell(buffer, " %-32.32s ", text);
}

float TubeInGHz(float v, std::uint8_t unit) { return unit == kTubeMHz ? v * 0.001f : v; }
float TubeInKW(float v, std::uint8_t unit) {
  if (unit == kTubeW) return v * 0.001f;
  return unit == kTubeMW ? v * 1000.0f : v;
}

std::int16_t CheckTubeUnitsAndRanges(const std::uint8_t* r, const TubeRanges& ranges, char** msg) {
  const std::uint8_t frequencyUnit = r[kTubeFrequencyUnit], powerUnit = r[kTubePowerUnit];
  if (frequencyUnit != kTubeMHz && frequencyUnit != kTubeGHz) {
    AppendMessage(msg, " Frequency must be in < MHz > or < GHz >\n");
    return RC_MESSAGES;
  }
  if (powerUnit != kTubeW && powerUnit != kTubeKW && powerUnit != kTubeMW) {
    AppendMessage(msg, " Average output power must be in < W > , <KW > or < MW >\n");
    return RC_MESSAGES;
  }
  const float ghz = TubeInGHz(get_f32(r, kTubeFrequency), frequencyUnit);
  const float kw = TubeInKW(get_f32(r, kTubePower), powerUnit);
  return TubeWithinRanges(r[kTubeType], ghz, kw, get_f32(r, kTubeUtilization), ranges, msg) ? RC_DONE : RC_MESSAGES;
}

namespace {

bool UtilizationAtMostOne(float utilization, char** msg) {
  if (utilization <= 1.0f) return true;
  AppendMessage(msg, " The ratio of radiate hours to filament hours may not exceed 1 \n");
  return false;
}

// MIL-HDBK-217F N2 7.2: the traveling wave tube from 0.001 to 40000 W.
constexpr TubeRanges kRanges = {40000.0f, "%s  .001 to 40000 W\n", UtilizationAtMostOne};

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"               Type               ", 34},
    {"   Freq   ", 10},
    {"   T   (Years)", 7},
    {" Power average     or peak      ", 16},
};
constexpr ColumnDesc kResultColumns[] = {{"    Lb    ", 10}, {" PI  e  ", 8}, {" PI  l", 6}};
constexpr std::int16_t kInputOrder[] = {1, 2, 4, 3};
constexpr std::int16_t kResultOrder[] = {2, 3, 1};

constexpr RealColumn kResultCells[] = {
    {kTubeLambdaB, 8, 3, " %-8.8s "}, {kTubePiE, 6, 2, " %-6.6s "}, {kTubePiL, 4, 1, " %-4.4s "}};

constexpr const char* kFrequencyUnitTexts[] = {"MHz", "GHz"};
constexpr const char* kPowerUnitTexts[] = {"W", "KW", "MW"};

// A number and its unit in one cell: " %-N.Ns %-U.Us ".
void ValueWithUnitCell(char* buffer, const char* format, std::int16_t width, std::int16_t decimals, float value,
                       std::span<const char* const> units, std::uint8_t unit, const char* unset) {
  RealTextCell(buffer, format, width, decimals, value, unit >= 1 && unit <= units.size() ? units[unit - 1u] : unset);
}

}  // namespace

const FieldTable kTubeFields = Table(kFieldDescs);

double TubeLearningFactor(double years) {
  if (years < 1.0) return 10.0;
  if (years <= 3.0) return 10.0 * std::pow(years, -2.1);
  return 1.0;
}

namespace {

// What a Type's model takes beside piE: lambda_b, piU and piC of the magnetrons, whether piL
// follows the years (the others have none), which piE table; F (GHz) and P (kW) as read.
struct Rate {
  float lambdaB = 0.0f, piU = 0.0f, piC = 0.0f;
  bool learning = true;
  const EnvFactorTable* piE = &kGeneralPiE;
  float ghz = 0.0f, kw = 0.0f;
};

// The Types whose lambda_b the table leaves 0: from frequency and power. False after a message.
bool ComputedRate(const std::uint8_t* r, int type, Rate* rate, char** msg) {
  const auto unit = [&](std::size_t off) { return static_cast<std::uint8_t>(r[off] + 1u); };  // 1-based again
  // An input in GHz or kW, refused while it holds a marker.
  const auto input = [&](std::size_t off, const char* label, float (*inUnit)(float, std::uint8_t), std::uint8_t u,
                         float* out) {
    const float v = get_f32(r, off);
    if (!RequireReal(v, label, msg)) return false;
    *out = inUnit(v, u);
    return true;
  };
  const auto power = [&] { return input(kTubePower, "Power", TubeInKW, unit(kTubePowerUnit), &rate->kw); };
  const auto frequencyAndPower = [&] {
    return input(kTubeFrequency, "Frequency", TubeInGHz, unit(kTubeFrequencyUnit), &rate->ghz) && power();
  };
  switch (type) {
    case kMagnetron:
    case kMagnetronCw:
    case kCoaxialMagnetron:
    case kConventionalMagnetron: {
      rate->lambdaB = 18.0f;
      if (type >= kCoaxialMagnetron) {
        if (!frequencyAndPower()) return false;
        rate->lambdaB = static_cast<float>(19.0 * std::pow(static_cast<double>(rate->ghz), 0.73) *
                                           std::pow(static_cast<double>(rate->kw / 1000.0f), 0.2));
      }
      // Radiate hours are a share of the filament hours: 0 to 1.
      const float utilization = get_f32(r, kTubeUtilization);
      if (!RequireNonNegative(utilization, "Utilization", msg) || !UtilizationAtMostOne(utilization, msg))
        return false;
      rate->piU = 0.44f + 0.56f * utilization;
      rate->piC = type == kConventionalMagnetron ? 5.4f : 1.0f;
      rate->learning = false;
      rate->piE = &kMagnetronPiE;
      return true;
    }
    case kCwKlystron:
    case kPulsedKlystron:
      if (!frequencyAndPower()) return false;
      if (rate->kw == 0.0f && rate->ghz == 0.0f) rate->lambdaB = type == kCwKlystron ? 230.0f : 190.0f;
      else if (type == kCwKlystron) rate->lambdaB = 46.1f * rate->ghz + 1.09f * rate->kw + 29.0f;
      else rate->lambdaB = 2.94f * rate->ghz * rate->kw * 0.001f + 66.0f;
      return true;
    case kTravelingWave:
      if (!frequencyAndPower()) return false;
      rate->lambdaB = static_cast<float>(11.0 * std::pow(1.00001, 1000.0 * rate->kw) *
                                         std::pow(1.1, static_cast<double>(rate->ghz)));
      rate->learning = false;
      rate->piE = &kTravelingWavePiE;
      return true;
    case kTriode:
      if (!frequencyAndPower()) return false;
      rate->lambdaB = rate->kw <= 200.0f && rate->ghz <= 0.2f ? 75.0f : 250.0f;
      return true;
    case kTetrodePentode:
      if (!power()) return false;
      rate->lambdaB = rate->kw <= 2.0f ? 100.0f : 250.0f;
      return true;
    default:
      AppendMessage(msg, " Wrong style\n");
      return false;
  }
}

}  // namespace

std::int16_t CalcItemTube(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartModel(item, kTubeFactorBytes, kTubeType, kTubePowerUnit);

  const TubeType* entry = TableEntry(kTypes, r[kTubeType]);
  if (entry == nullptr) {
    AppendMessage(msg, " Wrong style\n");
    return RC_MESSAGES;
  }
  const int type = r[kTubeType] + 1;
  Rate rate;
  rate.lambdaB = static_cast<float>(entry->lambdaB) * 0.1f;
  if (rate.lambdaB == 0.0f && !ComputedRate(r, type, &rate, msg)) return RC_MESSAGES;
  // A negative frequency or power, or one so far outside the check's ranges that no finite
  // rate is left: the Type's range says why where it has one.
  const auto refuseInputs = [&] {
    if (!TubeWithinRanges(type, rate.ghz, rate.kw, get_f32(r, kTubeUtilization), kRanges, msg)) return RC_MESSAGES;
    return RefuseOutOfRange(msg, rate.ghz < 0.0f ? "Frequency" : "Power");
  };
  if (rate.ghz < 0.0f || rate.kw < 0.0f || !std::isfinite(rate.lambdaB)) return refuseInputs();

  float piL = 0.0f;
  if (rate.learning) {
    const float years = get_f32(r, kTubeYears);
    if (!RequireNonNegative(years, "# of years", msg)) return RC_MESSAGES;
    piL = static_cast<float>(TubeLearningFactor(static_cast<double>(years)));
  }
  float piE = 1.0f;
  if (!OnHybridSubstrate(item) && !EnvironmentFactor(item, *rate.piE, &piE, msg)) return RC_MESSAGES;

  float lambdaP = rate.lambdaB * piE;
  if (rate.piE == &kMagnetronPiE) lambdaP = lambdaP * rate.piU * rate.piC;
  else if (rate.learning) lambdaP = lambdaP * piL;
  if (!std::isfinite(lambdaP)) return refuseInputs();

  PutFactors(f, {{kTubeLambdaB, rate.lambdaB}, {kTubePiE, piE}, {kTubePiL, piL}, {kTubePiU, rate.piU},
                 {kTubePiC, rate.piC}, {kTubeLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemTube(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const int type = r[kTubeType];
  if (type < kFirstWithUnits) return RC_DONE;
  return CheckTubeUnitsAndRanges(r, kRanges, msg);
}

std::int16_t GetFieldTube(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* b = item + kItemEntered;
  switch (column) {
    case 1: TubeTypeCell(buffer, kTypes, b[kTubeType]); break;
    case 2:
      ValueWithUnitCell(buffer, " %-4.4s %-3.3s ", 4, 1, get_f32(b, kTubeFrequency), kFrequencyUnitTexts,
                        b[kTubeFrequencyUnit], "---");
      break;
    // Six places of the years between two blanks would overfill the column's seven: five.
    case 3: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(b, kTubeYears)); break;
    case 4:
      ValueWithUnitCell(buffer, " %-11.11s %-2.2s ", 11, 3, get_f32(b, kTubePower), kPowerUnitTexts,
                        b[kTubePowerUnit], "--");
      break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

namespace {

// Template 138's Type list: every text padded.
constexpr auto kPaddedTypes = PaddedTubeTexts(kTypes, 1, kTubeTypes);
constexpr auto kTypeItems = TubeTypeItems(kPaddedTypes);

}  // namespace

// Each unit's combo box stands beside its value, after the value's label and edit control.
const DialogItem kTubeControls[12] = {
    DlgText(IDC_STATIC, "Type:"),         DlgCombo(IDC_TYPE, kTypeItems),
    DlgText(IDC_STATIC, "Frequency :"),   DlgEdit(IDC_TUBE_FREQUENCY),
    DlgCombo(IDC_TUBE_FREQUENCY_UNIT, kTubeFrequencyUnitItems),
    DlgText(IDC_STATIC, "Power :"),       DlgEdit(IDC_TUBE_POWER),
    DlgCombo(IDC_TUBE_POWER_UNIT, kTubePowerUnitItems),
    DlgText(IDC_STATIC, "# of years :"),  DlgEdit(IDC_TUBE_YEARS),
    DlgText(IDC_STATIC, "Utilization :"), DlgEdit(IDC_TUBE_UTILIZATION),
};

CTubeDlg::CTubeDlg(UINT templateId, CWnd* parentWindow)
    : CTubeDlg(templateId, parentWindow, IDC_TUBE_YEARS, kOperating) {}

CTubeDlg::CTubeDlg(UINT templateId, CWnd* parentWindow, int yearsId, std::uint8_t powerFlags)
    : CFieldListDlg(templateId, parentWindow),
      // The order the dialog enables its controls in.
      m_tubeEnableOrder{IDC_TUBE_FREQUENCY_UNIT, IDC_TUBE_POWER_UNIT, IDC_TUBE_FREQUENCY, IDC_TUBE_POWER, yearsId,
                        IDC_TUBE_UTILIZATION} {
  Bind({
      TypeField(kTubeType, m_nType, kLibrary),
      FloatField(IDC_TUBE_FREQUENCY, kTubeFrequency, m_fFrequency, kLibrary),
      ListField(IDC_TUBE_FREQUENCY_UNIT, kTubeFrequencyUnit, m_nFrequencyUnit, kLibrary),
      FloatField(IDC_TUBE_POWER, kTubePower, m_fPower, powerFlags),
      ListField(IDC_TUBE_POWER_UNIT, kTubePowerUnit, m_nPowerUnit, kLibrary),
      FloatField(yearsId, kTubeYears, m_fYears, kLibrary),
      FloatField(IDC_TUBE_UTILIZATION, kTubeUtilization, m_fUtilization, kLibrary),
  });
  EnableInOrder(m_tubeEnableOrder);
}

constexpr FamilyView kTubeView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kTubeWorkers = WorkersWithView<kTubeView>(CalcItemTube, CheckItemTube, GetFieldTube, &kTubeFields);

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kCons, kFreq, kYear, kOutp, kType, kUtil };
constexpr ImportKeyword kImportKeywords[] = {
    {"CONS", kCons}, {"FREQ", kFreq}, {"YEAR", kYear}, {"OUTP", kOutp}, {"TYPE", kType}, {"UTIL", kUtil},
};
constexpr ImportWord kMagnetronWords[] = {{"CW", 60}, {"COAX", 62}, {"CONV", 63}};
// TYPE: the first row that begins with the whole value, in this order.
constexpr ImportWord kTubeTypeWords[] = {
    {"CFA", 8},   {"CRT", 6},   {"KLCW", 64}, {"KLLP", 24}, {"KLPL", 65}, {"PUGR", 11}, {"RXPR", 5}, {"RXTP", 2},
    {"THYR", 7},  {"TWYS", 18}, {"TXA0", 67}, {"TXP2", 69}, {"TXT2", 68}, {"VID1", 16}, {"VID2", 17},
};

// The Type each device code implies: MG magnetron, NT receiver triode, TW traveling wave tube.
constexpr std::uint8_t kPresetTypes[] = {60, 2, 66};
constexpr std::uint8_t kSubTypeMagnetron = 1, kSubTypeTube = 2;
// The line gives the frequency in MHz for the tubes of device code NT, in GHz otherwise, and
// the power in MW for magnetrons, in kW otherwise.

// A number and the unit it is given in: the unit is written only with the number.
void PutWithUnit(std::uint8_t* b, std::size_t offset, std::optional<float> value, std::size_t unitOffset,
                 std::uint8_t unit) {
  if (!value) return;
  PutImportReal(b, offset, value);
  b[unitOffset] = unit;
}

}  // namespace

std::int16_t ImportItemTube(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                            ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  if (subType >= 1 && subType <= std::size(kPresetTypes)) b[kTubeType] = kPresetTypes[subType - 1u];
  const bool magnetron = subType == kSubTypeMagnetron;
  const bool tube = subType == kSubTypeTube;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    switch (key) {
      case kCons:
        if (magnetron) PutImportChoice(b, kTubeType, LookUpWord(kMagnetronWords, value, WordMatch::kExact));
        break;
      case kType:
        if (tube) PutImportChoice(b, kTubeType, LookUpWord(kTubeTypeWords, value, WordMatch::kWordBeginsWith));
        break;
      case kFreq:
        PutWithUnit(b, kTubeFrequency, ReadReal(value), kTubeFrequencyUnit, tube ? kTubeMHz : kTubeGHz);
        break;
      case kOutp: PutWithUnit(b, kTubePower, ReadReal(value), kTubePowerUnit, magnetron ? kTubeMW : kTubeKW); break;
      case kYear:
        if (tube) PutImportReal(b, kTubeYears, ReadReal(value));
        break;
      case kUtil:
        if (magnetron) PutImportReal(b, kTubeUtilization, ReadReal(value));
        break;
      default: break;
    }
  });
  return 0;
}

}  // namespace zenpr20
