// Fixed capacitors by military style (family 7): parameter block and field table, the model
// lambda_p = lambda_b x piT x piC x piV x piSR x piQ x piE, the check, the view columns and the
// edit dialog CCapacitorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list 1..32)
//    2    1   Quality (list: D, C, S, B, R, P, M, L, Non-Established, Commercial or Unknown)
//    3    1   capacitance unit (list: mF, nF, pF)
//    4    4   capacitance, in the unit of byte 3 (float)
//    8    4   circuit resistance, ohms per volt, for CSR and CWR (float)
//   12    4   applied voltage (float)
//   16    4   rated voltage (float)
//   20    4   dT, rise over the item temperature, C (float)
//   24    4   VSR, voltage stress ratio applied / rated (float; the check derives it)
//   28   30   bytes without control
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_b, 4 lambda_p, 8 piE, 12 piC, 16 piT, 20 piV, 24 piSR, 28 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kCapStyle = 1;
constexpr std::size_t kCapQuality = 2;
constexpr std::size_t kCapUnit = 3;
constexpr std::size_t kCapCapacitance = 4;
constexpr std::size_t kCapCircuitResistance = 8;
constexpr std::size_t kCapVApplied = 12;
constexpr std::size_t kCapVRated = 16;
constexpr std::size_t kCapDeltaT = 20;
constexpr std::size_t kCapVsr = 24;

constexpr std::size_t kCapLambdaB = 0;
constexpr std::size_t kCapLambdaP = 4;
constexpr std::size_t kCapPiE = 8;
constexpr std::size_t kCapPiC = 12;
constexpr std::size_t kCapPiT = 16;
constexpr std::size_t kCapPiV = 20;
constexpr std::size_t kCapPiSR = 24;
constexpr std::size_t kCapPiQ = 28;
constexpr std::size_t kCapFactorBytes = 32;

constexpr std::size_t kCapacitorStyles = 32;

// Template 114's styles, padded to three characters.
inline constexpr const char* kCapacitorStyleItems[] = {
    "---", "CM ", "CMR", "CB ", "CK ", "CKR", "CC ", "CCR", "CDR", "CSR", "CWR", "CL ", "CLR", "CRL", "CU ", "CUR",
    "CE ", "CP ", "CZ ", "CZR", "CA ", "CH ", "CHR", "CQ ", "CQR", "CFR", "CRH", "CY ", "CYR", "CV ", "CT ", "PC ",
    "CG ",
};

extern const framework::FieldTable kCapacitorFields;
extern const framework::FamilyWorkers kCapacitorWorkers;

std::int16_t CalcItemCapacitor(std::uint8_t* item, char** msg);
std::int16_t CheckItemCapacitor(char** msg, std::uint8_t* item);
std::int16_t GetFieldCapacitor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 114, the item header's controls, these and the
// surface-mount tail's. The Style combo box is the framework's IDC_TYPE.
constexpr UINT kCapacitorTemplate = 114;
constexpr int IDC_CAP_QUALITY = 1007;
constexpr int IDC_CAP_V_APPLIED = 1179;
constexpr int IDC_CAP_V_RATED = 1180;
constexpr int IDC_CAP_DELTA_T = 1182;
constexpr int IDC_CAP_CAPACITANCE = 1201;
constexpr int IDC_CAP_UNIT = 1202;
constexpr int IDC_CAP_CIRCUIT_RESISTANCE = 1204;
constexpr int IDC_CAP_VSR = 1205;
extern const DialogItem kCapacitorControls[20];

class CCapacitorDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings unit, quality, style, capacitance, circuit resistance
  // and rated voltage; dT, VSR, applied voltage and the surface-mount tail stay.
  CCapacitorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nCapUnit = 0;
  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nStyle = 0;
  float m_fCapacitance = 0.0f;
  float m_fCircuitResistance = 0.0f;
  float m_fDeltaT = 0.0f;
  float m_fVRated = 0.0f;
  float m_fVSR = 0.0f;
  float m_fVApplied = 0.0f;
  std::uint8_t m_nLeadConfig = 0;
  float m_fDistance = 0.0f;
};

// The parts-list pairs of device codes FC (SubType 1), VC (2) and VG (3).
std::int16_t ImportItemCapacitor(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                 ImportTemperature temp);

}  // namespace zenpr20
