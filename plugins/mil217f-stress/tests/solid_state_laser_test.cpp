// Solid-state lasers: the model against MIL-HDBK-217F 8.4 worked by hand for each rod and lamp,
// the refusals, the check's minimum energy of a xenon lamp, the view cells, and the dialog
// under a scripted user.
#include "plugins/mil217f-stress/solid_state_laser.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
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

// Lists as stored (1-based).
constexpr std::uint8_t kNdXenon = 1, kNdKrypton = 2, kRubyXenon = 3, kRubyKrypton = 4;
// Liquid cooling brings piCool to 0.1 and gas leaves it at 1; the cases show it multiplying the
// pump term of krypton lamps.
constexpr std::uint8_t kGas = 1, kLiquid = 2;
constexpr float kNA = FLT_MAX;

// The real values default to "not given", so a case lists only what its rod and lamp need.
// Initialisation is by position, and a skipped value in the middle has to be written as kNA.
struct Laser {
  std::uint8_t type, cooling, cleanliness, surfaces;
  float pulseRate, diameter = kNA, arc = kNA, energy = kNA, width = kNA, power = kNA, density = kNA;
};

Item SolidStateLaser(const Laser& l, std::uint8_t env) {
  // 17 is the family's number, the same that FindFamilyDialog takes in the dialog test.
  Item it(17);
  it.Environment(env);
  it.Choice(kSslType, l.type);
  it.Choice(kSslCooling, l.cooling);
  it.Choice(kSslCleanliness, l.cleanliness);
  // A plain count, not a list entry: 0 is valid and makes piOS 0, and a missing count is
  // kByteNotApplicable.
  it.Choice(kSslSurfaces, l.surfaces);
  const std::pair<std::size_t, float> reals[] = {
      {kSslPulseRate, l.pulseRate}, {kSslDiameter, l.diameter}, {kSslArcLength, l.arc},     {kSslEnergy, l.energy},
      {kSslPulseWidth, l.width},    {kSslInputPower, l.power},  {kSslEnergyDensity, l.density},
  };
  for (const auto& [off, v] : reals) it.Both(off, v);
  return it;
}

// Every case follows (media + 16.3 x piC x piOS + pump) x piE. The media term is 0 for the Nd:YAG
// rods, which need no energy density.
TEST(SolidStateLaser, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Laser laser;
    std::uint8_t env;
    bool onSubstrate;
    float media, pump, piE, piC, piCool, piOS, lambdaP;
  };
  const Case cases[] = {
      // 30 / (5 x 3 x sqrt(100)) = 0.2; 0.2^8.58 = 1.006555e-6; pump = 3600 x 10 x 1 x 2000 x that
      // = 72.4719; (16.3 x 1 x 2 + 72.4719) x 0.3
      {"Nd:YAG, xenon, GB", {kNdXenon, kGas, 1, 2, 10, 5, 3, 30, 100}, 1, false, 0, 72.4719f, 0.3f, 1, 1, 2, 31.5216f},
      // No pulse rate needed: pump = 625 x 0.1 x 10^(0.9 x 2 / 3) = 62.5 x 3.98107 = 248.817;
      // (16.3 x 30 x 1 + 248.817) x 4
      {"Nd:YAG, krypton, liquid, AIC", {kNdKrypton, kLiquid, 2, 1, 0, kNA, 3, kNA, kNA, 2}, 12, false, 0, 248.817f,
       4.0f, 30, 0.1f, 1, 2951.27f},
      {"the same on a substrate", {kNdKrypton, kLiquid, 2, 1, 0, kNA, 3, kNA, kNA, 2}, 12, true, 0, 248.817f, 1.0f, 30,
       0.1f, 1, 737.817f},
      // media = 156600 x 2 x 0.5^2.52 = 313200 x 0.174343 = 54604.2; 30 / (6 x 1 x 10) = 0.5,
      // pump = 3600 x 2 x 2000 x 0.5^8.58 = 14.4e6 x 0.00261314 = 37629.2;
      // (16.3 x 60 x 3 + 54604.2 + 37629.2) x 4
      {"ruby, xenon, NU", {kRubyXenon, kGas, 3, 3, 2, 6, 1, 30, 100, kNA, 0.5f}, 8, false, 54604.2f, 37629.2f, 4.0f,
       60, 1, 3, 380669.7f},
      // media = 156600 x 20 x 0.1^2.52 = 3132000 x 0.00301995 = 9458.49; pump = 625 x 10^(0.9 x 1 / 0.9)
      // = 6250; no surfaces: (9458.49 + 6250) x 0.1
      {"ruby, krypton at 20 pps, SF", {kRubyKrypton, kGas, 3, 0, 20, kNA, 0.9f, kNA, kNA, 1, 0.1f}, 22, false,
       9458.49f, 6250.0f, 0.1f, 60, 1, 0, 1570.85f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = SolidStateLaser(c.laser, c.env);
    // Only piE changes, from 4 to 1, so the rate falls to a quarter: 2951.27 / 4 = 737.817.
    if (c.onSubstrate) it.OnSubstrate();
    ASSERT_EQ(CalcItemSolidStateLaser(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // Where the expected media rate is 0 the tolerance is 0 too, so these rods must give exactly
    // 0.
    EXPECT_NEAR(it.F(kSslLambdaMedia), c.media, c.media * 1e-5f);
    EXPECT_NEAR(it.F(kSslLambdaPump), c.pump, c.pump * 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kSslPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kSslPiC), c.piC);
    EXPECT_FLOAT_EQ(it.F(kSslPiCool), c.piCool);
    EXPECT_FLOAT_EQ(it.F(kSslPiOS), c.piOS);
    EXPECT_NEAR(it.F(kSslLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    EXPECT_EQ(it.Rate(), it.F(kSslLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(SolidStateLaser, Refusals) {
  // Three lasers that calculate as they stand, taken from the model cases. Each refusal spoils a
  // single input, so its message can have only one cause.
  const Laser ndXenon = {kNdXenon, kGas, 1, 2, 10, 5, 3, 30, 100};
  const Laser krypton = {kNdKrypton, kLiquid, 2, 1, 0, kNA, 3, kNA, kNA, 2};
  const Laser ruby = {kRubyKrypton, kGas, 3, 0, 20, kNA, 0.9f, kNA, kNA, 1, 0.1f};
  // Takes the laser by value, so a change stays in the copy and the three bases remain valid for
  // the next case.
  const auto with = [](Laser l, auto change) {
    change(l);
    return l;
  };
  struct Case {
    const char* name;
    Laser laser;
    std::uint8_t env;
    const char* messages;
  };
  // The pulse rate is tested only where the model uses it: the Nd:YAG krypton laser calculates at
  // 0 pps above. Code 27 is a known environment without a factor here, 28 is no environment at
  // all, hence two messages.
  const Case cases[] = {
      {"xenon at 0 pps", with(ndXenon, [](Laser& l) { l.pulseRate = 0; }), 1, " Pulse rate range from 1 and 20 pps\n"},
      {"ruby krypton at 20.5 pps", with(ruby, [](Laser& l) { l.pulseRate = 20.5f; }), 1,
       " Pulse rate range from 1 and 20 pps\n"},
      {"CL", ndXenon, 27, " Not applicable for this environment\n"},
      {"environment 28", ndXenon, 28, " Illegal environment code 28\n"},
      {"no type", with(ndXenon, [](Laser& l) { l.type = 0; }), 1, " Type not defined\n"},
      {"no surface count", with(ndXenon, [](Laser& l) { l.surfaces = kByteNotApplicable; }), 1,
       " # of active optical surfaces not defined\n"},
      {"no cleanliness", with(ndXenon, [](Laser& l) { l.cleanliness = 0; }), 1, " Cleanliness factor not defined\n"},
      {"no cooling", with(krypton, [](Laser& l) { l.cooling = 0; }), 1, " Cooling media not defined\n"},
      {"xenon without energy", with(ndXenon, [](Laser& l) { l.energy = kNA; }), 1, " Energy pulse not defined\n"},
      {"xenon, diameter 0", with(ndXenon, [](Laser& l) { l.diameter = 0; }), 1, " SIZE diam = 0\n"},
      {"xenon, pulse width 0", with(ndXenon, [](Laser& l) { l.width = 0; }), 1, " Pulse width = 0\n"},
      {"krypton, arc 0", with(krypton, [](Laser& l) { l.arc = 0; }), 1, " SIZE arc = 0\n"},
      {"ruby without density", with(ruby, [](Laser& l) { l.density = kNA; }), 1, " Energy density not defined\n"},
      {"ruby, negative density", with(ruby, [](Laser& l) { l.density = -0.1f; }), 1, " Energy density not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = SolidStateLaser(c.laser, c.env);
    // A value no calculation could give, so the check below shows that a refusal leaves the old
    // rate alone.
    it.Rate(-1.0f);
    EXPECT_EQ(CalcItemSolidStateLaser(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -1.0f);
    // The factors do not keep old or half-finished values on a refusal: every four-byte slot is 0.
    for (std::size_t off = 0; off < kSslFactorBytes; off += 4) EXPECT_EQ(it.F(off), 0.0f) << off;
  }
}

// A xenon lamp's energy per pulse below 30 J is raised to 30 J in the resolved block.
TEST(SolidStateLaser, CheckRaisesTheXenonLampsEnergy) {
  struct Case {
    std::uint8_t type;
    float energy, resolved;
  };
  // Only xenon lamps have the minimum. 45 J is above it and stays, and an undefined energy is not
  // raised either, so the calculation can still report it missing.
  const Case cases[] = {{kNdXenon, 10, 30},   {kRubyXenon, 10, 30}, {kNdKrypton, 10, 10},
                        {kRubyKrypton, 10, 10}, {kNdXenon, 45, 45},  {kNdXenon, kNA, kNA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Item it = SolidStateLaser({c.type, kGas, 1, 1, 10, 5, 3, c.energy, 100}, 1);
    // The raise is silent: the check returns RC_DONE without a message.
    EXPECT_EQ(CheckItemSolidStateLaser(&it.msg, it.rec.data()), RC_DONE);
    EXPECT_EQ(it.Rf(kSslEnergy), c.resolved);
    // The user's own 10 J stays in the entered block; only the resolved copy changes.
    EXPECT_EQ(it.F(kSslEnergy), c.energy);
    EXPECT_EQ(it.R()[kSslType], c.type);
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(SolidStateLaser, Columns) {
  std::int16_t count = 0, columns[16] = {};
  EXPECT_EQ(GetViewFieldsSolidStateLaser(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count),
            (std::vector<std::int16_t>{1, 3, 5, 9, 10, 11, 8, 4, 6, 7, 2}));
  EXPECT_EQ(GetViewFieldsSolidStateLaser(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 3, 4, 6, 5, 2}));

  struct Title {
    std::uint8_t mode;
    std::int16_t column, width;
    const char* title;
  };
  // Titles of several lines are run together, each line padded to the width: " Clean-  liness
  // factor " is three lines of 8.
  for (const Title& t : {Title{MODE_ITEM, 1, 20, "        Type        "},
                         Title{MODE_ITEM, 3, 8, " Clean-  liness  factor "},
                         Title{MODE_ITEM, 9, 7, " Pulse  width  (\346sec)"},
                         Title{MODE_ITEM, 10, 10, " POWER     input     avrg(kW) "},
                         Title{MODE_RESULTS, 4, 8, "  PI  c "}, Title{MODE_RESULTS, 5, 7, "PI cool"}}) {
    std::int16_t width = 0;
    char title[64] = {};
    EXPECT_EQ(GetFieldLengthSolidStateLaser(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    EXPECT_EQ(GetFieldTitleSolidStateLaser(t.mode, title, 1, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }

  // All inputs are given, even those a krypton lamp does not use, so that each column has a value
  // to format.
  Item it = SolidStateLaser({kNdKrypton, kLiquid, 1, 3, 2, 6, 3, 30, 100, 2, 0.5f}, 12);
  const std::array<const char*, 11> input = {
      " Nd:Yag rod Krypton ", " Liquid ", " mainte ", " 3       ", " 2.000 ", " 6.00 ",
      " 3.00 ",               " 30.000 ", " 100.00",  "    2.000 ", "  0.500 ",
  };
  // Columns count from 1 and the array from 0. The input cells are read before the calculation,
  // which writes its factors over the entered block.
  for (std::int16_t col = 1; col <= 11; ++col)
    EXPECT_EQ(it.Cell(GetFieldSolidStateLaser, MODE_ITEM, col), input[col - 1u]) << col;
  ASSERT_EQ(CalcItemSolidStateLaser(it.rec.data(), &it.msg), RC_DONE);
  // The results view reads the result block, so this has to come between the calculation and the
  // cells.
  it.MoveFactorsToResults();
  // 0, 248.817, 4.0, 1, 0.1, 3
  const std::array<const char*, 6> results = {"    0.000 ", "  248.817 ", " 4.00 ", "  1.000 ", "  0.10 ", " 3.00 "};
  for (std::int16_t col = 1; col <= 6; ++col)
    EXPECT_EQ(it.Cell(GetFieldSolidStateLaser, MODE_RESULTS, col), results[col - 1u]) << col;
  EXPECT_EQ(it.Cell(GetFieldSolidStateLaser, MODE_ITEM, 12).substr(0, 4), "####");  // unknown: untouched
}

// A new block: the template's lists; nothing but the Type until one is chosen; OK stores the
// eleven fields, and the check's raise stays in the resolved copy.
TEST(SolidStateLaser, DialogWaitsForItsType) {
  // Everything except the Type itself, which must stay enabled or the user could never get past
  // the empty choice.
  constexpr int kParameters[] = {IDC_SSL_CLEANLINESS, IDC_SSL_COOLING,    IDC_SSL_INPUT_POWER, IDC_SSL_ENERGY_DENSITY,
                                 IDC_SSL_ENERGY,      IDC_SSL_SURFACES,   IDC_SSL_PULSE_RATE,  IDC_SSL_PULSE_WIDTH,
                                 IDC_SSL_ARC_LENGTH,  IDC_SSL_DIAMETER};
  const auto expectEnabled = [&](HWND d, bool enabled) {
    for (int id : kParameters) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
    EXPECT_TRUE(framework::testing::Enabled(d, IDC_TYPE));
  };
  // The second argument fills the block with 0x5A, so bytes that the dialog did not write can be
  // recognised at the end.
  Item it(17, 0x5A);
  // The dialog works on this record while the item keeps its original, against which the last line
  // compares.
  auto rec = it.EditRecord();

  ui::ScriptedUi ui;
  // The steps are recorded here and carried out in this order when EditItem opens the dialog.
  ui.Dialog(kSolidStateLaserTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "LASERS,SOLID STATE  MIL-HDBK-217FN2");
        EXPECT_EQ(Count(d, IDC_TYPE), 5);
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "Nd:Yag rod Xenon  ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 4), "Ruby rod Krypton");
        EXPECT_EQ(Count(d, IDC_SSL_COOLING), 3);
        EXPECT_EQ(Entry(d, IDC_SSL_COOLING, 1), "GAS");
        EXPECT_EQ(Count(d, IDC_SSL_CLEANLINESS), 4);
        EXPECT_EQ(Entry(d, IDC_SSL_CLEANLINESS, 2), "minimal maintenance,repair,optical trai");
        expectEnabled(d, false);
      })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Select(IDC_TYPE, kRubyXenon)
      .Inspect([&](HWND d) { expectEnabled(d, true); })
      .Select(IDC_SSL_COOLING, kLiquid)
      .Select(IDC_SSL_CLEANLINESS, 3)
      .Type(IDC_SSL_SURFACES, "4")
      .Type(IDC_SSL_PULSE_RATE, "5")
      .Type(IDC_SSL_ENERGY, "10")
      .Type(IDC_SSL_DIAMETER, "6")
      .Type(IDC_SSL_ARC_LENGTH, "2.5")
      .Type(IDC_SSL_PULSE_WIDTH, "150")
      .Type(IDC_SSL_ENERGY_DENSITY, "0.25")
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(17), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  // Mismatches between script and dialog are collected, not thrown, so they go unnoticed unless
  // this is read.
  EXPECT_EQ(ui.Failures(), "");
  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(e[kSslType], kRubyXenon);
  EXPECT_EQ(e[kSslCooling], kLiquid);
  EXPECT_EQ(e[kSslCleanliness], 3);
  EXPECT_EQ(e[kSslSurfaces], 4);
  // The energy stays at the 10 J typed, although the check raises a xenon lamp to 30 J. The input
  // power was never typed and keeps the marker.
  const std::pair<std::size_t, float> reals[] = {{kSslPulseRate, 5},   {kSslEnergy, 10},         {kSslDiameter, 6},
                                                 {kSslArcLength, 2.5f}, {kSslPulseWidth, 150},   {kSslEnergyDensity, 0.25f},
                                                 {kSslInputPower, kNA}, {34, kNA}};
  for (const auto& [off, v] : reals) EXPECT_EQ(bytes::get_f32(e, off), v) << off;
  EXPECT_EQ(e[5], kByteNotApplicable);
  // The float at 34 ends at byte 37, so this is the first byte behind the fields and must still
  // hold the filling.
  EXPECT_EQ(e[38], 0x5A);
  EXPECT_EQ(std::memcmp(rec.data() + kItemResolved, it.R(), kBlockSize), 0);  // the check ran on the dialog's copy
}

}  // namespace
}  // namespace zenpr20
