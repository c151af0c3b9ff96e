// 217E variable resistors: the model worked by hand (each piQ rule, the resistance bands and
// limits, both voltage-factor functions, the construction factors, the derating refusals), the
// check's messages, the view cells and the dialog's Style handler.
#include "plugins/mil217e-stress/variable_resistor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217e-stress/tests/family_checks.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr06 {
namespace {

using namespace framework;
using namespace zenpr06::testing;
using zenpr20::testing::Item;

// Style codes as stored, equal to the entry numbers of the dialog's Type list, with 0 for no
// style. The numbers skip the styles that these tests don't use.
constexpr std::uint8_t kRA = 1, kRJ = 3, kRP07 = 6, kRQ = 9, kRR = 10, kRT = 11, kRTR = 12, kRV = 13;
// Which of these are allowed depends on the style: the check turns down MIL for RTR and S for RT,
// while LOWER passes for RTR.
constexpr std::uint8_t kS = 1, kMil = 5, kLower = 6;
constexpr std::uint8_t kOhm = 1, kKOhm = 2, kMOhm = 3;
// An environment can be closed to a style. RA in kNU is refused before any factor is found.
constexpr std::uint8_t kGB = 1, kGF = 3, kNS = 7, kNU = 8;
constexpr float NA = FLT_MAX;

// A derating curve through two points: the allowed stress is s1 up to t1 and falls in a straight
// line to s2 at t2. Temperatures are in C and stresses in percent, whereas psr is a fraction. For
// the RP curve at 40 C that allows 100 - 100 / 275 x 15 = 94.5, and a psr of 0.2 counts as 20.
struct Curve {
  float t1, s1, t2, s2;
};
// The user's curves as the styles' own MIL curves.
constexpr Curve kRACurve = {40, 100, 105, 0}, kRJCurve = {85, 100, 150, 0}, kRPCurve = {25, 100, 300, 0},
                kRQCurve = {70, 100, 125, 0};

// The inputs of one resistor in the order of the table rows, which fill it by position. Adding a
// member in the middle shifts every value after it without a word from the compiler where the
// types happen to fit.
struct Part {
  // Construction can stay 0 except for styles that need it, such as RR. The RP07 has a piC of 2
  // without one.
  std::uint8_t style, quality, construction, unit;
  // Sixteen bits wide, so FLT_MAX can't mark it as missing; kWordNotApplicable does that. Zero is
  // a valid count and gives piTaps 0.792.
  std::uint16_t taps;
  std::uint8_t env;
  // The part's temperature is t plus dT, 30 + 10 = 40 C for the RP07. The voltage is not an input
  // here: it follows from resistance and power as the root of their product, and is then set
  // against vrat.
  float t, dT, resistance, poper, vrat, psr;
  Curve curve;
};

// Fills a family 6 record on a 0x5A filler. Rated power and applied voltage have no place in Part
// and are not set here, so a test that reads them must write them itself.
Item VariableResistor(const Part& p) {
  Item it(6, 0x5A);
  it.Environment(p.env);
  it.Temperature(p.t);
  it.Choice(kVrStyle, p.style);
  it.Choice(kVrQuality, p.quality);
  it.Choice(kVrConstruction, p.construction);
  it.Choice(kVrUnit, p.unit);
  it.BothU16(kVrTaps, p.taps);
  it.Both(kVrDeltaT, p.dT);
  it.Both(kVrResistance, p.resistance);
  it.Both(kVrPoper, p.poper);
  it.Both(kVrVrat, p.vrat);
  it.Both(kVrPsr, p.psr);
  it.Both(kVrT1, p.curve.t1);
  it.Both(kVrS1, p.curve.s1);
  it.Both(kVrT2, p.curve.t2);
  it.Both(kVrS2, p.curve.s2);
  return it;
}

// Accepted rows compare the finished factors; refused ones also pin down the point where the model
// stopped. A change in the order of its steps thus breaks the refused rows even if the rates stay
// right.
TEST(VariableResistor217E, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Part part;
    std::int16_t result;
    // The zeros in refused rows show the order of work. Missing taps leave piTaps and piQ at 0; a
    // missing quality leaves piTaps at 0.792 but piR at 0; a bad resistance still has piQ but no
    // piV; a missing construction lacks only piC and lambdaP. So it runs taps, quality,
    // resistance, voltage, construction.
    float lambdaB, piE, piR, piV, piQ, piC, piTaps, lambdaP;
    std::string messages;
  };
  // lambda_b = A x 2.718^(B x (TK / NT)^G) x 2.718^((S / NS) x (TK / 273)^J), TK = T + 273.
  const Case cases[] = {
      // RJ at 298 K, S 0.5: 0.019 x 2.718^(0.445 x (298/358)^7.3) x 2.718^(0.5/2.69 x (298/273)^2.46) = 0.0268862;
      // V = sqrt(10000 x 0.1) = 31.6, VSR 0.63: 1.0; RJ with MIL 3.0; 3 taps 0.04 x 3^1.5 + 0.792 = 0.999846.
      {"RJ, MIL, 10 KOhm", {kRJ, kMil, 0, kKOhm, 3, kGB, 25, 0, 10, 0.1f, 50, 0.5f, kRJCurve}, RC_DONE, 0.0268862f,
       1.0f, 1.0f, 1.0f, 3.0f, 0.0f, 0.999846f, 0.0806461f, ""},
      // 40 C, S 0.2: 0.0481 x 2.718^(0.334 x (313/298)^4.66) x 2.718^(0.2/1.47 x (313/273)^2.83) = 0.0894290;
      // GF 3.0, LOWER 4.0, VSR sqrt(2000 x 0.05) / 100 = 0.1: 1.1; piC 2.0; no taps 0.792.
      {"RP07, LOWER, 2 KOhm at 40 C", {kRP07, kLower, 0, kKOhm, 0, kGF, 30, 10, 2, 0.05f, 100, 0.2f, kRPCurve}, RC_DONE,
       0.0894290f, 3.0f, 1.0f, 1.1f, 4.0f, 2.0f, 0.792f, 1.869854f, ""},
      // 0.0735 x 2.718^(1.03 x (298/358)^4.45) x 2.718^(0.5/2.74 x (298/273)^3.51) = 0.148521; NS 8.4; 150000 ohms
      // in (100000, 200000]: 2.5; VSR sqrt(1500) / 40 = 0.968: 2.0; MIL 2.5; RR09A4A9J103 3.0; 1 tap 0.832.
      {"RR, 150 KOhm, RR09A4A9J103", {kRR, kMil, 3, kKOhm, 1, kNS, 25, 0, 150, 0.01f, 40, 0.5f, kRJCurve}, RC_DONE,
       0.148521f, 8.4f, 2.5f, 2.0f, 2.5f, 3.0f, 0.832f, 38.92445f, ""},
      // No power: S 0 leaves 0.0398 x 2.718^(0.514 x (298/313)^5.28) x 2.718^0 = 0.0591706, and VSR 0 the
      // lowest band 1.1.
      {"RA without power", {kRA, kMil, 0, kOhm, 0, kGB, 25, 0, 1000, 0, 10, 0, kRACurve}, RC_DONE, 0.0591706f, 1.0f,
       1.0f, 1.1f, 2.0f, 0.0f, 0.792f, 0.1030988f, ""},
      // 0.018 x 2.718^(1.0 x (298/343)^7.4) x 2.718^(0.5/2.55 x (298/273)^3.6) = 0.0335255; VSR 0.49998 and 0.5.
      {"RQ below 10000 ohms", {kRQ, kS, 0, kOhm, 0, kGB, 25, 0, 9999, 0.01f, 20, 0.5f, kRQCurve}, RC_DONE, 0.0335255f,
       1.0f, 1.0f, 1.0f, 2.0f, 0.0f, 0.792f, 0.0531044f, ""},
      {"RQ at 10000 ohms", {kRQ, kS, 0, kOhm, 0, kGB, 25, 0, 10000, 0.01f, 20, 0.5f, kRQCurve}, RC_DONE, 0.0335255f,
       1.0f, 1.1f, 1.0f, 2.0f, 0.0f, 0.792f, 0.0584148f, ""},
      {"RA in NU", {kRA, kMil, 0, kOhm, 0, kNU, 25, 0, 1000, 0.01f, 10, 0.5f, kRACurve}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0,
       0, " Environment is not allowed for this style\n"},
      {"RA below 10 ohms", {kRA, kMil, 0, kOhm, 0, kGB, 25, 0, 5, 0.01f, 10, 0.5f, kRACurve}, RC_MESSAGES, 0.0988514f,
       1.0f, 0, 0, 2.0f, 0, 0.792f, 0, " Allowed resistance for this style is >=  10Ohm\n"},
      {"RA above 10 KOhm", {kRA, kMil, 0, kOhm, 0, kGB, 25, 0, 10001, 0.0001f, 10, 0.5f, kRACurve}, RC_MESSAGES,
       0.0988514f, 1.0f, 0, 0, 2.0f, 0, 0.792f, 0, " Allowed resistance for this style is up to  10KOhm\n"},
      {"RV above 1 MOhm", {kRV, kLower, 0, kMOhm, 0, kGB, 25, 0, 2, 0.0000001f, 10, 0.5f, kRQCurve}, RC_MESSAGES,
       0.0392402f, 1.0f, 0, 0, 5.0f, 0, 0.792f, 0, " Allowed resistance for this style is up to  1MOhm\n"},
      {"PSR 1.01", {kRA, kMil, 0, kOhm, 0, kGB, 25, 0, 1000, 0.01f, 10, 1.01f, kRACurve}, RC_MESSAGES, 0, 1.0f, 0, 0, 0,
       0, 0, 0, " Power stress  ratio may not exceed 1.0 \n"},
      // sqrt(1000 x 0.2) = 14.1 over 10 V.
      {"VSR 1.41", {kRA, kMil, 0, kOhm, 0, kGB, 25, 0, 1000, 0.2f, 10, 0.5f, kRACurve}, RC_MESSAGES, 0, 1.0f, 0, 0, 0, 0,
       0, 0, " Voltage stress  ratio may not exceed 1.0 \n"},
      {"RA above its end temperature", {kRA, kMil, 0, kOhm, 0, kGB, 100, 6, 1000, 0.01f, 10, 0.1f, kRACurve},
       RC_MESSAGES, 0, 1.0f, 0, 0, 0, 0, 0, 0, " Temperature out of range\n"},
      // 217E keeps refusing a part below 0 C (ZENPR20's curve stays flat there).
      {"RA below 0 C", {kRA, kMil, 0, kOhm, 0, kGB, -5, 0, 1000, 0.01f, 10, 0.1f, kRACurve}, RC_MESSAGES, 0, 1.0f, 0, 0,
       0, 0, 0, 0, " Temperature out of range\n"},
      // At 45 C the RA curve allows 100 - 100 / 65 x 5 = 92.3, the user's 100.
      {"user curve above the MIL one", {kRA, kMil, 0, kOhm, 0, kGB, 45, 0, 1000, 0.01f, 10, 0.1f, {50, 100, 105, 0}},
       RC_MESSAGES, 0, 1.0f, 0, 0, 0, 0, 0, 0, " Derating is out of MIL requirement\n"},
      {"stress above the user curve", {kRA, kMil, 0, kOhm, 0, kGB, 25, 0, 1000, 0.01f, 10, 0.9f, {25, 80, 105, 0}},
       RC_MESSAGES, 0, 1.0f, 0, 0, 0, 0, 0, 0, " For given temperature operating stress may not exceed -  80.000000\n"},
      {"no style", {0, kMil, 0, kOhm, 0, kGB, 25, 0, 1000, 0.01f, 10, 0.5f, kRACurve}, RC_MESSAGES, 0, 0, 0, 0, 0, 0, 0,
       0, " Wrong style\n"},
      {"no unit, no message", {kRA, kMil, 0, 0, 0, kGB, 25, 0, 1000, 0.01f, 10, 0.5f, kRACurve}, RC_MESSAGES, 0, 0, 0, 0,
       0, 0, 0, 0, ""},
      {"RTR without quality", {kRTR, 0, 0, kOhm, 0, kGB, 25, 0, 1000, 0.01f, 10, 0.5f, kRJCurve}, RC_MESSAGES, 0.0159567f,
       1.0f, 0, 0, 0, 0, 0.792f, 0, " Quality not defined\n"},
      {"RR without construction", {kRR, kMil, 0, kKOhm, 0, kGB, 25, 0, 1, 0.01f, 10, 0.5f, kRJCurve}, RC_MESSAGES, 0.148521f,
       1.0f, 1.0f, 1.0f, 2.5f, 0, 0.792f, 0, " Construction not defined\n"},
      {"taps not given", {kRA, kMil, 0, kOhm, kWordNotApplicable, kGB, 25, 0, 1000, 0.01f, 10, 0.5f, kRACurve},
       RC_MESSAGES, 0.0988514f, 1.0f, 0, 0, 0, 0, 0, 0, " # of taps not defined\n"},
      {"resistance not given", {kRA, kMil, 0, kOhm, 0, kGB, 25, 0, NA, 0.01f, 10, 0.5f, kRACurve}, RC_MESSAGES, 0, 0, 0,
       0, 0, 0, 0, 0, " Resistance not defined\n"},
      {"PSR not given", {kRA, kMil, 0, kOhm, 0, kGB, 25, 0, 1000, 0.01f, 10, NA, kRACurve}, RC_MESSAGES, 0, 1.0f, 0, 0, 0,
       0, 0, 0, " PSR not defined\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = VariableResistor(c.part);
    // Refused rows take their own path, since the failure rate and the later factors have no
    // finished value to compare.
    if (c.result == RC_MESSAGES) {
      // Where a refusal stopped, the factors not reached read 0.
      zenpr20::testing::ExpectRefusedAt(CalcItemVariableResistor, it, c.messages.c_str(), kVrFactorBytes,
                                        {{kVrLambdaB, c.lambdaB, 2e-5f},
                                         {kVrPiE, c.piE, zenpr20::testing::kUlps},
                                         {kVrPiR, c.piR, zenpr20::testing::kUlps},
                                         {kVrPiV, c.piV, zenpr20::testing::kUlps},
                                         {kVrPiQ, c.piQ, zenpr20::testing::kUlps},
                                         {kVrPiC, c.piC, zenpr20::testing::kUlps},
                                         {kVrPiTaps, c.piTaps, 1e-6f},
                                         {kVrLambdaP, c.lambdaP}});
      continue;
    }
    // A start value that no row expects, so a rate left unwritten can't pass the comparison at the
    // end of the loop.
    it.Rate(-1.0f);
    ASSERT_EQ(CalcItemVariableResistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    // Relative tolerance, because lambdaB is the result of nested powers and was worked out by
    // hand to about six digits. The factors taken from tables are compared with EXPECT_FLOAT_EQ
    // instead.
    EXPECT_NEAR(it.F(kVrLambdaB), c.lambdaB, c.lambdaB * 2e-5f);
    EXPECT_FLOAT_EQ(it.F(kVrPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kVrPiR), c.piR);
    EXPECT_FLOAT_EQ(it.F(kVrPiV), c.piV);
    EXPECT_FLOAT_EQ(it.F(kVrPiQ), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kVrPiC), c.piC);
    // An absolute tolerance is enough, as piTaps lies near 1 in these cases and only the one with
    // 3 taps needs a power: 0.04 x 3^1.5 + 0.792.
    EXPECT_NEAR(it.F(kVrPiTaps), c.piTaps, 1e-6f);
    EXPECT_NEAR(it.F(kVrLambdaP), c.lambdaP, c.lambdaP * 2e-5f);
    // The record's rate has to be the same float as the lambdaP factor.
    EXPECT_EQ(it.Rate(), it.F(kVrLambdaP));
  }
  // The working copy's resolved block holds ohms and the applied voltage: 2 KOhm x 0.05 W gives 10 V.
  Item rp = VariableResistor(
      {kRP07, kLower, 0, kKOhm, 0, kGF, 30, 10, 2, 0.05f, 100, 0.2f, kRPCurve});
  // The calculation rewrites the resolved values of the record it is given, so the two lines below
  // read what it left there and not what the test put in.
  ASSERT_EQ(CalcItemVariableResistor(rp.rec.data(), &rp.msg), RC_DONE);
  EXPECT_FLOAT_EQ(rp.Rf(kVrResistance), 2000.0f);
  EXPECT_FLOAT_EQ(rp.Rf(kVrVoltage), 10.0f);
}

// Tests the two band functions on their own, without a record. They return whether the ratio is
// usable and hand the factor back through the pointer.
TEST(VariableResistor217E, VoltageFactorBands) {
  struct Case {
    double vsr;
    bool three;
    double threeBand;
    bool seven;
    double sevenBand;
  };
  // A band's upper end belongs to the band: the three-band function still gives 1.0 at 0.8 and
  // 1.05 only above it. The seven-band factor isn't monotonic: it is 1.1 near zero, falls to 1.0
  // at 0.6 and climbs to 2.0. Ratios outside 0 to 1 are refused on both sides.
  const Case cases[] = {
      {0.0, true, 1.0, true, 1.1},  {0.1, true, 1.0, true, 1.1},   {0.15, true, 1.0, true, 1.05},
      {0.6, true, 1.0, true, 1.0},  {0.65, true, 1.0, true, 1.1},  {0.8, true, 1.0, true, 1.22},
      {0.85, true, 1.05, true, 1.4}, {0.95, true, 1.2, true, 2.0}, {1.0, true, 1.2, true, 2.0},
      {1.01, false, 0, false, 0},   {-0.1, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vsr);
    // Both start at 0, which is also the expected value for a refused ratio. A function that
    // returned false but still stored a factor would be caught.
    double three = 0.0, seven = 0.0;
    EXPECT_EQ(VoltageFactorThreeBand(&three, c.vsr), c.three);
    EXPECT_EQ(VoltageFactorSevenBand(&seven, c.vsr), c.seven);
    EXPECT_DOUBLE_EQ(three, c.threeBand);
    EXPECT_DOUBLE_EQ(seven, c.sevenBand);
  }
}

// CheckItemVariableResistor works out a missing power ratio from operating and rated power,
// preferring nothing over what the user gave as PSR, and then holds it and the other entries
// against their limits.
TEST(VariableResistor217E, CheckMessages) {
  struct Case {
    const char* name;
    std::uint8_t style, quality, unit;
    float vrat, psr;
    float poper, prat, libraryPoper, libraryPrat;  // entered; the library's in the resolved block only
    std::int16_t result;
    // The ratio expected in the resolved block afterwards. It stays at NA when a rated power of 0
    // makes it impossible to form, and a ratio that is too high is kept as 1.2 rather than cut to
    // 1.
    float resolvedPsr;
    std::string messages;
  };
  // The check stops at the first fault. The row with rated voltage 0 also lacks a unit and has a
  // quality that RA doesn't take, yet only the voltage is reported. Without a style there is no
  // list of allowed qualities to compare with, so that row passes.
  const Case cases[] = {
      {"PSR from the entered powers", kRA, kMil, kOhm, 10, NA, 0.5f, 2, NA, NA, RC_DONE, 0.25f, ""},
      {"from the resolved ones", kRA, kMil, kOhm, 10, NA, NA, NA, 0.25f, 1, RC_DONE, 0.25f, ""},
      {"rated 0", kRA, kMil, kOhm, 10, NA, 0.5f, 0, NA, NA, RC_MESSAGES, NA, " Rated wattage = 0\n"},
      {"PSR above 1", kRA, kMil, kOhm, 10, 1.2f, 0.5f, 2, NA, NA, RC_MESSAGES, 1.2f, " Power stress ratio > 1.0\n"},
      {"V rated 0 hides unit and quality", kRA, kS, 0, 0, 0.5f, NA, NA, NA, NA, RC_MESSAGES, 0.5f,
       " Rated voltage = 0\n"},
      {"no unit", kRA, kMil, 0, 10, 0.5f, NA, NA, NA, NA, RC_MESSAGES, 0.5f,
       " Resistance must be in < Ohm > ,< KOhm > or < MOhm >\n"},
      {"MOhm", kRA, kLower, kMOhm, 10, 0.5f, NA, NA, NA, NA, RC_DONE, 0.5f, ""},
      {"RTR with LOWER", kRTR, kLower, kOhm, 10, 0.5f, NA, NA, NA, NA, RC_DONE, 0.5f, ""},
      {"RTR with MIL", kRTR, kMil, kOhm, 10, 0.5f, NA, NA, NA, NA, RC_MESSAGES, 0.5f,
       " Quality level must be <S>,<R>,<P>,<M> or <LOWER>\n"},
      {"RT with S", kRT, kS, kOhm, 10, 0.5f, NA, NA, NA, NA, RC_MESSAGES, 0.5f,
       " Quality level must be <MIL> or <LOWER>\n"},
      {"no style, no quality", 0, 0, kOhm, 10, 0.5f, NA, NA, NA, NA, RC_DONE, 0.5f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resistance, temperature and curve are the same harmless values in all rows, leaving the
    // columns of the table as the only source of a message.
    Item it = VariableResistor({c.style, c.quality, 0, c.unit, 0, kGB, 25, 0, 1000, c.poper, c.vrat, c.psr, kRACurve});
    it.Both(kVrPrat, c.prat);
    // The library's rated power alone decides whether the pair is written, so a row needs both
    // values or neither. They go into the resolved block only, after the entered ones were set.
    if (c.libraryPrat != NA) {
      bytes::put_f32(it.R(), kVrPoper, c.libraryPoper);
      bytes::put_f32(it.R(), kVrPrat, c.libraryPrat);
    }
    EXPECT_EQ(CheckItemVariableResistor(&it.msg, it.rec.data()), c.result);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_EQ(it.Rf(kVrPsr), c.resolvedPsr);
  }
}

TEST(VariableResistor217E, Columns) {
  // Numbers are columns, positions are places on screen: the voltage ratio is column 8 but is
  // shown second. The results view keeps the plain order.
  EXPECT_EQ(ViewOrder(kVariableResistorWorkers, MODE_ITEM), (std::vector<std::int16_t>{1, 8, 4, 5, 2, 7, 3, 6}));
  EXPECT_EQ(ViewOrder(kVariableResistorWorkers, MODE_GLOBAL), (std::vector<std::int16_t>{1, 8, 4, 5, 2, 7, 3, 6}));
  EXPECT_EQ(ViewOrder(kVariableResistorWorkers, MODE_RESULTS), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7}));
  const ColumnTitle titles[] = {
      {MODE_ITEM, 3, 14, " Construction "}, {MODE_ITEM, 4, 6, " # of  taps "},    {MODE_ITEM, 5, 16, "   Resistance   "},
      {MODE_ITEM, 8, 8, "  VSR   "},        {MODE_RESULTS, 1, 10, "   Lb     "},   {MODE_RESULTS, 5, 5, "PI  c"},
      {MODE_RESULTS, 7, 7, "PI taps"},
  };
  ExpectColumnTitles(kVariableResistorWorkers, titles);

  // An RR with 3 taps, 150 KOhm, dT 10, PSR from 0.5 W over 2 W, no applied voltage yet.
  Item it = VariableResistor({kRR, kMil, 3, kKOhm, 3, kGB, 25, 10, 150, 0.5f, 40, NA, kRJCurve});
  // Only the entered block gets these two values, as that is where the item view takes its numbers
  // from. The PSR cell then has to show 0.5 / 2 = 0.25, with no ratio given.
  bytes::put_f32(it.E(), kVrPrat, 2.0f);
  // The builder doesn't set the applied voltage, and its filler bytes could read as a number. The
  // explicit marker makes column 8 show dashes.
  bytes::put_f32(it.E(), kVrVoltage, NA);
  const char* const row[] = {" RR    ",  " MIL   ", " RR09A4A9J103 ", " 3    ",
                             "   150.000 KOhm ", "  10.0 ", "   0.25 ", "    --- "};
  // Runs by column number from 1, so the expected texts are listed that way and not in display
  // order; the index is one less.
  for (std::int16_t col = 1; col <= 8; ++col) EXPECT_EQ(it.Cell(GetFieldVariableResistor, MODE_ITEM, col), row[col - 1]) << col;
  // 20 V over the rated 40 V gives 0.50.
  bytes::put_f32(it.E(), kVrVoltage, 20.0f);
  EXPECT_EQ(it.Cell(GetFieldVariableResistor, MODE_ITEM, 8), "   0.50 ");
  EXPECT_EQ(it.Cell(GetFieldVariableResistor, MODE_ITEM, 9), std::string(127, '#'));

  // The RP07 of the model: lambda_b 0.0894, piE 3, piR 1, piV 1.1, piC 2, piQ 4, piTAPS 0.792.
  Item rp = VariableResistor({kRP07, kLower, 0, kKOhm, 0, kGF, 30, 10, 2, 0.05f, 100, 0.2f, kRPCurve});
  // The factors must exist before they can be moved to the results, so a refused calculation ends
  // the test here.
  ASSERT_EQ(CalcItemVariableResistor(rp.rec.data(), &rp.msg), RC_DONE);
  rp.MoveFactorsToResults();
  // The cells round hard: lambdaB 0.0894 shows as 0.1 and piTaps 0.792 as 0.8. These texts
  // therefore say little about the model's precision, which the first test covers.
  const char* const results[] = {"      0.1 ", "    3.0 ", " 1.0 ", " 1.10 ", " 2.0 ", "  4.00 ", "   0.8 "};
  for (std::int16_t col = 1; col <= 7; ++col)
    EXPECT_EQ(rp.Cell(GetFieldVariableResistor, MODE_RESULTS, col), results[col - 1]) << col;
  // A style without a construction factor shows an empty cell.
  Item ra = VariableResistor({kRA, kMil, 0, kOhm, 0, kGB, 25, 0, 1000, 0, 10, 0, kRACurve});
  ASSERT_EQ(CalcItemVariableResistor(ra.rec.data(), &ra.msg), RC_DONE);
  ra.MoveFactorsToResults();
  EXPECT_EQ(ra.Cell(GetFieldVariableResistor, MODE_RESULTS, 5), "");
}

TEST(VariableResistor217E, DialogStyleEnablesTheParameters) {
  // Checks single entries of the lists by number. The numbers are the stored codes, so MOhm has to
  // be entry 3 like kMOhm and LOWER entry 6 like kLower; a reordered template would change the
  // meaning of saved records.
  const ListText lists[] = {
      {IDC_TYPE, 14, "RVC "},           {IDC_VR_UNIT, 3, "MOhm"},  {IDC_VR_CONSTRUCTION, 4, "RR09A5A9J103"},
      {IDC_VR_QUALITY, 6, "LOWER"},
  };
  // The controls that follow the Style. A new input field of the dialog belongs in this list, or
  // its enabling goes untested.
  const int parameters[] = {IDC_VR_RESISTANCE, IDC_VR_UNIT, IDC_VR_VRAT, IDC_VR_TAPS,  IDC_VR_PSR,
                            IDC_VR_POPER,      IDC_VR_PRAT, IDC_VR_DELTA_T, IDC_VR_T1, IDC_VR_S1,
                            IDC_VR_T2,         IDC_VR_S2,   IDC_VR_CONSTRUCTION, IDC_VR_QUALITY};
  // The shared helper runs the dialog for family 6 and selects kRR as the style that should open
  // the fields.
  ExpectStyleEnablesParameters(6, kVariableResistorTemplate, "VARIABLE RESISTOR  MIL-HDBK-217EN1", lists, parameters,
                               kRR);
}

}  // namespace
}  // namespace zenpr06
