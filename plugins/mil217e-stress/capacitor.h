// Capacitors by military style (family 7) by MIL-HDBK-217E Notice 1: the model
// lambda_p = lambda_b x piE x piQ x (the style's capacitance, construction, configuration or
// series-resistance factors), the check of the style's qualities and rated temperatures, the
// view columns and the edit dialog CCapacitorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list of 30: CM .. CG)
//    2    1   Quality (list of 13: D .. CM-molded)
//    3    1   Construction of CL and CLR (list of 5)
//    4    1   maximum rated temperature (list: 65 .. 200 C)
//    5    1   Capacitance unit (list: mkF, nF, pF)
//    6    1   Configuration of CG (list: FIXED, VARIABLE)
//    7    1   declared byte, unused
//    8    4   Capacitance, in the unit of byte 5 (float; the model makes it pF or uF)
//   12    4   circuit resistance of CSR, ohms per volt (float)
//   16    4   applied voltage (float)
//   20    4   rated voltage (float)
//   24    4   dT, rise over the item temperature, C (float)
//   28    4   VSR, voltage stress ratio (float; the check derives it into the resolved block)
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first:
//    0 lambda_b, 4 lambda_p, 8 piE, 12 piC (CL), 16 piCV, 20 piCF (CG), 24 piSR (CSR), 28 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"

namespace zenpr06 {

constexpr std::size_t kCapStyle = 1;
constexpr std::size_t kCapQuality = 2;
constexpr std::size_t kCapConstruction = 3;
constexpr std::size_t kCapTemperature = 4;
constexpr std::size_t kCapUnit = 5;
constexpr std::size_t kCapConfiguration = 6;
constexpr std::size_t kCapCapacitance = 8;
constexpr std::size_t kCapResistance = 12;
constexpr std::size_t kCapApplied = 16;
constexpr std::size_t kCapRated = 20;
constexpr std::size_t kCapDeltaT = 24;
constexpr std::size_t kCapVsr = 28;

constexpr std::size_t kCapLambdaB = 0;
constexpr std::size_t kCapLambdaP = 4;
constexpr std::size_t kCapPiE = 8;
constexpr std::size_t kCapPiC = 12;
constexpr std::size_t kCapPiCV = 16;
constexpr std::size_t kCapPiCF = 20;
constexpr std::size_t kCapPiSR = 24;
constexpr std::size_t kCapPiQ = 28;
constexpr std::size_t kCapFactorBytes = 32;

extern const framework::FamilyWorkers kCapacitorWorkers;

// The dialog's template and its parameter controls (Style is the framework's IDC_TYPE).
constexpr UINT kCapacitorTemplate = 114;
constexpr int IDC_CAP_TEMPERATURE = 1003;
constexpr int IDC_CAP_QUALITY = 1007;
constexpr int IDC_CAP_APPLIED = 1179;
constexpr int IDC_CAP_RATED = 1180;
constexpr int IDC_CAP_DELTA_T = 1182;
constexpr int IDC_CAP_CONSTRUCTION = 1200;
constexpr int IDC_CAP_CAPACITANCE = 1201;
constexpr int IDC_CAP_UNIT = 1202;
constexpr int IDC_CAP_CONFIGURATION = 1203;
constexpr int IDC_CAP_RESISTANCE = 1204;
constexpr int IDC_CAP_VSR = 1205;
extern const DialogItem kCapacitorControls[32];

class CCapacitorDlg : public framework::CFieldListDlg {
 public:
  // A library fetch (libraryOnly) keeps dT, VSR and the applied voltage.
  CCapacitorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nUnit = 0;
  std::uint8_t m_nConfiguration = 0;
  std::uint8_t m_nConstruction = 0;
  std::uint8_t m_nTemperature = 0;
  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nStyle = 0;
  float m_fCapacitance = 0.0f;
  float m_fResistance = 0.0f;
  float m_fDeltaT = 0.0f;
  float m_fRated = 0.0f;
  float m_fVsr = 0.0f;
  float m_fApplied = 0.0f;
};

std::int16_t CalcItemCapacitor(std::uint8_t* item, char** msg);
std::int16_t CheckItemCapacitor(char** msg, std::uint8_t* item);
std::int16_t GetFieldCapacitor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
