// Switches (family 8) by MIL-HDBK-217E Notice 1: lambda_p = lambda_b x piE x piCYC x piL (x piC
// for pushbutton and toggle switches), lambda_b growing with the active contacts of the
// sensitive, rotary and thumbwheel kinds; the contact-stress check, the view columns and the
// edit dialog CSwitchDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type of switch (list of 9)
//    2    1   Load type (list: Resistive, Inductive, Lamp)
//    3    1   Contact form (list of 9: SPST .. 6PDT)
//    4    1   Quality (list: MIL-SPEC, ER, LOWER)
//    5    1   active contacts n (byte)
//    6    4   operating current (float)
//   10    4   rated current (float)
//   14    4   cycles per hour (float)
//   18    4   declared float, unused
//   22    4   CSR, contact stress ratio (float; the check derives it into the resolved block)
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first:
//    0 lambda_p, 4 lambda_b, 8 lambda_b1 (0.1, or the rotary switches'), 12 and 16 lambda_b2 of
//    the sensitive switches > and < 0.002 inch, 20 and 24 lambda_b2 of the rotary RF ceramic
//    and medium power switches, 28 and 32 lambda_b1 and lambda_b2 of the thumbwheel switches,
//    36 piE, 40 piCYC, 44 piC (0 but for pushbutton and toggle switches), 48 piL
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

constexpr std::size_t kSwType = 1;
constexpr std::size_t kSwLoadType = 2;
constexpr std::size_t kSwContactForm = 3;
constexpr std::size_t kSwQuality = 4;
constexpr std::size_t kSwContacts = 5;
constexpr std::size_t kSwOperating = 6;
constexpr std::size_t kSwRated = 10;
constexpr std::size_t kSwCycles = 14;
constexpr std::size_t kSwCsr = 22;

constexpr std::size_t kSwLambdaP = 0;
constexpr std::size_t kSwLambdaB = 4;
constexpr std::size_t kSwLambdaB1 = 8;
constexpr std::size_t kSwSensitiveWideB2 = 12;
constexpr std::size_t kSwSensitiveNarrowB2 = 16;
constexpr std::size_t kSwRotaryCeramicB2 = 20;
constexpr std::size_t kSwRotaryPowerB2 = 24;
constexpr std::size_t kSwThumbwheelB1 = 28;
constexpr std::size_t kSwThumbwheelB2 = 32;
constexpr std::size_t kSwPiE = 36;
constexpr std::size_t kSwPiCyc = 40;
constexpr std::size_t kSwPiC = 44;
constexpr std::size_t kSwPiL = 48;
constexpr std::size_t kSwFactorBytes = 52;

extern const framework::FamilyWorkers kSwitchWorkers;

constexpr UINT kSwitchTemplate = 115;
constexpr int IDC_SW_CONTACT_FORM = 1004;
constexpr int IDC_SW_LOAD_TYPE = 1006;
constexpr int IDC_SW_QUALITY = 1007;
constexpr int IDC_SW_OPERATING = 1179;
constexpr int IDC_SW_RATED = 1180;
constexpr int IDC_SW_CYCLES = 1185;
constexpr int IDC_SW_CONTACTS = 1206;
constexpr int IDC_SW_CSR = 1207;
extern const DialogItem kSwitchControls[21];

class CSwitchDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings Type, contact form, quality, active contacts and the
  // rated current; the load type, cycles, operating current and CSR stay.
  CSwitchDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nContactForm = 0;
  std::uint8_t m_nLoadType = 0;
  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nType = 0;
  float m_fCycles = 0.0f;
  float m_fOperating = 0.0f;
  float m_fCsr = 0.0f;
  std::uint8_t m_nContacts = 0;
  float m_fRated = 0.0f;
};

// piL of the switches and relays: 2.718^((s / divisor)^2) with the divisor of a 0-based load
// type (Resistive 0.8, Inductive 0.4, Lamp 0.2), the load type checked by the caller.
[[nodiscard]] float ContactLoadFactor(float s, std::uint8_t load);

std::int16_t CalcItemSwitch(std::uint8_t* item, char** msg);
std::int16_t CheckItemSwitch(char** msg, std::uint8_t* item);
extern const zenpr20::FamilyView kSwitchView;
inline constexpr auto& GetViewFieldsSwitch = zenpr20::ViewColumns<kSwitchView>::Fields;
inline constexpr auto& GetFieldLengthSwitch = zenpr20::ViewColumns<kSwitchView>::Length;
inline constexpr auto& GetFieldTitleSwitch = zenpr20::ViewColumns<kSwitchView>::Title;
std::int16_t GetFieldSwitch(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
