// The families through ZENPR20.so as the host drives them: check, calculation on a working
// copy, the factors moved into the result block, the cells; CALC_SUBS on the host's block.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"

namespace {

using namespace framework;
using Record = std::array<std::uint8_t, kItemRecordSize>;

class Families : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    handle_ = dlopen(ZENPR20_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  static void TearDownTestSuite() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  template <typename F>
  static F Export(const char* name) {
    void* p = dlsym(handle_, name);
    EXPECT_NE(p, nullptr) << name;
    return reinterpret_cast<F>(p);
  }
  static void* handle_;
};

void* Families::handle_ = nullptr;

void Both(Record& r, std::size_t off, float v) {
  bytes::put_f32(r.data(), kItemResolved + off, v);
  bytes::put_f32(r.data(), kItemEntered + off, v);
}

// An RC resistor at 70 C, PSR 0.5, Poper 0.25 W, GB, with the MIL curve as the user's; quality
// M, which the check refuses for a style without established reliability.
Record Resistor(std::uint8_t quality) {
  Record r{};
  r[kItemClass] = 1;
  r[kItemFamily] = 5;
  r[kItemEnvironment] = 1;
  bytes::put_f32(r.data(), kItemTemperature, 70.0f);
  r[kItemResolved + 1] = r[kItemEntered + 1] = 1;
  r[kItemResolved + 2] = r[kItemEntered + 2] = quality;
  const float fields[] = {0.0f, 0.25f, FLT_MAX, 70.0f, 100.0f, 130.0f, 0.0f, 0.5f};  // dT .. PSR
  for (std::size_t i = 0; i < std::size(fields); ++i) Both(r, 4 + 4 * i, fields[i]);
  return r;
}

TEST_F(Families, ResistorAsTheHostDrivesIt) {
  const auto chek = Export<ChekItemFn>("CHEK_ITEM");
  const auto calc = Export<CalcItemFn>("CALC_ITEM");
  const auto field = Export<GetFieldFn>("GETFIELD");
  char msg[256] = {};

  Record refused = Resistor(4);
  EXPECT_EQ(chek(msg, refused.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Quality level must be <Non-Established> or <Commercial/Unknown>\n");

  Record item = Resistor(6);  // commercial
  msg[0] = '\0';
  ASSERT_EQ(chek(msg, item.data()), RC_DONE) << msg;
  Record work = item;
  ASSERT_EQ(calc(msg, work.data()), RC_DONE) << msg;
  // 0.0017 x 2.7783 x 0.58237 x 1.49753 x 10 (commercial)
  EXPECT_NEAR(bytes::get_f32(work.data(), kItemFailureRate), 0.041190f, 4e-6f);
  EXPECT_EQ(bytes::get_f32(work.data(), kItemMultiplier), 1.0f);
  EXPECT_EQ(bytes::get_f32(work.data(), kItemAddend), 0.0f);
  EXPECT_EQ(item[kItemResolved + 1], 1);  // the host's record keeps its 1-based lists

  std::memcpy(item.data() + kItemResults, work.data() + kItemEntered, kBlockSize);
  char cell[64];
  ASSERT_EQ(field(0, 5, 4, MODE_RESULTS, cell, item.data()), 0);
  EXPECT_STREQ(cell, " 10.00 ");
  ASSERT_EQ(field(0, 5, 1, MODE_ITEM, cell, item.data()), 0);
  EXPECT_STREQ(cell, " RC    ");
}

TEST_F(Families, IcDigitalThroughCalcItem) {
  const auto calc = Export<CalcItemFn>("CALC_ITEM");
  Record r{};
  r[kItemClass] = 1;
  r[kItemFamily] = 3;
  r[kItemEnvironment] = 12;  // AIC
  bytes::put_f32(r.data(), kItemTemperature, 40.0f);
  std::uint8_t* b = r.data() + kItemResolved;
  b[1] = 1;   // gate array
  b[2] = 17;  // CMOS
  b[3] = 3;   // DIP with glass seal
  b[5] = 4;   // custom screening
  for (std::size_t i = 6; i < 18; ++i) b[i] = 1;
  b[6] = b[8] = 2;  // screens 1 and 3B: 80 points
  bytes::put_u16(b, 20, 24);
  bytes::put_u32(b, 24, 250);
  bytes::put_f32(b, 28, 3.0f);
  bytes::put_f32(b, 52, 10.0f);
  char msg[64] = {};
  ASSERT_EQ(calc(msg, r.data()), RC_DONE) << msg;
  EXPECT_NEAR(bytes::get_f32(r.data(), kItemFailureRate), 0.15264f, 1e-5f);
}

TEST_F(Families, HybridSubstrateWithChildrenSetsTheMultiplier) {
  const auto calc = Export<CalcItemFn>("CALC_ITEM");
  Record r{};
  r[kItemClass] = 1;
  r[kItemFamily] = 32;
  r[kItemEnvironment] = 1;
  bytes::put_i16(r.data(), kItemChildren, 4);
  bytes::put_f32(r.data(), kItemFailureRate, -7.0f);
  std::uint8_t* b = r.data() + kItemResolved;
  b[1] = 1;  // digital
  b[2] = 2;  // B
  bytes::put_f32(b, 22, 2.0f);
  char msg[64] = {};
  ASSERT_EQ(calc(msg, r.data()), RC_DONE) << msg;
  EXPECT_NEAR(bytes::get_f32(r.data(), kItemMultiplier), 1.1f, 1e-6f);
  EXPECT_EQ(bytes::get_f32(r.data(), kItemAddend), 0.0f);
  EXPECT_EQ(bytes::get_f32(r.data(), kItemFailureRate), -7.0f);
}

TEST_F(Families, CalcSubsLeavesTheHostsBlockAlone) {
  const auto calcSubs = Export<CalcSubsFn>("CALC_SUBS");
  std::uint8_t block[kBlockSize] = {};
  block[15] = block[16] = block[17] = block[18] = block[19] = 1;
  bytes::put_u16(block, 20, 3);
  std::uint8_t before[kBlockSize];
  std::memcpy(before, block, sizeof block);
  float theta = -1.0f;
  EXPECT_EQ(calcSubs(block, &theta), 0);
  EXPECT_NEAR(theta, 0.102814f, 1e-6f);  // 1.4e-5 + 3 x 0.0045 + 0.039 + 0.0023 + 0.048
  EXPECT_EQ(0, std::memcmp(block, before, sizeof block));
  // Called again on the same block: the same value (the 16-bit code decremented it each time).
  EXPECT_EQ(calcSubs(block, &theta), 0);
  EXPECT_NEAR(theta, 0.102814f, 1e-6f);
}

TEST_F(Families, FieldTablesThroughScrInfo) {
  const auto scrInfo = Export<GetScrInfoFn>("GETSCRINFO");
  struct Case {
    std::uint16_t code, count;
  };
  for (const Case c : {Case{3, 35}, Case{5, 37}, Case{32, 22}}) {
    const FieldTable* table = nullptr;
    scrInfo(c.code, &table);
    ASSERT_NE(table, nullptr) << c.code;
    EXPECT_EQ(table->count, c.count) << c.code;
  }
}

}  // namespace
