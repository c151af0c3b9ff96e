// High-frequency transistors (family 14) by the parts-count method: parameter block, the model
// lambda = lambda_g x piQ with lambda_g by style, the check, the view columns and the edit dialog
// CHfTransistorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   style (list: low noise, power microwave, GaAs power FET, GaAs FET, two RF silicon FETs)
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

constexpr std::size_t kHftStyle = 1;
constexpr std::size_t kHftQuality = 2;

ZENPR19_FAMILY_WITH_VIEW(HfTransistor, 102, 4);

}  // namespace zenpr19
