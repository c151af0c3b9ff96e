// Miscellaneous parts (family 29) by MIL-HDBK-217E Notice 1: a fixed base failure rate by part
// type and, for the microwave elements and loads, an environment factor. The dialog, the check
// and the view columns are ZENPR20's, on this plug-in's template.
// The block and factor offsets are those of ZENPR20's family.
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr06 {

extern const framework::FamilyWorkers kMiscellaneousWorkers;

std::int16_t CalcItemMiscellaneous(std::uint8_t* item, char** msg);

}  // namespace zenpr06
