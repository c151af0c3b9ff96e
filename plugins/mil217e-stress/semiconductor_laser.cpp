// Semiconductor lasers, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/semiconductor_laser.h"

#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/semiconductor.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using namespace zenpr20::semiconductor_laser;

// The calculation, the check and the view all take the junction inputs through these offsets, so
// they work on the same three fields.
constexpr JunctionInputs kJunction = {kSldDeltaTjc, kSldTheta, kSldPower};

constexpr std::uint8_t kInGaAs = 2;          // 0-based Technology
constexpr std::uint8_t kCw = 0;              // 0-based Application
constexpr std::uint8_t kNoFacetCoating = 2;  // 0-based Construction

// MIL-HDBK-217E N1: lambda_b, piA of a CW laser, piQ without facet coating, Ea of piT.
constexpr float kInGaAsLambdaB = 5.65f;
// Serves GaAs and AlGaAS alike; only the third Technology has its own base rate.
constexpr float kGaAsLambdaB = 3.23f;
constexpr float kCwPiA = 4.4f;
constexpr float kNoFacetCoatingPiQ = 3.3f;
// In kelvin, as SemiconductorPiT expects. Over the accepted Tj range, piT runs from about 0.77 at
// 20 C to about 9.3 at 75 C.
constexpr double kEa = 4635.0;

// The forward current and junction temperature the model takes.
constexpr float kMaxCurrent = 25.0f;
constexpr double kMinTj = 20.0, kMaxTj = 75.0;

// The temperature message names the range the model takes, pi as code page 437 stores it.
constexpr const char* kTemperatureRange = " \xE3t is valid for +20 <= T <= +75";

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"  Technology    ", 16},
    {" Source    current  ", 10},
    {"        Construction               ", 35},
    {" Rated    POWER (mW)", 10},
    {"Required  POWER (mW)", 10},
    {" Duty   cycle ", 7},
    {" Forward   Current    (mA)    ", 10},
    {" Theta  jc/ja ", 7},
    {" Power     actual   ", 10},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
// A global change leaves out the two temperatures.
constexpr FamilyView kView = {kInputColumns, zenpr20::kSemiconductorLaserResultColumns,
                              zenpr20::kSemiconductorLaserInputOrder, zenpr20::kSemiconductorLaserResultOrder, 9};

constexpr const char* kTypeTexts[] = {"GaAs", "AlGaAS", "InGaAs/InGaAsP"};

}  // namespace

// Each factor is stored as soon as it is known, so after a refusal the factor block still holds
// those found before it. The item's failure rate is written only at the end, once every input has
// passed.
std::int16_t CalcItemSemiconductorLaser(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kSldFactorBytes, kSldType, kSldConstruction);

  const float lambdaB = r[kSldType] == kInGaAs ? kInGaAsLambdaB : kGaAsLambdaB;
  put_f32(f, kSldLambdaB, lambdaB);

  float piA = kCwPiA;
  // Only a laser that is not CW needs a duty cycle, so a CW one is calculated without it. The
  // factor is the root: a duty cycle of 0.25 gives piA 0.5.
  if (r[kSldApplication] != kCw) {
    const float duty = get_f32(r, kSldDutyCycle);
    if (!RequireReal(duty, "Duty Cycle", msg)) return RC_MESSAGES;
    // The root of a negative duty cycle is no factor.
    if (duty < 0.0f) return RefuseText(msg, " Duty Cycle must not be negative");
    piA = std::sqrt(duty);
  }
  put_f32(f, kSldPiA, piA);

  // A marker, far above 25 A, takes the same message.
  const float current = get_f32(r, kSldCurrent);
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  // Both ends are accepted: 0 gives piI 0 and with it a rate of 0, 1 gives 1, and 25 gives about
  // 8.9.
  if (!(current >= 0.0f && current <= kMaxCurrent)) return RefuseText(msg, " Acceptable Current is beetwen 0 to 25A");
  const auto piI = static_cast<float>(std::pow(static_cast<double>(current), 0.68));
  put_f32(f, kSldPiI, piI);

  const float rated = get_f32(r, kSldRatedPower), required = get_f32(r, kSldRequiredPower);
  // Must come before piP is formed: equal powers would divide by zero, and a required power above
  // the rated one would make the factor negative.
  if (!(rated > required)) return RefuseText(msg, " Rated Power may exceed Required Power ");
  if (!RequireReal(rated, "Power Rated", msg) || !RequireReal(required, "Power Required", msg)) return RC_MESSAGES;
  // The factor grows as the required power nears the rated one: with 10 rated, a required 5 gives
  // 1, and 8 gives 2.5.
  const float piP = 0.5f * rated / (rated - required);
  put_f32(f, kSldPiP, piP);

  // Hermetic packages and nonhermetic ones with facet coating both take 1.0.
  const float piQ = r[kSldConstruction] == kNoFacetCoating ? kNoFacetCoatingPiQ : 1.0f;
  put_f32(f, kSldPiQ, piQ);

  // The optoelectronic row (the 16-bit table had its ARW to AUF entries one place out).
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kOptoelectronicPiE, &piE, msg)) return RC_MESSAGES;
  put_f32(f, kSldPiE, piE);

  double tj = 0.0;
  // The junction step appends its own message when no rise can be had, so nothing is added here.
  if (!SemiconductorJunction(item, r, kJunction, &tj, msg)) return RC_MESSAGES;
  // Both limits are accepted: an item at 25 C with a Delta Tjc of 50 reaches 75 and passes, with
  // 51 it is refused.
  if (tj < kMinTj || tj > kMaxTj) return RefuseText(msg, kTemperatureRange);
  const float piT = SemiconductorPiT(tj, kEa);
  put_f32(f, kSldPiT, piT);

  // For example, InGaAs in CW at 1 A, with 10 mW rated and 5 required, a hermetic package, GB and
  // Tj 25 makes piI, piP, piQ, piE and piT all 1, leaving 5.65 x 4.4 = 24.86.
  const float lambdaP = lambdaB * piA * piI * piP * piQ * piE * piT;
  put_f32(f, kSldLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// The power result is kept in a variable so that the junction step runs even when the power check
// fails. That step has no say in the result, which rests on the optical power alone.
std::int16_t CheckItemSemiconductorLaser(char** msg, std::uint8_t* item) {
  const bool passes = zenpr20::CheckRatedOpticalPower(item, msg);
  CheckMicrocircuitJunction(item, kJunction);
  return passes ? RC_DONE : RC_MESSAGES;
}

std::int16_t GetFieldSemiconductorLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  // The callback fills the input view's cells and holds buffer and column by reference, so it may
  // run only while this call is active.
  return zenpr20::JunctionFamilyCell(mode, column, buffer, item, zenpr20::kSemiconductorLaserResultCells, kJunction,
                                     [&](const std::uint8_t* e, auto junction) {
                                       zenpr20::SemiconductorLaserInputCell(buffer, column, e, kTypeTexts, junction);
                                     });
}

// ---- The dialog's template ----

namespace {

// Template 134's lists, byte for byte.
constexpr const char* kTypeItems[] = {"---", "GaAs", "AlGaAS", "InGaAs|InGaAsP"};
// Entry 0 is the unset choice, so a list position is one above the 0-based code the model
// compares: CW is entry 1 and kCw is 0. The same holds for Construction, where the third entry is
// kNoFacetCoating, 2. Reordering a list without its constant would pick the wrong factor.
constexpr const char* kApplicationItems[] = {"---", "CW", "PULSED"};
constexpr const char* kConstructionItems[] = {"---", "HERMETIC PACKAGE", "NONHERMETIC WITH FACET COATING",
                                              "NONHERMETIC WITHOUT FACET COATING"};

}  // namespace

// The size is repeated in the header's extern declaration, so adding or removing a control means
// changing both.
const DialogItem kSemiconductorLaserControls[17] = {
    DlgText(-1, "Technology:"),      DlgCombo(IDC_TYPE, kTypeItems),
    DlgText(-1, "Application:"),     DlgCombo(zenpr20::IDC_SLD_APPLICATION, kApplicationItems),
    DlgText(-1, "Duty Cycle:"),      DlgEdit(zenpr20::IDC_SLD_DUTY_CYCLE),
    DlgText(-1, "Forward Current:"), DlgEdit(zenpr20::IDC_SLD_CURRENT),         DlgText(-1, "A"),
    DlgText(-1, "Power Rated:"),     DlgEdit(zenpr20::IDC_SLD_RATED_POWER),     DlgText(-1, "mW"),
    DlgText(-1, "Power Required:"),  DlgEdit(zenpr20::IDC_SLD_REQUIRED_POWER),  DlgText(-1, "mW"),
    DlgText(-1, "Construction:"),    DlgCombo(zenpr20::IDC_SLD_CONSTRUCTION, kConstructionItems),
};

// The view is a template argument, so kView must stay a compile-time constant. The check takes msg
// before item, the reverse of the calculation.
const FamilyWorkers kSemiconductorLaserWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemSemiconductorLaser, CheckItemSemiconductorLaser,
                                    GetFieldSemiconductorLaser, FieldTableOf(kFamilySemiconductorLaser));

}  // namespace zenpr06
