// The family keywords of the parts-list format that `zenhost codes` tries on the running import.
#pragma once

#include <cstdint>
#include <span>

namespace zenhost {

struct KeywordTry {
  std::uint8_t family;
  const char* keyword;
  const char* values;  // the words to try, separated by blanks; "#" a number
};

std::span<const KeywordTry> KeywordTries();

}  // namespace zenhost
