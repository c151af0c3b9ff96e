// The ZENPR20 kit as the 217E families take it: view columns and cells, table look-ups and
// refusals, named once for the whole plug-in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::HoldsReal;
using zenpr20::ListCell;
using zenpr20::LongCell;
using zenpr20::RealCell;
using zenpr20::RealColumn;
using zenpr20::RefuseNotDefined;
using zenpr20::RequireReal;
using zenpr20::TableEntry;
using zenpr20::TextCell;

// ---- The environment factor of the models whose piE table is in tenths ----
// piE of the item's environment code from `table`; an illegal code appends " Illegal environment
// code %d\n" and gives false.
[[nodiscard]] inline bool EnvironmentPiE(const std::uint8_t* item, const EnvTable& table, float* piE, char** msg) {
  std::size_t e = 0;
  if (!EnvironmentIndex(item, &e, msg)) return false;
  *piE = static_cast<float>(table[e]) * kTenths;
  return true;
}

}  // namespace zenpr06
