// Calls into HOSTLNK. Until the library binding exists the host library is never found.
#include "plugins/framework/hostlnk.h"

namespace framework {

std::int16_t QueryHybridSubstrate(float*) { return 1; }

}  // namespace framework
