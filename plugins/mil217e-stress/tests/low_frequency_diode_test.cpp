// 217E low-frequency diodes and thyristors: the model against MIL-HDBK-217E N1 worked by
// hand, its refusals, the check's stress and junction steps, the view cells and the dialog.
#include "plugins/mil217e-stress/low_frequency_diode.h"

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

// Turns short rows of inputs into family 11 item records, runs the calculation, the check and the
// cell reader on them, and compares factors, messages and text with values worked out beforehand.
// A Part goes through Diode() into a record; the check derives the stress ratio there, the
// calculation leaves its factors there, and those must be moved to the results before the results
// view is read. Each looped case builds its own record, so nothing carries over from one to the
// next. FLT_MAX marks a number that was not given, which the cells show as "---".
constexpr float NA = FLT_MAX;
// Choices as stored (1-based).
constexpr std::uint8_t kSi = 1, kGe = 2, kThyristor = 3, kScr = 4;
// In the worked cases these five qualities give piQ 0.7, 1.0, 2.4, 5.5 and 8.0, in this order.
constexpr std::uint8_t kJantxv = 1, kJantx = 2, kJan = 3, kLower = 4, kPlastic = 5;
// The two regulators, 3 and 9, are the applications whose cases expect piS 1 whatever the ratio,
// and the lower temperature constant 1925.
constexpr std::uint8_t kAnalog = 1, kSwitching = 2, kRegulator = 3, kFastRecovery = 5, kCurrentRegulator = 9;
constexpr std::uint8_t kBonded = 1, kNotBonded = 2;
constexpr std::uint8_t kGB = 1, kGF = 3, kNU = 8, kAUF = 21, kSF = 22, kCL = 27;

// Rows fill this struct by position. The first five members share one type, so two swapped choices
// still compile and only show up as wrong factors.
struct Part {
  std::uint8_t style, quality, application, construction, env;
  // The junction rise comes either from deltaTjc or from theta x power. A deltaTjc of 0 is a real
  // value, giving Tj equal to the ambient, while NA means the rise must come from the other two.
  float ambient, current, vsr, deltaTjc, theta, power;
};

// Makes a complete diode or thyristor record, so a test has to state only what it varies. A choice
// of 0 stays "not chosen".
Item Diode(const Part& p) {
  Item it(11);
  it.Environment(p.env);
  it.Temperature(p.ambient);
  it.Choice(kLfdStyle, p.style);
  it.Choice(kLfdQuality, p.quality);
  it.Choice(kLfdApplication, p.application);
  it.Choice(kLfdConstruction, p.construction);
  it.Both(kLfdCurrent, p.current);
  // Both voltages start as not given, so the ratio in the Part is the only source of stress until
  // a test writes voltages over these.
  it.Both(kLfdApplied, NA);
  it.Both(kLfdRated, NA);
  it.Both(kLfdVsr, p.vsr);
  it.Both(kLfdDeltaTjc, p.deltaTjc);
  it.Both(kLfdTheta, p.theta);
  it.Both(kLfdPower, p.power);
  return it;
}

TEST(LfDiode217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    // A factor the formula does not use is expected as 0 and stays out of the product. The first
    // case has piR 0, yet lambda_p = 0.0038 x 1 x 1 x 0.185565 x 1 x 1 = 0.000705.
    float lambdaB, piE, piT, piS, piC, piR, piQ, lambdaP;
  };
  // The cases sit on both sides of the stress floor. Up to 0.3 piS is a constant, 0.054 for diodes
  // and 0.1 for thyristors, where the power law would give 0.0536 and 0.1015; at 0.31 the power
  // law applies.
  const Case cases[] = {
      // piS = 0.5^2.43 = 0.185565; Tj 25: piT 1.
      {"silicon analog diode, GB", {kSi, kJantx, kAnalog, kBonded, kGB, 25, NA, 0.5f, 0, NA, NA},
       0.0038f, 1.0f, 1.0f, 0.185565f, 1.0f, 0.0f, 1.0f, 0.000705149f},
      // VSR 0.3: piS 0.054; Tj = 40 + 50 x 0.2 = 50: piT = exp(-3091 (1/323 - 1/298)) = 2.231834;
      // lambda_p = 19 x 2.231834 x 2.4 x 0.001 x 0.054 x 2.
      {"germanium switching diode by theta x Pd, NU", {kGe, kJan, kSwitching, kNotBonded, kNU, 40, NA, 0.3f, NA, 50, 0.2f},
       0.001f, 19.0f, 2.231834f, 0.054f, 2.0f, 0.0f, 2.4f, 0.01099134f},
      // A regulator ignores the stress (piS 1) and takes Ea 1925: Tj 75, piT = 2.529755;
      // Construction "---" is not bonded (piC 2).
      {"voltage regulator, CL", {kGe, kLower, kRegulator, 0, kCL, 25, NA, 0.9f, 50, NA, NA},
       0.002f, 320.0f, 2.529755f, 1.0f, 2.0f, 0.0f, 5.5f, 17.80947f},
      // VSR exactly 1.0 passes; Tj 125, Ea 1925: piT = 5.068516.
      {"current regulator at VSR 1.0, GF", {kSi, kJan, kCurrentRegulator, kBonded, kGF, 25, NA, 1.0f, 100, NA, NA},
       0.0034f, 5.5f, 5.068516f, 1.0f, 1.0f, 0.0f, 2.4f, 0.227475f},
      // VSR 0.31: piS = 0.31^2.43 = 0.0580776.
      {"fast recovery diode", {kSi, kJantx, kFastRecovery, kBonded, kGB, 25, NA, 0.31f, 0, NA, NA},
       0.069f, 1.0f, 1.0f, 0.0580776f, 1.0f, 0.0f, 1.0f, 0.00400736f},
      // piS = 0.31^1.9 = 0.1080407, piR = 10^0.4 = 2.511886; Tj 100, Ea 3082: piT = 8.000846.
      {"thyristor, AUF", {kThyristor, kPlastic, 0, 0, kAUF, 25, 10, 0.31f, 75, NA, NA},
       0.0022f, 41.0f, 8.000846f, 0.1080407f, 0.0f, 2.511886f, 8.0f, 1.566822f},
      // VSR 0.3: piS 0.1; If 1: piR 1; lambda_p = 0.5 x 0.7 x 0.0022 x 0.1.
      {"SCR, SF", {kScr, kJantxv, 0, 0, kSF, 25, 1, 0.3f, 0, NA, NA},
       0.0022f, 0.5f, 1.0f, 0.1f, 0.0f, 1.0f, 0.7f, 0.000077f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Diode(c.part);
    // The calculation takes the record first and the message second; the check takes them the
    // other way round. A refusal ends the test here, because the factors below would mean nothing.
    ASSERT_EQ(CalcItemLfDiode(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kLfdLambdaB), c.lambdaB);
    EXPECT_FLOAT_EQ(it.F(kLfdPiE), c.piE);
    // The computed factors are compared within a relative 1e-5, since the hand-worked values are
    // rounded to about seven digits. Factors taken straight from a table use the tighter float
    // comparison.
    EXPECT_NEAR(it.F(kLfdPiT), c.piT, c.piT * 1e-5);
    EXPECT_NEAR(it.F(kLfdPiS), c.piS, c.piS * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kLfdPiC), c.piC);
    // The tolerance is absolute because piR is 0 for the diodes, where a relative one would shrink
    // to nothing.
    EXPECT_NEAR(it.F(kLfdPiR), c.piR, 1e-5);
    EXPECT_FLOAT_EQ(it.F(kLfdPiA), 0.0f);
    EXPECT_FLOAT_EQ(it.F(kLfdPiQ), c.piQ);
    EXPECT_NEAR(it.F(kLfdLambdaP), c.lambdaP, c.lambdaP * 1e-5);
    // The item's failure rate must be the very same float as lambda_p, with no further scaling.
    EXPECT_EQ(it.Rate(), it.F(kLfdLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(LfDiode217E, Refusals) {
  // The starting part for the refusals. Every variant below changes only what its own message is
  // about, so the text identifies the input that stopped the calculation.
  const Part ok = {kSi, kJantx, kAnalog, kBonded, kGB, 25, 1, 0.5f, 0, NA, NA};
  Part over = ok, noVsr = ok, noStyle = ok, noApplication = ok, noQuality = ok, noCurrent = ok, noRise = ok,
       noEnv = ok;
  // Just past the limit; the worked cases show that exactly 1.0 still passes.
  over.vsr = 1.01f;
  // FLT_MAX is itself above 1.0, which fits the overstress message expected for a ratio that was
  // never given.
  noVsr.vsr = NA;
  noStyle.style = 0;
  noApplication.application = 0;
  noQuality.quality = 0;
  // The style has to change too: a diode calculates without a forward current, and only the
  // thyristor formula needs it for piR.
  noCurrent.style = kThyristor, noCurrent.current = NA;
  // Theta alone cannot give a rise, because the power it would be multiplied by is still NA.
  noRise.deltaTjc = NA, noRise.theta = 50;
  noEnv.env = 0;
  struct Case {
    const char* name;
    Part part;
    std::string messages;
  };
  const Case cases[] = {
      {"VSR 1.01", over, " Voltage overstress \n"},
      {"VSR not given", noVsr, " Voltage overstress \n"},
      {"no style", noStyle, " Wrong style\n"},
      {"diode without application", noApplication, " Wrong application\n"},
      {"no quality", noQuality, " Quality not defined\n"},
      {"thyristor without If", noCurrent, " Current rating (If) not defined\n"},
      {"theta without Pd", noRise, " Delta Tjc not defined\n"},
      {"environment 0", noEnv, " Illegal environment code 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Diode(c.part);
    zenpr20::testing::ExpectRefusedAt(CalcItemLfDiode, it, c.messages.c_str(), kLfdFactorBytes, {{kLfdLambdaP, 0.0f}});
  }
}

TEST(LfDiode217E, CheckDerivesTheStressAndClearsTheRise) {
  struct Case {
    const char* name;
    float vsr, applied, rated;     // entered
    // The resolved ratio wins over the resolved voltages: with 0.4 next to 9 V over 10 V it stays
    // 0.4 and does not become 0.9.
    float rVsr, rApplied, rRated;  // resolved, where the library differs
    std::int16_t result;
    std::string messages;
    // The derived ratio is stored even when it is too high: 15 over 10 leaves 1.5 along with the
    // message. A rated voltage of 0 gives no ratio, so the field stays NA.
    float wantVsr;  // resolved after the check
  };
  const Case cases[] = {
      {"applied over rated", NA, 6, 12, NA, 6, 12, RC_DONE, "", 0.5f},
      {"rated 0", NA, 6, 0, NA, 6, 0, RC_MESSAGES, " Rated voltage = 0\n", NA},
      {"entered ratio above 1", 1.2f, NA, NA, 1.2f, NA, NA, RC_MESSAGES, " Voltage stress ratio > 1.0\n", 1.2f},
      {"library voltages", NA, NA, NA, NA, 15, 10, RC_MESSAGES, " Voltage stress ratio > 1.0\n", 1.5f},
      {"library ratio kept", NA, NA, NA, 0.4f, 9, 10, RC_DONE, "", 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Diode({kSi, kJantx, kAnalog, kBonded, kGB, 25, NA, c.vsr, 0, NA, NA});
    // These writes must follow Diode(), which has already put the ratio and two missing voltages
    // into the record. The entered and resolved blocks are set apart to imitate values that came
    // from the library.
    bytes::put_f32(it.E(), kLfdApplied, c.applied);
    bytes::put_f32(it.E(), kLfdRated, c.rated);
    bytes::put_f32(it.R(), kLfdVsr, c.rVsr);
    bytes::put_f32(it.R(), kLfdApplied, c.rApplied);
    bytes::put_f32(it.R(), kLfdRated, c.rRated);
    EXPECT_EQ(CheckItemLfDiode(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_EQ(it.Rf(kLfdVsr), c.wantVsr);
  }
  // Delta Tjc "---" with theta 50 and Pd 0.2 at 40 C: the check clears the library's Delta
  // Tjc, the model takes Tj 50, and the view shows theta, Pd and Tj.
  Item it = Diode({kSi, kJantx, kAnalog, kBonded, kGB, 40, NA, 0.5f, NA, 50, 0.2f});
  bytes::put_f32(it.R(), kLfdDeltaTjc, 5.0f);
  ASSERT_EQ(CheckItemLfDiode(&it.msg, it.rec.data()), RC_DONE);
  // A leftover rise of 5 would put Tj at 45 and piT at about 1.92. Cleared, the rise is 50 x 0.2 =
  // 10.
  EXPECT_EQ(it.Rf(kLfdDeltaTjc), FLT_MAX);
  EXPECT_EQ(it.Cell(GetFieldLfDiode, MODE_ITEM, 6), "  50.0 ");
  EXPECT_EQ(it.Cell(GetFieldLfDiode, MODE_ITEM, 7), "  0.20000 ");
  EXPECT_EQ(it.Cell(GetFieldLfDiode, MODE_ITEM, 10), "  50.0 ");
  // The calculation writes its factors into the record it is given, so it works on a copy.
  Item calc = it;
  ASSERT_EQ(CalcItemLfDiode(calc.rec.data(), &calc.msg), RC_DONE);
  // Tj 50: piT = exp(-3091 (1/323 - 1/298)).
  EXPECT_NEAR(calc.F(kLfdPiT), 2.231834f, 1e-5f);
}

TEST(LfDiode217E, Columns) {
  // These are column numbers in display order, not positions: the stress ratio is column 8 but
  // comes second. The global view leaves out 9 and 10, the ambient and junction temperatures.
  EXPECT_EQ(ViewOrder(kLfDiodeWorkers, MODE_ITEM), (std::vector<std::int16_t>{1, 8, 3, 4, 5, 2, 6, 7, 9, 10}));
  EXPECT_EQ(ViewOrder(kLfDiodeWorkers, MODE_GLOBAL), (std::vector<std::int16_t>{1, 8, 3, 4, 5, 2, 6, 7}));
  EXPECT_EQ(ViewOrder(kLfDiodeWorkers, MODE_RESULTS), (std::vector<std::int16_t>{1, 2, 8, 6, 7, 5, 4, 3}));
  // The third value is the width of one title line. A two-line title is one string of twice that
  // length, padded with blanks: 22 characters for width 11.
  const ColumnTitle titles[] = {
      {MODE_ITEM, 5, 11, "  Forward   current(A)"}, {MODE_ITEM, 8, 5, " VSR "}, {MODE_ITEM, 10, 7, "  Tj   "},
      {MODE_RESULTS, 1, 10, "   Lb     "},          {MODE_RESULTS, 5, 5, "PI  c"}, {MODE_RESULTS, 8, 7, " PI  q "},
  };
  ExpectColumnTitles(kLfDiodeWorkers, titles);

  // One row of each view: a germanium switching diode at 40 C with Delta Tjc 10 and VSR from
  // 6 V over 12 V.
  Item it = Diode({kGe, kJantx, kSwitching, kBonded, kNU, 40, 0.5f, NA, 10, 50, 0.2f});
  it.Both(kLfdApplied, 6);
  it.Both(kLfdRated, 12);
  const std::array<const char*, 10> row = {
      " DIODE_GE    ", " JANTX   ", " Switching      ", " Metallurgica ", "     0.500 ",
      "   --- ",       "      --- ", " 0.5 ",          "  40.0 ",        "  50.0 ",
  };
  // The cells are read before the check has run, so column 8 must work out 6 / 12 = 0.5 by itself.
  // Theta and Pd show "---" because the entered rise of 10 already gives Tj 50.
  for (std::int16_t col = 1; col <= 10; ++col) EXPECT_EQ(it.Cell(GetFieldLfDiode, MODE_ITEM, col), row[col - 1]) << col;
  // A global change shows the entered theta and Pd whatever gives Tj.
  EXPECT_EQ(it.Cell(GetFieldLfDiode, MODE_GLOBAL, 6), "  50.0 ");

  // The check has to come before the calculation here: it stores the ratio 0.5, and without a
  // ratio the calculation refuses the diode.
  ASSERT_EQ(CheckItemLfDiode(&it.msg, it.rec.data()), RC_DONE);
  ASSERT_EQ(CalcItemLfDiode(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  // lambda_b 0.001 rounds to 0 at one decimal: the exponent form. piS = 0.5^2.43 = 0.19,
  // Tj 50: piT 2.23; piA and piR 0.0.
  const std::array<const char*, 8> results = {
      " 1.0E-003 ", " 19.00 ", "   2.23 ", " 0.19 ", " 1.0 ", "  0.0 ", "  0.0 ", "  1.00 ",
  };
  for (std::int16_t col = 1; col <= 8; ++col)
    EXPECT_EQ(it.Cell(GetFieldLfDiode, MODE_RESULTS, col), results[col - 1]) << col;
}

TEST(LfDiode217EDialog, StyleEnablesTheParameters) {
  // The list positions are the stored choices, so THYRISTOR at 3 and PLASTIC at 5 must agree with
  // the constants at the top.
  const ListText lists[] = {
      {IDC_TYPE, 3, "THYRISTOR  "},
      {IDC_LFD_APPLICATION, 7, "Power Rectifier with H.V. Staks"},
      {IDC_LFD_CONSTRUCTION, 2, "Non-Metallurgically bonded"},
      {IDC_LFD_QUALITY, 5, "PLASTIC"},
  };
  const int parameters[] = {IDC_LFD_CURRENT, IDC_LFD_APPLICATION, IDC_LFD_CONSTRUCTION, IDC_LFD_QUALITY,
                            IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_THETA, IDC_JUNCTION_POWER, IDC_LFD_VSR,
                            IDC_LFD_APPLIED, IDC_LFD_RATED};
  ExpectStyleEnablesParameters(11, kLfDiodeTemplate, "Low Frequency Diodes  MIL-HDBK-217EN1", lists, parameters,
                               kThyristor);
}

}  // namespace
}  // namespace zenpr06
