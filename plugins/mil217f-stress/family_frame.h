// The frame of a family's workers: the first and last steps of its model on CALC_ITEM's working
// copy, and its cell worker (GETFIELD), whose result view is the family's real columns of the result
// block and whose input view is the family's own cells of the entered block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr20 {

// The factor block (+184) cleared over the family's `factorBytes`, and the `lists` bytes of the
// resolved block (+120) made 0-based for the tables.
template <std::size_t N>
void StartModel(std::uint8_t* item, std::size_t factorBytes, const std::size_t (&lists)[N]) {
  std::memset(item + framework::kItemEntered, 0, factorBytes);
  DecrementListBytes(item + framework::kItemResolved, lists);
}

// The same for the list bytes first..last of the resolved block.
inline void StartModel(std::uint8_t* item, std::size_t factorBytes, std::size_t firstList, std::size_t lastList) {
  std::memset(item + framework::kItemEntered, 0, factorBytes);
  DecrementListRange(item + framework::kItemResolved, firstList, lastList);
}

// A factor the model shows: its offset in the factor block (+184) and its value.
struct Factor {
  std::size_t offset;
  float value;
};

// The model's factors written into its factor block `f`, in the order given. Unrolled, the
// list is never built on the stack: each factor is one store.
inline void PutFactors(std::uint8_t* f, std::initializer_list<Factor> factors) {
#pragma GCC unroll 32
  for (const Factor& x : factors) bytes::put_f32(f, x.offset, x.value);
}

// `input(entered)` writes the input view's cell of `column`; the answer is 0 in either view.
template <typename InputCell>
std::int16_t FamilyCell(std::uint8_t mode, std::int16_t column, char* buffer, const std::uint8_t* item,
                        std::span<const RealColumn> results, InputCell&& input) {
  if (mode == framework::MODE_RESULTS)
    RealColumnCell(results, column, item + framework::kItemResults, buffer);
  else
    input(item + framework::kItemEntered);
  return 0;
}

}  // namespace zenpr20
