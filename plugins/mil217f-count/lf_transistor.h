// Low-frequency transistors (family 12) by the parts-count method: parameter block, the model
// lambda = lambda_g x piQ with lambda_g by style and power, the check, the view columns and the
// edit dialog CLfTransistorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   style (list: NPN and PNP, silicon and germanium, two FETs, unijunction)
//    2    1   quality (list: JANTXV, JANTX, JAN, LOWER, PLASTIC)
//    3    1   power (list: P <= 1W, P > 1W)
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kLftStyle = 1;
constexpr std::size_t kLftQuality = 2;
constexpr std::size_t kLftPower = 3;

constexpr int IDC_LFT_POWER = 1003;

ZENPR19_FAMILY_WITH_VIEW(LfTransistor, 118, 6);

}  // namespace zenpr19
