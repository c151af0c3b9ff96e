// 217E switches: the model worked by hand (each kind, the stress limits by load, the cycling
// factor), the contact-stress check, the view cells and the dialog's Type handler.
#include "plugins/mil217e-stress/switch.h"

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
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using framework::testing::Caption;
using framework::testing::Count;
using framework::testing::Enabled;
using zenpr20::testing::Item;

// These are the codes as stored in the record, and 0 stands for a field left unset. They double as
// the entry numbers of the dialog's lists: the Type list has ten entries, the unset one and the
// types up to 9.
constexpr std::uint8_t kPushSnap = 1, kToggleSnap = 3, kSensitiveWide = 5, kRotaryPower = 8, kThumbwheel = 9;
constexpr std::uint8_t kResistive = 1, kInductive = 2, kLamp = 3;
// The code is a position in the list, not a factor. The cases below give piC 1.5 for code 2 and 8
// for code 9.
constexpr std::uint8_t kDpst = 2, k6pdt = 9;
constexpr std::uint8_t kMil = 1, kEr = 2, kLowerQ = 3;
constexpr std::uint8_t kGB = 1, kNS = 7;

// One switch as a user would enter it. FLT_MAX marks a value as not given, which is why operating
// and rated default to it. Zero is a real entry with its own meaning: a rated current of 0 is
// refused by the check.
struct Part {
  std::uint8_t type, load, form, quality, contacts, env;
  float csr, cycles, operating = FLT_MAX, rated = FLT_MAX;
};

// Builds a family 8 record on a 0x5A filler, so a field that nobody set doesn't pass for a tidy
// zero. The current pair stays at FLT_MAX unless the part gives it, and the model cases then rest
// on csr alone.
Item Switch(const Part& p) {
  Item it(8, 0x5A);
  it.Environment(p.env);
  it.Choice(kSwType, p.type);
  it.Choice(kSwLoadType, p.load);
  it.Choice(kSwContactForm, p.form);
  it.Choice(kSwQuality, p.quality);
  it.Choice(kSwContacts, p.contacts);
  it.Both(kSwCsr, p.csr);
  it.Both(kSwCycles, p.cycles);
  it.Both(kSwOperating, p.operating);
  it.Both(kSwRated, p.rated);
  return it;
}

// Runs CalcItemSwitch on one table with two kinds of rows. A row with RC_DONE compares the
// message, the factors and the rate; a row with RC_MESSAGES compares the text and what the factors
// hold at the refusal.
TEST(Switch217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    std::int16_t result;
    // In a refused row these are the factors found before the model stopped. The row without a
    // type still expects piCyc 1 and piL 1.477844, since both are settled before the type is
    // looked at, while lambdaB, piC and lambdaP stay 0.
    float lambdaB, piCyc, piC, piL, lambdaP;
    std::string messages;
  };
  // lambdaP is the product of the factors that apply and the environment factor, which has no
  // column here. For the four-contact switch: 0.1018 x 20 x 21.37415 x 7.9 = 343.79. A piC of 0
  // means that the type has no such factor, so it is left out of the product.
  const Case cases[] = {
      // piL = 2.718^((0.5 / 0.8)^2) = 1.477844; DPST 1.5; ER counts as MIL-SPEC.
      {"snap toggle, ER", {kToggleSnap, kResistive, kDpst, kEr, 0, kGB, 0.5f, 0.5f}, RC_DONE, 0.00045f, 1.0f, 1.5f,
       1.477844f, 0.000997545f, ""},
      {"snap toggle, LOWER", {kToggleSnap, kResistive, kDpst, kLowerQ, 0, kGB, 0.5f, 0.5f}, RC_DONE, 0.034f, 1.0f, 1.5f,
       1.477844f, 0.0753701f, ""},
      // 0.1 + 0.5 x 4 x 0.0009 = 0.1018; inductive 0.7 passes: piL = 2.718^((0.7 / 0.4)^2) = 21.37415;
      // 20 cycles; NS 7.9; no piC.
      {"sensitive > 0.002 inch, 4 contacts", {kSensitiveWide, kInductive, 0, kMil, 4, kNS, 0.7f, 20}, RC_DONE, 0.1018f,
       20.0f, 0.0f, 21.37415f, 343.7905f, ""},
      {"inductive at 0.71", {kSensitiveWide, kInductive, 0, kMil, 4, kNS, 0.71f, 20}, RC_MESSAGES, 0, 0, 0, 0, 0,
       " switch overstress\n"},
      {"resistive at 1.0 passes", {kPushSnap, kResistive, kDpst, kMil, 0, kGB, 1.0f, 1}, RC_DONE, 0.00045f, 1.0f, 1.5f,
       4.769960f, 0.00321972f, ""},
      {"no CSR reads as overstress", {kPushSnap, kResistive, kDpst, kMil, 0, kGB, FLT_MAX, 1}, RC_MESSAGES, 0, 0, 0, 0, 0,
       " switch overstress\n"},
      // (-10 / 0.8)^2 = 156 would make piL 2.718^156, past any float.
      {"CSR -10", {kPushSnap, kResistive, kDpst, kMil, 0, kGB, -10, 1}, RC_MESSAGES, 0, 0, 0, 0, 0, " CSR out of range\n"},
      // 0 contacts: lambda_b1 alone; lamp at 0.4: piL = 2.718^4 = 54.57551.
      {"rotary medium power, 0 contacts", {kRotaryPower, kLamp, 0, kMil, 0, kGB, 0.4f, 1}, RC_DONE, 0.0067f, 1.0f, 0.0f,
       54.57551f, 0.365656f, ""},
      // 0.0067 + 3 x 0.062; piL = 2.718^((0.2 / 0.8)^2); piC shows 0.
      {"thumbwheel, 3 contacts", {kThumbwheel, kResistive, k6pdt, kMil, 3, kGB, 0.2f, 1}, RC_DONE, 0.1927f, 1.0f, 0.0f,
       1.064488f, 0.2051268f, ""},
      // 6PDT multiplies by 8: 0.0027 x 8 x 2.718^((0.3 / 0.8)^2).
      {"nonsnap pushbutton, 6PDT", {2, kResistive, k6pdt, kMil, 0, kGB, 0.3f, 1}, RC_DONE, 0.0027f, 1.0f, 8.0f, 1.150976f,
       0.0248611f, ""},
      {"no cycles", {kPushSnap, kResistive, kDpst, kMil, 0, kGB, 0.5f, FLT_MAX}, RC_MESSAGES, 0, 0, 0, 0, 0,
       " Cycles/Hours not defined\n"},
      {"no type", {0, kResistive, kDpst, kMil, 0, kGB, 0.5f, 1}, RC_MESSAGES, 0, 1.0f, 0, 1.477844f, 0, " wrong type\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Switch(c.part);
    if (c.result == RC_MESSAGES) {
      // The second number in a braces group is the expected value, the third its tolerance.
      // Factors that come out of a power get 1e-5, the ones picked from a table or taken over get
      // kUlps.
      zenpr20::testing::ExpectRefusedAt(CalcItemSwitch, it, c.messages.c_str(), kSwFactorBytes,
                                        {{kSwLambdaB, c.lambdaB, 1e-5f},
                                         {kSwPiCyc, c.piCyc, zenpr20::testing::kUlps},
                                         {kSwPiC, c.piC, zenpr20::testing::kUlps},
                                         {kSwPiL, c.piL, 1e-5f},
                                         {kSwLambdaP, c.lambdaP, 1e-5f}});
      continue;
    }
    // A rate that no case expects, so the comparison at the end of the loop fails if the
    // calculation leaves the record's rate unwritten.
    it.Rate(-1.0f);
    ASSERT_EQ(CalcItemSwitch(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), c.messages);
    // The tolerance scales with the expected value, because lambdaB runs from 0.00045 to 0.1927
    // and one absolute tolerance would be too loose for the small ones.
    EXPECT_NEAR(it.F(kSwLambdaB), c.lambdaB, c.lambdaB * 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kSwPiCyc), c.piCyc);
    EXPECT_FLOAT_EQ(it.F(kSwPiC), c.piC);
    EXPECT_NEAR(it.F(kSwPiL), c.piL, c.piL * 1e-5f);
    EXPECT_NEAR(it.F(kSwLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // Compared exactly: the record's failure rate must be the same float as the lambdaP factor,
    // not a second rounding of it.
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemFailureRate), it.F(kSwLambdaP));
  }
  // Where the kinds show their rates: a rotary switch's lambda_b1 at 8, its lambda_b2 at 24.
  Item rotary = Switch({kRotaryPower, kLamp, 0, kLowerQ, 2, kGB, 0.1f, 1});
  // LOWER quality with 2 contacts: 0.1 + 2 x 0.06 = 0.22. The lamp load at 0.1 stays far below its
  // stress limit, so the model runs to the end.
  ASSERT_EQ(CalcItemSwitch(rotary.rec.data(), &rotary.msg), RC_DONE);
  EXPECT_FLOAT_EQ(rotary.F(kSwLambdaB1), 0.1f);
  EXPECT_FLOAT_EQ(rotary.F(kSwRotaryPowerB2), 0.06f);
  EXPECT_FLOAT_EQ(rotary.F(kSwLambdaB), 0.22f);
}

// CheckItemSwitch fills in the stress ratio when the user gave none: operating over rated current,
// 0.5 / 2 = 0.25. An entered ratio is kept as it is and only held against 1.
TEST(Switch217E, CheckDerivesTheStressRatio) {
  struct Case {
    const char* name;
    Part part;
    float resolvedRated, resolvedOperating;  // the library's, in the resolved block only
    std::int16_t result;
    float csr;
    std::string messages;
  };
  const Case cases[] = {
      {"from the entered currents", {kPushSnap, kResistive, kDpst, kMil, 0, kGB, FLT_MAX, 1, 0.5f, 2.0f}, FLT_MAX, FLT_MAX,
       RC_DONE, 0.25f, ""},
      {"from the resolved ones", {kPushSnap, kResistive, kDpst, kMil, 0, kGB, FLT_MAX, 1}, 4.0f, 1.0f, RC_DONE, 0.25f, ""},
      {"rated 0", {kPushSnap, kResistive, kDpst, kMil, 0, kGB, FLT_MAX, 1, 0.5f, 0.0f}, FLT_MAX, FLT_MAX, RC_MESSAGES,
       FLT_MAX, " Rated current = 0\n"},
      {"entered ratio above 1", {kPushSnap, kResistive, kDpst, kMil, 0, kGB, 1.2f, 1}, FLT_MAX, FLT_MAX, RC_MESSAGES, 1.2f,
       " Contact current stress > 1.0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Switch(c.part);
    // The rated current alone decides whether the library pair is written, so a row that wants it
    // has to give both values.
    if (c.resolvedRated != FLT_MAX) {
      bytes::put_f32(it.R(), kSwRated, c.resolvedRated);
      bytes::put_f32(it.R(), kSwOperating, c.resolvedOperating);
    }
    // The check takes the message pointer first and the record second, the other way round from
    // CalcItemSwitch.
    EXPECT_EQ(CheckItemSwitch(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
    // The ratio is read from the resolved block. When the check refuses, the value that was there
    // must remain: FLT_MAX with rated 0, and 1.2 for the ratio that was too high.
    EXPECT_EQ(it.Rf(kSwCsr), c.csr);
  }
}

TEST(Switch217E, ViewCells) {
  // No CSR is given, so column 7 has to work the ratio out from the two currents. Contact form 0
  // is unset and shows as dashes in column 3.
  Item it = Switch({kSensitiveWide, kInductive, 0, kMil, 4, kGB, FLT_MAX, 20, 0.5f, 2.0f});
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 1), " Sensitive With Act ");
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 2), " Inductive ");
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 3), " ---     ");
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 5), " 4        ");
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 6), " 20.000 ");
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 7), " 0.3 ");  // 0.5 / 2 in 3 characters, rounded half up
  // With a rated current of 0 there is no ratio to form, and the cell shows dashes instead of the
  // result of a division by zero.
  bytes::put_f32(it.E(), kSwRated, 0.0f);
  EXPECT_EQ(it.Cell(GetFieldSwitch, MODE_ITEM, 7), " --- ");
  std::int16_t count = 0, columns[8] = {};
  ASSERT_EQ(GetViewFieldsSwitch(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(count, 5);
  // The array holds column numbers in display order, so the third column shown in the results view
  // is column 5.
  EXPECT_EQ(columns[2], 5);
}

TEST(Switch217E, DialogTypeEnablesTheParameters) {
  std::array<std::uint8_t, kEditRecordSize> rec{};
  // Class and family are stored twice, in the item part and in the description part of the edit
  // record, and the test sets both alike.
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 8;
  ui::ScriptedUi ui;
  // The script is laid down first and played when EditItem opens the dialog. Going back to entry 0
  // raises the message about the Type and greys the fields again.
  ui.Dialog(kSwitchTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "SWITCHES  MIL-HDBK-217EN1");
        EXPECT_EQ(Count(d, IDC_TYPE), 10);
        EXPECT_FALSE(Enabled(d, IDC_SW_CSR));
      })
      .Select(IDC_TYPE, kThumbwheel)
      .Inspect([&](HWND d) { EXPECT_TRUE(Enabled(d, IDC_SW_CSR) && Enabled(d, IDC_SW_CONTACTS)); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { EXPECT_FALSE(Enabled(d, IDC_SW_RATED)); })
      .Click(IDCANCEL);
  // The script ends with Cancel, so EditItem must return IDCANCEL. A step of the script that went
  // wrong shows up in Failures on the next line.
  EXPECT_EQ(EditItem(FindFamilyDialog(8), 0, MODE_BLOCK, 1, "", rec.data()), IDCANCEL);
  EXPECT_EQ(ui.Failures(), "");
}

}  // namespace
}  // namespace zenpr06
