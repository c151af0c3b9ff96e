// The duplicate-record question.
#include "libport/overwrite_dlg.h"

#include <string>

#include "libport/resource.h"
#include "platform/bytes.h"

// Puts one duplicate-record question on the screen and turns the button pressed into a merge mode
// in m_nAnswer. The constructor fixes the name, OnInitDialog builds the question from it, and the
// five button handlers all end in Answer, which stores the mode before it closes the dialog.
BEGIN_MESSAGE_MAP(COverwriteDlg, CDialog)
  ON_BN_CLICKED(IDC_OVERWRITE, OnOverwrite)
  ON_BN_CLICKED(IDC_OVERWRITE_ALL, OnOverwriteAll)
  ON_BN_CLICKED(IDC_SKIP, OnSkip)
  ON_BN_CLICKED(IDC_SKIP_ALL, OnSkipAll)
  ON_BN_CLICKED(IDC_CANCEL_MERGE, OnCancelMerge)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

COverwriteDlg::COverwriteDlg(const char* name, std::size_t size, CWnd* pParent)
    : CDialog(libport::kOverwriteDialog.id, pParent) {
  // text_len stops at `size`, so a name that fills its field without a NUL is not read past the
  // end; a null name leaves m_strName empty.
  if (name != nullptr) m_strName = std::string(name, bytes::text_len(name, size)).c_str();
}

BOOL COverwriteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString text = "Do you want to overwrite ";
  text += m_strName;
  text += " ?";
  SetDlgItemText(m_hWnd, IDC_OVERWRITE_TEXT, text);
  return TRUE;
}

void COverwriteDlg::Answer(int answer) {
  m_nAnswer = answer;
  // Only MERGE_CANCEL ends as IDCANCEL; both skip answers count as IDOK, so m_nAnswer is needed to
  // tell the modes apart.
  EndDialog(answer == MERGE_CANCEL ? IDCANCEL : IDOK);
}

void COverwriteDlg::OnOverwrite() { Answer(MERGE_OVERWRITE); }
void COverwriteDlg::OnOverwriteAll() { Answer(MERGE_OVERWRITE_ALL); }
void COverwriteDlg::OnSkip() { Answer(MERGE_SKIP); }
void COverwriteDlg::OnSkipAll() { Answer(MERGE_SKIP_ALL); }
void COverwriteDlg::OnCancelMerge() { Answer(MERGE_CANCEL); }

LRESULT COverwriteDlg::OnCommandHelp(WPARAM, LPARAM) {
  MessageBox("Help is not implemented yet !", "Valtrix for Windows", MB_OK);
  return TRUE;
}
