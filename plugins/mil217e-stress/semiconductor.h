// What the 217E discrete semiconductor families share: the junction temperature (item
// temperature plus Delta Tjc, or plus theta x P) with its temperature factor, the check's
// junction and voltage-stress steps, the input view's junction cells, the environment and
// quality factors of the low-frequency parts, and the dialogs' junction group. The check and
// view rules of the junction are the microcircuits' (microcircuit.h), shared unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/mfc/afxwin.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/microcircuit.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/semiconductor.h"

namespace zenpr06 {

// MIL-HDBK-217E N1: piE of the low-frequency diodes and transistors by environment
// code, tenths.
inline constexpr EnvTable kLowFrequencyPiE = {
//  GB GMS GF  GM   MP   NSB NS  NU   NH   NUU  ARW  AIC  AIT  AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF SF MFF  MFA  USL  ML   CL
    10, 16, 55, 170, 130, 80, 95, 190, 190, 190, 240, 130, 130, 130, 300, 280, 200, 200, 200, 450, 410, 5, 120, 160, 300, 330, 3200};

// MIL-HDBK-217E N1: piE of the optoelectronic devices, and of the semiconductor lasers, by
// environment code, tenths.
inline constexpr EnvTable kOptoelectronicPiE = {
//  GB GMS GF  GM  MP  NSB NS  NU   NH   NUU  ARW  AIC AIT AIB AIA AIF AUC AUT AUB AUA AUF SF MFF MFA  USL  ML   CL
    10, 12, 24, 78, 77, 37, 57, 120, 120, 120, 170, 38, 38, 38, 58, 58, 55, 55, 55, 78, 78, 5, 78, 110, 230, 260, 4500};

// MIL-HDBK-217E N1: piQ of the low-frequency diodes and transistors by quality JANTXV,
// JANTX, JAN, LOWER, PLASTIC, tenths.
inline constexpr std::array<std::int16_t, 5> kLowFrequencyPiQ = {7, 10, 24, 55, 80};

// The refusal ("%s\n") of a quality whose factor a style has not: a PLASTIC Schottky diode or
// high-frequency transistor.
inline constexpr const char* kQualityNotApplicable = " This quality level is not applicable for this style ";

// Tj = item temperature + Delta Tjc when the block gives one, else + theta x P. No rise to be
// had, or a Tj at or below absolute zero, refuses " Delta Tjc not defined\n".
[[nodiscard]] bool SemiconductorJunction(const std::uint8_t* item, const std::uint8_t* block, const JunctionInputs& f,
                                         double* tj, char** msg);

// piT = exp(-Ea (1 / (Tj + 273) - 1 / 298)), Ea in kelvin.
[[nodiscard]] float SemiconductorPiT(double tj, double ea);

// piE (x 0.1, by the item's environment code) and piQ (x 0.1, by the 0-based quality); an
// unknown environment or quality refuses.
[[nodiscard]] bool DiscreteEnvironmentQuality(const std::uint8_t* item, const EnvTable& piETable,
                                              std::span<const std::int16_t> piQTable, std::uint8_t quality,
                                              float* piE, float* piQ, char** msg);

// The check's voltage stress ratio: without an entered ratio, the entered applied / rated
// goes into the resolved ratio, else the resolved ones when the resolved ratio is not given
// either (a rated 0 appends " Rated voltage = 0\n"); a resolved ratio above 1.0 appends
// " Voltage stress ratio > 1.0\n". False when a message was appended.
[[nodiscard]] bool CheckVoltageStressRatio(std::uint8_t* item, std::size_t ratio, std::size_t applied,
                                           std::size_t rated, char** msg);

// The theta, P, item temperature and Tj cells of an input view: theta 5 wide with 1 decimal,
// P 8 wide with 5, the temperatures 5 wide with 1, each printed " %-W.Ws ".
using zenpr20::JunctionColumn;
void JunctionCell(char* buffer, const std::uint8_t* item, std::uint8_t mode, const JunctionInputs& f,
                  JunctionColumn column);

// The junction group "T junction" of the dialogs: Delta Tjc, or theta beside icon 106 with
// P beside icon 105 (ZENPR20's controls of the group); and the hidden icon 104 at the
// top left.
using zenpr20::IDC_JUNCTION_DELTA_TJC;
using zenpr20::IDC_JUNCTION_POWER;
using zenpr20::IDC_JUNCTION_THETA;
inline constexpr DialogItem kSemiconductorJunctionControls[] = {
    DlgText(-1, "T junction"),
    DlgText(-1, "Delta Tjc:"), DlgEdit(IDC_JUNCTION_DELTA_TJC),
    DlgText(-1, "or"),
    DlgIcon(-1, "#106"),       DlgEdit(IDC_JUNCTION_THETA),
    DlgIcon(-1, "#105"),       DlgEdit(IDC_JUNCTION_POWER),
};
inline constexpr DialogItem kHiddenIcon104[] = {DlgIcon(-1, "#104", 0)};

}  // namespace zenpr06
