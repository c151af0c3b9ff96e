// Gas lasers (family 16) by MIL-HDBK-217E Notice 1: fixed rates for helium/neon, argon ion and
// helium/cadmium lasers, the tube-current model of sealed CO2 lasers and the beam-power model
// of flowing ones, times piE; the check that finds nothing and the view columns. The parameter
// block is ZENPR20's (its offsets are used here) and so is the dialog, CGasLaserDlg, run on
// this plug-in's template 123 whose Type list stands in this plug-in's order.
//
// ParamBlock: see plugins/mil217f-stress/gas_laser.h; byte 1 holds the Type in this order:
// Helium|Neon, Argon Ion, CO2 sealed, CO2 flowing, Helium|Cadm.
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first; 48..63
// left alone:
//    0 lambda_p, 4 lambda of a sealed CO2 laser, 8 lambda of a flowing one, 12 lambda_media
//   (the rate the result view shows), 16 lambda of He/Cd, 20 lambda of He/Ne, 24 unused,
//   28 lambda of argon ion, 32 piE, 36 piO, 40 piB, 44 piOS
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/winapi/window_table.h"
#include "plugins/framework/family.h"
#include "plugins/mil217e-stress/conventions.h"

namespace zenpr06 {

constexpr std::size_t kGasLambdaP = 0;
constexpr std::size_t kGasLambdaSealed = 4;
constexpr std::size_t kGasLambdaFlowing = 8;
constexpr std::size_t kGasLambdaMedia = 12;
constexpr std::size_t kGasLambdaHeCd = 16;
constexpr std::size_t kGasLambdaHeNe = 20;
constexpr std::size_t kGasLambdaArgon = 28;
constexpr std::size_t kGasPiE = 32;
constexpr std::size_t kGasPiO = 36;
constexpr std::size_t kGasPiB = 40;
constexpr std::size_t kGasPiOS = 44;
constexpr std::size_t kGasFactorBytes = 48;

// MIL-HDBK-217E N1: piE of the lasers, gas and solid state alike, in tenths; CL has none.
inline constexpr EnvTable kLaserPiE = {
//  GB GMS GF  GM  MP  NSB NS  NU  NH  NUU ARW AIC AIT AIB AIA AIF AUC AUT AUB  AUA AUF  SF MFF MFA USL ML  CL
    2, 3,  10, 50, 23, 11, 50, 50, 36, 39, 52, 30, 40, 65, 50, 70, 50, 60, 100, 80, 100, 2, 24, 33, 70, 80, 0};

extern const framework::FamilyWorkers kGasLaserWorkers;

// Template 123's Type combo box; ZENPR20's kGasLaserParameterControls follow it.
extern const DialogItem kGasLaserTypeControls[2];

std::int16_t CalcItemGasLaser(std::uint8_t* item, char** msg);
std::int16_t CheckItemGasLaser(char** msg, std::uint8_t* item);
std::int16_t GetFieldGasLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
