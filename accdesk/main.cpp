// The user manager's program: its one application object and the class library's entry.
#include <sys/prctl.h>

#include "accdesk/accdesk.h"
#include "platform/ui/terminal_ui.h"

namespace {
CAccdeskApp theApp;
}  // namespace

int main() {
  // Passwords pass through this program's memory: a crash must not write them into a core
  // dump, nor may another process of the account read them from it.
  (void)::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  // A person at a terminal plays the user; otherwise the batch driver does.
  ui::TerminalUi terminal;
  return AfxWinMain();
}
