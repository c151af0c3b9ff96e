// Quartz crystals (family 22): parameter block and field table, the model
// lambda_p = lambda_b x piQ x piE with lambda_b a power of the frequency, the check that finds
// nothing, the view columns and the edit dialog CQuartzCrystalDlg, which has no Type list.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2    1   Quality (list: MIL-SPEC, Lower)
//    3    1   byte without control
//    4    4   frequency, MHz (float)
//    8   50   bytes without control
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 4 lambda_b, 8 piQ, 12 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kXtalQuality = 2;
constexpr std::size_t kXtalFrequency = 4;

constexpr std::size_t kXtalLambdaP = 0;
constexpr std::size_t kXtalLambdaB = 4;
constexpr std::size_t kXtalPiQ = 8;
constexpr std::size_t kXtalPiE = 12;
constexpr std::size_t kXtalFactorBytes = 16;

extern const framework::FieldTable kQuartzCrystalFields;
extern const framework::FamilyWorkers kQuartzCrystalWorkers;

std::int16_t CalcItemQuartzCrystal(std::uint8_t* item, char** msg);
std::int16_t CheckItemQuartzCrystal(char** msg, std::uint8_t* item);
extern const FamilyView kQuartzCrystalView;
std::int16_t GetFieldQuartzCrystal(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 129, the item header's controls, these and the
// surface-mount tail's.
constexpr UINT kQuartzCrystalTemplate = 129;
constexpr int IDC_XTAL_QUALITY = 1007;
constexpr int IDC_XTAL_FREQUENCY = 1212;
extern const DialogItem kQuartzCrystalControls[4];

class CQuartzCrystalDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings the quality and the frequency; the surface-mount tail
  // stays.
  CQuartzCrystalDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nQuality = 0;
  float m_fFrequency = 0.0f;
  std::uint8_t m_nLeadConfig = 0;
  float m_fDistance = 0.0f;
};

// The parts-list pairs of device code QC.
std::int16_t ImportItemQuartzCrystal(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                     ImportTemperature temp);

}  // namespace zenpr20
