// Electronic tubes (traveling wave tubes and magnetrons among them) by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/tube.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/tube.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

// MIL-HDBK-217E N1: lambda_b by Type, the shared Types and then 69 and 70.
using zenpr20::TubeType;
using zenpr20::kTubeFrequencyUnitItems;
using zenpr20::kTubePowerUnitItems;
constexpr std::array<TubeType, kTubeTypes> kTypes = zenpr20::TubeTypesWith(std::array<TubeType, 2>{{
    {"TRANSMITTING TETRODE", 0},             // 69
    {"TRANSMITTING  PENTODE", 0, "TRANSMITTING PENTODE"},  // 70
}});

// The Types whose lambda_b is computed, as the list numbers them.
constexpr int kMagnetron = 60, kMagnetronCw = 61, kCoaxialMagnetron = 62, kConventionalMagnetron = 63,
              kCwKlystron = 64, kPulsedKlystron = 65, kTravelingWave = 66, kTriode = 68, kTetrode = 69, kPentode = 70;
// Types from here on give their frequency and power in a unit the check insists on.
constexpr int kFirstWithUnits = 23;

// MIL-HDBK-217E N1: piE, no unit.
using PiETable = std::array<float, kEnvironments>;
constexpr PiETable kGeneralPiE = {
//  GB    GMS   GF    GM    MP     NSB   NS    NU     NH     NUU    ARW    AIC   AIT   AIB   AIA
    0.5f, 0.6f, 1.0f, 9.0f, 18.0f, 7.6f, 7.6f, 13.0f, 28.0f, 30.0f, 40.0f, 2.0f, 5.5f, 7.5f, 6.5f,
//  AIF    AUC   AUT   AUB   AUA   AUF    SF     MFF    MFA    USL    ML     CL
    10.0f, 2.5f, 6.5f, 9.5f, 8.0f, 15.0f, 0.25f, 18.0f, 25.0f, 53.0f, 61.0f, 1000.0f};
constexpr PiETable kMagnetronPiE = {
    1.0f,  1.1f, 2.0f,  4.0f,  36.0f, 15.0f, 15.0f, 26.0f,  56.0f,  60.0f,  80.0f, 4.0f, 11.0f, 15.0f, 13.0f,
    20.0f, 5.0f, 13.0f, 19.0f, 16.0f, 30.0f, 1.0f,  36.0f,  50.0f,  106.0f, 160.0f, 2000.0f};
constexpr PiETable kTravelingWavePiE = {
    1.0f,  1.3f, 3.0f,  10.0f, 18.0f, 6.3f, 6.3f,  6.0f,  28.0f, 30.0f, 40.0f, 5.0f, 9.0f, 15.0f, 9.0f,
    20.0f, 6.0f, 10.0f, 18.0f, 10.0f, 25.0f, 0.2f, 18.0f, 25.0f, 53.0f, 80.0f, 1000.0f};

bool UtilizationAtMostOne(float utilization, char** msg) {
  if (!(utilization > 1.0f)) return true;
  AppendMessage(msg, "%s\n", " The ratio of radiate hours to filament hours may not exceed 1 ");
  return false;
}

// MIL-HDBK-217E N1: the traveling wave tube from .000001 to 20 kW.
constexpr zenpr20::TubeRanges kRanges = {20000.0f, "%s  .000001 to 20 kW\n", UtilizationAtMostOne};

// What a Type's model reads and takes beside lambda_b: F (GHz), P (kW), the utilization and
// the years as read; piU and piC of the magnetrons; which piE table; how lambda_p is formed.
enum Product : std::uint8_t { kWithPiL, kWithPiU, kWithPiUPiC, kPiEOnly };
struct Rate {
  float lambdaB = 0.0f, ghz = 0.0f, kw = 0.0f, utilization = 0.0f, piU = 0.0f, piC = 0.0f;
  const PiETable* piE = &kGeneralPiE;
  Product product = kWithPiL;
};

// The inputs of a computed Type, each refused while it holds a marker.
bool ReadInputs(const std::uint8_t* r, bool frequency, bool power, bool utilization, Rate* rate, char** msg) {
  const auto unit = [&](std::size_t off) { return static_cast<std::uint8_t>(r[off] + 1u); };  // 1-based again
  if (frequency) {
    const float v = get_f32(r, kTubeFrequency);
    if (!RequireReal(v, "Frequency", msg)) return false;
    rate->ghz = zenpr20::TubeInGHz(v, unit(kTubeFrequencyUnit));
  }
  if (power) {
    const float v = get_f32(r, kTubePower);
    if (!RequireReal(v, "Power", msg)) return false;
    rate->kw = zenpr20::TubeInKW(v, unit(kTubePowerUnit));
  }
  if (utilization) {
    rate->utilization = get_f32(r, kTubeUtilization);
    if (!RequireReal(rate->utilization, "Utilization", msg)) return false;
  }
  return true;
}

// The Types whose lambda_b the table leaves 0: from frequency and power. False after a message.
bool ComputedRate(const std::uint8_t* r, int type, Rate* rate, char** msg) {
  switch (type) {
    case kMagnetron:
    case kMagnetronCw:
    case kCoaxialMagnetron:
    case kConventionalMagnetron: {
      const bool pulsed = type >= kCoaxialMagnetron;
      if (!ReadInputs(r, pulsed, pulsed, true, rate, msg)) return false;
      rate->piU = 0.56f * rate->utilization + 0.44f;
      rate->piE = &kMagnetronPiE;
      if (!pulsed) {
        rate->lambdaB = 18.0f;
        rate->product = kWithPiU;
        return true;
      }
      rate->lambdaB = static_cast<float>(19.0 * std::pow(static_cast<double>(rate->ghz), 0.73) *
                                         std::pow(static_cast<double>(rate->kw * 0.001f), 0.2));
      rate->piC = type == kConventionalMagnetron ? 5.4f : 1.0f;
      rate->product = kWithPiUPiC;
      return true;
    }
    case kCwKlystron:
    case kPulsedKlystron:
      if (!ReadInputs(r, true, true, false, rate, msg)) return false;
      if (rate->kw == 0.0f && rate->ghz == 0.0f) rate->lambdaB = type == kCwKlystron ? 230.0f : 190.0f;
      else if (type == kCwKlystron) rate->lambdaB = 46.1f * rate->ghz + 1.09f * rate->kw + 29.0f;
      else rate->lambdaB = 2.94f * rate->ghz * rate->kw * 0.001f + 66.0f;
      return true;
    case kTravelingWave:
      if (!ReadInputs(r, true, true, false, rate, msg)) return false;
      rate->lambdaB = static_cast<float>(11.0 * std::pow(1.00012, static_cast<double>(1000.0f * rate->kw)) *
                                         std::pow(1.16, static_cast<double>(rate->ghz)));
      rate->piE = &kTravelingWavePiE;
      rate->product = kPiEOnly;
      return true;
    case kTriode:
      if (!ReadInputs(r, true, true, false, rate, msg)) return false;
      rate->lambdaB = rate->kw <= 200.0f && rate->ghz <= 0.2f ? 75.0f : 250.0f;
      return true;
    case kTetrode:
    case kPentode:
      if (!ReadInputs(r, false, true, false, rate, msg)) return false;
      rate->lambdaB = rate->kw <= 2.0f ? 100.0f : 250.0f;
      return true;
    default:
      AppendMessage(msg, " Wrong style\n");
      return false;
  }
}

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"               Type               ", 34},
    {"   Freq   ", 10},
    {" Learn   factor ", 8},
    {" Power average     or peak      ", 16},
};
constexpr ColumnDesc kResultColumns[] = {{"    Lb    ", 10}, {" PI  e  ", 8}, {" PI  l", 6}};
constexpr std::int16_t kInputOrder[] = {1, 2, 4, 3};
constexpr std::int16_t kResultOrder[] = {2, 3, 1};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};

constexpr RealColumn kResultCells[] = {
    {kTubeLambdaB, 8, 3, " %-8.8s "}, {kTubePiE, 6, 2, " %-6.6s "}, {kTubePiL, 4, 1, " %-4.4s "}};

// A number and the text of its unit in one cell, through a format of two strings; a choice
// beyond the list shows the list's first text ("---" or "--", no unit). The view shows the unit
// lists as the dialog has them.
void NumberAndUnitCell(char* buffer, const char* format, std::int16_t width, std::int16_t decimals, float value,
                       std::span<const char* const> units, std::uint8_t unit) {
  zenpr20::RealTextCell(buffer, format, width, decimals, value, units[unit < units.size() ? unit : 0]);
}

}  // namespace

std::int16_t CalcItemTube(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kTubeFactorBytes, kTubeType, kTubePowerUnit);

  const TubeType* entry = zenpr20::TableEntry(kTypes, r[kTubeType]);
  if (entry == nullptr) {
    AppendMessage(msg, " Wrong style\n");
    return RC_MESSAGES;
  }
  const int type = r[kTubeType] + 1;
  Rate rate;
  rate.lambdaB = static_cast<float>(entry->lambdaB) * 0.1f;
  if (rate.lambdaB == 0.0f && !ComputedRate(r, type, &rate, msg)) return RC_MESSAGES;

  float piL = 0.0f;
  if (rate.product == kWithPiL) {
    const float years = get_f32(r, kTubeYears);
    if (!RequireReal(years, "# of years", msg)) return RC_MESSAGES;
    piL = static_cast<float>(zenpr20::TubeLearningFactor(static_cast<double>(years)));
  }
  std::size_t e = 0;
  if (!EnvironmentIndex(item, &e, msg)) return RC_MESSAGES;
  const float piE = (*rate.piE)[e];

  float lambdaP = rate.lambdaB * piE;
  if (rate.product == kWithPiL) lambdaP = lambdaP * piL;
  else if (rate.product == kWithPiU) lambdaP = lambdaP * rate.piU;
  else if (rate.product == kWithPiUPiC) lambdaP = lambdaP * rate.piU * rate.piC;
  // Only inputs far outside the check's ranges leave no finite rate: say which range.
  if (!std::isfinite(rate.lambdaB) || !std::isfinite(lambdaP)) {
    if (zenpr20::TubeWithinRanges(type, rate.ghz, rate.kw, rate.utilization, kRanges, msg))
      (void)zenpr20::RefuseNotDefined(msg, "Power");
    return RC_MESSAGES;
  }

  zenpr20::PutFactors(f, {{kTubeLambdaB, rate.lambdaB}, {kTubePiE, piE}, {kTubePiL, piL}, {kTubePiU, rate.piU},
                          {kTubePiC, rate.piC}, {kTubeLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemTube(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const int type = r[kTubeType];
  if (type != 0 && type < kFirstWithUnits) return RC_DONE;
  return zenpr20::CheckTubeUnitsAndRanges(r, kRanges, msg);
}

std::int16_t GetFieldTube(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    zenpr20::RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* b = item + kItemEntered;
  switch (column) {
    case 1: zenpr20::TubeTypeCell(buffer, kTypes, b[kTubeType]); break;
    case 2:
      NumberAndUnitCell(buffer, " %-4.4s %-3.3s ", 4, 1, get_f32(b, kTubeFrequency), kTubeFrequencyUnitItems,
                        b[kTubeFrequencyUnit]);
      break;
    case 3: zenpr20::RealCell(buffer, " %-6.6s ", 6, 1, get_f32(b, kTubeYears)); break;
    case 4:
      NumberAndUnitCell(buffer, " %-11.11s %-2.2s ", 11, 3, get_f32(b, kTubePower), kTubePowerUnitItems,
                        b[kTubePowerUnit]);
      break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

namespace {

// Template 138's Type list: the texts of Types 2..60 padded.
constexpr auto kTypeTexts = zenpr20::PaddedTubeTexts(kTypes, 2, 60);
constexpr auto kTypeItems = zenpr20::TubeTypeItems(kTypeTexts);

}  // namespace

// Each unit's combo box stands beside its value, after the value's label and edit control.
const DialogItem kTubeControls[12] = {
    DlgText(-1, "Type:"),         DlgCombo(IDC_TYPE, kTypeItems),
    DlgText(-1, "Frequency :"),   DlgEdit(IDC_TUBE_FREQUENCY),
    DlgCombo(IDC_TUBE_FREQUENCY_UNIT, kTubeFrequencyUnitItems),
    DlgText(-1, "Power :"),       DlgEdit(IDC_TUBE_POWER),
    DlgCombo(IDC_TUBE_POWER_UNIT, kTubePowerUnitItems),
    DlgText(-1, "# of years :"),  DlgEdit(IDC_TUBE_YEARS),
    DlgText(-1, "Utilization :"), DlgEdit(IDC_TUBE_UTILIZATION),
};

const framework::FamilyWorkers kTubeWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemTube, CheckItemTube, GetFieldTube, FieldTableOf(kFamilyTube));

}  // namespace zenpr06
