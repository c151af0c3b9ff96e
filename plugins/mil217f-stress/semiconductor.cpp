// The microcircuit and semiconductor kit, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/semiconductor.h"

#include <cfloat>
#include <cmath>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/format.h"
#include "plugins/framework/hostlnk.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

// State shared by every calculation in the process: SubstrateRise calls whichever query is set
// here, so code that swaps it through SetSubstrateQuery must hand the returned one back
// afterwards.
SubstrateQuery g_query = QueryHybridSubstrate;

// MIL-HDBK-217F N2: screening points of screens 1, 2, 3B, 3C, 4, 5, 6, 7, 8, 9, 10, 11.
constexpr std::array<int, kScreens> kScreenPoints = {50, 37, 30, 36, 11, 11, 7, 7, 7, 7, 1, 1};
// These values index both the screen bytes and kScreenPoints, so all three must keep one order. 3B
// and 3C take two slots, which makes the index equal to the screen's number from screen 4 on.
enum Screen : std::size_t { kScreen1, kScreen2, kScreen3B, kScreen3C, kScreen4, kScreen5, kScreen6, kScreen7,
                            kScreen8, kScreen9 };

// MIL-HDBK-217F N2: C2 = coefficient x Np^exponent by package.
struct PackageFormula {
  double coefficient, exponent;
};
// Indexed by the 0-based package, in the order of kMicrocircuitPackageTexts. A 16-pin hermetic DIP
// gives 0.00028 x 16^1.08, about 0.0056.
constexpr std::array<PackageFormula, 9> kC2 = {{
    {0.00028, 1.08},  // DIP hermetic, solder or weld seal
    {0.00036, 1.08},  // DIP nonhermetic
    {0.00009, 1.51},  // DIP with glass seal
    {0.00028, 1.08},  // PGA hermetic
    {0.00036, 1.08},  // PGA nonhermetic
    {0.00028, 1.08},  // SMT hermetic
    {0.00036, 1.08},  // SMT nonhermetic
    {0.00003, 1.82},  // flatpack with axial leads
    {0.00003, 2.01},  // can
}};

bool NotDefined(char** msg, const char* label) {
  (void)RefuseNotDefined(msg, label);
  // The constant false lets a caller append the message and fail in one return statement.
  return false;
}
bool RiseNotDefined(char** msg) { return NotDefined(msg, "Delta Tjc"); }

// theta x P, or false when either is not a value.
bool Product(float a, float b, float* out) {
  // The not-applicable marker is itself a float, so the operands are tested before the
  // multiplication; on false *out is left as it was.
  if (!HoldsReal(a) || !HoldsReal(b)) return false;
  *out = a * b;
  return true;
}

// Shown sums and products: "---" whenever an operand is.
float ShownSum(float a, float b) { return HoldsReal(a) && HoldsReal(b) ? a + b : kFloatNotApplicable; }
float ShownProduct(float a, float b) { return HoldsReal(a) && HoldsReal(b) ? a * b : kFloatNotApplicable; }

// The rise of a part on a hybrid substrate, written back into the resolved block.
bool SubstrateRise(std::uint8_t* item, const JunctionFields& f, const SubstrateThermal& s, float* rise, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  const float deltaTjc = get_f32(r, f.deltaTjc);
  // A resolved Delta Tjc wins outright: theta, power and the host's query are not looked at.
  if (HoldsReal(deltaTjc)) {
    *rise = deltaTjc;
    return true;
  }
  const float power = get_f32(r, f.power);
  if (HoldsReal(get_f32(r, f.theta))) {
    if (!Product(get_f32(r, f.theta), power, rise)) return RiseNotDefined(msg);
    put_f32(r, f.deltaTjc, *rise);
    return true;
  }
  *rise = s.defaultRise;
  // The default rise is stored before the query runs, so the block already agrees with *rise if
  // the host has no usable value.
  put_f32(r, f.deltaTjc, *rise);
  float v = 0.0f;
  // Written as !(v > 0) so that a NaN is turned away along with zero and negative values.
  if (g_query(&v) != 0 || !HoldsReal(v) || !(v > 0.0f)) return true;  // no value: the default rise
  double die = s.die;
  if (s.pinsOffset != 0) {
    const std::uint16_t pins = bytes::get_u16(r, s.pinsOffset);
    if (pins == kWordNotApplicable || pins == kWordAny) return NotDefined(msg, "# of Pins");
    // The die factor grows with the pins: 100 pins give 0.278 + 0.0417 = 0.3197. The marker words
    // are refused first, as they would otherwise count as huge pin numbers.
    die = 0.00278 * pins + 0.0417;
  }
  // With the diodes' constants and v = 0.01 this is 0.0145 / 0.04726^2, about 6.5.
  const float theta = static_cast<float>((v + s.attach) / (die * die));
  put_f32(r, f.theta, theta);
  // During a calculation the factors are written into this area, so theta lands in the factor
  // block as well; ShowJunction later reads the same offset from the results.
  put_f32(item + kItemEntered, f.substrateTheta, theta);
  if (!Product(theta, power, rise)) return RiseNotDefined(msg);
  put_f32(r, f.deltaTjc, *rise);
  return true;
}

}  // namespace

SubstrateQuery SetSubstrateQuery(SubstrateQuery query) {
  const SubstrateQuery previous = g_query;
  g_query = query;
  return previous;
}

// Without a substrate the item is only read; with one, SubstrateRise may change the resolved
// block. *tj is set on success only. An item at 40 C with theta 10 and P 0.5 has a rise of 5 and a
// Tj of 45 C.
bool JunctionTemperature(std::uint8_t* item, const JunctionFields& f, const SubstrateThermal* substrate, float* tj,
                         char** msg) {
  const std::uint8_t* r = item + kItemResolved;
  float rise = 0.0f;
  if (substrate != nullptr) {
    if (!SubstrateRise(item, f, *substrate, &rise, msg)) return false;
  } else if (HoldsReal(get_f32(r, f.deltaTjc))) {
    rise = get_f32(r, f.deltaTjc);
  } else if (!Product(get_f32(r, f.theta), get_f32(r, f.power), &rise)) {
    return RiseNotDefined(msg);
  }
  const float t = get_f32(item, kItemTemperature) + rise;
  // Below absolute zero or beyond a float: no temperature factor can be had.
  if (!HoldsReal(t) || t + 273.0f <= 0.0f) return RiseNotDefined(msg);
  *tj = t;
  return true;
}

void CheckJunctionInputs(std::uint8_t* item, const JunctionFields& f) {
  const std::uint8_t* e = item + kItemEntered;
  std::uint8_t* r = item + kItemResolved;
  const bool theta = IsDefinedReal(get_f32(e, f.theta)) != 0;
  const bool power = IsDefinedReal(get_f32(e, f.power)) != 0;
  // An entered Delta Tjc outranks the other two, and with nothing entered the resolved values
  // stand.
  if (IsDefinedReal(get_f32(e, f.deltaTjc)) || !(theta || power)) return;
  // JunctionTemperature prefers Delta Tjc, so a resolved value left here would override the theta
  // or P the user entered.
  put_f32(r, f.deltaTjc, kFloatNotApplicable);
  // SubstrateRise asks the host only when theta holds no value, so a resolved theta would keep the
  // substrate's from being used.
  if (OnHybridSubstrate(item) && power && !theta) put_f32(r, f.theta, kFloatNotApplicable);
}

// Works out the three values from the entered, resolved and result blocks without changing the
// item. The entered fields choose the case, and Tj starts as "---" until a case can give it.
JunctionShown ShowJunction(const std::uint8_t* item, std::uint8_t mode, const JunctionFields& f) {
  const std::uint8_t* e = item + kItemEntered;
  const std::uint8_t* r = item + kItemResolved;
  const float t = get_f32(item, kItemTemperature);
  JunctionShown shown = {get_f32(e, f.theta), get_f32(e, f.power), kFloatNotApplicable};
  const bool theta = IsDefinedReal(shown.theta) != 0;
  const bool power = IsDefinedReal(shown.power) != 0;
  const bool hideInputs = mode != MODE_GLOBAL;
  if (IsDefinedReal(get_f32(e, f.deltaTjc))) {
    shown.tj = ShownSum(t, get_f32(e, f.deltaTjc));
    if (hideInputs) shown.theta = shown.power = kFloatNotApplicable;
  } else if (theta && power) {
    shown.tj = ShownSum(t, ShownProduct(shown.theta, shown.power));
  } else if (theta || power) {
    // One of the pair is missing, so Tj uses the resolved pair, or failing that the theta a
    // calculation took from the substrate. That last theta is also shown, since the user entered
    // none that could be used.
    const float rTheta = get_f32(r, f.theta);
    const float substrateTheta = get_f32(item + kItemResults, f.substrateTheta);
    if (IsDefinedReal(rTheta)) {
      shown.tj = ShownSum(t, ShownProduct(rTheta, get_f32(r, f.power)));
    } else if (IsDefinedReal(substrateTheta)) {
      shown.theta = substrateTheta;
      shown.tj = ShownSum(t, ShownProduct(substrateTheta, get_f32(r, f.power)));
    } else {
      shown.theta = kFloatNotApplicable;
    }
  } else {
    // Nothing was entered, so the rise is the resolved one.
    shown.tj = ShownSum(t, get_f32(r, f.deltaTjc));
    if (hideInputs) shown.theta = shown.power = kFloatNotApplicable;
  }
  return shown;
}

bool MicrocircuitQuality(std::uint8_t quality, std::uint8_t* screens, float* piQ, char** msg) {
  if (!RequireChoice(quality, kMicrocircuitPiQ.size(), "Quality", msg)) return false;
  *piQ = static_cast<float>(kMicrocircuitPiQ[quality]) * 0.01f;
  // A table entry of 0 marks custom screening; the screen bytes are read and possibly cleared in
  // this case alone.
  if (*piQ == 0.0f) *piQ = ScreeningQuality(screens);
  return true;
}

float ScreeningQuality(std::uint8_t* screens) {
  const auto counts = [screens](std::size_t i) { return screens[i] != 0; };
  // The burn-in and stabilisation screens replace the lesser ones.
  if (counts(kScreen1) || counts(kScreen2) || counts(kScreen3B) || counts(kScreen3C)) screens[kScreen5] = 0;
  if (counts(kScreen1) || counts(kScreen2)) screens[kScreen7] = screens[kScreen9] = 0;
  int points = 0;
  for (std::size_t i = 0; i < kScreens; ++i)
    if (counts(i)) points += kScreenPoints[i];
  // No points would divide by zero, so the result is 0 then.
  return points != 0 ? 87.0f / static_cast<float>(points) + 2.0f : 0.0f;
}

bool MicrocircuitOwnFactors(std::uint8_t* block, const MicrocircuitFields& f, MicrocircuitFactors* out, char** msg) {
  const float years = get_f32(block, f.years);
  if (!RequireReal(years, "Years in production", msg)) return false;
  out->piL = LearningFactor(years);
  if (!MicrocircuitQuality(block[f.quality], block + f.screens, &out->piQ, msg)) return false;
  const std::uint8_t package = block[f.package];
  out->packageKnown = TableEntry(kC2, package) != nullptr;
  // An unknown package is a success here; the caller must look at packageKnown before relying on
  // C2.
  if (!out->packageKnown) return true;  // C2 stays 0
  const std::uint16_t pins = bytes::get_u16(block, f.pins);
  if (pins == kWordNotApplicable || pins == kWordAny) return NotDefined(msg, "# of Pins");
  return PackageComplexity(package, static_cast<float>(pins), &out->c2);
}

float LearningFactor(float years) {
  if (years <= 0.1f) return 2.0f;
  if (years >= 2.0f) return 1.0f;
  // One year gives 0.01 x e^5.0, about 1.48. The curve reaches about 2.03 at 0.1 year and 1.05 at
  // 2 years, so the fixed ends make small steps.
  return static_cast<float>(0.01 * std::exp(5.35 - 0.35 * years));
}

bool PackageComplexity(std::uint8_t package, float pins, float* c2) {
  const PackageFormula* p = TableEntry(kC2, package);
  if (p == nullptr) return false;
  *c2 = static_cast<float>(p->coefficient * std::pow(static_cast<double>(pins), p->exponent));
  return true;
}

bool DiscreteEnvironmentQuality(const std::uint8_t* item, const EnvTable& piETable,
                                std::span<const std::int16_t> piQTable, std::uint8_t quality, float* piE, float* piQ,
                                char** msg) {
  if (!EnvironmentFactor(item, piETable, kTenths, piE, msg)) return false;
  // Bounds the quality before it indexes the table; an entry of 24 becomes 2.4.
  if (!RequireChoice(quality, piQTable.size(), "Quality", msg)) return false;
  *piQ = static_cast<float>(piQTable[quality]) * kTenths;
  return true;
}

bool CheckVoltageStress(std::uint8_t* item, std::size_t ratio, std::size_t applied, std::size_t rated, char** msg) {
  const std::uint8_t* e = item + kItemEntered;
  std::uint8_t* r = item + kItemResolved;
  bool passes = true;
  const float ratedV = get_f32(e, rated), appliedV = get_f32(e, applied);
  // An entered ratio takes precedence over the two voltages, and only entered voltages are used to
  // derive one.
  if (!IsDefinedReal(get_f32(e, ratio)) && HoldsReal(ratedV) && HoldsReal(appliedV)) {
    if (ratedV == 0.0f) {
      AppendMessage(msg, " Rated voltage = 0\n");
      passes = false;
    } else {
      put_f32(r, ratio, appliedV / ratedV);
    }
  }
  // Read back from the resolved block so that a derived, entered or default ratio meets the same
  // limit. Applied 60 V on rated 50 V stores 1.2 and is then refused.
  const float derived = get_f32(r, ratio);
  if (IsDefinedReal(derived) && derived > 1.0f) {
    AppendMessage(msg, " Voltage stress ratio > 1.0\n");
    passes = false;
  }
  return passes;
}

void JunctionCell(char* buffer, const std::uint8_t* item, std::uint8_t mode, const JunctionFields& fields,
                  JunctionColumn column) {
  // There is no default case: a column added to JunctionColumn needs its own case here, or its
  // cell is never written.
  switch (column) {
    case JunctionColumn::kTheta: return RealCell(buffer, " %-5.5s ", 5, 1, ShowJunction(item, mode, fields).theta);
    case JunctionColumn::kPower: return RealCell(buffer, " %-8.8s ", 8, 5, ShowJunction(item, mode, fields).power);
    case JunctionColumn::kTemperature: return RealCell(buffer, " %-5.5s ", 5, 1, get_f32(item, kItemTemperature));
    case JunctionColumn::kTj: return RealCell(buffer, " %-5.5s ", 5, 1, ShowJunction(item, mode, fields).tj);
  }
}

}  // namespace zenpr20
