// Memory microcircuits (family 1) by MIL-HDBK-217E Notice 1: ROM, RAM, the PROM kinds, dynamic
// and static RAM, by the microcircuit model with C1 from the type, the technology class and the
// number of bits; the check, the view columns and the edit dialog CIcMemoryDlg.
//
// The analog family (ic_analog.h) keeps the same block with a transistor count in place of
// the bit count; what both share is here: the model's frame, the check's common steps, the
// view columns and the dialog base CCountedIcDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: ROM, RAM, PROM, UVEPROM, EPROM, EEPROM, EAPROM, DRAM, SRAM)
//    2    1   Technology (list of 24)
//    3    1   Package (list of 10)
//    4    1   Quality (list: S, S-1, B, B-1, B-2, D, D-1)
//    5    1   declared; the check writes 0 into the resolved block
//    6    2   learning factor piL (unsigned)
//    8    2   number of pins (unsigned)
//   10    4   number of bits (signed; 0x7FFFFFFF not given)
//   14    4   Vcc recommended, V (float; the dialog's "Vdd:")
//   18    4   Vcc actual, V (float)
//   22    4   theta, C/W (float)
//   26    4   P, W (float)
//   30    4   Delta Tjc, C (float)
//   34    1   bits range (list of 5), when the number of bits is not given
//
// Factor block: the digital family's (ic_digital.h); byte 32 holds the family's factor K.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217e-stress/microcircuit.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

constexpr std::size_t kIcmType = 1;
constexpr std::size_t kIcmTechnology = 2;
constexpr std::size_t kIcmPackage = 3;
constexpr std::size_t kIcmQuality = 4;
constexpr std::size_t kIcmDeclared = 5;
constexpr std::size_t kIcmLearning = 6;
constexpr std::size_t kIcmPins = 8;
constexpr std::size_t kIcmCount = 10;
constexpr std::size_t kIcmVccRecommended = 14;
constexpr std::size_t kIcmVccActual = 18;
constexpr std::size_t kIcmTheta = 22;
constexpr std::size_t kIcmPower = 26;
constexpr std::size_t kIcmDeltaTjc = 30;
constexpr std::size_t kIcmCountRange = 34;

// ---- What the memory and analog families share ----

// C1 and the factor K of a counted family from its 0-based resolved block; false with the
// message appended.
using CountedC1 = bool (*)(const std::uint8_t* block, float* c1, float* k, char** msg);

// The model of both families: junction, piQ, piE, piT, piV, C1 and K by the family, C2, piL,
// lambda_p = (piT x piV x C1 + piE x C2) x piL x K x piQ. The shown factors are cleared first.
std::int16_t CalcCountedIc(std::uint8_t* item, char** msg, CountedC1 complexity);

// The check's step for a range entered without a count: the resolved count becomes not given,
// so a count the library defaults brought cannot override the range.
void MarkCountByRange(std::uint8_t* item, std::size_t ranges);
// The check's last steps: theta or P entered without Delta Tjc clears the resolved Delta Tjc;
// byte 5 becomes 0. Gives RC_DONE.
std::int16_t FinishCountedCheck(std::uint8_t* item);

// The input view of both: the digital family's columns but for column 7, the count.
constexpr std::array<zenpr20::ColumnDesc, 13> CountedInputColumns(const char* countTitle) {
  return {{{"  Type   ", 9},
           {" Techn  ", 8},
           {" Package ", 9},
           {"  Qual  ", 8},
           {" Learn  fact. ", 7},
           {"Active pins ", 6},
           {countTitle, 15},
           {"  Vcc   recom ", 7},
           {"  Vcc   actual", 7},
           {" Theta  jc/ja ", 7},
           {" Power     dissipat.", 10},
           {" Tc/Ta ", 7},
           {"  Tj   ", 7}}};
}
extern const std::array<zenpr20::ColumnDesc, 7> kCountedResultColumns;
extern const std::array<std::int16_t, 13> kCountedInputOrder;
extern const std::array<std::int16_t, 7> kCountedResultOrder;
constexpr std::size_t kCountedGlobalColumns = 11;

// The count column's texts: a range's text (the range's format) when no count is given, else
// the count.
struct CountCell {
  std::span<const char* const> typeTexts;
  std::span<const char* const> rangeTexts;
  const char* rangeFormat;
};
std::int16_t GetFieldCountedIc(const CountCell& cell, std::uint8_t mode, std::int16_t column, char* buffer,
                               std::uint8_t* item);
// The input cells of the 217E microcircuits but Type (column 1) and the count (column 7):
// technology, package, quality, learning factor, pins, both Vcc, theta, P and the
// temperatures; any other column is left alone.
void IcInputCell(char* buffer, std::int16_t column, const std::uint8_t* item, std::uint8_t mode,
                 const MicrocircuitInputs& in);

// Controls templates 108 to 110 end with: package, pins, junction, voltages, learning factor,
// quality.
extern const DialogItem kCountedIcTailControls[20];
constexpr int IDC_ICM_TECHNOLOGY = 1002;
constexpr int IDC_ICM_PACKAGE = 1005;
constexpr int IDC_ICM_QUALITY = 1007;
constexpr int IDC_ICM_PINS = 1010;
constexpr int IDC_ICM_THETA = 1023;
constexpr int IDC_ICM_POWER = 1024;
constexpr int IDC_ICM_DELTA_TJC = 1025;
constexpr int IDC_ICM_VCC_RECOMMENDED = 1172;
constexpr int IDC_ICM_VCC_ACTUAL = 1173;
constexpr int IDC_ICM_LEARNING = 1174;

// Templates 108 to 110: Type and technology, the family's counts, then the tail of
// kCountedIcTailControls.
class CIcTailDlg : public framework::CFieldListDlg {
 public:
  std::uint8_t m_nType = 0;
  std::uint8_t m_nTechnology = 0;
  std::uint8_t m_nPackage = 0;
  std::uint8_t m_nQuality = 0;
  std::uint16_t m_nLearning = 0;
  std::uint16_t m_nPins = 0;
  float m_fVccRecommended = 0.0f;
  float m_fVccActual = 0.0f;
  float m_fTheta = 0.0f;
  float m_fPower = 0.0f;
  float m_fDeltaTjc = 0.0f;

 protected:
  CIcTailDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {}

  // After the family's own fields; a library part brings the package, pins, theta, P, Vcc
  // recommended and the quality.
  void BindIcTail(const MicrocircuitInputs& in);
};

// The dialog of a counted family; the count and its range have controls of the family's own.
class CCountedIcDlg : public CIcTailDlg {
 public:
  // A library part (libraryOnly) brings Type, technology, package, quality, pins, count, theta,
  // P and Vcc recommended; the learning factor, Vcc actual, Delta Tjc and the range stay.
  CCountedIcDlg(UINT templateId, CWnd* parentWindow, int countId, int rangeId);

  std::int32_t m_nCount = 0;
  std::uint8_t m_nCountRange = 0;
};

// ---- The memory family ----

extern const framework::FamilyWorkers kIcMemoryWorkers;

constexpr UINT kIcMemoryTemplate = 109;
constexpr int IDC_ICM_BITS = 1008;
constexpr int IDC_ICM_BIT_RANGE = 1050;
extern const DialogItem kIcMemoryControls[9];

class CIcMemoryDlg : public CCountedIcDlg {
 public:
  CIcMemoryDlg(UINT templateId, CWnd* parentWindow)
      : CCountedIcDlg(templateId, parentWindow, IDC_ICM_BITS, IDC_ICM_BIT_RANGE) {}
};

std::int16_t CalcItemIcMemory(std::uint8_t* item, char** msg);
std::int16_t CheckItemIcMemory(char** msg, std::uint8_t* item);
extern const zenpr20::FamilyView kIcMemoryView;
inline constexpr auto& GetViewFieldsIcMemory = zenpr20::ViewColumns<kIcMemoryView>::Fields;
inline constexpr auto& GetFieldLengthIcMemory = zenpr20::ViewColumns<kIcMemoryView>::Length;
inline constexpr auto& GetFieldTitleIcMemory = zenpr20::ViewColumns<kIcMemoryView>::Title;
std::int16_t GetFieldIcMemory(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
