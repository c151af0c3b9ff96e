// Optoelectronic devices (family 15): parameter block and field table, the model
// lambda_p = lambda_b piT piQ piE with the base rate of the displays from their characters, the
// check, the view columns and the edit dialog COptoelectronicDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list: 1..12 emitters, detectors and isolators, 13 LED display
//             (segment), 14 diode array display)
//    2    1   Quality (list: JANTXV, JANTX, JAN, lower, plastic)
//    3    1   logic exists, displays (list: no, yes)
//    4    1   number of characters C, displays (byte)
//    5    1   declared byte, unused
//    6    4   junction temperature rise Delta Tjc, C (float)
//   10    4   theta, C/W (float)
//   14    4   power dissipation P, W (float)
//   18   40   declared bytes, unused
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats; 24..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piQ, 20 theta from the substrate
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/import.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr20 {

// The block offsets, the template and the control ids ZENPR06's twin shares.
namespace optoelectronic {

constexpr std::size_t kOptStyle = 1;
constexpr std::size_t kOptQuality = 2;
constexpr std::size_t kOptLogic = 3;
constexpr std::size_t kOptCharacters = 4;
constexpr std::size_t kOptDeltaTjc = 6;
constexpr std::size_t kOptTheta = 10;
constexpr std::size_t kOptPower = 14;

constexpr std::size_t kOptLambdaP = 0;
constexpr std::size_t kOptLambdaB = 4;
constexpr std::size_t kOptPiE = 8;
constexpr std::size_t kOptPiT = 12;
constexpr std::size_t kOptPiQ = 16;

constexpr UINT kOptoelectronicTemplate = 122;
constexpr int IDC_OPT_QUALITY = 1007;
constexpr int IDC_OPT_LOGIC = 1008;
constexpr int IDC_OPT_CHARACTERS = 1214;

}  // namespace optoelectronic
using namespace optoelectronic;

constexpr std::size_t kOptSubstrateTheta = 20;

// The view's texts of Logic, and template 122's styles, byte for byte.
inline constexpr const char* kOptoLogicTexts[] = {"NO", "YES"};
inline constexpr const char* kOptoStyleItems[] = {"---",
                                                  "LED DISCRETE                  ",
                                                  "IRED                          ",
                                                  "PHOTOTRANSISTOR               ",
                                                  "PHOTODIODE                    ",
                                                  "SINGLE ISOLATOR PHOTODIODE    ",
                                                  "SINGLE ISOLATOR PHOTOTRANSISTOR",
                                                  "SINGLE ISOLATOR PHOTORESISTOR ",
                                                  "DUAL ISOLATOR PHOTODIODE      ",
                                                  "DUAL ISOLATOR PHOTOTRANSISTOR ",
                                                  "DUAL ISOLATOR PHOTORESISTOR   ",
                                                  "SINGLE ISOLATOR PHOTODARLINGTON",
                                                  "DUAL ISOLATOR PHOTODARLINGTON ",
                                                  "LED DISPLAY (SEGMENT)         ",
                                                  "DIODE ARRAY DISPLAY           "};

extern const framework::FieldTable kOptoelectronicFields;
extern const framework::FamilyWorkers kOptoelectronicWorkers;

std::int16_t CalcItemOptoelectronic(std::uint8_t* item, char** msg);
std::int16_t CheckItemOptoelectronic(char** msg, std::uint8_t* item);
extern const FamilyView kOptoelectronicView;
inline constexpr auto& GetViewFieldsOptoelectronic = ViewColumns<kOptoelectronicView>::Fields;
inline constexpr auto& GetFieldLengthOptoelectronic = ViewColumns<kOptoelectronicView>::Length;
inline constexpr auto& GetFieldTitleOptoelectronic = ViewColumns<kOptoelectronicView>::Title;
std::int16_t GetFieldOptoelectronic(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// GETFIELD of both methods: the result view's `results`, or the input view's cells of the
// entered block e, whose junction(column) writes the junction columns by the method's inputs.
template <class JunctionInputs>
std::int16_t OptoelectronicCell(std::uint8_t mode, std::int16_t column, char* buffer, const std::uint8_t* item,
                                std::span<const RealColumn> results, const JunctionInputs& inputs,
                                std::span<const char* const> styleTexts) {
  return JunctionFamilyCell(mode, column, buffer, item, results, inputs, [&](const std::uint8_t* e, auto junction) {
    switch (column) {
      case 1: ListCell(buffer, " %-33.33s ", styleTexts, e[kOptStyle]); break;
      case 2: ListCell(buffer, " %-7.7s ", kDiscreteQualityTexts, e[kOptQuality]); break;
      case 3: ListCell(buffer, " %-13.13s ", kOptoLogicTexts, e[kOptLogic]); break;
      case 4: LongCell(buffer, " %-15.15s ", framework::FT_BYTE, 15, e[kOptCharacters]); break;
      case 5: junction(JunctionColumn::kTheta); break;
      case 6: junction(JunctionColumn::kPower); break;
      case 7: junction(JunctionColumn::kTemperature); break;
      case 8: junction(JunctionColumn::kTj); break;
      default: break;
    }
  });
}

// The dialog: ZENPR20 runs it on template 122, whose controls are the item header's, these,
// the junction group's and the surface-mount tail's. The Style is the framework's IDC_TYPE.
extern const DialogItem kOptoelectronicControls[9];

class COptoelectronicDlg : public CJunctionSmtDlg {
 public:
  // A library part (libraryOnly) brings Style, quality, logic, characters, theta and P;
  // Delta Tjc and the surface-mount tail stay.
  COptoelectronicDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nCharacters = 0;
  std::uint8_t m_nLogic = 0;
};

// Template 122's fields in exchange order, the same in both methods' dialogs.
template <class Dialog>
std::array<framework::DialogField, 7> OptoelectronicDialogFields(Dialog& d) {
  using namespace framework;
  return {{
      TypeField(kOptStyle, d.m_nStyle, kLibrary),
      ByteField(IDC_OPT_CHARACTERS, kOptCharacters, d.m_nCharacters, kLibrary),
      ListField(IDC_OPT_LOGIC, kOptLogic, d.m_nLogic, kLibrary),
      ListField(IDC_OPT_QUALITY, kOptQuality, d.m_nQuality, kLibrary),
      FloatField(IDC_JUNCTION_DELTA_TJC, kOptDeltaTjc, d.m_fDeltaTjc, kOperating),
      FloatField(IDC_JUNCTION_THETA, kOptTheta, d.m_fTheta, kLibrary),
      FloatField(IDC_JUNCTION_POWER, kOptPower, d.m_fPower, kLibrary),
  }};
}

// The parts-list pairs of device codes OD (SubType 1), OE (2), OI (3) and OP (4).
std::int16_t ImportItemOptoelectronic(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                      ImportTemperature temp);

}  // namespace zenpr20
