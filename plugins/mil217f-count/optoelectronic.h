// Optoelectronic devices (family 15) by the parts-count method: parameter block, the model lambda
// = lambda_g x piQ with lambda_g by style, the check, the view columns and the edit dialog
// COptoelectronicDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   style (list: LED, IRED, photodetectors, isolators, displays, 14)
//    2    1   quality (list: JANTXV, JANTX, JAN, LOWER, PLASTIC)
//    3    1   list without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kOptStyle = 1;
constexpr std::size_t kOptQuality = 2;

ZENPR19_FAMILY_WITH_VIEW(Optoelectronic, 119, 4);

}  // namespace zenpr19
