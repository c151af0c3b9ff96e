// The family tables of ZENPR20. A family joins by filling its entries.
#include "plugins/mil217f-stress/families.h"

#include <array>
#include <iterator>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/connection.h"
#include "plugins/mil217f-stress/hybrid_substrate.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/resistor.h"

namespace zenpr20 {
namespace {

using framework::FamilyWorkers;

// Indexed by family code; entry 0 belongs to no family.
constexpr std::array<const FamilyWorkers*, framework::kFamilyCount + 1> kFamilies = [] {
  std::array<const FamilyWorkers*, framework::kFamilyCount + 1> t{};
  t[3] = &kIcDigitalWorkers;
  t[5] = &kResistorWorkers;
  t[19] = &kConnectionWorkers;
  t[32] = &kHybridSubstrateWorkers;
  return t;
}();

using framework::FamilyDialog;

// The dialog class of each family and its template; a family without its class yet is
// refused by EDIT_ITEM.
constexpr FamilyDialog kFamilyDialogs[] = {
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
    {19, "Connection", kConnectionTemplate, framework::CreateFamilyDialog<CConnectionDlg>},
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
};
static_assert(std::size(kFamilyDialogs) == framework::kFamilyCount);
static_assert([] {
  for (std::size_t i = 0; i < std::size(kFamilyDialogs); ++i)
    if (kFamilyDialogs[i].code != i + 1) return false;
  return true;
}());

}  // namespace

const FamilyDialog* FindFamilyDialog(std::uint8_t code) {
  if (code < 1 || code > framework::kFamilyCount) return nullptr;
  return &kFamilyDialogs[code - 1];
}

const FamilyWorkers* FindFamily(std::uint8_t code) {
  if (code < 1 || code > framework::kFamilyCount) return nullptr;
  return kFamilies[code];
}

}  // namespace zenpr20
