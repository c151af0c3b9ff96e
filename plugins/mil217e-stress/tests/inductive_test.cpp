// 217E transformers and coils: the model worked by hand, the hot-spot limit, the check's
// messages, the view cells and the dialog's Type handler.
#include "plugins/mil217e-stress/inductive.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>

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
using framework::testing::Enabled;
using framework::testing::Entry;
using zenpr20::testing::Item;

// The type decides the kind: the first two codes are transformers and the last two are coils, and
// each kind reads its own rating and quality.
constexpr std::uint8_t kHighPowerPulse = 1, kPower = 3, kFixedCoil = 8, kVariableCoil = 9;
constexpr std::uint8_t kGB = 1, kNS = 7;

// The same rating code means different temperatures for the two kinds: 3 is 130 for a transformer
// and 125 for a coil. Cases normally leave the other kind's pair at 0, and fill it where a test
// must show that it is ignored.
struct Part {
  std::uint8_t type, transformerRating, transformerQuality, coilRating, coilQuality, env;
  float t, dT;
};

// Family 18 is the number under which the dialog test looks up this family. Both rating and
// quality pairs are stored whatever the type, so it is left to the tested code to pick the right
// one.
Item Inductive(const Part& p) {
  Item it(18, 0x5A);
  it.Environment(p.env);
  it.Temperature(p.t);
  it.Choice(kIndType, p.type);
  it.Choice(kIndTransformerRating, p.transformerRating);
  it.Choice(kIndTransformerQuality, p.transformerQuality);
  it.Choice(kIndCoilRating, p.coilRating);
  it.Choice(kIndCoilQuality, p.coilQuality);
  it.Both(kIndDeltaT, p.dT);
  return it;
}

// The hot spot is THS = T + 1.1 x dT, and lambda_p = lambda_b x piQ x piC x piE. For the variable
// coil that is 0.000405718 x 0.03 x 2.0 x 5.7 = 0.000138756.
TEST(Inductive217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    std::int16_t result;
    // In the refused cases piC and piE are still expected at 1, while lambda_b, piQ and lambda_p
    // must be 0, so a refusal leaves no usable rate among the factors.
    float lambdaB, piQ, piC, piE, lambdaP;
    std::string messages;
  };
  // The limits are tested from both sides. For class 130 a rise of 27.2 gives 129.92 and computes,
  // while a rise of 28 gives 100 + 30.8 = 130.8 and is refused.
  const Case cases[] = {
      // THS = 100 + 1.1 x 27.2 = 129.92: lambda_b = 0.0018 exp((402.92 / 364)^8.7) = 0.0202433; MIL power: 8.0.
      {"class-130 power transformer at 129.92", {kPower, 3, 1, 0, 0, kGB, 100, 27.2f}, RC_DONE, 0.0202433f, 8.0f, 1.0f,
       1.0f, 0.161946f, ""},
      {"and at 130.8", {kPower, 3, 1, 0, 0, kGB, 100, 28}, RC_MESSAGES, 0, 0, 1.0f, 1.0f, 0, " Temperature out of limits\n"},
      // THS 136: 0.002 exp((409 / 409)^10) = 0.002 e, NT 409 as the 150 C coil's (NT 400 would
      // give 0.002 exp(1.0225^10) = 0.006975).
      {"class-155 power transformer at 136", {kPower, 4, 1, 0, 0, kGB, 136, 0}, RC_DONE, 0.00543656f, 8.0f, 1.0f,
       1.0f, 0.0434925f, ""},
      // ">170" holds up to 171: 0.00159 exp((444 / 477)^8.4) = 0.00274926; high power pulse MIL 1.5.
      {"class >170 at 171", {kHighPowerPulse, 6, 1, 0, 0, kGB, 171, 0}, RC_DONE, 0.00274926f, 1.5f, 1.0f, 1.0f,
       0.00412389f, ""},
      {"and at 171.1", {kHighPowerPulse, 6, 1, 0, 0, kGB, 171.1f, 0}, RC_MESSAGES, 0, 0, 1.0f, 1.0f, 0,
       " Temperature out of limits\n"},
      // THS 36: 0.000319 exp((309 / 364)^8.7) = 0.000405718; S 0.03, variable 2.0, NS coils 5.7.
      {"variable coil of quality S in NS", {kVariableCoil, 0, 0, 3, 1, kNS, 25, 10}, RC_DONE, 0.000405718f, 0.03f, 2.0f,
       5.7f, 0.000138756f, ""},
      {"fixed coil without rating", {kFixedCoil, 0, 0, 0, 1, kGB, 25, 10}, RC_MESSAGES, 0, 0, 1.0f, 1.0f, 0,
       " Max Rated Temp. not defined\n"},
      {"transformer without rise", {kPower, 3, 1, 0, 0, kGB, 25, FLT_MAX}, RC_MESSAGES, 0, 0, 1.0f, 1.0f, 0,
       " dT not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Inductive(c.part);
    // A refused part goes through the shared refusal helper, which takes the expected message and
    // factors, and then skips the comparisons meant for a finished calculation.
    if (c.result == RC_MESSAGES) {
      zenpr20::testing::ExpectRefusedAt(CalcItemInductive, it, c.messages.c_str(), kIndFactorBytes,
                                        {{kIndPiC, c.piC, zenpr20::testing::kUlps},
                                         {kIndPiE, c.piE, zenpr20::testing::kUlps},
                                         {kIndLambdaB, c.lambdaB, 1e-5f},
                                         {kIndPiQ, c.piQ, 1e-6f},
                                         {kIndLambdaP, c.lambdaP, 1e-5f}});
      continue;
    }
    // The rate starts at a value the model cannot produce, so a calculation that forgot to store
    // its result would fail the last comparison.
    it.Rate(-1.0f);
    ASSERT_EQ(CalcItemInductive(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_FLOAT_EQ(it.F(kIndPiC), c.piC);
    EXPECT_FLOAT_EQ(it.F(kIndPiE), c.piE);
    EXPECT_NEAR(it.F(kIndLambdaB), c.lambdaB, c.lambdaB * 1e-5f);
    EXPECT_NEAR(it.F(kIndPiQ), c.piQ, c.piQ * 1e-6f);
    EXPECT_NEAR(it.F(kIndLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // Read straight from the record at the rate's own offset, and compared exactly with lambda_p.
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemFailureRate), it.F(kIndLambdaP));
  }
}

// A part lacking both rating and quality gets both messages in one run, rating first. The allowed
// values named in them depend on the kind.
TEST(Inductive217E, CheckNamesTheRatingAndQualityOfItsKind) {
  struct Case {
    const char* name;
    Part part;
    std::int16_t result;
    std::string messages;
  };
  // In the failing cases the pair of the other kind is filled in: the transformer has coil values
  // 2 and 1, the coil has transformer values 3 and 1. A check that read the wrong pair would pass
  // them.
  const Case cases[] = {
      {"transformer", {kPower, 3, 1, 0, 0, kGB, 25, 0}, RC_DONE, ""},
      {"transformer without either", {kPower, 0, 0, 2, 1, kGB, 25, 0}, RC_MESSAGES,
       " Max Rated Operating Temperature must be  85,105,130,155,170 or +170\n"
       " Quality level must be <Mil-Spec> or <Lower>\n"},
      {"coil without either", {kFixedCoil, 3, 1, 0, 0, kGB, 25, 0}, RC_MESSAGES,
       " Max Rated Operating Temperature must be  85,105,125 or 150\n"
       " Quality level must be <S>,<R>,<P>,<M>,<Mil> or <Lower>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Inductive(c.part);
    EXPECT_EQ(CheckItemInductive(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
  }
}

TEST(Inductive217E, ViewCellsFollowTheKind) {
  // Both pairs are filled with different codes, so each cell shows which pair was read. The coil
  // must show 125 and S from codes 3 and 1, not >170 and Lower from 6 and 2.
  Item coil = Inductive({kVariableCoil, 6, 2, 3, 1, kGB, 25, 10});
  EXPECT_EQ(coil.Cell(GetFieldInductive, MODE_ITEM, 1), " Coil variable                  ");
  EXPECT_EQ(coil.Cell(GetFieldInductive, MODE_ITEM, 2), " 125    ");
  EXPECT_EQ(coil.Cell(GetFieldInductive, MODE_ITEM, 3), " S        ");
  EXPECT_EQ(coil.Cell(GetFieldInductive, MODE_ITEM, 4), "  10.0 ");
  // The same numbers with a transformer type: columns 2 and 3 now have to follow the other pair.
  Item transformer = Inductive({kPower, 6, 2, 3, 1, kGB, 25, 10});
  EXPECT_EQ(transformer.Cell(GetFieldInductive, MODE_ITEM, 2), " >170   ");
  EXPECT_EQ(transformer.Cell(GetFieldInductive, MODE_ITEM, 3), " Lower    ");
  std::int16_t count = 0, columns[8] = {};
  ASSERT_EQ(GetViewFieldsInductive(MODE_ITEM, &count, columns), 0);
  EXPECT_EQ(count, 4);
  // The third column shown is number 4, the rise, so the view order differs from the column
  // numbers here too.
  EXPECT_EQ(columns[2], 4);
  ASSERT_EQ(CalcItemInductive(transformer.rec.data(), &transformer.msg), RC_DONE);
  // The results cell below reads the moved factors, so the calculation and this move have to come
  // first.
  transformer.MoveFactorsToResults();
  EXPECT_EQ(transformer.Cell(GetFieldInductive, MODE_RESULTS, 2), " 30.00 ");  // Lower power: 300 tenths
}

TEST(Inductive217E, DialogTypeEnablesTheParameters) {
  std::array<std::uint8_t, kEditRecordSize> rec{};
  // The record is built by hand here, so class and family are set in both of their places, and the
  // family must be the 18 given to FindFamilyDialog below.
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 18;
  ui::ScriptedUi ui;
  ui.Dialog(kInductiveTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "INDUCTIVE DEVICES  MIL-HDBK-217EN1");
        EXPECT_EQ(Entry(d, IDC_TYPE, 0), "----");
        // With no type chosen there is no kind to pick parameters for, so they start disabled.
        // Choosing a type enables them, and going back to entry 0 disables them again.
        EXPECT_FALSE(Enabled(d, IDC_IND_COIL_QUALITY));
      })
      .Select(IDC_TYPE, kFixedCoil)
      .Inspect([&](HWND d) { EXPECT_TRUE(Enabled(d, IDC_IND_COIL_QUALITY) && Enabled(d, IDC_IND_DELTA_T)); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { EXPECT_FALSE(Enabled(d, IDC_IND_TRANSFORMER_RATING)); })
      .Click(IDCANCEL);
  // OK without a type only brings up the request and leaves the dialog open, so the script has to
  // end it with Cancel, and that is the result returned.
  EXPECT_EQ(EditItem(FindFamilyDialog(18), 0, MODE_BLOCK, 1, "", rec.data()), IDCANCEL);
  // Script steps that did not go as written are collected as text, so an empty string means the
  // whole sequence ran.
  EXPECT_EQ(ui.Failures(), "");
}

}  // namespace
}  // namespace zenpr06
