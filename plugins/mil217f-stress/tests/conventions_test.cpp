// The 217F conventions and the family kit: environment map, piE scales, hybrid-substrate test,
// temperature factor, derating knee, list-byte decrement, refusals and view cells.
#include "plugins/mil217f-stress/conventions.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"

namespace zenpr20 {
namespace {

using namespace framework;

// EnvironmentColumn turns a host code from 1 to 27 into an index for the 14-column piE tables and
// gives -1 for anything else. Codes 1 and 2 both lead to GB, so the map cannot be inverted.
TEST(Conventions, EnvironmentMap) {
  // Host codes in the 217E order, columns in the 217F order: the two ends, host codes sharing a
  // column, and ARW, which the 217F columns put behind the airborne ones.
  struct Case {
    std::uint8_t code;
    int column;
  };
  constexpr Case kCases[] = {{0, -1},  {1, GB},  {2, GB},   {10, NU}, {11, ARW}, {12, AIC},
                             {21, AUF}, {22, SF}, {23, MF}, {27, CL}, {28, -1},  {255, -1}};
  for (const Case& c : kCases) EXPECT_EQ(EnvironmentColumn(c.code), c.column) << int{c.code};
  // The tables are written out in column order, so these two positions are pinned as numbers: with
  // ARW and SF exchanged, the lists would still compile but yield the wrong factors.
  EXPECT_EQ(ARW, 9);
  EXPECT_EQ(SF, 10);
}

TEST(Conventions, EnvironmentFactorScalesAndRefusals) {
  // Resistor table in tenths (MIL-HDBK-217F 9.1): CL 1728, SF 0.5.
  constexpr EnvTable kTenthsTable = {10, 40, 160, 120, 420, 180, 230, 310, 430, 630, 5, 370, 870, 17280};
  // Just the two end columns are filled. The 50 read at scale kHundredths must give 0.5, the same
  // as 5 in tenths.
  constexpr EnvTable kHundredthsTable = {50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 250};
  std::array<std::uint8_t, kItemRecordSize> item{};
  char buf[128] = {};
  char* msg = buf;
  float pi = -1.0f;
  item[kItemEnvironment] = 27;
  ASSERT_TRUE(EnvironmentFactor(item.data(), kTenthsTable, kTenths, &pi, &msg));
  EXPECT_FLOAT_EQ(pi, 1728.0f);
  item[kItemEnvironment] = 22;
  ASSERT_TRUE(EnvironmentFactor(item.data(), kTenthsTable, kTenths, &pi, &msg));
  EXPECT_FLOAT_EQ(pi, 0.5f);
  // Code 2 rather than 1, so the lookup has to go through the map: it shares column 0 with code 1
  // and so finds the 50.
  item[kItemEnvironment] = 2;
  ASSERT_TRUE(EnvironmentFactor(item.data(), kHundredthsTable, kHundredths, &pi, &msg));
  EXPECT_FLOAT_EQ(pi, 0.5f);
  // The message pointer moves only when text is appended, so an unmoved pointer proves the three
  // successful calls were silent.
  EXPECT_EQ(msg, buf);  // nothing appended

  for (std::uint8_t code : {0, 28, 200}) {
    item[kItemEnvironment] = code;
    // Reset before each refusal, to show that the output is left alone when there is no factor to
    // give.
    pi = -1.0f;
    EXPECT_FALSE(EnvironmentFactor(item.data(), kTenthsTable, kTenths, &pi, &msg));
    EXPECT_EQ(pi, -1.0f);
  }
  // The pointer is carried from call to call, so the three refusals follow one another in the
  // buffer instead of overwriting each other.
  EXPECT_STREQ(buf, " Illegal environment code 0\n Illegal environment code 28\n Illegal environment code 200\n");
  EXPECT_EQ(msg, buf + std::strlen(buf));
}

// Class 1, family 32 and flag 1 must hold together. Each failing case changes one field of the
// passing one, and flag 2 shows that the flag is compared with 1 and not merely tested for
// nonzero.
TEST(Conventions, HybridSubstrateNeedsAllThreeParentFields) {
  struct Case {
    std::uint8_t cls, family, flag;
    bool want;
  };
  constexpr Case kCases[] = {{1, 32, 1, true}, {1, 32, 0, false}, {1, 31, 1, false}, {2, 32, 1, false}, {1, 32, 2, false}};
  for (const auto& c : kCases) {
    std::array<std::uint8_t, kItemRecordSize> item{};
    item[kItemParentClass] = c.cls;
    item[kItemParentFamily] = c.family;
    item[kItemParentFlag] = c.flag;
    EXPECT_EQ(OnHybridSubstrate(item.data()), c.want) << int(c.cls) << "," << int(c.family) << "," << int(c.flag);
  }
}

TEST(Conventions, ArrheniusFactor) {
  // Ea 0.2 eV at 70 C: exp((1/343 - 1/298) x -2320.99) = exp(1.02183) = 2.7783.
  EXPECT_NEAR(ArrheniusFactorEv(70.0f, 0.2f), 2.7783f, 2e-4f);
  // 25 C is the reference, 298 K with the offset of 273, so the exponent is 0 and the factor 1
  // whatever the activation energy.
  EXPECT_NEAR(ArrheniusFactorEv(25.0f, 0.08f), 1.0f, 1e-5f);
  // C = -4635 (0.4 eV with 8.63e-5) at 75 C: exp(-4635 x (1/348 - 1/298)) = exp(2.23473) = 9.3439.
  EXPECT_NEAR(ArrheniusFactor(75.0f, -4635.0f), 9.3439f, 2e-3f);
  // Double constants: 0.35 eV at 50 C against 298 K gives exp(1.054954) = 2.871840; 1.4 eV at
  // 150 C against 423 K gives 1.
  EXPECT_NEAR(ArrheniusFactorD(50.0, -0.35 * kEvToKelvin), 2.871840, 1e-5);
  // With the reference moved to 423 K, 150 + 273 hits it exactly and the two reciprocals cancel,
  // which allows the tight comparison.
  EXPECT_DOUBLE_EQ(ArrheniusFactorD(150.0, -1.4 * kEvToKelvin, kInvT423), 1.0);
}

// (x0, y0) is the knee and (x1, y1) the end of the falling line. In the tables below an rc of 3
// goes with a usable value and 1 with an x outside the curve, where the expected output is 0.
struct KneeCase {
  const char* name;
  float x, x0, y0, x1, y1, want;
  std::int16_t rc;
};

// Takes the curve as a function pointer, so that both knee functions, which share a signature, run
// through the same checks.
void ExpectKnee(std::int16_t (*knee)(float*, float, float, float, float, float), std::span<const KneeCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1 so that the 0 expected for an x outside the curve must really have been
    // written.
    float out = -1.0f;
    EXPECT_EQ(knee(&out, c.x, c.x0, c.y0, c.x1, c.y1), c.rc);
    EXPECT_NEAR(out, c.want, 1e-3f);
  }
}

TEST(Conventions, KneeInterpolate) {
  // Flat at y0 up to the knee, then linear to the end: at 100 on 70..130 that is 100 x (130 - 100)
  // / 60 = 50, and on 80..125 it is 100 x 25 / 45 = 55.56. In the last case the knee lies beyond
  // the end, and x = 50, below both, takes the flat value without any interpolation.
  constexpr KneeCase kCases[] = {
      {"at 0", 0.0f, 70, 100, 130, 0, 100.0f, 3},
      {"below the knee", 25.0f, 70, 100, 130, 0, 100.0f, 3},
      {"at the knee", 70.0f, 70, 100, 130, 0, 100.0f, 3},
      {"half way", 100.0f, 70, 100, 130, 0, 50.0f, 3},
      {"at the end", 130.0f, 70, 100, 130, 0, 0.0f, 3},
      {"past the end", 130.01f, 70, 100, 130, 0, 0.0f, 1},
      {"below 0", -0.1f, 70, 100, 130, 0, 0.0f, 1},
      {"user curve 80..125", 100.0f, 80, 100, 125, 0, 55.5556f, 3},
      {"knee above the end", 50.0f, 90, 80, 60, 0, 80.0f, 3},
  };
  ExpectKnee(KneeInterpolate, kCases);
}

// The resistor families' curve: the same inside 0..x1, flat at y0 below 0 too.
TEST(Conventions, DeratingKneeFlatBelowZero) {
  constexpr KneeCase kCases[] = {
      {"below 0", -0.1f, 70, 100, 130, 0, 100.0f, 3},
      {"far below 0", -55.0f, 25, 80, 150, 0, 80.0f, 3},
      // A knee below 0: -20 .. 80 falls from 100 to 0, so -10 gives 90.
      {"past a knee below 0", -10.0f, -20, 100, 80, 0, 90.0f, 3},
      {"half way", 100.0f, 70, 100, 130, 0, 50.0f, 3},
      {"past the end", 130.01f, 70, 100, 130, 0, 0.0f, 1},
  };
  ExpectKnee(DeratingKnee, kCases);
}

TEST(Conventions, ListBytesBecomeZeroBased) {
  // Offsets 1, 3 and 4 go down by one, then the range 5 to 6, both ends included. Bytes 0, 2 and 7
  // are named by neither call and must keep their values. An unset 0 wraps to 255, which lies
  // beyond the end of the lists, so RequireChoice and TableEntry turn it away with the same bounds
  // test as other bad indexes.
  std::uint8_t block[8] = {0, 1, 2, 0, 5, 9, 9, 9};
  constexpr std::size_t kOffsets[] = {1, 3, 4};
  DecrementListBytes(block, kOffsets);
  DecrementListRange(block, 5, 6);
  const std::uint8_t want[8] = {0, 0, 2, 255, 4, 8, 8, 9};
  EXPECT_EQ(0, std::memcmp(block, want, sizeof want));
}

TEST(Conventions, HoldsRealIsTheDefinedRealRuleWithoutTheAnyMarker) {
  // A real holds when |v| < 2^127 and it is not the "any" marker; as the double rule says.
  auto rule = [](float v) { return IsDefinedReal(v) != 0 && v != kFloatAny; };
  const float k2p127 = 0x1p127f;
  // The neighbours on both sides of 2^127 and of the "any" marker are included, since an
  // off-by-one in the bit pattern would show there and nowhere else.
  const float kEdges[] = {0.0f, -0.0f, FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN, 1.0f, -3.5f,
                          k2p127, -k2p127, std::nextafter(k2p127, 0.0f), -std::nextafter(k2p127, 0.0f),
                          FLT_MAX, -FLT_MAX, kFloatAny, -kFloatAny, std::nextafter(kFloatAny, 0.0f),
                          std::nextafter(kFloatAny, FLT_MAX), INFINITY, -INFINITY, NAN, -NAN};
  for (float v : kEdges) EXPECT_EQ(HoldsReal(v), rule(v)) << v;
  // Checked against fixed answers as well, because comparing with the rule alone would pass if
  // both were wrong together. 2^127 is finite, yet it does not count as a value.
  EXPECT_FALSE(HoldsReal(k2p127));
  EXPECT_TRUE(HoldsReal(std::nextafter(k2p127, 0.0f)));
  // Only the positive marker is excluded; its negative is an ordinary number.
  EXPECT_TRUE(HoldsReal(-kFloatAny));
  // Every exponent and sign with a spread of mantissas, NaN payloads among them.
  for (std::uint32_t high = 0; high < 512; ++high)
    for (std::uint32_t low : {0u, 1u, 0x2AAAAAu, 0x400000u, 0x7FFFFEu, 0x7FFFFFu}) {
      // high supplies the sign and the 8 exponent bits, low the 23 mantissa bits. With high = 255
      // and low = 0 this is infinity, and any other low gives a NaN.
      const float v = std::bit_cast<float>(high << 23 | low);
      // The bit pattern is printed in hex because a NaN's payload would not show in its printed
      // value.
      EXPECT_EQ(HoldsReal(v), rule(v)) << std::hex << (high << 23 | low);
    }
}

TEST(Conventions, KitRefusals) {
  char buf[256] = {};
  char* msg = buf;
  // The choice is zero-based here, so of five entries 4 is the last valid one and 5 is already
  // refused.
  EXPECT_TRUE(RequireChoice(4, 5, "Quality", &msg));
  EXPECT_FALSE(RequireChoice(5, 5, "Quality", &msg));
  // 255 is what an unset list byte becomes after the decrement.
  EXPECT_FALSE(RequireChoice(255, 5, "Tech", &msg));
  EXPECT_TRUE(RequireReal(0.0f, "dT", &msg));
  EXPECT_TRUE(RequireReal(-3.5f, "dT", &msg));
  EXPECT_FALSE(RequireReal(FLT_MAX, "PSR", &msg));
  EXPECT_FALSE(RequireReal(kFloatAny, "PSR", &msg));
  // Appends its message and returns the result code, so a caller can return the call's value
  // directly.
  EXPECT_EQ(RefuseZero(&msg, "FeatureSize"), RC_MESSAGES);
  EXPECT_TRUE(RequireNonNegative(0.0f, "Duty Cycle", &msg));
  EXPECT_FALSE(RequireNonNegative(-1e-6f, "Duty Cycle", &msg));
  // The marker is tested before the sign and range, so an unset value reads "not defined" and not
  // "out of range".
  EXPECT_FALSE(RequireNonNegative(FLT_MAX, "Power", &msg));
  EXPECT_STREQ(buf, " Quality not defined\n Tech not defined\n PSR not defined\n PSR not defined\n FeatureSize = 0\n"
                    " Duty Cycle out of range\n Power not defined\n");
  EXPECT_EQ(msg, buf + std::strlen(buf));

  constexpr std::array<int, 3> kTable = {7, 8, 9};
  ASSERT_NE(TableEntry(kTable, 2), nullptr);
  EXPECT_EQ(*TableEntry(kTable, 2), 9);
  // An index past the end yields a null pointer instead of a reference, so callers have to test it
  // before use.
  EXPECT_EQ(TableEntry(kTable, 3), nullptr);
  EXPECT_EQ(TableEntry(kTable, 255), nullptr);
}

TEST(Conventions, ViewCells) {
  constexpr const char* kTexts[] = {"S", "Non-Established"};
  char cell[32];
  // ListCell counts from 1, as the stored bytes do: 2 picks the second text, which the precision
  // cuts to five characters. 0 and 3, on either side of the list, show "---".
  ListCell(cell, " %-5.5s ", kTexts, 2);
  EXPECT_STREQ(cell, " Non-E ");
  ListCell(cell, " %-5.5s ", kTexts, 1);
  EXPECT_STREQ(cell, " S     ");
  ListCell(cell, " %-5.5s ", kTexts, 0);
  EXPECT_STREQ(cell, " ---   ");
  ListCell(cell, " %-5.5s ", kTexts, 3);
  EXPECT_STREQ(cell, " ---   ");
  // The number is right-aligned in its six places first and the format adds the outer blanks, so
  // three blanks stand before 0.50.
  RealCell(cell, " %-6.6s ", 6, 2, 0.5);
  EXPECT_STREQ(cell, "   0.50 ");
  RealCell(cell, " %-5.5s ", 5, 1, FLT_MAX);
  EXPECT_STREQ(cell, "   --- ");
  LongCell(cell, " %-4.4s ", FT_WORD, 4, 24);
  EXPECT_STREQ(cell, " 24   ");
  // All bits set is the marker of a double word and must show as "---", not as -1 or 4294967295.
  LongCell(cell, " %-11.11s ", FT_DWORD, 15, static_cast<std::int32_t>(0xFFFFFFFFu));
  EXPECT_STREQ(cell, " ---         ");
  // TextCell prints as sprintf does, whatever the format.
  struct Case {
    const char *format, *text, *want;
  };
  for (const Case& c : {Case{"%-18.18s", "GATE/LOGIC ARRAYS", "GATE/LOGIC ARRAYS "}, Case{" %-3.3s|", "abcdef", " abc|"},
                        Case{"%5s", "ab", "   ab"}, Case{"%.1s", "ab", "a"}, Case{"[%s]", "", "[]"},
                        Case{"%-2s", "abc", "abc"}, Case{"%%%s", "x", "%x"}, Case{"%3.0s|", "ab", "   |"}}) {
    SCOPED_TRACE(c.format);
    TextCell(cell, c.format, c.text);
    EXPECT_STREQ(cell, c.want);
  }
  // A number and its unit: two conversions, as sprintf prints them.
  struct Pair {
    const char *format, *first, *second;
  };
  // The expected text comes from snprintf itself. The last two formats use fewer conversions than
  // there are arguments, which C permits: the surplus arguments are ignored.
  for (const Pair& c : {Pair{" %8.8s %-2.2s ", "  47.000", "uF"}, Pair{" %-11.11s %-2.2s ", "1.250", "--"},
                        Pair{" %9.9s %-4.4s ", "123456789012", "KOhm+"}, Pair{"%s%%%3s", "a", "b"},
                        Pair{"%s", "a", "b"}, Pair{"", "a", "b"}}) {
    SCOPED_TRACE(c.format);
    char want[64];
    std::snprintf(want, sizeof want, c.format, c.first, c.second);
    TextCell(cell, c.format, c.first, c.second);
    EXPECT_STREQ(cell, want);
  }
}

// A number's cell is its FormatRealField field printed through the format, whatever the format
// makes of the field: cut by a shorter precision, padded by a larger width, or a format that is
// not one text conversion.
TEST(Conventions, RealCellsAreTheirFieldsThroughTheFormat) {
  struct Case {
    const char* format;
    std::int16_t width, decimals;
    double value;
  };
  // A short precision cuts the finished field, not the number: 1.25 in five places begins with two
  // blanks, so "%-5.3s" keeps the blanks and the 1 and then pads to five.
  for (const Case& c : {Case{" %-8.8s ", 8, 3, 0.0017}, Case{" %-8.8s ", 8, 3, -123456.0}, Case{" %-3.3s ", 3, 1, 1e9},
                        Case{" %-5.3s|", 5, 1, 1.25}, Case{"%12s|", 6, 2, 0.5}, Case{"%-12s|", 6, 2, -0.5},
                        Case{"%s", 9, 4, 1e-12}, Case{"[%.0s]", 5, 1, 2.0}, Case{"%%%-4.4s", 6, 2, 1e30},
                        Case{" %-6.6s ", 6, 2, FLT_MAX},
                        Case{" %-9.9s ", 9, 3, std::nan("")}, Case{" %-4.4s ", 0, 0, 7.0}, Case{" %-6.6s ", 6, 0, 0.0},
                        Case{"%-60s|", 40, 3, 1.5}, Case{"%60s|", 20, 3, -2.5}, Case{"|%-45.45s|", 45, 4, 123.0}}) {
    SCOPED_TRACE(c.format);
    // Holds the widest field asked for in these cases, 45 characters, and its terminator.
    char field[64];
    (void)framework::FormatRealField(field, c.width, c.decimals, c.value, 0);
    char want[128];
    std::snprintf(want, sizeof want, c.format, field);
    char cell[128];
    RealCell(cell, c.format, c.width, c.decimals, c.value);
    EXPECT_STREQ(cell, want);
  }
  // A number and a text: the number's field as above through the first of two conversions.
  struct Pair {
    const char* format;
    std::int16_t width, decimals;
  };
  // The last unit is longer than 32 bytes, so together with precisions such as 33 and 36 it
  // exercises copies that go beyond one 32-byte block.
  constexpr const char* kUnits[] = {"uF", "KOhm+", "", "--", "a unit text longer than thirty-two bytes"};
  for (const Pair& c : {Pair{" %8.8s %-2.2s ", 8, 3}, Pair{" %9.9s %-4.4s ", 9, 3}, Pair{" %-4.4s %-3.3s ", 4, 1},
                        Pair{" %-11.11s %-2.2s ", 11, 3}, Pair{"%-12s|%3.1s", 6, 2}, Pair{"%s%s", 0, 0},
                        Pair{"[%.3s]%5s", 7, 2}, Pair{"%-45.45s%40s|", 45, 4}, Pair{"%s %%%s", 8, 3},
                        Pair{"%s", 8, 3}, Pair{"%s|%-40.36s|", 8, 3}, Pair{"%s|%.33s|", 8, 3}, Pair{"%s|%34s|", 8, 3},
                        // literals of a 32-byte block and one byte more
                        Pair{"0123456789012345678901234567890:%8s %s", 8, 3},
                        Pair{"01234567890123456789012345678901:%8s %s", 8, 3},
                        Pair{"%8s%-4s0123456789012345678901234567890:", 8, 3},
                        Pair{"%8s%-4s01234567890123456789012345678901:", 8, 3},
                        Pair{"%8s0123456789012345678901234567890:%-4s", 8, 3},
                        Pair{"%8s01234567890123456789012345678901:%-4s", 8, 3}}) {
    // Both markers, a NaN and minus infinity take the same path as ordinary numbers, so "---"
    // fields are also checked in front of a unit.
    for (const double value : {0.0017, 47.0, -123456.0, 1e9, 1e30, -1e-30, 0.0, double{FLT_MAX}, double{kFloatAny},
                               std::nan(""), -HUGE_VAL}) {
      for (const char* unit : kUnits) {
        SCOPED_TRACE(testing::Message() << c.format << " " << value << " " << unit);
        char field[64];
        (void)framework::FormatRealField(field, c.width, c.decimals, value, 0);
        char want[160];
        std::snprintf(want, sizeof want, c.format, field, unit);
        char cell[160];
        RealTextCell(cell, c.format, c.width, c.decimals, value, unit);
        EXPECT_STREQ(cell, want);
      }
    }
  }
}

}  // namespace
}  // namespace zenpr20
