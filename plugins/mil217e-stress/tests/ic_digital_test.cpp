// 217E digital microcircuits: the model against MIL-HDBK-217E N1 worked by hand, its
// refusals, the check's rules and messages, and the view cells.
#include "plugins/mil217e-stress/ic_digital.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <utility>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using framework::testing::Caption;
using framework::testing::Count;
using framework::testing::Enabled;
using framework::testing::Entry;
using zenpr20::testing::Item;

// Choices as stored (1-based).
constexpr std::uint8_t kLogic = 1, kPla = 4, kPal = 5, kMproc = 6;
constexpr std::uint8_t kTtl = 3, kHttl = 4, kNmos = 17, kCmosTech = 20, kLin = 24;
constexpr std::uint8_t kDipSwsPkg = 1, kDipNPkg = 8, kPinGridPkg = 7, kFlpackPkg = 9, kCansPkg = 10;
constexpr std::uint8_t kQualS = 1, kQualB = 3, kQualB2 = 5, kQualD = 6, kQualD1 = 7;
constexpr std::uint8_t kEnvGB = 1, kEnvGF = 3, kEnvNS = 7, kEnvAIC = 12, kEnvCL = 27;

// Input of one digital part, filled by position. Gates and bits have separate fields and separate
// ranges here, and the type decides which pair is used.
struct Part {
  std::uint8_t type, tech, package, quality, env;
  float ambient, deltaTjc, theta, power;
  std::uint16_t pins, bits, learning;
  std::uint32_t gates;
  std::uint8_t gateRange, bitRange;
  float vdd, vcc;
};

Item Digital(const Part& p) {
  Item it(3);
  it.Environment(p.env);
  it.Temperature(p.ambient);
  it.Choice(kIceType, p.type);
  it.Choice(kIceTechnology, p.tech);
  it.Choice(kIcePackage, p.package);
  it.Choice(kIceQuality, p.quality);
  it.Choice(kIceGateRange, p.gateRange);
  it.Choice(kIceBitRange, p.bitRange);
  // Writes the counts into the resolved and the entered block alike. Tests that need the two to
  // differ overwrite the resolved one afterwards.
  for (std::uint8_t* b : {it.R(), it.E()}) {
    bytes::put_u16(b, kIcePins, p.pins);
    bytes::put_u16(b, kIceBits, p.bits);
    bytes::put_u16(b, kIceLearning, p.learning);
    bytes::put_u32(b, kIceGates, p.gates);
  }
  it.Both(kIceDeltaTjc, p.deltaTjc);
  it.Both(kIceTheta, p.theta);
  it.Both(kIcePower, p.power);
  it.Both(kIceVccRecommended, p.vdd);
  it.Both(kIceVccActual, p.vcc);
  return it;
}

constexpr float NA = FLT_MAX;
// The missing-value markers depend on the width of the field: all ones for the 16-bit and the
// 32-bit counts, FLT_MAX for floats.
constexpr std::uint16_t kNoWord = 0xFFFF;
constexpr std::uint32_t kNoGates = 0xFFFFFFFF;

TEST(IcDigital217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    float piT, piV, c1, c2, piE, piQ, piL, lambdaP;
  };
  // All rows follow lambda_p = (piT x piV x C1 + piE x C2) x piQ x piL. The rise comes from Delta
  // Tjc, or from theta x P where Delta Tjc is unset, as in the third row with 20 x 0.5 = 10. C1
  // comes from a count in some rows and from a range in others.
  const Case cases[] = {
      // Tj 35: piT = 0.1 exp(-4635 (1/308 - 1/298)) = 0.165697; C2 = 0.00028 x 14^1.08;
      // lambda_p = 0.165697 x 0.02 + 0.38 x 0.0048415.
      {"TTL logic of 500 gates, GB",
       {kLogic, kTtl, kDipSwsPkg, kQualB, kEnvGB, 25, 10, NA, NA, 14, kNoWord, 1, 500, 0, 0, 5, 5},
       0.165697f, 1.0f, 0.02f, 0.0048415f, 0.38f, 1.0f, 1.0f, 0.0051537f},
      // Tj raised from 15 to 25: piT 0.1; D-1 takes the nonhermetic A (no effect at 25);
      // piV = 0.11 exp(0.168 x 15) = 1.367146; range 1001 to 3000: C1 0.04; C2 = 0.00028 x 16^1.08;
      // lambda_p = (0.1 x 1.367146 x 0.04 + 2.5 x 0.0055925) x 10 x 20.
      {"CMOS at Vdd 15 by gates range, GF, D-1",
       {kLogic, kCmosTech, kDipSwsPkg, kQualD1, kEnvGF, 10, 5, NA, NA, 16, kNoWord, 10, kNoGates, 3, 0, 15, 15},
       0.1f, 1.367146f, 0.04f, 0.0055925f, 2.5f, 20.0f, 10.0f, 3.889977f},
      // theta x P = 10 over 40: Tj 50, piT = 0.1 exp(-5794 (1/323 - 1/298)) = 0.450358; 16 bits C1 0.06.
      {"NMOS 16-bit microprocessor, AIC, S",
       {kMproc, kNmos, kPinGridPkg, kQualS, kEnvAIC, 40, NA, 20, 0.5f, 68, 16, 1, kNoGates, 0, 0, 5, 5},
       0.450358f, 1.0f, 0.06f, 0.026685f, 2.5f, 0.25f, 1.0f, 0.0234335f},
      // 600 gates of a PAL: C1 0.12; CANS: C2 = 0.00003 x 10^2.01; B-2: piQ 5.
      {"HTTL PAL in a can, NS, B-2",
       {kPal, kHttl, kCansPkg, kQualB2, kEnvNS, 25, 0, NA, NA, 10, kNoWord, 1, 600, 0, 0, 5, 5},
       0.1f, 1.0f, 0.12f, 0.0030699f, 4.0f, 5.0f, 1.0f, 0.1213976f},
      // Bits by range (up to 16): C1 0.06; Tj 100: piT = 0.1 exp(-7532 (1/373 - 1/298)) = 16.11182;
      // FLPACK: C2 = 0.00003 x 20^1.82; CL: piE 220; D in a hermetic package keeps the hermetic A.
      {"linear microprocessor by bits range, CL, D",
       {kMproc, kLin, kFlpackPkg, kQualD, kEnvCL, 25, 75, NA, NA, 20, kNoWord, 1, kNoGates, 0, 2, 5, 5},
       16.11182f, 1.0f, 0.06f, 0.0069984f, 220.0f, 10.0f, 1.0f, 25.06347f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Digital(c.part);
    ASSERT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // piT and piV are worked to six or seven digits and get the tighter tolerance. C2 and lambda_p
    // carry fewer digits, and the table factors must match as floats.
    EXPECT_NEAR(it.F(kIcePiT), c.piT, c.piT * 1e-5);
    EXPECT_NEAR(it.F(kIcePiV), c.piV, c.piV * 1e-5);
    EXPECT_FLOAT_EQ(it.F(kIceC1), c.c1);
    EXPECT_NEAR(it.F(kIceC2), c.c2, c.c2 * 1e-4);
    EXPECT_FLOAT_EQ(it.F(kIcePiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kIcePiQ), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kIcePiL), c.piL);
    // This slot is constant for digital parts, so it has no column in the table. The analog model
    // stores its K in the same place.
    EXPECT_FLOAT_EQ(it.F(kIceUnity), 1.0f);
    EXPECT_NEAR(it.F(kIceLambdaP), c.lambdaP, c.lambdaP * 1e-4);
    // The item's failure rate must be the very float stored as lambda_p, not a second calculation
    // of it.
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemFailureRate), it.F(kIceLambdaP));
  }
}

// Apart from its 50 gates this is the first part of ModelWorkedByHand in another package. That
// part has piT 0.165697 and C2 0.0048415, so the package changes both the temperature and the
// package term.
TEST(IcDigital217E, NonhermeticPackageTakesTheSecondActivationFactor) {
  // DIP N at Tj 35 with TTL: piT = 0.1 exp(-5214 (1/308 - 1/298)) = 0.176486.
  Item it = Digital({kLogic, kTtl, kDipNPkg, kQualB, kEnvGB, 25, 10, NA, NA, 14, kNoWord, 1, 50, 0, 0, 5, 5});
  ASSERT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_DONE);
  EXPECT_NEAR(it.F(kIcePiT), 0.176486f, 1e-5f);
  // C2 of a nonhermetic package: 0.0002 x 14^1.23.
  EXPECT_NEAR(it.F(kIceC2), 0.0051377f, 1e-6f);
}

TEST(IcDigital217E, Refusals) {
  // A part that calculates. The variants are copies with one condition spoiled, so the message can
  // be laid to that condition.
  const Part ok = {kLogic, kTtl, kDipSwsPkg, kQualB, kEnvGB, 25, 10, NA, NA, 14, kNoWord, 1, 500, 0, 0, 5, 5};
  struct Case {
    const char* name;
    Part part;
    std::int16_t result;
    std::string messages;
  };
  Part hot = ok, atLimit = ok, bits12 = ok, noPackage = ok, noQuality = ok, noRise = ok, noRange = ok, noLearning = ok,
       overvolted = ok, productOverflow = ok, manyGates = ok, manyPlaGates = ok, palPastRange = ok;
  // Tj is 25 + 150.1 = 175.1.
  hot.deltaTjc = 150.1f;
  // Tj is exactly 175. Only a value above the limit is refused.
  atLimit.deltaTjc = 150.0f;
  // The 500 gates of the base part are still set, but a microprocessor is judged by its bits and
  // the gates do not help it.
  bits12.type = kMproc, bits12.bits = 12;
  noPackage.package = 0;
  noQuality.quality = 0;
  // Theta alone gives no rise. P is unset in the base part, so the product theta x P cannot be
  // formed and Delta Tjc is reported as missing.
  noRise.deltaTjc = NA, noRise.theta = 20;
  // The gate range is 0 in the base part, so neither way to C1 is left.
  noRange.gates = kNoGates;
  noLearning.learning = kNoWord;
  // Here piV itself leaves the float range. The next variant keeps piV finite and overflows only
  // in the product, so both places need a test for it.
  overvolted.tech = kCmosTech, overvolted.vdd = 15, overvolted.vcc = 1e6f;
  // Tj 25, Vcc 520: piV = 0.11 exp(0.168 x 520) = 9.58e36 still a float, but 0.1 x piV x 0.02
  // x piL 1000 x piQ 20 = 3.8e38 is past the float's 3.4e38.
  productOverflow.tech = kCmosTech, productOverflow.vdd = 15, productOverflow.vcc = 520, productOverflow.deltaTjc = 0,
  productOverflow.learning = 1000, productOverflow.quality = kQualD1;
  // One gate above the last band. Together with the 30000 gates accepted further down this fixes
  // the bound from both sides.
  manyGates.gates = 30001;
  // PLA and PAL have a lower bound than logic: 5001 is refused here, although a logic part may go
  // up to 30000.
  manyPlaGates.type = kPla, manyPlaGates.gates = 5001;
  // The bound holds for a range as well. Choice 5 is the band 5001 to 10000, which lies wholly
  // above it.
  palPastRange.type = kPal, palPastRange.gates = kNoGates, palPastRange.gateRange = 5;
  const Case cases[] = {
      {"Tj 175.1", hot, RC_MESSAGES, " The component is overheated. Tj is greater than 175\n"},
      {"Tj 175 is accepted", atLimit, RC_DONE, ""},
      {"12 bits", bits12, RC_MESSAGES, " Number of bits can be up to 8\n"},
      {"no package: no word", noPackage, RC_MESSAGES, ""},
      {"no quality", noQuality, RC_MESSAGES, " Quality not defined\n"},
      {"theta without P", noRise, RC_MESSAGES, " Delta Tjc not defined\n"},
      {"no count and no range", noRange, RC_MESSAGES, " Range not defined\n"},
      {"no learning factor", noLearning, RC_MESSAGES, " Learning factor not defined\n"},
      {"piV beyond the float range", overvolted, RC_MESSAGES, " Vcc out of range\n"},
      {"lambda_p beyond the float range", productOverflow, RC_MESSAGES, " Vcc out of range\n"},
      {"logic above the table's 30000 gates", manyGates, RC_MESSAGES, " Number of gates may not exceed  30K\n"},
      {"PLA above the table's 5000 gates", manyPlaGates, RC_MESSAGES, " Number of gates may not exceed  5K\n"},
      {"PAL by range 5001 to 10000", palPastRange, RC_MESSAGES, " Number of gates may not exceed  5K\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Digital(c.part);
    // Refused and accepted parts need different checks. The refusal helper also asks for 0 in
    // lambda_p, so that no input byte left in that place can be read as a rate.
    if (c.result == RC_MESSAGES) {
      // The entered block's bytes never show as factors.
      zenpr20::testing::ExpectRefusedAt(CalcItemIcDigital, it, c.messages.c_str(), kIceFactorBytes,
                                        {{kIceLambdaP, 0.0f}});
      continue;
    }
    it.Rate(-1.0f);
    ASSERT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
  }
  // The tables' last bands hold their bounds: logic of 30000 gates C1 0.16, a PLA of 5000 0.24.
  Part most = ok, mostPla = ok;
  most.gates = 30000;
  mostPla.type = kPla, mostPla.gates = 5000;
  // The same pattern of a largest count gives a different C1 for each type, which shows that logic
  // and PLA use tables of their own.
  for (const auto& [part, c1] : {std::pair{most, 0.16f}, std::pair{mostPla, 0.24f}}) {
    Item it = Digital(part);
    ASSERT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_DONE);
    EXPECT_FLOAT_EQ(it.F(kIceC1), c1);
  }
}

TEST(IcDigital217E, CheckRules) {
  const Part ok = {kLogic, kTtl, kDipSwsPkg, kQualB, kEnvGB, 25, 10, NA, NA, 14, kNoWord, 1, 500, 0, 0, 5, 5};
  // The base part passes the check, so each message below comes from the one rule its variant
  // breaks.
  Part cans = ok, pla = ok, pal = ok, palInRange = ok, flpack = ok, logic = ok, logicAtMost = ok;
  logic.gates = 40000;
  // The check uses the same inclusive bound as the calculation: 30000 passes and 40000 does not.
  logicAtMost.gates = 30000;
  // 20 pins lie outside the 3 to 16 that a can may have.
  cans.package = kCansPkg, cans.pins = 20;
  // 24 is the highest pin count accepted for this package; the analog test shows 30 being refused.
  flpack.package = kFlpackPkg, flpack.pins = 24;
  pla.type = kPla, pla.gates = 6000;
  pal.type = kPal, pal.gates = kNoGates, pal.gateRange = 5;
  // Choice 4 is the band 3001 to 5000. It ends at the bound and is therefore accepted, while
  // choice 5 is not.
  palInRange.type = kPal, palInRange.gates = kNoGates, palInRange.gateRange = 4;
  struct Case {
    const char* name;
    Part part;
    std::int16_t result;
    std::string messages;
  };
  const Case cases[] = {
      {"CANS with 20 pins", cans, RC_MESSAGES, " Number of pins for this package must be from 3 to 16\n"},
      {"FLPACK with 24 pins", flpack, RC_DONE, ""},
      {"PLA of 6000 gates", pla, RC_MESSAGES, " Number of gates may not exceed  5K\n"},
      {"PAL by range 5001 to 10000", pal, RC_MESSAGES, " Number of gates may not exceed  5K\n"},
      {"PAL by range 3001 to 5000", palInRange, RC_DONE, ""},
      {"logic of 40000 gates", logic, RC_MESSAGES, " Number of gates may not exceed  30K\n"},
      {"logic of 30000 gates", logicAtMost, RC_DONE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Digital(c.part);
    EXPECT_EQ(CheckItemIcDigital(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
  }
  // What the check adjusts in the resolved block: the range entered wins over a library count,
  // an entered theta without Delta Tjc clears the resolved Delta Tjc, byte 5 is cleared.
  Part ranged = ok;
  ranged.gates = kNoGates, ranged.gateRange = 2, ranged.deltaTjc = NA, ranged.theta = 20;
  Item it = Digital(ranged);
  // These resolved values stand for what a library supplied. They are written after Digital, which
  // fills both blocks, so that the entered block still says "not entered" for the gates and Delta
  // Tjc.
  bytes::put_u32(it.R(), kIceGates, 700);
  bytes::put_f32(it.R(), kIceDeltaTjc, 12.0f);
  it.R()[kIceDeclared] = 9;
  ASSERT_EQ(CheckItemIcDigital(&it.msg, it.rec.data()), RC_DONE);
  // The library's 700 is replaced by the marker, which leaves the entered range to decide C1.
  EXPECT_EQ(bytes::get_u32(it.R(), kIceGates), kNoGates);
  // An entered theta asks for the rise from theta x P. A library Delta Tjc of 12 left in place
  // would stand against that entry.
  EXPECT_EQ(it.Rf(kIceDeltaTjc), FLT_MAX);
  EXPECT_EQ(it.R()[kIceDeclared], 0);
}

TEST(IcDigital217E, ViewCells) {
  // Delta Tjc is set together with theta and P, so the view has to choose between them. The bits
  // come from range 2, because the count itself is missing.
  Item it = Digital({kMproc, kCmosTech, kPinGridPkg, kQualB, kEnvGB, 25, 10, 20, 0.5f, 68, kNoWord, 1, kNoGates, 0, 2, 5, 5});
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_ITEM, 1), " mPROC   ");
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_ITEM, 2), " CMOS   ");
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_ITEM, 3), " PIN GRI ");
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_ITEM, 7), "  up to 16       ");
  // Delta Tjc entered: theta and P hidden, Tj = 25 + 10; a global change shows them.
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_ITEM, 10), "   --- ");
  // The column is calculated and not stored: it follows the ambient temperature and the rise.
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_ITEM, 13), "  35.0 ");
  // The global view must show the stored theta, since a global change edits it even where the item
  // view hides it.
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_GLOBAL, 10), "  20.0 ");
  std::int16_t count = 0, columns[16] = {};
  ASSERT_EQ(GetViewFieldsIcDigital(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(count, 11);
  ASSERT_EQ(GetViewFieldsIcDigital(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(count, 7);
  // The results are not listed by column number: column 7 comes first. Code that walks the view
  // must take the numbers from this array.
  EXPECT_EQ(columns[0], 7);
  char title[64] = {};
  ASSERT_EQ(GetFieldTitleIcDigital(MODE_ITEM, title, 2, 11), 0);
  // Two lines of ten characters each in one string, the first filled up with blanks.
  EXPECT_STREQ(title, " Power     dissipat.");
  ASSERT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_DONE);
  // Must follow the calculation and come before the MODE_RESULTS cells are read, since they show
  // the moved factors.
  it.MoveFactorsToResults();
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_RESULTS, 7), "  1.00 ");
  // Column 4 is C1. Range 2, up to 16 bits, gives 0.06, the same as an entered count of 16 in
  // ModelWorkedByHand.
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_RESULTS, 4), "    0.060 ");
}

// The dialog as EDIT_ITEM runs it for a new block: its caption and lists, the parameters
// disabled until a Type is chosen, and "---" asking for one again.
TEST(IcDigital217EDialog, TypeEnablesTheParameters) {
  // A zeroed record stands for a new block: each list is at 0, which is "---", so no Type is
  // chosen when the dialog opens.
  std::array<std::uint8_t, kEditRecordSize> rec{};
  // Class and family are written in two places, the item's and the descriptor's, and both pairs
  // must name the same family.
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 3;
  ui::ScriptedUi ui;
  ui.Dialog(kIcDigitalTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "IC Digital   MIL-HDBK-217EN1");
        // Indexes 0 to 24. The first is "---" and kLin, 24, is the last.
        EXPECT_EQ(Count(d, IDC_ICE_TECHNOLOGY), 25);
        EXPECT_EQ(Entry(d, IDC_ICE_GATE_RANGE, 1), "        1 to 100");
        EXPECT_FALSE(Enabled(d, IDC_ICE_GATES));
        EXPECT_FALSE(Enabled(d, IDC_ICE_LEARNING));
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, kMproc)
      .Inspect([&](HWND d) { EXPECT_TRUE(Enabled(d, IDC_ICE_BITS) && Enabled(d, IDC_ICE_QUALITY)); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { EXPECT_FALSE(Enabled(d, IDC_ICE_BITS)); })
      .Click(IDCANCEL);
  // The message box about the missing Type does not end the dialog. It stays open until Cancel is
  // clicked, and that is the result returned.
  EXPECT_EQ(EditItem(FindFamilyDialog(3), 0, MODE_BLOCK, 1, "", rec.data()), IDCANCEL);
  EXPECT_EQ(ui.Failures(), "");
  // The log is not cleared at the start of this test, so it may hold boxes of earlier tests and
  // only the last entry is looked at. The assertion comes first because back() needs at least one
  // entry.
  ASSERT_FALSE(MessageBoxLog().empty());
  EXPECT_EQ(MessageBoxLog().back().caption, "MIL-HDBK-217EN1");
}

}  // namespace
}  // namespace zenpr06
