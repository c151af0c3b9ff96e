// Digital microcircuits (family 3): parameter block and field table, the model
// lambda_p = (C1 piT + C2 piE) piQ piL with the VHSIC/VLSI CMOS model beside it, the check and
// the view columns. The edit dialog CIcDigitalDlg belongs in this pair too.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: gate/logic arrays, PLA & PAL, microprocessor, VHSIC & VLSI logic &
//             custom, VHSIC & VLSI gate array, GaAs)
//    2    1   Technology (list: 1..14 bipolar, 15..18 MOS)
//    3    1   Package (list 1..9)
//    4    1   declared list, unused
//    5    1   Quality (list: S, B, B-1, custom screening, commercial)
//    6   12   screens 1, 2, 3B, 3C, 4..11 (lists: No, Yes)
//   18    1   manufacturing process (list: QML or QPL, other)
//   19    1   declared list; the check writes 0 into the resolved block
//   20    2   active pins Np (unsigned 16-bit)
//   22    2   bits of a microprocessor (unsigned 16-bit)
//   24    4   gates (unsigned 32-bit)
//   28    4   years in production (float)
//   32    4   theta, C/W (float)
//   36    4   power dissipation P, W (float)
//   40    4   die area A, cm2 (float)
//   44    4   feature size Xs, microns (float)
//   48    4   ESD threshold Vth, V (float)
//   52    4   junction temperature rise Delta Tjc, C (float)
//   56    1   gate-count range (list 1..12), used when the gates are not applicable
//   57    1   bit-count range (list 1..3), used when the bits are not applicable
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 8 lambda_BD, 12 lambda_BP, 16 lambda_EOS, 20 piE, 24 piT, 28 C1, 32 C2,
//   36 piL, 40 piA (GaAs), 44 piMFG, 48 piPT, 52 piCD, 56 piQ, 60 theta from the substrate
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr20 {

constexpr std::size_t kIcdType = 1;
constexpr std::size_t kIcdTechnology = 2;
constexpr std::size_t kIcdPackage = 3;
constexpr std::size_t kIcdQuality = 5;
constexpr std::size_t kIcdScreens = 6;
constexpr std::size_t kIcdManufacture = 18;
constexpr std::size_t kIcdDeclared = 19;
constexpr std::size_t kIcdPins = 20;
constexpr std::size_t kIcdBits = 22;
constexpr std::size_t kIcdGates = 24;
constexpr std::size_t kIcdYears = 28;
constexpr std::size_t kIcdTheta = 32;
constexpr std::size_t kIcdPower = 36;
constexpr std::size_t kIcdDieArea = 40;
constexpr std::size_t kIcdFeatureSize = 44;
constexpr std::size_t kIcdVth = 48;
constexpr std::size_t kIcdDeltaTjc = 52;
constexpr std::size_t kIcdGateRange = 56;
constexpr std::size_t kIcdBitRange = 57;

constexpr std::size_t kIcdLambdaP = 0;
constexpr std::size_t kIcdLambdaBD = 8;
constexpr std::size_t kIcdLambdaBP = 12;
constexpr std::size_t kIcdLambdaEOS = 16;
constexpr std::size_t kIcdPiE = 20;
constexpr std::size_t kIcdPiT = 24;
constexpr std::size_t kIcdC1 = 28;
constexpr std::size_t kIcdC2 = 32;
constexpr std::size_t kIcdPiL = 36;
constexpr std::size_t kIcdPiA = 40;
constexpr std::size_t kIcdPiMFG = 44;
constexpr std::size_t kIcdPiPT = 48;
constexpr std::size_t kIcdPiCD = 52;
constexpr std::size_t kIcdPiQ = 56;
constexpr std::size_t kIcdSubstrateTheta = 60;

extern const framework::FieldTable kIcDigitalFields;
extern const framework::FamilyWorkers kIcDigitalWorkers;

std::int16_t CalcItemIcDigital(std::uint8_t* item, char** msg);
std::int16_t CheckItemIcDigital(char** msg, std::uint8_t* item);
std::int16_t GetViewFieldsIcDigital(std::uint8_t mode, std::int16_t* count, std::int16_t* columns);
std::int16_t GetFieldLengthIcDigital(std::uint8_t mode, std::int16_t column, std::int16_t* width);
std::int16_t GetFieldTitleIcDigital(std::uint8_t mode, char* buffer, std::int16_t line, std::int16_t column);
std::int16_t GetFieldIcDigital(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr20
