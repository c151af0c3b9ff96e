// Low-frequency transistors, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/low_frequency_transistor.h"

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
#include "plugins/mil217f-stress/low_frequency_transistor.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using zenpr20::kLfTransistorResultColumns;
using zenpr20::kLfTransistorInputOrder;
using zenpr20::kLfTransistorResultOrder;
using zenpr20::kLfTransistorStyleTexts;
using zenpr20::kLfTransistorApplicationTexts;
using zenpr20::kLfTransistorStyleItems;
using zenpr20::kLfTransistorApplicationItems;

constexpr JunctionInputs kJunction = {kLftDeltaTjc, kLftTheta, kLftPower};

// The four bipolar styles must stay first and together, because Bipolar tests only for a value up
// to kPnpGe.
enum Style : std::uint8_t { kNpnSi, kNpnGe, kPnpSi, kPnpGe, kMosfet, kJfet, kUnijunction, kStyles };
// kApplications is the count. Bipolar transistors accept only the first two; kPowerFet is for the
// MOSFET and JFET branch.
enum Application : std::uint8_t { kLinear, kSwitching, kPowerFet, kApplications };

// Takes the style counted from 0. The unsigned type matters: an unset style 0 less 1 becomes 255
// in the check and is not taken for bipolar.
bool Bipolar(std::uint8_t style) { return style <= kPnpGe; }

// MIL-HDBK-217E N1: lambda_b, failures/10^6 h, and Ea of piT in kelvin.
constexpr float kBipolarLambdaB = 0.00074f;
constexpr float kMosfetLambdaB = 0.012f;
constexpr float kJfetLambdaB = 0.0045f;
constexpr float kUnijunctionLambdaB = 0.0083f;
constexpr double kBipolarEa = 2114.0;
// Shared by MOSFET and JFET, which differ only in lambda_b.
constexpr double kFetEa = 1925.0;
constexpr double kUnijunctionEa = 2483.0;

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"    Style    ", 13},
    {"  Qual   ", 9},
    {"  Application   ", 16},
    {" Power rat ", 11},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" VSR ", 5},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
// A global change leaves out the two temperatures.
constexpr FamilyView kView = {kInputColumns, kLfTransistorResultColumns, kLfTransistorInputOrder,
                              kLfTransistorResultOrder, 7};

static_assert(std::size(kLfTransistorStyleTexts) == kStyles &&
              std::size(kLfTransistorApplicationTexts) == kApplications);

// piA of a power FET by its power rating.
float PowerFetFactor(float pr) {
  // The limits are not treated alike: exactly 5 W already gives 4.0, while exactly 50 W still
  // gives 4.0 and exactly 250 W still 8.0. NaN would fall through to 10.0, so the caller tests the
  // rating first.
  if (pr < 5.0f) return 2.0f;
  if (pr <= 50.0f) return 4.0f;
  if (pr <= 250.0f) return 8.0f;
  return 10.0f;
}

}  // namespace

// Works in the order environment and quality, factors of the style, junction temperature, product.
// Each refusal returns at once; factors stored before it stay in the entered block, and the item's
// failure rate is not written here.
std::int16_t CalcItemLfTransistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  zenpr20::StartModel(item, kLftFactorBytes, kLftStyle, kLftApplication);

  float piE = 0.0f, piQ = 0.0f;
  if (!DiscreteEnvironmentQuality(item, kLowFrequencyPiE, kLowFrequencyPiQ, r[kLftQuality], &piE, &piQ, msg))
    return RC_MESSAGES;
  put_f32(f, kLftPiE, piE);
  put_f32(f, kLftPiQ, piQ);

  // After StartModel these bytes are compared with the enums directly, counted from 0. The check
  // works on list positions counted from 1 and subtracts 1 itself.
  const std::uint8_t style = r[kLftStyle];
  const std::uint8_t application = r[kLftApplication];
  const float pr = get_f32(r, kLftPowerRating);
  // Factors the style does not use are stored as 0: piS and piR for the FETs, and piA as well for
  // a unijunction transistor.
  float lambdaB = 0.0f, piS = 0.0f, piA = 0.0f, piR = 0.0f, base = 0.0f;
  double ea = 0.0;
  // Tested before the branches, so that the last else can be reached by kUnijunction alone.
  if (style >= kStyles) return RefuseText(msg, " Wrong style");
  if (Bipolar(style)) {
    // Above 1.0, a marker included, the part is overstressed.
    const float vsr = get_f32(r, kLftVsr);
    // Also refuses NaN, while exactly 1.0 passes. This function does not look at the ratio for
    // other styles.
    if (!(vsr <= 1.0f)) return RefuseText(msg, " Voltage overstress ");
    lambdaB = kBipolarLambdaB;
    if (application == kLinear) piA = 1.5f;
    else if (application == kSwitching) piA = 0.7f;
    else return RefuseText(msg, " Wrong application");
    // The rating is asked for only where it enters the model: here and for a power FET. Elsewhere
    // a missing one does no harm.
    if (!HoldsReal(pr)) return zenpr20::RefuseNotDefined(msg, "Power rating");
    // 10 W gives 10^0.37, about 2.34. At 0.1 W the power is about 0.427, close to the floor of
    // 0.43, which also keeps zero and negative ratings away from the power function.
    piR = pr > 0.1f ? static_cast<float>(std::pow(static_cast<double>(pr), 0.37)) : 0.43f;
    // Ratio 0.5 gives 0.045 x e^1.55, about 0.212; the highest ratio allowed, 1.0, gives about
    // 1.0.
    piS = static_cast<float>(0.045 * std::exp(3.1 * static_cast<double>(vsr)));
    ea = kBipolarEa;
    // Linear use at ratio 0.5 and 10 W: 0.00074 x 0.212 x 1.5 x 2.34, about 0.00055.
    base = lambdaB * piS * piA * piR;
  } else if (style == kMosfet || style == kJfet) {
    lambdaB = style == kMosfet ? kMosfetLambdaB : kJfetLambdaB;
    if (application == kLinear) {
      piA = 1.5f;
    } else if (application == kSwitching) {
      piA = 0.7f;
    } else if (application == kPowerFet) {
      // PowerFetFactor cannot tell a missing rating from a large one, so it is refused first.
      if (!HoldsReal(pr)) return zenpr20::RefuseNotDefined(msg, "Power rating");
      piA = PowerFetFactor(pr);
    } else {
      return RefuseText(msg, " Wrong application");
    }
    ea = kFetEa;
    // A switching MOSFET gives 0.012 x 0.7 = 0.0084; neither voltage stress nor piR takes part.
    base = lambdaB * piA;
  } else {
    lambdaB = kUnijunctionLambdaB;
    ea = kUnijunctionEa;
    // Neither application, rating nor voltage ratio matters here, so none of them is tested.
    base = lambdaB;
  }
  zenpr20::PutFactors(f, {{kLftLambdaB, lambdaB}, {kLftPiS, piS}, {kLftPiA, piA}, {kLftPiR, piR}});

  double tj = 0.0;
  if (!SemiconductorJunction(item, r, kJunction, &tj, msg)) return RC_MESSAGES;
  const float piT = SemiconductorPiT(tj, ea);
  put_f32(f, kLftPiT, piT);

  // lambda_b is already inside base and must not be multiplied in again.
  const float lambdaP = piE * piT * piQ * base;
  put_f32(f, kLftLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// A failed test does not end the check: the later tests still run, so one call can report several
// problems.
std::int16_t CheckItemLfTransistor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  bool passes = CheckVoltageStressRatio(item, kLftVsr, kLftVce, kLftVceo, msg);
  // Turns the list position into the enum value: NPN_SI is 1 in the list and 0 in the enum.
  const auto style = static_cast<std::uint8_t>(r[kLftStyle] - 1u);
  // The application is still a list position here, hence the + 1. The calculation would refuse the
  // same pair as a wrong application.
  if (Bipolar(style) && r[kLftApplication] == kPowerFet + 1) {
    AppendMessage(msg, "%s <Linear> or <SWITCH>\n", " Application for this style must be ");
    passes = false;
  }
  // Needed on a failed check too, since it may set the resolved rise that decides which junction
  // inputs the calculation uses.
  CheckMicrocircuitJunction(item, kJunction);
  return passes ? RC_DONE : RC_MESSAGES;
}

std::int16_t GetFieldLfTransistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::LfTransistorCell(mode, column, buffer, item, zenpr20::kLfTransistorResultCells, kJunction);
}

// ---- The dialog ----

static_assert(std::size(kLfTransistorStyleItems) == kStyles + 1 &&
              std::size(kLfTransistorApplicationItems) == kApplications + 1);

const DialogItem kLfTransistorControls[9] = {
    DlgText(-1, "Style:"),         DlgCombo(IDC_TYPE, kLfTransistorStyleItems),
    DlgText(-1, "Power rating:"),  DlgEdit(IDC_LFT_POWER_RATING),  DlgText(-1, "W"),
    DlgText(-1, "Application:"),   DlgCombo(IDC_LFT_APPLICATION, kLfTransistorApplicationItems),
    DlgText(-1, "Quality:"),       DlgCombo(IDC_LFT_QUALITY, zenpr20::kDiscreteQualityItems),
};

// The group "Stress": VSR, or Vce over Vceo under a bar of 17 macrons.
const DialogItem kLfTransistorStressControls[8] = {
    DlgText(-1, "Stress"),
    DlgText(-1, "VSR:"),  DlgEdit(IDC_LFT_VSR),
    DlgText(-1, "Vce.:"), DlgEdit(IDC_LFT_VCE),
    DlgText(-1, "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257"),
    DlgText(-1, "Vceo:"), DlgEdit(IDC_LFT_VCEO),
};

// The order the dialog enables its controls in.
constexpr int kLfTransistorEnableOrder[] = {
    IDC_LFT_APPLICATION, IDC_LFT_QUALITY, IDC_LFT_VCE, IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_POWER, IDC_LFT_POWER_RATING,
    IDC_LFT_VCEO, IDC_JUNCTION_THETA, IDC_LFT_VSR
};

CLfTransistorDlg::CLfTransistorDlg(UINT templateId, CWnd* parentWindow)
    : zenpr20::CJunctionDlg(templateId, parentWindow) {
  // The members have their header defaults before this body runs, so binding them here is in
  // order.
  Bind(zenpr20::LfTransistorDialogFields(*this));
  EnableInOrder(kLfTransistorEnableOrder);
}

// The header's extern declaration makes this const object visible to other units; without it the
// name would be local to this file.
const FamilyWorkers kLfTransistorWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemLfTransistor, CheckItemLfTransistor,
                                    GetFieldLfTransistor, FieldTableOf(kFamilyLfTransistor));

}  // namespace zenpr06
