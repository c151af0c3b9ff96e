// Switches (family 8): parameter block and field table, the model
// lambda_p = lambda_b x piE x piQ x piC x piL with its load-dependent stress limit, the check
// that derives the contact stress ratio, the view columns and the edit dialog CSwitchDlg.
// The contact-stress pieces (load types, contact forms, piL, the ratio's check and the
// "Stress" group of the template) serve the relays as well.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type of switch (list 1..14)
//    2    1   Load type (list: resistive, inductive, lamp)
//    3    1   Contact form (list 1..9)
//    4    1   Quality (list: MIL-SPEC, lower)
//    5    1   byte without control
//    6    4   operating current (float)
//   10    4   rated current (float)
//   14    4   float without control
//   18    4   CSR, contact stress ratio; the check derives it (float)
//
// Factor block (+184 of the working copy, shown from +248), floats; 24..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piQ, 16 piC, 20 piL
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kSwType = 1;
constexpr std::size_t kSwLoadType = 2;
constexpr std::size_t kSwContactForm = 3;
constexpr std::size_t kSwQuality = 4;
constexpr std::size_t kSwOperating = 6;
constexpr std::size_t kSwRated = 10;
constexpr std::size_t kSwCsr = 18;

constexpr std::size_t kSwLambdaP = 0;
constexpr std::size_t kSwLambdaB = 4;
constexpr std::size_t kSwPiE = 8;
constexpr std::size_t kSwPiQ = 12;
constexpr std::size_t kSwPiC = 16;
constexpr std::size_t kSwPiL = 20;
constexpr std::size_t kSwFactorBytes = 24;

// Template 115's Types, byte for byte.
inline constexpr const char* kSwitchTypeItems[] = {"---", "Centrifugal", "Dual-In-line Package", "Limit",
                                                   "Liquid Level", "Microwave (Wavequide)", "Pressure", "Pushbutton",
                                                   "Reed", "Rocker", "Rotary", "Sensitive", "Thermal", "Thumbwheel",
                                                   "Toggle"};

extern const framework::FieldTable kSwitchFields;
extern const framework::FamilyWorkers kSwitchWorkers;

std::int16_t CalcItemSwitch(std::uint8_t* item, char** msg);
std::int16_t CheckItemSwitch(char** msg, std::uint8_t* item);
extern const FamilyView kSwitchView;
inline constexpr auto& GetViewFieldsSwitch = ViewColumns<kSwitchView>::Fields;
inline constexpr auto& GetFieldLengthSwitch = ViewColumns<kSwitchView>::Length;
inline constexpr auto& GetFieldTitleSwitch = ViewColumns<kSwitchView>::Title;
std::int16_t GetFieldSwitch(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// ---- Contact stress, shared with the relays ----

enum LoadType : std::uint8_t { kResistiveLoad, kInductiveLoad, kLampLoad, kLoadTypes };
constexpr std::size_t kContactForms = 9;
inline constexpr const char* kLoadTypeItems[] = {"---", "Resistive", "Inductive", "Lamp"};
inline constexpr const char* kContactFormItems[] = {"---",  "SPST", "DPST", "SPDT", "3PST",
                                                    "4PST", "DPDT", "3PDT", "4PDT", "6PDT"};

// piL = exp((s / divisor)^2) with the divisor of a 0-based load type.
[[nodiscard]] float LoadStressFactor(float s, std::uint8_t loadType);

// The check's contact stress: an entered ratio that is not defined is derived from the entered
// currents into the resolved block (" Rated current = 0\n" for a rated current of 0); a
// defined resolved ratio above 1 gives " Contact current stress > 1.0\n". RC_DONE or
// RC_MESSAGES.
std::int16_t CheckContactStress(char** msg, std::uint8_t* item, std::size_t operating, std::size_t rated,
                                std::size_t csr);

// The group "Stress": operating current over rated current, drawn as a fraction, and the ratio.
constexpr int IDC_I_OPER = 1179;
constexpr int IDC_I_RATE = 1180;
constexpr int IDC_CSR = 1207;
extern const DialogItem kStressControls[8];

// ---- The dialog ----

// Template 115: the item header's controls, these, and the "Stress" group. The Type combo box
// is the framework's IDC_TYPE.
constexpr UINT kSwitchTemplate = 115;
constexpr int IDC_CONTACT_FORM = 1004;
constexpr int IDC_LOAD_TYPE = 1006;
constexpr int IDC_SW_QUALITY = 1007;
extern const DialogItem kSwitchControls[8];

class CSwitchDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings Type, Contact form, Quality and the rated current; the
  // load type, the operating current and the CSR stay.
  CSwitchDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nContactForm = 0;
  std::uint8_t m_nLoadType = 0;
  std::uint8_t m_nQuality = 0;
  float m_fOperating = 0.0f;
  float m_fRated = 0.0f;
  float m_fCsr = 0.0f;
};

// ---- Parts-list import ----

// The contact forms (CTCT; the value's first four characters count) and the load types
// (LOAD; exact words) of an import line, shared with the relays.
extern const std::span<const ImportWord> kImportContactFormWords;
extern const std::span<const ImportWord> kImportLoadWords;

// The parts-list pairs of device code SW.
std::int16_t ImportItemSwitch(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                              ImportTemperature temp);

}  // namespace zenpr20
