// Cell texts and statuses of the number formatting, worked by hand from the formatting rules.
#include "plugins/framework/format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace framework {
namespace {

struct Case {
  const char* name;
  double value;
  std::int16_t width, decimals, left;
  const char* text;
  std::int16_t status;
};

TEST(FormatRealField, TextsAndStatuses) {
  const Case cases[] = {
      {"fixed point", 0.06, 8, 3, 0, "   0.060", FMT_OK},
      {"fixed point left", 0.06, 8, 3, 1, "0.060   ", FMT_OK},
      {"small: exponent", 0.0017, 8, 3, 0, "1.7E-003", FMT_EXP_SMALL},
      {"below 0.05 at 3 decimals", 0.049, 8, 3, 0, "4.9E-002", FMT_EXP_SMALL},
      {"0.05 stays fixed", 0.05, 8, 3, 0, "   0.050", FMT_OK},
      {"negative small", -0.0017, 9, 3, 0, "-1.7E-003", FMT_EXP_SMALL},
      {"exponent digits fill", 0.00012346, 10, 3, 0, "1.235E-004", FMT_EXP_SMALL},
      {"too small, narrow", 0.0017, 6, 3, 0, "Underf", FMT_UNDERFLOW},
      {"fills the width", 1728.0, 6, 1, 0, "1728.0", FMT_OK},
      {"too large, narrow", 17280.0, 6, 1, 0, "Overfl", FMT_OVERFLOW},
      {"too large: exponent", 17280000.0, 8, 1, 0, "1.7E+007", FMT_EXP_LARGE},
      {"negative", -2.5, 6, 2, 0, " -2.50", FMT_OK},
      {"not applicable", FLT_MAX, 8, 2, 0, "     ---", FMT_NOT_APPLICABLE},
      {"minus not applicable", -FLT_MAX, 8, 2, 0, "     ---", FMT_NOT_APPLICABLE},
      {"not applicable, cut", FLT_MAX, 2, 0, 0, "--", FMT_NOT_APPLICABLE},
      {"zero", 0.0, 5, 2, 0, " 0.00", FMT_ZERO},
      {"more than 19 decimals", 1.5, 30, 25, 0, "         1.5000000000000000000", FMT_DECIMALS_19},
      {"decimals cut for a sign", -1.25, 6, 5, 0, "-1.250", FMT_DECIMALS_CUT},
      {"a later status wins", 0.0, 6, 5, 0, "0.0000", FMT_ZERO},
      {"rounds half up", 0.0625, 8, 3, 0, "   0.063", FMT_OK},
      {"negative zero", -0.0, 6, 2, 0, " -0.00", FMT_ZERO},
      {"no decimals: no point", 1728.4, 6, 0, 0, "  1728", FMT_OK},
      {"wide integer part", 1234567.0, 12, 3, 0, " 1234567.000", FMT_OK},
      {"leading zero of a fraction", -0.5, 6, 3, 0, "-0.500", FMT_OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(FormatRealField(buf, c.width, c.decimals, c.value, c.left), c.status);
    EXPECT_EQ(std::string(buf), c.text);
    EXPECT_EQ(buf[c.width + 1], 'x');  // nothing written past the terminator
  }
}

TEST(FormatRealField, BlankZeroAndAuto) {
  char buf[16];
  EXPECT_EQ(FormatRealFieldBlankZero(buf, 5, 2, 0.0), FMT_ZERO);
  EXPECT_STREQ(buf, "     ");
  EXPECT_EQ(FormatRealFieldBlankZero(buf, 6, 2, 1.5), FMT_OK);
  EXPECT_STREQ(buf, "  1.50");

  // log10(123.456) = 2.09: 8 - 2 - 2 = 4 decimals.
  EXPECT_EQ(FormatRealFieldAuto(buf, 8, 123.456, 0), FMT_OK);
  EXPECT_STREQ(buf, "123.4560");
  // Below 1: width - 2 decimals.
  EXPECT_EQ(FormatRealFieldAuto(buf, 8, 0.5, 0), FMT_OK);
  EXPECT_STREQ(buf, "0.500000");
  EXPECT_EQ(FormatRealFieldAuto(buf, 4, 0.0, 1), FMT_ZERO);
  EXPECT_STREQ(buf, "0   ");
}

TEST(RoundToDecimals, HalfUpByTruncation) {
  EXPECT_DOUBLE_EQ(RoundToDecimals(2.345, 2), 2.35);  // 2.345 x 100 is 234.5 in double
  EXPECT_DOUBLE_EQ(RoundToDecimals(-1.26, 1), -1.2);  // trunc(-12.6 + 0.5) = -12
  EXPECT_DOUBLE_EQ(RoundToDecimals(0.0017, 1), 0.0);
  EXPECT_DOUBLE_EQ(RoundToDecimals(1234.5, 0), 1235.0);
}

TEST(IsDefinedReal, EdgeAtTwoToThe127) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(IsDefinedReal(1.8e38), 0);
  EXPECT_EQ(IsDefinedReal(1.7e38), 1);
  EXPECT_EQ(IsDefinedReal(std::ldexp(1.0, 127)), 0);
  EXPECT_EQ(IsDefinedReal(std::nextafter(std::ldexp(1.0, 127), 0.0)), 1);
  EXPECT_EQ(IsDefinedReal(-1.8e38), 0);
  EXPECT_EQ(IsDefinedReal(3.4028236e36), 1);
  EXPECT_EQ(IsDefinedReal(static_cast<double>(3.4028236e36f)), 1);
  EXPECT_EQ(IsDefinedReal(static_cast<double>(FLT_MAX)), 0);
  EXPECT_EQ(IsDefinedReal(0.0), 1);
  EXPECT_EQ(IsDefinedReal(inf), 0);
  EXPECT_EQ(IsDefinedReal(-inf), 0);
  EXPECT_EQ(IsDefinedReal(std::nan("")), 0);
}

TEST(FormatExponent, ThreeDigitExponent) {
  char out[32];
  FormatExponent(out, sizeof out, 1, 0.0017);
  EXPECT_STREQ(out, "1.7E-003");
  FormatExponent(out, sizeof out, 2, 1.5e20);
  EXPECT_STREQ(out, "1.50E+020");
  FormatExponent(out, sizeof out, 0, 2e-300);
  EXPECT_STREQ(out, "2E-300");
}

}  // namespace
}  // namespace framework
