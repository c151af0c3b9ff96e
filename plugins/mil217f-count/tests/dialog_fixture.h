// What the family dialog tests of the parts-count method share: an edit record as the host
// hands it to EDIT_ITEM, an environment-list file, the scripted user, and the readers of the
// dialog's controls.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"

namespace zenpr19::testing {

using EditRecord = std::array<std::uint8_t, framework::kEditRecordSize>;

inline constexpr const char* kCaption = "MIL-HDBK-217FN2-PC";
inline constexpr const char* kNoType = "You must define Type of the part.";

using framework::testing::Caption;
using framework::testing::Count;
using framework::testing::Enabled;
using framework::testing::Entry;
using framework::testing::Text;

// The reference comes from the pointer that scr_info stores, so code must be a family for which it
// sets a table.
inline const framework::FieldTable& TableOf(std::uint8_t code) {
  const framework::FieldTable* t = nullptr;
  framework::kPlugin.scr_info(code, &t);
  return *t;
}

// A test calls Record, adjusts the blocks through E and R, scripts the user on ui_, and then calls
// Edit. Record refills the whole record, so changes made before it are lost.
class CountDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageBoxLog();
    // The process id keeps test programs running at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("pc-dialog-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    env_ = (dir_ / "ENV.LST").string();
    // The temporary stream closes at the end of the statement, so the list is complete on disk
    // before a dialog reads it.
    std::ofstream(env_) << "GB\nGMS\nGF\n";
  }
  void TearDown() override {
    // Script failures collected by ui_ surface here, so a test need not check for them itself.
    EXPECT_EQ(ui_.Failures(), "");
    std::error_code ec;
    // With the error code argument, a failed removal is not thrown and does not fail the test.
    std::filesystem::remove_all(dir_, ec);
  }
  void Record(std::uint8_t code) {
    using namespace framework;
    rec_.fill(0x5A);  // bytes nobody may write
    rec_[kItemClass] = rec_[kDescClass] = kClassElectronic;
    // The family goes into both the item and the descriptor; Edit picks the dialog by the
    // descriptor's copy.
    rec_[kItemFamily] = rec_[kDescFamily] = code;
    rec_[kItemEnvironment] = 1;
    bytes::put_f32(rec_.data(), kItemTemperature, 25.0f);
    bytes::put_i16(rec_.data(), kItemChildren, 0);
    bytes::put_u16(rec_.data(), kDescQuantity, 1);
    char* r = reinterpret_cast<char*>(rec_.data());
    bytes::put_text(r + kDescRefDes, kDescRefDesSize - 1, "U1");
    // Empty texts are written explicitly, because the 0x5A fill would otherwise read as
    // unterminated characters.
    for (std::size_t off : {kDescPartName, kDescMilNum, kDescCatNum}) bytes::put_text(r + off, kDescKeySize - 1, "");
    bytes::put_text(r + kDescGenericName, kDescGenericNameSize - 1, "");
  }
  // Edits rec_ in place and returns the dialog's result, such as IDOK or IDCANCEL; the outcome is
  // then read through E and R.
  std::int16_t Edit(std::uint8_t mode, std::int16_t bNew) {
    return framework::EditItem(framework::FindFamilyDialog(rec_[framework::kDescFamily]), 0, mode, bNew,
                               env_.c_str(), rec_.data());
  }
  std::uint8_t* E() { return rec_.data() + framework::kItemEntered; }
  std::uint8_t* R() { return rec_.data() + framework::kItemResolved; }

  ui::ScriptedUi ui_;
  EditRecord rec_{};
  std::filesystem::path dir_;
  std::string env_;
};

}  // namespace zenpr19::testing
