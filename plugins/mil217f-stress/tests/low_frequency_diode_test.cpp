// Low-frequency diodes and thyristors: the model against MIL-HDBK-217F 6.1 and 6.2 worked by
// hand, the refusals, the check's voltage stress, the view cells and the dialog.
#include "plugins/mil217f-stress/low_frequency_diode.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <functional>
#include <vector>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/family_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Stored (1-based) list values.
constexpr std::uint8_t kSilicon = 1, kGermanium = 2, kThyristor = 3, kScr = 4;
// The dialog's list has 10 entries with the unset one at 0, so 1 to 9 are valid and 10 is the
// first value that Refusals expects to be turned down.
constexpr std::uint8_t kSwitching = 2, kRegulator = 3, kSuppressor = 8;
// In the model cases these qualities give piQ 1.0, 5.5 and 8.0.
constexpr std::uint8_t kJantx = 2, kLower = 4, kPlastic = 5;

// A bonded silicon switching diode, JANTX, in GB at 25 C with no rise, VSR 0.5.
Item Example() {
  // The baseline of the tests: it computes without a message, and a case changes just the fields
  // it is about.
  Item it(11);
  it.Choice(kLfdStyle, kSilicon);
  it.Choice(kLfdQuality, kJantx);
  it.Choice(kLfdApplication, kSwitching);
  it.Choice(kLfdConstruction, 1);
  it.Both(kLfdVsr, 0.5f);
  it.Both(kLfdDeltaTjc, 0.0f);
  // Unset numbers must be FLT_MAX. The zeros of a new Item would count as entered values; a rated
  // voltage of 0, for one, has its own message in the check.
  for (std::size_t off : {kLfdCurrent, kLfdApplied, kLfdRated, kLfdTheta, kLfdPower}) it.Both(off, FLT_MAX);
  return it;
}

class LfDiode : public testing::SubstrateHostTest {};

struct ModelCase {
  const char* name;
  // Runs on a fresh Example, so a case states its differences alone.
  std::function<void(Item&)> setup;
  // A 0 in piC or piR marks the factor that the part's model does not use: diodes have no piR,
  // thyristors and SCRs no piC.
  float lambdaB, piE, piT, piS, piC, piR, piQ, lambdaP;
};

// piT = exp(-Ea/k (1 / (Tj + 273) - 1 / 298)); at 75 C: 2.529755 (1925), 4.419206 (3082),
// 4.438424 (3091). 0.5^2.43 = 0.185565, 0.5^1.9 = 0.267943, 10^0.4 = 2.511886.
TEST_F(LfDiode, ModelWorkedByHand) {
  // At VSR 0.3 piS is a fixed value and not the power law. For a diode 0.3^2.43 = 0.0536 becomes
  // 0.054; for an SCR 0.3^1.9 = 0.1015 becomes 0.1. The second value goes down, so the rule is not
  // a maximum of the two, and 0.3 itself belongs to the fixed range.
  const ModelCase cases[] = {
      {"switching at 25 C", [](Item&) {}, 0.001f, 1.0f, 1.0f, 0.185565f, 1.0f, 0.0f, 1.0f, 0.000185565f},
      {"VSR 0.3 takes the floor", [](Item& it) { it.Both(kLfdVsr, 0.3f); }, 0.001f, 1.0f, 1.0f, 0.054f, 1.0f, 0.0f,
       1.0f, 0.000054f},
      {"VSR 1.0, germanium, not bonded",
       [](Item& it) { it.Both(kLfdVsr, 1.0f), it.Choice(kLfdStyle, kGermanium), it.Choice(kLfdConstruction, 2); },
       0.001f, 1.0f, 1.0f, 1.0f, 2.0f, 0.0f, 1.0f, 0.002f},
      {"construction --- counts as not bonded", [](Item& it) { it.Choice(kLfdConstruction, 0); }, 0.001f, 1.0f, 1.0f,
       0.185565f, 2.0f, 0.0f, 1.0f, 0.00037113f},
      {"ARW is column 9", [](Item& it) { it.Environment(11); }, 0.001f, 24.0f, 1.0f, 0.185565f, 1.0f, 0.0f, 1.0f,
       0.00445357f},
      // NU 19, lower 5.5, Tj = 25 + 50 x 1: 19 x 2.529755 x 5.5 x 0.002.
      {"regulator: no stress, its own Ea, Tj by theta x P",
       [](Item& it) {
         // VSR 0.9 is set so that a wrongly applied stress factor would show: 0.9^2.43 is 0.774,
         // while 1.0 is expected. The rise is unset, which makes the model fall back on theta x P.
         it.Choice(kLfdApplication, kRegulator), it.Both(kLfdVsr, 0.9f), it.Environment(8);
         it.Choice(kLfdQuality, kLower);
         it.Both(kLfdDeltaTjc, FLT_MAX), it.Both(kLfdTheta, 50.0f), it.Both(kLfdPower, 1.0f);
       },
       0.002f, 19.0f, 2.529755f, 1.0f, 1.0f, 0.0f, 5.5f, 0.528719f},
      {"transient suppressor: no stress, the diodes' Ea",
       [](Item& it) { it.Choice(kLfdApplication, kSuppressor), it.Both(kLfdVsr, 0.9f), it.Both(kLfdDeltaTjc, 50.0f); },
       0.0013f, 1.0f, 4.438424f, 1.0f, 1.0f, 0.0f, 1.0f, 0.00576995f},
      // AIC 13, plastic 8.0: 13 x 8 x 4.419206 x 0.0022 x 0.267943 x 2.511886.
      {"thyristor",
       [](Item& it) {
         // The application is cleared on purpose: a diode without one is refused, but a thyristor
         // computes. Current enters through piR = I^0.4, so 10 A gives 2.51 and the 1 A of the SCR
         // case gives 1.0.
         it.Choice(kLfdStyle, kThyristor), it.Both(kLfdCurrent, 10.0f), it.Environment(12);
         it.Choice(kLfdQuality, kPlastic), it.Both(kLfdDeltaTjc, 50.0f), it.Choice(kLfdApplication, 0);
       },
       0.0022f, 13.0f, 4.419206f, 0.267943f, 0.0f, 2.511886f, 8.0f, 0.680524f},
      {"SCR at VSR 0.3",
       [](Item& it) { it.Choice(kLfdStyle, kScr), it.Both(kLfdCurrent, 1.0f), it.Both(kLfdVsr, 0.3f); },
       0.0022f, 1.0f, 1.0f, 0.1f, 0.0f, 1.0f, 1.0f, 0.00022f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // The pairs are factor offsets with their expected values. The float at offset 24 must read 0
    // for diodes and thyristors alike.
    testing::ExpectComputed(kLfDiodeWorkers, it,
                            {{kLfdLambdaB, c.lambdaB}, {kLfdPiE, c.piE}, {kLfdPiT, c.piT}, {kLfdPiS, c.piS},
                             {kLfdPiC, c.piC}, {kLfdPiR, c.piR}, {kLfdPiQ, c.piQ}, {kLfdLambdaP, c.lambdaP},
                             {24, 0.0f}},
                            kLfdSubstrateTheta);
  }
}

// On a substrate neither the environment nor the quality counts: piE = piQ = 1. With no rise
// of its own the diode takes 20 C, or theta = (0.5 + 0.0045) / 0.04726^2 = 225.8779 from the
// host's 0.5: Tj = 25 + 22.58779, piT = 2.076780 (45 C: 1.920062).
TEST_F(LfDiode, OnAHybridSubstrate) {
  struct Case {
    const char* name;
    SubstrateQuery query;
    float tj, theta, piT;
  };
  // Without a host value the rise is a flat 20 C and the substrate theta stays unset as FLT_MAX.
  // With one, theta times the 0.1 W set below gives the rise: 225.8779 x 0.1 = 22.58779.
  const Case cases[] = {
      {"no host value", NoValue, 45.0f, FLT_MAX, 1.920062f},
      {"the host's value", HostValue, 47.58779f, 225.8779f, 2.076780f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (void)SetSubstrateQuery(c.query);
    Item it = Example();
    it.OnSubstrate();
    // Environment 27 and an unset quality are picked because they would matter elsewhere: Refusals
    // shows that quality 0 stops the model when the part is not on a substrate.
    it.Environment(27);
    it.Choice(kLfdQuality, 0);
    it.Both(kLfdDeltaTjc, FLT_MAX);
    it.Both(kLfdPower, 0.1f);
    ASSERT_EQ(CalcItemLfDiode(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.F(kLfdPiE), 1.0f);
    EXPECT_EQ(it.F(kLfdPiQ), 1.0f);
    // The model writes the rise it used back to the resolved block, whose value was unset before
    // the call. 25 is the ambient temperature that Item sets.
    EXPECT_NEAR(it.Rf(kLfdDeltaTjc) + 25.0f, c.tj, 1e-4f);
    // The relative tolerance also serves the unset case: FLT_MAX less itself is 0, and the product
    // with 1e-5 does not overflow.
    EXPECT_NEAR(it.F(kLfdSubstrateTheta), c.theta, c.theta * 1e-5f);
    EXPECT_NEAR(it.F(kLfdPiT), c.piT, 1e-5f);
    // 0.000185565 is lambda b 0.001 times piS 0.185565, with piC, piE and piQ all 1; for the
    // host's value the rate is 0.000185565 x 2.076780 = 0.00038538.
    EXPECT_NEAR(it.Rate(), 0.000185565f * c.piT, 1e-9f);
  }
}

// A refusal appends its message, leaves the failure rate alone and shows no factor.
TEST_F(LfDiode, Refusals) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // An unset VSR is FLT_MAX, which is greater than 1, so it gets the overstress text and has no
  // message of its own. Style 5 is one past the SCR, the last valid style. The thyristor rows rely
  // on Example leaving the current unset, and a negative current is reported in the same words.
  const Case cases[] = {
      {"VSR above 1", [](Item& it) { it.Both(kLfdVsr, 1.01f); }, " Voltage overstress \n"},
      {"VSR ---", [](Item& it) { it.Both(kLfdVsr, FLT_MAX); }, " Voltage overstress \n"},
      {"application ---", [](Item& it) { it.Choice(kLfdApplication, 0); }, " Wrong application\n"},
      {"application 10", [](Item& it) { it.Choice(kLfdApplication, 10); }, " Wrong application\n"},
      {"style ---", [](Item& it) { it.Choice(kLfdStyle, 0); }, " Wrong style\n"},
      {"style 5", [](Item& it) { it.Choice(kLfdStyle, 5); }, " Wrong style\n"},
      {"quality ---", [](Item& it) { it.Choice(kLfdQuality, 0); }, " Quality not defined\n"},
      {"environment 30", [](Item& it) { it.Environment(30); }, " Illegal environment code 30\n"},
      {"no rise", [](Item& it) { it.Both(kLfdDeltaTjc, FLT_MAX); }, " Delta Tjc not defined\n"},
      {"thyristor If ---", [](Item& it) { it.Choice(kLfdStyle, kThyristor); }, " Current rating (If) not defined\n"},
      {"thyristor If below 0", [](Item& it) { it.Choice(kLfdStyle, kThyristor), it.Both(kLfdCurrent, -1.0f); },
       " Current rating (If) not defined\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // The limit kLfdSubstrateTheta + 4 is the offset just past that 4-byte float.
    testing::ExpectRefused(kLfDiodeWorkers, it, c.message, kLfdSubstrateTheta + 4,
                           testing::SubstrateThetaOnly(kLfdSubstrateTheta));
  }
}

// The check fills in a missing stress ratio as applied over rated voltage and reports a ratio
// above 1.
TEST_F(LfDiode, CheckDerivesTheStressRatio) {
  struct Case {
    const char* name;
    float vsr, applied, rated, derived;
    const char* message;
  };
  // An entered ratio wins over the voltages: 6 V over 3 V would be 2.0, yet 0.5 stays and nothing
  // is reported. Exactly 1.0 is accepted. A rated voltage of 0 is reported and leaves the ratio
  // unset instead of dividing. 15 V over 12 V still stores its 1.25 along with the message. With
  // one voltage missing the ratio stays unset and the check says nothing.
  const Case cases[] = {
      {"entered ratio", 0.5f, 6.0f, 3.0f, 0.5f, ""},
      {"entered ratio 1.0", 1.0f, FLT_MAX, FLT_MAX, 1.0f, ""},
      {"applied over rated", FLT_MAX, 6.0f, 12.0f, 0.5f, ""},
      {"rated 0", FLT_MAX, 6.0f, 0.0f, FLT_MAX, " Rated voltage = 0\n"},
      {"applied above rated", FLT_MAX, 15.0f, 12.0f, 1.25f, " Voltage stress ratio > 1.0\n"},
      {"entered ratio above 1", 1.2f, FLT_MAX, FLT_MAX, 1.2f, " Voltage stress ratio > 1.0\n"},
      {"nothing to derive", FLT_MAX, FLT_MAX, 12.0f, FLT_MAX, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    it.Both(kLfdVsr, c.vsr);
    it.Both(kLfdApplied, c.applied);
    it.Both(kLfdRated, c.rated);
    // The return code must agree with the text: RC_DONE exactly when no message is expected.
    EXPECT_EQ(CheckItemLfDiode(&it.msg, it.rec.data()), *c.message == '\0' ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    // Rf reads the resolved block, which is where the check puts the derived ratio.
    EXPECT_EQ(it.Rf(kLfdVsr), c.derived);
  }
  // An entered theta without an entered rise: the model is to take theta x P, not the
  // library's rise.
  Item it = Example();
  // Just the entered block is changed. The resolved one keeps the rise of 0 from Example, standing
  // for a library's value, and the check has to replace it with FLT_MAX.
  bytes::put_f32(it.E(), kLfdDeltaTjc, FLT_MAX);
  bytes::put_f32(it.E(), kLfdTheta, 40.0f);
  EXPECT_EQ(CheckItemLfDiode(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Rf(kLfdDeltaTjc), FLT_MAX);
}

TEST_F(LfDiode, Columns) {
  // The numbers are columns in display order. MODE_GLOBAL drops 9 and 10, and the results view
  // leaves out column 6, though its cell can still be read, as the last row below shows.
  testing::ExpectViewOrder(kLfDiodeWorkers, MODE_ITEM, {1, 8, 3, 4, 5, 2, 6, 7, 9, 10});
  testing::ExpectViewOrder(kLfDiodeWorkers, MODE_GLOBAL, {1, 8, 3, 4, 5, 2, 6, 7});
  testing::ExpectViewOrder(kLfDiodeWorkers, MODE_RESULTS, {1, 2, 8, 7, 5, 4, 3});

  std::int16_t width = 0;
  char title[64];
  // A column number means something different in each mode: 5 is the forward current in the item
  // view, 11 wide, and piC in the results, 5 wide. The 22 characters of the current's title are
  // two lines of 11.
  EXPECT_EQ(GetFieldLengthLfDiode(MODE_ITEM, 5, &width), 0);
  EXPECT_EQ(width, 11);
  EXPECT_EQ(GetFieldTitleLfDiode(MODE_ITEM, title, 2, 5), 0);
  EXPECT_STREQ(title, "  Forward   current(A)");
  EXPECT_EQ(GetFieldLengthLfDiode(MODE_RESULTS, 5, &width), 0);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(GetFieldTitleLfDiode(MODE_RESULTS, title, 1, 3), 0);
  EXPECT_STREQ(title, "  PI t  ");

  // Tj from theta x P: 25 + 50 x 0.5; VSR from 6 V over 12 V.
  Item it = Example();
  // These values go to the entered block alone. The resolved block keeps Example's unset current
  // and theta, so the 1.500 and 50.0 expected below can come only from what was entered.
  bytes::put_f32(it.E(), kLfdCurrent, 1.5f);
  bytes::put_f32(it.E(), kLfdDeltaTjc, FLT_MAX);
  bytes::put_f32(it.E(), kLfdTheta, 50.0f);
  bytes::put_f32(it.E(), kLfdPower, 0.5f);
  bytes::put_f32(it.E(), kLfdVsr, FLT_MAX);
  bytes::put_f32(it.E(), kLfdApplied, 6.0f);
  bytes::put_f32(it.E(), kLfdRated, 12.0f);
  // The row is in column order from 1, not in the view's order. The construction text is cut to
  // fit its cell of 14 characters.
  const std::vector<std::string> inputRow = {" DIODE_SI    ", " JANTX   ", " Switching      ",
                                             " Metallurgica ", "     1.500 ",  "  50.0 ",   "  0.50000 ",
                                             " 0.5 ",      "  25.0 ",       "  50.0 "};
  testing::ExpectCells(kLfDiodeWorkers, it, MODE_ITEM, inputRow);
  // A style past the list and an unset construction must both show dashes, padded to the full
  // column width.
  it.E()[kLfdStyle] = 5;
  it.E()[kLfdConstruction] = 0;
  EXPECT_EQ(it.Cell(GetFieldLfDiode, MODE_ITEM, 1), " ---         ");
  EXPECT_EQ(it.Cell(GetFieldLfDiode, MODE_ITEM, 4), " ---          ");
  // Column 11 does not exist, so the call must leave the buffer alone. Cell fills 128 bytes with
  // '#' and ends them with a NUL, which leaves 127 to compare.
  EXPECT_EQ(it.Cell(GetFieldLfDiode, MODE_ITEM, 11), std::string(127, '#'));

  // The thyristor of the model's cases.
  Item done = Example();
  // The application stays at switching here, unlike in the model case; a thyristor's factors do
  // not depend on it.
  done.Choice(kLfdStyle, kThyristor);
  done.Both(kLfdCurrent, 10.0f);
  done.Environment(12);
  done.Choice(kLfdQuality, kPlastic);
  done.Both(kLfdDeltaTjc, 50.0f);
  ASSERT_EQ(CalcItemLfDiode(done.rec.data(), &done.msg), RC_DONE);
  // The result cells need the factors in the result block; the model leaves them in the entered
  // one.
  done.MoveFactorsToResults();
  // Cells are rounded for display: 4.419206 shows as 4.42 and 0.267943 as 0.27. The exponent has
  // three digits, where the C standard's %E would print E-03.
  const std::vector<std::string> resultRow = {" 2.2E-003 ", " 13.00 ", "   4.42 ", " 0.27 ",
                                              " 0.0 ",    "  0.0 ",     "  2.5 ",  "  8.00 "};
  testing::ExpectCells(kLfDiodeWorkers, done, MODE_RESULTS, resultRow);
}

TEST(LfDiodeFields, Table) {
  // The lines below index the table up to 37, so a wrong count has to stop the test before they
  // read past the end.
  ASSERT_EQ(kLfDiodeFields.count, 40);
  EXPECT_EQ(kLfDiodeFields.fields[5].type, FT_BYTE);
  EXPECT_EQ(kLfDiodeFields.fields[12].offset, kLfdVsr);
  // Offsets are part of the stored record's layout; a field that moves would make existing records
  // read differently.
  EXPECT_EQ(kLfDiodeFields.fields[13].offset, 34);
  EXPECT_EQ(kLfDiodeFields.fields[37].offset, kSmtLeadConfig);
}

class LfDiodeDialog : public testing::ScriptedEdit {};

// EDIT_ITEM of a new block: the template's lists; nothing but the Style until one is chosen,
// and "---" asks for it again; OK stores the dialog's fields.
TEST_F(LfDiodeDialog, WaitsForItsStyleAndStores) {
  // Static storage lets the lambdas without a capture use the array as well.
  static constexpr int kParameters[] = {IDC_LFD_CURRENT, IDC_LFD_APPLICATION, IDC_LFD_CONSTRUCTION, IDC_LFD_QUALITY,
                                    IDC_JUNCTION_DELTA_TJC,   IDC_JUNCTION_THETA,           IDC_JUNCTION_POWER,            IDC_LFD_VSR,
                                    IDC_LFD_APPLIED, IDC_LFD_RATED,       IDC_LEAD_CONFIGURATION, IDC_DISTANCE};
  Record(11);
  ui_.Dialog(kLfDiodeTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "Low Frequency Diodes  MIL-HDBK-217FN2");
        EXPECT_EQ(Entry(d, IDC_TYPE, 3), "THYRISTOR  ");
        // The unset entry and nine applications, so a list index equals the stored value.
        EXPECT_EQ(Count(d, IDC_LFD_APPLICATION), 10);
        EXPECT_EQ(Entry(d, IDC_LFD_APPLICATION, 1), "Analog         ");
        EXPECT_EQ(Entry(d, IDC_LFD_APPLICATION, 7), "Power Rectifier with H.V. Staks");
        EXPECT_EQ(Entry(d, IDC_LFD_CONSTRUCTION, 2), "Non-Metallurgically bonded");
        EXPECT_EQ(Entry(d, IDC_LFD_QUALITY, 5), "PLASTIC");
        // An unset number is shown as dashes, not as FLT_MAX.
        EXPECT_EQ(Text(d, IDC_LFD_VSR), "---");
        // All parameter controls start disabled, and the script checks the list again after
        // choosing a style and after returning to the unset one.
        ExpectEnabled(d, kParameters, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, 1)
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, 3)
      .Select(IDC_LFD_QUALITY, 2)
      .Type(IDC_LFD_CURRENT, "2.5")
      .Type(IDC_LFD_APPLIED, "5")
      .Type(IDC_LFD_RATED, "10")
      .Type(IDC_JUNCTION_DELTA_TJC, "15")
      .Click(IDOK);
  // The script above is carried out during this call, so the stored bytes can be read once it
  // returns.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  const std::uint8_t* e = E();
  EXPECT_EQ(e[kLfdStyle], kThyristor);
  EXPECT_EQ(e[kLfdQuality], kJantx);
  // No application was chosen; OK still stores the thyristor, and the field stays unset.
  EXPECT_EQ(e[kLfdApplication], 0);
  EXPECT_EQ(bytes::get_f32(e, kLfdCurrent), 2.5f);
  EXPECT_EQ(bytes::get_f32(e, kLfdApplied), 5.0f);
  EXPECT_EQ(bytes::get_f32(e, kLfdRated), 10.0f);
  EXPECT_EQ(bytes::get_f32(e, kLfdDeltaTjc), 15.0f);
  // The dialog stores the two voltages but does not derive 5 / 10 = 0.5 from them; filling in the
  // ratio is the work of CheckItemLfDiode.
  EXPECT_EQ(bytes::get_f32(e, kLfdVsr), FLT_MAX);
  EXPECT_EQ(e[0], 0);  // the new block's presets: not the dialog's
  EXPECT_EQ(e[5], 127);
}

// What a library part brings (0x11) and what stays the item's (0x00); stored over 0xEE, the
// bytes the dialog never writes keep it.
TEST_F(LfDiodeDialog, LibraryFieldsAndUntouchedBytes) {
  // The ranges are first and last byte, both included, so {0, 0} is a single byte and kLfdTheta to
  // kLfdTheta + 7 covers eight. Bytes 0 and 5 are the presets that the test above found unchanged
  // by the dialog. A new field in the dialog or the library part means changing these ranges too.
  testing::ExpectLibraryFields(11,
                               {{kLfdStyle, kLfdStyle + 3},
                                {kLfdCurrent, kLfdCurrent + 3},
                                {kLfdRated, kLfdRated + 3},
                                {kLfdTheta, kLfdTheta + 7}},
                               {{0, 0}, {5, 5}, {34, 57}, {kSmtSpare, kSmtSpare}});
}

}  // namespace
}  // namespace zenpr20
