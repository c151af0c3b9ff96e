// ZENPR20.so as the host sees it: opened with dlopen, every export bound by name, the guards
// driven on records filled with 0x00 and with 0xFF so that a stray write shows.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "plugins/framework/item_description.h"
#include "platform/ui/scripted.h"
#include "platform/winapi/ui_driver.h"
#include "platform/winapi/window_table.h"
#include "plugins/framework/item_record.h"

namespace {

using namespace framework;
using Record = std::array<std::uint8_t, kItemRecordSize>;

struct Module {
  void* handle = nullptr;
  CalcItemFn calc = nullptr;
  ChekItemFn chek = nullptr;
  GetViewFieldsFn view_fields = nullptr;
  GetFieldsCountFn fields_count = nullptr;
  GetTitleLinesCountFn title_lines = nullptr;
  GetFieldLengthFn field_length = nullptr;
  GetFieldTitleFn field_title = nullptr;
  GetFieldFn field = nullptr;
  GetScrInfoFn scr_info = nullptr;
  ItemCompImportFn item_import = nullptr;
  ConnFillImportFn conn_fill = nullptr;
  EditItemFn edit_item = nullptr;

  template <typename F>
  void Bind(F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(handle, name));
    ASSERT_NE(fn, nullptr) << name;
  }
};

class Zenpr20 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    m_.handle = dlopen(ZENPR20_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_.handle, nullptr) << dlerror();
    m_.Bind(m_.calc, "CALC_ITEM");
    m_.Bind(m_.chek, "CHEK_ITEM");
    m_.Bind(m_.view_fields, "GETVIEWFIELDS");
    m_.Bind(m_.fields_count, "GETFIELDSCOUNT");
    m_.Bind(m_.title_lines, "GETTITLELINESCOUNT");
    m_.Bind(m_.field_length, "GETFIELDLENGTH");
    m_.Bind(m_.field_title, "GETFIELDTITLE");
    m_.Bind(m_.field, "GETFIELD");
    m_.Bind(m_.scr_info, "GETSCRINFO");
    m_.Bind(m_.item_import, "ITEM_COMP_IMPORT");
    m_.Bind(m_.conn_fill, "CONN_FILL_IMPORT");
    m_.Bind(m_.edit_item, "EDIT_ITEM");
  }
  static void TearDownTestSuite() {
    if (m_.handle != nullptr) dlclose(m_.handle);
  }

  static Record Item(std::uint8_t fill, std::uint8_t cls, std::uint8_t code, std::int16_t children) {
    Record r;
    r.fill(fill);
    r[kItemMethod] = 20;
    r[kItemClass] = cls;
    r[kItemFamily] = code;
    bytes::put_i16(r.data(), kItemChildren, children);
    return r;
  }

  static Module m_;
};

Module Zenpr20::m_;

constexpr std::uint8_t kFills[] = {0x00, 0xFF};

TEST_F(Zenpr20, InternalNamesAreNotExported) {
  EXPECT_EQ(dlsym(m_.handle, "_ZN7zenpr2010FindFamilyEh"), nullptr);
  EXPECT_EQ(dlsym(m_.handle, "_ZN9framework15FormatRealFieldEPcssds"), nullptr);
}

TEST_F(Zenpr20, ItemGuardsRefuseWithoutTouchingTheRecord) {
  struct Case {
    const char* name;
    std::uint8_t cls, code;
    std::int16_t children;
    bool calc;
    const char* message;
  };
  const Case cases[] = {
      {"calc non electronic", 2, 5, 0, true, " Attempt to calculate non electronic item by method 20\n"},
      {"check non electronic", 0, 5, 0, false, " Non electronic item was sent to method 20\n"},
      {"calc resistor with children", 1, 5, 1, true, " Non hierarchic item has children\n"},
      {"check resistor with children", 1, 5, -1, false, " Non hierarchic item has children\n"},
      {"check code 33", 1, 33, 0, false, " Check for this item not implemented!\n"},
      {"check code 0", 1, 0, 0, false, " Illegal item code 0\n"},
      {"check code 34", 1, 34, 0, false, " Illegal item code 34\n"},
  };
  for (std::uint8_t fill : kFills) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fill ? " on 0xFF" : " on 0x00"));
      Record r = Item(fill, c.cls, c.code, c.children);
      const Record before = r;
      char msg[256];
      std::memset(msg, '#', sizeof msg);
      const std::int16_t rc = c.calc ? m_.calc(msg, r.data()) : m_.chek(msg, r.data());
      EXPECT_EQ(rc, RC_MESSAGES);
      EXPECT_STREQ(msg, c.message);
      EXPECT_EQ(msg[std::strlen(c.message) + 1], '#');
      EXPECT_EQ(r, before);
    }
  }
}

TEST_F(Zenpr20, CalcPresetsChildrenFactorsPastTheGuards) {
  struct Case {
    std::uint8_t code;
    std::int16_t children;
  };
  // Relays and filters may have children; 33 has no model. (Hybrid substrates: module_family_test.)
  const Case cases[] = {{9, 2}, {31, 1}, {33, 0}, {0, 0}, {200, 0}};
  for (std::uint8_t fill : kFills) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.code);
      Record r = Item(fill, 1, c.code, c.children);
      Record want = r;
      bytes::put_f32(want.data(), kItemMultiplier, 1.0f);
      bytes::put_f32(want.data(), kItemAddend, 0.0f);
      char msg[64] = {};
      EXPECT_EQ(m_.calc(msg, r.data()), RC_MESSAGES);
      EXPECT_EQ(std::string(msg), " Illegal item code " + std::to_string(c.code) + "\n");
      EXPECT_EQ(r, want);
    }
  }
}

TEST_F(Zenpr20, ColumnCounts) {
  struct Case {
    std::uint16_t code;
    std::int16_t input, results, lines;
  };
  const Case cases[] = {{0, 0, 0, 0},   {1, 14, 8, 2}, {3, 15, 12, 2}, {4, 9, 17, 2}, {13, 8, 6, 3},
                        {21, 6, 11, 3}, {25, 0, 2, 2}, {32, 9, 4, 2},  {33, 0, 0, 2}, {34, 0, 0, 0},
                        {0x0105, 4, 6, 2}};  // only the low byte of a BYTE slot counts
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::int16_t n = -1;
    EXPECT_EQ(m_.fields_count(0, c.code, MODE_ITEM, &n), 0);
    EXPECT_EQ(n, c.input);
    EXPECT_EQ(m_.fields_count(0, c.code, MODE_GLOBAL, &n), 0);
    EXPECT_EQ(n, c.input);
    EXPECT_EQ(m_.fields_count(0, c.code, MODE_RESULTS, &n), 0);
    EXPECT_EQ(n, c.results);
    EXPECT_EQ(m_.title_lines(0, c.code, &n), 0);
    EXPECT_EQ(n, c.lines);
  }
}

TEST_F(Zenpr20, ColumnExportsRefuseOutOfRange) {
  std::int16_t width = -1;
  char title[64] = "untouched";
  Record r = Item(0xFF, 1, 25, 0);
  const Record before = r;
  char cell[64] = "untouched";
  for (std::int16_t column : {0, 1, 2}) {
    EXPECT_EQ(m_.field_length(0, 25, column, MODE_ITEM, &width), RC_OUT_OF_RANGE);  // fuse: no input view
    EXPECT_EQ(m_.field_title(0, 25, column, MODE_BLOCK, title, 1), RC_OUT_OF_RANGE);
    EXPECT_EQ(m_.field(0, 25, column, MODE_BLOCK, cell, r.data()), RC_OUT_OF_RANGE);
  }
  EXPECT_EQ(m_.field_title(0, 5, 1, MODE_ITEM, title, 3), RC_OUT_OF_RANGE);  // two-line family
  EXPECT_EQ(m_.field_title(0, 5, 1, MODE_ITEM, title, 0), RC_OUT_OF_RANGE);
  EXPECT_EQ(m_.field_length(0, 5, 5, MODE_ITEM, &width), RC_OUT_OF_RANGE);
  EXPECT_EQ(m_.field_length(0, 33, 1, MODE_RESULTS, &width), RC_OUT_OF_RANGE);
  EXPECT_EQ(width, -1);
  EXPECT_STREQ(title, "untouched");
  EXPECT_STREQ(cell, "untouched");
  EXPECT_EQ(r, before);

  std::int16_t count = -1;
  std::int16_t columns[20] = {-1};
  EXPECT_EQ(m_.view_fields(0, 5, MODE_ITEM, &count, columns), RC_OUT_OF_RANGE);
  EXPECT_EQ(m_.view_fields(2, 5, MODE_ITEM, &count, columns), RC_OUT_OF_RANGE);
  EXPECT_EQ(m_.view_fields(1, 33, MODE_ITEM, &count, columns), RC_OUT_OF_RANGE);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(columns[0], -1);
}

TEST_F(Zenpr20, GetFieldInBlockModeShowsTheResolvedBlock) {
  for (std::uint8_t fill : kFills) {
    Record r = Item(fill, 1, 5, 0);
    for (std::size_t i = 0; i < kBlockSize; ++i) r[kItemResolved + i] = static_cast<std::uint8_t>(i);
    Record want = r;
    std::memcpy(want.data() + kItemEntered, want.data() + kItemResolved, kBlockSize);
    char cell[64];
    (void)m_.field(0, 5, 1, MODE_BLOCK, cell, r.data());
    EXPECT_EQ(r, want);
  }
}

TEST_F(Zenpr20, ScrInfoLeavesThePointerOfACodeWithoutTable) {
  const FieldTable sentinel = {0, nullptr};
  for (std::uint16_t code : {0, 33, 34, 255}) {
    const FieldTable* out = &sentinel;
    m_.scr_info(code, &out);
    EXPECT_EQ(out, &sentinel);
  }
}

TEST_F(Zenpr20, EditItemRefusesWhatHasNoDialog) {
  constexpr const char* kUnsupported = "Selected Item Code does not supported in Current Prediction Method !";
  struct Case {
    const char* name;
    std::uint8_t cls, code;
    bool box;
  };
  // The families answer so until their dialog classes are built.
  const Case cases[] = {{"code 33", 1, 33, false}, {"class 2", 2, 5, true},  {"class 0, code 33", 0, 33, true},
                        {"code 0", 1, 0, true},    {"code 34", 1, 34, true}, {"resistor", 1, 5, true},
                        {"hybrid substrate", 1, 32, true}};
  for (std::uint8_t fill : kFills) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fill ? " on 0xFF" : " on 0x00"));
      std::array<std::uint8_t, kEditRecordSize> r;
      r.fill(fill);
      r[kDescClass] = c.cls;
      r[kDescFamily] = c.code;
      const auto before = r;
      ui::ScriptedUi ui;
      if (c.box) ui.Answer(IDOK, kUnsupported);
      ClearMessageBoxLog();
      EXPECT_EQ(m_.edit_item(0x0150, MODE_ITEM, 1, "ENV.LST", r.data()), RC_REFUSED);
      EXPECT_EQ(r, before);
      EXPECT_EQ(ui.Failures(), "");
      ASSERT_EQ(MessageBoxLog().size(), c.box ? 1u : 0u);
      if (!c.box) continue;
      EXPECT_EQ(MessageBoxLog()[0].owner, 0x0150);
      EXPECT_EQ(MessageBoxLog()[0].caption, "MIL-HDBK-217FN2");
      EXPECT_EQ(MessageBoxLog()[0].type, MB_OK);
    }
  }
}

TEST_F(Zenpr20, LoadingSetTheDialogColours) {
  COLORREF bk = 0;
  COLORREF text = 0;
  ASSERT_TRUE(GetModuleDialogColors(reinterpret_cast<const void*>(m_.calc), &bk, &text));
  EXPECT_EQ(bk, RGB(192, 192, 192));
  EXPECT_EQ(text, RGB(0, 0, 128));
}

}  // namespace
