// Semiconductor lasers (family 26): parameter block and field table, the model
// lambda_p = lambda_b piT piQ piI piA piP piE, the check, the view columns and the edit dialog
// CSemiconductorLaserDlg, which the 217E plug-in runs on a template of its own.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: GaAs/AlGaAs, InGaAs/InGaAsP)
//    2    1   Application (list: CW, pulsed)
//    3    1   Construction (list: hermetic, nonhermetic with facet coating, without)
//    4    4   rated optical power, mW (float)
//    8    4   required optical power, mW (float)
//   12    4   duty cycle (float)
//   16    4   forward peak current, A (float)
//   20    4   junction temperature rise Delta Tjc, C (float)
//   24    4   theta, C/W (float)
//   28    4   power dissipation, W (float)
//
// Factor block (+184 of the working copy, shown from +248), floats; 36..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piA, 12 piI, 16 piP, 20 piQ, 24 piE, 28 piT,
//   32 theta from the substrate
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bytes.h"
#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/import.h"
#include "plugins/mil217f-stress/semiconductor.h"

namespace zenpr20 {

// The block offsets ZENPR06's twin shares.
namespace semiconductor_laser {

constexpr std::size_t kSldType = 1;
constexpr std::size_t kSldApplication = 2;
constexpr std::size_t kSldConstruction = 3;
constexpr std::size_t kSldRatedPower = 4;
constexpr std::size_t kSldRequiredPower = 8;
constexpr std::size_t kSldDutyCycle = 12;
constexpr std::size_t kSldCurrent = 16;
constexpr std::size_t kSldDeltaTjc = 20;
constexpr std::size_t kSldTheta = 24;
constexpr std::size_t kSldPower = 28;

constexpr std::size_t kSldLambdaP = 0;
constexpr std::size_t kSldLambdaB = 4;
constexpr std::size_t kSldPiA = 8;
constexpr std::size_t kSldPiI = 12;
constexpr std::size_t kSldPiP = 16;
constexpr std::size_t kSldPiQ = 20;
constexpr std::size_t kSldPiE = 24;
constexpr std::size_t kSldPiT = 28;

}  // namespace semiconductor_laser
using namespace semiconductor_laser;

constexpr std::size_t kSldSubstrateTheta = 32;

// What the 217E and 217F families show alike: the result view's columns, cells and order, the
// input view's order and the application and construction texts of the view.
inline constexpr ColumnDesc kSemiconductorLaserResultColumns[] = {
    {"    Lb       ", 13}, {"PI  a", 5},   {" PI  i ", 7}, {" PI  p    ", 10},
    {" PI  q ", 7},        {" PI  e ", 7}, {" PI  t ", 7},
};
inline constexpr std::int16_t kSemiconductorLaserInputOrder[] = {1, 2, 3, 6, 4, 5, 7, 8, 9, 10, 11};
inline constexpr std::int16_t kSemiconductorLaserResultOrder[] = {6, 7, 5, 2, 3, 4, 1};
// Offset, FormatRealField width and decimals, format.
inline constexpr RealColumn kSemiconductorLaserResultCells[] = {
    {kSldLambdaB, 11, 3, " %-11.11s "}, {kSldPiA, 3, 1, " %-3.3s "}, {kSldPiI, 5, 2, " %-5.5s "},
    {kSldPiP, 8, 3, " %-8.8s "},        {kSldPiQ, 5, 2, " %-5.5s "}, {kSldPiE, 5, 2, " %-5.5s "},
    {kSldPiT, 5, 2, " %-5.5s "},
};
inline constexpr const char* kSemiconductorLaserApplicationTexts[] = {"CW", "PULSED"};
inline constexpr const char* kSemiconductorLaserConstructionTexts[] = {
    "HERMETIC PACKAGE", "NONHERMETIC WITH FACET COATING", "NONHERMETIC WITHOUT FACET COATING"};

// Template 134's Types and constructions.
inline constexpr const char* kSemiconductorLaserTypeItems[] = {"---", "GaAs/AlGaAS", "InGaAs|InGaAsP"};
inline constexpr const char* kSemiconductorLaserConstructionItems[] = {"---", "HERMETIC PACKAGE",
                                                                       "NONHERMETIC WITH FACET COATING",
                                                                       "NONHERMETIC WITHOUT FACET COATING"};

extern const framework::FieldTable kSemiconductorLaserFields;
extern const framework::FamilyWorkers kSemiconductorLaserWorkers;

std::int16_t CalcItemSemiconductorLaser(std::uint8_t* item, char** msg);
std::int16_t CheckItemSemiconductorLaser(char** msg, std::uint8_t* item);
// The check's step of both methods: a resolved rated optical power of 0 appends
// " Rated optical power = 0\n"; false then.
[[nodiscard]] bool CheckRatedOpticalPower(const std::uint8_t* item, char** msg);
extern const FamilyView kSemiconductorLaserView;
inline constexpr auto& GetViewFieldsSemiconductorLaser = ViewColumns<kSemiconductorLaserView>::Fields;
inline constexpr auto& GetFieldLengthSemiconductorLaser = ViewColumns<kSemiconductorLaserView>::Length;
inline constexpr auto& GetFieldTitleSemiconductorLaser = ViewColumns<kSemiconductorLaserView>::Title;
std::int16_t GetFieldSemiconductorLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The input view's cells of both methods (e the entered block, the Technology texts each
// method's own); junction(column) writes the junction columns.
template <class Junction>
void SemiconductorLaserInputCell(char* buffer, std::int16_t column, const std::uint8_t* e,
                                 std::span<const char* const> typeTexts, Junction junction) {
  using bytes::get_f32;
  switch (column) {
    case 1: ListCell(buffer, " %-14.14s ", typeTexts, e[kSldType]); break;
    case 2: ListCell(buffer, " %-8.8s ", kSemiconductorLaserApplicationTexts, e[kSldApplication]); break;
    case 3: ListCell(buffer, " %-33.33s ", kSemiconductorLaserConstructionTexts, e[kSldConstruction]); break;
    case 4: RealCell(buffer, " %-8.8s ", 8, 3, get_f32(e, kSldRatedPower)); break;
    case 5: RealCell(buffer, " %-8.8s ", 8, 3, get_f32(e, kSldRequiredPower)); break;
    case 6: RealCell(buffer, " %-5.5s ", 5, 2, get_f32(e, kSldDutyCycle)); break;
    case 7: RealCell(buffer, " %-8.8s ", 8, 3, get_f32(e, kSldCurrent)); break;
    case 8: junction(JunctionColumn::kTheta); break;
    case 9: junction(JunctionColumn::kPower); break;
    case 10: junction(JunctionColumn::kTemperature); break;
    case 11: junction(JunctionColumn::kTj); break;
    default: break;
  }
}

// The dialog: ZENPR20 runs it on template 134, whose controls are the item header's, these
// and the junction group's. The Technology is the framework's IDC_TYPE.
constexpr UINT kSemiconductorLaserTemplate = 134;
constexpr int IDC_SLD_CONSTRUCTION = 1002;
constexpr int IDC_SLD_APPLICATION = 1191;
constexpr int IDC_SLD_RATED_POWER = 1211;
constexpr int IDC_SLD_REQUIRED_POWER = 1212;
constexpr int IDC_SLD_DUTY_CYCLE = 1244;
constexpr int IDC_SLD_CURRENT = 1245;
extern const DialogItem kSemiconductorLaserControls[17];

class CSemiconductorLaserDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings every field but Delta Tjc.
  CSemiconductorLaserDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nApplication = 0;
  float m_fDutyCycle = 0.0f;
  float m_fCurrent = 0.0f;
  float m_fRatedPower = 0.0f;
  float m_fRequiredPower = 0.0f;
  std::uint8_t m_nConstruction = 0;
  float m_fDeltaTjc = 0.0f;
  float m_fTheta = 0.0f;
  float m_fPower = 0.0f;
};

// The parts-list pairs of device code OL.
std::int16_t ImportItemSemiconductorLaser(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                          ImportTemperature temp);

}  // namespace zenpr20
