// High-frequency transistors (family 14): parameter block and field table, the model
// lambda_p = lambda_b piT piE x (piR piS piQ | piM piA piQ | piQ by style), the check, the view
// columns and the edit dialog CHfTransistorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Style (list: low-noise RF, power microwave RF, GaAs power FET, GaAs FET,
//             RF silicon MOSFET, RF silicon JFET)
//    2    1   Quality (list: JANTXV, JANTX, JAN, lower, plastic)
//    3    1   Application (list: CW, pulsed, low noise, driver)
//    4    1   Matching (list: input and output, input only, none)
//    5    1   Metallization (list: gold, aluminum)
//    6    4   average output power Po, W (float)
//   10    4   power rating Pr, W (float)
//   14    4   frequency F, GHz (float)
//   18    4   duty factor a parts list gives (float; no control); the model reads it for a
//             pulsed power microwave part whose byte 22 is unset
//   22    4   duty factor of the dialog and the input view (float)
//   26    4   applied voltage Vce, V (float)
//   30    4   rated voltage Vceo, V (float)
//   34    4   junction temperature rise Delta Tjc, C (float)
//   38    4   theta, C/W (float)
//   42    4   power dissipation P, W (float)
//   46    4   voltage stress ratio VSR (float)
//   50    8   declared bytes, unused
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats; 44..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piT, 16 piM, 20 (0.0), 24 piA, 28 piR, 32 piS, 36 piQ,
//   40 theta from the substrate
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/import.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr20 {

constexpr std::size_t kHftStyle = 1;
constexpr std::size_t kHftQuality = 2;
constexpr std::size_t kHftApplication = 3;
constexpr std::size_t kHftMatching = 4;
constexpr std::size_t kHftMetallization = 5;
constexpr std::size_t kHftPo = 6;
constexpr std::size_t kHftPr = 10;
constexpr std::size_t kHftFrequency = 14;
constexpr std::size_t kHftPulsedDuty = 18;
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
constexpr std::size_t kHftPiA = 24;
constexpr std::size_t kHftPiR = 28;
constexpr std::size_t kHftPiS = 32;
constexpr std::size_t kHftPiQ = 36;
constexpr std::size_t kHftSubstrateTheta = 40;
constexpr std::size_t kHftFactorBytes = 44;

extern const framework::FieldTable kHfTransistorFields;
extern const framework::FamilyWorkers kHfTransistorWorkers;

std::int16_t CalcItemHfTransistor(std::uint8_t* item, char** msg);
std::int16_t CheckItemHfTransistor(char** msg, std::uint8_t* item);
extern const FamilyView kHfTransistorView;
inline constexpr auto& GetViewFieldsHfTransistor = ViewColumns<kHfTransistorView>::Fields;
inline constexpr auto& GetFieldLengthHfTransistor = ViewColumns<kHfTransistorView>::Length;
inline constexpr auto& GetFieldTitleHfTransistor = ViewColumns<kHfTransistorView>::Title;
std::int16_t GetFieldHfTransistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// piM of a 0-based matching: 3 with *piM set for 0..2, else 1 with *piM untouched.
std::int16_t HfTransistorTypeParams(std::uint8_t matching, double* piM);

// The view texts of the lists of both methods, and the input view's cells of them (e the
// entered block): Style, quality, application and matching in columns 1..4; false, and
// nothing written, for any other column.
inline constexpr const char* kHfTransistorStyleTexts[] = {
    "LOW NOISE RF TRANSISTOR", "POWER MICROWAVE RF TRANSISTOR", "GaAs POWER FET", "GaAs FET", "RF SI FET MOSFET",
    "RF SI FET JFET"};
inline constexpr const char* kHfTransistorApplicationTexts[] = {"CW", "PULSED", "LOW_NOISE", "DRIVER"};
inline constexpr const char* kHfTransistorMatchingTexts[] = {"INPUT OUTPUT", "INPUT", "NO MATCHING"};
[[nodiscard]] bool HfTransistorListCell(char* buffer, std::int16_t column, const std::uint8_t* e);

// The dialog: ZENPR20 runs it on template 119, whose controls are the item header's, these,
// the junction group's and the surface-mount tail's. The Style is the framework's IDC_TYPE.
constexpr UINT kHfTransistorTemplate = 119;
constexpr int IDC_HFT_QUALITY = 1007;
constexpr int IDC_HFT_MATCHING = 1008;
constexpr int IDC_HFT_METALLIZATION = 1009;
constexpr int IDC_HFT_VCE = 1179;
constexpr int IDC_HFT_VCEO = 1180;
constexpr int IDC_HFT_APPLICATION = 1191;
constexpr int IDC_HFT_VSR = 1205;
constexpr int IDC_HFT_PR = 1211;
constexpr int IDC_HFT_FREQUENCY = 1212;
constexpr int IDC_HFT_PO = 1213;
constexpr int IDC_HFT_DUTY_FACTOR = 1214;
extern const DialogItem kHfTransistorControls[29];

class CHfTransistorDlg : public CJunctionSmtDlg {
 public:
  // A library part (libraryOnly) brings Style, quality, application, matching, metallization,
  // Vceo, theta and P; Pr, Po, F, the duty factor, Vce, Delta Tjc, VSR and the surface-mount
  // tail stay.
  CHfTransistorDlg(UINT templateId, CWnd* parentWindow);

  float m_fPr = 0.0f;
  float m_fFrequency = 0.0f;
  std::uint8_t m_nMatching = 0;
  std::uint8_t m_nMetallization = 0;
  float m_fPo = 0.0f;
  float m_fDutyFactor = 0.0f;
  std::uint8_t m_nApplication = 0;
  float m_fVsr = 0.0f;
  float m_fVce = 0.0f;
  float m_fVceo = 0.0f;
};

// The parts-list pairs of device codes CW (SubType 1), HF (2), LN (3) and PM (4).
std::int16_t ImportItemHfTransistor(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                    ImportTemperature temp);

}  // namespace zenpr20
