// Electronic tubes (family 30): 69 kinds, most with a base rate from the table and
// lambda_p = lambda_b x piE x piL, magnetrons, the generic klystrons, traveling wave tubes and
// transmitting triodes, tetrodes and pentodes with lambda_b from frequency and power; the
// learning factor, the check of units and ranges, the view columns and the edit dialog CTubeDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list 1..69)
//    2    1   frequency unit (list: MHz, GHz)
//    3    1   power unit (list: W, KW, MW)
//    4    4   frequency, in its unit (float)
//    8    4   years in production (float)
//   12    4   utilization, radiate hours / filament hours (float)
//   16    4   average or peak output power, in its unit (float)
//   20    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 24..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piL, 16 piU (magnetrons), 20 piC (magnetrons)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kTubeType = 1;
constexpr std::size_t kTubeFrequencyUnit = 2;
constexpr std::size_t kTubePowerUnit = 3;
constexpr std::size_t kTubeFrequency = 4;
constexpr std::size_t kTubeYears = 8;
constexpr std::size_t kTubeUtilization = 12;
constexpr std::size_t kTubePower = 16;

constexpr std::size_t kTubeLambdaP = 0;
constexpr std::size_t kTubeLambdaB = 4;
constexpr std::size_t kTubePiE = 8;
constexpr std::size_t kTubePiL = 12;
constexpr std::size_t kTubePiU = 16;
constexpr std::size_t kTubePiC = 20;
constexpr std::size_t kTubeFactorBytes = 24;

constexpr std::size_t kTubeTypes = 69;

// MIL-HDBK-217E N1 and 217F N2: the Types 1..68 both lists share: the text in the dialog, lambda_b
// in tenths of failures/10^6 h (0 where it is computed from frequency and power), and the
// text in the view where it differs. Each list adds its own transmitting tubes after them.
struct TubeType {
  const char* text;
  std::int16_t lambdaB;
  const char* view = nullptr;
};
inline constexpr std::size_t kTubeSharedTypes = 68;
inline constexpr std::array<TubeType, kTubeSharedTypes> kTubeSharedTypeRows = {{
    {"RECEIVER", 100},                       //  1
    {"RECEIVER TRIODE", 50},                 //  2
    {"RECEIVER TETRODE", 50},                //  3
    {"RECEIVER PENTODE", 50},                //  4
    {"RECEIVER POWER RECTIFIER", 100},       //  5
    {"CRT", 96},                             //  6
    {"THYRATRON", 500},                      //  7
    {"CROSSED FIELD AMPLIFIER", 1500},       //  8
    {"CROSSED FIELD AMPLIF QK681", 2600},    //  9
    {"CROSSED FIELD AMPLIF SFD261", 1500},   // 10
    {"PULSED GRIDDED", 1400},                // 11
    {"PULSED GRIDDED 2041", 1400},           // 12
    {"PULSED GRIDDED 6952", 3900},           // 13
    {"PULSED GRIDDED 7835", 1400},           // 14
    {"VIDICONS", 510},                       // 15
    {"VIDICON ANTIMONY TRISULFIDE", 510},    // 16
    {"VIDICON SILICON DIODE ARRAY", 480},    // 17
    {"TWYSTRON", 2300},                      // 18
    {"TWYSTRON VA144", 8500},                // 19
    {"TWYSTRON VA145E", 4500},               // 20
    {"TWYSTRON VA145H", 4900},               // 21
    {"TWYSTRON VA913A", 2300},               // 22
    {"KLYSTRON", 300},                       // 23
    {"KLYSTRON LOW POWER", 300},             // 24
    {"KLYSTRON CW 3K50000LF", 540},          // 25
    {"KLYSTRON CW 3K210000LQ", 1500},        // 26
    {"KLYSTRON CW 3KM300LA", 640},           // 27
    {"KLYSTRON CW 3KM3000LA", 190},          // 28
    {"KLYSTRON CW 3KM50000PA", 1100},        // 29
    {"KLYSTRON CW 3KM50000PA1", 1200},       // 30
    {"KLYSTRON CW 3KM50000PA2", 1500},       // 31
    {"KLYSTRON CW 4K3CC", 6100},             // 32
    {"KLYSTRON CW 4K3SK", 290},              // 33
    {"KLYSTRON CW 4K50000LQ", 300},          // 34
    {"KLYSTRON CW 4KM50LB", 280},            // 35
    {"KLYSTRON CW 4KM50LC", 150},            // 36
    {"KLYSTRON CW 4KM50SJ", 380},            // 37
    {"KLYSTRON CW 4KM50SK", 370},            // 38
    {"KLYSTRON CW 4KM3000LR", 1400},         // 39
    {"KLYSTRON CW 4KM50000LQ", 790},         // 40
    {"KLYSTRON CW 4KM50000LR", 570},         // 41
    {"KLYSTRON CW 4KM170000LA", 150},        // 42
    {"KLYSTRON CW 8824", 1300},              // 43
    {"KLYSTRON CW 8825", 1200},              // 44
    {"KLYSTRON CW 8826", 2800},              // 45
    {"KLYSTRON CW VA800E", 700},             // 46
    {"KLYSTRON CW VA853", 2200},             // 47
    {"KLYSTRON CW VA856B", 650},             // 48
    {"KLYSTRON CW VA888E", 2300},            // 49
    {"KLYSTRON CW 3K3000LQ", 90},            // 50
    {"KLYSTRON PULSED 4KMP10000LF", 430},    // 51
    {"KLYSTRON PULSED 8568", 2300},          // 52
    {"KLYSTRON PULSED L3035", 660},          // 53
    {"KLYSTRON PULSED L3250", 690},          // 54
    {"KLYSTRON PULSED L3403", 930},          // 55
    {"KLYSTRON PULSED SAC42A", 1000},        // 56
    {"KLYSTRON PULSED VA842", 180},          // 57
    {"KLYSTRON PULSED Z5010A", 1500},        // 58
    {"KLYSTRON PULSED ZM3038A", 1900},       // 59
    {"MAGNETRON", 0, "MAGNETRON CW"},        // 60
    {"MAGNETRON CW", 0, "MAGNETRON"},        // 61
    {"MAGNETRON COAXIAL PULSED", 0, "MAGNETRON COAXIAL_PULSED"},  // 62
    {"MAGNETRON CONVENTION PULSED", 0},      // 63
    {"KLYSTRON CONTIN WAVE", 0},             // 64
    {"KLYSTRON PULSED", 0},                  // 65
    {"TRAVELING WAVE TUBE", 0},              // 66
    {"TRANSMITTING", 2500},                  // 67
    {"TRANSMITTING TRIODE", 0},              // 68
}};

// The shared Types followed by a list's own.
template <std::size_t N>
constexpr std::array<TubeType, kTubeSharedTypes + N> TubeTypesWith(const std::array<TubeType, N>& own) {
  std::array<TubeType, kTubeSharedTypes + N> all{};
  std::size_t k = 0;
  for (const TubeType& t : kTubeSharedTypeRows) all[k++] = t;
  for (const TubeType& t : own) all[k++] = t;
  return all;
}

// Template 138's Type texts: those of the Types first..last (1-based) padded with blanks to 27
// characters, the others as they stand.
inline constexpr std::size_t kTubePaddedChars = 27;
inline constexpr std::size_t kTubeLongestType = 30;
template <std::size_t N>
constexpr auto PaddedTubeTexts(const std::array<TubeType, N>& types, std::size_t first, std::size_t last) {
  std::array<std::array<char, kTubeLongestType + 1>, N> out{};
  for (std::size_t k = 0; k < N; ++k) {
    std::size_t n = 0;
    for (; types[k].text[n] != '\0'; ++n) out[k][n] = types[k].text[n];
    if (k + 1 < first || k + 1 > last) continue;
    for (; n < kTubePaddedChars; ++n) out[k][n] = ' ';
  }
  return out;
}
// The Type combo box's items: "---", then `texts`.
template <std::size_t N, std::size_t W>
constexpr auto TubeTypeItems(const std::array<std::array<char, W>, N>& texts) {
  std::array<const char*, N + 1> items{"---"};
  for (std::size_t k = 0; k < N; ++k) items[k + 1] = texts[k].data();
  return items;
}
// The view's Type cell of the entered byte `type` (1-based): the view's text where it has one.
void TubeTypeCell(char* buffer, std::span<const TubeType> types, std::uint8_t type);

// Template 138's unit lists, byte for byte.
inline constexpr const char* kTubeFrequencyUnitItems[] = {"---", "MHz", "GHz"};
inline constexpr const char* kTubePowerUnitItems[] = {"--", "W", "KW", "MW"};

// The frequency and power units as the lists store them (1-based).
inline constexpr std::uint8_t kTubeMHz = 1, kTubeGHz = 2;
inline constexpr std::uint8_t kTubeW = 1, kTubeKW = 2, kTubeMW = 3;
// The frequency in GHz and the power in kW; an unset unit takes the value as it stands.
[[nodiscard]] float TubeInGHz(float v, std::uint8_t unit);
[[nodiscard]] float TubeInKW(float v, std::uint8_t unit);

// Where the 217E and 217F range checks of the computed Types part: the traveling wave tube's
// upper power (1000 x P in W, from 0.001 up) with its message format, and the check of the
// utilization of the magnetrons.
struct TubeRanges {
  float travelingWaveMaxW;
  const char* travelingWaveFormat;
  bool (*utilizationAtMostOne)(float utilization, char** msg);
};
// The ranges of the computed Types (numbered as the list), F in GHz and P in kW; false after
// the first message.
[[nodiscard]] bool TubeWithinRanges(int type, float f, float p, float utilization, const TubeRanges& ranges,
                                    char** msg);
// The check of a Type that gives its units: frequency and power unit chosen, then the ranges of
// the resolved block's values. RC_DONE or RC_MESSAGES.
[[nodiscard]] std::int16_t CheckTubeUnitsAndRanges(const std::uint8_t* resolved, const TubeRanges& ranges,
                                                   char** msg);

extern const framework::FieldTable kTubeFields;
extern const framework::FamilyWorkers kTubeWorkers;

// piL by the years in production: 10 below one year, 10 x years^-2.1 up to three, then 1.
[[nodiscard]] double TubeLearningFactor(double years);

std::int16_t CalcItemTube(std::uint8_t* item, char** msg);
std::int16_t CheckItemTube(char** msg, std::uint8_t* item);
extern const FamilyView kTubeView;
inline constexpr auto& GetViewFieldsTube = ViewColumns<kTubeView>::Fields;
inline constexpr auto& GetFieldLengthTube = ViewColumns<kTubeView>::Length;
inline constexpr auto& GetFieldTitleTube = ViewColumns<kTubeView>::Title;
std::int16_t GetFieldTube(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 138, the item header's controls and these. The Type
// combo box is the framework's IDC_TYPE.
constexpr UINT kTubeTemplate = 138;
constexpr int IDC_TUBE_FREQUENCY_UNIT = 1002;
constexpr int IDC_TUBE_POWER_UNIT = 1003;
constexpr int IDC_TUBE_YEARS = 1026;
constexpr int IDC_TUBE_FREQUENCY = 1212;
constexpr int IDC_TUBE_POWER = 1213;
constexpr int IDC_TUBE_UTILIZATION = 1246;
extern const DialogItem kTubeControls[12];

class CTubeDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings all but the power, which stays the item's own.
  CTubeDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nFrequencyUnit = 0;
  std::uint8_t m_nPowerUnit = 0;
  float m_fFrequency = 0.0f;
  float m_fPower = 0.0f;
  float m_fYears = 0.0f;
  float m_fUtilization = 0.0f;

 protected:
  // The dialog on a template whose years field is `yearsId`, the power bound with `powerFlags`:
  // ZENPR06 numbers the years field its own way and takes the power from the library as well.
  CTubeDlg(UINT templateId, CWnd* parentWindow, int yearsId, std::uint8_t powerFlags);

 private:
  std::array<int, 6> m_tubeEnableOrder;
};

// The parts-list pairs of device codes MG (SubType 1), NT (2) and TW (3).
std::int16_t ImportItemTube(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                            ImportTemperature temp);

}  // namespace zenpr20
