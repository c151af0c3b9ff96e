// A family's edit dialog run as EDIT_ITEM runs it, under a scripted user, in this program that
// carries ZENPR20's identity and templates; and the split of a block into what a library part
// brings, what stays the item's own and what the dialog never writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"

namespace zenpr20::testing {
// Its own namespace: other family kits use some of the same names.
inline namespace edit_dialog_kit {

inline constexpr const char* kNoTypeMessage = "You must define Type of the part.";

class EditDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageBoxLog();
    dir_ = std::filesystem::temp_directory_path() / ("zenpr20-edit-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    env_ = (dir_ / "ENV.LST").string();
    std::ofstream(env_) << "None\nGB\nGMS\n";
  }
  void TearDown() override {
    EXPECT_EQ(ui_.Failures(), "");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // EDIT_ITEM's record of family `code`, its bytes 0x5A where nobody may write.
  void Record(std::uint8_t code) {
    using namespace framework;
    rec_.fill(0x5A);
    rec_[kItemClass] = rec_[kDescClass] = kClassElectronic;
    rec_[kItemFamily] = rec_[kDescFamily] = code;
    rec_[kItemEnvironment] = 1;
    bytes::put_f32(rec_.data(), kItemTemperature, 25.0f);
    bytes::put_i16(rec_.data(), kItemChildren, 0);
    bytes::put_u16(rec_.data(), kDescQuantity, 1);
    char* r = reinterpret_cast<char*>(rec_.data());
    bytes::put_text(r + kDescRefDes, kDescRefDesSize - 1, "U1");
    for (std::size_t off : {kDescPartName, kDescMilNum, kDescCatNum}) bytes::put_text(r + off, kDescKeySize - 1, "");
    bytes::put_text(r + kDescGenericName, kDescGenericNameSize - 1, "");
  }
  std::int16_t Edit(std::uint8_t mode, std::int16_t bNew) {
    return framework::EditItem(framework::FindFamilyDialog(rec_[framework::kDescFamily]), 0, mode, bNew,
                               env_.c_str(), rec_.data());
  }
  std::uint8_t* E() { return rec_.data() + framework::kItemEntered; }
  // A block of the family's not-applicable markers, as EDIT_ITEM presets a new one.
  static std::array<std::uint8_t, framework::kBlockSize> NewBlock(std::uint8_t code) {
    const framework::FieldTable* table = nullptr;
    framework::kPlugin.scr_info(code, &table);
    std::array<std::uint8_t, framework::kBlockSize> block;
    block.fill(0x5A);
    if (table != nullptr) framework::SetFieldsNotApplicable(*table, block.data());
    return block;
  }
  static void ExpectEnabled(HWND d, std::span<const int> ids, bool enabled) {
    for (int id : ids) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
  }

  ui::ScriptedUi ui_;
  std::array<std::uint8_t, framework::kEditRecordSize> rec_{};
  std::filesystem::path dir_;
  std::string env_;
};

// A combo box of the template: its entries, "---" first, and one entry's text.
struct ListCase {
  int id, count, index;
  const char* text;
};
inline void ExpectLists(HWND d, std::initializer_list<ListCase> lists) {
  for (const ListCase& l : lists) {
    SCOPED_TRACE(l.text);
    EXPECT_EQ(framework::testing::Count(d, l.id), l.count);
    EXPECT_EQ(framework::testing::Entry(d, l.id, 0), "---");
    EXPECT_EQ(framework::testing::Entry(d, l.id, l.index), l.text);
  }
}

// Byte ranges of a block, inclusive.
struct ByteRange {
  std::size_t first, last;
};

// The family's dialog loads a block of 0x00 in full, then one of 0x11 as a library part, and
// stores over 0xEE: the library's bytes hold 0x11, the kept ones 0xEE, the rest 0x00.
inline void ExpectLibraryFields(std::uint8_t code, const std::vector<ByteRange>& library,
                                const std::vector<ByteRange>& kept) {
  const framework::FamilyDialog* family = framework::FindFamilyDialog(code);
  ASSERT_NE(family, nullptr);
  const std::unique_ptr<framework::CEditItemDlg> dlg(family->create(family->template_id, nullptr));
  std::uint8_t block[framework::kBlockSize];
  std::memset(block, 0x00, sizeof block);
  dlg->LoadParams(block, 0);
  std::memset(block, 0x11, sizeof block);
  dlg->LoadParams(block, 1);
  std::uint8_t out[framework::kBlockSize];
  std::memset(out, 0xEE, sizeof out);
  dlg->StoreParams(out);
  std::uint8_t want[framework::kBlockSize] = {};
  for (const ByteRange& r : library) std::memset(want + r.first, 0x11, r.last - r.first + 1);
  for (const ByteRange& r : kept) std::memset(want + r.first, 0xEE, r.last - r.first + 1);
  for (std::size_t i = 0; i < framework::kBlockSize; ++i) EXPECT_EQ(out[i], want[i]) << "byte " << i;
}

}  // namespace edit_dialog_kit
}  // namespace zenpr20::testing
