// Single-document programs: the application's message loop and templates, the frame with its
// menu and view, and the program entry.
#include <string>

#include "platform/mfc/afxwin.h"

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

BOOL CFrameWnd::LoadFrame(UINT nIDResource, LPCSTR documentTitle) {
  if (m_hWnd != 0) return FALSE;
  const std::string title = std::string(AfxGetAppTitle()) + " - " + (documentTitle != nullptr ? documentTitle : "");
  const HWND h = CreateFrameWindow(0, 0, 0, title.c_str(), 0);
  if (h == 0) return FALSE;
  SetWindowHook(h, AfxWndProc, this);
  m_hWnd = h;
  SetMenuTemplate(h, AfxFindMenu(nIDResource));
  return TRUE;
}

void CFrameWnd::ActivateFrame() {
  ShowWindow(SW_SHOW);
  ::SetFocus(m_hWnd);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      if (m_pView != nullptr && m_pView->m_hWnd != 0) ::SetFocus(m_pView->m_hWnd);
      return 0;
    case WM_CLOSE: ::DestroyWindow(m_hWnd); return 0;
    case WM_NCDESTROY: {
      CWinApp* app = AfxGetApp();
      if (app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
      }
      break;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_pView != nullptr && m_pView->m_hWnd != 0 && m_pView->OnCommand(wParam, lParam) == TRUE) return TRUE;
  return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnAppExit() { ::PostMessage(m_hWnd, WM_CLOSE, 0, 0); }

CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_frame != nullptr && m_frame->m_hWnd != 0) {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == m_frame.get()) app->m_pMainWnd = nullptr;
    ::DestroyWindow(m_frame->m_hWnd);
  }
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR) {
  if (m_frame != nullptr) return nullptr;  // one document at a time
  std::unique_ptr<CDocument> doc = m_newDocument();
  std::unique_ptr<CFrameWnd> frame = m_newFrame();
  std::unique_ptr<CView> view = m_newView();
  if (!frame->LoadFrame(m_nIDResource, doc->m_strTitle)) return nullptr;
  const HWND pane = CreateFrameWindow(frame->m_hWnd, 0, AFX_IDW_PANE_FIRST, "", WS_VISIBLE);
  if (pane == 0 || view->SubclassWindow(pane) == FALSE || doc->OnNewDocument() == FALSE) {
    ::DestroyWindow(frame->m_hWnd);
    return nullptr;
  }
  view->m_pDocument = doc.get();
  frame->SetActiveView(view.get());
  m_document = std::move(doc);
  m_frame = std::move(frame);
  m_view = std::move(view);
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == nullptr) app->m_pMainWnd = m_frame.get();
  m_frame->ActivateFrame();
  return m_document.get();
}

void CWinApp::LoadStdProfileSettings(UINT) {}

void CWinApp::AddDocTemplate(CSingleDocTemplate* pTemplate) { m_templates.emplace_back(pTemplate); }

void CWinApp::OnFileNew() {
  if (!m_templates.empty()) static_cast<void>(m_templates.front()->OpenDocumentFile(nullptr));
}

int CWinApp::Run() {
  MSG msg;
  while (GetMessage(&msg) == TRUE) DispatchMessage(&msg);
  m_nExitCode = static_cast<int>(msg.wParam);
  return ExitInstance();
}

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? app->m_pMainWnd : nullptr;
}

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return -1;
  if (app->InitInstance() == FALSE) return app->ExitInstance();
  return app->Run();
}
