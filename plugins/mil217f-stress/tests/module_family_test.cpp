// The families through ZENPR20.so as the host drives them: check, calculation on a working
// copy, the factors moved into the result block, the cells; CALC_SUBS on the host's block; the
// substrate value of a part on a hybrid substrate from the host's library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "platform/winapi/winapi.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_description.h"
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
  // The host's steps for an item that passes: CHEK_ITEM, CALC_ITEM on a working copy, the
  // factors moved into the item's result block. Returns the working copy.
  static Record CheckAndCalc(Record* item) {
    char msg[256] = {};
    EXPECT_EQ(Export<ChekItemFn>("CHEK_ITEM")(msg, item->data()), RC_DONE) << msg;
    Record work = *item;
    EXPECT_EQ(Export<CalcItemFn>("CALC_ITEM")(msg, work.data()), RC_DONE) << msg;
    std::memcpy(item->data() + kItemResults, work.data() + kItemEntered, kBlockSize);
    return work;
  }
  static void* handle_;
};

void* Families::handle_ = nullptr;

TEST_F(Families, ResistorAsTheHostDrivesIt) {
  const auto chek = Export<ChekItemFn>("CHEK_ITEM");
  const auto field = Export<GetFieldFn>("GETFIELD");
  char msg[256] = {};

  Record refused = zenpr20::samples::ResistorRC(4);  // M: refused for a style without ER
  EXPECT_EQ(chek(msg, refused.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Quality level must be <Non-Established> or <Commercial/Unknown>\n");

  Record item = zenpr20::samples::ResistorRC(6);  // commercial
  const Record work = CheckAndCalc(&item);
  // 0.0017 x 2.7783 x 0.58237 x 1.49753 x 10 (commercial)
  EXPECT_NEAR(bytes::get_f32(work.data(), kItemFailureRate), 0.041190f, 4e-6f);
  EXPECT_EQ(bytes::get_f32(work.data(), kItemMultiplier), 1.0f);
  EXPECT_EQ(bytes::get_f32(work.data(), kItemAddend), 0.0f);
  EXPECT_EQ(item[kItemResolved + 1], 1);  // the host's record keeps its 1-based lists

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

// A relay may have children: it computes, and the children's multiplier and addend keep
// CALC_ITEM's presets.
TEST_F(Families, RelayWithChildrenKeepsThePresets) {
  const auto calc = Export<CalcItemFn>("CALC_ITEM");
  Record r = zenpr20::samples::Electronic(9, 1, 25.0f);
  bytes::put_i16(r.data(), kItemChildren, 2);
  bytes::put_f32(r.data(), kItemMultiplier, 5.0f);
  bytes::put_f32(r.data(), kItemAddend, 5.0f);
  std::uint8_t* b = r.data() + kItemResolved;
  b[1] = 38;  // solid state
  b[5] = 8;   // MIL-SPEC
  char msg[64] = {};
  ASSERT_EQ(calc(msg, r.data()), RC_DONE) << msg;
  EXPECT_FLOAT_EQ(bytes::get_f32(r.data(), kItemFailureRate), 0.029f);
  EXPECT_EQ(bytes::get_f32(r.data(), kItemMultiplier), 1.0f);
  EXPECT_EQ(bytes::get_f32(r.data(), kItemAddend), 0.0f);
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

// The connections item as a host makes it: CONN_FILL_IMPORT, the resolved block from the
// entered one, check, calculation on a working copy, the cells.
TEST_F(Families, ConnectionsFromTheirCounts) {
  const auto fill = Export<ConnFillImportFn>("CONN_FILL_IMPORT");
  const auto field = Export<GetFieldFn>("GETFIELD");
  Record item = zenpr20::samples::Electronic(19, 1, 25.0f);
  const std::int16_t counts[kConnectionCounts] = {100, 10, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(fill(item.data(), counts), 0);
  std::memcpy(item.data() + kItemResolved, item.data() + kItemEntered, kBlockSize);
  const Record work = CheckAndCalc(&item);
  // (100 x 0.0013 + 10 x 0.00026) x 1.0 (GB)
  EXPECT_NEAR(bytes::get_f32(work.data(), kItemFailureRate), 0.1326f, 1e-6f);
  char cell[64];
  ASSERT_EQ(field(0, 19, 1, MODE_ITEM, cell, item.data()), 0);
  EXPECT_STREQ(cell, " 100  ");
  ASSERT_EQ(field(0, 19, 2, MODE_ITEM, cell, item.data()), 0);
  EXPECT_STREQ(cell, " 10    ");
  ASSERT_EQ(field(0, 19, 1, MODE_RESULTS, cell, item.data()), 0);
  EXPECT_STREQ(cell, "  1.00 ");
}

// A parts-list line into an item that computes: SN74HC00 in GF, case 45 C, theta 28 C/W,
// P 0.02 W (MODE 1), so Tj = 45 + 28 x 0.02 = 45.56 C. MIL-HDBK-217F N2:
// piT = 0.1 exp(-0.35 x 11604.97 x (1/318.56 - 1/298)) = 0.241014; C1 = 0.01 (MOS, 4 gates);
// C2 = 0.00036 x 14^1.08 = 0.0062247 (DIP nonhermetic); piE = 2.0; piL = 1 (10 years);
// piQ = 10 (commercial): (0.241014 x 0.01 + 2.0 x 0.0062247) x 10 = 0.148596.
TEST_F(Families, ImportedLineComputes) {
  const auto import = Export<ItemCompImportFn>("ITEM_COMP_IMPORT");
  const auto chek = Export<ChekItemFn>("CHEK_ITEM");
  const auto calc = Export<CalcItemFn>("CALC_ITEM");
  std::array<std::uint8_t, kItemDescriptionSize> desc{};
  desc[kItemDescDefaultEnvironment] = 3;
  bytes::put_f32(desc.data(), kItemDescDefaultTemperature, 40.0f);
  Record item = zenpr20::samples::Electronic(3, 3, 0.0f);
  std::int16_t conn = 0, pins = 0;
  ASSERT_EQ(import(desc.data(), item.data(),
                   "SN74HC00N,quad NAND,DEVI=DI,QUAN=2,TECH=CMOS,PACK=NDIP,QUAL=COMM,TRAS=4,ACTC=14,YEAR=10,"
                   "MODE=1,THJC=28,POWR=0.02,CTMP=45,CONN=HAND,PINS=14",
                   &conn, &pins),
            0);
  EXPECT_EQ(desc[kItemDescFamily], 3);
  EXPECT_EQ(conn, 0);
  EXPECT_EQ(pins, 14);
  bytes::put_f32(item.data(), kItemTemperature, 40.0f + bytes::get_f32(desc.data(), kItemDescRise));
  std::memcpy(item.data() + kItemResolved, item.data() + kItemEntered, kBlockSize);
  char msg[128] = {};
  ASSERT_EQ(chek(msg, item.data()), RC_DONE) << msg;
  ASSERT_EQ(calc(msg, item.data()), RC_DONE) << msg;
  EXPECT_NEAR(bytes::get_f32(item.data(), kItemFailureRate), 0.148596f, 2e-6f);
}

// The connections dialog through EDIT_ITEM: a new block, two counts typed, OK; the check
// passes and the entered block takes the counts, the others stay not applicable.
TEST_F(Families, ConnectionsDialogEditsTheCounts) {
  const auto edit = Export<EditItemFn>("EDIT_ITEM");
  std::array<std::uint8_t, kEditRecordSize> r;
  r.fill(0x5A);
  r[kItemClass] = r[kDescClass] = kClassElectronic;
  r[kItemFamily] = r[kDescFamily] = 19;
  bytes::put_i16(r.data(), kItemChildren, 0);
  const auto before = r;
  ui::ScriptedUi ui;
  ui.Dialog(126)
      .Inspect([](HWND d) {
        char caption[64] = {};
        GetWindowText(d, caption, sizeof caption);
        EXPECT_STREQ(caption, "CONNECTIONS  MIL-HDBK-217FN2");
        for (int id = 1228; id <= 1236; ++id) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, id))) << id;
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 1037)));  // no header in MODE_BLOCK
      })
      .Type(1228, "100")
      .Type(1234, "76")
      .Click(IDOK);
  ASSERT_EQ(edit(0, MODE_BLOCK, 1, "", r.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  auto want = before;
  std::uint8_t* e = want.data() + kItemEntered;
  e[0] = e[1] = 0;
  const std::uint16_t counts[] = {100, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 76, 0xFFFF, 0xFFFF};
  for (std::size_t k = 0; k < std::size(counts); ++k) bytes::put_u16(e, 2 + 2 * k, counts[k]);
  EXPECT_EQ(r, want);
}

// A new resistor as the host makes it: EDIT_ITEM with a scripted user, the library's defaults
// for the style (dT 0, the curve 100 % to 70 C and 0 % at 130 C) from the real HOSTLNK, then
// CHEK_ITEM, CALC_ITEM on a working copy, the factors moved, GETFIELD. RC at 70 C with
// quality M, GB, Poper 0.25 W of 0.5 W: the check refuses M for RC, so the user takes RCR
// (the same constants). MIL-HDBK-217F N2: lambda_b 0.0017,
// piT = exp(-0.2 x 11604.9668 x (1/343 - 1/298)) = 2.7783, piP = 0.25^0.39 = 0.58237,
// piS = 0.54 exp(2.04 x 0.5) = 1.49753, piQ 1, piE 1: lambda_p = 0.0041190.
TEST_F(Families, ResistorFromTheDialogToItsCells) {
  const auto edit = Export<EditItemFn>("EDIT_ITEM");
  const auto field = Export<GetFieldFn>("GETFIELD");
  RealHostlnk host(HOSTLNK_DIR, HOSTLNK_PATH);
  const FieldTable* table = nullptr;
  Export<GetScrInfoFn>("GETSCRINFO")(5, &table);
  ASSERT_NE(table, nullptr);
  std::uint8_t defaults[kBlockSize] = {};
  SetFieldsNotApplicable(*table, defaults);
  const std::pair<std::size_t, float> curve[] = {{4, 0.0f}, {16, 70.0f}, {20, 100.0f}, {24, 130.0f}, {28, 0.0f}};
  for (const auto& [off, v] : curve) bytes::put_f32(defaults, off, v);
  ASSERT_EQ(host.put_dflt(20, kClassElectronic, 5, 2, 0, defaults), 0);  // RCR, no SubType
  const std::string env = (host.Dir() / "ENV.LST").string();
  std::ofstream(env) << "None\nGB\nGMS\n";

  std::array<std::uint8_t, kEditRecordSize> r{};
  r[kItemClass] = r[kDescClass] = kClassElectronic;
  r[kItemFamily] = r[kDescFamily] = 5;
  r[kItemEnvironment] = 1;
  bytes::put_f32(r.data(), kItemTemperature, 70.0f);
  bytes::put_u16(r.data(), kDescQuantity, 1);
  ui::ScriptedUi ui;
  ui.Dialog(109)
      .Select(1001, 1)  // RC
      .Select(1007, 4)  // M
      .Type(1179, "0.25")
      .Type(1180, "0.5")
      .Click(IDOK)
      .Answer(IDOK, " Quality level must be <Non-Established> or <Commercial/Unknown>\n")
      .Select(1001, 2)  // RCR
      .Click(IDOK);
  ASSERT_EQ(edit(0, MODE_ITEM, 1, env.c_str(), r.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(r[kItemStatus], kStatusEdited);
  const std::uint8_t* resolved = r.data() + kItemResolved;
  EXPECT_EQ(bytes::get_f32(r.data() + kItemEntered, 4), FLT_MAX);  // dT stays "---" where entered
  EXPECT_EQ(bytes::get_f32(resolved, 4), 0.0f);
  EXPECT_EQ(bytes::get_f32(resolved, 24), 130.0f);
  EXPECT_EQ(bytes::get_f32(resolved, 32), 0.5f);  // PSR derived by the check

  Record item;
  std::memcpy(item.data(), r.data(), kItemRecordSize);
  const Record work = CheckAndCalc(&item);
  EXPECT_NEAR(bytes::get_f32(work.data(), kItemFailureRate), 0.0041190f, 5e-7f);
  struct Cell {
    std::uint8_t mode;
    std::int16_t column;
    const char* text;
  };
  const Cell cells[] = {
      {MODE_ITEM, 1, " RCR   "},     {MODE_ITEM, 2, " M                "}, {MODE_ITEM, 3, "   --- "},
      {MODE_ITEM, 4, "   0.50 "},    {MODE_RESULTS, 2, "    1.0 "},          {MODE_RESULTS, 3, "    0.582 "},
      {MODE_RESULTS, 4, "  1.00 "},  {MODE_RESULTS, 5, "    1.498 "},        {MODE_RESULTS, 6, "    2.778 "},
  };
  for (const Cell& c : cells) {
    char cell[64] = {};
    ASSERT_EQ(field(0, 5, c.column, c.mode, cell, item.data()), 0);
    EXPECT_STREQ(cell, c.text) << c.column;
  }
}

}  // namespace
