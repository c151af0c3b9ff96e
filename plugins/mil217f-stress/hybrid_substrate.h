// The substrate of a hybrid microcircuit (family 32): parameter block and field table, the
// multiplier (1 + 0.2 piE) piF piQ piL that the host applies to the sum of its children, the
// substrate's thermal resistance behind CALC_SUBS, the view columns, and the edit dialog
// CHybridSubstrateDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type, circuit function (list: digital, video, microwave, linear, power)
//    2    1   Quality (list: S, B, B-1, custom screening, commercial)
//    3   12   screens 1, 2, 3B, 3C, 4..11 (lists: No, Yes)
//   15    1   chip attach B (list: Au eutectic, solder, epoxy dielectric, epoxy conductive)
//   16    1   insulating layer C (list: thick film dielectric)
//   17    1   substrate D (list: alumina, beryllium oxide)
//   18    1   substrate attach E (list: solder, epoxy dielectric)
//   19    1   case F (list: Kovar, aluminum, copper)
//   20    2   insulating layers (unsigned 16-bit)
//   22    4   years in production (float)
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 piQ, 4 piE, 8 piF, 12 piL, 16 multiplier, 20 addend
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"

namespace zenpr20 {

constexpr std::size_t kHybType = 1;
constexpr std::size_t kHybQuality = 2;
constexpr std::size_t kHybScreens = 3;
constexpr std::size_t kHybChipAttach = 15;
constexpr std::size_t kHybInsulating = 16;
constexpr std::size_t kHybSubstrate = 17;
constexpr std::size_t kHybSubstrateAttach = 18;
constexpr std::size_t kHybCase = 19;
constexpr std::size_t kHybLayers = 20;
constexpr std::size_t kHybYears = 22;

constexpr std::size_t kHybPiQ = 0;
constexpr std::size_t kHybPiE = 4;
constexpr std::size_t kHybPiF = 8;
constexpr std::size_t kHybPiL = 12;
constexpr std::size_t kHybMultiplier = 16;
constexpr std::size_t kHybAddend = 20;
constexpr std::size_t kHybFactorBytes = 24;

extern const framework::FieldTable kHybridSubstrateFields;
extern const framework::FamilyWorkers kHybridSubstrateWorkers;

std::int16_t CalcItemHybridSubstrate(std::uint8_t* item, char** msg);
// The substrate's thermal resistance from its layers into *theta; the block is only read.
std::int16_t CalcSubsSum(const std::uint8_t* block, float* theta);
std::int16_t CheckItemHybridSubstrate(char** msg, std::uint8_t* item);
extern const FamilyView kHybridSubstrateView;
inline constexpr auto& GetViewFieldsHybridSubstrate = ViewColumns<kHybridSubstrateView>::Fields;
inline constexpr auto& GetFieldLengthHybridSubstrate = ViewColumns<kHybridSubstrateView>::Length;
inline constexpr auto& GetFieldTitleHybridSubstrate = ViewColumns<kHybridSubstrateView>::Title;
std::int16_t GetFieldHybridSubstrate(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 141, whose controls are the item header's, the
// circuit type and quality, the screens', then the layers and the years. The Type combo box
// is the framework's IDC_TYPE.
constexpr UINT kHybridSubstrateTemplate = 141;
constexpr int IDC_HYB_CHIP_ATTACH = 1002;
constexpr int IDC_HYB_INSULATING = 1003;
constexpr int IDC_HYB_SUBSTRATE = 1004;
constexpr int IDC_HYB_SUBSTRATE_ATTACH = 1005;
constexpr int IDC_HYB_CASE = 1006;
constexpr int IDC_HYB_QUALITY = 1007;
constexpr int IDC_HYB_YEARS = 1026;
constexpr int IDC_HYB_LAYERS = 1249;
extern const DialogItem kHybridSubstrateControls[4];
extern const DialogItem kHybridLayerControls[15];

class CHybridSubstrateDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings Type and quality; everything else stays.
  CHybridSubstrateDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nQuality = 0;
  std::array<std::uint8_t, kScreenCount> m_nScreens = {};
  std::uint8_t m_nChipAttach = 0;
  std::uint8_t m_nInsulating = 0;
  std::uint16_t m_nLayers = 0;
  std::uint8_t m_nSubstrate = 0;
  std::uint8_t m_nSubstrateAttach = 0;
  std::uint8_t m_nCase = 0;
  float m_fYears = 0.0f;
};

}  // namespace zenpr20
