// Digital microcircuits (family 3) by MIL-HDBK-217E Notice 1: logic, gate arrays, shift
// registers, PLA and PAL, microprocessors, by the microcircuit model; the check, the view
// columns and the edit dialog CIcDigitalDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: Logic, CGA, SH.R, PLA, PAL, mPROC)
//    2    1   Technology (list of 24)
//    3    1   Package (list of 10)
//    4    1   Quality (list: S, S-1, B, B-1, B-2, D, D-1)
//    5    1   declared; the check writes 0 into the resolved block
//    6    2   learning factor piL (unsigned)
//    8    2   number of pins (unsigned)
//   10    2   number of bits of a microprocessor (unsigned; 0xFFFF not given)
//   12    4   number of gates (unsigned; 0xFFFFFFFF not given)
//   16    4   Vcc recommended, V (float; the dialog's "Vdd:")
//   20    4   Vcc actual, V (float)
//   24    4   theta, C/W (float)
//   28    4   P, W (float)
//   32    4   Delta Tjc, C (float)
//   36    1   gates range (list of 6), when the number of gates is not given
//   37    1   bits range (list of 3), when the number of bits is not given
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first:
//    0 lambda_p, 8 piE, 12 piT, 16 piV, 20 C1, 24 C2, 28 piL, 32 a factor held at 1, 36 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217e-stress/ic_memory.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

constexpr std::size_t kIceType = 1;
constexpr std::size_t kIceTechnology = 2;
constexpr std::size_t kIcePackage = 3;
constexpr std::size_t kIceQuality = 4;
constexpr std::size_t kIceDeclared = 5;
constexpr std::size_t kIceLearning = 6;
constexpr std::size_t kIcePins = 8;
constexpr std::size_t kIceBits = 10;
constexpr std::size_t kIceGates = 12;
constexpr std::size_t kIceVccRecommended = 16;
constexpr std::size_t kIceVccActual = 20;
constexpr std::size_t kIceTheta = 24;
constexpr std::size_t kIcePower = 28;
constexpr std::size_t kIceDeltaTjc = 32;
constexpr std::size_t kIceGateRange = 36;
constexpr std::size_t kIceBitRange = 37;

constexpr std::size_t kIceLambdaP = 0;
constexpr std::size_t kIcePiE = 8;
constexpr std::size_t kIcePiT = 12;
constexpr std::size_t kIcePiV = 16;
constexpr std::size_t kIceC1 = 20;
constexpr std::size_t kIceC2 = 24;
constexpr std::size_t kIcePiL = 28;
constexpr std::size_t kIceUnity = 32;
constexpr std::size_t kIcePiQ = 36;
constexpr std::size_t kIceFactorBytes = 40;

extern const framework::FamilyWorkers kIcDigitalWorkers;

// The dialog's template and its parameter controls (Type is the framework's IDC_TYPE).
constexpr UINT kIcDigitalTemplate = 108;
constexpr int IDC_ICE_TECHNOLOGY = 1002;
constexpr int IDC_ICE_PACKAGE = 1005;
constexpr int IDC_ICE_QUALITY = 1007;
constexpr int IDC_ICE_BITS = 1008;
constexpr int IDC_ICE_PINS = 1010;
constexpr int IDC_ICE_THETA = 1023;
constexpr int IDC_ICE_POWER = 1024;
constexpr int IDC_ICE_DELTA_TJC = 1025;
constexpr int IDC_ICE_GATES = 1047;
constexpr int IDC_ICE_GATE_RANGE = 1048;
constexpr int IDC_ICE_BIT_RANGE = 1050;
constexpr int IDC_ICE_VCC_RECOMMENDED = 1172;
constexpr int IDC_ICE_VCC_ACTUAL = 1173;
constexpr int IDC_ICE_LEARNING = 1174;
extern const DialogItem kIcDigitalControls[14];

class CIcDigitalDlg : public CIcTailDlg {
 public:
  // A library part (libraryOnly) brings Type, technology, package, quality, pins, bits, gates,
  // theta, P and Vcc recommended; the learning factor, Vcc actual, Delta Tjc and the ranges stay.
  CIcDigitalDlg(UINT templateId, CWnd* parentWindow);

  std::uint16_t m_nBits = 0;
  std::uint32_t m_nGates = 0;
  std::uint8_t m_nGateRange = 0;
  std::uint8_t m_nBitRange = 0;
};

std::int16_t CalcItemIcDigital(std::uint8_t* item, char** msg);
std::int16_t CheckItemIcDigital(char** msg, std::uint8_t* item);
extern const zenpr20::FamilyView kIcDigitalView;
inline constexpr auto& GetViewFieldsIcDigital = zenpr20::ViewColumns<kIcDigitalView>::Fields;
inline constexpr auto& GetFieldLengthIcDigital = zenpr20::ViewColumns<kIcDigitalView>::Length;
inline constexpr auto& GetFieldTitleIcDigital = zenpr20::ViewColumns<kIcDigitalView>::Title;
std::int16_t GetFieldIcDigital(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
