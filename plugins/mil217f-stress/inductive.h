// Transformers and coils (family 18): parameter block and field table, the model
// lambda_p = lambda_b x piQ x piT x piE with a hot-spot temperature, the check, the view
// columns and the edit dialog CInductiveDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list 1..8: six transformers, then two coils)
//    2    1   transformer quality (list: MIL-SPEC, Lower)
//    3    1   list without control
//    4    1   coil quality (list: S, R, P, M, MIL-SPEC, Lower)
//    5    1   byte without control
//    6    4   temperature rise over the item temperature, C (float)
//   10   16   four floats without control
//   26   32   bytes without control
//   58    6   surface-mount tail
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 4 lambda_b, 8 piQ, 12 piT, 16 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kIndType = 1;
constexpr std::size_t kIndTransformerQuality = 2;
constexpr std::size_t kIndCoilQuality = 4;
constexpr std::size_t kIndTempRise = 6;

constexpr std::size_t kIndLambdaP = 0;
constexpr std::size_t kIndLambdaB = 4;
constexpr std::size_t kIndPiQ = 8;
constexpr std::size_t kIndPiT = 12;
constexpr std::size_t kIndPiE = 16;
constexpr std::size_t kIndFactorBytes = 20;

constexpr std::size_t kInductiveTypes = 8;
constexpr std::size_t kTransformerTypes = 6;  // Types 1..6; 7 and 8 are coils

// Template 125's Types, byte for byte.
inline constexpr const char* kInductiveTypeItems[] = {
    "---",
    "Transformer Flyback",
    "Transformer audio",
    "Transformer low power pulse",
    "Transformer high power",
    "Transformer high power pulse",
    "Transformer RF",
    "Coil, Fixed Inductor or Choke",
    "Coil, Variable Inductor",
};
inline constexpr const char* kInductiveTypeTexts[] = {"Transformer flyback", "Transformer audio",
                                                      "Transformer low power pulse", "Transformer high power",
                                                      "Transformer high power pulse", "Transformer RF",
                                                      "Coil,Fixed Inductor or Choke", "Coil, Variable Inductor"};

// The coils' quality list of template 125, and the view's texts of it (the transformers take
// the kit's MIL-SPEC or lower).
inline constexpr const char* kInductiveCoilQualityItems[] = {"---", "S", "R", "P", "M", "MIL-SPEC", "Lower"};
inline constexpr const char* kInductiveCoilQualityTexts[] = {"S", "R", "P", "M", "MIL-SPEC", "Lower"};

extern const framework::FieldTable kInductiveFields;
extern const framework::FamilyWorkers kInductiveWorkers;

std::int16_t CalcItemInductive(std::uint8_t* item, char** msg);
std::int16_t CheckItemInductive(char** msg, std::uint8_t* item);
std::int16_t GetFieldInductive(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 125, the item header's controls, these and the
// surface-mount tail's.
constexpr UINT kInductiveTemplate = 125;
constexpr int IDC_IND_TEMP_RISE = 1182;
constexpr int IDC_IND_TRANSFORMER_QUALITY = 1224;
constexpr int IDC_IND_COIL_QUALITY = 1226;
extern const DialogItem kInductiveControls[11];

class CInductiveDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings the Type and both qualities; the rise and the
  // surface-mount tail stay.
  CInductiveDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nCoilQuality = 0;
  std::uint8_t m_nTransformerQuality = 0;
  std::uint8_t m_nType = 0;
  float m_fTempRise = 0.0f;
  std::uint8_t m_nLeadConfig = 0;
  float m_fDistance = 0.0f;
};

// The parts-list pairs of device codes CL (SubType 1) and TF (2).
std::int16_t ImportItemInductive(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                 ImportTemperature temp);

}  // namespace zenpr20
