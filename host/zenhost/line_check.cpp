// The host's reading of a parts-list line beside the import's: the line split as the import
// splits it (part number, a skipped description field, up to five header fields, the rest),
// and each field of it tried by importing the line without it.
#include "host/zenhost/line_check.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/bytes.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"

namespace zenhost {
namespace {

using namespace framework;

constexpr std::size_t kImported = 240;  // the import reads no further
constexpr int kHeaderMost = 5;
constexpr const char* kHeaderKeywords[] = {"DEVI", "QUAN", "CREF", "ENVI", "TEMP"};
constexpr std::size_t kCacheMost = 4096;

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
  for (const char* k : kHeaderKeywords)
    if (text.substr(0, 4) == k) return true;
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

// What the import makes of a line, as bytes to compare.
std::string Imported(const MethodPlugin& importer, const std::string& line, std::uint8_t defaultEnvironment) {
  std::array<std::uint8_t, kItemDescriptionSize> desc{};
  bytes::put_u16(desc.data(), kItemDescQuantity, 1);
  desc[kItemDescDefaultEnvironment] = defaultEnvironment;
  bytes::put_f32(desc.data(), kItemDescDefaultTemperature, 25.0f);
  std::array<std::uint8_t, kItemRecordSize> item{};
  std::int16_t connType = kConnTypeNone, pins = 0;
  (void)importer.import(desc.data(), item.data(), line.c_str(), &connType, &pins);
  std::string out(reinterpret_cast<const char*>(desc.data()), desc.size());
  out.append(reinterpret_cast<const char*>(item.data() + kItemEntered), kBlockSize);
  out.append(reinterpret_cast<const char*>(&connType), sizeof connType);
  out.append(reinterpret_cast<const char*>(&pins), sizeof pins);
  return out;
}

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

const std::vector<std::string>& IgnoredFields::Of(const std::string& whole) {
  const std::vector<Field> all = Fields(whole);
  // The same fields give the same findings, whatever the part number, CREF and QUAN.
  std::string key;
  for (std::size_t i = 1; i < all.size(); ++i)
    if (i < 2 || (all[i].text.rfind("CREF", 0) != 0 && all[i].text.rfind("QUAN", 0) != 0)) key += all[i].text + ",";
  if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (cache_.size() >= kCacheMost) cache_.clear();
  std::vector<std::string>& ignored = cache_.size() < kCacheMost ? cache_[key] : scratch_;
  ignored.clear();

  const std::string line = whole.substr(0, kImported);
  const std::vector<Field> fields = Fields(line);
  const std::size_t rest = RestStart(fields);
  for (std::size_t i = 2; i < rest; ++i) {
    // An environment of no name leaves the item's environment: the import writes one only
    // where it differs from the host's, so ask it with no host environment.
    const std::string& f = fields[i].text;
    if (f.rfind("ENVI", 0) != 0) continue;
    const std::string probe = "X,x," + f;
    if (static_cast<std::uint8_t>(Imported(importer_, probe, 0)[kItemDescEnvironment]) == 0)
      ignored.push_back(f + " (no such environment; zenhost codes lists them)");
  }
  const std::string base = Imported(importer_, line, 1);
  for (std::size_t i = rest; i < fields.size(); ++i) {
    const Field& f = fields[i];
    if (f.text.empty()) continue;
    const std::size_t end = i + 1 < fields.size() ? fields[i + 1].at : line.size();
    const std::string without = line.substr(0, f.at) + line.substr(end);
    if (Imported(importer_, without, 1) != base) continue;
    if (f.text.rfind("ENVI", 0) == 0)
      ignored.push_back(f.text + " (the environment is read only among the five fields after the description)");
    else
      ignored.push_back(f.text);
  }
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].at >= kImported && !all[i].text.empty())
      ignored.push_back(all[i].text + " (beyond the 240 characters the import reads)");
  return ignored;
}

}  // namespace zenhost
