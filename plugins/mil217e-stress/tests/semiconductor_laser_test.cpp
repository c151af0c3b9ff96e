// 217E semiconductor lasers: the model against MIL-HDBK-217E N1 worked by hand, its refusals,
// the check, the view cells and ZENPR20's dialog on this plug-in's template.
#include "plugins/mil217e-stress/semiconductor_laser.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/tests/family_checks.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using namespace zenpr20;  // the block's offsets and the dialog's controls
using zenpr20::testing::Item;
using zenpr06::testing::ColumnTitle;
using zenpr06::testing::ExpectColumnTitles;
using zenpr06::testing::ExpectStyleEnablesParameters;
using zenpr06::testing::ListText;
using zenpr06::testing::ViewOrder;

// The dialog and the views treat FLT_MAX as a blank field, so a Part holding NA leaves that input
// undefined, which the cases below call "---". It is not the same as 0: a Delta Tjc of 0 is a
// given rise of nothing, while NA sends the model to theta and power.
constexpr float NA = FLT_MAX;
// Choices as stored (1-based).
constexpr std::uint8_t kGaAs = 1, kAlGaAs = 2, kInGaAs = 3;
// The application decides whether the duty cycle matters: CW takes a fixed piA of 4.4 and runs
// with a blank duty cycle, while pulsed takes the square root of the duty cycle and is refused
// without one.
constexpr std::uint8_t kCw = 1, kPulsed = 2;
constexpr std::uint8_t kHermetic = 1, kFacetCoating = 2, kNoFacetCoating = 3;
// Environment codes are 1-based, and 27 is the last one used here; 28 serves below as the first
// illegal code.
constexpr std::uint8_t kGB = 1, kSF = 22, kCL = 27;

// The cases fill this by position, so the order of the fields matters: four bytes of choices and
// environment first, then the floats. Swapping two floats would still compile and quietly change
// which input a case tests.
struct Part {
  std::uint8_t type, application, construction, env;
  float ambient, rated, required, duty, current, deltaTjc, theta, power;
};

// Builds a family 26 record from a Part. The same floats go to the entered block and to the
// working copy the model reads, so a test that needs the two to differ, as the library case in
// Check does, must overwrite the working copy afterwards.
Item Laser(const Part& p) {
  Item it(26);
  it.Environment(p.env);
  it.Temperature(p.ambient);
  it.Choice(kSldType, p.type);
  it.Choice(kSldApplication, p.application);
  it.Choice(kSldConstruction, p.construction);
  it.Both(kSldRatedPower, p.rated);
  it.Both(kSldRequiredPower, p.required);
  it.Both(kSldDutyCycle, p.duty);
  it.Both(kSldCurrent, p.current);
  it.Both(kSldDeltaTjc, p.deltaTjc);
  it.Both(kSldTheta, p.theta);
  it.Both(kSldPower, p.power);
  return it;
}

// Each case lists the seven factors as well as their product, so a failure points at the factor
// that is off. In the first three, Tj stays at 25 C and the current is 1 A, which makes piT and
// piI exactly 1, and piP is 0.5 x 10 / (10 - 5) = 1.
TEST(SemiconductorLaser217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    float lambdaB, piA, piI, piP, piQ, piE, piT, lambdaP;
  };
  const Case cases[] = {
      // 3.23 x 4.4.
      {"CW GaAs, hermetic, 1 A", {kGaAs, kCw, kHermetic, kGB, 25, 10, 5, NA, 1, 0, NA, NA},
       3.23f, 4.4f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 14.212f},
      // piE as the optoelectronic devices': ARW 17.0 and AUF 7.8; 3.23 x 4.4 x 17.0, x 7.8.
      {"CW GaAs, hermetic, 1 A, ARW", {kGaAs, kCw, kHermetic, 11, 25, 10, 5, NA, 1, 0, NA, NA},
       3.23f, 4.4f, 1.0f, 1.0f, 1.0f, 17.0f, 1.0f, 241.604f},
      {"CW GaAs, hermetic, 1 A, AUF", {kGaAs, kCw, kHermetic, 21, 25, 10, 5, NA, 1, 0, NA, NA},
       3.23f, 4.4f, 1.0f, 1.0f, 1.0f, 7.8f, 1.0f, 110.8536f},
      // piA = sqrt(0.25); piI = 25^0.68 = 8.924815; piP = 0.5 x 4 / (4 - 3); Tj 20: piT =
      // exp(-4635 (1/293 - 1/298)) = 0.7668828.
      {"pulsed AlGaAS at 25 A and Tj 20, CL", {kAlGaAs, kPulsed, kFacetCoating, kCL, 20, 4, 3, 0.25f, 25, 0, NA, NA},
       3.23f, 0.5f, 8.924815f, 2.0f, 1.0f, 450.0f, 0.7668828f, 9948.170f},
      // piI = 2^0.68 = 1.602140; Tj 25 + 10 x 5 = 75: piT = exp(-4635 (1/348 - 1/298)) = 9.343919.
      {"CW InGaAs without facet coating at Tj 75, SF", {kInGaAs, kCw, kNoFacetCoating, kSF, 25, 10, 0, NA, 2, NA, 10, 5},
       5.65f, 4.4f, 1.602140f, 0.5f, 3.3f, 0.5f, 9.343919f, 307.0326f},
  };
  // The loop builds a new record for each case, because a calculation writes its factors over the
  // entered block and rebases the choices in the working copy; a record used twice would not start
  // from the same input.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Laser(c.part);
    // An assertion, not an expectation: after a refusal the factors below would hold only partial
    // results, and the message text explains the failure better than eight wrong numbers.
    ASSERT_EQ(CalcItemSemiconductorLaser(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kSldLambdaB), c.lambdaB);
    EXPECT_FLOAT_EQ(it.F(kSldPiA), c.piA);
    // piI and piT come from a power and an exponential, so they get a relative tolerance of 1e-5
    // against hand values of about seven digits; table factors are compared as floats.
    EXPECT_NEAR(it.F(kSldPiI), c.piI, c.piI * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kSldPiP), c.piP);
    EXPECT_FLOAT_EQ(it.F(kSldPiQ), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kSldPiE), c.piE);
    EXPECT_NEAR(it.F(kSldPiT), c.piT, c.piT * 1e-5);
    EXPECT_NEAR(it.F(kSldLambdaP), c.lambdaP, c.lambdaP * 1e-5);
    // Exact equality is meant here: the record's failure rate has to be the same float as the
    // block's lambdaP, not a second calculation of it.
    EXPECT_EQ(it.Rate(), it.F(kSldLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }
}

// Every case starts from one valid pulsed laser and spoils a single input, so the message can only
// come from that input. The expected factors also fix how far the model got: lambdaB is already
// stored at every refusal, while lambdaP is still 0.
TEST(SemiconductorLaser217E, Refusals) {
  const Part ok = {kGaAs, kPulsed, kHermetic, kGB, 25, 10, 5, 0.25f, 1, 0, NA, NA};
  // The messages are compared byte for byte, spelling, spaces and newline included.
  const std::string current = " Acceptable Current is beetwen 0 to 25A\n";
  // The \xE3 is a single raw byte. A hex escape runs on for as long as hex digits follow, and it
  // ends here only because "t" is not one; a letter from a to f in that place would be drawn into
  // the escape.
  const std::string temperature = " \xE3t is valid for +20 <= T <= +75\n";
  struct Case {
    const char* name;
    Part part;
    std::string messages;
    bool piAWritten;  // the factors before the refusal stay
  };
  std::vector<Case> cases;
  // Copies the valid part before changing it, so the cases stay independent of each other and of
  // their order.
  const auto add = [&](const char* name, auto change, std::string messages, bool piAWritten) {
    Part p = ok;
    change(p);
    cases.push_back({name, p, std::move(messages), piAWritten});
  };
  // The limit itself is accepted: the model test runs a laser at 25 A. A blank current gives the
  // same message as one out of range.
  add("25.1 A", [](Part& p) { p.current = 25.1f; }, current, true);
  add("-0.1 A", [](Part& p) { p.current = -0.1f; }, current, true);
  add("current ---", [](Part& p) { p.current = NA; }, current, true);
  // Equal powers would make the divisor of piP, rated minus required, zero.
  add("rated = required", [](Part& p) { p.required = 10; }, " Rated Power may exceed Required Power \n", true);
  add("rated ---", [](Part& p) { p.rated = NA; }, " Power Rated not defined\n", true);
  // The duty cycle goes into piA, so these two refusals come before piA is stored and it stays 0.
  // The later ones find piA = sqrt(0.25) = 0.5.
  add("pulsed, duty cycle ---", [](Part& p) { p.duty = NA; }, " Duty Cycle not defined\n", false);
  add("negative duty cycle", [](Part& p) { p.duty = -0.25f; }, " Duty Cycle must not be negative\n", false);
  // The limits apply to the junction, not to the ambient: here Tj is 19.9 + 0, and in the next
  // case 25 + 50.1 = 75.1. Both 20 and 75 are accepted in the model test.
  add("Tj 19.9", [](Part& p) { p.ambient = 19.9f; }, temperature, true);
  add("Tj 75.1", [](Part& p) { p.deltaTjc = 50.1f; }, temperature, true);
  // Theta without power gives no rise, so the model asks for Delta Tjc, the input that would do on
  // its own.
  add("no junction rise", [](Part& p) { p.deltaTjc = NA, p.theta = 10; }, " Delta Tjc not defined\n", true);
  add("environment 28", [](Part& p) { p.env = 28; }, " Illegal environment code 28\n", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Laser(c.part);
    zenpr20::testing::ExpectRefusedAt(
        CalcItemSemiconductorLaser, it, c.messages.c_str(), kSldFactorBytes,
        {{kSldLambdaP, 0.0f}, {kSldLambdaB, 3.23f}, {kSldPiA, c.piAWritten ? 0.5f : 0.0f}});
    EXPECT_EQ(it.R()[kSldType], 0);  // the working copy's lists are 0-based now
  }
}

// The check reports a rated power of 0 but lets a blank one pass; the blank is refused later, by
// the model.
TEST(SemiconductorLaser217E, Check) {
  struct Case {
    const char* name;
    float rated;
    std::int16_t result;
    std::string messages;
  };
  const Case cases[] = {
      {"rated 0", 0, RC_MESSAGES, " Rated optical power = 0\n"},
      {"rated 10", 10, RC_DONE, ""},
      {"rated ---", NA, RC_DONE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Laser({kGaAs, kCw, kHermetic, kGB, 25, c.rated, 5, NA, 1, 0, NA, NA});
    // The check takes the message first and the record second, the reverse of the calculation's
    // order.
    EXPECT_EQ(CheckItemSemiconductorLaser(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
  }
  // An entered theta with no entered power: the library's Delta Tjc goes, and the model takes
  // the resolved theta 10 x the library's power 5: Tj 75.
  Item it = Laser({kGaAs, kCw, kHermetic, kGB, 25, 10, 5, NA, 1, NA, 10, NA});
  // Written to the working copy alone, these stand for values the library supplied and the user
  // did not enter.
  bytes::put_f32(it.R(), kSldDeltaTjc, 3.0f);
  bytes::put_f32(it.R(), kSldPower, 5.0f);
  ASSERT_EQ(CheckItemSemiconductorLaser(&it.msg, it.rec.data()), RC_DONE);
  // If the library's rise of 3 stayed, it would take precedence over theta and power: Tj would be
  // 28 and piT about 1.17 instead of 9.34.
  EXPECT_EQ(it.Rf(kSldDeltaTjc), FLT_MAX);
  ASSERT_EQ(CalcItemSemiconductorLaser(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  EXPECT_NEAR(it.F(kSldPiT), 9.343919f, 1e-4f);
}

TEST(SemiconductorLaser217E, Columns) {
  const auto& w = kSemiconductorLaserWorkers;
  // The numbers are column ids in display order, so column 6 is shown before 4. The global view
  // leaves out 10 and 11, the ambient and junction temperatures.
  EXPECT_EQ(ViewOrder(w, MODE_ITEM), (std::vector<std::int16_t>{1, 2, 3, 6, 4, 5, 7, 8, 9, 10, 11}));
  EXPECT_EQ(ViewOrder(w, MODE_GLOBAL), (std::vector<std::int16_t>{1, 2, 3, 6, 4, 5, 7, 8, 9}));
  EXPECT_EQ(ViewOrder(w, MODE_RESULTS), (std::vector<std::int16_t>{6, 7, 5, 2, 3, 4, 1}));
  // The third value is the column width, and the text holds the title's lines run together, each
  // padded to that width: 10 characters of " Rated    ", then "POWER (mW)".
  const ColumnTitle titles[] = {
      {MODE_ITEM, 4, 10, " Rated    POWER (mW)"},
      {MODE_ITEM, 5, 10, "Required  POWER (mW)"},
      {MODE_ITEM, 7, 10, " Forward   Current    (mA)    "},
      {MODE_RESULTS, 1, 13, "    Lb       "},
  };
  ExpectColumnTitles(w, titles);

  // One row of each view: a pulsed InGaAs laser without facet coating, 10 of 4 mW at duty
  // 0.25 and 2 A, theta 10 x 5 W at 25 C, GB.
  Item it = Laser({kInGaAs, kPulsed, kNoFacetCoating, kGB, 25, 10, 4, 0.25f, 2, NA, 10, 5});
  const std::array<const char*, 11> row = {
      " InGaAs/InGaAsP ", " PULSED   ", " NONHERMETIC WITHOUT FACET COATING ", "   10.000 ", "    4.000 ",
      "  0.25 ",          "    2.000 ", "  10.0 ",  "  5.00000 ",  "  25.0 ",  "  75.0 ",
  };
  // The input cells are read before the calculation further down, which rebases the choices and
  // stores factors over the entered block.
  for (std::int16_t col = 1; col <= 11; ++col)
    EXPECT_EQ(it.Cell(GetFieldSemiconductorLaser, MODE_ITEM, col), row[col - 1]) << col;
  // A given Delta Tjc hides theta and power outside a global change.
  Item rise = Laser({kGaAs, kCw, kHermetic, kGB, 25, 10, 4, NA, 2, 30, 10, 5});
  EXPECT_EQ(rise.Cell(GetFieldSemiconductorLaser, MODE_ITEM, 8), "   --- ");
  EXPECT_EQ(rise.Cell(GetFieldSemiconductorLaser, MODE_GLOBAL, 8), "  10.0 ");
  // The given rise wins in the Tj column too: 25 + 30 = 55, where theta and power would give 75.
  EXPECT_EQ(rise.Cell(GetFieldSemiconductorLaser, MODE_ITEM, 11), "  55.0 ");

  ASSERT_EQ(CalcItemSemiconductorLaser(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  // 5.65 x 0.5 x 1.602140 x (0.5 x 10 / 6) x 3.3 x 1.0 x 9.343919.
  EXPECT_NEAR(it.Rate(), 116.3002f, 1e-3f);
  // The results view reads a different block from the one the model fills, so the factors have to
  // be moved before its cells can be read.
  it.MoveFactorsToResults();
  const std::array<const char*, 7> results = {"       5.650 ", " 0.5 ", "  1.60 ", "    0.833 ",
                                              "  3.30 ",       "  1.00 ", "  9.34 "};
  for (std::int16_t col = 1; col <= 7; ++col)
    EXPECT_EQ(it.Cell(GetFieldSemiconductorLaser, MODE_RESULTS, col), results[col - 1]) << col;
}

TEST(SemiconductorLaser217EDialog, TechnologyEnablesTheParameters) {
  // The dialog's list separates the two InGaAs names with a bar, while the view cell above shows a
  // slash; the two texts come from different places and are tested separately.
  const ListText lists[] = {
      {IDC_TYPE, 1, "GaAs"},
      {IDC_TYPE, 2, "AlGaAS"},
      {IDC_TYPE, 3, "InGaAs|InGaAsP"},
      {IDC_SLD_CONSTRUCTION, 3, "NONHERMETIC WITHOUT FACET COATING"},
  };
  // These are the controls that depend on the technology; a new parameter control in the dialog
  // belongs in this list, or its enabling goes untested.
  const int parameters[] = {IDC_SLD_APPLICATION,    IDC_SLD_CONSTRUCTION, IDC_SLD_DUTY_CYCLE,
                            IDC_SLD_CURRENT,        IDC_SLD_RATED_POWER,  IDC_SLD_REQUIRED_POWER,
                            IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_THETA,   IDC_JUNCTION_POWER};
  ExpectStyleEnablesParameters(26, kSemiconductorLaserTemplate, "SEMICONDUCTOR LASER DEVICES   MIL-HDBK-217EN1",
                               lists, parameters, kInGaAs);
}

}  // namespace
}  // namespace zenpr06
