// The application object, its module entry, its title and its message box.
#include "platform/mfc/afxwin.h"

#include <string>

namespace {

std::string& AppTitle() {
  static std::string title = "Application";
  return title;
}

CWinApp* g_app = nullptr;
const char g_moduleMarker = 0;

// "ZENPR20" for ".../ZENPR20.so".
std::string ModuleStem() {
  char path[4096];
  if (GetModuleFileNameOf(AfxModuleAddress(), path, sizeof path) == 0) return "Application";
  std::string name = path;
  const std::size_t slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

const void* AfxModuleAddress() { return &g_moduleMarker; }

void AfxSetAppTitle(LPCSTR title) { AppTitle() = title != nullptr ? title : ""; }
LPCSTR AfxGetAppTitle() { return AppTitle().c_str(); }

int AfxMessageBox(LPCSTR text, UINT type) { return MessageBox(GetActiveWindow(), text, AfxGetAppTitle(), type); }

CWinApp::CWinApp(LPCSTR appName) {
  g_app = this;
  AfxSetAppTitle(appName != nullptr ? appName : ModuleStem().c_str());
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return m_nExitCode; }

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) {
  SetModuleDialogColors(AfxModuleAddress(), background, text);
}

CWinApp* AfxGetApp() { return g_app; }

// A module loads even when InitInstance fails: a shared object cannot refuse its load.
CModuleEntry::CModuleEntry(CWinApp& app) : m_app(app) { static_cast<void>(m_app.InitInstance()); }

CModuleEntry::~CModuleEntry() {
  m_app.ExitInstance();
  ForgetModuleDialogColors(AfxModuleAddress());
}
