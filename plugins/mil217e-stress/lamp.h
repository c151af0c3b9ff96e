// Incandescent lamps (family 28) by MIL-HDBK-217E Notice 1: lambda_p = lambda_b x piU x piA x
// piE with lambda_b from the rated voltage; a voltage beyond 37.5 V is warned of and still
// computed. The dialog, the check and the view columns are ZENPR20's, on this plug-in's
// template.
// The block and factor offsets are those of ZENPR20's family.
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr06 {

extern const framework::FamilyWorkers kLampWorkers;

std::int16_t CalcItemLamp(std::uint8_t* item, char** msg);

}  // namespace zenpr06
