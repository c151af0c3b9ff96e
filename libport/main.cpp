// The converter's program: its one application object and the class library's entry.
#include "libport/shell.h"

namespace {
CLibportApp theApp;
}  // namespace

int main() { return AfxWinMain(); }
