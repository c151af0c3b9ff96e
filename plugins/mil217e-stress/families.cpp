// The family tables and column-count tables of ZENPR06. A family joins by filling its entries.
#include "plugins/mil217e-stress/families.h"

#include <array>

#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/resistor.h"

namespace zenpr06 {
namespace {

using framework::CountTable;
using framework::FamilyTable;

constexpr FamilyTable kFamilies = [] {
  FamilyTable t{};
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

// The dialog class of each family and its template in this plug-in; a family without its class
// yet is refused by EDIT_ITEM.
constexpr framework::FamilyDialogTable kFamilyDialogs = {{
    {1, "IcMemory", 109, nullptr},
    {2, "IcAnalog", 110, nullptr},
    {3, "IcDigital", 108, nullptr},
    {4, "BubbleMemory", 112, nullptr},
    {5, "Resistor", kResistorTemplate, framework::CreateFamilyDialog<CResistorDlg>},
    {6, "VariableResistor", 113, nullptr},
    {7, "Capacitor", 114, nullptr},
    {8, "Switch", 115, nullptr},
    {9, "Relay", 116, nullptr},
    {10, "Connector", 117, nullptr},
    {11, "LfDiode", 118, nullptr},
    {12, "LfTransistor", 120, nullptr},
    {13, "HfDiode", 121, nullptr},
    {14, "HfTransistor", 119, nullptr},
    {15, "Optoelectronic", 122, nullptr},
    {16, "GasLaser", 123, nullptr},
    {17, "SolidStateLaser", 124, nullptr},
    {18, "Inductive", 126, nullptr},
    {19, "Connection", 127, nullptr},
    {20, "PrintedWiringBoard", 128, nullptr},
    {21, "RotatingDevice", 140, nullptr},
    {22, "QuartzCrystal", 129, nullptr},
    {23, "CircuitBreaker", 131, nullptr},
    {24, "Meter", 132, nullptr},
    {25, "Fuse", 133, nullptr},
    {26, "SemiconductorLaser", 134, nullptr},
    {27, "SurfaceAcousticWave", 135, nullptr},
    {28, "Lamp", 136, nullptr},
    {29, "Miscellaneous", 137, nullptr},
    {30, "Tube", 138, nullptr},
    {31, "Filter", 139, nullptr},
    {32, "HybridSubstrate", 141, nullptr},
}};
static_assert(framework::InCodeOrder(kFamilyDialogs));

}  // namespace

// CHEK_ITEM's children text has two blanks before "item" (CALC_ITEM's has one).
const framework::PluginDispatch kDispatch = {
    &kFamilies, &kInputColumns, &kResultColumns, &kTitleLines, " Non hierarchic  item has children\n",
    &kFamilyDialogs,
    false,  // EDIT_ITEM shows the unsupported-code box for code 33 too
};

}  // namespace zenpr06
