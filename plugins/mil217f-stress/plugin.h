// ZENPR20's own item check and field-table look-up: its identity points at them and its
// exports wrap them.
#pragma once

#include <cstdint>

#include "plugins/framework/fieldtable.h"

namespace zenpr20 {

std::int16_t CheckItem(char* msg, std::uint8_t* item);
void GetScrInfo(std::uint8_t code, const framework::FieldTable** out);

}  // namespace zenpr20
