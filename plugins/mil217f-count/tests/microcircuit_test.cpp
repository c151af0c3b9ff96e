// The three microcircuit families of the parts-count method in-process: lambda_g by style,
// technology, size and environment worked by hand from the generic failure rate tables of
// MIL-HDBK-217F N2 Appendix A, the learning factor, custom screening, the refusals of what
// indexes no table, the checks, and the view columns.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/ic_analog.h"
#include "plugins/mil217f-count/ic_digital.h"
#include "plugins/mil217f-count/ic_memory.h"
#include "plugins/mil217f-count/tests/count_family_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::testing::Item;

// Host environment codes.
enum : std::uint8_t { kGB = 1, kGF = 3, kGM = 4, kMP = 5, kNSB = 6, kNS = 7, kNU = 8, kNH = 9, kARW = 11,
                      // The numbers are the host's codes and not table columns. Several codes
                      // share a column, so the rows below test pairs such as MP with GM, NSB with
                      // NS and NH with NU.
                      kAIC = 12, kAIA = 15, kAUC = 17, kAUT = 18, kAUF = 21, kSF = 22, kMFF = 23, kMFA = 24,
                      kUSL = 25, kCL = 27 };
// Qualities, 1-based.
enum : std::uint8_t { kS = 1, kB = 2, kB1 = 3, kCustom = 4, kCommercial = 5 };

// A microcircuit of `family` with its lists, quality and years in both blocks, screens "No".
Item Microcircuit(std::uint8_t family, std::uint8_t env, std::uint8_t quality, float years,
                  std::initializer_list<std::pair<std::size_t, std::uint8_t>> lists, std::uint8_t fill = 0) {
  Item it(family, fill);
  it.Environment(env);
  // Memory and digital circuits keep the quality at the same offset; the analog record has no
  // technology list, so its quality and what follows lie one byte earlier.
  const std::size_t q = family == 2 ? kIcaQuality : kIcmQuality;
  // The screens follow the quality byte directly. They start as 1, "No", so custom screening
  // scores nothing unless a test switches a screen on.
  for (std::size_t i = 0; i < kScreens; ++i) it.Choice(q + 1 + i, 1);
  it.Choice(q, quality);
  it.Both(family == 1 ? kIcmYears : family == 2 ? kIcaYears : kIcdYears, years);
  // The lists are written last and may overwrite the defaults above: in a digital record offset 4
  // is the first screen, so {4, 2} turns it from "No" into "Yes".
  for (const auto& [off, v] : lists) it.Choice(off, v);
  return it;
}

zenpr20::testing::CalcWorker CalcOf(std::uint8_t family) {
  switch (family) {
    case 1: return CalcItemIcMemory;
    case 2: return CalcItemIcAnalog;
    // Family 3 and any number other than 1 and 2 end up here.
    default: return CalcItemIcDigital;
  }
}
// The family is read from the record itself, so a test cannot pair a record with the calculator of
// another family.
std::int16_t Calc(Item& it) { return CalcOf(it.rec[kItemFamily])(it.rec.data(), &it.msg); }

struct RateCase {
  const char* name;
  std::uint8_t family, env, quality;
  float years;
  // Pairs of byte offset and 1-based code, since the offsets of the range lists differ between the
  // families.
  std::vector<std::pair<std::size_t, std::uint8_t>> lists;
  float lambdaG, piL, piQ;
};

// Shared by the three families, whose calculators write the same four factors: lambda, lambda_g,
// the learning factor piL and the quality factor piQ.
void ExpectRates(const std::vector<RateCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists are passed empty and set in the loop below, because a vector cannot be turned into
    // the initializer_list that Microcircuit takes.
    Item it = Microcircuit(c.family, c.env, c.quality, c.years, {});
    for (const auto& [off, v] : c.lists) it.Choice(off, v);
    ASSERT_EQ(Calc(it), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_FLOAT_EQ(it.F(kFactorLambdaG), c.lambdaG);
    EXPECT_NEAR(it.F(kFactorFirst), c.piL, 1e-5f);
    EXPECT_NEAR(it.F(kFactorSecond), c.piQ, 1e-5f);
    // The expected rate is the product of the three factors: the commercial gate array has 0.019 x
    // 1 x 10 = 0.19.
    const float lambda = c.lambdaG * c.piL * c.piQ;
    EXPECT_NEAR(it.F(kFactorLambda), lambda, lambda * 1e-5f);
    // The failure rate must be the very float stored as lambda, so there is no tolerance here.
    EXPECT_EQ(it.Rate(), it.F(kFactorLambda));
  }
}

// The technology decides between the bipolar and the MOS tables: 1, 4, 13 and 16 read bipolar
// rows, 17 to 20 MOS rows, and 0 counts as MOS. Most rows use quality B and 3 years, where piQ and
// piL are both 1, so that the rate is lambda_g alone. Combinations without a table, such as a
// bipolar DRAM, fall back to row 0 instead of being refused, and without a Type the range of bits
// is not needed.
TEST(IcMemoryRate, GenericFailureRatesByStyleSizeAndEnvironment) {
  // Type 1 ROM .. 7 SRAM; technology 1 TTL, 4 ECL, 13 LSTTL, 16 ISL bipolar, 17 NMOS, 18 PMOS,
  // 19 CMOS, 20 MNOS; range of bits 1 up to 16K .. 4 >256K to 1M.
  std::vector<RateCase> cases = {
      {"MOS CMOS SRAM >16K to 64K, GB, B, Y 3: 14 / 10^3", 1, kGB, kB, 3.0f, {{1, 7}, {2, 19}, {16, 2}}, 0.014f, 1, 1},
      {"bipolar TTL ROM up to 16K, CL, S: 1900 / 10^3", 1, kCL, kS, 3.0f, {{1, 1}, {2, 1}, {16, 1}}, 1.9f, 1, 0.25f},
      {"MOS DRAM >256K to 1M, NU, B-1, Y 2: 77 / 10^3", 1, kNU, kB1, 2.0f, {{1, 6}, {2, 17}, {16, 4}}, 0.077f, 1, 2},
      {"MOS DRAM >64K to 256K, GF: 230 / 10^4", 1, kGF, kB, 3.0f, {{1, 6}, {2, 19}, {16, 3}}, 0.023f, 1, 1},
      {"MOS SRAM up to 16K, AIA is AIF: 540 / 10^4", 1, kAIA, kB, 3.0f, {{1, 7}, {2, 19}, {16, 1}}, 0.054f, 1, 1},
      {"MOS EEPROM >256K to 1M, USL is ML: 200 / 10^3", 1, kUSL, kB, 3.0f, {{1, 4}, {2, 18}, {16, 4}}, 0.2f, 1, 1},
      {"MOS PROM up to 16K, SF: 48 / 10^4", 1, kSF, kB, 3.0f, {{1, 2}, {2, 20}, {16, 1}}, 0.0048f, 1, 1},
      {"bipolar LSTTL SRAM up to 16K, ARW: 840 / 10^4", 1, kARW, kB, 3.0f, {{1, 7}, {2, 13}, {16, 1}}, 0.084f, 1, 1},
      {"bipolar ISL SRAM >16K to 64K, MFA is MF: 69 / 10^3", 1, kMFA, kB, 3.0f, {{1, 7}, {2, 16}, {16, 2}}, 0.069f, 1, 1},
      {"bipolar ECL PROM >256K to 1M, AUC: 560 / 10^3", 1, kAUC, kB, 3.0f, {{1, 2}, {2, 4}, {16, 4}}, 0.56f, 1, 1},
      {"bipolar DRAM (refused by the check): row 0 / 10^3", 1, kGB, kB, 3.0f, {{1, 6}, {2, 1}, {16, 1}}, 0.047f, 1, 1},
      {"no technology counts as MOS: MOS ROM up to 16K", 1, kGB, kB, 3.0f, {{1, 1}, {2, 0}, {16, 1}}, 0.0047f, 1, 1},
      {"no Type: row 0 / 10^3 without a range", 1, kGB, kB, 3.0f, {{1, 0}, {2, 19}, {16, 0}}, 0.047f, 1, 1},
  };
  ExpectRates(cases);
}

// Linear devices have a table for each of their four ranges, while the GaAs MMIC rows tell only 1
// to 100 from larger. That is why a GaAs MMIC without a range still gets a rate, 0.0028 in GB,
// from the upper group, whereas a Linear device without a range is refused.
TEST(IcAnalogRate, GenericFailureRatesByStyleSizeAndEnvironment) {
  // Type 1 Linear, 2 GaAs MMIC; range 1 "1 to 100" .. 4 ">1000 to 10,000".
  std::vector<RateCase> cases = {
      {"Linear >1000 to 10,000, GB: 5 / 10^2", 2, kGB, kB, 3.0f, {{1, 1}, {15, 4}}, 0.05f, 1, 1},
      {"Linear 1 to 100, CL: 11000 / 10^4", 2, kCL, kB, 3.0f, {{1, 1}, {15, 1}}, 1.1f, 1, 1},
      {"Linear >100 to 300, MFF: 72 / 10^3", 2, kMFF, kB, 3.0f, {{1, 1}, {15, 2}}, 0.072f, 1, 1},
      {"Linear >300 to 1000, AUF, S: 440 / 10^3", 2, kAUF, kS, 3.0f, {{1, 1}, {15, 3}}, 0.44f, 1, 0.25f},
      {"GaAs MMIC 1 to 100, AUT is AUC: 150 / 10^4", 2, kAUT, kB, 3.0f, {{1, 2}, {15, 1}}, 0.015f, 1, 1},
      {"GaAs MMIC >100 to 300, NH is NU: 340 / 10^4", 2, kNH, kB, 3.0f, {{1, 2}, {15, 2}}, 0.034f, 1, 1},
      {"GaAs MMIC without range: above 100", 2, kGB, kB, 3.0f, {{1, 2}, {15, 0}}, 0.0028f, 1, 1},
      {"no Type: row 0 / 10^3", 2, kGB, kB, 3.0f, {{1, 0}, {15, 0}}, 0.095f, 1, 1},
  };
  ExpectRates(cases);
}

// The Type decides which range byte is read: 16 for gate arrays, bipolar PLAs and GaAs, 17 for MOS
// PLAs, 18 for microprocessors. GaAs rows set no technology, as none is needed. Neighbouring
// ranges may share a row: 101 to 200 and 201 to 1000 gates both give 0.037 for a bipolar array in
// NS and NSB. The first row also brings in the learning factor: 0.019 x 2 = 0.038.
TEST(IcDigitalRate, GenericFailureRatesByStyleSizeAndEnvironment) {
  // Type 1 gate/logic arrays, 2 PLA & PAL, 3 microprocessor, 5 VHSIC & VLSI gate array, 6 GaAs;
  // gates 1 "1 to 100" .. 8 "30001 to 60000"; cells 1 "up to 16K" .. 4; bits 1 "up to 8" .. 3.
  std::vector<RateCase> cases = {
      {"MOS gate array 1001 to 3000, GB, B, first year: 19 / 10^3 x 2.0", 3, kGB, kB, 0.1f,
       {{1, 1}, {2, 19}, {16, 4}}, 0.019f, 2, 1},
      {"the same, commercial, Y 3", 3, kGB, kCommercial, 3.0f, {{1, 1}, {2, 19}, {16, 4}}, 0.019f, 1, 10},
      {"bipolar gate array 101 to 200, NS: 370 / 10^4", 3, kNS, kB, 3.0f, {{1, 1}, {2, 1}, {16, 2}}, 0.037f, 1, 1},
      {"bipolar gate array 201 to 1000, NSB is NS", 3, kNSB, kB, 3.0f, {{1, 1}, {2, 1}, {16, 3}}, 0.037f, 1, 1},
      {"bipolar gate array 3001 to 5000, GB: 33 / 10^3", 3, kGB, kB, 3.0f, {{1, 1}, {2, 4}, {16, 5}}, 0.033f, 1, 1},
      {"bipolar gate array 30001 to 60000, CL: 21000 / 10^3", 3, kCL, kB, 3.0f, {{1, 1}, {2, 1}, {16, 8}}, 21.0f, 1, 1},
      {"MOS gate array 1 to 100, GB: 57 / 10^4", 3, kGB, kB, 3.0f, {{1, 1}, {2, 17}, {16, 1}}, 0.0057f, 1, 1},
      {"MOS gate array 5001 to 10000, GM: 250 / 10^3", 3, kGM, kB, 3.0f, {{1, 1}, {2, 19}, {16, 6}}, 0.25f, 1, 1},
      {"MOS gate array 30001 to 60000, GB: 13 / 10^2", 3, kGB, kB, 3.0f, {{1, 1}, {2, 19}, {16, 8}}, 0.13f, 1, 1},
      {"bipolar PLA 1 to 100, GB: 61 / 10^4", 3, kGB, kB, 3.0f, {{1, 2}, {2, 1}, {16, 1}}, 0.0061f, 1, 1},
      {"bipolar PLA 201 to 1000, AIC: 54 / 10^3", 3, kAIC, kB, 3.0f, {{1, 2}, {2, 1}, {16, 3}}, 0.054f, 1, 1},
      {"bipolar PLA 1001 to 3000, MP is GM: 87 / 10^3", 3, kMP, kB, 3.0f, {{1, 2}, {2, 1}, {16, 4}}, 0.087f, 1, 1},
      {"bipolar PLA 5001 to 10000 (refused by the check): row 0 / 10^3", 3, kGB, kB, 3.0f,
       {{1, 2}, {2, 1}, {16, 6}}, 0.036f, 1, 1},
      {"MOS PLA >64K to 256K, GM: 430 / 10^4", 3, kGM, kB, 3.0f, {{1, 2}, {2, 18}, {17, 3}}, 0.043f, 1, 1},
      {"MOS microprocessor up to 32, GB: 19 / 10^2", 3, kGB, kB, 3.0f, {{1, 3}, {2, 19}, {18, 3}}, 0.19f, 1, 1},
      {"MOS microprocessor up to 16, GB: 93 / 10^3", 3, kGB, kB, 3.0f, {{1, 3}, {2, 19}, {18, 2}}, 0.093f, 1, 1},
      {"bipolar microprocessor up to 8, AUF: 220 / 10^3", 3, kAUF, kB, 3.0f, {{1, 3}, {2, 1}, {18, 1}}, 0.22f, 1, 1},
      {"bipolar microprocessor up to 32, CL: 1200 / 10^2", 3, kCL, kB, 3.0f, {{1, 3}, {2, 1}, {18, 3}}, 12.0f, 1, 1},
      {"GaAs 1 to 100, GB: 66 / 10^4", 3, kGB, kB, 3.0f, {{1, 6}, {16, 1}}, 0.0066f, 1, 1},
      {"GaAs 5001 to 10000, NU: 150 / 10^3", 3, kNU, kB, 3.0f, {{1, 6}, {16, 6}}, 0.15f, 1, 1},
      {"VHSIC & VLSI gate array (refused by the check): row 0 / 10^3", 3, kGB, kB, 3.0f, {{1, 5}, {2, 19}}, 0.036f, 1, 1},
      {"gate array without range: row 0 / 10^3", 3, kGB, kB, 3.0f, {{1, 1}, {2, 19}, {16, 0}}, 0.036f, 1, 1},
  };
  ExpectRates(cases);
}

// The calculator writes its 16 factor bytes and +68, and makes the lists of the resolved block
// 0-based; nothing else of the record changes.
TEST(MicrocircuitRate, WritesOnlyItsFactorsTheFailureRateAndTheDecrements) {
  // With two backgrounds, a stray write shows up even if the value written happens to equal one of
  // the fills.
  for (std::uint8_t fill : {0x00, 0xFF}) {
    SCOPED_TRACE(fill);
    // Offsets 17 and 18 are set to 0 explicitly, so the two range lists that a gate array does not
    // use hold the same value under both fills.
    Item it = Microcircuit(3, kGB, kB, 0.1f, {{1, 1}, {2, 19}, {16, 4}, {17, 0}, {18, 0}}, fill);
    auto want = it.rec;
    // Bytes 1 to 18 are the Type, the technology, the quality, the twelve screens and the three
    // ranges. The decrement also hits lists with nothing chosen, where 0 wraps to 255; the cast
    // keeps the expected value within a byte in the same way.
    for (std::size_t off = 1; off <= 18; ++off) want[kItemResolved + off] = static_cast<std::uint8_t>(want[kItemResolved + off] - 1);
    ASSERT_EQ(Calc(it), RC_DONE) << it.Messages();
    // The factors are copied from the result and so are not tested here; what counts is that the
    // rest of the record matches. 16 bytes hold the four floats.
    std::memcpy(want.data() + kItemEntered, it.E(), 16);
    bytes::put_f32(want.data(), kItemFailureRate, it.Rate());
    EXPECT_EQ(it.rec, want);
    EXPECT_NEAR(it.Rate(), 0.038f, 1e-7f);
  }
}

// Codes of 0 and codes just past the end of a list are refused alike, before a table could be read
// outside its bounds: 5 for the four memory ranges, 4 for the three microprocessor ranges, 6 for
// the five qualities. Years may hold either of two markers, not applicable or any, and both count
// as undefined. The MOS PLA without cells gets the message about gates, although it is the cell
// range that is missing.
TEST(MicrocircuitRate, WhatIndexesNoTableIsRefused) {
  struct Case {
    const char* name;
    std::uint8_t family, env, quality;
    float years;
    std::vector<std::pair<std::size_t, std::uint8_t>> lists;
    const char* message;
  };
  const Case cases[] = {
      {"memory without range of bits", 1, kGB, kB, 3, {{1, 7}, {2, 19}, {16, 0}}, " Range of Bits not defined\n"},
      {"memory range past its list", 1, kGB, kB, 3, {{1, 1}, {2, 19}, {16, 5}}, " Range of Bits not defined\n"},
      {"linear without range", 2, kGB, kB, 3, {{1, 1}, {15, 0}}, " Range of Transistors not defined\n"},
      {"MOS PLA without cells", 3, kGB, kB, 3, {{1, 2}, {2, 19}, {17, 0}}, " Range of Gates not defined\n"},
      {"microprocessor without bits", 3, kGB, kB, 3, {{1, 3}, {2, 19}, {18, 0}}, " Range of Bits not defined\n"},
      {"microprocessor bits past the list", 3, kGB, kB, 3, {{1, 3}, {2, 1}, {18, 4}}, " Range of Bits not defined\n"},
      {"no quality", 3, kGB, 0, 3, {{1, 1}, {2, 19}, {16, 4}}, " Quality not defined\n"},
      {"quality past the list", 1, kGB, 6, 3, {{1, 7}, {2, 19}, {16, 1}}, " Quality not defined\n"},
      {"years not applicable", 2, kGB, kB, FLT_MAX, {{1, 1}, {15, 1}}, " Years in production not defined\n"},
      {"years any", 3, kGB, kB, kFloatAny, {{1, 1}, {2, 19}, {16, 4}}, " Years in production not defined\n"},
      {"environment 0", 1, 0, kB, 3, {{1, 7}, {2, 19}, {16, 1}}, " Illegal environment code 0\n"},
      {"environment 28", 3, 28, kB, 3, {{1, 1}, {2, 19}, {16, 4}}, " Illegal environment code 28\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The 0xFF background would show a factor byte written before the refusal.
    Item it = Microcircuit(c.family, c.env, c.quality, c.years, {}, 0xFF);
    for (const auto& [off, v] : c.lists) it.Choice(off, v);
    // A refusal has to be complete: the item is handed over whole, with the message expected and
    // the 16 bytes of the factor block.
    zenpr20::testing::ExpectRefused(CalcOf(c.family), it, c.message, 16);
  }
}

// The factor is not continuous at either edge. Up to 0.1 years it is 2.0, but the formula just
// above gives 0.01 x exp(5.315) = 2.034, which is not cut back to 2.0. At 1.99 years it gives
// 1.0495, and from 2.0 years on the factor is 1.0. Negative years are accepted and give 2.0.
TEST(LearningFactor, StepsAtTheEdgesOfItsBand) {
  struct Case {
    float years, piL;
  };
  // 0.01 exp(5.35 - 0.35 Y) between 0.1 and 2.0.
  const Case cases[] = {
      {-1.0f, 2.0f}, {0.0f, 2.0f}, {0.1f, 2.0f}, {std::nextafter(0.1f, 1.0f), 2.0336451f}, {0.11f, 2.0265398f},
      {0.5f, 1.7679661f}, {1.0f, 1.4841316f}, {1.99f, 1.0495167f}, {2.0f, 1.0f}, {25.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    // Starts at 0, which is no valid factor, so a call that reports success without storing a
    // result fails the comparison.
    float piL = 0.0f;
    char text[64] = {};
    // The function takes the address of a pointer into the text, as the calculators do, so a
    // separate variable is needed; the array itself cannot be moved.
    char* msg = text;
    ASSERT_TRUE(LearningFactor(c.years, &piL, &msg));
    EXPECT_NEAR(piL, c.piL, 2e-6f);
  }
}

// Custom screening gives piQ = 87 / S + 2, where S is the sum of the points for the screens that
// count. Screens 1 and 4 make 61 points, so piQ is 87 / 61 + 2 = 3.43. Some screens are dropped
// when a stronger one is present: 5 beside 3B, 7 and 9 beside 2; on their own they do count.
TEST(MicrocircuitQualityFactor, CustomScreeningPoints) {
  // Screens 1, 2, 3B, 3C, 4, 5, 6, 7, 8, 9, 10, 11: 0 "---", 1 "No", 2 "Yes".
  struct Case {
    const char* name;
    std::array<std::uint8_t, 12> screens;
    std::uint8_t quality;
    float piQ;
    std::array<std::uint8_t, 12> after;  // the working copy's screen bytes, 0-based
  };
  // An unanswered screen is 0, becomes 255 when the lists are made 0-based, and counts as done,
  // because whatever is not "No" scores. With every screen "No", S would be 0, and piQ is set to 0
  // instead of dividing by it. The commercial quality has a fixed factor of 10, and its screens
  // are decremented but not dropped.
  const Case cases[] = {
      {"1, 4 and 5 Yes: 5 goes, S = 61", {2, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1}, kCustom, 87.0f / 61 + 2,
       {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"all unanswered count, then 5, 7 and 9 go: S = 180", {}, kCustom, 87.0f / 180 + 2,
       {255, 255, 255, 255, 255, 0, 255, 0, 255, 0, 255, 255}},
      {"3B and 5 Yes: 5 goes, S = 30", {1, 1, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1}, kCustom, 4.9f,
       {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"2, 7 and 9 Yes: 7 and 9 go, S = 37", {1, 2, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1}, kCustom, 87.0f / 37 + 2,
       {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"5, 7 and 9 Yes alone all count: S = 25", {1, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1, 1}, kCustom, 5.48f,
       {0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0}},
      {"10 and 11 Yes: S = 2", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2}, kCustom, 45.5f,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
      {"every screen No: piQ 0", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, kCustom, 0.0f,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"commercial whatever the screens", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, kCommercial, 10.0f,
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // MOS SRAM >16K to 64K in GB: lambda_g 0.014, piL 1.
    Item it = Microcircuit(1, kGB, c.quality, 3.0f, {{1, 7}, {2, 19}, {16, 2}});
    // Replaces the "No" that Microcircuit gave each screen.
    for (std::size_t i = 0; i < kScreens; ++i) it.Choice(kIcmScreens + i, c.screens[i]);
    ASSERT_EQ(Calc(it), RC_DONE) << it.Messages();
    EXPECT_NEAR(it.F(kFactorSecond), c.piQ, 1e-5f);
    EXPECT_NEAR(it.Rate(), 0.014f * c.piQ, 1e-6f);
    // A dropped screen is visible in the resolved block as 0, the same as "No" after the
    // decrement, while a screen that counted stays at 1, or at 255 if it was unanswered.
    for (std::size_t i = 0; i < kScreens; ++i) EXPECT_EQ(it.R()[kIcmScreens + i], c.after[i]) << i;
  }
}

// The checks are stricter than the calculators: a bipolar DRAM or a VHSIC gate array is refused
// here, though the calculator would give it row 0. A record with no Type passes, and so does a
// Type past the list.
TEST(MicrocircuitCheck, MessagesByTypeAndRanges) {
  struct Case {
    const char* name;
    std::uint8_t family;
    // Codes in `resolved` go into both blocks; those in `entered` then overwrite the entered block
    // alone, which imitates a value supplied by the library.
    std::vector<std::pair<std::size_t, std::uint8_t>> resolved, entered;
    const char* message;  // "" when the check passes
  };
  const char* kGates = " Must select range of gates\n";
  // For a PLA the check looks at the range the user entered, not at the resolved one: three
  // gates-range code 3 in the resolved block does not help if the entered byte is 0. The
  // technology decides whether cells or gates are asked for, and no technology counts as MOS, so
  // cells. A GaAs MMIC without a range gets the same message as one that is too large.
  const Case cases[] = {
      {"UVEPROM, TTL", 1, {{1, 3}, {2, 1}}, {}, " Bipolar technology is not valid for this type\n"},
      {"DRAM, ISL", 1, {{1, 6}, {2, 16}}, {}, " Bipolar technology is not valid for this type\n"},
      {"EEPROM, NMOS", 1, {{1, 4}, {2, 17}}, {}, ""},
      {"ROM, TTL", 1, {{1, 1}, {2, 1}}, {}, ""},
      {"DRAM, no technology", 1, {{1, 6}, {2, 0}}, {}, ""},
      {"GaAs MMIC without range", 2, {{1, 2}, {15, 0}}, {}, " Number of elements may not exceed 1000\n"},
      {"GaAs MMIC >1000", 2, {{1, 2}, {15, 4}}, {}, " Number of elements may not exceed 1000\n"},
      {"GaAs MMIC >300 to 1000", 2, {{1, 2}, {15, 3}}, {}, ""},
      {"Linear without range", 2, {{1, 1}, {15, 0}}, {}, ""},
      {"gate array without gates", 3, {{1, 1}, {16, 0}}, {}, kGates},
      {"gate array 1 to 100", 3, {{1, 1}, {16, 1}}, {}, ""},
      {"PLA, no technology, no cells entered", 3, {{1, 2}, {2, 0}, {17, 1}}, {{17, 0}}, " Must select range of cells\n"},
      {"PLA, CMOS, cells entered", 3, {{1, 2}, {2, 19}, {17, 2}}, {{17, 2}}, ""},
      {"PLA, bipolar, gates only from the library", 3, {{1, 2}, {2, 1}, {16, 3}}, {{16, 0}}, kGates},
      {"PLA, bipolar, 5001 to 10000", 3, {{1, 2}, {2, 16}, {16, 6}}, {{16, 6}}, " Number of gates may not exceed 5000\n"},
      {"PLA, bipolar, 3001 to 5000", 3, {{1, 2}, {2, 16}, {16, 5}}, {{16, 5}}, ""},
      {"microprocessor without bits", 3, {{1, 3}, {18, 0}}, {}, " Must select range of bits\n"},
      {"VHSIC & VLSI logic & custom", 3, {{1, 4}}, {}, " This type is not valid for this method. See 217F Notice2 Part Stress\n"},
      {"VHSIC & VLSI gate array", 3, {{1, 5}, {16, 8}}, {}, " This type is not valid for this method. See 217F Notice2 Part Stress\n"},
      {"GaAs without elements", 3, {{1, 6}, {16, 0}}, {}, " Must select range of elements\n"},
      {"GaAs 10001 to 30000", 3, {{1, 6}, {16, 7}}, {}, " Number of elements may not exceed 10000\n"},
      {"GaAs 5001 to 10000", 3, {{1, 6}, {16, 6}}, {}, ""},
      {"no Type", 3, {{1, 0}}, {}, ""},
      {"Type past the list", 3, {{1, 7}}, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it(c.family);
    for (const auto& [off, v] : c.resolved) it.Choice(off, v);
    // Has to follow the loop above, which writes both blocks and would undo these values.
    for (const auto& [off, v] : c.entered) it.E()[off] = v;
    const auto before = it.rec;
    // The checks take the message pointer first and the record second, the reverse of the
    // calculators.
    const auto rc = c.family == 1   ? CheckItemIcMemory(&it.msg, it.rec.data())
                    : c.family == 2 ? CheckItemIcAnalog(&it.msg, it.rec.data())
                                    : CheckItemIcDigital(&it.msg, it.rec.data());
    EXPECT_EQ(rc, *c.message != '\0' ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);
  }
}

// Ties a family number to its table of workers, so that a test can build a matching record and
// call the view through the same entry.
struct Workers {
  std::uint8_t family;
  const FamilyWorkers* workers;
};
const Workers kMemory = {1, &kIcMemoryWorkers};
const Workers kAnalog = {2, &kIcAnalogWorkers};
const Workers kDigital = {3, &kIcDigitalWorkers};

std::vector<std::int16_t> Order(const Workers& w, std::uint8_t mode) {
  return zenpr20::testing::ViewOrder(*w.workers, mode);
}

TEST(MicrocircuitView, DisplayOrders) {
  using V = std::vector<std::int16_t>;
  for (std::uint8_t mode : {MODE_ITEM, MODE_BLOCK, MODE_GLOBAL}) {  // a global change shows them all
    // By column number this is technology, Type, range, years and quality. Analog circuits have no
    // technology, so their columns are numbered differently and the quality, column 2, is shown
    // last.
    EXPECT_EQ(Order(kMemory, mode), (V{2, 1, 4, 5, 3}));
    EXPECT_EQ(Order(kAnalog, mode), (V{1, 3, 4, 2}));
    EXPECT_EQ(Order(kDigital, mode), (V{2, 1, 4, 5, 3}));
  }
  for (const Workers& w : {kMemory, kAnalog, kDigital}) EXPECT_EQ(Order(w, MODE_RESULTS), (V{1, 2, 3}));
}

// Every title holds its two lines of the column's width; every cell is as wide as its column,
// whatever the block holds.
TEST(MicrocircuitView, TitlesAndCellsFillTheirColumns) {
  for (const Workers& w : {kMemory, kAnalog, kDigital}) {
    // The fills act as codes in each list byte: 0 is nothing chosen, 1, 2 and 4 reach different
    // Types and ranges, and 0xFF lies past the end of the lists. Since the Type decides which
    // range list column 4 shows, one fill would not reach the different paths.
    for (std::uint8_t fill : {0x00, 0x01, 0x02, 0x04, 0xFF}) {
      Item it(w.family, fill);
      for (std::uint8_t mode : {MODE_ITEM, MODE_RESULTS}) {
        for (std::int16_t column : Order(w, mode)) {
          SCOPED_TRACE(std::to_string(w.family) + "/" + std::to_string(mode) + "/" + std::to_string(column) + "/" +
                       std::to_string(fill));
          std::int16_t width = 0;
          ASSERT_EQ(w.workers->field_length(mode, column, &width), 0);
          char title[128] = {};
          ASSERT_EQ(w.workers->field_title(mode, title, 2, column), 0);
          // A title may be shorter than two full lines, but a longer one would run into the next
          // column.
          EXPECT_LE(std::strlen(title), 2u * static_cast<std::size_t>(width));
          // A cell, in contrast, must have exactly the column's width, because the cells of a row
          // stand side by side.
          EXPECT_EQ(it.Cell(w.workers->field, mode, column).size(), static_cast<std::size_t>(width));
        }
      }
    }
  }
}

TEST(MicrocircuitView, Cells) {
  struct Case {
    const char* name;
    const Workers* w;
    std::vector<std::pair<std::size_t, std::uint8_t>> lists;
    float years;
    // Pairs of column number and text; a case names just the columns it is about.
    std::vector<std::pair<std::int16_t, const char*>> cells;  // input view
  };
  // The two PLA rows hold the same codes, 4 for gates and 3 for cells, and differ in technology:
  // PMOS or NMOS style codes show the cells, bipolar ones the gates. Years at FLT_MAX mean not
  // applicable and show as "---", while 0 years is a value and shows as 0.0.
  const Case cases[] = {
      {"CMOS SRAM, custom screening, >16K to 64K, Y 3", &kMemory, {{1, 7}, {2, 19}, {3, 4}, {16, 2}}, 3.0f,
       {{1, " SRAM    "}, {2, " CMOS   "}, {3, " Custom Screen         "}, {4, "  >16K to 64K  "}, {5, "   3.0 "}}},
      {"memory with nothing chosen", &kMemory, {}, FLT_MAX,
       {{1, " ---     "}, {2, " ---    "}, {3, " ---                   "}, {4, " ---           "}, {5, "   --- "}}},
      {"technology past the list", &kMemory, {{2, 21}}, 0.0f, {{2, " ---    "}, {5, "   0.0 "}}},
      {"GaAs MMIC >1000 to 10,000, commercial", &kAnalog, {{1, 2}, {2, 5}, {15, 4}}, 0.5f,
       {{1, " GaAs MMIC "}, {2, " Commercial or Unknown "}, {3, " >1000 to 10,000 "}, {4, "   0.5 "}}},
      {"MOS microprocessor up to 16", &kDigital, {{1, 3}, {2, 18}, {18, 2}}, 1.0f,
       {{1, " MicroProcessor         "}, {2, " PMOS   "}, {4, "  up to 16       "}, {5, "   1.0 "}}},
      {"MOS PLA >64K to 256K", &kDigital, {{1, 2}, {2, 17}, {16, 4}, {17, 3}}, 0.0f, {{4, "  >64K to 256K   "}}},
      {"bipolar PLA 1001 to 3000", &kDigital, {{1, 2}, {2, 16}, {16, 4}, {17, 3}}, 0.0f, {{4, "  1001 to 3000   "}}},
      {"VHSIC gate array, BICMOS", &kDigital, {{1, 5}, {2, 12}, {16, 8}}, 0.0f,
       {{1, " VHSIC&VLSI Gate Array  "}, {2, " BICMOS "}, {4, " 30001 to 60000  "}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it(c.w->family);
    for (const auto& [off, v] : c.lists) it.Choice(off, v);
    // The years are written for each case, because the record would otherwise hold whatever its
    // background bytes mean as a float.
    it.Both(c.w->family == 1 ? kIcmYears : c.w->family == 2 ? kIcaYears : kIcdYears, c.years);
    for (const auto& [column, want] : c.cells)
      EXPECT_EQ(it.Cell(c.w->workers->field, MODE_ITEM, column), want) << column;
  }
}

TEST(MicrocircuitView, ResultCells) {
  // The MOS gate array 1001 to 3000 in GB with screens 1 and 4: lambda_g 0.019, piL 2.0,
  // piQ 87 / 61 + 2 = 3.426.
  Item it = Microcircuit(3, kGB, kCustom, 0.1f, {{1, 1}, {2, 19}, {16, 4}, {4, 2}, {8, 2}});
  ASSERT_EQ(Calc(it), RC_DONE) << it.Messages();
  // Must come after the calculation and before the cells, which take the factors from the place
  // they are moved to.
  it.MoveFactorsToResults();
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_RESULTS, 1), "   0.0190 ");
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_RESULTS, 2), "  2.00 ");
  // 87 / 61 + 2 = 3.426 is rounded to two decimals; lambda_g keeps four, and piL two.
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_RESULTS, 3), "  3.43 ");
  EXPECT_EQ(it.Cell(GetFieldIcDigital, MODE_RESULTS, 4), std::string(127, '#'));  // no such column
  char title[64] = {};
  ASSERT_EQ(GetFieldTitleIcAnalog(MODE_ITEM, title, 1, 3), 0);
  // Two lines of 17 characters, the width of the analog range column, joined without a separator.
  EXPECT_STREQ(title, "   transistors         range      ");
  ASSERT_EQ(GetFieldTitleIcMemory(MODE_RESULTS, title, 2, 1), 0);
  EXPECT_STREQ(title, "    Lg    ");
}

}  // namespace
}  // namespace zenpr19
