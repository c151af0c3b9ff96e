// Calls into the host's library HOSTLNK, loaded by file name around every single call.
#pragma once

#include <cstdint>

namespace framework {

// The value of the hybrid substrate the current part sits on. 0 = delivered into *value;
// otherwise *value is left untouched (HOSTLNK or the function missing gives 1).
[[nodiscard]] std::int16_t QueryHybridSubstrate(float* value);

}  // namespace framework
