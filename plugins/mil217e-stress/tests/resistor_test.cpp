// 217E fixed resistors: the model against MIL-HDBK-217E N1 worked by hand, the derating
// check, the refusals (the mends among them), the check's messages and the view cells.
#include "plugins/mil217e-stress/resistor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using zenpr20::testing::Item;

// Styles, qualities, characteristics and units as stored (1-based).
constexpr std::uint8_t kRC = 1, kRCR = 2, kRZ = 3, kRBR = 4, kRB = 5, kRD = 6, kRE = 7, kRE60 = 8, kRE75 = 11,
                       kRER = 14, kRER40 = 15, kRER60 = 18, kRER75 = 21, kRL = 22, kRN = 24, kRW = 26, kRW11 = 28,
                       kRW12 = 29, kRWR = 62, kRWR74 = 64, kRWR81 = 67, kRTH12 = 75, kRNC = 92;
// Codes run from 1 because 0 is the unset choice: RNC with quality 0 is refused with "Quality not
// defined". The check accepts S for the established reliability styles such as RCR, and MIL or
// LOWER for the others such as RC.
constexpr std::uint8_t kS = 1, kR = 2, kMil = 5, kLower = 6;
// Only RE and RER styles are given a characteristic here; for the others it stays 0. Code 2 has no
// constant and appears as a plain 2 in the RE60 N refusal.
constexpr std::uint8_t kG = 1, kIW = 3, kNIW = 4;
// The unit scales the stored number: 50 with kKOhm becomes 50000 ohms in the model. Tests of
// resistance limits therefore have to be read as number and unit together.
constexpr std::uint8_t kOhm = 1, kKOhm = 2, kMOhm = 3;
// Codes 1 to 27 are valid. The refusal cases use 0 and 28, the neighbours just outside that range.
constexpr std::uint8_t kEnvGB = 1, kEnvGF = 3, kEnvNS = 7, kEnvNU = 8, kEnvARW = 11, kEnvAIC = 12, kEnvSF = 22,
                       kEnvCL = 27;

// A derating line through two points: temperature in C and allowed stress in percent, falling
// linearly between them. With {25, 100, 125, 0} a part at 50 C may carry 100 - 100/100 x 25 = 75
// %. Part::psr is a fraction, so 0.5 there is compared with 50 % here.
struct Curve {
  float t1, s1, t2, s2;
};
// At 25 C every style's MIL curve still allows 100 %, so this user curve passes them all.
constexpr Curve kAt25 = {25, 100, 125, 0};
// FLT_MAX is the "---" marker of an unset float. RTH12 is computed with all four points unset,
// which holds only as long as its model does not read the curve.
constexpr Curve kNone = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};

// Cases fill this by position, so the order of the members is part of every table below. The
// defaulted ones come last; to give a count, a case must also spell out environment and
// characteristic, as the RZ case does with kEnvGB, 0, 8.
struct Part {
  std::uint8_t style, quality;
  float resistance;
  std::uint8_t unit;
  float ambient, dT, psr;
  Curve curve;
  std::uint8_t env = kEnvGB;
  std::uint8_t characteristic = 0;
  // The unset marker, not 0: the view prints the marker as "---" but prints a count of 0 as "0".
  // RZ is the style whose model needs a count, and it refuses 0.
  std::uint8_t count = kByteNotApplicable;
};

// Builds a record for family 5 from a case. The fill is the background of the bytes not set here,
// which lets a test tell a field the model cleared from one that was 0 all along.
Item Resistor(const Part& p, std::uint8_t fill = 0) {
  Item it(5, fill);
  it.Environment(p.env);
  it.Temperature(p.ambient);
  // Offset 0 belongs to no member of Part, so it is set explicitly and does not keep the fill
  // byte.
  it.Choice(0, 0);
  it.Choice(kResStyle, p.style);
  it.Choice(kResCount, p.count);
  it.Choice(kResQuality, p.quality);
  it.Choice(kResCharacteristic, p.characteristic);
  it.Choice(kResUnit, p.unit);
  it.Both(kResResistance, p.resistance);
  it.Both(kResDeltaT, p.dT);
  // Both powers stay unset so that the stress ratio comes from p.psr alone. Tests of the derived
  // ratio overwrite these two fields after the call.
  it.Both(kResPoper, FLT_MAX);
  it.Both(kResPrat, FLT_MAX);
  it.Both(kResT1, p.curve.t1);
  it.Both(kResS1, p.curve.s1);
  it.Both(kResT2, p.curve.t2);
  it.Both(kResS2, p.curve.s2);
  it.Both(kResPsr, p.psr);
  return it;
}

TEST(Resistor, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    // An expected 0 means that the style does not use the factor and the model must leave it at 0;
    // it is not multiplied into the rate. So piT is 0 except for RZ, and piR is 0 for RZ and
    // RTH12.
    float lambdaB, piE, piR, piQ, piT, lambdaP;
  };
  // lambda_b = A x 2.718^(B x (TK/NT)^G) x 2.718^(((S/NS) x (TK/273)^J)^H), TK = T + 273.
  const Case cases[] = {
      // 4.5e-9 x 2.718^(12 x 298/343) x 2.718^(0.5/0.6 x 298/273) = 4.5e-9 x 33716 x 2.4833.
      {"RC 1 KOhm, 25 C, MIL, GB", {kRC, kMil, 1, kKOhm, 25, 0, 0.5f, {70, 100, 130, 0}},
       3.7632e-4f, 1.0f, 1.0f, 5.0f, 0.0f, 1.8816e-3f},
      // 1.5e-4 x 2.718^(2.64 x 323/298) x 2.718^(0.5/0.466 x 323/273); 50 kOhm is above 20000: 1.6.
      {"RE75 G 50 KOhm, 40 + 10 C, MIL, GF", {kRE75, kMil, 50, kKOhm, 40, 10, 0.5f, {25, 100, 275, 0}, kEnvGF, kG},
       9.3316e-3f, 2.4f, 1.6f, 5.0f, 0.0f, 0.179166f},
      // The same lambda_b; 2000 ohms in row 0 Inductively Wound (1000..5000): 1.2; S 0.03.
      {"RER40 IW 2000 Ohm, 50 C, S, AIC", {kRER40, kS, 2000, kOhm, 50, 0, 0.5f, {25, 100, 275, 0}, kEnvAIC, kIW},
       9.3316e-3f, 2.5f, 1.2f, 0.03f, 0.0f, 8.3984e-4f},
      // The same again; RER75 Inductively Wound at 3000 ohms (1000..5000): 1.0.
      {"RER75 IW 3 KOhm, 50 C, S, AIC", {kRER75, kS, 3, kKOhm, 50, 0, 0.5f, {25, 100, 275, 0}, kEnvAIC, kIW},
       9.3316e-3f, 2.5f, 1.0f, 0.03f, 0.0f, 6.9987e-4f},
      // 3.19e-3 x 2.718^((403/398)^10) x 2.718^((0.5 x 403/273)^1.5); curve 125..145: 75 % >= 50 %.
      {"RB 50 KOhm, 130 C, MIL, ARW", {kRB, kMil, 50, kKOhm, 130, 0, 0.5f, {125, 100, 145, 0}, kEnvARW},
       0.0186702f, 2.7f, 1.7f, 5.0f, 0.0f, 0.428480f},
      // 7.33e-3 x 2.718^(0.202 x (333/298)^2.6) x 2.718^((0.4/1.45 x (333/273)^0.89)^1.3); 100 <= R < 1e5.
      {"RD 1 KOhm, 60 C, MIL, AIC", {kRD, kMil, 1, kKOhm, 60, 0, 0.4f, {25, 100, 235, 0}, kEnvAIC},
       0.0121513f, 3.5f, 1.2f, 1.0f, 0.0f, 0.0510356f},
      // 1.48e-3 x 2.718^((373/298)^2) x 2.718^(0.5/0.5 x 373/273) = 1.48e-3 x 4.790 x 3.921;
      // RW11 at 120 kOhm (100000..150000): 1.6.
      {"RW11 120 KOhm, 100 C, MIL, NU", {kRW11, kMil, 120, kKOhm, 100, 0, 0.5f, {25, 100, 350, 0}, kEnvNU},
       0.0277917f, 14.0f, 1.6f, 5.0f, 0.0f, 3.11267f},
      // RWR74 at 8000 ohms (7500..10000): 1.6; R 0.1; SF 0.3.
      {"RWR74 8 KOhm, 50 C, R, SF", {kRWR74, kR, 8, kKOhm, 50, 0, 0.3f, {25, 100, 275, 0}, kEnvSF},
       9.7431e-3f, 0.3f, 1.6f, 0.1f, 0.0f, 4.6767e-4f},
      // 5e-5 x 2.718^(3.5 x 298/398) x 2.718^(0.5 x 298/273); 2 MOhm: 1.6; RN with MIL: 5.0.
      {"RN 2 MOhm, 25 C, MIL, CL", {kRN, kMil, 2, kMOhm, 25, 0, 0.5f, {125, 100, 175, 0}, kEnvCL},
       1.18570e-3f, 510.0f, 1.6f, 5.0f, 0.0f, 4.83764f},
      {"RNC is established reliability: S", {kRNC, kS, 2, kMOhm, 25, 0, 0.5f, {125, 100, 175, 0}, kEnvCL},
       1.18570e-3f, 510.0f, 1.6f, 0.03f, 0.0f, 0.0290258f},
      // 3.25e-4 x 2.718^((298/343)^3) x 2.718^(0.5 x 298/273); LOWER 15.
      {"RL 500 Ohm, 25 C, LOWER, GB", {kRL, kLower, 500, kOhm, 25, 0, 0.5f, {70, 100, 150, 0}},
       1.08061e-3f, 1.0f, 1.0f, 15.0f, 0.0f, 0.0162091f},
      // Tc = 50 + 55 x 0.5 = 77.5; piT = 2.718^(-4056 x (1/350.5 - 1/298)) = 7.6790;
      // 8 x 1 x 3 x 7.6790 x 0.00066. The resistance and its unit are not read.
      {"RZ, 8 resistors, 50 C, LOWER", {kRZ, kLower, FLT_MAX, 0, 50, 0, 0.5f, {70, 100, 125, 0}, kEnvGB, 0, 8},
       0.00066f, 1.0f, 0.0f, 3.0f, 7.6790f, 0.121635f},
      // 14 x 15 x 0.105; no derating, resistance or unit.
      {"RTH12, LOWER, NS", {kRTH12, kLower, FLT_MAX, 0, 200, FLT_MAX, FLT_MAX, kNone, kEnvNS},
       0.105f, 14.0f, 0.0f, 15.0f, 0.0f, 22.05f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Resistor(c.part);
    // ASSERT leaves the whole test, not just this round of the loop, so after a refusal the
    // remaining cases do not run. The streamed messages show why the model refused.
    ASSERT_EQ(CalcItemResistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    // The tolerance is relative because base rates span decades: 3.7632e-4 for RC allows about
    // 1.9e-8, while a fixed bound fit for RTH12's 0.105 would hide an error in RC.
    EXPECT_NEAR(it.F(kResLambdaB), c.lambdaB, c.lambdaB * 5e-5f);
    EXPECT_NEAR(it.F(kResPiE), c.piE, c.piE * 1e-6f);
    // Absolute tolerance, since the expected piR may be 0.
    EXPECT_NEAR(it.F(kResPiR), c.piR, 1e-6f);
    EXPECT_NEAR(it.F(kResPiQ), c.piQ, 1e-6f);
    // Where the expected piT is 0 the tolerance is 0 too, so a style other than RZ must leave
    // exactly 0 here.
    EXPECT_NEAR(it.F(kResPiT), c.piT, c.piT * 1e-4f);
    EXPECT_NEAR(it.F(kResLambdaP), c.lambdaP, c.lambdaP * 1e-4f);
    // Exact equality: the item's rate must be the same float as the stored lambda_p, not a value
    // computed a second time with other rounding.
    EXPECT_EQ(it.Rate(), it.F(kResLambdaP));
  }
}

// Runs the same part alone and on a substrate. The CL environment is chosen because its factor is
// large, so a parent that altered the environment factor would show plainly.
TEST(Resistor, ParentFieldsChangeNothing) {
  const Part p = {kRC, kMil, 1, kKOhm, 25, 0, 0.5f, {70, 100, 130, 0}, kEnvCL};
  Item alone = Resistor(p);
  Item onSubstrate = Resistor(p);
  onSubstrate.OnSubstrate();
  ASSERT_EQ(CalcItemResistor(alone.rec.data(), &alone.msg), RC_DONE);
  ASSERT_EQ(CalcItemResistor(onSubstrate.rec.data(), &onSubstrate.msg), RC_DONE);
  // The bytes are compared, without a tolerance, so even a difference in the last bit of one
  // factor fails.
  EXPECT_EQ(0, std::memcmp(alone.E(), onSubstrate.E(), kResFactorBytes));
  // Two equally wrong records would pass the comparison above; this fixes the value itself. RC has
  // 490 in CL where RN has 510, as the environment factor depends on the style.
  EXPECT_EQ(onSubstrate.F(kResPiE), 490.0f);
}

// Every refusal: the factor fields cleared (piE written once known), whatever the record held.
void ExpectRefusal(const Part& p, const char* message, float piE) {
  // Starts all zero, so a case with piE 0 expects a completely cleared factor area.
  std::uint8_t factors[kResFactorBytes] = {};
  bytes::put_f32(factors, kResPiE, piE);
  // With a fill of 0x00 a factor that the model forgot to clear would look cleared; 0xAB exposes
  // it. The zero fill in turn catches a result that depends on leftover bytes.
  for (std::uint8_t fill : {0x00, 0xAB})
    zenpr20::testing::ExpectRefused(CalcItemResistor, Resistor(p, fill), message, kResFactorBytes, factors);
}

// The model tests ambient + dT against two curves, the style's MIL curve and the user's. The
// temperature must lie within both, the user curve may not allow more than MIL at that
// temperature, and the stress must not exceed what is allowed. Equality passes: 70 C at full
// stress computes.
TEST(Resistor, DeratingCheck) {
  struct Case {
    const char* name;
    float ambient, dT, psr;
    Curve user;
    const char* message;  // nullptr: computes
  };
  // Equal to the MIL curve of RC, so the user curve adds no limit of its own. The cases with other
  // curves move one end or the knee, so that just one of the two curves causes the refusal: at 131
  // C the user's reaches 200 and MIL's end at 130 decides.
  constexpr Curve kMilRC = {70, 100, 130, 0};
  const Case cases[] = {
      {"at the knee, full stress", 70, 0, 1.0f, kMilRC, nullptr},
      // At 100 C: Smax = 100 - 100/60 x 30 = 50 %, the user curve the same; 60 % is refused.
      {"stress above the curve", 100, 0, 0.6f, kMilRC,
       " For given temperature operating stress may not exceed -  50.000000\n"},
      {"dT counts", 60, 40, 0.6f, kMilRC, " For given temperature operating stress may not exceed -  50.000000\n"},
      {"below 0 C", -1, 0, 0.1f, kMilRC, " Temperature out of range\n"},
      {"above the MIL end", 131, 0, 0.1f, {70, 100, 200, 0}, " Temperature out of range\n"},
      {"above the user end", 100, 0, 0.1f, {20, 50, 90, 0}, " Temperature out of range\n"},
      // The user allows 100 - 100/45 x 20 = 55.6 % where MIL allows 50 %.
      {"user curve above MIL", 100, 0, 0.4f, {80, 100, 125, 0}, " Derating is out of MIL requirement\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Part p = {kRC, kMil, 1, kKOhm, c.ambient, c.dT, c.psr, c.user};
    if (c.message != nullptr) {
      // piE is 1.0 for RC in GB and stays in the record, because the environment factor is written
      // before the derating is checked.
      ExpectRefusal(p, c.message, 1.0f);
      continue;
    }
    Item it = Resistor(p);
    EXPECT_EQ(CalcItemResistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  }
}

// Mends: where the handbook has no resistance or quality factor the model refuses with the
// family's message instead of computing 0; unset choices, markers and non-finite values
// never reach the result.
TEST(Resistor, Refusals) {
  struct Case {
    const char* name;
    Part part;
    const char* message;
    float piE;  // written before the refusal; 0 when refused before the environment
  };
  // Unless a case spoils them itself, 25 C and a ratio of 0.1 keep the part well inside kAt25, so
  // derating does not refuse first and the resistance and quality steps are reached. The piE
  // column records the order: style, unit, resistance and environment are refused before piE is
  // written, the rest after it.
  const Case cases[] = {
      {"RD below 10 ohms", {kRD, kMil, 5, kOhm, 25, 0, 0.1f, kAt25}, " Resistance factor not applicable\n", 1.0f},
      {"RW12 at 150 kOhm (0 in its row)", {kRW12, kMil, 150, kKOhm, 25, 0, 0.1f, kAt25},
       " Resistance factor not applicable\n", 1.0f},
      {"RW above 200 kOhm", {kRW, kMil, 250, kKOhm, 25, 0, 0.1f, kAt25}, " Resistance factor not applicable\n", 1.0f},
      {"RWR81 at 2 kOhm", {kRWR81, kS, 2, kKOhm, 25, 0, 0.1f, kAt25}, " Resistance factor not applicable\n", 1.0f},
      {"RWR above 20 kOhm", {kRWR, kS, 25, kKOhm, 25, 0, 0.1f, kAt25}, " Resistance factor not applicable\n", 1.0f},
      {"RE with a wound characteristic", {kRE, kMil, 1, kKOhm, 25, 0, 0.1f, kAt25, kEnvGB, kIW},
       " Resistance factor not applicable\n", 1.0f},
      {"RE60 N at 10 kOhm", {kRE60, kMil, 10, kKOhm, 25, 0, 0.1f, kAt25, kEnvGB, 2},
       " Resistance factor not applicable\n", 1.0f},
      {"RCR with MIL", {kRCR, kMil, 1, kKOhm, 25, 0, 0.1f, kAt25}, " Quality not defined\n", 1.0f},
      {"RBR with MIL", {kRBR, kMil, 1, kKOhm, 25, 0, 0.1f, kAt25}, " Quality not defined\n", 1.0f},
      {"RER with MIL", {kRER, kMil, 1, kKOhm, 25, 0, 0.1f, kAt25, kEnvGB, kNIW}, " Quality not defined\n", 1.0f},
      {"RWR with MIL", {kRWR, kMil, 1, kKOhm, 25, 0, 0.1f, kAt25}, " Quality not defined\n", 1.0f},
      {"RNC without quality", {kRNC, 0, 1, kKOhm, 25, 0, 0.1f, kAt25}, " Quality not defined\n", 1.0f},
      {"style ---", {0, kMil, 1, kKOhm, 25, 0, 0.1f, kAt25}, " Wrong style\n", 0.0f},
      {"style beyond the 93", {94, kMil, 1, kKOhm, 25, 0, 0.1f, kAt25}, " Wrong style\n", 0.0f},
      {"no unit: the check tells", {kRC, kMil, 1, 0, 25, 0, 0.1f, kAt25}, "", 0.0f},
      {"resistance ---", {kRC, kMil, FLT_MAX, kKOhm, 25, 0, 0.1f, kAt25}, " Resistance not defined\n", 0.0f},
      {"resistance ***", {kRC, kMil, kFloatAny, kMOhm, 25, 0, 0.1f, kAt25}, " Resistance not defined\n", 0.0f},
      {"environment 0", {kRC, kMil, 1, kKOhm, 25, 0, 0.1f, kAt25, 0}, " Illegal environment code 0\n", 0.0f},
      {"environment 28", {kRC, kMil, 1, kKOhm, 25, 0, 0.1f, kAt25, 28}, " Illegal environment code 28\n", 0.0f},
      {"dT ---", {kRC, kMil, 1, kKOhm, 25, FLT_MAX, 0.1f, kAt25}, " dT not defined\n", 1.0f},
      {"PSR ---", {kRC, kMil, 1, kKOhm, 25, 0, FLT_MAX, kAt25}, " PSR not defined\n", 1.0f},
      {"T1 ***", {kRC, kMil, 1, kKOhm, 25, 0, 0.1f, {kFloatAny, 100, 125, 0}}, " T1 not defined\n", 1.0f},
      {"S2 ---", {kRC, kMil, 1, kKOhm, 25, 0, 0.1f, {25, 100, 125, FLT_MAX}}, " S2 not defined\n", 1.0f},
      {"RZ without its count", {kRZ, kLower, 0, 0, 25, 0, 0.1f, kAt25}, " # of resistors not defined\n", 1.0f},
      // (-0.5 x 298/273)^1.5 has no real value.
      {"RB with a negative stress", {kRB, kMil, 1, kKOhm, 25, 0, -0.5f, kAt25}, " PSR not defined\n", 1.0f},
  };
  for (const auto& c : cases) {
    // The expectations fail inside a shared helper, so without the trace the output would not tell
    // which case was running.
    SCOPED_TRACE(c.name);
    ExpectRefusal(c.part, c.message, c.piE);
  }
}

// The model rewrites the resolved block in place. A record that has been through it no longer
// holds stored numbering: RE75 goes in as 11 and is left as 10, which as a stored number is
// another style. Restore the block before using it as input again.
TEST(Resistor, ModelMakesListsZeroBasedAndResistanceOhms) {
  Item it = Resistor({kRE75, kMil, 50, kKOhm, 25, 0, 0.5f, kAt25, kEnvGB, kG});
  ASSERT_EQ(CalcItemResistor(it.rec.data(), &it.msg), RC_DONE);
  EXPECT_EQ(it.R()[kResStyle], kRE75 - 1);
  EXPECT_EQ(it.R()[kResQuality], kMil - 1);
  EXPECT_EQ(it.R()[kResCharacteristic], kG - 1);
  EXPECT_EQ(it.R()[kResUnit], kKOhm - 1);
  // Exact comparison is sound: 50, 1000 and 50000 all have exact float values.
  EXPECT_EQ(it.Rf(kResResistance), 50000.0f);
}

// The check appends its messages instead of stopping at the first, so RD with S at 5 ohms gets the
// quality line and then the resistance line. A missing unit is the exception that ends it early.
// Repeats are kept: RER60 with G expects the same line twice.
TEST(Resistor, CheckMessages) {
  struct Case {
    const char* name;
    Part part;
    const char* messages;
  };
  constexpr const char* kUpTo = " Allowed resistance for this style is up to ";
  // These strings must outlive the table below, which keeps only their c_str() pointers. Changing
  // one after the table is built could leave a case pointing at freed text.
  const std::string upTo = kUpTo;
  // The prefix ends in a blank and each suffix begins with one, so the double space in the
  // expected text is intended.
  const std::string er = upTo + " 10000.000000\n";
  const std::string rw12 = upTo + " 100000.000000 ohms\n";
  // At 250 kOhm RW12 breaks two limits and both are reported, first the 200K of the RW styles,
  // then its own 100000 ohms. At 150 kOhm only the second applies.
  const std::string rw12Both = upTo + " 200K\n" + rw12;
  const std::string rw = upTo + " 200K\n";
  const std::string rwr81 = upTo + " 1000.000000 ohms\n";
  const std::string rerNiw = upTo + " 5000.000000\n";
  const Case cases[] = {
      {"RC with MIL passes", {kRC, kMil, 1, kKOhm, 25, 0, 0.5f, kAt25}, ""},
      {"RCR with MIL", {kRCR, kMil, 1, kKOhm, 25, 0, 0.5f, kAt25}, " Quality level must be <S> or <R> or <P> or <M>\n"},
      {"RCR with LOWER", {kRCR, kLower, 1, kKOhm, 25, 0, 0.5f, kAt25},
       " Quality level must be <S> or <R> or <P> or <M>\n"},
      {"RC with S", {kRC, kS, 1, kKOhm, 25, 0, 0.5f, kAt25}, " Quality level must be <MIL> or <Lower>\n"},
      {"RZ without quality", {kRZ, 0, 0, 0, 25, 0, 0.5f, kAt25}, " Quality level must be <MIL> or <Lower>\n"},
      // The check ends at the missing unit: the stress above 1.0 is not reported.
      {"no unit", {kRC, kMil, 1, 0, 25, 0, 1.5f, kAt25}, " Resistance must be in <Ohm>,<KOhm> or <MOhm>\n"},
      {"RZ needs no unit", {kRZ, kMil, 0, 0, 25, 0, 0.5f, kAt25}, ""},
      {"RD at 5 ohms", {kRD, kMil, 5, kOhm, 25, 0, 0.5f, kAt25}, " Resistance must be >= 10 Ohm\n"},
      {"RE60 G above 10 kOhm", {kRE60, kMil, 20, kKOhm, 25, 0, 0.5f, kAt25, kEnvGB, kG}, er.c_str()},
      {"RE75 G has no maximum", {kRE75, kMil, 50, kKOhm, 25, 0, 0.5f, kAt25, kEnvGB, kG}, ""},
      {"RE with IW", {kRE, kMil, 1, kKOhm, 25, 0, 0.5f, kAt25, kEnvGB, kIW}, " Wrong characteristic\n"},
      {"RER40 with IW", {kRER40, kS, 1, kKOhm, 25, 0, 0.5f, kAt25, kEnvGB, kIW}, " Wrong characteristic\n"},
      {"RER40 with G: taken as NIW", {kRER40, kS, 1, kKOhm, 25, 0, 0.5f, kAt25, kEnvGB, kG}, " Wrong characteristic\n"},
      {"RER60 with G: NIW not allowed", {kRER60, kS, 1, kKOhm, 25, 0, 0.5f, kAt25, kEnvGB, kG},
       " Wrong characteristic\n Wrong characteristic\n"},
      {"RER NIW above 5 kOhm", {kRER, kS, 6, kKOhm, 25, 0, 0.5f, kAt25, kEnvGB, kNIW}, rerNiw.c_str()},
      {"RW12 at 150 kOhm", {kRW12, kMil, 150, kKOhm, 25, 0, 0.5f, kAt25}, rw12.c_str()},
      {"RW12 at 250 kOhm", {kRW12, kMil, 250, kKOhm, 25, 0, 0.5f, kAt25}, rw12Both.c_str()},
      {"RW at 250 kOhm", {kRW, kMil, 250, kKOhm, 25, 0, 0.5f, kAt25}, rw.c_str()},
      {"RWR81 at 2 kOhm", {kRWR81, kS, 2, kKOhm, 25, 0, 0.5f, kAt25}, rwr81.c_str()},
      {"resistance not given: the model's to refuse", {kRW12, kMil, FLT_MAX, kMOhm, 25, 0, 0.5f, kAt25}, ""},
      {"stress above 1.0", {kRC, kMil, 1, kKOhm, 25, 0, 1.5f, kAt25}, " Power stress ratio > 1.0\n"},
      {"two messages", {kRD, kS, 5, kOhm, 25, 0, 0.5f, kAt25},
       " Quality level must be <MIL> or <Lower>\n Resistance must be >= 10 Ohm\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Resistor(c.part);
    const auto before = it.rec;
    // The result must agree with the text: RC_MESSAGES if the expected string has a first
    // character, RC_DONE if it is empty.
    EXPECT_EQ(CheckItemResistor(&it.msg, it.rec.data()), *c.messages ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.messages);
    // The check receives the address of the message pointer and must leave it behind the last text
    // written, so that a later writer appends and does not overwrite.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);  // list bytes and resistance stay; no PSR to derive here
  }
}

TEST(Resistor, CheckDerivesTheStressRatio) {
  struct Case {
    const char* name;
    // The prefix e is the entered block and r the resolved one; they are set apart here because
    // the choice between them is what the test is about.
    float ePsr, ePoper, ePrat, rPsr, rPoper, rPrat;
    const char* messages;
    float resolvedPsr;
  };
  const Case cases[] = {
      {"given: nothing derived", 0.7f, 0.25f, 0.5f, 0.7f, 0.25f, 0.5f, "", 0.7f},
      {"from the entered powers", FLT_MAX, 0.25f, 0.5f, 0.9f, 0.1f, 1.0f, "", 0.5f},
      {"entered rated wattage 0", FLT_MAX, 0.25f, 0.0f, FLT_MAX, 0.25f, 0.5f, " Rated wattage = 0\n", FLT_MAX},
      {"from the resolved powers", FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, 0.3f, 0.6f, "", 0.5f},
      {"resolved PSR kept", FLT_MAX, FLT_MAX, FLT_MAX, 0.4f, 0.3f, 0.6f, "", 0.4f},
      {"resolved rated wattage 0", FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, 0.3f, 0.0f, " Rated wattage = 0\n", FLT_MAX},
      {"derived above 1.0", FLT_MAX, 2.0f, 1.0f, FLT_MAX, FLT_MAX, FLT_MAX, " Power stress ratio > 1.0\n", 2.0f},
      {"any marker never divides", FLT_MAX, kFloatAny, 1.0f, FLT_MAX, FLT_MAX, FLT_MAX, "", FLT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The ratio of 0.0 is a placeholder, overwritten in both blocks below.
    Item it = Resistor({kRC, kMil, 1, kKOhm, 25, 0, 0.0f, kAt25});
    bytes::put_f32(it.E(), kResPsr, c.ePsr);
    bytes::put_f32(it.E(), kResPoper, c.ePoper);
    bytes::put_f32(it.E(), kResPrat, c.ePrat);
    bytes::put_f32(it.R(), kResPsr, c.rPsr);
    bytes::put_f32(it.R(), kResPoper, c.rPoper);
    bytes::put_f32(it.R(), kResPrat, c.rPrat);
    // Copied after the six fields are set, so the expectation differs from the input in the
    // resolved ratio alone.
    auto want = it.rec;
    bytes::put_f32(want.data() + kItemResolved, kResPsr, c.resolvedPsr);
    EXPECT_EQ(CheckItemResistor(&it.msg, it.rec.data()), *c.messages ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.messages);
    // Comparing whole records bit for bit works because the quotients are exact: 0.25 / 0.5, 2.0 /
    // 1.0, and 0.3f / 0.6f, where 0.6f is exactly twice 0.3f.
    EXPECT_EQ(it.rec, want);  // only the resolved PSR may change
  }
}

TEST(Resistor, ColumnsAndTitles) {
  std::int16_t count = 0, columns[8] = {};
  EXPECT_EQ(GetViewFieldsResistor(MODE_GLOBAL, &count, columns), 0);
  // Column numbers in display order: style, resistance, stress ratio, characteristic, dT, quality,
  // count. The numbers identify the cells, as in the InputCells test, so reordering the view must
  // not renumber them.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 5, 7, 4, 6, 3, 2}));
  EXPECT_EQ(GetViewFieldsResistor(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 3, 4, 5}));

  struct Case {
    std::uint8_t mode;
    std::int16_t column, width;
    // A two-line heading is one string without a separator, each line padded to the column width:
    // the count title has 26 characters, 2 x 13. Padding that is off by one would shift the second
    // line.
    const char* title;
  };
  const Case cases[] = {
      {MODE_ITEM, 2, 13, " # used res/  package(RZ) "},
      {MODE_BLOCK, 4, 22, "    Characteristic          (RE,RER)        "},
      {MODE_ITEM, 5, 16, "   Resistance   "},
      {MODE_RESULTS, 3, 5, "PI  r"},
      {MODE_RESULTS, 5, 7, " PI  t "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Starts at an impossible width, so a function that returns 0 without writing it fails.
    std::int16_t width = -1;
    char title[64];
    EXPECT_EQ(GetFieldLengthResistor(c.mode, c.column, &width), 0);
    EXPECT_EQ(width, c.width);
    // The whole title comes back for either line number; the argument does not select half of it.
    for (std::int16_t line : {1, 2}) {
      EXPECT_EQ(GetFieldTitleResistor(c.mode, title, line, c.column), 0);
      EXPECT_STREQ(title, c.title);
    }
  }
}

TEST(Resistor, InputCells) {
  // The view shows the resistance as entered, 2.000 KOhm and not 2000 ohms, and prints Inductively
  // Wound for RER40 although the check reports that pair as a wrong characteristic.
  Item it = Resistor({kRER40, kS, 2, kKOhm, 25, 0, 0.5f, kAt25, kEnvGB, kIW, 0});
  const std::pair<std::int16_t, std::string> cells[] = {
      {1, " RER40 "}, {2, " 0           "}, {3, " S     "}, {4, " Inductively Wound    "},
      {5, "     2.000 KOhm "}, {6, "   0.0 "}, {7, "   0.50 "},
  };
  for (const auto& [column, text] : cells) EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, column), text) << column;

  // Unset choices and markers; the stress ratio from the powers when not given.
  Item unset = Resistor({0, 0, FLT_MAX, 0, 25, FLT_MAX, FLT_MAX, kAt25, kEnvGB, 0, kByteNotApplicable});
  // The ratio itself is still unset, so column 7 can show 0.50 only by dividing the entered
  // powers, 0.25 / 0.5.
  bytes::put_f32(unset.E(), kResPoper, 0.25f);
  bytes::put_f32(unset.E(), kResPrat, 0.5f);
  const std::pair<std::int16_t, std::string> unsetCells[] = {
      {1, " ---   "}, {2, " ---         "}, {3, " ---   "}, {4, " ---                  "},
      {5, "       --- --   "}, {6, "   --- "}, {7, "   0.50 "},
  };
  for (const auto& [column, text] : unsetCells) EXPECT_EQ(unset.Cell(GetFieldResistor, MODE_ITEM, column), text) << column;
  // With a rating of 0 the cell must fall back to "---" instead of dividing.
  bytes::put_f32(unset.E(), kResPrat, 0.0f);
  EXPECT_EQ(unset.Cell(GetFieldResistor, MODE_ITEM, 7), "    --- ");
  // One past the 93 styles, and below one past the three units: an out-of-range number must print
  // like an unset one, not index past the name table.
  unset.E()[kResStyle] = 94;
  unset.E()[kResUnit] = 4;
  EXPECT_EQ(unset.Cell(GetFieldResistor, MODE_ITEM, 1), " ---   ");
  EXPECT_EQ(unset.Cell(GetFieldResistor, MODE_ITEM, 5), "       --- --   ");
  EXPECT_EQ(unset.Cell(GetFieldResistor, MODE_ITEM, 8), std::string(127, '#'));  // unknown column
}

TEST(Resistor, ResultCells) {
  struct Case {
    const char* name;
    Part part;
    // Columns 1 to 5 are lambda_b, piE, piR, piQ and piT. Small base rates print with a
    // three-digit exponent, as in 3.8E-004.
    const char* cells[5];
  };
  const Case cases[] = {
      // lambda_b 3.76e-4 rounds to 0 at one decimal: the exponent form.
      {"RC", {kRC, kMil, 1, kKOhm, 25, 0, 0.5f, {70, 100, 130, 0}},
       {" 3.8E-004 ", "    1.0 ", " 1.0 ", "  5.00 ", "  0.00 "}},
      {"RZ", {kRZ, kLower, 0, 0, 50, 0, 0.5f, {70, 100, 125, 0}, kEnvGB, 0, 8},
       {" 6.6E-004 ", "    1.0 ", " 0.0 ", "  3.00 ", "  7.68 "}},
      {"RN in CL", {kRN, kMil, 2, kMOhm, 25, 0, 0.5f, {125, 100, 175, 0}, kEnvCL},
       {" 1.2E-003 ", "  510.0 ", " 1.6 ", "  5.00 ", "  0.00 "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Resistor(c.part);
    ASSERT_EQ(CalcItemResistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    // The model leaves its factors in the entered block, so they have to be moved before the
    // results view can show them.
    it.MoveFactorsToResults();
    for (std::int16_t column = 1; column <= 5; ++column)
      EXPECT_EQ(it.Cell(GetFieldResistor, MODE_RESULTS, column), c.cells[column - 1]) << column;
  }
}

// The table index is the family number less one, hence 4 for family 5. The sampled entries fit six
// one-byte fields at offsets 0 to 5 followed by nine floats: the last, index 14, lies at 6 + 8 x 4
// = 38. A field inserted or resized before a sampled entry shifts its offset.
TEST(Resistor, FieldTable) {
  const FieldTable& t = kFieldTables[4];
  // ASSERT, because the loop below reads up to index 14 and must not run on a shorter table.
  ASSERT_EQ(t.count, 15);
  // The middle number is a filler; only type and offset are compared.
  const FieldDesc want[] = {{FT_BYTE, 0, 2}, {FT_LIST, 0, 5}, {FT_FLOAT, 0, 6}, {FT_FLOAT, 0, 38}};
  const std::size_t at[] = {2, 5, 6, 14};
  for (std::size_t i = 0; i < std::size(at); ++i) {
    EXPECT_EQ(t.fields[at[i]].type, want[i].type) << at[i];
    EXPECT_EQ(t.fields[at[i]].offset, want[i].offset) << at[i];
  }
  // Compares addresses: the family's workers must use this very table, not an equal copy.
  EXPECT_EQ(kResistorWorkers.table, &t);
}

// The result is y only if y is greater, so a NaN in x is returned while a NaN in y is ignored.
// std::fmax differs: it would give 2.0 for both NaN cases. The power uses the base 2.718, and
// std::exp in its place would miss the expected value by about 23.
TEST(Conventions, MaxRealAndThePowerOf2718) {
  EXPECT_EQ(MaxReal(0.5, 1.0), 1.0);
  EXPECT_EQ(MaxReal(3.0, 1.0), 3.0);
  EXPECT_EQ(MaxReal(1.0, 1.0), 1.0);
  EXPECT_EQ(MaxReal(2.0, std::nan("")), 2.0);  // unordered: x
  EXPECT_TRUE(std::isnan(MaxReal(std::nan(""), 2.0)));
  // 2.718^10 = e^(10 x 0.9998963) = 22003.6, where e^10 = 22026.5.
  EXPECT_NEAR(Pow2718(10.0), 22003.6, 0.1);
  EXPECT_EQ(Pow2718(0.0), 1.0);
}

// The base rate rows' 10^-n and 10^n: each the double nearest the decade, as the literals are,
// across the whole range the rows may use.
TEST(Conventions, DecadePowersAreTheNearestDoubles) {
  const std::pair<int, double> cases[] = {{-15, 1e-15}, {-10, 1e-10}, {-9, 1e-9}, {-7, 1e-7}, {-6, 1e-6},
                                          {-5, 1e-5},   {-4, 1e-4},   {-3, 1e-3}, {-2, 1e-2}, {-1, 0.1},
                                          {0, 1.0},     {2, 100.0},   {3, 1000.0}, {15, 1e15}};
  // Exact equality on purpose. Repeated multiplication drifts, as 0.1 x 0.1 already gives
  // 0.010000000000000002 in doubles and not 1e-2.
  for (const auto& [n, expected] : cases) EXPECT_EQ(DecadePower(n), expected) << n;
}

}  // namespace
}  // namespace zenpr06
