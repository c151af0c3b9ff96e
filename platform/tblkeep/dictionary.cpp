// The tables' layouts.
#include "platform/tblkeep/dictionary.h"

#include <array>

namespace tblkeep {
namespace {

using btrieve::KeyDef;
using btrieve::kUnsigned;
using btrieve::kZstring;
using btrieve::Segment;

// Segments are written as offset, length, type and descending, so {68, 22, kZstring, false} is a
// name in bytes 68 to 89 in ascending order.
KeyDef Key(std::vector<Segment> segments, bool duplicates = false) {
  KeyDef k;
  k.segments = std::move(segments);
  k.duplicates = duplicates;
  k.modifiable = true;
  return k;
}

// The position in store_key is the table's key number and the value there the store's: {1, 0}
// makes table key 0 use store key 1.
TableDef Def(std::uint8_t number, std::uint16_t length, std::vector<KeyDef> keys, std::vector<int> store_key,
             unsigned mode = 0666) {
  TableDef d;
  d.number = number;
  d.spec.record_length = length;
  d.spec.keys = std::move(keys);
  d.store_key = std::move(store_key);
  d.mode = mode;
  return d;
}

const std::array<TableDef, 6>& Defs() {
  // Built on the first call and kept until the program ends, so open tables can hold plain
  // pointers to these entries.
  static const std::array<TableDef, 6> defs = {
      Def(1, 256, {Key({{4, 10, kZstring, false}})}, {0}, btrieve::kPrivateMode),
      Def(6, 90,
          {Key({{68, 22, kZstring, false}}),
           Key({{64, 1, kUnsigned, false}, {65, 1, kUnsigned, false}, {68, 22, kZstring, false}})},
          {0, 1}),
      Def(7, 58, {Key({{36, 22, kZstring, false}}, true), Key({{0, 1, kUnsigned, false}, {4, 32, kZstring, false}})},
          {1, 0}),
      Def(14, 172, {Key({{0, 32, kZstring, false}, {32, 1, kUnsigned, false}})}, {0}),
      Def(15, 38, {Key({{0, 1, kUnsigned, false}})}, {0}),
      Def(16, 418, {Key({{0, 32, kZstring, false}})}, {0}),
  };
  return defs;
}

}  // namespace

// A number that is not listed, such as 2, gives null, which callers must check.
const TableDef* FindTableDef(std::uint8_t number) {
  for (const TableDef& d : Defs())
    if (d.number == number) return &d;
  return nullptr;
}

}  // namespace tblkeep
