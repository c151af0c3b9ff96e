// Memory microcircuits (family 1): parameter block and field table, the model
// lambda_p = (C1 piT + C2 piE + lambda_cyc) piL piQ with the EEPROM programming-cycle term,
// the check, the view columns and the edit dialog CIcMemoryDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: ROM, PROM, UVEPROM, EEPROM, EAPROM, DRAM, SRAM)
//    2    1   Technology (list: 1..14 bipolar, 15..18 MOS)
//    3    1   Package (list 1..9)
//    4    1   Quality (list: S, B, B-1, custom screening, commercial)
//    5   12   screens 1, 2, 3B, 3C, 4..11 (lists: No, Yes)
//   17    1   error correction code of an EEPROM (list: none, Hamming, two-needs-one)
//   18    1   declared byte; the check writes 0 into the resolved block
//   19    1   EEPROM cell technology (list: FLOTOX, textured poly)
//   20    2   active pins Np (unsigned 16-bit)
//   22    4   memory size B, bits (unsigned 32-bit)
//   26    4   programming cycles Nc of an EEPROM (unsigned 32-bit)
//   30    4   years in production (float)
//   34    4   theta, C/W (float)
//   38    4   power dissipation P, W (float)
//   42    4   junction temperature rise Delta Tjc, C (float)
//   46    1   memory-size range (list 1..4), used when B is not applicable
//   47   11   declared bytes, unused
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 8 lambda_cyc, 12 piE, 16 piT, 24 piECC, 28 C1, 32 C2, 36 piL, 44 piQ,
//   48 theta from the substrate; bytes 4, 20 and 40 are not written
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

constexpr std::size_t kIcmType = 1;
constexpr std::size_t kIcmTechnology = 2;
constexpr std::size_t kIcmPackage = 3;
constexpr std::size_t kIcmQuality = 4;
constexpr std::size_t kIcmScreens = 5;
constexpr std::size_t kIcmEcc = 17;
constexpr std::size_t kIcmDeclared = 18;
constexpr std::size_t kIcmCellTechnology = 19;
constexpr std::size_t kIcmPins = 20;
constexpr std::size_t kIcmBits = 22;
constexpr std::size_t kIcmCycles = 26;
constexpr std::size_t kIcmYears = 30;
constexpr std::size_t kIcmTheta = 34;
constexpr std::size_t kIcmPower = 38;
constexpr std::size_t kIcmDeltaTjc = 42;
constexpr std::size_t kIcmSizeRange = 46;

constexpr std::size_t kIcmLambdaP = 0;
constexpr std::size_t kIcmLambdaCyc = 8;
constexpr std::size_t kIcmPiE = 12;
constexpr std::size_t kIcmPiT = 16;
constexpr std::size_t kIcmPiECC = 24;
constexpr std::size_t kIcmC1 = 28;
constexpr std::size_t kIcmC2 = 32;
constexpr std::size_t kIcmPiL = 36;
constexpr std::size_t kIcmPiQ = 44;
constexpr std::size_t kIcmSubstrateTheta = 48;

// Template 110's Types, and the view's texts of them.
inline constexpr const char* kIcMemoryTypeItems[] = {"---", "ROM", "PROM", "UVEPROM", "EEPROM", "EAPROM", "DRAM",
                                                     "SRAM"};
inline constexpr const char* kIcMemoryTypeTexts[] = {"ROM    ", "PROM   ", "UVEPROM", "EEPROM ", "EAPROM ", "DRAM   ",
                                                     "SRAM   "};

// The view's texts of the memory size ranges.
inline constexpr const char* kIcMemorySizeRangeTexts[] = {"   up to 16K ", " >16K to 64K ", " >64K to 256K",
                                                          ">256K to 1M  "};

extern const framework::FieldTable kIcMemoryFields;
extern const framework::FamilyWorkers kIcMemoryWorkers;

std::int16_t CalcItemIcMemory(std::uint8_t* item, char** msg);
std::int16_t CheckItemIcMemory(char** msg, std::uint8_t* item);
std::int16_t GetFieldIcMemory(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 110, whose controls are the item header's, these,
// the junction group's, the quality group's, the screens' and the surface-mount tail's. The
// Type combo box is the framework's IDC_TYPE.
constexpr UINT kIcMemoryTemplate = 110;
constexpr int IDC_ICM_TECHNOLOGY = 1002;
constexpr int IDC_ICM_PACKAGE = 1005;
constexpr int IDC_ICM_BITS = 1008;
constexpr int IDC_ICM_PINS = 1010;
constexpr int IDC_ICM_YEARS = 1026;
constexpr int IDC_ICM_SIZE_RANGE = 1050;
constexpr int IDC_ICM_ECC = 1181;
constexpr int IDC_ICM_CELL_TECHNOLOGY = 1183;
constexpr int IDC_ICM_CYCLES = 1186;
extern const DialogItem kIcMemoryControls[21];

class CIcMemoryDlg : public CMicrocircuitDlg {
 public:
  // A library part (libraryOnly) brings Type, technology, package, quality, error correction,
  // cell technology, pins, bits, years, theta and P; the range, the screens, Delta Tjc, the
  // cycles and the surface-mount tail stay.
  CIcMemoryDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nTechnology = 0;
  std::uint32_t m_nBits = 0;
  std::uint8_t m_nSizeRange = 0;
  std::uint8_t m_nPackage = 0;
  std::uint16_t m_nPins = 0;
  float m_fYears = 0.0f;
  std::uint8_t m_nCellTechnology = 0;
  std::uint32_t m_nCycles = 0;
  std::uint8_t m_nEcc = 0;
};

// The parts-list pairs of device codes EE (SubType 1) and MM (2).
std::int16_t ImportItemIcMemory(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                ImportTemperature temp);

}  // namespace zenpr20
