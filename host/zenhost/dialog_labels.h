// The texts of the families' Type lists, by which `defaults show` names a stored Type.
#pragma once

#include <cstdint>
#include <span>

namespace zenhost {

using ListTexts = std::span<const char* const>;

// The Type list of a family's dialog; empty where zenhost knows none.
ListTexts FamilyTypeTexts(std::uint8_t family);

}  // namespace zenhost
