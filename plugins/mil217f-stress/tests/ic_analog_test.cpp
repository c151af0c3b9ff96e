// Linear microcircuits and GaAs MMIC: the model against MIL-HDBK-217F 5.1 and 5.4 worked by
// hand, the refusals, the check and the view cells, and the dialog.
#include "plugins/mil217f-stress/ic_analog.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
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
constexpr std::uint8_t kLinear = 1, kGaAs = 2;
constexpr std::uint8_t kDipHermetic = 1;
constexpr std::uint8_t kQualityB = 2, kCustom = 4;
constexpr std::uint8_t kNo = 1, kYes = 2;
// piA is 1 for low noise and 3 for unknown; the model also takes 3 when the application is 0.
constexpr std::uint8_t kLowNoise = 1, kUnknown = 3;

// A linear device of 250 transistors in a hermetic DIP of 14 pins, quality B, 3 years,
// Tj = 40 + 10, AIC.
Item Example() {
  // Item type 2, the number the dialog and library tests also use. The model and check tests start
  // with this complete item, so a value changed here shifts expected numbers in many rows.
  Item it(2);
  it.Environment(12);
  it.Temperature(40.0f);
  it.Choice(kIcaType, kLinear);
  it.Choice(kIcaPackage, kDipHermetic);
  it.Choice(kIcaQuality, kQualityB);
  for (std::size_t i = 0; i < kScreens; ++i) it.Choice(kIcaScreens + i, kNo);
  it.BothU16(kIcaPins, 14);
  it.BothU32(kIcaTransistors, 250);
  it.Both(kIcaYears, 3.0f);
  // The rise is entered outright, so theta and power stay at FLT_MAX, the marker for a number not
  // entered, and the junction is at 40 + 10 = 50 C.
  it.Both(kIcaDeltaTjc, 10.0f);
  it.Both(kIcaTheta, FLT_MAX);
  it.Both(kIcaPower, FLT_MAX);
  return it;
}

// A GaAs MMIC at Tj = 140 + 10, where piT = 0.1 against 423 K.
void GaAs(Item& it, std::uint8_t application) {
  // Leaves package, pins, quality and rise as they are, so GaAs rows share C2 = 0.0048415 with the
  // linear ones, and the transistor count becomes the element count.
  it.Choice(kIcaType, kGaAs);
  it.Choice(kIcaApplication, application);
  it.Temperature(140.0f);
}

// Answers the substrate query with a layer resistance of 0.5; with the returned 0 the calculation
// goes on and uses it.
std::int16_t HalfOhm(float* v) {
  *v = 0.5f;
  return 0;
}

struct ModelCase {
  const char* name;
  std::function<void(Item&)> setup;
  float piT, c1, c2, piL, piA, piQ, lambdaP;
};

TEST(IcAnalog, ModelWorkedByHand) {
  // Linear: piT(50) = 0.1 exp(-7543.23 x (1/323 - 1/298)) = 0.709364; C2 = 0.00028 x 14^1.08 =
  // 0.0048415; piE AIC 4.0.
  constexpr float kPiT50 = 0.709364f, kC2 = 0.0048415f;
  // The counts 300 and 301 stand on either side of a step in C1, from 0.02 to 0.04. Past the last
  // band, at 10001 transistors or 1001 elements, C1 is 0 and the calculation still ends with
  // RC_DONE on the package term alone; turning such counts down is the work of the check. A count
  // of 0xFFFFFFFF is not entered, and the range decides instead.
  const ModelCase cases[] = {
      {"linear of 250 transistors", [](Item&) {}, kPiT50, 0.02f, kC2, 1, 1, 1, 0.0335531f},
      {"300 transistors", [](Item& it) { it.BothU32(kIcaTransistors, 300); }, kPiT50, 0.02f, kC2, 1, 1, 1,
       0.0335531f},
      {"301 transistors", [](Item& it) { it.BothU32(kIcaTransistors, 301); }, kPiT50, 0.04f, kC2, 1, 1, 1,
       0.0477404f},
      {"by range 4", [](Item& it) { it.BothU32(kIcaTransistors, 0xFFFFFFFF), it.Choice(kIcaRange, 4); }, kPiT50,
       0.06f, kC2, 1, 1, 1, 0.0619277f},
      {"10001 transistors: C1 = 0", [](Item& it) { it.BothU32(kIcaTransistors, 10001); }, kPiT50, 0.0f, kC2, 1, 1, 1,
       0.0193658f},
      // Tj 25: piT 0.1; GB 0.5.
      {"linear at 25 C",
       [](Item& it) { it.Temperature(25.0f), it.Both(kIcaDeltaTjc, 0.0f), it.Environment(1); }, 0.1f, 0.02f, kC2, 1,
       1, 1, 0.0044207f},
      // Screens 1 and 4 Yes: screen 5 forced No, S = 50 + 11, piQ = 87 / 61 + 2 = 3.426230.
      {"custom screening",
       [](Item& it) {
         // Index 0 is screen 1, index 4 is screen 4 and index 5 is screen 5. piQ falls as points
         // are added, so counting screen 5 as well would give less than 3.426230.
         it.Choice(kIcaQuality, kCustom), it.Choice(kIcaScreens, kYes), it.Choice(kIcaScreens + 4, kYes);
         it.Choice(kIcaScreens + 5, kYes);
       },
       kPiT50, 0.02f, kC2, 1, 1, 3.426230f, 0.1149607f},
      {"new part: piL 2", [](Item& it) { it.Both(kIcaYears, 0.0f); }, kPiT50, 0.02f, kC2, 2, 1, 1, 0.0671062f},
      // GaAs at Tj 150: piT 0.1. 1000 elements 7.2, application unknown 3.0:
      // 0.1 x 7.2 x 3 + 4 x 0.0048415.
      {"GaAs of 1000 elements, application unknown",
       [](Item& it) { GaAs(it, kUnknown), it.BothU32(kIcaTransistors, 1000); }, 0.1f, 7.2f, kC2, 1, 3, 1, 2.1793658f},
      {"GaAs application ---", [](Item& it) { GaAs(it, 0), it.BothU32(kIcaTransistors, 100); }, 0.1f, 4.5f, kC2, 1,
       3, 1, 1.3693658f},
      {"GaAs by range 1, low noise",
       [](Item& it) { GaAs(it, kLowNoise), it.BothU32(kIcaTransistors, 0xFFFFFFFF), it.Choice(kIcaRange, 1); }, 0.1f,
       4.5f, kC2, 1, 1, 1, 0.4693658f},
      // Range 3 (">300 to 1000") lies in the 101..1000 band: 7.2; 0.1 x 7.2 + 0.0193658.
      {"GaAs by range 3, low noise",
       [](Item& it) { GaAs(it, kLowNoise), it.BothU32(kIcaTransistors, 0xFFFFFFFF), it.Choice(kIcaRange, 3); }, 0.1f,
       7.2f, kC2, 1, 1, 1, 0.7393658f},
      {"GaAs of 1001 elements: C1 = 0", [](Item& it) { GaAs(it, kLowNoise), it.BothU32(kIcaTransistors, 1001); },
       0.1f, 0.0f, kC2, 1, 1, 1, 0.0193658f},
      {"on a substrate",
       [](Item& it) { it.OnSubstrate(), it.Choice(kIcaQuality, 0), it.Both(kIcaYears, FLT_MAX); }, kPiT50, 0.02f,
       0.0f, 1, 1, 1, 0.0141873f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    ASSERT_EQ(CalcItemIcAnalog(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_NEAR(it.F(kIcaPiT), c.piT, c.piT * 1e-5f);
    EXPECT_NEAR(it.F(kIcaC1), c.c1, c.c1 * 1e-6f);
    EXPECT_NEAR(it.F(kIcaC2), c.c2, c.c2 * 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kIcaPiL), c.piL);
    EXPECT_FLOAT_EQ(it.F(kIcaPiA), c.piA);
    EXPECT_NEAR(it.F(kIcaPiQ), c.piQ, 1e-6f);
    EXPECT_NEAR(it.F(kIcaLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    EXPECT_EQ(it.Rate(), it.F(kIcaLambdaP));
    // With the rise entered no theta is needed from the substrate, even in the last row, so the
    // field holds the marker.
    EXPECT_EQ(it.F(kIcaSubstrateTheta), FLT_MAX);
  }
}

// A package past the list is not treated as a refusal. C2 stays 0, no text is written and the rate
// is still stored, yet the return code is RC_MESSAGES, so that code alone does not mean that there
// is no rate.
TEST(IcAnalog, UnknownPackageLeavesC2AtZeroAndGoesOn) {
  Item it = Example();
  it.Choice(kIcaPackage, 10);
  EXPECT_EQ(CalcItemIcAnalog(it.rec.data(), &it.msg), RC_MESSAGES);
  EXPECT_EQ(it.Messages(), "");
  EXPECT_EQ(it.F(kIcaC2), 0.0f);
  EXPECT_NEAR(it.Rate(), 0.0141873f, 1e-7f);  // 0.709364 x 0.02
}

// A GaAs MMIC on a substrate takes 0.0092 for its die attach: theta = (0.5 + 0.0092) /
// (0.00278 x 14 + 0.0417)^2 = 78.34347, Tj = 140 + 78.34347 x 0.1.
TEST(IcAnalog, GaAsSubstrateTheta) {
  // The query is state shared beyond this test, so the one in force is kept here to be put back
  // once the calculation has run.
  const SubstrateQuery previous = SetSubstrateQuery(HalfOhm);
  Item it = Example();
  GaAs(it, kUnknown);
  it.OnSubstrate();
  // With neither rise nor theta entered, the calculation has to work theta out from the query and
  // the pin count and multiply it by the power: 78.34347 x 0.1 = 7.834347, stored in R() as the
  // rise.
  it.Both(kIcaDeltaTjc, FLT_MAX);
  it.Both(kIcaPower, 0.1f);
  ASSERT_EQ(CalcItemIcAnalog(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  SetSubstrateQuery(previous);
  EXPECT_NEAR(it.F(kIcaSubstrateTheta), 78.34347f, 1e-3f);
  EXPECT_NEAR(it.Rf(kIcaDeltaTjc), 7.834347f, 1e-4f);
  // 0.1 exp(-17407.45 x (1/(147.834347 + 273) - 1/423)) x 7.2 x 3, C2 = 0
  const double piT = 0.1 * std::exp(-17407.450388766392 * (1.0 / 420.834347 - 1.0 / 423.0));
  // The junction at 147.83 C lies below the 150 C reference, so piT is about 0.0809 and the rate
  // about 1.748. The 7.2 is C1 for Example's 250 elements, the 3 is piA for an unknown
  // application.
  EXPECT_NEAR(it.Rate(), piT * 7.2 * 3.0, piT * 1e-4);
}

// The model refuses what it cannot compute; the factor fields of the result view are cleared
// and the failure rate is not written.
TEST(IcAnalog, Refusals) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // Each row spoils one input. A type of 0 or 3 is turned down without text, the other rows with a
  // message. Range 4 starts above 1000, which a linear device may have (C1 = 0.06) and a GaAs one
  // may not.
  const Case cases[] = {
      {"Type ---", [](Item& it) { it.Choice(kIcaType, 0); }, ""},
      {"Type 3", [](Item& it) { it.Choice(kIcaType, 3); }, ""},
      {"environment 0", [](Item& it) { it.Environment(0); }, " Illegal environment code 0\n"},
      {"quality ---", [](Item& it) { it.Choice(kIcaQuality, 0); }, " Quality not defined\n"},
      {"years ---", [](Item& it) { it.Both(kIcaYears, FLT_MAX); }, " Years in production not defined\n"},
      {"pins ---", [](Item& it) { it.BothU16(kIcaPins, 0xFFFF); }, " # of Pins not defined\n"},
      {"no rise", [](Item& it) { it.Both(kIcaDeltaTjc, FLT_MAX); }, " Delta Tjc not defined\n"},
      {"transistors --- and no range", [](Item& it) { it.BothU32(kIcaTransistors, 0xFFFFFFFF); },
       " Range not defined\n"},
      {"GaAs by range 4",
       [](Item& it) { GaAs(it, kLowNoise), it.BothU32(kIcaTransistors, 0xFFFFFFFF), it.Choice(kIcaRange, 4); },
       " Number of elements must be between  1 to 1000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // Filled after the setup, so the inputs can come only from R(), and the bytes still at 0xAB
    // show what was not written.
    std::memset(it.E(), 0xAB, kBlockSize);
    it.Rate(-7.0f);
    EXPECT_EQ(CalcItemIcAnalog(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -7.0f);
    EXPECT_EQ(bytes::get_u32(it.E(), kIcaLambdaP), 0xABABABABu);
    for (std::size_t off : {kIcaPiE, kIcaPiT, kIcaC1, kIcaC2, kIcaPiL, kIcaPiQ}) EXPECT_EQ(it.F(off), 0.0f) << off;
    // piA is reset to 1, the value the linear rows above also show, and not to 0 like the other
    // factors.
    EXPECT_EQ(it.F(kIcaPiA), 1.0f);
    EXPECT_EQ(it.F(kIcaSubstrateTheta), FLT_MAX);
  }
}

// The check stops at its first message and then writes nothing.
TEST(IcAnalog, Check) {
  constexpr const char* kPins = " Number of pins for this package must be between  3 to 224\n";
  constexpr const char* kTransistors = " Number of transistors must be between  1 to 10000\n";
  constexpr const char* kElements = " Number of elements must be between  1 to 1000\n";
  // Only E() loses its count; R() still holds Example's 250. Range 4 is therefore refused on the
  // strength of the range, since 250 elements would pass.
  const auto byRange = [](Item& it, std::uint8_t range) {
    bytes::put_u32(it.E(), kIcaTransistors, 0xFFFFFFFF);
    it.Choice(kIcaRange, range);
  };
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // Both ends of a limit are allowed: 3 and 224 pins pass, 2 and 225 do not. The row "pins first"
  // breaks two limits and expects one message, which fixes the order of the checks.
  const Case cases[] = {
      {"3 pins", [](Item& it) { it.BothU16(kIcaPins, 3); }, ""},
      {"224 pins", [](Item& it) { it.BothU16(kIcaPins, 224); }, ""},
      {"2 pins", [](Item& it) { it.BothU16(kIcaPins, 2); }, kPins},
      {"225 pins", [](Item& it) { it.BothU16(kIcaPins, 225); }, kPins},
      {"pins ---", [](Item& it) { it.BothU16(kIcaPins, 0xFFFF); }, kPins},
      {"pins first", [](Item& it) { it.BothU16(kIcaPins, 2), it.BothU32(kIcaTransistors, 10001); }, kPins},
      {"linear 10000", [](Item& it) { it.BothU32(kIcaTransistors, 10000); }, ""},
      {"linear 10001", [](Item& it) { it.BothU32(kIcaTransistors, 10001); }, kTransistors},
      {"linear, a library count of 20000", [](Item& it) {
         // The 20000 stands in R() alone while E() has no count. The check passes, so the limit of
         // 10000 is held against what was entered and not against the library's number.
         bytes::put_u32(it.E(), kIcaTransistors, 0xFFFFFFFF), bytes::put_u32(it.R(), kIcaTransistors, 20000);
       }, ""},
      {"GaAs 1000", [](Item& it) { GaAs(it, kLowNoise), it.BothU32(kIcaTransistors, 1000); }, ""},
      {"GaAs 1001", [](Item& it) { GaAs(it, kLowNoise), it.BothU32(kIcaTransistors, 1001); }, kElements},
      {"GaAs range 2", [&](Item& it) { GaAs(it, kLowNoise), byRange(it, 2); }, ""},
      {"GaAs range 3", [&](Item& it) { GaAs(it, kLowNoise), byRange(it, 3); }, ""},
      {"GaAs range 4", [&](Item& it) { GaAs(it, kLowNoise), byRange(it, 4); }, kElements},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // A passing check sets this byte to 0, so the 9 that survives a message shows that the check
    // had not yet written it.
    it.R()[kIcaDeclared] = 9;
    const bool passes = *c.message == '\0';
    EXPECT_EQ(CheckItemIcAnalog(&it.msg, it.rec.data()), passes ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.R()[kIcaDeclared], passes ? 0 : 9);
  }
}

// What is entered in E() rules R(). With range 2 chosen and no count entered, the library's 20000
// must give way to the marker, or the calculation would use it in place of the range. Power
// without theta makes no rise, so the 10 in R() gives way too.
TEST(IcAnalog, CheckResolvesTheCountAndTheJunction) {
  Item it = Example();
  bytes::put_u32(it.E(), kIcaTransistors, 0xFFFFFFFF);
  it.E()[kIcaRange] = 2;
  bytes::put_u32(it.R(), kIcaTransistors, 20000);  // the library's number
  bytes::put_f32(it.E(), kIcaDeltaTjc, FLT_MAX);
  bytes::put_f32(it.E(), kIcaPower, 0.2f);
  EXPECT_EQ(CheckItemIcAnalog(&it.msg, it.rec.data()), RC_DONE) << it.Messages();
  EXPECT_EQ(bytes::get_u32(it.R(), kIcaTransistors), 0xFFFFFFFFu);
  EXPECT_EQ(it.Rf(kIcaDeltaTjc), FLT_MAX);
}

TEST(IcAnalog, Columns) {
  const FamilyWorkers& w = kIcAnalogWorkers;
  // The lists give column numbers in display order. The global view lacks 10 and 11, the two
  // temperatures that the cells below show as 40.0 and 50.0.
  testing::ExpectViewOrder(w, MODE_ITEM, {1, 4, 6, 5, 2, 7, 3, 8, 9, 10, 11});
  testing::ExpectViewOrder(w, MODE_GLOBAL, {1, 4, 6, 5, 2, 7, 3, 8, 9});
  testing::ExpectViewOrder(w, MODE_RESULTS, {7, 3, 2, 6, 4, 1, 5});
  testing::ExpectColumnTitles(w, {{MODE_ITEM, 4, 23, " Application(GaAs MMIC)"},
                                  {MODE_ITEM, 6, 17, "       # of           transist.   "},
                                  {MODE_RESULTS, 6, 7, " PI  a "},
                                  {MODE_RESULTS, 7, 9, " PI  q "}});

  Item it = Example();
  testing::ExpectCells(w, it, MODE_ITEM,
                       {" Linear  ", " DIP Herm ", " B        ", " ---" + std::string(19, ' '), "14    ",
                        " 250             ", "      3.0 ", "   --- ", "      --- ", "  40.0 ", "  50.0 "});
  // Written to E() directly, the block the cells read. Without a count, column 6 falls back to the
  // text of the range.
  bytes::put_u32(it.E(), kIcaTransistors, 0xFFFFFFFF);
  it.E()[kIcaRange] = 2;
  it.E()[kIcaType] = kGaAs;
  it.E()[kIcaApplication] = kLowNoise;
  EXPECT_EQ(it.Cell(GetFieldIcAnalog, MODE_ITEM, 1), " GaAs MM ");
  EXPECT_EQ(it.Cell(GetFieldIcAnalog, MODE_ITEM, 4), " Low_Noise & Low Power ");
  EXPECT_EQ(it.Cell(GetFieldIcAnalog, MODE_ITEM, 6), "  >100 to 300    ");

  // piE 4, piT 0.71, C1 0.02, C2 0.0048 below 0.005: the exponent form, piL, piA, piQ 1.
  Item done = Example();
  // A fresh item, as the other one was changed above. The factors exist only after the calculation
  // and are moved before the results columns are read, so the order of these calls matters.
  ASSERT_EQ(CalcItemIcAnalog(done.rec.data(), &done.msg), RC_DONE);
  done.MoveFactorsToResults();
  testing::ExpectCells(w, done, MODE_RESULTS,
                       {"     4.00 ", "     0.71 ", "     0.02 ", " 4.8E-003 ", "  1.00", "  1.00", "  1.00 "});
}

TEST(IcAnalog, FieldTable) {
  // Index 44 is the last entry, so the count has to hold before the entries are read. A field put
  // in between shifts all later positions.
  ASSERT_EQ(kIcAnalogFields.count, 45);
  EXPECT_EQ(kIcAnalogFields.fields[19].type, FT_BYTE);
  EXPECT_EQ(kIcAnalogFields.fields[21].type, FT_DWORD);
  EXPECT_EQ(kIcAnalogFields.fields[21].offset, kIcaTransistors);
  EXPECT_EQ(kIcAnalogFields.fields[26].offset, kIcaRange);
  EXPECT_EQ(kIcAnalogFields.fields[44].offset, 60);
}

using IcAnalogDialog = testing::ScriptedEdit;
using framework::testing::Caption;

// A new block: the template's lists; nothing but the Type until one is chosen, "---" asks for
// it again; OK stores the typed values over the block's markers.
TEST_F(IcAnalogDialog, WaitsForItsTypeAndStoresTheBlock) {
  // The controls that wait for a Type. They are inspected three times: off at the start, on after
  // GaAs MMIC, off again once the Type is back at "---".
  constexpr int kParameters[] = {IDC_ICA_TRANSISTORS, IDC_ICA_RANGE, IDC_ICA_APPLICATION, IDC_ICA_YEARS,
                                 IDC_ICA_PACKAGE, IDC_ICA_PINS, IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_THETA,
                                 IDC_JUNCTION_POWER, IDC_MICROCIRCUIT_QUALITY, 1062, 1063, 1064, 1065, 1066, 1067,
                                 1068, 1069, 1070, 1071, 1073, 1074, IDC_LEAD_CONFIGURATION, IDC_DISTANCE};
  Record(2);
  ui_.Dialog(kIcAnalogTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "IC Analog  MIL-HDBK-217FN2");
        // Entry 0 is "---", so list positions equal the stored values, and the counts include it:
        // 2 types make 3 entries and 4 ranges make 5.
        testing::ExpectLists(d, {{IDC_TYPE, 3, 2, "GaAs MMIC"},
                                 {IDC_ICA_RANGE, 5, 3, "  >300 to 1000  "},
                                 {IDC_ICA_RANGE, 5, 4, ">1000 to 10,000"},
                                 {IDC_ICA_APPLICATION, 4, 1, "Low Noise & Low Power"},
                                 {IDC_ICA_PACKAGE, 10, 2, "DIP Nonherm "},
                                 {IDC_MICROCIRCUIT_QUALITY, 6, 4, "Custom Screening "}});
        ExpectEnabled(d, kParameters, false);
      })
      .Select(IDC_TYPE, kGaAs)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, testing::kNoTypeMessage)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, kGaAs)
      .Type(IDC_ICA_TRANSISTORS, "500")
      .Select(IDC_ICA_APPLICATION, kUnknown)
      .Select(IDC_ICA_PACKAGE, kDipHermetic)
      .Type(IDC_ICA_PINS, "14")
      .Type(IDC_ICA_YEARS, "2")
      .Type(IDC_JUNCTION_THETA, "40")
      .Type(IDC_JUNCTION_POWER, "0.5")
      .Select(IDC_MICROCIRCUIT_QUALITY, kQualityB)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // Starts from a new block and changes only what the script entered. Comparing the whole block
  // therefore also catches a field written by accident, such as a rise worked out from 40 x 0.5 =
  // 20.
  std::array<std::uint8_t, kBlockSize> want = NewBlock(2);
  want[kIcaType] = kGaAs;
  want[kIcaApplication] = kUnknown;
  want[kIcaPackage] = kDipHermetic;
  want[kIcaQuality] = kQualityB;
  bytes::put_u32(want.data(), kIcaTransistors, 500);
  bytes::put_u16(want.data(), kIcaPins, 14);
  bytes::put_f32(want.data(), kIcaYears, 2.0f);
  bytes::put_f32(want.data(), kIcaTheta, 40.0f);
  bytes::put_f32(want.data(), kIcaPower, 0.5f);
  EXPECT_EQ(0, std::memcmp(E(), want.data(), kBlockSize));
}

TEST(IcAnalog, LibraryFieldsAndUntouchedBytes) {
  // Both lists hold the first and last numbers of inclusive runs, with {1, 1} for a single one:
  // first the library's fields, then the bytes that must stay untouched.
  testing::ExpectLibraryFields(2, {{1, 1}, {3, 4}, {17, 17}, {20, 37}},
                               {{0, 0}, {2, 2}, {18, 19}, {43, 57}, {59, 59}});
}

}  // namespace
}  // namespace zenpr20
