// The parts-list import frame: the line grammar, the header keywords and their tables, the
// descriptive keywords, the routing of the part number, and the kit of the family parsers.
#include "plugins/mil217f-stress/import.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/bubble_memory.h"
#include "plugins/mil217f-stress/capacitor.h"
#include "plugins/mil217f-stress/circuit_breaker.h"
#include "plugins/mil217f-stress/connector.h"
#include "plugins/mil217f-stress/filter.h"
#include "plugins/mil217f-stress/gas_laser.h"
#include "plugins/mil217f-stress/hf_transistor.h"
#include "plugins/mil217f-stress/high_frequency_diode.h"
#include "plugins/mil217f-stress/ic_analog.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/ic_memory.h"
#include "plugins/mil217f-stress/inductive.h"
#include "plugins/mil217f-stress/lamp.h"
#include "plugins/mil217f-stress/low_frequency_diode.h"
#include "plugins/mil217f-stress/low_frequency_transistor.h"
#include "plugins/mil217f-stress/meter.h"
#include "plugins/mil217f-stress/miscellaneous.h"
#include "plugins/mil217f-stress/optoelectronic.h"
#include "plugins/mil217f-stress/quartz_crystal.h"
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/resistor.h"
#include "plugins/mil217f-stress/rotating_device.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"
#include "plugins/mil217f-stress/solid_state_laser.h"
#include "plugins/mil217f-stress/surface_acoustic_wave.h"
#include "plugins/mil217f-stress/switch.h"
#include "plugins/mil217f-stress/tube.h"
#include "plugins/mil217f-stress/variable_resistor.h"

namespace zenpr20 {
namespace {

using namespace framework;

struct DeviceCode {
  std::string_view code;
  std::uint8_t family;
  std::uint8_t subType;
};

// The device codes of DEVI, searched in this order; no code leads to connections, printed wiring
// boards or hybrid substrates.
constexpr DeviceCode kDeviceCodes[] = {
    {"EE", kFamilyIcMemory, 1}, {"MM", kFamilyIcMemory, 2},
    {"GM", kFamilyIcAnalog, 1}, {"LI", kFamilyIcAnalog, 2},
    {"DI", kFamilyIcDigital, 1}, {"DM", kFamilyIcDigital, 2}, {"GD", kFamilyIcDigital, 3},
    {"PL", kFamilyIcDigital, 4}, {"VH", kFamilyIcDigital, 5},
    {"BM", kFamilyBubbleMemory, 1},
    {"FR", kFamilyResistor, 1}, {"RN", kFamilyResistor, 2}, {"TH", kFamilyResistor, 3},
    {"VR", kFamilyVariableResistor, 1},
    {"FC", kFamilyCapacitor, 1}, {"VC", kFamilyCapacitor, 2}, {"VG", kFamilyCapacitor, 3},
    {"SW", kFamilySwitch, 1},
    {"RL", kFamilyRelay, 1}, {"SS", kFamilyRelay, 2}, {"TD", kFamilyRelay, 3},
    {"CG", kFamilyConnector, 1}, {"IS", kFamilyConnector, 2},
    {"LD", kFamilyLfDiode, 1}, {"TY", kFamilyLfDiode, 2},
    {"LB", kFamilyLfTransistor, 1}, {"LF", kFamilyLfTransistor, 2}, {"UT", kFamilyLfTransistor, 3},
    {"HD", kFamilyHfDiode, 1},
    {"CW", kFamilyHfTransistor, 1}, {"HF", kFamilyHfTransistor, 2}, {"LN", kFamilyHfTransistor, 3},
    {"PM", kFamilyHfTransistor, 4},
    {"OD", kFamilyOptoelectronic, 1}, {"OE", kFamilyOptoelectronic, 2}, {"OI", kFamilyOptoelectronic, 3},
    {"OP", kFamilyOptoelectronic, 4},
    {"AI", kFamilyGasLaser, 1}, {"CF", kFamilyGasLaser, 2}, {"CS", kFamilyGasLaser, 3},
    {"HC", kFamilyGasLaser, 4}, {"HN", kFamilyGasLaser, 5},
    {"SR", kFamilySolidStateLaser, 1}, {"SY", kFamilySolidStateLaser, 2},
    {"CL", kFamilyInductive, 1}, {"TF", kFamilyInductive, 2},
    {"ET", kFamilyRotatingDevice, 1}, {"MR", kFamilyRotatingDevice, 2}, {"SV", kFamilyRotatingDevice, 3},
    {"TM", kFamilyRotatingDevice, 4},
    {"QC", kFamilyQuartzCrystal, 1},
    {"CB", kFamilyCircuitBreaker, 1},
    {"ME", kFamilyMeter, 1},
    {"FS", kFamilyFuse, 1},
    {"OL", kFamilySemiconductorLaser, 1},
    {"SA", kFamilySurfaceAcousticWave, 1},
    {"LP", kFamilyLamp, 1},
    {"MS", kFamilyMiscellaneous, 1},
    {"MG", kFamilyTube, 1}, {"NT", kFamilyTube, 2}, {"TW", kFamilyTube, 3},
    {"EF", kFamilyFilter, 1},
    {"NS", kFamilyGivenRate, 1},  // given failure rate
};
static_assert(std::size(kDeviceCodes) == 63);

// The row of each two-letter code (+1; 0 for none), so that DEVI costs one look-up; the first
// row of a code wins, as the search in table order had it.
constexpr auto kDeviceCodeRows = [] {
  std::array<std::uint8_t, 26 * 26> rows{};
  for (std::size_t k = std::size(kDeviceCodes); k-- > 0;) {
    const std::string_view code = kDeviceCodes[k].code;
    rows[static_cast<std::size_t>(code[0] - 'A') * 26 + static_cast<std::size_t>(code[1] - 'A')] =
        static_cast<std::uint8_t>(k + 1);
  }
  return rows;
}();

// ENVI: the value begins with the name; the environment code as the ItemRecord numbers it.
constexpr ImportWord kEnvironments[] = {
    {"AIC", 12}, {"AIF", 16}, {"ARW", 11}, {"AUC", 17}, {"AUF", 21}, {"CL", 27}, {"GB", 1},
    {"GF", 3},   {"GM", 4},   {"MF", 23},  {"ML", 26},  {"NS", 7},   {"NU", 8},  {"SF", 22},
};

// CONN: the value begins with the name. Codes 0..8 are the positions of CONN_FILL_IMPORT's counts.
constexpr ImportWord kConnectionTypes[] = {
    {"CLIP", 5}, {"CRIM", 1}, {"HAND", 0}, {"RESO", 6}, {"SOLW", 3},  {"SPRI", 7},  {"TERM", 8},
    {"WELD", 2}, {"WRAS", 4}, {"INTA", 10}, {"SMT", 11}, {"HYB", 12}, {"USR1", 13}, {"USR2", 14},
};

// The first row whose word a value begins, for a table of words of one to four characters (the
// words of every line: CONN, ENVI): each word has a slot of its own by a multiplicative hash of
// its prefix and length, so a value costs one probe for each length a word has, longest first.
template <std::size_t kRows>
class BeginsWithIndex {
 public:
  constexpr explicit BeginsWithIndex(const ImportWord (&words)[kRows]) {
    unsigned lengths = 0;  // bit n: a word of n characters
    for (const ImportWord& w : words) lengths |= 1u << w.text.text.size();
    for (std::size_t length = 4; length >= 1; --length)
      if ((lengths & (1u << length)) != 0) lengths_[lengthCount_++] = length;
    for (factor_ = 0x9E3779B1u;; factor_ += 2)  // odd factors from the golden ratio's
      if (Fill(words)) return;
  }

  // The value of a value of `length` characters whose TextPrefix is `prefix`.
  constexpr std::optional<std::uint8_t> LookUp(std::uint32_t prefix, std::size_t length) const {
    for (std::size_t k = 0; k < lengthCount_; ++k) {
      const std::size_t n = lengths_[k];
      if (n > length) continue;
      const std::uint32_t key = prefix & PrefixMask(n);
      const Slot& s = slots_[SlotOf(key, n)];
      if (s.length == n && s.key == key) return s.value;
    }
    return std::nullopt;
  }
  std::optional<std::uint8_t> LookUp(ImportText value) const { return LookUp(FieldPrefix(value), value.size()); }

 private:
  static constexpr std::size_t kSlotBits = 6;
  static_assert(kRows <= (std::size_t{1} << kSlotBits) / 2, "a table of a few words");
  struct Slot {
    std::uint32_t key = 0;
    std::size_t length = 0;  // 0: free
    std::uint8_t value = 0;
  };
  constexpr std::size_t SlotOf(std::uint32_t key, std::size_t length) const {
    return static_cast<std::uint32_t>((key ^ static_cast<std::uint32_t>(length)) * factor_) >> (32 - kSlotBits);
  }
  // Each word's slot answers with the first row whose word begins it; false where two words
  // share a slot under factor_.
  constexpr bool Fill(const ImportWord (&words)[kRows]) {
    slots_ = {};
    for (std::size_t row = 0; row < kRows; ++row) {
      const PrefixedText& w = words[row].text;
      if (w.text.empty() || w.text.size() > 4) throw "words of one to four characters";
      std::size_t first = row;
      for (std::size_t earlier = 0; earlier < row; ++earlier)
        if (w.text.starts_with(words[earlier].text.text)) {
          first = earlier;
          break;
        }
      Slot& s = slots_[SlotOf(w.prefix, w.text.size())];
      if (s.length == w.text.size() && s.key == w.prefix) continue;  // the same word again
      if (s.length != 0) return false;
      s = {w.prefix, w.text.size(), words[first].value};
    }
    return true;
  }
  std::array<Slot, std::size_t{1} << kSlotBits> slots_{};
  std::array<std::size_t, 4> lengths_{};  // of the words, longest first
  std::size_t lengthCount_ = 0;
  std::uint32_t factor_ = 1;
};

// What a scan of the rows in table order answers (LookUpWord, kValueBeginsWith).
template <std::size_t kRows>
constexpr std::optional<std::uint8_t> FirstWordBeginning(const ImportWord (&words)[kRows], std::string_view value) {
  for (const ImportWord& w : words)
    if (value.starts_with(w.text.text)) return w.value;
  return std::nullopt;
}
// The index answers as the scan for every word, each word cut by a character and each word
// followed by another one.
template <std::size_t kRows>
constexpr bool AnswersAsTheScan(const ImportWord (&words)[kRows], const BeginsWithIndex<kRows>& index) {
  const auto same = [&](std::string_view v) {
    return index.LookUp(TextPrefix(v), v.size()) == FirstWordBeginning(words, v);
  };
  for (const ImportWord& w : words) {
    const std::string_view t = w.text.text;
    if (!same(t) || !same(t.substr(0, t.size() - 1))) return false;
    for (const ImportWord& next : words) {
      char joined[8] = {};
      std::size_t n = 0;
      for (const char c : t) joined[n++] = c;
      for (std::size_t k = 0; k < next.text.text.size() && n < sizeof joined; ++k) joined[n++] = next.text.text[k];
      if (!same(std::string_view(joined, n))) return false;
    }
  }
  return same("");
}

constexpr BeginsWithIndex kConnectionIndex(kConnectionTypes), kEnvironmentIndex(kEnvironments);
static_assert(AnswersAsTheScan(kConnectionTypes, kConnectionIndex));
static_assert(AnswersAsTheScan(kEnvironments, kEnvironmentIndex));

enum HeaderKey : int { kDevi, kQuan, kCref, kEnvi, kTemp };
constexpr ImportKeyword kHeaderKeywords[] = {
    {"DEVI", kDevi}, {"QUAN", kQuan}, {"CREF", kCref}, {"ENVI", kEnvi}, {"TEMP", kTemp},
};
constexpr int kHeaderFieldsMax = 5;
constexpr std::size_t kHeaderSkip = 5;  // keyword and separator

// The family parsers; a family without one (connections, boards, fuses, substrates) takes only
// the block preset.
ImportParser FindParser(std::uint8_t family) {
  switch (family) {
    case kFamilyIcMemory: return ImportItemIcMemory;
    case kFamilyIcAnalog: return ImportItemIcAnalog;
    case kFamilyIcDigital: return ImportItemIcDigital;
    case kFamilyBubbleMemory: return ImportItemBubbleMemory;
    case kFamilyResistor: return ImportItemResistor;
    case kFamilyVariableResistor: return ImportItemVariableResistor;
    case kFamilyCapacitor: return ImportItemCapacitor;
    case kFamilySwitch: return ImportItemSwitch;
    case kFamilyRelay: return ImportItemRelay;
    case kFamilyConnector: return ImportItemConnector;
    case kFamilyLfDiode: return ImportItemLfDiode;
    case kFamilyLfTransistor: return ImportItemLfTransistor;
    case kFamilyHfDiode: return ImportItemHfDiode;
    case kFamilyHfTransistor: return ImportItemHfTransistor;
    case kFamilyOptoelectronic: return ImportItemOptoelectronic;
    case kFamilyGasLaser: return ImportItemGasLaser;
    case kFamilySolidStateLaser: return ImportItemSolidStateLaser;
    case kFamilyInductive: return ImportItemInductive;
    case kFamilyRotatingDevice: return ImportItemRotatingDevice;
    case kFamilyQuartzCrystal: return ImportItemQuartzCrystal;
    case kFamilyCircuitBreaker: return ImportItemCircuitBreaker;
    case kFamilyMeter: return ImportItemMeter;
    case kFamilySemiconductorLaser: return ImportItemSemiconductorLaser;
    case kFamilySurfaceAcousticWave: return ImportItemSurfaceAcousticWave;
    case kFamilyLamp: return ImportItemLamp;
    case kFamilyMiscellaneous: return ImportItemMiscellaneous;
    case kFamilyTube: return ImportItemTube;
    case kFamilyFilter: return ImportItemFilter;
    default: return nullptr;
  }
}

// n characters of the line into dest, by word moves that stay within the n characters (the texts
// of a line are short: a call of memcpy costs more than the moves).
[[gnu::always_inline]] inline void CopyLineText(char* dest, const char* src, std::size_t n) {
  const auto move = [&](auto word, std::size_t at) {
    std::memcpy(&word, src + at, sizeof word);
    std::memcpy(dest + at, &word, sizeof word);
  };
  if (n >= 8) {
    for (std::size_t at = 0; at + 8 < n; at += 8) move(std::uint64_t{}, at);
    return move(std::uint64_t{}, n - 8);
  }
  if (n >= 4) {
    move(std::uint32_t{}, 0);
    return move(std::uint32_t{}, n - 4);
  }
  for (std::size_t k = 0; k < n; ++k) dest[k] = src[k];
}

// A bounded copy of a view into a text field of kLen characters (kLen + 1 bytes).
template <std::size_t kLen>
void PutTextField(std::uint8_t* rec, std::size_t offset, ImportText text) {
  char* dest = reinterpret_cast<char*>(rec + offset);
  std::memset(dest, 0, kLen + 1);
  CopyLineText(dest, text.data(), text.size() < kLen ? text.size() : kLen);
}

// A line split at its commas in one pass over it: n commas give n + 1 fields, the last one
// empty where the line ends in a comma. The header, the descriptive keywords and the family
// parser all read this one split.
struct LineFields {
  std::size_t count = 0;
  std::array<ImportField, kImportLineMax + 1> at;  // a line of commas has a field around each
};
static_assert(kImportLineMax < 0x10000, "a position fits an offset");

// The field [from, to) of the line; its prefix is one load where the line has four characters
// there (`inside`: surely so), the bytes past a shorter field cleared.
[[gnu::always_inline]] inline ImportField LineField(ImportText line, std::size_t from, std::size_t to,
                                                   bool inside = false) {
  const std::size_t length = to - from;
  std::uint32_t prefix;
  if (inside || from + 4 <= line.size()) {
    std::memcpy(&prefix, line.data() + from, 4);
    prefix &= PrefixMask(length);
  } else {
    prefix = TextPrefix(line.substr(from, length));
  }
  return {static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(length), prefix};
}

void SplitLine(ImportText line, LineFields* fields) {
  ImportField* out = fields->at.data();
  std::size_t from = 0;  // where the current field begins
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen characters a compare; each set bit of the mask is a comma.
  constexpr std::size_t kStep = 16, kBitsPerChar = 1;
  const __m128i comma = _mm_set1_epi8(',');
  const auto bitsAt = [&](std::size_t at) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, comma)));
  };
#else
  constexpr std::size_t kStep = 8, kBitsPerChar = 8;
  const auto bitsAt = [&](std::size_t at) { return CommaBits(line.data() + at); };
#endif
  using Bits = decltype(bitsAt(0));
  const auto take = [&](Bits bits, std::size_t base, auto inside) {
    for (; bits != 0; bits &= bits - 1) {
      const std::size_t at = base + static_cast<unsigned>(std::countr_zero(bits)) / kBitsPerChar;
      *out++ = LineField(line, from, at, decltype(inside)::value);
      from = at + 1;
    }
  };
  // In a step followed by three more characters of the line, a field ending at a comma begins
  // four or more characters before the line's end.
#if defined(__SSE2__)
  // Two compares a step where the line has the characters: one mask for thirty-two.
  for (; i + 2 * kStep + 3 <= line.size(); i += 2 * kStep)
    take(bitsAt(i) | bitsAt(i + kStep) << kStep, i, std::true_type{});
#endif
  for (; i + kStep + 3 <= line.size(); i += kStep) take(bitsAt(i), i, std::true_type{});
  for (; i + kStep <= line.size(); i += kStep) take(bitsAt(i), i, std::false_type{});
  if (i < line.size() && line.size() >= kStep) {
    // The last characters again, without those already taken.
    const std::size_t last = line.size() - kStep;
    take(bitsAt(last) & static_cast<Bits>(~Bits{0} << (kBitsPerChar * (i - last))), last, std::false_type{});
  } else {
    for (; i < line.size(); ++i)
      if (line[i] == ',') {
        *out++ = LineField(line, from, i);
        from = i + 1;
      }
  }
  *out++ = LineField(line, from, line.size());
  fields->count = static_cast<std::size_t>(out - fields->at.data());
}

ImportText FieldText(ImportText line, const ImportField& field) {
  return ImportText(line.data() + field.offset, field.length);
}

// The header keywords have four characters each, none a NUL: a field begins with one exactly
// when its prefix value is that keyword's (a shorter field has zeros there).
static_assert(std::all_of(std::begin(kHeaderKeywords), std::end(kHeaderKeywords), [](const ImportKeyword& k) {
  return k.keyword.text.size() == 4 && k.keyword.text.find('\0') == std::string_view::npos;
}));
constexpr std::size_t kHeaderKeywordLength = 4;
static_assert(kHeaderSkip == kHeaderKeywordLength + 1);
constexpr int kNotHeader = -1;
int HeaderKeyword(std::uint32_t prefix) {
  static_assert(std::size(kHeaderKeywords) == 5);
  switch (prefix) {
    case kHeaderKeywords[0].keyword.prefix: return kHeaderKeywords[0].key;
    case kHeaderKeywords[1].keyword.prefix: return kHeaderKeywords[1].key;
    case kHeaderKeywords[2].keyword.prefix: return kHeaderKeywords[2].key;
    case kHeaderKeywords[3].keyword.prefix: return kHeaderKeywords[3].key;
    case kHeaderKeywords[4].keyword.prefix: return kHeaderKeywords[4].key;
    default: return kNotHeader;
  }
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

const DeviceCode* FindDeviceCode(ImportText value) {
  if (value.size() < 2 || !IsUpper(value[0]) || !IsUpper(value[1])) return nullptr;
  const std::uint8_t row = kDeviceCodeRows[static_cast<std::size_t>(value[0] - 'A') * 26 +
                                           static_cast<std::size_t>(value[1] - 'A')];
  return row != 0 ? &kDeviceCodes[row - 1u] : nullptr;
}

struct Header {
  std::uint8_t family = 0;
  std::uint8_t subType = 0;
  ImportTemperature temperature;
  std::size_t restFrom = 0;  // the first field of the rest
};

// The header fields from field `from` on. A value is what follows the keyword and its separator
// up to the next comma: where the separator is the field's own comma, the whole next field.
Header ReadHeader(std::uint8_t* desc, ImportText line, const LineFields& fields, std::size_t from) {
  Header h;
  std::size_t k = from;
  for (int n = 0; n < kHeaderFieldsMax && k < fields.count; ++n) {
    const ImportField& field = fields.at[k];
    const int key = HeaderKeyword(field.prefix);
    if (key == kNotHeader) break;
    ++k;
    ImportText value = line.substr(line.size());
    if (field.length > kHeaderKeywordLength) {
      value = FieldText(line, field).substr(kHeaderSkip);
    } else if (k < fields.count) {
      value = FieldText(line, fields.at[k++]);
    }
    switch (key) {
      case kDevi: {
        const DeviceCode* d = FindDeviceCode(value);
        h.family = d != nullptr ? d->family : 0;
        h.subType = d != nullptr ? d->subType : 0;
        break;
      }
      case kQuan: bytes::put_u16(desc, kItemDescQuantity, static_cast<std::uint16_t>(ReadInteger(value))); break;
      case kCref: PutTextField<kItemDescRefDesLen>(desc, kItemDescRefDes, value); break;
      case kEnvi: {
        const std::optional<std::uint8_t> code = kEnvironmentIndex.LookUp(value);
        if (code && *code != desc[kItemDescDefaultEnvironment]) desc[kItemDescEnvironment] = *code;
        break;
      }
      case kTemp: {
        const std::optional<float> t = ReadReal(value);
        if (!t) break;
        h.temperature = t;
        if (*t != bytes::get_f32(desc, kItemDescDefaultTemperature)) SetImportRise(desc, *t);
        break;
      }
      default: break;
    }
  }
  h.restFrom = k;
  return h;
}

// The rest, the fields from `from` on: an empty last field (a line ending in a comma, or an
// empty rest) is none.
ImportRest RestOf(ImportText line, const LineFields& fields, std::size_t from) {
  ImportRest rest{line.data(), fields.at.data() + from, 0};
  if (from < fields.count) rest.count = fields.count - from - (fields.at[fields.count - 1].length == 0 ? 1 : 0);
  return rest;
}

// The descriptive keywords, each taken from the first field of the rest that it begins.
constexpr PrefixedText kDescKeyword("DESC"), kFailKeyword("FAIL"), kConnKeyword("CONN"), kPinsKeyword("PINS");
static_assert(kDescKeyword.text.size() == 4 && kFailKeyword.text.size() == 4 && kConnKeyword.text.size() == 4 &&
              kPinsKeyword.text.size() == 4);

// The four keywords have four characters each: a field's prefix is one of them or none (a
// shorter field has zeros there). Each has a slot of its own by a multiplicative hash of its
// prefix, so that a field of the rest costs one comparison.
constexpr PrefixedText kDescriptiveKeywords[] = {kDescKeyword, kFailKeyword, kConnKeyword, kPinsKeyword};
constexpr std::size_t kDescriptiveSlots = 4;
constexpr std::size_t DescriptiveSlot(std::uint32_t prefix, std::uint32_t factor) {
  return static_cast<std::uint32_t>(prefix * factor) >> 30;
}
constexpr std::uint32_t kDescriptiveFactor = [] {
  for (std::uint32_t factor = 1;; factor += 2) {
    unsigned taken = 0;
    for (const PrefixedText& k : kDescriptiveKeywords) taken |= 1u << DescriptiveSlot(k.prefix, factor);
    if (taken == (1u << kDescriptiveSlots) - 1) return factor;
  }
}();
constexpr std::size_t SlotOf(const PrefixedText& keyword) { return DescriptiveSlot(keyword.prefix, kDescriptiveFactor); }
constexpr auto kDescriptiveSlotPrefixes = [] {
  std::array<std::uint32_t, kDescriptiveSlots> prefixes{};
  for (const PrefixedText& k : kDescriptiveKeywords) prefixes[SlotOf(k)] = k.prefix;
  return prefixes;
}();

// The first field of the rest that each descriptive keyword begins, or null; by slot.
using Descriptive = std::array<const ImportField*, kDescriptiveSlots>;

Descriptive FindDescriptive(const ImportRest& rest) {
  Descriptive first{};
  for (std::size_t k = 0; k < rest.count; ++k) {
    const ImportField& field = rest.fields[k];
    const std::size_t slot = DescriptiveSlot(field.prefix, kDescriptiveFactor);
    if (kDescriptiveSlotPrefixes[slot] == field.prefix && first[slot] == nullptr) first[slot] = &field;
  }
  return first;
}

// The value of a descriptive keyword (none without its field or the field's "=").
[[gnu::always_inline]] inline std::optional<ImportText> DescriptiveValue(const ImportRest& rest,
                                                                         const Descriptive& found,
                                                                         const PrefixedText& keyword) {
  const ImportField* field = found[SlotOf(keyword)];
  if (field == nullptr) return std::nullopt;
  return KeywordValue(ImportText(rest.base + field->offset, field->length), keyword);
}

// Resistors and variable resistors ("R"), capacitors ("C"): a part name; "M": a military
// number; anything else, and every other family, a generic name.
void StorePartNumber(std::uint8_t* desc, std::uint8_t family, ImportText number) {
  const char first = number.empty() ? '\0' : number.front();
  const bool resistor = family == kFamilyResistor || family == kFamilyVariableResistor;
  const bool named = (resistor && first == 'R') || (family == kFamilyCapacitor && first == 'C');
  const bool military = (resistor || family == kFamilyCapacitor) && first == 'M';
  if (named) return PutTextField<kItemDescKeyLen>(desc, kItemDescPartName, number);
  if (military) return PutTextField<kItemDescKeyLen>(desc, kItemDescMilitaryNumber, number);
  PutTextField<kItemDescGenericNameLen>(desc, kItemDescGenericName, number);
}

// The not-applicable preset of a family's entered block: one image per family, made at the
// first import. A family without a table is left alone. The family's parser stands beside it,
// so that presetting and dispatching a line read one row.
struct Preset {
  const FieldTable* table = nullptr;
  ImportParser parser = nullptr;
  MarkerImage image;
};
using Presets = std::array<Preset, 256>;

// Out of line, so that the import's call does not carry the making's frame.
[[gnu::noinline]] Presets MakePresets() {
  Presets all{};
  for (std::size_t code = 0; code < all.size(); ++code) {
    all[code].parser = FindParser(static_cast<std::uint8_t>(code));
    const FamilyWorkers* workers = FindFamily(static_cast<std::uint8_t>(code));
    if (workers == nullptr || workers->table == nullptr) continue;
    all[code].table = workers->table;
    all[code].image = NotApplicableImage(*workers->table);
  }
  return all;
}

// Presets the block; returns the family's parser (null for none).
[[gnu::always_inline]] inline ImportParser PresetEnteredBlock(std::uint8_t family, std::uint8_t* block) {
  static const Presets presets = MakePresets();
  const Preset& p = presets[family];
  if (p.table != nullptr) ApplyMarkerImage(p.image, *p.table, block);
  return p.parser;
}

// What isspace takes in the C locale, which the plug-in never leaves.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks and a sign before a number; returns the position of what follows, *negative set.
inline std::size_t SkipSign(ImportText v, bool* negative) {
  *negative = false;
  if (!v.empty() && IsDigit(v[0])) return 0;  // the common case
  std::size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  *negative = i < v.size() && v[i] == '-';
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  return i;
}

std::size_t SkipDigits(ImportText v, std::size_t i) {
  while (i < v.size() && IsDigit(v[i])) ++i;
  return i;
}

// The lower-case word begins v at i, letters of either case (what tolower does in the C locale).
bool StartsWithNoCase(ImportText v, std::size_t i, const char* word) {
  for (std::size_t k = 0; word[k] != '\0'; ++k, ++i) {
    if (i >= v.size()) return false;
    const char c = word[k] >= 'a' && word[k] <= 'z' ? static_cast<char>(v[i] | 0x20) : v[i];
    if (c != word[k]) return false;
  }
  return true;
}

// MIL quality words, packages and technologies of the microcircuit families.
constexpr ImportWord kMicroQualityWords[] = {{"S", 1}, {"B", 2}, {"B-1", 3}, {"COMM", 5}};
constexpr ImportWord kMicroPackageWords[] = {
    {"HCAN", 9}, {"HDIP", 1}, {"HGLS", 3}, {"HPAC", 8}, {"HPGA", 4},
    {"HSMT", 6}, {"NDIP", 2}, {"NPGA", 5}, {"NSMT", 7},
};
constexpr ImportWord kMicroTechnologyWords[] = {
    {"ALSTTL", 6}, {"ASTTL", 2}, {"BICMOS", 11}, {"CML", 5},   {"CMOS", 17}, {"DTL", 3},
    {"ECL", 4},    {"FTTL", 8},  {"HTTL", 7},    {"IIL", 13},  {"ISL", 14},  {"LSTTL", 12},
    {"LTTL", 9},   {"MNOS", 18}, {"NMOS", 15},   {"PMOS", 16}, {"STTL", 10}, {"TTL", 1},
};

// mantissa * 10^exponent where that is one correctly rounded operation; none otherwise.
std::optional<double> ExactDecimal(std::uint64_t mantissa, std::int64_t exponent) {
  constexpr auto kMaxPower = static_cast<std::int64_t>(std::size(kExactPowersOfTen) - 1);
  if (mantissa > kExactMantissaMax || exponent < -kMaxPower || exponent > kMaxPower) return std::nullopt;
  const double m = static_cast<double>(mantissa);
  return exponent >= 0 ? m * kExactPowersOfTen[exponent] : m / kExactPowersOfTen[-exponent];
}

constexpr ImportWord kDiscreteQuality[] = {{"JTXV", 1}, {"JNTX", 2}, {"JAN", 3}, {"LOW", 4}, {"PLAS", 5}};
}  // namespace

constinit const WordIndex kMicrocircuitQualityIndex(kMicroQualityWords);
constinit const WordIndex kMicrocircuitPackageIndex(kMicroPackageWords);
constinit const WordIndex kMicrocircuitTechnologyIndex(kMicroTechnologyWords);
constinit const WordIndex kDiscreteQualityIndex(kDiscreteQuality);

// ---- The kit ----

const std::span<const ImportWord> kMicrocircuitQualityWords = kMicroQualityWords;
const std::span<const ImportWord> kMicrocircuitPackageWords = kMicroPackageWords;
const std::span<const ImportWord> kMicrocircuitTechnologyWords = kMicroTechnologyWords;
const std::span<const ImportWord> kDiscreteQualityWords = kDiscreteQuality;

std::optional<ImportText> FieldValue(ImportText field) {
  const std::size_t eq = field.find('=');
  if (eq == ImportText::npos) return std::nullopt;
  return field.substr(eq + 1);
}

std::uint64_t ReadSignedInteger(ImportText value) {
  bool negative = false;
  std::size_t i = SkipSign(value, &negative);
  std::uint64_t n = 0;
  for (; i < value.size() && IsDigit(value[i]); ++i) n = n * 10u + static_cast<unsigned>(value[i] - '0');
  return negative ? 0u - n : n;
}

std::optional<float> ReadOtherReal(ImportText value) {
  bool negative = false;
  const std::size_t start = SkipSign(value, &negative);
  if (start < value.size() && !IsDigit(value[start]) && value[start] != '.') {
    if (StartsWithNoCase(value, start, "inf") || StartsWithNoCase(value, start, "nan")) return std::nullopt;
    return 0.0f;
  }
  if (StartsWithNoCase(value, start, "0x")) return std::nullopt;
  // The decimal syntax only: digits, a point, digits, and an exponent with digits. Up to
  // kGatheredDigits digits are gathered as an integer on the way, for the exact case below.
  std::uint64_t mantissa = 0;
  std::size_t i = start;
  for (; i < value.size() && IsDigit(value[i]); ++i) mantissa = mantissa * 10u + static_cast<unsigned>(value[i] - '0');
  std::size_t count = i - start;
  bool digits = i > start;
  std::size_t fractionDigits = 0;
  if (i < value.size() && value[i] == '.') {
    const std::size_t fraction = i + 1;
    for (i = fraction; i < value.size() && IsDigit(value[i]); ++i)
      mantissa = mantissa * 10u + static_cast<unsigned>(value[i] - '0');
    fractionDigits = i - fraction;
    count += fractionDigits;
    digits = digits || i > fraction;
  }
  if (!digits) return 0.0f;
  bool negativeExponent = false;
  constexpr std::size_t kExponentDigits = 6;
  std::int64_t written = 0;
  std::size_t exponentLength = 0;
  if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
    std::size_t exponent = i + 1;
    const bool sign = exponent < value.size() && value[exponent] == '-';
    if (exponent < value.size() && (value[exponent] == '-' || value[exponent] == '+')) ++exponent;
    const std::size_t end = SkipDigits(value, exponent);
    if (end > exponent) {
      negativeExponent = sign;
      exponentLength = end - exponent;
      for (std::size_t k = exponent; k < end && k < exponent + kExponentDigits; ++k) written = written * 10 + (value[k] - '0');
      if (sign) written = -written;
      i = end;
    }
  }
  double d = 0.0;
  // The classic exact case: an integer mantissa of at most 53 bits and a power of ten a double
  // holds exactly give the correctly rounded double in one operation, the one from_chars gives.
  const std::optional<double> exact =
      count <= kGatheredDigits && exponentLength <= kExponentDigits
          ? ExactDecimal(mantissa, written - static_cast<std::int64_t>(fractionDigits))
          : std::nullopt;
  if (exact) {
    d = *exact;
  } else {
    const ImportText number = value.substr(start, i - start);
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), d);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
      if (!negativeExponent) return std::nullopt;
      d = 0.0;  // too small for any float: 0
    } else if (ec != std::errc()) {
      return 0.0f;
    }
  }
  if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return std::nullopt;
  return static_cast<float>(negative ? -d : d);
}

std::optional<std::uint8_t> LookUpWord(std::span<const ImportWord> words, ImportText value, WordMatch how) {
  // The prefix values settle the first four characters; only longer texts compare the rest.
  const std::uint32_t prefix = FieldPrefix(value);
  const auto first = [&](auto match) -> std::optional<std::uint8_t> {
    for (const ImportWord& w : words)
      if (match(w.text)) return w.value;
    return std::nullopt;
  };
  switch (how) {
    case WordMatch::kExact:
      return first([&](const PrefixedText& word) {
        return prefix == word.prefix && value.size() == word.text.size() && (value.size() <= 4 || value == word.text);
      });
    case WordMatch::kValueBeginsWith:
      return first([&](const PrefixedText& word) {
        return (prefix & word.mask) == word.prefix && value.size() >= word.text.size() &&
               (word.text.size() <= 4 || value.starts_with(word.text));
      });
    case WordMatch::kWordBeginsWith: {
      const std::uint32_t valueMask = PrefixMask(value.size());
      return first([&](const PrefixedText& word) {
        return (word.prefix & valueMask) == prefix && word.text.size() >= value.size() &&
               (value.size() <= 4 || word.text.starts_with(value));
      });
    }
  }
  return std::nullopt;
}

void SetImportRise(std::uint8_t* desc, float t) {
  PutFinite(desc, kItemDescRise, t - bytes::get_f32(desc, kItemDescDefaultTemperature));
}

void ApplyTemperatureRule(const TemperatureInputs& in, const TemperatureRuleFields& fields, std::uint8_t* block,
                          std::uint8_t* desc, ImportTemperature temp) {
  if (!in.mode) return;
  switch (*in.mode) {
    case 1: case 2: case 3:
      if (!in.thjc || !in.powr || !in.ctmp) return;
      bytes::put_f32(block, fields.theta, *in.thjc);
      bytes::put_f32(block, fields.power, *in.powr);
      return SetImportRise(desc, *in.ctmp);
    case 4:
      if (!in.ctmp || !in.jtmp) return;
      PutFinite(block, fields.deltaT, *in.ctmp - *in.jtmp);
      return SetImportRise(desc, *in.ctmp);
    case 5:
      if (!in.ctmp || !in.jtmp || !in.thjc) return;
      PutFinite(block, fields.deltaT, *in.ctmp - *in.jtmp);
      bytes::put_f32(block, fields.theta, *in.thjc);
      return SetImportRise(desc, *in.ctmp);
    case 6:
      if (!temp || !in.jtmp) return;
      return PutFinite(block, fields.deltaT, *temp - *in.jtmp);
    default: return;
  }
}

// ---- The exports' work ----

std::int16_t ImportItemComp(std::uint8_t* desc, std::uint8_t* item, const char* line, std::int16_t* connType,
                            std::int16_t* pins) {
  // At most 240 characters of the line; nothing below reads past a view's end.
  const std::size_t length = strnlen(line, kImportLineMax);
  if (length < kImportLineMin) return RC_LINE_TOO_SHORT;
  const ImportText text(line, length);

  LineFields fields;
  SplitLine(text, &fields);
  ImportText number = FieldText(text, fields.at[0]);
  if (number.size() > kPartNumberMax) number = number.substr(0, kPartNumberMax);

  // The part number and a skipped field, then the header.
  const Header header = ReadHeader(desc, text, fields, 2);
  const bool ownFamily = header.family != 0 && header.family != kFamilyGivenRate;
  desc[kItemDescClass] = ownFamily ? kClassElectronic : 0;
  desc[kItemDescFamily] = ownFamily ? header.family : 0;

  const ImportRest rest = RestOf(text, fields, header.restFrom);
  const Descriptive found = FindDescriptive(rest);
  if (const std::optional<ImportText> text = DescriptiveValue(rest, found, kDescKeyword))
    PutTextField<kItemDescDescriptionLen>(desc, kItemDescDescription, *text);
  const std::optional<ImportText> fail = DescriptiveValue(rest, found, kFailKeyword);
  if (fail && header.family == kFamilyGivenRate) {
    // The flag goes with a rate that was read, so a host never takes an unread rate.
    if (const std::optional<float> rate = ReadReal(*fail)) {
      desc[kItemDescRateGiven] = 1;
      bytes::put_f32(desc, kItemDescGivenRate, *rate);
    }
  }
  std::int16_t type = kConnTypeNone;
  if (const std::optional<ImportText> conn = DescriptiveValue(rest, found, kConnKeyword)) {
    if (const std::optional<std::uint8_t> code = kConnectionIndex.LookUp(*conn))
      type = *code;
  }
  *connType = type;
  const std::optional<ImportText> count = DescriptiveValue(rest, found, kPinsKeyword);
  *pins = count ? static_cast<std::int16_t>(ReadInteger(*count)) : 0;

  StorePartNumber(desc, ownFamily ? header.family : 0, number);
  if (!ownFamily) return RC_IMPORTED;

  const ImportParser parser = PresetEnteredBlock(header.family, item + kItemEntered);
  if (parser == nullptr) return RC_IMPORTED;
  return parser(desc, item, rest, header.subType, header.temperature);
}

std::int16_t ConnFillImport(std::uint8_t* item, const std::int16_t* counts) {
  std::uint8_t* block = item + kItemEntered;
  PresetEnteredBlock(kFamilyConnection, block);
  for (std::size_t k = 0; k < kConnectionCounts; ++k)
    bytes::put_u16(block, 2 + 2 * k, static_cast<std::uint16_t>(counts[k]));
  return 0;
}

}  // namespace zenpr20
