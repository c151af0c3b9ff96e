// The converter's program: its one application object and the class library's entry.
#include <sys/prctl.h>

#include "libport/shell.h"
#include "platform/ui/terminal_ui.h"

namespace {
CLibportApp theApp;
}  // namespace

int main() {
  // Like the user manager, this program holds the installation's data in its memory: a crash
  // must not write it into a core dump, nor may another process of the account read it.
  (void)::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  // A person at a terminal plays the user; otherwise the batch driver does.
  ui::TerminalUi terminal;
  return AfxWinMain();
}
