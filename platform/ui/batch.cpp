// The batch driver. Enter and Esc reach the dialog as its OK and Cancel commands; neither
// moves the focus.
#include "platform/ui/batch.h"

#include "platform/winapi/ui_driver.h"
#include "platform/winapi/window_table.h"

namespace {

void Press(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), static_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace

int BatchMessageBox(void*, HWND, LPCSTR, LPCSTR, UINT type) { return DefaultButton(type); }

void BatchRunDialog(void*, HWND dialog) {
  Press(dialog, IDOK);
  if (IsDialogRunning(dialog)) Press(dialog, IDCANCEL);
}
