// 217E high-frequency transistors: the model against MIL-HDBK-217E N1 worked by hand, its
// refusals, the check, the view cells and the dialog.
#include "plugins/mil217e-stress/high_frequency_transistor.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/semiconductor.h"
#include "plugins/mil217e-stress/tests/family_checks.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using zenpr20::testing::Item;
using namespace zenpr06::testing;

// A float input that was not entered. It is not the same as 0: a VSR of 0 is a real ratio and
// gives piS 0.045, while a low-noise RF part with VSR NA is refused.
constexpr float NA = FLT_MAX;
// Choices as stored (1-based).
constexpr std::uint8_t kLowNoise = 1, kMicrowave = 2, kGaAsPower = 3, kGaAsFet = 4, kMosfet = 5, kJfet = 6;
// The cases give piQ 0.5, 1, 2 and 5 for the first four. PLASTIC has no factor for the low-noise
// and MOSFET parts tried below, and they are refused.
constexpr std::uint8_t kJantxv = 1, kJantx = 2, kJan = 3, kLower = 4, kPlastic = 5;
constexpr std::uint8_t kCw = 1, kPulsed = 2, kLowNoiseApp = 3, kDriver = 4;
// piM is 1, 2 and 4 for these. kNoMatching is a real answer with a factor of its own; the unset
// choice 0 is refused where the style needs matching.
constexpr std::uint8_t kInOut = 1, kInOnly = 2, kNoMatching = 3;
constexpr std::uint8_t kGB = 1, kGF = 3, kNU = 8, kAIC = 12, kAUC = 17, kCL = 27;

// Vce and Vceo are not members. Transistor sets them to NA, and a test that needs them writes them
// to the item afterwards.
struct Part {
  std::uint8_t style, quality, application, matching, env;
  float ambient, outputPower, rating, frequency, pulseWidth, duty, vsr, deltaTjc, theta, power;
};

// Builds a record of family 14 without checking anything, so the refusal cases can store style 0
// or environment 28.
Item Transistor(const Part& p) {
  Item it(14);
  it.Environment(p.env);
  it.Temperature(p.ambient);
  it.Choice(kHftStyle, p.style);
  it.Choice(kHftQuality, p.quality);
  it.Choice(kHftApplication, p.application);
  it.Choice(kHftMatching, p.matching);
  it.Both(kHftOutputPower, p.outputPower);
  it.Both(kHftPowerRating, p.rating);
  it.Both(kHftFrequency, p.frequency);
  it.Both(kHftPulseWidth, p.pulseWidth);
  it.Both(kHftDutyFactor, p.duty);
  it.Both(kHftVsr, p.vsr);
  // With both voltages NA there is no ratio to derive, so VSR is exactly what the case gives.
  it.Both(kHftVce, NA);
  it.Both(kHftVceo, NA);
  it.Both(kHftDeltaTjc, p.deltaTjc);
  it.Both(kHftTheta, p.theta);
  it.Both(kHftPower, p.power);
  return it;
}

// A factor that a style does not use is stored as 0 here, unlike the diodes' 1, so lambda_p is not
// the product of the whole row. The driver GaAs FET has piM, piPW, piR and piS at 0 and still gets
// 0.052 x 7.1 = 0.3692.
TEST(HfTransistor217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    float lambdaB, piE, piT, piM, piPW, piA, piR, piS, piQ, lambdaP;
  };
  // The styles differ in their temperature reference. Power microwave parts use 373 K, so K is 1
  // at 100 C, while the others use 298 K and have piT 1 at 25 C. For microwave parts piT also
  // carries the voltage stress: VSR 0.3 and 0.4 both take 0.34, and 0.5 takes 6.7 x 0.15 = 1.005.
  // CW gives them a fixed piPW 1.8 and piA 2.2; pulsed operation computes both from pulse width
  // and duty factor.
  const Case cases[] = {
      // piS = 0.045 exp(3.1 x 0.5) = 0.2120162; piR = 1^0.37.
      {"low-noise RF of 1 W at VSR 0.5, JAN", {kLowNoise, kJan, kCw, 0, kGB, 25, NA, 1, NA, NA, NA, 0.5f, 0, NA, NA},
       0.18f, 1.0f, 1.0f, 0, 0, 0, 1.0f, 0.2120162f, 2.0f, 0.07632582f},
      // Pr 0.1: piR 0.43; Tj 50: piT = exp(-2114 (1/323 - 1/298)) = 1.731639.
      {"low-noise RF of 0.1 W at 50 C, NU", {kLowNoise, kJantxv, kCw, 0, kNU, 25, NA, 0.1f, NA, NA, NA, 0, 25, NA, NA},
       0.18f, 11.0f, 1.731639f, 0, 0, 0, 0.43f, 0.045f, 0.5f, 0.03317213f},
      // lambda_b = 0.032 exp(0.354 x 2 + 0.00558 x 10) = 0.06868535; Tj 100: K = 1, VSR 0.4:
      // piT 0.34.
      {"CW power microwave at 100 C, VSR 0.4", {kMicrowave, kJantx, kCw, kInOnly, kGF, 25, 10, NA, 2, NA, NA, 0.4f, 75, NA, NA},
       0.06868535f, 2.0f, 0.34f, 2.0f, 1.8f, 2.2f, 0, 0, 1.0f, 0.3699118f},
      // piPW = 0.127 x 1 + 0.937; piA = 0.06 x duty 10 + 0.40; VSR 0.5: piT = 6.7 x 0.15.
      {"pulsed power microwave at 100 C, VSR 0.5", {kMicrowave, kLower, kPulsed, kNoMatching, kAIC, 25, 0, NA, 1, 1, 10, 0.5f, 75, NA, NA},
       0.04559217f, 3.7f, 1.005f, 4.0f, 1.064f, 1.0f, 0, 0, 5.0f, 3.607694f},
      // LOW_NOISE takes the CW factors; Tj 60: K = exp(-2903 (1/333 - 1/373)) = 0.3926346.
      {"power microwave with LOW_NOISE at 60 C", {kMicrowave, kJantxv, kLowNoiseApp, kInOut, kGB, 25, 0, NA, 0, NA, NA, 0.3f, 35, NA, NA},
       0.032f, 1.0f, 0.1334958f, 1.0f, 1.8f, 2.2f, 0, 0, 0.5f, 0.008458291f},
      // lambda_b = 0.0093 exp(0.429 + 0.486) = 0.02322001; Tj 25 + 10 x 1: piT = exp(-4485
      // (1/308 - 1/298)) = 1.630110.
      {"pulsed GaAs power FET by theta x Pd, CL", {kGaAsPower, kJan, kPulsed, kInOut, kCL, 25, 1, NA, 1, NA, NA, NA, NA, 10, 1},
       0.02322001f, 250.0f, 1.630110f, 1.0f, 0, 5.0f, 0, 0, 2.0f, 94.62790f},
      {"low-noise GaAs FET", {kGaAsFet, kJantx, kLowNoiseApp, 0, kGB, 25, NA, NA, NA, NA, NA, NA, 0, NA, NA},
       0.052f, 1.0f, 1.0f, 0, 0, 1.0f, 0, 0, 1.0f, 0.052f},
      {"driver GaAs FET", {kGaAsFet, kJantx, kDriver, 0, kGB, 25, NA, NA, NA, NA, NA, NA, 0, NA, NA},
       0.052f, 1.0f, 1.0f, 0, 0, 7.1f, 0, 0, 1.0f, 0.3692f},
      // 0.023 x piE x 2.0.
      {"RF JFET of quality JAN at 25 C, AUC", {kJfet, kJan, 0, 0, kAUC, 25, NA, NA, NA, NA, NA, NA, 0, NA, NA},
       0.023f, 7.0f, 1.0f, 0, 0, 0, 0, 0, 2.0f, 0.322f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Transistor(c.part);
    ASSERT_EQ(CalcItemHfTransistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // Relative, because base rates go down to about 0.02, where a fixed tolerance would say less.
    EXPECT_NEAR(it.F(kHftLambdaB), c.lambdaB, c.lambdaB * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kHftPiE), c.piE);
    EXPECT_NEAR(it.F(kHftPiT), c.piT, c.piT * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kHftPiM), c.piM);
    EXPECT_NEAR(it.F(kHftPiPW), c.piPW, 1e-6);
    EXPECT_NEAR(it.F(kHftPiA), c.piA, 1e-6);
    EXPECT_NEAR(it.F(kHftPiR), c.piR, 1e-6);
    // For styles without piS the expected value is 0 and so is the tolerance, which demands an
    // exact 0.
    EXPECT_NEAR(it.F(kHftPiS), c.piS, c.piS * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kHftPiQ), c.piQ);
    EXPECT_NEAR(it.F(kHftLambdaP), c.lambdaP, c.lambdaP * 1e-5);
    // Exact on purpose: the item's rate has to be the same float as the stored lambda_p, not one
    // computed again.
    EXPECT_EQ(it.Rate(), it.F(kHftLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }
}

// lambda_p = piE x piT x P with P = lambda_b x piR x piS x piQ, each step a float as the handbook
// orders it; taking piQ last instead changes the last bit of this low-noise part:
// 0.18 x 1 x 0.045 exp(0.31) x 5.0 x 1.1 = 0.0607406 (LOWER, VSR 0.1, 25 C, GMS).
TEST(HfTransistor217E, ProductInTheHandbooksOrder) {
  Item it = Transistor({kLowNoise, kLower, kCw, 0, 2, 25, NA, 1, NA, NA, NA, 0.1f, 0, NA, NA});
  ASSERT_EQ(CalcItemHfTransistor(it.rec.data(), &it.msg), RC_DONE);
  EXPECT_NEAR(it.Rate(), 0.0607406f, 1e-6f);
  // Storing the product in a float drops any extra precision the compiler may carry. It has to be
  // formed separately, before piE and piT join it, for the exact comparison below to hold.
  const float product = it.F(kHftLambdaB) * it.F(kHftPiR) * it.F(kHftPiS) * it.F(kHftPiQ);
  EXPECT_EQ(it.Rate(), it.F(kHftPiE) * it.F(kHftPiT) * product);
}

// Two base parts are needed because the styles read different inputs: the pulsed microwave part
// needs matching, frequency, pulse width and duty factor, the low-noise part VSR and power rating.
TEST(HfTransistor217E, Refusals) {
  const Part microwave = {kMicrowave, kJantx, kPulsed, kInOut, kGB, 25, 1, NA, 1, 1, 10, 0.5f, 0, NA, NA};
  const Part lowNoise = {kLowNoise, kJantx, kCw, 0, kGB, 25, NA, 1, NA, NA, NA, 0.5f, 0, NA, NA};
  Part noMatching = microwave, fetNoMatching = microwave, noFrequency = microwave, noPulseWidth = microwave,
       noDuty = microwave, noQuality = lowNoise, noVsr = lowNoise, noRating = lowNoise, noRise = lowNoise,
       badEnv = lowNoise, noStyle = lowNoise, plastic = lowNoise, plasticFet = lowNoise;
  noStyle.style = 0;
  plastic.quality = kPlastic;
  // PLASTIC is tried on two styles, since quality is looked up for a MOSFET as well as for a
  // low-noise RF part.
  plasticFet.style = kMosfet, plasticFet.quality = kPlastic;
  // The low-noise base part also has matching 0, and low-noise parts are computed with it above.
  // An unset choice is an error just for styles that use piM.
  noMatching.matching = 0;
  fetNoMatching.style = kGaAsPower, fetNoMatching.matching = 0;
  noFrequency.frequency = NA;
  // Pulse width and duty factor are required because the part is PULSED; the CW microwave case
  // above is computed with both NA.
  noPulseWidth.pulseWidth = NA;
  noDuty.duty = NA;
  noQuality.quality = 0;
  // Vce and Vceo are NA too, so there is nothing to derive the ratio from.
  noVsr.vsr = NA;
  noRating.rating = NA;
  // Theta without Pd gives no product, so no temperature rise can be found.
  noRise.deltaTjc = NA, noRise.theta = 20;
  badEnv.env = 28;
  struct Case {
    const char* name;
    Part part;
    std::string messages;
  };
  const Case cases[] = {
      {"power microwave, matching ---", noMatching, " Wrong matching\n"},
      {"GaAs power FET, matching ---", fetNoMatching, " Wrong matching\n"},
      {"power microwave without frequency", noFrequency, " Frequency not defined\n"},
      {"pulsed without pulse width", noPulseWidth, " Pulse width not defined\n"},
      {"pulsed without duty factor", noDuty, " Duty factor not defined\n"},
      {"no quality", noQuality, " Quality not defined\n"},
      {"low noise without VSR", noVsr, " VSR not defined\n"},
      {"low noise without power rating", noRating, " Power rating not defined\n"},
      {"theta without Pd", noRise, " Delta Tjc not defined\n"},
      {"environment 28", badEnv, " Illegal environment code 28\n"},
      // Neither gives a rate of 0 as computed: no style has no base rate, PLASTIC no piQ.
      {"no style", noStyle, " Style not defined\n"},
      {"plastic low-noise RF", plastic, " This quality level is not applicable for this style \n"},
      {"plastic RF MOSFET", plasticFet, " This quality level is not applicable for this style \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Transistor(c.part);
    // Expects lambda_p to be 0 after a refusal and gives no expected value for the other factors,
    // which may have been written already.
    zenpr20::testing::ExpectRefusedAt(CalcItemHfTransistor, it, c.messages.c_str(), kHftFactorBytes,
                                      {{kHftLambdaP, 0.0f}});
  }
}

// Besides reporting faults, the check fills in the stress ratio that the calculation uses. An
// entered VSR wins over the voltages; otherwise Vce / Vceo is stored, here 10 / 20 = 0.5.
TEST(HfTransistor217E, Check) {
  struct Case {
    const char* name;
    std::uint8_t style, application;
    float vsr, vce, vceo;
    std::int16_t result;
    std::string messages;
    float resolvedVsr;
  };
  // With Vceo 0 there is no ratio, so VSR stays NA. A VSR of 1.2 is reported but not clamped or
  // cleared. The rule on CW or PULSED belongs to the microwave style: the same DRIVER choice
  // passes on a GaAs FET.
  const Case cases[] = {
      {"Vce / Vceo", kLowNoise, kCw, NA, 10, 20, RC_DONE, "", 0.5f},
      {"an entered VSR stays", kLowNoise, kCw, 0.3f, 10, 20, RC_DONE, "", 0.3f},
      {"Vceo 0", kLowNoise, kCw, NA, 10, 0, RC_MESSAGES, " Rated voltage = 0\n", NA},
      {"VSR above 1", kLowNoise, kCw, 1.2f, NA, NA, RC_MESSAGES, " Voltage stress ratio > 1.0\n", 1.2f},
      {"power microwave, DRIVER", kMicrowave, kDriver, 0.5f, NA, NA, RC_MESSAGES,
       " Application must be <CW> or <PULSED>\n", 0.5f},
      {"power microwave, application ---", kMicrowave, 0, 0.5f, NA, NA, RC_MESSAGES,
       " Application must be <CW> or <PULSED>\n", 0.5f},
      {"power microwave, PULSED", kMicrowave, kPulsed, 0.5f, NA, NA, RC_DONE, "", 0.5f},
      {"GaAs FET, DRIVER", kGaAsFet, kDriver, 0.5f, NA, NA, RC_DONE, "", 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The remaining numbers are plain valid values, so a message can come from nothing but the
    // voltages, the ratio or the application.
    Item it = Transistor({c.style, kJantx, c.application, kInOut, kGB, 25, 1, 1, 1, 1, 1, c.vsr, 0, NA, NA});
    // Must come after Transistor, which has just set both voltages to NA.
    it.Both(kHftVce, c.vce);
    it.Both(kHftVceo, c.vceo);
    EXPECT_EQ(CheckItemHfTransistor(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
    // Reads the resolved block, where the check puts its result, not the entered one.
    EXPECT_FLOAT_EQ(it.Rf(kHftVsr), c.resolvedVsr);
  }
  // The model has no factor for a plastic part: the check says so before it is computed.
  Item plastic = Transistor({kLowNoise, kPlastic, kCw, 0, kGB, 25, NA, 1, NA, NA, NA, 0.5f, 0, NA, NA});
  EXPECT_EQ(CheckItemHfTransistor(&plastic.msg, plastic.rec.data()), RC_MESSAGES);
  EXPECT_EQ(plastic.Messages(), " This quality level is not applicable for this style \n");
  // Delta Tjc "---" with theta 5 and Pd 2 at 40 C: the check clears the library's Delta Tjc
  // and Tj is 50.
  Item it = Transistor({kGaAsFet, kJantx, kDriver, 0, kGB, 40, NA, NA, NA, NA, NA, 0.5f, NA, 5, 2});
  // The planted 2.0 contradicts the entered "---". Left in place it would point to Tj 40 + 2 = 42,
  // while theta x Pd gives 40 + 5 x 2 = 50.
  bytes::put_f32(it.R(), kHftDeltaTjc, 2.0f);
  ASSERT_EQ(CheckItemHfTransistor(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Rf(kHftDeltaTjc), FLT_MAX);
  EXPECT_EQ(it.Cell(GetFieldHfTransistor, MODE_ITEM, 14), "  50.0 ");
}

TEST(HfTransistor217E, Columns) {
  // Column ids in display order, so 12, the VSR, is the seventh column shown. The global view is
  // the same list without 13 and 14, the ambient and junction temperatures.
  EXPECT_EQ(ViewOrder(kHfTransistorWorkers, MODE_ITEM),
            (std::vector<std::int16_t>{1, 3, 5, 7, 4, 2, 12, 9, 8, 6, 10, 11, 13, 14}));
  EXPECT_EQ(ViewOrder(kHfTransistorWorkers, MODE_GLOBAL),
            (std::vector<std::int16_t>{1, 3, 5, 7, 4, 2, 12, 9, 8, 6, 10, 11}));
  // Shown from left to right: lambda_b, piE, piQ, piA, piT, piM, piR, piPW, piS.
  EXPECT_EQ(ViewOrder(kHfTransistorWorkers, MODE_RESULTS), (std::vector<std::int16_t>{1, 2, 9, 6, 3, 4, 7, 5, 8}));
  const ColumnTitle titles[] = {
      {MODE_ITEM, 4, 9, " Match-    ing     (TRANS) "}, {MODE_ITEM, 6, 6, " Power  rat."},
      {MODE_ITEM, 12, 6, " PSR/  VSR  "},                 {MODE_RESULTS, 2, 8, " PI  e  "},
      {MODE_RESULTS, 5, 6, " PI pw"},
  };
  ExpectColumnTitles(kHfTransistorWorkers, titles);

  // One row of each view: a pulsed power microwave transistor, input matched, JANTX, 10 W of
  // 20 W at 2 GHz, 1.5 ms at duty 10, Vce 10 of Vceo 20, theta 5 x Pd 2 at 40 C, GF.
  Item it = Transistor({kMicrowave, kJantx, kPulsed, kInOnly, kGF, 40, 10, 20, 2, 1.5f, 10, NA, NA, 5, 2});
  // The part's own VSR is NA, so the ratio has to come from these two voltages.
  it.Both(kHftVce, 10);
  it.Both(kHftVceo, 20);
  const std::array<const char*, 14> row = {
      " POWER MICROWAVE RF TRANSIS ", " JANTX  ", " PULSED            ", " INPUT   ", " 10.00 ", " 20.00",
      "  2.0 ", "  1.50 ", " 10.0 ", "   5.0 ", "  2.00000 ", " 0.50 ", "  40.0 ", "  50.0 ",
  };
  // Read before the check has run: column 12 already shows 10 / 20 = 0.50 and column 14 shows 40 +
  // 5 x 2 = 50, so these cells derive their values themselves.
  for (std::int16_t col = 1; col <= 14; ++col)
    EXPECT_EQ(it.Cell(GetFieldHfTransistor, MODE_ITEM, col), row[col - 1]) << col;

  // The check comes before the calculation because it stores VSR 0.5 in the resolved block; the
  // worked numbers below depend on that ratio.
  ASSERT_EQ(CheckItemHfTransistor(&it.msg, it.rec.data()), RC_DONE);
  ASSERT_EQ(CalcItemHfTransistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  // lambda_b 0.0686853; piT = 6.7 x 0.15 x exp(-2903 (1/323 - 1/373)) = 0.3012585; piPW =
  // 0.127 x 1.5 + 0.937 = 1.1275; lambda_p = 2.0 x 0.3012585 x 0.0686853 x 2 x 1.1275 x 1.0.
  EXPECT_NEAR(it.Rate(), 0.09332111f, 1e-6);
  it.MoveFactorsToResults();
  // piR and piS print as 0.0 and 0.00 because a microwave part does not use them. That is the
  // stored 0, not a small value rounded down. piPW 1.1275 prints as 1.1.
  const std::array<const char*, 9> results = {"    0.069 ", "   2.00 ", "  0.30 ", " 2.0 ", "  1.1 ",
                                              " 1.0 ",      "  0.0 ",   " 0.00 ", "  1.0 "};
  for (std::int16_t col = 1; col <= 9; ++col)
    EXPECT_EQ(it.Cell(GetFieldHfTransistor, MODE_RESULTS, col), results[col - 1]) << col;
}

TEST(HfTransistor217EDialog, StyleEnablesTheParameters) {
  // The indices equal the stored choices, such as 2 for kMicrowave and 3 for kLowNoiseApp. A
  // reordered list would make existing records mean something else.
  const ListText lists[] = {
      {IDC_TYPE, 2, "POWER MICROWAVE RF TRANSISTOR   "},
      {IDC_TYPE, 6, "RF SI FET JFET       "},
      {IDC_HFT_APPLICATION, 3, "LOW_NOISE      "},
      {IDC_HFT_MATCHING, 2, "INPUT ONLY  "},
      {IDC_HFT_QUALITY, 5, "PLASTIC"},
  };
  // The style list itself is left out, because it has to stay usable while these controls are
  // disabled.
  const int parameters[] = {IDC_HFT_APPLICATION, IDC_HFT_MATCHING,     IDC_HFT_QUALITY,        IDC_HFT_VCE,
                            IDC_HFT_VCEO,        IDC_HFT_VSR,          IDC_HFT_POWER_RATING,   IDC_HFT_FREQUENCY,
                            IDC_HFT_OUTPUT_POWER, IDC_HFT_DUTY_FACTOR, IDC_HFT_PULSE_WIDTH,    IDC_JUNCTION_DELTA_TJC,
                            IDC_JUNCTION_THETA,  IDC_JUNCTION_POWER};
  // Choosing the microwave style must also enable controls its model does not read, such as the
  // power rating: enabling depends on a style being chosen, not on which inputs that style needs.
  ExpectStyleEnablesParameters(14, kHfTransistorTemplate, "High Frequency Transistors  MIL-HDBK-217EN1", lists,
                               parameters, kMicrowave);
}

}  // namespace
}  // namespace zenpr06
