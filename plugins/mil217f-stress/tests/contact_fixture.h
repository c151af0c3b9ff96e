// What the family tests share: a refused calculation; a family dialog run as EDIT_ITEM runs
// it, under a scripted user, in this program that carries ZENPR20's identity and templates;
// and what a family dialog loads from a library part.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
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
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20::testing {
// Its own namespace: other family kits use some of the same names.
inline namespace contact_kit {

inline constexpr const char* kPluginCaption = "MIL-HDBK-217FN2";
inline constexpr const char* kNoTypeMessage = "You must define Type of the part.";

// A calculation refused before any factor is known: result 1, exactly `message`, +68
// untouched, the first `factorBytes` of the factor block cleared and the rest left alone.
inline void ExpectRefused(Item it, std::int16_t (*calc)(std::uint8_t* item, char** msg), const char* message,
                          std::size_t factorBytes) {
  std::memset(it.E(), 0xAB, framework::kBlockSize);
  it.Rate(-7.0f);
  EXPECT_EQ(calc(it.rec.data(), &it.msg), framework::RC_MESSAGES);
  EXPECT_EQ(it.Messages(), message);
  EXPECT_TRUE(it.PointerAtEnd());
  EXPECT_EQ(it.Rate(), -7.0f);
  for (std::size_t off = 0; off < framework::kBlockSize; ++off)
    EXPECT_EQ(it.E()[off], off < factorBytes ? 0 : 0xAB) << "factor byte " << off;
}

inline void ExpectEnabled(HWND d, std::span<const int> ids, bool enabled) {
  for (int id : ids) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
}

class FamilyDialogRun : public ::testing::Test {
 protected:
  using EditRecord = std::array<std::uint8_t, framework::kEditRecordSize>;

  void SetUp() override {
    ClearMessageBoxLog();
    dir_ = std::filesystem::temp_directory_path() / ("zenpr20-dlg-" + std::to_string(getpid()));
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
    bytes::put_text(r + kDescRefDes, kDescRefDesSize - 1, "R1");
    for (std::size_t off : {kDescPartName, kDescMilNum, kDescCatNum}) bytes::put_text(r + off, kDescKeySize - 1, "");
    bytes::put_text(r + kDescGenericName, kDescGenericNameSize - 1, "");
  }
  std::int16_t Edit(std::uint8_t mode, std::int16_t bNew) {
    return framework::EditItem(framework::FindFamilyDialog(rec_[framework::kDescFamily]), 0, mode, bNew,
                               env_.c_str(), rec_.data());
  }
  std::uint8_t* E() { return rec_.data() + framework::kItemEntered; }
  float Ef(std::size_t off) { return bytes::get_f32(E(), off); }

  ui::ScriptedUi ui_;
  EditRecord rec_{};
  std::filesystem::path dir_;
  std::string env_;
};

// Byte ranges of a parameter block, first and last inclusive.
struct ByteRange {
  std::size_t first, last;
};

// What a library part brings (`library`), what stays the item's own (the rest), and the bytes
// the dialog never writes (`kept`): a block of 0x00 loaded in full, then one of 0x11 from the
// library, stored over 0xEE.
inline void ExpectLibraryFields(std::uint8_t code, std::span<const ByteRange> library,
                                std::span<const ByteRange> kept) {
  using namespace framework;
  const framework::FamilyDialog* family = FindFamilyDialog(code);
  ASSERT_NE(family, nullptr);
  const std::unique_ptr<CEditItemDlg> dlg(family->create(family->template_id, nullptr));
  std::uint8_t block[kBlockSize];
  std::memset(block, 0x00, sizeof block);
  dlg->LoadParams(block, 0);
  std::memset(block, 0x11, sizeof block);
  dlg->LoadParams(block, 1);
  std::uint8_t out[kBlockSize];
  std::memset(out, 0xEE, sizeof out);
  dlg->StoreParams(out);
  std::uint8_t want[kBlockSize] = {};
  for (const ByteRange& r : library) std::memset(want + r.first, 0x11, r.last - r.first + 1);
  for (const ByteRange& r : kept) std::memset(want + r.first, 0xEE, r.last - r.first + 1);
  for (std::size_t i = 0; i < kBlockSize; ++i) EXPECT_EQ(out[i], want[i]) << "byte " << i;
}

}  // namespace contact_kit
}  // namespace zenpr20::testing
