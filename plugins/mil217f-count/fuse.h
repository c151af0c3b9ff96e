// Fuses (family 25) by the parts-count method: no parameters, lambda = lambda_g from one row
// of generic failure rates; the check that finds nothing and the view columns (none in the
// input view, lambda_g in the result view). The edit dialog is the part-stress plug-in's
// CFuseDlg, run on this plug-in's template.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//
// Factor block (+184 of the working copy, shown from +248), floats; 8..63 left alone:
//    0 lambda, 4 lambda_g
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/mil217f-stress/fuse.h"

namespace zenpr19 {

using zenpr20::CFuseDlg;
constexpr UINT kFuseTemplate = 128;

extern const framework::FamilyWorkers kFuseWorkers;

std::int16_t CalcItemFuse(std::uint8_t* item, char** msg);
std::int16_t CheckItemFuse(char** msg, std::uint8_t* item);
std::int16_t GetFieldFuse(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr19
