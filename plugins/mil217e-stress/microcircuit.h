// What the 217E microcircuit families (IC memory, IC analog, IC digital) share: the technology,
// package and quality lists, the junction temperature, and the factors of the model
// lambda_p = piQ x (C1 x piT x piV + C2 x piE) x piL. The families' blocks keep these fields
// at offsets of their own, named by MicrocircuitFields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/kit_names.h"

namespace zenpr06 {

// 0-based technologies, packages and qualities of the three families' lists.
enum Technology : std::uint8_t {
  kASTTL, kCML, kTTL, kHTTL, kFTTL, kDTL, kECL, kALSTTL, kLTTL, kSTTL, kLSTTL, kIIL, kIIIL, kISL,
  kMNOS, kPMOS, kNMOS, kHMOS, kCCD, kCMOS, kHCMOS, kHTCMOS, kSOS, kLIN, kTechnologies
};
enum Package : std::uint8_t {
  kDipSws, kLcc, kLccN, kLlcc, kLlccN, kDipGs, kPinGrid, kDipN, kFlpack, kCans, kPackages
};
enum Quality : std::uint8_t { kQS, kQS1, kQB, kQB1, kQB2, kQD, kQD1, kQualities };

// The dialogs' lists ("---" first, as the templates hold them) and the view's texts.
inline constexpr const char* kTechnologyItems[kTechnologies + 1] = {
    "---",  "ASTTL", "CML",  "TTL",  "HTTL", "FTTL", "DTL",   "ECL",    "ALSTTL", "LTTL", "STTL", "LSTTL", "IIL",
    "IIIL", "ISL",   "MNOS", "PMOS", "NMOS", "HMOS", "CCD",   "CMOS",   "HCMOS",  "HTCMOS", "SOS", "LIN"};
inline constexpr const char* kPackageItems[kPackages + 1] = {"---",    "DIP SWS",  "LCC",   "LCC N",  "LLCC", "LLCC N",
                                                             "DIP GS", "PIN GRID", "DIP N", "FLPACK", "CANS"};
inline constexpr const char* kQualityItems[kQualities + 1] = {"---", "S", "S-1", "B", "B-1", "B-2", "D", "D-1"};
inline constexpr std::span<const char* const> kTechnologyTexts{kTechnologyItems + 1, kTechnologies};
inline constexpr std::span<const char* const> kPackageTexts{kPackageItems + 1, kPackages};
inline constexpr std::span<const char* const> kQualityTexts{kQualityItems + 1, kQualities};

// MIL-HDBK-217E N1: piE of the microcircuits by environment code, hundredths.
inline constexpr EnvTable kMicrocircuitPiE = {
//  GB  GMS  GF   GM   MP   NSB  NS   NU   NH   NUU  ARW  AIC  AIT  AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF  SF  MFF  MFA  USL   ML    CL
    38, 65, 250, 420, 380, 400, 400, 570, 590, 630, 850, 250, 300, 500, 400, 600, 300, 400, 750, 600, 900, 45, 390, 540, 1100, 1300, 22000};

// 1 for the MOS technologies (MNOS, PMOS, NMOS, HMOS, CMOS, HCMOS, HTCMOS, SOS), 2 for the others.
[[nodiscard]] int TechnologyClass(std::uint8_t technology);

// The floats of the junction temperature in a family's block.
struct JunctionInputs {
  std::size_t deltaTjc, theta, power;
};

// Tj = item temperature + (Delta Tjc, else theta x P), at least 25. Above 175 it appends
// " The component is overheated. Tj is greater than 175\n" and gives false.
[[nodiscard]] bool MicrocircuitJunction(const std::uint8_t* item, const std::uint8_t* block, const JunctionInputs& f,
                                        double* tj, char** msg);

// The check's junction step: an entered theta or P without an entered Delta Tjc makes the
// resolved Delta Tjc not applicable, so the model takes theta x P.
void CheckMicrocircuitJunction(std::uint8_t* item, const JunctionInputs& f);

// What the input view shows in the theta, P and Tj columns (FLT_MAX shows "---").
struct ShownJunction {
  float theta, power, tj;
};
[[nodiscard]] ShownJunction ShowMicrocircuitJunction(const std::uint8_t* item, std::uint8_t mode, const JunctionInputs& f);

// Where a block keeps what the three models' common steps read.
struct MicrocircuitInputs {
  JunctionInputs junction;
  std::size_t technology, package, quality, vccRecommended, vccActual, pins, learning;
};
// The factors of lambda_p = piQ x (C1 x piT x piV + C2 x piE) x piL besides C1.
struct MicrocircuitFactorsE {
  float piQ, piE, piT, piV, c2, piL;
};

// The steps before C1: Tj (a rise made of markers refuses " Delta Tjc not defined\n"), piQ,
// piE, piT and piV, each put into the factor block f (IC digital's layout) as it is found,
// then 1.0 at the unity slot; false after a refusal.
[[nodiscard]] bool MicrocircuitTemperatureFactors(const std::uint8_t* item, const std::uint8_t* b, std::uint8_t* f,
                                                  const MicrocircuitInputs& in, MicrocircuitFactorsE* k, char** msg);
// The steps after C1: C2 by package and pins, and piL, the learning factor, put into f; false
// after a refusal (no package: no message).
[[nodiscard]] bool MicrocircuitPackageFactors(const std::uint8_t* b, std::uint8_t* f, const MicrocircuitInputs& in,
                                              MicrocircuitFactorsE* k, char** msg);

// piQ of a 0-based quality; false when none is chosen.
[[nodiscard]] bool MicrocircuitPiQ(std::uint8_t quality, float* piQ);

// piT = 0.1 exp(-A (1 / (Tj + 273) - 1 / 298)) with A by technology, from the nonhermetic
// column for quality D-1 or a nonhermetic package (LCC N, LLCC N, DIP N). False for a
// technology not chosen.
[[nodiscard]] bool MicrocircuitPiT(std::uint8_t technology, std::uint8_t package, std::uint8_t quality, double tj,
                                   float* piT);

// piV: 1, but 0.11 exp(0.168 / 298 x (Tj + 273) x Vcc actual) for CMOS with 12 <= Vcc
// recommended <= 20.
[[nodiscard]] float MicrocircuitPiV(std::uint8_t technology, double tj, float vccRecommended, float vccActual);
// The model's piV: a Vcc actual that counts but holds a marker appends " Vcc not defined\n",
// one so high that the factor leaves the float range " Vcc out of range\n"; false then.
[[nodiscard]] bool MicrocircuitVoltageFactor(std::uint8_t technology, double tj, float vccRecommended,
                                             float vccActual, float* piV, char** msg);

// C2 = k x Np^x by package; false for a package not chosen.
[[nodiscard]] bool MicrocircuitC2(std::uint8_t package, std::uint16_t pins, float* c2);

// Pins allowed by package ("%s 3 to 16\n" and its kin with " Number of pins for this package
// must be from"); true when the package is not chosen or the pins fit.
[[nodiscard]] bool MicrocircuitPinsFit(std::uint8_t package, std::uint16_t pins, char** msg);
// The same with the family's own label before the range.
[[nodiscard]] bool MicrocircuitPinsFit(std::uint8_t package, std::uint16_t pins, const char* label, char** msg);

}  // namespace zenpr06
