// The 217F conventions and the family kit.
#include "plugins/mil217f-stress/conventions.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"

namespace zenpr20 {
namespace {

using framework::AppendMessage;

// Host environment code 1..27 (MIL-HDBK-217E order) -> 217F column. ARW is host code 11 but
// column 9: the tables follow 217F, the host 217E.
constexpr std::array<std::int16_t, 27> kEnvironmentMap = {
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

}  // namespace

int EnvironmentColumn(std::uint8_t hostCode) {
  if (hostCode < 1 || hostCode > kEnvironmentMap.size()) return -1;
  return kEnvironmentMap[hostCode - 1u];
}

float PiE(const EnvTable& table, int column, float scale) {
  return static_cast<float>(table[static_cast<std::size_t>(column)]) * scale;
}

int ItemEnvironmentColumn(const std::uint8_t* item, char** msg) {
  const std::uint8_t code = item[framework::kItemEnvironment];
  const int column = EnvironmentColumn(code);
  if (column < 0) AppendMessage(msg, " Illegal environment code %d\n", code);
  return column;
}

bool EnvironmentFactor(const std::uint8_t* item, const EnvTable& table, float scale, float* piE,
                       char** msg) {
  const int column = ItemEnvironmentColumn(item, msg);
  if (column < 0) return false;
  *piE = PiE(table, column, scale);
  return true;
}

bool EnvironmentFactor(const std::uint8_t* item, const EnvFactorTable& table, float* piE, char** msg) {
  const int column = ItemEnvironmentColumn(item, msg);
  if (column < 0) return false;
  *piE = table[static_cast<std::size_t>(column)];
  return true;
}

bool OnHybridSubstrate(const std::uint8_t* item) {
  return item[framework::kItemParentClass] == framework::kClassElectronic &&
         item[framework::kItemParentFamily] == framework::kFamilyHybridSubstrate &&
         item[framework::kItemParentFlag] == 1;
}

float ArrheniusFactor(float t, float c) {
  const float x = 1.0f / (t + 273.0f) - 0.00335570471f;
  return static_cast<float>(std::exp(static_cast<double>(x * c)));
}

float ArrheniusFactorEv(float t, float ea) { return ArrheniusFactor(t, ea * -11604.9668f); }

double ArrheniusFactorD(double t, double c, double invTref) {
  return std::exp(c * (1.0 / (t + 273.0) - invTref));
}

bool AboveAbsoluteZero(double t) { return t + 273.0 > 0.0 && t < static_cast<double>(framework::kFloatAny); }

std::int16_t KneeInterpolate(float* out, float x, float x0, float y0, float x1, float y1) {
  if (x < 0.0f) {
    *out = 0.0f;
    return 1;
  }
  return DeratingKnee(out, x, x0, y0, x1, y1);
}

std::int16_t DeratingKnee(float* out, float x, float x0, float y0, float x1, float y1) {
  if (x > x1) {
    *out = 0.0f;
    return 1;
  }
  // x0 < x <= x1 keeps the divisor away from 0.
  *out = x <= x0 ? y0 : y0 + (y1 - y0) / (x1 - x0) * (x - x0);
  return 3;
}

void DecrementListBytes(std::uint8_t* block, std::span<const std::size_t> offsets) {
  for (std::size_t off : offsets) block[off] = static_cast<std::uint8_t>(block[off] - 1u);
}

void DecrementListRange(std::uint8_t* block, std::size_t first, std::size_t last) {
  for (std::size_t off = first; off <= last; ++off) block[off] = static_cast<std::uint8_t>(block[off] - 1u);
}

std::int16_t RefuseNotDefined(char** msg, const char* label) {
  AppendMessage(msg, " %s not defined\n", label);
  return framework::RC_MESSAGES;
}

std::int16_t RefuseZero(char** msg, const char* label) {
  AppendMessage(msg, " %s = 0\n", label);
  return framework::RC_MESSAGES;
}

std::int16_t RefuseOutOfRange(char** msg, const char* label) {
  AppendMessage(msg, " %s out of range\n", label);
  return framework::RC_MESSAGES;
}

std::int16_t CheckStressRatio(const StressRatioFields& fields, std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + framework::kItemResolved;
  const std::uint8_t* e = item + framework::kItemEntered;
  std::int16_t result = framework::RC_DONE;
  const float rated = bytes::get_f32(e, fields.rated), operating = bytes::get_f32(e, fields.operating);
  if (!framework::IsDefinedReal(bytes::get_f32(e, fields.ratio)) && HoldsReal(rated) && HoldsReal(operating)) {
    if (rated == 0.0f) {
      AppendMessage(msg, "%s", fields.ratedZero);
      result = framework::RC_MESSAGES;
    } else {
      bytes::put_f32(r, fields.ratio, operating / rated);
    }
  }
  const float ratio = bytes::get_f32(r, fields.ratio);
  if (framework::IsDefinedReal(ratio) && ratio > 1.0f) {
    AppendMessage(msg, "%s", fields.aboveOne);
    result = framework::RC_MESSAGES;
  }
  return result;
}

std::int16_t CheckStyleQuality(bool establishedReliability, bool nonEstablishedOrCommercial, const char* erMessage,
                               const char* otherMessage, char** msg) {
  if (establishedReliability == nonEstablishedOrCommercial) {
    AppendMessage(msg, "%s", establishedReliability ? erMessage : otherMessage);
    return framework::RC_MESSAGES;
  }
  return framework::RC_DONE;
}

namespace {

// The digits of a printf width or precision at *p; -1 without digits.
int FormatNumber(const char** p) {
  if (**p < '0' || **p > '9') return -1;
  int n = 0;
  for (; **p >= '0' && **p <= '9'; ++*p) n = n * 10 + (**p - '0');
  return n;
}

}  // namespace

// The cell formats are literals around one "%-W.Ps" (or "%s"): printed here directly in one
// pass, since a view prints dozens of cells per item; any other format goes through sprintf.
void TextCell(char* buffer, const char* format, const char* text) {
  char* out = buffer;
  const char* p = format;
  for (; *p != '%'; ++p) {
    if (*p == '\0') return (void)std::sprintf(buffer, format, text);
    *out++ = *p;
  }
  ++p;
  const bool left = *p == '-';
  if (left) ++p;
  const int width = FormatNumber(&p);
  int precision = -1;
  if (*p == '.') {
    ++p;
    precision = FormatNumber(&p);
    if (precision < 0) precision = 0;
  }
  if (*p != 's') return (void)std::sprintf(buffer, format, text);
  const char* suffix = p + 1;
  const std::size_t n = precision >= 0 ? strnlen(text, static_cast<std::size_t>(precision)) : std::strlen(text);
  const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > n ? static_cast<std::size_t>(width) - n : 0;
  if (!left) out = static_cast<char*>(std::memset(out, ' ', pad)) + pad;
  out = static_cast<char*>(std::memcpy(out, text, n)) + n;
  if (left) out = static_cast<char*>(std::memset(out, ' ', pad)) + pad;
  for (; *suffix != '\0'; ++suffix) {
    if (*suffix == '%') return (void)std::sprintf(buffer, format, text);
    *out++ = *suffix;
  }
  *out = '\0';
}

const char* ListText(std::span<const char* const> texts, std::uint8_t choice) {
  const bool known = choice >= 1 && choice <= texts.size();
  return known ? texts[choice - 1u] : framework::kTextNotApplicable;
}

void ListCell(char* buffer, const char* format, std::span<const char* const> texts, std::uint8_t choice) {
  TextCell(buffer, format, ListText(texts, choice));
}

float ShownRatio(float ratio, float operating, float rated) {
  if (framework::IsDefinedReal(ratio)) return ratio;
  return HoldsReal(rated) && HoldsReal(operating) && rated != 0.0f ? operating / rated : framework::kFloatNotApplicable;
}

void RealCell(char* buffer, const char* format, std::int16_t width, std::int16_t decimals, double value) {
  char text[64];
  assert(width >= 0 && width < static_cast<std::int16_t>(sizeof text));
  (void)framework::FormatRealField(text, width, decimals, value, 0);
  TextCell(buffer, format, text);
}

void LongCell(char* buffer, const char* format, std::uint8_t type, std::int16_t width, std::int32_t value) {
  char text[32];
  assert(width >= 0 && width < static_cast<std::int16_t>(sizeof text));
  (void)framework::FormatLongField(type, width, value, text);
  TextCell(buffer, format, text);
}

namespace {

std::span<const ColumnDesc> Columns(const FamilyView& view, std::uint8_t mode) {
  return mode == framework::MODE_RESULTS ? view.results : view.input;
}

}  // namespace

std::int16_t ViewFields(const FamilyView& view, std::uint8_t mode, std::int16_t* count, std::int16_t* columns) {
  std::span<const std::int16_t> order = mode == framework::MODE_RESULTS ? view.resultOrder : view.inputOrder;
  if (mode == framework::MODE_GLOBAL && view.globalInputCount != 0) order = order.first(view.globalInputCount);
  *count = static_cast<std::int16_t>(order.size());
  std::copy(order.begin(), order.end(), columns);  // an empty view has no data pointer
  return 0;
}

std::int16_t FieldLength(const FamilyView& view, std::uint8_t mode, std::int16_t column, std::int16_t* width) {
  const std::span<const ColumnDesc> columns = Columns(view, mode);
  if (column >= 1 && static_cast<std::size_t>(column) <= columns.size()) *width = columns[column - 1u].width;
  return 0;
}

std::int16_t FieldTitle(const FamilyView& view, std::uint8_t mode, std::int16_t column, char* buffer) {
  const std::span<const ColumnDesc> columns = Columns(view, mode);
  if (column >= 1 && static_cast<std::size_t>(column) <= columns.size()) std::strcpy(buffer, columns[column - 1u].title);
  return 0;
}

void RealColumnCell(std::span<const RealColumn> columns, std::int16_t column, const std::uint8_t* block, char* buffer) {
  if (column < 1 || static_cast<std::size_t>(column) > columns.size()) return;
  const RealColumn& c = columns[column - 1u];
  RealCell(buffer, c.format, c.width, c.decimals, bytes::get_f32(block, c.offset));
}

}  // namespace zenpr20
