// Circuit breakers (family 23) by the parts-count method: parameter block, the model
// lambda = lambda_g x piQ from one row of generic failure rates, the check that finds nothing,
// the view columns and the edit dialog CCircuitBreakerDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; no control)
//    2    1   list without control
//    3    1   quality (list: MIL-SPEC, Non_MIL)
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kCbQuality = 3;
constexpr int IDC_CB_QUALITY = 1007;

ZENPR19_FAMILY(CircuitBreaker, 126, 2);

}  // namespace zenpr19
