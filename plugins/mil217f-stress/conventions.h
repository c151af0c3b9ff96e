// What the 217F part families share: the environment columns, the hybrid-substrate test, the
// temperature factor, the derating knee, the list-byte decrement and the surface-mount tail,
// and the kit every calculator and column worker uses to read tables, refuse and format cells.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/framework/family.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"

namespace zenpr20 {

// The 14 environment columns of every 217F table, in the handbook's order.
enum EnvColumn : std::uint8_t { GB, GF, GM, NS, NU, AIC, AIF, AUC, AUF, ARW, SF, MF, ML, CL, kEnvColumns };
using EnvTable = std::array<std::int16_t, kEnvColumns>;
// A table the handbook gives in factors that no integer scale holds.
using EnvFactorTable = std::array<float, kEnvColumns>;

// Scales of the stored environment tables: tenths in all families but two.
constexpr float kTenths = 0.1f;
constexpr float kHundredths = 0.01f;

// The small helpers below are inline: every calculator calls several of them per item.

// Host environment code 1..27 (MIL-HDBK-217E order) -> 217F column. ARW is host code 11 but
// column 9: the tables follow 217F, the host 217E.
inline constexpr std::array<std::int16_t, 27> kEnvironmentMap = {
    GB,  GB,            // 1 GB, 2 GMS
    GF,                 // 3 GF
    GM,  GM,            // 4 GM, 5 MP
    NS,  NS,            // 6 NSB, 7 NS
    NU,  NU,  NU,       // 8 NU, 9 NH, 10 NUU
    ARW,                // 11 ARW
    AIC, AIC, AIC,      // 12 AIC, 13 AIT, 14 AIB
    AIF, AIF,           // 15 AIA, 16 AIF
    AUC, AUC, AUC,      // 17 AUC, 18 AUT, 19 AUB
    AUF, AUF,           // 20 AUA, 21 AUF
    SF,                 // 22 SF
    MF,  MF,            // 23 MFF, 24 MFA
    ML,  ML,            // 25 USL, 26 ML
    CL,                 // 27 CL
};

// The column of a host environment code (1..27, the 217E order); -1 outside that range.
[[nodiscard]] inline int EnvironmentColumn(std::uint8_t hostCode) {
  if (hostCode < 1 || hostCode > kEnvironmentMap.size()) return -1;
  return kEnvironmentMap[hostCode - 1u];
}

// scale x table[column]; the column must be one EnvironmentColumn gave.
[[nodiscard]] inline float PiE(const EnvTable& table, int column, float scale) {
  return static_cast<float>(table[static_cast<std::size_t>(column)]) * scale;
}

// Appends " Illegal environment code %d\n"; gives -1.
int IllegalEnvironment(std::uint8_t code, char** msg);

// The column of the item's environment; an unknown code appends " Illegal environment code
// %d\n" and gives -1.
[[nodiscard]] inline int ItemEnvironmentColumn(const std::uint8_t* item, char** msg) {
  const std::uint8_t code = item[framework::kItemEnvironment];
  const int column = EnvironmentColumn(code);
  return column >= 0 ? column : IllegalEnvironment(code, msg);
}

// piE of the item's environment; an unknown code appends " Illegal environment code %d\n"
// and gives false.
[[nodiscard]] inline bool EnvironmentFactor(const std::uint8_t* item, const EnvTable& table, float scale,
                                            float* piE, char** msg) {
  const int column = ItemEnvironmentColumn(item, msg);
  if (column < 0) return false;
  *piE = PiE(table, column, scale);
  return true;
}
[[nodiscard]] inline bool EnvironmentFactor(const std::uint8_t* item, const EnvFactorTable& table, float* piE,
                                            char** msg) {
  const int column = ItemEnvironmentColumn(item, msg);
  if (column < 0) return false;
  *piE = table[static_cast<std::size_t>(column)];
  return true;
}

// True when the item sits on a hybrid substrate: parent (class 1, family 32, flag 1).
[[nodiscard]] inline bool OnHybridSubstrate(const std::uint8_t* item) {
  return item[framework::kItemParentClass] == framework::kClassElectronic &&
         item[framework::kItemParentFamily] == framework::kFamilyHybridSubstrate &&
         item[framework::kItemParentFlag] == 1;
}

// Arrhenius temperature factor exp(c x (1 / (t + 273) - 1 / 298)), t in degrees Celsius, with
// the single-precision constants most families hold; the eV form multiplies Ea by -11604.9668.
[[nodiscard]] inline float ArrheniusFactor(float t, float c) {
  const float x = 1.0f / (t + 273.0f) - 0.00335570471f;
  return static_cast<float>(std::exp(static_cast<double>(x * c)));
}
[[nodiscard]] inline float ArrheniusFactorEv(float t, float ea) { return ArrheniusFactor(t, ea * -11604.9668f); }
// The same with double-precision constants and a reference temperature of the family's own.
constexpr double kInvT298 = 0.0033557046979865771;
constexpr double kInvT423 = 0.0023640661938534278;
constexpr double kEvToKelvin = 11604.966925844261;
[[nodiscard]] inline double ArrheniusFactorD(double t, double c, double invTref = kInvT298) {
  return std::exp(c * (1.0 / (t + 273.0) - invTref));
}
// A temperature the Arrhenius form can take: a real above absolute zero.
[[nodiscard]] inline bool AboveAbsoluteZero(double t) {
  return t + 273.0 > 0.0 && t < static_cast<double>(framework::kFloatAny);
}

// The derating curve as the 217F resistor families read it: y0 up to x0, then straight to y1
// at x1, flat at y0 below 0 as well (a part below freezing is derated as at its first point),
// so only x > x1 gives out = 0, result 1.
[[nodiscard]] inline std::int16_t DeratingKnee(float* out, float x, float x0, float y0, float x1, float y1) {
  if (x > x1) {
    *out = 0.0f;
    return 1;
  }
  // x0 < x <= x1 keeps the divisor away from 0.
  *out = x <= x0 ? y0 : y0 + (y1 - y0) / (x1 - x0) * (x - x0);
  return 3;
}
// Derating knee: the same, but outside 0..x1: out = 0, result 1.
[[nodiscard]] inline std::int16_t KneeInterpolate(float* out, float x, float x0, float y0, float x1, float y1) {
  if (x < 0.0f) {
    *out = 0.0f;
    return 1;
  }
  return DeratingKnee(out, x, x0, y0, x1, y1);
}

// List bytes are stored 1-based (0 = "---"); the calculators make them 0-based in the working
// copy they are given, so an unset choice becomes 255.
inline void DecrementListBytes(std::uint8_t* block, std::span<const std::size_t> offsets) {
  for (std::size_t off : offsets) block[off] = static_cast<std::uint8_t>(block[off] - 1u);
}
// A model's own fixed list, unrolled: one step a byte.
template <std::size_t N>
inline void DecrementListBytes(std::uint8_t* block, const std::size_t (&offsets)[N]) {
#pragma GCC unroll 16
  for (std::size_t off : offsets) block[off] = static_cast<std::uint8_t>(block[off] - 1u);
}
// Every caller names its range by constants: unrolled, one step a byte.
inline void DecrementListRange(std::uint8_t* block, std::size_t first, std::size_t last) {
#pragma GCC unroll 16
  for (std::size_t off = first; off <= last; ++off) block[off] = static_cast<std::uint8_t>(block[off] - 1u);
}

// The surface-mount tail of families 1, 2, 3, 5, 7, 11..15, 18 and 22: lead configuration,
// a byte holding only markers, and the distance in mils. No model reads it.
constexpr std::size_t kSmtLeadConfig = 58;
constexpr std::size_t kSmtSpare = 59;
constexpr std::size_t kSmtDistance = 60;
constexpr framework::FieldDesc kSmtTail[] = {
    {framework::FT_LIST, 0, kSmtLeadConfig},
    {framework::FT_BYTE, 0, kSmtSpare},
    {framework::FT_FLOAT, 0, kSmtDistance},
};

// A field table ending in the tail: the family's own fields, byte fields First..Last without a
// control, then the tail.
template <std::size_t First, std::size_t Last, std::size_t N>
constexpr std::array<framework::FieldDesc, N + (Last - First + 1) + std::size(kSmtTail)> FieldsWithSmtTail(
    const framework::FieldDesc (&own)[N]) {
  static_assert(First <= Last && Last < kSmtLeadConfig);
  std::array<framework::FieldDesc, N + (Last - First + 1) + std::size(kSmtTail)> all{};
  std::size_t k = 0;
  for (const framework::FieldDesc& f : own) all[k++] = f;
  for (std::size_t off = First; off <= Last; ++off)
    all[k++] = {framework::FT_BYTE, 0, static_cast<std::uint16_t>(off)};
  for (const framework::FieldDesc& f : kSmtTail) all[k++] = f;
  return all;
}
// The same for a family whose own fields reach the tail.
template <std::size_t N>
constexpr std::array<framework::FieldDesc, N + std::size(kSmtTail)> FieldsWithSmtTail(
    const framework::FieldDesc (&own)[N]) {
  std::array<framework::FieldDesc, N + std::size(kSmtTail)> all{};
  std::size_t k = 0;
  for (const framework::FieldDesc& f : own) all[k++] = f;
  for (const framework::FieldDesc& f : kSmtTail) all[k++] = f;
  return all;
}

// ---- The family kit: the sound-behaviour rules in one place ----

// A float that may enter arithmetic: neither marker, nothing non-finite. It and the Require
// tests below are inline: a calculator asks them of every input, and they almost always pass.
// IsDefinedReal of a float (|v| < 2^127) is its exponent field below 254, read from the bits with
// the "any" marker (itself below 2^127) apart: no conversion to double, no float compares.
[[nodiscard]] inline bool HoldsReal(float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  return (bits & 0x7FFFFFFFu) < 0x7F000000u && bits != std::bit_cast<std::uint32_t>(framework::kFloatAny);
}

// Bounded lookup of a 0-based index; nullptr when the index has no entry.
template <typename T, std::size_t N>
[[nodiscard]] constexpr const T* TableEntry(const std::array<T, N>& table, std::size_t index) {
  return index < N ? &table[index] : nullptr;
}

// " %s not defined\n" with the field's dialog label (without its colon); gives RC_MESSAGES
// for a calculator's `return`.
std::int16_t RefuseNotDefined(char** msg, const char* label);
// " %s = 0\n" for a zero divisor; gives RC_MESSAGES.
std::int16_t RefuseZero(char** msg, const char* label);
// " %s out of range\n" for a real outside its physical range; gives RC_MESSAGES.
std::int16_t RefuseOutOfRange(char** msg, const char* label);

// A decremented list byte that must index `count` entries; refuses " %s not defined\n".
[[nodiscard]] inline bool RequireChoice(std::uint8_t index, std::size_t count, const char* label, char** msg) {
  if (index < count) return true;
  (void)RefuseNotDefined(msg, label);
  return false;
}
// A required real input; a marker refuses " %s not defined\n".
[[nodiscard]] inline bool RequireReal(float v, const char* label, char** msg) {
  if (HoldsReal(v)) return true;
  (void)RefuseNotDefined(msg, label);
  return false;
}
// A required real that cannot be negative (a power, a duty, a utilization, a length, a
// ratio): a marker refuses " %s not defined\n", a value below 0 " %s out of range\n".
[[nodiscard]] inline bool RequireNonNegative(float v, const char* label, char** msg) {
  if (!RequireReal(v, label, msg)) return false;
  if (v >= 0.0f) return true;
  (void)RefuseOutOfRange(msg, label);
  return false;
}

// The stress ratio of a check: where the entered block has none but both operating and rated
// values, operating / rated goes into the resolved block (a rated value of 0 appends
// `ratedZero` instead); a resolved ratio above 1.0 appends `aboveOne`. RC_DONE or RC_MESSAGES.
struct StressRatioFields {
  std::size_t ratio, operating, rated;
  const char* ratedZero;
  const char* aboveOne;
};
[[nodiscard]] std::int16_t CheckStressRatio(const StressRatioFields& fields, std::uint8_t* item, char** msg);

// The quality rule of military styles: an established-reliability style takes a failure-rate
// level (a non-established or commercial quality appends `erMessage`), any other style one of
// those two (anything else appends `otherMessage`). RC_DONE or RC_MESSAGES.
[[nodiscard]] std::int16_t CheckStyleQuality(bool establishedReliability, bool nonEstablishedOrCommercial,
                                             const char* erMessage, const char* otherMessage, char** msg);

// View cells: a text or a formatted number printed through the column's format
// (" %-N.Ns " and its kin), which bounds what reaches the host's buffer.
void TextCell(char* buffer, const char* format, const char* text);
// The same through a format of two strings (a number and its unit).
void TextCell(char* buffer, const char* format, const char* text, const char* second);
// A template list's texts after its leading "---": the texts of the stored choices 1, 2, ...
[[nodiscard]] constexpr std::span<const char* const> ChoiceTexts(std::span<const char* const> items) {
  return items.empty() ? items : items.subspan(1);
}
// The text of a stored 1-based list choice; 0 and choices beyond the list give "---".
[[nodiscard]] const char* ListText(std::span<const char* const> texts, std::uint8_t choice);
// A stored 1-based list choice; 0 and choices beyond the list show "---".
void ListCell(char* buffer, const char* format, std::span<const char* const> texts, std::uint8_t choice);
// The stress ratio a view shows: the entered one, else operating / rated when both are given
// and rated is not 0, else the not-applicable marker.
[[nodiscard]] float ShownRatio(float ratio, float operating, float rated);
// FormatRealField right-aligned into `width`, then the format.
void RealCell(char* buffer, const char* format, std::int16_t width, std::int16_t decimals, double value);
// The same field and a text through a format of two strings (a number and its unit).
void RealTextCell(char* buffer, const char* format, std::int16_t width, std::int16_t decimals, double value,
                  const char* second);
// FormatLongField into `width` (at most 31), then the format.
void LongCell(char* buffer, const char* format, std::uint8_t type, std::int16_t width, std::int32_t value);

// One view column of a family: its title text (all title lines one after another) and width.
struct ColumnDesc {
  const char* title;
  std::int16_t width;
};

// A family's two views: the columns by number, the display orders, and how many of the input
// order a global change shows (the whole order when 0).
struct FamilyView {
  std::span<const ColumnDesc> input;
  std::span<const ColumnDesc> results;
  std::span<const std::int16_t> inputOrder;
  std::span<const std::int16_t> resultOrder;
  std::size_t globalInputCount = 0;
};

// The column workers' common part. Unknown columns leave the output untouched; all return 0.
std::int16_t ViewFields(const FamilyView& view, std::uint8_t mode, std::int16_t* count, std::int16_t* columns);
std::int16_t FieldLength(const FamilyView& view, std::uint8_t mode, std::int16_t column, std::int16_t* width);
std::int16_t FieldTitle(const FamilyView& view, std::uint8_t mode, std::int16_t column, char* buffer);

// The column workers GetViewFields<Stem>, GetFieldLength<Stem> and GetFieldTitle<Stem> of the
// family whose view is `View`; a column's title lines are one text, so the line is not read.
template <const FamilyView& View>
struct ViewColumns {
  static std::int16_t Fields(std::uint8_t mode, std::int16_t* count, std::int16_t* columns) {
    return ViewFields(View, mode, count, columns);
  }
  static std::int16_t Length(std::uint8_t mode, std::int16_t column, std::int16_t* width) {
    return FieldLength(View, mode, column, width);
  }
  static std::int16_t Title(std::uint8_t mode, char* buffer, std::int16_t, std::int16_t column) {
    return FieldTitle(View, mode, column, buffer);
  }
};

// A family's workers: its calculator, check and cells, the column workers of its view, and its
// field table.
template <const FamilyView& View>
constexpr framework::FamilyWorkers WorkersWithView(decltype(framework::FamilyWorkers::calc) calc,
                                                   decltype(framework::FamilyWorkers::check) check,
                                                   decltype(framework::FamilyWorkers::field) field,
                                                   const framework::FieldTable* table) {
  return {calc, check, ViewColumns<View>::Fields, ViewColumns<View>::Length, ViewColumns<View>::Title, field, table};
}

// A column that shows one float of a block through FormatRealField and its format; the result
// views are made of these.
struct RealColumn {
  std::size_t offset;
  std::int16_t width;
  std::int16_t decimals;
  const char* format;
};
// The cell of column 1..n of `columns` from `block`; an unknown column writes nothing.
void RealColumnCell(std::span<const RealColumn> columns, std::int16_t column, const std::uint8_t* block, char* buffer);

// ---- Field tables opening with list bytes ----

// A field table opening with the list bytes 0..Lists-1 (SubType, Type and the lists after
// them), then the family's own fields.
template <std::size_t Lists, std::size_t N>
constexpr std::array<framework::FieldDesc, Lists + N> WithLeadingLists(const framework::FieldDesc (&own)[N]) {
  std::array<framework::FieldDesc, Lists + N> all{};
  for (std::size_t off = 0; off < Lists; ++off) all[off] = {framework::FT_LIST, 0, static_cast<std::uint16_t>(off)};
  for (std::size_t k = 0; k < N; ++k) all[Lists + k] = own[k];
  return all;
}

}  // namespace zenpr20
