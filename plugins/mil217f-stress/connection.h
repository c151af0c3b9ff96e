// Connections of an assembly counted by kind (family 19): parameter block and field table, the
// model lambda_p = sum(count x lambda_b) x piE, the check and the view columns. The edit dialog
// CConnectionDlg belongs in this pair too. CONN_FILL_IMPORT fills the counts in the same order.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; the family has no Type list)
//    2   18   nine connection counts (unsigned 16-bit): hand solder, crimp, weld, solderless
//             wrap, wrapped and soldered, clip termination, reflow solder, spring contact,
//             terminal block
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 4 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr20 {

constexpr std::size_t kConnCounts = 2;  // count k at 2 + 2k
constexpr std::size_t kConnKinds = 9;

constexpr std::size_t kConnLambdaP = 0;
constexpr std::size_t kConnPiE = 4;

extern const framework::FieldTable kConnectionFields;
extern const framework::FamilyWorkers kConnectionWorkers;

std::int16_t CalcItemConnection(std::uint8_t* item, char** msg);
std::int16_t CheckItemConnection(char** msg, std::uint8_t* item);
std::int16_t GetViewFieldsConnection(std::uint8_t mode, std::int16_t* count, std::int16_t* columns);
std::int16_t GetFieldLengthConnection(std::uint8_t mode, std::int16_t column, std::int16_t* width);
std::int16_t GetFieldTitleConnection(std::uint8_t mode, char* buffer, std::int16_t line, std::int16_t column);
std::int16_t GetFieldConnection(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr20
