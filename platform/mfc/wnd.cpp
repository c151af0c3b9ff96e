// Window objects: attaching to the window table, the message map dispatch, temporary objects
// for windows nobody attached, and bitmap buttons.
#include <memory>
#include <vector>

#include "platform/mfc/afxwin.h"

namespace {

// Searches the most derived map first and then its bases, so a derived class's entry wins over a
// base entry for the same message, code and id. The inner loop stops at AfxSig::end, so an entry
// list without that mark would be overrun.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map != nullptr; map = map->base)
    for (const AFX_MSGMAP_ENTRY* e = map->entries; e->sig != AfxSig::end; ++e)
      if (e->message == message && e->code == code && e->id == id) return e;
  return nullptr;
}

// Objects for windows that no object of this module is attached to; they carry only the handle.
std::vector<std::unique_ptr<CWnd>>& Temporaries() {
  // Holding pointers keeps a CWnd at its address when the vector grows, so a pointer handed out by
  // FromHandle stays usable after later additions.
  static std::vector<std::unique_ptr<CWnd>> temporaries;
  return temporaries;
}

}  // namespace

LRESULT AfxWndProc(void* ctx, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* w = static_cast<CWnd*>(ctx);
  if (w->m_hWnd == 0) w->m_hWnd = hwnd;  // a dialog is attached by its first message
  return w->WindowProc(message, wParam, lParam);
}

CWnd::~CWnd() {
  WindowHook hook = nullptr;
  void* ctx = nullptr;
  // The hook is removed only if it still carries this object; otherwise another owner's hook would
  // be lost. Leaving it in place would let the window call into a destroyed object.
  if (m_hWnd != 0 && GetWindowHook(m_hWnd, &hook, &ctx) == TRUE && ctx == this) SetWindowHook(m_hWnd, nullptr, nullptr);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  WindowHook hook = nullptr;
  void* ctx = nullptr;
  // The context is known to be a CWnd only under AfxWndProc; with another hook the cast below
  // would be wrong.
  if (GetWindowHook(hwnd, &hook, &ctx) == FALSE || hook != AfxWndProc) return nullptr;
  return static_cast<CWnd*>(ctx);
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (hwnd == 0) return nullptr;
  // An attached object goes before a temporary one, so callers reach the derived class and its
  // members. Repeated calls for an unattached window return the same temporary.
  if (CWnd* permanent = FromHandlePermanent(hwnd)) return permanent;
  for (const auto& t : Temporaries())
    if (t->m_hWnd == hwnd) return t.get();
  Temporaries().push_back(std::make_unique<CWnd>());
  Temporaries().back()->m_hWnd = hwnd;
  return Temporaries().back().get();
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  WindowHook hook = nullptr;
  void* ctx = nullptr;
  // An object holds one window and a window one hook, so a second attachment on either side is
  // refused and changes nothing.
  if (m_hWnd != 0 || GetWindowHook(hwnd, &hook, &ctx) == FALSE || hook != nullptr) return FALSE;
  SetWindowHook(hwnd, AfxWndProc, this);
  m_hWnd = hwnd;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

void CWnd::GetWindowText(CString& text) const {
  // The length leaves out the NUL, hence the n + 1 below: "GETLIB" gives 6 and a copy limit of 7.
  const int n = GetWindowTextLength();
  ::GetWindowText(m_hWnd, text.GetBuffer(n), n + 1);
  text.ReleaseBuffer();
}

// A child gets the message before its own children do. bOnlyPerm decides who receives the message
// but not where the walk goes, so attached windows below an unattached one are still reached.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  for (HWND child = GetWindow(m_hWnd, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    if (bOnlyPerm == FALSE || FromHandlePermanent(child) != nullptr) ::SendMessage(child, message, wParam, lParam);
    // Leaving here for a child without children also avoids making a temporary object for it.
    if (bDeep == FALSE || GetWindow(child, GW_CHILD) == 0) continue;
    CWnd* w = FromHandle(child);
    w->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  // The routine returns nothing, so a failed check is recorded in this object and read from it
  // afterwards.
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return dx.Failed() ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::OnInitDialog() { return TRUE; }

const AFX_MSGMAP* CWnd::GetMessageMap() const {
  // This map ends the chain: it has no base and no handlers, so a search that gets this far finds
  // nothing.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, AfxSig::end, {}}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler may send further messages to the same object. Restoring the outer message lets a
  // later Default() pass on the right one and not the nested one.
  const Current saved = m_current;
  m_current = {message, wParam, lParam};
  const LRESULT r = Dispatch(message, wParam, lParam);
  m_current = saved;
  return r;
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (OnCommand(wParam, lParam) == TRUE) return 0;
      return Default();
    case WM_INITDIALOG: return OnInitDialog();
    case WM_NCDESTROY: {
      // The handle is copied because m_hWnd is cleared before the default processing, which
      // therefore cannot go through Default().
      const HWND hwnd = m_hWnd;
      SetWindowHook(hwnd, nullptr, nullptr);
      m_hWnd = 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    default: break;
  }
  const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), message, 0, 0);
  if (e == nullptr || message == WM_COMMAND) return Default();
  switch (e->sig) {
    case AfxSig::is_wuu:
      // The low word of lParam is the hit-test code and the high word the mouse message, as
      // WM_MOUSEACTIVATE packs them.
      return (this->*e->pfn.is_wuu)(FromHandle(static_cast<HWND>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)),
                                    HIWORD(static_cast<std::uintptr_t>(lParam)));
    case AfxSig::l_wl: return (this->*e->pfn.l_wl)(wParam, lParam);
    case AfxSig::vv: (this->*e->pfn.vv)(); return 0;
    case AfxSig::v_w: (this->*e->pfn.v_w)(FromHandle(static_cast<HWND>(wParam))); return 0;
    case AfxSig::end: break;
  }
  return Default();
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
  // For a notification the high word of wParam is the code and the low word the control's id.
  // FALSE sends Dispatch on to the default processing.
  const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_COMMAND, HIWORD(wParam), LOWORD(wParam));
  if (e == nullptr || e->sig != AfxSig::vv) return FALSE;
  (this->*e->pfn.vv)();
  return TRUE;
}

// The arguments are ignored: Default() repeats the message as it arrived, so a derived class
// cannot alter it by passing other values.
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }

LRESULT CWnd::Default() { return DefWindowProc(m_hWnd, m_current.message, m_current.wParam, m_current.lParam); }

BOOL CBitmapButton::AutoLoad(UINT id, CWnd* parent) {
  // Attaching comes first, since the caption is read through m_hWnd. The caption "GETLIB" gives
  // the names "GETLIBU" and "GETLIBD".
  if (SubclassDlgItem(id, parent) == FALSE) return FALSE;
  CString caption;
  GetWindowText(caption);
  m_strUp = caption + "U";
  m_strDown = caption + "D";
  return TRUE;
}
