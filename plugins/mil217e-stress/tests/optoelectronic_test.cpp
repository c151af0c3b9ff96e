// 217E optoelectronic devices: the model against MIL-HDBK-217E N1 worked by hand, its
// refusals, the character check, the view cells and the dialog.
#include "plugins/mil217e-stress/optoelectronic.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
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

// Exercises the family 15 calculation, character check, cell reader and dialog on records that
// Device() fills from short input rows. For single devices the base rate depends on the style
// alone; for displays it grows with the number of characters and depends on the logic choice. The
// check only comments on character counts and clears a stale junction rise, so the calculation can
// run without it. As in the other views of results, factors must be moved to the results block
// before those cells are read.
constexpr float NA = FLT_MAX;
// Choices as stored (1-based).
constexpr std::uint8_t kLed = 1, kPhototransistor = 3, kDualPhototransistor = 9, kLedDisplay = 13, kArray = 14;
// The worked cases give these piQ 0.7, 1.0, 2.4, 5.5 and 8.0, in this order.
constexpr std::uint8_t kJantxv = 1, kJantx = 2, kJan = 3, kLower = 4, kPlastic = 5;
// There is a third state, 0 for "---", which both the calculation and the check treat like kYes.
constexpr std::uint8_t kNo = 1, kYes = 2;
constexpr std::uint8_t kGB = 1, kGF = 3, kNU = 8, kCL = 27;

// Rows fill this by position. The character count sits among the choices and is a plain number,
// with kByteNotApplicable, not 0, meaning not given.
struct Part {
  std::uint8_t style, quality, logic, characters, env;
  float ambient, deltaTjc, theta, power;
};

// Builds one device record. Single devices pass 0 for logic and characters, which their base rate
// does not use.
Item Device(const Part& p) {
  Item it(15);
  it.Environment(p.env);
  it.Temperature(p.ambient);
  it.Choice(kOptStyle, p.style);
  it.Choice(kOptQuality, p.quality);
  it.Choice(kOptLogic, p.logic);
  it.Choice(kOptCharacters, p.characters);
  it.Both(kOptDeltaTjc, p.deltaTjc);
  it.Both(kOptTheta, p.theta);
  it.Both(kOptPower, p.power);
  return it;
}

TEST(Optoelectronic217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    // The expected lambda_p is the plain product of the four factors, for example 0.0055 x 12 x
    // 2.063999 x 2.4 = 0.3269374.
    float lambdaB, piE, piT, piQ, lambdaP;
  };
  // A rise of 0 at 25 C puts Tj at the reference of 298 K, so piT is 1 and the display cases show
  // the base rate on its own.
  const Case cases[] = {
      {"LED at 25 C", {kLed, kJantxv, 0, 0, kGB, 25, 0, NA, NA}, 0.00023f, 1.0f, 1.0f, 0.7f, 0.000161f},
      // Tj 50: piT = exp(-2790 (1/323 - 1/298)) = 2.063999.
      {"phototransistor at 50 C, NU", {kPhototransistor, kJan, 0, 0, kNU, 25, 25, NA, NA},
       0.0055f, 12.0f, 2.063999f, 2.4f, 0.3269374f},
      // Tj 25 + 100 x 0.1 = 35: piT = 1.355235.
      {"plastic dual isolator by theta x Pd, CL", {kDualPhototransistor, kPlastic, 0, 0, kCL, 25, NA, 100, 0.1f},
       0.017f, 450.0f, 1.355235f, 8.0f, 82.94036f},
      // 0.000043 + 5 x 0.00043.
      {"LED display with logic, 5 characters", {kLedDisplay, kLower, kYes, 5, kGF, 25, 0, NA, NA},
       0.002193f, 2.4f, 1.0f, 5.5f, 0.0289476f},
      // Logic "---" takes the logic term: 0.000043 + 2 x 0.00043.
      {"LED display with logic ---", {kLedDisplay, kJantx, 0, 2, kGB, 25, 0, NA, NA},
       0.000903f, 1.0f, 1.0f, 1.0f, 0.000903f},
      // 15 x 0.00017 + 0.00009.
      {"diode array without logic, 15 characters", {kArray, kJantx, kNo, 15, kGB, 25, 0, NA, NA},
       0.00264f, 1.0f, 1.0f, 1.0f, 0.00264f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Device(c.part);
    ASSERT_EQ(CalcItemOptoelectronic(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // A relative tolerance even for the base rate, because for displays it is a sum, as in
    // 0.000043 + 5 x 0.00043 = 0.002193.
    EXPECT_NEAR(it.F(kOptLambdaB), c.lambdaB, c.lambdaB * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kOptPiE), c.piE);
    EXPECT_NEAR(it.F(kOptPiT), c.piT, c.piT * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kOptPiQ), c.piQ);
    EXPECT_NEAR(it.F(kOptLambdaP), c.lambdaP, c.lambdaP * 1e-5);
    EXPECT_EQ(it.Rate(), it.F(kOptLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(Optoelectronic217E, Refusals) {
  struct Case {
    const char* name;
    Part part;
    std::string messages;
  };
  // The rows are complete apart from the one input each is named after. The missing character
  // count is tried on a display, because an LED calculates without one.
  const Case cases[] = {
      {"no style", {0, kJantx, 0, 0, kGB, 25, 0, NA, NA}, " Style not defined\n"},
      {"no quality", {kLed, 0, 0, 0, kGB, 25, 0, NA, NA}, " Quality not defined\n"},
      {"display without characters", {kArray, kJantx, kNo, kByteNotApplicable, kGB, 25, 0, NA, NA},
       " # of characters not defined\n"},
      {"theta without Pd", {kLed, kJantx, 0, 0, kGB, 25, NA, 20, NA}, " Delta Tjc not defined\n"},
      {"environment 0", {kLed, kJantx, 0, 0, 0, 25, 0, NA, NA}, " Illegal environment code 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Device(c.part);
    zenpr20::testing::ExpectRefusedAt(CalcItemOptoelectronic, it, c.messages.c_str(), kOptFactorBytes,
                                      {{kOptLambdaP, 0.0f}});
  }
}

TEST(Optoelectronic217E, CharacterCheck) {
  // A remark and not a bar to calculating: the display with logic and 5 characters that triggers
  // it still gets its base rate of 0.002193.
  const std::string extrapolated = " Number of characters exceeds max in MIL-HDBK-217E. Extrapolated\n";
  struct Case {
    const char* name;
    std::uint8_t style, logic, characters;
    bool message;
  };
  // The limit is 4 characters with logic and 15 without, both still allowed. A record without a
  // style is held to the display limit, while an LED with 20 characters passes because the count
  // does not concern it.
  const Case cases[] = {
      {"LED display with logic, 5", kLedDisplay, kYes, 5, true},
      {"LED display with logic, 4", kLedDisplay, kYes, 4, false},
      {"LED display with logic ---, 5", kLedDisplay, 0, 5, true},
      {"diode array without logic, 15", kArray, kNo, 15, false},
      {"diode array without logic, 16", kArray, kNo, 16, true},
      {"no style, without logic, 16", 0, kNo, 16, true},
      {"LED with 20", kLed, kYes, 20, false},
      {"display, characters ---", kArray, kYes, kByteNotApplicable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Device({c.style, kJantx, c.logic, c.characters, kGB, 25, 0, NA, NA});
    // The check returns RC_REFUSED for the remark alone, so a caller that stops on anything but
    // RC_DONE would also stop on an extrapolated count.
    EXPECT_EQ(CheckItemOptoelectronic(&it.msg, it.rec.data()), c.message ? RC_REFUSED : RC_DONE);
    EXPECT_EQ(it.Messages(), c.message ? extrapolated : "");
  }
  // Delta Tjc "---" with theta 100 and Pd 0.1: the check clears the library's Delta Tjc.
  Item it = Device({kLed, kJantx, 0, 0, kGB, 25, NA, 100, 0.1f});
  // Planted in the resolved block only, to stand for a library value. Left there it would give Tj
  // 27, where theta x Pd gives 25 + 100 x 0.1 = 35.
  bytes::put_f32(it.R(), kOptDeltaTjc, 2.0f);
  ASSERT_EQ(CheckItemOptoelectronic(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Rf(kOptDeltaTjc), FLT_MAX);
}

TEST(Optoelectronic217E, Columns) {
  // Display order by column number: the character count, column 4, comes before logic, column 3.
  // The global view drops columns 7 and 8, the two temperatures.
  EXPECT_EQ(ViewOrder(kOptoelectronicWorkers, MODE_ITEM), (std::vector<std::int16_t>{1, 4, 3, 2, 5, 6, 7, 8}));
  EXPECT_EQ(ViewOrder(kOptoelectronicWorkers, MODE_GLOBAL), (std::vector<std::int16_t>{1, 4, 3, 2, 5, 6}));
  EXPECT_EQ(ViewOrder(kOptoelectronicWorkers, MODE_RESULTS), (std::vector<std::int16_t>{1, 2, 4, 3}));
  // The widths 15 and 17 count one line each; the titles of 30 and 34 characters are two padded
  // lines in one string.
  const ColumnTitle titles[] = {
      {MODE_ITEM, 3, 15, " Logic excists    (DISPLAY)   "},
      {MODE_ITEM, 4, 17, " # of characters     (DISPLAY)    "},
      {MODE_RESULTS, 3, 10, "  PI  t   "},
  };
  ExpectColumnTitles(kOptoelectronicWorkers, titles);

  // One row of each view: an LED display of quality LOWER with logic and 5 characters,
  // theta 100 x Pd 0.1 at 25 C, GF.
  Item it = Device({kLedDisplay, kLower, kYes, 5, kGF, 25, NA, 100, 0.1f});
  const std::array<const char*, 8> row = {
      " LED DISPLAY (SEGMENT)             ", " LOWER   ", " YES           ", " 5               ",
      " 100.0 ",                             "  0.10000 ", "  25.0 ",          "  35.0 ",
  };
  for (std::int16_t col = 1; col <= 8; ++col)
    EXPECT_EQ(it.Cell(GetFieldOptoelectronic, MODE_ITEM, col), row[col - 1]) << col;
  // The cut style texts and a count not given.
  it.Choice(kOptStyle, 6);
  it.Choice(kOptCharacters, kByteNotApplicable);
  EXPECT_EQ(it.Cell(GetFieldOptoelectronic, MODE_ITEM, 1), " SINGLE ISOLATOR PHOTOTRANSISTO    ");
  EXPECT_EQ(it.Cell(GetFieldOptoelectronic, MODE_ITEM, 4), " ---             ");
  // The style and count changed for the two cells above must be put back, since both enter the
  // base rate calculated next.
  it.Choice(kOptStyle, kLedDisplay);
  it.Choice(kOptCharacters, 5);

  // Called without the check, which would answer this part with the extrapolation remark: 5
  // characters with logic is over the limit of 4.
  ASSERT_EQ(CalcItemOptoelectronic(it.rec.data(), &it.msg), RC_DONE);
  // lambda_p = 0.002193 x 2.4 x 1.355235 x 5.5.
  EXPECT_NEAR(it.Rate(), 0.03923079f, 1e-7);
  it.MoveFactorsToResults();
  const std::array<const char*, 4> results = {" 2.2E-003 ", "  2.40 ", "    1.355 ", "  5.5 "};
  for (std::int16_t col = 1; col <= 4; ++col)
    EXPECT_EQ(it.Cell(GetFieldOptoelectronic, MODE_RESULTS, col), results[col - 1]) << col;
}

TEST(Optoelectronic217EDialog, StyleEnablesTheParameters) {
  // The dialog has the full word PHOTOTRANSISTOR at position 6, where the view cell for the same
  // style loses the last letter. The two texts differ and both are expected as they stand.
  const ListText lists[] = {
      {IDC_TYPE, 6, "SINGLE ISOLATOR PHOTOTRANSISTOR"},
      {IDC_TYPE, 14, "DIODE ARRAY DISPLAY           "},
      {IDC_OPT_LOGIC, 2, "YES"},
      {IDC_OPT_QUALITY, 1, "JANTXV "},
  };
  const int parameters[] = {IDC_OPT_CHARACTERS, IDC_OPT_LOGIC, IDC_OPT_QUALITY, IDC_JUNCTION_DELTA_TJC,
                            IDC_JUNCTION_THETA, IDC_JUNCTION_POWER};
  ExpectStyleEnablesParameters(15, kOptoelectronicTemplate, "OPTOELECTRONIC DEVICES  MIL-HDBK-217EN1", lists,
                               parameters, kLedDisplay);
}

}  // namespace
}  // namespace zenpr06
