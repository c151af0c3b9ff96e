// Rotating devices (family 21): motors by their bearing and winding life, synchros and
// resolvers, and elapsed time meters, one Type list choosing the model; the check of the rated
// temperature, the view columns and the edit dialog CRotatingDeviceDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list 1..9: four motors, synchro, resolver, three elapsed time meters)
//    2    1   number of brushes (byte; synchros and resolvers)
//    3    1   byte without control
//    4    4   size (float; synchros and resolvers)
//    8    4   operating temperature, C (float; elapsed time meters)
//   12    4   rated temperature, C (float; elapsed time meters)
//   16    4   life LC, hours (float; motors)
//   20    4   Dt, rise over the item temperature, C (float; motors, synchros, resolvers)
//
// Factor block (+184 of the working copy, shown from +248), floats; 48..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piS, 16 piT, 20 piN, 24 alpha_B, 28 alpha_W, 32 A,
//   36 B, 40 lambda_1, 44 lambda_2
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

constexpr std::size_t kRotType = 1;
constexpr std::size_t kRotBrushes = 2;
constexpr std::size_t kRotSize = 4;
constexpr std::size_t kRotOperatingT = 8;
constexpr std::size_t kRotRatedT = 12;
constexpr std::size_t kRotLife = 16;
constexpr std::size_t kRotDeltaT = 20;

constexpr std::size_t kRotLambdaP = 0;
constexpr std::size_t kRotLambdaB = 4;
constexpr std::size_t kRotPiE = 8;
constexpr std::size_t kRotPiS = 12;
constexpr std::size_t kRotPiT = 16;
constexpr std::size_t kRotPiN = 20;
constexpr std::size_t kRotAlphaB = 24;
constexpr std::size_t kRotAlphaW = 28;
constexpr std::size_t kRotA = 32;
constexpr std::size_t kRotB = 36;
constexpr std::size_t kRotLambda1 = 40;
constexpr std::size_t kRotLambda2 = 44;
constexpr std::size_t kRotFactorBytes = 48;

// MIL-HDBK-217E N1 and 217F N2: lambda_b of the elapsed time meters, failures/10^6 h: AC,
// inverter driven, commutator DC.
inline constexpr std::array<float, 3> kRotMeterLambdaB = {20.0f, 30.0f, 80.0f};

// piS of synchros and resolvers by the size: 8 and below, 10 to 16, 18 and above, x1.5 for a
// resolver; the sizes between have no factor (0).
[[nodiscard]] float RotatingSizeFactor(bool resolver, float size);
// piN by the number of brushes, 2 to 4; any other number has no factor (0).
[[nodiscard]] float RotatingBrushFactor(std::uint8_t brushes);

extern const framework::FieldTable kRotatingDeviceFields;
extern const framework::FamilyWorkers kRotatingDeviceWorkers;

// The motors' A (from LC / alpha_B) and B (from LC / alpha_W): the life-ratio ladder.
[[nodiscard]] float MotorLifeFactor(float ratio);

// The refusal of a rated temperature of 0, by the check and by the meters' model.
std::int16_t RatedTemperatureZero(char** msg);
// The input view's cells of both part-stress plug-ins (one block layout); `typeTexts` names the Types.
void RotatingDeviceInputCell(std::int16_t column, char* buffer, const std::uint8_t* entered,
                             std::span<const char* const> typeTexts);

std::int16_t CalcItemRotatingDevice(std::uint8_t* item, char** msg);
std::int16_t CheckItemRotatingDevice(char** msg, std::uint8_t* item);
extern const FamilyView kRotatingDeviceView;
inline constexpr auto& GetViewFieldsRotatingDevice = ViewColumns<kRotatingDeviceView>::Fields;
inline constexpr auto& GetFieldLengthRotatingDevice = ViewColumns<kRotatingDeviceView>::Length;
inline constexpr auto& GetFieldTitleRotatingDevice = ViewColumns<kRotatingDeviceView>::Title;
std::int16_t GetFieldRotatingDevice(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 128, the item header's controls and these. The
// Type combo box is the framework's IDC_TYPE.
constexpr UINT kRotatingDeviceTemplate = 128;
constexpr int IDC_ROT_OPERATING_T = 1179;
constexpr int IDC_ROT_RATED_T = 1180;
constexpr int IDC_ROT_DELTA_T = 1182;
constexpr int IDC_ROT_BRUSHES = 1239;
constexpr int IDC_ROT_SIZE = 1240;
constexpr int IDC_ROT_LIFE = 1241;
extern const DialogItem kRotatingDeviceControls[19];

class CRotatingDeviceDlg : public framework::CFieldListDlg {
 public:
  // A library part brings all seven fields, as an entered block does.
  CRotatingDeviceDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nBrushes = 0;
  float m_fSize = 0.0f;
  float m_fDeltaT = 0.0f;
  float m_fLife = 0.0f;
  float m_fOperatingT = 0.0f;
  float m_fRatedT = 0.0f;
};

// The parts-list pairs of device codes ET (SubType 1), MR (2), SV (3) and TM (4).
std::int16_t ImportItemRotatingDevice(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                      ImportTemperature temp);

}  // namespace zenpr20
