// Low-frequency transistors (family 12): parameter block and field table, the model
// lambda_p = lambda_b piT piA piR piS piE piQ (bipolar), lambda_b piT piA piE piQ (FETs) or
// lambda_b piT piE piQ (unijunction), the check, the view columns and the edit dialog
// CLfTransistorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list: NPN Si, NPN Ge, PNP Si, PNP Ge, Si MOSFET, Si JFET, unijunction)
//    2    1   Quality (list: JANTXV, JANTX, JAN, lower, plastic)
//    3    1   Application (list: linear, switching, power FET)
//    4    4   power rating Pr, W (float)
//    8    4   applied collector-emitter voltage Vce, V (float)
//   12    4   rated collector-emitter voltage Vceo, V (float)
//   16    4   junction temperature rise Delta Tjc, C (float)
//   20    4   theta, junction to case or ambient, C/W (float)
//   24    4   power dissipation P, W (float)
//   28    4   voltage stress ratio VSR = Vce / Vceo (float)
//   32   26   bytes without control
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats; 36..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piS, 20 piA, 24 piR, 28 piQ,
//   32 theta from the substrate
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
namespace lf_transistor {

constexpr std::size_t kLftStyle = 1;
constexpr std::size_t kLftQuality = 2;
constexpr std::size_t kLftApplication = 3;
constexpr std::size_t kLftPowerRating = 4;
constexpr std::size_t kLftVce = 8;
constexpr std::size_t kLftVceo = 12;
constexpr std::size_t kLftDeltaTjc = 16;
constexpr std::size_t kLftTheta = 20;
constexpr std::size_t kLftPower = 24;
constexpr std::size_t kLftVsr = 28;

constexpr std::size_t kLftLambdaP = 0;
constexpr std::size_t kLftLambdaB = 4;
constexpr std::size_t kLftPiE = 8;
constexpr std::size_t kLftPiT = 12;
constexpr std::size_t kLftPiS = 16;
constexpr std::size_t kLftPiA = 20;
constexpr std::size_t kLftPiR = 24;
constexpr std::size_t kLftPiQ = 28;

constexpr UINT kLfTransistorTemplate = 120;
constexpr int IDC_LFT_QUALITY = 1007;
constexpr int IDC_LFT_VCE = 1179;
constexpr int IDC_LFT_VCEO = 1180;
constexpr int IDC_LFT_APPLICATION = 1191;
constexpr int IDC_LFT_VSR = 1205;
constexpr int IDC_LFT_POWER_RATING = 1211;

}  // namespace lf_transistor
using namespace lf_transistor;

constexpr std::size_t kLftSubstrateTheta = 32;
constexpr std::size_t kLftFactorBytes = 36;

// What the 217E and 217F families show alike: the result view's columns and cells, both views' orders,
// the list texts of the view and template 120's lists, byte for byte.
inline constexpr ColumnDesc kLfTransistorResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e ", 7}, {"  PI t  ", 8}, {"PI  s ", 6}, {" PI  a", 6}, {" PI  r", 6}, {" PI  q ", 7},
};
// The result view's cells: offset, FormatRealField width and decimals, format.
inline constexpr RealColumn kLfTransistorResultCells[] = {
    {kLftLambdaB, 8, 3, " %-8.8s "}, {kLftPiE, 5, 2, " %-5.5s "}, {kLftPiT, 6, 2, " %-6.6s "},
    {kLftPiS, 4, 2, " %-4.4s "},     {kLftPiA, 4, 1, " %-4.4s "}, {kLftPiR, 4, 1, " %-4.4s "},
    {kLftPiQ, 5, 2, " %-5.5s "},
};
inline constexpr std::int16_t kLfTransistorInputOrder[] = {1, 7, 3, 4, 2, 5, 6, 8, 9};
inline constexpr std::int16_t kLfTransistorResultOrder[] = {1, 2, 7, 5, 6, 4, 3};
inline constexpr const char* kLfTransistorStyleTexts[] = {"NPN_SI",      "NPN_GE",      "PNP_SI",     "PNP_GE",
                                                          "FET_SI_MOSF", "FET_SI_JFET", "UNIJUNCTION"};
inline constexpr const char* kLfTransistorApplicationTexts[] = {"Linear", "Switching", "Power FET"};
inline constexpr const char* kLfTransistorStyleItems[] = {"---",         "NPN_SI     ", "NPN_GE     ", "PNP_SI     ",
                                                          "PNP_GE     ", "FET_SI_MOSF", "FET_SI_JFET", "UNIJUNCTION"};
inline constexpr const char* kLfTransistorApplicationItems[] = {"---", "Linear    ", "Switching", "Power FET "};

extern const framework::FieldTable kLfTransistorFields;
extern const framework::FamilyWorkers kLfTransistorWorkers;

std::int16_t CalcItemLfTransistor(std::uint8_t* item, char** msg);
std::int16_t CheckItemLfTransistor(char** msg, std::uint8_t* item);
extern const FamilyView kLfTransistorView;
inline constexpr auto& GetViewFieldsLfTransistor = ViewColumns<kLfTransistorView>::Fields;
inline constexpr auto& GetFieldLengthLfTransistor = ViewColumns<kLfTransistorView>::Length;
inline constexpr auto& GetFieldTitleLfTransistor = ViewColumns<kLfTransistorView>::Title;
std::int16_t GetFieldLfTransistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// GETFIELD of both methods: the result view's `results`, or the input view's cells of the
// entered block e, whose junction(column) writes the junction columns by the method's inputs.
template <class JunctionInputs>
std::int16_t LfTransistorCell(std::uint8_t mode, std::int16_t column, char* buffer, const std::uint8_t* item,
                              std::span<const RealColumn> results, const JunctionInputs& inputs) {
  using bytes::get_f32;
  return JunctionFamilyCell(mode, column, buffer, item, results, inputs, [&](const std::uint8_t* e, auto junction) {
    switch (column) {
      case 1: ListCell(buffer, " %-11.11s ", kLfTransistorStyleTexts, e[kLftStyle]); break;
      case 2: ListCell(buffer, " %-7.7s ", kDiscreteQualityTexts, e[kLftQuality]); break;
      case 3: ListCell(buffer, " %-14.14s ", kLfTransistorApplicationTexts, e[kLftApplication]); break;
      case 4: RealCell(buffer, " %-9.9s ", 9, 3, get_f32(e, kLftPowerRating)); break;
      case 5: junction(JunctionColumn::kTheta); break;
      case 6: junction(JunctionColumn::kPower); break;
      case 7:
        RealCell(buffer, " %-3.3s ", 3, 1, ShownRatio(get_f32(e, kLftVsr), get_f32(e, kLftVce), get_f32(e, kLftVceo)));
        break;
      case 8: junction(JunctionColumn::kTemperature); break;
      case 9: junction(JunctionColumn::kTj); break;
      default: break;
    }
  });
}

// The dialog: ZENPR20 runs it on template 120, whose controls are the item header's, these
// (the junction group between the quality and the stress group) and the surface-mount tail's.
// The Style combo box is the framework's IDC_TYPE.
extern const DialogItem kLfTransistorControls[9];
extern const DialogItem kLfTransistorStressControls[8];

class CLfTransistorDlg : public CJunctionSmtDlg {
 public:
  // A library part (libraryOnly) brings Style, Quality, Application, Pr, Vceo, theta and P;
  // Delta Tjc, Vce, VSR and the surface-mount tail stay.
  CLfTransistorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nApplication = 0;
  float m_fPowerRating = 0.0f;
  float m_fVce = 0.0f;
  float m_fVceo = 0.0f;
  float m_fVsr = 0.0f;
};

// Template 120's fields in exchange order, the same in both methods' dialogs.
template <class Dialog>
std::array<framework::DialogField, 10> LfTransistorDialogFields(Dialog& d) {
  using namespace framework;
  return {{
      TypeField(kLftStyle, d.m_nStyle, kLibrary),
      FloatField(IDC_LFT_POWER_RATING, kLftPowerRating, d.m_fPowerRating, kLibrary),
      ListField(IDC_LFT_APPLICATION, kLftApplication, d.m_nApplication, kLibrary),
      ListField(IDC_LFT_QUALITY, kLftQuality, d.m_nQuality, kLibrary),
      FloatField(IDC_JUNCTION_DELTA_TJC, kLftDeltaTjc, d.m_fDeltaTjc, kOperating),
      FloatField(IDC_JUNCTION_THETA, kLftTheta, d.m_fTheta, kLibrary),
      FloatField(IDC_JUNCTION_POWER, kLftPower, d.m_fPower, kLibrary),
      FloatField(IDC_LFT_VSR, kLftVsr, d.m_fVsr, kOperating),
      FloatField(IDC_LFT_VCE, kLftVce, d.m_fVce, kOperating),
      FloatField(IDC_LFT_VCEO, kLftVceo, d.m_fVceo, kLibrary),
  }};
}

// The parts-list pairs of device codes LB (SubType 1), LF (2) and UT (3).
std::int16_t ImportItemLfTransistor(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                    ImportTemperature temp);

}  // namespace zenpr20
