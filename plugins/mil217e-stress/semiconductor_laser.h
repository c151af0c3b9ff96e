// Semiconductor lasers (family 26) by MIL-HDBK-217E Notice 1: laser diodes by the model
// lambda_p = lambda_b x piA x piI x piP x piQ x piE x piT, the check and the view columns. The
// parameter block is ZENPR20's (its offsets are used here) and so is the dialog,
// CSemiconductorLaserDlg, run on this plug-in's template 134 whose Technology list has three
// entries.
//
// ParamBlock: see plugins/mil217f-stress/semiconductor_laser.h; byte 1 holds the Technology in
// this order: GaAs, AlGaAS, InGaAs|InGaAsP.
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first; 32..63
// left alone:
//    0 lambda_p, 4 lambda_b, 8 piA, 12 piI, 16 piP, 20 piQ, 24 piE, 28 piT
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/winapi/window_table.h"
#include "plugins/framework/family.h"

namespace zenpr06 {

constexpr std::size_t kSldFactorBytes = 32;

extern const framework::FamilyWorkers kSemiconductorLaserWorkers;

// Template 134's controls after the item header's, before the junction group.
extern const DialogItem kSemiconductorLaserControls[17];

std::int16_t CalcItemSemiconductorLaser(std::uint8_t* item, char** msg);
std::int16_t CheckItemSemiconductorLaser(char** msg, std::uint8_t* item);
std::int16_t GetFieldSemiconductorLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
