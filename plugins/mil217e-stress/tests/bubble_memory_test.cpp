// 217E bubble memories: the model against MIL-HDBK-217E N1 worked by hand, the package
// factor, the refusals, the check's messages, the view cells and the dialog.
#include "plugins/mil217e-stress/bubble_memory.h"

#include <gtest/gtest.h>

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

namespace zenpr06 {
namespace {

using namespace framework;
using framework::testing::Caption;
using framework::testing::Count;
using framework::testing::Enabled;
using zenpr20::testing::Item;

// Choices as stored (1-based).
constexpr std::uint8_t kDipSwsPkg = 1, kLccNPkg = 3, kPinGridPkg = 7, kDipNPkg = 8, kFlpackPkg = 9, kCansPkg = 10;
constexpr std::uint8_t kQualB = 3, kQualD = 6;
constexpr std::uint8_t kEnvGB = 1, kEnvSF = 22;

// Marks a float that was not given; the model must answer it with "not defined" and not compute
// with it.
constexpr float NA = FLT_MAX;

// One device as a user would enter it. Package, quality and environment are list choices, chips
// and learning plain numbers. The cases fill it by position, so a reordered member would silently
// change them.
struct Bubble {
  std::uint8_t package, quality, env, chips, learning;
  float ambient;
  std::uint16_t dissipative, readWrite, pins;
  std::int32_t bits;
  float dataRate, maxDataRate;
};

// Builds a family 4 record from the plain values. The cast of the bit count keeps its bit pattern,
// so the "not given" value 0x7FFFFFFF arrives unchanged.
Item BubbleItem(const Bubble& p) {
  Item it(4);
  it.Environment(p.env);
  it.Temperature(p.ambient);
  it.Choice(kBubPackage, p.package);
  it.Choice(kBubQuality, p.quality);
  it.Choice(kBubChips, p.chips);
  it.Choice(kBubLearning, p.learning);
  it.BothU16(kBubDissipative, p.dissipative);
  it.BothU16(kBubReadWrite, p.readWrite);
  it.BothU16(kBubPins, p.pins);
  it.BothU32(kBubBits, static_cast<std::uint32_t>(p.bits));
  it.Both(kBubDataRate, p.dataRate);
  it.Both(kBubMaxDataRate, p.maxDataRate);
  return it;
}

// Two chips of 1M bits at 15 C (x = 0), D = 0.5, one read per write, 20-pin DIP SWS, GB.
constexpr Bubble kTwoChips = {kDipSwsPkg, kQualB, kEnvGB, 2, 1, 15, 100, 1, 20, 1000000, 5, 10};

// Checks every intermediate factor as well as the sum, so a failure points to the formula that
// moved and two errors cannot cancel out unseen.
TEST(BubbleMemory217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Bubble part;
    float c11, c21, c12, c22, c2, piT1, piT2, piW, piD, piE, piQ, piL, lambda1, lambda2;
  };
  // The first case holds both temperature factors at 0.1 and quality and learning at 1, which
  // leaves the size and package terms to show. The second moves all four and takes the duty cycle
  // to 0. Its lambda2 is 10 x 10 x (C22 x 0.9 + C12 x 1.2564514) = 100 x 0.0040359 = 0.40359,
  // where piQ and piL supply the two tens.
  const Case cases[] = {
      // C11 = 0.00095 x 100^0.4, C21 = 0.0001 x 100^0.226, C12 = 7e-5 x 1e6^0.3, C22 = 1e-5 x 1e6^0.3,
      // C2 = 0.00028 x 20^1.08; piW = 1 + 0.5 x (10 - 1); piD = 0.9 x 0.5 + 0.1;
      // lambda1 = (2 C21 C2 0.38 + 2 C11 0.1 x 5.5) x 0.55; lambda2 = 2 (C22 0.38 + C12 0.1).
      {"two chips at 15 C, GB", kTwoChips, 0.0059941f, 0.00028314f, 0.0044167f, 0.00063096f, 0.0071166f, 0.1f, 0.1f,
       5.5f, 0.55f, 0.38f, 1.0f, 1.0f, 0.0036273f, 0.0013629f},
      // x = 1/338 - 1/298: piT1 = 0.1 exp(-9270 x), piT2 = 0.1 exp(-6373 x); D = 0: piW 1, piD 0.1;
      // C2 = 3e-5 x 12^2.01; SF takes 0.9 (the other microcircuits' 0.45).
      {"one chip in a can at 55 C, SF, D",
       {kCansPkg, kQualD, kEnvSF, 1, 10, 55, 500, 8, 12, 250000, 0, 10}, 0.0114107f, 0.00040735f, 0.0029139f,
       0.00041628f, 0.0044287f, 3.9699836f, 1.2564514f, 1.0f, 0.1f, 0.9f, 10.0f, 10.0f, 0.4530184f, 0.4035868f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = BubbleItem(c.part);
    // A refusal ends the test here and prints the model's messages, since the factors would then
    // mean nothing.
    ASSERT_EQ(CalcItemBubbleMemory(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    const std::pair<std::size_t, float> factors[] = {
        {kBubC11, c.c11},   {kBubC21, c.c21}, {kBubC12, c.c12}, {kBubC22, c.c22},         {kBubC2, c.c2},
        {kBubPiT1, c.piT1}, {kBubPiT2, c.piT2}, {kBubPiW, c.piW}, {kBubPiD, c.piD},       {kBubPiE, c.piE},
        {kBubPiQ, c.piQ},   {kBubPiL, c.piL}, {kBubLambda1, c.lambda1}, {kBubLambda2, c.lambda2}};
    // The tolerance is relative because the factors run from about 0.0003 to 10. A fixed 1e-4
    // would let C21 = 0.00028314 be wrong by a third.
    for (const auto& [off, want] : factors) EXPECT_NEAR(it.F(off), want, want * 1e-4) << "factor at " << off;
    EXPECT_NEAR(it.F(kBubLambdaP), c.lambda1 + c.lambda2, (c.lambda1 + c.lambda2) * 1e-4);
    // Compared exactly: the rate has to be the very float stored as lambda_p, not a second
    // computation of it.
    EXPECT_EQ(it.Rate(), it.F(kBubLambdaP));
  }
}

// Varies one input at a time from kTwoChips, first the package and then the reads per write, and
// looks only at the factor that input drives.
TEST(BubbleMemory217E, PackageFactorAndReadWrite) {
  // 20 pins: LCC N 0.00028 x 20^1.08, PIN GRID 9e-5 x 20^1.51, DIP N 0.0002 x 20^1.23,
  // FLPACK 3e-5 x 20^1.82.
  const std::pair<std::uint8_t, float> packages[] = {
      {kLccNPkg, 0.0071166f}, {kPinGridPkg, 0.0082946f}, {kDipNPkg, 0.0079670f}, {kFlpackPkg, 0.0069984f}};
  // LCC N expects the C2 that kTwoChips has with its DIP SWS package, so the two share a formula;
  // the other three each have a coefficient and exponent of their own.
  for (const auto& [package, c2] : packages) {
    Bubble b = kTwoChips;
    b.package = package;
    Item it = BubbleItem(b);
    ASSERT_EQ(CalcItemBubbleMemory(it.rec.data(), &it.msg), RC_DONE);
    EXPECT_NEAR(it.F(kBubC2), c2, c2 * 1e-4) << int(package);
  }
  // R = 8 at D = 0.5: piW = 1 + 0.5 x (10 / 8^0.3 - 1).
  Bubble b = kTwoChips;
  b.readWrite = 8;
  Item it = BubbleItem(b);
  ASSERT_EQ(CalcItemBubbleMemory(it.rec.data(), &it.msg), RC_DONE);
  // 8^0.3 = 1.8661 and 10 / 1.8661 = 5.3589, so piW = 1 + 0.5 x 4.3589 = 3.1794. One read per
  // write gives 5.5 at the same duty cycle: more reads lower the factor.
  EXPECT_NEAR(it.F(kBubPiW), 3.1794337f, 1e-5f);
}

// Each part is kTwoChips with one value spoiled, except the one that spoils two, so the expected
// text can come from that value alone.
TEST(BubbleMemory217E, Refusals) {
  struct Case {
    const char* name;
    Bubble part;
    std::int16_t result;
    std::string messages;
  };
  Bubble at175 = kTwoChips, hot = kTwoChips, fast = kTwoChips, both = kTwoChips, ratedZero = kTwoChips,
         noRate = kTwoChips, noQuality = kTwoChips, noReads = kTwoChips, noElements = kTwoChips;
  at175.ambient = 175;
  // With the 175 above this pins the limit as inclusive: 175 C is computed, half a degree more is
  // refused.
  hot.ambient = 175.5f;
  // A duty cycle of 12 / 10 = 1.2, past the allowed 1.
  fast.dataRate = 12;
  // Shows that the model does not stop at the first of these two faults: both messages are
  // expected, temperature first.
  both.ambient = 176, both.dataRate = 12;
  // The duty cycle divides by this rate, so a 0 has to be caught by name before the division.
  ratedZero.maxDataRate = 0;
  noRate.dataRate = NA;
  noQuality.quality = 0;
  noReads.readWrite = 0;
  // The "not given" marker of a 16-bit count; taken as a number it would be 65535 elements.
  noElements.dissipative = 0xFFFF;
  const Case cases[] = {
      {"175 C passes", at175, RC_DONE, ""},
      {"175.5 C", hot, RC_MESSAGES, " Temperature overstress\n"},
      {"data rates 12 and 10", fast, RC_MESSAGES, " Device duty cycle must be between 0 and 1\n"},
      {"both at once", both, RC_MESSAGES, " Temperature overstress\n Device duty cycle must be between 0 and 1\n"},
      {"maximum rated data rate 0", ratedZero, RC_MESSAGES, " Max rated data rate = 0\n"},
      {"no device data rate", noRate, RC_MESSAGES, " Device data-rate not defined\n"},
      {"no quality", noQuality, RC_MESSAGES, " Quality not defined\n"},
      {"no reads per write", noReads, RC_MESSAGES, " Wrong number of reads per write\n"},
      {"no dissipative elements", noElements, RC_MESSAGES, " # of Dissipative elements not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = BubbleItem(c.part);
    if (c.result == RC_MESSAGES) {
      // No byte of the entered block shows as a factor.
      zenpr20::testing::ExpectRefusedAt(CalcItemBubbleMemory, it, c.messages.c_str(), kBlockSize, {{kBubC2, 0.0f}});
      continue;
    }
    it.Rate(-1.0f);
    ASSERT_EQ(CalcItemBubbleMemory(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
  }
  // No package: refused without a word, the factors before the package factor written.
  Bubble noPackage = kTwoChips;
  noPackage.package = 0;
  Item it = BubbleItem(noPackage);
  zenpr20::testing::ExpectRefusedAt(CalcItemBubbleMemory, it, "", kBlockSize,
                                    {{kBubC11, 0.0059941f, 1.6e-4f}, {kBubPiE, 0.38f}, {kBubC2, 0.0f}});
}

// Tests the check alone, without the model. It gathers its messages instead of stopping at the
// first, as the last case shows with two in a fixed order.
TEST(BubbleMemory217E, CheckMessages) {
  struct Case {
    const char* name;
    std::uint16_t dissipative, readWrite;
    std::int32_t bits;
    float maxDataRate;
    std::string messages;
  };
  // The first case sits on all three upper limits at once and passes. The next three go one past a
  // single limit each, so an off-by-one in a comparison fails here.
  const Case cases[] = {
      {"at the limits", 1000, 2154, 9000000, 10, ""},
      {"1001 elements", 1001, 1, 1000, 10, " Number of dissipative elements may not exseed 1000\n"},
      {"9000001 bits", 100, 1, 9000001, 10, " Number of bits may not exceed 9,000,000\n"},
      {"2155 reads per write", 100, 2155, 1000, 10, " Wrong number of reads per write\n"},
      {"rated rate 0 and R 0", 100, 0, 1000, 0, " Max rated data rate = 0\n Wrong number of reads per write\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bubble b = kTwoChips;
    b.dissipative = c.dissipative, b.readWrite = c.readWrite, b.bits = c.bits, b.maxDataRate = c.maxDataRate;
    Item it = BubbleItem(b);
    // The whole record is kept to prove that this check only reads: neither the entered nor the
    // resolved values may change, whether it passes or not.
    const auto before = it.rec;
    EXPECT_EQ(CheckItemBubbleMemory(&it.msg, it.rec.data()), c.messages.empty() ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_EQ(it.rec, before);
  }
}

// Covers the titles, widths and column order first, then the text of the cells. The widths agree
// with cells checked further down: input column 9 is 12 characters wide and result column 16 is
// 10.
TEST(BubbleMemory217E, Columns) {
  char title[64] = {};
  ASSERT_EQ(GetFieldTitleBubbleMemory(MODE_ITEM, title, 1, 6), 0);
  EXPECT_STREQ(title, "Read/Write   ratio      ");
  ASSERT_EQ(GetFieldTitleBubbleMemory(MODE_RESULTS, title, 2, 17), 0);
  EXPECT_STREQ(title, "C2(E)/C3(D)");
  std::int16_t width = 0, count = 0, columns[20] = {};
  ASSERT_EQ(GetFieldLengthBubbleMemory(MODE_ITEM, 9, &width), 0);
  EXPECT_EQ(width, 12);
  ASSERT_EQ(GetFieldLengthBubbleMemory(MODE_RESULTS, 16, &width), 0);
  EXPECT_EQ(width, 10);
  // MODE_GLOBAL is answered with the nine input columns, of which column 4 comes first; the
  // results have 17.
  ASSERT_EQ(GetViewFieldsBubbleMemory(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(columns[0], 4);
  ASSERT_EQ(GetViewFieldsBubbleMemory(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(count, 17);
  EXPECT_EQ(columns[16], 17);

  Bubble b = kTwoChips;
  b.bits = 0x7FFFFFFF;  // not given: the result view's N2 shows "---"
  Item shown = BubbleItem(b);
  EXPECT_EQ(shown.Cell(GetFieldBubbleMemory, MODE_ITEM, 1), " 1      ");
  EXPECT_EQ(shown.Cell(GetFieldBubbleMemory, MODE_ITEM, 3), " DIP_SWS  ");
  // The duty cycle, which is not stored but worked out for the cell: 5 / 10 = 0.50.
  EXPECT_EQ(shown.Cell(GetFieldBubbleMemory, MODE_ITEM, 9), "       0.50 ");
  // A second item is needed because the model writes its factors over the entered block, while the
  // result view still reads parameters from there. Columns 14 to 16 show them: 2 chips, 100
  // elements and the missing bit count.
  Item computed = BubbleItem(kTwoChips);
  ASSERT_EQ(CalcItemBubbleMemory(computed.rec.data(), &computed.msg), RC_DONE);
  std::memcpy(shown.G(), computed.E(), kBlockSize);  // the host's move; +184 keeps the entered block
  // Below 0.05 at one decimal: the exponent form.
  EXPECT_EQ(shown.Cell(GetFieldBubbleMemory, MODE_RESULTS, 1), "6.0E-003");
  EXPECT_EQ(shown.Cell(GetFieldBubbleMemory, MODE_RESULTS, 13), " 1.00");
  EXPECT_EQ(shown.Cell(GetFieldBubbleMemory, MODE_RESULTS, 14), "2    ");
  EXPECT_EQ(shown.Cell(GetFieldBubbleMemory, MODE_RESULTS, 15), "100   ");
  EXPECT_EQ(shown.Cell(GetFieldBubbleMemory, MODE_RESULTS, 16), "       ---");
  // C2 = 0.0071166, which also goes to the exponent form because it is too small for the column's
  // decimals.
  EXPECT_EQ(shown.Cell(GetFieldBubbleMemory, MODE_RESULTS, 17), "7.1166E-003");
  // Rated data rate 0: no duty cycle to show.
  b.maxDataRate = 0;
  EXPECT_EQ(BubbleItem(b).Cell(GetFieldBubbleMemory, MODE_ITEM, 9), "        --- ");
}

// No Type list: the parameters are enabled from the start, and OK stores the ten fields and
// leaves the declared bytes as they were.
TEST(BubbleMemory217EDialog, OkStoresTheTenFields) {
  // The 0x5A fill makes untouched bytes recognisable: after OK a byte still holding it was written
  // neither by the new block's markers nor by a field.
  Item it(4, 0x5A);
  auto rec = it.EditRecord();
  ui::ScriptedUi ui;
  // The script is only recorded here. It plays when EditItem opens the dialog, so it has to be
  // complete before that call.
  ui.Dialog(kBubbleMemoryTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "BUBBLE MEMORY   MIL-HDBK-217EN1");
        // The ten packages and the "---" row; kCansPkg = 10 is the last of them.
        EXPECT_EQ(Count(d, IDC_BUB_PACKAGE), 11);
        for (int id : {IDC_BUB_CHIPS, IDC_BUB_DATA_RATE, IDC_BUB_READ_WRITE, IDC_BUB_QUALITY})
          EXPECT_TRUE(Enabled(d, id)) << id;
      })
      .Type(IDC_BUB_CHIPS, "2")
      .Type(IDC_BUB_DISSIPATIVE, "100")
      .Type(IDC_BUB_BITS, "1000000")
      .Type(IDC_BUB_PINS, "20")
      .Select(IDC_BUB_PACKAGE, kPinGridPkg)
      .Type(IDC_BUB_LEARNING, "1")
      .Select(IDC_BUB_QUALITY, kQualB)
      .Type(IDC_BUB_DATA_RATE, "5")
      .Type(IDC_BUB_MAX_DATA_RATE, "10")
      .Type(IDC_BUB_READ_WRITE, "3")
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(4), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  // Reports steps of the script that went wrong while the dialog ran; without this line they would
  // not show in the return value alone.
  EXPECT_EQ(ui.Failures(), "");
  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(e[kBubChips], 2);
  EXPECT_EQ(bytes::get_u16(e, kBubDissipative), 100);
  EXPECT_EQ(bytes::get_i32(e, kBubBits), 1000000);
  EXPECT_EQ(bytes::get_u16(e, kBubPins), 20);
  // The list's row number is stored as it is, 1-based, with row 0 left for "---".
  EXPECT_EQ(e[kBubPackage], kPinGridPkg);
  EXPECT_EQ(e[kBubLearning], 1);
  EXPECT_EQ(e[kBubQuality], kQualB);
  EXPECT_EQ(bytes::get_f32(e, kBubDataRate), 5.0f);
  EXPECT_EQ(bytes::get_f32(e, kBubMaxDataRate), 10.0f);
  EXPECT_EQ(bytes::get_u16(e, kBubReadWrite), 3);
  // The declared fields keep the new block's markers; bytes past the table their old value.
  EXPECT_EQ(bytes::get_u16(e, 6), 0xFFFF);
  EXPECT_EQ(bytes::get_f32(e, 26), FLT_MAX);
  EXPECT_EQ(e[40], 0x5A);
}

}  // namespace
}  // namespace zenpr06
