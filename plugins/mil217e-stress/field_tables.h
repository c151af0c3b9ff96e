// The field tables of ZENPR06's 32 families, as GETSCRINFO hands them to the host and the
// framework: one FieldTable record per family code, the records side by side in code order.
#pragma once

#include <array>
#include <cstdint>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"

namespace zenpr06 {

// Entry FamilySlot(code).
extern const std::array<framework::FieldTable, framework::kFamilyCount> kFieldTables;

// The record of family `code` 1..32.
constexpr const framework::FieldTable* FieldTableOf(std::uint8_t code) {
  return &kFieldTables[framework::FamilySlot(code)];
}

// The table of family `code` 1..32, or nullptr for any other code.
const framework::FieldTable* FindFieldTable(std::uint8_t code);

// GETSCRINFO: any other code leaves *out untouched.
void GetScrInfo(std::uint8_t code, const framework::FieldTable** out);

}  // namespace zenpr06
