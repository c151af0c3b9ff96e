// Linear microcircuits and GaAs MMIC devices (family 2): parameter block and field table, the
// model lambda_p = (C1 piT [piA] + C2 piE) piL piQ, the check, the view columns and the edit
// dialog CIcAnalogDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: linear, GaAs MMIC)
//    2    1   declared list, unused
//    3    1   Package (list 1..9)
//    4    1   Quality (list: S, B, B-1, custom screening, commercial)
//    5   12   screens 1, 2, 3B, 3C, 4..11 (lists: No, Yes)
//   17    1   application of a GaAs MMIC (list: low noise and power, driver and high power,
//             unknown)
//   18    1   declared byte; the check writes 0 into the resolved block
//   19    1   declared byte, unused
//   20    2   active pins Np (unsigned 16-bit)
//   22    4   transistors (unsigned 32-bit)
//   26    4   years in production (float)
//   30    4   theta, C/W (float)
//   34    4   power dissipation P, W (float)
//   38    4   junction temperature rise Delta Tjc, C (float)
//   42    1   transistor-count range (list 1..4), used when the transistors are not applicable
//   43   15   declared bytes, unused
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 8 piE, 12 piT, 16 C1, 20 C2, 24 piL, 28 piA, 32 piQ, 36 theta from the
//   substrate; bytes 4 and 40..63 are not written
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/import.h"
#include "plugins/mil217f-stress/microcircuit_kit.h"

namespace zenpr20 {

constexpr std::size_t kIcaType = 1;
constexpr std::size_t kIcaPackage = 3;
constexpr std::size_t kIcaQuality = 4;
constexpr std::size_t kIcaScreens = 5;
constexpr std::size_t kIcaApplication = 17;
constexpr std::size_t kIcaDeclared = 18;
constexpr std::size_t kIcaPins = 20;
constexpr std::size_t kIcaTransistors = 22;
constexpr std::size_t kIcaYears = 26;
constexpr std::size_t kIcaTheta = 30;
constexpr std::size_t kIcaPower = 34;
constexpr std::size_t kIcaDeltaTjc = 38;
constexpr std::size_t kIcaRange = 42;

constexpr std::size_t kIcaLambdaP = 0;
constexpr std::size_t kIcaPiE = 8;
constexpr std::size_t kIcaPiT = 12;
constexpr std::size_t kIcaC1 = 16;
constexpr std::size_t kIcaC2 = 20;
constexpr std::size_t kIcaPiL = 24;
constexpr std::size_t kIcaPiA = 28;
constexpr std::size_t kIcaPiQ = 32;
constexpr std::size_t kIcaSubstrateTheta = 36;

// Template 111's Types and element ranges, and the view's texts of the ranges.
inline constexpr const char* kIcAnalogTypeItems[] = {"---", "Linear", "GaAs MMIC"};
inline constexpr const char* kIcAnalogRangeItems[] = {"---", "        1 to 100", "  >100 to 300", "  >300 to 1000  ",
                                                      ">1000 to 10,000"};
inline constexpr const char* kIcAnalogRangeTexts[] = {"    1 to 100", " >100 to 300", " >300 to 1000",
                                                      ">1000 to 10,000"};

extern const framework::FieldTable kIcAnalogFields;
extern const framework::FamilyWorkers kIcAnalogWorkers;

std::int16_t CalcItemIcAnalog(std::uint8_t* item, char** msg);
std::int16_t CheckItemIcAnalog(char** msg, std::uint8_t* item);
std::int16_t GetFieldIcAnalog(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 111, whose controls are the item header's, these,
// the junction group's, the quality group's, the screens' and the surface-mount tail's. The
// Type combo box is the framework's IDC_TYPE.
constexpr UINT kIcAnalogTemplate = 111;
constexpr int IDC_ICA_PACKAGE = 1005;
constexpr int IDC_ICA_PINS = 1010;
constexpr int IDC_ICA_YEARS = 1026;
constexpr int IDC_ICA_TRANSISTORS = 1188;
constexpr int IDC_ICA_RANGE = 1190;
constexpr int IDC_ICA_APPLICATION = 1191;
extern const DialogItem kIcAnalogControls[16];

class CIcAnalogDlg : public CMicrocircuitDlg {
 public:
  // A library part (libraryOnly) brings Type, package, quality, application, pins,
  // transistors, years, theta and P; the range, the screens, Delta Tjc and the surface-mount
  // tail stay.
  CIcAnalogDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint32_t m_nTransistors = 0;
  std::uint8_t m_nRange = 0;
  std::uint8_t m_nApplication = 0;
  float m_fYears = 0.0f;
  std::uint8_t m_nPackage = 0;
  std::uint16_t m_nPins = 0;
};

// The parts-list pairs of device codes GM (SubType 1) and LI (2).
std::int16_t ImportItemIcAnalog(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                ImportTemperature temp);

}  // namespace zenpr20
