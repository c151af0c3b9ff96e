// COverwriteDlg: asks whether a record whose key is already present is to be overwritten.
#pragma once

#include <cstddef>

#include "platform/mfc/afxwin.h"

// Merge modes: the dialog's answers, and "ask" before the first one.
constexpr int MERGE_OVERWRITE = 1;
constexpr int MERGE_OVERWRITE_ALL = 2;
constexpr int MERGE_SKIP = 3;
constexpr int MERGE_SKIP_ALL = 4;
constexpr int MERGE_CANCEL = 5;
constexpr int MERGE_ASK = 6;

class COverwriteDlg : public CDialog {
 public:
  // The record's name: a text field of `size` bytes that may be full without its NUL.
  COverwriteDlg(const char* name, std::size_t size, CWnd* pParent = nullptr);

  int m_nAnswer = MERGE_CANCEL;  // until a button is pressed: closing otherwise cancels
  CString m_strName;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnOverwrite();
  afx_msg void OnOverwriteAll();
  afx_msg void OnSkip();
  afx_msg void OnSkipAll();
  afx_msg void OnCancelMerge();
  afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Answer(int answer);
};
