// ZENPR19.so as the host sees it: opened with dlopen, every export bound by name, the guards,
// refusals and count tables driven on records filled with 0x00 and with 0xFF, its 25 field
// tables, a digital microcircuit and a fuse from check to cells, a part of every family of style
// and quality, and the edit dialogs on the module's own templates.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/winapi/window_table.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/plugin_module.h"

namespace {

using namespace framework;
using namespace framework::testing;

constexpr char kPath[] = ZENPR19_PATH;
using Zenpr19 = ModuleTest<kPath>;
constexpr const char* kCaption = "MIL-HDBK-217FN2-PC";

TEST_F(Zenpr19, InternalNamesAreNotExported) {
  constexpr const char* kHidden[] = {"_ZN9framework10FindFamilyEh", "_ZN9framework7kPluginE", "CALC_SUBS",
                                     "ITEM_COMP_IMPORT", "CONN_FILL_IMPORT"};
  ExpectHidden(m_, kHidden);
}

TEST_F(Zenpr19, ItemGuardsAndRefusedCodes) {
  // Every code without a family of this plug-in is an illegal code for CHEK_ITEM, 33 included.
  const GuardCase cases[] = {
      {"calc non electronic", 2, 3, 0, true, " Attempt to calculate non electronic item by method 19\n"},
      {"check non electronic", 0, 3, 0, false, " Non electronic item was sent to method 19\n"},
      {"calc resistor with children", 1, 5, 1, true, " Non hierarchic item has children\n"},
      {"check IC digital with children", 1, 3, -1, false, " Non hierarchic item has children\n"},
      {"check code 33", 1, 33, 0, false, " Illegal item code 33\n"},
      {"check bubble memory", 1, 4, 0, false, " Illegal item code 4\n"},
      {"check hybrid substrate with children", 1, 32, 2, false, " Illegal item code 32\n"},
      {"check code 0", 1, 0, 0, false, " Illegal item code 0\n"},
      {"check code 34", 1, 34, 0, false, " Illegal item code 34\n"},
  };
  ExpectGuardRefusals(m_, 19, cases);
}

TEST_F(Zenpr19, CalcPresetsChildrenFactorsThenRefusesCodesWithoutFamily) {
  const PresetCase cases[] = {{4, 0}, {16, 0}, {30, 0}, {32, 3}, {33, 0}, {0, 0}, {200, 0}};
  ExpectPresetThenIllegalCode(m_, cases);
}

// Relays and filters may have children: the guard lets them through to their calculators.
TEST_F(Zenpr19, RelaysAndFiltersWithChildrenAreComputed) {
  struct Case {
    const char* name;
    std::uint8_t code;
    std::int16_t children;
    std::uint8_t b1, b2, b3;
    float lambda;
  };
  const Case cases[] = {
      {"general purpose balanced armature, MIL-SPEC, GB: 0.049 x 1.5", 9, 2, 8, 2, 0, 0.0735f},
      {"LC & crystal filter, Non-MIL, GB: 0.27 x 2.9", 31, 1, 0, 3, 2, 0.783f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record item = ItemRecordOf(0xFF, 19, kClassElectronic, c.code, c.children);
    item[kItemEnvironment] = 1;
    for (std::uint8_t* b : {item.data() + kItemResolved, item.data() + kItemEntered}) {
      b[1] = c.b1;
      b[2] = c.b2;
      b[3] = c.b3;
    }
    char msg[128] = {};
    ASSERT_EQ(m_.calc(msg, item.data()), RC_DONE) << msg;
    EXPECT_NEAR(bytes::get_f32(item.data(), kItemFailureRate), c.lambda, c.lambda * 1e-6f);
    EXPECT_EQ(bytes::get_f32(item.data(), kItemMultiplier), 1.0f);
    EXPECT_EQ(bytes::get_f32(item.data(), kItemAddend), 0.0f);
  }
}

TEST_F(Zenpr19, ColumnCounts) {
  constexpr std::int16_t kInput[] = {0, 5, 4, 5, 9, 2, 2, 2, 2, 2, 3, 3, 3, 2, 2, 2, 6,
                                     11, 2, 9, 2, 1, 1, 1, 2, 0, 2, 1, 1, 2, 4, 2, 9, 0};
  constexpr std::int16_t kResults[] = {0, 3, 3, 3, 17, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 6,
                                       6, 2, 9, 2, 1, 2, 2, 2, 1, 2, 2, 1, 1, 3, 2, 4, 0};
  constexpr std::int16_t kLines[] = {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2,
                                     3, 3, 2, 2, 2, 3, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2};
  std::vector<CountCase> cases;
  for (std::uint16_t code = 0; code < 34; ++code) cases.push_back({code, kInput[code], kResults[code], kLines[code]});
  cases.push_back({34, 0, 0, 0});
  cases.push_back({0x0103, 5, 3, 2});  // only the low byte of a BYTE slot counts
  ExpectColumnCounts(m_, cases);
}

TEST_F(Zenpr19, ColumnExportsRefuseOutOfRange) { ExpectColumnRefusals(m_, 3, 5); }

TEST_F(Zenpr19, RefusedCodesServeNoColumns) {
  std::int16_t width = -1, count = -1;
  std::int16_t columns[20] = {-1};
  char text[64] = "untouched";
  // Bubble memories have 9 input columns in the count table, yet no column is served.
  EXPECT_EQ(m_.field_length(0, 4, 1, MODE_ITEM, &width), RC_OUT_OF_RANGE);
  EXPECT_EQ(m_.field_title(0, 4, 1, MODE_ITEM, text, 1), RC_OUT_OF_RANGE);
  EXPECT_EQ(m_.view_fields(1, 4, MODE_ITEM, &count, columns), RC_OUT_OF_RANGE);
  EXPECT_EQ(m_.field_length(0, 3, 6, MODE_ITEM, &width), RC_OUT_OF_RANGE);  // IC digital has 5
  EXPECT_EQ(m_.field_title(0, 3, 6, MODE_ITEM, text, 1), RC_OUT_OF_RANGE);
  EXPECT_EQ(width, -1);
  EXPECT_EQ(count, -1);
  EXPECT_STREQ(text, "untouched");
  // GETFIELD of a refused code answers 0 and writes nothing, after its block-mode copy; past
  // the count it answers 12.
  for (std::uint8_t fill : kFills) {
    Record r = ItemRecordOf(fill, 19, kClassElectronic, 4, 0);
    for (std::size_t i = 0; i < kBlockSize; ++i) r[kItemResolved + i] = static_cast<std::uint8_t>(i);
    Record want = r;
    EXPECT_EQ(m_.field(0, 4, 1, MODE_ITEM, text, r.data()), 0);
    EXPECT_EQ(m_.field(0, 16, 2, MODE_ITEM, text, r.data()), 0);  // gas lasers: refused here
    EXPECT_EQ(r, want);
    EXPECT_EQ(m_.field(0, 4, 9, MODE_BLOCK, text, r.data()), 0);
    std::memcpy(want.data() + kItemEntered, want.data() + kItemResolved, kBlockSize);
    EXPECT_EQ(r, want);
    EXPECT_EQ(m_.field(0, 3, 6, MODE_ITEM, text, r.data()), RC_OUT_OF_RANGE);
    EXPECT_STREQ(text, "untouched");
  }
}

TEST_F(Zenpr19, GetFieldInBlockModeShowsTheResolvedBlock) { ExpectBlockModeShowsResolved(m_, 3); }

TEST_F(Zenpr19, FieldTablesOfTheSupportedFamilies) {
  struct Table {
    std::uint16_t code, count;
    std::vector<FieldDesc> fields;  // spot checks; all when the table is small
  };
  const std::vector<FieldDesc> kThreeListsAndByte = {{FT_LIST, 0, 0}, {FT_LIST, 0, 1}, {FT_LIST, 0, 2}, {FT_BYTE, 0, 3}};
  const std::vector<FieldDesc> kFourLists = {{FT_LIST, 0, 0}, {FT_LIST, 0, 1}, {FT_LIST, 0, 2}, {FT_LIST, 0, 3}};
  const std::vector<FieldDesc> kTwoLists = {{FT_LIST, 0, 0}, {FT_LIST, 0, 1}};
  const Table tables[] = {
      {1, 19, {}}, {2, 17, {}}, {3, 21, {}},
      {5, 4, kThreeListsAndByte}, {6, 4, kThreeListsAndByte}, {7, 4, kThreeListsAndByte},
      {8, 4, kThreeListsAndByte}, {9, 4, kThreeListsAndByte}, {10, 4, kFourLists}, {11, 4, kFourLists},
      {12, 4, kFourLists}, {13, 4, kThreeListsAndByte}, {14, 4, kFourLists}, {15, 4, kFourLists},
      {18, 4, kFourLists}, {19, 11, {}}, {20, 4, kFourLists}, {21, 2, kTwoLists},
      {22, 4, kThreeListsAndByte}, {23, 4, kFourLists}, {24, 4, kFourLists}, {25, 2, kTwoLists},
      {26, 4, kThreeListsAndByte}, {28, 4, kThreeListsAndByte}, {31, 4, kFourLists},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.code);
    const FieldTable* table = m_.Table(t.code);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, t.count);
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
      EXPECT_EQ(table->fields[i].type, t.fields[i].type) << i;
      EXPECT_EQ(table->fields[i].offset, t.fields[i].offset) << i;
    }
  }
  struct Spot {
    std::uint16_t code, index;
    FieldDesc desc;
  };
  const Spot spots[] = {
      {1, 16, {FT_LIST, 0, 16}}, {1, 17, {FT_BYTE, 0, 17}}, {1, 18, {FT_FLOAT, 0, 18}}, {2, 15, {FT_LIST, 0, 15}},
      {2, 16, {FT_FLOAT, 0, 16}}, {3, 18, {FT_LIST, 0, 18}}, {3, 19, {FT_BYTE, 0, 19}}, {3, 20, {FT_FLOAT, 0, 20}},
      {19, 1, {FT_LIST, 0, 1}},  {19, 2, {FT_WORD, 0, 2}},  {19, 10, {FT_WORD, 0, 18}},
  };
  for (const auto& s : spots) {
    const FieldDesc& f = m_.Table(s.code)->fields[s.index];
    EXPECT_EQ(f.type, s.desc.type) << s.code << "/" << s.index;
    EXPECT_EQ(f.offset, s.desc.offset) << s.code << "/" << s.index;
  }
  constexpr std::uint16_t kRefused[] = {0, 4, 16, 17, 27, 29, 30, 32, 33, 34, 255};
  ExpectNoTable(m_, kRefused);
}

TEST_F(Zenpr19, EditItemRefusesWhatItDoesNotSupport) {
  // Every refusal shows the box with this plug-in's caption, 33 and 32 included.
  const EditRefusal cases[] = {{"code 33", 1, 33, true},     {"hybrid substrate", 1, 32, true},
                               {"bubble memory", 1, 4, true}, {"tube", 1, 30, true},
                               {"code 0", 1, 0, true},        {"code 34", 1, 34, true},
                               {"class 2", 2, 3, true}};
  ExpectEditRefusals(m_, kCaption, cases);
}

// A MOS gate array of 1001 to 3000 gates, quality B, in its first year, in GB, as the host
// drives it: 0.019 x 2.0 x 1.0.
TEST_F(Zenpr19, IcDigitalAsTheHostDrivesIt) {
  Record item = ItemRecordOf(0x00, 19, kClassElectronic, 3, 0);
  item[kItemEnvironment] = 1;
  bytes::put_f32(item.data(), kItemTemperature, 140.0f);  // never read
  item[kItemParentClass] = 1;                             // nor the parent
  item[kItemParentFamily] = kFamilyHybridSubstrate;
  item[kItemParentFlag] = 1;
  std::uint8_t* b = item.data() + kItemResolved;
  b[1] = 1;   // gate/logic arrays
  b[2] = 19;  // CMOS
  b[3] = 2;   // B
  for (std::size_t i = 4; i <= 15; ++i) b[i] = 1;  // screens: No
  b[16] = 4;  // 1001 to 3000
  bytes::put_f32(b, 20, 0.1f);
  std::memcpy(item.data() + kItemEntered, b, kBlockSize);

  char msg[256] = {};
  ASSERT_EQ(m_.chek(msg, item.data()), RC_DONE) << msg;
  Record work = item;
  ASSERT_EQ(m_.calc(msg, work.data()), RC_DONE) << msg;
  EXPECT_NEAR(bytes::get_f32(work.data(), kItemFailureRate), 0.038f, 1e-7f);
  EXPECT_EQ(bytes::get_f32(work.data(), kItemMultiplier), 1.0f);
  EXPECT_EQ(bytes::get_f32(work.data(), kItemAddend), 0.0f);
  EXPECT_EQ(item[kItemResolved + 1], 1);  // the host's record keeps its 1-based lists

  std::memcpy(item.data() + kItemResults, work.data() + kItemEntered, kBlockSize);
  char cell[64];
  const std::pair<std::int16_t, const char*> results[] = {{1, "   0.0190 "}, {2, "  2.00 "}, {3, "  1.00 "}};
  for (const auto& [column, want] : results) {
    ASSERT_EQ(m_.field(0, 3, column, MODE_RESULTS, cell, item.data()), 0);
    EXPECT_STREQ(cell, want);
  }
  ASSERT_EQ(m_.field(0, 3, 4, MODE_ITEM, cell, item.data()), 0);
  EXPECT_STREQ(cell, "  1001 to 3000   ");
  std::int16_t width = 0;
  ASSERT_EQ(m_.field_length(0, 3, 1, MODE_ITEM, &width), 0);
  EXPECT_EQ(width, 24);
  ASSERT_EQ(m_.field_title(0, 3, 4, MODE_ITEM, cell, 2), 0);
  EXPECT_STREQ(cell, "     elements          range      ");
}

TEST_F(Zenpr19, FuseAsTheHostDrivesIt) {
  struct Case {
    std::uint8_t env;
    float lambda;
    const char* cell;
  };
  // lambda_g = entry / 10^3; 0.010 with 3 decimals rounds to 0 at 1, so it takes the exponent form.
  const Case cases[] = {{1, 0.01f, " 1.0E-002 "}, {11, 0.16f, "    0.160 "}, {22, 0.009f, " 9.0E-003 "},
                        {27, 2.3f, "    2.300 "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env);
    Record r = ItemRecordOf(0xFF, 19, kClassElectronic, kFamilyFuse, 0);
    r[kItemEnvironment] = c.env;
    Record want = r;
    char msg[64] = {};
    ASSERT_EQ(m_.chek(msg, r.data()), RC_DONE);
    ASSERT_EQ(m_.calc(msg, r.data()), RC_DONE) << msg;
    EXPECT_NEAR(bytes::get_f32(r.data(), kItemFailureRate), c.lambda, 1e-6f);
    // Only the failure rate, the children's factors and the 8 bytes of factors change.
    for (std::size_t off : {kItemFailureRate, kItemMultiplier, kItemAddend, kItemEntered, kItemEntered + 4})
      std::memcpy(want.data() + off, r.data() + off, 4);
    EXPECT_EQ(r, want);
    EXPECT_EQ(bytes::get_f32(r.data(), kItemEntered), bytes::get_f32(r.data(), kItemEntered + 4));  // lambda = lambda_g
    std::memcpy(r.data() + kItemResults, r.data() + kItemEntered, kBlockSize);
    char cell[64];
    ASSERT_EQ(m_.field(0, kFamilyFuse, 1, MODE_RESULTS, cell, r.data()), 0);
    EXPECT_STREQ(cell, c.cell);
  }
  Record r = ItemRecordOf(0xFF, 19, kClassElectronic, kFamilyFuse, 0);
  r[kItemEnvironment] = 0;
  char msg[64] = {};
  EXPECT_EQ(m_.calc(msg, r.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Illegal environment code 0\n");
  EXPECT_EQ(r[kItemFailureRate], 0xFF);

  std::int16_t count = -1;
  std::int16_t columns[4] = {-1, -1};
  ASSERT_EQ(m_.view_fields(1, kFamilyFuse, MODE_ITEM, &count, columns), 0);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(m_.view_fields(1, kFamilyFuse, MODE_RESULTS, &count, columns), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(columns[0], 1);
  std::int16_t width = 0;
  ASSERT_EQ(m_.field_length(0, kFamilyFuse, 1, MODE_RESULTS, &width), 0);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(m_.field_length(0, kFamilyFuse, 2, MODE_RESULTS, &width), RC_OUT_OF_RANGE);
  char title[32] = {};
  ASSERT_EQ(m_.field_title(0, kFamilyFuse, 1, MODE_RESULTS, title, 2), 0);
  EXPECT_STREQ(title, "    Lg    ");
}

// One part of every family of style and quality through the module's dispatch, the lists
// 1-based in the host's record: lambda = lambda_g x piQ worked by hand.
TEST_F(Zenpr19, StyleAndQualityFamiliesAsTheHostDrivesThem) {
  struct Case {
    const char* name;
    std::uint8_t code, env, b1, b2, b3;
    float lambda;
  };
  const Case cases[] = {
      {"resistor RC, MIL, GB: 0.0022 x 3", 5, 1, 1, 5, 0, 0.0066f},
      {"variable resistor RV, MIL, CL: 7000 / 10^3 x 3", 6, 27, 13, 5, 0, 21.0f},
      {"capacitor CT, MIL, GB: 5.7e-6 x 3", 7, 1, 30, 9, 0, 1.71e-5f},
      {"LF diode SI switching, JANTX, GB", 11, 1, 1, 2, 2, 0.00094f},
      {"NPN_SI, P <= 1W, JANTX, GB", 12, 1, 1, 2, 1, 0.00015f},
      {"step recovery diode, JANTX, GB", 13, 1, 7, 2, 0, 0.012f},
      {"GaAs power FET, JANTX, GB", 14, 1, 3, 2, 0, 0.42f},
      {"photodiode, JANTX, SF", 15, 22, 4, 2, 0, 0.0057f},
      {"flyback transformer, MIL-SPEC, GB: 0.0058 x 1.0", 18, 1, 1, 1, 0, 0.0058f},
      {"GaAs/AlGaAs laser without facet coating, GB: 5.1 x 3.3", 26, 1, 1, 3, 0, 16.83f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record item = ItemRecordOf(0x00, 19, kClassElectronic, c.code, 0);
    item[kItemEnvironment] = c.env;
    for (std::uint8_t* b : {item.data() + kItemResolved, item.data() + kItemEntered}) {
      b[1] = c.b1;
      b[2] = c.b2;
      b[3] = c.b3;
    }
    char msg[128] = {};
    ASSERT_EQ(m_.chek(msg, item.data()), RC_DONE) << msg;
    Record work = item;
    ASSERT_EQ(m_.calc(msg, work.data()), RC_DONE) << msg;
    EXPECT_FLOAT_EQ(bytes::get_f32(work.data(), kItemFailureRate), c.lambda);
    EXPECT_EQ(bytes::get_f32(work.data(), kItemMultiplier), 1.0f);
    EXPECT_EQ(item[kItemResolved + 1], c.b1);  // the host's record keeps its 1-based lists
  }
}

std::string Caption(HWND dialog) {
  char caption[80] = {};
  GetWindowText(dialog, caption, sizeof caption);
  return caption;
}

std::array<std::uint8_t, kEditRecordSize> EditRecordOf(std::uint8_t code) {
  std::array<std::uint8_t, kEditRecordSize> r;
  r.fill(0x5A);
  r[kItemClass] = r[kDescClass] = kClassElectronic;
  r[kItemFamily] = r[kDescFamily] = code;
  bytes::put_i16(r.data(), kItemChildren, 0);
  return r;
}

// ZENPR20's fuse dialog class on this plug-in's template 128: nothing to ask, the check passes.
TEST_F(Zenpr19, EditItemRunsTheFuseDialogOnTemplate128) {
  auto r = EditRecordOf(kFamilyFuse);
  auto want = r;
  want[kItemEntered + 0] = want[kItemEntered + 1] = kListNotChosen;  // the new block's presets
  ui::ScriptedUi ui;
  ui.Dialog(128)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "FUSES MIL-HDBK-217FN2 Part Count");
        EXPECT_EQ(GetDlgItem(d, 1001), HWND{0});
      })
      .Click(IDOK);
  ClearMessageBoxLog();
  ASSERT_EQ(m_.edit_item(0, MODE_BLOCK, 1, "", r.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_TRUE(MessageBoxLog().empty());
  EXPECT_EQ(r, want);
}

// The digital microcircuit's dialog on template 108 with this plug-in's check on OK.
TEST_F(Zenpr19, EditItemRunsTheIcDigitalDialog) {
  auto r = EditRecordOf(3);
  ui::ScriptedUi ui;
  ui.Dialog(108)
      .Inspect([](HWND d) { EXPECT_EQ(Caption(d), "IC Digital   MIL-HDBK-217FN2 Part Count"); })
      .Select(1001, 1)  // gate/logic arrays
      .Select(1002, 19) // CMOS
      .Select(1007, 2)  // B
      .Click(IDOK)
      .Answer(IDOK, " Must select range of gates\n")
      .Select(1048, 4)  // 1001 to 3000
      .Type(1026, "0.1")
      .Click(IDOK);
  ClearMessageBoxLog();
  ASSERT_EQ(m_.edit_item(0, MODE_BLOCK, 1, "", r.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].caption, kCaption);
  const std::uint8_t* e = r.data() + kItemEntered;
  EXPECT_EQ(e[1], 1);
  EXPECT_EQ(e[2], 19);
  EXPECT_EQ(e[3], 2);
  EXPECT_EQ(e[16], 4);
  EXPECT_EQ(e[17], 0);                            // not chosen
  EXPECT_EQ(e[19], kByteNotApplicable);           // no control: the preset stays
  EXPECT_EQ(bytes::get_f32(e, 20), 0.1f);
  EXPECT_EQ(r[kItemResolved + 1], 0x5A);          // MODE_BLOCK writes the entered block only
}

TEST_F(Zenpr19, LoadingSetTheDialogColours) { ExpectDialogColours(m_); }

}  // namespace
