// Memory microcircuits (family 1) by the parts-count method: parameter block, the model
// lambda = lambda_g x piL x piQ with lambda_g by Type, technology and size, the check, the view
// columns and the edit dialog CIcMemoryDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: ROM, PROM, UVEPROM, EEPROM, EAPROM, DRAM, SRAM)
//    2    1   Technology (list: 1..16 bipolar, 17..20 MOS)
//    3    1   Quality (list: S, B, B-1, custom screening, commercial or unknown)
//    4   12   screens 1, 2, 3B, 3C, 4..11 (lists: No, Yes)
//   16    1   range of bits (list: up to 16K, >16K to 64K, >64K to 256K, >256K to 1M)
//   17    1   byte without control
//   18    4   years in production (float)
//
// Factor block (+184 of the working copy, shown from +248), floats; 16..63 left alone:
//    0 lambda, 4 lambda_g, 8 piL, 12 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kIcmType = 1;
constexpr std::size_t kIcmTechnology = 2;
constexpr std::size_t kIcmQuality = 3;
constexpr std::size_t kIcmScreens = 4;
constexpr std::size_t kIcmRange = 16;
constexpr std::size_t kIcmYears = 18;

constexpr int IDC_ICM_TECHNOLOGY = 1002;
constexpr int IDC_ICM_RANGE = 1050;

ZENPR19_FAMILY_WITH_VIEW(IcMemory, 109, 34);

}  // namespace zenpr19
