// The converter's program: its one application object and the class library's entry.
#include "libport/shell.h"
#include "platform/ui/terminal_ui.h"

namespace {
CLibportApp theApp;
}  // namespace

int main() {
  // A person at a terminal plays the user; otherwise the batch driver does.
  ui::TerminalUi terminal;
  return AfxWinMain();
}
