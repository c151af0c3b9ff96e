// Incandescent lamps (family 28): parameter block and field table, the model lambda_p =
// lambda_b x piU x piA x piE with lambda_b from the rated voltage, the check that finds
// nothing, the view columns and the edit dialog CLampDlg. The family has no Type.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2    1   application (list: alternating current, direct current)
//    3    1   byte without control
//    4    4   rated voltage, V (float)
//    8    4   utilization: illuminated hours / equipment operating hours (float)
//   12    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 20..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piU, 12 piA, 16 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kLampApplication = 2;
constexpr std::size_t kLampRatedVoltage = 4;
constexpr std::size_t kLampUtilization = 8;

constexpr std::size_t kLampLambdaP = 0;
constexpr std::size_t kLampLambdaB = 4;
constexpr std::size_t kLampPiU = 8;
constexpr std::size_t kLampPiA = 12;
constexpr std::size_t kLampPiE = 16;
constexpr std::size_t kLampFactorBytes = 20;

extern const framework::FieldTable kLampFields;
extern const framework::FamilyWorkers kLampWorkers;

// 3 computed, 2 computed after the rated-voltage warning, 1 refused.
std::int16_t CalcItemLamp(std::uint8_t* item, char** msg);
std::int16_t CheckItemLamp(char** msg, std::uint8_t* item);
extern const FamilyView kLampView;
inline constexpr auto& GetViewFieldsLamp = ViewColumns<kLampView>::Fields;
inline constexpr auto& GetFieldLengthLamp = ViewColumns<kLampView>::Length;
inline constexpr auto& GetFieldTitleLamp = ViewColumns<kLampView>::Title;
std::int16_t GetFieldLamp(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 136, the item header's controls and these.
constexpr UINT kLampTemplate = 136;
constexpr int IDC_LAMP_APPLICATION = 1191;
constexpr int IDC_LAMP_RATED_VOLTAGE = 1245;
constexpr int IDC_LAMP_UTILIZATION = 1246;
extern const DialogItem kLampControls[7];

class CLampDlg : public framework::CFieldListDlg {
 public:
  // The three fields, from the library as well; bytes 0, 1, 3 and 12..15 stay.
  CLampDlg(UINT templateId, CWnd* parentWindow);

  float m_fRatedVoltage = 0.0f;
  std::uint8_t m_nApplication = 0;
  float m_fUtilization = 0.0f;
};

// The parts-list pairs of device code LP.
std::int16_t ImportItemLamp(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                            ImportTemperature temp);

}  // namespace zenpr20
