// High-frequency diodes (family 13) by MIL-HDBK-217E Notice 1: IMPATT, Gunn, tunnel, PIN,
// Schottky, varactor and step-recovery diodes by the model lambda_p = lambda_b x piE x piT x
// piA x piR x piQ, the check, the view columns and the edit dialog CHfDiodeDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list 1..7)
//    2    1   Quality (list: JANTXV, JANTX, JAN, LOWER, PLASTIC)
//    3    1   Application of a varactor (list: VOLTAGE_CONTROL, MULTIPLIER)
//    4    4   Pr, power rating of a PIN diode, W (float)
//    8    4   Delta Tjc, rise over the item temperature, C (float)
//   12    4   theta, junction to case or ambient, C/W (float)
//   16    4   Pd, power dissipation, W (float)
//   20   44   not described
//
// Factor block (+184 of the working copy, shown from +248), floats; 28..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piA, 20 piR, 24 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/high_frequency_diode.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr06 {

// ZENPR20's block offsets, template and control ids where the two methods agree.
using namespace zenpr20::hf_diode;

constexpr std::size_t kHfdFactorBytes = 28;

extern const framework::FamilyWorkers kHfDiodeWorkers;

// The dialog's parameter controls (Style is the framework's IDC_TYPE; the
// junction group's are the semiconductor kit's).
extern const DialogItem kHfDiodeControls[9];

class CHfDiodeDlg : public zenpr20::CJunctionDlg {
 public:
  // A library part (libraryOnly) brings Style, Quality, Application, Pr, theta and Pd; Delta
  // Tjc stays.
  CHfDiodeDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nApplication = 0;
  float m_fPowerRating = 0.0f;
};

std::int16_t CalcItemHfDiode(std::uint8_t* item, char** msg);
std::int16_t CheckItemHfDiode(char** msg, std::uint8_t* item);
std::int16_t GetFieldHfDiode(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
