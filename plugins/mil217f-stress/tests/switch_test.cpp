// Switches: the model against MIL-HDBK-217F 14.1 worked by hand, the refusals, the derived
// contact stress, the view cells and the dialog.
#include "plugins/mil217f-stress/switch.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/family_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::testing;
using namespace zenpr20::testing;

// Stored (1-based) choices.
constexpr std::uint8_t kDip = 2, kLimit = 3, kPushbutton = 7, kRocker = 9, kRotary = 10, kThermal = 12, kToggle = 14;
// The load type sets both the divisor of the stress ratio in piL (0.8, 0.4 and 0.2 in this order)
// and the highest ratio the model accepts.
constexpr std::uint8_t kResistive = 1, kInductive = 2, kLamp = 3;
// These are also the positions in the dialog's list, where the dialog test selects entry 6 to get
// kDpdt. 0 means that no form was chosen.
constexpr std::uint8_t kSpst = 1, kDpdt = 6, k6pdt = 9;
constexpr std::uint8_t kMilSpec = 1, kLower = 2;

// Builds a family 8 item from its four list choices and the contact stress ratio. Both currents
// stay at FLT_MAX, the mark for "not given", so the ratio passed in is the one the model works
// with; environment 1 is GB.
Item Switch(std::uint8_t type, std::uint8_t load, std::uint8_t form, std::uint8_t quality, float csr,
            std::uint8_t env = 1) {
  Item it(8);
  it.Environment(env);
  it.Choice(kSwType, type);
  it.Choice(kSwLoadType, load);
  it.Choice(kSwContactForm, form);
  it.Choice(kSwQuality, quality);
  // Both writes the entered and the resolved block alike. A test that needs the two to differ
  // overwrites one of them afterwards, as the contact stress test does.
  it.Both(kSwCsr, csr);
  it.Both(kSwOperating, FLT_MAX);
  it.Both(kSwRated, FLT_MAX);
  return it;
}

TEST(Switch, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    float lambdaB, piE, piQ, piC, piL, lambdaP;
  };
  // CL and LOWER would give piE 1200 and piQ 2. The substrate flag holds both at 1, which leaves
  // 4.3 x 4.770733 = 20.51415, with piL = exp((1.0 / 0.8)^2).
  Item onSubstrate = Switch(kLimit, kResistive, kSpst, kLower, 1.0f, 27);
  onSubstrate.OnSubstrate();
  // Not const, because the calculation writes its factors and rate into the item of the row. The
  // rate is the product of the five factors: for the rotary switch 0.11 x 29 x 2 x 1 x 4.770733 =
  // 30.43728.
  Case cases[] = {
      // piC = 4^0.33 = 1.580083; piL = exp((0.5 / 0.8)^2) = exp(0.390625) = 1.477904.
      {"toggle DPDT, GB", Switch(kToggle, kResistive, kDpdt, kMilSpec, 0.5f), 0.1f, 1.0f, 1.0f, 1.580083f, 1.477904f,
       0.2335211f},
      // Rotary: piC = 1 whatever the form (none given); piL = exp((0.5 / 0.4)^2) = 4.770733; NU 29.
      {"rotary, inductive, lower, NU", Switch(kRotary, kInductive, 0, kLower, 0.5f, 8), 0.11f, 29.0f, 2.0f, 1.0f,
       4.770733f, 30.43728f},
      // A lamp at exactly 0.4: piL = exp(2^2) = 54.59815; 6PDT: 12^0.33 = 2.270543; CL 1200.
      {"pushbutton 6PDT, lamp at 0.4, CL", Switch(kPushbutton, kLamp, k6pdt, kMilSpec, 0.4f, 27), 0.1f, 1200.0f, 1.0f,
       2.270543f, 54.59815f, 14876.10f},
      // On a substrate: piE = piQ = 1 in CL with quality LOWER; CSR exactly 1.0 is allowed.
      {"limit switch on a substrate", onSubstrate, 4.3f, 1.0f, 1.0f, 1.0f, 4.770733f, 20.51415f},
      // DIP, ARW 46, lower: piL = exp((0.25 / 0.8)^2) = 1.102584.
      {"DIP switch, ARW", Switch(kDip, kResistive, kSpst, kLower, 0.25f, 11), 0.00012f, 46.0f, 2.0f, 1.0f, 1.102584f,
       0.01217252f},
      // MIL-HDBK-217F N2, 14.1: rocker 0.023 and thermal 0.031; piL 1.477904 as for the toggle.
      // 0.023 x 1.477904 = 0.03399179; thermal, GF 3, lower 2: 0.031 x 3 x 2 x 1.477904 = 0.2748901.
      {"rocker, GB", Switch(kRocker, kResistive, 0, kMilSpec, 0.5f), 0.023f, 1.0f, 1.0f, 1.0f, 1.477904f, 0.03399179f},
      {"thermal, lower, GF", Switch(kThermal, kResistive, 0, kLower, 0.5f, 3), 0.031f, 3.0f, 2.0f, 1.0f, 1.477904f,
       0.2748901f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    ASSERT_EQ(CalcItemSwitch(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_FLOAT_EQ(it.F(kSwLambdaB), c.lambdaB);
    EXPECT_FLOAT_EQ(it.F(kSwPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kSwPiQ), c.piQ);
    // piC and piL come from a power and an exponential and are compared with values rounded to
    // seven digits, so the tolerance is relative. lambdaP multiplies those roundings and gets ten
    // times as much.
    EXPECT_NEAR(it.F(kSwPiC), c.piC, c.piC * 1e-6f);
    EXPECT_NEAR(it.F(kSwPiL), c.piL, c.piL * 1e-6f);
    EXPECT_NEAR(it.F(kSwLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    EXPECT_EQ(it.Rate(), it.F(kSwLambdaP));
  }
}

// Overstress by load type, and (mends) unset choices and an unbounded ratio refused before any
// table use: result 1, +68 untouched, the factor fields cleared.
TEST(Switch, Refusals) {
  struct Case {
    const char* name;
    std::uint8_t type, load, form, env;
    float csr;
    const char* message;
  };
  // The ratios lie just past the limits: 1.01 for a resistive load, where exactly 1.0 still
  // computes, and 0.5 for a lamp, where 0.4 does. An unset ratio is FLT_MAX and so counts as
  // overstress. -30 lies below the limits but is refused as well: (-30 / 0.8)^2 = 1406.25, and exp
  // of that overflows. Type 15 is the first number past the list, which ends at 14 with the
  // toggle.
  const Case cases[] = {
      {"lamp at 0.5", kToggle, kLamp, kDpdt, 1, 0.5f, " switch overstress\n"},
      {"inductive at 0.71", kRotary, kInductive, kDpdt, 1, 0.71f, " switch overstress\n"},
      {"resistive at 1.01", kRotary, kResistive, kDpdt, 1, 1.01f, " switch overstress\n"},
      {"CSR ---", kRotary, kResistive, kDpdt, 1, FLT_MAX, " switch overstress\n"},
      {"CSR far below 0", kRotary, kResistive, kDpdt, 1, -30.0f, " switch overstress\n"},
      {"type ---", 0, kResistive, kDpdt, 1, 0.5f, " Type of switch not defined\n"},
      {"type beyond the list", 15, kResistive, kDpdt, 1, 0.5f, " Type of switch not defined\n"},
      {"load ---", kRotary, 0, kDpdt, 1, 0.5f, " Load Type not defined\n"},
      {"toggle without a contact form", kToggle, kResistive, 0, 1, 0.5f, " Contact form not defined\n"},
      {"environment 0", kRotary, kResistive, kDpdt, 0, 0.5f, " Illegal environment code 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The quality is MIL-SPEC throughout, so a refusal comes from the one input its row spoils.
    // kSwFactorBytes is the length of the factor fields that must read as cleared.
    ExpectRefused(kSwitchWorkers, Switch(c.type, c.load, c.form, kMilSpec, c.csr, c.env), c.message, kSwFactorBytes);
  }
}

TEST(Switch, CheckDerivesTheContactStress) {
  struct Case {
    const char* name;
    float csr, operating, rated, resolvedBefore;
    const char* messages;
    float resolvedAfter;
  };
  // A ratio is derived as operating / rated only when none was entered: 2 / 4 = 0.5. In the fourth
  // row 5 / 4 would be 1.25, yet the entered 0.7 stays. A derived ratio above 1 is still stored,
  // along with its message, while a rated current of 0 is reported without dividing and leaves the
  // ratio unset.
  const Case cases[] = {
      {"derived", FLT_MAX, 2.0f, 4.0f, FLT_MAX, "", 0.5f},
      {"rated current 0", FLT_MAX, 1.0f, 0.0f, FLT_MAX, " Rated current = 0\n", FLT_MAX},
      {"derived above 1", FLT_MAX, 5.0f, 4.0f, FLT_MAX, " Contact current stress > 1.0\n", 1.25f},
      {"entered ratio stays", 0.7f, 5.0f, 4.0f, 0.7f, "", 0.7f},
      {"resolved ratio above 1", 1.5f, FLT_MAX, FLT_MAX, 1.5f, " Contact current stress > 1.0\n", 1.5f},
      {"nothing to derive", FLT_MAX, FLT_MAX, 4.0f, FLT_MAX, "", FLT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Switch(kRotary, kResistive, kDpdt, kMilSpec, c.csr);
    bytes::put_f32(it.R(), kSwCsr, c.resolvedBefore);
    // The currents go into the entered block only; their resolved copies keep FLT_MAX. The check
    // must therefore take them from the entered block to arrive at 0.5.
    bytes::put_f32(it.E(), kSwOperating, c.operating);
    bytes::put_f32(it.E(), kSwRated, c.rated);
    // The expected record is copied before the check runs and patched in one place, so a stray
    // write anywhere else in the record makes the comparison fail.
    auto want = it.rec;
    bytes::put_f32(want.data() + kItemResolved, kSwCsr, c.resolvedAfter);
    // An empty message string means the row expects RC_DONE; with text in it the row expects
    // RC_MESSAGES.
    EXPECT_EQ(CheckItemSwitch(&it.msg, it.rec.data()), *c.messages ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, want);  // only the resolved ratio may change
  }
}

TEST(Switch, Columns) {
  std::int16_t count = 0, columns[8] = {};
  EXPECT_EQ(GetViewFieldsSwitch(MODE_GLOBAL, &count, columns), 0);
  // Only the first count entries are compared, because the array is larger than the list and is
  // reused for the next view. The ratio, column 5, stands third here, ahead of form and quality.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 5, 3, 4}));
  EXPECT_EQ(GetViewFieldsSwitch(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 5, 4, 3}));

  std::int16_t width = -1;
  char title[64];
  EXPECT_EQ(GetFieldLengthSwitch(MODE_ITEM, 3, &width), 0);
  EXPECT_EQ(width, 9);
  EXPECT_EQ(GetFieldTitleSwitch(MODE_ITEM, title, 2, 3), 0);
  // Two title lines of the column's width are joined without a separator: 2 x 9 = 18 characters.
  EXPECT_STREQ(title, " Contact  form    ");
  EXPECT_EQ(GetFieldLengthSwitch(MODE_RESULTS, 5, &width), 0);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(GetFieldTitleSwitch(MODE_RESULTS, title, 1, 3), 0);
  EXPECT_STREQ(title, " PI q ");

  // No ratio is given, so the cell of column 5 has to work it out from the currents, 2 / 4 = 0.5,
  // without the check having run. With a rated current of 0 it shows "---" instead of dividing.
  Item it = Switch(kToggle, kInductive, kDpdt, kLower, FLT_MAX);
  it.Both(kSwOperating, 2.0f);
  it.Both(kSwRated, 4.0f);
  const std::vector<std::string> row = {" Toggle             ", " Inductive ", " DPDT    ", " LOWER ", " 0.5 "};
  for (std::int16_t col = 1; col <= 5; ++col) EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, col), row[col - 1u]) << col;
  it.Both(kSwRated, 0.0f);
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 5), " --- ");
  it.Choice(kSwType, 0);
  // 4 lies one past the lamp, the last load type, and is shown like an unset choice.
  it.Choice(kSwLoadType, 4);
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 1), " ---                ");
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 2), " ---       ");

  Item sw = Switch(kToggle, kResistive, kDpdt, kMilSpec, 0.5f);
  ASSERT_EQ(CalcItemSwitch(sw.rec.data(), &sw.msg), RC_DONE);
  sw.MoveFactorsToResults();
  const std::vector<std::string> results = {"    0.100 ", "  1.000 ", "  1.0 ", " 1.58 ", "  1.48 "};
  for (std::int16_t col = 1; col <= 5; ++col)
    EXPECT_EQ(sw.Cell(GetFieldSwitch, MODE_RESULTS, col), results[col - 1u]) << col;
  // There is no sixth result column; the cell is then filled with '#' over its whole length of
  // 127.
  EXPECT_EQ(sw.Cell(GetFieldSwitch, MODE_RESULTS, 6), std::string(127, '#'));
}

// Adds nothing to the base fixture, which supplies the script, the record and the run; the class
// gives these tests a suite name of their own.
class SwitchDialog : public ScriptedEdit {};

// A new switch: the template's lists; nothing but the Type until one is chosen; "---" asks for
// it again; OK checks the block and stores it.
TEST_F(SwitchDialog, WaitsForItsTypeAndStoresTheBlock) {
  // The controls that stay disabled until a Type is chosen and are disabled again when it is
  // withdrawn.
  constexpr int kParameters[] = {IDC_CONTACT_FORM, IDC_LOAD_TYPE, IDC_SW_QUALITY, IDC_I_OPER, IDC_I_RATE, IDC_CSR};
  Record(8);
  // This only queues the steps; they run in this order once Edit opens the dialog below. The
  // lambdas refer to locals of this test, which are still alive then.
  ui_.Dialog(kSwitchTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "SWITCHES  MIL-HDBK-217FN2");
        EXPECT_EQ(Count(d, IDC_TYPE), 15);
        EXPECT_EQ(Entry(d, IDC_TYPE, 5), "Microwave (Wavequide)");
        EXPECT_EQ(Entry(d, IDC_TYPE, 14), "Toggle");
        EXPECT_EQ(Count(d, IDC_CONTACT_FORM), 10);
        EXPECT_EQ(Entry(d, IDC_CONTACT_FORM, 3), "SPDT");
        EXPECT_EQ(Entry(d, IDC_LOAD_TYPE, 3), "Lamp");
        EXPECT_EQ(Entry(d, IDC_SW_QUALITY, 2), "LOWER");
        EXPECT_EQ(Text(d, IDC_CSR), "---");
        ExpectEnabled(d, kParameters, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, 14)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, kNoTypeMessage)
      .Inspect([&](HWND d) { ExpectEnabled(d, kParameters, false); })
      .Select(IDC_TYPE, 14)
      .Select(IDC_CONTACT_FORM, 6)
      .Select(IDC_LOAD_TYPE, 2)
      .Select(IDC_SW_QUALITY, 1)
      .Type(IDC_I_OPER, "5")
      .Type(IDC_I_RATE, "4")
      .Click(IDOK)
      .Answer(IDOK, " Contact current stress > 1.0\n")
      .Type(IDC_I_OPER, "2")
      .Click(IDOK);
  // The first OK meets 5 / 4 = 1.25, brings up the stress message and leaves the dialog open.
  // After the operating current is changed to 2 the ratio is 0.5, and the second OK closes it.
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  // One box for the withdrawn Type and one for the stress; the second OK must not add a third.
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[0].caption, kPluginCaption);
  EXPECT_EQ(MessageBoxLog()[1].caption, kPluginCaption);
  const std::uint8_t lists[] = {kToggle, kInductive, kDpdt, kMilSpec};
  // The four list bytes lie next to each other in the order type, load, form, quality, which is
  // not the order in which the script picks them.
  EXPECT_EQ(0, std::memcmp(E() + kSwType, lists, sizeof lists));
  EXPECT_EQ(Ef(kSwOperating), 2.0f);
  EXPECT_EQ(Ef(kSwRated), 4.0f);
  EXPECT_EQ(Ef(kSwCsr), FLT_MAX);  // the derived ratio goes to the resolved block only
}

TEST_F(SwitchDialog, LibraryFields) {
  ExpectLibraryFields(8, {{1, 1}, {3, 4}, {10, 13}}, {{0, 0}, {5, 5}, {14, 17}, {22, 63}});
}

TEST(Switch, FieldTable) {
  // The dialog's field table has ten entries, and the last one, index 9, has to describe the
  // stress ratio as a float at its offset in the block.
  ASSERT_EQ(kSwitchFields.count, 10);
  EXPECT_EQ(kSwitchFields.fields[5].type, FT_BYTE);
  EXPECT_EQ(kSwitchFields.fields[9].type, FT_FLOAT);
  EXPECT_EQ(kSwitchFields.fields[9].offset, kSwCsr);
}

}  // namespace
}  // namespace zenpr20
