// High-frequency transistors: the model against MIL-HDBK-217F 6.6 to 6.9 worked by hand, the
// refusals, the check, the view cells and the dialog.
#include "plugins/mil217f-stress/hf_transistor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/family_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Stored (1-based) list values.
constexpr std::uint8_t kLowNoise = 1, kPowerMicrowave = 2, kGaAsPowerFet = 3, kGaAsFet = 4, kSiMosfet = 5;
constexpr std::uint8_t kJantxv = 1, kJantx = 2, kJan = 3, kLower = 4, kPlastic = 5;
constexpr std::uint8_t kCw = 1, kPulsed = 2, kLowNoiseApp = 3;
// With the styles that use matching these give piM 1.0, 2.0 and 4.0. HfTransistorTypeParams counts
// from 0 instead, so kNoMatching (3) corresponds to its argument 2.
constexpr std::uint8_t kBothMatched = 1, kInputOnly = 2, kNoMatching = 3;
constexpr std::uint8_t kGold = 1, kAluminum = 2;

// HostGives sets what the substrate host answers. A test that does not call it runs without a host
// value, and the model's MOSFET case then expects the default rise of 25 and an unset substrate
// theta.
class HfTransistor : public testing::SubstrateHostTest {};

// A low-noise transistor at GB, JANTX, Tj = 25 + 0: piE = piQ = piT = 1.
Item Example() {
  Item it(14);
  it.Choice(kHftStyle, kLowNoise);
  it.Choice(kHftQuality, kJantx);
  it.Choice(kHftApplication, kCw);
  it.Choice(kHftMatching, kBothMatched);
  it.Choice(kHftMetallization, kGold);
  // Pr 1 makes the rating factor 1^0.37 = 1 and VSR 0 makes the stress factor 0.045 exp(0) =
  // 0.045, so the unchanged item computes as low noise and a case sets only what it is about.
  it.Both(kHftPr, 1.0f);
  it.Both(kHftVsr, 0.0f);
  it.Both(kHftDeltaTjc, 0.0f);
  // FLT_MAX marks a value as not entered, "---" in the cells. The low-noise style gets by without
  // these, but a GaAs power FET refuses a frequency left like this, so cases for the power styles
  // fill in frequency and output power themselves.
  for (std::size_t off : {kHftPo, kHftFrequency, kHftPulsedDuty, kHftDutyFactor, kHftVce, kHftVceo, kHftTheta,
                          kHftPower})
    it.Both(off, FLT_MAX);
  return it;
}

// A factor that a style does not use is expected as 0, not 1, and is left out of the product. For
// the low-noise style piM and piA are 0 while lambdaP is not.
struct ModelCase {
  const char* name;
  std::function<void(Item&)> setup;
  float lambdaB, piE, piT, piM, piA, piR, piS, piQ, lambdaP;
};

TEST_F(HfTransistor, ModelWorkedByHand) {
  // Sets the 1 GHz and 10 W for which kLbPower is worked out. It also writes Matching, so a case
  // that wants another value has to set it after this call, as the pulsed aluminum case does.
  const auto power = [](Item& it, std::uint8_t metal, float vsr, float deltaTjc) {
    it.Choice(kHftStyle, kPowerMicrowave), it.Choice(kHftMetallization, metal), it.Both(kHftVsr, vsr);
    it.Both(kHftDeltaTjc, deltaTjc), it.Both(kHftFrequency, 1.0f), it.Both(kHftPo, 10.0f);
    it.Choice(kHftMatching, kInputOnly);
  };
  // Power microwave: lambda_b = 0.032 exp(0.354 x 1 + 0.00558 x 10) = 0.032 x 1.5065165.
  constexpr float kLbPower = 0.04820853f;
  // In the second row, Pr 0.1 W expects a piR of 0.43 where 0.1^0.37 would give 0.4266. The
  // difference is well outside the tolerance, so the row pins the fixed value for a small rating.
  const ModelCase cases[] = {
      // NU, JAN, Tj 75: piT = exp(2114 x (1/298 - 1/348)) = 2.771107; piR = 2^0.37 = 1.2923524;
      // piS = 0.045 exp(1.55) = 0.2120161; 0.18 x 1.29235 x 0.21202 x 2 x 11 x 2.77111.
      {"low noise",
       [](Item& it) {
         it.Environment(8), it.Choice(kHftQuality, kJan), it.Both(kHftPr, 2.0f), it.Both(kHftVsr, 0.5f);
         it.Both(kHftDeltaTjc, 50.0f);
       },
       0.18f, 11.0f, 2.771107f, 0.0f, 0.0f, 1.2923524f, 0.2120161f, 2.0f, 3.006758f},
      {"low noise, Pr 0.1 W", [](Item& it) { it.Both(kHftPr, 0.1f); }, 0.18f, 1.0f, 1.0f, 0.0f, 0.0f, 0.43f, 0.045f,
       1.0f, 0.18f * 0.43f * 0.045f},
      // Gold at Tj 100 (373 K): piT = 0.1 up to VSR 0.4, then 2 (VSR - 0.35); CW: piA 7.6.
      {"power, gold, VSR 0.4", [&](Item& it) { power(it, kGold, 0.4f, 75.0f); }, kLbPower, 1.0f, 0.1f, 2.0f, 7.6f,
       0.0f, 0.0f, 1.0f, 0.1f * kLbPower * 2.0f * 7.6f},
      {"power, gold, VSR 0.45", [&](Item& it) { power(it, kGold, 0.45f, 75.0f); }, kLbPower, 1.0f, 0.2f, 2.0f, 7.6f,
       0.0f, 0.0f, 1.0f, 0.2f * kLbPower * 2.0f * 7.6f},
      // Tj 125: 0.1 exp(-2903 x (1/398 - 1/373)) = 0.1 exp(0.488872) = 0.16304758.
      {"power, gold, Tj 125", [&](Item& it) { power(it, kGold, 0.4f, 100.0f); }, kLbPower, 1.0f, 0.16304758f, 2.0f,
       7.6f, 0.0f, 0.0f, 1.0f, 0.16304758f * kLbPower * 2.0f * 7.6f},
      // Aluminum: 0.38, or 7.55 (VSR - 0.35); pulsed with duty 0.5 from a parts list (byte 18,
      // the dialog's byte 22 "---"): piA = 0.06 x 0.5 + 0.4.
      {"power, aluminum, pulsed",
       [&](Item& it) {
         // At VSR 0.4 the formula 7.55 x (0.4 - 0.35) would give 0.3775, so the expected 0.38
         // shows that the boundary still takes the constant. For gold both forms give 0.1 there,
         // and VSR 0.45 is needed to tell them apart.
         power(it, kAluminum, 0.4f, 75.0f), it.Choice(kHftApplication, kPulsed), it.Both(kHftPulsedDuty, 0.5f);
         it.Choice(kHftMatching, kNoMatching);
       },
       kLbPower, 1.0f, 0.38f, 4.0f, 0.43f, 0.0f, 0.0f, 1.0f, 0.38f * kLbPower * 4.0f * 0.43f},
      // Mend: the dialog's duty factor (byte 22) is the one read; 10 %: piA = 0.06 x 10 + 0.4.
      {"power, pulsed, the dialog's duty factor",
       [&](Item& it) {
         // The two duty values lead to different results: 10 gives a piA of 1.0, the 0.5 would
         // give 0.43. The expected 1.0 therefore tells which field was read.
         power(it, kGold, 0.4f, 75.0f), it.Choice(kHftApplication, kPulsed), it.Both(kHftDutyFactor, 10.0f);
         it.Both(kHftPulsedDuty, 0.5f);
       },
       kLbPower, 1.0f, 0.1f, 2.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.1f * kLbPower * 2.0f * 1.0f},
      {"power, aluminum, VSR 0.45", [&](Item& it) { power(it, kAluminum, 0.45f, 75.0f); }, kLbPower, 1.0f, 0.755f,
       2.0f, 7.6f, 0.0f, 0.0f, 1.0f, 0.755f * kLbPower * 2.0f * 7.6f},
      // AIC, JANTXV, CW: lambda_b = 0.0093 exp(0.429 x 2 + 0.486 x 1) = 0.0093 x 3.83435.
      {"GaAs power FET",
       [](Item& it) {
         it.Choice(kHftStyle, kGaAsPowerFet), it.Environment(12), it.Choice(kHftQuality, kJantxv);
         it.Both(kHftFrequency, 2.0f), it.Both(kHftPo, 1.0f);
       },
       0.035659455f, 4.0f, 1.0f, 1.0f, 4.0f, 0.0f, 0.0f, 0.5f, 4.0f * 0.035659455f * 4.0f * 0.5f},
      // Pulsed: piA 1.0; lower: 5.0; Tj 125: exp(4485 x (1/298 - 1/398)) = 43.88144.
      {"GaAs FET",
       [](Item& it) {
         // Pulsed gives this style a fixed piA of 1.0, so the case computes with both duty fields
         // unset, which the power microwave style refuses. The 1.04 in the expected rate is 0.052
         // x 4 (piM) x 5 (piQ).
         it.Choice(kHftStyle, kGaAsFet), it.Choice(kHftApplication, kPulsed), it.Choice(kHftMatching, kNoMatching);
         it.Choice(kHftQuality, kLower), it.Both(kHftDeltaTjc, 100.0f);
       },
       0.052f, 1.0f, 43.88144f, 4.0f, 1.0f, 0.0f, 0.0f, 5.0f, 43.88144f * 1.04f},
      // Plastic has no factor: lambda_p = 0.
      {"plastic", [](Item& it) { it.Choice(kHftStyle, kSiMosfet), it.Choice(kHftQuality, kPlastic); }, 0.06f, 1.0f,
       1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      // On a substrate: piE = piQ = piA = 1, quality and environment unread; no host value:
      // Delta Tjc 25, piT = exp(1925 x (1/298 - 1/323)) = 1.648687.
      {"MOSFET on a substrate",
       [](Item& it) {
         // Quality 0 is refused off a substrate, and so is environment 30, which is below the 40
         // used here. That the calculation completes shows that neither field is looked at.
         it.OnSubstrate(), it.Choice(kHftStyle, kSiMosfet), it.Choice(kHftQuality, 0), it.Environment(40);
         it.Both(kHftDeltaTjc, FLT_MAX), it.Both(kHftPower, 1.0f);
       },
       0.06f, 1.0f, 1.648687f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.06f * 1.648687f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // A wrong return code ends the whole test here, since the factors of an item that was not
    // computed would only add misleading failures.
    ASSERT_EQ(CalcItemHfTransistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    const std::pair<std::size_t, float> want[] = {{kHftLambdaB, c.lambdaB}, {kHftPiE, c.piE}, {kHftPiT, c.piT},
                                                  {kHftPiM, c.piM},         {kHftPiA, c.piA}, {kHftPiR, c.piR},
                                                  {kHftPiS, c.piS},         {kHftPiQ, c.piQ}, {kHftLambdaP, c.lambdaP}};
    // The tolerance is 1e-4 of the value, about 2.8e-4 for a piT of 2.771107. The added 1e-9
    // leaves a small margin for the factors expected as 0.
    for (const auto& [off, v] : want) EXPECT_NEAR(it.F(off), v, v * 1e-4f + 1e-9f) << "factor " << off;
    // Offset 20 is none of the nine values above, since each of those is nonzero in some case, and
    // it has to read 0 whatever the style.
    EXPECT_EQ(it.F(20), 0.0f);
    EXPECT_EQ(it.Rate(), it.F(kHftLambdaP));
    // No case in this test has a host value, so even the one on a substrate must leave the
    // substrate theta unset.
    EXPECT_EQ(it.F(kHftSubstrateTheta), FLT_MAX);
  }
}

// On a substrate with a host value: theta = (0.05 + 0.0092) / 0.05004^2 = 23.642157 for GaAs,
// Delta Tjc = theta x 1 W; piT = exp(4485 x (1/298 - 1/321.642157)) = 3.0230548.
TEST_F(HfTransistor, SubstrateTheta) {
  // Has to come before the calculation, which uses the host's answer as the first term of the
  // theta formula: (0.05 + 0.0092) / 0.002504 = 23.64.
  HostGives(0.05f);
  Item it = Example();
  it.OnSubstrate();
  it.Choice(kHftStyle, kGaAsFet);
  // With the rise unset and P given, theta has to be found first and then multiplied by P. At 1 W
  // the rise equals theta in number, which is why the checks below expect 23.642157 for both.
  it.Both(kHftDeltaTjc, FLT_MAX);
  it.Both(kHftPower, 1.0f);
  ASSERT_EQ(CalcItemHfTransistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  EXPECT_NEAR(it.F(kHftSubstrateTheta), 23.642157f, 1e-4f);
  EXPECT_NEAR(it.Rf(kHftTheta), 23.642157f, 1e-4f);
  EXPECT_NEAR(it.Rf(kHftDeltaTjc), 23.642157f, 1e-4f);
  EXPECT_NEAR(it.F(kHftPiT), 3.0230548f, 3e-4f);
  // piM is 1.0 for both sides matched, and piE, piQ and piA are 1 on a substrate, which leaves
  // lambda_b x piT.
  EXPECT_NEAR(it.Rate(), 0.052f * 3.0230548f, 2e-5f);
}

TEST(HfTransistorMatching, TypeParams) {
  double piM = -1.0;
  EXPECT_EQ(HfTransistorTypeParams(0, &piM), RC_DONE);
  EXPECT_EQ(piM, 1.0);
  EXPECT_EQ(HfTransistorTypeParams(2, &piM), RC_DONE);
  EXPECT_EQ(piM, 4.0);
  // Index 3 is one past the last matching. The call reports it and must leave piM alone, so the
  // 4.0 of the call before is still there.
  EXPECT_EQ(HfTransistorTypeParams(3, &piM), RC_MESSAGES);
  EXPECT_EQ(piM, 4.0);
}

// Mends: list bytes, markers and runaway values never reach a result; the factor fields are
// cleared whatever the refusal and +68 is not written.
TEST_F(HfTransistor, Refusals) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // Example() computes as it stands, so a refusal comes from what the row changes. Styles 0 and 7
  // lie just outside the valid 1 to 6.
  const Case cases[] = {
      {"Style ---", [](Item& it) { it.Choice(kHftStyle, 0); }, " Style not defined\n"},
      {"Style 7", [](Item& it) { it.Choice(kHftStyle, 7); }, " Style not defined\n"},
      {"Quality ---", [](Item& it) { it.Choice(kHftQuality, 0); }, " Quality not defined\n"},
      {"environment 30", [](Item& it) { it.Environment(30); }, " Illegal environment code 30\n"},
      {"GaAs, Matching ---", [](Item& it) { it.Choice(kHftStyle, kGaAsFet), it.Choice(kHftMatching, 0); },
       " Wrong matching\n"},
      {"power, Matching ---",
       [](Item& it) {
         it.Choice(kHftStyle, kPowerMicrowave), it.Both(kHftFrequency, 1.0f), it.Both(kHftPo, 1.0f);
         it.Choice(kHftMatching, 0);
       },
       " Wrong matching\n"},
      {"power, pulsed, no duty factor",
       [](Item& it) {
         it.Choice(kHftStyle, kPowerMicrowave), it.Choice(kHftApplication, kPulsed), it.Both(kHftFrequency, 1.0f);
         // Example() unsets the parts-list duty with FLT_MAX and this line unsets the dialog's
         // with kFloatAny. Neither marker may pass for a number.
         it.Both(kHftPo, 1.0f), it.Both(kHftDutyFactor, kFloatAny);
       },
       " Duty factor not defined\n"},
      // Physical ranges: no negative duty, power, frequency or ratio, no duty above 100 %.
      {"power, pulsed, duty -1",
       [](Item& it) {
         it.Choice(kHftStyle, kPowerMicrowave), it.Choice(kHftApplication, kPulsed), it.Both(kHftFrequency, 1.0f);
         // A valid 0.5 sits in the parts-list field at the same time. The refusal shows that a
         // negative duty in the dialog's field is judged as entered and does not fall through to
         // the other one.
         it.Both(kHftPo, 1.0f), it.Both(kHftDutyFactor, -1.0f), it.Both(kHftPulsedDuty, 0.5f);
       },
       " Duty factor out of range\n"},
      {"power, pulsed, duty 150 from a parts list",
       [](Item& it) {
         it.Choice(kHftStyle, kPowerMicrowave), it.Choice(kHftApplication, kPulsed), it.Both(kHftFrequency, 1.0f);
         // The dialog's duty is unset, so the 150 comes from the parts-list field, and the 100 %
         // limit has to hold for that source as well.
         it.Both(kHftPo, 1.0f), it.Both(kHftPulsedDuty, 150.0f);
       },
       " Duty factor out of range\n"},
      {"power, F negative",
       [](Item& it) { it.Choice(kHftStyle, kPowerMicrowave), it.Both(kHftFrequency, -1.0f), it.Both(kHftPo, 1.0f); },
       " Frequency out of range\n"},
      {"GaAs power FET, Po negative",
       [](Item& it) { it.Choice(kHftStyle, kGaAsPowerFet), it.Both(kHftFrequency, 1.0f), it.Both(kHftPo, -0.5f); },
       " Average Output Power out of range\n"},
      {"low noise, Pr negative", [](Item& it) { it.Both(kHftPr, -2.0f); }, " Power rating out of range\n"},
      {"low noise, VSR negative", [](Item& it) { it.Both(kHftVsr, -0.1f); }, " VSR out of range\n"},
      // exp(0.354 x 3000) overflows: the frequency that has no finite rate is named.
      {"power, F 3000 GHz",
       [](Item& it) {
         // The exponent is 1062, beyond even a double's limit of about 709, while Po is an
         // ordinary 10 W, so the frequency is named. In the next row it is the other way round:
         // 0.486 x 200 = 97.2 is over a float's limit of about 88.7, and Po is named.
         it.Choice(kHftStyle, kPowerMicrowave), it.Both(kHftFrequency, 3000.0f), it.Both(kHftPo, 10.0f);
         it.Choice(kHftMatching, kInputOnly);
       },
       " Frequency out of range\n"},
      // exp(0.486 x 200) overflows a float.
      {"GaAs power FET, Po 200 W",
       [](Item& it) { it.Choice(kHftStyle, kGaAsPowerFet), it.Both(kHftFrequency, 1.0f), it.Both(kHftPo, 200.0f); },
       " Average Output Power out of range\n"},
      {"power, VSR ---",
       [](Item& it) {
         it.Choice(kHftStyle, kPowerMicrowave), it.Both(kHftFrequency, 1.0f), it.Both(kHftPo, 1.0f);
         // This style needs VSR for piT, where the metallization decides the formula, so an unset
         // ratio is refused although the rise is 0.
         it.Both(kHftVsr, FLT_MAX);
       },
       " VSR not defined\n"},
      {"GaAs power FET, F ---", [](Item& it) { it.Choice(kHftStyle, kGaAsPowerFet), it.Both(kHftPo, 1.0f); },
       " Frequency not defined\n"},
      {"low noise, Pr ---", [](Item& it) { it.Both(kHftPr, FLT_MAX); }, " Power rating not defined\n"},
      {"low noise, VSR ***", [](Item& it) { it.Both(kHftVsr, kFloatAny); }, " VSR not defined\n"},
      {"no rise", [](Item& it) { it.Both(kHftDeltaTjc, FLT_MAX); }, " Delta Tjc not defined\n"},
      // exp(3.1 x 300) overflows.
      {"VSR 300: no finite rate", [](Item& it) { it.Both(kHftVsr, 300.0f); }, " VSR out of range\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // kHftSubstrateTheta + 4 is the offset just past that four-byte float, where the factor fields
    // end.
    testing::ExpectRefused(kHfTransistorWorkers, it, c.message, kHftSubstrateTheta + 4,
                           testing::SubstrateThetaOnly(kHftSubstrateTheta));
  }
}

TEST(HfTransistorCheck, Messages) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
    float vsr;  // the resolved VSR afterwards
  };
  // Unsets the VSR of 0 that Example() enters, because an entered ratio takes precedence and the
  // two voltages would go unused.
  const auto rated = [](Item& it, float vce, float vceo) {
    it.Both(kHftVsr, FLT_MAX), it.Both(kHftVce, vce), it.Both(kHftVceo, vceo);
  };
  // Exactly 1.0 passes, while 12 / 10 = 1.2 draws the message but stays stored. With Vceo 0 there
  // is no ratio to form, so VSR stays FLT_MAX. The last row combines plastic with VSR 1.5 and
  // expects the voltage message alone: the quality message gives way to an earlier one.
  const Case cases[] = {
      {"VSR from Vce / Vceo", [&](Item& it) { rated(it, 5.0f, 10.0f); }, "", 0.5f},
      {"entered VSR wins", [](Item& it) { it.Both(kHftVce, 5.0f), it.Both(kHftVceo, 10.0f); }, "", 0.0f},
      {"Vceo 0", [&](Item& it) { rated(it, 5.0f, 0.0f); }, "Rated voltage = 0\n", FLT_MAX},
      {"VSR 1.0", [](Item& it) { it.Both(kHftVsr, 1.0f); }, "", 1.0f},
      {"Vce / Vceo above 1", [&](Item& it) { rated(it, 12.0f, 10.0f); }, " Voltage stress ratio > 1.0\n", 1.2f},
      {"power, low-noise application",
       [](Item& it) { it.Choice(kHftStyle, kPowerMicrowave), it.Choice(kHftApplication, kLowNoiseApp); },
       " Application must be <CW> or <PULSED>\n", 0.0f},
      {"power, application ---", [](Item& it) { it.Choice(kHftStyle, kPowerMicrowave), it.Choice(kHftApplication, 0); },
       " Application must be <CW> or <PULSED>\n", 0.0f},
      {"plastic", [](Item& it) { it.Choice(kHftQuality, kPlastic); }, " Invalid quality\n", 0.0f},
      {"plastic after another message",
       [](Item& it) { it.Choice(kHftQuality, kPlastic), it.Both(kHftVsr, 1.5f); }, " Voltage stress ratio > 1.0\n",
       1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    EXPECT_EQ(CheckItemHfTransistor(&it.msg, it.rec.data()), *c.message == '\0' ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    // The check moves the caller's message pointer along, and it has to stop at the end of the
    // text so that a further message is appended and does not overwrite this one.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rf(kHftVsr), c.vsr);
  }

  // The junction step runs after a message: an entered theta makes the library's rise void.
  Item it = Example();
  it.Both(kHftVsr, 2.0f);
  // Example() left a resolved rise of 0, and only the entered rise is unset here. Theta 40 without
  // a P gives no rise, so the old 0 must not survive as if it belonged to this theta.
  bytes::put_f32(it.E(), kHftDeltaTjc, FLT_MAX);
  bytes::put_f32(it.E(), kHftTheta, 40.0f);
  EXPECT_EQ(CheckItemHfTransistor(&it.msg, it.rec.data()), RC_MESSAGES);
  EXPECT_EQ(it.Rf(kHftDeltaTjc), FLT_MAX);
}

TEST_F(HfTransistor, Columns) {
  std::int16_t count = 0, columns[16] = {};
  EXPECT_EQ(GetViewFieldsHfTransistor(MODE_ITEM, &count, columns), 0);
  // The numbers come in display order, which differs from the order of the column numbers, so a
  // reordered view fails here even if the count is right.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count),
            (std::vector<std::int16_t>{1, 3, 5, 7, 4, 2, 11, 8, 6, 9, 10, 12, 13}));
  EXPECT_EQ(GetViewFieldsHfTransistor(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(count, 11);
  EXPECT_EQ(GetViewFieldsHfTransistor(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 8, 5, 3, 4, 6, 7}));

  std::int16_t width = 0;
  char title[64];
  EXPECT_EQ(GetFieldLengthHfTransistor(MODE_ITEM, 4, &width), 0);
  EXPECT_EQ(width, 9);
  EXPECT_EQ(GetFieldLengthHfTransistor(MODE_ITEM, 10, &width), 0);
  EXPECT_EQ(width, 6);
  // The rows of a title come back in one string, each padded to the column width: these 27
  // characters are three rows of 9.
  EXPECT_EQ(GetFieldTitleHfTransistor(MODE_ITEM, title, 3, 4), 0);
  EXPECT_STREQ(title, " Match-    ing     (TRANS) ");
  EXPECT_EQ(GetFieldLengthHfTransistor(MODE_RESULTS, 1, &width), 0);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(GetFieldTitleHfTransistor(MODE_RESULTS, title, 1, 4), 0);
  EXPECT_STREQ(title, "PI  m");

  // Power microwave, JANTXV, pulsed, input only; Delta Tjc entered: theta and P not shown.
  Item it = Example();
  it.Choice(kHftStyle, kPowerMicrowave);
  it.Choice(kHftQuality, kJantxv);
  it.Choice(kHftApplication, kPulsed);
  it.Choice(kHftMatching, kInputOnly);
  it.Both(kHftPo, 10.0f);
  it.Both(kHftPr, 25.0f);
  it.Both(kHftFrequency, 1.5f);
  it.Both(kHftDutyFactor, 0.5f);
  // With VSR unset, its cell has to come from Vce / Vceo, 5 / 10 = 0.50.
  it.Both(kHftVsr, FLT_MAX);
  it.Both(kHftVce, 5.0f);
  it.Both(kHftVceo, 10.0f);
  // The last cell is the case temperature plus this rise, 25 + 75 = 100.0.
  it.Both(kHftDeltaTjc, 75.0f);
  const std::vector<std::string> want = {" POWER MICROWAVE RF TRANSIS ",
                                         " JANTXV ",
                                         " PULSED            ",
                                         " INPUT   ",
                                         " 10.00 ",
                                         "  25.00 ",
                                         "  1.5 ",
                                         "  0.5 ",
                                         "   --- ",
                                         "      --- ",
                                         " 0.50 ",
                                         "  25.0 ",
                                         " 100.0 "};
  testing::ExpectCells(kHfTransistorWorkers, it, MODE_ITEM, want);
  // Column 14 is one past the last. The cell still holds its 127 fill characters, so nothing was
  // written to it.
  EXPECT_EQ(it.Cell(GetFieldHfTransistor, MODE_ITEM, 14), std::string(127, '#'));
  it.E()[kHftStyle] = 0;
  EXPECT_EQ(it.Cell(GetFieldHfTransistor, MODE_ITEM, 1), " ---                        ");

  // The low-noise case of the model: 0.18, 11, 2.771, 0, 0, 1.292, 0.212, 2.
  Item done = Example();
  done.Environment(8);
  done.Choice(kHftQuality, kJan);
  done.Both(kHftPr, 2.0f);
  done.Both(kHftVsr, 0.5f);
  done.Both(kHftDeltaTjc, 50.0f);
  ASSERT_EQ(CalcItemHfTransistor(done.rec.data(), &done.msg), RC_DONE);
  // Has to follow the calculation and come before the cells are read, because the results view
  // takes the factors from the place they are moved to.
  done.MoveFactorsToResults();
  const std::vector<std::string> results = {"    0.180 ", "  11.00 ", "  2.77 ", " 0.0 ",
                                            " 0.0 ",      "  1.3 ",   " 0.21 ",  "  2.0 "};
  testing::ExpectCells(kHfTransistorWorkers, done, MODE_RESULTS, results);
}

TEST(HfTransistorFields, Table) {
  // ASSERT, because index 27 below is only valid in a table of at least 28 entries.
  ASSERT_EQ(kHfTransistorFields.count, 28);
  EXPECT_EQ(kHfTransistorFields.fields[9].offset, kHftPulsedDuty);
  EXPECT_EQ(kHfTransistorFields.fields[16].offset, kHftVsr);
  EXPECT_EQ(kHfTransistorFields.fields[17].type, FT_BYTE);
  EXPECT_EQ(kHfTransistorFields.fields[24].offset, 57);
  EXPECT_EQ(kHfTransistorFields.fields[27].offset, 60);
}

class HfTransistorDialog : public testing::ScriptedEdit {};

// The controls that wait for a style. They are switched together, so one list serves for the
// enabled and the disabled state.
constexpr int kParameters[] = {IDC_HFT_PR,        IDC_HFT_FREQUENCY,     IDC_HFT_MATCHING,   IDC_HFT_METALLIZATION,
                               IDC_HFT_PO,        IDC_HFT_DUTY_FACTOR,   IDC_HFT_QUALITY,    IDC_HFT_APPLICATION,
                               IDC_HFT_VSR,       IDC_HFT_VCE,           IDC_HFT_VCEO,       IDC_JUNCTION_DELTA_TJC,
                               IDC_JUNCTION_THETA, IDC_JUNCTION_POWER,   IDC_LEAD_CONFIGURATION, IDC_DISTANCE};

// A new block: the template's lists, nothing but the Style until one is chosen, "---" asks for
// it again; OK stores the members and leaves the bytes without a control as preset.
TEST_F(HfTransistorDialog, StyleHandlerAndStore) {
  using framework::testing::Caption;
  using framework::testing::Count;
  using framework::testing::Entry;
  Record(14);
  // The chain only lays down the steps. They are played in this order once Edit opens the dialog
  // further down.
  ui_.Dialog(kHfTransistorTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "High Frequency Transistors  MIL-HDBK-217FN2");
        // Seven rows are "---" and six styles. The row number is the byte that gets stored, so
        // reordering the list would change what saved records mean.
        EXPECT_EQ(Count(d, IDC_TYPE), 7);
        EXPECT_EQ(Entry(d, IDC_TYPE, 2), "POWER MICROWAVE RF TRANSISTOR   ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 6), "RF SI FET JFET       ");
        EXPECT_EQ(Entry(d, IDC_HFT_APPLICATION, 3), "LOW_NOISE      ");
        EXPECT_EQ(Entry(d, IDC_HFT_MATCHING, 2), "INPUT ONLY  ");
        EXPECT_EQ(Entry(d, IDC_HFT_METALLIZATION, 2), "ALUMINUM");
        EXPECT_EQ(Count(d, IDC_HFT_QUALITY), 6);
        EXPECT_EQ(Entry(d, IDC_HFT_QUALITY, 3), "JAN    ");
        EXPECT_EQ(Entry(d, IDC_LEAD_CONFIGURATION, 4), "Gull Wind");
        ExpectEnabled(d, kParameters, false);
      })
      .Select(IDC_TYPE, 2)
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, testing::kNoTypeMessage)
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, 2)
      .Select(IDC_HFT_APPLICATION, 1)
      .Type(IDC_HFT_VCE, "5")
      .Type(IDC_HFT_VCEO, "10")
      .Type(IDC_HFT_DUTY_FACTOR, "0.25")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_EQ(E()[kHftStyle], kPowerMicrowave);
  EXPECT_EQ(E()[kHftApplication], kCw);
  EXPECT_EQ(bytes::get_f32(E(), kHftVce), 5.0f);
  EXPECT_EQ(bytes::get_f32(E(), kHftVceo), 10.0f);
  EXPECT_EQ(bytes::get_f32(E(), kHftDutyFactor), 0.25f);
  // The typed 0.25 goes to the dialog's duty alone. The calculation turns to the parts-list duty
  // when the dialog's is unset, so the two must not be mixed up when storing.
  EXPECT_EQ(bytes::get_f32(E(), kHftPulsedDuty), FLT_MAX);
  EXPECT_EQ(E()[50], kByteNotApplicable);
  EXPECT_EQ(E()[0], 0);
}

TEST_F(HfTransistorDialog, LibraryFieldsAndUntouchedBytes) {
  // The ranges include both ends, so {59, 59} is a single byte and {18, 21} the four bytes of the
  // parts-list duty.
  testing::ExpectLibraryFields(14, {{1, 5}, {30, 33}, {38, 45}}, {{0, 0}, {18, 21}, {50, 57}, {59, 59}});
}

}  // namespace
}  // namespace zenpr20
