// The plug-in's application object.
#include "plugins/framework/method_app.h"

namespace framework {

BOOL CMethodApp::InitInstance() {
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 128));
  return TRUE;
}

int CMethodApp::ExitInstance() { return CWinApp::ExitInstance(); }

}  // namespace framework
