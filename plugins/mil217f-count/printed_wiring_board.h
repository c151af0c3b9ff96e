// Printed wiring boards (family 20) by the parts-count method: parameter block, the model
// lambda = lambda_g by technology, times a quality factor for plated-through-hole boards, the
// check that finds nothing, the view columns and the edit dialog CPrintedWiringBoardDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; no control)
//    2    1   technology (list: plated through hole, surface mount technology)
//    3    1   quality (list: MIL-SPEC, Non-MIL)
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ (0 for surface mount technology)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kPwbTechnology = 2;
constexpr std::size_t kPwbQuality = 3;
constexpr int IDC_PWB_TECHNOLOGY = 1002;
constexpr int IDC_PWB_QUALITY = 1007;

extern const framework::FamilyWorkers kPrintedWiringBoardWorkers;

// The dialog's template and its controls after the item header.
constexpr UINT kPrintedWiringBoardTemplate = 122;
extern const std::array<DialogItem, 4> kPrintedWiringBoardControls;

class CPrintedWiringBoardDlg : public CPartsCountDlg {
 public:
  CPrintedWiringBoardDlg(UINT templateId, CWnd* parentWindow);

  // Its controls stay as they are whatever the framework asks.
  void EnableParameterControls(BOOL enable) override;
  void EnableTypeCombo(BOOL enable) override;
};

std::int16_t CalcItemPrintedWiringBoard(std::uint8_t* item, char** msg);
std::int16_t CheckItemPrintedWiringBoard(char** msg, std::uint8_t* item);
std::int16_t GetFieldPrintedWiringBoard(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr19
