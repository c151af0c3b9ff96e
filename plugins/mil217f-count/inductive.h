// Inductive devices (family 18) by the parts-count method: transformers and coils, the model
// lambda = lambda_g x piQ with lambda_g by Type and piQ from the quality list the Type selects,
// the check, the view columns and the edit dialog CInductiveDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: six transformers, then fixed and variable coils)
//    2    1   quality of a transformer (list: MIL-SPEC, Non-MIL)
//    3    1   quality of a coil (list: ER, MIL-SPEC, Non-MIL)
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kIndType = 1;
constexpr std::size_t kIndTransformerQuality = 2;
constexpr std::size_t kIndCoilQuality = 3;

constexpr int IDC_IND_TRANSFORMER_QUALITY = 1002;
constexpr int IDC_IND_COIL_QUALITY = 1003;

ZENPR19_FAMILY_WITH_VIEW(Inductive, 120, 8);

}  // namespace zenpr19
