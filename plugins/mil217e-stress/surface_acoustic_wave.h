// Surface acoustic wave devices (family 27) by MIL-HDBK-217E Notice 1: lambda_p = 2.1 x piQ x
// piE. The check, the view columns and the dialog are ZENPR20's, on this plug-in's template;
// the block's bytes are the same.
//
// ParamBlock: 0 SubType, 1 Type (unused), 2 Quality (HIGH QUALITY, COMMERCIAL), 3 a byte and
// 4 a float nothing reads.
// Factor block (+184 of the working copy, shown from +248), floats: 0 lambda_p, 4 piQ, 8 piE
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr06 {

extern const framework::FamilyWorkers kSurfaceAcousticWaveWorkers;

std::int16_t CalcItemSurfaceAcousticWave(std::uint8_t* item, char** msg);

}  // namespace zenpr06
