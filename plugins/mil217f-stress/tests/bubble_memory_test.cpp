// Bubble memories: the model against MIL-HDBK-217F 5.5 worked by hand, its messages and
// refusals, the check, the view cells and the dialog.
#include "plugins/mil217f-stress/bubble_memory.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/family_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Stored (1-based) list values.
constexpr std::uint8_t kDipHermetic = 1, kDipNonhermetic = 2;
// Only kCustom makes the model compute piQ from the screens, so these two values cover the fixed
// and the computed quality factor.
constexpr std::uint8_t kQualityB = 2, kCustom = 4;
constexpr std::uint8_t kNo = 1, kYes = 2;

// Two chips of 500 dissipative elements and 10^6 bits in a hermetic DIP of 20 pins, duty cycle
// 5 / 10, read/write ratio 1, quality B, 3 years, 50 C, GF.
Item Example() {
  // Each test starts from this complete, valid item and changes only what its case is about, so a
  // differing result or message can be traced to that change. Altering a value here invalidates
  // the hand-worked numbers below.
  Item it(4);
  it.Environment(3);
  it.Temperature(50.0f);
  it.Choice(kBubQuality, kQualityB);
  // With each screen answered No, a case that selects custom screening only has to name the
  // screens it turns on.
  for (std::size_t i = 0; i < kScreens; ++i) it.Choice(kBubScreens + i, kNo);
  it.Choice(kBubPackage, kDipHermetic);
  it.Choice(kBubChips, 2);
  it.BothU16(kBubElements, 500);
  it.BothU16(kBubPins, 20);
  // A power of ten keeps the hand calculation short: 10^6 raised to 0.3 is 10^1.8 = 63.0957.
  it.BothU32(kBubBits, 1000000);
  it.Both(kBubDataRate, 5.0f);
  it.Both(kBubMaxDataRate, 10.0f);
  it.Both(kBubReadWrite, 1.0f);
  it.Both(kBubYears, 3.0f);
  return it;
}

// Holds only the factors that some case changes. C11, C21, C12 and C22 depend on the element and
// bit counts, which no case touches, so they are checked against constants in the loop; the same
// goes for piD, as the data rates stay at 5 and 10.
struct ModelCase {
  const char* name;
  std::function<void(Item&)> setup;
  float piE, c2, piQ, piL, piW, piT1, piT2, lambda1, lambda2;
};

TEST(BubbleMemory, ModelWorkedByHand) {
  // C11 = 0.00095 x 500^0.4 = 0.0114107, C21 = 0.0001 x 500^0.226 = 0.00040735,
  // C12 = 7e-5 x 10^(6 x 0.3) = 0.0044167, C22 = 1e-5 x 10^1.8 = 0.000630957;
  // C2 = 0.00028 x 20^1.08 = 0.0071166; Y = 3: piL = 1; piW = 10 x 0.5 / 1 = 5; piD = 0.55;
  // at 50 C, x = 1/323 - 1/298: piT1 = 0.1 exp(-9269.99 x) = 1.110826, piT2 = 0.1 exp(-6373.12 x)
  // = 0.523458.
  // lambda_1 = piQ (2 C11 piT1 piW + (2 C21 + C2) piE) piD piL
  //          = (0.126753 + 0.0158625) x 0.55 = 0.0784385;
  // lambda_2 = 2 (C22 piE + C12 piT2) piL piQ = 2 (0.00126191 + 0.00231196) = 0.00714774.
  const ModelCase cases[] = {
      {"example", [](Item&) {}, 2.0f, 0.0071166f, 1, 1, 5, 1.110826f, 0.523458f, 0.0784385f, 0.00714774f},
      // D = 0.5 > 0.03 and 0.3 < 2154: piW = 5 / 0.3^0.3 = 7.175194.
      {"ratio 0.3", [](Item& it) { it.Both(kBubReadWrite, 0.3f); }, 2.0f, 0.0071166f, 1, 1, 7.175194f, 1.110826f,
       0.523458f, 0.1087668f, 0.00714774f},
      {"ratio 2154: piW 1", [](Item& it) { it.Both(kBubReadWrite, 2154.0f); }, 2.0f, 0.0071166f, 1, 1, 1, 1.110826f,
       0.523458f, 0.0226672f, 0.00714774f},
      // piW = 5 / 2^0.3 = 4.061262.
      {"ratio 2", [](Item& it) { it.Both(kBubReadWrite, 2.0f); }, 2.0f, 0.0071166f, 1, 1, 4.061262f, 1.110826f,
       0.523458f, 0.0653498f, 0.00714774f},
      // C2 = 0.00036 x 20^1.08 = 0.00914987 (MIL-HDBK-217F N2, 5.1, as the other microcircuits).
      {"nonhermetic DIP", [](Item& it) { it.Choice(kBubPackage, kDipNonhermetic); }, 2.0f, 0.00914987f, 1, 1, 5,
       1.110826f, 0.523458f, 0.0806751f, 0.00714774f},
      // Screens 2 and 5 Yes: 5 is cleared by 2, S = 37, piQ = 87 / 37 + 2 = 4.351351.
      {"custom screening",
       [](Item& it) {
         it.Choice(kBubQuality, kCustom), it.Choice(kBubScreens + 1, kYes), it.Choice(kBubScreens + 5, kYes);
       },
       2.0f, 0.0071166f, 4.351351f, 1, 5, 1.110826f, 0.523458f, 0.3413133f, 0.0311023f},
      // piL bounded as for the other microcircuits: 2 up to 0.1 year, 0.01 exp(5.35 - 0.35) between.
      {"new part", [](Item& it) { it.Both(kBubYears, 0.1f); }, 2.0f, 0.0071166f, 1, 2, 5, 1.110826f, 0.523458f,
       0.1568769f, 0.0142955f},
      {"one year", [](Item& it) { it.Both(kBubYears, 1.0f); }, 2.0f, 0.0071166f, 1, 1.484132f, 5, 1.110826f,
       0.523458f, 0.116413f, 0.0106082f},
      {"two years", [](Item& it) { it.Both(kBubYears, 2.0f); }, 2.0f, 0.0071166f, 1, 1, 5, 1.110826f, 0.523458f,
       0.0784385f, 0.00714774f},
      // 175 C passes: x = 1/448 - 1/298; piT1 = 3336.9756, piT2 = 128.76719.
      {"175 C", [](Item& it) { it.Temperature(175.0f); }, 2.0f, 0.0071166f, 1, 1, 5, 3336.9756f, 128.76719f,
       209.4331f, 1.139976f},
      // On a substrate: piQ = piE = 1, C2 = 0, so lambda_1 keeps its C11 and C21 terms; neither
      // the quality nor the environment is read.
      {"on a substrate",
       [](Item& it) { it.OnSubstrate(), it.Choice(kBubQuality, 0), it.Environment(0); }, 1.0f, 0.0f, 1, 1, 5,
       1.110826f, 0.523458f, 0.0701622f, 0.00588583f},
  };
  // The item is rebuilt for each case, so no setup leaks into the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // A failing ASSERT leaves the whole test, not just this case: the factors would mean nothing
    // after a refusal. The collected messages are printed to show why the model stopped.
    ASSERT_EQ(CalcItemBubbleMemory(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_NEAR(it.F(kBubC11), 0.0114107f, 1e-7f);
    EXPECT_NEAR(it.F(kBubC21), 0.00040735f, 1e-9f);
    EXPECT_NEAR(it.F(kBubC12), 0.0044167f, 1e-8f);
    EXPECT_NEAR(it.F(kBubC22), 0.000630957f, 1e-9f);
    EXPECT_FLOAT_EQ(it.F(kBubPiE), c.piE);
    // The tolerance is relative, so for the substrate case, where C2 is 0, it is 0 too and the
    // factor must be exactly 0.
    EXPECT_NEAR(it.F(kBubC2), c.c2, c.c2 * 1e-5f);
    EXPECT_NEAR(it.F(kBubPiQ), c.piQ, 1e-6f);
    EXPECT_NEAR(it.F(kBubPiL), c.piL, 1e-6f);
    EXPECT_NEAR(it.F(kBubPiW), c.piW, 1e-6f);
    // The temperature factors run from 0.52 at 50 C to 3337 at 175 C. One absolute tolerance could
    // not suit both ends, hence the relative one.
    EXPECT_NEAR(it.F(kBubPiT1), c.piT1, c.piT1 * 1e-5f);
    EXPECT_NEAR(it.F(kBubPiT2), c.piT2, c.piT2 * 1e-5f);
    // The duty cycle is 5 / 10 in each case, so piD = 0.9 x 0.5 + 0.1 = 0.55.
    EXPECT_FLOAT_EQ(it.F(kBubPiD), 0.55f);
    EXPECT_NEAR(it.F(kBubLambda1), c.lambda1, c.lambda1 * 1e-5f);
    EXPECT_NEAR(it.F(kBubLambda2), c.lambda2, c.lambda2 * 1e-5f);
    // The expected total is the sum of the two expected parts. In the example that is 0.0784385 +
    // 0.00714774 = 0.0855862.
    EXPECT_NEAR(it.F(kBubLambdaP), c.lambda1 + c.lambda2, (c.lambda1 + c.lambda2) * 1e-5f);
    // Exact equality is right here, because the failure rate has to be the very value stored as
    // lambda_p and not a second calculation.
    EXPECT_EQ(it.Rate(), it.F(kBubLambdaP));
  }
}

// piW = 10 D / (R/W)^0.3 only for D above 0.03 and R/W below 2154, so an idle memory keeps its
// C11 term; piD = 0.9 D + 0.1.
TEST(BubbleMemory, WriteDutyFactor) {
  // The duty cycle D is rate / maxRate. A maximum of 100 is used where D has to sit right at the
  // 0.03 threshold.
  struct Case {
    const char* name;
    float rate, maxRate, ratio, piW, piD;
  };
  // The first two cases straddle the threshold: at 0.03 piW is still 1, while at 0.04 the formula
  // applies and gives 0.4, so piW is not held at 1 or above. A ratio of 0 is accepted with D = 0
  // because the formula that divides by it is not used; with D = 0.5 the same ratio is refused.
  const Case cases[] = {
      {"D 0.03", 3.0f, 100.0f, 1.0f, 1.0f, 0.127f},
      {"D 0.04: 10 x 0.04", 4.0f, 100.0f, 1.0f, 0.4f, 0.136f},
      {"D 0", 0.0f, 10.0f, 1.0f, 1.0f, 0.1f},
      {"D 0, ratio 0", 0.0f, 10.0f, 0.0f, 1.0f, 0.1f},
      // 5 / 2153^0.3 = 5 / 9.998002 = 0.5000999.
      {"ratio 2153", 5.0f, 10.0f, 2153.0f, 0.5000999f, 0.55f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    it.Both(kBubDataRate, c.rate);
    it.Both(kBubMaxDataRate, c.maxRate);
    it.Both(kBubReadWrite, c.ratio);
    ASSERT_EQ(CalcItemBubbleMemory(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_NEAR(it.F(kBubPiW), c.piW, c.piW * 1e-6f);
    EXPECT_NEAR(it.F(kBubPiD), c.piD, 1e-6f);
    // Even at D = 0 piD is 0.1 and piW is 1, so lambda_1 cannot vanish.
    EXPECT_GT(it.F(kBubLambda1), 0.0f);
  }
}

// The temperature, the duty cycle and the package stop the model after piQ, piE and C2: those
// stay, nothing else is computed and the failure rate is not written.
TEST(BubbleMemory, StopsAfterItsMessages) {
  // Two messages in one case show that the temperature and the duty cycle are both examined before
  // the model gives up.
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* messages;
    float c2;
  };
  // The duty cycles that fail are 12 / 10 = 1.2 and -1 / 10 = -0.1, one beyond each end of the
  // range. The missing package is the odd one out: the model returns RC_MESSAGES without adding
  // any text, and C2 stays 0.
  const Case cases[] = {
      {"175.5 C", [](Item& it) { it.Temperature(175.5f); }, " Temperature overstress\n", 0.0071166f},
      {"data rates 12 and 10", [](Item& it) { it.Both(kBubDataRate, 12.0f); },
       " Device duty cycle must be between 0 and 1\n", 0.0071166f},
      {"both", [](Item& it) { it.Temperature(200.0f), it.Both(kBubDataRate, -1.0f); },
       " Temperature overstress\n Device duty cycle must be between 0 and 1\n", 0.0071166f},
      {"package ---", [](Item& it) { it.Choice(kBubPackage, 0); }, "", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // No calculation gives a negative rate, so finding -7 afterwards proves that the field was not
    // written. A start value of 0 could not tell that from a stored 0.
    it.Rate(-7.0f);
    EXPECT_EQ(CalcItemBubbleMemory(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
    // The message pointer must have moved past the appended text, so that the next message
    // continues there instead of overwriting it.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -7.0f);
    EXPECT_FLOAT_EQ(it.F(kBubPiQ), 1.0f);
    // The example's GF environment gives 2.0, which shows that piE was stored before the stop.
    EXPECT_FLOAT_EQ(it.F(kBubPiE), 2.0f);
    EXPECT_NEAR(it.F(kBubC2), c.c2, 1e-7f);
    for (std::size_t off : {kBubC11, kBubC21, kBubC12, kBubC22, kBubLambda1, kBubLambda2, kBubPiT1, kBubPiT2,
                            kBubPiD, kBubPiL, kBubPiW})
      EXPECT_EQ(it.F(off), 0.0f) << off;
  }
}

// What the model cannot compute: refused, every factor of the result view cleared.
TEST(BubbleMemory, Refusals) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // Each case spoils a single input of a valid item, so exactly one message is expected. Undefined
  // inputs carry the marker of their type: kByteNotApplicable for bytes, all bits set for the
  // integer counts and FLT_MAX for floats.
  const Case cases[] = {
      {"quality ---", [](Item& it) { it.Choice(kBubQuality, 0); }, " Quality not defined\n"},
      {"environment 28", [](Item& it) { it.Environment(28); }, " Illegal environment code 28\n"},
      {"max rate 0", [](Item& it) { it.Both(kBubMaxDataRate, 0.0f); }, " Max rated data rate = 0\n"},
      {"data rate ---", [](Item& it) { it.Both(kBubDataRate, FLT_MAX); }, " Device data-rate not defined\n"},
      {"max rate ---", [](Item& it) { it.Both(kBubMaxDataRate, FLT_MAX); }, " Max Rated data-rate not defined\n"},
      {"chips ---", [](Item& it) { it.R()[kBubChips] = kByteNotApplicable; }, " # of Bubble Chips not defined\n"},
      {"elements ---", [](Item& it) { bytes::put_u16(it.R(), kBubElements, 0xFFFF); },
       " # of Dissipative elements not defined\n"},
      {"bits ---", [](Item& it) { bytes::put_u32(it.R(), kBubBits, 0xFFFFFFFF); }, " # of bits not defined\n"},
      {"pins ---", [](Item& it) { bytes::put_u16(it.R(), kBubPins, 0xFFFF); }, " # of pins not defined\n"},
      {"years ---", [](Item& it) { it.Both(kBubYears, FLT_MAX); }, " Years in production not defined\n"},
      {"ratio ---", [](Item& it) { it.Both(kBubReadWrite, FLT_MAX); }, " Read/Write ratio not defined\n"},
      // Below absolute zero there is no temperature factor, and a negative ratio has no piW.
      {"-274 C", [](Item& it) { it.Temperature(-274.0f); }, " Temp out of range\n"},
      {"-1000 C", [](Item& it) { it.Temperature(-1000.0f); }, " Temp out of range\n"},
      {"ratio below 0", [](Item& it) { it.Both(kBubReadWrite, -1.0f); }, " Read/Write ratio out of range\n"},
      {"ratio 0 with D 0.5", [](Item& it) { it.Both(kBubReadWrite, 0.0f); }, " Read/Write ratio = 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // As in the previous test, -7 reveals any write to the failure rate.
    it.Rate(-7.0f);
    EXPECT_EQ(CalcItemBubbleMemory(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -7.0f);
    // The factors are consecutive 4-byte floats, so this walk takes in each one from C11 to piQ,
    // including piQ, piE and C2, which a stop after messages would have kept.
    for (std::size_t off = kBubC11; off <= kBubPiQ; off += 4) EXPECT_EQ(it.F(off), 0.0f) << off;
  }
}

TEST(BubbleMemory, Check) {
  // The expected texts keep their leading blank and closing newline, so the case with several
  // errors can simply join them. The joining also fixes the sequence: elements, bits, maximum
  // rate.
  constexpr const char* kElements = " Number of dissipative elements must not exseed 1000\n";
  constexpr const char* kBits = " Number of bits must not exseed 9,000,000\n";
  constexpr const char* kMaxRate = " Max rated data rate = 0\n";
  struct Case {
    const char* name;
    std::uint16_t elements;
    std::uint32_t bits;
    float maxRate;
    std::string messages;
  };
  // Both limits are inclusive: 1000 elements and 9,000,000 bits pass, one more of either fails.
  // The last case uses the undefined markers of the counts, which are compared like ordinary
  // numbers and so exceed the limits, 65535 against 1000.
  const Case cases[] = {
      {"at the limits", 1000, 9000000, 10.0f, ""},
      {"1001 elements", 1001, 9000000, 10.0f, kElements},
      {"9000001 bits", 1000, 9000001, 10.0f, kBits},
      {"max rate 0", 1000, 9000000, 0.0f, kMaxRate},
      {"all three", 0xFFFF, 0xFFFFFFFF, 0.0f, std::string(kElements) + kBits + kMaxRate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    // The values go into the resolved block only; the entered one keeps the example's valid
    // counts. The messages therefore show which block the check reads.
    bytes::put_u16(it.R(), kBubElements, c.elements);
    bytes::put_u32(it.R(), kBubBits, c.bits);
    bytes::put_f32(it.R(), kBubMaxDataRate, c.maxRate);
    // Taken after the case's values are in place, so the comparison below sees only what the check
    // itself changes.
    const Item before = it;
    EXPECT_EQ(CheckItemBubbleMemory(&it.msg, it.rec.data()), c.messages.empty() ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before.rec);  // the check writes nothing
  }
}

TEST(BubbleMemory, Columns) {
  const FamilyWorkers& w = kBubbleMemoryWorkers;
  // The lists hold 1-based column numbers in display order: the input view starts with column 3,
  // the number of chips, and the result view with column 6, lambda_1.
  testing::ExpectViewOrder(w, MODE_GLOBAL, {3, 4, 6, 7, 8, 1, 5, 2, 9});
  testing::ExpectViewOrder(w, MODE_RESULTS, {6, 7, 14, 9, 10, 13, 11, 12, 8, 1, 3, 2, 4, 5});
  testing::ExpectColumnTitles(w, {{MODE_ITEM, 3, 10, " # bubble  chips    "},
                                  {MODE_ITEM, 7, 12, " Device      duty cycle "},
                                  {MODE_RESULTS, 5, 11, "C2(E)/C3(D)"},
                                  {MODE_RESULTS, 12, 4, "PI l"}});
  // The count table gives the result view 17 columns: 15..17 are empty, and written so.
  Item empty = Example();
  for (std::int16_t column : {15, 16, 17}) {
    SCOPED_TRACE(column);
    // -1 is a width the function would not return, so a 0 afterwards must have been written.
    std::int16_t width = -1;
    char title[64];
    // Filled with a visible character so that an empty title counts as written; a zeroed buffer
    // would pass even if the function did nothing.
    std::memset(title, '#', sizeof title);
    EXPECT_EQ(GetFieldLengthBubbleMemory(MODE_RESULTS, column, &width), 0);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(GetFieldTitleBubbleMemory(MODE_RESULTS, title, 1, column), 0);
    EXPECT_STREQ(title, "");
    EXPECT_EQ(empty.Cell(GetFieldBubbleMemory, MODE_RESULTS, column), "");
  }
  // Beyond the count nothing is written.
  std::int16_t width = -1;
  // The call still returns 0 beyond the last column; only the untouched width tells the two
  // situations apart.
  EXPECT_EQ(GetFieldLengthBubbleMemory(MODE_RESULTS, 18, &width), 0);
  EXPECT_EQ(width, -1);

  Item it = Example();
  // Column 7 shows the duty cycle rather than either data rate: 5 / 10 appears as 0.50.
  testing::ExpectCells(w, it, MODE_ITEM,
                       {" B       ", " DIP Herm ", " 2        ", " 500      ", " 20     ", " 1000000 ", "       0.50 ",
                        "       1.00 ", "      3.0 "});
  it.E()[kBubChips] = kByteNotApplicable;
  bytes::put_u16(it.E(), kBubElements, 0xFFFF);
  // With a maximum rate of 0 there is no quotient to show, so the duty cycle cell must fall back
  // to dashes.
  bytes::put_f32(it.E(), kBubMaxDataRate, 0.0f);
  EXPECT_EQ(it.Cell(GetFieldBubbleMemory, MODE_ITEM, 3), " ---      ");
  EXPECT_EQ(it.Cell(GetFieldBubbleMemory, MODE_ITEM, 4), " ---      ");
  EXPECT_EQ(it.Cell(GetFieldBubbleMemory, MODE_ITEM, 7), "        --- ");

  // Below 0.05 with 3 decimals the exponent form: C11 .. C22, C2 (two digits in 9), lambda_2.
  Item done = Example();
  // The cells below need real factors, so a refused calculation ends the test here.
  ASSERT_EQ(CalcItemBubbleMemory(done.rec.data(), &done.msg), RC_DONE);
  // The model leaves its factors where the entered block was, while the result view reads the
  // results block. Without this move the cells would not show them.
  done.MoveFactorsToResults();
  // The field width decides the digits in exponent form: C11 = 0.0114107 has 8 places and becomes
  // 1.1E-002, while lambda_2 = 0.00714774 has 9 and becomes 7.15E-003. Lambda_1 = 0.0784 is above
  // 0.05 and keeps its three decimals.
  const std::vector<std::string> results = {"1.1E-002", "4.1E-004", "4.4E-003", "6.3E-004", "7.12E-003  ",
                                            "   0.078", "7.15E-003", "   2.000", "   1.111", "   0.523",
                                            " 0.55",    "1.00",      " 5.000",   " 1.00"};
  // Columns count from 1 and the vector from 0, hence k + 1 in the call and in the failure text.
  for (std::size_t k = 0; k < results.size(); ++k)
    EXPECT_EQ(done.Cell(GetFieldBubbleMemory, MODE_RESULTS, static_cast<std::int16_t>(k + 1)), results[k]) << k + 1;
}

TEST(BubbleMemory, FieldTable) {
  // An ASSERT, because the lines below index up to entry 25 and would read past a shorter table.
  ASSERT_EQ(kBubbleMemoryFields.count, 26);
  EXPECT_EQ(kBubbleMemoryFields.fields[2].type, FT_BYTE);
  EXPECT_EQ(kBubbleMemoryFields.fields[17].type, FT_BYTE);
  EXPECT_EQ(kBubbleMemoryFields.fields[17].offset, kBubChips);
  EXPECT_EQ(kBubbleMemoryFields.fields[20].type, FT_DWORD);
  EXPECT_EQ(kBubbleMemoryFields.fields[25].offset, 42);
}

using BubbleMemoryDialog = testing::ScriptedEdit;
using framework::testing::Caption;

// No Type: every control is open from the start; the check's messages keep the dialog open
// until the counts are given.
TEST_F(BubbleMemoryDialog, OpenAtOnceAndCheckedOnOk) {
  // The three bare numbers are controls of the screening list, taken as samples of it; 1065 is the
  // one for screen 3S.
  constexpr int kParameters[] = {IDC_BUB_CHIPS, IDC_BUB_PINS, IDC_BUB_ELEMENTS, IDC_BUB_BITS, IDC_BUB_PACKAGE,
                                 IDC_BUB_YEARS, IDC_BUB_QUALITY, IDC_BUB_DATA_RATE, IDC_BUB_MAX_DATA_RATE,
                                 IDC_BUB_READ_WRITE, 1062, 1065, 1073};
  Record(4);
  // The steps are only laid down here and play when Edit opens the dialog, so the whole script
  // must precede that call. The first OK comes before anything is typed: the unset counts exceed
  // their limits, and the dialog has to stay open for the entries that follow.
  ui_.Dialog(kBubbleMemoryTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "BUBBLE MEMORY   MIL-HDBK-217FN2");
        // Each row gives the control, its number of entries, the index of one entry and that
        // entry's text. The index is the last one, so a missing or added entry is noticed.
        testing::ExpectLists(d, {{IDC_BUB_PACKAGE, 10, 9, "Can"},
                                 {IDC_BUB_QUALITY, 6, 5, "Commerc/Unknown Screen."},
                                 {1065, 3, 2, "Yes"}});  // screen 3S
        ExpectEnabled(d, kParameters, true);
      })
      .Click(IDOK)
      .Answer(IDOK, " Number of dissipative elements must not exseed 1000\n Number of bits must not exseed 9,000,000\n")
      .Type(IDC_BUB_CHIPS, "2")
      .Type(IDC_BUB_ELEMENTS, "500")
      .Type(IDC_BUB_BITS, "1000000")
      .Type(IDC_BUB_PINS, "20")
      .Select(IDC_BUB_PACKAGE, kDipHermetic)
      .Select(IDC_BUB_QUALITY, kQualityB)
      .Type(IDC_BUB_DATA_RATE, "5")
      .Type(IDC_BUB_MAX_DATA_RATE, "10")
      .Type(IDC_BUB_READ_WRITE, "1")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // The expectation starts from a fresh block and sets only what the script typed or selected.
  // Years and screens were not touched, so they must still hold their initial values.
  std::array<std::uint8_t, kBlockSize> want = NewBlock(4);
  want[kBubChips] = 2;
  want[kBubPackage] = kDipHermetic;
  want[kBubQuality] = kQualityB;
  bytes::put_u16(want.data(), kBubElements, 500);
  bytes::put_u16(want.data(), kBubPins, 20);
  bytes::put_u32(want.data(), kBubBits, 1000000);
  bytes::put_f32(want.data(), kBubDataRate, 5.0f);
  bytes::put_f32(want.data(), kBubMaxDataRate, 10.0f);
  bytes::put_f32(want.data(), kBubReadWrite, 1.0f);
  // Comparing the whole block also catches a control that writes to a wrong offset or changes a
  // byte it does not own.
  EXPECT_EQ(0, std::memcmp(E(), want.data(), kBlockSize));
}

TEST(BubbleMemory, LibraryFieldsAndUntouchedBytes) {
  // The first list gives the byte ranges a library part brings, the second those that must stay
  // untouched. Bounds are inclusive, so {3, 3} is a single byte, and the last range runs to byte
  // 63, the end of the block.
  testing::ExpectLibraryFields(4, {{3, 3}, {16, 37}}, {{0, 2}, {42, 63}});
}

}  // namespace
}  // namespace zenpr20
