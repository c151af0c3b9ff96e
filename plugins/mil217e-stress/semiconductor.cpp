// The 217E discrete semiconductor kit, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/semiconductor.h"

#include <cmath>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {
namespace {

using bytes::get_f32;
using bytes::put_f32;
using framework::IsDefinedReal;
using zenpr20::HoldsReal;

// This is 1 / 298, so 25 C under the 273 offset is the reference temperature: SemiconductorPiT
// gives exactly 1 there, more above it and less below it.
constexpr double kInvT298 = 0.0033557046979865771;

}  // namespace

// On a refusal *tj stays untouched, so the caller must test the result before using it.
bool SemiconductorJunction(const std::uint8_t* item, const std::uint8_t* block, const JunctionInputs& f, double* tj,
                           char** msg) {
  const float deltaTjc = get_f32(block, f.deltaTjc);
  const float theta = get_f32(block, f.theta), power = get_f32(block, f.power);
  double rise = 0.0;
  // An own Delta Tjc wins even when theta and P are given as well. Otherwise both are needed:
  // theta 70 with P 0.1 is a rise of 7, and an item at 25 C gets Tj 32.
  if (HoldsReal(deltaTjc)) {
    rise = deltaTjc;
  } else if (HoldsReal(theta) && HoldsReal(power)) {
    rise = static_cast<double>(theta) * power;
  } else {
    // The comma drops the code the refusal returns, since the message is already in msg and this
    // function answers with a bool.
    return zenpr20::RefuseNotDefined(msg, "Delta Tjc"), false;
  }
  const double t = static_cast<double>(get_f32(item, framework::kItemTemperature)) + rise;
  // A temperature the Arrhenius form cannot take gives no factor.
  if (!std::isfinite(t) || !(t + 273.0 > 0.0)) return zenpr20::RefuseNotDefined(msg, "Delta Tjc"), false;
  *tj = t;
  return true;
}

// Tj must be above -273, which SemiconductorJunction ensures for the values it gives out. With Ea
// 4635, a Tj of 75 gives exp(4635 x 0.000482), about 9.3.
float SemiconductorPiT(double tj, double ea) {
  return static_cast<float>(std::exp(-ea * (1.0 / (tj + 273.0) - kInvT298)));
}

// Both table indexes are checked before either factor is written, so a refusal leaves *piE and
// *piQ as they were. The length of piQTable sets the valid range of quality: in kLowFrequencyPiQ,
// quality 2 reads 24 and gives 2.4.
bool DiscreteEnvironmentQuality(const std::uint8_t* item, const EnvTable& piETable,
                                std::span<const std::int16_t> piQTable, std::uint8_t quality, float* piE, float* piQ,
                                char** msg) {
  std::size_t e = 0;
  if (!EnvironmentIndex(item, &e, msg)) return false;
  if (!zenpr20::RequireChoice(quality, piQTable.size(), "Quality", msg)) return false;
  *piE = static_cast<float>(piETable[e]) * kTenths;
  *piQ = static_cast<float>(piQTable[quality]) * kTenths;
  return true;
}

bool CheckVoltageStressRatio(std::uint8_t* item, std::size_t ratio, std::size_t applied, std::size_t rated,
                             char** msg) {
  const std::uint8_t* e = item + framework::kItemEntered;
  std::uint8_t* r = item + framework::kItemResolved;
  bool passes = true;
  // Takes both voltages from the same block, so an entered value is not mixed with a resolved one.
  // A rated 0 is caught before the division and leaves the resolved ratio as it was.
  const auto derive = [&](const std::uint8_t* from) {
    const float ratedV = get_f32(from, rated), appliedV = get_f32(from, applied);
    if (ratedV == 0.0f) {
      framework::AppendMessage(msg, " Rated voltage = 0\n");
      passes = false;
      return;
    }
    put_f32(r, ratio, appliedV / ratedV);
  };
  const auto both = [&](const std::uint8_t* from) { return HoldsReal(get_f32(from, rated)) && HoldsReal(get_f32(from, applied)); };
  if (!IsDefinedReal(get_f32(e, ratio))) {
    if (both(e)) derive(e);
    else if (!IsDefinedReal(get_f32(r, ratio)) && both(r)) derive(r);
  }
  // Read again after the derivation, so a given ratio and a derived one meet the same limit: 60 V
  // on a rated 50 V gives 1.2 and fails, exactly 1.0 passes. A ratio still undefined is not an
  // error here.
  const float vsr = get_f32(r, ratio);
  if (IsDefinedReal(vsr) && vsr > 1.0f) {
    framework::AppendMessage(msg, " Voltage stress ratio > 1.0\n");
    passes = false;
  }
  return passes;
}

void JunctionCell(char* buffer, const std::uint8_t* item, std::uint8_t mode, const JunctionInputs& f,
                  JunctionColumn column) {
  using zenpr20::RealCell;
  // Theta, P and Tj follow the view mode through ShowMicrocircuitJunction, while the temperature
  // cell reads the item directly in either case.
  switch (column) {
    case JunctionColumn::kTheta: return RealCell(buffer, " %-5.5s ", 5, 1, ShowMicrocircuitJunction(item, mode, f).theta);
    case JunctionColumn::kPower: return RealCell(buffer, " %-8.8s ", 8, 5, ShowMicrocircuitJunction(item, mode, f).power);
    case JunctionColumn::kTemperature:
      return RealCell(buffer, " %-5.5s ", 5, 1, get_f32(item, framework::kItemTemperature));
    case JunctionColumn::kTj: return RealCell(buffer, " %-5.5s ", 5, 1, ShowMicrocircuitJunction(item, mode, f).tj);
  }
}

}  // namespace zenpr06
