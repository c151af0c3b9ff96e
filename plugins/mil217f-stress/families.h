// The family table of ZENPR20: family code -> its workers and field table.
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr20 {

// The workers of family `code` (1..32), or nullptr where the code has no family built.
const framework::FamilyWorkers* FindFamily(std::uint8_t code);

}  // namespace zenpr20
