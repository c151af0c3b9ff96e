// Analog microcircuits (family 2) by the parts-count method: parameter block, the model
// lambda = lambda_g x piL x piQ with lambda_g by Type and size, the check, the view columns and
// the edit dialog CIcAnalogDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: Linear, GaAs MMIC)
//    2    1   Quality (list: S, B, B-1, custom screening, commercial or unknown)
//    3   12   screens 1, 2, 3B, 3C, 4..11 (lists: No, Yes)
//   15    1   range of transistors (list: 1 to 100, >100 to 300, >300 to 1000, >1000 to 10,000)
//   16    4   years in production (float)
//
// Factor block (+184 of the working copy, shown from +248), floats; 16..63 left alone:
//    0 lambda, 4 lambda_g, 8 piL, 12 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kIcaType = 1;
constexpr std::size_t kIcaQuality = 2;
constexpr std::size_t kIcaScreens = 3;
constexpr std::size_t kIcaRange = 15;
constexpr std::size_t kIcaYears = 16;

constexpr int IDC_ICA_RANGE = 1000;

ZENPR19_FAMILY_WITH_VIEW(IcAnalog, 110, 32);

}  // namespace zenpr19
