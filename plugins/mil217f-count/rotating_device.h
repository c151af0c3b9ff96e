// Rotating devices (family 21) by the parts-count method: parameter block, the model
// lambda = lambda_g by Type, the check that finds nothing, the view columns and the edit dialog
// CRotatingDeviceDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: motors, general .. elapsed time meter - commutator DC, 9 Types)
//
// Factor block (+184 of the working copy, shown from +248), floats; 8..63 left alone:
//    0 lambda, 4 lambda_g
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kRotType = 1;

extern const framework::FamilyWorkers kRotatingDeviceWorkers;

// The dialog's template and its controls after the item header (Type is IDC_TYPE).
constexpr UINT kRotatingDeviceTemplate = 123;
extern const std::array<DialogItem, 2> kRotatingDeviceControls;

class CRotatingDeviceDlg : public CPartsCountDlg {
 public:
  CRotatingDeviceDlg(UINT templateId, CWnd* parentWindow);
};

std::int16_t CalcItemRotatingDevice(std::uint8_t* item, char** msg);
std::int16_t CheckItemRotatingDevice(char** msg, std::uint8_t* item);
std::int16_t GetFieldRotatingDevice(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr19
