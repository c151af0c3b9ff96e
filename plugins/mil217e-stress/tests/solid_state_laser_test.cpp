// 217E solid-state lasers: the model against MIL-HDBK-217E N1 worked by hand, the
// refusals (the mends among them), ZENPR20's check, the view cells, and ZENPR20's dialog on
// this plug-in's template.
#include "plugins/mil217e-stress/solid_state_laser.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/solid_state_laser.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using namespace framework::testing;
using zenpr20::kSslArcLength;
using zenpr20::kSslCleanliness;
using zenpr20::kSslCooling;
using zenpr20::kSslDiameter;
using zenpr20::kSslEnergy;
using zenpr20::kSslEnergyDensity;
using zenpr20::kSslInputPower;
using zenpr20::kSslPulseRate;
using zenpr20::kSslPulseWidth;
using zenpr20::kSslSurfaces;
using zenpr20::kSslType;
using zenpr20::testing::Item;

// Choices as stored (1-based).
constexpr std::uint8_t kNdXenon = 1, kNdKrypton = 2, kRubyXenon = 3, kRubyKrypton = 4;
// The cooling choice sets piCOOL: 1.0 for gas and 0.1 for liquid. For krypton lamps it also scales
// the pump rate, so liquid turns 625 into 62.5.
constexpr std::uint8_t kGas = 1, kLiquid = 2;
// A blank field, as distinct from 0: an input power of 0 is a valid value for krypton, where 10^0
// leaves a factor of 1.
constexpr float kNA = FLT_MAX;

// The floats default to blank, so a case can stop after the last value it needs. Xenon lamps use
// pulse rate, diameter, arc, energy and width, krypton ones arc and input power, and ruby rods the
// energy density as well. Surfaces is a plain count and not a 1-based choice: 0 is valid and gives
// piOS 0.
struct Laser {
  std::uint8_t type, cooling, cleanliness, surfaces, env;
  float pps = kNA, diameter = kNA, arc = kNA, energy = kNA, width = kNA, power = kNA, density = kNA;
};

// Builds a family 17 record with the same floats in the entered block and the working copy. The
// model takes its inputs from the working copy, which is why the model test can overwrite the
// entered block after this call.
Item SolidStateLaser(const Laser& l) {
  Item it(17);
  it.Environment(l.env);
  // Byte 0 is set explicitly, since no field of Laser covers it.
  it.Choice(0, 0);
  it.Choice(kSslType, l.type);
  it.Choice(kSslCooling, l.cooling);
  it.Choice(kSslCleanliness, l.cleanliness);
  it.Choice(kSslSurfaces, l.surfaces);
  it.Both(kSslPulseRate, l.pps);
  it.Both(kSslDiameter, l.diameter);
  it.Both(kSslArcLength, l.arc);
  it.Both(kSslEnergy, l.energy);
  it.Both(kSslPulseWidth, l.width);
  it.Both(kSslInputPower, l.power);
  it.Both(kSslEnergyDensity, l.density);
  return it;
}

// The eleven factor floats, bytes 0..40.
using Factors = std::array<float, 11>;

// Covers both rods with both lamps. A rod fills only its own failure rate and leaves the other one
// 0; ruby also stores 16.3, which stays 0 for Nd:YAG although its sum uses the same number.
TEST(SolidStateLaser, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Laser laser;
    Factors f;  // media, pump x piE, pump, lambda_p Nd:YAG, 16.3, lambda_p ruby, piE, piC, 3600 F, piCOOL, piOS
  };
  // 0.5^8.58 = 1 / 382.6814
  const Case cases[] = {
      // 0.1 x 10^0 x 625... with gas cooling 1.0 x 1 x 625 = 625; (1 x 2 x 16.3 + 625 + 0.1) x 1.0
      {"Nd:YAG krypton, no pulse rate, GF", {kNdKrypton, kGas, 1, 2, 3, 0, kNA, 2, kNA, kNA, 0},
       {0.1f, 625, 625, 657.7f, 0, 0, 1, 1, 0, 1, 2}},
      // 0.1 x 10^(0.9 x 2 / 0.9) x 625 = 6250; (30 x 1 x 16.3 + 6250 + 0.1) x 0.2 = 6739.1 x 0.2
      {"Nd:YAG krypton, liquid, GB", {kNdKrypton, kLiquid, 2, 1, 1, kNA, kNA, 0.9f, kNA, kNA, 2},
       {0.1f, 1250, 6250, 1347.82f, 0, 0, 0.2f, 30, 0, 0.1f, 1}},
      // 3600 x 1 x 0.1 x 2000 x (15 / (3 x 10 x 1))^8.58 = 720000 / 382.6814 = 1881.4606;
      // (60 x 0 x 16.3 + 1881.4606 + 0.1) x 3.0
      {"Nd:YAG xenon at 1 pps, AIC", {kNdXenon, kLiquid, 3, 0, 12, 1, 3, 10, 15, 1},
       {0.1f, 5644.3819f, 1881.4606f, 5644.6819f, 0, 0, 3, 60, 3600, 0.1f, 0}},
      // pump 7200 x 1 x 2000 x (30 / (3 x 10 x 2))^8.58 = 37629.212; media 1^2.52 x 7200 x 43.5 =
      // 313200; (1 x 2 x 16.3 + 37629.212 + 313200) x 0.2
      {"ruby xenon, SF", {kRubyXenon, kGas, 1, 2, 22, 2, 3, 10, 30, 4, kNA, 1},
       {313200, 7525.8425f, 37629.212f, 0, 16.3f, 70172.362f, 0.2f, 1, 7200, 1, 2}},
      // pump 0.1 x 10^0 x 625 = 62.5; media 0.5^2.52 x 72000 x 43.5 = 546042.15;
      // (30 x 3 x 16.3 + 62.5 + 546042.15) x 3.3
      {"ruby krypton at 20 pps, MFA", {kRubyKrypton, kLiquid, 2, 3, 24, 20, kNA, 1, kNA, kNA, 0, 0.5f},
       {546042.15f, 206.25f, 62.5f, 0, 16.3f, 1806986.4f, 3.3f, 30, 72000, 0.1f, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = SolidStateLaser(c.laser);
    // The factors are stored over the entered block. Filling it with a marker first shows that the
    // model does not read its inputs from there, and that each expected 0 was really written.
    std::memset(it.E(), 0xAB, kBlockSize);
    ASSERT_EQ(CalcItemSolidStateLaser(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // Every factor is a float, so the k-th one is at byte 4 x k. The tolerance is relative, which
    // makes an expected 0 an exact comparison.
    for (std::size_t k = 0; k < c.f.size(); ++k) EXPECT_NEAR(it.F(4 * k), c.f[k], c.f[k] * 4e-6f) << 4 * k;
    // The entry for the Nd:YAG rate is not 0 exactly when the rod is Nd:YAG, so it tells which of
    // the two rates must equal the item's failure rate.
    EXPECT_EQ(it.Rate(), it.F(c.f[3] != 0.0f ? kSslLambdaPNdYag : kSslLambdaPRuby));
    // The first byte past the factors must still hold the marker: the model may not write beyond
    // its own floats.
    EXPECT_EQ(it.E()[kSslFactorBytes], 0xAB);
    EXPECT_EQ(it.Messages(), "");
  }
}

// The cases follow the order in which the model checks its input, and the factors left behind show
// how far it came: pulse rate, then environment, then the choices, then the sizes and the energy
// density.
TEST(SolidStateLaser, Refusals) {
  struct Case {
    const char* name;
    Laser laser;
    const char* message;
    // The pulses per hour are 3600 x 10 = 36000 once a rate of 10 has been accepted, and 0 if the
    // rate was refused or is blank. piE is 0.2 in GB, and 0 when the refusal came at or before the
    // environment.
    float perHour, piE;  // what stays written
    bool tables = false;  // and piC, piCOOL, piOS, all 1 here
  };
  // The limits 1 and 20 pps are themselves accepted, as the model test shows. Nd:YAG with krypton
  // needs no pulse rate at all, so its cases leave it blank and are refused for other reasons.
  const Case cases[] = {
      {"Nd:YAG xenon at 0 pps", {kNdXenon, kGas, 1, 1, 1, 0, 3, 10, 30, 1}, " Pulse rate range is from 1 to 20 pps\n", 0, 0},
      {"ruby krypton at 20.5 pps", {kRubyKrypton, kGas, 1, 1, 1, 20.5f, kNA, 1, kNA, kNA, 0, 1},
       " Pulse rate range is from 1 to 20 pps\n", 0, 0},
      {"ruby xenon without a pulse rate", {kRubyXenon, kGas, 1, 1, 1}, " Pulse rate range is from 1 to 20 pps\n", 0, 0},
      {"Nd:YAG krypton in CL", {kNdKrypton, kGas, 1, 1, 27, kNA, kNA, 1, kNA, kNA, 0},
       " Not recommended for use in this environment\n", 0, 0},
      {"Nd:YAG xenon in CL", {kNdXenon, kGas, 1, 1, 27, 10, 3, 10, 30, 1},
       " Not recommended for use in this environment\n", 36000, 0},
      {"no type", {0, kGas, 1, 1, 1, 10}, " Type not defined\n", 36000, 0.2f},
      {"no surfaces", {kNdKrypton, kGas, 1, kByteNotApplicable, 1, kNA, kNA, 1, kNA, kNA, 0},
       " # of active optical surfaces not defined\n", 0, 0.2f},
      {"no cleanliness", {kNdKrypton, kGas, 0, 1, 1, kNA, kNA, 1, kNA, kNA, 0}, " Cleanliness factor not defined\n", 0,
       0.2f},
      {"no cooling", {kNdKrypton, 0, 1, 1, 1, kNA, kNA, 1, kNA, kNA, 0}, " Cooling media not defined\n", 0, 0.2f},
      {"xenon, diameter 0", {kNdXenon, kGas, 1, 1, 1, 10, 0, 10, 30, 1}, " SIZE diam = 0\n", 36000, 0.2f, true},
      {"krypton, no arc length", {kNdKrypton, kGas, 1, 1, 1, kNA, kNA, kNA, kNA, kNA, 0}, " SIZE arc not defined\n", 0,
       0.2f, true},
      {"ruby, no energy density", {kRubyKrypton, kGas, 1, 1, 1, 10, kNA, 1, kNA, kNA, 0}, " Energy density not defined\n",
       36000, 0.2f, true},
      {"environment 0", {kNdKrypton, kGas, 1, 1, 0, kNA, kNA, 1, kNA, kNA, 0}, " Illegal environment code 0\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected factor bytes are built from zeros, so any factor not named below must be 0
    // after the refusal; that includes both failure rates.
    std::uint8_t factors[kSslFactorBytes] = {};
    bytes::put_f32(factors, kSslPulsesPerHour, c.perHour);
    bytes::put_f32(factors, kSslPiE, c.piE);
    // These three are expected together or not at all: a missing choice is refused before any of
    // them is stored, while a bad size is found after all three. Gas, cleanliness 1 and one
    // surface make each of them 1.
    for (std::size_t off : {kSslPiC, kSslPiCool, kSslPiOS}) bytes::put_f32(factors, off, c.tables ? 1.0f : 0.0f);
    zenpr20::testing::ExpectRefused(kSolidStateLaserWorkers, SolidStateLaser(c.laser), c.message, kSslFactorBytes,
                                    factors);
  }
}

// ZENPR20's check: a xenon lamp's energy per pulse below 30 J is raised to 30.
TEST(SolidStateLaser, CheckRaisesXenonEnergy) {
  // All four types start from 10 J: the two xenon ones are raised to 30 and the two krypton ones
  // keep 10. Raising is the check's work alone; the model takes the energy as it stands, which is
  // why the model test can use 15 J.
  for (const auto& [type, want] : {std::pair<std::uint8_t, float>{kNdXenon, 30}, {kNdKrypton, 10}, {kRubyXenon, 30},
                                   {kRubyKrypton, 10}}) {
    Item it = SolidStateLaser({type, kGas, 1, 1, 1, 10, 3, 10, 10, 1});
    EXPECT_EQ(kSolidStateLaserWorkers.check(&it.msg, it.rec.data()), RC_DONE);
    EXPECT_EQ(it.Rf(kSslEnergy), want) << int{type};
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(SolidStateLaser, Columns) {
  using zenpr20::testing::ColumnTitle;
  // Column ids in display order. The cells further down are read by id, so changing this order
  // does not move their expected texts.
  zenpr20::testing::ExpectViewOrder(kSolidStateLaserWorkers, MODE_ITEM, {1, 3, 5, 9, 10, 8, 11, 4, 6, 7, 2});
  zenpr20::testing::ExpectViewOrder(kSolidStateLaserWorkers, MODE_RESULTS, {1, 3, 4, 6, 5, 2});
  // A title is its lines run together, each as wide as the column: " Clean-  liness  factor " is
  // three lines of 8 characters.
  zenpr20::testing::ExpectColumnTitles(
      kSolidStateLaserWorkers,
      {ColumnTitle{MODE_ITEM, 3, 8, " Clean-  liness  factor "}, ColumnTitle{MODE_ITEM, 9, 7, " Pulse  width (mksec)"},
       ColumnTitle{MODE_ITEM, 11, 8, " ENERGY  density"}, ColumnTitle{MODE_RESULTS, 2, 10, "  L pump  "},
       ColumnTitle{MODE_RESULTS, 5, 7, "PI cool"}});

  // The same laser as the AIC case of the model test, so the results below can be compared with
  // the figures worked there.
  Item it = SolidStateLaser({kNdXenon, kLiquid, 3, 0, 12, 1, 3, 10, 15, 1});
  // Arc 10.00 does not fit 4 characters: the first four of "Overflow".
  const char* const kInput[] = {" Nd:Yag rod Xenon   ", " Liquid ", " minima ", " 0       ", " 1.000 ", " 3.00 ",
                                " Over ",               " 15.000 ", "   1.0 ", "      --- ", "    --- "};
  // Read before the calculation, which stores its factors over the entered block. The energy shows
  // as 15.000 because the check has not been run on this record.
  for (std::int16_t col = 1; col <= 11; ++col)
    EXPECT_EQ(it.Cell(GetFieldSolidStateLaser, MODE_ITEM, col), kInput[col - 1]);
  ASSERT_EQ(CalcItemSolidStateLaser(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  // media 0.1, pump x piE 1881.4606 x 3 = 5644.382, piE 3, piC 60, piCOOL 0.1, piOS 0
  const char* const kResults[] = {"    0.100 ", " 5644.382 ", " 3.00 ", " 60.000 ", "  0.10 ", " 0.00 "};
  // The second column shows the pump rate already multiplied by piE, the float at byte 4, and not
  // the bare 1881.4606 at byte 8.
  for (std::int16_t col = 1; col <= 6; ++col)
    EXPECT_EQ(it.Cell(GetFieldSolidStateLaser, MODE_RESULTS, col), kResults[col - 1]);
}

using SolidStateLaserDialog = zenpr20::testing::ScriptedEdit;

// The type list controls all ten parameter controls: a type enables them, entry 0 disables them
// again. The second half of the script then enters a few values and the stored block is compared
// as a whole.
TEST_F(SolidStateLaserDialog, TypeGatesTheParameters) {
  constexpr int kParameters[] = {zenpr20::IDC_SSL_CLEANLINESS, zenpr20::IDC_SSL_COOLING,   zenpr20::IDC_SSL_INPUT_POWER,
                                 zenpr20::IDC_SSL_ENERGY_DENSITY, zenpr20::IDC_SSL_ENERGY, zenpr20::IDC_SSL_SURFACES,
                                 zenpr20::IDC_SSL_PULSE_RATE, zenpr20::IDC_SSL_PULSE_WIDTH, zenpr20::IDC_SSL_ARC_LENGTH,
                                 zenpr20::IDC_SSL_DIAMETER};
  // The record must carry family 17 before the edit starts, as the family decides which dialog
  // opens.
  Record(17);
  ui_.Dialog(zenpr20::kSolidStateLaserTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "LASERS,SOLID STATE  MIL-HDBK-217EN1");
        // Four types and the empty entry 0, which is why an index in the list equals the stored
        // 1-based choice.
        EXPECT_EQ(Count(d, IDC_TYPE), 5);
        EXPECT_EQ(Entry(d, IDC_TYPE, kNdXenon), "Nd:Yag rod Xenon  ");
        EXPECT_EQ(Entry(d, zenpr20::IDC_SSL_CLEANLINESS, 3), "minimal maintenance,repair,no optical tr");
        EXPECT_EQ(Entry(d, zenpr20::IDC_SSL_COOLING, kLiquid), "Liquid");
        // A new record has no type yet, so the parameters have to start disabled.
        ExpectEnabled(d, kParameters, false);
      })
      .Select(IDC_TYPE, kRubyKrypton)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, kRubyKrypton)
      .Select(zenpr20::IDC_SSL_COOLING, kLiquid)
      .Type(zenpr20::IDC_SSL_PULSE_RATE, "5")
      .Type(zenpr20::IDC_SSL_ARC_LENGTH, "2")
      .Click(IDOK);
  // The script above runs inside this call. IDOK here also means that the earlier message about
  // the missing type did not close the dialog.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // The message box must carry this plug-in's caption, although the dialog code is ZENPR20's.
  EXPECT_EQ(MessageBoxLog().front().caption, "MIL-HDBK-217EN1");

  std::uint8_t want[kBlockSize];
  // The expected block starts from the fill byte, so bytes that belong to no field have to come
  // through the edit unchanged.
  std::memset(want, 0x5A, sizeof want);
  // Controls left empty are stored as not applicable, not as 0. The table marks all fields first,
  // and the four entered values are then set over those marks; in the reverse order the marks
  // would wipe them out.
  SetFieldsNotApplicable(*kSolidStateLaserWorkers.table, want);
  want[kSslType] = kRubyKrypton;
  want[kSslCooling] = kLiquid;
  bytes::put_f32(want, kSslPulseRate, 5.0f);
  bytes::put_f32(want, kSslArcLength, 2.0f);
  // Comparing the whole block also catches a value stored in the wrong field, which checks of the
  // four entered fields alone could miss.
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

}  // namespace
}  // namespace zenpr06
