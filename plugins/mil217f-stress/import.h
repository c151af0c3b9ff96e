// The parts-list import: one text line into an item (ITEM_COMP_IMPORT), the connection counts
// into a connections block (CONN_FILL_IMPORT), and the kit the family parsers ImportItem<Stem>
// read their KEY=value pairs with.
//
// An import line, at most 240 characters, fields separated by commas:
//   part number, skipped field, up to five header fields (DEVI, QUAN, CREF, ENVI, TEMP, each
//   keyword + one separator + value), then the family's KEY=value pairs and the descriptive
//   keywords DESC=, FAIL=, CONN=, PINS= in any order.
// Every text below is a view into the line's first 240 characters, read only within the view,
// so nothing is read past the line's end; a value ends at its field's comma or at the line's end.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "platform/bytes.h"

namespace zenpr20 {

constexpr std::size_t kImportLineMax = 240;
constexpr std::size_t kImportLineMin = 5;
constexpr std::size_t kPartNumberMax = 21;

using ImportText = std::string_view;
// The TEMP value of the line, handed to the family parser; none when the line gave no TEMP.
using ImportTemperature = std::optional<float>;

// One comma-separated field of a line: where it begins, its length and its TextPrefix.
struct ImportField {
  std::uint16_t offset, length;
  std::uint32_t prefix;
};
// The fields of the rest of a line, an empty last field dropped: the import splits its line
// once, reads the header and the descriptive keywords from that split and hands the rest's part
// of it to the family parser, so the line is scanned once. Offsets count from `base`.
struct ImportRest {
  const char* base = nullptr;
  const ImportField* fields = nullptr;
  std::size_t count = 0;
};

// A family parser: presets the entered block (+184) by SubType, reads the pairs of `rest` into
// it and may write the rise (+264) of the description; returns 0.
using ImportParser = std::int16_t (*)(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest,
                                      std::uint8_t subType, ImportTemperature temp);

// What ITEM_COMP_IMPORT and CONN_FILL_IMPORT do.
[[nodiscard]] std::int16_t ImportItemComp(std::uint8_t* desc, std::uint8_t* item, const char* line,
                                          std::int16_t* connType, std::int16_t* pins);
std::int16_t ConnFillImport(std::uint8_t* item, const std::int16_t* counts);

// ---- The parsers' kit ----

// The high bit of each byte of the eight characters at `at` that is a comma: the exact zero-byte
// test, no borrow from one byte into the next, so every set bit is a comma.
inline std::uint64_t CommaBits(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  constexpr std::uint64_t kCommas = kOnes * static_cast<unsigned char>(',');
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  const std::uint64_t x = word ^ kCommas;
  return ~(((x & ~kHighs) + ~kHighs) | x | ~kHighs);
}
// The first four characters of a text as one value, zeros past its end: a keyword or word of up
// to four characters is then matched by one comparison (line texts hold no NUL).
constexpr std::uint32_t TextPrefix(ImportText text) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4 && i < text.size(); ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return v;
}
// The bytes of TextPrefix that `length` characters fill.
constexpr std::uint32_t PrefixMask(std::size_t length) {
  return length >= 4 ? 0xFFFFFFFFu : (std::uint32_t{1} << (8 * length)) - 1u;
}
// TextPrefix of a text in the line, one load where four characters are there and at most two
// for a shorter one.
inline std::uint32_t FieldPrefix(ImportText field) {
  static_assert(std::endian::native == std::endian::little);
  const char* const at = field.data();
  const std::size_t size = field.size();
  if (size >= 4) {
    std::uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
  }
  if (size < 2) return size == 0 ? 0u : static_cast<unsigned char>(at[0]);
  std::uint16_t low;
  std::memcpy(&low, at, 2);
  return size == 3 ? low | std::uint32_t{static_cast<unsigned char>(at[2])} << 16 : low;
}

// Calls f(field, TextPrefix(field)) for every field of a split rest.
template <typename F>
void ForEachFieldPrefix(const ImportRest& rest, F&& f) {
  // Taken once: the parsers' stores through byte pointers would make every field reload them.
  const char* const base = rest.base;
  const ImportField* const fields = rest.fields;
  const std::size_t count = rest.count;
  for (std::size_t k = 0; k < count; ++k) {
    const ImportField& field = fields[k];
    f(ImportText(base + field.offset, field.length), field.prefix);
  }
}

// A text compared by its prefix value first; `text` longer than four characters compares the
// rest as well.
struct PrefixedText {
  template <std::size_t N>
  constexpr PrefixedText(const char (&t)[N])  // NOLINT: the tables list plain literals
      : PrefixedText(std::string_view(t, N - 1)) {}
  constexpr explicit PrefixedText(std::string_view t)
      : text(t), prefix(TextPrefix(t)), mask(PrefixMask(t.size())),
        valueFrom(t.find('=') == std::string_view::npos ? t.size() : 0) {}
  // The field begins with the text (an empty text begins none, as the keyword tables want).
  bool BegunBy(ImportText field, std::uint32_t fieldPrefix) const {
    return (fieldPrefix & mask) == prefix && !text.empty() && field.size() >= text.size() &&
           (text.size() <= 4 || field.starts_with(text));
  }
  std::string_view text;
  std::uint32_t prefix, mask;
  std::size_t valueFrom;  // where a field it begins has its first "=" at the earliest
};

// The value of a KEY=value field: behind the field's first "=" up to the field's end. A field
// without "=" has no value (an "=" of a later field never counts).
[[nodiscard]] std::optional<ImportText> FieldValue(ImportText field);

// ReadInteger of a value that does not begin with a digit (blanks and a sign first).
[[nodiscard]] std::uint64_t ReadSignedInteger(ImportText value);
// A decimal integer read leniently (blanks, a sign, then the leading digits; 0 without digits),
// in 64 bits that wrap, so that truncating it to a field keeps exactly the field's low bits.
// The digits of most values are read inline.
[[nodiscard]] inline std::uint64_t ReadInteger(ImportText value) {
  if (value.empty() || static_cast<unsigned char>(value[0]) - unsigned{'0'} >= 10) return ReadSignedInteger(value);
  std::uint64_t n = 0;
  for (const char c : value) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit >= 10) break;
    n = n * 10u + digit;
  }
  return n;
}

// Powers of ten that a double holds exactly.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr std::uint64_t kExactMantissaMax = std::uint64_t{1} << 53;
// The digits a real's mantissa gathers as an integer on the way, for the exact case.
inline constexpr std::size_t kGatheredDigits = 19;

// ReadReal of digits with at most one point and nothing else, as ReadReal's exact case reads
// them; none where that case does not apply.
[[nodiscard]] inline std::optional<float> ReadPlainReal(ImportText value) {
  static_assert(kGatheredDigits < std::size(kExactPowersOfTen));
  const std::size_t size = value.size();
  if (size == 0 || size > kGatheredDigits + 1) return std::nullopt;
  const auto digitAt = [&](std::size_t k) { return static_cast<unsigned char>(value[k]) - unsigned{'0'}; };
  std::uint64_t mantissa = 0;
  std::size_t k = 0;
  for (; k < size && digitAt(k) < 10; ++k) mantissa = mantissa * 10u + digitAt(k);
  if (k == 0) return std::nullopt;
  std::size_t fractionDigits = 0;
  if (k < size) {
    if (value[k] != '.') return std::nullopt;
    fractionDigits = size - k - 1;
    for (++k; k < size; ++k) {
      const unsigned digit = digitAt(k);
      if (digit >= 10) return std::nullopt;
      mantissa = mantissa * 10u + digit;
    }
  } else if (size > kGatheredDigits) {
    return std::nullopt;
  }
  // At most 2^53 over an exact power: one correctly rounded division, well inside the float range.
  if (mantissa > kExactMantissaMax) return std::nullopt;
  return static_cast<float>(static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits]);
}
// ReadReal of a value ReadPlainReal does not read.
[[nodiscard]] std::optional<float> ReadOtherReal(ImportText value);
// A real in decimal syntax, read leniently (0 without digits). None for "nan", "inf", hex and
// values beyond the float range: the field they were meant for stays as it was.
[[nodiscard]] inline std::optional<float> ReadReal(ImportText value) {
  if (const std::optional<float> plain = ReadPlainReal(value)) return plain;
  return ReadOtherReal(value);
}

// A listed word and the list index it stands for.
struct ImportWord {
  PrefixedText text;
  std::uint8_t value;
};
enum class WordMatch {
  kExact,            // the value is the word (case matters)
  kValueBeginsWith,  // the value begins with the word (first four characters and the like)
  kWordBeginsWith,   // the word begins with the whole value (TECH=LS is LSTTL)
};
// The value of the first row that matches, by comparing the rows in table order (a WordIndex
// answers the same for its table).
[[nodiscard]] std::optional<std::uint8_t> LookUpWord(std::span<const ImportWord> words, ImportText value,
                                                     WordMatch how);

// A word table indexed by prefix value and length, so that a value of up to four characters
// costs about one look-up whatever the match. Each slot holds the first row, in table order, that
// answers its key: for kExact a word's own text; for kWordBeginsWith each of a word's first one
// to four characters; for kValueBeginsWith a word, answered by the first row whose word begins it
// (the longest word a value begins then answers for the value, as in KeywordIndex). A longer
// value, a table with an empty word or a word of more than four characters for kValueBeginsWith,
// and a table of more rows than the index holds keep the scan.
class WordIndex {
 public:
  constexpr explicit WordIndex(std::span<const ImportWord> words) : rows_(words) {
    if (words.size() > kRowsMax) return;
    bool valueBegins = true;
    for (std::size_t row = 0; row < words.size(); ++row) {
      const PrefixedText& w = words[row].text;
      const std::size_t n = w.text.size();
      if (n <= 4) {
        Insert(Tag(WordMatch::kExact, n), w.prefix, row);
      } else {
        longWords_ = true;
      }
      if (n == 0 || n > 4) valueBegins = false;
      for (std::size_t m = 1; m <= 4 && m <= n; ++m) Insert(Tag(WordMatch::kWordBeginsWith, m), w.prefix & PrefixMask(m), row);
    }
    if (valueBegins) {
      unsigned lengths = 0;  // bit n: a word of n characters
      for (std::size_t row = 0; row < words.size(); ++row) {
        const PrefixedText& w = words[row].text;
        std::size_t first = row;
        for (std::size_t earlier = 0; earlier < row; ++earlier)
          if (w.text.starts_with(words[earlier].text.text)) {
            first = earlier;
            break;
          }
        Insert(Tag(WordMatch::kValueBeginsWith, w.text.size()), w.prefix, first);
        lengths |= 1u << w.text.size();
      }
      for (std::size_t length = 4; length >= 1; --length)
        if ((lengths & (1u << length)) != 0) lengths_[lengthCount_++] = static_cast<std::uint8_t>(length);
      valueBegins_ = true;
    }
    indexed_ = true;
  }

  // LookUpWord of the table.
  std::optional<std::uint8_t> LookUp(ImportText value, WordMatch how) const {
    const std::size_t n = value.size();
    if (!indexed_ || n > 4) {
      if (indexed_ && how == WordMatch::kExact && !longWords_) return std::nullopt;
      return LookUpWord(rows_, value, how);
    }
    const std::uint32_t prefix = FieldPrefix(value);
    switch (how) {
      case WordMatch::kExact: return Find(Tag(how, n), prefix);
      case WordMatch::kWordBeginsWith:
        if (n == 0) return rows_.empty() ? std::nullopt : std::optional<std::uint8_t>(rows_[0].value);
        return Find(Tag(how, n), prefix);
      case WordMatch::kValueBeginsWith:
        if (!valueBegins_) return LookUpWord(rows_, value, how);
        for (std::size_t k = 0; k < lengthCount_; ++k) {
          const std::size_t length = lengths_[k];
          if (length > n) continue;
          if (const std::optional<std::uint8_t> v = Find(Tag(how, length), prefix & PrefixMask(length))) return v;
        }
        return std::nullopt;
    }
    return std::nullopt;
  }

 private:
  static constexpr std::size_t kRowsMax = 64, kSlots = 512;  // at most six keys a row
  static constexpr std::uint8_t Tag(WordMatch how, std::size_t length) {
    return static_cast<std::uint8_t>(1 + 8 * static_cast<int>(how) + static_cast<int>(length));
  }
  static constexpr std::size_t Slot(std::uint8_t tag, std::uint32_t prefix) {
    return ((prefix ^ (std::uint32_t{tag} * 0x01000193u)) * 0x9E3779B1u) >> 23;
  }
  // A key's first row stands.
  constexpr void Insert(std::uint8_t tag, std::uint32_t prefix, std::size_t row) {
    std::size_t slot = Slot(tag, prefix);
    for (; slots_[slot].tag != 0; slot = (slot + 1) % kSlots)
      if (slots_[slot].tag == tag && slots_[slot].prefix == prefix) return;
    slots_[slot] = {prefix, tag, static_cast<std::uint8_t>(row)};
  }
  std::optional<std::uint8_t> Find(std::uint8_t tag, std::uint32_t prefix) const {
    for (std::size_t slot = Slot(tag, prefix); slots_[slot].tag != 0; slot = (slot + 1) % kSlots)
      if (slots_[slot].tag == tag && slots_[slot].prefix == prefix) return rows_[slots_[slot].row].value;
    return std::nullopt;
  }
  struct Entry {
    std::uint32_t prefix = 0;
    std::uint8_t tag = 0;  // match and length; 0 is a free slot
    std::uint8_t row = 0;
  };
  std::span<const ImportWord> rows_;
  std::array<Entry, kSlots> slots_{};
  std::array<std::uint8_t, 4> lengths_{};  // of the words, longest first, for kValueBeginsWith
  std::size_t lengthCount_ = 0;
  bool indexed_ = false, longWords_ = false, valueBegins_ = false;
};
// LookUpWord of an indexed table.
[[nodiscard]] inline std::optional<std::uint8_t> LookUpWord(const WordIndex& index, ImportText value, WordMatch how) {
  return index.LookUp(value, how);
}

// A family's keyword table: a field belongs to the first row whose keyword begins it.
struct ImportKeyword {
  PrefixedText keyword;
  int key;
};

// The field begins with the keyword (its first character compared first: most do not).
constexpr bool BeginsWithKeyword(ImportText field, std::string_view keyword) {
  return !field.empty() && !keyword.empty() && field[0] == keyword[0] && field.starts_with(keyword);
}
// Keys the temperature rule reads in every family that has it, and keywords read and ignored.
enum TemperatureKey : int { kKeyCtmp = 1000, kKeyJtmp, kKeyPowr, kKeyThjc, kKeyMode, kKeyIgnored };

// FieldValue of a field whose first "=" stands at `from` or behind it: most often right at it.
inline std::optional<ImportText> ValueFrom(ImportText field, std::size_t from) {
  const std::size_t size = field.size();
  if (size > from && field[from] == '=') return ImportText(field.data() + from + 1, size - from - 1);
  const std::size_t eq = field.find('=', from);
  if (eq == ImportText::npos) return std::nullopt;
  return ImportText(field.data() + eq + 1, size - eq - 1);
}
// FieldValue of a field the keyword begins.
inline std::optional<ImportText> KeywordValue(ImportText field, const PrefixedText& keyword) {
  return ValueFrom(field, keyword.valueFrom);
}

// A keyword table indexed by prefix value, so that a field costs about one look-up in place of
// a comparison for each row. Each keyword's slot holds the first row whose keyword begins it
// (itself or a shorter one), so the longest keyword a field begins answers for the field. A
// table with a keyword of more than four characters, an empty one, one holding a NUL, a key
// beyond 16 bits or more rows than the index holds keeps the scan.
class KeywordIndex {
 public:
  explicit KeywordIndex(std::span<const ImportKeyword> keywords) : rows_(keywords) {
    if (keywords.size() > kSlots / 2) return;
    unsigned lengths = 0;  // bit n: a keyword of n characters
    for (const ImportKeyword& k : keywords) {
      const std::string_view text = k.keyword.text;
      if (text.empty() || text.size() > 4 || text.find('\0') != std::string_view::npos) return;
      if (k.key != static_cast<std::int16_t>(k.key)) return;
      lengths |= 1u << text.size();
    }
    for (std::size_t row = 0; row < keywords.size(); ++row) {
      const PrefixedText& k = keywords[row].keyword;
      std::size_t slot = Slot(k.prefix);
      while (slots_[slot].length != 0 && slots_[slot].prefix != k.prefix) slot = (slot + 1) % kSlots;
      if (slots_[slot].length != 0) continue;  // a repeated keyword: its first row stands
      std::size_t first = row;
      for (std::size_t earlier = 0; earlier < row; ++earlier)
        if (keywords[earlier].keyword.BegunBy(k.text, k.prefix)) {
          first = earlier;
          break;
        }
      const ImportKeyword& answer = keywords[first];
      slots_[slot] = {k.prefix, static_cast<std::uint8_t>(answer.keyword.text.size()),
                      static_cast<std::uint8_t>(answer.keyword.valueFrom), static_cast<std::int16_t>(answer.key)};
    }
    for (std::size_t length = 4; length >= 1; --length)
      if ((lengths & (1u << length)) != 0) masks_[maskCount_++] = PrefixMask(length);
    indexed_ = true;
  }
  bool Indexes(std::span<const ImportKeyword> keywords) const {
    return indexed_ && keywords.data() == rows_.data() && keywords.size() == rows_.size();
  }
  // What a slot tells of the first row whose keyword begins its prefix: the row's key, and its
  // keyword's length and valueFrom, so that a field's look-up reads no row.
  struct Entry {
    std::uint32_t prefix = 0;
    std::uint8_t length = 0;  // 0 is a free slot (the index holds no empty keyword)
    std::uint8_t valueFrom = 0;
    std::int16_t key = 0;
  };
  // The slot of the first row whose keyword begins the field, or null.
  const Entry* Find(ImportText field, std::uint32_t prefix) const {
    for (std::size_t n = 0; n < maskCount_; ++n) {
      // A field shorter than the keyword has zeros there, which no keyword holds.
      const std::uint32_t key = prefix & masks_[n];
      for (std::size_t slot = Slot(key); slots_[slot].length != 0; slot = (slot + 1) % kSlots) {
        if (slots_[slot].prefix != key) continue;
        return field.size() >= slots_[slot].length ? &slots_[slot] : nullptr;
      }
    }
    return nullptr;
  }

 private:
  static constexpr std::size_t kSlots = 64;
  static std::size_t Slot(std::uint32_t key) { return (key * 0x9E3779B1u) >> 26; }
  std::span<const ImportKeyword> rows_;
  std::array<Entry, kSlots> slots_{};
  std::array<std::uint32_t, 4> masks_{};  // of the table's keyword lengths, longest first
  std::size_t maskCount_ = 0;
  bool indexed_ = false;
};

// Calls f(key, value) for every field of rest that a row of the table begins and that has a
// value; other fields are skipped.
template <typename F>
void ForEachKeyword(const ImportRest& rest, std::span<const ImportKeyword> keywords, F&& f) {
  // Each call site passes one table of its own: its index is made at the first call.
  static const KeywordIndex index(keywords);
  const bool indexed = index.Indexes(keywords);
  // Inlined into the loop over the fields: a call for each field costs more than the look-up.
  ForEachFieldPrefix(rest, [&](ImportText field, std::uint32_t prefix) __attribute__((always_inline)) {
    int key;
    std::size_t valueFrom;
    if (indexed) {
      const KeywordIndex::Entry* hit = index.Find(field, prefix);
      if (hit == nullptr) return;
      key = hit->key;
      valueFrom = hit->valueFrom;
    } else {
      const ImportKeyword* row = nullptr;
      for (const ImportKeyword& k : keywords) {
        if (!k.keyword.BegunBy(field, prefix)) continue;
        row = &k;
        break;
      }
      if (row == nullptr) return;
      key = row->key;
      valueFrom = row->keyword.valueFrom;
    }
    if (const std::optional<ImportText> value = ValueFrom(field, valueFrom)) f(key, *value);
  });
}

// Writers of converted values: integers truncated to the field's width, as the 16-bit code
// stored them; a word or real that was not read leaves the field as it was.
inline void PutImportByte(std::uint8_t* block, std::size_t offset, std::uint64_t value) {
  block[offset] = static_cast<std::uint8_t>(value);
}
inline void PutImportWord(std::uint8_t* block, std::size_t offset, std::uint64_t value) {
  bytes::put_u16(block, offset, static_cast<std::uint16_t>(value));
}
inline void PutImportLong(std::uint8_t* block, std::size_t offset, std::uint64_t value) {
  bytes::put_u32(block, offset, static_cast<std::uint32_t>(value));
}
inline void PutImportChoice(std::uint8_t* block, std::size_t offset, std::optional<std::uint8_t> choice) {
  if (choice) block[offset] = *choice;
}
// A real beyond the float range (a scaled value, a difference of two large reals) is not stored.
inline void PutFinite(std::uint8_t* block, std::size_t offset, float v) {
  if (std::isfinite(v)) bytes::put_f32(block, offset, v);
}
inline void PutImportReal(std::uint8_t* block, std::size_t offset, std::optional<float> value, double scale = 1.0) {
  if (value) PutFinite(block, offset, static_cast<float>(static_cast<double>(*value) * scale));
}
// The byte a device code implies: presets[subType - 1]; a SubType beyond the table leaves it.
inline void PutImportPreset(std::uint8_t* block, std::size_t offset, std::span<const std::uint8_t> presets,
                            std::uint8_t subType) {
  if (subType >= 1 && subType <= presets.size()) block[offset] = presets[subType - 1u];
}

// The item's rise over the host's temperature: +264 := t - (+268).
void SetImportRise(std::uint8_t* desc, float t);

// The values of the temperature rule as the line gives them (the last one given counts).
struct TemperatureInputs {
  std::optional<float> ctmp, jtmp, powr, thjc;
  std::optional<std::int16_t> mode;

  // Takes the value of a TemperatureKey; false for any other key.
  bool Read(int key, ImportText value) {
    std::optional<float>* real = nullptr;
    switch (key) {
      case kKeyCtmp: real = &ctmp; break;
      case kKeyJtmp: real = &jtmp; break;
      case kKeyPowr: real = &powr; break;
      case kKeyThjc: real = &thjc; break;
      case kKeyMode: mode = static_cast<std::int16_t>(ReadInteger(value)); return true;
      case kKeyIgnored: return true;
      default: return false;
    }
    if (const std::optional<float> v = ReadReal(value)) *real = *v;
    return true;
  }
};

// The block's floats the rule writes: temperature difference, thermal resistance, power.
struct TemperatureRuleFields {
  std::size_t deltaT, theta, power;
};

// The temperature rule of the families with a junction temperature, by MODE: 1..3 theta and
// power, 4 the difference, 5 the difference and theta, the rise from CTMP in 1..5; 6 the
// difference from the TEMP value. A branch runs only when the line gave every value it needs.
void ApplyTemperatureRule(const TemperatureInputs& in, const TemperatureRuleFields& fields, std::uint8_t* block,
                          std::uint8_t* desc, ImportTemperature temp);

// The microcircuits' words: quality (QUAL), package (PACK; the value's first four characters
// count) and technology (TECH; the first row that begins with the whole value).
extern const std::span<const ImportWord> kMicrocircuitQualityWords;
extern const std::span<const ImportWord> kMicrocircuitPackageWords;
extern const std::span<const ImportWord> kMicrocircuitTechnologyWords;
// The discrete semiconductors' quality words (QUAL); the high-frequency transistor knows the
// first four only.
extern const std::span<const ImportWord> kDiscreteQualityWords;
// Their indexes.
extern const WordIndex kMicrocircuitQualityIndex, kMicrocircuitPackageIndex, kMicrocircuitTechnologyIndex,
    kDiscreteQualityIndex;

}  // namespace zenpr20
