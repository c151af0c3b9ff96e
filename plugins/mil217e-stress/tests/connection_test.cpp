// 217E connections: the model against MIL-HDBK-217E N1 worked by hand (the marker
// counts and the unneeded quality among the cases), the refusals, the view cells and the dialog.
#include "plugins/mil217e-stress/connection.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using namespace framework::testing;
using zenpr20::testing::Item;

// Code 0 means no tool type chosen. The calculation then uses the manual factor, piT 2, and crimps
// need a quality just as manual ones do.
constexpr std::uint8_t kAutomated = 1, kManual = 2;
// Code 2, "Standard" in the dialog's list, lies between these two and is not used in the
// hand-worked cases.
constexpr std::uint8_t kUpper = 1, kLower = 3;
constexpr std::uint16_t kNA = kWordNotApplicable;

// Counts left out of a braced list become 0, so {100} means 100 hand solders and none of the other
// six kinds. That differs from kNA, which marks a count as not entered, though both add nothing to
// the rate.
struct Board {
  std::uint8_t tool, quality, env;
  std::array<std::uint16_t, kConnKinds> counts;  // hand, crimp, weld, wrap, wrapped and soldered, clip, reflow
};

Item Connections(const Board& b) {
  Item it(19);
  it.Environment(b.env);
  it.Choice(0, 0);
  it.Choice(1, 0);
  it.Choice(kConnToolType, b.tool);
  it.Choice(kConnQuality, b.quality);
  // The seven counts are consecutive 16-bit words starting at hand solder, hence the step of 2
  // bytes. The order in Board::counts must match the record's, or a count lands on the wrong kind.
  for (std::size_t k = 0; k < kConnKinds; ++k) it.BothU16(kConnHandSolder + 2 * k, b.counts[k]);
  return it;
}

TEST(Connection, ModelWorkedByHand) {
  // The rate is the sum of count x base rate over the kinds, times piE; piQ and piT apply to the
  // crimps alone. An expected piQ of 0 means no quality factor was needed, not that the rate is
  // multiplied by 0.
  struct Case {
    const char* name;
    Board board;
    float piQ, piT, piE, lambdaP;
  };
  // Automated crimps take piQ 1 with no quality given. The row with every kind uses a different
  // count for each, so a swapped base rate changes the sum: 10 x 0.0026 = 0.026 for hand solder,
  // 30 x 0.00005 = 0.0015 for welds, 70 x 0.000069 = 0.00483 for reflow.
  const Case cases[] = {
      {"no connections", {kAutomated, 0, 1, {}}, 1, 1, 1, 0},
      // 100 x 0.0026 x 1.0
      {"100 hand solder, GB", {kAutomated, 0, 1, {100}}, 1, 1, 1, 0.26f},
      // 10 x 0.00026 x 1 x 1 x 2.1
      {"10 automated crimps, GF", {kAutomated, 0, 3, {0, 10}}, 1, 1, 2.1f, 0.00546f},
      // 10 x 0.00026 x 10 x 2 x 4.4
      {"10 manual crimps, lower, NS", {kManual, kLower, 7, {0, 10}}, 10, 2, 4.4f, 0.2288f},
      // (0.026 + 20 x 0.5 x 2 x 0.00026 + 0.0015 + 0.00014 + 0.007 + 0.0072 + 0.00483) x 9.9 = 0.05187 x 9.9
      {"every kind, manual upper, NU", {kManual, kUpper, 8, {10, 20, 30, 40, 50, 60, 70}}, 0.5f, 2, 9.9f, 0.513513f},
      // A new item's counts hold "---" and count as none; without crimps no quality is needed.
      {"one count given, tool and quality not", {0, 0, 1, {100, kNA, kNA, kNA, kNA, kNA, kNA}}, 0, 2, 1, 0.26f},
      // 0.0026 x 420
      {"one hand solder, CL", {kAutomated, 0, 27, {1}}, 1, 1, 420, 1.092f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Connections(c.board);
    // Wipes what Connections() had just put in this block, so the calculation has to take its
    // inputs from the other copy. The pattern also serves the overrun test below.
    std::memset(it.E(), 0xAB, kBlockSize);
    // The check passes each of these boards, including the one with neither tool nor quality.
    EXPECT_EQ(CheckItemConnection(&it.msg, it.rec.data()), RC_DONE);
    ASSERT_EQ(CalcItemConnection(it.rec.data(), &it.msg), RC_DONE);
    EXPECT_FLOAT_EQ(it.F(kConnPiQ), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kConnPiT), c.piT);
    EXPECT_FLOAT_EQ(it.F(kConnPiE), c.piE);
    // With no connections the expected rate and the tolerance are both 0, so the result must be
    // exactly 0.
    EXPECT_NEAR(it.F(kConnLambdaP), c.lambdaP, c.lambdaP * 2e-6f);
    EXPECT_EQ(it.Rate(), it.F(kConnLambdaP));
    // The first byte after the factors must still hold the pattern, which shows that the
    // calculation did not write past them.
    EXPECT_EQ(it.E()[kConnFactorBytes], 0xAB);
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(Connection, Refusals) {
  struct Case {
    const char* name;
    Board board;
    const char* message;
  };
  // A missing tool is no way round the quality: it is refused like a manual one. Environment 28 is
  // one past code 27, which the model test accepts with piE 420.
  const Case cases[] = {
      {"manual crimps without a quality", {kManual, 0, 1, {0, 5}}, " Quality not defined\n"},
      {"crimps with neither tool nor quality", {0, 0, 1, {0, 5}}, " Quality not defined\n"},
      {"environment 28", {kAutomated, 0, 28, {1}}, " Illegal environment code 28\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zenpr20::testing::ExpectRefused(kConnectionWorkers, Connections(c.board), c.message, kConnFactorBytes);
  }
}

TEST(Connection, Columns) {
  using zenpr20::testing::ColumnTitle;
  // The seven counts (ids 3 to 9) come first on screen, then tool and quality, though those two
  // have the lowest ids.
  zenpr20::testing::ExpectViewOrder(kConnectionWorkers, MODE_GLOBAL, {3, 4, 5, 6, 7, 8, 9, 1, 2});
  zenpr20::testing::ExpectViewOrder(kConnectionWorkers, MODE_RESULTS, {3, 2, 1});
  zenpr20::testing::ExpectColumnTitles(
      kConnectionWorkers, {ColumnTitle{MODE_ITEM, 2, 13, " Qual(MANUAL) "}, ColumnTitle{MODE_ITEM, 7, 10, " SOLDERED "},
                           ColumnTitle{MODE_RESULTS, 2, 5, "PI  t"}, ColumnTitle{MODE_RESULTS, 3, 7, " PI  e "}});

  Item it = Connections({kManual, kUpper, 8, {10, 20, 30, 40, 50, 60, 70}});
  const char* const kInput[] = {" Manual    ", " Upper       ", " 10   ", " 20    ", " 30   ",
                                " 40   ",      " 50       ",    " 60   ", " 70     "};
  for (std::int16_t col = 1; col <= 9; ++col) EXPECT_EQ(it.Cell(GetFieldConnection, MODE_ITEM, col), kInput[col - 1]);
  // Column 4 is the crimp count. A count not entered prints as "---", unlike a 0 that was entered.
  EXPECT_EQ(Connections({0, 0, 1, {kNA, kNA}}).Cell(GetFieldConnection, MODE_ITEM, 4), " ---   ");
  ASSERT_EQ(CalcItemConnection(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  // By column id: piQ, piT, piE. The view shows them in reverse, as the order 3, 2, 1 above
  // states.
  const char* const kResults[] = {" 0.50 ", " 2.0 ", "  9.90 "};
  for (std::int16_t col = 1; col <= 3; ++col) EXPECT_EQ(it.Cell(GetFieldConnection, MODE_RESULTS, col), kResults[col - 1]);
}

using ConnectionDialog = zenpr20::testing::ScriptedEdit;

// No Type: every control open from the start, OK without a Type.
TEST_F(ConnectionDialog, NoTypeNeeded) {
  constexpr int kParameters[] = {IDC_CONN_QUALITY, IDC_CONN_TOOL_TYPE, IDC_CONN_CLIP, IDC_CONN_CRIMP,
                                 IDC_CONN_HAND_SOLDER, IDC_CONN_REFLOW, IDC_CONN_SOLDERLESS_WRAP, IDC_CONN_WELD,
                                 IDC_CONN_WRAPPED_SOLDERED};
  Record(19);
  // The steps are only queued here and play in this order once Edit() opens the dialog, so Inspect
  // sees the controls before anything is typed.
  ui_.Dialog(kConnectionTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "CONNECTIONS  MIL-HDBK-217EN1");
        EXPECT_EQ(Count(d, IDC_CONN_TOOL_TYPE), 3);
        EXPECT_EQ(Entry(d, IDC_CONN_TOOL_TYPE, kManual), "Manual");
        EXPECT_EQ(Count(d, IDC_CONN_QUALITY), 4);
        EXPECT_EQ(Entry(d, IDC_CONN_QUALITY, 2), "Standard");
        EXPECT_EQ(Text(d, IDC_CONN_CRIMP), "---");
        ExpectEnabled(d, kParameters, true);
      })
      .Type(IDC_CONN_CRIMP, "12")
      .Type(IDC_CONN_REFLOW, "300")
      .Select(IDC_CONN_TOOL_TYPE, kManual)
      .Select(IDC_CONN_QUALITY, kLower)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);

  std::uint8_t want[kBlockSize];
  std::memset(want, 0x5A, sizeof want);
  // Must come before the four values below, because it marks the table's fields as not applicable
  // and would overwrite them.
  SetFieldsNotApplicable(*kConnectionWorkers.table, want);
  want[kConnToolType] = kManual;
  want[kConnQuality] = kLower;
  bytes::put_u16(want, kConnCrimp, 12);
  bytes::put_u16(want, kConnReflow, 300);
  // Compares the whole block, so the five counts left alone must still be marked as not applicable
  // and bytes outside the fields must keep 0x5A.
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

TEST(ConnectionDialogFields, LibraryBringsEveryField) {
  // Read as first and last byte, 2 to 17 makes 16 bytes: two choices of one byte each and seven
  // counts of two bytes.
  constexpr zenpr20::testing::ByteRange kLibrary[] = {{2, 17}};
  EXPECT_EQ(zenpr20::testing::LibraryLoadImage(19), zenpr20::testing::ExpectedLoadImage(kLibrary, {}));
}

}  // namespace
}  // namespace zenpr06
