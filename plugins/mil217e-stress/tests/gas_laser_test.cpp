// 217E gas lasers: the model against MIL-HDBK-217E N1 worked by hand, the CO2 limits and
// the other refusals, the view cells, and ZENPR20's dialog on this plug-in's template.
#include "plugins/mil217e-stress/gas_laser.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/gas_laser.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using namespace framework::testing;
using zenpr20::kGasBallast;
using zenpr20::kGasBeamPower;
using zenpr20::kGasCurrent;
using zenpr20::kGasOverfill;
using zenpr20::kGasSurfaces;
using zenpr20::kGasType;
using zenpr20::testing::Item;

// Types as stored (1-based, this plug-in's order).
constexpr std::uint8_t kHeNe = 1, kArgon = 2, kSealed = 3, kFlowing = 4, kHeCd = 5;
// FLT_MAX marks a float input as not entered. A view cell shows it as "---", and a sealed laser
// whose current holds it is refused by the same range check as 151 mA.
constexpr float kNA = FLT_MAX;

// The defaults leave inputs that a case does not name as not applicable, so the He/Ne, argon and
// He/Cd cases also show that those types need no CO2 input. Field order matters to the brace
// lists: {kSealed, 8, 1, kNA, 20, 100, 100} is one surface, no beam power, 20 % overfill, 100 %
// ballast and 100 mA.
struct Laser {
  std::uint8_t type, env;
  std::uint8_t surfaces = kByteNotApplicable;
  float power = kNA, overfill = kNA, ballast = kNA, current = kNA;
};

// The 16 is the family code, the same one the dialog test passes to Record. The entered type goes
// in as given, even 0 or 6, so the refusal cases can use it too.
Item GasLaser(const Laser& l) {
  Item it(16);
  it.Environment(l.env);
  it.Choice(0, 0);
  it.Choice(kGasType, l.type);
  it.Choice(kGasSurfaces, l.surfaces);
  it.Both(kGasBeamPower, l.power);
  it.Both(kGasOverfill, l.overfill);
  it.Both(kGasBallast, l.ballast);
  it.Both(kGasCurrent, l.current);
  return it;
}

// The twelve factor floats, bytes 0..44.
using Factors = std::array<float, 12>;

// Runs the check and then the calculation on one item for each case and compares the whole factor
// block, unused slots included. A factor that a laser type does not use must come out as 0.
TEST(GasLaser, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Laser laser;
    Factors f;  // lambda_p, sealed, flowing, media, He/Cd, He/Ne, (24), argon, piE, piO, piB, piOS
  };
  // Overfill of 0, 20 and 50 % gives piO 1, 0.8 and 0.5, and ballast of 0, 100 and 200 % gives
  // 0.33 to the power 0, 1 and 2. The surface term is added after those two factors, so they do
  // not scale it, but piE scales the sum. A sealed laser's media slot leaves piE out (240, 6450,
  // 9900), while a flowing laser's media slot already holds the finished rate. A count of 0
  // surfaces is valid and differs from "not applicable", which is refused.
  const Case cases[] = {
      // 84.1 x 0.2
      {"He/Ne, GB", {kHeNe, 1}, {16.82f, 0, 0, 84.1f, 0, 84.1f, 0, 0, 0.2f, 0, 0, 0}},
      // 463 x 0.2: the argon rate is shown with piE in it
      {"argon ion, GB", {kArgon, 1}, {92.6f, 0, 0, 92.6f, 0, 0, 0, 92.6f, 0.2f, 0, 0, 0}},
      // 228.1 x 6.5
      {"He/Cd, AIB", {kHeCd, 14}, {1482.65f, 0, 0, 228.1f, 228.1f, 0, 0, 0, 6.5f, 0, 0, 0}},
      // 69 x 10 - 450 = 240; (240 x 1 x 0.33^0 + 10 x 2) x 1.0
      {"sealed at the low limits, GF", {kSealed, 3, 2, kNA, 0, 0, 10}, {260, 260, 0, 240, 0, 0, 0, 0, 1, 1, 1, 2}},
      // 69 x 100 - 450 = 6450; (6450 x 0.8 x 0.33 + 10 x 1) x 5 = (1702.8 + 10) x 5
      {"sealed, NU", {kSealed, 8, 1, kNA, 20, 100, 100}, {8564, 8564, 0, 6450, 0, 0, 0, 0, 5, 0.8f, 0.33f, 1}},
      // 69 x 150 - 450 = 9900; 9900 x 0.5 x 0.33^2 x 5 = 9900 x 0.5 x 0.1089 x 5; no surfaces
      {"sealed at the high limits, GM", {kSealed, 4, 0, kNA, 50, 200, 150},
       {2695.275f, 2695.275f, 0, 9900, 0, 0, 0, 0, 5, 0.5f, 0.1089f, 0}},
      // 0.5 x 0.2 x 2 x 300
      {"flowing, GB", {kFlowing, 1, 2, 0.5f}, {60, 0, 60, 60, 0, 0, 0, 0, 0.2f, 0, 0, 2}},
      // 0.01 x 8 x 1 x 300
      {"flowing at 0.01 kW, ML", {kFlowing, 26, 1, 0.01f}, {24, 0, 24, 24, 0, 0, 0, 0, 8, 0, 0, 1}},
      // 1 x 0.2 x 3 x 300
      {"flowing at 1 kW, SF", {kFlowing, 22, 3, 1.0f}, {180, 0, 180, 180, 0, 0, 0, 0, 0.2f, 0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = GasLaser(c.laser);
    // Junk goes in after the inputs are set, so the calculation has to take its inputs from the
    // record's other block. It also has to write its zeros itself: a slot it skipped would keep
    // 0xAB bytes, which do not read as 0.
    std::memset(it.E(), 0xAB, kBlockSize);
    EXPECT_EQ(CheckItemGasLaser(&it.msg, it.rec.data()), RC_DONE);
    ASSERT_EQ(CalcItemGasLaser(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // Factor k sits at byte 4 * k. The tolerance is relative, so an expected 0 has tolerance 0 and
    // must match exactly.
    for (std::size_t k = 0; k < c.f.size(); ++k) EXPECT_NEAR(it.F(4 * k), c.f[k], c.f[k] * 2e-6f) << 4 * k;
    EXPECT_EQ(it.Rate(), it.F(kGasLambdaP));
    // The first byte after the factors must keep its filler, which catches a write past the end of
    // the factor block.
    EXPECT_EQ(it.E()[kGasFactorBytes], 0xAB);
    EXPECT_EQ(it.Messages(), "");
  }
}

// The factors left behind show the order of the steps. A bad type still has piE 0.2, so the
// environment comes before the type. A flowing laser at 1.5 kW keeps piOS 2, so its surfaces come
// before the power limits, whereas a sealed laser over its limits has piOS 0 although one surface
// was given.
TEST(GasLaser, Refusals) {
  struct Case {
    const char* name;
    Laser laser;
    const char* messages;
    float piE, piOS;  // what stays written
  };
  // The sealed case at 151 mA, 60 % and 250 % breaks three limits at once and expects three
  // messages, in the order current, overfill, ballast: the checks do not stop at the first
  // failure.
  const Case cases[] = {
      {"He/Ne in CL", {kHeNe, 27}, " Not recommended for use in this environment\n", 0, 0},
      {"no type", {0, 1}, " Wrong type of laser \n", 0.2f, 0},
      {"type 6", {6, 1}, " Wrong type of laser \n", 0.2f, 0},
      {"sealed at 151 mA, 60 % and 250 %", {kSealed, 1, 1, kNA, 60, 250, 151},
       " Current value must be between 10 to 150 ma \n Overfill percent may not exceed 50% \n"
       " Percent of ballast volumetric increase may not exceed 200%\n",
       0.2f, 0},
      {"sealed below 10 mA", {kSealed, 1, 1, kNA, 0, 0, 9.5f}, " Current value must be between 10 to 150 ma \n", 0.2f, 0},
      {"sealed without a current", {kSealed, 1, 1, kNA, 0, 0, kNA}, " Current value must be between 10 to 150 ma \n",
       0.2f, 0},
      {"sealed without surfaces", {kSealed, 1, kByteNotApplicable, kNA, 0, 0, 10},
       " # of active optical surfaces not defined\n", 0.2f, 0},
      {"flowing at 1.5 kW", {kFlowing, 1, 2, 1.5f}, " Beam average power output may be between 0.01 to 1 kW\n", 0.2f, 2},
      {"flowing at 0.009 kW", {kFlowing, 1, 2, 0.009f}, " Beam average power output may be between 0.01 to 1 kW\n",
       0.2f, 2},
      {"flowing without surfaces", {kFlowing, 1, kByteAny, 0.5f}, " # of active optical surfaces not defined\n", 0.2f, 0},
      {"environment 0", {kHeNe, 0}, " Illegal environment code 0\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected block is zero except for piE and piOS, so a refused laser must leave lambda_p
    // at 0 as well.
    std::uint8_t factors[kGasFactorBytes] = {};
    bytes::put_f32(factors, kGasPiE, c.piE);
    bytes::put_f32(factors, kGasPiOS, c.piOS);
    zenpr20::testing::ExpectRefused(kGasLaserWorkers, GasLaser(c.laser), c.messages, kGasFactorBytes, factors);
  }
}

TEST(GasLaser, Columns) {
  using zenpr20::testing::ColumnTitle;
  // The numbers are column ids in display order. Cells are asked for by id, not by place: beam
  // power is column 3 although the global view puts it last.
  zenpr20::testing::ExpectViewOrder(kGasLaserWorkers, MODE_GLOBAL, {1, 4, 5, 6, 2, 3});
  zenpr20::testing::ExpectViewOrder(kGasLaserWorkers, MODE_RESULTS, {1, 2, 3, 4, 5});
  zenpr20::testing::ExpectColumnTitles(
      kGasLaserWorkers, {ColumnTitle{MODE_ITEM, 1, 16, "     Type       "},
                         ColumnTitle{MODE_ITEM, 3, 18, " Beam average      POWER (kW)        (CO2 flow)       "},
                         ColumnTitle{MODE_ITEM, 6, 18, " Current through   TUBE (mA)         (CO2 seal)       "},
                         ColumnTitle{MODE_RESULTS, 1, 11, "  L media  "}, ColumnTitle{MODE_RESULTS, 5, 6, "PI  os"}});

  // The sealed NU laser of ModelWorkedByHand, so the results cells below can be compared with
  // numbers already derived there.
  Item it = GasLaser({kSealed, 8, 1, kNA, 20, 100, 100});
  const char* const kInput[] = {" CO2 sealed     ", " 1                ", "              --- ",
                                "     20.000 ",     "    100.000 ",        "          100.000 "};
  for (std::int16_t col = 1; col <= 6; ++col) EXPECT_EQ(it.Cell(GetFieldGasLaser, MODE_ITEM, col), kInput[col - 1]);
  // The view writes this type with a slash, while the dialog's list has "Helium|Cadm"; the two
  // texts are separate and must not be merged.
  EXPECT_EQ(GasLaser({kHeCd, 1}).Cell(GetFieldGasLaser, MODE_ITEM, 1), " Helium/Cadm    ");
  ASSERT_EQ(CalcItemGasLaser(it.rec.data(), &it.msg), RC_DONE);
  // Has to follow the calculation, since it moves the factors just computed to where the results
  // cells are read.
  it.MoveFactorsToResults();
  // 6450, 5.0, 0.8 (its 3 decimals cut to the width's 2), 0.33, 1
  const char* const kResults[] = {"  6450.000 ", " 5.00 ", " 0.80 ", " 0.33 ", " 1.00 "};
  for (std::int16_t col = 1; col <= 5; ++col) EXPECT_EQ(it.Cell(GetFieldGasLaser, MODE_RESULTS, col), kResults[col - 1]);
}

using GasLaserDialog = zenpr20::testing::ScriptedEdit;

// ZENPR20's class on template 123: this plug-in's list order and caption, nothing but the
// Type until one is chosen, and the chosen index stored as it stands.
TEST_F(GasLaserDialog, TypeInThisPluginsOrder) {
  constexpr int kParameters[] = {zenpr20::IDC_GAS_SURFACES, zenpr20::IDC_GAS_BEAM_POWER, zenpr20::IDC_GAS_BALLAST,
                                 zenpr20::IDC_GAS_CURRENT, zenpr20::IDC_GAS_OVERFILL};
  // The record is prepared first and the script queued next; the steps take effect when Edit opens
  // the dialog.
  Record(16);
  ui_.Dialog(zenpr20::kGasLaserTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "GAS LASERS  MIL-HDBK-217EN1");
        // Five types plus "---" at index 0. That extra entry is why a list index equals the
        // 1-based stored type.
        EXPECT_EQ(Count(d, IDC_TYPE), 6);
        EXPECT_EQ(Entry(d, IDC_TYPE, kArgon), "Argon Ion");
        EXPECT_EQ(Entry(d, IDC_TYPE, kHeCd), "Helium|Cadm");
        EXPECT_EQ(Text(d, zenpr20::IDC_GAS_CURRENT), "---");
        ExpectEnabled(d, kParameters, false);
      })
      .Select(IDC_TYPE, kFlowing)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, kFlowing)
      .Type(zenpr20::IDC_GAS_SURFACES, "2")
      .Type(zenpr20::IDC_GAS_BEAM_POWER, "0.5")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_EQ(MessageBoxLog().front().caption, "MIL-HDBK-217EN1");

  std::uint8_t want[kBlockSize];
  // Bytes that belong to no field of the table must still hold 0x5A after the dialog. The order
  // here matters: the fields are set to not applicable first, and the three entered values then
  // overwrite their own.
  std::memset(want, 0x5A, sizeof want);
  SetFieldsNotApplicable(*kGasLaserWorkers.table, want);
  want[kGasType] = kFlowing;
  want[kGasSurfaces] = 2;
  bytes::put_f32(want, kGasBeamPower, 0.5f);
  // Comparing the whole block also proves that ballast, current and overfill, enabled but left
  // alone, are stored as not applicable.
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

}  // namespace
}  // namespace zenpr06
