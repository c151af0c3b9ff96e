// Relays (family 9) by MIL-HDBK-217E Notice 1: 37 mechanical kinds, solid-state and time-delay
// relays. A relay may have children; its model leaves the children's multiplier and addend as
// CALC_ITEM presets them. The dialog is ZENPR20's CRelayDlg on this plug-in's template (its
// Quality list differs); the block is ZENPR20's.
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first:
//    0 lambda_p, 4 lambda_r (Type 40), 8 lambda_b, 12 lambda_bT, 16 piL, 20 piE, 24 piQ,
//   28 piF, 32 piCYC, 36 piC, 40 lambda_d, 44 lambda_bd, 48 piEd, 52 piQd (Type 40)
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/winapi/window_table.h"
#include "plugins/framework/family.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

constexpr std::size_t kRlyLambdaP = 0;
constexpr std::size_t kRlyLambdaR = 4;
constexpr std::size_t kRlyLambdaB = 8;
constexpr std::size_t kRlyLambdaBT = 12;
constexpr std::size_t kRlyPiL = 16;
constexpr std::size_t kRlyPiE = 20;
constexpr std::size_t kRlyPiQ = 24;
constexpr std::size_t kRlyPiF = 28;
constexpr std::size_t kRlyPiCyc = 32;
constexpr std::size_t kRlyPiC = 36;
constexpr std::size_t kRlyLambdaD = 40;
constexpr std::size_t kRlyLambdaBD = 44;
constexpr std::size_t kRlyPiED = 48;
constexpr std::size_t kRlyPiQD = 52;
constexpr std::size_t kRlyFactorBytes = 56;

extern const framework::FamilyWorkers kRelayWorkers;
// Template 116 of this plug-in: ZENPR20's controls with this plug-in's Quality list.
extern const DialogItem kRelayControls[13];

std::int16_t CalcItemRelay(std::uint8_t* item, char** msg);
std::int16_t CheckItemRelay(char** msg, std::uint8_t* item);
extern const zenpr20::FamilyView kRelayView;
inline constexpr auto& GetViewFieldsRelay = zenpr20::ViewColumns<kRelayView>::Fields;
inline constexpr auto& GetFieldLengthRelay = zenpr20::ViewColumns<kRelayView>::Length;
inline constexpr auto& GetFieldTitleRelay = zenpr20::ViewColumns<kRelayView>::Title;
std::int16_t GetFieldRelay(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
