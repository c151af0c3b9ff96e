// What the framework's exports dispatch on in ZENPR19: the family table with the column counts
// and the edit dialogs.
#pragma once

#include "plugins/framework/plugin_exports.h"

namespace zenpr19 {

extern const framework::PluginDispatch kDispatch;

}  // namespace zenpr19
