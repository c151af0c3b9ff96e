// The family tables and column-count tables of ZENPR06. A family joins by filling its entries.
#include "plugins/mil217e-stress/families.h"

#include <array>

#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/connection.h"
#include "plugins/mil217e-stress/gas_laser.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217e-stress/printed_wiring_board.h"
#include "plugins/mil217e-stress/resistor.h"
#include "plugins/mil217e-stress/solid_state_laser.h"
#include "plugins/mil217f-stress/gas_laser.h"
#include "plugins/mil217f-stress/solid_state_laser.h"

namespace zenpr06 {
namespace {

using framework::CountTable;
using framework::FamilyTable;

constexpr FamilyTable kFamilies = [] {
  FamilyTable t{};
  t[3] = &kIcDigitalWorkers;
  t[5] = &kResistorWorkers;
  t[16] = &kGasLaserWorkers;
  t[17] = &kSolidStateLaserWorkers;
  t[19] = &kConnectionWorkers;
  t[20] = &kPrintedWiringBoardWorkers;
  return t;
}();

// Columns of the input view, of the result view, and title lines of every column, by family
// code 0..33.
constexpr CountTable kInputColumns = {
    0, 13, 13, 13, 9, 7, 8, 9, 7, 7, 7, 10, 9, 8, 14, 8, 6,
    11, 4, 9, 5, 6, 2, 4, 3, 0, 11, 1, 3, 2, 4, 2, 12, 0};
constexpr CountTable kResultColumns = {
    0, 7, 7, 7, 17, 5, 7, 4, 5, 11, 5, 8, 7, 6, 9, 4, 5,
    6, 4, 3, 4, 7, 3, 5, 5, 2, 7, 2, 4, 1, 3, 3, 10, 0};
constexpr CountTable kTitleLines = {
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 3,
    3, 2, 2, 2, 3, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2};

// The dialog template of each family in this plug-in, by family code 1..32, and the classes
// built; a family without its class yet is refused by EDIT_ITEM.
constexpr framework::FamilyDialogTable kFamilyDialogs = [] {
  framework::FamilyDialogTable t = framework::FamilyDialogs({
      109, 110, kIcDigitalTemplate, 112, kResistorTemplate, 113, 114, 115, 116, 117,  //  1..10
      118, 120, 121, 119, 122, 123, 124, 126, 127, 128,                // 11..20
      140, 129, 131, 132, 133, 134, 135, 136, 137, 138,                // 21..30
      139, 141,                                                        // 31, 32
  });
  t[3 - 1].create = framework::CreateFamilyDialog<CIcDigitalDlg>;
  t[5 - 1].create = framework::CreateFamilyDialog<CResistorDlg>;
  t[16 - 1].create = framework::CreateFamilyDialog<zenpr20::CGasLaserDlg>;
  t[17 - 1].create = framework::CreateFamilyDialog<zenpr20::CSolidStateLaserDlg>;
  t[19 - 1].create = framework::CreateFamilyDialog<CConnectionDlg>;
  t[20 - 1].create = framework::CreateFamilyDialog<CPrintedWiringBoardDlg>;
  return t;
}();

}  // namespace

// CHEK_ITEM's children text has two blanks before "item" (CALC_ITEM's has one).
const framework::PluginDispatch kDispatch = {
    &kFamilies, &kInputColumns, &kResultColumns, &kTitleLines, " Non hierarchic  item has children\n",
    &kFamilyDialogs,
    false,  // EDIT_ITEM shows the unsupported-code box for code 33 too
};

}  // namespace zenpr06
