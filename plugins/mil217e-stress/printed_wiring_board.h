// Printed wiring boards (family 20) by MIL-HDBK-217E Notice 1: parameter block, the model
// lambda_p = lambda_b x (N_wave x piC + N_hand x (piC + 13)) x piQ x piE with piC growing with
// the circuit planes of a printed wiring assembly, the check that finds nothing, the view
// columns and the edit dialog CPrintedWiringBoardDlg. The family has no Type.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2    1   Technology (list: Printed wiring assemblies, Discrete wiring w/Electroless
//             Deposited PTH)
//    3    1   Quality (list: MIL-SPEC, Lower)
//    4    1   number of circuit planes (byte)
//    5    1   byte without control
//    6    2   wave-soldered holes (unsigned 16-bit)
//    8    2   hand-soldered holes (unsigned 16-bit)
//   10    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first:
//    0 lambda_p, 4 lambda_b, 8 piQ, 12 piC, 16 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"

namespace zenpr06 {

constexpr std::size_t kPwbTechnology = 2;
constexpr std::size_t kPwbQuality = 3;
constexpr std::size_t kPwbPlanes = 4;
constexpr std::size_t kPwbWave = 6;
constexpr std::size_t kPwbHand = 8;

constexpr std::size_t kPwbLambdaP = 0;
constexpr std::size_t kPwbLambdaB = 4;
constexpr std::size_t kPwbPiQ = 8;
constexpr std::size_t kPwbPiC = 12;
constexpr std::size_t kPwbPiE = 16;
constexpr std::size_t kPwbFactorBytes = 20;

extern const framework::FamilyWorkers kPrintedWiringBoardWorkers;

std::int16_t CalcItemPrintedWiringBoard(std::uint8_t* item, char** msg);
std::int16_t CheckItemPrintedWiringBoard(char** msg, std::uint8_t* item);
std::int16_t GetFieldPrintedWiringBoard(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog's template and controls (after the item header's).
constexpr UINT kPrintedWiringBoardTemplate = 128;
constexpr int IDC_PWB_TECHNOLOGY = 1002;
constexpr int IDC_PWB_QUALITY = 1007;
constexpr int IDC_PWB_PLANES = 1236;
constexpr int IDC_PWB_WAVE = 1237;
constexpr int IDC_PWB_HAND = 1238;
extern const DialogItem kPrintedWiringBoardControls[12];

class CPrintedWiringBoardDlg : public framework::CFieldListDlg {
 public:
  // All five fields, from the library as well; bytes 0, 1, 5 and 10..13 stay.
  CPrintedWiringBoardDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nTechnology = 0;
  std::uint8_t m_nPlanes = 0;
  std::uint16_t m_nHandSoldered = 0;
  std::uint16_t m_nWaveSoldered = 0;
};

}  // namespace zenpr06
