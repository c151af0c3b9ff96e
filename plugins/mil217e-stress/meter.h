// Panel meters (family 24) by MIL-HDBK-217E Notice 1: lambda_p = lambda_b x piQ x piA x piF x
// piE with a fixed lambda_b; an environment whose piE is 0 is reported and still computed. The
// dialog, the check and the view columns are ZENPR20's, on this plug-in's template.
// The block and factor offsets are those of ZENPR20's family.
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr06 {

extern const framework::FamilyWorkers kMeterWorkers;

std::int16_t CalcItemMeter(std::uint8_t* item, char** msg);

}  // namespace zenpr06
