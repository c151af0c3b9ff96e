// ZENPR06.so as the host sees it: opened with dlopen, every export bound by name, the guards
// and count tables driven on records filled with 0x00 and with 0xFF, its 32 field tables, and
// a resistor from check to cells.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/plugin_module.h"

namespace {

using namespace framework;
using namespace framework::testing;

constexpr char kPath[] = ZENPR06_PATH;
using Zenpr06 = ModuleTest<kPath>;

TEST_F(Zenpr06, InternalNamesAreNotExported) {
  constexpr const char* kHidden[] = {"_ZN9framework10FindFamilyEh", "_ZN9framework7kPluginE", "CALC_SUBS", "ITEM_COMP_IMPORT"};
  ExpectHidden(m_, kHidden);
}

TEST_F(Zenpr06, ItemGuardsRefuseWithoutTouchingTheRecord) {
  const GuardCase cases[] = {
      {"calc non electronic", 2, 5, 0, true, " Attempt to calculate non electronic item by method 6\n"},
      {"check non electronic", 0, 5, 0, false, " Non electronic item was sent to method 6\n"},
      {"calc resistor with children", 1, 5, 1, true, " Non hierarchic item has children\n"},
      {"check resistor with children", 1, 5, -1, false, " Non hierarchic  item has children\n"},
      {"check code 33", 1, 33, 0, false, " Check for this item not implemented!\n"},
      {"calc code 33 with children", 1, 33, 2, true, " Non hierarchic item has children\n"},
      {"check code 0", 1, 0, 0, false, " Illegal item code 0\n"},
      {"check code 34", 1, 34, 0, false, " Illegal item code 34\n"},
  };
  ExpectGuardRefusals(m_, 6, cases);
}

TEST_F(Zenpr06, CalcPresetsChildrenFactorsPastTheGuards) {
  const PresetCase cases[] = {{33, 0}, {0, 0}, {200, 0}};
  ExpectPresetThenIllegalCode(m_, cases);
}

TEST_F(Zenpr06, ColumnCounts) {
  const CountCase cases[] = {{0, 0, 0, 0},    {1, 13, 7, 2},  {4, 9, 17, 2}, {5, 7, 5, 2},   {13, 8, 6, 3},
                             {14, 14, 9, 3},  {21, 6, 7, 3},  {25, 0, 2, 2}, {32, 12, 10, 2}, {33, 0, 0, 2},
                             {34, 0, 0, 0},   {0x0105, 7, 5, 2}};  // only the low byte of a BYTE slot counts
  ExpectColumnCounts(m_, cases);
}

TEST_F(Zenpr06, ColumnExportsRefuseOutOfRange) { ExpectColumnRefusals(m_, 5, 7); }

TEST_F(Zenpr06, GetFieldInBlockModeShowsTheResolvedBlock) { ExpectBlockModeShowsResolved(m_, 5); }

TEST_F(Zenpr06, FieldTablesOfAllFamilies) {
  // Descriptors of family codes 1..32.
  constexpr std::uint16_t kCounts[] = {15, 15, 17, 14, 15, 18, 14, 11, 11, 10, 13, 11, 8, 17, 9, 9,
                                       14, 8,  12, 9,  9,  6,  6,  7,  1,  11, 5,  7,  6,  9,  5, 15};
  for (std::uint16_t code = 1; code <= 32; ++code) {
    SCOPED_TRACE(code);
    const FieldTable* t = m_.Table(code);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, kCounts[code - 1]);
    // Every field lies in the block, after the one before, with a type code of this plug-in.
    std::size_t end = 0;
    for (std::size_t i = 0; i < t->count; ++i) {
      const FieldDesc& f = t->fields[i];
      const std::size_t width = f.type == FT_FLOAT || f.type == FT_LONG || f.type == FT_DWORD ? 4
                                : f.type == FT_WORD                                          ? 2
                                                                                             : 1;
      EXPECT_TRUE(f.type == FT_BYTE || f.type == FT_WORD || f.type == FT_LONG || f.type == FT_DWORD ||
                  f.type == FT_FLOAT || f.type == FT_LIST)
          << i;
      EXPECT_GE(f.offset, end) << i;
      end = f.offset + width;
    }
    EXPECT_LE(end, kBlockSize);
  }
  struct Spot {
    std::uint16_t code, index;
    FieldDesc desc;
  };
  const Spot spots[] = {
      {1, 8, {FT_LONG, 0, 10}},  {2, 14, {FT_LIST, 0, 34}}, {3, 9, {FT_DWORD, 0, 12}}, {4, 2, {FT_BYTE, 0, 2}},
      {4, 10, {FT_LONG, 0, 14}}, {6, 17, {FT_FLOAT, 0, 48}}, {19, 10, {FT_WORD, 0, 16}}, {24, 6, {FT_FLOAT, 0, 6}},
      {25, 0, {FT_FLOAT, 0, 0}}, {32, 14, {FT_FLOAT, 0, 28}},
  };
  for (const auto& s : spots) {
    const FieldDesc& f = m_.Table(s.code)->fields[s.index];
    EXPECT_EQ(f.type, s.desc.type) << s.code << "/" << s.index;
    EXPECT_EQ(f.offset, s.desc.offset) << s.code << "/" << s.index;
  }
  constexpr std::uint16_t kNoTable[] = {0, 33, 34, 255};
  ExpectNoTable(m_, kNoTable);
}

TEST_F(Zenpr06, ResistorAsTheHostDrivesIt) {
  // RC, 1 KOhm, 25 C, PSR from Poper 0.25 / Prat 0.5, MIL, GB, the MIL curve as the user's.
  Record item = ItemRecordOf(0x00, 6, kClassElectronic, 5, 0);
  item[kItemEnvironment] = 1;
  bytes::put_f32(item.data(), kItemTemperature, 25.0f);
  std::uint8_t* b = item.data() + kItemResolved;
  b[1] = 1;  // RC
  b[3] = 5;  // MIL
  b[5] = 2;  // KOhm
  const float floats[] = {1.0f, 0.0f, 0.25f, 0.5f, 70.0f, 100.0f, 130.0f, 0.0f, FLT_MAX};  // resistance .. PSR
  for (std::size_t i = 0; i < std::size(floats); ++i) bytes::put_f32(b, 6 + 4 * i, floats[i]);
  std::memcpy(item.data() + kItemEntered, b, kBlockSize);

  char msg[256] = {};
  ASSERT_EQ(m_.chek(msg, item.data()), RC_DONE) << msg;
  EXPECT_EQ(bytes::get_f32(b, 38), 0.5f);  // the check derived the stress ratio
  Record work = item;
  ASSERT_EQ(m_.calc(msg, work.data()), RC_DONE) << msg;
  // 4.5e-9 x 2.718^(12 x 298/343) x 2.718^(0.5/0.6 x 298/273) x 5.0 (MIL with RC)
  EXPECT_NEAR(bytes::get_f32(work.data(), kItemFailureRate), 1.8816e-3f, 2e-7f);
  EXPECT_EQ(bytes::get_f32(work.data(), kItemMultiplier), 1.0f);
  EXPECT_EQ(bytes::get_f32(work.data(), kItemAddend), 0.0f);
  EXPECT_EQ(item[kItemResolved + 1], 1);  // the host's record keeps its 1-based lists

  std::int16_t count = 0;
  std::int16_t columns[8] = {};
  ASSERT_EQ(m_.view_fields(1, 5, MODE_ITEM, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 5, 7, 4, 6, 3, 2}));
  std::memcpy(item.data() + kItemResults, work.data() + kItemEntered, kBlockSize);
  char cell[64];
  ASSERT_EQ(m_.field(0, 5, 4, MODE_RESULTS, cell, item.data()), 0);
  EXPECT_STREQ(cell, "  5.00 ");
  ASSERT_EQ(m_.field(0, 5, 5, MODE_ITEM, cell, item.data()), 0);
  EXPECT_STREQ(cell, "     1.000 KOhm ");
  std::int16_t width = 0;
  ASSERT_EQ(m_.field_length(0, 5, 2, MODE_ITEM, &width), 0);
  EXPECT_EQ(width, 13);
  ASSERT_EQ(m_.field_title(0, 5, 2, MODE_ITEM, cell, 2), 0);
  EXPECT_STREQ(cell, " # used res/  package(RZ) ");
}

TEST_F(Zenpr06, EditItemRefusesWhatHasNoDialog) {
  // Unlike ZENPR20, the code without a family gets the box too. The other families answer so
  // until their dialog classes are built.
  const EditRefusal cases[] = {{"code 33", 1, 33, true}, {"class 2", 2, 5, true},  {"class 0, code 33", 0, 33, true},
                               {"code 0", 1, 0, true},   {"code 34", 1, 34, true}};
  ExpectEditRefusals(m_, "MIL-HDBK-217EN1", cases);
}

// The resistor dialog on the module's own template 125, with the module's check on OK.
TEST_F(Zenpr06, EditItemRunsTheResistorDialog) {
  std::array<std::uint8_t, kEditRecordSize> r;
  r.fill(0);
  r[kItemClass] = r[kDescClass] = kClassElectronic;
  r[kItemFamily] = r[kDescFamily] = 5;
  ui::ScriptedUi ui;
  ui.Dialog(125)
      .Select(1001, 3)  // RZ
      .Type(1177, "8")
      .Click(IDOK)
      .Answer(IDOK, " Quality level must be <MIL> or <Lower>\n")
      .Select(1007, 6)  // LOWER
      .Click(IDOK);
  ClearMessageBoxLog();
  ASSERT_EQ(m_.edit_item(0, MODE_BLOCK, 1, "", r.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].caption, "MIL-HDBK-217EN1");
  const std::uint8_t* e = r.data() + kItemEntered;
  EXPECT_EQ(e[1], 3);
  EXPECT_EQ(e[2], 8);
  EXPECT_EQ(e[3], 6);
  EXPECT_EQ(bytes::get_f32(e, 38), FLT_MAX);  // not given: still "---"
  EXPECT_EQ(r[kItemResolved + 1], 0);         // MODE_BLOCK writes the entered block only
}

TEST_F(Zenpr06, LoadingSetTheDialogColours) { ExpectDialogColours(m_); }

}  // namespace
