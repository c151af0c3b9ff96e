// 217E low-frequency transistors: the model against MIL-HDBK-217E N1 worked by hand, its
// refusals, the check's messages, the view cells and the dialog.
#include "plugins/mil217e-stress/low_frequency_transistor.h"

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

// Drives the family 12 calculation, check, cell reader and dialog with records made from short
// rows of inputs. Transistor() writes a Part into a record, the check fills in the stress ratio
// and clears a stale junction rise, and the calculation then leaves its factors in that record.
// The factors must be moved to the results before the results view is read. Styles fall into three
// groups with different needs: bipolar types use stress and power rating, FETs use the
// application, and the unijunction type uses neither.
constexpr float NA = FLT_MAX;
// Choices as stored (1-based).
constexpr std::uint8_t kNpnSi = 1, kPnpGe = 4, kMosfet = 5, kJfet = 6, kUnijunction = 7;
// In the worked cases these give piQ 0.7, 1.0, 2.4, 5.5 and 8.0, in this order.
constexpr std::uint8_t kJantxv = 1, kJantx = 2, kJan = 3, kLower = 4, kPlastic = 5;
// The third choice suits FETs only: with a bipolar style both the check and the calculation object
// to it, each in its own words.
constexpr std::uint8_t kLinear = 1, kSwitching = 2, kPowerFet = 3;
constexpr std::uint8_t kGB = 1, kGM = 4, kNU = 8, kAIF = 16, kCL = 27;

// Filled by position, with four choices of one type in front, so a swapped pair compiles
// unnoticed. NA in a float means not given.
struct Part {
  std::uint8_t style, quality, application, env;
  float ambient, rating, vsr, deltaTjc, theta, power;
};

// Builds a full record for one transistor. The two voltages are left as not given, so the ratio in
// the Part decides the stress unless a test writes voltages afterwards.
Item Transistor(const Part& p) {
  Item it(12);
  it.Environment(p.env);
  it.Temperature(p.ambient);
  it.Choice(kLftStyle, p.style);
  it.Choice(kLftQuality, p.quality);
  it.Choice(kLftApplication, p.application);
  it.Both(kLftPowerRating, p.rating);
  it.Both(kLftVce, NA);
  it.Both(kLftVceo, NA);
  it.Both(kLftVsr, p.vsr);
  it.Both(kLftDeltaTjc, p.deltaTjc);
  it.Both(kLftTheta, p.theta);
  it.Both(kLftPower, p.power);
  return it;
}

TEST(LfTransistor217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    // A 0 here means the factor does not belong to the style's formula and is not multiplied in.
    // The 50 W MOSFET has piS and piR 0, and lambda_p = 0.012 x 28 x 1 x 4 x 5.5 = 7.392.
    float lambdaB, piE, piT, piS, piA, piR, piQ, lambdaP;
  };
  // The first two cases lie on either side of the rating limit. At 0.1 W piR is the constant 0.43,
  // where 0.1^0.37 would give 0.4266; at 0.2 W the power law applies. The unijunction cases pass
  // with no rating, ratio or application.
  const Case cases[] = {
      // Pr 0.1 is not above 0.1: piR 0.43; piS = 0.045 exp(3.1 x 0.5) = 0.2120162.
      {"linear NPN of 0.1 W, GB", {kNpnSi, kJantx, kLinear, kGB, 25, 0.1f, 0.5f, 0, NA, NA},
       0.00074f, 1.0f, 1.0f, 0.2120162f, 1.5f, 0.43f, 1.0f, 0.000101195f},
      // piR = 0.2^0.37 = 0.5512912; VSR 0: piS 0.045; Tj = 30 + 100 x 0.1 = 40:
      // piT = exp(-2114 (1/313 - 1/298)) = 1.4049.
      {"switching PNP by theta x Pd, NU", {kPnpGe, kJan, kSwitching, kNU, 30, 0.2f, 0.0f, NA, 100, 0.1f},
       0.00074f, 19.0f, 1.4049f, 0.045f, 0.7f, 0.5512912f, 2.4f, 0.000823254f},
      // A FET takes no stress: VSR 1.5 passes. 50 W power FET: piA 4.
      {"power MOSFET of 50 W at VSR 1.5, AIF", {kMosfet, kLower, kPowerFet, kAIF, 25, 50, 1.5f, 0, NA, NA},
       0.012f, 28.0f, 1.0f, 0.0f, 4.0f, 0.0f, 5.5f, 7.392f},
      // 250.5 W: piA 10; Tj 100, Ea 1925: piT = 3.665166.
      {"power JFET of 250.5 W, CL", {kJfet, kPlastic, kPowerFet, kCL, 25, 250.5f, NA, 75, NA, NA},
       0.0045f, 320.0f, 3.665166f, 0.0f, 10.0f, 0.0f, 8.0f, 422.2271f},
      // Tj 25: lambda_p = 0.0083 x 17 x 0.7.
      {"unijunction at 25 C, GM", {kUnijunction, kJantxv, 0, kGM, 25, NA, NA, 0, NA, NA},
       0.0083f, 17.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.7f, 0.09877f},
      // Tj 75, Ea 2483: piT = 3.310692.
      {"unijunction at 75 C", {kUnijunction, kJantx, 0, kGB, 25, NA, NA, 50, NA, NA},
       0.0083f, 1.0f, 3.310692f, 0.0f, 0.0f, 0.0f, 1.0f, 0.02747875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Transistor(c.part);
    ASSERT_EQ(CalcItemLfTransistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kLftLambdaB), c.lambdaB);
    EXPECT_FLOAT_EQ(it.F(kLftPiE), c.piE);
    EXPECT_NEAR(it.F(kLftPiT), c.piT, c.piT * 1e-5);
    // Absolute tolerances for piS and piR, because both are 0 for FETs and unijunction types. At
    // 1e-6 they still tell the constant 0.43 from the power law.
    EXPECT_NEAR(it.F(kLftPiS), c.piS, 1e-6);
    EXPECT_FLOAT_EQ(it.F(kLftPiA), c.piA);
    EXPECT_NEAR(it.F(kLftPiR), c.piR, 1e-6);
    EXPECT_FLOAT_EQ(it.F(kLftPiQ), c.piQ);
    EXPECT_NEAR(it.F(kLftLambdaP), c.lambdaP, c.lambdaP * 1e-5);
    EXPECT_EQ(it.Rate(), it.F(kLftLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }
  // piA of a power FET at the band edges.
  const std::pair<float, float> bands[] = {{4.9f, 2.0f}, {5.0f, 4.0f}, {50.0f, 4.0f}, {250.0f, 8.0f}, {250.5f, 10.0f}};
  // The edges do not all fall the same way. A rating of exactly 5 W belongs to the band above it,
  // with piA 4, while 50 W and 250 W stay in the band below, with 4 and 8.
  for (const auto& [rating, piA] : bands) {
    SCOPED_TRACE(rating);
    Item it = Transistor({kMosfet, kJantx, kPowerFet, kGB, 25, rating, NA, 0, NA, NA});
    ASSERT_EQ(CalcItemLfTransistor(it.rec.data(), &it.msg), RC_DONE);
    // Compared exactly, since piA is a whole number picked by band and not computed.
    EXPECT_EQ(it.F(kLftPiA), piA);
  }
}

TEST(LfTransistor217E, Refusals) {
  // A valid linear NPN part from which the variants below are derived, each broken in one respect.
  const Part ok = {kNpnSi, kJantx, kLinear, kGB, 25, 1, 0.5f, 0, NA, NA};
  Part over = ok, powerFet = ok, noRating = ok, fetNoApplication = ok, noStyle = ok, noQuality = ok, noRise = ok;
  // The same ratio of 1.5 is accepted for a MOSFET in the worked cases, so this refusal depends on
  // the bipolar style.
  over.vsr = 1.5f;
  powerFet.application = kPowerFet;
  noRating.rating = NA;
  // The style changes along with the application because the aim is a FET without one. A
  // unijunction part with application 0 calculates normally.
  fetNoApplication.style = kJfet, fetNoApplication.application = 0;
  noStyle.style = 0;
  noQuality.quality = 0;
  // Power without theta gives no rise. The ambient temperature alone is not taken as Tj.
  noRise.deltaTjc = NA, noRise.power = 0.1f;
  struct Case {
    const char* name;
    Part part;
    std::string messages;
  };
  const Case cases[] = {
      {"bipolar at VSR 1.5", over, " Voltage overstress \n"},
      {"bipolar as power FET", powerFet, " Wrong application\n"},
      {"bipolar without power rating", noRating, " Power rating not defined\n"},
      {"FET without application", fetNoApplication, " Wrong application\n"},
      {"no style", noStyle, " Wrong style\n"},
      {"no quality", noQuality, " Quality not defined\n"},
      {"Pd without theta", noRise, " Delta Tjc not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Transistor(c.part);
    zenpr20::testing::ExpectRefusedAt(CalcItemLfTransistor, it, c.messages.c_str(), kLftFactorBytes);
  }
}

TEST(LfTransistor217E, CheckMessages) {
  struct Case {
    const char* name;
    std::uint8_t style, application;
    float vce, vceo;
    std::int16_t result;
    std::string messages;
    float wantVsr;
  };
  // The check is stricter than the calculation about stress: 50 V over 40 V on a MOSFET gives 1.25
  // and a message, although the FET formula ignores the ratio. With Vceo 0 no division is made and
  // the ratio stays NA.
  const Case cases[] = {
      {"Vce over Vceo", kNpnSi, kLinear, 20, 40, RC_DONE, "", 0.5f},
      {"Vceo 0", kNpnSi, kLinear, 20, 0, RC_MESSAGES, " Rated voltage = 0\n", NA},
      {"Vce above Vceo", kMosfet, kLinear, 50, 40, RC_MESSAGES, " Voltage stress ratio > 1.0\n", 1.25f},
      {"bipolar as power FET", kPnpGe, kPowerFet, 20, 40, RC_MESSAGES,
       " Application for this style must be  <Linear> or <SWITCH>\n", 0.5f},
      {"FET as power FET", kMosfet, kPowerFet, 20, 40, RC_DONE, "", 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Transistor({c.style, kJantx, c.application, kGB, 25, 1, NA, 0, NA, NA});
    // Written after Transistor(), which sets both voltages to NA and would otherwise wipe them
    // out. The ratio in the Part is NA, so the check has to derive it.
    it.Both(kLftVce, c.vce);
    it.Both(kLftVceo, c.vceo);
    EXPECT_EQ(CheckItemLfTransistor(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_EQ(it.Rf(kLftVsr), c.wantVsr);
  }
  // Delta Tjc "---" with theta 100 and Pd 0.1 at 30 C: the check clears the library's Delta
  // Tjc and Tj is 40.
  Item it = Transistor({kNpnSi, kJantx, kLinear, kGB, 30, 1, 0.5f, NA, 100, 0.1f});
  // A rise of 3 that was not entered. If it survived the check, Tj would be 33 and not 30 + 100 x
  // 0.1 = 40.
  bytes::put_f32(it.R(), kLftDeltaTjc, 3.0f);
  ASSERT_EQ(CheckItemLfTransistor(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Rf(kLftDeltaTjc), FLT_MAX);
  EXPECT_EQ(it.Cell(GetFieldLfTransistor, MODE_ITEM, 9), "  40.0 ");
}

TEST(LfTransistor217E, Columns) {
  // Column numbers in the order shown. Columns 8 and 9, ambient and junction temperature, appear
  // in the item view only.
  EXPECT_EQ(ViewOrder(kLfTransistorWorkers, MODE_ITEM), (std::vector<std::int16_t>{1, 7, 3, 4, 2, 5, 6, 8, 9}));
  EXPECT_EQ(ViewOrder(kLfTransistorWorkers, MODE_GLOBAL), (std::vector<std::int16_t>{1, 7, 3, 4, 2, 5, 6}));
  EXPECT_EQ(ViewOrder(kLfTransistorWorkers, MODE_RESULTS), (std::vector<std::int16_t>{1, 2, 7, 5, 6, 4, 3}));
  // Width is counted per title line, so the 20 characters of the power dissipation title are two
  // lines of 10.
  const ColumnTitle titles[] = {
      {MODE_ITEM, 4, 11, " Power rat "},  {MODE_ITEM, 6, 10, " Power     dissipat."},
      {MODE_RESULTS, 4, 6, "PI  s "},     {MODE_RESULTS, 5, 6, " PI  a"},
  };
  ExpectColumnTitles(kLfTransistorWorkers, titles);

  // One row of each view: a switching power MOSFET of 20 W, 20 V of 40 V, theta 2 x Pd 5 at 30 C.
  Item it = Transistor({kMosfet, kLower, kPowerFet, kNU, 30, 20, NA, NA, 2, 5});
  it.Both(kLftVce, 20);
  it.Both(kLftVceo, 40);
  const std::array<const char*, 9> row = {
      " FET_SI_MOSF ", " LOWER   ", " Power FET      ", "    20.000 ", "   2.0 ", "  5.00000 ", " 0.5 ",
      "  30.0 ",       "  40.0 ",
  };
  // Read before the check, so the ratio 20 / 40 = 0.5 and Tj = 30 + 2 x 5 = 40 are worked out by
  // the cell reader. Theta and Pd appear because no rise was entered.
  for (std::int16_t col = 1; col <= 9; ++col)
    EXPECT_EQ(it.Cell(GetFieldLfTransistor, MODE_ITEM, col), row[col - 1]) << col;

  ASSERT_EQ(CheckItemLfTransistor(&it.msg, it.rec.data()), RC_DONE);
  ASSERT_EQ(CalcItemLfTransistor(it.rec.data(), &it.msg), RC_DONE);
  // The results view reads the results block, so this step must stand between the calculation and
  // the cells below.
  it.MoveFactorsToResults();
  // lambda_b 0.012 rounds to 0 at one decimal: the exponent form. Tj 40, Ea 1925:
  // piT = exp(-1925 (1/313 - 1/298)) = 1.363 -> 1.36; piA 4 (20 W).
  const std::array<const char*, 7> results = {
      " 1.2E-002 ", " 19.00 ", "   1.36 ", " 0.00 ", "  4.0 ", "  0.0 ", "  5.50 ",
  };
  for (std::int16_t col = 1; col <= 7; ++col)
    EXPECT_EQ(it.Cell(GetFieldLfTransistor, MODE_RESULTS, col), results[col - 1]) << col;
}

TEST(LfTransistor217EDialog, StyleEnablesTheParameters) {
  const ListText lists[] = {{IDC_TYPE, 1, "NPN_SI     "}, {IDC_LFT_APPLICATION, 3, "Power FET "}};
  // The list includes the power rating and the application, although the unijunction style passed
  // below calculates without either.
  const int parameters[] = {IDC_LFT_POWER_RATING, IDC_LFT_APPLICATION, IDC_LFT_QUALITY, IDC_JUNCTION_DELTA_TJC,
                            IDC_JUNCTION_THETA, IDC_JUNCTION_POWER, IDC_LFT_VSR, IDC_LFT_VCE, IDC_LFT_VCEO};
  ExpectStyleEnablesParameters(12, kLfTransistorTemplate, "Low Frequency Transistors  MIL-HDBK-217EN1", lists,
                               parameters, kUnijunction);
}

}  // namespace
}  // namespace zenpr06
