// 217E hybrid substrates: the multiplier and addend for the children against MIL-HDBK-217E N1
// worked by hand, both interconnection counts, the refusals, the view columns and the
// dialog under a scripted user.
#include "plugins/mil217e-stress/hybrid_substrate.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"
#include "plugins/mil217f-stress/tests/view_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using zenpr20::testing::Item;

// Choices as stored (1-based).
constexpr std::uint8_t kDigital = 1, kLinear = 2, kLinearDigital = 3;
constexpr std::uint8_t kQualS = 1, kQualB = 3, kQualD = 5;
constexpr std::uint8_t kBimetal = 1, kSingleMetal = 2;
constexpr std::uint8_t kLargest = 1, kNotLargest = 2;
constexpr std::uint8_t kUserDefined = 1, kCalculated = 2;
constexpr std::uint8_t kEnvGB = 1, kEnvNS = 7, kEnvCL = 27;
// FLT_MAX in a float field means that no value was entered. Refusals puts it into the substrate
// width and the seal length to show that it is caught before any arithmetic.
constexpr float NA = FLT_MAX;
// The matching marker for the 16-bit counts. A missing count is no error here: the calculation
// takes it as 0, as the film resistors of the third model case show.
constexpr std::uint16_t kNoCount = kWordNotApplicable;

// Input of one substrate. The defaults alone form an item that calculates, so a case names just
// the fields it changes and a refusal can be traced to them. With no counts set there are no
// resistors and no interconnections, which leaves density 0, piD 0.2 and an addend of 0.
struct Substrate {
  // Bonding may stay 0 while the count is user defined, because bimetal and single metal
  // connections are then counted apart. With kCalculated it picks the one rate that applies, and
  // the other lambda_I is expected to be 0.
  std::uint8_t function = kDigital, quality = kQualB, bonding = 0, substrate = kNotLargest, count = kUserDefined;
  std::uint16_t chips = 0, films = 0, leads = 0, bimetal = 0, single = 0;
  // The sides give an area of 1 x 0.5 = 0.5, to which the density formula adds 0.1. The seal sides
  // matter for kLargest, where lambda_S takes their perimeter 2 x (1 + 1) = 4.
  float length = 1, width = 0.5f, sealLength = 1, sealWidth = 1;
  // 25 C is the reference of the exponents: 1/298 - 1/298 is 0, so both interconnection rates keep
  // their base value 0.000174.
  float temperature = 25;
  std::uint8_t env = kEnvGB;
  // In the calculated count each child adds 2 interconnections, so 3 children add 6.
  std::int16_t children = 0;
};

Item Make(const Substrate& s) {
  Item it(32);
  it.Environment(s.env);
  it.Temperature(s.temperature);
  bytes::put_i16(it.rec.data(), kItemChildren, s.children);
  // 1 and 0 are neutral: they leave a child's rate as it is. Refusals relies on these start values
  // to show that a failed calculation does not touch them.
  bytes::put_f32(it.rec.data(), kItemMultiplier, 1.0f);  // CALC_ITEM's presets
  bytes::put_f32(it.rec.data(), kItemAddend, 0.0f);
  it.Choice(kHybFunction, s.function);
  it.Choice(kHybQuality, s.quality);
  it.Choice(kHybBonding, s.bonding);
  it.Choice(kHybSubstrate, s.substrate);
  it.Choice(kHybInterconnections, s.count);
  it.BothU16(kHybChipResistors, s.chips);
  it.BothU16(kHybFilmResistors, s.films);
  it.BothU16(kHybExternalLeads, s.leads);
  it.BothU16(kHybBimetal, s.bimetal);
  it.BothU16(kHybSingleMetal, s.single);
  it.Both(kHybSubstrateLength, s.length);
  it.Both(kHybSubstrateWidth, s.width);
  it.Both(kHybSealLength, s.sealLength);
  it.Both(kHybSealWidth, s.sealWidth);
  return it;
}

TEST(HybridSubstrate217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Substrate substrate;
    std::uint16_t ni;
    float lambdaR, lambdaI1, lambdaI2, lambdaS, piQ, piE, piF, piD, density, multiplier, addend;
  };
  // The expected multiplier is piQ x piD alone, in the first case 0.5 x 1.260660 = 0.6303301. piE
  // and piF enter the addend but not the multiplier; the second case makes this plain with 20 x
  // 2.424860 = 48.49719, although piE is 120 and piF 1.25.
  const Case cases[] = {
      // x = 0: lambda_I1 = lambda_I2 = 0.000174; NI = 30, I = 30 x 0.000174; density 30 / (0.5 + 0.1)
      // = 50, piD = 0.15 x 50^0.5 + 0.2 = 1.260660; addend = (0.0001 x 10 + 0.00522) x 0.5 x 0.2
      // x 1.0 x 1.260660.
      {"user defined, 10 bimetal and 20 single metal, 25 C, B, GB",
       {.chips = 4, .films = 6, .bimetal = 10, .single = 20},
       30, 0.0001f, 0.000174f, 0.000174f, 0, 0.5f, 0.2f, 1.0f, 1.260660f, 50, 0.6303301f, 7.841306e-4f},
      // NI = 2 x 4 + 14 = 22 of single metal; P = 4: lambda_S = 0.011 x 4 x (1 - e^-0.32) =
      // 0.01204944; 0 x 0 inches: density 22 / 0.1, piD = 0.15 x 220^0.5 + 0.2 = 2.424860;
      // addend = (0.0001 x 4 + 0.01204944 + 22 x 0.000174) x 20 x 120 x 1.25 x 2.424860.
      {"calculated, single metal, largest 1 x 1 seal, D, CL, linear",
       {.function = kLinear, .quality = kQualD, .bonding = kSingleMetal, .substrate = kLargest, .count = kCalculated,
        .chips = 4, .leads = 14, .length = 0, .width = 0, .env = kEnvCL},
       22, 0.0001f, 0, 0.000174f, 0.01204944f, 20, 120, 1.25f, 2.424860f, 220, 48.49719f, 118.4115f},
      // 100 C: lambda_R 0.0002; x = 1/373 - 1/298 = -0.000674740, lambda_I1 = 0.000174 x
      // e^(5075 x 0.000674740) = 0.005342017; NI = 2 x 2 + 10 + 2 x 3 children = 20 (the film
      // resistors not given count 0); density 20 / 2.1, piD = 0.662910; addend = (0.0002 x 2 +
      // 20 x 0.005342017) x 0.25 x 1.7 x 1.25 x 0.662910.
      {"calculated, bimetal, 3 children, 100 C, S, NS, linear-digital",
       {.function = kLinearDigital, .quality = kQualS, .bonding = kBimetal, .count = kCalculated, .chips = 2,
        .films = kNoCount, .leads = 10, .length = 2, .width = 1, .temperature = 100, .env = kEnvNS, .children = 3},
       20, 0.0002f, 0.005342017f, 0, 0, 0.25f, 1.7f, 1.25f, 0.6629100f, 9.523810f, 0.1657275f, 0.03776693f},
      // x = 1/423 - 1/298 = -0.000991639: lambda_I1 = 0.000174 x e^(5075 x 0.000991639) =
      // 0.02667870, lambda_I2 (4056) = 0.009712229; no interconnections: density 0, piD 0.2.
      {"150 C is the last resistor rate", {.temperature = 150}, 0, 0.0003f, 0.02667870f, 0.009712229f, 0, 0.5f, 0.2f,
       1.0f, 0.2f, 0, 0.1f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.substrate);
    // Wipes the inputs in the entered block before the call. Right results then prove that the
    // calculation reads its inputs from the resolved block, and the pattern left behind the
    // factors would show a write past their end.
    std::memset(it.E(), 0xAB, kBlockSize);
    // A value that no calculation could yield, so that a write to the failure rate cannot go
    // unnoticed.
    it.Rate(-7.0f);
    ASSERT_EQ(CalcItemHybridSubstrate(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    // NI is stored as a 16-bit word, so it is compared exactly and apart from the float factors.
    EXPECT_EQ(bytes::get_u16(it.E(), kHybNi), c.ni);
    const std::pair<std::size_t, float> factors[] = {
        {kHybLambdaR, c.lambdaR}, {kHybLambdaI1, c.lambdaI1}, {kHybLambdaI2, c.lambdaI2},
        {kHybLambdaS, c.lambdaS}, {kHybPiQ, c.piQ},           {kHybPiE, c.piE},
        {kHybPiF, c.piF},         {kHybPiD, c.piD},           {kHybDensity, c.density},
        {kHybMultiplier, c.multiplier}, {kHybAddend, c.addend},
    };
    // The tolerance is relative, to fit factors from 1e-4 up to 220. Where 0 is wanted the
    // tolerance is 0 too, so an interconnection or seal rate that does not apply must be exactly
    // 0.
    for (const auto& [off, want] : factors) EXPECT_NEAR(it.F(off), want, want * 2e-5f) << "factor at " << off;
    // The record and the factor block must hold the very same float, so these two are compared
    // without a tolerance.
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemMultiplier), it.F(kHybMultiplier));
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemAddend), it.F(kHybAddend));
    EXPECT_EQ(it.Rate(), -7.0f);  // no failure rate of its own
    EXPECT_EQ(it.E()[kHybFactorBytes], 0xAB);
  }
}

// Each refusal: its message, result 1, the children's multiplier and addend left at CALC_ITEM's
// presets.
TEST(HybridSubstrate217E, Refusals) {
  struct Case {
    const char* name;
    Substrate substrate;
    const char* message;
  };
  // Each row spoils one input of a substrate that otherwise calculates; the seal row also needs
  // kLargest, since the seal is not used without it. 150.5 lies just above the last accepted 150
  // C. A side of 0 passes, as the 0 x 0 case in ModelWorkedByHand shows, but a negative one is
  // treated as not defined.
  const Case cases[] = {
      {"above 150 C", {.temperature = 150.5f}, " temperature overstress\n"},
      // Mends: an unset list or a marker has no table entry and enters no arithmetic.
      {"no quality", {.quality = 0}, " Quality not defined\n"},
      {"no function", {.function = 0}, " Function not defined\n"},
      {"environment 0", {.env = 0}, " Illegal environment code 0\n"},
      {"largest substrate without a seal length", {.substrate = kLargest, .sealLength = NA},
       " Seal length not defined\n"},
      {"no substrate width", {.width = NA}, " Substrate   width not defined\n"},
      {"a negative area", {.length = -1}, " Substrate length not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.substrate);
    // The pairs ask for 0 in the factor block's multiplier and addend. The record's own pair is
    // separate and must still hold 1 and 0, which the next two lines check.
    zenpr20::testing::ExpectRefusedAt(CalcItemHybridSubstrate, it, c.message, kHybFactorBytes,
                                      {{kHybMultiplier, 0.0f}, {kHybAddend, 0.0f}});
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemMultiplier), 1.0f);
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemAddend), 0.0f);
  }
  // Either of these two gaps makes the calculation refuse the item, yet the check passes it. The
  // calculation must therefore test its inputs itself and cannot count on an earlier check.
  Item it = Make({.function = 0, .quality = 0});
  EXPECT_EQ(CheckItemHybridSubstrate(&it.msg, it.rec.data()), RC_DONE);  // the check checks nothing
  EXPECT_EQ(it.Messages(), "");
}

TEST(HybridSubstrate217E, ViewColumns) {
  const framework::FamilyWorkers& w = kHybridSubstrateWorkers;
  // A global change lists the same twelve columns as the item view in another order: the
  // substrate's length and width, columns 9 and 10, come ahead of bonding, column 3.
  EXPECT_EQ(zenpr20::testing::ViewOrder(w, MODE_GLOBAL),
            (std::vector<std::int16_t>{1, 2, 4, 5, 9, 10, 3, 6, 7, 8, 11, 12}));
  EXPECT_EQ(zenpr20::testing::ViewOrder(w, MODE_RESULTS), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The number before each title is the column width. A two-line title is one string with each
  // line filled up to that width: " Circuit  function" has 18 characters for a width of 9.
  zenpr20::testing::ExpectColumnTitles(w, {
      {MODE_ITEM, 1, 9, " Circuit  function"},
      {MODE_ITEM, 8, 14, "single met In-terconnections"},
      {MODE_ITEM, 12, 10, "  width   Seal(inch)"},
      {MODE_RESULTS, 1, 6, "  Ni  "},
      {MODE_RESULTS, 10, 9, " Density "},
  });

  // Bonding stays unset and must show as "---". The count is user defined by default, so Ni below
  // is 10 + 20 = 30, and the 4 chip resistors and 14 leads add nothing to it.
  Item it = Make({.chips = 4, .films = 6, .leads = 14, .bimetal = 10, .single = 20});
  zenpr20::testing::ExpectCells(w, it, MODE_ITEM,
                                {" Digital ", " B    ", " ---     ", " 4    ", " 6    ", " 14     ", " 10        ",
                                 " 20           ", "   1.00    ", "  0.50     ", "   1.00   ", "  1.00    "});
  // The factors are written into the entered block and must be moved before the results view is
  // read. Density is 30 / (0.5 + 0.1) = 50. lambda_S is 0 for a substrate that is not the largest,
  // and a plain 0 keeps the fixed form.
  ASSERT_EQ(CalcItemHybridSubstrate(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  // The rates below 0.05 take the exponent form with one digit.
  zenpr20::testing::ExpectCells(w, it, MODE_RESULTS,
                                {" 30   ", " 1.0E-004 ", " 1.7E-004 ", " 1.7E-004 ", "    0.000 ", "  0.50 ",
                                 "   0.20 ", " 1.00 ", " 1.26 ", "    50.0 "});
  // The cells use short forms of their own, which differ from the list entries that the dialog
  // shows for the same choices.
  it.Choice(kHybFunction, kLinearDigital);
  it.Choice(kHybBonding, kSingleMetal);
  EXPECT_EQ(it.Cell(w.field, MODE_ITEM, 1), " Lin_Dig ");
  EXPECT_EQ(it.Cell(w.field, MODE_ITEM, 3), " Simetal ");
}

// The parameters wait for a Function, "---" asks for one again; OK writes the fourteen fields.
TEST(HybridSubstrate217E, Dialog) {
  // The test later demands exactly one message box, so entries left by earlier tests must go
  // first.
  ClearMessageBoxLog();
  auto rec = Item(32, 0x5A).EditRecord();  // bytes nobody may write hold 0x5A
  bytes::put_i16(rec.data(), kItemChildren, 2);
  // The thirteen controls that depend on the Function. IDC_TYPE is left out because it has to stay
  // enabled, or no Function could be chosen.
  constexpr int kParameters[] = {IDC_HYB_CHIP_RESISTORS, IDC_HYB_FILM_RESISTORS, IDC_HYB_INTERCONNECTIONS,
                                 IDC_HYB_SUBSTRATE_LENGTH, IDC_HYB_SUBSTRATE_WIDTH, IDC_HYB_SUBSTRATE,
                                 IDC_HYB_BONDING, IDC_HYB_EXTERNAL_LEADS, IDC_HYB_BIMETAL, IDC_HYB_SINGLE_METAL,
                                 IDC_HYB_SEAL_LENGTH, IDC_HYB_SEAL_WIDTH, IDC_HYB_QUALITY};
  const auto expectEnabled = [&](HWND d, bool enabled) {
    for (int id : kParameters) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
  };
  // The steps are laid down before the dialog exists and are played when EditItem opens it. The
  // order matters: the fields can be filled only after the last Select of IDC_TYPE has enabled
  // them.
  ui::ScriptedUi ui;
  ui.Dialog(kHybridSubstrateTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "Substrate Information   MIL-HDBK-217EN1");
        // Entry 0 is "---", followed by the three functions. The index of an entry is thus the
        // stored 1-based choice, and the same holds for the other lists.
        EXPECT_EQ(Count(d, IDC_TYPE), 4);
        EXPECT_EQ(Entry(d, IDC_TYPE, 3), "LINEAR-DIGITAL");
        EXPECT_EQ(Entry(d, IDC_HYB_INTERCONNECTIONS, 2), "Calculated");
        EXPECT_EQ(Entry(d, IDC_HYB_SUBSTRATE, 2), "Not Largest");
        EXPECT_EQ(Entry(d, IDC_HYB_BONDING, 2), "Single metal");
        // Indexes 0 to 5, with kQualD as the last.
        EXPECT_EQ(Count(d, IDC_HYB_QUALITY), 6);
        expectEnabled(d, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, kLinear)
      .Inspect([&](HWND d) { expectEnabled(d, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { expectEnabled(d, false); })
      .Select(IDC_TYPE, kDigital)
      .Type(IDC_HYB_CHIP_RESISTORS, "4")
      .Type(IDC_HYB_FILM_RESISTORS, "6")
      .Select(IDC_HYB_INTERCONNECTIONS, kCalculated)
      .Type(IDC_HYB_SUBSTRATE_LENGTH, "1")
      .Type(IDC_HYB_SUBSTRATE_WIDTH, "0.5")
      .Select(IDC_HYB_SUBSTRATE, kLargest)
      .Select(IDC_HYB_BONDING, kBimetal)
      .Type(IDC_HYB_EXTERNAL_LEADS, "14")
      .Type(IDC_HYB_BIMETAL, "10")
      .Type(IDC_HYB_SINGLE_METAL, "20")
      .Type(IDC_HYB_SEAL_LENGTH, "0.75")
      .Type(IDC_HYB_SEAL_WIDTH, "0.25")
      .Select(IDC_HYB_QUALITY, kQualD)
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(32), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  // The one box comes from choosing "---". The final OK must not raise another, since a Function
  // is set by then.
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].caption, "MIL-HDBK-217EN1");

  const std::uint8_t* e = rec.data() + kItemEntered;
  // The five lists lie at bytes 1 to 5 in the order function, quality, bonding, substrate and
  // interconnections, which is not the order in which the script fills them.
  const std::uint8_t lists[] = {0, kDigital, kQualD, kBimetal, kLargest, kCalculated};
  EXPECT_EQ(0, std::memcmp(e, lists, sizeof lists));
  const std::pair<std::size_t, std::uint16_t> counts[] = {{kHybChipResistors, 4}, {kHybFilmResistors, 6},
                                                           {kHybExternalLeads, 14}, {kHybBimetal, 10},
                                                           {kHybSingleMetal, 20}};
  for (const auto& [off, v] : counts) EXPECT_EQ(bytes::get_u16(e, off), v) << off;
  const std::pair<std::size_t, float> floats[] = {{kHybSubstrateLength, 1}, {kHybSubstrateWidth, 0.5f},
                                                  {kHybSealLength, 0.75f}, {kHybSealWidth, 0.25f}};
  // The typed numbers are exact in binary, so plain equality holds.
  for (const auto& [off, v] : floats) EXPECT_EQ(bytes::get_f32(e, off), v) << off;
  // The 6 bytes compared above, five words and four floats make 6 + 10 + 16 = 32 bytes, so 32 is
  // the first offset that the dialog must leave alone.
  EXPECT_EQ(e[32], 0x5A);  // behind the last field
}

}  // namespace
}  // namespace zenpr06
