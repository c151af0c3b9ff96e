// Solid-state lasers (family 17) by MIL-HDBK-217E Notice 1: Nd:YAG and ruby rods pumped by
// xenon or krypton flashlamps, lambda_p = (piC x piOS x 16.3 + lambda_pump + lambda_media) x
// piE; the view columns. The parameter block is ZENPR20's (its offsets are used here), and so
// are the check (a xenon lamp's energy per pulse raised to 30 J) and the dialog,
// CSolidStateLaserDlg, run on this plug-in's template 124.
//
// ParamBlock: see plugins/mil217f-stress/solid_state_laser.h.
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first; 44..63
// left alone:
//    0 lambda_media, 4 lambda_pump x piE (the pump rate shown), 8 lambda_pump, 12 lambda_p of
//   an Nd:YAG rod, 16 16.3 (ruby rods), 20 lambda_p of a ruby rod, 24 piE, 28 piC,
//   32 3600 x pulses per second (not for the krypton-pumped Nd:YAG rod), 36 piCOOL, 40 piOS
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/winapi/window_table.h"
#include "plugins/framework/family.h"

namespace zenpr06 {

constexpr std::size_t kSslLambdaMedia = 0;
constexpr std::size_t kSslPumpRate = 4;
constexpr std::size_t kSslLambdaPump = 8;
constexpr std::size_t kSslLambdaPNdYag = 12;
constexpr std::size_t kSslSurfaceRate = 16;
constexpr std::size_t kSslLambdaPRuby = 20;
constexpr std::size_t kSslPiE = 24;
constexpr std::size_t kSslPiC = 28;
constexpr std::size_t kSslPulsesPerHour = 32;
constexpr std::size_t kSslPiCool = 36;
constexpr std::size_t kSslPiOS = 40;
constexpr std::size_t kSslFactorBytes = 44;

extern const framework::FamilyWorkers kSolidStateLaserWorkers;

// Template 124's controls after the item header's.
extern const DialogItem kSolidStateLaserControls[27];

std::int16_t CalcItemSolidStateLaser(std::uint8_t* item, char** msg);
std::int16_t GetFieldSolidStateLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
