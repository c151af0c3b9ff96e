// Digital microcircuits (family 3): parameter block and field table, the model
// lambda_p = (C1 piT + C2 piE) piQ piL with the VHSIC/VLSI CMOS model beside it, the check,
// the view columns, the edit dialog CIcDigitalDlg, and the parts-list parser.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: gate/logic arrays, PLA & PAL, microprocessor, VHSIC & VLSI logic &
//             custom, VHSIC & VLSI gate array, GaAs)
//    2    1   Technology (list: 1..14 bipolar, 15..18 MOS)
//    3    1   Package (list 1..9)
//    4    1   declared list, unused
//    5    1   Quality (list: S, B, B-1, custom screening, commercial)
//    6   12   screens 1, 2, 3B, 3C, 4..11 (lists: No, Yes)
//   18    1   manufacturing process (list: QML or QPL, other)
//   19    1   declared list; the check writes 0 into the resolved block
//   20    2   active pins Np (unsigned 16-bit)
//   22    2   bits of a microprocessor (unsigned 16-bit)
//   24    4   gates (unsigned 32-bit)
//   28    4   years in production (float)
//   32    4   theta, C/W (float)
//   36    4   power dissipation P, W (float)
//   40    4   die area A, cm2 (float)
//   44    4   feature size Xs, microns (float)
//   48    4   ESD threshold Vth, V (float)
//   52    4   junction temperature rise Delta Tjc, C (float)
//   56    1   gate-count range (list 1..12), used when the gates are not applicable
//   57    1   bit-count range (list 1..3), used when the bits are not applicable
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 8 lambda_BD, 12 lambda_BP, 16 lambda_EOS, 20 piE, 24 piT, 28 C1, 32 C2,
//   36 piL, 40 piA (GaAs), 44 piMFG, 48 piPT, 52 piCD, 56 piQ, 60 theta from the substrate
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/import.h"
#include "plugins/mil217f-stress/microcircuit_kit.h"

namespace zenpr20 {

constexpr std::size_t kIcdType = 1;
constexpr std::size_t kIcdTechnology = 2;
constexpr std::size_t kIcdPackage = 3;
constexpr std::size_t kIcdQuality = 5;
constexpr std::size_t kIcdScreens = 6;
constexpr std::size_t kIcdManufacture = 18;
constexpr std::size_t kIcdDeclared = 19;
constexpr std::size_t kIcdPins = 20;
constexpr std::size_t kIcdBits = 22;
constexpr std::size_t kIcdGates = 24;
constexpr std::size_t kIcdYears = 28;
constexpr std::size_t kIcdTheta = 32;
constexpr std::size_t kIcdPower = 36;
constexpr std::size_t kIcdDieArea = 40;
constexpr std::size_t kIcdFeatureSize = 44;
constexpr std::size_t kIcdVth = 48;
constexpr std::size_t kIcdDeltaTjc = 52;
constexpr std::size_t kIcdGateRange = 56;
constexpr std::size_t kIcdBitRange = 57;

constexpr std::size_t kIcdLambdaP = 0;
constexpr std::size_t kIcdLambdaBD = 8;
constexpr std::size_t kIcdLambdaBP = 12;
constexpr std::size_t kIcdLambdaEOS = 16;
constexpr std::size_t kIcdPiE = 20;
constexpr std::size_t kIcdPiT = 24;
constexpr std::size_t kIcdC1 = 28;
constexpr std::size_t kIcdC2 = 32;
constexpr std::size_t kIcdPiL = 36;
constexpr std::size_t kIcdPiA = 40;
constexpr std::size_t kIcdPiMFG = 44;
constexpr std::size_t kIcdPiPT = 48;
constexpr std::size_t kIcdPiCD = 52;
constexpr std::size_t kIcdPiQ = 56;
constexpr std::size_t kIcdSubstrateTheta = 60;

// Template 108's Types.
inline constexpr const char* kIcDigitalTypeItems[] = {"---", "Gate/Logic Arrays", "PLA & PAL", "Microprocessor",
                                                      "VHSIC & VLSI Logic & Custom", "VHSIC & VLSI Gate Array", "GaAs"};

// The view's texts of the microprocessor bit ranges.
inline constexpr const char* kIcDigitalBitRangeTexts[] = {" up to 8 ", " up to 16", " up to 32"};

extern const framework::FieldTable kIcDigitalFields;
extern const framework::FamilyWorkers kIcDigitalWorkers;

std::int16_t CalcItemIcDigital(std::uint8_t* item, char** msg);
std::int16_t CheckItemIcDigital(char** msg, std::uint8_t* item);
extern const FamilyView kIcDigitalView;
inline constexpr auto& GetViewFieldsIcDigital = ViewColumns<kIcDigitalView>::Fields;
inline constexpr auto& GetFieldLengthIcDigital = ViewColumns<kIcDigitalView>::Length;
inline constexpr auto& GetFieldTitleIcDigital = ViewColumns<kIcDigitalView>::Title;
std::int16_t GetFieldIcDigital(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 108, whose controls are the item header's, these,
// the screens' and the surface-mount tail's. The Type combo box is the framework's IDC_TYPE.
constexpr UINT kIcDigitalTemplate = 108;
constexpr int IDC_ICD_TECHNOLOGY = 1002;
constexpr int IDC_ICD_PACKAGE = 1005;
constexpr int IDC_ICD_QUALITY = 1007;
constexpr int IDC_ICD_BITS = 1008;
constexpr int IDC_ICD_PINS = 1010;
constexpr int IDC_ICD_THETA = 1023;
constexpr int IDC_ICD_POWER = 1024;
constexpr int IDC_ICD_DELTA_TJC = 1025;
constexpr int IDC_ICD_YEARS = 1026;
constexpr int IDC_ICD_GATES = 1047;
constexpr int IDC_ICD_GATE_RANGE = 1048;
constexpr int IDC_ICD_BIT_RANGE = 1050;
constexpr int IDC_ICD_MANUFACTURE = 1056;
constexpr int IDC_ICD_DIE_AREA = 1057;
constexpr int IDC_ICD_FEATURE_SIZE = 1058;
constexpr int IDC_ICD_VTH = 1059;
extern const DialogItem kIcDigitalControls[27];
extern const DialogItem kIcDigitalQualityControls[2];

class CIcDigitalDlg : public CMicrocircuitDlg {
 public:
  // A library part (libraryOnly) brings Type, technology, package, quality, manufacturing
  // process, pins, bits, gates, years, theta, P, die area, feature size and Vth; the screens,
  // Delta Tjc, both ranges and the surface-mount tail stay.
  CIcDigitalDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nTechnology = 0;
  std::uint32_t m_nGates = 0;
  std::uint8_t m_nGateRange = 0;
  std::uint16_t m_nBits = 0;
  std::uint8_t m_nBitRange = 0;
  std::uint8_t m_nPackage = 0;
  std::uint16_t m_nPins = 0;
  std::uint8_t m_nManufacture = 0;
  float m_fDieArea = 0.0f;
  float m_fFeatureSize = 0.0f;
  float m_fVth = 0.0f;
  float m_fYears = 0.0f;
};

// The parts-list pairs of device codes DI (SubType 1), DM (2), GD (3), PL (4) and VH (5).
std::int16_t ImportItemIcDigital(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                 ImportTemperature temp);

}  // namespace zenpr20
