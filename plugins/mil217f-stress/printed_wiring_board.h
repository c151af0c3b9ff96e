// Printed wiring boards with plated through holes (family 20): parameter block and field table,
// the model lambda_p = lambda_b x [N1 x piC + N2 x (piC + 13)] x piQ x piE + lambda_SMT, the
// check that finds nothing, the view columns and the edit dialog CPrintedWiringBoardDlg. The
// family has no Type.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2    1   technology (list: printed wiring assemblies, discrete wiring)
//    3    1   quality (list: MIL-SPEC, Lower)
//    4    1   P, number of circuit planes (byte)
//    5    1   byte without control
//    6    2   N1, wave-soldered holes (unsigned 16-bit)
//    8    2   N2, hand-soldered holes (unsigned 16-bit)
//   10    4   float without control
//   14    1   equipment type (list of nine; no model reads it)
//   15    1   substrate material (list of 22; no model reads it)
//   16    4   solder joint height, mils (float; no model reads it)
//   20    4   design life cycle of the equipment, years (float; no model reads it)
//   24    8   lambda_SMT, the board's surface-mount failure rate (double, outside the field
//             table: the host supplies it in the resolved block)
//
// Factor block (+184 of the working copy, shown from +248); 28..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piQ, 12 piC, 16 piE (floats), 20 lambda_SMT (double)
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr20 {

constexpr std::size_t kPwbTechnology = 2;
constexpr std::size_t kPwbQuality = 3;
constexpr std::size_t kPwbPlanes = 4;
constexpr std::size_t kPwbWaveSoldered = 6;
constexpr std::size_t kPwbHandSoldered = 8;
constexpr std::size_t kPwbEquipmentType = 14;
constexpr std::size_t kPwbSubstrate = 15;
constexpr std::size_t kPwbSolderJointHeight = 16;
constexpr std::size_t kPwbDesignLife = 20;
constexpr std::size_t kPwbLambdaSmt = 24;

constexpr std::size_t kPwbLambdaP = 0;
constexpr std::size_t kPwbLambdaB = 4;
constexpr std::size_t kPwbPiQ = 8;
constexpr std::size_t kPwbPiC = 12;
constexpr std::size_t kPwbPiE = 16;
constexpr std::size_t kPwbFactorLambdaSmt = 20;
constexpr std::size_t kPwbFactorBytes = 28;

// The technologies as the view and the dialog list them.
inline constexpr const char* kPwbTechnologyTexts[] = {"Printed wiring assemblies",
                                                      "Discrete wiring w/Electroless Deposited PTH"};
inline constexpr const char* kPwbTechnologyItems[] = {"---", "Printed wiring assemblies",
                                                      "Discrete wiring w/Electroless Deposited PTH"};

extern const framework::FieldTable kPrintedWiringBoardFields;
extern const framework::FamilyWorkers kPrintedWiringBoardWorkers;

std::int16_t CalcItemPrintedWiringBoard(std::uint8_t* item, char** msg);
std::int16_t CheckItemPrintedWiringBoard(char** msg, std::uint8_t* item);
extern const FamilyView kPrintedWiringBoardView;
inline constexpr auto& GetViewFieldsPrintedWiringBoard = ViewColumns<kPrintedWiringBoardView>::Fields;
inline constexpr auto& GetFieldLengthPrintedWiringBoard = ViewColumns<kPrintedWiringBoardView>::Length;
inline constexpr auto& GetFieldTitlePrintedWiringBoard = ViewColumns<kPrintedWiringBoardView>::Title;
std::int16_t GetFieldPrintedWiringBoard(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 127, the item header's controls and these.
constexpr UINT kPrintedWiringBoardTemplate = 127;
constexpr int IDC_PWB_TECHNOLOGY = 1002;
constexpr int IDC_PWB_QUALITY = 1007;
constexpr int IDC_PWB_PLANES = 1236;
constexpr int IDC_PWB_WAVE = 1237;
constexpr int IDC_PWB_HAND = 1238;
constexpr int IDC_PWB_EQUIPMENT_TYPE = 1253;
constexpr int IDC_PWB_SUBSTRATE = 1254;
constexpr int IDC_PWB_SOLDER_JOINT_HEIGHT = 1255;
constexpr int IDC_PWB_DESIGN_LIFE = 1256;
extern const DialogItem kPrintedWiringBoardControls[21];

class CPrintedWiringBoardDlg : public framework::CFieldListDlg {
 public:
  // A library part brings quality, technology, planes and the hole counts; equipment type,
  // substrate, design life and solder joint height stay.
  CPrintedWiringBoardDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nTechnology = 0;
  std::uint8_t m_nPlanes = 0;
  std::uint16_t m_nHandSoldered = 0;
  std::uint16_t m_nWaveSoldered = 0;
  std::uint8_t m_nEquipmentType = 0;
  std::uint8_t m_nSubstrate = 0;
  float m_fDesignLife = 0.0f;
  float m_fSolderJointHeight = 0.0f;
};

}  // namespace zenpr20
