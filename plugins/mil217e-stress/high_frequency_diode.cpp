// High-frequency diodes, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/high_frequency_diode.h"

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
#include "plugins/mil217f-stress/high_frequency_diode.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using zenpr20::kHfDiodeResultColumns;
using zenpr20::kHfDiodeInputOrder;
using zenpr20::kHfDiodeResultOrder;
using zenpr20::kHfDiodeResultCells;
using zenpr20::kHfDiodeStyleTexts;
using zenpr20::kHfDiodeApplicationTexts;
using zenpr20::kHfDiodeApplicationItems;
using zenpr20::kHfDiodeStyleItems;

constexpr JunctionInputs kJunction = {kHfdDeltaTjc, kHfdTheta, kHfdPower};

enum Style : std::uint8_t { kImpatt, kGunn, kTunnel, kPin, kSchottky, kVaractor, kStepRecovery, kStyles };
enum Application : std::uint8_t { kVoltageControl, kMultiplier, kApplications };
enum DiscreteQuality : std::uint8_t { kJantxv, kJantx, kJan, kLower, kPlastic, kDiscreteQualities };

// MIL-HDBK-217E N1: lambda_b by style, failures/10^6 h, in ten-thousandths.
constexpr std::array<std::int16_t, kStyles> kLambdaB = {
    2235,  // SI IMPATT
    1800,  // GUNN/BULK EFFECT
    23,    // TUNNEL & BACK
    81,    // PIN
    270,   // SCHOTTKY BARRIER & POINT CONTACT
    25,    // VARACTOR
    25,    // STEP RECOVERY
};

// MIL-HDBK-217E N1: piE by environment code, tenths.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM  MP  NSB NS  NU   NH   NUU  ARW  AIC AIT AIB AIA AIF AUC AUT AUB AUA  AUF SF MFF MFA  USL  ML   CL
    10, 11, 20, 49, 49, 36, 47, 110, 110, 110, 160, 37, 37, 37, 46, 46, 70, 70, 70, 120, 120, 5, 75, 110, 220, 250, 2500};

// MIL-HDBK-217E N1: piQ by quality JANTXV, JANTX, JAN, LOWER, PLASTIC, tenths; a
// Schottky diode has no plastic factor (0).
constexpr std::array<std::int16_t, kDiscreteQualities> kPiQ = {5, 10, 50, 250, 500};
constexpr std::array<std::int16_t, kDiscreteQualities> kSchottkyPiQ = {5, 10, 18, 25, 0};

// Ea of piT, kelvin.
constexpr double kImpattEa = 5260.0;
constexpr double kOtherEa = 2100.0;

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"            Style           ", 28},
    {"  Qual   ", 9},
    {"    Application    ", 19},
    {" Power rated", 6},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
// A global change leaves out the two temperatures.
constexpr FamilyView kView = {kInputColumns, kHfDiodeResultColumns, kHfDiodeInputOrder, kHfDiodeResultOrder, 6};


static_assert(std::size(kHfDiodeStyleTexts) == kStyles && std::size(kHfDiodeApplicationTexts) == kApplications);

}  // namespace

std::int16_t CalcItemHfDiode(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  zenpr20::StartModel(item, kHfdFactorBytes, kHfdStyle, kHfdApplication);

  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  put_f32(f, kHfdPiE, piE);

  // No style has no base rate: refused, not a rate of 0.
  const std::uint8_t style = r[kHfdStyle];
  if (style >= kStyles) return zenpr20::RefuseNotDefined(msg, "Style");
  const float lambdaB = static_cast<float>(kLambdaB[style]) * 0.0001f;
  put_f32(f, kHfdLambdaB, lambdaB);

  float piA = 1.0f, piR = 1.0f;
  if (style == kVaractor) piA = r[kHfdApplication] == kVoltageControl ? 0.5f : 2.5f;
  if (style == kPin) {
    const float pr = get_f32(r, kHfdPowerRating);
    if (!zenpr20::HoldsReal(pr)) return zenpr20::RefuseNotDefined(msg, "Power rating");
    piR = pr < 3.0f ? 0.1f : static_cast<float>(0.326 * std::log(static_cast<double>(pr)) - 0.25);
  }
  put_f32(f, kHfdPiA, piA);
  put_f32(f, kHfdPiR, piR);
  const double ea = style == kImpatt ? kImpattEa : kOtherEa;

  const std::uint8_t quality = r[kHfdQuality];
  if (!zenpr20::RequireChoice(quality, kDiscreteQualities, "Quality", msg)) return RC_MESSAGES;
  const float piQ = static_cast<float>((style == kSchottky ? kSchottkyPiQ : kPiQ)[quality]) * kTenths;
  put_f32(f, kHfdPiQ, piQ);
  if (piQ == 0.0f) return RefuseText(msg, kQualityNotApplicable);
  const float base = lambdaB * piA * piR * piQ;

  double tj = 0.0;
  if (!SemiconductorJunction(item, r, kJunction, &tj, msg)) return RC_MESSAGES;
  const float piT = SemiconductorPiT(tj, ea);
  put_f32(f, kHfdPiT, piT);

  const float lambdaP = piE * piT * base;
  put_f32(f, kHfdLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemHfDiode(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  std::int16_t result = RC_DONE;
  if (r[kHfdStyle] == kSchottky + 1 && r[kHfdQuality] == kPlastic + 1) result = RefuseText(msg, kQualityNotApplicable);
  CheckMicrocircuitJunction(item, kJunction);
  return result;
}

std::int16_t GetFieldHfDiode(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  // The power rating without the blanks of the other cells.
  return zenpr20::HfDiodeCell(mode, column, buffer, item, kHfDiodeResultCells, kJunction, "%-6.6s");
}

// ---- The dialog ----

static_assert(std::size(kHfDiodeStyleItems) == kStyles + 1 && std::size(kHfDiodeApplicationItems) == kApplications + 1);

const DialogItem kHfDiodeControls[9] = {
    DlgText(-1, "Style:"),          DlgCombo(IDC_TYPE, kHfDiodeStyleItems),
    DlgText(-1, "Power rating :"),  DlgEdit(IDC_HFD_POWER_RATING),  DlgText(-1, "W"),
    DlgText(-1, "Application:"),    DlgCombo(IDC_HFD_APPLICATION, kHfDiodeApplicationItems),
    DlgText(-1, "Quality:"),        DlgCombo(IDC_HFD_QUALITY, zenpr20::kDiscreteQualityItems),
};

// The order the dialog enables its controls in.
constexpr int kHfDiodeEnableOrder[] = {
    IDC_HFD_APPLICATION, IDC_HFD_QUALITY, IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_POWER, IDC_HFD_POWER_RATING,
    IDC_JUNCTION_THETA
};

CHfDiodeDlg::CHfDiodeDlg(UINT templateId, CWnd* parentWindow) : zenpr20::CJunctionDlg(templateId, parentWindow) {
  Bind(zenpr20::HfDiodeDialogFields(*this));
  EnableInOrder(kHfDiodeEnableOrder);
}

const FamilyWorkers kHfDiodeWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemHfDiode, CheckItemHfDiode, GetFieldHfDiode, FieldTableOf(kFamilyHfDiode));

}  // namespace zenpr06
