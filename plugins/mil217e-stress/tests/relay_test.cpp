// 217E relays: the mechanical model worked by hand with its stress and temperature limits and
// cycling rules, the solid-state and time-delay kinds, the check, the view cells and the dialog.
#include "plugins/mil217e-stress/relay.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <cstring>
#include <tuple>
#include <utility>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using framework::testing::Caption;
using framework::testing::Entry;
using zenpr20::testing::Item;
using zenpr20::kRlyContactForm;
using zenpr20::kRlyCsr;
using zenpr20::kRlyCycles;
using zenpr20::kRlyLoadType;
using zenpr20::kRlyOperating;
using zenpr20::kRlyQuality;
using zenpr20::kRlyRated;
using zenpr20::kRlyTempRating;
using zenpr20::kRlyType;

// Tests the relay family over its three ways of reaching a rate: mechanical relays multiply a
// chain of factors, solid-state relays use a short product, and solid-state time-delay relays add
// two parts. Relay builds a record from a Part, and the tests run the calculation or the check on
// it and read factors, messages and view cells back. Refused items go through a shared helper that
// takes the expected message and factor values, accepted ones are compared field by field. The
// last test covers the view cells and then runs the dialog through EditItem with a scripted user.
constexpr std::uint8_t kDryArmature = 1, kDryReed = 2, kElectronicTd = 22, kSolid = 38, kHybridTd = 39, kSolidTd = 40;
constexpr std::uint8_t kResistive = 1, kInductive = 2;
constexpr std::uint8_t kR = 1, kNonEr = 7, kLower = 9;
constexpr std::uint8_t kGB = 1, kNS = 7, kCL = 27;

// Rows fill this by position, so the order of the members must not change without changing every
// brace list below.
struct Part {
  std::uint8_t type, load, form, rating, quality, env;
  float t, csr, cycles;
};

// Operating and rated current are left at FLT_MAX, the mark for a value not given, so the stress
// ratio comes from p.csr alone. A test that wants the ratio derived must set both currents itself.
Item Relay(const Part& p) {
  Item it(9, 0x5A);
  it.Environment(p.env);
  it.Temperature(p.t);
  it.Choice(kRlyType, p.type);
  it.Choice(kRlyLoadType, p.load);
  it.Choice(kRlyContactForm, p.form);
  it.Choice(kRlyTempRating, p.rating);
  it.Choice(kRlyQuality, p.quality);
  it.Both(kRlyCsr, p.csr);
  it.Both(kRlyCycles, p.cycles);
  it.Both(kRlyOperating, FLT_MAX);
  it.Both(kRlyRated, FLT_MAX);
  return it;
}

TEST(Relay217E, MechanicalModelWorkedByHand) {
  // The result member picks the branch in the loop: RC_MESSAGES rows expect a refusal and carry
  // zeros for the factors, the others expect a full set of factors.
  struct Case {
    const char* name;
    Part part;
    std::int16_t result;
    float piL, lambdaBT, piE, piQ, piF, piCyc, piC, lambdaP;
    std::string messages;
  };
  // lambdaP is the product of all the factors: in the first row 1.477844 x 0.00650145 x 1 x 0.1 x
  // 4 x 2 x 1 = 0.0076865. Rows also sit on both sides of the limits: inductive stress passes at
  // 0.7 and is refused at 0.71, and the 85 C class gives no temperature message at 85 but does at
  // 86. Stress and temperature messages add up in one refusal, in that order.
  const Case cases[] = {
      // piL = 2.718^((0.5 / 0.8)^2) = 1.477844; lambda_bT = 0.00555 x 2.718^((313 / 352)^15.7) =
      // 0.00650145; R 0.1, piF 4, 20 cycles: 2.0, SPST 1.0.
      {"dry armature, 85 C class at 40 C", {kDryArmature, kResistive, 1, 1, kR, kGB, 40, 0.5f, 20}, RC_DONE, 1.477844f,
       0.00650145f, 1.0f, 0.1f, 4.0f, 2.0f, 1.0f, 0.0076865f, ""},
      // NON_ER: the second rows; inductive 0.7: piL = 2.718^((0.7 / 0.4)^2) = 21.37415; 125 C class
      // at 100: 0.0054 x 2.718^((373 / 377)^10.4) = 0.0132144; NS 24.0, piQ 3.0, piF 18, DPST 1.5;
      // 1000.5 cycles: (10.005)^2 = 100.1000.
      {"NON_ER dry reed at 1000.5 cycles", {kDryReed, kInductive, 2, 2, kNonEr, kNS, 100, 0.7f, 1000.5f}, RC_DONE,
       21.37415f, 0.0132144f, 24.0f, 3.0f, 18.0f, 100.1000f, 1.5f, 54962.35f, ""},
      // No mechanical piE in CL, no NON_ER piF for Types 19 and 20: refused, not a rate of 0.
      {"CL", {kDryArmature, kResistive, 1, 1, kR, kCL, 40, 0.5f, 20}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       "This type not used in this environment\n"},
      {"NON_ER Type 19", {19, kResistive, 1, 1, kNonEr, kGB, 40, 0.5f, 20}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       "This type not used in this environment\n"},
      {"NON_ER Type 20", {20, kResistive, 1, 1, kNonEr, kGB, 40, 0.5f, 20}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       "This type not used in this environment\n"},
      // Type 19 of another quality takes the first row's piF 25: 1.477844 x 0.00650145 x 0.1 x 25 x 2.0.
      {"Type 19 of quality R", {19, kResistive, 1, 1, kR, kGB, 40, 0.5f, 20}, RC_DONE, 1.477844f, 0.00650145f, 1.0f,
       0.1f, 25.0f, 2.0f, 1.0f, 0.0480406f, ""},
      // (-10 / 0.8)^2 = 156 would make piL 2.718^156, past any float.
      {"CSR -10", {kDryArmature, kResistive, 1, 1, kR, kGB, 40, -10, 20}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       " CSR out of range\n"},
      {"item at -300 C", {kDryArmature, kResistive, 1, 1, kR, kGB, -300, 0.5f, 20}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       " Temp out of range\n"},
      // NON_ER at 1e30 cycles: piCyc (1e28)^2 is past any float.
      {"NON_ER at 1e30 cycles", {kDryArmature, kResistive, 1, 1, kNonEr, kGB, 40, 0.5f, 1e30f}, RC_MESSAGES, 0, 0, 0, 0,
       0, 0, 0, 0, " Cycles/Hours out of range\n"},
      {"stress 1.01 and 86 C", {kDryArmature, kResistive, 1, 1, kR, kGB, 86, 1.01f, 20}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       " stress may not exceed 1 \n temperature overstress \n"},
      {"inductive at 0.71", {kDryArmature, kInductive, 1, 1, kR, kGB, 85, 0.71f, 20}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       " overstress for this load type \n"},
      {"no CSR", {kDryArmature, kResistive, 1, 1, kR, kGB, 40, FLT_MAX, 20}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0, 0,
       " stress may not exceed 1 \n"},
      {"LOWER has no mechanical piQ", {kDryArmature, kResistive, 1, 1, kLower, kGB, 40, 0.5f, 20}, RC_MESSAGES, 0, 0, 0, 0,
       0, 0, 0, 0, " Quality not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Relay(c.part);
    // Each entry passed on is an offset, the value expected there and a tolerance; the values are
    // the row's zeros, so a refused item is not expected to show a partly worked model.
    if (c.result == RC_MESSAGES) {
      zenpr20::testing::ExpectRefusedAt(CalcItemRelay, it, c.messages.c_str(), kRlyFactorBytes,
                                        {{kRlyPiL, c.piL, 1e-5f},
                                         {kRlyLambdaBT, c.lambdaBT, 1e-5f},
                                         {kRlyPiE, c.piE, zenpr20::testing::kUlps},
                                         {kRlyPiQ, c.piQ, zenpr20::testing::kUlps},
                                         {kRlyPiF, c.piF, zenpr20::testing::kUlps},
                                         {kRlyPiCyc, c.piCyc, 1e-6f},
                                         {kRlyPiC, c.piC, zenpr20::testing::kUlps},
                                         {kRlyLambdaP, c.lambdaP, 1e-5f}});
      continue;
    }
    // No row expects a negative rate, so starting from -1 makes sure that the rate compared at the
    // end was written by this calculation.
    it.Rate(-1.0f);
    ASSERT_EQ(CalcItemRelay(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), c.messages);
    // The exponential factors get a relative tolerance because their hand-worked values are
    // rounded to six or seven digits. Factors taken straight from a table are compared with
    // EXPECT_FLOAT_EQ.
    EXPECT_NEAR(it.F(kRlyPiL), c.piL, c.piL * 1e-5f);
    EXPECT_NEAR(it.F(kRlyLambdaBT), c.lambdaBT, c.lambdaBT * 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kRlyPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kRlyPiQ), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kRlyPiF), c.piF);
    EXPECT_NEAR(it.F(kRlyPiCyc), c.piCyc, c.piCyc * 1e-6f);
    EXPECT_FLOAT_EQ(it.F(kRlyPiC), c.piC);
    EXPECT_NEAR(it.F(kRlyLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // The item's own failure rate must equal the last factor exactly, since it is the same number
    // stored twice.
    EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemFailureRate), it.F(kRlyLambdaP));
  }
}

TEST(Relay217E, CyclingAndTheOtherKinds) {
  // NON_ER: 1.0 below 10, n / 10 up to 1000; the others: n / 10 from 1, else 0.1.
  for (const auto& [quality, cycles, piCyc] :
       {std::tuple{kNonEr, 9.9f, 1.0f}, std::tuple{kNonEr, 10.0f, 1.0f}, std::tuple{kNonEr, 1000.0f, 100.0f},
        std::tuple{kR, 0.5f, 0.1f}, std::tuple{kR, 1.0f, 0.1f}}) {
    // The values sit at the joints of the rules. NON_ER at 9.9 would give 0.99 by n / 10 but is
    // held at 1.0; at 10 the two rules meet. At 1000 cycles n / 10 gives 100, the same as (n /
    // 100)^2, which takes over above that. For quality R, 0.5 cycles gives the floor of 0.1
    // instead of 0.05.
    Item it = Relay({kDryArmature, kResistive, 1, 1, quality, kGB, 40, 0.5f, cycles});
    ASSERT_EQ(CalcItemRelay(it.rec.data(), &it.msg), RC_DONE);
    EXPECT_FLOAT_EQ(it.F(kRlyPiCyc), piCyc) << cycles;
  }
  // A hybrid time-delay relay is the electronic time-delay relay.
  Item hybrid = Relay({kHybridTd, kResistive, 2, 2, kR, kNS, 60, 0.3f, 5});
  Item electronic = Relay({kElectronicTd, kResistive, 2, 2, kR, kNS, 60, 0.3f, 5});
  ASSERT_EQ(CalcItemRelay(hybrid.rec.data(), &hybrid.msg), RC_DONE);
  ASSERT_EQ(CalcItemRelay(electronic.rec.data(), &electronic.msg), RC_DONE);
  // The whole factor area is compared, so the two types must agree in each factor and not merely
  // in the final rate.
  EXPECT_EQ(0, std::memcmp(hybrid.E(), electronic.E(), kRlyFactorBytes));
  // A LOWER solid-state time delay in GB: 0.4 x 1 x 3.0 + 0.5 x 1 x 4.0.
  Item td = Relay({kSolidTd, 0, 0, 0, kLower, kGB, 25, FLT_MAX, FLT_MAX});
  // CSR and cycles are FLT_MAX here and the item still calculates, whereas a mechanical relay
  // without a CSR is refused. The two parts add up: 1.2 + 2.0 = 3.2.
  ASSERT_EQ(CalcItemRelay(td.rec.data(), &td.msg), RC_DONE);
  EXPECT_FLOAT_EQ(td.F(kRlyLambdaR), 1.2f);
  EXPECT_FLOAT_EQ(td.F(kRlyLambdaD), 2.0f);
  EXPECT_FLOAT_EQ(td.F(kRlyLambdaP), 3.2f);
  // A solid-state relay in CL: 0.4 x 590.
  Item solid = Relay({kSolid, 0, 0, 0, kR, kCL, 25, FLT_MAX, FLT_MAX});
  // CL is refused for the mechanical relay in the table above but is a valid environment for this
  // type.
  ASSERT_EQ(CalcItemRelay(solid.rec.data(), &solid.msg), RC_DONE);
  EXPECT_FLOAT_EQ(solid.F(kRlyLambdaP), 236.0f);
}

TEST(Relay217E, Check) {
  Item derived = Relay({kDryArmature, kResistive, 1, 1, kR, kGB, 25, FLT_MAX, 1});
  // The currents go into the E() block only, and the CSR was left at FLT_MAX, so the 0.5 read back
  // below is 2.0 / 4.0 worked out by the check.
  bytes::put_f32(derived.E(), kRlyOperating, 2.0f);
  bytes::put_f32(derived.E(), kRlyRated, 4.0f);
  EXPECT_EQ(CheckItemRelay(&derived.msg, derived.rec.data()), RC_DONE);
  EXPECT_EQ(derived.Rf(kRlyCsr), 0.5f);
  EXPECT_EQ(derived.Cell(GetFieldRelay, MODE_ITEM, 7), " 0.5 ");  // 0.50 in 3 characters
  // Two faults in one item: the check goes on after the first, so both messages come back, the
  // stress one ahead of the quality one.
  Item noQuality = Relay({kDryArmature, kResistive, 1, 1, 0, kGB, 25, 1.2f, 1});
  EXPECT_EQ(CheckItemRelay(&noQuality.msg, noQuality.rec.data()), RC_MESSAGES);
  EXPECT_EQ(noQuality.Messages(),
            " Contact current stress > 1.0\n Quality must be <R> <P> <X> <U> <M> <L> or <NON_ER>  \n");
  // LOWER is missing from the quality list in the message above, yet the check accepts it for a
  // solid-state relay: the qualities allowed depend on the type.
  Item solid = Relay({kSolid, 0, 0, 0, kLower, kGB, 25, 0.5f, 1});
  EXPECT_EQ(CheckItemRelay(&solid.msg, solid.rec.data()), RC_DONE);
}

TEST(Relay217E, ViewCellsAndDialog) {
  // Quality 8 reads "MIL" in the view cell but "MIL-SPE" in the dialog's list further down, so the
  // two texts have to be kept separately.
  Item it = Relay({kSolidTd, kInductive, 9, 2, 8, kGB, 25, 0.5f, 12.5f});
  EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, 1), " SOLID_STATE_TDR                   ");
  EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, 2), " INDUCTIVE ");
  EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, 4), " 125   ");
  EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, 5), " MIL         ");
  EXPECT_EQ(it.Cell(GetFieldRelay, MODE_ITEM, 6), " 12.500 ");
  // The results view fills 11 entries, so the array needs at least that many. The lambdaP position
  // is not assumed: column 1 is simply expected in seventh place.
  std::int16_t count = 0, columns[12] = {};
  ASSERT_EQ(GetViewFieldsRelay(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(count, 11);
  EXPECT_EQ(columns[6], 1);

  // The record starts as zeros, and class and family are set in both the item and the descriptor
  // part, as the resistor fixture also does.
  std::array<std::uint8_t, kEditRecordSize> rec{};
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 9;
  ui::ScriptedUi ui;
  // Selecting entry 0 raises the message box at once, so its Answer has to stand directly after
  // the Select; OK is never clicked here.
  ui.Dialog(zenpr20::kRelayTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "RELAYS  MIL-HDBK-217EN1");
        EXPECT_EQ(Entry(d, zenpr20::IDC_RLY_QUALITY, 8), "MIL-SPE");
      })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Click(IDCANCEL);
  EXPECT_EQ(EditItem(FindFamilyDialog(9), 0, MODE_BLOCK, 1, "", rec.data()), IDCANCEL);
  // A step that does not match what the dialog does is collected by the script, so this comparison
  // must follow EditItem.
  EXPECT_EQ(ui.Failures(), "");
  // back() on an empty log would be undefined, hence the assertion first.
  ASSERT_FALSE(MessageBoxLog().empty());
  EXPECT_EQ(MessageBoxLog().back().caption, "MIL-HDBK-217EN1");
}

}  // namespace
}  // namespace zenpr06
