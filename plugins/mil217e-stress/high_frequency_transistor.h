// High-frequency transistors (family 14) by MIL-HDBK-217E Notice 1: low-noise RF, power
// microwave RF, GaAs power FET, GaAs FET and silicon RF MOSFET and JFET by the model
// lambda_p = piE x piT x (lambda_b and the style's own factors), the check, the view columns
// and the edit dialog CHfTransistorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list 1..6)
//    2    1   Quality (list: JANTXV, JANTX, JAN, LOWER, PLASTIC)
//    3    1   Application (list: CW, PULSED, LOW_NOISE, DRIVER)
//    4    1   Matching (list: INPUT OUTPUT, INPUT ONLY, NO MATCHING)
//    5    1   declared byte, unused
//    6    4   P, average output power, W (float)
//   10    4   Pr, power rating, W (float)
//   14    4   F, frequency, GHz (float)
//   18    4   PW, pulse width, msec (float)
//   22    4   duty factor, % (float)
//   26    4   Vce, applied voltage, V (float)
//   30    4   Vceo, rated voltage, V (float)
//   34    4   Delta Tjc, rise over the item temperature, C (float)
//   38    4   theta, junction to case or ambient, C/W (float)
//   42    4   Pd, power dissipation, W (float)
//   46    4   VSR, Vce / Vceo; the check derives it (float)
//   50   14   not described
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first; 40..63
// left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piM, 20 piPW, 24 piA, 28 piR, 32 piS, 36 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr06 {

constexpr std::size_t kHftStyle = 1;
constexpr std::size_t kHftQuality = 2;
constexpr std::size_t kHftApplication = 3;
constexpr std::size_t kHftMatching = 4;
constexpr std::size_t kHftOutputPower = 6;
constexpr std::size_t kHftPowerRating = 10;
constexpr std::size_t kHftFrequency = 14;
constexpr std::size_t kHftPulseWidth = 18;
constexpr std::size_t kHftDutyFactor = 22;
constexpr std::size_t kHftVce = 26;
constexpr std::size_t kHftVceo = 30;
constexpr std::size_t kHftDeltaTjc = 34;
constexpr std::size_t kHftTheta = 38;
constexpr std::size_t kHftPower = 42;
constexpr std::size_t kHftVsr = 46;

constexpr std::size_t kHftLambdaP = 0;
constexpr std::size_t kHftLambdaB = 4;
constexpr std::size_t kHftPiE = 8;
constexpr std::size_t kHftPiT = 12;
constexpr std::size_t kHftPiM = 16;
constexpr std::size_t kHftPiPW = 20;
constexpr std::size_t kHftPiA = 24;
constexpr std::size_t kHftPiR = 28;
constexpr std::size_t kHftPiS = 32;
constexpr std::size_t kHftPiQ = 36;
constexpr std::size_t kHftFactorBytes = 40;

extern const framework::FamilyWorkers kHfTransistorWorkers;

// piM of a 0-based matching: 3 with *piM set for INPUT OUTPUT, INPUT ONLY and NO MATCHING,
// else 1 with *piM untouched.
std::int16_t HfTransistorMatchingFactor(std::uint8_t matching, double* piM);

// The dialog's template and its parameter controls (Style is the framework's IDC_TYPE; the
// junction group's are the semiconductor kit's).
constexpr UINT kHfTransistorTemplate = 119;
constexpr int IDC_HFT_QUALITY = 1007;
constexpr int IDC_HFT_MATCHING = 1008;
constexpr int IDC_HFT_VCE = 1179;
constexpr int IDC_HFT_VCEO = 1180;
constexpr int IDC_HFT_APPLICATION = 1191;
constexpr int IDC_HFT_VSR = 1205;
constexpr int IDC_HFT_POWER_RATING = 1211;
constexpr int IDC_HFT_FREQUENCY = 1212;
constexpr int IDC_HFT_OUTPUT_POWER = 1213;
constexpr int IDC_HFT_DUTY_FACTOR = 1214;
constexpr int IDC_HFT_PULSE_WIDTH = 1223;
extern const DialogItem kHfTransistorControls[22];
extern const DialogItem kHfTransistorStressControls[8];

class CHfTransistorDlg : public zenpr20::CJunctionDlg {
 public:
  // A library part (libraryOnly) brings the four lists, Pr, Vceo, theta and Pd; P, F, PW, the
  // duty factor, Vce, Delta Tjc and VSR stay.
  CHfTransistorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nApplication = 0;
  std::uint8_t m_nMatching = 0;
  float m_fVce = 0.0f;
  float m_fDutyFactor = 0.0f;
  float m_fFrequency = 0.0f;
  float m_fOutputPower = 0.0f;
  float m_fPowerRating = 0.0f;
  float m_fVceo = 0.0f;
  float m_fVsr = 0.0f;
  float m_fPulseWidth = 0.0f;
};

std::int16_t CalcItemHfTransistor(std::uint8_t* item, char** msg);
std::int16_t CheckItemHfTransistor(char** msg, std::uint8_t* item);
std::int16_t GetFieldHfTransistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
