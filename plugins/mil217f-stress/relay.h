// Relays (family 9): mechanical relays of 37 kinds with
// lambda_p = lambda_b x piL x piE x piQ x piF x piCYC x piC, and the solid-state and
// time-delay kinds with lambda_p = lambda_b x piE x piQ; parameter block and field table, the
// check, the view columns and the edit dialog CRelayDlg. A relay may have children; its model
// leaves the children's multiplier and addend as CALC_ITEM presets them.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type, application and construction (list 1..40; 38..40 solid state)
//    2    1   Load type (list: resistive, inductive, lamp)
//    3    1   Contact form (list 1..9)
//    4    1   Temperature rating (list: 85 C, 125 C)
//    5    1   Quality (list: R, P, X, U, M, L, NON_ER, MIL-SPEC, Commercial)
//    6    4   cycles per hour (float)
//   10    4   operating current (float)
//   14    4   rated current (float)
//   18    4   float without control
//   22    4   CSR, contact stress ratio; the check derives it (float)
//
// Factor block (+184 of the working copy, shown from +248), floats; 32..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piL, 12 piE, 16 piQ, 20 piF, 24 piCYC, 28 piC
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kRlyType = 1;
constexpr std::size_t kRlyLoadType = 2;
constexpr std::size_t kRlyContactForm = 3;
constexpr std::size_t kRlyTempRating = 4;
constexpr std::size_t kRlyQuality = 5;
constexpr std::size_t kRlyCycles = 6;
constexpr std::size_t kRlyOperating = 10;
constexpr std::size_t kRlyRated = 14;
constexpr std::size_t kRlyCsr = 22;

constexpr std::size_t kRlyLambdaP = 0;
constexpr std::size_t kRlyLambdaB = 4;
constexpr std::size_t kRlyPiL = 8;
constexpr std::size_t kRlyPiE = 12;
constexpr std::size_t kRlyPiQ = 16;
constexpr std::size_t kRlyPiF = 20;
constexpr std::size_t kRlyPiCyc = 24;
constexpr std::size_t kRlyPiC = 28;
constexpr std::size_t kRlyFactorBytes = 32;

// The view's texts of the load types and of the solid-state and time-delay Types.
inline constexpr const char* kRelayLoadTypeViewTexts[] = {"RESISTIVE", "INDUCTIVE", "LAMP"};
inline constexpr const char* kRelaySolidStateViewTexts[] = {"SOLID_STATE", "HYBRID_TDR", "SOLID_STATE_TDR"};

extern const framework::FieldTable kRelayFields;
extern const framework::FamilyWorkers kRelayWorkers;

std::int16_t CalcItemRelay(std::uint8_t* item, char** msg);
std::int16_t CheckItemRelay(char** msg, std::uint8_t* item);
extern const FamilyView kRelayView;
inline constexpr auto& GetViewFieldsRelay = ViewColumns<kRelayView>::Fields;
inline constexpr auto& GetFieldLengthRelay = ViewColumns<kRelayView>::Length;
inline constexpr auto& GetFieldTitleRelay = ViewColumns<kRelayView>::Title;
std::int16_t GetFieldRelay(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: template 116, the item header's controls, these, and the "Stress" group of the
// switches. The Type combo box is the framework's IDC_TYPE; contact form and load type keep
// the switches' ids.
constexpr UINT kRelayTemplate = 116;
constexpr int IDC_RLY_QUALITY = 1007;
constexpr int IDC_RLY_TEMP_RATING = 1009;
constexpr int IDC_RLY_CYCLES = 1185;
extern const DialogItem kRelayControls[13];
// Template 116's Type and temperature-rating lists, which ZENPR06's template shares.
inline constexpr const char* kRelayTypeItems[] = {
    "---",
    "DRY ARMATURE",
    "DRY REED",
    "DRY MERCURY WETTED",
    "DRY MAGNETIC LATCHING",
    "DRY BALANCED ARMATURE",
    "DRY SOLENOID",
    "GENERAL PURPOSE ARMATURE",
    "GENERAL PURPOSE BALANCED ARMATURE",
    "GENERAL PURPOSE SOLENOID",
    "SENSITIVE ARMATURE",
    "SENSITIVE MERCURY WETTED",
    "SENSITIVE MAGNETIC LATCHING",
    "SENSITIVE METER MOVEMENT",
    "SENSITIVE BALANCED ARMATURE",
    "POLARIZED ARMATURE",
    "POLARIZED METER MOVEMENT",
    "VIBRATING DRY REED",
    "VIBRATING MERCURY WETTED",
    "HIGH SPEED ARMATURE",
    "HIGH DRY REED",
    "THERMAL TIME DELAY BIMETAL",
    "ELECTRONIC TIME DELAY",
    "LATCHING MAGNETIC REED",
    "LATCHING MERCURY WETTED",
    "LATCHING BALANCED ARMATURE",
    "HIGH VOLTAGE VACUUM (GLASS)",
    "HIGH VOLTAGE VACUUM (CERAMIC)",
    "MEDIUM POWER ARMATURE",
    "MEDIUM POWER MERCURY WETTED",
    "MEDIUM POWER MAGNETIC LATCHING",
    "MEDIUM POWER MECHANICAL LATCH",
    "MEDIUM POWER BALANCED ARMATURE",
    "MEDIUM POWER SOLENOID",
    "CONTACTOR ARMATURE",
    "CONTACTOR MECHANICAL LATCHING",
    "CONTACTOR BALANCED ARMATURE",
    "CONTACTOR SOLENOID",
    "SOLID STATE RELAY",
    "HYBRID TDR",
    "SOLID STATE TDR",
};
inline constexpr const char* kRelayTempRatingItems[] = {"---", "85\260C", "125\260C"};

class CRelayDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings Type, Contact form, Temperature rating, Quality and the
  // rated current; the load type, the cycles, the operating current and the CSR stay.
  CRelayDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nContactForm = 0;
  std::uint8_t m_nLoadType = 0;
  std::uint8_t m_nTempRating = 0;
  std::uint8_t m_nQuality = 0;
  float m_fCycles = 0.0f;
  float m_fOperating = 0.0f;
  float m_fRated = 0.0f;
  float m_fCsr = 0.0f;
};

// The parts-list pairs of device codes RL (SubType 1), SS (2) and TD (3).
std::int16_t ImportItemRelay(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                             ImportTemperature temp);

}  // namespace zenpr20
