// Incandescent lamps (family 28) by the parts-count method: parameter block, the model
// lambda = lambda_g by application, the check that finds nothing, the view columns and the
// edit dialog CLampDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; no control)
//    2    1   application (list: alternating current, direct current)
//    3    1   byte without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 8..63 left alone:
//    0 lambda, 4 lambda_g
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kLmpApplication = 2;
constexpr int IDC_LMP_APPLICATION = 1004;

ZENPR19_FAMILY(Lamp, 132, 2);

}  // namespace zenpr19
