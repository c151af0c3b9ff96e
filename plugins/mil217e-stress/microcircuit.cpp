// The shared factors of the 217E microcircuit model.
#include "plugins/mil217e-stress/microcircuit.h"

#include <cmath>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {
namespace {

using bytes::get_f32;
using bytes::put_f32;
using framework::IsDefinedReal;
using framework::kFloatNotApplicable;

// This is 1 / 298, the reciprocal of 25 C on the 273 offset used below. At 25 C the exponent of
// piT is therefore 0 and piT is 0.1.
constexpr double kInvT298 = 0.0033557046979865771;

// The activation factor A of piT, hermetic and nonhermetic, by technology.
struct ActivationRow {
  std::int16_t hermetic, nonhermetic;
};
constexpr ActivationRow kBipolar = {4635, 5214}, kLowPower = {5214, 5794}, kLowPowerSchottky = {5794, 6373},
                        kInjection = {6952, 9270}, kMos = {5794, 8111}, kCmos = {6373, 9270}, kLinear = {7532, 10429};
// Indexed by technology code, so the rows follow that order. A code added without a row would be
// filled with zeros, and its piT would stay at 0.1 at every temperature.
constexpr std::array<ActivationRow, kTechnologies> kActivation = {
    kBipolar,  kBipolar,  kBipolar,  kBipolar, kBipolar, kBipolar, kBipolar, kBipolar,           // ASTTL..ALSTTL
    kLowPower, kLowPower, kLowPowerSchottky,                                                       // LTTL, STTL, LSTTL
    kInjection, kInjection, kInjection, kInjection,                                                // IIL, IIIL, ISL, MNOS
    kMos, kMos, kMos, kMos,                                                                        // PMOS, NMOS, HMOS, CCD
    kCmos, kCmos, kCmos, kCmos,                                                                    // CMOS, HCMOS, HTCMOS, SOS
    kLinear};

// piQ in hundredths: S, S-1, B, B-1, B-2, D, D-1.
constexpr std::array<std::int16_t, kQualities> kPiQ = {25, 75, 100, 200, 500, 1000, 2000};

// C2 is k x pins^x. The two pin limits are used only by MicrocircuitPinsFit, not by the C2
// formula.
struct PackageRow {
  float k;
  double x;
  std::uint16_t pinsLeast, pinsMost;
};
// Indexed by package code; Nonhermetic names three of the same codes, so a new plastic package
// needs a change in both places.
constexpr std::array<PackageRow, kPackages> kPackageRows = {{
    {0.00028f, 1.08, 6, 180},  // DIP SWS
    {0.00028f, 1.08, 6, 180},  // LCC
    {0.0002f, 1.23, 6, 180},   // LCC N
    {0.00028f, 1.08, 6, 180},  // LLCC
    {0.0002f, 1.23, 6, 180},   // LLCC N
    {0.00009f, 1.51, 6, 64},   // DIP GS
    {0.00028f, 1.08, 6, 180},  // PIN GRID
    {0.0002f, 1.23, 6, 64},    // DIP N
    {0.00003f, 1.82, 4, 24},   // FLPACK
    {0.00003f, 2.01, 3, 16},   // CANS
}};

bool Nonhermetic(std::uint8_t package) { return package == kLccN || package == kLlccN || package == kDipN; }

// theta x P, or the not-applicable marker when either is one.
float ShownProduct(float a, float b) { return IsDefinedReal(a) && IsDefinedReal(b) ? a * b : kFloatNotApplicable; }
float ShownSum(float t, float rise) { return IsDefinedReal(rise) ? t + rise : kFloatNotApplicable; }

}  // namespace

// Codes not listed give 2, out-of-range ones included; no error is reported.
int TechnologyClass(std::uint8_t technology) {
  switch (technology) {
    case kMNOS: case kPMOS: case kNMOS: case kHMOS: case kCMOS: case kHCMOS: case kHTCMOS: case kSOS: return 1;
    default: return 2;
  }
}

// A defined Delta Tjc wins over theta x P. With an item at 40 C, theta 10 and 0.5 W the rise is 5
// and Tj 45. *tj is written even when the result is refused, so use it only after true.
bool MicrocircuitJunction(const std::uint8_t* item, const std::uint8_t* block, const JunctionInputs& f, double* tj,
                          char** msg) {
  const float deltaTjc = get_f32(block, f.deltaTjc);
  const double rise = IsDefinedReal(deltaTjc) ? static_cast<double>(deltaTjc)
                                              : static_cast<double>(get_f32(block, f.theta)) * get_f32(block, f.power);
  *tj = static_cast<double>(get_f32(item, framework::kItemTemperature)) + rise;
  // Holds Tj at 25 or above, so piT does not drop below 0.1. NaN is not caught by this comparison;
  // the negated test that follows refuses it.
  if (*tj < 25.0) *tj = 25.0;
  // A rise built of markers is no temperature either.
  if (!(*tj <= 175.0)) {
    framework::AppendMessage(msg, "%s\n", " The component is overheated. Tj is greater than 175");
    return false;
  }
  return true;
}

// When theta or the power was entered but no rise, the resolved rise is marked not applicable.
// Otherwise MicrocircuitJunction would prefer that rise and ignore the entered values. With none
// of the three entered, the resolved rise is kept.
void CheckMicrocircuitJunction(std::uint8_t* item, const JunctionInputs& f) {
  const std::uint8_t* e = item + framework::kItemEntered;
  if (IsDefinedReal(get_f32(e, f.deltaTjc))) return;
  if (IsDefinedReal(get_f32(e, f.theta)) || IsDefinedReal(get_f32(e, f.power)))
    put_f32(item + framework::kItemResolved, f.deltaTjc, kFloatNotApplicable);
}

// Builds Tj for display from what was entered, filling gaps from the resolved block. Unlike
// MicrocircuitJunction it applies neither the 25 C floor nor the 175 C limit, so the shown value
// may differ from the one calculated with.
ShownJunction ShowMicrocircuitJunction(const std::uint8_t* item, std::uint8_t mode, const JunctionInputs& f) {
  const std::uint8_t* d = item + framework::kItemEntered;
  const std::uint8_t* r = item + framework::kItemResolved;
  const float t = get_f32(item, framework::kItemTemperature);
  ShownJunction shown = {get_f32(d, f.theta), get_f32(d, f.power), kFloatNotApplicable};
  // Theta and the power are blanked when the rise decides Tj, except in the global mode, which
  // keeps them as entered.
  const bool hideInputs = mode != framework::MODE_GLOBAL;
  const bool theta = IsDefinedReal(shown.theta) != 0, power = IsDefinedReal(shown.power) != 0;
  if (IsDefinedReal(get_f32(d, f.deltaTjc))) {
    shown.tj = ShownSum(t, get_f32(d, f.deltaTjc));
    if (hideInputs) shown.theta = shown.power = kFloatNotApplicable;
  } else if (theta && power) {
    shown.tj = ShownSum(t, shown.theta * shown.power);
  } else if (theta || power) {
    // Only one of the two was entered, so both are read from the resolved block for Tj; the theta
    // and power cells still show the entered values.
    shown.tj = ShownSum(t, ShownProduct(get_f32(r, f.theta), get_f32(r, f.power)));
  } else {
    shown.tj = ShownSum(t, get_f32(r, f.deltaTjc));
    if (hideInputs) shown.theta = shown.power = kFloatNotApplicable;
  }
  return shown;
}

// Code 3 (B-1) gives 200 hundredths, 2.0. *piQ is left untouched on false.
bool MicrocircuitPiQ(std::uint8_t quality, float* piQ) {
  if (quality >= kQualities) return false;
  *piQ = static_cast<float>(kPiQ[quality]) * 0.01f;
  return true;
}

// For hermetic CMOS at 75 C: 6373 x (1/298 - 1/348) is about 3.07, and 0.1 x e^3.07 is about 2.16.
// Only an unknown technology fails; an unknown package counts as hermetic.
bool MicrocircuitPiT(std::uint8_t technology, std::uint8_t package, std::uint8_t quality, double tj, float* piT) {
  if (technology >= kTechnologies) return false;
  const ActivationRow& a = kActivation[technology];
  // Quality D-1 takes the nonhermetic factor whatever the package.
  const double activation = quality == kQD1 || Nonhermetic(package) ? a.nonhermetic : a.hermetic;
  *piT = static_cast<float>(0.1 * std::exp(-activation * (1.0 / (tj + 273.0) - kInvT298)));
  return true;
}

float MicrocircuitPiV(std::uint8_t technology, double tj, float vccRecommended, float vccActual) {
  // Only kCMOS itself counts, not its relatives. Both limits are included, and a NaN recommended
  // voltage gives 1.0. At 75 C and 15 V the formula below gives about 2.09.
  if (technology != kCMOS || !(vccRecommended >= 12.0f && vccRecommended <= 20.0f)) return 1.0f;
  return static_cast<float>(0.11 * std::exp(0.00056375838926174505 * (tj + 273.0) * vccActual));
}

bool MicrocircuitVoltageFactor(std::uint8_t technology, double tj, float vccRecommended, float vccActual, float* piV,
                               char** msg) {
  // Repeats the condition of MicrocircuitPiV so that a missing actual Vcc is refused only where it
  // is used. Keep the two in step.
  const bool counts = technology == kCMOS && vccRecommended >= 12.0f && vccRecommended <= 20.0f;
  if (counts && !zenpr20::HoldsReal(vccActual)) return zenpr20::RefuseNotDefined(msg, "Vcc"), false;
  *piV = MicrocircuitPiV(technology, tj, vccRecommended, vccActual);
  // A very large Vcc overflows the exponential; the infinite factor is refused here before it can
  // reach the rate.
  if (!std::isfinite(*piV)) return RefuseOutOfRange(msg, "Vcc"), false;
  return true;
}

// A 16-pin DIP SWS gives 0.00028 x 16^1.08, about 0.0056. The pin count itself is not judged here,
// not even the marker.
bool MicrocircuitC2(std::uint8_t package, std::uint16_t pins, float* c2) {
  if (package >= kPackages) return false;
  const PackageRow& p = kPackageRows[package];
  *c2 = static_cast<float>(p.k * std::pow(static_cast<double>(pins), p.x));
  return true;
}

bool MicrocircuitPinsFit(std::uint8_t package, std::uint16_t pins, char** msg) {
  return MicrocircuitPinsFit(package, pins, " Number of pins for this package must be from", msg);
}

bool MicrocircuitPinsFit(std::uint8_t package, std::uint16_t pins, const char* label, char** msg) {
  // An unknown package has no limits to compare with, so it passes here; MicrocircuitC2 is what
  // turns it down.
  if (package >= kPackages) return true;
  const PackageRow& p = kPackageRows[package];
  if (pins >= p.pinsLeast && pins <= p.pinsMost) return true;
  framework::AppendMessage(msg, "%s %u to %u\n", label, static_cast<unsigned>(p.pinsLeast),
                           static_cast<unsigned>(p.pinsMost));
  return false;
}

// The junction comes first because piT and piV both need Tj. Each factor goes to k and to the
// factor block as soon as it is known, so after a refusal the earlier ones remain and k is only
// partly filled.
bool MicrocircuitTemperatureFactors(const std::uint8_t* item, const std::uint8_t* b, std::uint8_t* f,
                                    const MicrocircuitInputs& in, MicrocircuitFactorsE* k, char** msg) {
  using bytes::get_f32;
  using bytes::put_f32;
  // A rise made of markers is no rise: say what is missing rather than "overheated".
  if (!framework::IsDefinedReal(get_f32(b, in.junction.deltaTjc)) &&
      !(zenpr20::HoldsReal(get_f32(b, in.junction.theta)) && zenpr20::HoldsReal(get_f32(b, in.junction.power)))) {
    (void)zenpr20::RefuseNotDefined(msg, "Delta Tjc");
    return false;
  }
  double tj = 0.0;
  if (!MicrocircuitJunction(item, b, in.junction, &tj, msg)) return false;

  if (!MicrocircuitPiQ(b[in.quality], &k->piQ)) {
    (void)zenpr20::RefuseNotDefined(msg, "Quality");
    return false;
  }
  put_f32(f, kIcePiQ, k->piQ);

  std::size_t e = 0;
  if (!EnvironmentIndex(item, &e, msg)) return false;
  k->piE = static_cast<float>(kMicrocircuitPiE[e]) * 0.01f;
  put_f32(f, kIcePiE, k->piE);

  // Quality was verified above and the package is not judged, so false can only mean an unknown
  // technology.
  if (!MicrocircuitPiT(b[in.technology], b[in.package], b[in.quality], tj, &k->piT)) {
    (void)zenpr20::RefuseNotDefined(msg, "Tech");
    return false;
  }
  put_f32(f, kIcePiT, k->piT);

  if (!MicrocircuitVoltageFactor(b[in.technology], tj, get_f32(b, in.vccRecommended), get_f32(b, in.vccActual), &k->piV,
                                 msg))
    return false;
  put_f32(f, kIcePiV, k->piV);
  put_f32(f, kIceUnity, 1.0f);
  return true;
}

bool MicrocircuitPackageFactors(const std::uint8_t* b, std::uint8_t* f, const MicrocircuitInputs& in,
                                MicrocircuitFactorsE* k, char** msg) {
  const std::uint16_t pins = bytes::get_u16(b, in.pins);
  // C2 is worked out before the pin marker is tested, so k->c2 can hold a meaningless value after
  // a refusal; the factor block gets it only once the pins are known.
  if (!MicrocircuitC2(b[in.package], pins, &k->c2)) return false;  // no package: no word
  if (pins == framework::kWordNotApplicable) {
    (void)zenpr20::RefuseNotDefined(msg, "# of Pins");
    return false;
  }
  bytes::put_f32(f, kIceC2, k->c2);

  const std::uint16_t learning = bytes::get_u16(b, in.learning);
  if (learning == framework::kWordNotApplicable) {
    (void)zenpr20::RefuseNotDefined(msg, "Learning factor");
    return false;
  }
  // The learning factor is taken as entered, with no scaling: 10 becomes 10.0.
  k->piL = static_cast<float>(learning);
  bytes::put_f32(f, kIcePiL, k->piL);
  return true;
}

}  // namespace zenpr06
