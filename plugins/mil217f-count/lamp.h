// Incandescent lamps (family 28) by the parts-count method: parameter block, the model
// lambda = lambda_g by application, the check that finds nothing, the view columns and the
// edit dialog CLampDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; no control)
//    2    1   application (list: alternating current, direct current)
//    3    1   byte without control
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

constexpr std::size_t kLmpApplication = 2;
constexpr int IDC_LMP_APPLICATION = 1004;

extern const framework::FamilyWorkers kLampWorkers;

// The dialog's template and its controls after the item header.
constexpr UINT kLampTemplate = 132;
extern const std::array<DialogItem, 2> kLampControls;

class CLampDlg : public CPartsCountDlg {
 public:
  CLampDlg(UINT templateId, CWnd* parentWindow);
};

std::int16_t CalcItemLamp(std::uint8_t* item, char** msg);
std::int16_t CheckItemLamp(char** msg, std::uint8_t* item);
std::int16_t GetFieldLamp(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr19
