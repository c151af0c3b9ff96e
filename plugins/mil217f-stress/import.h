// The parts-list import: one text line into an item (ITEM_COMP_IMPORT), the connection counts
// into a connections block (CONN_FILL_IMPORT), and the kit the family parsers ImportItem<Stem>
// read their KEY=value pairs with.
//
// An import line, at most 240 characters, fields separated by commas:
//   part number, skipped field, up to five header fields (DEVI, QUAN, CREF, ENVI, TEMP, each
//   keyword + one separator + value), then the family's KEY=value pairs and the descriptive
//   keywords DESC=, FAIL=, CONN=, PINS= in any order.
// Every text below is a view into the terminated working copy of the line, so nothing is read
// past the line's end; a value ends at its field's comma or at the end of the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zenpr20 {

constexpr std::size_t kImportLineMax = 240;
constexpr std::size_t kImportLineMin = 5;
constexpr std::size_t kPartNumberMax = 21;

using ImportText = std::string_view;
// The TEMP value of the line, handed to the family parser; none when the line gave no TEMP.
using ImportTemperature = std::optional<float>;

// A family parser: presets the entered block (+184) by SubType, reads the pairs of `rest` into
// it and may write the rise (+264) of the description; returns 0.
using ImportParser = std::int16_t (*)(std::uint8_t* desc, std::uint8_t* item, ImportText rest,
                                      std::uint8_t subType, ImportTemperature temp);

// What ITEM_COMP_IMPORT and CONN_FILL_IMPORT do.
[[nodiscard]] std::int16_t ImportItemComp(std::uint8_t* desc, std::uint8_t* item, const char* line,
                                          std::int16_t* connType, std::int16_t* pins);
std::int16_t ConnFillImport(std::uint8_t* item, const std::int16_t* counts);

// ---- The parsers' kit ----

// Calls f(field) for every comma-separated field of text, the last one ending at the text's end.
template <typename F>
void ForEachField(ImportText text, F&& f) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    f(text.substr(0, comma));
    if (comma == ImportText::npos) return;
    text.remove_prefix(comma + 1);
  }
}

// The value of a KEY=value field: behind the field's first "=" up to the field's end. A field
// without "=" has no value (an "=" of a later field never counts).
[[nodiscard]] std::optional<ImportText> FieldValue(ImportText field);

// A decimal integer read leniently (blanks, a sign, then the leading digits; 0 without digits),
// in 64 bits that wrap, so that truncating it to a field keeps exactly the field's low bits.
[[nodiscard]] std::uint64_t ReadInteger(ImportText value);
// A real in decimal syntax, read leniently (0 without digits). None for "nan", "inf", hex and
// values beyond the float range: the field they were meant for stays as it was.
[[nodiscard]] std::optional<float> ReadReal(ImportText value);

// A listed word and the list index it stands for.
struct ImportWord {
  std::string_view text;
  std::uint8_t value;
};
enum class WordMatch {
  kExact,            // the value is the word (case matters)
  kValueBeginsWith,  // the value begins with the word (first four characters and the like)
  kWordBeginsWith,   // the word begins with the whole value (TECH=LS is LSTTL)
};
// The value of the first row that matches, in table order.
[[nodiscard]] std::optional<std::uint8_t> LookUpWord(std::span<const ImportWord> words, ImportText value,
                                                     WordMatch how);

// A family's keyword table: a field belongs to the first row whose keyword begins it.
struct ImportKeyword {
  std::string_view keyword;
  int key;
};

// The field begins with the keyword (its first character compared first: most do not).
constexpr bool BeginsWithKeyword(ImportText field, std::string_view keyword) {
  return !field.empty() && !keyword.empty() && field[0] == keyword[0] && field.starts_with(keyword);
}
// Keys the temperature rule reads in every family that has it, and keywords read and ignored.
enum TemperatureKey : int { kKeyCtmp = 1000, kKeyJtmp, kKeyPowr, kKeyThjc, kKeyMode, kKeyIgnored };

// Calls f(key, value) for every field of rest that a row of the table begins and that has a
// value; other fields are skipped.
template <typename F>
void ForEachKeyword(ImportText rest, std::span<const ImportKeyword> keywords, F&& f) {
  ForEachField(rest, [&](ImportText field) {
    for (const ImportKeyword& k : keywords) {
      if (!BeginsWithKeyword(field, k.keyword)) continue;
      if (const std::optional<ImportText> value = FieldValue(field)) f(k.key, *value);
      return;
    }
  });
}

// Writers of converted values: integers truncated to the field's width, as the 16-bit code
// stored them; a word or real that was not read leaves the field as it was.
void PutImportByte(std::uint8_t* block, std::size_t offset, std::uint64_t value);
void PutImportWord(std::uint8_t* block, std::size_t offset, std::uint64_t value);
void PutImportLong(std::uint8_t* block, std::size_t offset, std::uint64_t value);
void PutImportChoice(std::uint8_t* block, std::size_t offset, std::optional<std::uint8_t> choice);
void PutImportReal(std::uint8_t* block, std::size_t offset, std::optional<float> value, double scale = 1.0);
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
  bool Read(int key, ImportText value);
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

}  // namespace zenpr20
