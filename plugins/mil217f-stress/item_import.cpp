// ITEM_COMP_IMPORT and CONN_FILL_IMPORT: a parts-list line into an item, and connection counts
// into a connections block.
#include <cstdint>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/import.h"

PLUGIN_EXPORT std::int16_t ITEM_COMP_IMPORT(std::uint8_t* desc, std::uint8_t* item, const char* line,
                                            std::int16_t* connType, std::int16_t* pins) noexcept {
  return zenpr20::ImportItemComp(desc, item, line, connType, pins);
}

PLUGIN_EXPORT std::int16_t CONN_FILL_IMPORT(std::uint8_t* item, const std::int16_t* counts) noexcept {
  return zenpr20::ConnFillImport(item, counts);
}
