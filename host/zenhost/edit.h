// `zenhost edit`: the edit dialog of the item one parts-list line describes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/zenhost/modules.h"
#include "host/zenhost/predict.h"

namespace zenhost {

// Opens the plug-in's edit dialog in `mode` (MODE_ITEM, MODE_BLOCK or MODE_GLOBAL) on the item
// the import (`importer`, ZENPR20) makes of `line`, carried into the plug-in's block by the
// dialogs where the plug-in is another method's. After OK prints, in MODE_ITEM, the item as predict reports it
// (input and result views); in the other modes the input view of the edited block. Cancel
// prints nothing and returns kExitRefused.
int EditLine(const MethodPlugin& plugin, const MethodPlugin& importer, const HostLibrary* library,
             const PredictOptions& options, std::uint8_t mode, const std::string& line, std::FILE* out);

}  // namespace zenhost
