// Panel meters (family 24): lambda_p = lambda_b x piA x piF x piQ x piE with a fixed lambda_b;
// parameter block and field table, the check that finds nothing, the view columns and the edit
// dialog CMeterDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; the family has no Type list)
//    2    1   Application (list: direct current, alternating current)
//    3    1   Quality (list: MIL-SPEC, lower)
//    4    1   Function (list: ammeter, voltmeter, others)
//    5    1   list without control
//    6    1   byte without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 24..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piQ, 12 piA, 16 piF, 20 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kMtrApplication = 2;
constexpr std::size_t kMtrQuality = 3;
constexpr std::size_t kMtrFunction = 4;

constexpr std::size_t kMtrLambdaP = 0;
constexpr std::size_t kMtrLambdaB = 4;
constexpr std::size_t kMtrPiQ = 8;
constexpr std::size_t kMtrPiA = 12;
constexpr std::size_t kMtrPiF = 16;
constexpr std::size_t kMtrPiE = 20;
constexpr std::size_t kMtrFactorBytes = 24;

// Template 132's applications.
inline constexpr const char* kMeterApplicationItems[] = {"---", "Direct current", "Alternating current"};

extern const framework::FieldTable kMeterFields;
extern const framework::FamilyWorkers kMeterWorkers;

std::int16_t CalcItemMeter(std::uint8_t* item, char** msg);
std::int16_t CheckItemMeter(char** msg, std::uint8_t* item);
extern const FamilyView kMeterView;
inline constexpr auto& GetViewFieldsMeter = ViewColumns<kMeterView>::Fields;
inline constexpr auto& GetFieldLengthMeter = ViewColumns<kMeterView>::Length;
inline constexpr auto& GetFieldTitleMeter = ViewColumns<kMeterView>::Title;
std::int16_t GetFieldMeter(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: template 132, the item header's controls and three lists; no Type combo box.
constexpr UINT kMeterTemplate = 132;
constexpr int IDC_MTR_QUALITY = 1007;
constexpr int IDC_MTR_APPLICATION = 1191;
constexpr int IDC_MTR_FUNCTION = 1192;
extern const DialogItem kMeterControls[6];

class CMeterDlg : public framework::CFieldListDlg {
 public:
  // The three lists, from a library part as from a block.
  CMeterDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nApplication = 0;
  std::uint8_t m_nFunction = 0;
  std::uint8_t m_nQuality = 0;
};

// The parts-list pairs of device code ME.
std::int16_t ImportItemMeter(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                             ImportTemperature temp);

}  // namespace zenpr20
