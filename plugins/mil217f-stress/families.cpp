// The family tables and column-count tables of ZENPR20. A family joins by filling its entries.
#include "plugins/mil217f-stress/families.h"

#include <array>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/hybrid_substrate.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/resistor.h"

namespace zenpr20 {
namespace {

using framework::CountTable;
using framework::FamilyTable;

constexpr FamilyTable kFamilies = [] {
  FamilyTable t{};
  t[3] = &kIcDigitalWorkers;
  t[5] = &kResistorWorkers;
  t[32] = &kHybridSubstrateWorkers;
  return t;
}();

// Columns of the input view, of the result view, and title lines of every column, by family
// code 0..33.
constexpr CountTable kInputColumns = {
    0, 14, 11, 15, 9, 4, 4, 6, 5, 7, 7, 10, 9, 8, 13, 8, 6,
    11, 3, 9, 5, 6, 2, 4, 3, 0, 11, 1, 3, 2, 4, 2, 9, 0};
constexpr CountTable kResultColumns = {
    0, 8, 7, 12, 17, 6, 6, 7, 5, 7, 8, 8, 7, 6, 8, 4, 6,
    6, 4, 1, 5, 11, 3, 5, 5, 2, 7, 2, 4, 1, 3, 3, 4, 0};
constexpr CountTable kTitleLines = {
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 3,
    3, 2, 2, 2, 3, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2};

// The dialog class of each family and its template; a family without its class yet is
// refused by EDIT_ITEM.
constexpr framework::FamilyDialogTable kFamilyDialogs = {{
    {1, "IcMemory", 110, nullptr},
    {2, "IcAnalog", 111, nullptr},
    {3, "IcDigital", 108, nullptr},
    {4, "BubbleMemory", 112, nullptr},
    {5, "Resistor", 109, nullptr},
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
    {18, "Inductive", 125, nullptr},
    {19, "Connection", 126, nullptr},
    {20, "PrintedWiringBoard", 127, nullptr},
    {21, "RotatingDevice", 128, nullptr},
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

void GetScrInfo(std::uint8_t code, const framework::FieldTable** out) {
  const framework::FamilyWorkers* family = framework::FindFamily(code);
  if (family != nullptr && family->table != nullptr) *out = family->table;
}

const framework::PluginDispatch kDispatch = {
    &kFamilies, &kInputColumns, &kResultColumns, &kTitleLines, " Non hierarchic item has children\n",
    &kFamilyDialogs,
    true,  // EDIT_ITEM of code 33 refuses without a word
};

}  // namespace zenpr20
