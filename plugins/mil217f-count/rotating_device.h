// Rotating devices (family 21) by the parts-count method: parameter block, the model
// lambda = lambda_g by Type, the check that finds nothing, the view columns and the edit dialog
// CRotatingDeviceDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: motors, general .. elapsed time meter - commutator DC, 9 Types)
//
// Factor block (+184 of the working copy, shown from +248), floats; 8..63 left alone:
//    0 lambda, 4 lambda_g
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kRotType = 1;

ZENPR19_FAMILY(RotatingDevice, 123, 2);

}  // namespace zenpr19
