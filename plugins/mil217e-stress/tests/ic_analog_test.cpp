// 217E analog microcircuits: the model against MIL-HDBK-217E N1 worked by hand, C1 and
// K, the refusals, the check's rules and messages, the view cells and the dialog.
#include "plugins/mil217e-stress/ic_analog.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using framework::testing::Caption;
using framework::testing::Enabled;
using framework::testing::Entry;
using zenpr20::testing::Item;

// Choices as stored (1-based).
constexpr std::uint8_t kLinear = 1, kMproc = 2;
constexpr std::uint8_t kNmos = 17, kCmosTech = 20, kLin = 24;
constexpr std::uint8_t kDipSwsPkg = 1, kPinGridPkg = 7, kFlpackPkg = 9;
constexpr std::uint8_t kQualB = 3, kQualB1 = 4;
constexpr std::uint8_t kEnvGF = 3, kEnvAIF = 16;

// Marks a float as not entered.
constexpr float NA = FLT_MAX;
// Marks a missing count in the signed 32-bit field. The complexity then comes from the range, and
// with no range either the item is refused.
constexpr std::int32_t kNoCount = 0x7FFFFFFF;

// Input of one analog part, filled by position, so the order of the members must not change. The
// transistors member goes into kIcmCount, which is read as a number of bits when the type is
// kMproc.
struct Analog {
  std::uint8_t type, tech, package, quality, env;
  float ambient, deltaTjc;
  std::uint16_t pins;
  std::int32_t transistors;
  std::uint8_t range;
  float vdd;
};

Item AnalogItem(const Analog& a) {
  Item it(2);
  it.Environment(a.env);
  it.Temperature(a.ambient);
  it.Choice(kIcmType, a.type);
  it.Choice(kIcmTechnology, a.tech);
  it.Choice(kIcmPackage, a.package);
  it.Choice(kIcmQuality, a.quality);
  it.Choice(kIcmCountRange, a.range);
  it.BothU16(kIcmPins, a.pins);
  it.BothU16(kIcmLearning, 1);
  it.BothU32(kIcmCount, static_cast<std::uint32_t>(a.transistors));
  it.Both(kIcmDeltaTjc, a.deltaTjc);
  // Theta and power stay unset, so the junction temperature is ambient plus Delta Tjc, for
  // kLinear500 25 + 25 = 50.
  it.Both(kIcmTheta, NA);
  it.Both(kIcmPower, NA);
  // Both supply voltages get the same value. A test that needs a different actual voltage must set
  // it after this function has run.
  it.Both(kIcmVccRecommended, a.vdd);
  it.Both(kIcmVccActual, a.vdd);
  return it;
}

// A linear device of 500 transistors in an 8-pin DIP SWS at Tj 50, GF.
constexpr Analog kLinear500 = {kLinear, kLin, kDipSwsPkg, kQualB, kEnvGF, 25, 25, 8, 500, 0, 5};

TEST(IcAnalog217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Analog part;
    float piT, c1, c2, k, piE, piQ, lambdaP;
  };
  // All rows follow lambda_p = (piT x C1 + piE x C2) x K x piQ. The first two leave K and piQ at
  // 1, so only the AIF row shows that both factors scale the whole sum.
  const Case cases[] = {
      // piT = 0.1 exp(-7532 (1/323 - 1/298)) = 0.7072983; C2 = 0.00028 x 8^1.08 = 0.0026454;
      // lambda_p = 0.7072983 x 0.04 + 2.5 x 0.0026454.
      {"linear of 500 transistors", kLinear500, 0.7072983f, 0.04f, 0.0026454f, 1.0f, 2.5f, 1.0f, 0.0349055f},
      // No Type: a linear device, the same factors.
      {"no type", {0, kLin, kDipSwsPkg, kQualB, kEnvGF, 25, 25, 8, 500, 0, 5}, 0.7072983f, 0.04f, 0.0026454f, 1.0f,
       2.5f, 1.0f, 0.0349055f},
      // Tj 75: piT = 0.1 exp(-5794 (1/348 - 1/298)) = 1.6338556; C2 = 0.00028 x 40^1.08 = 0.0150447;
      // lambda_p = (1.6338556 x 0.06 + 6 x 0.0150447) x 1.24 x 2.
      {"NMOS microprocessor, AIF, B-1", {kMproc, kNmos, kPinGridPkg, kQualB1, kEnvAIF, 60, 15, 40, 32, 0, 5},
       1.6338556f, 0.06f, 0.0150447f, 1.24f, 6.0f, 2.0f, 0.4669825f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = AnalogItem(c.part);
    ASSERT_EQ(CalcItemIcAnalog(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // The tolerances follow the digits worked by hand: piT has about seven, C2 and lambda_p fewer.
    // Factors taken from tables are compared as equal floats.
    EXPECT_NEAR(it.F(kIcePiT), c.piT, c.piT * 1e-5);
    // No row is a CMOS part, so piV is 1 throughout and has no column of its own.
    EXPECT_FLOAT_EQ(it.F(kIcePiV), 1.0f);
    EXPECT_FLOAT_EQ(it.F(kIceC1), c.c1);
    EXPECT_NEAR(it.F(kIceC2), c.c2, c.c2 * 1e-4);
    // K is kept in the factor slot that the digital model fills with a constant 1.
    EXPECT_FLOAT_EQ(it.F(kIceUnity), c.k);
    EXPECT_FLOAT_EQ(it.F(kIcePiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kIcePiQ), c.piQ);
    EXPECT_NEAR(it.F(kIceLambdaP), c.lambdaP, c.lambdaP * 1e-4);
    EXPECT_EQ(it.Rate(), it.F(kIceLambdaP));
  }
}

TEST(IcAnalog217E, ComplexityByCountOrRange) {
  struct Case {
    const char* name;
    std::int32_t transistors;
    std::uint8_t range;
    float c1;
  };
  // The upper bound of a band belongs to it: 100 still gives 0.01 and 101 gives 0.02. The rows
  // with kNoCount reach the same three values through the range alone. The limit of 1000 is
  // enforced by CheckItemIcAnalog, not here.
  const Case cases[] = {
      {"100 transistors", 100, 0, 0.01f},   {"101 transistors", 101, 0, 0.02f},
      {"300 transistors", 300, 0, 0.02f},   {"1000 transistors", 1000, 0, 0.04f},
      {"1200 stays 0.01", 1200, 0, 0.01f},  {"range 1 to 100", kNoCount, 1, 0.01f},
      {"range above 100 to 300", kNoCount, 2, 0.02f}, {"range above 300 to 1000", kNoCount, 3, 0.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the same linear part each time, so that C1 is the only factor the rows can
    // change.
    Analog a = kLinear500;
    a.transistors = c.transistors, a.range = c.range;
    Item it = AnalogItem(a);
    ASSERT_EQ(CalcItemIcAnalog(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kIceC1), c.c1);
  }
}

TEST(IcAnalog217E, Refusals) {
  Analog noRange = kLinear500, hot = kLinear500, overvolted = {kMproc, kCmosTech, kDipSwsPkg, kQualB, kEnvGF, 25, 25, 8,
                                                                32, 0, 15};
  // kLinear500 has range 0, so without the count there is nothing left to find C1 by.
  noRange.transistors = kNoCount;
  // Tj is 25 + 151 = 176, one degree above the limit.
  hot.deltaTjc = 151;
  const std::pair<Analog, std::string> cases[] = {
      {noRange, " Transistors range not defined\n"},
      {hot, " The component is overheated. Tj is greater than 175\n"},
      // Tj 50: 0.11 exp(0.168 / 298 x 323 x 1000) is past any float.
      {overvolted, " Vcc out of range\n"},
  };
  for (const auto& [part, messages] : cases) {
    SCOPED_TRACE(messages);
    Item it = AnalogItem(part);
    // Raises the actual voltage alone; the recommended one stays at 15. The exponent becomes 0.168
    // / 298 x 323 x 1000 = 182, and e^182 is near 1e79, while a float ends at about 3.4e38.
    if (part.tech == kCmosTech) it.Both(kIcmVccActual, 1000.0f);
    zenpr20::testing::ExpectRefusedAt(CalcItemIcAnalog, it, messages.c_str(), kIceFactorBytes);
  }
}

TEST(IcAnalog217E, CheckRules) {
  struct Case {
    const char* name;
    Analog part;
    std::int16_t result;
    std::string messages;
  };
  // Each variant changes kLinear500 in just the fields its rule looks at.
  Analog many = kLinear500, bits32 = kLinear500, noBits = kLinear500, flpack = kLinear500;
  many.transistors = 1200;
  // With kMproc the same count field is held against 16 bits instead of 1000 transistors, so 32 is
  // refused although 500 passes for a linear part.
  bits32.type = kMproc, bits32.transistors = 32;
  // The check accepts a missing count. It is the calculation that asks for a count or a range.
  noBits.type = kMproc, noBits.transistors = kNoCount;
  flpack.package = kFlpackPkg, flpack.pins = 30;
  const Case cases[] = {
      {"linear of 500", kLinear500, RC_DONE, ""},
      {"linear of 1200", many, RC_MESSAGES, " Number of transistors may not exceed  1000\n"},
      {"microprocessor of 32 bits", bits32, RC_MESSAGES, " Number of bits may not exceed  16\n"},
      {"microprocessor without a count", noBits, RC_DONE, ""},
      {"FLPACK with 30 pins", flpack, RC_MESSAGES, " Number of pins for this package must be greater than 4 to 24\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = AnalogItem(c.part);
    EXPECT_EQ(CheckItemIcAnalog(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
  }
  // A count the library put into the resolved block above 1000 passes when none was entered.
  Analog ranged = kLinear500;
  ranged.transistors = kNoCount;
  Item it = AnalogItem(ranged);
  // Written after AnalogItem, which fills both blocks. Only the resolved count is now past the
  // limit, so a pass shows that the rule goes by what was entered.
  bytes::put_i32(it.R(), kIcmCount, 5000);
  EXPECT_EQ(CheckItemIcAnalog(&it.msg, it.rec.data()), RC_DONE);
}

TEST(IcAnalog217E, LinearIsCheckedIntoLin) {
  // Entered as CMOS at Vdd 15: checked into LIN, so piV is 1 and piT takes A 7532; the range
  // entered wins over the library's count (above 100 to 300: C1 0.02).
  Analog cmos = kLinear500;
  cmos.tech = kCmosTech, cmos.vdd = 15, cmos.transistors = kNoCount, cmos.range = 2;
  Item it = AnalogItem(cmos);
  // 700 lies in the band above 300 to 1000 and would give C1 0.04. The 0.02 expected at the end
  // can come only from the entered range.
  bytes::put_i32(it.R(), kIcmCount, 700);
  it.R()[kIcmDeclared] = 4;
  // The check must run before the calculation, because it rewrites the resolved block that the
  // calculation reads. The two technology and voltage inputs set above would otherwise be taken as
  // they stand.
  ASSERT_EQ(CheckItemIcAnalog(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.R()[kIcmTechnology], kLin);
  EXPECT_EQ(it.R()[kIcmDeclared], 0);
  ASSERT_EQ(CalcItemIcAnalog(it.rec.data(), &it.msg), RC_DONE);
  // As CMOS at 15 V and Tj 50, piV would be 0.11 x e^(0.168 / 298 x 323 x 15), about 1.69.
  EXPECT_FLOAT_EQ(it.F(kIcePiV), 1.0f);
  EXPECT_NEAR(it.F(kIcePiT), 0.7072983f, 1e-5f);
  EXPECT_FLOAT_EQ(it.F(kIceC1), 0.02f);
}

TEST(IcAnalog217E, Columns) {
  char title[64] = {};
  ASSERT_EQ(GetFieldTitleIcAnalog(MODE_ITEM, title, 2, 7), 0);
  EXPECT_STREQ(title, " # of transist.");
  std::int16_t width = 0;
  ASSERT_EQ(GetFieldLengthIcAnalog(MODE_ITEM, 7, &width), 0);
  // The title and the cells of column 7 are both 15 characters long. A new text for this column
  // has to fit that width.
  EXPECT_EQ(width, 15);
  Item it = AnalogItem(kLinear500);
  EXPECT_EQ(it.Cell(GetFieldIcAnalog, MODE_ITEM, 1), " Linear  ");
  EXPECT_EQ(it.Cell(GetFieldIcAnalog, MODE_ITEM, 7), " 500           ");
  Analog ranged = kLinear500;
  // Without a count the cell falls back to the text of the range. Range 3 is the band that gives
  // C1 0.04.
  ranged.transistors = kNoCount, ranged.range = 3;
  EXPECT_EQ(AnalogItem(ranged).Cell(GetFieldIcAnalog, MODE_ITEM, 7), " >300 to 1000  ");
  ASSERT_EQ(CalcItemIcAnalog(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  // Column 2 of the results is piT: 0.7072983 shown with three decimals.
  EXPECT_EQ(it.Cell(GetFieldIcAnalog, MODE_RESULTS, 2), "    0.707 ");
}

TEST(IcAnalog217EDialog, TypeEnablesTheCountControls) {
  // Uses a bare item instead of AnalogItem, so that no Type is set and the dialog opens with the
  // count controls disabled.
  Item it(2);
  auto rec = it.EditRecord();
  ui::ScriptedUi ui;
  ui.Dialog(kIcAnalogTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "IC Analog   MIL-HDBK-217EN1");
        // Entry 1 is the band 1 to 100, so the list index equals the stored range that
        // ComplexityByCountOrRange uses.
        EXPECT_EQ(Entry(d, IDC_ICA_TRANSISTOR_RANGE, 1), "      1 to 100");
        EXPECT_FALSE(Enabled(d, IDC_ICA_TRANSISTORS));
      })
      .Select(IDC_TYPE, kLinear)
      .Inspect([&](HWND d) { EXPECT_TRUE(Enabled(d, IDC_ICA_TRANSISTORS) && Enabled(d, IDC_ICA_TRANSISTOR_RANGE)); })
      .Type(IDC_ICA_TRANSISTORS, "250")
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(2), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(rec[kItemEntered + kIcmType], kLinear);
  // The typed text must arrive as a signed 32-bit number in the entered block.
  EXPECT_EQ(bytes::get_i32(rec.data() + kItemEntered, kIcmCount), 250);
}

}  // namespace
}  // namespace zenpr06
