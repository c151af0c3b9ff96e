// Optoelectronic devices (family 15) by MIL-HDBK-217E Notice 1: LEDs, infrared emitters,
// photodetectors, optical isolators and LED and diode-array displays by the model lambda_p =
// lambda_b x piE x piT x piQ, the displays' lambda_b growing with the characters and the
// logic; the check, the view columns and the edit dialog COptoelectronicDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list 1..14; 13 LED DISPLAY (SEGMENT), 14 DIODE ARRAY DISPLAY)
//    2    1   Quality (list: JANTXV, JANTX, JAN, LOWER, PLASTIC)
//    3    1   Logic exists, displays (list: NO, YES)
//    4    1   n, number of characters, displays (byte)
//    5    1   declared byte, unused
//    6    4   Delta Tjc, rise over the item temperature, C (float)
//   10    4   theta, junction to case or ambient, C/W (float)
//   14    4   Pd, power dissipation, W (float)
//   18   46   not described
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first; 20..63
// left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/optoelectronic.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr06 {

// ZENPR20's block offsets, template and control ids where the two methods agree.
using namespace zenpr20::optoelectronic;

constexpr std::size_t kOptFactorBytes = 20;

extern const framework::FamilyWorkers kOptoelectronicWorkers;

// The dialog's parameter controls (Style is the framework's IDC_TYPE; the
// junction group's are the semiconductor kit's).
extern const DialogItem kOptoelectronicControls[9];

class COptoelectronicDlg : public zenpr20::CJunctionDlg {
 public:
  // A library part (libraryOnly) brings every field but Delta Tjc.
  COptoelectronicDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nLogic = 0;
  std::uint8_t m_nCharacters = 0;
};

std::int16_t CalcItemOptoelectronic(std::uint8_t* item, char** msg);
std::int16_t CheckItemOptoelectronic(char** msg, std::uint8_t* item);
std::int16_t GetFieldOptoelectronic(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
