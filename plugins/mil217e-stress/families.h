// What the framework's exports dispatch on in ZENPR06: the family table with the column counts
// and the edit dialogs.
#pragma once

#include <cstdint>

#include "plugins/framework/plugin_exports.h"

namespace zenpr06 {

extern const framework::PluginDispatch kDispatch;

}  // namespace zenpr06
