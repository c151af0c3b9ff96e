// Electronic filters (family 31), one of the families whose items may have children: parameter
// block and field table, the model lambda_p = lambda_b x piE x piQ, which leaves the children's
// multiplier and addend as CALC_ITEM preset them, the check that finds nothing, the view
// columns and the edit dialog CFilterDlg, which has no Type list.
//
// ParamBlock (the field table ends with the float at 4)
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; unused)
//    2    1   Construction (list: CERAMIC-FERRITE, DISCRETE LC, DISCRETE LC & CRYSTAL)
//    3    1   Quality (list: MIL, Lower)
//    4    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 4 lambda_b, 8 piE, 12 piQ
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kFilterConstruction = 2;
constexpr std::size_t kFilterQuality = 3;

constexpr std::size_t kFilterLambdaP = 0;
constexpr std::size_t kFilterLambdaB = 4;
constexpr std::size_t kFilterPiE = 8;
constexpr std::size_t kFilterPiQ = 12;
constexpr std::size_t kFilterFactorBytes = 16;

// The filters' constructions, as the dialog lists them.
inline constexpr const char* kFilterConstructionItems[] = {"---", "CERAMIC-FERRITE", "DISCRETE LC",
                                                           "DISCRETE LC & CRYSTAL "};

extern const framework::FieldTable kFilterFields;
extern const framework::FamilyWorkers kFilterWorkers;

std::int16_t CalcItemFilter(std::uint8_t* item, char** msg);
std::int16_t CheckItemFilter(char** msg, std::uint8_t* item);
extern const FamilyView kFilterView;
std::int16_t GetFieldFilter(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: ZENPR20 runs it on template 139, the item header's controls and these.
constexpr UINT kFilterTemplate = 139;
constexpr int IDC_FILTER_QUALITY = 1007;
constexpr int IDC_FILTER_CONSTRUCTION = 1200;
extern const DialogItem kFilterControls[4];

class CFilterDlg : public framework::CFieldListDlg {
 public:
  // Both fields, from a library part too.
  CFilterDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nConstruction = 0;
  std::uint8_t m_nQuality = 0;
};

// The parts-list pairs of device code EF.
std::int16_t ImportItemFilter(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                              ImportTemperature temp);

}  // namespace zenpr20
