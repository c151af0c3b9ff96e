// What a parts-list line gives the import, in words a user can act on: why a line yields no
// item, and which of its fields the import did not take ("ignored: LOAD=RES").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/zenhost/memo.h"
#include "host/zenhost/modules.h"

namespace zenhost {

constexpr std::size_t kImported = 240;  // the import reads no further

// A line split once as the import reads it: where each field of its first 240 characters
// begins, where the header ends (the part number, a skipped second field, up to five keyword
// fields), and the header's DEVI and QUAN.
struct LineFields {
  std::string_view whole;  // the line as read
  std::string_view text;   // its first 240 characters
  std::size_t count = 0;   // fields of text
  std::size_t rest = 0;    // the first field behind the header; count when none
  std::string_view device;    // DEVI's two letters
  bool hasQuantity = false;
  std::string_view quantity;  // QUAN's value
  // Field i begins at at[i]; at[count] stands one behind the end, as if a comma ended the text.
  std::array<std::uint16_t, kImported + 2> at{};

  std::string_view Field(std::size_t i) const { return text.substr(at[i], at[i + 1] - 1u - at[i]); }
  // Where the field after field i begins, or the end of the text.
  std::size_t Next(std::size_t i) const { return at[i + 1] < text.size() ? at[i + 1] : text.size(); }
  // Where the rest begins.
  std::size_t RestAt() const { return rest < count ? at[rest] : text.size(); }
};
void SplitLine(const char* line, std::size_t length, LineFields* fields);

// What the import makes of a line: the description, the item with its entered block, the
// connection type and pins.
struct Imported {
  std::array<std::uint8_t, framework::kItemDescriptionSize> desc;
  std::array<std::uint8_t, framework::kItemRecordSize> item;
  std::int16_t connType = 0, pins = 0;
  std::int16_t rc = 0;

  // The same item made: description, entered block, connection type and pins.
  bool Same(const Imported& other) const;
};

// The host's presets of a line's import: a line without QUAN is one part, and the item takes
// the run's environment and temperature where the line gives none.
void ImportLine(const MethodPlugin& importer, const char* line, std::uint8_t environment, float temperature,
                Imported* out);

// A line beginning with ";" or "#": a comment, no item.
bool IsCommentLine(const char* line);

// Why the import found no family in a line that names no given rate: a blank after a comma, a
// keyword in lower case, the description field left out, DEVI after the header, DEVI missing or
// unknown (the value named).
std::string WhyNoFamily(const std::string& line);

// The fields of a line that change nothing the import makes of it (the item's block and
// description, the connection type and pins), tried by importing the line without each one
// through `importer`'s ITEM_COMP_IMPORT with the run's presets. Each comes as "KEY=value", with
// why where the host knows it (ENVI after the header, an environment of no name, beyond 240
// characters).
class IgnoredFields {
 public:
  IgnoredFields(const MethodPlugin& importer, std::uint8_t environment, float temperature)
      : importer_(importer), environment_(environment), temperature_(temperature) {}

  // "ignored: A; B" for the line, whose import with the run's presets is `base`; empty when
  // the import took every field.
  const std::string& Of(const LineFields& line, const Imported& base);

 private:
  void Find(const LineFields& line, const Imported& base, std::string* note);

  const MethodPlugin& importer_;
  std::uint8_t environment_;
  float temperature_;
  // The findings of lines by all they depend on.
  TwoWayMemo<std::string, std::string> memo_;
  std::string key_;
  std::string scratch_;
  Imported probe_{};
};

}  // namespace zenhost
