// 217E high-frequency diodes: the model against MIL-HDBK-217E N1 worked by hand, its
// refusals, the check, the view cells and the dialog.
#include "plugins/mil217e-stress/high_frequency_diode.h"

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

// Marks a float input that was not entered, the "---" of the dialog and the views. It differs from
// 0: a Delta Tjc of 0 means no rise, while NA makes the model use theta x Pd.
constexpr float NA = FLT_MAX;
// Choices as stored (1-based).
constexpr std::uint8_t kImpatt = 1, kGunn = 2, kPin = 4, kSchottky = 5, kVaractor = 6;
// In the cases below these give piQ 0.5 for JANTXV, 1 for JANTX, 25 for LOWER and 50 for PLASTIC.
// Schottky diodes have their own table, with 1.8 for JAN and no entry for PLASTIC.
constexpr std::uint8_t kJantxv = 1, kJantx = 2, kJan = 3, kLower = 4, kPlastic = 5;
constexpr std::uint8_t kVoltageControl = 1;
// kCL is accepted as 27; the refusal case uses 28, the code just above it.
constexpr std::uint8_t kGB = 1, kGF = 3, kNU = 8, kAIC = 12, kAUC = 17, kCL = 27;

// There are no defaults, so a case has to spell out the inputs it leaves out, with 0 for a choice
// and NA for a number.
struct Part {
  std::uint8_t style, quality, application, env;
  float ambient, rating, deltaTjc, theta, power;
};

// Builds a record of family 13, the code that the dialog test also passes. Values are not checked
// here, which lets the refusal cases store style 0 or environment 28.
Item Diode(const Part& p) {
  Item it(13);
  it.Environment(p.env);
  it.Temperature(p.ambient);
  it.Choice(kHfdStyle, p.style);
  it.Choice(kHfdQuality, p.quality);
  it.Choice(kHfdApplication, p.application);
  it.Both(kHfdPowerRating, p.rating);
  it.Both(kHfdDeltaTjc, p.deltaTjc);
  it.Both(kHfdTheta, p.theta);
  it.Both(kHfdPower, p.power);
  return it;
}

// lambda_p is the plain product of the six factors, because a factor that does not apply is 1
// here, not 0. For the Schottky diode that is 0.027 x 250 x 1.8 = 12.15.
TEST(HfDiode217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    float lambdaB, piE, piT, piA, piR, piQ, lambdaP;
  };
  // Tj is the ambient plus Delta Tjc, or plus theta x Pd when Delta Tjc is NA. The temperature
  // factor is relative to 298 K, so parts at 25 C without a rise get piT exactly 1. The PIN cases
  // at 2.99 W and 3 W stand on either side of the step where piR changes from a flat 0.1 to the
  // logarithm.
  const Case cases[] = {
      // Tj 125: piT = exp(-5260 (1/398 - 1/298)) = 84.34591.
      {"SI IMPATT at 125 C, GB", {kImpatt, kJantx, 0, kGB, 25, NA, 100, NA, NA},
       0.2235f, 1.0f, 84.34591f, 1.0f, 1.0f, 1.0f, 18.85131f},
      // Below 3 W: piR 0.1; lambda_p = 11 x 0.0081 x 0.1 x 0.5.
      {"PIN of 2.99 W, NU", {kPin, kJantxv, 0, kNU, 25, 2.99f, 0, NA, NA},
       0.0081f, 11.0f, 1.0f, 1.0f, 0.1f, 0.5f, 0.004455f},
      // piR = 0.326 ln 3 - 0.25 = 0.1081476; Tj = 50 + 20 x 1 = 70: piT = exp(-2100 (1/343 - 1/298))
      // = 2.520685; plastic: piQ 50.
      {"PIN of 3 W by theta x Pd, GF", {kPin, kPlastic, 0, kGF, 50, 3, NA, 20, 1},
       0.0081f, 2.0f, 2.520685f, 1.0f, 0.1081476f, 50.0f, 0.2208109f},
      // The Schottky table: JAN 1.8.
      {"Schottky of quality JAN, CL", {kSchottky, kJan, 0, kCL, 25, NA, 0, NA, NA},
       0.027f, 250.0f, 1.0f, 1.0f, 1.0f, 1.8f, 12.15f},
      // A varactor without application is a multiplier: piA 2.5.
      {"varactor with Application ---, AIC", {kVaractor, kLower, 0, kAIC, 25, NA, 0, NA, NA},
       0.0025f, 3.7f, 1.0f, 2.5f, 1.0f, 25.0f, 0.578125f},
      {"voltage-control varactor", {kVaractor, kJantx, kVoltageControl, kGB, 25, NA, 0, NA, NA},
       0.0025f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.00125f},
      // Tj 60: piT = exp(-2100 (1/333 - 1/298)) = 2.097348; lambda_p = 7 x 2.097348 x 0.18 x 25.
      {"Gunn at 60 C, AUC", {kGunn, kLower, 0, kAUC, 25, NA, 35, NA, NA},
       0.18f, 7.0f, 2.097348f, 1.0f, 1.0f, 25.0f, 66.06645f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Diode(c.part);
    ASSERT_EQ(CalcItemHfDiode(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kHfdLambdaB), c.lambdaB);
    EXPECT_FLOAT_EQ(it.F(kHfdPiE), c.piE);
    // The computed factors get a relative tolerance because piT runs from 1 to 84 and lambda_p
    // from about 0.001 to 66. Table values are compared to within float rounding.
    EXPECT_NEAR(it.F(kHfdPiT), c.piT, c.piT * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kHfdPiA), c.piA);
    EXPECT_NEAR(it.F(kHfdPiR), c.piR, 1e-6);
    EXPECT_FLOAT_EQ(it.F(kHfdPiQ), c.piQ);
    EXPECT_NEAR(it.F(kHfdLambdaP), c.lambdaP, c.lambdaP * 1e-5);
    EXPECT_EQ(it.Rate(), it.F(kHfdLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(HfDiode217E, Refusals) {
  // The base part for the refusals, a 5 W PIN diode at 25 C with no rise. Each variant changes
  // what its message is about, so another message would show a change in the order of the checks.
  const Part ok = {kPin, kJantx, 0, kGB, 25, 5, 0, NA, NA};
  Part plastic = ok, noStyle = ok, noQuality = ok, noRating = ok, noRise = ok, badEnv = ok;
  // The style has to change together with the quality, since a plastic PIN diode is valid and gets
  // piQ 50.
  plastic.style = kSchottky, plastic.quality = kPlastic;
  noStyle.style = 0;
  noQuality.quality = 0;
  noRating.rating = NA;
  // Theta alone cannot give a rise: without Pd there is no product, so Tj stays unknown.
  noRise.deltaTjc = NA, noRise.theta = 20;
  badEnv.env = 28;
  struct Case {
    const char* name;
    Part part;
    std::string messages;
  };
  const Case cases[] = {
      {"plastic Schottky", plastic, " This quality level is not applicable for this style \n"},
      {"no style: no base rate, no rate of 0", noStyle, " Style not defined\n"},
      {"no quality", noQuality, " Quality not defined\n"},
      {"PIN without power rating", noRating, " Power rating not defined\n"},
      {"theta without Pd", noRise, " Delta Tjc not defined\n"},
      {"environment 28", badEnv, " Illegal environment code 28\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Diode(c.part);
    // Of the factors, just lambda_p is given an expected value, 0. Factors written before the
    // refusal may differ from case to case.
    zenpr20::testing::ExpectRefusedAt(CalcItemHfDiode, it, c.messages.c_str(), kHfdFactorBytes, {{kHfdLambdaP, 0.0f}});
  }
}

// The check rejects a plastic Schottky diode with the same text as the calculation, so the user
// learns of it before computing.
TEST(HfDiode217E, Check) {
  struct Case {
    const char* name;
    std::uint8_t style, quality;
    std::int16_t result;
    std::string messages;
  };
  const Case cases[] = {
      {"plastic Schottky", kSchottky, kPlastic, RC_MESSAGES, " This quality level is not applicable for this style \n"},
      {"plastic PIN", kPin, kPlastic, RC_DONE, ""},
      {"JAN Schottky", kSchottky, kJan, RC_DONE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The power rating is NA, yet the plastic PIN diode passes. The check does not ask for a
    // rating; the calculation does and refuses the part without one.
    Item it = Diode({c.style, c.quality, 0, kGB, 25, NA, 0, NA, NA});
    EXPECT_EQ(CheckItemHfDiode(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
  }
  // Delta Tjc "---" with theta 20 and Pd 1 at 50 C: the check clears the library's Delta Tjc
  // and Tj is 70.
  Item it = Diode({kPin, kJantx, 0, kGB, 50, 5, NA, 20, 1});
  // Plants a value in the resolved block while the entered one stays "---". If the check left it
  // there, Tj could come out as 50 + 2 = 52 in place of 50 + 20 x 1 = 70.
  bytes::put_f32(it.R(), kHfdDeltaTjc, 2.0f);
  ASSERT_EQ(CheckItemHfDiode(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Rf(kHfdDeltaTjc), FLT_MAX);
  EXPECT_EQ(it.Cell(GetFieldHfDiode, MODE_ITEM, 8), "  70.0 ");
}

TEST(HfDiode217E, Columns) {
  // Column ids in display order: Application (3) stands before Quality (2). The global view leaves
  // out 7 and 8, the ambient and junction temperatures.
  EXPECT_EQ(ViewOrder(kHfDiodeWorkers, MODE_ITEM), (std::vector<std::int16_t>{1, 3, 2, 4, 5, 6, 7, 8}));
  EXPECT_EQ(ViewOrder(kHfDiodeWorkers, MODE_GLOBAL), (std::vector<std::int16_t>{1, 3, 2, 4, 5, 6}));
  // Shown from left to right: lambda_b, piE, piQ, piA, piT, piR.
  EXPECT_EQ(ViewOrder(kHfDiodeWorkers, MODE_RESULTS), (std::vector<std::int16_t>{1, 2, 6, 4, 3, 5}));
  const ColumnTitle titles[] = {
      {MODE_ITEM, 1, 28, "            Style           "}, {MODE_ITEM, 4, 6, " Power rated"},
      {MODE_RESULTS, 2, 8, " PI  e  "},                   {MODE_RESULTS, 6, 6, " PI  q"},
  };
  ExpectColumnTitles(kHfDiodeWorkers, titles);

  // One row of each view: a 3 W PIN diode of quality PLASTIC at 50 C, theta 20 x Pd 1, GF.
  Item it = Diode({kPin, kPlastic, kVoltageControl, kGF, 50, 3, NA, 20, 1});
  const std::array<const char*, 8> row = {
      " PIN                        ", " PLASTIC ", " VOLTAGE_CONTROL   ", "  3.00", "  20.0 ", "  1.00000 ",
      "  50.0 ",                      "  70.0 ",
  };
  // These cells need no calculation first. Column 8 works out the junction temperature from the
  // inputs, 50 + 20 x 1 = 70.
  for (std::int16_t col = 1; col <= 8; ++col) EXPECT_EQ(it.Cell(GetFieldHfDiode, MODE_ITEM, col), row[col - 1]) << col;

  ASSERT_EQ(CalcItemHfDiode(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  // lambda_b 0.0081: the exponent form; piT 2.520685 -> 2.52; piR 0.108 -> 0.1.
  const std::array<const char*, 6> results = {" 8.1E-003 ", "   2.00 ", "  2.52 ", " 1.0 ", "  0.1 ", " 50.0 "};
  // piA reads 1.0 although the part has VOLTAGE_CONTROL set: Application counts for varactors,
  // where the same choice gives 0.5.
  for (std::int16_t col = 1; col <= 6; ++col)
    EXPECT_EQ(it.Cell(GetFieldHfDiode, MODE_RESULTS, col), results[col - 1]) << col;
}

TEST(HfDiode217EDialog, StyleEnablesTheParameters) {
  // Texts are compared with their padding, so trailing blanks count. The indices match the stored
  // choices, 4 for kPin and 5 for kSchottky.
  const ListText lists[] = {
      {IDC_TYPE, 4, "PIN                             "},
      {IDC_TYPE, 5, "SCHOTTKY BARRIER & POINT CONTACT"},
      {IDC_HFD_APPLICATION, 2, "MULTIPLIER     "},
  };
  const int parameters[] = {IDC_HFD_POWER_RATING, IDC_HFD_APPLICATION, IDC_HFD_QUALITY,
                            IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_THETA, IDC_JUNCTION_POWER};
  // Choosing PIN must enable Application as well, even though it does not change a PIN diode's
  // rate.
  ExpectStyleEnablesParameters(13, kHfDiodeTemplate, "High Frequency Diodes  MIL-HDBK-217EN1", lists, parameters,
                               kPin);
}

}  // namespace
}  // namespace zenpr06
