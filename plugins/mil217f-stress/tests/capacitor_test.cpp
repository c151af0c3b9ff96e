// Fixed capacitors: the model against MIL-HDBK-217F 10.1 worked by hand, the unit and series
// resistance rules, the refusals, the check's messages, the view cells and the dialog.
#include "plugins/mil217f-stress/capacitor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "plugins/framework/exchange.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/tests/family_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::testing;
using testing::Item;

// Styles, qualities and units as stored (1-based).
constexpr std::uint8_t kCM = 1, kCK = 4, kCSR = 9, kCWR = 10, kCV = 29;
// Positions in the quality list, where 0 is the unset entry. Only the codes these cases need are
// named. The list ends at 10, so 11 serves below as a value beyond it.
constexpr std::uint8_t kB = 4, kR = 5, kM = 7, kL = 8, kNonEst = 9, kCommercial = 10;
constexpr std::uint8_t kMF = 1, kNF = 2, kPF = 3;

// The inputs that vary from case to case. The cases fill it by position, so swapping two of the
// floats would still compile and silently change what they test. FLT_MAX in a float and 0 in a
// code mean "not entered".
struct Part {
  std::uint8_t style, quality, unit;
  float capacitance, cr, vsr;
};

// Builds a family 7 item ready to calculate. The ambient temperature and the rise dT stay separate
// because the model adds them, except on a substrate.
Item Capacitor(const Part& p, float ambient, float dT, std::uint8_t env = 1) {
  Item it(7);
  it.Environment(env);
  it.Temperature(ambient);
  it.Choice(kCapStyle, p.style);
  it.Choice(kCapQuality, p.quality);
  it.Choice(kCapUnit, p.unit);
  it.Both(kCapCapacitance, p.capacitance);
  it.Both(kCapCircuitResistance, p.cr);
  it.Both(kCapVsr, p.vsr);
  // Both voltages stay unset, so a case's VSR is either the one it gives or missing. Tests that
  // want it derived overwrite these two afterwards.
  it.Both(kCapVApplied, FLT_MAX);
  it.Both(kCapVRated, FLT_MAX);
  it.Both(kCapDeltaT, dT);
  return it;
}

TEST(Capacitor, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    // lambdaP is the product of lambdaB and the six pi factors. For the CM case that is 0.00076 x
    // 1 x 10 x 3.478656 x 1 x 2 x 1 = 0.0528756.
    float mF, lambdaB, piE, piQ, piT, piC, piV, piSR, lambdaP;
  };
  // Quality 0 is refused for an ordinary part, so this item also proves that the substrate rule
  // replaces the quality lookup. The rise of 30 is there to be ignored: adding it would make T 100
  // C and piT about 3.24 instead of 2.151936.
  Item onSubstrate = Capacitor({kCV, 0, kNF, 10, FLT_MAX, 0.5f}, 70, 30, 27);
  onSubstrate.OnSubstrate();
  Case cases[] = {
      // 100 nF = 0.1 mF: piC = 0.1^0.09 = 0.812831; piV = (0.6/0.6)^3 + 1; 25 C: piT = 1;
      // GF 10, non-established 3.0.
      {"CK of 100 nF", Capacitor({kCK, kNonEst, kNF, 100, FLT_MAX, 0.6f}, 25, 0, 3), 0.1f, 0.00099f, 10.0f, 3.0f,
       1.0f, 0.812831f, 2.0f, 1.0f, 0.0482821f},
      // 40 + 15 C, Ea 0.35: piT = exp((1/328 - 1/298) x 0.35 x -11604.9668) = 3.478656;
      // piV = (0.6/0.6)^10 + 1 = 2; commercial 10.
      {"CM with a rise", Capacitor({kCM, kCommercial, kMF, 1, FLT_MAX, 0.6f}, 40, 15), 1.0f, 0.00076f, 1.0f, 10.0f,
       3.478656f, 1.0f, 2.0f, 1.0f, 0.0528756f},
      // 100 pF = 0.0001 mF: piC = 0.0001^0.23 = 0.120226; piV = (0.5/0.6)^17 + 1 = 1.045073;
      // CR 0.5: piSR 1.3; L 1.5, CL 570 (MIL-HDBK-217F N2, 10.1).
      // 0.00005 x 570 x 1.5 x 0.120226 x 1.045073 x 1.3 = 0.0069827.
      {"CWR of 100 pF", Capacitor({kCWR, kL, kPF, 100, 0.5f, 0.5f}, 25, 0, 27), 0.0001f, 0.00005f, 570.0f, 1.5f, 1.0f,
       0.120226f, 1.045073f, 1.3f, 0.0069827f},
      // 60 + 25 C, Ea 0.15: piT = 2.661820; 2 mF: piC = 2^0.23 = 1.172835; piV = 0.5^17 + 1;
      // CR 0.1: piSR 3.3; B 0.03, NS 7.
      {"CSR at 85 C", Capacitor({kCSR, kB, kMF, 2, 0.1f, 0.3f}, 60, 25, 7), 2.0f, 0.0004f, 7.0f, 0.03f, 2.661820f,
       1.172835f, 1.0000076f, 3.3f, 0.00086539f},
      // On a substrate: T = 70 without the rise, piE = piQ = 1 (quality unset);
      // piT = exp((1/343 - 1/298) x 0.15 x -11604.9668) = 2.151936; 10 nF: piC = 0.01^0.09.
      {"CV on a substrate", onSubstrate, 0.01f, 0.0079f, 1.0f, 1.0f, 2.151936f, 0.660693f, 2.0f, 1.0f, 0.0224640f},
  };
  // The reference is not const because the calculation writes its factors into the item's own
  // record.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    // A failed calculation ends the whole test here, since the factor fields would then hold
    // nothing worth comparing.
    ASSERT_EQ(CalcItemCapacitor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    // The calculation leaves the resolved capacitance converted to mF, so 100 entered as nF reads
    // back as 0.1. The tolerance covers rounding in the scaling.
    EXPECT_NEAR(it.Rf(kCapCapacitance), c.mF, c.mF * 1e-6f);
    EXPECT_FLOAT_EQ(it.F(kCapLambdaB), c.lambdaB);
    EXPECT_NEAR(it.F(kCapPiE), c.piE, c.piE * 1e-6f);
    EXPECT_NEAR(it.F(kCapPiQ), c.piQ, c.piQ * 1e-6f);
    // The expected values are rounded to six decimals. For 0.120226 that alone can be off by about
    // 4e-6 of the value, so a tighter tolerance would reject correct results.
    EXPECT_NEAR(it.F(kCapPiT), c.piT, c.piT * 5e-6f);
    EXPECT_NEAR(it.F(kCapPiC), c.piC, c.piC * 5e-6f);
    EXPECT_NEAR(it.F(kCapPiV), c.piV, c.piV * 5e-6f);
    EXPECT_FLOAT_EQ(it.F(kCapPiSR), c.piSR);
    // The shortest expected value, 0.0069827, carries a rounding error of up to about 7e-6 of
    // itself. A new case needs at least five significant digits to fit this tolerance.
    EXPECT_NEAR(it.F(kCapLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // Compared exactly: the item's rate has to be the same float as lambdaP, not a product worked
    // out again.
    EXPECT_EQ(it.Rate(), it.F(kCapLambdaP));
  }
}

// The bands of CSR and CWR, upper edges included; every other style has piSR 1.
TEST(Capacitor, SeriesResistanceBands) {
  struct Case {
    std::uint8_t style;
    float cr, piSR;
  };
  // The edges hold only if the limits are compared in single precision. 0.1f is slightly larger
  // than the double 0.1, so a comparison against a double limit would move it to the next band and
  // give 2.7 instead of 3.3. The CM entry shows that a circuit resistance entered for another
  // style is ignored.
  const Case cases[] = {
      {kCSR, 0.1f, 3.3f}, {kCSR, 0.1000001f, 2.7f}, {kCSR, 0.2f, 2.7f},  {kCWR, 0.4f, 2.0f},
      {kCWR, 0.6f, 1.3f}, {kCWR, 0.8f, 1.0f},       {kCSR, 0.9f, 0.66f}, {kCM, 0.1f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cr);
    Item it = Capacitor({c.style, kR, kMF, 1, c.cr, 0.5f}, 25, 0);
    ASSERT_EQ(CalcItemCapacitor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // piSR is a fixed value per band, not a computed one, so it has to match exactly.
    EXPECT_EQ(it.F(kCapPiSR), c.piSR);
  }
}

// One message, result 1, +68 unchanged; piE and piQ stand only where they were known.
TEST(Capacitor, Refusals) {
  // A part with nothing wrong in it, for the cases where the environment or the rise is at fault.
  // Its circuit resistance can stay unset because CK does not use one.
  constexpr Part kGood = {kCK, kNonEst, kNF, 100, FLT_MAX, 0.6f};
  struct Case {
    const char* name;
    Part part;
    float dT;
    std::uint8_t env;
    const char* message;
    // Shows the order of the tests: environment, quality and a missing dT are refused before piE
    // and piQ are written, the other faults after. A rise of -400 is a known dT, so it gets as far
    // as the temperature range and leaves both factors in place.
    bool factorsKnown;  // piE 10 and piQ 3 written
  };
  const Case cases[] = {
      {"unit --", {kCK, kNonEst, 0, 100, FLT_MAX, 0.6f}, 0, 3, " Capacitance must be in < mF >,< pF> or < nF >\n",
       true},
      {"VSR above 1", {kCK, kNonEst, kNF, 100, FLT_MAX, 1.01f}, 0, 3,
       " Ratio of operating to rated voltage must be <= 1\n", true},
      {"VSR ---", {kCK, kNonEst, kNF, 100, FLT_MAX, FLT_MAX}, 0, 3, " VSR not defined\n", true},
      {"style ---", {0, kNonEst, kNF, 100, FLT_MAX, 0.6f}, 0, 3, " Wrong style\n", true},
      {"style beyond the 32", {33, kNonEst, kNF, 100, FLT_MAX, 0.6f}, 0, 3, " Wrong style\n", true},
      {"capacitance ---", {kCK, kNonEst, kNF, FLT_MAX, FLT_MAX, 0.6f}, 0, 3, " Capacitance not defined\n", true},
      {"capacitance negative", {kCK, kNonEst, kMF, -1, FLT_MAX, 0.6f}, 0, 3, " Capacitance not defined\n", true},
      {"CSR without circuit resistance", {kCSR, kNonEst, kMF, 1, FLT_MAX, 0.6f}, 0, 3,
       " Circuit resistance not defined\n", true},
      {"below absolute zero", kGood, -400, 3, " Out of temperature range\n", true},
      {"quality ---", {kCK, 0, kNF, 100, FLT_MAX, 0.6f}, 0, 3, " Quality not defined\n", false},
      {"environment 0", kGood, 0, 0, " Illegal environment code 0\n", false},
      {"dT ---", kGood, FLT_MAX, 3, " dT not defined\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The factor block expected after a refusal: zero throughout, apart from piE and piQ where
    // they were already known.
    std::uint8_t factors[kCapFactorBytes] = {};
    if (c.factorsKnown) {
      bytes::put_f32(factors, kCapPiE, 10.0f);
      // The product rounds to 3.0000002, one step above 3.0f, so a plain 3.0f here would have
      // different bytes.
      bytes::put_f32(factors, kCapPiQ, 3000 * 0.001f);  // thousandths scaled in single precision
    }
    testing::ExpectRefused(kCapacitorWorkers, Capacitor(c.part, 25, c.dT, c.env), c.message, kCapFactorBytes,
                           factors);
  }
  // A marker is not scaled into a number.
  Item it = Capacitor({kCK, kNonEst, kPF, FLT_MAX, FLT_MAX, 0.6f}, 25, 0);
  (void)CalcItemCapacitor(it.rec.data(), &it.msg);
  // Scaled from pF, the marker would become about 3.4e32 and pass for an entered capacitance from
  // then on.
  EXPECT_EQ(it.Rf(kCapCapacitance), FLT_MAX);
}

TEST(Capacitor, CheckMessagesAndDerivedStress) {
  struct Case {
    const char* name;
    Part part;
    float applied, rated;
    const char* messages;
    // The resolved VSR after the check. An unset one becomes applied / rated, 30 / 50 = 0.6, while
    // an entered 0.3 is kept. A derived 60 / 50 = 1.2 is stored even though it is reported, and a
    // rated voltage of 0 leaves the marker because nothing is divided.
    float resolvedVsr;
  };
  // Messages add up in the order of the tests, as the last case shows with stress followed by
  // style. The allowed qualities depend on the style: CWR takes L but not commercial, CM takes
  // non-established but not M.
  const Case cases[] = {
      {"VSR derived", {kCK, kCommercial, kMF, 1, FLT_MAX, FLT_MAX}, 30, 50, "", 0.6f},
      {"entered VSR stays", {kCK, kCommercial, kMF, 1, FLT_MAX, 0.3f}, 30, 50, "", 0.3f},
      {"rated voltage 0", {kCK, kCommercial, kMF, 1, FLT_MAX, FLT_MAX}, 30, 0, " Rated voltage = 0\n", FLT_MAX},
      {"derived stress above 1", {kCK, kCommercial, kMF, 1, FLT_MAX, FLT_MAX}, 60, 50,
       " Voltage stress ratio > 1.0\n", 1.2f},
      {"CSR circuit resistance above 1 stops", {kCSR, kCommercial, kMF, 1, 1.5f, 0.5f}, FLT_MAX, FLT_MAX,
       " Circuit resistance must be <= 1.0\n", 0.5f},
      {"CWR, L", {kCWR, kL, kMF, 1, 0.5f, 0.5f}, FLT_MAX, FLT_MAX, "", 0.5f},
      {"CWR, commercial", {kCWR, kCommercial, kMF, 1, 0.5f, 0.5f}, FLT_MAX, FLT_MAX,
       " Quality level must be <D>,<C>,<S>,<B>,<R>,<P>,<M> or <L>\n", 0.5f},
      {"CM, M", {kCM, kM, kMF, 1, FLT_MAX, 0.5f}, FLT_MAX, FLT_MAX,
       " Quality level must be <Non-Established> or <Commercial/Unknown>\n", 0.5f},
      {"CM, non-established", {kCM, kNonEst, kMF, 1, FLT_MAX, 0.5f}, FLT_MAX, FLT_MAX, "", 0.5f},
      {"stress and style", {0, kM, kMF, 1, FLT_MAX, 1.5f}, FLT_MAX, FLT_MAX,
       " Voltage stress ratio > 1.0\n Wrong style\n", 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Capacitor(c.part, 25, 0);
    it.Both(kCapVApplied, c.applied);
    it.Both(kCapVRated, c.rated);
    // Copied before the check runs, so that the comparison at the end catches a change to any
    // other byte of the record.
    auto want = it.rec;
    // The check takes the message pointer first and the record second, the reverse of the
    // calculation. Its result has to agree with the text: RC_MESSAGES when there is some, RC_DONE
    // when there is none.
    EXPECT_EQ(CheckItemCapacitor(&it.msg, it.rec.data()), *c.messages ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    // Only the resolved VSR may change.
    bytes::put_f32(want.data() + kItemResolved, kCapVsr, c.resolvedVsr);
    EXPECT_EQ(it.rec, want);
  }
}

TEST(Capacitor, Columns) {
  testing::ExpectViewOrder(kCapacitorWorkers, MODE_GLOBAL, {1, 3, 6, 4, 5, 2});
  // Column numbers are not display positions: PI q is column 7 but is shown third.
  testing::ExpectViewOrder(kCapacitorWorkers, MODE_RESULTS, {1, 2, 7, 4, 3, 5, 6});
  testing::ExpectColumnTitles(kCapacitorWorkers,
                              {{MODE_ITEM, 3, 13, " Capacitance "},
                               {MODE_ITEM, 4, 17, " Circuit resist.   (CSR & CWR)      "},  // longer than wide
                               {MODE_ITEM, 6, 6, " VSR  "},
                               {MODE_RESULTS, 1, 11, "    Lb     "},
                               {MODE_RESULTS, 6, 10, "   PI sr  "},
                               {MODE_RESULTS, 7, 9, "  PI  q  "}});

  // VSR is left unset while the voltages are 30 and 50. Neither the check nor the calculation runs
  // on this item, so the " 0.60 " expected below has to be worked out by the cell itself.
  Item it = Capacitor({kCSR, kCommercial, kNF, 100, 0.5f, FLT_MAX}, 25, 0);
  it.Both(kCapVApplied, 30);
  it.Both(kCapVRated, 50);
  const char* const kInput[] = {" CSR   ", " Commerc./Unknown ", "  100.000 nF ", "          0.5000 ", "   0.0 ",
                                " 0.60 "};
  for (std::int16_t col = 1; col <= 6; ++col) EXPECT_EQ(it.Cell(GetFieldCapacitor, MODE_ITEM, col), kInput[col - 1]);
  it.Choice(kCapUnit, 0);
  it.Both(kCapCapacitance, FLT_MAX);
  // One past the last quality. It has to show as unset rather than read beyond the list of names.
  it.Choice(kCapQuality, 11);
  EXPECT_EQ(it.Cell(GetFieldCapacitor, MODE_ITEM, 3), "      --- -- ");
  EXPECT_EQ(it.Cell(GetFieldCapacitor, MODE_ITEM, 2), " ---" + std::string(14, ' '));

  Item ck = Capacitor({kCK, kNonEst, kNF, 100, FLT_MAX, 0.6f}, 25, 0, 3);
  ASSERT_EQ(CalcItemCapacitor(ck.rec.data(), &ck.msg), RC_DONE);
  // The result cells are read only after this step, which puts the calculated factors where the
  // results view looks for them.
  ck.MoveFactorsToResults();
  const char* const kRow[] = {" 0.0009900 ", "  10.0 ", "    0.813 ", "    1.000 ", "    2.000 ", "    1.000 ",
                              "    3.00 "};
  for (std::int16_t col = 1; col <= 7; ++col) EXPECT_EQ(ck.Cell(GetFieldCapacitor, MODE_RESULTS, col), kRow[col - 1]);
  EXPECT_EQ(ck.Cell(GetFieldCapacitor, MODE_RESULTS, 8), std::string(127, '#'));
}

using CapacitorDialog = testing::ScriptedEdit;

// A new block: the template's lists, nothing but the Style until one is chosen, the check
// keeping the dialog open, and OK storing the fields over the preset block.
TEST_F(CapacitorDialog, StyleGatesTheParameters) {
  // Every control that the Style opens or closes. IDC_TYPE is left out because it has to stay
  // usable for a style to be chosen at all.
  constexpr int kParameters[] = {IDC_CAP_UNIT,    IDC_CAP_QUALITY, IDC_CAP_CAPACITANCE, IDC_CAP_CIRCUIT_RESISTANCE,
                                 IDC_CAP_DELTA_T, IDC_CAP_V_RATED, IDC_CAP_VSR,         IDC_CAP_V_APPLIED,
                                 IDC_LEAD_CONFIGURATION, IDC_DISTANCE};
  Record(7);
  // These steps only describe the session. They are played when Edit opens the dialog further
  // down, so the lambdas run then and not here.
  ui_.Dialog(kCapacitorTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "CAPACITOR  MIL-HDBK-217FN2");
        // The 32 styles plus the unset entry at 0, which makes a list index equal to the stored
        // code.
        EXPECT_EQ(Count(d, IDC_TYPE), 33);
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "CM ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 9), "CSR");
        EXPECT_EQ(Entry(d, IDC_TYPE, 32), "CG ");
        EXPECT_EQ(Count(d, IDC_CAP_QUALITY), 11);
        EXPECT_EQ(Entry(d, IDC_CAP_QUALITY, 1), "D       ");
        EXPECT_EQ(Entry(d, IDC_CAP_QUALITY, 3), "S      ");
        EXPECT_EQ(Entry(d, IDC_CAP_QUALITY, 10), "Commercial or Unknown");
        EXPECT_EQ(Count(d, IDC_CAP_UNIT), 4);
        EXPECT_EQ(Entry(d, IDC_CAP_UNIT, 0), "--");
        EXPECT_EQ(Entry(d, IDC_CAP_UNIT, 3), "pF");
        ExpectEnabled(d, kParameters, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, kCSR)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, kCSR)
      .Select(IDC_CAP_QUALITY, kR)
      .Select(IDC_CAP_UNIT, kMF)
      .Type(IDC_CAP_CAPACITANCE, "2")
      .Type(IDC_CAP_CIRCUIT_RESISTANCE, "1.5")
      .Type(IDC_CAP_V_APPLIED, "30")
      .Type(IDC_CAP_V_RATED, "50")
      .Click(IDOK)
      .Answer(IDOK, " Circuit resistance must be <= 1.0\n")
      .Type(IDC_CAP_CIRCUIT_RESISTANCE, "0.5")
      .Click(IDOK);
  // Takes two clicks on OK: the first is stopped by the circuit resistance of 1.5, the second goes
  // through with 0.5.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);

  std::uint8_t want[kBlockSize];
  // Gives every field its unset value first, so dT and VSR, never typed in the script, are
  // expected to stay unset. The entered block must not receive the 0.6 that 30 / 50 would give.
  SetFieldsNotApplicable(kCapacitorFields, want);
  want[kCapStyle] = kCSR;
  want[kCapQuality] = kR;
  want[kCapUnit] = kMF;
  bytes::put_f32(want, kCapCapacitance, 2.0f);
  bytes::put_f32(want, kCapCircuitResistance, 0.5f);
  bytes::put_f32(want, kCapVApplied, 30.0f);
  bytes::put_f32(want, kCapVRated, 50.0f);
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

TEST(CapacitorDialogFields, LibraryFieldsAndUntouchedBytes) {
  // The item's own: 12..15, 20..27, 58 and 60..63.
  testing::ExpectLibraryFields(7, {{1, 11}, {16, 19}}, {{0, 0}, {28, 57}, {59, 59}});
  const FieldTable& table = *FindFamily(7)->table;
  // Ends the test before fields[42] is read from a shorter table. The count is made up of ten
  // fields up to VSR, 30 single bytes for 28..57, byte 59, and the fields at 58 and 60..63.
  ASSERT_EQ(table.count, 43);
  EXPECT_EQ(table.fields[9].offset, kCapVsr);
  EXPECT_EQ(table.fields[10].type, FT_BYTE);
  EXPECT_EQ(table.fields[10].offset, 28);
  EXPECT_EQ(table.fields[42].offset, kSmtDistance);
}

}  // namespace
}  // namespace zenpr20
