// Low-frequency diodes and thyristors, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/low_frequency_diode.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/semiconductor.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/low_frequency_diode.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using zenpr20::kLfDiodeInputColumns;
using zenpr20::kLfDiodeResultColumns;
using zenpr20::kLfDiodeInputOrder;
using zenpr20::kLfDiodeStyleTexts;
using zenpr20::kLfDiodeApplicationTexts;
using zenpr20::kLfDiodeConstructionTexts;
using zenpr20::kLfDiodeStyleItems;
using zenpr20::kLfDiodeApplicationItems;
using zenpr20::kLfDiodeConstructionItems;

// The calculation, the check and the view cells all get these three block offsets from here, so
// they agree on where the rise, theta and the power stand.
constexpr JunctionInputs kJunction = {kLfdDeltaTjc, kLfdTheta, kLfdPower};

// Counts from 0, and kStyles is the number of styles, not a style. The static_asserts below
// compare it with the text and combo lists.
enum Style : std::uint8_t { kSiliconDiode, kGermaniumDiode, kThyristor, kScr, kStyles };

// MIL-HDBK-217E N1: lambda_b of a diode by application, failures/10^6 h, Ea of piT in
// kelvin, and whether the voltage stress takes no part (piS = 1.0).
struct Application {
  float lambdaB;
  double ea;
  bool noStress;
};
// The row position is the application code the calculation looks up, so the order is fixed: code 4
// gives Fast Recovery, 0.069 with Ea 3091. A row moved without its text gives another
// application's rate and no error.
constexpr std::array<Application, 9> kApplications = {{
    {0.0038f, 3091.0, false},  // Analog
    {0.001f, 3091.0, false},   // Switching
    {0.002f, 1925.0, true},    // Voltage regulator
    {0.002f, 1925.0, true},    // Voltage Reference
    {0.069f, 3091.0, false},   // Fast Recovery
    {0.003f, 3091.0, false},   // Power Rectifier/Schottky Power
    {0.005f, 3091.0, false},   // Power Rectifier with H.V. Staks
    {0.0013f, 3091.0, true},   // Transient Suppressor
    {0.0034f, 1925.0, true},   // Current Regulator
}};

// MIL-HDBK-217E N1: thyristors and SCRs.
constexpr float kThyristorLambdaB = 0.0022f;
// One Ea and one lambda_b serve both kThyristor and kScr; the calculation does not tell the two
// apart.
constexpr double kThyristorEa = 3082.0;

constexpr std::int16_t kResultOrder[] = {1, 2, 8, 6, 7, 5, 4, 3};
// A global change leaves out the two temperatures.
constexpr FamilyView kView = {kLfDiodeInputColumns, kLfDiodeResultColumns, kLfDiodeInputOrder, kResultOrder, 8};

// In each row the first number after the offset equals the width in the format, and %-N.N both
// pads and cuts the text to N characters. Change the two together.
constexpr RealColumn kResultCells[] = {
    {kLfdLambdaB, 8, 3, " %-8.8s "}, {kLfdPiE, 5, 2, " %-5.5s "}, {kLfdPiT, 6, 2, " %-6.6s "},
    {kLfdPiS, 4, 2, " %-4.4s "},     {kLfdPiC, 3, 1, " %-3.3s "}, {kLfdPiA, 4, 1, " %-4.4s "},
    {kLfdPiR, 4, 1, " %-4.4s "},     {kLfdPiQ, 5, 2, " %-5.5s "},
};

// These compare counts only: a new application without a text stops the build, but two swapped
// rows do not.
static_assert(std::size(kLfDiodeStyleTexts) == kStyles &&
              std::size(kLfDiodeApplicationTexts) == kApplications.size());

}  // namespace

// Factors go into the entered block as they become known, so a refusal halfway leaves the earlier
// ones there. The item's failure rate is stored by this function only after each step has
// succeeded.
std::int16_t CalcItemLfDiode(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  zenpr20::StartModel(item, kLfdFactorBytes, kLfdStyle, kLfdConstruction);

  // Above 1.0, a marker included, the part is overstressed.
  const float vsr = get_f32(r, kLfdVsr);
  // The negated comparison also refuses NaN. A ratio of exactly 1.0 still passes.
  if (!(vsr <= 1.0f)) return RefuseText(msg, " Voltage overstress ");

  float piE = 0.0f, piQ = 0.0f;
  if (!DiscreteEnvironmentQuality(item, kLowFrequencyPiE, kLowFrequencyPiQ, r[kLfdQuality], &piE, &piQ, msg))
    return RC_MESSAGES;
  put_f32(f, kLfdPiE, piE);
  put_f32(f, kLfdPiQ, piQ);

  const std::uint8_t style = r[kLfdStyle];
  // Factors the style does not use keep 0: a thyristor stores piC as 0. piR is stored only in the
  // thyristor branch.
  float lambdaB = 0.0f, piS = 0.0f, piC = 0.0f, base = 0.0f;
  double ea = 0.0;
  if (style == kSiliconDiode || style == kGermaniumDiode) {
    // A code outside the table comes back as a null pointer and is refused, so no row is read past
    // the end.
    const Application* a = zenpr20::TableEntry(kApplications, r[kLfdApplication]);
    if (a == nullptr) return RefuseText(msg, " Wrong application");
    lambdaB = a->lambdaB;
    ea = a->ea;
    // Where stress counts, a ratio of 0.5 gives 0.5^2.43, about 0.186. At 0.3 the power is about
    // 0.0536, so the floor of 0.054 joins the curve almost without a step; lower ratios all take
    // the floor.
    if (a->noStress) piS = 1.0f;
    else piS = vsr > 0.3f ? static_cast<float>(std::pow(static_cast<double>(vsr), 2.43)) : 0.054f;
    piC = r[kLfdConstruction] == 0 ? 1.0f : 2.0f;  // metallurgically bonded; anything else 2.0
    // For an analog diode at ratio 0.5 with bonded construction: 0.0038 x 0.186 x 1.0, about
    // 0.00071.
    base = lambdaB * piS * piC;
  } else if (style == kThyristor || style == kScr) {
    const float current = get_f32(r, kLfdCurrent);
    // A negative current must not reach the power below, since a fractional exponent of a negative
    // base gives NaN. Zero is let through and makes piR, and with it the rate, 0.
    if (!zenpr20::HoldsReal(current) || current < 0.0f) return zenpr20::RefuseNotDefined(msg, "Current rating (If)");
    lambdaB = kThyristorLambdaB;
    ea = kThyristorEa;
    // Same form as for diodes with its own exponent and floor: 0.5 gives about 0.268, and 0.3 or
    // less gives 0.1.
    piS = vsr > 0.3f ? static_cast<float>(std::pow(static_cast<double>(vsr), 1.9)) : 0.1f;
    const float piR = static_cast<float>(std::pow(static_cast<double>(current), 0.4));
    put_f32(f, kLfdPiR, piR);
    // At ratio 0.5 and 10 A, piR is 10^0.4, about 2.51, and the product 0.0022 x 0.268 x 2.51 is
    // about 0.0015.
    base = lambdaB * piS * piR;
  } else {
    return RefuseText(msg, " Wrong style");
  }
  // Stored ahead of the junction step, so these factors stay in the block even when the
  // temperature is refused.
  zenpr20::PutFactors(f, {{kLfdLambdaB, lambdaB}, {kLfdPiS, piS}, {kLfdPiC, piC}});

  double tj = 0.0;
  if (!SemiconductorJunction(item, r, kJunction, &tj, msg)) return RC_MESSAGES;
  const float piT = SemiconductorPiT(tj, ea);
  put_f32(f, kLfdPiT, piT);

  // base already holds lambda_b and the factors special to the style; multiplying lambdaB in again
  // would count it twice.
  const float lambdaP = piE * piT * piQ * base;
  put_f32(f, kLfdLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// The junction step runs even when the voltage ratio fails, because it prepares the resolved rise
// that the calculation reads. Only the ratio decides the return code.
std::int16_t CheckItemLfDiode(char** msg, std::uint8_t* item) {
  const bool passes = CheckVoltageStressRatio(item, kLfdVsr, kLfdApplied, kLfdRated, msg);
  CheckMicrocircuitJunction(item, kJunction);
  return passes ? RC_DONE : RC_MESSAGES;
}

std::int16_t GetFieldLfDiode(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::LfDiodeCell(mode, column, buffer, item, kResultCells, kJunction);
}

// ---- The dialog ----

static_assert(std::size(kLfDiodeStyleItems) == kStyles + 1 &&
              std::size(kLfDiodeApplicationItems) == kApplications.size() + 1);

// The extern declaration in the header gives this const array external linkage; without that
// include it would be private to this file. The size must match there too.
const DialogItem kLfDiodeControls[10] = {
    DlgText(-1, "Style:"),                DlgCombo(IDC_TYPE, kLfDiodeStyleItems),
    DlgText(-1, "Current rating (If):"),  DlgEdit(IDC_LFD_CURRENT),
    DlgText(-1, "Application:"),          DlgCombo(IDC_LFD_APPLICATION, kLfDiodeApplicationItems),
    DlgText(-1, "Construction:"),         DlgCombo(IDC_LFD_CONSTRUCTION, kLfDiodeConstructionItems),
    DlgText(-1, "Quality:"),              DlgCombo(IDC_LFD_QUALITY, zenpr20::kDiscreteQualityItems),
};

// The group "Stress": VSR, or the applied over the rated voltage under a bar of 19 macrons.
const DialogItem kLfDiodeStressControls[8] = {
    DlgText(-1, "Stress"),
    DlgText(-1, "VSR:"),      DlgEdit(IDC_LFD_VSR),
    DlgText(-1, "V. appl.:"), DlgEdit(IDC_LFD_APPLIED),
    DlgText(-1, "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257"),
    DlgText(-1, "V. rate:"),  DlgEdit(IDC_LFD_RATED),
};

// The order the dialog enables its controls in.
constexpr int kLfDiodeEnableOrder[] = {
    IDC_LFD_APPLICATION, IDC_LFD_CONSTRUCTION, IDC_LFD_QUALITY, IDC_LFD_APPLIED, IDC_LFD_CURRENT,
    IDC_JUNCTION_DELTA_TJC, IDC_LFD_RATED, IDC_JUNCTION_THETA, IDC_LFD_VSR, IDC_JUNCTION_POWER
};

CLfDiodeDlg::CLfDiodeDlg(UINT templateId, CWnd* parentWindow) : zenpr20::CJunctionDlg(templateId, parentWindow) {
  // The member defaults from the header are set before this body runs, so the fields bound here
  // already hold their start values.
  Bind(zenpr20::LfDiodeDialogFields(*this));
  EnableInOrder(kLfDiodeEnableOrder);
}

const FamilyWorkers kLfDiodeWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemLfDiode, CheckItemLfDiode, GetFieldLfDiode, FieldTableOf(kFamilyLfDiode));

}  // namespace zenpr06
