// Cell texts and statuses of the number formatting, worked by hand from the formatting rules.
#include "plugins/framework/format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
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

// "%.*E" as printf prints it, its exponent widened to three digits.
std::string PrintfExponent(int digits, double value) {
  char raw[512];
  std::snprintf(raw, sizeof raw, "%.*E", digits, value);
  char* e = std::strchr(raw, 'E');
  if (e == nullptr) return raw;
  const int exponent = std::atoi(e + 1);
  *e = '\0';
  char out[600];
  std::snprintf(out, sizeof out, "%sE%c%03d", raw, exponent < 0 ? '-' : '+', std::abs(exponent));
  return out;
}

// The texts are written without printf; on a seeded sample of floats of every magnitude (and
// doubles between them), every exponent form and every fixed-point cell is printf's, byte for
// byte. Half the sample goes to FormatExponent, half to a cell.
TEST(FormatRealField, TextsArePrintfsOnARandomSample) {
  std::mt19937_64 rng(20240917);
  int mismatches = 0;
  for (int k = 0; k < 1000000 && mismatches < 10; ++k) {
    const std::uint64_t bits = rng();
    double v = 0.0;
    if (k % 3 == 0) {
      float f = 0.0f;
      const auto b = static_cast<std::uint32_t>(bits);
      std::memcpy(&f, &b, sizeof f);
      v = f;  // any float, markers, infinities and NaNs included
    } else {
      const double e = std::uniform_real_distribution<double>(-12.0, 12.0)(rng);
      v = (bits >> 63) != 0 ? -std::pow(10.0, e) : std::pow(10.0, e);
      if (k % 3 == 1) v = static_cast<float>(v);
    }
    if ((bits & 1) != 0) {
      char out[64];
      const int digits = static_cast<int>(bits >> 40) % 16;
      FormatExponent(out, sizeof out, digits, v);
      if (PrintfExponent(digits, v) != out) {
        ++mismatches;
        ADD_FAILURE() << "exponent " << digits << " of " << v << ": " << out << ", printf " << PrintfExponent(digits, v);
      }
      continue;
    }

    // Finite values (the rest never reach a fixed or exponent form of their own); no decimals
    // cut: width 3..16, at most width - 3 decimals.
    if (!std::isfinite(v)) continue;
    const auto width = static_cast<std::int16_t>(3 + (bits >> 20) % 14);
    const auto decimals = static_cast<std::int16_t>((bits >> 28) % static_cast<unsigned>(width - 2));
    char cell[64];
    const std::int16_t status = FormatRealField(cell, width, decimals, v, 0);
    const bool neg = v < 0;
    std::string want;
    if (status == FMT_OK) {
      char fixed[128];
      std::snprintf(fixed, sizeof fixed, "%*.*lf", width, decimals, (neg ? -1 : 1) * RoundToDecimals(std::fabs(v), decimals));
      want = fixed;
    } else if (status == FMT_EXP_SMALL || status == FMT_EXP_LARGE) {
      want = (neg ? "-" : "") + PrintfExponent(width - 7 - (neg ? 1 : 0), std::fabs(v));
    } else {
      continue;
    }
    if (want != cell) {
      ++mismatches;
      ADD_FAILURE() << "cell " << width << "." << decimals << " of " << v << ": [" << cell << "], printf [" << want << "]";
    }
  }
}

// At a decade the exponent form must not take the next one: the doubles at and beside each
// 10^j, and those that round up into it (9.95 x 10^j at one decimal), as printf prints them.
TEST(FormatRealField, ExponentsBesideADecadeArePrintfs) {
  for (int j = -25; j <= 25; ++j) {
    const double decade = std::strtod(("1e" + std::to_string(j)).c_str(), nullptr);
    for (const double base : {decade, 9.95 * decade, 9.9995 * decade}) {
      double v = base;
      for (int s = 0; s < 2; ++s) v = std::nextafter(v, 0.0);
      for (int step = 0; step < 5; ++step, v = std::nextafter(v, 1e300)) {
        for (int digits = 0; digits <= 14; ++digits) {
          char out[64];
          FormatExponent(out, sizeof out, digits, v);
          EXPECT_EQ(out, PrintfExponent(digits, v)) << digits << " digits of " << v;
        }
      }
    }
  }
}

}  // namespace
}  // namespace framework
