// Fixed-width number formatting of view columns, rounding, and the test that tells an
// ordinary real from the not-applicable marker.
#pragma once

#include <cstdint>

namespace framework {

// Statuses of FormatRealField.
constexpr std::int16_t FMT_OK = 0;            // ordinary number
constexpr std::int16_t FMT_ZERO = 1;          // exactly 0
constexpr std::int16_t FMT_OVERFLOW = 2;      // too large, no room for an exponent: "Overflow"
constexpr std::int16_t FMT_UNDERFLOW = 3;     // rounds to 0, no room for an exponent: "Underflow"
constexpr std::int16_t FMT_DECIMALS_19 = 4;   // more than 19 decimals asked; 19 used
constexpr std::int16_t FMT_DECIMALS_CUT = 5;  // decimals cut to fit the width
constexpr std::int16_t FMT_EXP_SMALL = 6;     // rounds to 0 at the decimals; exponent form
constexpr std::int16_t FMT_EXP_LARGE = 7;     // integer part too wide; exponent form
constexpr std::int16_t FMT_NOT_APPLICABLE = 8;  // "---"
constexpr std::int16_t FMT_ERROR = -1;        // fixed-point text wider than the width: "ERROR"

// FormatRealField's text before it is padded into the width (at most kRealTextSize - 1 bytes,
// terminated), its status in *status; gives its length, which may exceed the width.
constexpr int kRealTextSize = 256;
int RealFieldText(char* text, std::int16_t width, std::int16_t decimals, double value, std::int16_t* status);

// buf holds width + 1 bytes; the text is padded with blanks to the width and terminated.
std::int16_t FormatRealField(char* buf, std::int16_t width, std::int16_t decimals, double value,
                             std::int16_t leftAlign);
std::int16_t FormatRealFieldAuto(char* buf, std::int16_t width, double value, std::int16_t leftAlign);
std::int16_t FormatRealFieldBlankZero(char* buf, std::int16_t width, std::int16_t decimals, double value);

// Half up to n decimals, by truncation after adding 0.5 (so -1.26 gives -1.2).
double RoundToDecimals(double value, std::int16_t n);

// 1 for an ordinary real, 0 for the not-applicable marker, anything as large, infinities and NaN.
// The rule is frexp's exponent below that of 3.4024831840386501e38 (128), that is |value| < 2^127;
// inline, since every check and calculator asks it of each real it reads.
[[nodiscard]] constexpr std::int16_t IsDefinedReal(double value) {
  return value < 0x1p127 && value > -0x1p127 ? 1 : 0;  // false for NaN
}

// "%.*E" as the 16-bit runtime printed it: at least three exponent digits ("1.7E-003").
// Writes at most size bytes, always terminated; returns the length written.
int FormatExponent(char* out, int size, int digits, double value);

}  // namespace framework
