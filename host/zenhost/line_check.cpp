// The host's reading of a parts-list line beside the import's: the line split as the import
// splits it (part number, a skipped description field, up to five header fields, the rest),
// and each field of it tried by importing the line without it.
#include "host/zenhost/line_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/bytes.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"

namespace zenhost {
namespace {

using namespace framework;

constexpr int kHeaderMost = 5;
constexpr std::size_t kHeaderSkip = 5;  // keyword and separator
constexpr std::string_view kHeaderKeywords[] = {"DEVI", "QUAN", "CREF", "ENVI", "TEMP"};

// A line's fields with where each begins.
struct Field {
  std::size_t at;
  std::string text;
};

std::vector<Field> Fields(const std::string& line) {
  std::vector<Field> fields;
  for (std::size_t at = 0;;) {
    const std::size_t comma = line.find(',', at);
    fields.push_back({at, line.substr(at, comma == std::string::npos ? std::string::npos : comma - at)});
    if (comma == std::string::npos) return fields;
    at = comma + 1;
  }
}

bool IsHeaderKeyword(std::string_view text) {
  if (text.size() < 4) return false;
  for (const std::string_view k : kHeaderKeywords)
    if (std::memcmp(text.data(), k.data(), 4) == 0) return true;
  return false;
}

std::string Upper(std::string_view text) {
  std::string u(text);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The index of the first field behind the header, as the import reads it.
std::size_t RestStart(const std::vector<Field>& fields) {
  std::size_t i = 2;
  for (int n = 0; n < kHeaderMost && i < fields.size() && IsHeaderKeyword(fields[i].text); ++n) ++i;
  return i;
}

// A probe of the line: its text from `from` on after `prefix`, or the line without one field.
struct Probe {
  char text[kImported + 1];
  std::size_t size = 0;
  void Append(std::string_view part) {
    const std::size_t n = part.size() < kImported - size ? part.size() : kImported - size;
    std::memcpy(text + size, part.data(), n);
    size += n;
    text[size] = '\0';
  }
};

}  // namespace

bool IsCommentLine(const char* line) {
  while (*line == ' ' || *line == '\t') ++line;
  return *line == ';' || *line == '#';
}

std::string WhyNoFamily(const std::string& whole) {
  const std::string line = whole.substr(0, kImported);
  const std::vector<Field> fields = Fields(line);
  std::size_t lead = 0;
  while (fields.size() > 1 && lead < fields[1].text.size() && fields[1].text[lead] == ' ') ++lead;
  if (fields.size() > 1 && IsHeaderKeyword(std::string_view(fields[1].text).substr(lead)))
    return "no part family: the description field is left out, so \"" + fields[1].text +
           "\" is skipped as the description (write PART,description,DEVI=code,...)";
  if (fields.size() < 3) return "no part family: the line has no DEVI= field (write PART,description,DEVI=code,...)";
  const std::size_t rest = RestStart(fields);
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const std::string& f = fields[i].text;
    if (f.rfind("DEVI", 0) == 0) {
      if (i >= rest)
        return "no part family: DEVI= stands after \"" + fields[rest].text +
               "\"; DEVI, QUAN, CREF, ENVI and TEMP are read only right after the description";
      const std::string code = f.size() > 5 ? f.substr(5) : "";
      return "no part family: unknown device code \"" + code + "\" (" + f + "; zenhost codes lists them)";
    }
    std::size_t blank = 0;
    while (blank < f.size() && (f[blank] == ' ' || f[blank] == '\t')) ++blank;
    const std::string word = f.substr(blank);
    if (blank > 0 && IsHeaderKeyword(word))
      return "no part family: a blank after a comma (\"" + f + "\"); the keywords follow the comma at once";
    if (!IsHeaderKeyword(word) && IsHeaderKeyword(Upper(word)))
      return "no part family: \"" + word + "\" is in lower case; keywords are written in capitals";
  }
  return "no part family: the line has no DEVI= field (write PART,description,DEVI=code,...)";
}

void SplitLine(const char* line, std::size_t length, LineFields* f) {
  f->whole = std::string_view(line, length);
  f->text = f->whole.substr(0, kImported);
  const std::string_view text = f->text;
  std::size_t n = 0;
  f->at[n++] = 0;
  // The commas sixteen characters a compare where SSE2 is there, the last piece from a copy.
  const char* const begin = text.data();
  const std::size_t size = text.size();
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(',');
  for (std::size_t from = 0; from < size; from += 16) {
    __m128i chunk;
    if (size - from >= 16) {
      chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + from));
    } else {
      char last[16] = {};
      std::memcpy(last, begin + from, size - from);
      chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last));
    }
    for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, comma))); bits != 0; bits &= bits - 1)
      f->at[n++] = static_cast<std::uint16_t>(from + static_cast<std::size_t>(__builtin_ctz(bits)) + 1);
  }
#else
  for (std::size_t i = 0; i < size; ++i)
    if (begin[i] == ',') f->at[n++] = static_cast<std::uint16_t>(i + 1);
#endif
  f->count = n;
  f->at[n] = static_cast<std::uint16_t>(size + 1);
  f->device = {};
  f->hasQuantity = false;
  f->quantity = {};
  f->rest = f->count;
  if (f->count < 3) return;
  // The header as the import walks it: a keyword, one separator, the value up to the next comma.
  std::size_t at = f->at[2];
  std::size_t next = 2;  // the first field beginning behind the separator
  for (int field = 0; field < kHeaderMost && at < size; ++field) {
    const std::string_view key = text.substr(at, 4);
    if (!IsHeaderKeyword(key)) break;
    const std::size_t from = std::min(at + kHeaderSkip, size);
    while (f->at[next] <= from) ++next;  // at[count] lies beyond every from
    const bool last = next == f->count;
    const std::string_view value = text.substr(from, last ? std::string_view::npos : f->at[next] - 1u - from);
    if (key == "DEVI") f->device = value.substr(0, 2);
    if (key == "QUAN") {
      f->hasQuantity = true;
      f->quantity = value;
    }
    at = last ? size : f->at[next];
  }
  std::size_t rest = 2;
  while (rest < f->count && f->at[rest] < at) ++rest;
  f->rest = rest;
}

bool Imported::Same(const Imported& other) const {
  // The entered block first: where a field changes anything, it mostly changes the block.
  return connType == other.connType && pins == other.pins &&
         std::memcmp(item.data() + kItemEntered, other.item.data() + kItemEntered, kBlockSize) == 0 &&
         std::memcmp(desc.data(), other.desc.data(), desc.size()) == 0;
}

void ImportLine(const MethodPlugin& importer, const char* line, std::uint8_t environment, float temperature,
                Imported* out) {
  out->desc.fill(0);
  bytes::put_u16(out->desc.data(), kItemDescQuantity, 1);
  out->desc[kItemDescDefaultEnvironment] = environment;
  bytes::put_f32(out->desc.data(), kItemDescDefaultTemperature, temperature);
  out->item.fill(0);
  out->connType = kConnTypeNone;
  out->pins = 0;
  out->rc = importer.import(out->desc.data(), out->item.data(), line, &out->connType, &out->pins);
}

const std::string& IgnoredFields::Of(const LineFields& line, const Imported& base) {
  // The findings hang on the line from its second field on but for the values of its header
  // CREF and QUAN, which the import writes into their own fields alone and the findings never
  // name, so the same parts on other lines share them. A line cut at 240 characters is cut
  // where its lengths say: it is looked at on its own.
  if (line.whole.size() > kImported) {
    Find(line, base, &scratch_);
    return scratch_;
  }
  key_.clear();
  std::size_t from = line.count > 1 ? line.at[1] : line.text.size();
  for (std::size_t i = 2; i < line.rest; ++i) {
    const std::string_view f = line.Field(i);
    if (f.size() < kHeaderSkip || (f.substr(0, 4) != "CREF" && f.substr(0, 4) != "QUAN")) continue;
    key_.append(line.text.substr(from, line.at[i] + kHeaderSkip - from));
    from = line.at[i] + f.size();
  }
  key_.append(line.text.substr(from));
  const std::uint64_t hash = WordHash(key_.data(), key_.size());
  const auto [note, held] = memo_.Find(hash, key_);
  if (!held) Find(line, base, note);
  return *note;
}

void IgnoredFields::Find(const LineFields& line, const Imported& base, std::string* note) {
  note->clear();
  const auto add = [note](std::string_view field, std::string_view why) {
    *note += note->empty() ? "ignored: " : "; ";
    *note += field;
    *note += why;
  };
  Probe probe;
  for (std::size_t i = 2; i < line.rest; ++i) {
    // An environment of no name leaves the item's environment: the import writes one only
    // where it differs from the host's, so ask it with no host environment.
    const std::string_view f = line.Field(i);
    if (f.substr(0, 4) != "ENVI") continue;
    probe.size = 0;
    probe.Append("X,x,");
    probe.Append(f);
    ImportLine(importer_, probe.text, 0, temperature_, &probe_);
    if (probe_.desc[kItemDescEnvironment] == 0) add(f, " (no such environment; zenhost codes lists them)");
  }
  for (std::size_t i = line.rest; i < line.count; ++i) {
    const std::string_view f = line.Field(i);
    if (f.empty()) continue;
    probe.size = 0;
    probe.Append(line.text.substr(0, line.at[i]));
    probe.Append(line.text.substr(line.Next(i)));
    ImportLine(importer_, probe.text, environment_, temperature_, &probe_);
    if (!probe_.Same(base)) continue;
    add(f, f.substr(0, 4) == "ENVI" ? " (the environment is read only among the five fields after the description)" : "");
  }
  if (line.whole.size() <= kImported) return;
  for (std::size_t at = 0; at < line.whole.size();) {
    const std::size_t comma = line.whole.find(',', at);
    const std::size_t end = comma == std::string_view::npos ? line.whole.size() : comma;
    if (at >= kImported && end > at) add(line.whole.substr(at, end - at), " (beyond the 240 characters the import reads)");
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
}

}  // namespace zenhost
