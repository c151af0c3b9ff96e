// Capacitors (family 7) by the parts-count method: parameter block, the model
// lambda = lambda_g x piQ with lambda_g by style, the check that ties the quality to the style,
// the view columns and the edit dialog CCapacitorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   style (list: CM .. CG, 32 styles)
//    2    1   quality (list: D, C, S, B, R, P, M, L, MIL, LOWER)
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

constexpr std::size_t kCapStyle = 1;
constexpr std::size_t kCapQuality = 2;

constexpr int IDC_CAP_QUALITY = 1007;

ZENPR19_FAMILY_WITH_VIEW(Capacitor, 113, 4);

}  // namespace zenpr19
