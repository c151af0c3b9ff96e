// The parts-count conventions: the environment column, the generic failure rate lookup and its
// bounds, the quality-factor tables, the factor block, and ZENPR19's identity in this program.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/method_app.h"
#include "plugins/mil217f-count/conventions.h"

namespace zenpr19 {
namespace {

using namespace framework;

// Catches what the code under test reports. msg is the write cursor and starts at the front of
// text, whose zero fill reads as an empty string. A copy's msg would still point into the
// original's text, so each check makes its own instance.
struct Messages {
  char text[128] = {};
  char* msg = text;
};

// Several host codes may share one column: 1 and 2 both give column 0, and 12 and 14 both give 5.
TEST(PartsCountConventions, EnvironmentColumns) {
  struct Case {
    std::uint8_t code;
    int column;
  };
  // Host order 217E, columns 217F: ARW is host 11 but column 9, SF host 22 column 10.
  const Case cases[] = {{1, 0},  {2, 0},  {3, 1},  {5, 2},   {7, 3},   {10, 4},  {11, 9},
                        {12, 5}, {14, 5}, {16, 6}, {19, 7},  {20, 8},  {22, 10}, {24, 11},
                        {25, 12}, {27, 13}};
  for (const auto& c : cases) {
    std::array<std::uint8_t, kItemRecordSize> item{};
    item[kItemEnvironment] = c.code;
    Messages m;
    // Starts at -1, which no case expects, so a lookup that returns true without storing a column
    // fails.
    int column = -1;
    ASSERT_TRUE(EnvironmentColumnOf(item.data(), &column, &m.msg)) << int{c.code};
    EXPECT_EQ(column, c.column) << int{c.code};
  }
  // 0 and 28 lie just outside the host's codes 1 to 27, and 255 is the largest value the byte can
  // hold.
  for (std::uint8_t code : {0, 28, 255}) {
    std::array<std::uint8_t, kItemRecordSize> item{};
    item[kItemEnvironment] = code;
    Messages m;
    int column = 0;
    EXPECT_FALSE(EnvironmentColumnOf(item.data(), &column, &m.msg));
    EXPECT_EQ(std::string(m.text), " Illegal environment code " + std::to_string(code) + "\n");
    // The cursor must end on the terminating zero, so that a following message is appended instead
    // of overwriting this one.
    EXPECT_EQ(m.msg, m.text + std::strlen(m.text));
  }
}

TEST(PartsCountConventions, GenericRateReadsOnlyInsideItsTable) {
  constexpr GenericRow kTable[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {{12345, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65535}},
  };
  ASSERT_NE(GenericEntry(kTable, 1, CL), nullptr);
  // 65535 must come back unchanged, which a signed 16-bit cell could not hold.
  EXPECT_EQ(*GenericEntry(kTable, 1, CL), 65535);
  EXPECT_EQ(*GenericEntry(kTable, 0, ARW), 10);
  // The table has rows 0 and 1, so row 2 is the first one past its end.
  EXPECT_EQ(GenericEntry(kTable, 2, GB), nullptr);
  EXPECT_EQ(GenericEntry(kTable, 255, GB), nullptr);
  // Columns are refused on both sides, at -1 and at kEnvColumns, the first index past the last
  // column.
  EXPECT_EQ(GenericEntry(kTable, 0, -1), nullptr);
  EXPECT_EQ(GenericEntry(kTable, 0, kEnvColumns), nullptr);

  Messages m;
  float lambdaG = -1.0f;
  ASSERT_TRUE(GenericRate(kTable, 1, GB, PowerOfTen(7), "Style", &lambdaG, &m.msg));
  // Row 1 holds 12345 under GB, and 12345 / 10^7 = 0.0012345.
  EXPECT_FLOAT_EQ(lambdaG, 0.0012345f);
  ASSERT_TRUE(GenericRate(kTable, 0, CL, PowerOfTen(0), "Style", &lambdaG, &m.msg));
  EXPECT_EQ(lambdaG, 14.0f);
  EXPECT_STREQ(m.text, "");
  EXPECT_FALSE(GenericRate(kTable, 2, GB, PowerOfTen(3), "Style", &lambdaG, &m.msg));
  EXPECT_STREQ(m.text, " Style not defined\n");
  // The refused lookup leaves the output alone: 14 is still the result of the call before it.
  EXPECT_EQ(lambdaG, 14.0f);
  EXPECT_EQ(PowerOfTen(7), 10000000.0f);
}

TEST(PartsCountConventions, QualityFactorTables) {
  // The discrete semiconductors' table, tenths: JANTXV, JANTX, JAN, LOWER, PLASTIC.
  constexpr std::array<std::int16_t, 5> kPiQ = {7, 10, 24, 55, 80};
  Messages m;
  float piQ = 0.0f;
  ASSERT_TRUE(QualityFactor(kPiQ, 0, 0.1f, "Quality", &piQ, &m.msg));
  // Entry 0 is 7 tenths, 7 x 0.1 = 0.7; the comparison allows rounding because 0.1f is not exact.
  EXPECT_FLOAT_EQ(piQ, 0.7f);
  ASSERT_TRUE(QualityFactor(kPiQ, 4, 0.1f, "Quality", &piQ, &m.msg));
  EXPECT_FLOAT_EQ(piQ, 8.0f);
  // The table has five entries, so 5 is the first index refused.
  for (std::uint8_t quality : {5, 255}) {
    // A fresh buffer for each pass, since a second message appended to the first would break the
    // whole-text comparison.
    Messages refused;
    EXPECT_FALSE(QualityFactor(kPiQ, quality, 0.1f, "Quality", &piQ, &refused.msg));
    EXPECT_STREQ(refused.text, " Quality not defined\n");
  }
}

TEST(PartsCountConventions, FactorBlockAndFailureRate) {
  std::array<std::uint8_t, kItemRecordSize> item;
  // The 0xFF fill exposes both a byte that was not cleared and a write outside the expected
  // fields.
  item.fill(0xFF);
  auto want = item;
  // Clearing has to come first, or it would wipe the factors. It zeroes 16 bytes and the three
  // floats fill 12, so the last four stay zero.
  ClearFactors(item.data(), 16);
  PutFactors(item.data(), 0.5f, 0.25f, {2.0f});
  std::memset(want.data() + kItemEntered, 0, 16);
  bytes::put_f32(want.data(), kItemEntered + kFactorLambda, 0.5f);
  bytes::put_f32(want.data(), kItemEntered + kFactorLambdaG, 0.25f);
  bytes::put_f32(want.data(), kItemEntered + kFactorFirst, 2.0f);
  // The item's failure rate receives the same 0.5 as lambda in the factor block.
  bytes::put_f32(want.data(), kItemFailureRate, 0.5f);
  EXPECT_EQ(item, want);
}

TEST(PartsCountConventions, IdentityOfThePlugIn) {
  EXPECT_EQ(kPlugin.method, 19);
  EXPECT_STREQ(kPlugin.caption, "MIL-HDBK-217FN2-PC");
  EXPECT_EQ(kPlugin.search_results_template, 131u);
  const DialogTemplate* search = AfxFindDialogTemplate(131);
  ASSERT_NE(search, nullptr);
  EXPECT_STREQ(search->caption, "Search Results");
  // The part-stress plug-ins' number of the search results is a family's template here.
  const DialogTemplate* laser = AfxFindDialogTemplate(130);
  ASSERT_NE(laser, nullptr);
  EXPECT_STREQ(laser->caption, "SEMICONDUCTOR LASER DEVICES MIL-HDBK-217FN2 Part Count");
  // Template 107 is in the resources though no dialog opens it.
  const DialogTemplate* processor = AfxFindDialogTemplate(107);
  ASSERT_NE(processor, nullptr);
  EXPECT_STREQ(processor->caption, "Processor Dialog");
  EXPECT_TRUE(processor->items.empty());
}

}  // namespace
}  // namespace zenpr19
