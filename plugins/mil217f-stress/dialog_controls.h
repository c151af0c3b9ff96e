// What the 217F family dialogs share in their templates and exchanges: the surface-mount
// tail's controls, the twelve screening lists of a custom-screened quality, the junction-
// temperature group, and the microcircuits' package list and quality group.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/mfc/afxwin.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/field_list_dlg.h"

namespace zenpr20 {

// Labels and group titles: controls the dialogs never address.
constexpr int IDC_STATIC = -1;

// The surface-mount tail: lead configuration and distance (mils).
inline constexpr const char* kLeadConfigurationItems[] = {"---", "No SMT", "Leadless", "J or C Lead", "Gull Wind"};
inline constexpr DialogItem kSmtTailControls[] = {
    DlgText(IDC_STATIC, "Lead Configuration:"),
    DlgCombo(framework::IDC_LEAD_CONFIGURATION, kLeadConfigurationItems),
    DlgText(IDC_STATIC, "Distance:"),
    DlgEdit(framework::IDC_DISTANCE),
    DlgText(IDC_STATIC, "(mils)"),
};

// The surface-mount tail's fields: operating values, which a library part leaves.
std::array<framework::DialogField, 2> SmtTailFields(std::uint8_t& leadConfiguration, float& distance);

// Screens 1, 2, 3B, 3C, 4..11, in the order their bytes stand in the block; in rows of four
// in the group "Quality".
constexpr std::size_t kScreenCount = 12;
inline constexpr std::array<int, kScreenCount> kScreenIds = {1062, 1063, 1064, 1065, 1066, 1067,
                                                             1068, 1069, 1070, 1071, 1074, 1073};
inline constexpr const char* kScreenItems[] = {"---", "No", "Yes"};
inline constexpr DialogItem kScreenControls[] = {
    DlgText(IDC_STATIC, " 1:"), DlgCombo(1062, kScreenItems), DlgText(IDC_STATIC, " 2:"), DlgCombo(1063, kScreenItems),
    DlgText(IDC_STATIC, "3B:"), DlgCombo(1064, kScreenItems), DlgText(IDC_STATIC, "3C:"), DlgCombo(1065, kScreenItems),
    DlgText(IDC_STATIC, " 4:"), DlgCombo(1066, kScreenItems), DlgText(IDC_STATIC, " 5:"), DlgCombo(1067, kScreenItems),
    DlgText(IDC_STATIC, " 6:"), DlgCombo(1068, kScreenItems), DlgText(IDC_STATIC, " 7:"), DlgCombo(1069, kScreenItems),
    DlgText(IDC_STATIC, " 8:"), DlgCombo(1070, kScreenItems), DlgText(IDC_STATIC, " 9:"), DlgCombo(1071, kScreenItems),
    DlgText(IDC_STATIC, "10:"), DlgCombo(1074, kScreenItems), DlgText(IDC_STATIC, "11:"), DlgCombo(1073, kScreenItems),
};

// The microcircuits' package list (families 1, 2 and 4).
inline constexpr const char* kMicrocircuitPackageItems[] = {
    "---",         "DIP Herm w/Solder,Weld Seal", "DIP Nonherm ", "DIP with Glass Seal", "PGA Herm", "PGA Nonherm",
    "SMT Herm",    "SMT Nonherm",                 "Flatpack with Axial Leads", "Can"};

// The junction-temperature group "T junction" of the semiconductor dialogs: Delta Tjc, or
// theta beside icon 101 with P beside icon 102.
constexpr int IDC_JUNCTION_THETA = 1023;
constexpr int IDC_JUNCTION_POWER = 1024;
constexpr int IDC_JUNCTION_DELTA_TJC = 1025;
inline constexpr DialogItem kJunctionControls[] = {
    DlgText(IDC_STATIC, "T junction"),
    DlgText(IDC_STATIC, "Delta Tjc:"), DlgEdit(IDC_JUNCTION_DELTA_TJC),
    DlgText(IDC_STATIC, "or"),
    DlgIcon(IDC_STATIC, "#101"),       DlgEdit(IDC_JUNCTION_THETA),
    DlgIcon(IDC_STATIC, "#102"),       DlgEdit(IDC_JUNCTION_POWER),
};

// The quality list of the families that tell MIL-SPEC parts from lower ones, and the view's
// texts of it.
inline constexpr const char* kMilSpecLowerItems[] = {"---", "MIL-SPEC", "Lower"};
inline constexpr const char* kMilSpecLowerTexts[] = {"MIL-SPEC", "Lower"};

// The quality list of the discrete semiconductors' dialogs.
inline constexpr const char* kDiscreteQualityItems[] = {"---", "JANTXV ", "JANTX  ", "JAN    ", "LOWER  ", "PLASTIC"};

// The microcircuits' quality list in the group "Quality", above the screens.
constexpr int IDC_MICROCIRCUIT_QUALITY = 1007;
inline constexpr const char* kMicrocircuitQualityItems[] = {"---", "S  ", "B  ", "B-1", "Custom Screening ",
                                                            "Commerc./Unknown Screen."};
inline constexpr DialogItem kMicrocircuitQualityControls[] = {
    DlgText(IDC_STATIC, "Quality"),
    DlgCombo(IDC_MICROCIRCUIT_QUALITY, kMicrocircuitQualityItems),
};

// The screens' fields from block byte `first` on.
std::array<framework::DialogField, kScreenCount> ScreenFields(std::size_t first,
                                                              std::array<std::uint8_t, kScreenCount>& screens,
                                                              std::uint8_t flags);

// An enabling order that ends with the screens.
template <std::size_t N>
constexpr std::array<int, N + kScreenCount> WithScreens(const int (&ids)[N]) {
  std::array<int, N + kScreenCount> all{};
  for (std::size_t k = 0; k < N; ++k) all[k] = ids[k];
  for (std::size_t k = 0; k < kScreenCount; ++k) all[N + k] = kScreenIds[k];
  return all;
}

}  // namespace zenpr20
