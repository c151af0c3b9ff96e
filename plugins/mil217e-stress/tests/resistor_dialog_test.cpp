// The 217E resistor dialog under a scripted user, run as EDIT_ITEM runs it, in this program
// that carries ZENPR06's identity and templates: the template, the Style handler, what OK
// writes in each mode with ZENPR06's check, and the library-only load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/framework/tests/real_hostlnk.h"
#include "plugins/mil217e-stress/resistor.h"

namespace zenpr06 {
namespace {

using namespace framework;
using framework::testing::Caption;
using framework::testing::Count;
using framework::testing::Enabled;
using framework::testing::Entry;
using framework::testing::Text;
using EditRecord = std::array<std::uint8_t, kEditRecordSize>;

// Runs the resistor dialog through EditItem with a scripted user and compares the record it leaves
// with one built by hand. The fixture fills a record with filler, gives it a class, family and
// descriptor, and checks the script for failures after each test. A test queues its dialog steps
// on ui_ first and then calls Edit, which plays them; the mode and the new-item flag decide which
// controls open and which blocks are written. The last test skips EditItem and calls the dialog
// object's load and store directly.
constexpr const char* kCaption = "MIL-HDBK-217EN1";
constexpr const char* kNoType = "You must define Type of the part.";

// Holds one record and one script for each test. Tests that edit an existing item call EnteredRC
// first; the others start from the filler and pass bNew or the global mode.
class ResistorDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageBoxLog();
    // The process id keeps test programs running side by side out of each other's directory;
    // within one process TearDown removes it before the next test.
    dir_ = std::filesystem::temp_directory_path() / ("resistor-dialog-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    env_ = (dir_ / "ENV.LST").string();
    std::ofstream(env_) << "GB\nGMS\nGF\n";
    rec_.fill(0x5A);  // bytes nobody may write
    rec_[kItemClass] = rec_[kDescClass] = kClassElectronic;
    rec_[kItemFamily] = rec_[kDescFamily] = 5;
    rec_[kItemEnvironment] = 1;
    bytes::put_f32(rec_.data(), kItemTemperature, 25.0f);
    bytes::put_i16(rec_.data(), kItemChildren, 0);
    bytes::put_u16(rec_.data(), kDescQuantity, 1);
    char* r = reinterpret_cast<char*>(rec_.data());
    bytes::put_text(r + kDescRefDes, kDescRefDesSize - 1, "R1");
    for (std::size_t off : {kDescPartName, kDescMilNum, kDescCatNum}) bytes::put_text(r + off, kDescKeySize - 1, "");
    bytes::put_text(r + kDescGenericName, kDescGenericNameSize - 1, "");
  }
  // Checking the script here covers every test of the fixture, including those that only look at
  // the record. Removal uses the error_code form, so a failed clean-up neither throws nor fails
  // the test.
  void TearDown() override {
    EXPECT_EQ(ui_.Failures(), "");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::int16_t Edit(std::uint8_t mode, std::int16_t bNew) {
    return EditItem(FindFamilyDialog(5), 0, mode, bNew, env_.c_str(), rec_.data());
  }
  // An RC of 1 KOhm, MIL, at 0.25 of 0.5 W on the MIL curve, as an earlier edit left it.
  void EnteredRC(std::uint8_t quality) {
    std::uint8_t* e = rec_.data() + kItemEntered;
    // Every table field is marked unset before the values go in. The stress ratio, resistor count
    // and characteristic are not among the values, so they stay unset in this block.
    SetFieldsNotApplicable(kResistorFields(), e);
    e[kResStyle] = 1;
    e[kResQuality] = quality;
    e[kResUnit] = 2;
    const std::pair<std::size_t, float> floats[] = {{kResResistance, 1}, {kResDeltaT, 0},  {kResPoper, 0.25f},
                                                    {kResPrat, 0.5f},    {kResT1, 70},     {kResS1, 100},
                                                    {kResT2, 130},       {kResS2, 0}};
    for (const auto& [off, v] : floats) bytes::put_f32(e, off, v);
  }
  // Asks the plugin for its own field table of family 5, so the expected blocks mark the same
  // fields that the plugin exposes.
  static const FieldTable& kResistorFields() {
    const FieldTable* t = nullptr;
    kPlugin.scr_info(5, &t);
    return *t;
  }
  std::uint8_t* E() { return rec_.data() + kItemEntered; }

  ui::ScriptedUi ui_;
  EditRecord rec_{};
  std::filesystem::path dir_;
  std::string env_;
};

TEST_F(ResistorDialog, NewItemFromTemplateToResolvedBlock) {
  RealHostlnk host(HOSTLNK_DIR, HOSTLNK_PATH);  // a library without defaults for method 6
  // The copy is taken before the edit because Edit changes rec_ in place; the expected record is
  // this copy plus the changes listed below.
  const EditRecord before = rec_;
  ui_.Dialog(kResistorTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "Resistor   MIL-HDBK-217EN1");
        EXPECT_EQ(Count(d, IDC_TYPE), 94);
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "RC   ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 15), "RER40");
        EXPECT_EQ(Entry(d, IDC_TYPE, 93), "RNN  ");
        EXPECT_EQ(Entry(d, IDC_RES_CHARACTERISTIC, 3), "Inductively Wound   ");
        // A new item: everything "---", the parameters disabled until a style is chosen.
        EXPECT_EQ(Text(d, IDC_RES_RESISTANCE), "---");
        EXPECT_EQ(Text(d, IDC_RES_COUNT), "---");
        EXPECT_FALSE(Enabled(d, IDC_RES_RESISTANCE));
        EXPECT_FALSE(Enabled(d, IDC_RES_S2));
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, 1)
      .Inspect([](HWND d) { EXPECT_TRUE(Enabled(d, IDC_RES_RESISTANCE)); })
      .Type(IDC_RES_RESISTANCE, "1")
      .Select(IDC_RES_UNIT, 2)
      .Select(IDC_RES_QUALITY, 5)
      .Type(IDC_RES_POPER, "0.25")
      .Type(IDC_RES_PRAT, "0.5")
      .Type(IDC_RES_DELTA_T, "0")
      .Type(IDC_RES_T1, "70")
      .Type(IDC_RES_S1, "100")
      .Type(IDC_RES_T2, "130")
      .Type(IDC_RES_S2, "0")
      .Click(IDOK);
  // The queued steps run inside this call. IDOK means that the script's last click was accepted,
  // so the record can be compared.
  ASSERT_EQ(Edit(MODE_ITEM, 1), IDOK);

  EditRecord want = before;
  std::uint8_t* e = want.data() + kItemEntered;
  SetFieldsNotApplicable(kResistorFields(), e);
  e[0] = 0x5A;  // the dialog stores into its copy of the old block, and never writes the SubType
  e[kResStyle] = 1;
  e[kResQuality] = 5;
  e[kResUnit] = 2;
  const std::pair<std::size_t, float> floats[] = {{kResResistance, 1}, {kResDeltaT, 0}, {kResPoper, 0.25f},
                                                  {kResPrat, 0.5f},    {kResT1, 70},    {kResS1, 100},
                                                  {kResT2, 130},       {kResS2, 0}};
  for (const auto& [off, v] : floats) bytes::put_f32(e, off, v);
  // Resolved: the entered fields (the library has none), the stress ratio the check derived,
  // the bytes beyond the table as they were.
  std::uint8_t* r = want.data() + kItemResolved;
  // Only the first 42 bytes are copied, so the rest of the resolved block must still be filler.
  // The ratio is then 0.25 / 0.5 = 0.5, in the resolved block alone: the entered one keeps it
  // unset.
  std::memcpy(r, e, 42);
  bytes::put_f32(r, kResPsr, 0.5f);
  want[kItemStatus] = kStatusEdited;
  // The whole record is compared, so a stray write to the descriptor or any other part fails the
  // test.
  EXPECT_EQ(rec_, want);
}

TEST_F(ResistorDialog, FailedCheckKeepsTheDialogOpen) {
  EnteredRC(1);  // S: not a quality of RC
  // Cancelling after a refused OK must leave every byte as it was, so the refused values may not
  // have reached the record on the way.
  const EditRecord before = rec_;
  ui_.Dialog(kResistorTemplate)
      .Inspect([](HWND d) { EXPECT_FALSE(Enabled(d, IDC_TYPE)); })  // an existing block keeps its style
      .Click(IDOK)
      .Answer(IDOK, " Quality level must be <MIL> or <Lower>\n")
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_BLOCK, 0), IDCANCEL);
  EXPECT_EQ(rec_, before);
  EXPECT_EQ(MessageBoxLog().back().caption, kCaption);
}

TEST_F(ResistorDialog, BlockModeWritesTheEnteredBlockOnly) {
  EnteredRC(5);
  // The expected copy comes after EnteredRC. Unlike MODE_ITEM in the first test, this mode neither
  // fills the resolved block nor sets the status, so two changed bytes are all that may differ.
  EditRecord want = rec_;
  ui_.Dialog(kResistorTemplate).Type(IDC_RES_COUNT, "8").Select(IDC_RES_CHARACTERISTIC, 2).Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 0), IDOK);
  want[kItemEntered + kResCount] = 8;
  want[kItemEntered + kResCharacteristic] = 2;
  EXPECT_EQ(rec_, want);
}

TEST_F(ResistorDialog, StyleDashAsksForAStyle) {
  // The message box opens on the selection itself, so Answer follows directly. Going back to entry
  // 0 closes the parameters again but leaves the style list open, or the user could not choose
  // another.
  ui_.Dialog(kResistorTemplate)
      .Select(IDC_TYPE, 3)
      .Inspect([](HWND d) { EXPECT_TRUE(Enabled(d, IDC_RES_PSR)); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, kNoType)
      .Inspect([](HWND d) {
        EXPECT_FALSE(Enabled(d, IDC_RES_PSR));
        EXPECT_FALSE(Enabled(d, IDC_RES_QUALITY));
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_BLOCK, 1), IDCANCEL);
  EXPECT_EQ(MessageBoxLog().back().caption, kCaption);
}

TEST_F(ResistorDialog, RangesOfCountAndStress) {
  // 151 is refused and 150, the upper limit, is typed next, so the box after the second OK is
  // meant for the stress of 100.5.
  EnteredRC(5);
  ui_.Dialog(kResistorTemplate)
      .Type(IDC_RES_COUNT, "151")
      .Click(IDOK)
      .Answer(IDOK, "Number entered is invalid.\nNumber must be between 0 and 150.")
      .Type(IDC_RES_COUNT, "150")
      .Type(IDC_RES_S1, "100.5")
      .Click(IDOK)
      .Answer(IDOK)
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_BLOCK, 0), IDCANCEL);
  // The count must be asserted before element 1 is read. Two boxes mean one for each OK click.
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[1].caption, "Dialog Validation");
}

// In this mode "***" takes row 0 of a list and moves the real entries down by one, so MIL, stored
// as 5 in an ordinary block, is picked as row 6. Fields left alone keep the mark for any value.
TEST_F(ResistorDialog, GlobalChangeTakesAnyStyle) {
  ui_.Dialog(kResistorTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Entry(d, IDC_TYPE, 0), "***");
        EXPECT_TRUE(Enabled(d, IDC_RES_RESISTANCE));  // no style needed for a mask
        EXPECT_EQ(Text(d, IDC_RES_PSR), "***");
      })
      .Select(IDC_TYPE, 0)  // no box in a global change
      .Select(IDC_RES_QUALITY, 6)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_GLOBAL, 0), IDOK);
  std::uint8_t want[kBlockSize];
  std::memset(want, 0x5A, sizeof want);
  SetFieldsAny(kResistorFields(), want);
  want[kResQuality] = 6;  // the mask holds index + 1: MIL
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

TEST_F(ResistorDialog, LibraryLoadKeepsTheOperatingValues) {
  // The second argument of LoadParams separates a full load, 0, from a library load, 1. The zero
  // block loaded first gives the operating values a known 0, so the 7.0, 0.7 and 17.0 in the
  // library block would show if they came through.
  CResistorDlg dlg(kResistorTemplate, nullptr);
  std::uint8_t block[kBlockSize];
  std::memset(block, 0, sizeof block);
  dlg.LoadParams(block, 0);
  std::uint8_t library[kBlockSize];
  std::memset(library, 0x5A, sizeof library);
  bytes::put_f32(library, kResPoper, 7.0f);
  bytes::put_f32(library, kResPsr, 0.7f);
  bytes::put_f32(library, kResDeltaT, 17.0f);
  bytes::put_f32(library, kResPrat, 2.0f);
  dlg.LoadParams(library, 1);
  EXPECT_EQ(dlg.m_fPoper, 0.0f);
  EXPECT_EQ(dlg.m_fPsr, 0.0f);
  EXPECT_EQ(dlg.m_fDeltaT, 0.0f);
  EXPECT_EQ(dlg.m_fPrat, 2.0f);
  // Style and count come from the 0x5A filler of the library block, which shows that they are
  // taken over, as rated power is.
  EXPECT_EQ(dlg.m_nStyle, 0x5A);
  EXPECT_EQ(dlg.m_nCount, 0x5A);

  // Back: bytes 1..5 and the floats; the SubType byte and the bytes past PSR stay.
  std::uint8_t out[kBlockSize];
  // A filler other than the library's 0x5A tells bytes that StoreParams skipped from bytes that it
  // wrote.
  std::memset(out, 0xEE, sizeof out);
  dlg.StoreParams(out);
  std::uint8_t want[kBlockSize];
  // Starts from the library block, then puts back what must differ: byte 0 and everything from
  // byte 42 stay 0xEE, and the three operating values are the zeros of the first load.
  std::memcpy(want, library, sizeof want);
  want[0] = 0xEE;
  std::memset(want + 42, 0xEE, kBlockSize - 42);
  bytes::put_f32(want, kResPoper, 0.0f);
  bytes::put_f32(want, kResPsr, 0.0f);
  bytes::put_f32(want, kResDeltaT, 0.0f);
  EXPECT_EQ(0, std::memcmp(out, want, kBlockSize));
}

}  // namespace
}  // namespace zenpr06
