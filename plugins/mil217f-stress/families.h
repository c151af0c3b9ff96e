// The family table of ZENPR20: family code -> its workers and field table, and what the
// framework's exports dispatch on.
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/plugin_exports.h"

namespace zenpr20 {

// The workers of family `code` (1..32), or nullptr where the code has no family built.
const framework::FamilyWorkers* FindFamily(std::uint8_t code);

// GETSCRINFO: the field table of a family built; any other code leaves *out untouched.
void GetScrInfo(std::uint8_t code, const framework::FieldTable** out);

extern const framework::PluginDispatch kDispatch;

}  // namespace zenpr20
