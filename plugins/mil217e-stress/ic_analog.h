// Analog microcircuits (family 2) by MIL-HDBK-217E Notice 1: linear devices and the analog
// microprocessor, by the microcircuit model times K (1.24 for microprocessors); the check, the
// view columns and the edit dialog CIcAnalogDlg.
//
// ParamBlock: the memory family's (ic_memory.h) with the number of transistors (bits, for a
// microprocessor) at byte 10 and its range at byte 34:
//    1    1   Type (list: Linear, mPROC)
//   10    4   number of transistors (signed; 0x7FFFFFFF not given)
//   34    1   transistors range (list: 1 to 100, above 100 to 300, above 300 to 1000)
//
// Factor block: the digital family's (ic_digital.h), byte 32 holding K.
#pragma once

#include <cstdint>

#include "plugins/mil217e-stress/ic_memory.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

extern const framework::FamilyWorkers kIcAnalogWorkers;

constexpr UINT kIcAnalogTemplate = 110;
constexpr int IDC_ICA_TRANSISTORS = 1175;
constexpr int IDC_ICA_TRANSISTOR_RANGE = 1176;
extern const DialogItem kIcAnalogControls[8];

class CIcAnalogDlg : public CCountedIcDlg {
 public:
  CIcAnalogDlg(UINT templateId, CWnd* parentWindow)
      : CCountedIcDlg(templateId, parentWindow, IDC_ICA_TRANSISTORS, IDC_ICA_TRANSISTOR_RANGE) {}
};

std::int16_t CalcItemIcAnalog(std::uint8_t* item, char** msg);
std::int16_t CheckItemIcAnalog(char** msg, std::uint8_t* item);
extern const zenpr20::FamilyView kIcAnalogView;
inline constexpr auto& GetViewFieldsIcAnalog = zenpr20::ViewColumns<kIcAnalogView>::Fields;
inline constexpr auto& GetFieldLengthIcAnalog = zenpr20::ViewColumns<kIcAnalogView>::Length;
inline constexpr auto& GetFieldTitleIcAnalog = zenpr20::ViewColumns<kIcAnalogView>::Title;
std::int16_t GetFieldIcAnalog(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
