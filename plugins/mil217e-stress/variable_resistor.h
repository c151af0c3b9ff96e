// Variable resistors by military style (family 6) by MIL-HDBK-217E Notice 1: the model
// lambda_p = lambda_b x piTAPS x piR x piV x piQ x piE (x piC for RR and the RP styles) with
// the style's environments, ratings and derating curves, the check, the view columns and the
// edit dialog CVariableResistorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list of 14: RA .. RVC)
//    2    1   Quality (list: S, R, P, M, MIL, LOWER)
//    3    1   Construction of RR (list of 4)
//    4    1   Resistance unit (list: Ohm, KOhm, MOhm)
//    5    1   declared byte, unused
//    6    2   number of taps (unsigned 16-bit)
//    8    4   Resistance, in the unit of byte 4 (float; the model makes it ohms)
//   12    4   dT, rise over the item temperature, C (float)
//   16    4   applied voltage (float; the model writes sqrt(ohms x Poper) here)
//   20    4   Vrat, rated voltage (float)
//   24    4   Poper, operating power, W (float)
//   28    4   Prat, rated power, W (float)
//   32    4   T1, knee of the user's derating curve, C (float)
//   36    4   S1, allowed stress up to T1, percent (float)
//   40    4   T2, end of the user's curve, C (float)
//   44    4   S2, allowed stress at T2, percent (float)
//   48    4   PSR, power stress ratio (float; the check derives it into the resolved block)
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piR, 16 piV, 20 piC (0 but for RR and the RP styles),
//    24 piQ, 28 piTAPS
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"

namespace zenpr06 {

constexpr std::size_t kVrStyle = 1;
constexpr std::size_t kVrQuality = 2;
constexpr std::size_t kVrConstruction = 3;
constexpr std::size_t kVrUnit = 4;
constexpr std::size_t kVrTaps = 6;
constexpr std::size_t kVrResistance = 8;
constexpr std::size_t kVrDeltaT = 12;
constexpr std::size_t kVrVoltage = 16;
constexpr std::size_t kVrVrat = 20;
constexpr std::size_t kVrPoper = 24;
constexpr std::size_t kVrPrat = 28;
constexpr std::size_t kVrT1 = 32;
constexpr std::size_t kVrS1 = 36;
constexpr std::size_t kVrT2 = 40;
constexpr std::size_t kVrS2 = 44;
constexpr std::size_t kVrPsr = 48;

constexpr std::size_t kVrLambdaP = 0;
constexpr std::size_t kVrLambdaB = 4;
constexpr std::size_t kVrPiE = 8;
constexpr std::size_t kVrPiR = 12;
constexpr std::size_t kVrPiV = 16;
constexpr std::size_t kVrPiC = 20;
constexpr std::size_t kVrPiQ = 24;
constexpr std::size_t kVrPiTaps = 28;
constexpr std::size_t kVrFactorBytes = 32;

extern const framework::FamilyWorkers kVariableResistorWorkers;

// piV by the voltage stress ratio: true with the factor in *out, false where no band holds the
// ratio (below 0 or above 1). A ratio of 0 takes the lowest band.
[[nodiscard]] bool VoltageFactorThreeBand(double* out, double vsr);
[[nodiscard]] bool VoltageFactorSevenBand(double* out, double vsr);

// The dialog's template and its parameter controls (Style is the framework's IDC_TYPE).
constexpr UINT kVariableResistorTemplate = 113;
constexpr int IDC_VR_RESISTANCE = 1175;
constexpr int IDC_VR_UNIT = 1176;
constexpr int IDC_VR_PSR = 1178;
constexpr int IDC_VR_POPER = 1179;
constexpr int IDC_VR_PRAT = 1180;
constexpr int IDC_VR_DELTA_T = 1182;
constexpr int IDC_VR_T2 = 1184;
constexpr int IDC_VR_S2 = 1187;
constexpr int IDC_VR_S1 = 1189;
constexpr int IDC_VR_T1 = 1192;
constexpr int IDC_VR_VRAT = 1198;
constexpr int IDC_VR_TAPS = 1199;
constexpr int IDC_VR_CONSTRUCTION = 1200;
constexpr int IDC_VR_QUALITY = 1007;
extern const DialogItem kVariableResistorControls[32];

class CVariableResistorDlg : public framework::CFieldListDlg {
 public:
  // A library fetch (libraryOnly) keeps dT, Poper and PSR.
  CVariableResistorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nStyle = 0;
  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nConstruction = 0;
  std::uint8_t m_nUnit = 0;
  std::uint16_t m_nTaps = 0;
  float m_fResistance = 0.0f;
  float m_fDeltaT = 0.0f;
  float m_fVrat = 0.0f;
  float m_fPoper = 0.0f;
  float m_fPrat = 0.0f;
  float m_fT1 = 0.0f;
  float m_fS1 = 0.0f;
  float m_fT2 = 0.0f;
  float m_fS2 = 0.0f;
  float m_fPsr = 0.0f;
};

std::int16_t CalcItemVariableResistor(std::uint8_t* item, char** msg);
std::int16_t CheckItemVariableResistor(char** msg, std::uint8_t* item);
std::int16_t GetFieldVariableResistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
