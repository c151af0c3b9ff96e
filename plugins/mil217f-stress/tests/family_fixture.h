// What the semiconductor family tests share: the host's substrate value as a test scripts it,
// the refusal that must leave no result behind, a row of view cells, and for the dialogs
// EDIT_ITEM's record of the family (its bytes 0x5A where nobody may write), an environment
// list, the edit under a scripted user and the check of which block bytes a library part
// loads and which the dialog never writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20::testing {
// Its own namespace: other family kits use some of the same names.
inline namespace family_kit {

// The host's substrate value: result 1 (none) unless a test sets it.
struct SubstrateHost {
  static inline std::int16_t result = 1;
  static inline float value = 0.0f;
  static std::int16_t Query(float* v) {
    if (result == 0) *v = value;
    return result;
  }
};

class WithSubstrateHost : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetSubstrateQuery(SubstrateHost::Query);
    SubstrateHost::result = 1;
  }
  void TearDown() override { (void)SetSubstrateQuery(previous_); }
  SubstrateQuery previous_ = nullptr;
};

using CalcFn = std::int16_t (*)(std::uint8_t* item, char** msg);
using FieldFn = std::int16_t (*)(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// A refused calculation: exactly `message`, result 1, +68 unwritten, the factors before the
// substrate's theta cleared, that theta not applicable, the next float untouched.
inline void ExpectRefusal(Item& it, CalcFn calc, const char* message, std::size_t substrateTheta) {
  std::memset(it.E(), 0xAB, framework::kBlockSize);
  it.Rate(-7.0f);
  EXPECT_EQ(calc(it.rec.data(), &it.msg), framework::RC_MESSAGES);
  EXPECT_EQ(it.Messages(), message);
  EXPECT_TRUE(it.PointerAtEnd());
  EXPECT_EQ(it.Rate(), -7.0f);
  for (std::size_t off = 0; off < substrateTheta; off += 4) EXPECT_EQ(it.F(off), 0.0f) << off;
  EXPECT_EQ(it.F(substrateTheta), framework::kFloatNotApplicable);
  EXPECT_EQ(bytes::get_u32(it.E(), substrateTheta + 4), 0xABABABABu);
}

// Columns 1..n of a view.
inline void ExpectCells(Item& it, FieldFn field, std::uint8_t mode, std::span<const char* const> want) {
  for (std::size_t col = 1; col <= want.size(); ++col)
    EXPECT_EQ(it.Cell(field, mode, static_cast<std::int16_t>(col)), want[col - 1]) << "column " << col;
}

using EditRecord = std::array<std::uint8_t, framework::kEditRecordSize>;

constexpr const char* kNoType = "You must define Type of the part.";

class FamilyEdit : public ::testing::Test {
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
    bytes::put_text(r + kDescRefDes, kDescRefDesSize - 1, "Q1");
    for (std::size_t off : {kDescPartName, kDescMilNum, kDescCatNum}) bytes::put_text(r + off, kDescKeySize - 1, "");
    bytes::put_text(r + kDescGenericName, kDescGenericNameSize - 1, "");
  }
  std::int16_t Edit(std::uint8_t mode, std::int16_t bNew) {
    return framework::EditItem(framework::FindFamilyDialog(rec_[framework::kDescFamily]), 0, mode, bNew,
                               env_.c_str(), rec_.data());
  }
  std::uint8_t* E() { return rec_.data() + framework::kItemEntered; }

  static void ExpectEnabled(HWND d, std::span<const int> ids, bool enabled) {
    for (int id : ids) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
  }

  ui::ScriptedUi ui_;
  EditRecord rec_{};
  std::filesystem::path dir_;
  std::string env_;
};

struct ByteRange {
  std::size_t first, last;
};

// A block of 0x00 loaded in full, then one of 0x11 as a library part, stored over 0xEE: the
// library's bytes hold 0x11, the bytes the dialog never writes 0xEE, the rest 0x00.
inline void ExpectLibraryAndKeptBytes(std::uint8_t code, const std::vector<ByteRange>& library,
                                      const std::vector<ByteRange>& kept) {
  const framework::FamilyDialog* family = framework::FindFamilyDialog(code);
  ASSERT_NE(family, nullptr);
  ASSERT_NE(family->create, nullptr);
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

}  // namespace family_kit
}  // namespace zenpr20::testing
