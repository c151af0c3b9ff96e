// Incandescent lamps: the model against MIL-HDBK-217F 20.1 worked by hand with the utilization
// bands and the rated-voltage warning, the refusals, the view cells, and the dialog under a
// scripted user.
#include "plugins/mil217f-stress/lamp.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <vector>

#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Applications as stored (1-based).
constexpr std::uint8_t kAC = 1, kDC = 2;

// Both and Choice fill the resolved and the entered block alike, so a test may call CalcItemLamp
// without running CheckItemLamp first, as Refusals does.
Item Lamp(float volts, std::uint8_t application, float utilization, std::uint8_t env) {
  Item it(28);
  it.Environment(env);
  it.Both(kLampRatedVoltage, volts);
  it.Choice(kLampApplication, application);
  it.Both(kLampUtilization, utilization);
  return it;
}

// A row runs the check and then the model on one item, and both append through the same message
// pointer, so the text compared at the end is what the two calls left together.
TEST(Lamp, ModelWorkedByHand) {
  struct Case {
    const char* name;
    float volts;
    std::uint8_t application;
    float utilization;
    std::uint8_t env;
    bool onSubstrate;
    // RC_DONE, or 2 when the model computed its factors but also left a warning.
    std::int16_t result;
    float lambdaB, piU, piA, piE, lambdaP;
    const char* messages;
  };
  // lambda_b = 0.074 x 28^1.29 = 0.074 x 73.5926 = 5.44585; x 0.72
  constexpr float kLb28 = 5.44585f, kLp28 = 3.92101f;
  // The rows at 0.1, 0.5 and 0.9 share piU 0.72, so both edges belong to the middle band; 0.05
  // drops to 0.1 and 0.95 rises to 1.0. Environment 27 gives piE 27 on its own but 1.0 on a
  // substrate. 37.5 V passes without the warning that 40 V brings.
  const Case cases[] = {
      {"28 V, AC, GB", 28, kAC, 0.5f, 1, false, RC_DONE, kLb28, 0.72f, 1.0f, 1.0f, kLp28, ""},
      {"utilization 0.1", 28, kAC, 0.1f, 1, false, RC_DONE, kLb28, 0.72f, 1.0f, 1.0f, kLp28, ""},
      {"utilization 0.9", 28, kAC, 0.9f, 1, false, RC_DONE, kLb28, 0.72f, 1.0f, 1.0f, kLp28, ""},
      {"on a substrate, CL", 28, kAC, 0.5f, 27, true, RC_DONE, kLb28, 0.72f, 1.0f, 1.0f, kLp28, ""},
      // 0.074 x 37.5^1.29 = 0.074 x 107.2755 = 7.93838; x 1.0 x 3.3 x 6
      {"37.5 V, DC, utilization 0.95, AUF", 37.5f, kDC, 0.95f, 20, false, RC_DONE, 7.93838f, 1.0f, 3.3f, 6.0f,
       157.180f, ""},
      // 0.074 x 40^1.29 = 0.074 x 116.5890 = 8.62758; x 0.1 x 1 x 27; computed after the warning
      {"40 V, utilization 0.05, CL", 40, kAC, 0.05f, 27, false, 2, 8.62758f, 0.1f, 1.0f, 27.0f, 23.2945f,
       " Rated voltage out of Mil requirement\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Lamp(c.volts, c.application, c.utilization, c.env);
    if (c.onSubstrate) it.OnSubstrate();
    // The check returns RC_DONE even for the 40 V row; the changed return code for that voltage
    // comes from CalcItemLamp.
    EXPECT_EQ(CheckItemLamp(&it.msg, it.rec.data()), RC_DONE);
    // An unexpected code ends the test here, since the factors below would then mean little.
    ASSERT_EQ(CalcItemLamp(it.rec.data(), &it.msg), c.result);
    // The hand values carry about six digits, so the tolerance is relative: for 5.44585 it is
    // about 0.00005. The pi factors are plain table values and are compared almost exactly.
    EXPECT_NEAR(it.F(kLampLambdaB), c.lambdaB, c.lambdaB * 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kLampPiU), c.piU);
    EXPECT_FLOAT_EQ(it.F(kLampPiA), c.piA);
    EXPECT_FLOAT_EQ(it.F(kLampPiE), c.piE);
    EXPECT_NEAR(it.F(kLampLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // The item's failure rate must be the very float stored as lambda P, hence no tolerance.
    EXPECT_EQ(it.Rate(), it.F(kLampLambdaP));
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
  }
}

// CalcItemLamp is called without the check, so the refusals have to come from the model itself.
TEST(Lamp, Refusals) {
  struct Case {
    const char* name;
    float volts;
    std::uint8_t application;
    float utilization;
    std::uint8_t env;
    const char* messages;
  };
  // FLT_MAX marks an unset number. It lies far above the voltage limit too, yet the expected text
  // has no limit warning, so an unset voltage must be told apart before the limit is tested. The
  // second row shows that a warning does not stop the later tests: both messages appear, voltage
  // first.
  const Case cases[] = {
      {"no application", 28, 0, 0.5f, 1, " Application not defined\n"},
      {"40 V and no application", 40, 0, 0.5f, 1, " Rated voltage out of Mil requirement\n Application not defined\n"},
      {"no rated voltage", FLT_MAX, kAC, 0.5f, 1, " Voltage rated (volts) not defined\n"},
      {"negative rated voltage", -5, kAC, 0.5f, 1, " Voltage rated (volts) out of range\n"},
      // 0.074 x (1e30)^1.29 = 3.7e37, x 3.3 x 27 in CL: no float holds it.
      {"rated voltage 1e30, DC, CL", 1e30f, kDC, 1.0f, 27,
       " Rated voltage out of Mil requirement\n Voltage rated (volts) out of range\n"},
      {"no utilization", 28, kAC, FLT_MAX, 1, " Utilization not defined\n"},
      {"negative utilization", 28, kAC, -0.5f, 1, " Utilization out of range\n"},
      {"environment 28", 28, kAC, 0.5f, 28, " Illegal environment code 28\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Lamp(c.volts, c.application, c.utilization, c.env);
    // A computed rate cannot be negative, so finding -1 afterwards shows that the refusal did not
    // store one.
    it.Rate(-1.0f);
    EXPECT_EQ(CalcItemLamp(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -1.0f);
    // F reads the entered block, where the model leaves its factors. After a refusal each float in
    // that area must be 0, so no partly computed factor remains.
    for (std::size_t off = 0; off < kLampFactorBytes; off += 4) EXPECT_EQ(it.F(off), 0.0f) << off;
  }
}

TEST(Lamp, Columns) {
  std::int16_t count = 0, columns[8] = {};
  EXPECT_EQ(GetViewFieldsLamp(MODE_ITEM, &count, columns), 0);
  // These are column numbers in display order: rated voltage, application, utilization. The
  // results view below runs piA, piU, piE, lambda b.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{2, 1, 3}));
  EXPECT_EQ(GetViewFieldsLamp(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{3, 2, 4, 1}));

  struct Title {
    std::uint8_t mode;
    std::int16_t column, width;
    const char* title;
  };
  // A title is as long as its column is wide, or a multiple of it: the voltage title has 22
  // characters, two lines of 11.
  for (const Title& t : {Title{MODE_ITEM, 1, 13, " Application "}, Title{MODE_ITEM, 2, 11, " Voltage    rated (V) "},
                         Title{MODE_RESULTS, 3, 5, "PI  a"}, Title{MODE_RESULTS, 1, 10, "    Lb    "}}) {
    std::int16_t width = 0;
    char title[32] = {};
    EXPECT_EQ(GetFieldLengthLamp(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    EXPECT_EQ(GetFieldTitleLamp(t.mode, title, 1, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }

  // These are the inputs of the 37.5 V model case, so the result cells can be checked against
  // factors already worked out there.
  Item it = Lamp(37.5f, kDC, 0.95f, 20);
  EXPECT_EQ(it.Cell(GetFieldLamp, MODE_ITEM, 1), " DC          ");
  EXPECT_EQ(it.Cell(GetFieldLamp, MODE_ITEM, 2), "     37.50 ");
  EXPECT_EQ(it.Cell(GetFieldLamp, MODE_ITEM, 3), "        0.95 ");
  ASSERT_EQ(CalcItemLamp(it.rec.data(), &it.msg), RC_DONE);
  // The model leaves its factors in the entered block; the MODE_RESULTS cells need them in the
  // result block.
  it.MoveFactorsToResults();
  const std::array<const char*, 4> results = {"    7.938 ", " 1.00 ", " 3.3 ", " 6.00 "};
  // Columns count from 1 and the array from 0.
  for (std::int16_t col = 1; col <= 4; ++col) EXPECT_EQ(it.Cell(GetFieldLamp, MODE_RESULTS, col), results[col - 1u]);
  // Unset and unknown applications show the template's two dashes.
  EXPECT_EQ(Lamp(28, 0, 0.5f, 1).Cell(GetFieldLamp, MODE_ITEM, 1), " --          ");
  // 9 lies beyond the two applications in the list and must not be used to look up a text.
  EXPECT_EQ(Lamp(28, 9, 0.5f, 1).Cell(GetFieldLamp, MODE_ITEM, 1), " --          ");
}

// The three controls are open at once; the list begins with two dashes; OK stores the three
// fields.
TEST(Lamp, Dialog) {
  // The 0x5A fill makes any byte that the edit leaves alone recognizable afterwards.
  Item it(28, 0x5A);
  auto rec = it.EditRecord();

  // EditItem returns once the dialog has closed, so the whole script is laid down before the call.
  ui::ScriptedUi ui;
  ui.Dialog(kLampTemplate)
      .Inspect([](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "LAMPS INCANDESCENT   MIL-HDBK-217FN2");
        // With the dashes at index 0, a list index equals the stored 1-based value, which is why
        // the script can select kDC directly.
        EXPECT_EQ(Count(d, IDC_LAMP_APPLICATION), 3);
        EXPECT_EQ(Entry(d, IDC_LAMP_APPLICATION, 0), "--");
        EXPECT_EQ(Entry(d, IDC_LAMP_APPLICATION, 1), "Altermating Current");
        for (int id : {IDC_LAMP_APPLICATION, IDC_LAMP_RATED_VOLTAGE, IDC_LAMP_UTILIZATION}) EXPECT_TRUE(Enabled(d, id));
      })
      .Type(IDC_LAMP_RATED_VOLTAGE, "28")
      .Select(IDC_LAMP_APPLICATION, kDC)
      .Type(IDC_LAMP_UTILIZATION, "0.5")
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(28), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(bytes::get_f32(e, kLampRatedVoltage), 28.0f);
  EXPECT_EQ(e[kLampApplication], kDC);
  EXPECT_EQ(bytes::get_f32(e, kLampUtilization), 0.5f);
  // The float at 12 to 15 is stored as unset although the script types nothing for it; byte 16,
  // right after it, still holds the fill.
  EXPECT_EQ(bytes::get_f32(e, 12), FLT_MAX);
  EXPECT_EQ(e[16], 0x5A);
}

}  // namespace
}  // namespace zenpr20
