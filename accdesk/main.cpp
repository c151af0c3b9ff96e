// The user manager's program: its one application object and the class library's entry.
#include "accdesk/accdesk.h"
#include "platform/ui/terminal_ui.h"

namespace {
CAccdeskApp theApp;
}  // namespace

int main() {
  // A person at a terminal plays the user; otherwise the batch driver does.
  ui::TerminalUi terminal;
  return AfxWinMain();
}
