// The family tables of ZENPR20: family code -> its workers and field table, and its edit dialog.
#pragma once

#include <cstdint>

#include "plugins/framework/edit_item.h"
#include "plugins/framework/family.h"

namespace zenpr20 {

// The workers of family `code` (1..32), or nullptr where the code has no family built.
const framework::FamilyWorkers* FindFamily(std::uint8_t code);

// The edit dialog of family `code` (1..32), or nullptr for a code without family.
const framework::FamilyDialog* FindFamilyDialog(std::uint8_t code);

}  // namespace zenpr20
