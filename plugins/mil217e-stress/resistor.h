// Fixed resistors by military style (family 5) by MIL-HDBK-217E Notice 1: parameter block and
// field table, the model lambda_p = lambda_b x piE x piR x piQ with its derating check (the
// network model N x lambda_b x piT x piQ x piE for RZ, fixed base rates for the thermistors),
// the check, the view columns, and the edit dialog CResistorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list 1..93)
//    2    1   number of resistors of a network (RZ), 0..150
//    3    1   Quality (list: S, R, P, M, MIL, LOWER)
//    4    1   Characteristic (list: G, N, Inductively Wound, Noninductively Wound)
//    5    1   Resistance unit (list: Ohm, KOhm, MOhm)
//    6    4   Resistance, in the unit of byte 5 (float)
//   10    4   dT, rise over the item temperature, C (float)
//   14    4   Poper, operating power, W (float)
//   18    4   Prat, rated power, W (float)
//   22    4   T1, knee of the user's derating curve, C (float)
//   26    4   S1, allowed stress up to T1, percent (float)
//   30    4   T2, end of the user's curve, C (float)
//   34    4   S2, allowed stress at T2, percent (float)
//   38    4   PSR, power stress ratio 0..1 (float)
//   42   22   not described
//
// Factor block (+184 of the working copy, shown from +248), floats; 24..63 left alone:
//    0 lambda_b, 4 lambda_p, 8 piE, 12 piR, 16 piQ, 20 piT
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

constexpr std::size_t kResStyle = 1;
constexpr std::size_t kResCount = 2;
constexpr std::size_t kResQuality = 3;
constexpr std::size_t kResCharacteristic = 4;
constexpr std::size_t kResUnit = 5;
constexpr std::size_t kResResistance = 6;
constexpr std::size_t kResDeltaT = 10;
constexpr std::size_t kResPoper = 14;
constexpr std::size_t kResPrat = 18;
constexpr std::size_t kResT1 = 22;
constexpr std::size_t kResS1 = 26;
constexpr std::size_t kResT2 = 30;
constexpr std::size_t kResS2 = 34;
constexpr std::size_t kResPsr = 38;

constexpr std::size_t kResLambdaB = 0;
constexpr std::size_t kResLambdaP = 4;
constexpr std::size_t kResPiE = 8;
constexpr std::size_t kResPiR = 12;
constexpr std::size_t kResPiQ = 16;
constexpr std::size_t kResPiT = 20;
constexpr std::size_t kResFactorBytes = 24;

constexpr std::size_t kResistorStyles = 93;

extern const framework::FieldDesc kResistorFieldDescs[15];
extern const framework::FamilyWorkers kResistorWorkers;

// The dialog's template and its parameter controls (Style is the framework's IDC_TYPE).
constexpr UINT kResistorTemplate = 125;
constexpr int IDC_RES_CHARACTERISTIC = 1173;
constexpr int IDC_RES_RESISTANCE = 1175;
constexpr int IDC_RES_UNIT = 1176;
constexpr int IDC_RES_COUNT = 1177;
constexpr int IDC_RES_QUALITY = 1007;
constexpr int IDC_RES_PSR = 1178;
constexpr int IDC_RES_POPER = 1179;
constexpr int IDC_RES_PRAT = 1180;
constexpr int IDC_RES_DELTA_T = 1182;
constexpr int IDC_RES_T2 = 1184;
constexpr int IDC_RES_S2 = 1187;
constexpr int IDC_RES_S1 = 1189;
constexpr int IDC_RES_T1 = 1192;
extern const DialogItem kResistorControls[28];

class CResistorDlg : public framework::CFieldListDlg {
 public:
  // A library fetch (libraryOnly) keeps Poper, PSR and dT.
  CResistorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nStyle = 0;
  std::uint8_t m_nCount = 0;
  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nCharacteristic = 0;
  std::uint8_t m_nUnit = 0;
  float m_fResistance = 0.0f;
  float m_fDeltaT = 0.0f;
  float m_fPoper = 0.0f;
  float m_fPrat = 0.0f;
  float m_fT1 = 0.0f;
  float m_fS1 = 0.0f;
  float m_fT2 = 0.0f;
  float m_fS2 = 0.0f;
  float m_fPsr = 0.0f;
};

std::int16_t CalcItemResistor(std::uint8_t* item, char** msg);
std::int16_t CheckItemResistor(char** msg, std::uint8_t* item);
extern const zenpr20::FamilyView kResistorView;
inline constexpr auto& GetViewFieldsResistor = zenpr20::ViewColumns<kResistorView>::Fields;
inline constexpr auto& GetFieldLengthResistor = zenpr20::ViewColumns<kResistorView>::Length;
inline constexpr auto& GetFieldTitleResistor = zenpr20::ViewColumns<kResistorView>::Title;
std::int16_t GetFieldResistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
