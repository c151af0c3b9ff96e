// What the framework's exports dispatch on in ZENPR20: the family table with the column counts
// and the edit dialogs.
#pragma once

#include <cstdint>

#include "plugins/framework/plugin_exports.h"

namespace zenpr20 {

// GETSCRINFO: the field table of a family built; any other code leaves *out untouched.
void GetScrInfo(std::uint8_t code, const framework::FieldTable** out);

extern const framework::PluginDispatch kDispatch;

}  // namespace zenpr20
