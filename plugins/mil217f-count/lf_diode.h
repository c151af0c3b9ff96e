// Low-frequency diodes (family 11) by the parts-count method: parameter block, the model lambda =
// lambda_g x piQ with lambda_g by style and application, the check, the view columns and the edit
// dialog CLfDiodeDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   style (list: DIODE_SI, DIODE_GE, THYRISTOR, SCR)
//    2    1   quality (list: JANTXV, JANTX, JAN, LOWER, PLASTIC)
//    3    1   application (list: analog .. current regulator, 9)
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kLfdStyle = 1;
constexpr std::size_t kLfdQuality = 2;
constexpr std::size_t kLfdApplication = 3;

constexpr int IDC_LFD_APPLICATION = 1004;

ZENPR19_FAMILY_WITH_VIEW(LfDiode, 117, 6);

}  // namespace zenpr19
