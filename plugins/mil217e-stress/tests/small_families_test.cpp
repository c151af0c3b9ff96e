// The small 217E families (quartz crystals, circuit breakers, meters, fuses, SAW devices, lamps,
// miscellaneous parts, filters): the models against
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
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217e-stress/circuit_breaker.h"
#include "plugins/mil217e-stress/filter.h"
#include "plugins/mil217e-stress/fuse.h"
#include "plugins/mil217e-stress/lamp.h"
#include "plugins/mil217e-stress/meter.h"
#include "plugins/mil217e-stress/miscellaneous.h"
#include "plugins/mil217e-stress/quartz_crystal.h"
#include "plugins/mil217e-stress/surface_acoustic_wave.h"
#include "plugins/mil217f-stress/filter.h"
#include "plugins/mil217f-stress/fuse.h"
#include "plugins/mil217f-stress/quartz_crystal.h"
#include "plugins/mil217f-stress/surface_acoustic_wave.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using zenpr20::testing::Item;

// Environment codes as stored. They pick the piE entry of each family's own table, so the same
// code gives very different factors: CL is 230 for fuses, 500 for crystals and 0 for breakers.
constexpr std::uint8_t kGB = 1, kNS = 7, kSF = 22, kCL = 27;

// One row format serves all eight families, so the meaning of the choices and floats depends on
// the family; the comments between the rows give the order. An empty list sets all four choices to
// 0, which most families treat as not defined.
struct Case {
  const char* name;
  std::uint8_t family, env;
  std::array<std::uint8_t, 4> lists;  // the choices at bytes 2..5
  float at4, at8;                     // the floats at 4 and 8 (frequency; voltage, utilization; fibres)
  std::int16_t result;
  float lambdaP;
  std::string messages;
};

// Family numbers are those stored in the record. The default stands for 31, the filters, the one
// family in the cases without a label of its own.
zenpr20::testing::CalcWorker CalcOf(std::uint8_t family) {
  switch (family) {
    case 22: return CalcItemQuartzCrystal;
    case 23: return CalcItemCircuitBreaker;
    case 24: return CalcItemMeter;
    case 25: return CalcItemFuse;
    case 27: return CalcItemSurfaceAcousticWave;
    case 28: return CalcItemLamp;
    case 29: return CalcItemMiscellaneous;
    default: return CalcItemFilter;
  }
}

// Runs all eight models through the same steps: fill the record, decide whether the row expects a
// computed rate or a refusal, then check the rate or the state a refusal leaves.
TEST(SmallFamilies217E, ModelsWorkedByHand) {
  constexpr float NA = FLT_MAX;
  constexpr std::uint8_t kAUF = 21, kMFA = 24, kML = 26;
  // A missing quality is not handled alike: crystals and SAW devices fall back to a factor (2.1 x
  // 0.013 for the crystal), while the filter refuses. For lamps, utilization 0.9 still takes 0.72
  // and 0.95 takes 1.0. The lamp at 37.6 V returns RC_REFUSED and yet has a rate, 0.074 x
  // 37.6^1.29 x 0.72 = 5.7353, so the return code alone does not tell whether a value was
  // computed.
  const Case cases[] = {
      {"fuse in GB: 0.01 x 1.0", 25, kGB, {}, 0, 0, RC_DONE, 0.01f, ""},
      {"fuse in CL: 0.01 x 230", 25, kCL, {}, 0, 0, RC_DONE, 2.3f, ""},
      {"fuse in SF: 0.01 x 0.9", 25, kSF, {}, 0, 0, RC_DONE, 0.009f, ""},
      {"fuse in no environment", 25, 28, {}, 0, 0, RC_MESSAGES, 0, " Illegal environment code 28\n"},
      {"Lower crystal of 1 MHz in GB: 0.013 x 2.1", 22, kGB, {2}, 1, 0, RC_DONE, 0.0273f, ""},
      {"crystal without quality takes 2.1", 22, kGB, {0}, 1, 0, RC_DONE, 0.0273f, ""},
      {"MIL-SPEC crystal of 10 MHz in CL: 0.013 x 10^0.23 x 500", 22, kCL, {1}, 10, 0, RC_DONE, 11.03859f, ""},
      {"crystal without frequency", 22, kGB, {1}, NA, 0, RC_MESSAGES, 0, " Frequency (MHz) not defined\n"},
      {"LC and crystal filter, Lower, CL: 0.265 x 120 x 2.9", 31, kCL, {3, 2}, 0, 0, RC_DONE, 92.22f, ""},
      {"ceramic-ferrite filter, MIL, GB", 31, kGB, {1, 1}, 0, 0, RC_DONE, 0.0219f, ""},
      {"filter without construction", 31, kGB, {0, 1}, 0, 0, RC_MESSAGES, 0, " Construction not defined\n"},
      {"filter without quality", 31, kGB, {1, 0}, 0, 0, RC_MESSAGES, 0, " Quality not defined\n"},
      {"high-quality SAW in GB: 0.1 x 1.0 x 2.1", 27, kGB, {1}, 0, 0, RC_DONE, 0.21f, ""},
      {"commercial SAW in CL: 1.0 x 600 x 2.1", 27, kCL, {2}, 0, 0, RC_DONE, 1260.0f, ""},
      {"SAW without quality in NS: 1.0 x 8.5 x 2.1", 27, kNS, {0}, 0, 0, RC_DONE, 17.85f, ""},
      // principle, quality, configuration, application
      {"MIL magnetic DPST breaker, power on-off, GB: 0.020 x 2 x 10", 23, kGB, {1, 1, 2, 1}, 0, 0, RC_DONE, 0.4f, ""},
      {"the same, Lower, no power on-off: 0.020 x 8.4 x 2", 23, kGB, {1, 2, 2, 2}, 0, 0, RC_DONE, 0.336f, ""},
      {"any breaker in CL: piE 0", 23, kCL, {2, 1, 1, 1}, 0, 0, RC_DONE, 0.0f, ""},
      {"breaker without principle", 23, kGB, {0, 1, 1, 1}, 0, 0, RC_MESSAGES, 0, " Type of circuit breaker not defined\n"},
      // application, quality, function
      {"MIL DC ammeter in GB: 0.09", 24, kGB, {1, 1, 1}, 0, 0, RC_DONE, 0.09f, ""},
      {"Lower AC meter, others, AUF: 0.09 x 3.4 x 1.7 x 2.8 x 73", 24, kAUF, {2, 2, 3}, 0, 0, RC_DONE, 106.32888f, ""},
      {"MIL DC ammeter in ML: 0.09 x 94", 24, kML, {1, 1, 1}, 0, 0, RC_DONE, 8.46f, ""},
      {"meter in MFA: reported, computed as 0", 24, kMFA, {1, 1, 1}, 0, 0, RC_MESSAGES, 0.0f,
       " Not recommended for use in this environment\n"},
      {"meter without function", 24, kGB, {1, 1, 0}, 0, 0, RC_MESSAGES, 0, " Function not defined\n"},
      // application; rated voltage, utilization
      {"28 V DC lamp, u 0.5, GB: 0.074 x 28^1.29 x 0.72 x 3.3", 28, kGB, {2}, 28, 0.5f, RC_DONE, 12.939337f, ""},
      {"37.5 V is within the requirement", 28, kGB, {1}, 37.5f, 0.95f, RC_DONE, 7.938383f, ""},
      {"37.6 V is warned of and computed: u 0.9 takes 0.72", 28, kGB, {1}, 37.6f, 0.9f, RC_REFUSED, 5.735305f,
       " Rated voltage out of Mil requirement\n"},
      {"lamp without application", 28, kGB, {0}, 28, 0.5f, RC_MESSAGES, 0, " Application not defined\n"},
      // part type; fibres
      {"400-cycle vibrator, any environment: 40", 29, kCL, {3}, 0, 0, RC_DONE, 40.0f, ""},
      {"25 fibre x km of cable: 2.5", 29, kCL, {5}, 25, 0, RC_DONE, 2.5f, ""},
      {"dummy load above 1000 W in CL: 0.1 x 660", 29, kCL, {15}, 0, 0, RC_DONE, 66.0f, ""},
      {"isolator above 100 W in CL: 0.2 x 450", 29, kCL, {11}, 0, 0, RC_DONE, 90.0f, ""},
      {"attenuator", 29, kGB, {7}, 0, 0, RC_MESSAGES, 0, " see resistors, type RD\n"},
      {"no part type", 29, kGB, {0}, 0, 0, RC_MESSAGES, 0, " wrong type\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it(c.family, 0x5A);
    it.Environment(c.env);
    // Written for every family, used or not. For crystals, lamps and miscellaneous parts, bytes 4
    // and 5 belong to a float, so the floats must be written after this loop.
    for (std::size_t k = 0; k < c.lists.size(); ++k) it.Choice(2 + k, c.lists[k]);
    // Restricted to these families because a float at 4 covers bytes 4 to 7, and the breakers keep
    // their configuration and application choices at 4 and 5.
    if (c.family == 22 || c.family == 28 || c.family == 29) {  // the families with floats there
      it.Both(4, c.at4);
      it.Both(8, c.at8);
    }
    // Computed, with or without a word (a meter in an environment it is not meant for too).
    const bool computed =
        c.result != RC_MESSAGES || c.messages == " Not recommended for use in this environment\n";
    if (!computed) {
      // A crystal's or fuse's refusal shows none of the entered block's 0x5A bytes as a factor.
      if (c.family == 22 || c.family == 25) {
        // Crystals and fuses have factor blocks of different sizes, and the refusal test needs to
        // know how many bytes count as factors.
        const std::size_t factorBytes = c.family == 22 ? zenpr20::kXtalFactorBytes : zenpr20::kFuseFactorBytes;
        zenpr20::testing::ExpectRefused(CalcOf(c.family), it, c.messages.c_str(), factorBytes);
      } else {
        zenpr20::testing::ExpectRefusedAt(CalcOf(c.family), it, c.messages.c_str(), kBlockSize);
      }
      // A refused item has no rate to compare, so the checks below apply to computed rows alone.
      continue;
    }
    // Two rows expect a rate of exactly 0. Starting from -1 makes sure that 0 was written by the
    // model and was not there before.
    it.Rate(-1.0f);
    EXPECT_EQ(CalcOf(c.family)(it.rec.data(), &it.msg), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
    // The tolerance is relative, so for an expected 0 it is 0 too and the result must match
    // exactly. Offset 0 works for all eight families because each puts its failure rate first in
    // the block.
    EXPECT_NEAR(it.F(0), c.lambdaP, c.lambdaP * 1e-5f);
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemFailureRate), it.F(0));
  }
}

// The filter's columns are ZENPR20's while the model is this plug-in's, so the model has to store
// each factor at the offset those columns read. This tests the offsets one by one, which the rate
// in the table above cannot do.
TEST(SmallFamilies217E, FactorsWhereTheSharedColumnsReadThem) {
  Item it(31);
  it.Environment(kCL);
  it.Choice(zenpr20::kFilterConstruction, 2);
  it.Choice(zenpr20::kFilterQuality, 2);
  EXPECT_EQ(it.Cell(zenpr20::GetFieldFilter, MODE_ITEM, 2), " LOWER   ");  // the list says "Lower"
  // Follows the input cell on purpose: the calculation stores its factors over the entered block.
  ASSERT_EQ(CalcItemFilter(it.rec.data(), &it.msg), RC_DONE);
  EXPECT_FLOAT_EQ(it.F(zenpr20::kFilterLambdaB), 0.12f);
  EXPECT_FLOAT_EQ(it.F(zenpr20::kFilterPiE), 120.0f);
  EXPECT_FLOAT_EQ(it.F(zenpr20::kFilterPiQ), 2.9f);
  // Results cells read the results block, so without this step the 0.120 below would not be found
  // there.
  it.MoveFactorsToResults();
  EXPECT_EQ(it.Cell(zenpr20::GetFieldFilter, MODE_RESULTS, 1), "    0.120 ");
  // The breakers' first input titles are one line each here.
  char title[64] = {};
  // Both titles go into the same buffer, so each is compared before the next call overwrites it.
  ASSERT_EQ(kCircuitBreakerWorkers.field_title(MODE_ITEM, title, 2, 1), 0);
  EXPECT_STREQ(title, " Operate principle");
  ASSERT_EQ(kCircuitBreakerWorkers.field_title(MODE_RESULTS, title, 1, 5), 0);
  EXPECT_STREQ(title, " PI  u");
}

// Each dialog opens on this plug-in's template with its caption; the crystal's has no Type.
TEST(SmallFamilies217E, DialogsOpenOnTheirTemplates) {
  // Pairs a family with the resource id and caption of its template. Both are needed: the script
  // waits for the id, and the caption shows that the template found under it is the right one.
  struct DialogCase {
    std::uint8_t family;
    UINT templateId;
    const char* caption;
  };
  // The ids can't be worked out from the family number: most are the family plus 108, as 23 gives
  // 131, but the crystal's is 129, not 130.
  const DialogCase cases[] = {
      {22, 129, "QUARTZ CRYSTALS  MIL-HDBK-217EN1"},
      {25, 133, "FUSES   MIL-HDBK-217EN1"},
      {27, 135, "SURFACE ACCOUSTIC WAVE   MIL-HDBK-217EN1"},
      {31, 139, "FILTERS  MIL-HDBK-217EN1"},
      {23, 131, "CIRCUIT BREAKERS  MIL-HDBK-217EN1"},
      {24, 132, "METERS  MIL-HDBK-217EN1"},
      {28, 136, "LAMPS INCANDESCENT   MIL-HDBK-217EN1"},
      {29, 137, "MISCELLANEOUS   MIL-HDBK-217EN1"},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.caption);
    std::array<std::uint8_t, kEditRecordSize> rec{};
    // Class and family are stored twice, on the item's side and in the description, and both are
    // set so that the two agree.
    rec[kItemClass] = rec[kDescClass] = kClassElectronic;
    rec[kItemFamily] = rec[kDescFamily] = c.family;
    // The script is laid down first and played while EditItem runs the modal dialog; nothing in it
    // happens before that call.
    ui::ScriptedUi ui;
    ui.Dialog(c.templateId)
        .Inspect([&](HWND d) {
          EXPECT_EQ(framework::testing::Caption(d), c.caption);
          // A crystal has no type to choose, so there is no list to enable the other controls. The
          // frequency must therefore be open from the start, even for an empty record.
          if (c.family == 22) {
            EXPECT_EQ(GetDlgItem(d, IDC_TYPE), 0u);
            EXPECT_TRUE(framework::testing::Enabled(d, zenpr20::IDC_XTAL_FREQUENCY));
          }
        })
        .Click(IDCANCEL);
    // Cancel has to come back as the return value, which shows that the dialog opened and that the
    // script reached its last step.
    EXPECT_EQ(EditItem(FindFamilyDialog(c.family), 0, MODE_BLOCK, 1, "", rec.data()), IDCANCEL);
    // Read after the edit, since a step that did not match is collected by the script and not
    // reported on the spot.
    EXPECT_EQ(ui.Failures(), "");
  }
}

// The crystal dialog stores its two fields and nothing else of the block.
TEST(SmallFamilies217E, CrystalDialogStoresQualityAndFrequency) {
  std::array<std::uint8_t, kEditRecordSize> rec{};
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 22;
  std::uint8_t* e = rec.data() + kItemEntered;
  // A marker in every byte, so that a write outside the two fields shows up.
  for (std::size_t i = 0; i < kBlockSize; ++i) e[i] = 0x33;
  ui::ScriptedUi ui;
  // The list selection is stored as its index, and the text "12.5" as a float; 12.5 is exact in
  // binary, so the comparison below can use equality.
  ui.Dialog(129).Select(zenpr20::IDC_XTAL_QUALITY, 2).Type(zenpr20::IDC_XTAL_FREQUENCY, "12.5").Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(22), 0, MODE_BLOCK, 0, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(e[zenpr20::kXtalQuality], 2);
  EXPECT_EQ(bytes::get_f32(e, zenpr20::kXtalFrequency), 12.5f);
  // The bytes around the two fields: the quality is the single byte 2 and the frequency covers 4
  // to 7, so 3 lies between them and 8 is the first one after. A choice written as a wider integer
  // would change byte 3.
  EXPECT_EQ(e[0], 0x33);
  EXPECT_EQ(e[3], 0x33);
  EXPECT_EQ(e[8], 0x33);
}

}  // namespace
}  // namespace zenpr06
