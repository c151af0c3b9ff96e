// Miscellaneous parts (family 29): sixteen kinds, each with a fixed base rate (the fiber optic
// cable's per fiber and km) and, for the microwave kinds, an environment factor; the check that
// finds nothing, the view columns and the edit dialog CMiscellaneousDlg, which the 217E
// plug-in runs on a template of its own.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused: the kind is byte 2)
//    2    1   kind (list 1..16)
//    3    1   byte without control
//    4    4   number of fibers x km (float; fiber optic cables)
//    8    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda_p, 4 lambda_b, 8 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kMiscKind = 2;
constexpr std::size_t kMiscFiberKm = 4;

constexpr std::size_t kMiscLambdaP = 0;
constexpr std::size_t kMiscLambdaB = 4;
constexpr std::size_t kMiscPiE = 8;
constexpr std::size_t kMiscFactorBytes = 12;

extern const framework::FieldTable kMiscellaneousFields;
extern const framework::FamilyWorkers kMiscellaneousWorkers;

std::int16_t CalcItemMiscellaneous(std::uint8_t* item, char** msg);
std::int16_t CheckItemMiscellaneous(char** msg, std::uint8_t* item);
extern const FamilyView kMiscellaneousView;
inline constexpr auto& GetViewFieldsMiscellaneous = ViewColumns<kMiscellaneousView>::Fields;
inline constexpr auto& GetFieldLengthMiscellaneous = ViewColumns<kMiscellaneousView>::Length;
inline constexpr auto& GetFieldTitleMiscellaneous = ViewColumns<kMiscellaneousView>::Title;
std::int16_t GetFieldMiscellaneous(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 137, the item header's controls and these. The kind
// has a combo box of its own; the family has no Type combo box.
constexpr UINT kMiscellaneousTemplate = 137;
constexpr int IDC_MISC_KIND = 1247;
constexpr int IDC_MISC_FIBER_KM = 1248;
extern const DialogItem kMiscellaneousControls[4];

class CMiscellaneousDlg : public framework::CFieldListDlg {
 public:
  // A library part brings both fields, as an entered block does.
  CMiscellaneousDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nKind = 0;
  float m_fFiberKm = 0.0f;
};

// The parts-list pairs of device code MS.
std::int16_t ImportItemMiscellaneous(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                     ImportTemperature temp);

}  // namespace zenpr20
