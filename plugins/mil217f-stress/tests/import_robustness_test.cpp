// The import on a few hundred thousand random lines and lines mutated from its vocabulary:
// every result is 0 or 20, and only the bytes the import may write ever change. The kit's quick
// forms (reals, keyword index, word look-up, comma scan) against their plain forms on random texts.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {
namespace {

using namespace framework;

// A fixed-seed generator: the same lines on every run.
struct SplitMix {
  // The whole state of the generator. The helpers take it by reference, so every draw moves the
  // sequence on, and one draw added or removed changes all the texts after it.
  std::uint64_t state;
  // Adds an odd constant to the state and returns a mixed copy of the sum. The arithmetic is
  // unsigned, so overflow wraps as defined, and the state runs through all 2^64 values before it
  // repeats.
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1. n must not be 0, so callers draw from a list known to have entries, add 1 to
  // a size, or test for an empty text first.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

// Words are joined without separators, so a field ends just where a comma is drawn; the comma
// stands here three times to come up more often. The numbers include values beyond the float
// range, too small for it, or cut off after the "e". RandomRealText also takes its tails from this
// list.
constexpr const char* kVocabulary[] = {
    "DEVI=", "QUAN=", "CREF=", "ENVI=", "TEMP=", "DESC=", "FAIL=", "CONN=", "PINS=", "STYL=", "QUAL=",
    "POWE=", "CTMP=", "JTMP=", "POWR=", "THJC=", "THCA=", "MODE=", "TECH=", "PACK=", "ACTC=", "TRAS=",
    "GATS=", "BITS=", "YEAR=", "AREA=", "FSIZ=", "ESDS=", "MFG=",  "TYPE=", "FR",    "RN",    "TH",
    "DI",    "DM",    "GD",    "PL",    "VH",    "NS",    "FS",    "CG",    "RNC",   "RCR",   "COMM",
    "NER",   "LOW",   "CMOS",  "NSMT",  "HDIP",  "QPL",   "LOGI",  "SMT",   "CLIP",  "GB",    "AIF",
    "1",     "6",     "40",    "-3",    "0.25",  "1e39",  "1e-50", "nan",   "inf",   "0x1p3", "70000",
    "99999999999999999999", "4.5e", ".", "=", ",", ",", ",", " ", "DEVI", "QUAN", "DESC",
};

// The bytes ITEM_COMP_IMPORT may write: the description's fields and the entered block.
std::array<bool, kItemDescriptionSize> WritableDescription() {
  std::array<bool, kItemDescriptionSize> w{};
  // Marks n bytes from an offset. Nothing checks the range, so from + n must stay within the
  // description.
  const auto mark = [&](std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < from + n; ++i) w[i] = true;
  };
  mark(kItemDescClass, 1);
  mark(kItemDescFamily, 1);
  mark(kItemDescQuantity, 2);
  // The text lengths leave out the terminator, hence the + 1 here and for the texts below; without
  // it a NUL written in a field's last byte would count as a stray write.
  mark(kItemDescRefDes, kItemDescRefDesLen + 1);
  mark(kItemDescPartName, kItemDescKeyLen + 1);
  mark(kItemDescMilitaryNumber, kItemDescKeyLen + 1);
  mark(kItemDescGenericName, kItemDescGenericNameLen + 1);
  mark(kItemDescDescription, kItemDescDescriptionLen + 1);
  mark(kItemDescEnvironment, 1);
  mark(kItemDescRise, 4);
  mark(kItemDescRateGiven, 1);
  mark(kItemDescGivenRate, 4);
  return w;
}

// One line in four is plain noise of up to 299 characters. The others are vocabulary words run
// together, with up to three random edits and sometimes a very long tail.
std::string RandomLine(SplitMix& rng) {
  std::string line;
  if (rng.Below(4) == 0) {
    const std::size_t n = rng.Below(300);
    // 1 + Below(255) gives 1 to 255 and never 0, as a NUL inside the line would end it early for
    // the import. The edits below keep to the same range.
    for (std::size_t i = 0; i < n; ++i) line.push_back(static_cast<char>(1 + rng.Below(255)));
    return line;
  }
  // A part number and field 2, then words of the vocabulary, then a few mutations.
  line = rng.Below(8) == 0 ? "" : "P" + std::to_string(rng.Below(1000)) + ",x,";
  const std::size_t words = rng.Below(40);
  for (std::size_t i = 0; i < words; ++i) line += kVocabulary[rng.Below(std::size(kVocabulary))];
  const std::size_t mutations = rng.Below(4);
  // An erase can empty the line, and Below(0) would then divide by zero, so emptiness is tested
  // before each edit.
  for (std::size_t i = 0; i < mutations && !line.empty(); ++i) {
    const std::size_t at = rng.Below(line.size());
    switch (rng.Below(3)) {
      // Takes out one to four characters; erase stops at the end of the line by itself when fewer
      // are left.
      case 0: line.erase(at, 1 + rng.Below(4)); break;
      case 1: line.insert(at, 1, static_cast<char>(1 + rng.Below(255))); break;
      default: line[at] = static_cast<char>(1 + rng.Below(255)); break;
    }
  }
  // One line in sixteen ends in 200 to 299 more characters, which lengthens its last field well
  // beyond ordinary values.
  if (rng.Below(16) == 0) line.append(200 + rng.Below(100), 'z');
  return line;
}

// Each round fills both buffers with random bytes, keeps a copy, runs one line and compares byte
// by byte. Random filling makes a stray write show unless it happens to store the value already
// there, a chance of 1 in 256 for a random byte.
TEST(ImportRobustness, OnlyTheImportsBytesChange) {
  const std::array<bool, kItemDescriptionSize> writable = WritableDescription();
  SplitMix rng{20240613};
  std::array<std::uint8_t, kItemDescriptionSize> desc{}, descBefore{};
  std::array<std::uint8_t, kItemRecordSize> item{}, itemBefore{};
  constexpr int kLines = 300000;
  for (int n = 0; n < kLines; ++n) {
    for (auto& b : descBefore) b = static_cast<std::uint8_t>(rng.Next());
    for (auto& b : itemBefore) b = static_cast<std::uint8_t>(rng.Next());
    // Random bytes here could make the host's temperature a NaN or an infinity, and the check for
    // a finite rise would then fail through no fault of the line. Both values go in before the
    // copy, so that they do not count as changes.
    descBefore[kItemDescDefaultEnvironment] = 1;
    bytes::put_f32(descBefore.data(), kItemDescDefaultTemperature, 25.0f);
    desc = descBefore;
    item = itemBefore;

    const std::string line = RandomLine(rng);
    std::vector<char> text(line.begin(), line.end());  // exactly the line and its NUL
    text.push_back('\0');
    // -7 lies outside 0 to 14, so it shows whether the call wrote these outputs.
    std::int16_t conn = -7, pins = -7;
    const std::int16_t result = ImportItemComp(desc.data(), item.data(), text.data(), &conn, &pins);

    ASSERT_TRUE(result == RC_IMPORTED || result == RC_LINE_TOO_SHORT) << result << " for " << line;
    // A line refused as too short must leave both buffers and both outputs exactly as they were.
    // The checks after this block hold for imported lines alone.
    if (result == RC_LINE_TOO_SHORT) {
      ASSERT_EQ(desc, descBefore) << line;
      ASSERT_EQ(item, itemBefore) << line;
      ASSERT_TRUE(conn == -7 && pins == -7) << line;
      continue;
    }
    for (std::size_t i = 0; i < kItemDescriptionSize; ++i) {
      if (!writable[i]) {
        ASSERT_EQ(desc[i], descBefore[i]) << "description byte " << i << " for " << line;
      }
    }
    for (std::size_t i = 0; i < kItemRecordSize; ++i) {
      // Within the entered block any change is accepted; the rest of the record must keep its
      // random bytes.
      if (i < kItemEntered || i >= kItemEntered + kBlockSize) {
        ASSERT_EQ(item[i], itemBefore[i]) << "item byte " << i << " for " << line;
      }
    }
    // An imported line always sets the connection type, to 0 to 14 without 9 or to kConnTypeNone.
    ASSERT_TRUE((conn >= 0 && conn <= 14 && conn != 9) || conn == kConnTypeNone) << conn << " for " << line;
    // A text field that was written is terminated within its bytes.
    for (const auto& [off, len] : {std::pair{kItemDescRefDes, kItemDescRefDesLen}, std::pair{kItemDescGenericName, kItemDescGenericNameLen},
                                   std::pair{kItemDescDescription, kItemDescDescriptionLen}}) {
      // A field the line did not touch still holds random bytes and needs no terminator, so just
      // changed fields are tested. The test asks for 0 in the very last byte, which is stricter
      // than a NUL somewhere in the field.
      if (std::memcmp(desc.data() + off, descBefore.data() + off, len + 1) != 0) {
        ASSERT_EQ(desc[off + len], 0) << off << " for " << line;
      }
    }
    // Compared as bytes, not as floats: the random bytes before the call may form a NaN, which is
    // unequal even to itself.
    if (std::memcmp(desc.data() + kItemDescRise, descBefore.data() + kItemDescRise, 4) != 0) {
      ASSERT_TRUE(std::isfinite(bytes::get_f32(desc.data(), kItemDescRise))) << line;
    }
  }
}

// ReadReal as plain from_chars reads it: blanks and a sign, no nan, inf or hex, the decimal
// syntax (an exponent only with digits), 0 without digits, none beyond the float range.
std::optional<float> PlainReal(std::string_view v) {
  // from_chars skips no blanks, takes no "+" and would accept "inf" and "nan", so this function
  // measures the number by hand and passes on just the digits, point and exponent it has found.
  std::size_t i = 0;
  while (i < v.size() && std::isspace(static_cast<unsigned char>(v[i])) != 0) ++i;
  const bool negative = i < v.size() && v[i] == '-';
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  // Looked at behind the sign, so "-Inf" gives none just as "inf" does. Any text that begins this
  // way is refused, whatever follows.
  const std::string_view at = v.substr(i);
  std::string lower;
  for (char c : at.substr(0, 3)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower.starts_with("0x") || lower.starts_with("inf") || lower.starts_with("nan")) return std::nullopt;
  const std::size_t start = i;
  // Returns the first position from k that holds no digit, or k itself when there is none, so a
  // result greater than the start means digits were found.
  const auto digitsFrom = [&](std::size_t k) {
    while (k < v.size() && v[k] >= '0' && v[k] <= '9') ++k;
    return k;
  };
  i = digitsFrom(start);
  bool digits = i > start;
  if (i < v.size() && v[i] == '.') {
    const std::size_t end = digitsFrom(i + 1);
    // Digits on either side of the point are enough: "5." and ".5" are numbers, "." is not.
    digits = digits || end > i + 1;
    i = end;
  }
  // Returns before any exponent is looked at, so "e5" and ".e5" give 0. The sign is dropped too:
  // "-" gives +0, while "-0" goes on and gives -0.
  if (!digits) return 0.0f;
  bool negativeExponent = false;
  if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
    std::size_t e = i + 1;
    const bool minus = e < v.size() && v[e] == '-';
    if (e < v.size() && (v[e] == '-' || v[e] == '+')) ++e;
    const std::size_t end = digitsFrom(e);
    // Without digits the exponent is left out and i stays before the "e", so "4.5e" and "1e+" read
    // as 4.5 and 1.
    if (end > e) {
      negativeExponent = minus;
      i = end;
    }
  }
  double d = 0.0;
  const auto [ptr, ec] = std::from_chars(v.data() + start, v.data() + i, d);
  (void)ptr;
  // from_chars reports too large and too small with the same error and leaves d alone, so the
  // exponent's sign decides: 1e309 gives none, 1e-400 gives 0.
  if (ec == std::errc::result_out_of_range) {
    if (!negativeExponent) return std::nullopt;
    d = 0.0;
  } else if (ec != std::errc()) {
    return 0.0f;
  }
  // The limit is applied to the double, before rounding to float. 3.4028235e38 lies just above
  // FLT_MAX, about 3.40282347e38, and so gives none, although rounded straight to float it would
  // be FLT_MAX.
  if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return std::nullopt;
  // The sign comes last, so a negative value too small for a float keeps it: "-1e-46" gives -0.
  return static_cast<float>(negative ? -d : d);
}

// A real's text: blanks, signs, up to 25 digits around a point, an exponent perhaps without
// digits, and now and then a tail or a word the syntax stops at.
std::string RandomRealText(SplitMix& rng) {
  // Texts at the limits of exact conversion: 2^53 and the integer after it, which a double cannot
  // hold; 19 and 20 digits; 1e22, the last power of ten a double holds exactly, and 1e23; then the
  // ends of the float and double ranges.
  constexpr const char* kEdges[] = {
      "9007199254740992", "9007199254740993", "9999999999999999999", "10000000000000000000",
      "1e22", "1e23", "1e-22", "1e-23", "123456789e22", "0.1", "0.3", "3.4028235e38", "3.4028236e38",
      "1.17549435e-38", "1e-46", "2.2250738585072014e-308", "4.9e-324", "1e309", "0e999999",
      "00000000000000000000000001", "0.00000000000000000000001", "-0", "+.5", ".e5", "5.e", " \t\v7",
      "NaN", "-Inf", "0X1A", "0x", "1e+", "1e-", "e5", "-", ".",
  };
  if (rng.Below(8) == 0) return kEdges[rng.Below(std::size(kEdges))];
  std::string t;
  for (std::size_t n = rng.Below(3); n > 0; --n) t.push_back(" \t\n\r"[rng.Below(4)]);
  if (rng.Below(3) == 0) t.push_back("+-"[rng.Below(2)]);
  const auto digits = [&](std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) t.push_back(static_cast<char>('0' + rng.Below(10)));
  };
  // Mostly 0 to 7 digits, in one case of four up to 25, more than a double can keep apart. No
  // digits at all is a wanted result as well.
  digits(rng.Below(4) == 0 ? rng.Below(26) : rng.Below(8));
  if (rng.Below(2) == 0) {
    t.push_back('.');
    digits(rng.Below(4) == 0 ? rng.Below(26) : rng.Below(8));
  }
  if (rng.Below(3) == 0) {
    t.push_back("eE"[rng.Below(2)]);
    if (rng.Below(2) == 0) t.push_back("+-"[rng.Below(2)]);
    digits(rng.Below(4) == 0 ? rng.Below(8) : rng.Below(3));
  }
  if (rng.Below(6) == 0) t += kVocabulary[rng.Below(std::size(kVocabulary))];
  return t;
}

TEST(ImportKit, RealsAreFromCharsOnARandomSample) {
  SplitMix rng{20261227};
  int mismatches = 0;
  // Stops after ten mismatches, so that a broken reader does not flood the output.
  for (int k = 0; k < 2000000 && mismatches < 10; ++k) {
    const std::string text = RandomRealText(rng);
    const std::optional<float> got = ReadReal(text), want = PlainReal(text);
    const bool same = got.has_value() == want.has_value() &&
                      (!got || std::memcmp(&*got, &*want, sizeof(float)) == 0);  // -0 is not 0
    if (!same) {
      ++mismatches;
      // to_string prints six decimals, so two values that differ in their last bits can look the
      // same here; the quoted text is what reproduces the case.
      ADD_FAILURE() << "\"" << text << "\": " << (got ? std::to_string(*got) : "none") << ", from_chars "
                    << (want ? std::to_string(*want) : "none");
    }
  }
}

// Tables the index takes (three- and four-character keywords, one repeated, one that begins a
// later one) and tables it leaves to the scan (a longer keyword, an empty one).
constexpr ImportKeyword kIndexed[] = {{"MFG", 1}, {"MFGS", 2}, {"CTMP", 3}, {"AREA", 4}, {"CTMP", 5},
                                      {"ARE", 6},  {"PINS", 7}, {"QUA", 8},  {"QUAL", 9}, {"Q", 10}};
// The order of rows matters: a field "TYPES=1" already begins with TYPE and gives key 1, never 2,
// while "TYP=1" gives 3.
constexpr ImportKeyword kScanned[] = {{"TYPE", 1}, {"TYPES", 2}, {"TYP", 3}};
constexpr ImportKeyword kWithEmpty[] = {{"PINS", 1}, {"", 2}};

// The key of the first row whose keyword begins the field and the value behind its first "=".
template <std::size_t N>
std::optional<std::pair<int, std::string>> PlainKeyword(const ImportKeyword (&table)[N], std::string_view field) {
  for (const ImportKeyword& k : table) {
    if (k.keyword.text.empty() || !field.starts_with(k.keyword.text)) continue;
    // The first "=" anywhere in the field counts, not one right behind the keyword: with MFG in
    // the table, "MFGxx=a=b" gives the value "a=b". A matching keyword without "=" ends the
    // search, and later rows are not tried.
    const std::size_t eq = field.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return std::pair{k.key, std::string(field.substr(eq + 1))};
  }
  return std::nullopt;
}

template <std::size_t N>
void ExpectKeywordsAsScanned(const ImportKeyword (&table)[N], SplitMix& rng) {
  // Single characters, so keywords come about by chance, whole, cut short or continued; "=" is
  // listed twice to give more fields a value.
  constexpr const char* kPieces[] = {"M", "F", "G", "S", "C", "T", "M", "P", "A", "R", "E", "Q", "U",
                                     "L", "Y", "I", "N", "=", "=", "x", ",", "a", "1"};
  for (int k = 0; k < 100000; ++k) {
    std::string rest;
    for (std::size_t n = rng.Below(24); n > 0; --n) rest += kPieces[rng.Below(std::size(kPieces))];
    // The rest split at its commas as the import splits a line, an empty last field dropped.
    std::vector<ImportField> fields;
    // Adds a field before it tests for the end, so fields is never empty at back() below. "A,,B"
    // keeps its empty middle field, "A," loses the last one, and an empty rest ends with no
    // fields.
    for (std::size_t from = 0;;) {
      const std::size_t comma = rest.find(',', from);
      const std::size_t to = comma == std::string::npos ? rest.size() : comma;
      fields.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to - from),
                        TextPrefix(std::string_view(rest).substr(from, to - from))});
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    if (fields.back().length == 0) fields.pop_back();
    const ImportRest split{rest.data(), fields.data(), fields.size()};
    std::vector<std::pair<int, std::string>> got, want;
    ForEachKeyword(split, table, [&](int key, ImportText value) { got.emplace_back(key, std::string(value)); });
    for (const ImportField& field : fields)
      if (const auto kv = PlainKeyword(table, std::string_view(rest).substr(field.offset, field.length)))
        want.push_back(*kv);
    // Order and repeats count: both lists follow the fields, and a keyword given twice must be
    // reported twice.
    ASSERT_EQ(got, want) << rest;
  }
}

TEST(ImportKit, KeywordIndexFindsWhatTheScanFinds) {
  SplitMix rng{7};
  ExpectKeywordsAsScanned(kIndexed, rng);
  ExpectKeywordsAsScanned(kScanned, rng);
  ExpectKeywordsAsScanned(kWithEmpty, rng);
}

// The first row that matches, in table order, read off the texts themselves.
std::optional<std::uint8_t> PlainWord(std::span<const ImportWord> words, std::string_view value, WordMatch how) {
  // An empty word begins every value, so under kValueBeginsWith its row answers for all that get
  // that far. An empty value in turn begins every word and takes the first row under
  // kWordBeginsWith.
  for (const ImportWord& w : words) {
    const std::string_view word = w.text.text;
    if (how == WordMatch::kExact ? value == word
        : how == WordMatch::kValueBeginsWith ? value.starts_with(word)
                                             : word.starts_with(value))
      return w.value;
  }
  return std::nullopt;
}

TEST(ImportKit, WordIndexAnswersAsTheTableOrder) {
  constexpr const char* kPieces[] = {"C", "M", "O", "S", "L", "T", "N", "D", "I", "P", "x", "-", "1"};
  constexpr WordMatch kMatches[] = {WordMatch::kExact, WordMatch::kValueBeginsWith, WordMatch::kWordBeginsWith};
  SplitMix rng{23};
  const auto randomText = [&](std::size_t most) {
    std::string text;
    for (std::size_t n = rng.Below(most + 1); n > 0; --n) text += kPieces[rng.Below(std::size(kPieces))];
    return text;
  };
  // Values near the table's own words: the words, their beginnings, and the words continued.
  const auto expectAsPlain = [&](std::span<const ImportWord> words, const auto& lookUp) {
    for (int k = 0; k < 20000; ++k) {
      std::string value = randomText(7);
      // Purely random values would seldom come near a word. Half are therefore a word's beginning,
      // from nothing to the whole, and half of those are continued. The test for an empty table
      // comes first, as Below(0) must not be called.
      if (!words.empty() && rng.Below(2) == 0) {
        const std::string_view word = words[rng.Below(words.size())].text.text;
        value = std::string(word.substr(0, rng.Below(word.size() + 1))) + (rng.Below(2) == 0 ? "" : randomText(3));
      }
      for (WordMatch how : kMatches)
        ASSERT_EQ(lookUp(value, how), PlainWord(words, value, how)) << value << " " << static_cast<int>(how);
    }
  };
  // The kit's own tables, through the indexes the parsers use.
  const struct {
    // Each index must stand beside the words it was built from, since the span gives the expected
    // answer and the index the one under test.
    std::span<const ImportWord> words;
    const WordIndex* index;
  } kKit[] = {{kMicrocircuitQualityWords, &kMicrocircuitQualityIndex},
              {kMicrocircuitPackageWords, &kMicrocircuitPackageIndex},
              {kMicrocircuitTechnologyWords, &kMicrocircuitTechnologyIndex},
              {kDiscreteQualityWords, &kDiscreteQualityIndex}};
  for (const auto& kit : kKit)
    expectAsPlain(kit.words, [&](std::string_view value, WordMatch how) { return LookUpWord(*kit.index, value, how); });
  // Generated tables: repeated words, words that begin others, empty and long words, and a
  // table too long for the index.
  for (int t = 0; t < 300; ++t) {
    // The first table has 70 rows, the others 0 to 23, so an empty table can occur too.
    std::vector<std::string> texts(t == 0 ? 70 : rng.Below(24));
    for (std::string& text : texts) text = randomText(t % 3 == 0 ? 6 : 4);
    std::vector<ImportWord> words;
    // Each row's value is its number from 1, so with a repeated word the answer shows which of the
    // rows was found.
    for (std::size_t row = 0; row < texts.size(); ++row)
      words.push_back({PrefixedText(texts[row]), static_cast<std::uint8_t>(row + 1)});
    const auto index = std::make_unique<WordIndex>(words);
    expectAsPlain(words, [&](std::string_view value, WordMatch how) { return LookUpWord(*index, value, how); });
  }
}

TEST(ImportKit, WordsAsThePlainForms) {
  // The order tells the three matches apart. "CMO" has no exact row, gives 2 by kValueBeginsWith
  // and 1 by kWordBeginsWith. The empty word in row 6 stands before TTL, so "TTL" gives 7 exactly
  // but 6 by kValueBeginsWith.
  constexpr ImportWord kWords[] = {{"CMOS", 1}, {"CM", 2}, {"C", 3}, {"LSTTL", 4}, {"LS", 5}, {"", 6}, {"TTL", 7}};
  constexpr const char* kPieces[] = {"C", "M", "O", "S", "L", "T", ",", "x"};
  SplitMix rng{11};
  for (int k = 0; k < 200000; ++k) {
    std::string value;
    for (std::size_t n = rng.Below(8); n > 0; --n) value += kPieces[rng.Below(std::size(kPieces))];
    const auto plain = [&](WordMatch how) { return PlainWord(kWords, value, how); };
    for (WordMatch how : {WordMatch::kExact, WordMatch::kValueBeginsWith, WordMatch::kWordBeginsWith})
      ASSERT_EQ(LookUpWord(kWords, value, how), plain(how)) << value << " " << static_cast<int>(how);
  }
}

// A field's prefix, loaded in pieces, is the text's characters one by one, zeros past its end.
TEST(ImportKit, FieldPrefixIsTheCharactersInOrder) {
  // The first character is the lowest byte: "AB" is 0x41 + 0x42 x 256 = 0x4241, and a fifth
  // character changes nothing. Characters from 0x80 up must not be sign-extended into the bytes
  // above. The last text is written in two pieces because "\xFE9" would be read as one escape.
  const struct {
    std::string_view text;
    std::uint32_t prefix;
  } kCases[] = {
      {"", 0u},          {"A", 0x41u},            {"AB", 0x4241u},         {"ABC", 0x434241u},
      {"ABCD", 0x44434241u}, {"ABCDE", 0x44434241u}, {"\xFF\x80", 0x80FFu}, {"=\xFE" "9", 0x39FE3Du},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FieldPrefix(c.text), c.prefix) << c.text;
    EXPECT_EQ(TextPrefix(c.text), c.prefix) << c.text;
  }
}

}  // namespace
}  // namespace zenpr20
