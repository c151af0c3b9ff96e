// Fixed-width number formatting of view columns.
#include "plugins/framework/format.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace framework {
namespace {

// The one text buffer and rounding result of the library (so these functions are not
// re-entrant); each plug-in module links its own copy.
constexpr int kTextSize = 256;
char g_text[kTextSize];
double g_rounded;

// The binary exponent of the largest value still taken as defined, 3.4024831840386501e38.
int DefinedLimitExponent() {
  int e = 0;
  std::frexp(3.4024831840386501e38, &e);
  return e;
}

// 10^0 .. 10^22, every one exact in a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPowers = static_cast<int>(std::size(kPowersOfTen));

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

// pow(10, n), which is exact for these n.
double PowerOfTen(std::int16_t n) { return n >= 0 && n < kExactPowers ? kPowersOfTen[n] : std::pow(10.0, n); }

// What "%.*lf" prints for r, a value already rounded to `decimals` decimals (r = y / 10^decimals
// with y whole), with a minus for `neg`. Below 2^51, y is r x 10^decimals rounded, and its
// digits are printf's; the rest goes through printf. A view prints dozens of numbers per item.
void FixedText(char* out, int decimals, bool neg, double r) {
  const double y = decimals >= 0 && decimals < kExactPowers ? std::nearbyint(r * kPowersOfTen[decimals]) : -1.0;
  if (!(y >= 0.0 && y < 2251799813685248.0)) {
    std::snprintf(out, kTextSize, "%.*lf", decimals, neg ? -r : r);
    return;
  }
  char digits[32];
  int n = 0;
  for (auto v = static_cast<unsigned long long>(y); v != 0 || n <= decimals; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
  if (neg) *out++ = '-';
  while (n > 0) {
    *out++ = digits[--n];
    if (n == decimals && n > 0) *out++ = '.';
  }
  *out = '\0';
}

}  // namespace

double RoundToDecimals(double value, std::int16_t n) {
  const double f = PowerOfTen(n);
  double y = value * f + 0.5;
  std::modf(y, &y);
  g_rounded = y / f;
  return g_rounded;
}

std::int16_t IsDefinedReal(double value) {
  if (!std::isfinite(value)) return 0;
  int e = 0;
  std::frexp(value, &e);
  return e < DefinedLimitExponent() ? 1 : 0;
}

int FormatExponent(char* out, int size, int digits, double value) {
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

std::int16_t FormatRealField(char* buf, std::int16_t width, std::int16_t decimals, double value,
                             std::int16_t leftAlign) {
  const int neg = value < 0 ? 1 : 0;
  const double m = std::fabs(value);
  std::int16_t status = FMT_OK;
  bool exp = false;

  if (decimals > 19) {
    status = FMT_DECIMALS_19;
    decimals = 19;
  }
  if (decimals > width - 2 - neg) {
    status = FMT_DECIMALS_CUT;
    decimals = static_cast<std::int16_t>(width - 2 - neg);
  }

  if (m >= static_cast<double>(FLT_MAX)) {
    std::strcpy(g_text, "---");
    status = FMT_NOT_APPLICABLE;
  } else if (m == 0.0) {
    FixedText(g_text, decimals, std::signbit(value), 0.0);
    status = FMT_ZERO;
  } else {
    double r = RoundToDecimals(m, decimals);
    double i = 0.0;
    std::modf(r, &i);
    if (i == 0.0) {
      const std::int16_t d2 = decimals <= 2 ? decimals : static_cast<std::int16_t>(decimals - 2);
      double i2 = 0.0;
      const double f2 = std::modf(RoundToDecimals(m, d2), &i2);
      if (i2 == 0.0 && f2 == 0.0) {
        exp = true;
        status = FMT_EXP_SMALL;
      }
      r = RoundToDecimals(m, decimals);
    } else if (IntegerDigits(i) + decimals + 1 + neg > width) {
      exp = true;
      status = FMT_EXP_LARGE;
    }

    if (exp && width >= neg + 8) {
      char* out = g_text;
      if (neg) *out++ = '-';
      FormatExponent(out, kTextSize - neg, width - 7 - neg, m);
    } else if (exp) {
      std::strcpy(g_text, status == FMT_EXP_SMALL ? "Underflow" : "Overflow");
      status = status == FMT_EXP_SMALL ? FMT_UNDERFLOW : FMT_OVERFLOW;
    } else {
      FixedText(g_text, decimals, neg != 0, r);
      if (static_cast<int>(std::strlen(g_text)) > width) {
        std::strcpy(g_text, "ERROR");
        status = FMT_ERROR;
      }
    }
  }

  const int w = width < 0 ? 0 : width;
  int n = static_cast<int>(std::strlen(g_text));
  bool left = leftAlign != 0;
  if (n >= w) {
    n = w;
    left = true;
  }
  if (left) {
    std::memcpy(buf, g_text, static_cast<std::size_t>(n));
    std::memset(buf + n, ' ', static_cast<std::size_t>(w - n));
  } else {
    std::memset(buf, ' ', static_cast<std::size_t>(w - n));
    std::memcpy(buf + (w - n), g_text, static_cast<std::size_t>(n));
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
