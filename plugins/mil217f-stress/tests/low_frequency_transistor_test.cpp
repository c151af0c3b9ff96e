// Low-frequency transistors: the model against MIL-HDBK-217F 6.3 to 6.5 worked by hand, the
// refusals, the check, the view cells and the dialog.
#include "plugins/mil217f-stress/low_frequency_transistor.h"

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
constexpr std::uint8_t kNpnSilicon = 1, kPnpGermanium = 4, kMosfet = 5, kJfet = 6, kUnijunction = 7;
// A bipolar style takes Linear or Switching only. Power FET goes with the FET styles and makes piA
// follow the power rating instead of a fixed value; Linear gives piA 1.5 and Switching 0.7 in the
// cases below.
constexpr std::uint8_t kLinear = 1, kSwitching = 2, kPowerFet = 3;
// The two qualities lie far apart, piQ 1.0 for JANTX and 8.0 for plastic, so a test can tell
// whether the quality took part in the result.
constexpr std::uint8_t kJantx = 2, kPlastic = 5;


// A linear NPN silicon transistor rated 1 W, JANTX, in GB at 25 C with no rise, VSR 0.5.
Item Example() {
  // 12 is the family number, the same one the dialog tests hand to Record().
  Item it(12);
  it.Choice(kLftStyle, kNpnSilicon);
  it.Choice(kLftQuality, kJantx);
  it.Choice(kLftApplication, kLinear);
  // A rating of 1 W makes piR 1.0 (1 to the power 0.37), and the zero rise below keeps Tj at 25 C,
  // where piT is 1.0. A case that changes one input therefore moves one factor.
  it.Both(kLftPowerRating, 1.0f);
  it.Both(kLftVsr, 0.5f);
  it.Both(kLftDeltaTjc, 0.0f);
  // FLT_MAX means "not entered", shown as "---". With Vce, Vceo, theta and P unset, the
  // calculation has only the entered VSR and rise to work from.
  for (std::size_t off : {kLftVce, kLftVceo, kLftTheta, kLftPower}) it.Both(off, FLT_MAX);
  return it;
}

class LfTransistor : public testing::SubstrateHostTest {};

// One part and the factors expected of it. The setup changes a fresh Example(); a factor that the
// style does not use is expected as 0.0, not 1.0, and is left out of the product.
struct ModelCase {
  const char* name;
  std::function<void(Item&)> setup;
  float lambdaB, piE, piT, piS, piA, piR, piQ, lambdaP;
};

// piS = 0.045 exp(3.1 VSR): 0.212016 at 0.5, 0.998908 at 1.0; 10^0.37 = 2.344229.
// piT = exp(-Ea/k (1 / (Tj + 273) - 1 / 298)): 2.529755 (1925) and 3.310692 (2483) at 75 C,
// 1.731639 (2114) at 50 C.
TEST_F(LfTransistor, ModelWorkedByHand) {
  // The rate is the product of the factors that apply. NPN: 0.00074 x 0.212016 x 1.5 =
  // 0.000235338. PNP germanium keeps the same base rate: 0.00074 x 0.045 x 0.7 x 2.344229 =
  // 5.464397e-5. At 0.1 W piR is the fixed 0.43, where the power law would give about 0.427.
  const ModelCase cases[] = {
      {"NPN linear at 25 C", [](Item&) {}, 0.00074f, 1.0f, 1.0f, 0.212016f, 1.5f, 1.0f, 1.0f, 0.000235338f},
      {"PNP germanium switching, 10 W, VSR 0",
       [](Item& it) {
         it.Choice(kLftStyle, kPnpGermanium), it.Choice(kLftApplication, kSwitching);
         // VSR 0 is a valid input: exp(0) = 1 leaves piS at its lowest value, 0.045. 10 W puts piR
         // on the power law, 10^0.37.
         it.Both(kLftPowerRating, 10.0f), it.Both(kLftVsr, 0.0f);
       },
       0.00074f, 1.0f, 1.0f, 0.045f, 0.7f, 2.344229f, 1.0f, 5.464397e-5f},
      {"rated 0.1 W takes 0.43, VSR 1.0", [](Item& it) { it.Both(kLftPowerRating, 0.1f), it.Both(kLftVsr, 1.0f); },
       0.00074f, 1.0f, 1.0f, 0.998908f, 1.5f, 0.43f, 1.0f, 0.000476779f},
      // NU 19, plastic 8.0, Tj = 25 + 50 x 1: 19 x 2.529755 x 8 x 0.012 x 4.0.
      {"power MOSFET of 5 W, Tj by theta x P",
       [](Item& it) {
         it.Choice(kLftStyle, kMosfet), it.Choice(kLftApplication, kPowerFet), it.Both(kLftPowerRating, 5.0f);
         // The zero rise from Example() has to be cleared here, so that Tj can only come from
         // theta x P.
         it.Environment(8), it.Choice(kLftQuality, kPlastic), it.Both(kLftDeltaTjc, FLT_MAX);
         it.Both(kLftTheta, 50.0f), it.Both(kLftPower, 1.0f);
       },
       0.012f, 19.0f, 2.529755f, 0.0f, 4.0f, 0.0f, 8.0f, 18.45709f},
      {"a FET knows no overstress", [](Item& it) { it.Choice(kLftStyle, kMosfet), it.Both(kLftVsr, 1.5f); }, 0.012f,
       1.0f, 1.0f, 0.0f, 1.5f, 0.0f, 1.0f, 0.018f},
      {"unijunction: no piA",
       [](Item& it) {
         // A unijunction passes with the application unset, which a FET does not. Its Tj is 25 +
         // 50 = 75 C with the 2483 constant, so the rate is 0.0083 x 3.310692 = 0.0274787.
         it.Choice(kLftStyle, kUnijunction), it.Choice(kLftApplication, 0), it.Both(kLftDeltaTjc, 50.0f);
       },
       0.0083f, 1.0f, 3.310692f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0274787f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own Example(), since the calculation writes into the record and
    // the setups must not add up.
    Item it = Example();
    c.setup(it);
    testing::ExpectComputed(kLfTransistorWorkers, it,
                            {{kLftLambdaB, c.lambdaB}, {kLftPiE, c.piE}, {kLftPiT, c.piT}, {kLftPiS, c.piS},
                             {kLftPiA, c.piA}, {kLftPiR, c.piR}, {kLftPiQ, c.piQ}, {kLftLambdaP, c.lambdaP}},
                            kLftSubstrateTheta);
  }
}

// A power FET's piA by its rating: below 5 W 2.0, 5..50 W 4.0, up to 250 W 8.0, beyond (and a
// rating not given) 10.0. A JFET in GB at 25 C: lambda_p = 0.0045 piA.
TEST_F(LfTransistor, PowerFetRating) {
  struct Case {
    float rating, piA;
  };
  // The values sit on and just beside each limit: 5.0 already belongs to the 4.0 band, while 50.0
  // and 250.0 still belong to the band below them. An unset rating falls into the last band here,
  // whereas a bipolar transistor without one is refused.
  constexpr Case kCases[] = {{4.99f, 2.0f}, {5.0f, 4.0f}, {50.0f, 4.0f}, {50.5f, 8.0f},
                             {250.0f, 8.0f}, {251.0f, 10.0f}, {FLT_MAX, 10.0f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rating);
    Item it = Example();
    // For this JFET the remaining factors are 1 or unused, so the rate shows piA directly: at 5 W
    // it is 0.0045 x 4.0 = 0.018.
    it.Choice(kLftStyle, kJfet);
    it.Choice(kLftApplication, kPowerFet);
    it.Both(kLftPowerRating, c.rating);
    ASSERT_EQ(CalcItemLfTransistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // piA is picked from fixed values and can be compared exactly; the rate is a float product and
    // needs a tolerance.
    EXPECT_EQ(it.F(kLftPiA), c.piA);
    EXPECT_NEAR(it.Rate(), 0.0045f * c.piA, 1e-8f);
  }
}

// On a substrate piE = piQ = piA = 1, whatever the Application: a bipolar power FET passes.
// No rise of its own: 25 C, or theta = (0.5 + 0.0045) / 0.05004^2 = 201.4775 from the host's
// 0.5, so Tj = 45.14775 and piT = 1.567134.
TEST_F(LfTransistor, OnAHybridSubstrate) {
  // rise is the Delta Tjc expected in the resolved block after the calculation, and theta the
  // substrate value reported among the factors; FLT_MAX there means that the host supplied none.
  struct Case {
    const char* name;
    SubstrateQuery query;
    float rise, theta, piT;
  };
  const Case cases[] = {
      {"no host value", NoValue, 25.0f, FLT_MAX, 1.731639f},
      {"the host's value", HostValue, 20.14775f, 201.4775f, 1.567134f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (void)SetSubstrateQuery(c.query);
    // Environment 27, plastic quality and a power FET application on an NPN style are chosen
    // because they would change or refuse the result off a substrate. Factors of exactly 1.0 thus
    // show that all three are bypassed.
    Item it = Example();
    it.OnSubstrate();
    it.Environment(27);
    it.Choice(kLftQuality, kPlastic);
    it.Choice(kLftApplication, kPowerFet);
    // Without an entered rise or theta the calculation has to ask the host. With its value the
    // rise is 201.4775 x 0.1 W = 20.14775, so Tj is 45.14775 C; without one, the 25 C default
    // gives 50 C.
    it.Both(kLftDeltaTjc, FLT_MAX);
    it.Both(kLftPower, 0.1f);
    ASSERT_EQ(CalcItemLfTransistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.F(kLftPiE), 1.0f);
    EXPECT_EQ(it.F(kLftPiQ), 1.0f);
    EXPECT_EQ(it.F(kLftPiA), 1.0f);
    EXPECT_NEAR(it.Rf(kLftDeltaTjc), c.rise, 1e-4f);
    // The tolerance is relative because the expected theta is about 201 in one case and FLT_MAX in
    // the other.
    EXPECT_NEAR(it.F(kLftSubstrateTheta), c.theta, c.theta * 1e-5f);
    EXPECT_NEAR(it.F(kLftPiT), c.piT, 1e-5f);
    // VSR 0.5 and the 1 W rating still count on a substrate: piS is 0.212016 and piR 1.0. With the
    // host's value the rate is 0.00074 x 0.212016 x 1.567134, about 0.0002459.
    EXPECT_NEAR(it.Rate(), 0.00074f * 0.212016f * c.piT, 1e-9f);
  }
}

TEST_F(LfTransistor, Refusals) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // Each setup spoils an Example() that would otherwise compute. Messages add up in a fixed order,
  // the application before the overstress. An unset VSR gets the same message as one above 1, and
  // only a bipolar style is refused for it. Off a substrate a missing rise is refused; the 25 C
  // default does not apply.
  const Case cases[] = {
      {"bipolar power FET", [](Item& it) { it.Choice(kLftApplication, kPowerFet); }, " Wrong application\n"},
      {"wrong application, then overstress",
       [](Item& it) { it.Choice(kLftApplication, kPowerFet), it.Both(kLftVsr, 1.2f); },
       " Wrong application\n Voltage overstress \n"},
      {"FET application ---", [](Item& it) { it.Choice(kLftStyle, kMosfet), it.Choice(kLftApplication, 0); },
       " Wrong application\n"},
      {"style ---", [](Item& it) { it.Choice(kLftStyle, 0); }, " Wrong style\n"},
      {"style 8", [](Item& it) { it.Choice(kLftStyle, 8); }, " Wrong style\n"},
      {"bipolar VSR ---", [](Item& it) { it.Both(kLftVsr, FLT_MAX); }, " Voltage overstress \n"},
      {"quality ---", [](Item& it) { it.Choice(kLftQuality, 0); }, " Quality not defined\n"},
      {"environment 0", [](Item& it) { it.Environment(0); }, " Illegal environment code 0\n"},
      {"no rise", [](Item& it) { it.Both(kLftDeltaTjc, FLT_MAX); }, " Delta Tjc not defined\n"},
      {"bipolar rating ---", [](Item& it) { it.Both(kLftPowerRating, FLT_MAX); }, " Power rating not defined\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // The substrate theta is the last factor field, so its offset plus the 4 bytes of a float is
    // the length of the factor area.
    testing::ExpectRefused(kLfTransistorWorkers, it, c.message, kLftSubstrateTheta + 4,
                           testing::SubstrateThetaOnly(kLftSubstrateTheta));
  }
}

TEST_F(LfTransistor, Check) {
  struct Case {
    const char* name;
    std::uint8_t style, application;
    float vce, vceo, derived;
    const char* message;
  };
  // The check derives VSR as Vce / Vceo: 10 / 40 = 0.25. A zero Vceo is reported before any
  // division and leaves VSR unset, and two unset voltages are no error. 50 / 40 = 1.25 is stored
  // even though it is reported, and the application message follows it.
  const Case cases[] = {
      {"Vce over Vceo", kNpnSilicon, kLinear, 10.0f, 40.0f, 0.25f, ""},
      {"Vceo 0", kNpnSilicon, kLinear, 10.0f, 0.0f, FLT_MAX, " Rated voltage = 0\n"},
      {"a power FET", kJfet, kPowerFet, FLT_MAX, FLT_MAX, FLT_MAX, ""},
      {"bipolar power FET", kPnpGermanium, kPowerFet, FLT_MAX, FLT_MAX, FLT_MAX,
       " Application for this style must be  <Linear> or <SWITCH>\n"},
      {"both", kNpnSilicon, kPowerFet, 50.0f, 40.0f, 1.25f,
       " Voltage stress ratio > 1.0\n Application for this style must be  <Linear> or <SWITCH>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    it.Choice(kLftStyle, c.style);
    it.Choice(kLftApplication, c.application);
    // Example() enters a VSR of 0.5; clearing it makes sure that a value found afterwards is the
    // one the check derived.
    it.Both(kLftVsr, FLT_MAX);
    it.Both(kLftVce, c.vce);
    it.Both(kLftVceo, c.vceo);
    EXPECT_EQ(CheckItemLfTransistor(&it.msg, it.rec.data()), *c.message == '\0' ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    // The message pointer is passed by address and has to end up behind the text, so that a
    // further message is appended and does not overwrite it.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rf(kLftVsr), c.derived);
  }
}

TEST_F(LfTransistor, Columns) {
  // The numbers are column numbers in display order. The global mask drops columns 8 and 9, the
  // ambient and junction temperatures, which belong to an actual item.
  testing::ExpectViewOrder(kLfTransistorWorkers, MODE_BLOCK, {1, 7, 3, 4, 2, 5, 6, 8, 9});
  testing::ExpectViewOrder(kLfTransistorWorkers, MODE_GLOBAL, {1, 7, 3, 4, 2, 5, 6});
  testing::ExpectViewOrder(kLfTransistorWorkers, MODE_RESULTS, {1, 2, 7, 5, 6, 4, 3});

  std::int16_t width = 0;
  char title[64];
  EXPECT_EQ(GetFieldLengthLfTransistor(MODE_ITEM, 4, &width), 0);
  EXPECT_EQ(width, 11);
  // The title carries both heading rows in one string, each padded to the column's width: 2 x 11 =
  // 22 characters. A changed width therefore needs changed titles too.
  EXPECT_EQ(GetFieldTitleLfTransistor(MODE_ITEM, title, 1, 4), 0);
  EXPECT_STREQ(title, "  Power      rated    ");
  EXPECT_EQ(GetFieldLengthLfTransistor(MODE_RESULTS, 5, &width), 0);
  EXPECT_EQ(width, 6);
  EXPECT_EQ(GetFieldTitleLfTransistor(MODE_RESULTS, title, 2, 5), 0);
  EXPECT_STREQ(title, " PI  a");

  // An entered rise hides theta and P; VSR from 10 V over 40 V.
  Item it = Example();
  bytes::put_f32(it.E(), kLftDeltaTjc, 10.0f);
  bytes::put_f32(it.E(), kLftTheta, 50.0f);
  bytes::put_f32(it.E(), kLftVsr, FLT_MAX);
  bytes::put_f32(it.E(), kLftVce, 10.0f);
  bytes::put_f32(it.E(), kLftVceo, 40.0f);
  // Cells in column order. Theta shows "---" although 50 is stored, because the entered rise takes
  // its place. VSR is 10 / 40 = 0.25, rounded up to 0.3, and the last cell is Tj = 25 + 10 = 35.
  const std::vector<std::string> inputRow = {" NPN_SI      ", " JANTX   ", " Linear         ",
                                             "     1.000 ", "   --- ",    "      --- ", " 0.3 ",
                                             "  25.0 ",   "  35.0 "};
  testing::ExpectCells(kLfTransistorWorkers, it, MODE_ITEM, inputRow);
  EXPECT_EQ(it.Cell(GetFieldLfTransistor, MODE_GLOBAL, 5), "  50.0 ");  // a mask shows what it holds
  // 4 is one past the last application; such a value shows as "---" instead of being looked up
  // beyond the list.
  it.E()[kLftApplication] = 4;
  EXPECT_EQ(it.Cell(GetFieldLfTransistor, MODE_ITEM, 3), " ---            ");

  // The power MOSFET of the model's cases.
  Item done = Example();
  done.Choice(kLftStyle, kMosfet);
  done.Choice(kLftApplication, kPowerFet);
  done.Both(kLftPowerRating, 5.0f);
  done.Environment(8);
  done.Choice(kLftQuality, kPlastic);
  // The rise is entered directly here, but 25 + 50 gives the same 75 C and so the same piT of
  // 2.53.
  done.Both(kLftDeltaTjc, 50.0f);
  ASSERT_EQ(CalcItemLfTransistor(done.rec.data(), &done.msg), RC_DONE);
  // The calculation leaves its factors in the entered block, while the result cells read the
  // result block, so they have to be moved first.
  done.MoveFactorsToResults();
  const std::vector<std::string> resultRow = {" 1.2E-002 ", " 19.00 ", "   2.53 ",
                                              " 0.00 ",  "  4.0 ",     "  0.0 ",  "  8.00 "};
  testing::ExpectCells(kLfTransistorWorkers, done, MODE_RESULTS, resultRow);
}

// Fields are found by their position in the table, so an entry added or dropped in the middle
// shifts those behind it. The positions checked here, up to the last one, catch that.
TEST(LfTransistorFields, Table) {
  ASSERT_EQ(kLfTransistorFields.count, 40);
  EXPECT_EQ(kLfTransistorFields.fields[4].offset, kLftPowerRating);
  EXPECT_EQ(kLfTransistorFields.fields[10].offset, kLftVsr);
  EXPECT_EQ(kLfTransistorFields.fields[11].type, FT_BYTE);
  EXPECT_EQ(kLfTransistorFields.fields[11].offset, 32);
  EXPECT_EQ(kLfTransistorFields.fields[39].offset, kSmtDistance);
}

class LfTransistorDialog : public testing::ScriptedEdit {};

// EDIT_ITEM of a new block: the template's lists; nothing but the Style until one is chosen;
// OK stores the dialog's fields.
TEST_F(LfTransistorDialog, WaitsForItsStyleAndStores) {
  // The controls that stay disabled until a style is chosen.
  static constexpr int kParameters[] = {IDC_LFT_POWER_RATING, IDC_LFT_APPLICATION, IDC_LFT_QUALITY, IDC_JUNCTION_DELTA_TJC,
                                    IDC_JUNCTION_THETA,            IDC_JUNCTION_POWER,           IDC_LFT_VSR,     IDC_LFT_VCE,
                                    IDC_LFT_VCEO,         IDC_LEAD_CONFIGURATION, IDC_DISTANCE};
  Record(12);
  // The script has to be complete before Edit() runs, since the dialog plays it while that call is
  // in progress.
  ui_.Dialog(kLfTransistorTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "Low Frequency Transistors  MIL-HDBK-217FN2");
        // Eight entries are "---" and the seven styles. With "---" at index 0, an entry's index is
        // also the stored value: selecting 6 stores kJfet.
        EXPECT_EQ(Count(d, IDC_TYPE), 8);
        EXPECT_EQ(Entry(d, IDC_TYPE, 5), "FET_SI_MOSF");
        EXPECT_EQ(Entry(d, IDC_LFT_APPLICATION, 1), "Linear    ");
        EXPECT_EQ(Entry(d, IDC_LFT_APPLICATION, 3), "Power FET ");
        EXPECT_EQ(Entry(d, IDC_LFT_QUALITY, 1), "JANTXV ");
        ExpectEnabled(d, kParameters, false);
      })
      .Select(IDC_TYPE, 6)
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_LFT_APPLICATION, 3)
      .Type(IDC_LFT_POWER_RATING, "60")
      .Type(IDC_LFT_VCE, "20")
      .Type(IDC_LFT_VCEO, "40")
      .Type(IDC_JUNCTION_THETA, "30")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  const std::uint8_t* e = E();
  EXPECT_EQ(e[kLftStyle], kJfet);
  EXPECT_EQ(e[kLftApplication], kPowerFet);
  // A list left alone is stored as 0 and a number left alone as FLT_MAX. OK accepts both; an unset
  // quality is refused later, by the calculation.
  EXPECT_EQ(e[kLftQuality], 0);
  EXPECT_EQ(bytes::get_f32(e, kLftPowerRating), 60.0f);
  EXPECT_EQ(bytes::get_f32(e, kLftVce), 20.0f);
  EXPECT_EQ(bytes::get_f32(e, kLftVceo), 40.0f);
  EXPECT_EQ(bytes::get_f32(e, kLftTheta), 30.0f);
  EXPECT_EQ(bytes::get_f32(e, kLftDeltaTjc), FLT_MAX);
  EXPECT_EQ(e[32], 127);  // the new block's presets: not the dialog's
}

TEST_F(LfTransistorDialog, LibraryFieldsAndUntouchedBytes) {
  // Both lists hold inclusive byte ranges, so an offset with + 3 covers one float and theta with +
  // 7 covers two. The first list names the bytes the library fills, the second those that must
  // stay as they were.
  testing::ExpectLibraryFields(12, {{kLftStyle, kLftStyle + 6}, {kLftVceo, kLftVceo + 3}, {kLftTheta, kLftTheta + 7}},
                               {{0, 0}, {32, 57}, {kSmtSpare, kSmtSpare}});
}

}  // namespace
}  // namespace zenpr20
