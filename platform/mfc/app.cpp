// The application object's message box.
#include "platform/mfc/afxwin.h"

#include <string>

namespace {
std::string& AppTitle() {
  static std::string title = "Application";
  return title;
}
}  // namespace

void AfxSetAppTitle(LPCSTR title) { AppTitle() = title != nullptr ? title : ""; }
LPCSTR AfxGetAppTitle() { return AppTitle().c_str(); }

int AfxMessageBox(LPCSTR text, UINT type) { return MessageBox(HWND_NONE, text, AfxGetAppTitle(), type); }
