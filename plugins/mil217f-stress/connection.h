// Connections of an assembly counted by kind (family 19): parameter block and field table, the
// model lambda_p = sum(count x lambda_b) x piE, the check, the view columns and the edit dialog
// CConnectionDlg. CONN_FILL_IMPORT fills the counts in the same order.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type (list; the family has no Type list)
//    2   18   nine connection counts (unsigned 16-bit): hand solder, crimp, weld, solderless
//             wrap, wrapped and soldered, clip termination, reflow solder, spring contact,
//             terminal block
//
// Factor block (+184 of the working copy, shown from +248), floats:
//    0 lambda_p, 4 piE
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/edit_item.h"
#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr20 {

constexpr std::size_t kConnCounts = 2;  // count k at 2 + 2k
constexpr std::size_t kConnKinds = 9;

constexpr std::size_t kConnLambdaP = 0;
constexpr std::size_t kConnPiE = 4;

extern const framework::FieldTable kConnectionFields;
extern const framework::FamilyWorkers kConnectionWorkers;

std::int16_t CalcItemConnection(std::uint8_t* item, char** msg);
std::int16_t CheckItemConnection(char** msg, std::uint8_t* item);
extern const FamilyView kConnectionView;
inline constexpr auto& GetViewFieldsConnection = ViewColumns<kConnectionView>::Fields;
inline constexpr auto& GetFieldLengthConnection = ViewColumns<kConnectionView>::Length;
inline constexpr auto& GetFieldTitleConnection = ViewColumns<kConnectionView>::Title;
std::int16_t GetFieldConnection(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: template 126, one edit control per count (1228..1236 in block order); its
// controls after the item header's.
constexpr UINT kConnectionTemplate = 126;
constexpr int IDC_CONN_FIRST = 1228;
extern const DialogItem kConnectionControls[20];

class CConnectionDlg : public framework::CFieldListDlg {
 public:
  CConnectionDlg(UINT templateId, CWnd* parentWindow);

  std::uint16_t m_nCounts[kConnKinds] = {};  // hand solder .. terminal block
};

}  // namespace zenpr20
