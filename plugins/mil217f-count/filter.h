// Filters (family 31) by the parts-count method: parameter block, the model
// lambda = lambda_g x piQ with lambda_g by construction, the check that finds nothing, the view
// columns and the edit dialog CFilterDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; no control)
//    2    1   construction (list: ceramic-ferrite, discrete LC, discrete LC and crystal)
//    3    1   quality (list: MIL-SPEC, Non-MIL)
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kFltConstruction = 2;
constexpr std::size_t kFltQuality = 3;
constexpr int IDC_FLT_CONSTRUCTION = 1173;
constexpr int IDC_FLT_QUALITY = 1007;

ZENPR19_FAMILY(Filter, 133, 4);

}  // namespace zenpr19
