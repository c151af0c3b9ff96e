// Electronic filters (family 31) by MIL-HDBK-217E Notice 1, one of the families whose items
// may have children: lambda_p = lambda_b x piE x piQ, leaving the children's multiplier and
// addend as CALC_ITEM preset them. The check, the view columns and the dialog are ZENPR20's,
// on this plug-in's template; the block's bytes are the same.
//
// ParamBlock: 0 SubType, 1 Type (unused), 2 Construction (list of 3), 3 Quality (MIL, Lower),
// 4 a float nothing reads.
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piQ
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr06 {

extern const framework::FamilyWorkers kFilterWorkers;

std::int16_t CalcItemFilter(std::uint8_t* item, char** msg);

}  // namespace zenpr06
