// Miscellaneous parts: the kinds against MIL-HDBK-217F 23.1 worked by hand, the refusals, the
// view cells and the dialog, which has no Type combo box to wait for.
#include "plugins/mil217f-stress/miscellaneous.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <string>
#include <utility>

#include "platform/ui/scripted.h"
#include "platform/winapi/ui_driver.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Builds a part of family 29. Only kind 5, the fiber optic cable, needs the fiber x km, so it
// stays unset (FLT_MAX) unless a case gives it.
Item Part(std::uint8_t kind, std::uint8_t env, float fiberKm = FLT_MAX) {
  Item it(29);
  it.Environment(env);
  it.Choice(kMiscKind, kind);
  it.Both(kMiscFiberKm, fiberKm);
  return it;
}

TEST(Miscellaneous, KindsWorkedByHand) {
  struct Case {
    const char* name;
    std::uint8_t kind, env;
    float fiberKm;
    bool onSubstrate;
    float lambdaB, piE, lambdaP;
  };
  // For the cable the length goes into the base rate: 0.1 x 3.5 = 0.35. Vibrators, cable and stubs
  // keep piE 1.0, even with environment 0. Kinds 10 to 12 read the first row of piE and 13 to 16
  // the second, so the rate is for example 0.2 x 450 = 90 or 0.03 x 22 = 0.66. On a substrate piE
  // is 1.0 even in CL.
  const Case cases[] = {
      {"fiber optic cable, 3.5 fiber x km", 5, 1, 3.5f, false, 0.35f, 1.0f, 0.35f},
      {"60-cycle vibrator in CL: no piE", 1, 27, FLT_MAX, false, 15.0f, 1.0f, 15.0f},
      {"400-cycle vibrator, environment unused", 3, 0, FLT_MAX, false, 40.0f, 1.0f, 40.0f},
      {"fixed stubs", 8, 10, FLT_MAX, false, 1e-6f, 1.0f, 1e-6f},
      // Row 1: AIC (host 13) 5.0, ARW (host 11, column 9) 17.0, CL 450.
      {"isolator <= 100 W, AIT", 10, 13, FLT_MAX, false, 0.1f, 5.0f, 0.5f},
      {"isolator > 100 W, CL", 11, 27, FLT_MAX, false, 0.2f, 450.0f, 90.0f},
      {"phase shifter, ARW", 12, 11, FLT_MAX, false, 0.1f, 17.0f, 1.7f},
      // Row 2: GM (host 5) 10.0, AUF (host 21) 22.0, ML (host 26) 36.0.
      {"dummy load 100..1000 W, MP", 14, 5, FLT_MAX, false, 0.03f, 10.0f, 0.3f},
      {"termination, AUF", 16, 21, FLT_MAX, false, 0.03f, 22.0f, 0.66f},
      {"dummy load > 1000 W, ML", 15, 26, FLT_MAX, false, 0.1f, 36.0f, 3.6f},
      {"dummy load < 100 W on a substrate", 13, 27, FLT_MAX, true, 0.01f, 1.0f, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Part(c.kind, c.env, c.fiberKm);
    if (c.onSubstrate) it.OnSubstrate();
    // The inputs are read from the resolved block, so the entered block can be overwritten with a
    // pattern. The calculation puts its factors there, and the first byte behind them must still
    // hold 0xAB at the end.
    std::memset(it.E(), 0xAB, kBlockSize);
    EXPECT_EQ(CheckItemMiscellaneous(&it.msg, it.rec.data()), RC_DONE);
    ASSERT_EQ(CalcItemMiscellaneous(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_NEAR(it.F(kMiscLambdaB), c.lambdaB, c.lambdaB * 1e-6f);
    EXPECT_NEAR(it.F(kMiscPiE), c.piE, c.piE * 1e-6f);
    EXPECT_NEAR(it.F(kMiscLambdaP), c.lambdaP, c.lambdaP * 1e-6f);
    // The record's failure rate is the same float as the lambda_p factor, so the comparison is
    // exact.
    EXPECT_EQ(it.Rate(), it.F(kMiscLambdaP));
    EXPECT_EQ(it.E()[kMiscFactorBytes], 0xAB);
  }
}

// Nothing is rated: the factors are cleared, +68 keeps its value.
TEST(Miscellaneous, Refusals) {
  struct Case {
    const char* name;
    std::uint8_t kind, env;
    float fiberKm;
    const char* message;
  };
  // An unset length and the mask value "***" count as not defined, while a negative one is out of
  // range. Kind 7 has no model here and points to the resistors. Environment 0 is refused for a
  // microwave kind only, as the 400-cycle vibrator above computes with it.
  const Case cases[] = {
      {"kind ---", 0, 1, 1.0f, " wrong type\n"},
      {"kind beyond the sixteen", 17, 1, 1.0f, " wrong type\n"},
      {"attenuators", 7, 1, 1.0f, " see resistors, type RD\n"},
      {"fiber x km ---", 5, 1, FLT_MAX, " # Fiber x Km not defined\n"},
      {"fiber x km ***", 5, 1, kFloatAny, " # Fiber x Km not defined\n"},
      {"fiber x km negative", 5, 1, -3.5f, " # Fiber x Km out of range\n"},
      {"microwave kind, environment 0", 10, 0, 1.0f, " Illegal environment code 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Part(c.kind, c.env, c.fiberKm);
    std::memset(it.E(), 0xAB, kBlockSize);
    // No calculation can produce a negative rate, so -7 still being there proves that a refusal
    // did not write one.
    it.Rate(-7.0f);
    auto want = it.rec;
    // The calculation turns the 1-based kind into a 0-based one in place, even when it then
    // refuses the part: 17 becomes 16, and 0 wraps to 255 in the byte. That is why it is meant to
    // run on a working copy.
    want[kItemResolved + kMiscKind] = static_cast<std::uint8_t>(c.kind - 1);
    std::memset(want.data() + kItemEntered, 0, kMiscFactorBytes);
    EXPECT_EQ(CalcItemMiscellaneous(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    // Comparing the whole record also catches a stray write outside the factors and the kind.
    EXPECT_EQ(it.rec, want);
  }
}

TEST(Miscellaneous, Columns) {
  std::int16_t count = 0, columns[4] = {};
  EXPECT_EQ(GetViewFieldsMiscellaneous(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(columns[0], 1);
  EXPECT_EQ(columns[1], 2);
  EXPECT_EQ(GetViewFieldsMiscellaneous(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(count, 1);

  struct Title {
    std::uint8_t mode;
    std::int16_t column, width;
    const char* title;
  };
  // Each title is exactly as long as its column is wide, 33, 14 and 7 characters, so that headings
  // and cells line up.
  for (const Title& t : {Title{MODE_ITEM, 1, 33, "             Type                "},
                         Title{MODE_ITEM, 2, 14, " # fiber x km "}, Title{MODE_RESULTS, 1, 7, " PI  e "}}) {
    std::int16_t width = 0;
    char title[64] = {};
    EXPECT_EQ(GetFieldLengthMiscellaneous(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    EXPECT_EQ(GetFieldTitleMiscellaneous(t.mode, title, 2, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }

  Item cable = Part(5, 1, 3.5f);
  EXPECT_EQ(cable.Cell(GetFieldMiscellaneous, MODE_ITEM, 1), " SINGLE FIBER OPTIC CABLES       ");
  EXPECT_EQ(cable.Cell(GetFieldMiscellaneous, MODE_ITEM, 2), std::string(8, ' ') + "3.500 ");
  // MODE_ITEM has two columns; asking for a third yields no cell text, just as a second column
  // does in MODE_RESULTS below.
  EXPECT_EQ(cable.Cell(GetFieldMiscellaneous, MODE_ITEM, 3), std::string(127, '#'));
  Item unset = Part(0, 1);
  // The "---" is padded to the same 33 characters as a kind's name.
  EXPECT_EQ(unset.Cell(GetFieldMiscellaneous, MODE_ITEM, 1), " ---" + std::string(29, ' '));
  EXPECT_EQ(unset.Cell(GetFieldMiscellaneous, MODE_ITEM, 2), std::string(10, ' ') + "--- ");

  Item load = Part(15, 26);
  ASSERT_EQ(CalcItemMiscellaneous(load.rec.data(), &load.msg), RC_DONE);
  load.MoveFactorsToResults();
  EXPECT_EQ(load.Cell(GetFieldMiscellaneous, MODE_RESULTS, 1), "  36.0 ");
  EXPECT_EQ(load.Cell(GetFieldMiscellaneous, MODE_RESULTS, 2), std::string(127, '#'));
}

// An existing block: the kind's combo box stays open (it is no Type combo box), OK needs no
// Type and stores the kind and the fibers x km alone.
TEST(Miscellaneous, Dialog) {
  // The log is shared between tests, so it is emptied here for the check at the end to speak for
  // this dialog alone.
  ClearMessageBoxLog();
  std::array<std::uint8_t, kEditRecordSize> rec;
  rec.fill(0x5A);
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 29;
  // The fill would otherwise read as 0x5A5A = 23130 children.
  bytes::put_i16(rec.data(), kItemChildren, 0);
  std::uint8_t* e = rec.data() + kItemEntered;
  // The block starts as kind 13, which the dialog has to show as its selection before the script
  // changes it to 5.
  e[kMiscKind] = 13;
  ui::ScriptedUi ui;
  ui.Dialog(kMiscellaneousTemplate)
      .Inspect([](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "MISCELLANEOUS   MIL-HDBK-217FN2");
        // Seventeen entries are "---" and the sixteen kinds, so index and stored kind agree.
        EXPECT_EQ(Count(d, IDC_MISC_KIND), 17);
        EXPECT_EQ(Entry(d, IDC_MISC_KIND, 0), "---");
        EXPECT_EQ(Entry(d, IDC_MISC_KIND, 11), "ISOLATORS & CIRCULATORS >  100W");
        EXPECT_EQ(Entry(d, IDC_MISC_KIND, 16), "TERMINATIONS");
        EXPECT_EQ(Selection(d, IDC_MISC_KIND), 13);
        EXPECT_TRUE(Enabled(d, IDC_MISC_KIND));
        EXPECT_TRUE(Enabled(d, IDC_MISC_FIBER_KM));
      })
      .Select(IDC_MISC_KIND, 5)
      .Type(IDC_MISC_FIBER_KM, "3.5")
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(29), 0, MODE_BLOCK, 0, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_TRUE(MessageBoxLog().empty());
  // The expected block is the original fill with just the kind and the four bytes of the fiber x
  // km replaced; a preset or another field stored by OK would break the comparison.
  std::uint8_t want[kBlockSize];
  std::memset(want, 0x5A, sizeof want);
  want[kMiscKind] = 5;
  bytes::put_f32(want, kMiscFiberKm, 3.5f);
  EXPECT_EQ(0, std::memcmp(e, want, kBlockSize));
}

}  // namespace
}  // namespace zenpr20
