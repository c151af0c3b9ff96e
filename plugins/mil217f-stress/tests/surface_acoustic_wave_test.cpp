// Surface acoustic wave devices: the model against MIL-HDBK-217F 5.6 worked by hand, the view
// cells, and the dialog under a scripted user.
#include "plugins/mil217f-stress/surface_acoustic_wave.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Qualities as stored (1-based).
constexpr std::uint8_t kHigh = 1, kCommercial = 2;

// Builds an item of family 27, the number the dialog test passes to FindFamilyDialog, with only
// the environment and the quality set. A quality of 0 stands for "---", no choice made.
Item Saw(std::uint8_t quality, std::uint8_t env) {
  Item it(27);
  it.Environment(env);
  it.Choice(kSawQuality, quality);
  return it;
}

TEST(SurfaceAcousticWave, ModelWorkedByHand) {
  struct Case {
    const char* name;
    std::uint8_t quality, env;
    bool onSubstrate;
    float piQ, piE, lambdaP;
  };
  // The rate is 2.1 x piQ x piE. On a substrate both factors are held at 1, so the last row gives
  // 2.1, although the same quality and environment would otherwise give 2.1 x 0.1 x 220 = 46.2.
  const Case cases[] = {
      {"high quality, GB", kHigh, 1, false, 0.1f, 0.5f, 0.105f},         // 2.1 x 0.1 x 0.5
      {"commercial, CL", kCommercial, 27, false, 1.0f, 220.0f, 462.0f},  // 2.1 x 1 x 220
      {"quality ---, NU", 0, 8, false, 1.0f, 6.0f, 12.6f},               // counts as commercial
      {"high quality on a substrate, CL", kHigh, 27, true, 1.0f, 1.0f, 2.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Saw(c.quality, c.env);
    if (c.onSubstrate) it.OnSubstrate();
    // The check has to accept the row without a quality too, since the model can still compute it.
    EXPECT_EQ(CheckItemSurfaceAcousticWave(&it.msg, it.rec.data()), RC_DONE);
    ASSERT_EQ(CalcItemSurfaceAcousticWave(it.rec.data(), &it.msg), RC_DONE);
    EXPECT_FLOAT_EQ(it.F(kSawPiQ), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kSawPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kSawLambdaP), c.lambdaP);
    // Compared exactly: the rate has to be the very float stored as lambdaP, not a second result
    // that is merely close.
    EXPECT_EQ(it.Rate(), it.F(kSawLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }

  // Environment 0 has no piE. The rate is set to -1 beforehand, a value the model cannot give, so
  // a refused calculation that still wrote a rate would show.
  Item unknown = Saw(kHigh, 0);
  unknown.Rate(-1.0f);
  EXPECT_EQ(CalcItemSurfaceAcousticWave(unknown.rec.data(), &unknown.msg), RC_MESSAGES);
  EXPECT_EQ(unknown.Messages(), " Illegal environment code 0\n");
  EXPECT_EQ(unknown.Rate(), -1.0f);
}

TEST(SurfaceAcousticWave, Columns) {
  std::int16_t count = 0, columns[4] = {};
  EXPECT_EQ(GetViewFieldsSurfaceAcousticWave(MODE_GLOBAL, &count, columns), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(columns[0], 1);
  EXPECT_EQ(GetViewFieldsSurfaceAcousticWave(MODE_RESULTS, &count, columns), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(columns[0], 2);
  EXPECT_EQ(columns[1], 1);

  struct Title {
    std::uint8_t mode;
    std::int16_t column, width;
    const char* title;
  };
  for (const Title& t : {Title{MODE_ITEM, 1, 14, "    Qual      "}, Title{MODE_RESULTS, 1, 5, "PI  q"},
                         Title{MODE_RESULTS, 2, 7, " PI  e "}}) {
    std::int16_t width = 0;
    char title[32] = {};
    EXPECT_EQ(GetFieldLengthSurfaceAcousticWave(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    EXPECT_EQ(GetFieldTitleSurfaceAcousticWave(t.mode, title, 2, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }

  Item it = Saw(kHigh, 1);
  EXPECT_EQ(it.Cell(GetFieldSurfaceAcousticWave, MODE_ITEM, 1), " HIGH QUALITY ");
  ASSERT_EQ(CalcItemSurfaceAcousticWave(it.rec.data(), &it.msg), RC_DONE);
  // The result cells are read after the calculation and then this move, in that order, because
  // they show the factors the calculation left.
  it.MoveFactorsToResults();
  EXPECT_EQ(it.Cell(GetFieldSurfaceAcousticWave, MODE_RESULTS, 1), " 0.1 ");
  EXPECT_EQ(it.Cell(GetFieldSurfaceAcousticWave, MODE_RESULTS, 2), "  0.50 ");
  EXPECT_EQ(Saw(0, 1).Cell(GetFieldSurfaceAcousticWave, MODE_ITEM, 1), " ---          ");
  // Quality is the one input column; a column number past it fills the cell with '#' instead of
  // text.
  EXPECT_EQ(Saw(kCommercial, 1).Cell(GetFieldSurfaceAcousticWave, MODE_ITEM, 2).substr(0, 4), "####");
}

// The one list is open at once; a global change puts "***" in front; OK stores byte 2 alone.
TEST(SurfaceAcousticWave, Dialog) {
  Item it(27, 0x5A);
  auto rec = it.EditRecord();

  ui::ScriptedUi ui;
  ui.Dialog(kSurfaceAcousticWaveTemplate)
      .Inspect([](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "SURFACE ACCOUSTIC WAVE   MIL-HDBK-217FN2 : Conditions");
        EXPECT_EQ(Count(d, IDC_SAW_QUALITY), 4);
        // With "***" at index 0 the entries move up by one: HIGH QUALITY, stored as 1, stands at
        // index 2, and COMMERCIAL, stored as 2, at index 3.
        EXPECT_EQ(Entry(d, IDC_SAW_QUALITY, 0), "***");
        EXPECT_EQ(Entry(d, IDC_SAW_QUALITY, 2), "HIGH QUALITY");
        EXPECT_TRUE(Enabled(d, IDC_SAW_QUALITY));
      })
      .Select(IDC_SAW_QUALITY, 3)
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(27), 0, MODE_GLOBAL, 0, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(e[kSawQuality], 3);  // the mask holds index + 1: COMMERCIAL
  EXPECT_EQ(e[0], 0);
  // Input the dialog does not offer comes out as the "any" markers, while byte 8 still holds the
  // fill the record was made with.
  EXPECT_EQ(e[3], kByteAny);
  EXPECT_EQ(bytes::get_f32(e, 4), kFloatAny);
  EXPECT_EQ(e[8], 0x5A);
}

}  // namespace
}  // namespace zenpr20
