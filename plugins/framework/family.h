// The per-family workers behind the item and column exports, as one entry a family.
#pragma once

#include <cstdint>

#include "plugins/framework/fieldtable.h"

namespace framework {

struct FamilyWorkers {
  std::int16_t (*calc)(std::uint8_t* item, char** msg);
  std::int16_t (*check)(char** msg, std::uint8_t* item);
  std::int16_t (*view_fields)(std::uint8_t mode, std::int16_t* count, std::int16_t* columns);
  std::int16_t (*field_length)(std::uint8_t mode, std::int16_t column, std::int16_t* width);
  std::int16_t (*field_title)(std::uint8_t mode, char* buffer, std::int16_t line, std::int16_t column);
  std::int16_t (*field)(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);
  const FieldTable* table;
};

}  // namespace framework
