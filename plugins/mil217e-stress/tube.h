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
#include "plugins/mil217f-stress/tube.h"

namespace zenpr06 {

// The block's offsets are ZENPR20's.
using zenpr20::kTubeType, zenpr20::kTubeFrequencyUnit, zenpr20::kTubePowerUnit, zenpr20::kTubeFrequency,
    zenpr20::kTubeYears, zenpr20::kTubeUtilization, zenpr20::kTubePower;
using zenpr20::kTubeLambdaP, zenpr20::kTubeLambdaB, zenpr20::kTubePiE, zenpr20::kTubePiL, zenpr20::kTubePiU,
    zenpr20::kTubePiC, zenpr20::kTubeFactorBytes;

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

// ZENPR20's dialog on this template's years field; a library part brings all seven fields, as
// an entered block does.
class CTubeDlg : public zenpr20::CTubeDlg {
 public:
  CTubeDlg(UINT templateId, CWnd* parentWindow)
      : zenpr20::CTubeDlg(templateId, parentWindow, IDC_TUBE_YEARS, framework::kLibrary) {}
};

}  // namespace zenpr06
