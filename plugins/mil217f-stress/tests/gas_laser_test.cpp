// Gas lasers: the model against MIL-HDBK-217F 8.1 to 8.3 worked by hand, the CO2 lasers'
// limits and the other refusals, the view cells, and the dialog under a scripted user.
#include "plugins/mil217f-stress/gas_laser.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <vector>

#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Types as stored (1-based).
constexpr std::uint8_t kHeNe = 1, kHeCd = 2, kArgon = 3, kSealed = 4, kFlowing = 5;
// Marks a number that was not entered: the cells and the dialog show it as "---", and a new block
// starts with it.
constexpr float kNA = FLT_MAX;

// The tables fill this by position, so the member order matters: {kSealed, 1, 2, kNA, 0, 0, 10} is
// GB, 2 surfaces, no power, 0 % overfill, 0 % ballast and 10 mA. Values left out count as not
// entered.
struct Laser {
  std::uint8_t type, env;
  std::uint8_t surfaces = kByteNotApplicable;
  float power = kNA, overfill = kNA, ballast = kNA, current = kNA;
  bool onSubstrate = false;
};

// Builds a family 16 record from the description, passing on values that are out of range too, so
// that the refusals can use it.
Item GasLaser(const Laser& l) {
  Item it(16);
  it.Environment(l.env);
  it.Choice(kGasType, l.type);
  it.Choice(kGasSurfaces, l.surfaces);
  it.Both(kGasBeamPower, l.power);
  it.Both(kGasOverfill, l.overfill);
  it.Both(kGasBallast, l.ballast);
  it.Both(kGasCurrent, l.current);
  if (l.onSubstrate) it.OnSubstrate();
  return it;
}

// The type selects the formula. He/Ne, He/Cd and argon give (media + coupling) x piE, sealed CO2
// gives (media x piO x piB + 10 x piOS) x piE, and flowing CO2 gives coupling x piE x piOS. A
// factor outside the chosen formula is expected as 0, and so is the coupling of a sealed laser,
// whose surface term shows up in the rate alone.
TEST(GasLaser, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Laser laser;
    float media, coupling, piE, piO, piB, piOS, lambdaP;
  };
  // Surfaces 0 and "---" differ: 0 removes the surface term, which leaves a flowing laser with
  // rate 0, while "---" counts as one surface. The rows at 10 and 150 mA, 50 % overfill, 200 %
  // ballast, 0.01 and 1 kW show that the limits themselves are accepted.
  const Case cases[] = {
      {"He/Ne, GB", {kHeNe, 1}, 84, 0, 0.3f, 0, 0, 0, 25.2f},                   // 84 x 0.3
      {"He/Cd, ARW is column 9", {kHeCd, 11}, 228, 0, 5.0f, 0, 0, 0, 1140.0f},  // 228 x 5
      {"argon, AUF", {kArgon, 21}, 457, 6, 9.0f, 0, 0, 0, 4167.0f},             // (457 + 6) x 9
      {"argon on a substrate, AIF", {.type = kArgon, .env = 16, .onSubstrate = true}, 457, 6, 1.0f, 0, 0, 0, 463.0f},
      // 69 x 10 - 450 = 240; (240 x 1 x 0.33^0 + 10 x 2) x 0.3
      {"sealed at the low limits, GB", {kSealed, 1, 2, kNA, 0, 0, 10}, 240, 0, 0.3f, 1, 1, 2, 78.0f},
      // 69 x 100 - 450 = 6450; piO = 0.8, piB = 0.33^1; "---" surfaces count 1:
      // (6450 x 0.8 x 0.33 + 10) x 4
      {"sealed, NU", {kSealed, 8, kByteNotApplicable, kNA, 20, 100, 100}, 6450, 0, 4.0f, 0.8f, 0.33f, 1, 6851.2f},
      // 69 x 150 - 450 = 9900; piO = 0.5, piB = 0.33^2 = 0.1089; no surfaces: 9900 x 0.5 x 0.1089 x 4
      {"sealed at the high limits, GM", {kSealed, 4, 0, kNA, 50, 200, 150}, 9900, 0, 4.0f, 0.5f, 0.1089f, 0, 2156.22f},
      // 300 x 0.5 = 150; 150 x 0.1 x 3
      {"flowing, SF", {kFlowing, 22, 3, 0.5f}, 0, 150, 0.1f, 0, 0, 3, 45.0f},
      {"flowing at 0.01 kW, ML", {kFlowing, 26, 1, 0.01f}, 0, 3, 8.0f, 0, 0, 1, 24.0f},  // 3 x 8 x 1
      {"flowing at 1 kW, no surfaces", {kFlowing, 1, 0, 1.0f}, 0, 300, 0.3f, 0, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = GasLaser(c.laser);
    // The check takes the message pointer first and the calculation takes the record first. Both
    // must accept the same input without a message.
    EXPECT_EQ(CheckItemGasLaser(&it.msg, it.rec.data()), RC_DONE);
    ASSERT_EQ(CalcItemGasLaser(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kGasLambdaMedia), c.media);
    EXPECT_FLOAT_EQ(it.F(kGasLambdaCoupling), c.coupling);
    EXPECT_FLOAT_EQ(it.F(kGasPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kGasPiO), c.piO);
    EXPECT_FLOAT_EQ(it.F(kGasPiB), c.piB);
    EXPECT_FLOAT_EQ(it.F(kGasPiOS), c.piOS);
    // The tolerance scales with the rate, so for the flowing laser without surfaces it is 0 and
    // the rate must be exactly 0.
    EXPECT_NEAR(it.F(kGasLambdaP), c.lambdaP, c.lambdaP * 2e-6f);
    EXPECT_EQ(it.Rate(), it.F(kGasLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(GasLaser, Refusals) {
  struct Case {
    const char* name;
    Laser laser;
    const char* messages;
  };
  // Messages accumulate instead of stopping at the first: 151 mA with 60 % overfill reports the
  // current, then the overfill. A substrate does not lift the refusal of CL, although it replaces
  // piE elsewhere. A current that was not entered falls under the range message, as it lies above
  // 150.
  const Case cases[] = {
      {"He/Ne in CL", {kHeNe, 27}, " Not applicable in this environment\n"},
      {"He/Ne in CL on a substrate", {.type = kHeNe, .env = 27, .onSubstrate = true},
       " Not applicable in this environment\n"},
      {"sealed at 151 mA and 60 %", {kSealed, 1, 1, kNA, 60, 0, 151},
       " Current value must be between 10 and 150 ma \n Overfill percent may not exceed 50% \n"},
      {"sealed below 10 mA", {kSealed, 1, 1, kNA, 0, 0, 9.5f}, " Current value must be between 10 and 150 ma \n"},
      {"sealed without a current", {kSealed, 1, 1, kNA, 0, 0, kNA}, " Current value must be between 10 and 150 ma \n"},
      {"sealed at 201 % ballast", {kSealed, 1, 1, kNA, 0, 201, 10},
       " Percent of ballast volumetric increase may not exceed 200%\n"},
      {"sealed, overfill no number", {kSealed, 1, 1, kNA, -FLT_MAX, 0, 10}, " % CO2 overfill not defined\n"},
      {"flowing at 1.5 kW", {kFlowing, 1, 1, 1.5f}, " Beam average power output must be between 0.01 and 1 kW\n"},
      {"flowing at 0.009 kW", {kFlowing, 1, 1, 0.009f}, " Beam average power output must be between 0.01 and 1 kW\n"},
      {"no type", {0, 1}, " Wrong type of laser \n"},
      {"type 6", {6, 1}, " Wrong type of laser \n"},
      {"environment 0", {kHeNe, 0}, " Illegal environment code 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = GasLaser(c.laser);
    // No calculation gives a negative rate, so finding -1 afterwards proves that a refusal leaves
    // the old rate in place.
    it.Rate(-1.0f);
    EXPECT_EQ(CalcItemGasLaser(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -1.0f);
    // The factors, unlike the rate, are cleared on a refusal. The step of 4 is the size of one
    // float.
    for (std::size_t off = 0; off < kGasFactorBytes; off += 4) EXPECT_EQ(it.F(off), 0.0f) << off;
  }
}

TEST(GasLaser, Columns) {
  std::int16_t count = 0, columns[16] = {};
  EXPECT_EQ(GetViewFieldsGasLaser(MODE_GLOBAL, &count, columns), 0);
  // The count returned by the call limits the comparison, so the unused rest of the 16 entries
  // plays no part. In the input view the sealed laser's three numbers come before the surfaces and
  // the beam power.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 4, 5, 6, 2, 3}));
  EXPECT_EQ(GetViewFieldsGasLaser(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));

  struct Title {
    std::uint8_t mode;
    std::int16_t column, width;
    const char* title;
  };
  // A title of several rows comes back as one string, each row padded to the column's width:
  // column 2 has three rows of 18, 54 characters in all. The Type title has a single row and stays
  // at 16, although 3 is passed for it as well.
  for (const Title& t : {Title{MODE_ITEM, 1, 16, "     Type       "},
                         Title{MODE_ITEM, 2, 18, " # active optical  surfaces          (all CO2)        "},
                         Title{MODE_ITEM, 4, 12, " % CO2       overfill    (CO2 seal) "},
                         Title{MODE_RESULTS, 2, 12, " L coupling "}, Title{MODE_RESULTS, 6, 6, "PI  os"}}) {
    std::int16_t width = 0;
    char title[64] = {};
    EXPECT_EQ(GetFieldLengthGasLaser(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    EXPECT_EQ(GetFieldTitleGasLaser(t.mode, title, 3, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }

  Item it = GasLaser({kSealed, 8, kByteNotApplicable, kNA, 20, 100, 100});
  // Texts and list values stand at the left, numbers at the right with three decimals. The
  // surfaces and the beam power were not entered and print as dashes.
  const std::array<const char*, 6> input = {" CO2 sealed     ", " ---              ", "              --- ",
                                            "     20.000 ", "    100.000 ", "          100.000 "};
  for (std::int16_t col = 1; col <= 6; ++col) EXPECT_EQ(it.Cell(GetFieldGasLaser, MODE_ITEM, col), input[col - 1u]);
  ASSERT_EQ(CalcItemGasLaser(it.rec.data(), &it.msg), RC_DONE);
  // The result cells are read after this move; the calculation itself leaves the factors elsewhere
  // in the record.
  it.MoveFactorsToResults();
  // 6450, 0, 4.0, 0.8 (3 decimals cut to the width's 2), 0.33, 1
  const std::array<const char*, 6> results = {" 6450.000 ", "      0.000 ", " 4.00 ", " 0.80 ", " 0.33 ", " 1.00 "};
  // Column numbers start at 1 and the array at 0, hence the offset. The last cell shows 1.00
  // because surfaces left at "---" were calculated as one.
  for (std::int16_t col = 1; col <= 6; ++col) EXPECT_EQ(it.Cell(GetFieldGasLaser, MODE_RESULTS, col), results[col - 1u]);
  EXPECT_EQ(it.Cell(GetFieldGasLaser, MODE_RESULTS, 7).substr(0, 4), "####");  // unknown: untouched
}

// A new block: the template's list; nothing but the Type until one is chosen; "---" asks for
// it again; OK stores the six fields.
TEST(GasLaser, DialogWaitsForItsType) {
  constexpr int kParameters[] = {IDC_GAS_SURFACES, IDC_GAS_BEAM_POWER, IDC_GAS_BALLAST, IDC_GAS_OVERFILL,
                                 IDC_GAS_CURRENT};
  // The Type list must stay enabled in both states, or the user could not choose a type to release
  // the other fields.
  const auto expectEnabled = [&](HWND d, bool enabled) {
    for (int id : kParameters) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
    EXPECT_TRUE(framework::testing::Enabled(d, IDC_TYPE));
  };
  // The fill 0x5A makes bytes that the dialog does not write recognisable afterwards.
  Item it(16, 0x5A);
  auto rec = it.EditRecord();

  ui::ScriptedUi ui;
  // Entry 0 is "---", so the list index equals the stored type. Going back to entry 0 raises the
  // message that the Answer step closes, and the parameters are disabled again. They are typed
  // only after the type is chosen anew. The beam power is never typed.
  ui.Dialog(kGasLaserTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "GAS LASERS  MIL-HDBK-217FN2");
        EXPECT_EQ(Count(d, IDC_TYPE), 6);
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "Helium|Neon");
        EXPECT_EQ(Entry(d, IDC_TYPE, 3), "Argon ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 5), "CO2 flowing");
        EXPECT_EQ(Text(d, IDC_GAS_CURRENT), "---");
        expectEnabled(d, false);
      })
      .Select(IDC_TYPE, kSealed)
      .Inspect([&](HWND d) { expectEnabled(d, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { expectEnabled(d, false); })
      .Select(IDC_TYPE, kSealed)
      .Type(IDC_GAS_CURRENT, "100")
      .Type(IDC_GAS_OVERFILL, "20")
      .Type(IDC_GAS_BALLAST, "150")
      .Type(IDC_GAS_SURFACES, "2")
      .Click(IDOK);
  // The script plays inside this call. Its own mismatches are collected in Failures, so IDOK alone
  // does not show that every step went through.
  ASSERT_EQ(EditItem(FindFamilyDialog(16), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  // The field offsets count from the start of the entered block, not from the start of the record.
  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(e[kGasType], kSealed);
  EXPECT_EQ(e[kGasSurfaces], 2);
  EXPECT_EQ(bytes::get_f32(e, kGasCurrent), 100.0f);
  EXPECT_EQ(bytes::get_f32(e, kGasOverfill), 20.0f);
  EXPECT_EQ(bytes::get_f32(e, kGasBallast), 150.0f);
  // The field was enabled but left alone, so OK stores the marker for a number not entered rather
  // than 0.
  EXPECT_EQ(bytes::get_f32(e, kGasBeamPower), FLT_MAX);
  // Bytes 0, 3 and 20 keep the new block's markers; the bytes behind the table stay.
  EXPECT_EQ(e[0], 0);
  // The marker depends on the field's kind: this byte holds kByteNotApplicable and the float at 20
  // holds FLT_MAX, while byte 0 is plain 0.
  EXPECT_EQ(e[3], kByteNotApplicable);
  EXPECT_EQ(bytes::get_f32(e, 20), FLT_MAX);
  EXPECT_EQ(e[24], 0x5A);
}

}  // namespace
}  // namespace zenpr20
