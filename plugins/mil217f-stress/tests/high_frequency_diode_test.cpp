// High-frequency diodes: the model against MIL-HDBK-217F 6.6 worked by hand, the refusals, the
// check, the view cells and the dialog.
#include "plugins/mil217f-stress/high_frequency_diode.h"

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
constexpr std::uint8_t kImpatt = 1, kGunn = 2, kPin = 4, kSchottky = 5, kVaractor = 6, kStepRecovery = 7;
constexpr std::uint8_t kVoltageControl = 1;
constexpr std::uint8_t kJantx = 2, kJan = 3, kLower = 4, kPlastic = 5;


// A Gunn diode, JANTX, in GB at 25 C with no rise.
Item Example() {
  Item it(13);
  it.Choice(kHfdStyle, kGunn);
  it.Choice(kHfdQuality, kJantx);
  // 0 is "---" and no error here: the Gunn diode computes with piA 1.0, and a varactor takes 2.5
  // in place of the 0.5 it gets for voltage control.
  it.Choice(kHfdApplication, 0);
  it.Both(kHfdDeltaTjc, 0.0f);
  // FLT_MAX marks the three as not entered. The PIN diode needs its power rating for piR, so a PIN
  // case that does not set one is refused.
  for (std::size_t off : {kHfdPowerRating, kHfdTheta, kHfdPower}) it.Both(off, FLT_MAX);
  return it;
}

class HfDiode : public testing::SubstrateHostTest {};

// A factor that plays no part is expected as 1.0, so lambdaP is the plain product of the six
// values before it. For the IMPATT row that is 0.22 x 2 x 12.62986 = 5.55714.
struct ModelCase {
  const char* name;
  std::function<void(Item&)> setup;
  float lambdaB, piE, piT, piA, piR, piQ, lambdaP;
};

// piT = exp(-Ea/k (1 / (Tj + 273) - 1 / 298)) at 75 C: 12.62986 (5260), 2.752466 (2100).
// A PIN diode's piR: 0.5 up to 10 W (handbook 6.2; the 16-bit code had 0.1 below 3 W and
// 0.326 ln 3 - 0.25 = 0.108 at 3 W), 0.326 ln 20 - 0.25 = 0.7266087 at 20 W.
TEST_F(HfDiode, ModelWorkedByHand) {
  // The PIN rows at 2.9, 3 and 10 W expect the same 0.5, so the constant holds through 10 W, where
  // the logarithm would give 0.326 ln 10 - 0.25 = 0.5006. JAN counts 5.0 for the PIN diode but 1.8
  // for the Schottky, which has quality factors of its own.
  const ModelCase cases[] = {
      {"Gunn at 25 C", [](Item&) {}, 0.18f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.18f},
      {"Si IMPATT in GF at 75 C",
       [](Item& it) { it.Choice(kHfdStyle, kImpatt), it.Environment(3), it.Both(kHfdDeltaTjc, 50.0f); },
       0.22f, 2.0f, 12.62986f, 1.0f, 1.0f, 1.0f, 5.557140f},
      // AIF 5.0, JAN 5.0: 5 x 2.752466 x 0.0081 x 0.5 x 5.
      {"PIN of 3 W",
       [](Item& it) {
         it.Choice(kHfdStyle, kPin), it.Both(kHfdPowerRating, 3.0f), it.Environment(16), it.Choice(kHfdQuality, kJan);
         it.Both(kHfdDeltaTjc, 50.0f);
       },
       0.0081f, 5.0f, 2.752466f, 1.0f, 0.5f, 5.0f, 0.2786872f},
      {"PIN of 2.9 W", [](Item& it) { it.Choice(kHfdStyle, kPin), it.Both(kHfdPowerRating, 2.9f); }, 0.0081f, 1.0f,
       1.0f, 1.0f, 0.5f, 1.0f, 0.00405f},
      {"PIN of 10 W", [](Item& it) { it.Choice(kHfdStyle, kPin), it.Both(kHfdPowerRating, 10.0f); }, 0.0081f, 1.0f,
       1.0f, 1.0f, 0.5f, 1.0f, 0.00405f},
      {"PIN of 20 W", [](Item& it) { it.Choice(kHfdStyle, kPin), it.Both(kHfdPowerRating, 20.0f); }, 0.0081f, 1.0f,
       1.0f, 1.0f, 0.7266087f, 1.0f, 0.0081f * 0.7266087f},
      {"Schottky JAN: its own quality", [](Item& it) { it.Choice(kHfdStyle, kSchottky), it.Choice(kHfdQuality, kJan); },
       0.027f, 1.0f, 1.0f, 1.0f, 1.0f, 1.8f, 0.0486f},
      {"varactor for voltage control",
       [](Item& it) { it.Choice(kHfdStyle, kVaractor), it.Choice(kHfdApplication, kVoltageControl); }, 0.0025f, 1.0f,
       1.0f, 0.5f, 1.0f, 1.0f, 0.00125f},
      {"varactor, no Application", [](Item& it) { it.Choice(kHfdStyle, kVaractor); }, 0.0025f, 1.0f, 1.0f, 2.5f, 1.0f,
       1.0f, 0.00625f},
      {"step recovery, lower", [](Item& it) { it.Choice(kHfdStyle, kStepRecovery), it.Choice(kHfdQuality, kLower); },
       0.0025f, 1.0f, 1.0f, 1.0f, 1.0f, 25.0f, 0.0625f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // Pairs each offset with its expected value, so a new factor needs both a field in ModelCase
    // and a pair in this list.
    testing::ExpectComputed(kHfDiodeWorkers, it,
                            {{kHfdLambdaB, c.lambdaB}, {kHfdPiE, c.piE}, {kHfdPiT, c.piT}, {kHfdPiA, c.piA},
                             {kHfdPiR, c.piR}, {kHfdPiQ, c.piQ}, {kHfdLambdaP, c.lambdaP}},
                            kHfdSubstrateTheta);
  }
}

// On a substrate the quality is no test: a plastic Schottky diode computes with piQ = 1.0.
// theta = (0.5 + 0.0045) / 0.04726^2 = 225.8779, Tj = 25 + 22.58779: piT = 1.642981.
TEST_F(HfDiode, OnAHybridSubstrate) {
  (void)SetSubstrateQuery(HostValue);
  Item it = Example();
  it.OnSubstrate();
  it.Environment(0);
  it.Choice(kHfdStyle, kSchottky);
  it.Choice(kHfdQuality, kPlastic);
  it.Choice(kHfdApplication, kVoltageControl);
  // With the rise unset and only P given, the rise has to come from the substrate: 225.8779 x 0.1
  // = 22.58779.
  it.Both(kHfdDeltaTjc, FLT_MAX);
  it.Both(kHfdPower, 0.1f);
  ASSERT_EQ(CalcItemHfDiode(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  EXPECT_EQ(it.F(kHfdPiE), 1.0f);
  EXPECT_EQ(it.F(kHfdPiQ), 1.0f);
  EXPECT_EQ(it.F(kHfdPiA), 1.0f);
  EXPECT_NEAR(it.F(kHfdSubstrateTheta), 225.8779f, 1e-3f);
  EXPECT_NEAR(it.Rf(kHfdDeltaTjc), 22.58779f, 1e-4f);
  EXPECT_NEAR(it.F(kHfdPiT), 1.642981f, 1e-5f);
  // piE, piQ and piA are 1 here, which leaves lambda_b x piT = 0.027 x 1.642981.
  EXPECT_NEAR(it.Rate(), 0.04436048f, 1e-7f);
}

TEST_F(HfDiode, Refusals) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // The calculation says "is not applicable" for the plastic Schottky where the check leaves out
  // the "is", and both texts are compared exactly. Styles 0 and 8 lie just outside the valid 1 to
  // 7.
  const Case cases[] = {
      {"plastic Schottky", [](Item& it) { it.Choice(kHfdStyle, kSchottky), it.Choice(kHfdQuality, kPlastic); },
       " This Quality level is not applicable for this style \n"},
      {"style ---", [](Item& it) { it.Choice(kHfdStyle, 0); }, " Style not defined\n"},
      {"style 8", [](Item& it) { it.Choice(kHfdStyle, 8); }, " Style not defined\n"},
      {"quality ---", [](Item& it) { it.Choice(kHfdQuality, 0); }, " Quality not defined\n"},
      {"environment 28", [](Item& it) { it.Environment(28); }, " Illegal environment code 28\n"},
      {"no rise", [](Item& it) { it.Both(kHfdDeltaTjc, FLT_MAX); }, " Delta Tjc not defined\n"},
      {"PIN rating ---", [](Item& it) { it.Choice(kHfdStyle, kPin); }, " Power rating not defined\n"},
      {"PIN rating negative", [](Item& it) { it.Choice(kHfdStyle, kPin), it.Both(kHfdPowerRating, -1.0f); },
       " Power rating out of range\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // The offset passed is the one just past the four-byte substrate theta, where the factor
    // fields end.
    testing::ExpectRefused(kHfDiodeWorkers, it, c.message, kHfdSubstrateTheta + 4,
                           testing::SubstrateThetaOnly(kHfdSubstrateTheta));
  }
}

TEST_F(HfDiode, Check) {
  struct Case {
    const char* name;
    std::uint8_t style, quality;
    const char* message;
  };
  // The message belongs to the pair, so Schottky and plastic are also tried apart. The PIN row
  // passes although its power rating is unset: the check does not ask for it, and it is the
  // calculation that refuses.
  const Case cases[] = {
      {"plastic Schottky", kSchottky, kPlastic, " This Quality level not applicable for this style \n"},
      {"lower Schottky", kSchottky, kLower, ""},
      {"plastic PIN", kPin, kPlastic, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    it.Choice(kHfdStyle, c.style);
    it.Choice(kHfdQuality, c.quality);
    EXPECT_EQ(CheckItemHfDiode(&it.msg, it.rec.data()), *c.message == '\0' ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    // Holds for the rows without a message too: the pointer then has to stand at the end of an
    // empty text.
    EXPECT_TRUE(it.PointerAtEnd());
  }
  // On a substrate an entered P without theta leaves theta to the substrate.
  Item it = Example();
  it.OnSubstrate();
  // P is entered while the theta of 40 is only a resolved value. Multiplied, they would give a
  // rise of 8, but on a substrate theta has to be worked out by the calculation, so the check must
  // void both the resolved theta and the resolved rise.
  bytes::put_f32(it.E(), kHfdDeltaTjc, FLT_MAX);
  bytes::put_f32(it.E(), kHfdPower, 0.2f);
  bytes::put_f32(it.R(), kHfdTheta, 40.0f);  // the library's
  EXPECT_EQ(CheckItemHfDiode(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Rf(kHfdDeltaTjc), FLT_MAX);
  EXPECT_EQ(it.Rf(kHfdTheta), FLT_MAX);
}

TEST_F(HfDiode, Columns) {
  testing::ExpectViewOrder(kHfDiodeWorkers, MODE_ITEM, {1, 3, 2, 4, 5, 6, 7, 8});
  // The global view leaves out columns 7 and 8, the case and junction temperatures that the item
  // row below shows as 25.0 and 35.0.
  testing::ExpectViewOrder(kHfDiodeWorkers, MODE_GLOBAL, {1, 3, 2, 4, 5, 6});
  testing::ExpectViewOrder(kHfDiodeWorkers, MODE_RESULTS, {1, 2, 6, 4, 3, 5});

  std::int16_t width = 0;
  char title[64];
  EXPECT_EQ(GetFieldLengthHfDiode(MODE_ITEM, 1, &width), 0);
  EXPECT_EQ(width, 28);
  // Two title rows come back in one string, each padded to 8 characters.
  EXPECT_EQ(GetFieldTitleHfDiode(MODE_ITEM, title, 3, 4), 0);
  EXPECT_STREQ(title, "  Power   rated ");
  EXPECT_EQ(GetFieldLengthHfDiode(MODE_RESULTS, 4, &width), 0);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(GetFieldTitleHfDiode(MODE_RESULTS, title, 1, 2), 0);
  EXPECT_STREQ(title, " PI  e  ");

  // Tj = 25 + 20 x 0.5.
  Item it = Example();
  bytes::put_f32(it.E(), kHfdPowerRating, 3.0f);
  // Example() enters a rise of 0, and an entered rise goes before theta x P. It has to be unset
  // for the junction cell to show 35.0.
  bytes::put_f32(it.E(), kHfdDeltaTjc, FLT_MAX);
  bytes::put_f32(it.E(), kHfdTheta, 20.0f);
  bytes::put_f32(it.E(), kHfdPower, 0.5f);
  const std::vector<std::string> inputRow = {" GUNN/BULK EFFECT           ", " JANTX   ",
                                             " ---               ", "   3.00 ",   "  20.0 ",
                                             "  0.50000 ", "  25.0 ",   "  35.0 "};
  testing::ExpectCells(kHfDiodeWorkers, it, MODE_ITEM, inputRow);
  // The column is 28 wide with a blank on either side, so 26 characters of the name are left and
  // CONTACT is cut to its C.
  it.E()[kHfdStyle] = kSchottky;
  EXPECT_EQ(it.Cell(GetFieldHfDiode, MODE_ITEM, 1), " SCHOTTKY BARRIER & POINT C ");

  // The PIN diode of the model's cases.
  Item done = Example();
  done.Choice(kHfdStyle, kPin);
  done.Both(kHfdPowerRating, 3.0f);
  done.Environment(16);
  done.Choice(kHfdQuality, kJan);
  done.Both(kHfdDeltaTjc, 50.0f);
  ASSERT_EQ(CalcItemHfDiode(done.rec.data(), &done.msg), RC_DONE);
  done.MoveFactorsToResults();
  // The cells run lambda_b, piE, piT, piA, piR, piQ. A base rate of 0.0081 is shown in exponent
  // form, while the other factors keep fixed decimals.
  const std::vector<std::string> resultRow = {" 8.1E-003 ", "   5.00 ", "  2.75 ", " 1.0 ", "  0.5 ", "  5.0 "};
  testing::ExpectCells(kHfDiodeWorkers, done, MODE_RESULTS, resultRow);
}

TEST(HfDiodeFields, Table) {
  // ASSERT, because the indexes below reach 46 and are only valid if the table is long enough.
  ASSERT_EQ(kHfDiodeFields.count, 49);
  EXPECT_EQ(kHfDiodeFields.fields[7].offset, kHfdPower);
  EXPECT_EQ(kHfDiodeFields.fields[8].type, FT_BYTE);
  // The same byte 20 that the dialog test finds at its preset of 127 after OK.
  EXPECT_EQ(kHfDiodeFields.fields[8].offset, 20);
  EXPECT_EQ(kHfDiodeFields.fields[46].offset, kSmtLeadConfig);
}

class HfDiodeDialog : public testing::ScriptedEdit {};

// EDIT_ITEM of a new block: the template's lists; nothing but the Style until one is chosen,
// and "---" asks for it again; OK stores the dialog's fields.
TEST_F(HfDiodeDialog, WaitsForItsStyleAndStores) {
  // static, so that the lambdas below that capture nothing can still use the array. An ordinary
  // local would have to be captured.
  static constexpr int kParameters[] = {IDC_HFD_POWER_RATING, IDC_HFD_APPLICATION, IDC_HFD_QUALITY, IDC_JUNCTION_DELTA_TJC,
                                    IDC_JUNCTION_THETA,            IDC_JUNCTION_POWER,           IDC_LEAD_CONFIGURATION, IDC_DISTANCE};
  Record(13);
  // The steps are only laid down here and are played in this order when Edit opens the dialog.
  ui_.Dialog(kHfDiodeTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "High Frequency Diodes  MIL-HDBK-217FN2");
        // Eight rows are "---" and seven styles. A row number is the byte stored for it, so row 4
        // has to come back as kPin after OK.
        EXPECT_EQ(Count(d, IDC_TYPE), 8);
        EXPECT_EQ(Entry(d, IDC_TYPE, 5), "SCHOTTKY BARRIER & POINT CONTACT");
        EXPECT_EQ(Entry(d, IDC_TYPE, 7), "STEP RECOVERY                   ");
        EXPECT_EQ(Entry(d, IDC_HFD_APPLICATION, 2), "MULTIPLIER     ");
        EXPECT_EQ(Entry(d, IDC_HFD_QUALITY, 4), "LOWER  ");
        ExpectEnabled(d, kParameters, false);
      })
      .Select(IDC_TYPE, 4)
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, 4)
      .Type(IDC_HFD_POWER_RATING, "3")
      .Select(IDC_HFD_QUALITY, 5)
      .Select(IDC_LEAD_CONFIGURATION, 3)
      .Type(IDC_DISTANCE, "20")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  const std::uint8_t* e = E();
  EXPECT_EQ(e[kHfdStyle], kPin);
  // OK goes through with plastic because the quality is ruled out for the Schottky style and not
  // for a PIN diode.
  EXPECT_EQ(e[kHfdQuality], kPlastic);
  EXPECT_EQ(bytes::get_f32(e, kHfdPowerRating), 3.0f);
  // Nothing was typed for theta, so the field has to hold the marker. A 0 would count as an
  // entered value.
  EXPECT_EQ(bytes::get_f32(e, kHfdTheta), FLT_MAX);
  EXPECT_EQ(e[kSmtLeadConfig], 3);
  EXPECT_EQ(bytes::get_f32(e, kSmtDistance), 20.0f);
  EXPECT_EQ(e[20], 127);  // the new block's presets: not the dialog's
}

TEST_F(HfDiodeDialog, LibraryFieldsAndUntouchedBytes) {
  // Both ends of a range are included: kHfdTheta to kHfdTheta + 7 is eight bytes, theta's four and
  // the four after them. A field that gains a control has to move from the second list to the
  // first.
  testing::ExpectLibraryFields(13, {{kHfdStyle, kHfdStyle + 6}, {kHfdTheta, kHfdTheta + 7}},
                               {{0, 0}, {20, 57}, {kSmtSpare, kSmtSpare}});
}

}  // namespace
}  // namespace zenpr20
