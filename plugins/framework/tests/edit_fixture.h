// What the edit-dialog tests share: EDIT_ITEM's record of the test family, an environment
// list, the three ways to have HOSTLNK (the real one on a temporary library, the recording
// double, none), and the edit itself under a scripted user.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/hostlnk.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/framework/tests/hostlnk_double.h"
#include "plugins/framework/tests/real_hostlnk.h"
#include "plugins/framework/tests/test_family.h"

namespace framework::testing {

using EditRecord = std::array<std::uint8_t, kEditRecordSize>;

// Reads up to the first NUL, so the offset must be that of a terminated text. In the 0x5A filler
// nothing would stop the read.
inline std::string Field(const EditRecord& r, std::size_t offset) { return reinterpret_cast<const char*>(r.data() + offset); }

// SetUp builds a valid record of the test family. A test then calls one of the Use... methods,
// changes the record through Names or Entered, fills ui_ and calls Edit, whose results land in
// rec_. The logs and the double are shared by the whole process, which is why SetUp clears them.
class EditDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageBoxLog();
    TheCheckLog() = {};
    ResetHostlnkDouble();
    // A static member outlives the test that set it, so it goes back to 0 here.
    CTestPartDlg::s_subTypeRequired = 0;
    // The process id keeps test programs running at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("edit-dialog-" + std::to_string(getpid()));
    // "none" stays empty: it is the directory UseNoHostlnk points to. The call creates dir_ as
    // well, which the list below needs.
    std::filesystem::create_directories(dir_ / "none");
    env_ = (dir_ / "ENV.LST").string();
    std::ofstream(env_) << "None\nGB\nGMS\nGF\n";
    rec_.fill(0x5A);  // bytes nobody may write
    rec_[kItemClass] = rec_[kDescClass] = kClassElectronic;
    rec_[kItemFamily] = rec_[kDescFamily] = kTestCode;
    rec_[kItemEnvironment] = 2;
    bytes::put_f32(rec_.data(), kItemTemperature, 45.0f);
    bytes::put_u16(rec_.data(), kDescQuantity, 3);
    Names("R1", "", "", "", "");
    // Type and power are given, quality and rating are not, which leaves something for the
    // library's defaults to fill.
    Entered(1, 0, 2.5f, FLT_MAX);
  }
  void TearDown() override {
    // Script failures surface here, so the tests need not ask for them.
    EXPECT_EQ(ui_.Failures(), "");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Names(const char* refDes, const char* partName, const char* milNum, const char* catNum, const char* generic) {
    char* r = reinterpret_cast<char*>(rec_.data());
    bytes::put_text(r + kDescRefDes, kDescRefDesSize - 1, refDes);
    bytes::put_text(r + kDescPartName, kDescKeySize - 1, partName);
    bytes::put_text(r + kDescMilNum, kDescKeySize - 1, milNum);
    bytes::put_text(r + kDescCatNum, kDescKeySize - 1, catNum);
    bytes::put_text(r + kDescGenericName, kDescGenericNameSize - 1, generic);
  }
  void Entered(std::uint8_t type, std::uint8_t quality, float power, float rating) { Block(E(), type, quality, power, rating); }
  // Sets five fields and leaves the block's other bytes alone, so on a copy of the record the
  // filler stays comparable. Tests use it for input blocks and for expected ones.
  static void Block(std::uint8_t* b, std::uint8_t type, std::uint8_t quality, float power, float rating) {
    b[0] = 0;
    b[1] = type;
    b[kTestQuality] = quality;
    bytes::put_f32(b, kTestPower, power);
    bytes::put_f32(b, kTestRating, rating);
  }
  // E and R point into rec_, so writing through them changes the record that Edit passes on.
  std::uint8_t* E() { return rec_.data() + kItemEntered; }
  std::uint8_t* R() { return rec_.data() + kItemResolved; }

  // HOSTLNK for the test.
  void UseRealHostlnk() { real_ = std::make_unique<RealHostlnk>(HOSTLNK_DIR, HOSTLNK_PATH); }
  // The object has to live through the edit, so place_ holds it until the fixture goes.
  void UseHostlnkDouble() { place_ = std::make_unique<HostlnkDirectory>(HOSTLNK_FULL_DIR); }
  void UseNoHostlnk() { place_ = std::make_unique<HostlnkDirectory>(dir_ / "none"); }
  // The double's calls of `function`.
  static std::vector<HostlnkCall> Calls(const std::string& function) {
    std::vector<HostlnkCall> out;
    for (const HostlnkCall& c : TheHostlnkDouble().calls)
      if (c.function == function) out.push_back(c);
    return out;
  }
  // The default block of the test family's Type 1 in the real library.
  void StoreDefaults(std::uint8_t quality, float power, float rating) {
    std::uint8_t d[kBlockSize] = {};
    Block(d, 1, quality, power, rating);
    // Needs UseRealHostlnk first, as real_ is null until then. A failed ASSERT leaves this helper,
    // not the calling test.
    ASSERT_EQ(real_->put_dflt(20, kClassElectronic, kTestCode, 1, 0, d), 0);
  }
  void StorePart(const char* generic, std::uint8_t type, std::uint8_t quality, float power, float rating) {
    std::uint8_t b[kBlockSize] = {};
    Block(b, type, quality, power, rating);
    ASSERT_EQ(real_->put_to_lib(0, 20, kClassElectronic, kTestCode, generic, b), 0);
  }

  // Blocks until the dialog closes, so ui_ must hold the complete script beforehand.
  std::int16_t Edit(std::uint8_t mode, std::int16_t bNew) {
    return EditItem(&kTestFamily, 0, mode, bNew, env_.c_str(), rec_.data());
  }

  ui::ScriptedUi ui_;
  EditRecord rec_{};
  std::filesystem::path dir_;
  std::string env_;
  std::unique_ptr<RealHostlnk> real_;
  std::unique_ptr<HostlnkDirectory> place_;
};

}  // namespace framework::testing
