// Surface acoustic wave devices (family 27): parameter block and field table, the model
// lambda_p = 2.1 x piQ x piE, the check that finds nothing, the view columns and the edit
// dialog CSurfaceAcousticWaveDlg. The family has no Type.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2    1   quality (list: HIGH QUALITY, COMMERCIAL)
//    3    1   byte without control
//    4    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda_p, 4 piQ, 8 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kSawQuality = 2;

constexpr std::size_t kSawLambdaP = 0;
constexpr std::size_t kSawPiQ = 4;
constexpr std::size_t kSawPiE = 8;
constexpr std::size_t kSawFactorBytes = 12;

extern const framework::FieldTable kSurfaceAcousticWaveFields;
extern const framework::FamilyWorkers kSurfaceAcousticWaveWorkers;

std::int16_t CalcItemSurfaceAcousticWave(std::uint8_t* item, char** msg);
std::int16_t CheckItemSurfaceAcousticWave(char** msg, std::uint8_t* item);
extern const FamilyView kSurfaceAcousticWaveView;
inline constexpr auto& GetViewFieldsSurfaceAcousticWave = ViewColumns<kSurfaceAcousticWaveView>::Fields;
inline constexpr auto& GetFieldLengthSurfaceAcousticWave = ViewColumns<kSurfaceAcousticWaveView>::Length;
inline constexpr auto& GetFieldTitleSurfaceAcousticWave = ViewColumns<kSurfaceAcousticWaveView>::Title;
std::int16_t GetFieldSurfaceAcousticWave(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 135, the item header's controls and these.
constexpr UINT kSurfaceAcousticWaveTemplate = 135;
constexpr int IDC_SAW_QUALITY = 1007;
extern const DialogItem kSurfaceAcousticWaveControls[2];

class CSurfaceAcousticWaveDlg : public framework::CFieldListDlg {
 public:
  // The quality, from the library as well; every other byte stays.
  CSurfaceAcousticWaveDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nQuality = 0;
};

// The parts-list pairs of device code SA.
std::int16_t ImportItemSurfaceAcousticWave(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                           ImportTemperature temp);

}  // namespace zenpr20
