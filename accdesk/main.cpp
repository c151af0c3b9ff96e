// The user manager's program: its one application object and the class library's entry.
#include "accdesk/accdesk.h"

namespace {
CAccdeskApp theApp;
}  // namespace

int main() { return AfxWinMain(); }
