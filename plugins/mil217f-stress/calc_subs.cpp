// CALC_SUBS: the thermal resistance of a hybrid substrate, for the parts that sit on it.
#include <cstdint>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/hybrid_substrate.h"

PLUGIN_EXPORT std::int16_t CALC_SUBS(std::uint8_t* hybridBlock, float* theta) noexcept {
  (void)zenpr20::CalcSubsSum(hybridBlock, theta);
  return 0;
}
