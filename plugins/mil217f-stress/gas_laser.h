// Gas lasers (family 16): helium/neon, helium/cadmium and argon ion lasers and sealed or
// flowing CO2 lasers. Parameter block and field table, the model lambda_p = (lambda_media +
// lambda_coupling) x piE with overfill, ballast and optical-surface factors for the CO2 lasers,
// the check that finds nothing, the view columns and the edit dialog CGasLaserDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: Helium|Neon, Helium|Cadm, Argon, CO2 sealed, CO2 flowing)
//    2    1   number of active optical surfaces (byte; "---" counts as 1)
//    3    1   byte without control
//    4    4   beam average power, kW (float; CO2 flowing)
//    8    4   CO2 overfill, percent (float; CO2 sealed)
//   12    4   ballast volumetric increase, percent (float; CO2 sealed)
//   16    4   current through the tube, mA (float; CO2 sealed)
//   20    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 28..63 left alone:
//    0 lambda_p, 4 lambda_media, 8 lambda_coupling, 12 piE, 16 piO, 20 piB, 24 piOS
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kGasType = 1;
constexpr std::size_t kGasSurfaces = 2;
constexpr std::size_t kGasBeamPower = 4;
constexpr std::size_t kGasOverfill = 8;
constexpr std::size_t kGasBallast = 12;
constexpr std::size_t kGasCurrent = 16;

constexpr std::size_t kGasLambdaP = 0;
constexpr std::size_t kGasLambdaMedia = 4;
constexpr std::size_t kGasLambdaCoupling = 8;
constexpr std::size_t kGasPiE = 12;
constexpr std::size_t kGasPiO = 16;
constexpr std::size_t kGasPiB = 20;
constexpr std::size_t kGasPiOS = 24;
constexpr std::size_t kGasFactorBytes = 28;

// MIL-HDBK-217F N2: piE of the lasers, gas and solid state alike, in tenths; CL has none.
inline constexpr EnvTable kLaserPiE = {
//  GB GF  GM  NS  NU  AIC AIF AUC AUF ARW SF MF  ML  CL
    3, 10, 40, 30, 40, 40, 60, 70, 90, 50, 1, 30, 80, 0};

extern const framework::FieldTable kGasLaserFields;
extern const framework::FamilyWorkers kGasLaserWorkers;

// The input view's columns, three title lines one after another, and their order; both
// plug-ins show them.
inline constexpr ColumnDesc kGasLaserInputColumns[] = {
    {"     Type       ", 16},
    {" # active optical  surfaces          (all CO2)        ", 18},
    {" Beam average      POWER (kW)        (CO2 flow)       ", 18},
    {" % CO2       overfill    (CO2 seal) ", 12},
    {" % ballast   volumetric  increase   ", 12},
    {" Current through   TUBE (mA)         (CO2 seal)       ", 18},
};
inline constexpr std::int16_t kGasLaserInputOrder[] = {1, 4, 5, 6, 2, 3};
// The input view's cell of `column` from the entered block: the Type by each plug-in's own texts
// (its Types stand in its own order), the surface count formatted `surfacesWidth` wide.
void GasLaserInputCell(std::int16_t column, char* buffer, const std::uint8_t* entered,
                       std::span<const char* const> typeTexts, std::int16_t surfacesWidth);
// Template 123's controls after the Type combo box, in both plug-ins.
extern const DialogItem kGasLaserParameterControls[15];

std::int16_t CalcItemGasLaser(std::uint8_t* item, char** msg);
std::int16_t CheckItemGasLaser(char** msg, std::uint8_t* item);
extern const FamilyView kGasLaserView;
inline constexpr auto& GetViewFieldsGasLaser = ViewColumns<kGasLaserView>::Fields;
inline constexpr auto& GetFieldLengthGasLaser = ViewColumns<kGasLaserView>::Length;
inline constexpr auto& GetFieldTitleGasLaser = ViewColumns<kGasLaserView>::Title;
std::int16_t GetFieldGasLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 123, the item header's controls and these. The Type
// combo box is the framework's IDC_TYPE.
constexpr UINT kGasLaserTemplate = 123;
constexpr int IDC_GAS_SURFACES = 1216;
constexpr int IDC_GAS_BEAM_POWER = 1217;
constexpr int IDC_GAS_BALLAST = 1218;
constexpr int IDC_GAS_OVERFILL = 1219;
constexpr int IDC_GAS_CURRENT = 1220;
// Template 123's Type label and combo box; kGasLaserParameterControls follow them.
extern const DialogItem kGasLaserTypeControls[2];

class CGasLaserDlg : public framework::CFieldListDlg {
 public:
  // The six fields, from the library as well; bytes 0, 3 and 20..23 stay.
  CGasLaserDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nSurfaces = 0;
  float m_fBeamPower = 0.0f;
  float m_fBallast = 0.0f;
  float m_fCurrent = 0.0f;
  float m_fOverfill = 0.0f;
};

// The parts-list pairs of device codes AI (SubType 1), CF (2), CS (3), HC (4) and HN (5).
std::int16_t ImportItemGasLaser(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                ImportTemperature temp);

}  // namespace zenpr20
