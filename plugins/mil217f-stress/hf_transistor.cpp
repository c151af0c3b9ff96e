// High-frequency transistors, MIL-HDBK-217F N2 (low-noise bipolar), 6.7 (power
// bipolar), 6.8 (GaAs FET) and 6.9 (silicon FET).
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/hf_transistor.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import_kit.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::put_f32;

// Six list bytes and eleven floats of the family itself. FieldsWithSmtTail adds the surface-mount
// fields behind them, which makes the 28 asserted below.
constexpr FieldDesc kOwnFields[] = {
    L(0),  L(1),  L(2),  L(3),  L(4),  L(5),
    F(kHftPo), F(kHftPr), F(kHftFrequency), F(kHftPulsedDuty), F(kHftDutyFactor), F(kHftVce), F(kHftVceo),
    F(kHftDeltaTjc), F(kHftTheta), F(kHftPower), F(kHftVsr),
};
constexpr auto kFieldDescs = FieldsWithSmtTail<50, 57>(kOwnFields);
static_assert(kFieldDescs.size() == 28);

// Styles as the model sees them, counted from 0; the entered codes are one higher because "---"
// comes first. kStyles is the number of styles, not a style, and sizes the tables indexed by
// style, so a new style needs a row in each of them.
enum Style : std::uint8_t { kLowNoise, kPowerMicrowave, kGaAsPowerFet, kGaAsFet, kSiMosfet, kSiJfet, kStyles };
enum Application : std::uint8_t { kCw, kPulsed };
// Counted from 0 as in the model; GOLD is stored as 1 in the entered block.
constexpr std::uint8_t kGold = 0;

// Where the junction inputs stand in the block. The calculation, the check and the view cells
// share this one description, so they agree on the source of the temperature rise, theta and
// power.
constexpr JunctionFields kJunction = {kHftDeltaTjc, kHftTheta, kHftPower, kHftSubstrateTheta};

// MIL-HDBK-217F N2: piE, tenths.
constexpr EnvTable kPiE = {
//  GB  GF  GM  NS  NU   AIC AIF AUC AUF  ARW  SF MF  ML   CL
    10, 20, 50, 40, 110, 40, 50, 70, 120, 160, 5, 90, 240, 2500};

// MIL-HDBK-217F N2: piQ by quality JANTXV, JANTX, JAN, lower, plastic, tenths
// (plastic: no factor, so lambda_p = 0).
constexpr std::array<std::int16_t, 5> kPiQ = {5, 10, 20, 50, 0};

// MIL-HDBK-217F N2: lambda_b by style, ten-thousandths (0: computed).
constexpr std::array<std::int16_t, kStyles> kLambdaB = {
    1800,  // low-noise RF bipolar
    0,     // power microwave RF bipolar: from frequency and power
    0,     // GaAs power FET: from frequency and power
    520,   // GaAs FET
    600,   // RF silicon MOSFET
    230,   // RF silicon JFET
};

// MIL-HDBK-217F N2: Ea / k of the temperature factor by style.
constexpr std::array<double, kStyles> kEaK = {2114.0, 2114.0, 4485.0, 4485.0, 1925.0, 1925.0};

// MIL-HDBK-217F N2: piM by matching input and output, input only, none.
constexpr std::array<double, 3> kPiM = {1.0, 2.0, 4.0};

// The GaAs styles have their own piA and their own coefficient in the substrate's thermal data.
bool IsGaAs(std::uint8_t style) { return style == kGaAsPowerFet || style == kGaAsFet; }

// The duty factor of a pulsed part: the dialog's (byte 22), else the one a parts list gave
// (byte 18); the 16-bit model read only byte 18, which the dialog never writes. A duty factor
// is a share of the time: never below 0, nor above 100 as a fraction or in percent.
bool DutyFactor(const std::uint8_t* r, float* duty, char** msg) {
  *duty = get_f32(r, kHftDutyFactor);
  // The imported value counts only while the dialog's field is empty. The tests below then apply
  // to whichever of the two was taken.
  if (!HoldsReal(*duty)) *duty = get_f32(r, kHftPulsedDuty);
  if (!RequireNonNegative(*duty, "Duty factor", msg)) return false;
  if (*duty <= 100.0f) return true;
  (void)RefuseOutOfRange(msg, "Duty factor");
  return false;
}

// piA of a part off the substrate.
bool ApplicationFactor(const std::uint8_t* r, std::uint8_t style, float* piA, char** msg) {
  // Runs only for a part off the substrate; on it piA keeps the 1 that Factors starts with.
  const std::uint8_t application = r[kHftApplication];
  *piA = 0.0f;
  if (style == kPowerMicrowave) {
    // Everything but pulsed takes the fixed 7.6, so the duty factor is not read and may stay
    // empty.
    if (application != kPulsed) {
      *piA = 7.6f;
      return true;
    }
    // For a pulsed part a duty factor of 20 gives 0.06 x 20 + 0.40 = 1.6.
    float duty = 0.0f;
    if (!DutyFactor(r, &duty, msg)) return false;
    *piA = 0.06f * duty + 0.40f;
  } else if (IsGaAs(style)) {
    *piA = application == kCw ? 4.0f : 1.0f;
  }
  // Low-noise and silicon parts leave with piA 0. That does no harm to their rate, since StyleRate
  // does not multiply by piA for them; the 0 is only stored as a result.
  return true;
}

// Turns the return code of HfTransistorTypeParams into a message and a bool, so that it can be
// chained with the other input tests.
bool Matching(const std::uint8_t* r, double* piM, char** msg) {
  if (HfTransistorTypeParams(r[kHftMatching], piM) == RC_DONE) return true;
  AppendMessage(msg, "%s\n", " Wrong matching");
  return false;
}

// lambda_b = a x exp(bF x F + bP x Po) of the power styles.
struct PowerRateModel {
  // Rate at zero frequency and power, then the exponents per GHz and per watt.
  double a, bF, bP;
};
constexpr PowerRateModel kPowerMicrowaveRate = {0.032, 0.354, 0.00558};
constexpr PowerRateModel kGaAsPowerRate = {0.0093, 0.429, 0.486};

// A power microwave part at 1 GHz and 100 W has the exponent 0.354 + 0.558 = 0.912, so lambda_b is
// 0.032 x 2.49, about 0.080. The tests stop at the first bad input, so only that one is reported.
// Zero is accepted for both and leaves the factor a alone.
bool PowerRate(const std::uint8_t* r, const PowerRateModel& m, float* lambdaB, char** msg) {
  const float frequency = get_f32(r, kHftFrequency), po = get_f32(r, kHftPo);
  if (!RequireNonNegative(frequency, "Frequency", msg) || !RequireNonNegative(po, "Average Output Power", msg))
    return false;
  *lambdaB = static_cast<float>(m.a * std::exp(m.bF * frequency + m.bP * po));
  return true;
}

// The input that leaves no finite rate (a frequency of thousands of GHz, a stress ratio of
// hundreds): VSR where piS or piT ran away, else the larger term of a power style's lambda_b.
const char* RunawayInput(const std::uint8_t* r, std::uint8_t style, float piS, float piT) {
  // Only the two power styles compute lambda_b from inputs; for the others m stays null and the
  // VSR is named.
  const PowerRateModel* m =
      style == kPowerMicrowave ? &kPowerMicrowaveRate : style == kGaAsPowerFet ? &kGaAsPowerRate : nullptr;
  if (m == nullptr || !std::isfinite(piS) || !std::isfinite(piT)) return "VSR";
  // Compares the two parts of the exponent, not the raw inputs, because their coefficients differ
  // widely. A power microwave part at 3000 GHz and 10 W has 1062 against 0.056, so the frequency
  // is named.
  const double f = m->bF * get_f32(r, kHftFrequency), p = m->bP * get_f32(r, kHftPo);
  return f >= p ? "Frequency" : "Average Output Power";
}

// piT of a power microwave transistor: voltage stress and metallization, against 373 K.
float PowerMicrowaveTemperature(float tj, float vsr, std::uint8_t metallization) {
  // The constant is 1/373, so at a junction of 100 degrees x is 0 and the exponential is 1.
  const double x = 1.0 / (tj + 273.0) - 0.0026809651474530832;
  // Every code other than gold takes the aluminum coefficients.
  const bool gold = metallization == kGold;
  const double shape = gold ? std::exp(-2903.0 * x) : std::exp(-5794.0 * x);
  // Below the knee the stress has no influence. The branches meet at 0.4: gold gives 2.0 x 0.05 =
  // 0.1, and aluminum 7.55 x 0.05 = 0.3775 against 0.38. A change to one branch must keep them
  // joined.
  if (vsr <= 0.4f) return static_cast<float>((gold ? 0.1 : 0.38) * shape);
  // Gold at a VSR of 0.6 and a junction of 100 degrees gives 2.0 x 0.25 = 0.5.
  return static_cast<float>((gold ? 2.0 : 7.55) * (vsr - 0.35) * shape);
}

// piE, piA and piQ start at 1 because a part on a substrate never sets them and they must then be
// neutral. The others start at 0, which is what the results hold for a factor the style does not
// use.
struct Factors {
  float lambdaB = 0.0f, piE = 1.0f, piT = 0.0f, piM = 0.0f, piA = 1.0f, piR = 0.0f, piS = 0.0f, piQ = 1.0f;
};

// The style's lambda_b and the product of its own factors (all but piE and piT).
bool StyleRate(const std::uint8_t* r, std::uint8_t style, Factors* k, float* product, char** msg) {
  // Expects lambdaB to hold the table value already; the power styles overwrite it. On false the
  // product is not set and a message has been given.
  double piM = 0.0;
  switch (style) {
    case kLowNoise: {
      const float vsr = get_f32(r, kHftVsr), pr = get_f32(r, kHftPr);
      // Zero passes for both inputs; the exponential and the lower branch of piR can take it.
      if (!RequireNonNegative(vsr, "VSR", msg) || !RequireNonNegative(pr, "Power rating", msg)) return false;
      // A VSR of 0.5 gives 0.045 x exp(1.55), about 0.21.
      k->piS = static_cast<float>(0.045 * std::exp(3.1 * vsr));
      // Ratings up to 0.1 W share the fixed 0.43, which joins the power law there: 0.1 to the
      // power 0.37 is about 0.427. A rating of 10 W gives about 2.34.
      k->piR = pr > 0.1f ? static_cast<float>(std::pow(static_cast<double>(pr), 0.37)) : 0.43f;
      *product = k->lambdaB * k->piR * k->piS * k->piQ;
      return true;
    }
    case kPowerMicrowave:
      // Mend: the 16-bit model left piM at 0 for an unknown matching; it refuses as GaAs does.
      if (!PowerRate(r, kPowerMicrowaveRate, &k->lambdaB, msg) || !Matching(r, &piM, msg)) return false;
      break;
    // Both GaAs styles need a matching, but only the power FET computes lambda_b. The plain FET
    // keeps its table value of 0.052.
    case kGaAsPowerFet:
    case kGaAsFet:
      if (!Matching(r, &piM, msg)) return false;
      if (style == kGaAsPowerFet && !PowerRate(r, kGaAsPowerRate, &k->lambdaB, msg)) return false;
      break;
    // The silicon FETs use neither piM nor piA. A MOSFET of JAN quality off the substrate gives
    // 0.06 x 2.0 = 0.12.
    default:
      *product = k->lambdaB * k->piQ;
      return true;
  }
  k->piM = static_cast<float>(piM);
  *product = k->lambdaB * k->piM * k->piA * k->piQ;
  return true;
}

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"            Style           ", 28},
    {"  Qual  ", 8},
    {"    Application    ", 19},
    {" Match-    ing     (TRANS) ", 9},
    {" Peak   oper   power ", 7},
    {" Power  rat.", 6},
    {" Freq  GHz  ", 6},
    {" Duty factor", 6},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 6},
    {" PSR/  VSR  ", 6},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e  ", 8}, {" PI  t ", 7}, {"PI  m", 5},
    {"PI  a", 5},       {" PI  r", 6},   {" PI  s", 6}, {" PI  q", 6},
};
// Column numbers refer to positions in the column tables, counted from 1. Each order must name
// every column exactly once: 13 for the input and 8 for the results.
constexpr std::int16_t kInputOrder[] = {1, 3, 5, 7, 4, 2, 11, 8, 6, 9, 10, 12, 13};
constexpr std::int16_t kResultOrder[] = {1, 2, 8, 5, 3, 4, 6, 7};

// Rows stand in the order of kResultColumns, not in the display order, and each format is as wide
// as its column.
constexpr RealColumn kResultCells[] = {
    {kHftLambdaB, 8, 3, " %-8.8s "}, {kHftPiE, 6, 2, " %-6.6s "}, {kHftPiT, 5, 2, " %-5.5s "},
    {kHftPiM, 3, 1, " %-3.3s "},     {kHftPiA, 3, 1, " %-3.3s "}, {kHftPiR, 4, 1, " %-4.4s "},
    {kHftPiS, 4, 2, " %-4.4s "},     {kHftPiQ, 4, 1, " %-4.4s "},
};

}  // namespace

const FieldTable kHfTransistorFields = Table(kFieldDescs);

// The matching is the model's code, counted from 0. Any code outside the three entries is refused
// and leaves piM untouched.
std::int16_t HfTransistorTypeParams(std::uint8_t matching, double* piM) {
  const double* value = TableEntry(kPiM, matching);
  if (value == nullptr) return RC_MESSAGES;
  *piM = *value;
  return RC_DONE;
}

// The steps depend on one another: the style is proved valid, then the junction temperature and
// outside factors are found, then the style's rate and piT. Inputs come from the resolved block,
// because the factor block f lies over the entered one. Nothing is stored until every result has
// been found finite.
std::int16_t CalcItemHfTransistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartJunctionModel(item, kHftFactorBytes, kHftSubstrateTheta, kHftStyle, kHftMetallization);

  const std::uint8_t style = r[kHftStyle];
  // Must come before kLambdaB and kEaK are indexed with the style.
  if (!RequireChoice(style, kStyles, "Style", msg)) return RC_MESSAGES;
  Factors k;
  float tj = 0.0f;
  // Only the second coefficient depends on the style, 0.0092 for GaAs and 0.0045 for silicon.
  const SubstrateThermal substrate = {25.0f, IsGaAs(style) ? 0.0092 : 0.0045, 0.05004, 0};
  // The callback supplies the factors of a part that is not on a substrate. On a substrate piE,
  // piQ and piA keep their starting value of 1.
  const bool known = SubstrateOrOwnTj(item, kJunction, substrate, &tj, msg, [&] {
    if (!EnvironmentFactor(item, kPiE, kTenths, &k.piE, msg) ||
        !RequireChoice(r[kHftQuality], kPiQ.size(), "Quality", msg))
      return false;
    // The choice has just been checked against the table's size, so the index is in range. JAN is
    // entry 2, 20 tenths, and gives 2.0.
    k.piQ = static_cast<float>(kPiQ[r[kHftQuality]]) * 0.1f;
    return ApplicationFactor(r, style, &k.piA, msg);
  });
  if (!known) return RC_MESSAGES;

  // Has to be set before StyleRate, which multiplies by it or replaces it. Low noise gives 1800 x
  // 0.0001 = 0.18; the two power styles get 0 here until their rate is computed.
  k.lambdaB = static_cast<float>(kLambdaB[style]) * 0.0001f;
  float product = 0.0f;
  if (!StyleRate(r, style, &k, &product, msg)) return RC_MESSAGES;
  // In this style the voltage stress acts through piT, while piS stays 0. StyleRate tests the VSR
  // only for low-noise parts, so it is tested here again.
  if (style == kPowerMicrowave) {
    const float vsr = get_f32(r, kHftVsr);
    if (!RequireNonNegative(vsr, "VSR", msg)) return RC_MESSAGES;
    k.piT = PowerMicrowaveTemperature(tj, vsr, r[kHftMetallization]);
  } else {
    // The table holds Ea / k as positive numbers; the sign is applied here.
    k.piT = static_cast<float>(ArrheniusFactorD(tj, -kEaK[style]));
  }
  // A JAN MOSFET off the substrate at GM gives 5.0 x piT x 0.12, that is 0.6 x piT.
  const float lambdaP = k.piE * k.piT * product;
  // A stress or frequency far outside the handbook's range must not show as a result.
  for (const float v : {lambdaP, k.lambdaB, k.piT, k.piS})
    if (!std::isfinite(v)) return RefuseOutOfRange(msg, RunawayInput(r, style, k.piS, k.piT));

  PutFactors(f, {{kHftLambdaB, k.lambdaB}, {kHftPiE, k.piE}, {kHftPiT, k.piT}, {kHftPiM, k.piM}, {kHftPiA, k.piA},
                 {kHftPiR, k.piR}, {kHftPiS, k.piS}, {kHftPiQ, k.piQ}, {kHftLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Works on list codes as they were entered, counted from 1, so the model's enum values are used
// with 1 added. It puts the VSR worked out from the voltages into the resolved block, where the
// calculation reads it.
std::int16_t CheckItemHfTransistor(char** msg, std::uint8_t* item) {
  const std::uint8_t* e = item + kItemEntered;
  std::uint8_t* r = item + kItemResolved;
  std::int16_t rc = RC_DONE;
  const float vce = get_f32(e, kHftVce), vceo = get_f32(e, kHftVceo);
  // An entered VSR wins over the two voltages, and the ratio is formed only when both are given.
  if (IsDefinedReal(get_f32(e, kHftVsr)) == 0 && HoldsReal(vce) && HoldsReal(vceo)) {
    // Reported instead of dividing, which would leave an infinite or undefined ratio in the block.
    if (vceo == 0.0f) {
      AppendMessage(msg, "Rated voltage = 0\n");
      rc = RC_MESSAGES;
    } else {
      // 20 V on a part rated 40 V gives 0.5. The entered block is left as the user filled it.
      put_f32(r, kHftVsr, vce / vceo);
    }
  }
  // Read back from the resolved block, so that an entered and a computed ratio pass the same test.
  // A ratio of exactly 1.0 is accepted; 30 V on a 20 V part gives 1.5 and is reported.
  const float vsr = get_f32(r, kHftVsr);
  if (IsDefinedReal(vsr) != 0 && vsr > 1.0f) {
    AppendMessage(msg, " Voltage stress ratio > 1.0\n");
    rc = RC_MESSAGES;
  }
  const std::uint8_t application = r[kHftApplication];
  // The list also offers LOW_NOISE and DRIVER, codes 3 and 4, for which the power microwave style
  // has no piA of its own.
  if (r[kHftStyle] == kPowerMicrowave + 1 && application != kCw + 1 && application != kPulsed + 1) {
    AppendMessage(msg, "%s <CW> or <PULSED>\n", " Application must be");
    rc = RC_MESSAGES;
  }
  constexpr std::uint8_t kPlastic = 5;
  // Code 5 is the entry of kPiQ that holds 0, so without this test a plastic part would pass with
  // a failure rate of 0. It is reported only when nothing else was found.
  if (rc == RC_DONE && r[kHftQuality] == kPlastic) {
    AppendMessage(msg, " Invalid quality\n");
    rc = RC_MESSAGES;
  }
  // Runs even after an error, and rc does not depend on it.
  CheckJunctionInputs(item, kJunction);
  return rc;
}

// Fills the four list columns and tells the caller whether the column was one of them.
bool HfTransistorListCell(char* buffer, std::int16_t column, const std::uint8_t* e) {
  switch (column) {
    case 1: ListCell(buffer, " %-26.26s ", kHfTransistorStyleTexts, e[kHftStyle]); return true;
    case 2: ListCell(buffer, " %-6.6s ", kDiscreteQualityTexts, e[kHftQuality]); return true;
    case 3: ListCell(buffer, " %-17.17s ", kHfTransistorApplicationTexts, e[kHftApplication]); return true;
    case 4: ListCell(buffer, " %-7.7s ", kHfTransistorMatchingTexts, e[kHftMatching]); return true;
    default: return false;
  }
}

// The result view reads the result block, the input view the entered block. The list columns are
// tried first, then the numbers; an unknown column leaves the buffer as it was.
std::int16_t GetFieldHfTransistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* e = item + kItemEntered;
  if (HfTransistorListCell(buffer, column, e)) return 0;
  switch (column) {
    case 5: RealCell(buffer, " %-5.5s ", 5, 2, get_f32(e, kHftPo)); break;
    case 6: RealCell(buffer, " %-6.6s ", 6, 2, get_f32(e, kHftPr)); break;
    case 7: RealCell(buffer, " %-4.4s ", 4, 1, get_f32(e, kHftFrequency)); break;
    case 8: RealCell(buffer, " %-4.4s ", 4, 1, get_f32(e, kHftDutyFactor)); break;
    case 9: RealCell(buffer, " %-5.5s ", 5, 1, ShowJunction(item, mode, kJunction).theta); break;
    case 10: RealCell(buffer, " %-8.8s ", 8, 5, ShowJunction(item, mode, kJunction).power); break;
    case 11:
      // The check writes a computed VSR only to the resolved block, so the entered one may be
      // empty. The voltages are passed along for that case.
      RealCell(buffer, " %-4.4s ", 4, 2, ShownRatio(get_f32(e, kHftVsr), get_f32(e, kHftVce), get_f32(e, kHftVceo)));
      break;
    // The temperature belongs to the item itself, not to the family's parameter block.
    case 12: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(item, kItemTemperature)); break;
    case 13: RealCell(buffer, " %-5.5s ", 5, 1, ShowJunction(item, mode, kJunction).tj); break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

namespace {

// Template 119's lists, byte for byte.
constexpr const char* kStyleItems[] = {"---",
                                       "LOW NOISE RF TRANSISTOR         ",
                                       "POWER MICROWAVE RF TRANSISTOR   ",
                                       "GaAs POWER FET                  ",
                                       "GaAs FET                        ",
                                       "RF SI FET MOSFET                ",
                                       "RF SI FET JFET       "};
// Positions are the stored codes: CW 1, PULSED 2, LOW_NOISE 3, DRIVER 4. The import tables below
// use the same numbers, so the order must not change.
constexpr const char* kApplicationItems[] = {"---", "CW             ", "PULSED         ", "LOW_NOISE      ",
                                             "DRIVER         "};
constexpr const char* kMatchingItems[] = {"---", "INPUT OUTPUT", "INPUT ONLY  ", "NO MATCHING "};
constexpr const char* kMetallizationItems[] = {"---", "GOLD", "ALUMINUM"};
// Catches a style added to the enum but not to the list. It compares the counts only; the order
// still has to be kept by hand.
static_assert(std::size(kStyleItems) == kStyles + 1);

// The fraction bar between Vce and Vceo: 34 macrons of the Windows character set.
constexpr const char* kFractionBar =
    "\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF"
    "\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF";

}  // namespace

// The group "Stress" holds VSR and the fraction Vce over Vceo.
const DialogItem kHfTransistorControls[29] = {
    DlgText(IDC_STATIC, "Style:"),                 DlgCombo(IDC_TYPE, kStyleItems),
    DlgText(IDC_STATIC, "Power rating:"),          DlgEdit(IDC_HFT_PR),          DlgText(IDC_STATIC, "W"),
    DlgText(IDC_STATIC, "Frequency:"),             DlgEdit(IDC_HFT_FREQUENCY),   DlgText(IDC_STATIC, "GHz"),
    DlgText(IDC_STATIC, "Matching:"),              DlgCombo(IDC_HFT_MATCHING, kMatchingItems),
    DlgText(IDC_STATIC, "Metallization:"),         DlgCombo(IDC_HFT_METALLIZATION, kMetallizationItems),
    DlgText(IDC_STATIC, "Average Output Power:"),  DlgEdit(IDC_HFT_PO),          DlgText(IDC_STATIC, "W"),
    DlgText(IDC_STATIC, "Duty factor:"),           DlgEdit(IDC_HFT_DUTY_FACTOR),
    DlgText(IDC_STATIC, "Quality:"),               DlgCombo(IDC_HFT_QUALITY, kDiscreteQualityItems),
    DlgText(IDC_STATIC, "Application:"),           DlgCombo(IDC_HFT_APPLICATION, kApplicationItems),
    DlgText(IDC_STATIC, "Stress"),
    DlgText(IDC_STATIC, "VSR:"),                   DlgEdit(IDC_HFT_VSR),
    DlgText(IDC_STATIC, "Vce.:"),                  DlgEdit(IDC_HFT_VCE),
    DlgText(IDC_STATIC, kFractionBar),
    DlgText(IDC_STATIC, "Vceo:"),                  DlgEdit(IDC_HFT_VCEO),
};

// Each entry ties a control to its byte in the block and to the member that holds it. The three
// junction controls are not in kHfTransistorControls but are bound here, because their offsets are
// the family's own.
CHfTransistorDlg::CHfTransistorDlg(UINT templateId, CWnd* parentWindow) : CJunctionSmtDlg(templateId, parentWindow) {
  Bind({
      TypeField(kHftStyle, m_nStyle, kLibrary),
      FloatField(IDC_HFT_PR, kHftPr, m_fPr, kOperating),
      FloatField(IDC_HFT_FREQUENCY, kHftFrequency, m_fFrequency, kOperating),
      ListField(IDC_HFT_MATCHING, kHftMatching, m_nMatching, kLibrary),
      ListField(IDC_HFT_METALLIZATION, kHftMetallization, m_nMetallization, kLibrary),
      FloatField(IDC_HFT_PO, kHftPo, m_fPo, kOperating),
      FloatField(IDC_HFT_DUTY_FACTOR, kHftDutyFactor, m_fDutyFactor, kOperating),
      ListField(IDC_HFT_QUALITY, kHftQuality, m_nQuality, kLibrary),
      ListField(IDC_HFT_APPLICATION, kHftApplication, m_nApplication, kLibrary),
      FloatField(IDC_HFT_VSR, kHftVsr, m_fVsr, kOperating),
      FloatField(IDC_HFT_VCE, kHftVce, m_fVce, kOperating),
      FloatField(IDC_HFT_VCEO, kHftVceo, m_fVceo, kLibrary),
      FloatField(IDC_JUNCTION_DELTA_TJC, kHftDeltaTjc, m_fDeltaTjc, kOperating),
      FloatField(IDC_JUNCTION_THETA, kHftTheta, m_fTheta, kLibrary),
      FloatField(IDC_JUNCTION_POWER, kHftPower, m_fPower, kLibrary),
  });
  Bind(SmtTailFields(m_nLeadConfig, m_fDistance));
}

// A global change leaves out the two temperatures.
constexpr FamilyView kHfTransistorView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder, 11};
const FamilyWorkers kHfTransistorWorkers =
    WorkersWithView<kHfTransistorView>(CalcItemHfTransistor, CheckItemHfTransistor,
                                       GetFieldHfTransistor, &kHfTransistorFields);


// ---- Parts-list import ----

namespace {

// Only the keywords this family handles itself. The kKey names in the table below come from the
// shared import code.
enum ImportKey : int { kAppl, kCebv, kFreq, kIntm, kMfg, kOvlt, kOutp, kRatp, kQual, kPuls, kVolt };
constexpr ImportKeyword kImportKeywords[] = {
    {"APPL", kAppl}, {"CTMP", kKeyCtmp}, {"CEBV", kCebv}, {"FREQ", kFreq}, {"INTM", kIntm},        {"MODE", kKeyMode},
    {"JTMP", kKeyJtmp}, {"MFG", kMfg},   {"OVLT", kOvlt}, {"OUTP", kOutp}, {"POWR", kKeyPowr},     {"RATP", kRatp},
    {"QUAL", kQual}, {"THCA", kKeyIgnored}, {"THJC", kKeyThjc}, {"PULS", kPuls}, {"VOLT", kVolt},
};
// APPL of a GaAs power FET names the Style and the application together. GSLN ends as a GaAs
// FET in the driver application, the only value that gives the driver application.
constexpr ImportWord kGaAsStyleWords[] = {{"CWAV", 3}, {"PULS", 3}, {"MFET", 5}, {"JFET", 6}, {"GSLN", 4}};
// Must hold the same words as kGaAsStyleWords, since one APPL value is looked up in both. PULS,
// for example, gives style 3 and application 2.
constexpr ImportWord kGaAsApplicationWords[] = {{"CWAV", 1}, {"PULS", 2}, {"MFET", 3}, {"JFET", 3}, {"GSLN", 4}};
constexpr ImportWord kMatchingWords[] = {{"IPOP", 1}, {"IPON", 2}, {"NOMT", 3}};
constexpr ImportWord kMetallizationWords[] = {{"GOLD", 1}, {"ALU", 2}};
constexpr std::size_t kHfTransistorQualities = 4;  // no plastic
constexpr TemperatureRuleFields kImportTemperature = {kHftDeltaTjc, kHftTheta, kHftPower};

// Style and application each device code implies (application 0: left as it is): CW power
// microwave CW, HF GaAs power FET CW, LN low-noise RF, PM power microwave pulsed.
struct Preset {
  std::uint8_t style, application;
};
constexpr Preset kPresets[] = {{2, 1}, {3, 1}, {1, 0}, {2, 2}};
// SubTypes count from 1 in the order of kPresets, so the two must be changed together.
constexpr std::uint8_t kSubTypeCW = 1, kSubTypeHF = 2, kSubTypeLN = 3, kSubTypePM = 4;

}  // namespace

std::int16_t ImportItemHfTransistor(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                    ImportTemperature temp) {
  std::uint8_t* b = item + kItemEntered;
  // A SubType outside the table leaves style and application as they were. PM (4) reads entry 3
  // and stores style 2 with application 2, power microwave pulsed.
  if (subType >= 1 && subType <= std::size(kPresets)) {
    const Preset& p = kPresets[subType - 1u];
    b[kHftStyle] = p.style;
    // Without the test a low-noise part would have its application overwritten by "---".
    if (p.application != 0) b[kHftApplication] = p.application;
  }
  const bool lowNoise = subType == kSubTypeLN;
  const bool powerMicrowave = subType == kSubTypeCW || subType == kSubTypePM;
  // Cuts the shared word list to its first four qualities, so the word for plastic is not
  // recognized.
  const std::span<const ImportWord> qualities = kDiscreteQualityWords.first(kHfTransistorQualities);
  // The callback gets the family's own keywords. A keyword that does not fit the device code is
  // dropped there without a message.
  return ImportJunctionLine(rest, kImportKeywords, kImportTemperature, b, desc, temp, [&](int key, ImportText value) {
    switch (key) {
      case kQual: PutImportChoice(b, kHftQuality, LookUpWord(qualities, value, WordMatch::kExact)); break;
      case kAppl:
        // For the other device codes the preset already fixes style and application. For HF the
        // value refines the preset: MFET turns the GaAs power FET into a silicon MOSFET, style 5,
        // with application 3.
        if (subType == kSubTypeHF) {
          PutImportChoice(b, kHftStyle, LookUpWord(kGaAsStyleWords, value, WordMatch::kExact));
          PutImportChoice(b, kHftApplication, LookUpWord(kGaAsApplicationWords, value, WordMatch::kExact));
        }
        break;
      case kIntm:
        if (!lowNoise) PutImportChoice(b, kHftMatching, LookUpWord(kMatchingWords, value, WordMatch::kExact));
        break;
      case kMfg:
        if (powerMicrowave)
          PutImportChoice(b, kHftMetallization, LookUpWord(kMetallizationWords, value, WordMatch::kExact));
        break;
      case kOutp:
        if (!lowNoise) PutImportReal(b, kHftPo, ReadReal(value));
        break;
      case kRatp:
        if (lowNoise) PutImportReal(b, kHftPr, ReadReal(value));
        break;
      case kFreq:
        if (!lowNoise) PutImportReal(b, kHftFrequency, ReadReal(value));
        break;
      case kPuls:
        // Goes to byte 18, not to the dialog's field; DutyFactor falls back on it while byte 22 is
        // empty.
        if (subType == kSubTypePM) PutImportReal(b, kHftPulsedDuty, ReadReal(value));
        break;
      case kOvlt:
        // The line brings the two voltages rather than a ratio. CheckItemHfTransistor divides them
        // to get the VSR that piT needs.
        if (powerMicrowave) PutImportReal(b, kHftVce, ReadReal(value));
        break;
      case kCebv:
        if (powerMicrowave) PutImportReal(b, kHftVceo, ReadReal(value));
        break;
      case kVolt:
        // Given in percent and stored as a ratio: 50 becomes 0.5.
        if (lowNoise) PutImportReal(b, kHftVsr, ReadReal(value), 0.01);
        break;
      default: break;
    }
  });
}

}  // namespace zenpr20
