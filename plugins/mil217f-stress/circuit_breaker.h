// Circuit breakers (family 23): lambda_p = lambda_b x piC x piU x piQ x piE with a fixed
// lambda_b; parameter block and field table, the check that finds nothing, the view columns and
// the edit dialog CCircuitBreakerDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; the family has no Type list)
//    2    1   Type of circuit breaker (list: magnetic, thermal, thermal_magnetic; shown only)
//    3    1   Quality (list: MIL-SPEC, lower)
//    4    1   Configuration (list: SPST, DPST, 3PST, 4PST)
//    5    1   Application (list: power on-off, no power on-off)
//
// Factor block (+184 of the working copy, shown from +248), floats; 24..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piQ, 16 piC, 20 piU
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kCbKind = 2;
constexpr std::size_t kCbQuality = 3;
constexpr std::size_t kCbConfiguration = 4;
constexpr std::size_t kCbApplication = 5;

constexpr std::size_t kCbLambdaP = 0;
constexpr std::size_t kCbLambdaB = 4;
constexpr std::size_t kCbPiE = 8;
constexpr std::size_t kCbPiQ = 12;
constexpr std::size_t kCbPiC = 16;
constexpr std::size_t kCbPiU = 20;
constexpr std::size_t kCbFactorBytes = 24;

extern const framework::FieldTable kCircuitBreakerFields;
extern const framework::FamilyWorkers kCircuitBreakerWorkers;

std::int16_t CalcItemCircuitBreaker(std::uint8_t* item, char** msg);
std::int16_t CheckItemCircuitBreaker(char** msg, std::uint8_t* item);
extern const FamilyView kCircuitBreakerView;
inline constexpr auto& GetViewFieldsCircuitBreaker = ViewColumns<kCircuitBreakerView>::Fields;
inline constexpr auto& GetFieldLengthCircuitBreaker = ViewColumns<kCircuitBreakerView>::Length;
inline constexpr auto& GetFieldTitleCircuitBreaker = ViewColumns<kCircuitBreakerView>::Title;
std::int16_t GetFieldCircuitBreaker(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: template 131, the item header's controls and four lists; no Type combo box.
constexpr UINT kCircuitBreakerTemplate = 131;
constexpr int IDC_CB_QUALITY = 1007;
constexpr int IDC_CB_APPLICATION = 1191;
constexpr int IDC_CB_CONFIGURATION = 1203;
constexpr int IDC_CB_KIND = 1243;
extern const DialogItem kCircuitBreakerControls[8];

class CCircuitBreakerDlg : public framework::CFieldListDlg {
 public:
  // The four lists, from a library part as from a block.
  CCircuitBreakerDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nKind = 0;
  std::uint8_t m_nConfiguration = 0;
  std::uint8_t m_nApplication = 0;
  std::uint8_t m_nQuality = 0;
};

// The parts-list pairs of device code CB.
std::int16_t ImportItemCircuitBreaker(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                      ImportTemperature temp);

}  // namespace zenpr20
