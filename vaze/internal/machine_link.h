// Ties the shared services to the DOS machine: tm_delay waits on the machine's wall clock
// (a key cuts it short) and the date and time routines read the machine's clock. Private to vaze.
#pragma once

namespace vaze {

void BindMachine();

}  // namespace vaze
