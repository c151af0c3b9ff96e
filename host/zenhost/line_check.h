// What a parts-list line gives the import, in words a user can act on: why a line yields no
// item, and which of its fields the import did not take ("ignored: LOAD=RES").
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/zenhost/modules.h"

namespace zenhost {

// A line beginning with ";" or "#": a comment, no item.
bool IsCommentLine(const char* line);

// Why the import found no family in a line that names no given rate: a blank after a comma, a
// keyword in lower case, the description field left out, DEVI after the header, DEVI missing or
// unknown (the value named).
std::string WhyNoFamily(const std::string& line);

// The fields of a line that change nothing the import makes of it (the item's block and
// description, the connection type and pins), tried by importing the line without each one
// through `importer`'s ITEM_COMP_IMPORT. Each comes as "KEY=value", with why where the host
// knows it (ENVI after the header, an environment of no name, beyond 240 characters).
class IgnoredFields {
 public:
  explicit IgnoredFields(const MethodPlugin& importer) : importer_(importer) {}

  const std::vector<std::string>& Of(const std::string& line);

 private:
  const MethodPlugin& importer_;
  std::unordered_map<std::string, std::vector<std::string>> cache_;
  std::vector<std::string> scratch_;
};

}  // namespace zenhost
