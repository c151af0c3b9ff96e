// The parts-list import's keyword loop of the families with a junction temperature.
#pragma once

#include <cstdint>
#include <span>

#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

// The temperature rule's keys of the line taken as they come and every other key handed to
// `own(key, value)`; then the rule applied to the block. The answer is 0.
template <typename Own>
std::int16_t ImportJunctionLine(const ImportRest& rest, std::span<const ImportKeyword> keywords,
                                const TemperatureRuleFields& rule, std::uint8_t* block, std::uint8_t* desc,
                                ImportTemperature temp, Own&& own) {
  TemperatureInputs t;
  ForEachKeyword(rest, keywords, [&](int key, ImportText value) {
    if (!t.Read(key, value)) own(key, value);
  });
  ApplyTemperatureRule(t, rule, block, desc, temp);
  return 0;
}

}  // namespace zenpr20
