// Optoelectronic devices: the model against MIL-HDBK-217F 6.11 and 6.12 worked by hand, the
// refusals, the check's character limits, the view cells and the dialog.
#include "plugins/mil217f-stress/optoelectronic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/family_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Stored (1-based) list values.
constexpr std::uint8_t kLedDiscrete = 1, kIred = 2, kDualPhototransistor = 9, kLedDisplay = 13, kDiodeArray = 14;
constexpr std::uint8_t kJantx = 2, kJan = 3, kPlastic = 5;
// Zero stands for the "---" entry of these lists, so a test that stores 0 is leaving the choice
// open.
constexpr std::uint8_t kNo = 1, kYes = 2;
// The check writes this text for an excessive count. The check test and the dialog test compare
// against it letter by letter, so the leading blank and the newline count.
constexpr const char* kTooManyCharacters = " Number of characters exceeds max in MIL-HDBK-217F. Extrapolated\n";

// Fixture for the tests that calculate on a substrate. SubstrateTheta supplies a host value
// through HostGives; ModelWorkedByHand runs without one and so sees the fallback.
class Optoelectronic : public testing::SubstrateHostTest {};

// An LED at GB, JANTX, Tj = 25 + 0: piE = piQ = piT = 1.
Item Example() {
  Item it(15);
  it.Choice(kOptStyle, kLedDiscrete);
  it.Choice(kOptQuality, kJantx);
  it.Choice(kOptLogic, kYes);
  it.Choice(kOptCharacters, 2);
  // A rise of 0 is a defined value, while FLT_MAX marks a float as not defined. With theta and P
  // void, the entered rise alone sets Tj, which keeps piT at 1 until a case changes it.
  it.Both(kOptDeltaTjc, 0.0f);
  it.Both(kOptTheta, FLT_MAX);
  it.Both(kOptPower, FLT_MAX);
  return it;
}

// A case is a change made to Example() followed by the values expected from it. The factors are
// listed beside lambdaP, so a wrong factor can be told from a wrong product.
struct ModelCase {
  const char* name;
  std::function<void(Item&)> setup;
  float lambdaB, piE, piT, piQ, lambdaP;
};

// Runs the calculation on one altered Example() per case and compares each factor and the final
// rate. For the logic display the base rate is 0.00043 x 7 + 0.000043 = 0.003053. Its 7 characters
// exceed the check's limit of 4 with logic, yet the calculation must finish without a message: the
// limit belongs to the check alone.
TEST_F(Optoelectronic, ModelWorkedByHand) {
  const ModelCase cases[] = {
      {"LED", [](Item&) {}, 0.00023f, 1.0f, 1.0f, 1.0f, 0.00023f},
      // NU, JAN, Tj 75: piT = exp(2790 x (1/298 - 1/348)) = exp(1.3451747) = 3.8388566.
      {"dual isolator phototransistor",
       [](Item& it) {
         // Environment 8 raises piE to 12 but leaves the 25 C base alone, so a rise of 50 gives 75
         // C, or 348 K. The product is 0.017 x 12 x 3.8388566 x 2.4 = 1.8795.
         it.Choice(kOptStyle, kDualPhototransistor), it.Environment(8), it.Choice(kOptQuality, kJan);
         it.Both(kOptDeltaTjc, 50.0f);
       },
       0.017f, 12.0f, 3.8388566f, 2.4f, 0.017f * 12.0f * 3.8388566f * 2.4f},
      {"LED display, logic, 7 characters",
       [](Item& it) { it.Choice(kOptStyle, kLedDisplay), it.Choice(kOptCharacters, 7); }, 0.003053f, 1.0f, 1.0f, 1.0f,
       0.003053f},
      // 0.00009 + 0.00017 x 10.
      {"diode array, no logic, 10 characters",
       [](Item& it) { it.Choice(kOptStyle, kDiodeArray), it.Choice(kOptLogic, kNo), it.Choice(kOptCharacters, 10); },
       0.00179f, 1.0f, 1.0f, 1.0f, 0.00179f},
      // Logic "---" is not No: 0.00043 x 2 + 0.000043.
      {"LED display, logic ---", [](Item& it) { it.Choice(kOptStyle, kLedDisplay), it.Choice(kOptLogic, 0); },
       0.000903f, 1.0f, 1.0f, 1.0f, 0.000903f},
      {"plastic", [](Item& it) { it.Choice(kOptQuality, kPlastic); }, 0.00023f, 1.0f, 1.0f, 8.0f, 0.00184f},
      // On a substrate, no host value: Delta Tjc 25, piT = exp(2790 x (1/298 - 1/323)) = 2.0639987.
      {"IRED on a substrate",
       [](Item& it) {
         // Quality "---" and environment 0 are both refused off a substrate (see Refusals). Here
         // they must pass and give piQ = piE = 1, leaving 0.0013 x 2.0639987 = 0.0026832.
         it.OnSubstrate(), it.Choice(kOptStyle, kIred), it.Choice(kOptQuality, 0), it.Environment(0);
         it.Both(kOptDeltaTjc, FLT_MAX), it.Both(kOptPower, 0.1f);
       },
       0.0013f, 1.0f, 2.0639987f, 1.0f, 0.0013f * 2.0639987f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // A refusal ends the test here, because the factors compared below mean nothing unless the
    // calculation went through.
    ASSERT_EQ(CalcItemOptoelectronic(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    const std::pair<std::size_t, float> want[] = {{kOptLambdaB, c.lambdaB}, {kOptPiE, c.piE}, {kOptPiT, c.piT},
                                                  {kOptPiQ, c.piQ},         {kOptLambdaP, c.lambdaP}};
    // The tolerance is relative, one part in ten thousand, because the values run from 0.00023 to
    // 12. A fixed tolerance wide enough for piE would accept nearly anything as lambda_b.
    for (const auto& [off, v] : want) EXPECT_NEAR(it.F(off), v, v * 1e-4f) << "factor " << off;
    // Compared exactly: the item's rate has to be the same float as the lambda_p factor, not a
    // second computation of it.
    EXPECT_EQ(it.Rate(), it.F(kOptLambdaP));
    // No case here has a host value, so the substrate theta must stay void, even for the IRED that
    // sits on a substrate.
    EXPECT_EQ(it.F(kOptSubstrateTheta), FLT_MAX);
  }
}

// theta = (0.05 + 0.0045) / 0.04726^2 = 24.401083; Delta Tjc = theta x 0.1 W;
// piT = exp(2790 x (1/298 - 1/300.440108)) = 1.0790052.
TEST_F(Optoelectronic, SubstrateTheta) {
  // The host value has to be in place before the calculation, which then derives theta from it
  // instead of falling back to a rise of 25.
  HostGives(0.05f);
  Item it = Example();
  it.OnSubstrate();
  it.Choice(kOptStyle, kIred);
  it.Both(kOptDeltaTjc, FLT_MAX);
  it.Both(kOptPower, 0.1f);
  ASSERT_EQ(CalcItemOptoelectronic(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  EXPECT_NEAR(it.F(kOptSubstrateTheta), 24.401083f, 1e-4f);
  // The derived theta and the rise must also be written back to the resolved parameters, where
  // Example() had left theta void. The rise is 24.401083 x 0.1 = 2.4401083.
  EXPECT_NEAR(it.Rf(kOptTheta), 24.401083f, 1e-4f);
  EXPECT_NEAR(it.Rf(kOptDeltaTjc), 2.4401083f, 1e-5f);
  EXPECT_NEAR(it.F(kOptPiT), 1.0790052f, 1e-5f);
  EXPECT_NEAR(it.Rate(), 0.0013f * 1.0790052f, 1e-8f);
}

// Mends: list bytes and markers never reach a result; the factor fields are cleared and +68
// is not written.
TEST_F(Optoelectronic, Refusals) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // Each case spoils one input of an otherwise complete item, so exactly one message is expected.
  // Style 15 is the first value past the list, whose last entry is 14, the diode array.
  const Case cases[] = {
      {"Style ---", [](Item& it) { it.Choice(kOptStyle, 0); }, " Style not defined\n"},
      {"Style 15", [](Item& it) { it.Choice(kOptStyle, 15); }, " Style not defined\n"},
      {"Quality ---", [](Item& it) { it.Choice(kOptQuality, 0); }, " Quality not defined\n"},
      {"environment 0", [](Item& it) { it.Environment(0); }, " Illegal environment code 0\n"},
      {"display, characters ---",
       [](Item& it) { it.Choice(kOptStyle, kLedDisplay), it.Choice(kOptCharacters, kByteNotApplicable); },
       " # of characters not defined\n"},
      {"display, characters ***", [](Item& it) { it.Choice(kOptStyle, kDiodeArray), it.Choice(kOptCharacters, kByteAny); },
       " # of characters not defined\n"},
      {"no rise", [](Item& it) { it.Both(kOptDeltaTjc, FLT_MAX); }, " Delta Tjc not defined\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // The substrate theta is the last factor and a 4-byte float, so + 4 gives the end of the
    // factor bytes to be examined.
    testing::ExpectRefused(kOptoelectronicWorkers, it, c.message, kOptSubstrateTheta + 4,
                           testing::SubstrateThetaOnly(kOptSubstrateTheta));
  }
}

// Pins the boundary on both sides: 4 characters pass and 5 warn with logic, 15 pass and 16 warn
// without. Logic "---" falls under the stricter limit, in line with the calculation, which does
// not take it for No. An open Style is held to the limit too, whereas a discrete LED may carry any
// count, here 20.
TEST(OptoelectronicCheck, CharacterLimits) {
  struct Case {
    const char* name;
    std::uint8_t style, logic, characters;
    bool warns;
  };
  constexpr Case kCases[] = {
      {"logic, 4", kLedDisplay, kYes, 4, false},
      {"logic, 5", kLedDisplay, kYes, 5, true},
      {"no logic, 15", kLedDisplay, kNo, 15, false},
      {"no logic, 16", kDiodeArray, kNo, 16, true},
      {"logic ---, 5", kDiodeArray, 0, 5, true},
      {"Style ---, 5", 0, kYes, 5, true},
      {"an LED is no display", kLedDiscrete, kYes, 20, false},
      // Mend: a marker is no count.
      {"characters ---", kLedDisplay, kYes, kByteNotApplicable, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    it.Choice(kOptStyle, c.style);
    it.Choice(kOptLogic, c.logic);
    it.Choice(kOptCharacters, c.characters);
    // The text speaks only of extrapolation, but the check still returns RC_REFUSED. Callers
    // cannot tell this warning from a refusal by the code alone.
    EXPECT_EQ(CheckItemOptoelectronic(&it.msg, it.rec.data()), c.warns ? RC_REFUSED : RC_DONE);
    EXPECT_EQ(it.Messages(), c.warns ? kTooManyCharacters : "");
    // The message pointer is passed by address and must be left at the end of the text, whether or
    // not something was written, so that the next message follows on.
    EXPECT_TRUE(it.PointerAtEnd());
  }

  // The junction step runs after the warning: an entered P makes the library's rise void.
  Item it = Example();
  it.Choice(kOptStyle, kLedDisplay);
  it.Choice(kOptCharacters, 9);
  // Only the entered block changes here; the resolved one still holds the rise of 0 from
  // Example(). Finding FLT_MAX there afterwards proves that the junction step ran although the
  // warning had already been given.
  bytes::put_f32(it.E(), kOptDeltaTjc, FLT_MAX);
  bytes::put_f32(it.E(), kOptPower, 0.2f);
  EXPECT_EQ(CheckItemOptoelectronic(&it.msg, it.rec.data()), RC_REFUSED);
  EXPECT_EQ(it.Rf(kOptDeltaTjc), FLT_MAX);
}

TEST(OptoelectronicView, Columns) {
  std::int16_t count = 0, columns[16] = {};
  EXPECT_EQ(GetViewFieldsOptoelectronic(MODE_ITEM, &count, columns), 0);
  // The list gives display order, not column numbers in sequence: the character count (4) stands
  // before logic (3), and quality (2) comes after both.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 4, 3, 2, 5, 6, 7, 8}));
  EXPECT_EQ(GetViewFieldsOptoelectronic(MODE_GLOBAL, &count, columns), 0);
  // The global view drops columns 7 and 8, the two temperatures, which the cells below show as
  // 25.0 and 30.0.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 4, 3, 2, 5, 6}));
  EXPECT_EQ(GetViewFieldsOptoelectronic(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 4, 3}));

  std::int16_t width = 0;
  char title[64];
  EXPECT_EQ(GetFieldLengthOptoelectronic(MODE_ITEM, 4, &width), 0);
  EXPECT_EQ(width, 17);
  EXPECT_EQ(GetFieldTitleOptoelectronic(MODE_ITEM, title, 2, 4), 0);
  // Two title lines of 17 characters each, the column width, run together without a separator. A
  // change of width therefore means laying out the title again.
  EXPECT_STREQ(title, " # of characters     (DISPLAY)    ");
  EXPECT_EQ(GetFieldLengthOptoelectronic(MODE_RESULTS, 3, &width), 0);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(GetFieldTitleOptoelectronic(MODE_RESULTS, title, 1, 3), 0);
  EXPECT_STREQ(title, "  PI  t   ");

  // An LED display, JAN, with logic and 7 characters; theta 50 x P 0.1 over 25.
  Item it = Example();
  it.Choice(kOptStyle, kLedDisplay);
  it.Choice(kOptQuality, kJan);
  it.Choice(kOptCharacters, 7);
  // The rise is left void so that it has to come from theta x P = 50 x 0.1 = 5, which makes the
  // last cell 25 + 5 = 30.0.
  it.Both(kOptDeltaTjc, FLT_MAX);
  it.Both(kOptTheta, 50.0f);
  it.Both(kOptPower, 0.1f);
  const std::vector<std::string> want = {" LED DISPLAY (SEGMENT)             ", " JAN     ", " YES           ",
                                         " 7               ",                   "  50.0 ",   "  0.10000 ",
                                         "  25.0 ",                             "  30.0 "};
  testing::ExpectCells(kOptoelectronicWorkers, it, MODE_ITEM, want);
  // Writing the entered block alone is enough to change these cells, since the item view follows
  // what was entered.
  it.E()[kOptCharacters] = kByteNotApplicable;
  it.E()[kOptLogic] = 0;
  EXPECT_EQ(it.Cell(GetFieldOptoelectronic, MODE_ITEM, 4), " ---             ");
  EXPECT_EQ(it.Cell(GetFieldOptoelectronic, MODE_ITEM, 3), " ---           ");
  // The view ends at column 8. Asking for column 9 must yield no text, which shows as 127 fill
  // characters.
  EXPECT_EQ(it.Cell(GetFieldOptoelectronic, MODE_ITEM, 9), std::string(127, '#'));

  // The dual isolator of the model: 0.017 (below 0.05: the exponent form), 12, 3.839, 2.4.
  Item done = Example();
  done.Choice(kOptStyle, kDualPhototransistor);
  done.Environment(8);
  done.Choice(kOptQuality, kJan);
  done.Both(kOptDeltaTjc, 50.0f);
  ASSERT_EQ(CalcItemOptoelectronic(done.rec.data(), &done.msg), RC_DONE);
  // The calculation leaves its factors in the entered block, so they must be moved before the
  // results view can show them.
  done.MoveFactorsToResults();
  const std::vector<std::string> results = {" 1.7E-002 ", " 12.00 ", "    3.839 ", "  2.4 "};
  testing::ExpectCells(kOptoelectronicWorkers, done, MODE_RESULTS, results);
}

TEST(OptoelectronicFields, Table) {
  ASSERT_EQ(kOptoelectronicFields.count, 52);
  EXPECT_EQ(kOptoelectronicFields.fields[3].type, FT_LIST);
  EXPECT_EQ(kOptoelectronicFields.fields[4].type, FT_BYTE);
  EXPECT_EQ(kOptoelectronicFields.fields[8].offset, kOptPower);
  // Entries 9 to 48 advance one byte at a time, from offset 18 to 57. These are the same bytes
  // that LibraryFieldsAndUntouchedBytes expects the dialog to leave alone.
  EXPECT_EQ(kOptoelectronicFields.fields[9].offset, 18);
  EXPECT_EQ(kOptoelectronicFields.fields[48].offset, 57);
  EXPECT_EQ(kOptoelectronicFields.fields[49].type, FT_LIST);
  EXPECT_EQ(kOptoelectronicFields.fields[51].offset, 60);
}

class OptoelectronicDialog : public testing::ScriptedEdit {};

// The controls that depend on a Style. The script expects them closed at first, open once a Style
// is chosen and closed again on "---". IDC_TYPE is absent because it must stay usable throughout.
constexpr int kParameters[] = {IDC_OPT_CHARACTERS,     IDC_OPT_LOGIC,      IDC_OPT_QUALITY,
                               IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_THETA, IDC_JUNCTION_POWER,
                               IDC_LEAD_CONFIGURATION, IDC_DISTANCE};

// The Style handler; the check's warning keeps the dialog open until the count is mended.
TEST_F(OptoelectronicDialog, StyleHandlerAndWarning) {
  using framework::testing::Caption;
  using framework::testing::Count;
  using framework::testing::Entry;
  Record(15);
  ui_.Dialog(kOptoelectronicTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "OPTOELECTRONIC DEVICES  MIL-HDBK-217FN2");
        // Fifteen entries are "---" plus fourteen styles, so an entry's position equals its stored
        // value: 13 is the LED display here and in the record.
        EXPECT_EQ(Count(d, IDC_TYPE), 15);
        EXPECT_EQ(Entry(d, IDC_TYPE, 6), "SINGLE ISOLATOR PHOTOTRANSISTOR");
        EXPECT_EQ(Entry(d, IDC_TYPE, 13), "LED DISPLAY (SEGMENT)         ");
        EXPECT_EQ(Count(d, IDC_OPT_LOGIC), 3);
        EXPECT_EQ(Entry(d, IDC_OPT_LOGIC, 2), "YES");
        EXPECT_EQ(Entry(d, IDC_OPT_QUALITY, 5), "PLASTIC");
        ExpectEnabled(d, kParameters, false);
      })
      .Select(IDC_TYPE, 13)
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, testing::kNoTypeMessage)
      .Inspect([](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, 13)
      .Select(IDC_OPT_LOGIC, 2)
      .Type(IDC_OPT_CHARACTERS, "5")
      .Click(IDOK)
      .Answer(IDOK, kTooManyCharacters)
      .Type(IDC_OPT_CHARACTERS, "4")
      .Click(IDOK);
  // The steps above are only queued; they are played while Edit runs. OK is refused twice, first
  // without a Style and then for 5 characters with logic, and closes the dialog once the count is
  // 4.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_EQ(E()[kOptStyle], kLedDisplay);
  EXPECT_EQ(E()[kOptLogic], kYes);
  EXPECT_EQ(E()[kOptCharacters], 4);
  // Bytes 5 and 18 are not written by the dialog's own store, yet after a full edit both must hold
  // the marker.
  EXPECT_EQ(E()[5], kByteNotApplicable);
  EXPECT_EQ(E()[18], kByteNotApplicable);
}

TEST_F(OptoelectronicDialog, LibraryFieldsAndUntouchedBytes) {
  // The ranges include both ends, so {0, 0} is one byte. The first list is what a library part
  // brings, the second what the dialog must leave as it was.
  testing::ExpectLibraryFields(15, {{1, 4}, {10, 17}}, {{0, 0}, {5, 5}, {18, 57}, {59, 59}});
}

}  // namespace
}  // namespace zenpr20
