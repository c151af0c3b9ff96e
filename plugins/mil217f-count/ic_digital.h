// Digital microcircuits (family 3) by the parts-count method: parameter block, the model
// lambda = lambda_g x piL x piQ with lambda_g by Type, technology and size, the check, the view
// columns and the edit dialog CIcDigitalDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: gate/logic arrays, PLA & PAL, microprocessor, VHSIC & VLSI logic &
//             custom, VHSIC & VLSI gate array, GaAs)
//    2    1   Technology (list: 1..16 bipolar, 17..20 MOS)
//    3    1   Quality (list: S, B, B-1, custom screening, commercial or unknown)
//    4   12   screens 1, 2, 3B, 3C, 4..11 (lists: No, Yes)
//   16    1   range of gates, of GaAs elements and of bipolar PLA/PAL gates (list 1..8)
//   17    1   range of MOS PLA/PAL (list: up to 16K, >16K to 64K, >64K to 256K, >256K to 1M)
//   18    1   range of bits of a microprocessor (list: up to 8, up to 16, up to 32)
//   19    1   byte without control
//   20    4   years in production (float)
//
// Factor block (+184 of the working copy, shown from +248), floats; 16..63 left alone:
//    0 lambda, 4 lambda_g, 8 piL, 12 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kIcdType = 1;
constexpr std::size_t kIcdTechnology = 2;
constexpr std::size_t kIcdQuality = 3;
constexpr std::size_t kIcdScreens = 4;
constexpr std::size_t kIcdGateRange = 16;
constexpr std::size_t kIcdCellRange = 17;
constexpr std::size_t kIcdBitRange = 18;
constexpr std::size_t kIcdYears = 20;

constexpr int IDC_ICD_TECHNOLOGY = 1002;
constexpr int IDC_ICD_GATE_RANGE = 1048;
constexpr int IDC_ICD_CELL_RANGE = 1005;
constexpr int IDC_ICD_BIT_RANGE = 1050;

ZENPR19_FAMILY_WITH_VIEW(IcDigital, 108, 39);

}  // namespace zenpr19
