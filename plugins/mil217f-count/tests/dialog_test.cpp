// The microcircuit dialogs of the parts-count method under a scripted user, run as EDIT_ITEM
// runs them, in this program that carries ZENPR19's identity and templates: the templates and
// their lists, the Type handler, the library defaults merged on OK with the real HOSTLNK, a
// global change, and what a library-only load keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/real_hostlnk.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/ic_analog.h"
#include "plugins/mil217f-count/ic_digital.h"
#include "plugins/mil217f-count/ic_memory.h"
#include "plugins/mil217f-count/microcircuit.h"
#include "plugins/mil217f-count/tests/dialog_fixture.h"

namespace zenpr19 {
namespace {

using namespace framework;
using namespace zenpr19::testing;
using MicrocircuitDialog = CountDialogTest;

// A new SRAM whose technology, quality and years come from the parts library's default.
TEST_F(MicrocircuitDialog, NewMemoryTakesTheLibraryDefaultsOnOk) {
  RealHostlnk host(HOSTLNK_DIR, HOSTLNK_PATH);
  std::uint8_t dflt[kBlockSize] = {};
  SetFieldsNotApplicable(TableOf(1), dflt);
  dflt[kIcmTechnology] = 19;  // CMOS
  dflt[kIcmQuality] = 2;      // B
  bytes::put_f32(dflt, kIcmYears, 4.0f);
  ASSERT_EQ(host.put_dflt(19, kClassElectronic, 1, 7, 0, dflt), 0);
  Record(1);
  std::memset(E(), 0, kBlockSize);  // the dialog looks the default up by the SubType of the old block
  ui_.Dialog(kIcMemoryTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "IC Memory   MIL-HDBK-217FN2 Part Count");
        EXPECT_EQ(Count(d, IDC_TYPE), 8);
        EXPECT_EQ(Entry(d, IDC_TYPE, 3), "UVEPROM");
        EXPECT_EQ(Count(d, IDC_ICM_TECHNOLOGY), 21);
        EXPECT_EQ(Entry(d, IDC_ICM_TECHNOLOGY, 1), "TTL   ");
        EXPECT_EQ(Entry(d, IDC_ICM_TECHNOLOGY, 17), "NMOS ");
        EXPECT_EQ(Entry(d, IDC_QUALITY, 5), "Commerc/Unknown Screen.");
        EXPECT_EQ(Entry(d, 1073, 2), "Yes");
        EXPECT_EQ(Entry(d, IDC_ICM_RANGE, 2), "  >16K to 64K ");
        EXPECT_EQ(Text(d, IDC_YEARS), "---");
        // Nothing but the Type until a Type is chosen.
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
        for (int id : {IDC_ICM_TECHNOLOGY, IDC_QUALITY, 1062, 1074, IDC_ICM_RANGE, IDC_YEARS})
          EXPECT_FALSE(Enabled(d, id)) << id;
      })
      .Select(IDC_TYPE, 7)
      .Inspect([](HWND d) { EXPECT_TRUE(Enabled(d, IDC_YEARS)); })
      .Select(IDC_ICM_RANGE, 2)
      .Select(1062, 1)  // screen 1: No
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_ITEM, 1), IDOK);
  EXPECT_TRUE(MessageBoxLog().empty());
  EXPECT_EQ(rec_[kItemStatus], kStatusEdited);
  EXPECT_EQ(E()[kIcmType], 7);
  EXPECT_EQ(E()[kIcmTechnology], 0);
  EXPECT_EQ(bytes::get_f32(E(), kIcmYears), FLT_MAX);
  EXPECT_EQ(R()[kIcmTechnology], 19);
  EXPECT_EQ(R()[kIcmQuality], 2);
  EXPECT_EQ(R()[kIcmScreens], 1);
  EXPECT_EQ(R()[kIcmRange], 2);
  EXPECT_EQ(bytes::get_f32(R(), kIcmYears), 4.0f);

  // The host's working copy computes: MOS SRAM >16K to 64K in GB, 14 / 10^3, B, Y 4.
  auto work = rec_;
  char text[64] = {};
  char* msg = text;
  ASSERT_EQ(CalcItemIcMemory(work.data(), &msg), RC_DONE) << text;
  EXPECT_FLOAT_EQ(bytes::get_f32(work.data(), kItemFailureRate), 0.014f);
}

TEST_F(MicrocircuitDialog, TypeDashAsksForAType) {
  Record(3);
  ui_.Dialog(kIcDigitalTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "IC Digital   MIL-HDBK-217FN2 Part Count");
        EXPECT_EQ(Entry(d, IDC_TYPE, 4), "VHSIC & VLSI Logic & Custom");
        EXPECT_EQ(Entry(d, IDC_ICD_TECHNOLOGY, 12), "BiCMOS");
        EXPECT_EQ(Entry(d, IDC_ICD_GATE_RANGE, 1), "        1 to  100");
        EXPECT_EQ(Entry(d, IDC_ICD_CELL_RANGE, 4), ">256K to 1M");
        EXPECT_EQ(Entry(d, IDC_ICD_BIT_RANGE, 3), "up to 32");
      })
      .Select(IDC_TYPE, 3)
      .Inspect([](HWND d) { EXPECT_TRUE(Enabled(d, IDC_ICD_BIT_RANGE)); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, kNoType)
      .Inspect([](HWND d) {
        EXPECT_FALSE(Enabled(d, IDC_ICD_BIT_RANGE));
        EXPECT_FALSE(Enabled(d, 1073));
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Click(IDOK)
      .Answer(IDOK, kNoType)  // OK asks for it too
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_BLOCK, 1), IDCANCEL);
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[0].caption, kCaption);
  EXPECT_EQ(MessageBoxLog()[1].caption, kCaption);
}

// An existing block keeps its Type; the check's message keeps the dialog open.
TEST_F(MicrocircuitDialog, ExistingAnalogBlockAndItsCheck) {
  Record(2);
  SetFieldsNotApplicable(TableOf(2), E());
  E()[kIcaType] = 2;   // GaAs MMIC
  E()[kIcaRange] = 4;  // >1000 to 10,000
  ui_.Dialog(kIcAnalogTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "IC Analog   MIL-HDBK-217FN2 Part Count");
        EXPECT_FALSE(Enabled(d, IDC_TYPE));
        EXPECT_TRUE(Enabled(d, IDC_ICA_RANGE));
        EXPECT_EQ(Entry(d, IDC_ICA_RANGE, 3), "  >300 to 1000  ");
      })
      .Click(IDOK)
      .Answer(IDOK, " Number of elements may not exceed 1000\n")
      .Select(IDC_ICA_RANGE, 3)
      .Type(IDC_YEARS, "2.5")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 0), IDOK);
  EXPECT_EQ(E()[kIcaRange], 3);
  EXPECT_EQ(bytes::get_f32(E(), kIcaYears), 2.5f);
  EXPECT_EQ(R()[0], 0x5A);  // MODE_BLOCK writes the entered block only
}

TEST_F(MicrocircuitDialog, GlobalChangeTakesAnyType) {
  Record(3);
  ui_.Dialog(kIcDigitalTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "IC Digital   MIL-HDBK-217FN2 Part Count : New Values");
        EXPECT_EQ(Entry(d, IDC_TYPE, 0), "***");
        EXPECT_EQ(Entry(d, 1070, 0), "***");
        EXPECT_TRUE(Enabled(d, IDC_ICD_GATE_RANGE));  // no Type needed for a mask
        EXPECT_EQ(Text(d, IDC_YEARS), "***");
      })
      .Select(IDC_TYPE, 0)  // no box in a global change
      .Select(IDC_QUALITY, 3)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_GLOBAL, 1), IDOK);
  std::uint8_t want[kBlockSize];
  std::memset(want, 0x5A, sizeof want);
  SetFieldsAny(TableOf(3), want);
  want[kIcdQuality] = 3;  // the mask holds index + 1: B
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

// With its flag set, LoadParams takes Type, technology, quality and years from the library
// and keeps the screens and ranges; StoreParams writes the fields and nothing else.
TEST(MicrocircuitDialogMembers, LibraryLoadKeepsScreensAndRanges) {
  struct Case {
    const char* name;
    std::unique_ptr<CPartsCountDlg> dlg;
    std::vector<std::size_t> library, kept;  // byte offsets (a float counts four)
  };
  Case cases[3] = {
      {"memory", std::make_unique<CIcMemoryDlg>(kIcMemoryTemplate, nullptr), {1, 2, 3, 18, 19, 20, 21},
       {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"analog", std::make_unique<CIcAnalogDlg>(kIcAnalogTemplate, nullptr), {1, 2, 16, 17, 18, 19},
       {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"digital", std::make_unique<CIcDigitalDlg>(kIcDigitalTemplate, nullptr), {1, 2, 3, 20, 21, 22, 23},
       {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint8_t entered[kBlockSize], library[kBlockSize], out[kBlockSize];
    std::memset(entered, 0x11, sizeof entered);
    std::memset(library, 0x22, sizeof library);
    std::memset(out, 0xEE, sizeof out);
    c.dlg->LoadParams(entered, 0);
    c.dlg->LoadParams(library, 1);
    c.dlg->StoreParams(out);
    std::uint8_t want[kBlockSize];
    std::memset(want, 0xEE, sizeof want);
    for (std::size_t off : c.library) want[off] = 0x22;
    for (std::size_t off : c.kept) want[off] = 0x11;
    EXPECT_EQ(0, std::memcmp(out, want, kBlockSize));
  }
}

}  // namespace
}  // namespace zenpr19
