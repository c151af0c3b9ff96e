// Variable resistors (family 6) by the parts-count method: parameter block, the model
// lambda = lambda_g x piQ with lambda_g by style (refused where the style is not rated), the
// check that ties the quality to the style, the view columns and the edit dialog
// CVariableResistorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   style (list: RA .. RVC, 14 styles)
//    2    1   quality (list: S, R, P, M, MIL, LOWER)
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

constexpr std::size_t kVarStyle = 1;
constexpr std::size_t kVarQuality = 2;

constexpr int IDC_VAR_QUALITY = 1007;

ZENPR19_FAMILY_WITH_VIEW(VariableResistor, 112, 4);

}  // namespace zenpr19
