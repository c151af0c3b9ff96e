// The fuse through ZENPR20.so as the host drives it: the model by environment and on a hybrid
// substrate, the check, the field table, the empty input view and the result cells, and the
// fuse dialog on the module's template 133 in each edit mode.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "platform/winapi/window_table.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/plugin_module.h"

namespace {

using namespace framework;
using namespace framework::testing;

constexpr char kPath[] = ZENPR20_PATH;
using Fuse20 = ModuleTest<kPath>;

TEST_F(Fuse20, LambdaBTimesPiE) {
  // lambda_p = 0.01 x piE (tenths); on a hybrid substrate piE is 1.0 whatever the environment.
  struct Case {
    const char* name;
    std::uint8_t env;
    bool substrate;
    float piE;
  };
  constexpr Case kCases[] = {
      {"GB", 1, false, 1.0f},  {"GMS is GB", 2, false, 1.0f}, {"ARW, column 9", 11, false, 16.0f},
      {"SF", 22, false, 0.9f}, {"CL", 27, false, 230.0f},     {"CL on a substrate", 27, true, 1.0f},
  };
  for (std::uint8_t fill : kFills) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (fill ? " on 0xFF" : " on 0x00"));
      Record r = ItemRecordOf(fill, 20, kClassElectronic, kFamilyFuse, 0);
      r[kItemEnvironment] = c.env;
      r[kItemParentClass] = 1;
      r[kItemParentFamily] = kFamilyHybridSubstrate;
      r[kItemParentFlag] = c.substrate ? 1 : 0;
      Record want = r;
      char msg[64] = {};
      ASSERT_EQ(m_.calc(msg, r.data()), RC_DONE) << msg;
      EXPECT_STREQ(msg, "");
      const float lambdaP = bytes::get_f32(r.data(), kItemFailureRate);
      EXPECT_NEAR(lambdaP, 0.01f * c.piE, 1e-6f);
      // Only the failure rate, the children's factors and the 12 bytes of factors change.
      bytes::put_f32(want.data(), kItemFailureRate, lambdaP);
      bytes::put_f32(want.data(), kItemMultiplier, 1.0f);
      bytes::put_f32(want.data(), kItemAddend, 0.0f);
      bytes::put_f32(want.data(), kItemEntered + 0, lambdaP);
      bytes::put_f32(want.data(), kItemEntered + 4, 0.01f);
      bytes::put_f32(want.data(), kItemEntered + 8, bytes::get_f32(r.data(), kItemEntered + 8));
      EXPECT_NEAR(bytes::get_f32(r.data(), kItemEntered + 8), c.piE, 1e-5f);
      EXPECT_EQ(r, want);
    }
  }
}

TEST_F(Fuse20, UnknownEnvironmentIsRefused) {
  for (std::uint8_t env : {0, 28, 255}) {
    Record r = ItemRecordOf(0xFF, 20, kClassElectronic, kFamilyFuse, 0);
    r[kItemEnvironment] = env;
    char msg[64] = {};
    EXPECT_EQ(m_.calc(msg, r.data()), RC_MESSAGES);
    EXPECT_EQ(std::string(msg), " Illegal environment code " + std::to_string(env) + "\n");
    EXPECT_EQ(r[kItemFailureRate], 0xFF);  // no failure rate written
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(r[kItemEntered + i], 0) << i;  // factors cleared
  }
}

TEST_F(Fuse20, CheckFindsNothingAndTheTableHasTwoLists) {
  Record r = ItemRecordOf(0xFF, 20, kClassElectronic, kFamilyFuse, 0);
  const Record before = r;
  char msg[16] = {};
  EXPECT_EQ(m_.chek(msg, r.data()), RC_DONE);
  EXPECT_STREQ(msg, "");
  EXPECT_EQ(r, before);
  const FieldTable* t = m_.Table(kFamilyFuse);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->count, 2);
  EXPECT_EQ(t->fields[0].type, FT_LIST);
  EXPECT_EQ(t->fields[0].offset, 0);
  EXPECT_EQ(t->fields[1].type, FT_LIST);
  EXPECT_EQ(t->fields[1].offset, 1);
}

TEST_F(Fuse20, EmptyInputViewAndTwoResultColumns) {
  std::int16_t count = -1;
  std::int16_t columns[4] = {-1, -1, -1, -1};
  for (std::uint16_t mode : {MODE_ITEM, MODE_BLOCK, MODE_GLOBAL}) {
    ASSERT_EQ(m_.view_fields(1, kFamilyFuse, mode, &count, columns), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(columns[0], -1);
  }
  ASSERT_EQ(m_.view_fields(1, kFamilyFuse, MODE_RESULTS, &count, columns), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(columns[0], 2);
  EXPECT_EQ(columns[1], 1);

  struct Column {
    std::int16_t column, width;
    const char* title;
    const char* cell;
  };
  // A fuse in GB: lambda_b 0.01 in 8 with 3 decimals rounds to 0 at 1 decimal, so it takes the
  // exponent form with one digit; piE 1.00 in 5 with 2.
  constexpr Column kColumns[] = {{1, 10, "    Lb    ", " 1.0E-002 "}, {2, 7, " PI  e ", "  1.00 "}};
  Record r = ItemRecordOf(0, 20, kClassElectronic, kFamilyFuse, 0);
  r[kItemEnvironment] = 1;
  char msg[16] = {};
  ASSERT_EQ(m_.calc(msg, r.data()), RC_DONE);
  std::memcpy(r.data() + kItemResults, r.data() + kItemEntered, kBlockSize);
  for (const auto& c : kColumns) {
    SCOPED_TRACE(c.column);
    std::int16_t width = 0;
    ASSERT_EQ(m_.field_length(0, kFamilyFuse, c.column, MODE_RESULTS, &width), 0);
    EXPECT_EQ(width, c.width);
    char text[64] = {};
    for (std::int16_t line : {1, 2}) {
      ASSERT_EQ(m_.field_title(0, kFamilyFuse, c.column, MODE_RESULTS, text, line), 0);
      EXPECT_STREQ(text, c.title);
    }
    ASSERT_EQ(m_.field(0, kFamilyFuse, c.column, MODE_RESULTS, text, r.data()), 0);
    EXPECT_STREQ(text, c.cell);
  }
}

std::string Caption(HWND dialog) {
  char caption[80] = {};
  GetWindowText(dialog, caption, sizeof caption);
  return caption;
}

// The base's controls only, and the hidden icon: a global change offers nothing of the fuse.
TEST_F(Fuse20, DialogOnTemplate133) {
  std::array<std::uint8_t, kEditRecordSize> r;
  r.fill(0x5A);
  r[kItemClass] = r[kDescClass] = kClassElectronic;
  r[kItemFamily] = r[kDescFamily] = kFamilyFuse;
  bytes::put_i16(r.data(), kItemChildren, 0);
  auto want = r;
  want[kItemEntered + 0] = want[kItemEntered + 1] = kListNotChosen;  // the "any" presets of the lists

  ui::ScriptedUi ui;
  ui.Dialog(133)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "FUSES   MIL-HDBK-217FN2 : Conditions");
        const HWND icon = GetDlgItem(d, 104);
        ASSERT_NE(icon, HWND{0});
        EXPECT_FALSE(IsWindowVisible(icon));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 1037)));  // the header is hidden
        EXPECT_EQ(GetDlgItem(d, 1001), HWND{0});             // no Type
      })
      .Click(IDOK);
  ClearMessageBoxLog();
  ASSERT_EQ(m_.edit_item(0, MODE_GLOBAL, 0, "", r.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_TRUE(MessageBoxLog().empty());
  EXPECT_EQ(r, want);

  // A new block: no Type asked for, the check passes, OK closes; the caption is the template's.
  ui::ScriptedUi block;
  block.Dialog(133).Inspect([](HWND d) { EXPECT_EQ(Caption(d), "FUSES   MIL-HDBK-217FN2"); }).Click(IDOK);
  ASSERT_EQ(m_.edit_item(0, MODE_BLOCK, 1, "", r.data()), IDOK);
  EXPECT_EQ(block.Failures(), "");
  EXPECT_TRUE(MessageBoxLog().empty());
  EXPECT_EQ(r, want);
}

}  // namespace
