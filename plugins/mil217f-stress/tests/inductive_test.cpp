// Transformers and coils: the model against MIL-HDBK-217F 11.1 and 11.2 worked by hand, the
// refusals, the check's messages, the view cells and the dialog.
#include "plugins/mil217f-stress/inductive.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "plugins/framework/exchange.h"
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

// Types and qualities as stored (1-based).
constexpr std::uint8_t kFlyback = 1, kRF = 6, kFixedCoil = 7, kVariableCoil = 8;
// The stored numbers run per list, so the same word has two values: Lower is 2 for a transformer
// and 6 for a coil. Passing a constant of one list for the other quality field would still compile
// but select something else.
constexpr std::uint8_t kMilSpec = 1, kLower = 2;             // transformers
constexpr std::uint8_t kCoilS = 1, kCoilM = 4, kCoilLower = 6;  // coils

// Sets both quality fields whatever the Type, so that a test can pair a good one with a bad one
// and see which of them the code reads. The default environment 1 has piE = 1 in the flyback case
// below.
Item Inductive(std::uint8_t type, std::uint8_t transformerQuality, std::uint8_t coilQuality, float ambient,
               float rise, std::uint8_t env = 1) {
  Item it(18);
  it.Environment(env);
  it.Temperature(ambient);
  it.Choice(kIndType, type);
  it.Choice(kIndTransformerQuality, transformerQuality);
  it.Choice(kIndCoilQuality, coilQuality);
  it.Both(kIndTempRise, rise);
  return it;
}

// piT = exp((1 / (THS + 273) - 1 / 298) x -1276.546), THS = 1.1 x rise + item temperature.
TEST(Inductive, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    // lambdaP is the product of the other four: for the RF transformer 0.13 x 3 x 1.850537 x 6 =
    // 4.330257.
    float lambdaB, piQ, piT, piE, lambdaP;
  };
  // The same inputs as the case "fixed coil in CL", so the drop from 0.0258073 to 4.23e-05, a
  // factor of 610, comes from the substrate alone.
  Item onSubstrate = Inductive(kFixedCoil, 0, kCoilM, 40, 10, 27);
  onSubstrate.OnSubstrate();
  // Not const: the calculation writes its factors and the rate into the record of each case.
  Case cases[] = {
      // THS = 20 + 1.1 x 50 = 75: piT = exp((1/348 - 1/298) x -1276.546) = 1.850537; Lower 3,
      // GF 6.0; the coil quality is not read.
      {"transformer RF", Inductive(kRF, kLower, 0, 20, 50, 3), 0.13f, 3.0f, 1.850537f, 6.0f, 4.330257f},
      // THS = 40 + 11 = 51: piT = 1.410233; M 1.0, CL 610.
      {"fixed coil in CL", Inductive(kFixedCoil, 0, kCoilM, 40, 10, 27), 0.00003f, 1.0f, 1.410233f, 610.0f,
       0.0258073f},
      // On a substrate the hot spot stays; piQ = piE = 1.
      {"fixed coil on a substrate", onSubstrate, 0.00003f, 1.0f, 1.410233f, 1.0f, 4.2306981e-05f},
      {"flyback at 25 C", Inductive(kFlyback, kMilSpec, kCoilLower, 25, 0), 0.0054f, 1.0f, 1.0f, 1.0f, 0.0054f},
      // THS = 25 + 5.5 = 30.5: piT = 1.080722; S 0.03, ARW (host 11) 24.0.
      {"variable coil in ARW", Inductive(kVariableCoil, 0, kCoilS, 25, 5, 11), 0.00005f, 0.03f, 1.080722f, 24.0f,
       3.8905981e-05f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    // The factors below mean something only after a finished calculation, hence the assertion; on
    // failure it prints the message text, which names the refusal.
    ASSERT_EQ(CalcItemInductive(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_FLOAT_EQ(it.F(kIndLambdaB), c.lambdaB);
    // The tolerances scale with the expected value, because the rates run from about 4e-05 to 4.3
    // and a fixed bound would let the small ones pass with almost any error. lambdaP needs the
    // wider 1e-5: 0.0258073 is rounded from 0.02580726, already 1.4e-6 off in relative terms.
    EXPECT_NEAR(it.F(kIndPiQ), c.piQ, c.piQ * 1e-6f);
    EXPECT_NEAR(it.F(kIndPiT), c.piT, c.piT * 5e-6f);
    EXPECT_NEAR(it.F(kIndPiE), c.piE, c.piE * 1e-6f);
    EXPECT_NEAR(it.F(kIndLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // Compared exactly, unlike the hand-worked values: the item's rate has to be the very number
    // stored as lambdaP.
    EXPECT_EQ(it.Rate(), it.F(kIndLambdaP));
  }
}

// Result 1 with one message, +68 unchanged, the factor fields cleared.
TEST(Inductive, Refusals) {
  struct Case {
    const char* name;
    std::uint8_t type, transformerQuality, coilQuality, env;
    float rise;
    const char* message;
  };
  // Each row spoils one input and keeps the rest valid, so the single message can come only from
  // that input. In the two quality rows the other list's quality is good and must not stand in for
  // the bad one. The last row gives THS = 25 - 1.1 x 1000 = -1075, far below -273.
  const Case cases[] = {
      {"Type ---", 0, kLower, kCoilM, 1, 10, " Type not defined\n"},
      {"Type beyond the list", 9, kLower, kCoilM, 1, 10, " Type not defined\n"},
      {"transformer quality ---", kRF, 0, kCoilM, 1, 10, " Quality not defined\n"},
      {"coil quality beyond the list", kFixedCoil, kLower, 7, 1, 10, " Quality not defined\n"},
      {"environment 0", kRF, kLower, kCoilM, 0, 10, " Illegal environment code 0\n"},
      {"rise ---", kRF, kLower, kCoilM, 1, FLT_MAX, " T. raise not defined\n"},
      {"hot spot below absolute zero", kRF, kLower, kCoilM, 1, -1000, " Out of temperature range\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ExpectRefused(kInductiveWorkers, Inductive(c.type, c.transformerQuality, c.coilQuality, 25, c.rise, c.env),
                           c.message, kIndFactorBytes);
  }
}

TEST(Inductive, CheckJudgesTheQualityOfTheType) {
  constexpr const char* kTransformer = " Quality level must be <Mil-Spec> or <Lower>\n";
  constexpr const char* kCoil = " Quality level must be <S>,<R>,<P>,<M>,<Mil> or <Lower>\n";
  struct Case {
    const char* name;
    std::uint8_t type, transformerQuality, coilQuality;
    const char* message;
  };
  // An undefined Type brings no message of its own from the check; it only sends the check to the
  // coil quality. A change that judged it as a transformer would turn the last two rows round.
  const Case cases[] = {
      {"transformer Lower, coil ---", kRF, kLower, 0, ""},
      {"transformer ---, coil S", kFlyback, 0, kCoilS, kTransformer},
      {"transformer beyond the list", kRF, 3, kCoilS, kTransformer},
      {"coil S, transformer ---", kFixedCoil, 0, kCoilS, ""},
      {"coil ---, transformer Lower", kVariableCoil, kLower, 0, kCoil},
      {"Type --- judged as a coil", 0, 0, kCoilLower, ""},
      {"Type --- without a coil quality", 0, kMilSpec, 0, kCoil},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Inductive(c.type, c.transformerQuality, c.coilQuality, 25, 10);
    // The check may report but not repair: the whole record is compared with this copy afterwards.
    const auto before = it.rec;
    // The expected result follows from the text: an empty message means RC_DONE, anything else
    // RC_MESSAGES.
    EXPECT_EQ(CheckItemInductive(&it.msg, it.rec.data()), *c.message ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.message);
    // The check receives the address of the message pointer, so where it leaves the pointer is
    // part of its result, even when it writes nothing.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);
  }
}

TEST(Inductive, Columns) {
  // The lists hold column numbers in display order. The quality is column 2 but is shown last, and
  // the cells further down are asked for by number, not by position.
  testing::ExpectViewOrder(kInductiveWorkers, MODE_ITEM, {1, 3, 2});
  testing::ExpectViewOrder(kInductiveWorkers, MODE_RESULTS, {1, 4, 3, 2});
  testing::ExpectColumnTitles(kInductiveWorkers, {{MODE_ITEM, 1, 32, "         Family type            "},
                                                  {MODE_ITEM, 2, 10, "   Qual   "},
                                                  {MODE_ITEM, 3, 7, "  DT   "},
                                                  {MODE_RESULTS, 1, 10, "   Lb     "},
                                                  {MODE_RESULTS, 2, 7, " PI  q "},
                                                  {MODE_RESULTS, 3, 10, "   PI  t  "},
                                                  {MODE_RESULTS, 4, 7, " PI  e "}});

  // The view names the flyback in lower case; the quality shown follows the Type.
  Item it = Inductive(kFlyback, kLower, kCoilM, 25, 50);
  // A cell is padded to the width of its column title: 20 characters of text and 12 blanks make
  // 32.
  EXPECT_EQ(it.Cell(GetFieldInductive, MODE_ITEM, 1), " Transformer flyback" + std::string(12, ' '));
  EXPECT_EQ(it.Cell(GetFieldInductive, MODE_ITEM, 2), " Lower    ");
  EXPECT_EQ(it.Cell(GetFieldInductive, MODE_ITEM, 3), "  50.0 ");
  // The item carries transformer quality Lower and coil quality M, so changing the Type alone
  // switches the quality cell.
  it.Choice(kIndType, kFixedCoil);
  EXPECT_EQ(it.Cell(GetFieldInductive, MODE_ITEM, 1), " Coil,Fixed Inductor or Choke   ");
  EXPECT_EQ(it.Cell(GetFieldInductive, MODE_ITEM, 2), " M        ");
  // With no Type the view falls back to the transformer quality, whereas CheckItemInductive judges
  // such an item by its coil quality.
  it.Choice(kIndType, 0);
  EXPECT_EQ(it.Cell(GetFieldInductive, MODE_ITEM, 1), " ---" + std::string(28, ' '));
  EXPECT_EQ(it.Cell(GetFieldInductive, MODE_ITEM, 2), " Lower    ");

  Item rf = Inductive(kRF, kLower, 0, 20, 50, 3);
  ASSERT_EQ(CalcItemInductive(rf.rec.data(), &rf.msg), RC_DONE);
  // The results view is read after the factors have been moved; the calculation alone leaves them
  // in the factor fields.
  rf.MoveFactorsToResults();
  // In order of column number, not of display: lambdaB, piQ, piT, piE. The 1.850537 worked above
  // appears rounded as 1.851.
  const char* const kRow[] = {"    0.130 ", "  3.00 ", "    1.851 ", "  6.00 "};
  for (std::int16_t col = 1; col <= 4; ++col) EXPECT_EQ(rf.Cell(GetFieldInductive, MODE_RESULTS, col), kRow[col - 1]);
  // There is no column 5; the cell is then filled with 127 number signs.
  EXPECT_EQ(rf.Cell(GetFieldInductive, MODE_RESULTS, 5), std::string(127, '#'));
}

using InductiveDialog = testing::ScriptedEdit;

TEST_F(InductiveDialog, TypeGatesTheParameters) {
  constexpr int kParameters[] = {IDC_IND_COIL_QUALITY, IDC_IND_TRANSFORMER_QUALITY, IDC_IND_TEMP_RISE,
                                 IDC_LEAD_CONFIGURATION, IDC_DISTANCE};
  Record(18);
  // These steps are only recorded here and run when Edit opens the dialog, so the script must be
  // complete before that call.
  ui_.Dialog(kInductiveTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "INDUCTIVE DEVICES  MIL-HDBK-217FN2");
        // Each count includes the entry --- at index 0, for example 8 types + 1 = 9, which makes
        // the list index equal to the stored value.
        EXPECT_EQ(Count(d, IDC_TYPE), 9);
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "Transformer Flyback");
        EXPECT_EQ(Entry(d, IDC_TYPE, 7), "Coil, Fixed Inductor or Choke");
        EXPECT_EQ(Count(d, IDC_IND_TRANSFORMER_QUALITY), 3);
        EXPECT_EQ(Entry(d, IDC_IND_TRANSFORMER_QUALITY, 2), "Lower");
        EXPECT_EQ(Count(d, IDC_IND_COIL_QUALITY), 7);
        EXPECT_EQ(Entry(d, IDC_IND_COIL_QUALITY, 5), "MIL-SPEC");
        ExpectEnabled(d, kParameters, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, kRF)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, kFixedCoil)
      .Select(IDC_IND_TRANSFORMER_QUALITY, kLower)
      .Type(IDC_IND_TEMP_RISE, "10")
      .Click(IDOK)
      .Answer(IDOK, " Quality level must be <S>,<R>,<P>,<M>,<Mil> or <Lower>\n")
      .Select(IDC_IND_COIL_QUALITY, kCoilM)
      .Click(IDOK);
  // The first click on OK is stopped although a transformer quality is chosen, because a fixed
  // coil needs its own; the second one, with M selected, closes the dialog.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);

  std::uint8_t want[kBlockSize];
  // The lead configuration and the distance were never entered, so they must come back as not
  // applicable; starting from a block marked that way covers them.
  SetFieldsNotApplicable(kInductiveFields, want);
  want[kIndType] = kFixedCoil;
  // Stored although the Type is a coil: the dialog keeps the quality that does not apply instead
  // of clearing it.
  want[kIndTransformerQuality] = kLower;
  want[kIndCoilQuality] = kCoilM;
  bytes::put_f32(want, kIndTempRise, 10.0f);
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

TEST(InductiveDialogFields, LibraryFieldsAndUntouchedBytes) {
  // The item's own: 6..9, 58 and 60..63.
  testing::ExpectLibraryFields(18, {{1, 2}, {4, 4}}, {{0, 0}, {3, 3}, {5, 5}, {10, 57}, {59, 59}});
  const FieldTable& table = *FindFamily(18)->table;
  // Asserted first, since the lines below index into the table.
  ASSERT_EQ(table.count, 46);
  EXPECT_EQ(table.fields[6].offset, kIndTempRise);
  EXPECT_EQ(table.fields[6].type, FT_FLOAT);
  EXPECT_EQ(table.fields[11].offset, 26);
}

}  // namespace
}  // namespace zenpr20
