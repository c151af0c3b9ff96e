// Variable resistors by military style (family 6): parameter block and field table, the model
// lambda_p = lambda_b x piT x piP x piS x piQ x piE with its derating test against the style's
// curve and the user's, the check, the view columns and the edit dialog CVariableResistorDlg.
//
// ParamBlock (the field table ends with PSR)
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list 1..14)
//    2    1   Quality (list: S, R, P, M, Non-Established, Commercial or Unknown)
//    3    1   byte without control
//    4    4   dT, rise over the item temperature, C (float)
//    8    4   operating power, W (float)
//   12    4   rated power, W (float)
//   16    4   T1, knee of the user's derating curve, C (float)
//   20    4   S1, allowed stress at T1 and below, percent (float)
//   24    4   T2, end of the user's curve, C (float)
//   28    4   S2, allowed stress at T2, percent (float)
//   32    4   PSR, power stress ratio (float; the check derives it)
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piP, 16 piQ, 20 piS, 24 piT
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kVarStyle = 1;
constexpr std::size_t kVarQuality = 2;
constexpr std::size_t kVarDeltaT = 4;
constexpr std::size_t kVarPoper = 8;
constexpr std::size_t kVarPrat = 12;
constexpr std::size_t kVarT1 = 16;
constexpr std::size_t kVarS1 = 20;
constexpr std::size_t kVarT2 = 24;
constexpr std::size_t kVarS2 = 28;
constexpr std::size_t kVarPsr = 32;

constexpr std::size_t kVarLambdaP = 0;
constexpr std::size_t kVarLambdaB = 4;
constexpr std::size_t kVarPiE = 8;
constexpr std::size_t kVarPiP = 12;
constexpr std::size_t kVarPiQ = 16;
constexpr std::size_t kVarPiS = 20;
constexpr std::size_t kVarPiT = 24;
constexpr std::size_t kVarFactorBytes = 28;

constexpr std::size_t kVariableResistorStyles = 14;

// Template 113's styles, byte for byte.
inline constexpr const char* kVariableResistorStyleItems[] = {"---", "RA  ", "RK  ", "RJ  ", "RJR ", "RP  ", "RP07",
                                                              "RP11", "RP16", "RQ  ", "RR  ", "RT  ", "RTR ", "RV  ",
                                                              "RVC "};

extern const framework::FieldTable kVariableResistorFields;
extern const framework::FamilyWorkers kVariableResistorWorkers;

std::int16_t CalcItemVariableResistor(std::uint8_t* item, char** msg);
std::int16_t CheckItemVariableResistor(char** msg, std::uint8_t* item);
std::int16_t GetFieldVariableResistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 113, the item header's controls and these. The
// Style combo box is the framework's IDC_TYPE.
constexpr UINT kVariableResistorTemplate = 113;
constexpr int IDC_VAR_QUALITY = 1007;
constexpr int IDC_VAR_PSR = 1178;
constexpr int IDC_VAR_POPER = 1179;
constexpr int IDC_VAR_PRAT = 1180;
constexpr int IDC_VAR_DELTA_T = 1182;
constexpr int IDC_VAR_T2 = 1184;
constexpr int IDC_VAR_S2 = 1187;
constexpr int IDC_VAR_S1 = 1189;
constexpr int IDC_VAR_T1 = 1192;
extern const DialogItem kVariableResistorControls[22];

class CVariableResistorDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings Style, Quality, rated power and the user's curve;
  // dT, operating power and PSR stay.
  CVariableResistorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nStyle = 0;
  std::uint8_t m_nQuality = 0;
  float m_fPoper = 0.0f;
  float m_fPrat = 0.0f;
  float m_fPSR = 0.0f;
  float m_fDeltaT = 0.0f;
  float m_fT1 = 0.0f;
  float m_fS1 = 0.0f;
  float m_fT2 = 0.0f;
  float m_fS2 = 0.0f;
};

// The parts-list pairs of device code VR.
std::int16_t ImportItemVariableResistor(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                        ImportTemperature temp);

}  // namespace zenpr20
