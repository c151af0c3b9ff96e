// The families through ZENPR20.so as the host drives them: check, calculation on a working
// copy, the factors moved into the result block, the cells; CALC_SUBS on the host's block; the
// substrate value of a part on a hybrid substrate from the host's library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/real_hostlnk.h"
#include "plugins/mil217f-stress/tests/sample_items.h"

namespace {

using namespace framework;
using zenpr20::samples::Record;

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

TEST_F(Families, ResistorAsTheHostDrivesIt) {
  const auto chek = Export<ChekItemFn>("CHEK_ITEM");
  const auto calc = Export<CalcItemFn>("CALC_ITEM");
  const auto field = Export<GetFieldFn>("GETFIELD");
  char msg[256] = {};

  Record refused = zenpr20::samples::ResistorRC(4);  // M: refused for a style without ER
  EXPECT_EQ(chek(msg, refused.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Quality level must be <Non-Established> or <Commercial/Unknown>\n");

  Record item = zenpr20::samples::ResistorRC(6);  // commercial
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
  Record r = zenpr20::samples::IcDigitalGateArray();
  char msg[64] = {};
  ASSERT_EQ(calc(msg, r.data()), RC_DONE) << msg;
  EXPECT_NEAR(bytes::get_f32(r.data(), kItemFailureRate), 0.15264f, 1e-5f);
}

// The gate array on a hybrid substrate with only its power: theta from the host's substrate
// value v = 0.5: (0.5 + 0.0045) / (0.00278 x 24 + 0.0417)^2 = 0.5045 / 0.10842^2 = 42.91829,
// so Tj = 40 + 42.91829 x 0.1; without a value, the default rise of 10.
TEST_F(Families, IcDigitalOnASubstrateTakesTheHostsValue) {
  const auto calc = Export<CalcItemFn>("CALC_ITEM");
  RealHostlnk host(HOSTLNK_DIR, HOSTLNK_PATH);
  Record item = zenpr20::samples::IcDigitalGateArray();
  item[kItemParentClass] = kClassElectronic;
  item[kItemParentFamily] = kFamilyHybridSubstrate;
  item[kItemParentFlag] = 1;
  std::uint8_t* r = item.data() + kItemResolved;
  bytes::put_f32(r, 52, FLT_MAX);  // Delta Tjc
  bytes::put_f32(r, 32, FLT_MAX);  // theta
  bytes::put_f32(r, 36, 0.1f);     // P
  struct Case {
    const char* name;
    bool value;
    float theta, deltaTjc;
  };
  for (const Case& c : {Case{"value delivered", true, 42.91829f, 4.291829f}, Case{"no value", false, FLT_MAX, 10.0f}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.value ? host.set_subs(0.5f) : host.clear_subs(), 0);
    Record work = item;
    char msg[64] = {};
    ASSERT_EQ(calc(msg, work.data()), RC_DONE) << msg;
    const float theta = bytes::get_f32(work.data() + kItemEntered, 60);
    if (c.value)
      EXPECT_NEAR(theta, c.theta, 1e-4f);
    else
      EXPECT_EQ(theta, FLT_MAX);
    EXPECT_NEAR(bytes::get_f32(work.data() + kItemResolved, 52), c.deltaTjc, 1e-5f);
  }
}

TEST_F(Families, HybridSubstrateWithChildrenSetsTheMultiplier) {
  const auto calc = Export<CalcItemFn>("CALC_ITEM");
  Record r = zenpr20::samples::Electronic(32, 1, 25.0f);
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
