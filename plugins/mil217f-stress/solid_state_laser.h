// Solid-state lasers (family 17): Nd:YAG and ruby rods pumped by xenon or krypton flashlamps.
// Parameter block and field table, the model lambda_p = (16.3 x piC x piOS + lambda_media +
// lambda_pump) x piE, the check that raises a xenon lamp's energy per pulse to 30 J, the view
// columns and the edit dialog CSolidStateLaserDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list: Nd:Yag rod Xenon, Nd:Yag rod Krypton, Ruby rod Xenon, Ruby rod Krypton)
//    2    1   cooling media (list: GAS, Liquid)
//    3    1   cleanliness (list of three)
//    4    1   number of active optical surfaces (byte)
//    5    1   byte without control
//    6    4   pulses per second (float)
//   10    4   size: diameter, mm (float)
//   14    4   size: arc length, inch (float)
//   18    4   energy per pulse, joule (float)
//   22    4   pulse width, microseconds (float)
//   26    4   average input power, kW (float)
//   30    4   energy density, joule/cm^2/pulse (float)
//   34    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 28..63 left alone:
//    0 lambda_p, 4 lambda_media, 8 lambda_pump, 12 piE, 16 piC, 20 piCOOL, 24 piOS
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bytes.h"
#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kSslType = 1;
constexpr std::size_t kSslCooling = 2;
constexpr std::size_t kSslCleanliness = 3;
constexpr std::size_t kSslSurfaces = 4;
constexpr std::size_t kSslPulseRate = 6;
constexpr std::size_t kSslDiameter = 10;
constexpr std::size_t kSslArcLength = 14;
constexpr std::size_t kSslEnergy = 18;
constexpr std::size_t kSslPulseWidth = 22;
constexpr std::size_t kSslInputPower = 26;
constexpr std::size_t kSslEnergyDensity = 30;

constexpr std::size_t kSslLambdaP = 0;
constexpr std::size_t kSslLambdaMedia = 4;
constexpr std::size_t kSslLambdaPump = 8;
constexpr std::size_t kSslPiE = 12;
constexpr std::size_t kSslPiC = 16;
constexpr std::size_t kSslPiCool = 20;
constexpr std::size_t kSslPiOS = 24;
constexpr std::size_t kSslFactorBytes = 28;

// MIL-HDBK-217E N1 and 217F N2: piC by cleanliness, whole numbers.
inline constexpr std::array<std::int16_t, 3> kSslCleanlinessPiC = {
    1,   // maintenance personnel, optical train
    30,  // minimal maintenance, repair, optical train
    60,  // minimal maintenance, repair, no optical train
};
// MIL-HDBK-217E N1 and 217F N2: piCOOL by cooling media, tenths.
inline constexpr std::array<std::int16_t, 2> kSslCoolingPiCool = {
    10,  // gas
    1,   // liquid
};

// The Types, 0-based as the calculators of both plug-ins see them.
enum SslLaserType : std::uint8_t { kSslNdYagXenon, kSslNdYagKrypton, kSslRubyXenon, kSslRubyKrypton, kSslLaserTypes };
constexpr bool SslRuby(std::uint8_t type) { return type == kSslRubyXenon || type == kSslRubyKrypton; }
constexpr bool SslXenon(std::uint8_t type) { return type == kSslNdYagXenon || type == kSslRubyXenon; }

// An input of the models, read as the float it is stored as into a float (217F) or a double
// (217E): a marker refuses " %s not defined\n"; a divisor refuses 0 besides (" %s = 0\n").
template <typename Real>
[[nodiscard]] bool SslGiven(const std::uint8_t* r, std::size_t off, const char* label, Real* v, char** msg) {
  const float x = bytes::get_f32(r, off);
  *v = x;
  return RequireReal(x, label, msg);
}
template <typename Real>
[[nodiscard]] bool SslDivisor(const std::uint8_t* r, std::size_t off, const char* label, Real* v, char** msg) {
  if (!SslGiven(r, off, label, v, msg)) return false;
  if (*v != Real{0}) return true;
  (void)RefuseZero(msg, label);
  return false;
}

// What the 217E and 217F families show alike: the result view's columns and order, the list
// texts of the input view and template 124's lists, byte for byte.
inline constexpr ColumnDesc kSslResultColumns[] = {
    {" L media  ", 10}, {"  L pump  ", 10}, {" PI  e", 6}, {"  PI  c ", 8}, {"PI cool", 7}, {"PI  os", 6},
};
inline constexpr std::int16_t kSslResultOrder[] = {1, 3, 4, 6, 5, 2};
inline constexpr const char* kSslTypeTexts[] = {"Nd:Yag rod Xenon", "Nd:Yag rod Krypton", "Ruby rod Xenon",
                                                "Ruby rod Krypton"};
inline constexpr const char* kSslCoolingTexts[] = {"GAS", "Liquid"};
inline constexpr const char* kSslCleanlinessTexts[] = {"maintenance personal,optical train",
                                                       "minimal maintenance,repair,optical trai",
                                                       "minimal maintenance,repair,no optical tr"};
inline constexpr const char* kSslTypeItems[] = {"---", "Nd:Yag rod Xenon  ", "Nd:Yag rod Krypton", "Ruby rod Xenon",
                                                "Ruby rod Krypton"};
inline constexpr const char* kSslCoolingItems[] = {"---", "GAS", "Liquid"};
inline constexpr const char* kSslCleanlinessItems[] = {"---", "maintenance personnel,optical train",
                                                       "minimal maintenance,repair,optical trai",
                                                       "minimal maintenance,repair,no optical tr"};

extern const framework::FieldTable kSolidStateLaserFields;
extern const framework::FamilyWorkers kSolidStateLaserWorkers;

std::int16_t CalcItemSolidStateLaser(std::uint8_t* item, char** msg);
std::int16_t CheckItemSolidStateLaser(char** msg, std::uint8_t* item);
extern const FamilyView kSolidStateLaserView;
inline constexpr auto& GetViewFieldsSolidStateLaser = ViewColumns<kSolidStateLaserView>::Fields;
inline constexpr auto& GetFieldLengthSolidStateLaser = ViewColumns<kSolidStateLaserView>::Length;
inline constexpr auto& GetFieldTitleSolidStateLaser = ViewColumns<kSolidStateLaserView>::Title;
std::int16_t GetFieldSolidStateLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);
// The input view's cell of `column` from the entered block, as both plug-ins show it: the three
// lists and the surface count, then the float columns from 5 on by each view's own `realCells`.
void SolidStateLaserInputCell(std::int16_t column, char* buffer, const std::uint8_t* entered,
                              std::span<const RealColumn> realCells);

// The dialog: ZENPR20 runs it on template 124, the item header's controls and these. The Type
// combo box is the framework's IDC_TYPE.
constexpr UINT kSolidStateLaserTemplate = 124;
constexpr int IDC_SSL_CLEANLINESS = 1002;
constexpr int IDC_SSL_COOLING = 1003;
constexpr int IDC_SSL_SURFACES = 1216;
constexpr int IDC_SSL_INPUT_POWER = 1221;
constexpr int IDC_SSL_ENERGY = 1222;
constexpr int IDC_SSL_PULSE_WIDTH = 1223;
constexpr int IDC_SSL_DIAMETER = 1224;
constexpr int IDC_SSL_ENERGY_DENSITY = 1225;
constexpr int IDC_SSL_ARC_LENGTH = 1226;
constexpr int IDC_SSL_PULSE_RATE = 1227;
extern const DialogItem kSolidStateLaserControls[26];

class CSolidStateLaserDlg : public framework::CFieldListDlg {
 public:
  // The eleven fields, from the library as well; bytes 0, 5 and 34..37 stay.
  CSolidStateLaserDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nCooling = 0;
  std::uint8_t m_nCleanliness = 0;
  std::uint8_t m_nSurfaces = 0;
  float m_fEnergy = 0.0f;
  float m_fInputPower = 0.0f;
  float m_fPulseRate = 0.0f;
  float m_fEnergyDensity = 0.0f;
  float m_fPulseWidth = 0.0f;
  float m_fDiameter = 0.0f;
  float m_fArcLength = 0.0f;
};

// The parts-list pairs of device codes SR (SubType 1) and SY (2).
std::int16_t ImportItemSolidStateLaser(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                       ImportTemperature temp);

}  // namespace zenpr20
