// The field tables of ZENPR19's 25 families, as GETSCRINFO hands them to the host and the
// framework: one FieldTable record per family code, empty for the codes the plug-in refuses.
#pragma once

#include <array>
#include <cstdint>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"

namespace zenpr19 {

// Entry FamilySlot(code); a refused code's record has no descriptors.
extern const std::array<framework::FieldTable, framework::kFamilyCount> kFieldTables;

// The record of family `code` 1..32.
constexpr const framework::FieldTable* FieldTableOf(std::uint8_t code) {
  return &kFieldTables[framework::FamilySlot(code)];
}

// The table of family `code`, or nullptr for a code the plug-in refuses.
const framework::FieldTable* FindFieldTable(std::uint8_t code);

// GETSCRINFO: a refused code leaves *out untouched.
void GetScrInfo(std::uint8_t code, const framework::FieldTable** out);

}  // namespace zenpr19
