// What the 217E part families share: environment tables with one entry per host environment
// code, the base-2.718 power several models take their exponentials with, and MaxReal.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

// The 27 environments of MIL-HDBK-217E in the handbook's order, which is the host's: entry
// e - 1 of a table belongs to environment code e. The tables take them unmapped.
enum Environment : std::uint8_t {
  GB, GMS, GF, GM, MP, NSB, NS, NU, NH, NUU, ARW, AIC, AIT, AIB, AIA, AIF, AUC, AUT, AUB, AUA, AUF,
  SF, MFF, MFA, USL, ML, CL, kEnvironments
};
// Stored in tenths unless a family names another scale.
using EnvTable = std::array<std::int16_t, kEnvironments>;
constexpr float kTenths = 0.1f;

// The table index of the item's environment code (+20); a code outside 1..27 appends
// " Illegal environment code %d\n" and gives false.
[[nodiscard]] bool EnvironmentIndex(const std::uint8_t* item, std::size_t* index, char** msg);
// piE of the item's environment code from `table`; an illegal code appends " Illegal environment
// code %d\n" and gives false.
[[nodiscard]] inline bool EnvironmentPiE(const std::uint8_t* item, const EnvTable& table, float* piE, char** msg) {
  std::size_t e = 0;
  if (!EnvironmentIndex(item, &e, msg)) return false;
  *piE = static_cast<float>(table[e]) * kTenths;
  return true;
}

// Appends `text` by the format "%s\n" (the models' refusals: " Wrong style" and its kin);
// gives RC_MESSAGES for a calculator's `return`.
std::int16_t RefuseText(char** msg, const char* text);
// " %s out of range\n" with the dialog label of a real the model cannot take: the kit's.
using zenpr20::RefuseOutOfRange;

// 2.718 raised to x, as the 217E models compute their exponentials: the power of the double
// 2.718, not of e.
[[nodiscard]] inline double Pow2718(double x) { return std::pow(2.718, x); }

// 10^n for the decade exponents of the base rate rows (-15..15): the std::pow(10.0, n) the
// models take, taken once at load since it depends on the row alone.
extern const std::array<double, 31> kDecadePowers;
[[nodiscard]] inline double DecadePower(int n) {
  return n >= -15 && n <= 15 ? kDecadePowers[static_cast<std::size_t>(n + 15)] : std::pow(10.0, n);
}

// A 16-bit count of a block as a number; a marker ("---" or "***") counts as none.
[[nodiscard]] float CountOrNone(const std::uint8_t* block, std::size_t off);

// A byte count that must be given: a marker appends " %s not defined\n" with the label and
// gives false.
[[nodiscard]] bool RequireByteCount(std::uint8_t n, const char* label, char** msg);
// The stress ratio of a check: where the entered block has none, operating / rated of the
// entered values when both are given, else, when the resolved block has no ratio either, of the
// resolved ones, goes into the resolved block (a rated value of 0 appends `ratedZero` instead);
// a resolved ratio above 1.0 then appends `aboveOne`. RC_DONE or RC_MESSAGES.
[[nodiscard]] std::int16_t CheckDerivedStressRatio(const zenpr20::StressRatioFields& fields, std::uint8_t* item,
                                                   char** msg);

// A view cell of a value and its unit: FormatRealField(value, width, decimals) right-aligned and
// the unit text of the stored 1-based choice ("--" for none), through a format of two bounded
// strings (" %9.9s %-4.4s " and its kin).
void ValueUnitCell(char* buffer, const char* format, std::int16_t width, std::int16_t decimals, float value,
                   std::span<const char* const> units, std::uint8_t unit);

// 34 macrons (code 175): the fraction bar some templates draw between an operating and a rated
// value.
inline constexpr char kMacronBar[] = "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257"
                                       "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257";
static_assert(sizeof kMacronBar == 35);

// The larger of two reals: y when y >= x, else x (so an unordered comparison gives x).
[[nodiscard]] double MaxReal(double x, double y);

}  // namespace zenpr06
