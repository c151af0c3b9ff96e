// What the family tests share: a calculator's refusal, the column titles and display orders,
// one family dialog run as EDIT_ITEM runs it under a scripted user (in a test program that
// carries ZENPR20's identity and templates), and what a dialog's LoadParams and StoreParams
// touch of a block.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "platform/winapi/ui_driver.h"
#include "platform/winapi/winapi.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/family.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20::testing {
// Its own namespace: other family kits use some of the same names.
inline namespace passive_kit {

// The calculator refuses `it`: result 1 with `message` alone, the message pointer at its end,
// +68 unchanged, the first `factorBytes` bytes of the factor block as `factors` (zeros when
// nullptr) and the bytes behind them untouched.
inline void ExpectRefused(const framework::FamilyWorkers& family, Item it, const char* message,
                          std::size_t factorBytes, const std::uint8_t* factors = nullptr) {
  std::memset(it.E(), 0xAB, framework::kBlockSize);
  it.Rate(-7.0f);
  EXPECT_EQ(family.calc(it.rec.data(), &it.msg), framework::RC_MESSAGES);
  EXPECT_EQ(it.Messages(), message);
  EXPECT_TRUE(it.PointerAtEnd());
  EXPECT_EQ(it.Rate(), -7.0f);
  std::vector<std::uint8_t> want(factorBytes, 0);
  if (factors != nullptr) std::memcpy(want.data(), factors, factorBytes);
  EXPECT_EQ(std::vector<std::uint8_t>(it.E(), it.E() + factorBytes), want);
  for (std::size_t off = factorBytes; off < framework::kBlockSize; ++off) EXPECT_EQ(it.E()[off], 0xAB) << off;
}

// The column numbers a view shows, in display order.
inline void ExpectViewOrder(const framework::FamilyWorkers& family, std::uint8_t mode,
                            std::initializer_list<std::int16_t> order) {
  std::int16_t count = -1, columns[32] = {};
  EXPECT_EQ(family.view_fields(mode, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), std::vector<std::int16_t>(order)) << int{mode};
}

// A column's width and title text, the same for every title line.
struct ColumnTitle {
  std::uint8_t mode;
  std::int16_t column, width;
  const char* title;
};
inline void ExpectColumnTitles(const framework::FamilyWorkers& family, std::initializer_list<ColumnTitle> titles) {
  for (const ColumnTitle& t : titles) {
    SCOPED_TRACE(t.title);
    for (std::int16_t line : {1, 2}) {
      std::int16_t width = -1;
      char title[64] = {};
      EXPECT_EQ(family.field_length(t.mode, t.column, &width), 0);
      EXPECT_EQ(family.field_title(t.mode, title, line, t.column), 0);
      EXPECT_EQ(width, t.width);
      EXPECT_STREQ(title, t.title);
    }
  }
}

class ScriptedEdit : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessageBoxLog(); }
  void TearDown() override { EXPECT_EQ(ui_.Failures(), ""); }

  // EDIT_ITEM's record of family `code`; 0x5A wherever the dialog has no business.
  void Record(std::uint8_t code) {
    rec_.fill(0x5A);
    rec_[framework::kItemClass] = rec_[framework::kDescClass] = framework::kClassElectronic;
    rec_[framework::kItemFamily] = rec_[framework::kDescFamily] = code;
    rec_[framework::kItemEnvironment] = 1;
    bytes::put_f32(rec_.data(), framework::kItemTemperature, 25.0f);
    bytes::put_i16(rec_.data(), framework::kItemChildren, 0);
  }
  // MODE_BLOCK and MODE_GLOBAL need no environment file.
  std::int16_t Edit(std::uint8_t mode, std::int16_t bNew) {
    return framework::EditItem(framework::FindFamilyDialog(rec_[framework::kDescFamily]), 0, mode, bNew, "",
                               rec_.data());
  }
  std::uint8_t* E() { return rec_.data() + framework::kItemEntered; }
  std::uint8_t* R() { return rec_.data() + framework::kItemResolved; }

  static void ExpectEnabled(HWND d, std::span<const int> ids, bool enabled) {
    for (int id : ids) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
  }

  ui::ScriptedUi ui_;
  std::array<std::uint8_t, framework::kEditRecordSize> rec_{};
};

// The family's dialog loads a block of 0x00 in full, then one of 0x11 as a library part, and
// stores over 0xEE: 0x11 marks a library field, 0x00 an operating one, 0xEE a byte it never
// writes.
inline std::array<std::uint8_t, framework::kBlockSize> LibraryLoadImage(std::uint8_t code) {
  std::array<std::uint8_t, framework::kBlockSize> out{};
  const framework::FamilyDialog* family = framework::FindFamilyDialog(code);
  if (family == nullptr || family->create == nullptr) return out;
  const std::unique_ptr<framework::CEditItemDlg> dlg(family->create(family->template_id, nullptr));
  std::uint8_t block[framework::kBlockSize];
  std::memset(block, 0x00, sizeof block);
  dlg->LoadParams(block, 0);
  std::memset(block, 0x11, sizeof block);
  dlg->LoadParams(block, 1);
  out.fill(0xEE);
  dlg->StoreParams(out.data());
  return out;
}

// The image LibraryLoadImage should give: `library` byte ranges 0x11, `operating` 0x00, the
// rest 0xEE; ranges are {first, last}.
struct ByteRange {
  std::size_t first, last;
};
inline std::array<std::uint8_t, framework::kBlockSize> ExpectedLoadImage(std::span<const ByteRange> library,
                                                                       std::span<const ByteRange> operating) {
  std::array<std::uint8_t, framework::kBlockSize> want{};
  want.fill(0xEE);
  for (const ByteRange& r : library) std::memset(want.data() + r.first, 0x11, r.last - r.first + 1);
  for (const ByteRange& r : operating) std::memset(want.data() + r.first, 0x00, r.last - r.first + 1);
  return want;
}

}  // namespace passive_kit
}  // namespace zenpr20::testing
