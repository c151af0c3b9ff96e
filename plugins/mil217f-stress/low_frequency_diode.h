// Low-frequency diodes and thyristors (family 11): parameter block and field table, the model
// lambda_p = lambda_b piT piS piC piE piQ (diodes) or lambda_b piT piS piR piE piQ (thyristors)
// with the voltage stress driving piS, the check, the view columns and the edit dialog
// CLfDiodeDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list: silicon diode, germanium diode, thyristor, SCR)
//    2    1   Quality (list: JANTXV, JANTX, JAN, lower, plastic)
//    3    1   Application of a diode (list 1..9)
//    4    1   Construction of a diode (list: metallurgically bonded, not)
//    5    1   byte without control
//    6    4   current rating If, A (float)
//   10    4   applied voltage, V (float)
//   14    4   rated voltage, V (float)
//   18    4   junction temperature rise Delta Tjc, C (float)
//   22    4   theta, junction to case or ambient, C/W (float)
//   26    4   power dissipation P, W (float)
//   30    4   voltage stress ratio VSR (float)
//   34   24   bytes without control
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats; 40..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piS, 20 piC, 24 never written, 28 piR,
//   32 piQ, 36 theta from the substrate
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/import.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr20 {

// The block offsets, the template and the control ids ZENPR06's twin shares.
namespace lf_diode {

constexpr std::size_t kLfdStyle = 1;
constexpr std::size_t kLfdQuality = 2;
constexpr std::size_t kLfdApplication = 3;
constexpr std::size_t kLfdConstruction = 4;
constexpr std::size_t kLfdCurrent = 6;
constexpr std::size_t kLfdApplied = 10;
constexpr std::size_t kLfdRated = 14;
constexpr std::size_t kLfdDeltaTjc = 18;
constexpr std::size_t kLfdTheta = 22;
constexpr std::size_t kLfdPower = 26;
constexpr std::size_t kLfdVsr = 30;

constexpr std::size_t kLfdLambdaP = 0;
constexpr std::size_t kLfdLambdaB = 4;
constexpr std::size_t kLfdPiE = 8;
constexpr std::size_t kLfdPiT = 12;
constexpr std::size_t kLfdPiS = 16;
constexpr std::size_t kLfdPiC = 20;
constexpr std::size_t kLfdPiR = 28;
constexpr std::size_t kLfdPiQ = 32;

constexpr UINT kLfDiodeTemplate = 118;
constexpr int IDC_LFD_QUALITY = 1007;
constexpr int IDC_LFD_APPLIED = 1179;
constexpr int IDC_LFD_RATED = 1180;
constexpr int IDC_LFD_APPLICATION = 1191;
constexpr int IDC_LFD_CONSTRUCTION = 1200;
constexpr int IDC_LFD_VSR = 1205;
constexpr int IDC_LFD_CURRENT = 1210;

}  // namespace lf_diode
using namespace lf_diode;

constexpr std::size_t kLfdSubstrateTheta = 36;
constexpr std::size_t kLfdFactorBytes = 40;

// What the 217E and 217F families show alike: the view columns (input, then result view), the
// input view's order, the list texts of the view and template 118's lists, byte for byte.
inline constexpr ColumnDesc kLfDiodeInputColumns[] = {
    {"    Style    ", 13},
    {"  Qual   ", 9},
    {"  Application   ", 16},
    {" Construction ", 14},
    {"  Forward   current(A)", 11},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" VSR ", 5},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
inline constexpr ColumnDesc kLfDiodeResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e ", 7}, {"  PI t  ", 8}, {"PI  s ", 6},
    {"PI  c", 5},       {" PI  a", 6},  {" PI  r", 6},   {" PI  q ", 7},
};
inline constexpr std::int16_t kLfDiodeInputOrder[] = {1, 8, 3, 4, 5, 2, 6, 7, 9, 10};
inline constexpr const char* kLfDiodeStyleTexts[] = {"DIODE_SI", "DIODE_GE", "THYRISTOR", "SCR"};
inline constexpr const char* kLfDiodeApplicationTexts[] = {
    "Analog",        "Switching",          "Voltage regulator",    "Voltage Reference", "Fast Recovery",
    "Power Rectifier/Schottky Power", "Power Rectifier with H.V. Staks", "Transient Suppressor", "Current Regulator"};
inline constexpr const char* kLfDiodeConstructionTexts[] = {"Metallurgically bonded", "Non-metallurgically bonded"};
inline constexpr const char* kLfDiodeStyleItems[] = {"---", "DIODE_SI   ", "DIODE_GE   ", "THYRISTOR  ", "SCR        "};
inline constexpr const char* kLfDiodeApplicationItems[] = {
    "---",           "Analog         ",      "Switching",         "Voltage regulator", "Voltage Reference ",
    "Fast Recovery  ", "Power Rectifier/Schottky Power", "Power Rectifier with H.V. Staks", "Transient Suppressor",
    "Current Regulator"};
inline constexpr const char* kLfDiodeConstructionItems[] = {"---", "Metallurgically bonded",
                                                            "Non-Metallurgically bonded"};

extern const framework::FieldTable kLfDiodeFields;
extern const framework::FamilyWorkers kLfDiodeWorkers;

std::int16_t CalcItemLfDiode(std::uint8_t* item, char** msg);
std::int16_t CheckItemLfDiode(char** msg, std::uint8_t* item);
extern const FamilyView kLfDiodeView;
inline constexpr auto& GetViewFieldsLfDiode = ViewColumns<kLfDiodeView>::Fields;
inline constexpr auto& GetFieldLengthLfDiode = ViewColumns<kLfDiodeView>::Length;
inline constexpr auto& GetFieldTitleLfDiode = ViewColumns<kLfDiodeView>::Title;
std::int16_t GetFieldLfDiode(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// GETFIELD of both methods: the result view's `results`, or the input view's cells of the
// entered block e, whose junction(column) writes the junction columns by the method's inputs.
template <class JunctionInputs>
std::int16_t LfDiodeCell(std::uint8_t mode, std::int16_t column, char* buffer, const std::uint8_t* item,
                         std::span<const RealColumn> results, const JunctionInputs& inputs) {
  using bytes::get_f32;
  return JunctionFamilyCell(mode, column, buffer, item, results, inputs, [&](const std::uint8_t* e, auto junction) {
    switch (column) {
      case 1: ListCell(buffer, " %-11.11s ", kLfDiodeStyleTexts, e[kLfdStyle]); break;
      case 2: ListCell(buffer, " %-7.7s ", kDiscreteQualityTexts, e[kLfdQuality]); break;
      case 3: ListCell(buffer, " %-14.14s ", kLfDiodeApplicationTexts, e[kLfdApplication]); break;
      case 4: ListCell(buffer, " %-12.12s ", kLfDiodeConstructionTexts, e[kLfdConstruction]); break;
      case 5: RealCell(buffer, " %-9.9s ", 9, 3, get_f32(e, kLfdCurrent)); break;
      case 6: junction(JunctionColumn::kTheta); break;
      case 7: junction(JunctionColumn::kPower); break;
      case 8:
        RealCell(buffer, " %-3.3s ", 3, 1,
                 ShownRatio(get_f32(e, kLfdVsr), get_f32(e, kLfdApplied), get_f32(e, kLfdRated)));
        break;
      case 9: junction(JunctionColumn::kTemperature); break;
      case 10: junction(JunctionColumn::kTj); break;
      default: break;
    }
  });
}

// The dialog: ZENPR20 runs it on template 118, whose controls are the item header's, these
// (the junction group between the quality and the stress group) and the surface-mount tail's.
// The Style combo box is the framework's IDC_TYPE.
extern const DialogItem kLfDiodeControls[10];
extern const DialogItem kLfDiodeStressControls[8];

class CLfDiodeDlg : public CJunctionSmtDlg {
 public:
  // A library part (libraryOnly) brings Style, Quality, Application, Construction, If, the
  // rated voltage, theta and P; Delta Tjc, the applied voltage, VSR and the surface-mount
  // tail stay.
  CLfDiodeDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nApplication = 0;
  std::uint8_t m_nConstruction = 0;
  float m_fCurrent = 0.0f;
  float m_fApplied = 0.0f;
  float m_fRated = 0.0f;
  float m_fVsr = 0.0f;
};

// Template 118's fields in exchange order, the same in both methods' dialogs.
template <class Dialog>
std::array<framework::DialogField, 11> LfDiodeDialogFields(Dialog& d) {
  using namespace framework;
  return {{
      TypeField(kLfdStyle, d.m_nStyle, kLibrary),
      FloatField(IDC_LFD_CURRENT, kLfdCurrent, d.m_fCurrent, kLibrary),
      ListField(IDC_LFD_APPLICATION, kLfdApplication, d.m_nApplication, kLibrary),
      ListField(IDC_LFD_CONSTRUCTION, kLfdConstruction, d.m_nConstruction, kLibrary),
      ListField(IDC_LFD_QUALITY, kLfdQuality, d.m_nQuality, kLibrary),
      FloatField(IDC_JUNCTION_DELTA_TJC, kLfdDeltaTjc, d.m_fDeltaTjc, kOperating),
      FloatField(IDC_JUNCTION_THETA, kLfdTheta, d.m_fTheta, kLibrary),
      FloatField(IDC_JUNCTION_POWER, kLfdPower, d.m_fPower, kLibrary),
      FloatField(IDC_LFD_VSR, kLfdVsr, d.m_fVsr, kOperating),
      FloatField(IDC_LFD_APPLIED, kLfdApplied, d.m_fApplied, kOperating),
      FloatField(IDC_LFD_RATED, kLfdRated, d.m_fRated, kLibrary),
  }};
}

// The parts-list pairs of device codes LD (SubType 1) and TY (2).
std::int16_t ImportItemLfDiode(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                               ImportTemperature temp);

}  // namespace zenpr20
