// High-frequency transistors, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/high_frequency_transistor.h"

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
#include "plugins/mil217f-stress/hf_transistor.h"
#include "plugins/mil217f-stress/semiconductor.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

constexpr JunctionInputs kJunction = {kHftDeltaTjc, kHftTheta, kHftPower};

enum Style : std::uint8_t { kLowNoise, kPowerMicrowave, kGaAsPowerFet, kGaAsFet, kRfMosfet, kRfJfet, kStyles };
enum Application : std::uint8_t { kCw, kPulsed, kLowNoiseApplication, kDriver, kApplications };
enum Matching : std::uint8_t { kInputOutput, kInputOnly, kNoMatching, kMatchings };
constexpr std::size_t kHftQualities = 5;
constexpr std::uint8_t kPlastic = 4;  // 0-based

// MIL-HDBK-217E N1: lambda_b by style, failures/10^6 h, in ten-thousandths; the power
// microwave transistor and the GaAs power FET compute theirs.
constexpr std::array<std::int16_t, kStyles> kLambdaB = {1800, 0, 0, 520, 600, 230};

// MIL-HDBK-217E N1: piE by environment code, tenths.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM  MP  NSB NS  NU   NH   NUU  ARW  AIC AIT AIB AIA AIF AUC AUT AUB AUA  AUF SF MFF MFA  USL  ML   CL
    10, 11, 20, 49, 49, 36, 47, 110, 110, 110, 160, 37, 37, 37, 46, 46, 70, 70, 70, 120, 120, 5, 75, 110, 220, 250, 2500};

// MIL-HDBK-217E N1: piQ by quality JANTXV, JANTX, JAN, LOWER, PLASTIC, tenths; there is no
// plastic factor (0).
constexpr std::array<std::int16_t, kHftQualities> kPiQ = {5, 10, 20, 50, 0};

// MIL-HDBK-217E N1: piM by matching.
constexpr std::array<double, kMatchings> kPiM = {1.0, 2.0, 4.0};

// Ea of piT, kelvin.
constexpr double kBipolarEa = 2114.0;
constexpr double kGaAsEa = 4485.0;
constexpr double kSiliconFetEa = 1925.0;

// The power microwave transistor's piT: K = exp(-2903 (1 / (Tj + 273) - 1 / 373)), scaled by
// the voltage stress.
constexpr double kMicrowaveEa = 2903.0;
constexpr double kInvT373 = 0.0026809651474530832;

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"            Style           ", 28},
    {"  Qual  ", 8},
    {"    Application    ", 19},
    {" Match-    ing     (TRANS) ", 9},
    {" Peak   oper   power ", 7},
    {" Power  rat.", 6},
    {" Freq  GHz  ", 6},
    {" Pulse  width ", 7},
    {" Duty factor", 6},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" PSR/  VSR  ", 6},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e  ", 8}, {" PI  t ", 7}, {"PI  m", 5},  {" PI pw", 6},
    {"PI  a", 5},       {" PI  r", 6},   {" PI  s", 6}, {" PI  q", 6},
};
constexpr std::int16_t kInputOrder[] = {1, 3, 5, 7, 4, 2, 12, 9, 8, 6, 10, 11, 13, 14};
constexpr std::int16_t kResultOrder[] = {1, 2, 9, 6, 3, 4, 7, 5, 8};
// A global change leaves out the two temperatures.
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder, 12};

constexpr RealColumn kResultCells[] = {
    {kHftLambdaB, 8, 3, " %-8.8s "}, {kHftPiE, 6, 2, " %-6.6s "}, {kHftPiT, 5, 2, " %-5.5s "},
    {kHftPiM, 3, 1, " %-3.3s "},     {kHftPiPW, 4, 1, " %-4.4s "}, {kHftPiA, 3, 1, " %-3.3s "},
    {kHftPiR, 4, 1, " %-4.4s "},     {kHftPiS, 4, 2, " %-4.4s "}, {kHftPiQ, 4, 1, " %-4.4s "},
};

static_assert(std::size(zenpr20::kHfTransistorStyleTexts) == kStyles &&
              std::size(zenpr20::kHfTransistorMatchingTexts) == kMatchings &&
              std::size(zenpr20::kHfTransistorApplicationTexts) == kApplications);

// piM into the factor block, or " Wrong matching".
bool MatchingFactor(std::uint8_t* f, std::uint8_t matching, float* piM, char** msg) {
  double m = 0.0;
  if (HfTransistorMatchingFactor(matching, &m) != RC_DONE) return RefuseText(msg, " Wrong matching"), false;
  *piM = static_cast<float>(m);
  put_f32(f, kHftPiM, *piM);
  return true;
}

// What a style brings: lambda_b times the style's own factors (each written to the factor
// block), and the Ea of piT.
struct StyleFactors {
  float partial = 0.0f;
  double ea = 0.0;
};

// The low-noise transistor: piS by the voltage stress and piR by the power rating.
bool LowNoiseFactors(const std::uint8_t* r, std::uint8_t* f, float lambdaB, StyleFactors* s, char** msg) {
  const float vsr = get_f32(r, kHftVsr), pr = get_f32(r, kHftPowerRating);
  if (!RequireReal(vsr, "VSR", msg) || !RequireReal(pr, "Power rating", msg)) return false;
  const auto piS = static_cast<float>(0.045f * std::exp(3.1 * static_cast<double>(vsr)));
  const float piR = pr > 0.1f ? static_cast<float>(std::pow(static_cast<double>(pr), 0.37)) : 0.43f;
  put_f32(f, kHftPiS, piS);
  put_f32(f, kHftPiR, piR);
  s->ea = kBipolarEa;
  s->partial = lambdaB * piR * piS;
  return true;
}

// The power microwave transistor: lambda_b by frequency and output power, piPW and piA by the
// application, piM by the matching.
bool PowerMicrowaveFactors(const std::uint8_t* r, std::uint8_t* f, StyleFactors* s, char** msg) {
  const float outputPower = get_f32(r, kHftOutputPower), frequency = get_f32(r, kHftFrequency);
  if (!RequireReal(frequency, "Frequency", msg) || !RequireReal(outputPower, "Average Output Power", msg))
    return false;
  const auto lambdaB = static_cast<float>(0.032f * std::exp(0.354 * frequency + 0.00558 * outputPower));
  put_f32(f, kHftLambdaB, lambdaB);
  float piPW = 1.8f, piA = 2.2f;
  if (r[kHftApplication] == kPulsed) {
    // The pulsed factor grows with the duty factor, as the handbook has it.
    const float pw = get_f32(r, kHftPulseWidth), duty = get_f32(r, kHftDutyFactor);
    if (!RequireReal(pw, "Pulse width", msg) || !RequireReal(duty, "Duty factor", msg)) return false;
    piPW = static_cast<float>(0.127 * pw + 0.937);
    piA = 0.06f * duty + 0.40f;
  }
  put_f32(f, kHftPiPW, piPW);
  put_f32(f, kHftPiA, piA);
  float piM = 0.0f;
  if (!MatchingFactor(f, r[kHftMatching], &piM, msg)) return false;
  s->ea = kBipolarEa;
  s->partial = lambdaB * piM * piPW * piA;
  return true;
}

// The GaAs power FET: lambda_b by frequency and output power, piA by the application, piM by
// the matching.
bool GaAsPowerFetFactors(const std::uint8_t* r, std::uint8_t* f, StyleFactors* s, char** msg) {
  const float outputPower = get_f32(r, kHftOutputPower), frequency = get_f32(r, kHftFrequency);
  if (!RequireReal(frequency, "Frequency", msg) || !RequireReal(outputPower, "Average Output Power", msg))
    return false;
  const auto lambdaB =
      static_cast<float>(0.0093f * std::exp(0.429 * frequency + static_cast<double>(0.486f) * outputPower));
  put_f32(f, kHftLambdaB, lambdaB);
  const float piA = r[kHftApplication] == kPulsed ? 5.0f : 1.0f;
  put_f32(f, kHftPiA, piA);
  float piM = 0.0f;
  if (!MatchingFactor(f, r[kHftMatching], &piM, msg)) return false;
  s->ea = kGaAsEa;
  s->partial = lambdaB * piM * piA;
  return true;
}

// lambda_b of the style's table, then the factors of its model.
bool StyleFactorsOf(std::uint8_t style, const std::uint8_t* r, std::uint8_t* f, StyleFactors* s, char** msg) {
  const float lambdaB = static_cast<float>(kLambdaB[style]) * 0.0001f;
  put_f32(f, kHftLambdaB, lambdaB);
  switch (style) {
    case kLowNoise: return LowNoiseFactors(r, f, lambdaB, s, msg);
    case kPowerMicrowave: return PowerMicrowaveFactors(r, f, s, msg);
    case kGaAsPowerFet: return GaAsPowerFetFactors(r, f, s, msg);
    case kGaAsFet: {
      const float piA = r[kHftApplication] == kLowNoiseApplication ? 1.0f : 7.1f;
      put_f32(f, kHftPiA, piA);
      s->ea = kGaAsEa;
      s->partial = lambdaB * piA;
      return true;
    }
    default:
      s->ea = kSiliconFetEa;
      s->partial = lambdaB;
      return true;
  }
}

// piQ by the 0-based quality into the factor block; PLASTIC has no factor: refused, not a rate
// of 0.
bool QualityFactor(std::uint8_t quality, std::uint8_t* f, float* piQ, char** msg) {
  if (!zenpr20::RequireChoice(quality, kHftQualities, "Quality", msg)) return false;
  *piQ = static_cast<float>(kPiQ[quality]) * kTenths;
  put_f32(f, kHftPiQ, *piQ);
  if (*piQ == 0.0f) return RefuseText(msg, kQualityNotApplicable), false;
  return true;
}

// piT at the junction temperature; the power microwave transistor's is scaled by the voltage
// stress.
bool TemperatureFactor(const std::uint8_t* item, std::uint8_t style, double ea, float* piT, char** msg) {
  const std::uint8_t* r = item + kItemResolved;
  double tj = 0.0;
  if (!SemiconductorJunction(item, r, kJunction, &tj, msg)) return false;
  if (style != kPowerMicrowave) {
    *piT = SemiconductorPiT(tj, ea);
    return true;
  }
  const float vsr = get_f32(r, kHftVsr);
  if (!RequireReal(vsr, "VSR", msg)) return false;
  const double k = std::exp(-kMicrowaveEa * (1.0 / (tj + 273.0) - kInvT373));
  // The knee is compared as the ratio is stored, so that an entered 0.4 is at it.
  *piT = static_cast<float>(vsr <= 0.4f ? 0.34 * k : 6.7 * (static_cast<double>(vsr) - 0.35) * k);
  return true;
}

}  // namespace

std::int16_t HfTransistorMatchingFactor(std::uint8_t matching, double* piM) {
  if (matching >= kMatchings) return RC_MESSAGES;
  *piM = kPiM[matching];
  return RC_DONE;
}

std::int16_t CalcItemHfTransistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  zenpr20::StartModel(item, kHftFactorBytes, kHftStyle, kHftMatching);

  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  const std::uint8_t style = r[kHftStyle];
  put_f32(f, kHftPiE, piE);
  // No style has no base rate: refused, not a rate of 0.
  if (style >= kStyles) return zenpr20::RefuseNotDefined(msg, "Style");

  StyleFactors s;
  if (!StyleFactorsOf(style, r, f, &s, msg)) return RC_MESSAGES;
  float piQ = 0.0f;
  if (!QualityFactor(r[kHftQuality], f, &piQ, msg)) return RC_MESSAGES;
  // piQ closes the product of the style's factors, as the handbook writes it.
  const float product = s.partial * piQ;

  float piT = 0.0f;
  if (!TemperatureFactor(item, style, s.ea, &piT, msg)) return RC_MESSAGES;
  put_f32(f, kHftPiT, piT);

  const float lambdaP = piE * piT * product;
  put_f32(f, kHftLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemHfTransistor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  bool passes = CheckVoltageStressRatio(item, kHftVsr, kHftVce, kHftVceo, msg);
  const std::uint8_t application = r[kHftApplication];
  if (r[kHftStyle] == kPowerMicrowave + 1 && application != kCw + 1 && application != kPulsed + 1) {
    AppendMessage(msg, "%s <CW> or <PULSED>\n", " Application must be");
    passes = false;
  }
  // The model has no factor for a plastic part.
  if (r[kHftQuality] == kPlastic + 1) {
    RefuseText(msg, kQualityNotApplicable);
    passes = false;
  }
  CheckMicrocircuitJunction(item, kJunction);
  return passes ? RC_DONE : RC_MESSAGES;
}

std::int16_t GetFieldHfTransistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    zenpr20::RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* e = item + kItemEntered;
  if (zenpr20::HfTransistorListCell(buffer, column, e)) return 0;
  switch (column) {
    case 5: RealCell(buffer, " %-5.5s ", 5, 2, get_f32(e, kHftOutputPower)); break;
    case 6: RealCell(buffer, "%-6.6s", 6, 2, get_f32(e, kHftPowerRating)); break;
    case 7: RealCell(buffer, " %-4.4s ", 4, 1, get_f32(e, kHftFrequency)); break;
    case 8: RealCell(buffer, " %-5.5s ", 5, 2, get_f32(e, kHftPulseWidth)); break;
    case 9: RealCell(buffer, " %-4.4s ", 4, 1, get_f32(e, kHftDutyFactor)); break;
    case 10: JunctionCell(buffer, item, mode, kJunction, JunctionColumn::kTheta); break;
    case 11: JunctionCell(buffer, item, mode, kJunction, JunctionColumn::kPower); break;
    case 12:
      RealCell(buffer, " %-4.4s ", 4, 2,
               zenpr20::ShownRatio(get_f32(e, kHftVsr), get_f32(e, kHftVce), get_f32(e, kHftVceo)));
      break;
    case 13: JunctionCell(buffer, item, mode, kJunction, JunctionColumn::kTemperature); break;
    case 14: JunctionCell(buffer, item, mode, kJunction, JunctionColumn::kTj); break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

namespace {

// Template 119's lists, byte for byte.
constexpr const char* kStyleItems[] = {
    "---",
    "LOW NOISE RF TRANSISTOR         ",
    "POWER MICROWAVE RF TRANSISTOR   ",
    "GaAs POWER FET                  ",
    "GaAs FET                        ",
    "RF SI FET MOSFET                ",
    "RF SI FET JFET       ",
};
constexpr const char* kApplicationItems[] = {"---", "CW             ", "PULSED         ", "LOW_NOISE      ",
                                             "DRIVER         "};
constexpr const char* kMatchingItems[] = {"---", "INPUT OUTPUT", "INPUT ONLY  ", "NO MATCHING "};
static_assert(std::size(kStyleItems) == kStyles + 1 && std::size(kApplicationItems) == kApplications + 1 &&
              std::size(kMatchingItems) == kMatchings + 1);

}  // namespace

const DialogItem kHfTransistorControls[22] = {
    DlgText(-1, "Style:"),                 DlgCombo(IDC_TYPE, kStyleItems),
    DlgText(-1, "Application:"),           DlgCombo(IDC_HFT_APPLICATION, kApplicationItems),
    DlgText(-1, "Power rating:"),          DlgEdit(IDC_HFT_POWER_RATING),  DlgText(-1, "W"),
    DlgText(-1, "Frequency:"),             DlgEdit(IDC_HFT_FREQUENCY),     DlgText(-1, "GHz"),
    DlgText(-1, "Matching:"),              DlgCombo(IDC_HFT_MATCHING, kMatchingItems),
    DlgText(-1, "Average Output Power:"),  DlgEdit(IDC_HFT_OUTPUT_POWER),  DlgText(-1, "W"),
    DlgText(-1, "Pulse width:"),           DlgEdit(IDC_HFT_PULSE_WIDTH),   DlgText(-1, "msec"),
    DlgText(-1, "Duty factor:"),           DlgEdit(IDC_HFT_DUTY_FACTOR),
    DlgText(-1, "Quality:"),               DlgCombo(IDC_HFT_QUALITY, zenpr20::kDiscreteQualityItems),
};

// The group "Stress": VSR, or Vce over Vceo under a bar of 18 macrons.
const DialogItem kHfTransistorStressControls[8] = {
    DlgText(-1, "Stress"),
    DlgText(-1, "VSR:"),  DlgEdit(IDC_HFT_VSR),
    DlgText(-1, "Vce.:"), DlgEdit(IDC_HFT_VCE),
    DlgText(-1, "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257"),
    DlgText(-1, "Vceo:"), DlgEdit(IDC_HFT_VCEO),
};

// The order the dialog enables its controls in.
constexpr int kHfTransistorEnableOrder[] = {
    IDC_HFT_APPLICATION, IDC_HFT_MATCHING, IDC_HFT_QUALITY, IDC_HFT_VCE, IDC_JUNCTION_DELTA_TJC, IDC_HFT_DUTY_FACTOR,
    IDC_HFT_FREQUENCY, IDC_HFT_OUTPUT_POWER, IDC_JUNCTION_POWER, IDC_HFT_POWER_RATING, IDC_HFT_VCEO, IDC_JUNCTION_THETA,
    IDC_HFT_VSR, IDC_HFT_PULSE_WIDTH
};

CHfTransistorDlg::CHfTransistorDlg(UINT templateId, CWnd* parentWindow)
    : zenpr20::CJunctionDlg(templateId, parentWindow) {
  Bind({
      TypeField(kHftStyle, m_nStyle, kLibrary),
      ListField(IDC_HFT_APPLICATION, kHftApplication, m_nApplication, kLibrary),
      FloatField(IDC_HFT_POWER_RATING, kHftPowerRating, m_fPowerRating, kLibrary),
      FloatField(IDC_HFT_FREQUENCY, kHftFrequency, m_fFrequency, kOperating),
      ListField(IDC_HFT_MATCHING, kHftMatching, m_nMatching, kLibrary),
      FloatField(IDC_HFT_OUTPUT_POWER, kHftOutputPower, m_fOutputPower, kOperating),
      FloatField(IDC_HFT_PULSE_WIDTH, kHftPulseWidth, m_fPulseWidth, kOperating),
      FloatField(IDC_HFT_DUTY_FACTOR, kHftDutyFactor, m_fDutyFactor, kOperating),
      ListField(IDC_HFT_QUALITY, kHftQuality, m_nQuality, kLibrary),
      FloatField(IDC_HFT_VSR, kHftVsr, m_fVsr, kOperating),
      FloatField(IDC_HFT_VCE, kHftVce, m_fVce, kOperating),
      FloatField(IDC_HFT_VCEO, kHftVceo, m_fVceo, kLibrary),
      FloatField(IDC_JUNCTION_DELTA_TJC, kHftDeltaTjc, m_fDeltaTjc, kOperating),
      FloatField(IDC_JUNCTION_THETA, kHftTheta, m_fTheta, kLibrary),
      FloatField(IDC_JUNCTION_POWER, kHftPower, m_fPower, kLibrary),
  });
  EnableInOrder(kHfTransistorEnableOrder);
}

const FamilyWorkers kHfTransistorWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemHfTransistor, CheckItemHfTransistor,
                                    GetFieldHfTransistor, FieldTableOf(kFamilyHfTransistor));

}  // namespace zenpr06
