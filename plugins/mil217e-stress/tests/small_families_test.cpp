// 217E fuses, quartz crystals, filters and surface acoustic wave devices: the models against
// their tables worked by hand, their refusals, and their dialogs as EDIT_ITEM opens them.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217e-stress/filter.h"
#include "plugins/mil217e-stress/fuse.h"
#include "plugins/mil217e-stress/quartz_crystal.h"
#include "plugins/mil217e-stress/surface_acoustic_wave.h"
#include "plugins/mil217f-stress/filter.h"
#include "plugins/mil217f-stress/fuse.h"
#include "plugins/mil217f-stress/quartz_crystal.h"
#include "plugins/mil217f-stress/surface_acoustic_wave.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using zenpr20::testing::Item;

constexpr std::uint8_t kGB = 1, kNS = 7, kSF = 22, kCL = 27;

struct Case {
  const char* name;
  std::uint8_t family, env;
  std::uint8_t list2, list3;  // the choices at bytes 2 and 3
  float frequency;            // crystals only
  std::int16_t result;
  float lambdaP;
  std::string messages;
};

std::int16_t Calc(std::uint8_t family, std::uint8_t* item, char** msg) {
  switch (family) {
    case 22: return CalcItemQuartzCrystal(item, msg);
    case 25: return CalcItemFuse(item, msg);
    case 27: return CalcItemSurfaceAcousticWave(item, msg);
    default: return CalcItemFilter(item, msg);
  }
}

TEST(SmallFamilies217E, ModelsWorkedByHand) {
  const Case cases[] = {
      {"fuse in GB: 0.01 x 1.0", 25, kGB, 0, 0, 0, RC_DONE, 0.01f, ""},
      {"fuse in CL: 0.01 x 230", 25, kCL, 0, 0, 0, RC_DONE, 2.3f, ""},
      {"fuse in SF: 0.01 x 0.9", 25, kSF, 0, 0, 0, RC_DONE, 0.009f, ""},
      {"fuse in no environment", 25, 28, 0, 0, 0, RC_MESSAGES, 0, " Illegal environment code 28\n"},
      {"Lower crystal of 1 MHz in GB: 0.013 x 2.1", 22, kGB, 2, 0, 1, RC_DONE, 0.0273f, ""},
      {"crystal without quality takes 2.1", 22, kGB, 0, 0, 1, RC_DONE, 0.0273f, ""},
      {"MIL-SPEC crystal of 10 MHz in CL: 0.013 x 10^0.23 x 500", 22, kCL, 1, 0, 10, RC_DONE, 11.03859f, ""},
      {"crystal without frequency", 22, kGB, 1, 0, FLT_MAX, RC_MESSAGES, 0, " Frequency (MHz) not defined\n"},
      {"LC and crystal filter, Lower, CL: 0.265 x 120 x 2.9", 31, kCL, 3, 2, 0, RC_DONE, 92.22f, ""},
      {"ceramic-ferrite filter, MIL, GB", 31, kGB, 1, 1, 0, RC_DONE, 0.0219f, ""},
      {"filter without construction", 31, kGB, 0, 1, 0, RC_MESSAGES, 0, " Construction not defined\n"},
      {"filter without quality", 31, kGB, 1, 0, 0, RC_MESSAGES, 0, " Quality not defined\n"},
      {"high-quality SAW in GB: 0.1 x 1.0 x 2.1", 27, kGB, 1, 0, 0, RC_DONE, 0.21f, ""},
      {"commercial SAW in CL: 1.0 x 600 x 2.1", 27, kCL, 2, 0, 0, RC_DONE, 1260.0f, ""},
      {"SAW without quality in NS: 1.0 x 8.5 x 2.1", 27, kNS, 0, 0, 0, RC_DONE, 17.85f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it(c.family, 0x5A);
    it.Environment(c.env);
    it.Choice(2, c.list2);
    it.Choice(3, c.list3);
    it.Both(4, c.frequency);
    it.Rate(-1.0f);
    EXPECT_EQ(Calc(c.family, it.rec.data(), &it.msg), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
    if (c.result == RC_DONE) {
      EXPECT_NEAR(it.F(0), c.lambdaP, c.lambdaP * 1e-5f);
      EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemFailureRate), it.F(0));
    } else {
      EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemFailureRate), -1.0f);
    }
  }
}

TEST(SmallFamilies217E, FactorsWhereTheSharedColumnsReadThem) {
  Item it(31);
  it.Environment(kCL);
  it.Choice(zenpr20::kFilterConstruction, 2);
  it.Choice(zenpr20::kFilterQuality, 2);
  EXPECT_EQ(it.Cell(zenpr20::GetFieldFilter, MODE_ITEM, 2), " LOWER   ");  // the list says "Lower"
  ASSERT_EQ(CalcItemFilter(it.rec.data(), &it.msg), RC_DONE);
  EXPECT_FLOAT_EQ(it.F(zenpr20::kFilterLambdaB), 0.12f);
  EXPECT_FLOAT_EQ(it.F(zenpr20::kFilterPiE), 120.0f);
  EXPECT_FLOAT_EQ(it.F(zenpr20::kFilterPiQ), 2.9f);
  it.MoveFactorsToResults();
  EXPECT_EQ(it.Cell(zenpr20::GetFieldFilter, MODE_RESULTS, 1), "    0.120 ");
}

// Each dialog opens on this plug-in's template with its caption; the crystal's has no Type.
TEST(SmallFamilies217E, DialogsOpenOnTheirTemplates) {
  struct DialogCase {
    std::uint8_t family;
    UINT templateId;
    const char* caption;
  };
  const DialogCase cases[] = {
      {22, 129, "QUARTZ CRYSTALS  MIL-HDBK-217EN1"},
      {25, 133, "FUSES   MIL-HDBK-217EN1"},
      {27, 135, "SURFACE ACCOUSTIC WAVE   MIL-HDBK-217EN1"},
      {31, 139, "FILTERS  MIL-HDBK-217EN1"},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.caption);
    std::array<std::uint8_t, kEditRecordSize> rec{};
    rec[kItemClass] = rec[kDescClass] = kClassElectronic;
    rec[kItemFamily] = rec[kDescFamily] = c.family;
    ui::ScriptedUi ui;
    ui.Dialog(c.templateId)
        .Inspect([&](HWND d) {
          char text[64] = {};
          GetWindowText(d, text, sizeof text);
          EXPECT_STREQ(text, c.caption);
          if (c.family == 22) {
            EXPECT_EQ(GetDlgItem(d, IDC_TYPE), 0u);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, zenpr20::IDC_XTAL_FREQUENCY)) == TRUE);
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, 104)) == FALSE);
          }
        })
        .Click(IDCANCEL);
    EXPECT_EQ(EditItem(FindFamilyDialog(c.family), 0, MODE_BLOCK, 1, "", rec.data()), IDCANCEL);
    EXPECT_EQ(ui.Failures(), "");
  }
}

// The crystal dialog stores its two fields and nothing else of the block.
TEST(SmallFamilies217E, CrystalDialogStoresQualityAndFrequency) {
  std::array<std::uint8_t, kEditRecordSize> rec{};
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 22;
  std::uint8_t* e = rec.data() + kItemEntered;
  for (std::size_t i = 0; i < kBlockSize; ++i) e[i] = 0x33;
  ui::ScriptedUi ui;
  ui.Dialog(129).Select(zenpr20::IDC_XTAL_QUALITY, 2).Type(zenpr20::IDC_XTAL_FREQUENCY, "12.5").Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(22), 0, MODE_BLOCK, 0, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(e[zenpr20::kXtalQuality], 2);
  EXPECT_EQ(bytes::get_f32(e, zenpr20::kXtalFrequency), 12.5f);
  EXPECT_EQ(e[0], 0x33);
  EXPECT_EQ(e[3], 0x33);
  EXPECT_EQ(e[8], 0x33);
}

}  // namespace
}  // namespace zenpr06
