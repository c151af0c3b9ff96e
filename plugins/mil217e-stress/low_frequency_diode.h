// Low-frequency diodes and thyristors (family 11) by MIL-HDBK-217E Notice 1: the model
// lambda_p = lambda_b x piE x piT x piQ x (piS x piC for diodes, piS x piR for thyristors
// and SCRs), the check, the view columns and the edit dialog CLfDiodeDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list: DIODE_SI, DIODE_GE, THYRISTOR, SCR)
//    2    1   Quality (list: JANTXV, JANTX, JAN, LOWER, PLASTIC)
//    3    1   Application of a diode (list 1..9)
//    4    1   Construction of a diode (list: metallurgically bonded, not)
//    5    1   declared byte, not read or written
//    6    4   current rating If, A (float)
//   10    4   applied voltage, V (float)
//   14    4   rated voltage, V (float)
//   18    4   Delta Tjc, rise over the item temperature, C (float)
//   22    4   theta, junction to case or ambient, C/W (float)
//   26    4   Pd, power dissipation, W (float)
//   30    4   VSR, applied / rated; the check derives it (float)
//   34   30   not described
//
// Factor block (+184 of the working copy, shown from +248), floats; 36..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piS, 20 piC, 24 shown, never written,
//   28 piR, 32 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/low_frequency_diode.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr06 {

// ZENPR20's block offsets, template and control ids where the two methods agree.
using namespace zenpr20::lf_diode;

constexpr std::size_t kLfdPiA = 24;
constexpr std::size_t kLfdFactorBytes = 36;

extern const framework::FamilyWorkers kLfDiodeWorkers;

// The dialog's parameter controls (Style is the framework's IDC_TYPE; the
// junction group's are the semiconductor kit's).
extern const DialogItem kLfDiodeControls[10];
extern const DialogItem kLfDiodeStressControls[8];

class CLfDiodeDlg : public zenpr20::CJunctionDlg {
 public:
  // A library part (libraryOnly) brings Style, Quality, Application, Construction, If, the
  // rated voltage, theta and Pd; Delta Tjc, the applied voltage and VSR stay.
  CLfDiodeDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nApplication = 0;
  std::uint8_t m_nConstruction = 0;
  float m_fApplied = 0.0f;
  float m_fCurrent = 0.0f;
  float m_fRated = 0.0f;
  float m_fVsr = 0.0f;
};

std::int16_t CalcItemLfDiode(std::uint8_t* item, char** msg);
std::int16_t CheckItemLfDiode(char** msg, std::uint8_t* item);
std::int16_t GetFieldLfDiode(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
