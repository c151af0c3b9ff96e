// Quartz crystals (family 22) by the parts-count method: parameter block, the model
// lambda = lambda_g x piQ from one row of generic failure rates, the check that finds nothing,
// the view columns and the edit dialog CQuartzCrystalDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; no control)
//    2    1   quality (list: MIL-SPEC, Non-MIL)
//    3    1   byte without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kQcrQuality = 2;
constexpr int IDC_QCR_QUALITY = 1007;

extern const framework::FamilyWorkers kQuartzCrystalWorkers;

// The dialog's template and its controls after the item header.
constexpr UINT kQuartzCrystalTemplate = 124;
extern const std::array<DialogItem, 2> kQuartzCrystalControls;

class CQuartzCrystalDlg : public CPartsCountDlg {
 public:
  CQuartzCrystalDlg(UINT templateId, CWnd* parentWindow);
};

std::int16_t CalcItemQuartzCrystal(std::uint8_t* item, char** msg);
std::int16_t CheckItemQuartzCrystal(char** msg, std::uint8_t* item);
std::int16_t GetFieldQuartzCrystal(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr19
