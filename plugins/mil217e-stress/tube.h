// Electronic tubes (family 30) by MIL-HDBK-217E Notice 1: 70 kinds, most with a base rate
// from the table and lambda_p = lambda_b x piE x piL, magnetrons, the generic klystrons,
// traveling wave tubes and transmitting triodes, tetrodes and pentodes with lambda_b from
// frequency and power; the check of units and ranges, the view columns and the edit dialog
// CTubeDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list 1..70)
//    2    1   frequency unit (list: MHz, GHz)
//    3    1   power unit (list: W, KW, MW)
//    4    4   frequency, in its unit (float)
//    8    4   years in production (float)
//   12    4   utilization, radiate hours / filament hours (float)
//   16    4   average or peak output power, in its unit (float)
//   20    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first; 24..63
// left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piL, 16 piU (magnetrons), 20 piC (pulsed magnetrons)
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"

namespace zenpr06 {

constexpr std::size_t kTubeType = 1;
constexpr std::size_t kTubeFrequencyUnit = 2;
constexpr std::size_t kTubePowerUnit = 3;
constexpr std::size_t kTubeFrequency = 4;
constexpr std::size_t kTubeYears = 8;
constexpr std::size_t kTubeUtilization = 12;
constexpr std::size_t kTubePower = 16;

constexpr std::size_t kTubeLambdaP = 0;
constexpr std::size_t kTubeLambdaB = 4;
constexpr std::size_t kTubePiE = 8;
constexpr std::size_t kTubePiL = 12;
constexpr std::size_t kTubePiU = 16;
constexpr std::size_t kTubePiC = 20;
constexpr std::size_t kTubeFactorBytes = 24;

constexpr std::size_t kTubeTypes = 70;

extern const framework::FamilyWorkers kTubeWorkers;

std::int16_t CalcItemTube(std::uint8_t* item, char** msg);
std::int16_t CheckItemTube(char** msg, std::uint8_t* item);
std::int16_t GetFieldTube(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog's template and its parameter controls (Type is the framework's IDC_TYPE).
constexpr UINT kTubeTemplate = 138;
constexpr int IDC_TUBE_FREQUENCY_UNIT = 1002;
constexpr int IDC_TUBE_POWER_UNIT = 1003;
constexpr int IDC_TUBE_YEARS = 1174;
constexpr int IDC_TUBE_FREQUENCY = 1212;
constexpr int IDC_TUBE_POWER = 1213;
constexpr int IDC_TUBE_UTILIZATION = 1246;
extern const DialogItem kTubeControls[12];

class CTubeDlg : public framework::CFieldListDlg {
 public:
  // A library part brings all seven fields, as an entered block does.
  CTubeDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nFrequencyUnit = 0;
  std::uint8_t m_nPowerUnit = 0;
  float m_fFrequency = 0.0f;
  float m_fPower = 0.0f;
  float m_fYears = 0.0f;
  float m_fUtilization = 0.0f;
};

}  // namespace zenpr06
