// The kit of the microcircuit and semiconductor families (1, 2, 3, 11..15, 26, and the hybrid
// substrate's quality): junction temperature with the hybrid-substrate value, the check's
// junction step, what the input view shows for theta, P and Tj, the quality factor with custom
// screening, the learning factor and the package complexity C2; the discretes' environment and
// quality tables and their voltage stress check.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/mil217f-stress/conventions.h"

namespace zenpr20 {

// MIL-HDBK-217F N2: piE of the microcircuits, tenths.
inline constexpr EnvTable kMicrocircuitPiE = {
//  GB  GF  GM  NS  NU  AIC AIF AUC AUF ARW SF  MF  ML   CL
    5,  20, 40, 40, 60, 40, 50, 50, 80, 80, 5,  50, 120, 2200};

// MIL-HDBK-217F N2: piQ of the microcircuits by quality S, B, B-1, custom screening,
// commercial, hundredths; 0 selects the screening points.
inline constexpr std::array<std::int16_t, 5> kMicrocircuitPiQ = {25, 100, 200, 0, 1000};

// Input-view texts of the microcircuits' technology, package and quality lists.
inline constexpr const char* kMicrocircuitTechnologyTexts[] = {
    "TTL", "ASTTL", "DTL", "ECL", "CML", "ALSTTL", "HTTL", "FTTL", "LTTL", "STTL", "BICMOS", "LSTTL", "IIL", "ISL",
    "NMOS", "PMOS", "CMOS", "MNOS"};
inline constexpr const char* kMicrocircuitPackageTexts[] = {
    "DIP Herm", "DIP Nonh", "DIP Glas", "PGA Herm", "PGA Nonh", "SMT Herm", "SMT Nonh", "Flatpack", "Can"};
inline constexpr const char* kMicrocircuitQualityTexts[] = {"S", "B", "B-1", "Custom Screen", "Commercial or Unknown"};

// MIL-HDBK-217F N2: piE of the optoelectronic devices and laser diodes, tenths.
inline constexpr EnvTable kOptoelectronicPiE = {
//  GB  GF  GM  NS  NU   AIC AIF AUC AUF ARW  SF MF  ML   CL
    10, 20, 80, 50, 120, 40, 60, 60, 80, 170, 5, 90, 240, 4500};

// Input-view texts of the discrete semiconductors' quality list.
inline constexpr const char* kDiscreteQualityTexts[] = {"JANTXV", "JANTX", "JAN", "LOWER", "PLASTIC"};

// Screens 1, 2, 3B, 3C, 4, 5, 6, 7, 8, 9, 10, 11: one list byte each, in this order.
constexpr std::size_t kScreens = 12;

// The junction-temperature inputs of a family's parameter block (floats) and the slot of the
// factor block (and so of the result block) that holds theta taken from the substrate.
struct JunctionFields {
  std::size_t deltaTjc;
  std::size_t theta;
  std::size_t power;
  std::size_t substrateTheta;
};

// A part on a hybrid substrate: the rise it takes when nothing gives one, and the substrate
// formula theta = (v + attach) / die^2. The microcircuits' die factor is 0.00278 Np + 0.0417
// with Np the unsigned 16-bit field at pinsOffset; the discretes give a fixed die (pinsOffset 0).
struct SubstrateThermal {
  float defaultRise;
  double attach;
  double die;
  std::size_t pinsOffset;
};

// The host's substrate value (0 = delivered). Tests replace it; returns the previous query.
using SubstrateQuery = std::int16_t (*)(float* value);
SubstrateQuery SetSubstrateQuery(SubstrateQuery query);

// Tj = item temperature + rise. The rise: Delta Tjc, else theta x P. On a substrate (`substrate`
// not null) theta x P is written back as Delta Tjc; with no theta either, the default rise, or
// theta from the substrate value written into the block and the factor block. A rise that
// cannot be had refuses " Delta Tjc not defined\n" (" # of Pins not defined\n" for the die).
[[nodiscard]] bool JunctionTemperature(std::uint8_t* item, const JunctionFields& fields,
                                       const SubstrateThermal* substrate, float* tj, char** msg);

// The check's junction step: an entered theta or P without an entered Delta Tjc makes the
// resolved Delta Tjc not applicable; on a substrate, an entered P without theta makes the
// resolved theta not applicable too (so the model takes the substrate's).
void CheckJunctionInputs(std::uint8_t* item, const JunctionFields& fields);

// What the input view shows in the theta, P and Tj columns (FLT_MAX shows "---").
struct JunctionShown {
  float theta;
  float power;
  float tj;
};
[[nodiscard]] JunctionShown ShowJunction(const std::uint8_t* item, std::uint8_t mode, const JunctionFields& fields);

// piQ of a 0-based quality of kMicrocircuitPiQ; custom screening sums the points of the
// screens (0-based bytes: 0 = No, anything else counts) and may clear screens 5, 7 and 9.
// An unknown quality refuses " Quality not defined\n".
[[nodiscard]] bool MicrocircuitQuality(std::uint8_t quality, std::uint8_t* screens, float* piQ, char** msg);
[[nodiscard]] float ScreeningQuality(std::uint8_t* screens);

// The quality, learning and package inputs of a microcircuit's block.
struct MicrocircuitFields {
  std::size_t years, quality, screens, package, pins;
};
struct MicrocircuitFactors {
  float piQ = 1.0f, piL = 1.0f, c2 = 0.0f;
  bool packageKnown = true;
};
// piL, piQ (with custom screening) and C2 of a part off the substrate, from 0-based lists; an
// unknown package leaves C2 at 0 with packageKnown false. The years, the quality and, for a
// known package, the pins must be given (" %s not defined\n" otherwise).
[[nodiscard]] bool MicrocircuitOwnFactors(std::uint8_t* block, const MicrocircuitFields& fields,
                                          MicrocircuitFactors* out, char** msg);

// piL from the years in production.
[[nodiscard]] float LearningFactor(float years);

// C2 of a 0-based package 0..8 for `pins` active pins; false for an unknown package.
[[nodiscard]] bool PackageComplexity(std::uint8_t package, float pins, float* c2);

// ---- The discrete semiconductors (families 11..15) ----

// MIL-HDBK-217F N2: piE of the low-frequency diodes and transistors, tenths.
inline constexpr EnvTable kLowFrequencyPiE = {
//  GB  GF  GM  NS  NU   AIC  AIF  AUC  AUF  ARW  SF MF   ML   CL
    10, 60, 90, 90, 190, 130, 290, 200, 430, 240, 5, 140, 320, 3200};

// MIL-HDBK-217F N2: piQ by quality JANTXV, JANTX, JAN, lower, plastic,
// tenths.
inline constexpr std::array<std::int16_t, 5> kDiscretePiQ = {7, 10, 24, 55, 80};

// A diode's die on a hybrid substrate: a rise of 20 C when nothing gives one, else theta =
// (v + 0.0045) / 0.04726^2.
inline constexpr SubstrateThermal kDiodeSubstrate = {20.0f, 0.0045, 0.04726, 0};

// piE (x 0.1 by the item's environment) and piQ (x 0.1 by the 0-based quality) of a discrete
// part off the substrate; an unknown environment or quality refuses.
[[nodiscard]] bool DiscreteEnvironmentQuality(const std::uint8_t* item, const EnvTable& piETable,
                                              std::span<const std::int16_t> piQTable, std::uint8_t quality,
                                              float* piE, float* piQ, char** msg);

// The check's voltage stress ratio: without an entered ratio, the entered applied / rated
// voltage goes into the resolved ratio (" Rated voltage = 0\n" for a rated 0); a resolved
// ratio above 1.0 gives " Voltage stress ratio > 1.0\n". False when a message was appended.
[[nodiscard]] bool CheckVoltageStress(std::uint8_t* item, std::size_t ratio, std::size_t applied, std::size_t rated,
                                      char** msg);

// The theta, P, item temperature and Tj cells of an input view: theta 5 wide with 1 decimal,
// P 8 wide with 5, the temperatures 5 wide with 1, each printed " %-W.Ws ".
enum class JunctionColumn : std::uint8_t { kTheta, kPower, kTemperature, kTj };
void JunctionCell(char* buffer, const std::uint8_t* item, std::uint8_t mode, const JunctionFields& fields,
                  JunctionColumn column);

}  // namespace zenpr20
