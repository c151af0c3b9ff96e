// Semiconductor laser devices (family 26) by the parts-count method: parameter block, the model
// lambda = lambda_g x piC with lambda_g by technology and the construction factor piC in the piQ
// slot, the check, the view columns and the edit dialog CSemiconductorLaserDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   technology (list: GaAs/AlGaAs, InGaAs/InGaAsP)
//    2    1   construction (list: hermetic, nonhermetic with and without facet coating)
//    3    1   byte without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 the construction factor
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kSldTechnology = 1;
constexpr std::size_t kSldConstruction = 2;

constexpr int IDC_SLD_CONSTRUCTION = 1173;

ZENPR19_FAMILY_WITH_VIEW(SemiconductorLaser, 130, 4);

}  // namespace zenpr19
