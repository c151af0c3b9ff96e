// Relays (family 9) by the parts-count method: parameter block, the model lambda = lambda_g x piQ
// with lambda_g by application and construction, the check of the quality and of the Types the
// method does not rate, the view columns and the edit dialog CRelayDlg. Relays may have
// children.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: application and construction, 40 Types; 38..40 solid state and
//             time delay)
//    2    1   quality (list: ER, MIL-SPEC, Non-MIL)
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

constexpr std::size_t kRlyType = 1;
constexpr std::size_t kRlyQuality = 2;
constexpr int IDC_RLY_QUALITY = 1007;

ZENPR19_FAMILY(Relay, 115, 4);

}  // namespace zenpr19
