// The family test kit under the name the tests of the other plug-ins include, with the library
// image they name by its operating fields.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/family_kit.h"

namespace zenpr20::testing {

// The image LibraryLoadImage should give: the `library` ranges 0x11, the `operating` ones 0x00,
// the rest 0xEE.
inline std::array<std::uint8_t, framework::kBlockSize> ExpectedLoadImage(std::span<const ByteRange> library,
                                                                       std::span<const ByteRange> operating) {
  return BlockImage(library, operating, 0x00, 0xEE);
}

}  // namespace zenpr20::testing
