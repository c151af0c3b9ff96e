// Transformers and coils (family 18) by MIL-HDBK-217E Notice 1: lambda_p = lambda_b x piQ x piC
// x piE with lambda_b from the hot-spot temperature and the insulation class; the check of the
// rated temperature and quality, the view columns and the edit dialog CInductiveDlg.
// Transformers (Types 1..7) and coils keep their rated temperature and quality apart.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list of 10: seven transformers, then fixed, variable and molded coils)
//    2    1   transformer maximum rated temperature (list: 85, 105, 130, 155, 170, >170 C)
//    3    1   transformer quality (list: MIL-SPEC, Lower)
//    4    1   coil maximum rated temperature (list: 85, 105, 125, 150 C)
//    5    1   coil quality (list: S, R, P, M, MIL-SPEC, Lower)
//    6    4   dT, rise over the item temperature, C (float)
//   10    4   declared float, unused
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 4 lambda_b, 8 piQ, 12 piC, 16 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

constexpr std::size_t kIndType = 1;
constexpr std::size_t kIndTransformerRating = 2;
constexpr std::size_t kIndTransformerQuality = 3;
constexpr std::size_t kIndCoilRating = 4;
constexpr std::size_t kIndCoilQuality = 5;
constexpr std::size_t kIndDeltaT = 6;

constexpr std::size_t kIndLambdaP = 0;
constexpr std::size_t kIndLambdaB = 4;
constexpr std::size_t kIndPiQ = 8;
constexpr std::size_t kIndPiC = 12;
constexpr std::size_t kIndPiE = 16;
constexpr std::size_t kIndFactorBytes = 20;

extern const framework::FamilyWorkers kInductiveWorkers;

constexpr UINT kInductiveTemplate = 126;
constexpr int IDC_IND_TRANSFORMER_RATING = 1223;
constexpr int IDC_IND_TRANSFORMER_QUALITY = 1224;
constexpr int IDC_IND_COIL_RATING = 1225;
constexpr int IDC_IND_COIL_QUALITY = 1226;
constexpr int IDC_IND_DELTA_T = 1182;
extern const DialogItem kInductiveControls[16];

class CInductiveDlg : public framework::CFieldListDlg {
 public:
  // The five lists always; dT not from a library part.
  CInductiveDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nCoilRating = 0;
  std::uint8_t m_nCoilQuality = 0;
  std::uint8_t m_nTransformerRating = 0;
  std::uint8_t m_nTransformerQuality = 0;
  std::uint8_t m_nType = 0;
  float m_fDeltaT = 0.0f;
};

std::int16_t CalcItemInductive(std::uint8_t* item, char** msg);
std::int16_t CheckItemInductive(char** msg, std::uint8_t* item);
extern const zenpr20::FamilyView kInductiveView;
inline constexpr auto& GetViewFieldsInductive = zenpr20::ViewColumns<kInductiveView>::Fields;
inline constexpr auto& GetFieldLengthInductive = zenpr20::ViewColumns<kInductiveView>::Length;
inline constexpr auto& GetFieldTitleInductive = zenpr20::ViewColumns<kInductiveView>::Title;
std::int16_t GetFieldInductive(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
