// High-frequency (microwave) diodes (family 13): parameter block and field table, the model
// lambda_p = lambda_b piT piA piR piQ piE, the check, the view columns and the edit dialog
// CHfDiodeDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list: Si IMPATT, Gunn or bulk effect, tunnel and back, PIN, Schottky
//             barrier and point contact, varactor, step recovery)
//    2    1   Quality (list: JANTXV, JANTX, JAN, lower, plastic)
//    3    1   Application of a varactor (list: voltage control, multiplier)
//    4    4   power rating Pr of a PIN diode, W (float)
//    8    4   junction temperature rise Delta Tjc, C (float)
//   12    4   theta, junction to case or ambient, C/W (float)
//   16    4   power dissipation P, W (float)
//   20   38   bytes without control
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats; 32..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piA, 20 piR, 24 piQ, 28 theta from the substrate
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
namespace hf_diode {

constexpr std::size_t kHfdStyle = 1;
constexpr std::size_t kHfdQuality = 2;
constexpr std::size_t kHfdApplication = 3;
constexpr std::size_t kHfdPowerRating = 4;
constexpr std::size_t kHfdDeltaTjc = 8;
constexpr std::size_t kHfdTheta = 12;
constexpr std::size_t kHfdPower = 16;

constexpr std::size_t kHfdLambdaP = 0;
constexpr std::size_t kHfdLambdaB = 4;
constexpr std::size_t kHfdPiE = 8;
constexpr std::size_t kHfdPiT = 12;
constexpr std::size_t kHfdPiA = 16;
constexpr std::size_t kHfdPiR = 20;
constexpr std::size_t kHfdPiQ = 24;

constexpr UINT kHfDiodeTemplate = 121;
constexpr int IDC_HFD_QUALITY = 1007;
constexpr int IDC_HFD_APPLICATION = 1191;
constexpr int IDC_HFD_POWER_RATING = 1211;

}  // namespace hf_diode
using namespace hf_diode;

constexpr std::size_t kHfdSubstrateTheta = 28;
constexpr std::size_t kHfdFactorBytes = 32;

// What the 217E and 217F families show alike: the result view's columns, cells and order, the
// input view's order, the list texts of the view and template 121's lists, byte for byte (the
// styles padded to 32 characters).
inline constexpr ColumnDesc kHfDiodeResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e  ", 8}, {" PI  t ", 7}, {"PI  a", 5}, {" PI  r", 6}, {" PI  q", 6},
};
inline constexpr std::int16_t kHfDiodeInputOrder[] = {1, 3, 2, 4, 5, 6, 7, 8};
inline constexpr std::int16_t kHfDiodeResultOrder[] = {1, 2, 6, 4, 3, 5};
// Offset, FormatRealField width and decimals, format.
inline constexpr RealColumn kHfDiodeResultCells[] = {
    {kHfdLambdaB, 8, 3, " %-8.8s "}, {kHfdPiE, 6, 2, " %-6.6s "}, {kHfdPiT, 5, 2, " %-5.5s "},
    {kHfdPiA, 3, 1, " %-3.3s "},     {kHfdPiR, 4, 1, " %-4.4s "}, {kHfdPiQ, 4, 1, " %-4.4s "},
};
inline constexpr const char* kHfDiodeStyleTexts[] = {"SI IMPATT", "GUNN/BULK EFFECT",
                                                     "TUNNEL & BACK", "PIN",
                                                     "SCHOTTKY BARRIER & POINT CONTACT", "VARACTOR",
                                                     "STEP RECOVERY"};
inline constexpr const char* kHfDiodeApplicationTexts[] = {"VOLTAGE_CONTROL", "MULTIPLIER"};
inline constexpr const char* kHfDiodeStyleItems[] = {"---",
                                                     "SI IMPATT                       ",
                                                     "GUNN/BULK EFFECT                ",
                                                     "TUNNEL & BACK                   ",
                                                     "PIN                             ",
                                                     "SCHOTTKY BARRIER & POINT CONTACT",
                                                     "VARACTOR                        ",
                                                     "STEP RECOVERY                   "};
inline constexpr const char* kHfDiodeApplicationItems[] = {"---", "VOLTAGE_CONTROL", "MULTIPLIER     "};

extern const framework::FieldTable kHfDiodeFields;
extern const framework::FamilyWorkers kHfDiodeWorkers;

std::int16_t CalcItemHfDiode(std::uint8_t* item, char** msg);
std::int16_t CheckItemHfDiode(char** msg, std::uint8_t* item);
extern const FamilyView kHfDiodeView;
inline constexpr auto& GetViewFieldsHfDiode = ViewColumns<kHfDiodeView>::Fields;
inline constexpr auto& GetFieldLengthHfDiode = ViewColumns<kHfDiodeView>::Length;
inline constexpr auto& GetFieldTitleHfDiode = ViewColumns<kHfDiodeView>::Title;
std::int16_t GetFieldHfDiode(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// GETFIELD of both methods: the result view's `results`, or the input view's cells of the
// entered block e, whose junction(column) writes the junction columns by the method's inputs.
template <class JunctionInputs>
std::int16_t HfDiodeCell(std::uint8_t mode, std::int16_t column, char* buffer, const std::uint8_t* item,
                         std::span<const RealColumn> results, const JunctionInputs& inputs, const char* ratingFormat) {
  return JunctionFamilyCell(mode, column, buffer, item, results, inputs, [&](const std::uint8_t* e, auto junction) {
    switch (column) {
      case 1: ListCell(buffer, " %-26.26s ", kHfDiodeStyleTexts, e[kHfdStyle]); break;
      case 2: ListCell(buffer, " %-7.7s ", kDiscreteQualityTexts, e[kHfdQuality]); break;
      case 3: ListCell(buffer, " %-17.17s ", kHfDiodeApplicationTexts, e[kHfdApplication]); break;
      case 4: RealCell(buffer, ratingFormat, 6, 2, bytes::get_f32(e, kHfdPowerRating)); break;
      case 5: junction(JunctionColumn::kTheta); break;
      case 6: junction(JunctionColumn::kPower); break;
      case 7: junction(JunctionColumn::kTemperature); break;
      case 8: junction(JunctionColumn::kTj); break;
      default: break;
    }
  });
}

// The dialog: ZENPR20 runs it on template 121, whose controls are the item header's, these,
// the junction group and the surface-mount tail's. The Style combo box is the framework's
// IDC_TYPE.
extern const DialogItem kHfDiodeControls[9];

class CHfDiodeDlg : public CJunctionSmtDlg {
 public:
  // A library part (libraryOnly) brings Style, Quality, Application, Pr, theta and P; Delta
  // Tjc and the surface-mount tail stay.
  CHfDiodeDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nApplication = 0;
  float m_fPowerRating = 0.0f;
};

// Template 121's fields in exchange order, the same in both methods' dialogs.
template <class Dialog>
std::array<framework::DialogField, 7> HfDiodeDialogFields(Dialog& d) {
  using namespace framework;
  return {{
      TypeField(kHfdStyle, d.m_nStyle, kLibrary),
      FloatField(IDC_HFD_POWER_RATING, kHfdPowerRating, d.m_fPowerRating, kLibrary),
      ListField(IDC_HFD_APPLICATION, kHfdApplication, d.m_nApplication, kLibrary),
      ListField(IDC_HFD_QUALITY, kHfdQuality, d.m_nQuality, kLibrary),
      FloatField(IDC_JUNCTION_DELTA_TJC, kHfdDeltaTjc, d.m_fDeltaTjc, kOperating),
      FloatField(IDC_JUNCTION_THETA, kHfdTheta, d.m_fTheta, kLibrary),
      FloatField(IDC_JUNCTION_POWER, kHfdPower, d.m_fPower, kLibrary),
  }};
}

// The parts-list pairs of device code HD.
std::int16_t ImportItemHfDiode(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                               ImportTemperature temp);

}  // namespace zenpr20
