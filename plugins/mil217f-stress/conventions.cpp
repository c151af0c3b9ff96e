// The 217F conventions and the family kit.
#include "plugins/mil217f-stress/conventions.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/framework/text_format.h"

namespace zenpr20 {

using framework::AppendMessage;
using framework::PrintTexts;
using framework::ReadConversion;
using framework::TextConversion;

int IllegalEnvironment(std::uint8_t code, char** msg) {
  AppendMessage(msg, " Illegal environment code %d\n", code);
  return -1;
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

constexpr std::size_t kBlock = 32;

// Copies the literal at *p up to its next conversion (at most kLimit bytes) and reads that
// conversion, leaving *p at its 's'; false at the format's end, for a longer literal or for any
// other conversion ("%%" included).
template <std::size_t kLimit = SIZE_MAX>
[[gnu::always_inline]] inline bool NextConversion(char** out, const char** p, TextConversion* c) {
  char* o = *out;
  const char* f = *p;
  for (const char* const start = f; *f != '%'; ++f) {
    if (*f == '\0') return false;
    if constexpr (kLimit != SIZE_MAX) {
      if (static_cast<std::size_t>(f - start) == kLimit) return false;
    }
    *o++ = *f;
  }
  ++f;
  *out = o;
  const bool read = ReadConversion(&f, c);
  *p = f;
  return read;
}

// Copies the literal after the conversion at p (its 's') with the terminating NUL (at most
// kLimit bytes before it); gives the NUL's place, or nullptr where it holds another conversion
// or is longer.
template <std::size_t kLimit = SIZE_MAX>
[[gnu::always_inline]] inline char* FinishLiteral(char* out, const char* p) {
  for (const char* suffix = p + 1; *suffix != '\0'; ++suffix) {
    if (*suffix == '%') return nullptr;
    if constexpr (kLimit != SIZE_MAX) {
      if (static_cast<std::size_t>(suffix - (p + 1)) == kLimit) return nullptr;
    }
    *out++ = *suffix;
  }
  *out = '\0';
  return out;
}

// `format` with its one "%[-][W][.P]s" conversion written by put(out, conversion), which gives
// the end; false for any other format (the buffer then holds a part of the text).
template <typename Put>
[[gnu::always_inline]] inline bool PrintOne(char* buffer, const char* format, Put&& put) {
  char* out = buffer;
  const char* p = format;
  TextConversion c;
  if (!NextConversion(&out, &p, &c)) return false;
  return FinishLiteral(put(out, c), p) != nullptr;
}

// A short text through the conversion at *out, where the text and its padding are each at most a
// block and *out has room for three blocks (written over past the end); false elsewhere.
[[gnu::always_inline]] inline bool PutShortText(char** out, const TextConversion& c, const char* text) {
  const std::size_t limit = c.precision >= 0 ? std::min(static_cast<std::size_t>(c.precision), kBlock) : kBlock;
  char shown[kBlock];
  std::size_t n = 0;
  for (; n < limit && text[n] != '\0'; ++n) shown[n] = text[n];
  if (n == kBlock && (c.precision < 0 || static_cast<std::size_t>(c.precision) > kBlock) && text[n] != '\0') return false;
  const std::size_t pad = c.width > 0 && static_cast<std::size_t>(c.width) > n ? static_cast<std::size_t>(c.width) - n : 0;
  if (pad > kBlock) return false;
  char* o = *out;
  std::memset(o, ' ', kBlock);
  if (!c.left) o += pad;
  std::memcpy(o, shown, kBlock);  // only its first n bytes are kept
  o += n;
  std::memset(o, ' ', kBlock);
  if (c.left) o += pad;
  *out = o;
  return true;
}

// A number's FormatRealField text before padding (RealFieldText), whose field is the text
// right-aligned in `width` blanks, cut to the width where longer.
struct RealField {
  char text[framework::kRealTextSize];
  std::size_t width;
  std::size_t shown;

  RealField(std::int16_t fieldWidth, std::int16_t decimals, double value) {
    assert(fieldWidth >= 0 && fieldWidth < framework::kRealTextSize);
    std::int16_t status = 0;
    const int n = framework::RealFieldText(text, fieldWidth, decimals, value, &status);
    width = static_cast<std::size_t>(fieldWidth);
    shown = std::min(static_cast<std::size_t>(n), width);
  }

  // The field's runs through a conversion, as sprintf prints the padded field: the conversion's
  // padding, the field's blanks and its digits, the padding on the left or on the right.
  struct Runs {
    std::size_t pad, lead, digits;
    [[nodiscard]] bool FitBlocks() const { return pad <= kBlock && lead <= kBlock && digits <= kBlock; }
  };
  [[nodiscard]] Runs RunsOf(const TextConversion& c) const {
    const std::size_t length = c.precision >= 0 ? std::min(width, static_cast<std::size_t>(c.precision)) : width;
    const std::size_t pad = c.width > 0 && static_cast<std::size_t>(c.width) > length ? static_cast<std::size_t>(c.width) - length : 0;
    const std::size_t lead = std::min(width - shown, length);
    return {pad, lead, length - lead};
  }

  // Runs that FitBlocks, composed from fixed blocks at o, each overwriting the excess of the one
  // before (o has room for four blocks; text holds kRealTextSize bytes); gives the end.
  [[gnu::always_inline]] char* PutBlocks(char* o, const TextConversion& c, const Runs& r) const {
    std::memset(o, ' ', kBlock);
    if (!c.left) o += r.pad;
    std::memset(o, ' ', kBlock);
    o += r.lead;
    std::memcpy(o, text, kBlock);
    o += r.digits;
    std::memset(o, ' ', kBlock);
    if (c.left) o += r.pad;
    return o;
  }

  // The field through the conversion at out; gives the end. The usual cell is a few short runs,
  // composed from blocks and moved in one copy.
  [[gnu::always_inline]] char* Put(char* out, const TextConversion& c) const {
    const Runs r = RunsOf(c);
    if (r.FitBlocks()) {
      char composed[4 * kBlock];
      const auto total = static_cast<std::size_t>(PutBlocks(composed, c, r) - composed);
      return static_cast<char*>(std::memcpy(out, composed, total)) + total;
    }
    if (!c.left) out = static_cast<char*>(std::memset(out, ' ', r.pad)) + r.pad;
    out = static_cast<char*>(std::memset(out, ' ', r.lead)) + r.lead;
    out = static_cast<char*>(std::memcpy(out, text, r.digits)) + r.digits;
    if (c.left) out = static_cast<char*>(std::memset(out, ' ', r.pad)) + r.pad;
    return out;
  }
};

}  // namespace

// The cell formats are literals around one "%-W.Ps" (or "%s"): printed here directly in one
// pass, since a view prints dozens of cells per item; any other format goes through sprintf.
void TextCell(char* buffer, const char* format, const char* text) {
  if (PrintTexts(buffer, format, &text, 1) == nullptr) (void)std::sprintf(buffer, format, text);
}

void TextCell(char* buffer, const char* format, const char* text, const char* second) {
  const char* const texts[] = {text, second};
  if (PrintTexts(buffer, format, texts, 2) == nullptr) std::sprintf(buffer, format, text, second);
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

// The number's field goes through the format without being written out first.
void RealCell(char* buffer, const char* format, std::int16_t width, std::int16_t decimals, double value) {
  const RealField field(width, decimals, value);
  if (PrintOne(buffer, format, [&field](char* out, const TextConversion& c) { return field.Put(out, c); })) return;
  char padded[framework::kRealTextSize];
  (void)framework::FormatRealField(padded, width, decimals, value, 0);
  (void)std::sprintf(buffer, format, padded);
}

// The whole cell is composed in a local buffer from blocks (literals of at most a block each) and
// moved in one copy.
void RealTextCell(char* buffer, const char* format, std::int16_t width, std::int16_t decimals, double value,
                  const char* second) {
  const RealField field(width, decimals, value);
  // a literal, the field (four blocks of room), a literal, the text (three), a literal and NUL
  char composed[12 * kBlock];
  char* o = composed;
  const char* p = format;
  TextConversion c;
  if (NextConversion<kBlock>(&o, &p, &c)) {
    const RealField::Runs runs = field.RunsOf(c);
    if (runs.FitBlocks()) {
      o = field.PutBlocks(o, c, runs);
      ++p;
      if (NextConversion<kBlock>(&o, &p, &c) && PutShortText(&o, c, second)) {
        if (const char* end = FinishLiteral<kBlock>(o, p); end != nullptr) {
          std::memcpy(buffer, composed, static_cast<std::size_t>(end - composed) + 1);
          return;
        }
      }
    }
  }
  char padded[framework::kRealTextSize];
  (void)framework::FormatRealField(padded, width, decimals, value, 0);
  (void)std::sprintf(buffer, format, padded, second);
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
