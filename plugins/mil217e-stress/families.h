// The family table of ZENPR06: family code -> its workers, and what the framework's exports
// dispatch on.
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/plugin_exports.h"

namespace zenpr06 {

// The workers of family `code` (1..32), or nullptr where the code has no family built.
const framework::FamilyWorkers* FindFamily(std::uint8_t code);

extern const framework::PluginDispatch kDispatch;

}  // namespace zenpr06
