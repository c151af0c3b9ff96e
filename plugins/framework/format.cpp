// Fixed-width number formatting of view columns.
#include "plugins/framework/format.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace framework {
namespace {

constexpr int kTextSize = kRealTextSize;

// A short literal text into out; gives its length.
int CopyText(char* out, const char* text) {
  const std::size_t n = std::strlen(text);
  std::memcpy(out, text, n + 1);
  return static_cast<int>(n);
}

// 10^0 .. 10^22, every one exact in a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPowers = static_cast<int>(std::size(kPowersOfTen));

// The doubles nearest 10^-22 .. 10^22, to guess a value's decade.
constexpr double kDecades[] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12,
                               1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,
                               1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,
                               1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21, 1e22};
static_assert(std::size(kDecades) == 45);

// The digits "%.0lf" prints for a whole number i >= 0; counted, not printed, where the powers
// of ten are exact.
int IntegerDigits(double i) {
  if (i < kPowersOfTen[kExactPowers - 1]) {
    int n = 1;
    while (n < kExactPowers && i >= kPowersOfTen[n]) ++n;
    return n;
  }
  char digits[64];
  return std::snprintf(digits, sizeof digits, "%.0lf", i);
}

// The whole part of y as modf gives it (a zero keeps its sign), without the library call where a
// 64-bit integer holds it.
double WholePart(double y) {
  if (y > -0x1p62 && y < 0x1p62) return std::copysign(static_cast<double>(static_cast<std::int64_t>(y)), y);
  double i = 0.0;
  std::modf(y, &i);
  return i;
}

// pow(10, n), which is exact for these n.
double PowerOfTen(std::int16_t n) { return n >= 0 && n < kExactPowers ? kPowersOfTen[n] : std::pow(10.0, n); }

// WholePart and RoundToDecimals of a y >= 0 (a magnitude, or NaN), where no sign needs keeping.
// Inline: every number cell rounds once or twice.
[[gnu::always_inline]] inline double WholePartOfMagnitude(double y) {
  return y < 0x1p62 ? static_cast<double>(static_cast<std::int64_t>(y)) : std::trunc(y);
}
[[gnu::always_inline]] inline double RoundMagnitude(double m, std::int16_t n) {
  const double f = PowerOfTen(n);
  return WholePartOfMagnitude(m * f + 0.5) / f;
}

// "%.*E" of |value| with at most 15 figures, with the three exponent digits, where one double
// operation gives its figures exactly; -1 elsewhere. y = |value| x 10^-q with an exact power of
// ten is the exact quotient correctly rounded, so where y lies farther than an ulp from a half,
// y rounded to a whole number is the exact quotient rounded, which printf prints. Values near a
// half, and those needing powers beyond 10^22, go to printf.
int FastExponent(char* out, int size, int digits, double value) {
  const double m = std::fabs(value);
  if (!(m >= DBL_MIN && m <= DBL_MAX) || digits < 0 || digits > 14) return -1;
  const int figures = digits + 1;
  std::uint64_t bits;
  std::memcpy(&bits, &m, sizeof bits);
  const int binary = static_cast<int>(bits >> 52) - 1022;  // m = f x 2^binary, 0.5 <= f < 1
  int k = ((binary - 1) * 78913) >> 18;  // floor(log10(m)) or one less; corrected below
  // The loop may only step up to the right decade (from above, a carry could pass for one more
  // figure), so k is raised only where m is surely past 10^(k+1): strictly above its nearest double.
  if (k >= -23 && k <= 21 && m > kDecades[k + 23]) ++k;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int q = k - figures + 1;
    if (q < -(kExactPowers - 1) || q > kExactPowers - 1) return -1;
    const double y = q <= 0 ? m * kPowersOfTen[-q] : m / kPowersOfTen[q];
    if (!(y < 0x1p52)) return -1;
    const double whole = static_cast<double>(static_cast<std::int64_t>(y));
    const double fraction = y - whole;
    if (std::fabs(fraction - 0.5) <= y * 0x1p-51) return -1;
    const auto n = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1u : 0u);
    if (n >= static_cast<std::uint64_t>(kPowersOfTen[figures])) {
      ++k;  // one more figure than asked (also where rounding carried): a decade up
      continue;
    }
    if (n < static_cast<std::uint64_t>(kPowersOfTen[figures - 1])) {
      --k;
      continue;
    }
    const int length = (value < 0 ? 1 : 0) + 1 + (digits > 0 ? 1 + digits : 0) + 5;
    if (length >= size) return -1;
    char figureText[16];
    std::uint64_t rest = n;
    for (int i = figures - 1; i >= 0; --i, rest /= 10) figureText[i] = static_cast<char>('0' + rest % 10);
    char* o = out;
    if (value < 0) *o++ = '-';
    *o++ = figureText[0];
    if (digits > 0) {
      *o++ = '.';
      std::memcpy(o, figureText + 1, static_cast<std::size_t>(digits));
      o += digits;
    }
    const int e = k < 0 ? -k : k;  // at most 308
    *o++ = 'E';
    *o++ = k < 0 ? '-' : '+';
    *o++ = static_cast<char>('0' + e / 100);
    *o++ = static_cast<char>('0' + e / 10 % 10);
    *o++ = static_cast<char>('0' + e % 10);
    *o = '\0';
    return length;
  }
  return -1;
}


// The digit pairs 00 .. 99.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// What "%.*lf" prints for r >= 0, a value already rounded to `decimals` decimals (r = y /
// 10^decimals with y whole), with a minus for `neg`; gives the length. Below 2^51, y is
// r x 10^decimals rounded, and its digits are printf's; the rest goes through printf. A view
// prints dozens of numbers per item, so it is inlined.
[[gnu::always_inline]] inline int FixedText(char* out, int decimals, bool neg, double r) {
  constexpr double kExactDigits = 2251799813685248.0;  // 2^51
  const double p = decimals >= 0 && decimals < kExactPowers ? r * kPowersOfTen[decimals] : -1.0;
  std::uint64_t y = 0;
  bool exact = p >= 0.0 && p < kExactDigits;
  if (exact) {
    // p rounded to a whole number, a half to even, as nearbyint does in the default mode.
    y = static_cast<std::uint64_t>(p);
    const double fraction = p - static_cast<double>(y);
    if (fraction > 0.5 || (fraction == 0.5 && (y & 1u) != 0)) ++y;
    exact = static_cast<double>(y) < kExactDigits;
  }
  if (!exact) {
    std::snprintf(out, kTextSize, "%.*lf", decimals, neg ? -r : r);
    return static_cast<int>(std::strlen(out));
  }
  // The digits end mid-buffer, so the whole and the decimal part are each moved as one 32-byte
  // block (no library call; out holds kTextSize bytes) and the excess is overwritten.
  char digits[64];
  char* const end = digits + 32;
  char* first = end;
  for (; y >= 100; y /= 100) {
    first -= 2;
    std::memcpy(first, kDigitPairs + 2 * (y % 100), 2);
  }
  if (y >= 10) {
    first -= 2;
    std::memcpy(first, kDigitPairs + 2 * y, 2);
  } else {
    *--first = static_cast<char>('0' + y);
  }
  while (end - first <= decimals) *--first = '0';  // a whole part of at least one digit
  const auto whole = static_cast<std::size_t>(end - first - decimals);
  static_assert(kTextSize >= 1 + 32 + 1 + 32);
  char* o = out;
  if (neg) *o++ = '-';
  std::memcpy(o, first, 32);
  o += whole;
  if (decimals > 0) {
    *o++ = '.';
    std::memcpy(o, first + whole, 32);
    o += decimals;
  }
  *o = '\0';
  return static_cast<int>(o - out);
}

}  // namespace

double RoundToDecimals(double value, std::int16_t n) {
  const double f = PowerOfTen(n);
  return WholePart(value * f + 0.5) / f;
}

int FormatExponent(char* out, int size, int digits, double value) {
  if (const int n = FastExponent(out, size, digits, value); n >= 0) return n;
  char raw[kTextSize];
  const int n = std::snprintf(raw, sizeof raw, "%.*E", digits, value);
  if (n < 0 || n >= static_cast<int>(sizeof raw)) {
    std::snprintf(out, size, "%s", raw);
    return static_cast<int>(std::strlen(out));
  }
  const char* e = std::strchr(raw, 'E');
  if (e == nullptr) return std::snprintf(out, size, "%s", raw);  // inf/nan carry no exponent
  const char sign = e[1];
  const char* exp_digits = e + 2;
  const int pad = 3 - static_cast<int>(std::strlen(exp_digits));
  const int mantissa = static_cast<int>(e - raw);
  int len = std::snprintf(out, size, "%.*sE%c%.*s%s", mantissa, raw, sign, pad > 0 ? pad : 0, "000", exp_digits);
  if (len >= size) len = size - 1;
  return len;
}

int RealFieldText(char* text, std::int16_t width, std::int16_t decimals, double value, std::int16_t* statusOut) {
  const int neg = value < 0 ? 1 : 0;
  const double m = std::fabs(value);
  std::int16_t status = FMT_OK;
  bool exp = false;
  int n = 0;

  if (decimals > 19) {
    status = FMT_DECIMALS_19;
    decimals = 19;
  }
  if (decimals > width - 2 - neg) {
    status = FMT_DECIMALS_CUT;
    decimals = static_cast<std::int16_t>(width - 2 - neg);
  }

  if (m >= static_cast<double>(FLT_MAX)) {
    n = CopyText(text, "---");
    status = FMT_NOT_APPLICABLE;
  } else if (m == 0.0) {
    n = FixedText(text, decimals, std::signbit(value), 0.0);
    status = FMT_ZERO;
  } else {
    const double r = RoundMagnitude(m, decimals);
    const double i = WholePartOfMagnitude(r);
    if (i == 0.0) {
      // Whole and fractional part both 0 at d2 decimals: the rounded value is 0. At decimals
      // <= 2, d2 is the decimals, and r itself tells.
      const bool zero = decimals <= 2 ? r == 0.0 : RoundMagnitude(m, static_cast<std::int16_t>(decimals - 2)) == 0.0;
      if (zero) {
        exp = true;
        status = FMT_EXP_SMALL;
      }
    } else if (IntegerDigits(i) + decimals + 1 + neg > width) {
      exp = true;
      status = FMT_EXP_LARGE;
    }

    if (exp && width >= neg + 8) {
      char* out = text;
      if (neg) *out++ = '-';
      n = neg + FormatExponent(out, kRealTextSize - neg, width - 7 - neg, m);
    } else if (exp) {
      n = CopyText(text, status == FMT_EXP_SMALL ? "Underflow" : "Overflow");
      status = status == FMT_EXP_SMALL ? FMT_UNDERFLOW : FMT_OVERFLOW;
    } else {
      n = FixedText(text, decimals, neg != 0, r);
      if (n > width) {
        n = CopyText(text, "ERROR");
        status = FMT_ERROR;
      }
    }
  }
  *statusOut = status;
  return n;
}

std::int16_t FormatRealField(char* buf, std::int16_t width, std::int16_t decimals, double value,
                             std::int16_t leftAlign) {
  char text[kRealTextSize];
  std::int16_t status = FMT_OK;
  int n = RealFieldText(text, width, decimals, value, &status);
  const int w = width < 0 ? 0 : width;
  bool left = leftAlign != 0;
  if (n >= w) {
    n = w;
    left = true;
  }
  if (left) {
    std::memcpy(buf, text, static_cast<std::size_t>(n));
    std::memset(buf + n, ' ', static_cast<std::size_t>(w - n));
  } else {
    std::memset(buf, ' ', static_cast<std::size_t>(w - n));
    std::memcpy(buf + (w - n), text, static_cast<std::size_t>(n));
  }
  buf[w] = '\0';
  return status;
}

std::int16_t FormatRealFieldAuto(char* buf, std::int16_t width, double value, std::int16_t leftAlign) {
  const int neg = value < 0 ? 1 : 0;
  const double m = std::fabs(value);
  int decimals = 0;
  if (!(m >= static_cast<double>(FLT_MAX) || m == 0.0)) {
    const double e = std::log10(m);
    decimals = e < 0 ? width - 2 - neg : width - 2 - neg - static_cast<int>(e);
  }
  if (decimals < 0) decimals = 0;
  return FormatRealField(buf, width, static_cast<std::int16_t>(decimals), value, leftAlign);
}

std::int16_t FormatRealFieldBlankZero(char* buf, std::int16_t width, std::int16_t decimals, double value) {
  const std::int16_t status = FormatRealField(buf, width, decimals, value, 0);
  if (status == FMT_ZERO) {
    const int w = width < 0 ? 0 : width;
    std::memset(buf, ' ', static_cast<std::size_t>(w));
    buf[w] = '\0';
  }
  return status;
}

}  // namespace framework
