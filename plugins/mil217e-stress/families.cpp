// The family tables and column-count tables of ZENPR06. A family joins by filling its entries.
#include "plugins/mil217e-stress/families.h"

#include <array>

#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/bubble_memory.h"
#include "plugins/mil217e-stress/ic_analog.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217e-stress/ic_memory.h"
#include "plugins/mil217e-stress/resistor.h"

namespace zenpr06 {
namespace {

using framework::CountTable;
using framework::FamilyTable;

constexpr FamilyTable kFamilies = [] {
  FamilyTable t{};
  t[1] = &kIcMemoryWorkers;
  t[2] = &kIcAnalogWorkers;
  t[3] = &kIcDigitalWorkers;
  t[4] = &kBubbleMemoryWorkers;
  t[5] = &kResistorWorkers;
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
  t[1 - 1].create = framework::CreateFamilyDialog<CIcMemoryDlg>;
  t[2 - 1].create = framework::CreateFamilyDialog<CIcAnalogDlg>;
  t[3 - 1].create = framework::CreateFamilyDialog<CIcDigitalDlg>;
  t[4 - 1].create = framework::CreateFamilyDialog<CBubbleMemoryDlg>;
  t[5 - 1].create = framework::CreateFamilyDialog<CResistorDlg>;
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
