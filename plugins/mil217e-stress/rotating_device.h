// Rotating devices (family 21) by MIL-HDBK-217E Notice 1: motors by their bearing and winding
// life over an operating time, synchros and resolvers, and elapsed time meters, one Type list
// choosing the model; the check of the rated temperature, the view columns and the edit
// dialog CRotatingDeviceDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list 1..6: motor, synchros, resolver, three elapsed time meters)
//    2    1   number of brushes (byte; synchros and resolvers)
//    3    1   byte without control
//    4    4   size (float; synchros and resolvers)
//    8    4   operating temperature, C (float; elapsed time meters)
//   12    4   rated temperature, C (float; elapsed time meters)
//   16    4   operating time, hours (float; motors)
//   20    4   Dt, rise over the item temperature, C (float; motors, synchros, resolvers)
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first; 32..63
// left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piS, 16 piT, 20 piN, 24 alpha_B, 28 alpha_W
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/rotating_device.h"

namespace zenpr06 {

// The block's offsets are ZENPR20's; 217E's motors take an operating time where 217F's take a life.
using zenpr20::kRotType, zenpr20::kRotBrushes, zenpr20::kRotSize, zenpr20::kRotOperatingT, zenpr20::kRotRatedT,
    zenpr20::kRotDeltaT;
constexpr std::size_t kRotTime = zenpr20::kRotLife;
using zenpr20::kRotLambdaP, zenpr20::kRotLambdaB, zenpr20::kRotPiE, zenpr20::kRotPiS, zenpr20::kRotPiT,
    zenpr20::kRotPiN, zenpr20::kRotAlphaB, zenpr20::kRotAlphaW;
constexpr std::size_t kRotFactorBytes = 32;

extern const framework::FamilyWorkers kRotatingDeviceWorkers;

std::int16_t CalcItemRotatingDevice(std::uint8_t* item, char** msg);
// The rated-temperature check is ZENPR20's.
inline constexpr auto& CheckItemRotatingDevice = zenpr20::CheckItemRotatingDevice;
std::int16_t GetFieldRotatingDevice(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog's template and its parameter controls (Type is the framework's IDC_TYPE).
constexpr UINT kRotatingDeviceTemplate = 140;
constexpr int IDC_ROT_OPERATING_T = 1179;
constexpr int IDC_ROT_RATED_T = 1180;
constexpr int IDC_ROT_DELTA_T = 1182;
constexpr int IDC_ROT_BRUSHES = 1239;
constexpr int IDC_ROT_SIZE = 1240;
constexpr int IDC_ROT_TIME = 1241;
extern const DialogItem kRotatingDeviceControls[20];

class CRotatingDeviceDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings all but Dt, which stays the item's own.
  CRotatingDeviceDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  float m_fOperatingT = 0.0f;
  float m_fDeltaT = 0.0f;
  std::uint8_t m_nBrushes = 0;
  float m_fRatedT = 0.0f;
  float m_fTime = 0.0f;
  float m_fSize = 0.0f;
};

}  // namespace zenpr06
