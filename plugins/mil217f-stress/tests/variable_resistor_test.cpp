// Variable resistors: the model against MIL-HDBK-217F 9.2 worked by hand, the derating test
// and the refusals, the check's messages, the view cells and the dialog.
#include "plugins/mil217f-stress/variable_resistor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/tests/family_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::testing;
using testing::Item;

// Styles and qualities as stored (1-based).
constexpr std::uint8_t kRA = 1, kRK = 2, kRJ = 3, kRJR = 4, kRQ = 9, kRTR = 12;
// Zero is left out because it stands for "---" in both lists. The numbers double as combo box
// indexes in the dialog test, so list order and stored values must stay in step.
constexpr std::uint8_t kS = 1, kM = 4, kNonEst = 5, kCommercial = 6;

// A derating curve as the user enters it: s1 percent is allowed up to the knee t1, then a straight
// line falls to s2 at t2, in degrees C. A point may be FLT_MAX (shown as "---") or kFloatAny
// ("***") to test a curve with a gap.
struct Curve {
  float t1, s1, t2, s2;
};

// Builds a family 6 record with every input the model reads. The stress ratio psr is a fraction
// while the curve is in percent, so 0.5 is held against 50. Ambient and dT add up to the part's
// temperature, except on a substrate, where the rise is ignored.
Item VariableResistor(std::uint8_t style, std::uint8_t quality, float ambient, float dT, float psr, float poper,
                      Curve c, std::uint8_t env = 1) {
  Item it(6);
  it.Environment(env);
  it.Temperature(ambient);
  it.Choice(kVarStyle, style);
  it.Choice(kVarQuality, quality);
  it.Both(kVarDeltaT, dT);
  it.Both(kVarPsr, psr);
  it.Both(kVarPoper, poper);
  // Rated power stays unset so that psr stands as passed. Tests that want the ratio derived from
  // the two powers overwrite this afterwards.
  it.Both(kVarPrat, FLT_MAX);
  it.Both(kVarT1, c.t1);
  it.Both(kVarS1, c.s1);
  it.Both(kVarT2, c.t2);
  it.Both(kVarS2, c.s2);
  return it;
}

// Runs the calculation on complete items and compares each factor as well as the product, so a
// wrong rate can be traced to the factor that caused it.
TEST(VariableResistor, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    // lambdaP is the product of the six values before it. For RJR at full stress: 0.0037 x 0.5 x
    // 0.03 x 1 x 0.763130 x 2.132958 = 9.03386e-05. A changed factor therefore needs a new lambdaP
    // too.
    float lambdaB, piE, piQ, piT, piP, piS, lambdaP;
  };
  // Quality 0 would be refused on an ordinary part; here it has to pass. The rise of 20 is there
  // to be ignored: at 105 C piT would be about 5.20 instead of 3.688968.
  Item onSubstrate = VariableResistor(kRK, 0, 85, 20, 0.4f, 1.0f, {85, 100, 135, 0}, 27);
  onSubstrate.OnSubstrate();
  Case cases[] = {
      // RJ at 85 C, its own curve as the user's: A = U = 100 >= 50 %.
      // piT = exp(-11604.9668 x 0.08 x (1/358 - 1/298)) = 1.685629; piP = 0.25^0.39 = 0.582367;
      // piS = 0.71 exp(0.011 x 50) = 1.230610; commercial 10, GB 1.
      {"RJ at its knee", VariableResistor(kRJ, kCommercial, 85, 0, 0.5f, 0.25f, {85, 100, 150, 0}), 0.0037f, 1.0f,
       10.0f, 1.685629f, 0.582367f, 1.230610f, 0.0446972f},
      // On a substrate: T = 85 without the rise, piE = piQ = 1 (quality unset, CL);
      // piT = exp(-11604.9668 x 0.2 x (1/358 - 1/298)) = 3.688968; piP = 1; piS = 0.71 exp(0.44).
      {"RK on a substrate", onSubstrate, 0.0024f, 1.0f, 1.0f, 3.688968f, 1.0f, 1.102422f, 0.00976032f},
      // RQ at 40 + 20 C (Ea 0.2): piT = 2.267365; piP = 2^0.39 = 1.310393; piS = 0.71 exp(0.33)
      // = 0.987587; M 1.0, NU 42.
      {"RQ with a rise", VariableResistor(kRQ, kM, 40, 20, 0.3f, 2.0f, {70, 100, 125, 0}, 8), 0.0037f, 42.0f, 1.0f,
       2.267365f, 1.310393f, 0.987587f, 0.455984f},
      // PSR exactly 1.0 passes; 25 C: piT = 1; piS = 0.71 exp(1.1) = 2.132958; S 0.03, SF 0.5.
      {"RJR at full stress", VariableResistor(kRJR, kS, 25, 0, 1.0f, 0.5f, {85, 100, 150, 0}, 22), 0.0037f, 0.5f,
       0.03f, 1.0f, 0.763130f, 2.132958f, 9.03386e-05f},
      // Mend: below 0 C both curves stay at their first value, A = U = 100 >= 10 %, and the part
      // is computed. RA at -5 C: piT = exp(-11604.9668 x 0.2 x (1/268 - 1/298)) = 0.4181753;
      // piS = 0.71 exp(0.011 x 10) = 0.7925574; 0.0024 x 0.582367 x 10 x 0.7925574 x 0.4181753.
      {"RA below 0 C", VariableResistor(kRA, kCommercial, -5, 0, 0.1f, 0.25f, {40, 100, 105, 0}), 0.0024f, 1.0f,
       10.0f, 0.4181753f, 0.582367f, 0.7925574f, 0.00463230f},
      // Mend: a user curve without T2 and S2 computes below its knee, U = S1 = 100. RA at 30 C:
      // piT = exp(-11604.9668 x 0.2 x (1/303 - 1/298)) = 1.137149; piS = 0.71 exp(0.55).
      {"RA, user curve without its end", VariableResistor(kRA, kCommercial, 30, 0, 0.5f, 0.25f,
                                                          {40, 100, FLT_MAX, FLT_MAX}),
       0.0024f, 1.0f, 10.0f, 1.137149f, 0.582367f, 1.230610f, 0.0195589f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    // ASSERT leaves the whole test, so the remaining cases do not run after a refusal. The factors
    // compared below mean something only once the calculation has succeeded.
    ASSERT_EQ(CalcItemVariableResistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_FLOAT_EQ(it.F(kVarLambdaB), c.lambdaB);
    EXPECT_NEAR(it.F(kVarPiE), c.piE, c.piE * 1e-6f);
    EXPECT_NEAR(it.F(kVarPiQ), c.piQ, c.piQ * 1e-6f);
    // Tolerances are relative to the expected value. The exponential and power factors get more
    // room than piE and piQ because their expected values are hand results rounded to about seven
    // digits.
    EXPECT_NEAR(it.F(kVarPiT), c.piT, c.piT * 5e-6f);
    EXPECT_NEAR(it.F(kVarPiP), c.piP, c.piP * 5e-6f);
    EXPECT_NEAR(it.F(kVarPiS), c.piS, c.piS * 5e-6f);
    // The widest tolerance of the set, since the product gathers the rounding of its factors and
    // is itself written with six digits.
    EXPECT_NEAR(it.F(kVarLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // Compared without tolerance: the item's failure rate has to be the very float stored as
    // lambdaP.
    EXPECT_EQ(it.Rate(), it.F(kVarLambdaP));
  }
}

// One message, result 1, +68 unchanged, no factor written. RA's curve: 100 % up to 40 C, 0 at
// 105 C, so 50 % at 72.5 C.
TEST(VariableResistor, Refusals) {
  // Being the style's own curve, it makes the user's limit equal to the required one at every
  // temperature. Rows that use it thus get past the derating comparison, and another input causes
  // the refusal.
  constexpr Curve kRaCurve = {40, 100, 105, 0};
  // Rows are filled by position, and env comes third here although VariableResistor takes it last.
  // Swapping the three small integers would still compile.
  struct Case {
    const char* name;
    std::uint8_t style, quality, env;
    float ambient, dT, psr, poper;
    Curve curve;
    const char* message;
  };
  // Inputs are picked so that only the intended limit is crossed. For "above the style's end" the
  // user curve runs to 200 C, leaving the style's 105 C to refuse 106 C; for "below absolute zero"
  // neither -200 nor -80 is too low alone, but their sum of -280 is.
  const Case cases[] = {
      {"stress above 1", kRA, kCommercial, 1, 30, 0, 1.2f, 0.25f, kRaCurve, "Stress  Ratio may not exceed 1.0 \n"},
      {"above the style's end", kRA, kCommercial, 1, 106, 0, 0.1f, 0.25f, {40, 100, 200, 0},
       " Temperature out of range\n"},
      {"below absolute zero", kRA, kCommercial, 1, -200, -80, 0.1f, 0.25f, kRaCurve, " Temperature out of range\n"},
      // Below 0 C the stress is held against the user curve's first value, S1.
      {"below 0 C, stress above S1", kRA, kCommercial, 1, -5, 0, 0.6f, 0.25f, {40, 50, 105, 0},
       " For given temperature operating stress may not exceed -  50.000000\n"},
      // Beyond the knee the end of the user curve is needed.
      {"above the knee, T2 ---", kRA, kCommercial, 1, 50, 0, 0.1f, 0.25f, {40, 100, FLT_MAX, 0}, " T2 not defined\n"},
      {"above the knee, S2 ***", kRA, kCommercial, 1, 50, 0, 0.1f, 0.25f, {40, 100, 105, kFloatAny},
       " S2 not defined\n"},
      {"above the user's end", kRA, kCommercial, 1, 72.5f, 0, 0.1f, 0.25f, {40, 100, 70, 0},
       " Temperature out of range\n"},
      // U = 100 - 100 / 80 x 32.5 = 59.375 above A = 50.
      {"user curve above the style's", kRA, kCommercial, 1, 72.5f, 0, 0.1f, 0.25f, {40, 100, 120, 0},
       " Derating is out of MIL requirement\n"},
      {"user curve unset", kRA, kCommercial, 1, 30, 0, 0.1f, 0.25f, {FLT_MAX, FLT_MAX, 105, 0},
       " Derating is out of MIL requirement\n"},
      {"stress above the user curve", kRA, kCommercial, 1, 72.5f, 0, 0.6f, 0.25f, kRaCurve,
       " For given temperature operating stress may not exceed -  50.000000\n"},
      {"style ---", 0, kCommercial, 1, 30, 0, 0.5f, 0.25f, kRaCurve, " Wrong style\n"},
      {"style beyond the 14", 15, kCommercial, 1, 30, 0, 0.5f, 0.25f, kRaCurve, " Wrong style\n"},
      {"quality ---", kRA, 0, 1, 30, 0, 0.5f, 0.25f, kRaCurve, " Quality not defined\n"},
      {"environment 28", kRA, kCommercial, 28, 30, 0, 0.5f, 0.25f, kRaCurve, " Illegal environment code 28\n"},
      {"dT ---", kRA, kCommercial, 1, 30, FLT_MAX, 0.5f, 0.25f, kRaCurve, " dT not defined\n"},
      {"PSR ---", kRA, kCommercial, 1, 30, 0, FLT_MAX, 0.25f, kRaCurve, " PSR not defined\n"},
      {"operating power ***", kRA, kCommercial, 1, 30, 0, 0.5f, kFloatAny, kRaCurve, " W operat. not defined\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The item is built anew for each row, so nothing written for one refusal can hide a fault in
    // the next.
    testing::ExpectRefused(kVariableResistorWorkers,
                           VariableResistor(c.style, c.quality, c.ambient, c.dT, c.psr, c.poper, c.curve, c.env),
                           c.message, kVarFactorBytes);
  }
}

// The check judges the quality against the style and the stress against 1.0, and fills an unset
// PSR with operating over rated power. It reports problems without stopping at the first, which
// the row with two messages pins down, stress before quality.
TEST(VariableResistor, CheckMessagesAndDerivedStress) {
  struct Case {
    const char* name;
    std::uint8_t style, quality;
    float psr, poper, prat;
    const char* messages;
    float resolvedPsr;
  };
  // Derivation by example: 0.25 / 0.5 gives 0.5, while an entered 0.7 is kept despite the same
  // powers. A quotient of 2.0 / 1.0 is reported and still stored; a rated power of 0 is reported
  // and leaves PSR unset.
  const Case cases[] = {
      {"RJR, commercial", kRJR, kCommercial, 0.5f, FLT_MAX, FLT_MAX, " Quality level must be <S>,<R>,<P> or <M>\n",
       0.5f},
      {"RTR, M", kRTR, kM, 0.5f, FLT_MAX, FLT_MAX, "", 0.5f},
      {"RA, M", kRA, kM, 0.5f, FLT_MAX, FLT_MAX,
       " Quality level must be <Non-Established> or <Commercial/Unknown>\n", 0.5f},
      {"RA, quality ---", kRA, 0, 0.5f, FLT_MAX, FLT_MAX,
       " Quality level must be <Non-Established> or <Commercial/Unknown>\n", 0.5f},
      {"RK, non-established", kRK, kNonEst, 0.5f, FLT_MAX, FLT_MAX, "", 0.5f},
      {"style --- is not judged", 0, kM, 0.5f, FLT_MAX, FLT_MAX, "", 0.5f},
      {"PSR derived", kRA, kCommercial, FLT_MAX, 0.25f, 0.5f, "", 0.5f},
      {"entered PSR stays", kRA, kCommercial, 0.7f, 0.25f, 0.5f, "", 0.7f},
      {"rated power 0", kRA, kCommercial, FLT_MAX, 0.25f, 0.0f, " Rated wattage = 0\n", FLT_MAX},
      {"derived stress above 1", kRA, kCommercial, FLT_MAX, 2.0f, 1.0f, " Power stress ratio > 1.0\n", 2.0f},
      {"two messages", kRJR, kNonEst, 1.5f, FLT_MAX, FLT_MAX,
       " Power stress ratio > 1.0\n Quality level must be <S>,<R>,<P> or <M>\n", 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = VariableResistor(c.style, c.quality, 30, 0, c.psr, c.poper, {40, 100, 105, 0});
    it.Both(kVarPrat, c.prat);
    // The copy must be taken after the last input is set and before the check runs, as it becomes
    // the expected record.
    auto want = it.rec;
    // The check takes the message pointer first, the reverse of the calculation's order. An empty
    // expected text means RC_DONE, any other RC_MESSAGES.
    EXPECT_EQ(CheckItemVariableResistor(&it.msg, it.rec.data()), *c.messages ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    // Only the resolved PSR may change.
    bytes::put_f32(want.data() + kItemResolved, kVarPsr, c.resolvedPsr);
    // Comparing the whole record also catches a derived PSR written over the entered one, which
    // must stay as the user left it.
    EXPECT_EQ(it.rec, want);
  }
}

TEST(VariableResistor, Columns) {
  testing::ExpectViewOrder(kVariableResistorWorkers, MODE_GLOBAL, {1, 4, 3, 2});
  testing::ExpectViewOrder(kVariableResistorWorkers, MODE_RESULTS, {1, 2, 3, 5, 4, 6});
  testing::ExpectColumnTitles(kVariableResistorWorkers,
                              {{MODE_ITEM, 1, 7, " Style "},
                               {MODE_ITEM, 2, 18, "       Qual       "},
                               {MODE_ITEM, 4, 8, "  PSR   "},
                               {MODE_RESULTS, 1, 10, "    Lb    "},
                               {MODE_RESULTS, 2, 8, " PI  e  "},
                               {MODE_RESULTS, 4, 7, " PI  q "}});

  // PSR is left unset so that its cell has to show the quotient of the two powers. Commercial
  // quality on an RJR would draw a message from the check, yet the cells show it as it is.
  Item it = VariableResistor(kRJR, kCommercial, 30, 12.5f, FLT_MAX, 0.25f, {40, 100, 105, 0});
  it.Both(kVarPrat, 0.5f);
  EXPECT_EQ(it.Cell(GetFieldVariableResistor, MODE_ITEM, 1), " RJR   ");
  EXPECT_EQ(it.Cell(GetFieldVariableResistor, MODE_ITEM, 2), " Commerc./Unknown ");
  EXPECT_EQ(it.Cell(GetFieldVariableResistor, MODE_ITEM, 3), "  12.5 ");
  EXPECT_EQ(it.Cell(GetFieldVariableResistor, MODE_ITEM, 4), "   0.50 ");  // operating / rated
  // With a rated power of 0 there is no quotient, and the cell falls back to "---".
  it.Both(kVarPrat, 0.0f);
  EXPECT_EQ(it.Cell(GetFieldVariableResistor, MODE_ITEM, 4), "    --- ");
  // One past the last of the 14 styles, so the cell must not look up a name.
  it.Choice(kVarStyle, 15);
  EXPECT_EQ(it.Cell(GetFieldVariableResistor, MODE_ITEM, 1), " ---   ");

  // The same part as "RJ at its knee", so the cells can be read against those factors: 0.582367
  // shows as 0.582, 1.230610 as 1.231 and 1.685629 as 1.686.
  Item rj = VariableResistor(kRJ, kCommercial, 85, 0, 0.5f, 0.25f, {85, 100, 150, 0});
  ASSERT_EQ(CalcItemVariableResistor(rj.rec.data(), &rj.msg), RC_DONE);
  // The results view reads its own block, so the calculated factors have to be moved there before
  // any cell is asked for.
  rj.MoveFactorsToResults();
  // In column number order: lambdaB, piE, piP, piQ, piS, piT. The exponent has three digits, where
  // standard printf would write E-03.
  const char* const kRow[] = {" 3.7E-003 ", "    1.0 ", "    0.582 ", " 10.00 ", "    1.231 ", "    1.686 "};
  for (std::int16_t col = 1; col <= 6; ++col)
    EXPECT_EQ(rj.Cell(GetFieldVariableResistor, MODE_RESULTS, col), kRow[col - 1]) << col;
  // Column 7 does not exist; the fixture's 127 number signs must come back instead of a factor.
  EXPECT_EQ(rj.Cell(GetFieldVariableResistor, MODE_RESULTS, 7), std::string(127, '#'));
}

using VariableResistorDialog = testing::ScriptedEdit;

// A new block: nothing but the Style until one is chosen, "---" asks again, the check keeps
// the dialog open, and OK stores the ten fields.
TEST_F(VariableResistorDialog, StyleGatesTheParameters) {
  // Everything the Style unlocks; together with IDC_TYPE these nine controls make up the ten
  // stored fields.
  constexpr int kParameters[] = {IDC_VAR_QUALITY, IDC_VAR_POPER, IDC_VAR_PSR, IDC_VAR_PRAT, IDC_VAR_S1,
                                 IDC_VAR_S2,      IDC_VAR_T1,    IDC_VAR_T2,  IDC_VAR_DELTA_T};
  Record(6);
  // The script is set up first and played when Edit runs. Choosing "---" brings up its message at
  // once, without a click on OK. The first OK fails on RJR with commercial quality, and only the
  // second, with quality S, closes the dialog.
  ui_.Dialog(kVariableResistorTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "VARIABLE RESISTOR  MIL-HDBK-217FN2");
        // The 14 styles plus "---" at index 0, which lets an index serve as the stored value. The
        // quality list follows the same pattern, six plus one.
        EXPECT_EQ(Count(d, IDC_TYPE), 15);
        EXPECT_EQ(Entry(d, IDC_TYPE, 4), "RJR ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 8), "RP16");
        EXPECT_EQ(Count(d, IDC_VAR_QUALITY), 7);
        EXPECT_EQ(Entry(d, IDC_VAR_QUALITY, 6), "Commercial or Unknown");
        EXPECT_EQ(Text(d, IDC_VAR_PSR), "---");
        ExpectEnabled(d, kParameters, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, kRJR)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, kRJR)
      .Select(IDC_VAR_QUALITY, kCommercial)
      .Type(IDC_VAR_POPER, "0.25")
      .Type(IDC_VAR_PRAT, "0.5")
      .Type(IDC_VAR_T2, "150")
      .Click(IDOK)
      .Answer(IDOK, " Quality level must be <S>,<R>,<P> or <M>\n")
      .Select(IDC_VAR_QUALITY, kS)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);

  // The preset block with the typed fields; nothing behind PSR.
  std::uint8_t want[kBlockSize];
  // Order matters: the fill covers the block, the presets then overwrite the fields, and the typed
  // values come last. Bytes that belong to no field must still hold 0x5A after the edit.
  std::memset(want, 0x5A, sizeof want);
  SetFieldsNotApplicable(kVariableResistorFields, want);
  want[kVarStyle] = kRJR;
  want[kVarQuality] = kS;
  bytes::put_f32(want, kVarPoper, 0.25f);
  bytes::put_f32(want, kVarPrat, 0.5f);
  bytes::put_f32(want, kVarT2, 150.0f);
  // PSR is expected at its preset although 0.25 / 0.5 could be derived, so a ratio worked out by
  // the check must not reach the entered block.
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

// Ranges are inclusive byte offsets. Bytes 1 and 2 hold the two choices and 12 to 31 five floats;
// the three floats in the item's own ranges bring the total to the eight numbers of the dialog.
TEST(VariableResistorDialogFields, LibraryFieldsAndUntouchedBytes) {
  // The item's own: 4..11 and 32..35.
  testing::ExpectLibraryFields(6, {{1, 2}, {12, 31}}, {{0, 0}, {3, 3}, {36, 63}});
  // Two more than the ten fields the dialog stores, so the table and the dialog's list are not
  // interchangeable.
  EXPECT_EQ(FindFamily(6)->table->count, 12);
}

}  // namespace
}  // namespace zenpr20
