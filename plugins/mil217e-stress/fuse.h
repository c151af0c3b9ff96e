// Fuses (family 25) by MIL-HDBK-217E Notice 1: lambda_p = lambda_b x piE with a fixed lambda_b,
// and a check that finds nothing. The dialog and the view columns are ZENPR20's, on this
// plug-in's template.
//
// ParamBlock: one float at 0 that nothing reads (it covers the SubType and Type bytes).
// Factor block (+184 of the working copy, shown from +248), floats, cleared first: 0 lambda_p,
// 4 lambda_b, 8 piE
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr06 {

extern const framework::FamilyWorkers kFuseWorkers;

std::int16_t CalcItemFuse(std::uint8_t* item, char** msg);
std::int16_t CheckItemFuse(char** msg, std::uint8_t* item);

}  // namespace zenpr06
