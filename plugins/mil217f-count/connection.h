// Connections (family 19) by the parts-count method: parameter block, the model lambda = the sum
// of the counts of nine connection types, each times its generic failure rate, the check that
// keeps counts left empty out of the library's reach, the view columns and the edit dialog
// CConnectionDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2   18   counts (unsigned 16-bit; 0xFFFF not applicable) of hand solder, crimp, weld,
//             solderless wrap, wrapped and soldered, clip termination, reflow solder, spring
//             contact, terminal block
//
// Factor block (+184 of the working copy, shown from +248), floats; 40..63 left alone:
//    0 lambda, 4 + 4 i lambda_g of connection type i (0 where the count is not applicable)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kCnnCounts = 2;  // the first of nine
constexpr std::size_t kConnectionTypes = 9;
// The edits of the counts, in the block's order.
inline constexpr std::array<int, kConnectionTypes> kConnectionIds = {1228, 1229, 1230, 1231, 1232,
                                                                    1233, 1234, 1235, 1236};

ZENPR19_FAMILY(Connection, 121, 20);

}  // namespace zenpr19
