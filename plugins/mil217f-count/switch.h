// Switches (family 8) by the parts-count method: parameter block, the model
// lambda = lambda_g x piQ with lambda_g by Type, the check that refuses the Types the method does
// not rate, the view columns and the edit dialog CSwitchDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: centrifugal .. toggle, 14 Types)
//    2    1   quality (list: MIL-SPEC, Non-MIL)
//    3    1   byte without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kSwType = 1;
constexpr std::size_t kSwQuality = 2;
constexpr int IDC_SW_QUALITY = 1007;

ZENPR19_FAMILY(Switch, 114, 4);

}  // namespace zenpr19
