// A plug-in module as the host sees it, for the module tests of every plug-in: opened with
// dlopen, its item and column exports bound by name, and the checks of the guards and count
// tables that all plug-ins share, driven on records filled with 0x00 and with 0xFF so that a
// stray write shows.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "platform/winapi/ui_driver.h"
#include "platform/winapi/window_table.h"
#include "plugins/framework/item_record.h"

namespace framework::testing {

using Record = std::array<std::uint8_t, kItemRecordSize>;

constexpr std::uint8_t kFills[] = {0x00, 0xFF};

struct PluginModule {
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
  EditItemFn edit_item = nullptr;

  // Opens the module and binds every export; "" on success, else what failed.
  std::string Open(const char* path) {
    handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return dlerror();
    std::string missing;
    Bind(calc, "CALC_ITEM", missing);
    Bind(chek, "CHEK_ITEM", missing);
    Bind(view_fields, "GETVIEWFIELDS", missing);
    Bind(fields_count, "GETFIELDSCOUNT", missing);
    Bind(title_lines, "GETTITLELINESCOUNT", missing);
    Bind(field_length, "GETFIELDLENGTH", missing);
    Bind(field_title, "GETFIELDTITLE", missing);
    Bind(field, "GETFIELD", missing);
    Bind(scr_info, "GETSCRINFO", missing);
    Bind(edit_item, "EDIT_ITEM", missing);
    return missing;
  }
  void Close() {
    if (handle != nullptr) dlclose(handle);
    handle = nullptr;
  }
  template <typename F>
  F Export(const char* name) const {
    return reinterpret_cast<F>(dlsym(handle, name));
  }
  // The field table GETSCRINFO gives for `code`, or nullptr when it leaves the pointer alone.
  const FieldTable* Table(std::uint16_t code) const {
    const FieldTable* out = nullptr;
    scr_info(code, &out);
    return out;
  }

 private:
  template <typename F>
  void Bind(F& fn, const char* name, std::string& missing) {
    fn = Export<F>(name);
    if (fn == nullptr) missing += std::string(name) + " not exported; ";
  }
};

// The fixture of a module test: the module at kPath, opened once for the suite.
template <const char* kPath>
class ModuleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(m_.Open(kPath), ""); }
  static void TearDownTestSuite() { m_.Close(); }
  inline static PluginModule m_;
};

inline void ExpectHidden(const PluginModule& m, std::span<const char* const> names) {
  for (const char* name : names) EXPECT_EQ(dlsym(m.handle, name), nullptr) << name;
}

// Loading ran the application object's InitInstance, which set the module's dialog colours.
inline void ExpectDialogColours(const PluginModule& m) {
  COLORREF bk = 0;
  COLORREF text = 0;
  ASSERT_TRUE(GetModuleDialogColors(reinterpret_cast<const void*>(m.calc), &bk, &text));
  EXPECT_EQ(bk, RGB(192, 192, 192));
  EXPECT_EQ(text, RGB(0, 0, 128));
}

inline Record ItemRecordOf(std::uint8_t fill, std::uint8_t method, std::uint8_t cls, std::uint8_t code,
                           std::int16_t children) {
  Record r;
  r.fill(fill);
  r[kItemMethod] = method;
  r[kItemClass] = cls;
  r[kItemFamily] = code;
  bytes::put_i16(r.data(), kItemChildren, children);
  return r;
}

// A guard of CALC_ITEM (calc) or CHEK_ITEM that refuses before any family is reached.
struct GuardCase {
  const char* name;
  std::uint8_t cls, code;
  std::int16_t children;
  bool calc;
  const char* message;
};

// Each case refuses with its message, writes nothing past it and leaves the record alone.
inline void ExpectGuardRefusals(const PluginModule& m, std::uint8_t method, std::span<const GuardCase> cases) {
  for (std::uint8_t fill : kFills) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fill ? " on 0xFF" : " on 0x00"));
      Record r = ItemRecordOf(fill, method, c.cls, c.code, c.children);
      const Record before = r;
      char msg[256];
      std::memset(msg, '#', sizeof msg);
      const std::int16_t rc = c.calc ? m.calc(msg, r.data()) : m.chek(msg, r.data());
      EXPECT_EQ(rc, RC_MESSAGES);
      EXPECT_STREQ(msg, c.message);
      EXPECT_EQ(msg[std::strlen(c.message) + 1], '#');
      EXPECT_EQ(r, before);
    }
  }
}

// CALC_ITEM past its guards presets the children's multiplier and addend, then refuses a code
// without a family with " Illegal item code %d\n"; nothing else of the record changes.
struct PresetCase {
  std::uint8_t code;
  std::int16_t children;
};
inline void ExpectPresetThenIllegalCode(const PluginModule& m, std::span<const PresetCase> cases) {
  for (std::uint8_t fill : kFills) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.code);
      Record r = ItemRecordOf(fill, 0, kClassElectronic, c.code, c.children);
      Record want = r;
      bytes::put_f32(want.data(), kItemMultiplier, 1.0f);
      bytes::put_f32(want.data(), kItemAddend, 0.0f);
      char msg[64] = {};
      EXPECT_EQ(m.calc(msg, r.data()), RC_MESSAGES);
      EXPECT_EQ(std::string(msg), " Illegal item code " + std::to_string(c.code) + "\n");
      EXPECT_EQ(r, want);
    }
  }
}

struct CountCase {
  std::uint16_t code;
  std::int16_t input, results, lines;
};
// GETFIELDSCOUNT in the item, global-change and result modes, and GETTITLELINESCOUNT.
inline void ExpectColumnCounts(const PluginModule& m, std::span<const CountCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::int16_t n = -1;
    EXPECT_EQ(m.fields_count(0, c.code, MODE_ITEM, &n), 0);
    EXPECT_EQ(n, c.input);
    EXPECT_EQ(m.fields_count(0, c.code, MODE_GLOBAL, &n), 0);
    EXPECT_EQ(n, c.input);
    EXPECT_EQ(m.fields_count(0, c.code, MODE_RESULTS, &n), 0);
    EXPECT_EQ(n, c.results);
    EXPECT_EQ(m.title_lines(0, c.code, &n), 0);
    EXPECT_EQ(n, c.lines);
  }
}

// The column exports refuse the fuse's empty input view, a column or title line beyond the
// family's, an unknown kind and the code without columns, writing nothing.
inline void ExpectColumnRefusals(const PluginModule& m, std::uint8_t code, std::int16_t inputColumns) {
  std::int16_t width = -1;
  char title[64] = "untouched";
  Record r = ItemRecordOf(0xFF, 0, kClassElectronic, kFamilyFuse, 0);
  const Record before = r;
  char cell[64] = "untouched";
  for (std::int16_t column : {0, 1, 2}) {
    EXPECT_EQ(m.field_length(0, kFamilyFuse, column, MODE_ITEM, &width), RC_OUT_OF_RANGE);
    EXPECT_EQ(m.field_title(0, kFamilyFuse, column, MODE_BLOCK, title, 1), RC_OUT_OF_RANGE);
    EXPECT_EQ(m.field(0, kFamilyFuse, column, MODE_BLOCK, cell, r.data()), RC_OUT_OF_RANGE);
  }
  EXPECT_EQ(m.field_title(0, code, 1, MODE_ITEM, title, 3), RC_OUT_OF_RANGE);  // two-line family
  EXPECT_EQ(m.field_title(0, code, 1, MODE_ITEM, title, 0), RC_OUT_OF_RANGE);
  EXPECT_EQ(m.field_length(0, code, static_cast<std::int16_t>(inputColumns + 1), MODE_ITEM, &width), RC_OUT_OF_RANGE);
  EXPECT_EQ(m.field_length(0, kFamilyNoModel, 1, MODE_RESULTS, &width), RC_OUT_OF_RANGE);
  EXPECT_EQ(width, -1);
  EXPECT_STREQ(title, "untouched");
  EXPECT_STREQ(cell, "untouched");
  EXPECT_EQ(r, before);

  std::int16_t count = -1;
  std::int16_t columns[20] = {-1};
  EXPECT_EQ(m.view_fields(0, code, MODE_ITEM, &count, columns), RC_OUT_OF_RANGE);
  EXPECT_EQ(m.view_fields(2, code, MODE_ITEM, &count, columns), RC_OUT_OF_RANGE);
  EXPECT_EQ(m.view_fields(1, kFamilyNoModel, MODE_ITEM, &count, columns), RC_OUT_OF_RANGE);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(columns[0], -1);
}

// GETFIELD in MODE_BLOCK shows the resolved block: it copies +120 over +184 first.
inline void ExpectBlockModeShowsResolved(const PluginModule& m, std::uint8_t code) {
  for (std::uint8_t fill : kFills) {
    Record r = ItemRecordOf(fill, 0, kClassElectronic, code, 0);
    for (std::size_t i = 0; i < kBlockSize; ++i) r[kItemResolved + i] = static_cast<std::uint8_t>(i);
    Record want = r;
    std::memcpy(want.data() + kItemEntered, want.data() + kItemResolved, kBlockSize);
    char cell[64];
    (void)m.field(0, code, 1, MODE_BLOCK, cell, r.data());
    EXPECT_EQ(r, want);
  }
}

// GETSCRINFO leaves the pointer alone for a code without a field table.
inline void ExpectNoTable(const PluginModule& m, std::span<const std::uint16_t> codes) {
  const FieldTable sentinel = {0, nullptr};
  for (std::uint16_t code : codes) {
    const FieldTable* out = &sentinel;
    m.scr_info(code, &out);
    EXPECT_EQ(out, &sentinel) << code;
  }
}

// EDIT_ITEM refuses with 2 and leaves the record alone; with the unsupported-code box on the
// parent window (caption: the plug-in's) where `box` says so, else without a word.
struct EditRefusal {
  const char* name;
  std::uint8_t cls, code;
  bool box;
};
inline void ExpectEditRefusals(const PluginModule& m, const char* caption, std::span<const EditRefusal> cases) {
  constexpr const char* kUnsupported = "Selected Item Code does not supported in Current Prediction Method !";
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
      EXPECT_EQ(m.edit_item(0x0150, MODE_ITEM, 1, "ENV.LST", r.data()), RC_REFUSED);
      EXPECT_EQ(r, before);
      EXPECT_EQ(ui.Failures(), "");
      ASSERT_EQ(MessageBoxLog().size(), c.box ? 1u : 0u);
      if (!c.box) continue;
      EXPECT_EQ(MessageBoxLog()[0].owner, 0x0150);
      EXPECT_EQ(MessageBoxLog()[0].caption, caption);
      EXPECT_EQ(MessageBoxLog()[0].type, MB_OK);
    }
  }
}

}  // namespace framework::testing
