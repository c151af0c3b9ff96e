// Fixed resistors by military style (family 5): parameter block and field table, the model
// lambda_p = lambda_b x piT x piP x piS x piQ x piE with its derating check, the check, and the
// view columns, the edit dialog CResistorDlg, and the parts-list parser.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused, keeps its marker)
//    1    1   Style (list 1..94)
//    2    1   Quality (list: S, R, P, M, Non-Established, Commercial or Unknown)
//    3    1   byte without control
//    4    4   dT, rise over the item temperature, C (float)
//    8    4   Poper, operating power (float)
//   12    4   Prat, rated power (float)
//   16    4   T1, knee of the user's derating curve, C (float)
//   20    4   S1, allowed stress at T1 and below, percent (float)
//   24    4   T2, end of the user's curve, C (float)
//   28    4   S2, allowed stress at T2, percent (float)
//   32    4   PSR, power stress ratio 0..1 (float)
//   36   22   bytes without control
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats; 28..63 left alone:
//    0 lambda_b, 4 lambda_p, 8 piE, 12 piP, 16 piQ, 20 piS, 24 piT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kResStyle = 1;
constexpr std::size_t kResQuality = 2;
constexpr std::size_t kResDeltaT = 4;
constexpr std::size_t kResPoper = 8;
constexpr std::size_t kResPrat = 12;
constexpr std::size_t kResT1 = 16;
constexpr std::size_t kResS1 = 20;
constexpr std::size_t kResT2 = 24;
constexpr std::size_t kResS2 = 28;
constexpr std::size_t kResPsr = 32;

constexpr std::size_t kResLambdaB = 0;
constexpr std::size_t kResLambdaP = 4;
constexpr std::size_t kResPiE = 8;
constexpr std::size_t kResPiP = 12;
constexpr std::size_t kResPiQ = 16;
constexpr std::size_t kResPiS = 20;
constexpr std::size_t kResPiT = 24;
constexpr std::size_t kResFactorBytes = 28;

constexpr std::size_t kResistorStyles = 94;

// What the variable resistors share: MIL-HDBK-217F N2, 9.1 models both.
namespace resistor_tables {

// MIL-HDBK-217F N2: piE in tenths.
inline constexpr EnvTable kPiE = {
//  GB  GF   GM   NS   NU   AIC  AIF  AUC  AUF  ARW  SF  MF   ML   CL
    10, 40, 160, 120, 420, 180, 230, 310, 430, 630, 5, 370, 870, 17280};

// MIL-HDBK-217F N2: piQ in hundredths, by the Quality list.
enum Quality : std::uint8_t { kQS, kQR, kQP, kQM, kQNonEstablished, kQCommercial, kQualities };
inline constexpr std::array<std::int16_t, kQualities> kPiQ = {
    3,     // S
    10,    // R
    30,    // P
    100,   // M
    300,   // Non-Established
    1000,  // Commercial or Unknown
};
inline constexpr const char* kQualityTexts[] = {"S", "R", "P", "M", "Non-Established", "Commerc./Unknown"};
static_assert(std::size(kQualityTexts) == kQualities);

}  // namespace resistor_tables

extern const framework::FieldTable kResistorFields;
extern const framework::FamilyWorkers kResistorWorkers;

std::int16_t CalcItemResistor(std::uint8_t* item, char** msg);
std::int16_t CheckItemResistor(char** msg, std::uint8_t* item);
// The variable resistors show the same view.
extern const FamilyView kResistorView;
inline constexpr auto& GetViewFieldsResistor = ViewColumns<kResistorView>::Fields;
inline constexpr auto& GetFieldLengthResistor = ViewColumns<kResistorView>::Length;
inline constexpr auto& GetFieldTitleResistor = ViewColumns<kResistorView>::Title;
std::int16_t GetFieldResistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);
// The input view's cell of `column` from a fixed or variable resistor's entered block (their
// layouts agree up to PSR): the style's name as given, the quality, dT and the stress ratio.
void ResistorInputCell(std::int16_t column, char* buffer, const std::uint8_t* entered, const char* styleName);

// The dialog: ZENPR20 runs it on template 109, whose controls are the item header's, these,
// and the surface-mount tail's. The Style combo box is the framework's IDC_TYPE.
constexpr UINT kResistorTemplate = 109;
constexpr int IDC_RES_QUALITY = 1007;
constexpr int IDC_RES_PSR = 1178;
constexpr int IDC_RES_POPER = 1179;
constexpr int IDC_RES_PRAT = 1180;
constexpr int IDC_RES_DELTA_T = 1182;
constexpr int IDC_RES_T2 = 1184;
constexpr int IDC_RES_S2 = 1187;
constexpr int IDC_RES_S1 = 1189;
constexpr int IDC_RES_T1 = 1192;
extern const DialogItem kResistorControls[20];

class CResistorDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings Style, Quality, Prat and the user's curve; Poper, PSR,
  // dT and the surface-mount tail stay.
  CResistorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nStyle = 0;
  float m_fPoper = 0.0f;
  float m_fPSR = 0.0f;
  float m_fPrat = 0.0f;
  float m_fS1 = 0.0f;
  float m_fS2 = 0.0f;
  float m_fT1 = 0.0f;
  float m_fT2 = 0.0f;
  float m_fDeltaT = 0.0f;
  std::uint8_t m_nLeadConfig = 0;
  float m_fDistance = 0.0f;
};

// The parts-list pairs of device codes FR (SubType 1), RN (2) and TH (3).
std::int16_t ImportItemResistor(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                ImportTemperature temp);

}  // namespace zenpr20
