// Modal dialogs and the data exchange between their controls and members.
#include <cstdio>
#include <string>

#include "platform/mfc/afxwin.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_hWndParent(pParentWnd != nullptr ? pParentWnd->m_hWnd : 0) {}

int CDialog::DoModal() {
  const DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
  if (tmpl == nullptr || m_hWnd != 0) {
    std::fprintf(stderr, "DoModal: no dialog template %u in this module\n", m_nIDTemplate);
    return -1;
  }
  return DialogBoxFromTemplate(*tmpl, m_hWndParent, AfxWndProc, this);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE) == FALSE) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int id) {
  if (m_bFailed) return 0;
  const HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  if (h == 0) {
    std::fprintf(stderr, "data exchange: dialog %d has no control %d\n", ::GetDlgCtrlID(m_pDlgWnd->m_hWnd), id);
    Fail();
    return 0;
  }
  m_hWndLastControl = h;
  m_bEditLastControl = FALSE;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  const HWND h = PrepareCtrl(id);
  if (h != 0) m_bEditLastControl = TRUE;
  return h;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl != 0) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  m_bFailed = TRUE;
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  if (control.m_hWnd != 0) return;
  const HWND h = pDX->PrepareCtrl(id);
  if (h != 0 && control.SubclassWindow(h) == FALSE)
    std::fprintf(stderr, "data exchange: control %d is attached already\n", id);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
  const HWND h = pDX->PrepareEditCtrl(id);
  if (h == 0) return;
  if (pDX->m_bSaveAndValidate == FALSE) {
    ::SetWindowText(h, value);
    return;
  }
  const int n = ::GetWindowTextLength(h);
  ::GetWindowText(h, value.GetBuffer(n), n + 1);
  value.ReleaseBuffer();
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->Failed() || pDX->m_bSaveAndValidate == FALSE || value.GetLength() <= nChars) return;
  CString text;
  AfxFormatString1(text, AFX_IDP_PARSE_STRING_SIZE, std::to_string(nChars).c_str());
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  pDX->Fail();
}

void DDX_LBString(CDataExchange* pDX, int id, CString& value) {
  const HWND h = pDX->PrepareCtrl(id);
  if (h == 0) return;
  if (pDX->m_bSaveAndValidate == FALSE) {
    if (value.IsEmpty())
      ::SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    else
      ::SendMessage(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value)));
    return;
  }
  const LRESULT sel = ::SendMessage(h, LB_GETCURSEL, 0, 0);
  if (sel == LB_ERR) {
    value.Empty();
    return;
  }
  const int n = static_cast<int>(::SendMessage(h, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0));
  ::SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(value.GetBuffer(n)));
  value.ReleaseBuffer();
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
  const HWND h = pDX->PrepareCtrl(id);
  if (h == 0) return;
  if (pDX->m_bSaveAndValidate == FALSE) {
    ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return;
  }
  index = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
}
