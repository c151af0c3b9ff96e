// 217E printed wiring boards: the model against MIL-HDBK-217E N1 worked by hand, the
// refusals of unset lists and planes, the view cells and the dialog.
#include "plugins/mil217e-stress/printed_wiring_board.h"

#include <gtest/gtest.h>

#include <cstring>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using namespace framework::testing;
using zenpr20::testing::Item;

// Checks the printed wiring board family from its record through to its dialog. Pwb turns a Board
// into a family 20 record; the model test passes it to the check and then the calculation, and
// compares every factor with hand-worked values. The refusals and column tests hand
// kPrintedWiringBoardWorkers to the shared kit, so they reach the code through the worker table,
// while view cells and the model call the functions directly. The dialog tests drive a scripted
// edit and compare the whole entered block byte by byte, which also catches writes outside the
// fields.
constexpr std::uint8_t kAssembly = 1, kDiscrete = 2;
constexpr std::uint8_t kMilSpec = 1, kLower = 2;

struct Board {
  std::uint8_t technology, quality, planes, env;
  std::uint16_t wave, hand;
};

// The model, refusal and cell tests all start from this record, so a new input that the
// calculation reads has to be set here as well as in Board.
Item Pwb(const Board& b) {
  Item it(20);
  it.Environment(b.env);
  it.Choice(0, 0);
  it.Choice(1, 0);
  it.Choice(kPwbTechnology, b.technology);
  it.Choice(kPwbQuality, b.quality);
  it.Choice(kPwbPlanes, b.planes);
  it.BothU16(kPwbWave, b.wave);
  it.BothU16(kPwbHand, b.hand);
  return it;
}

TEST(PrintedWiringBoard, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Board board;
    float lambdaB, piQ, piC, piE, lambdaP;
  };
  // The rows follow lambdaP = lambdaB x (wave x piC + hand x (piC + 13)) x piQ x piE. For an
  // assembly piC is 1 at one and two planes and takes the power form from three: at two planes
  // that form would give 0.65 x 2^0.63, about 1.006, which the 1e-6 tolerance would reject. A
  // discrete board keeps piC 1 even with planes not applicable, where an assembly is refused.
  const Case cases[] = {
      // 1000 x 1.0 x 0.000041
      {"assembly, 2 planes, GB", {kAssembly, kMilSpec, 2, 1, 1000, 0}, 0.000041f, 1, 1, 1, 0.041f},
      // piC = 0.65 x 3^0.63 = 1.298673; (100 x 1.298673 + 10 x 14.298673) x 0.000041 x 2 x 2.3
      {"assembly, 3 planes, lower, GF", {kAssembly, kLower, 3, 3, 100, 10}, 0.000041f, 2, 1.298673f, 2.3f, 0.0514603f},
      // piC = 0.65 x 16^0.63 = 3.728284; 500 x 3.728284 x 0.000041 x 35
      {"assembly, 16 planes, AUF", {kAssembly, kMilSpec, 16, 21, 500, 0}, 0.000041f, 1, 3.728284f, 35, 2.675044f},
      // planes do not count: 10 x (1 + 13) x 0.00026 x 5.3
      {"discrete, 10 planes, hand only, NS", {kDiscrete, kMilSpec, 10, 7, 0, 10}, 0.00026f, 1, 1, 5.3f, 0.19292f},
      {"discrete, planes not given", {kDiscrete, kMilSpec, kByteNotApplicable, 1, 1, 0}, 0.00026f, 1, 1, 1, 0.00026f},
      // A new item's "---" wave count is no hole: 50 x 14 x 0.000041 x 500
      {"assembly, wave holes not given, CL", {kAssembly, kMilSpec, 1, 27, kWordNotApplicable, 50}, 0.000041f, 1, 1, 500,
       14.35f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Pwb(c.board);
    // Overwriting the E() block after Pwb filled the record means that the check and the
    // calculation must take their inputs from elsewhere in it. The same filler shows afterwards
    // how far the factors reach.
    std::memset(it.E(), 0xAB, kBlockSize);
    EXPECT_EQ(CheckItemPrintedWiringBoard(&it.msg, it.rec.data()), RC_DONE);
    // A failed assertion here leaves the whole test, not just this row, so the later cases do not
    // run and no factor is compared after a refusal.
    ASSERT_EQ(CalcItemPrintedWiringBoard(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kPwbLambdaB), c.lambdaB);
    EXPECT_FLOAT_EQ(it.F(kPwbPiQ), c.piQ);
    EXPECT_NEAR(it.F(kPwbPiC), c.piC, 1e-6f);
    EXPECT_FLOAT_EQ(it.F(kPwbPiE), c.piE);
    // The tolerance scales with the expected rate, because the rates run from 0.00026 to 14.35: at
    // 2.675044 it allows about 5.4e-6, at 0.0514603 about 1e-7.
    EXPECT_NEAR(it.F(kPwbLambdaP), c.lambdaP, c.lambdaP * 2e-6f);
    EXPECT_EQ(it.Rate(), it.F(kPwbLambdaP));
    // This is the first byte after the factors; it must still hold the filler, or the calculation
    // wrote too far.
    EXPECT_EQ(it.E()[kPwbFactorBytes], 0xAB);
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(PrintedWiringBoard, Refusals) {
  struct Case {
    const char* name;
    Board board;
    const char* message;
  };
  // Each row spoils one field and keeps the others usable, so the one expected message belongs to
  // that field. Lists are unset at 0, planes at kByteNotApplicable.
  const Case cases[] = {
      {"no technology", {0, kMilSpec, 2, 1, 10, 10}, " Technology not defined\n"},
      {"no quality", {kAssembly, 0, 2, 1, 10, 10}, " Quality not defined\n"},
      {"assembly without planes", {kAssembly, kMilSpec, kByteNotApplicable, 1, 10, 10},
       " # of circuit planes not defined\n"},
      {"environment 0", {kAssembly, kMilSpec, 2, 0, 10, 10}, " Illegal environment code 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zenpr20::testing::ExpectRefused(kPrintedWiringBoardWorkers, Pwb(c.board), c.message, kPwbFactorBytes);
  }
}

TEST(PrintedWiringBoard, Columns) {
  using zenpr20::testing::ColumnTitle;
  // The block view moves quality, column 2, behind the planes and the two hole counts; the numbers
  // are column ids, not positions.
  zenpr20::testing::ExpectViewOrder(kPrintedWiringBoardWorkers, MODE_BLOCK, {1, 3, 4, 5, 2});
  zenpr20::testing::ExpectViewOrder(kPrintedWiringBoardWorkers, MODE_RESULTS, {1, 2, 3, 4});
  zenpr20::testing::ExpectColumnTitles(kPrintedWiringBoardWorkers,
                                       {ColumnTitle{MODE_ITEM, 1, 12, " Technology "},
                                        ColumnTitle{MODE_ITEM, 3, 8, "  # of   layers "},
                                        ColumnTitle{MODE_RESULTS, 1, 10, "    Lb    "},
                                        ColumnTitle{MODE_RESULTS, 2, 5, "PI  q"}});

  Item it = Pwb({kAssembly, kLower, 3, 3, 100, 10});
  // A cell fills its column's width: ten characters of the technology name between two blanks make
  // 12, the width of the " Technology " title, so a longer name is cut.
  const char* const kInput[] = {" Printed wi ", " Lower    ", " 3      ", " 100      ", " 10       "};
  for (std::int16_t col = 1; col <= 5; ++col)
    EXPECT_EQ(it.Cell(GetFieldPrintedWiringBoard, MODE_ITEM, col), kInput[col - 1]);
  EXPECT_EQ(Pwb({0, 0, kByteNotApplicable, 1, 0, 0}).Cell(GetFieldPrintedWiringBoard, MODE_ITEM, 3), " ---    ");
  ASSERT_EQ(CalcItemPrintedWiringBoard(it.rec.data(), &it.msg), RC_DONE);
  // The results cells are read only after this move, which itself needs the factors that the
  // calculation has just written.
  it.MoveFactorsToResults();
  // 0.000041 rounds to 0 at 3 decimals: the exponent form with one digit; piQ 2 with its
  // decimals cut to the width's one; piC 1.2987; piE 2.3.
  const char* const kResults[] = {" 4.1E-005 ", " 2.0 ", " 1.30 ", "  2.30 "};
  for (std::int16_t col = 1; col <= 4; ++col)
    EXPECT_EQ(it.Cell(GetFieldPrintedWiringBoard, MODE_RESULTS, col), kResults[col - 1]);
}

using PrintedWiringBoardDialog = zenpr20::testing::ScriptedEdit;

// No Type: every control open from the start, OK without a Type.
TEST_F(PrintedWiringBoardDialog, NoTypeNeeded) {
  constexpr int kParameters[] = {IDC_PWB_QUALITY, IDC_PWB_TECHNOLOGY, IDC_PWB_PLANES, IDC_PWB_HAND, IDC_PWB_WAVE};
  Record(20);
  ui_.Dialog(kPrintedWiringBoardTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "PRINTED WIRINING BOARDS  MIL-HDBK-217EN1");
        // The list index is the stored code, as kDiscrete and kMilSpec below show, so two real
        // choices and the unset entry at index 0 make three.
        EXPECT_EQ(Count(d, IDC_PWB_TECHNOLOGY), 3);
        EXPECT_EQ(Entry(d, IDC_PWB_TECHNOLOGY, kDiscrete), "Discrete wiring w/Electroless Deposited PTH");
        EXPECT_EQ(Count(d, IDC_PWB_QUALITY), 3);
        EXPECT_EQ(Entry(d, IDC_PWB_QUALITY, kMilSpec), "MIL-SPEC");
        ExpectEnabled(d, kParameters, true);
      })
      .Select(IDC_PWB_TECHNOLOGY, kAssembly)
      .Type(IDC_PWB_PLANES, "4")
      .Type(IDC_PWB_WAVE, "1200")
      .Type(IDC_PWB_HAND, "15")
      .Select(IDC_PWB_QUALITY, kLower)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);

  std::uint8_t want[kBlockSize];
  std::memset(want, 0x5A, sizeof want);
  // The expected block is built in layers: filler, then the unset mark in every table field, then
  // the values entered. The order matters, since marking the fields last would wipe the values,
  // and bytes outside the table must keep 0x5A.
  SetFieldsNotApplicable(*kPrintedWiringBoardWorkers.table, want);
  want[kPwbTechnology] = kAssembly;
  want[kPwbQuality] = kLower;
  want[kPwbPlanes] = 4;
  bytes::put_u16(want, kPwbWave, 1200);
  bytes::put_u16(want, kPwbHand, 15);
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

TEST(PrintedWiringBoardDialogFields, LibraryBringsEveryField) {
  // The expected image is built from these byte ranges, so moving a field within the block means
  // changing them too.
  constexpr zenpr20::testing::ByteRange kLibrary[] = {{2, 4}, {6, 9}};
  EXPECT_EQ(zenpr20::testing::LibraryLoadImage(20), zenpr20::testing::ExpectedLoadImage(kLibrary, {}));
}

}  // namespace
}  // namespace zenpr06
