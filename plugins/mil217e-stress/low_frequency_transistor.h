// Low-frequency transistors (family 12) by MIL-HDBK-217E Notice 1: bipolar, field-effect and
// unijunction transistors by the model lambda_p = lambda_b x piE x piT x piQ x (piS x piA x piR
// for bipolar transistors, piA for FETs), the check, the view columns and the edit dialog
// CLfTransistorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list: NPN_SI, NPN_GE, PNP_SI, PNP_GE, FET_SI_MOSF, FET_SI_JFET, UNIJUNCTION)
//    2    1   Quality (list: JANTXV, JANTX, JAN, LOWER, PLASTIC)
//    3    1   Application (list: Linear, Switching, Power FET)
//    4    4   Pr, power rating, W (float)
//    8    4   Vce, applied collector-emitter voltage, V (float)
//   12    4   Vceo, rated collector-emitter voltage, V (float)
//   16    4   Delta Tjc, rise over the item temperature, C (float)
//   20    4   theta, junction to case or ambient, C/W (float)
//   24    4   Pd, power dissipation, W (float)
//   28    4   VSR, Vce / Vceo; the check derives it (float)
//   32   32   not described
//
// Factor block (+184 of the working copy, shown from +248), floats; 32..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piS, 20 piA, 24 piR, 28 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/low_frequency_transistor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr06 {

// ZENPR20's block offsets, template and control ids where the two methods agree.
using namespace zenpr20::lf_transistor;

constexpr std::size_t kLftFactorBytes = 32;

extern const framework::FamilyWorkers kLfTransistorWorkers;

// The dialog's parameter controls (Style is the framework's IDC_TYPE; the
// junction group's are the semiconductor kit's).
extern const DialogItem kLfTransistorControls[9];
extern const DialogItem kLfTransistorStressControls[8];

class CLfTransistorDlg : public zenpr20::CJunctionDlg {
 public:
  // A library part (libraryOnly) brings Style, Quality, Application, Pr, Vceo, theta and Pd;
  // Delta Tjc, Vce and VSR stay.
  CLfTransistorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nApplication = 0;
  float m_fVce = 0.0f;
  float m_fPowerRating = 0.0f;
  float m_fVceo = 0.0f;
  float m_fVsr = 0.0f;
};

std::int16_t CalcItemLfTransistor(std::uint8_t* item, char** msg);
std::int16_t CheckItemLfTransistor(char** msg, std::uint8_t* item);
std::int16_t GetFieldLfTransistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
