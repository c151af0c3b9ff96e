// The family table of ZENPR20. A family joins by filling its entry.
#include "plugins/mil217f-stress/families.h"

#include <array>

#include "plugins/framework/item_record.h"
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
  t[32] = &kHybridSubstrateWorkers;
  return t;
}();

}  // namespace

const FamilyWorkers* FindFamily(std::uint8_t code) {
  if (code < 1 || code > framework::kFamilyCount) return nullptr;
  return kFamilies[code];
}

}  // namespace zenpr20
