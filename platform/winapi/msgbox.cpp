// Message boxes through the installed UI driver, with the record of every box shown.
#include "platform/winapi/ui_driver.h"

#include "platform/ui/batch.h"
#include "platform/winapi/window_table.h"

namespace {

std::vector<MessageBoxRecord>& Log() {
  static std::vector<MessageBoxRecord> log;
  return log;
}

const UiDriver kDefaultDriver = {BatchMessageBox, nullptr, BatchRunDialog, nullptr};
const UiDriver* g_driver = &kDefaultDriver;

}  // namespace

void SetUiDriver(const UiDriver* driver) { g_driver = driver != nullptr ? driver : &kDefaultDriver; }
const UiDriver* GetUiDriver() { return g_driver; }

int DefaultButton(UINT type) {
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},      {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL}};
  const UINT buttons = type & MB_TYPEMASK;
  const UINT def = (type & MB_DEFMASK) >> 8;
  if (buttons > MB_RETRYCANCEL || def > 2) return IDOK;
  return kButtons[buttons][def];
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const char* t = text != nullptr ? text : "";
  const char* c = caption != nullptr ? caption : "Error";
  // The box takes the focus from a program's window and gives it back when it closes, so the
  // window sees it lose and regain the focus; a dialog's controls keep theirs.
  const HWND focus = GetFocus();
  WindowKind kind = WindowKind::Static;
  const bool frame = GetWindowKind(focus, &kind) == TRUE && kind == WindowKind::Frame;
  if (frame) SetFocus(0);
  const int answer = g_driver->message_box != nullptr ? g_driver->message_box(g_driver->ctx, owner, t, c, type)
                                                      : DefaultButton(type);
  Log().push_back({owner, t, c, type, answer});
  if (frame && IsWindow(focus)) SetFocus(focus);
  return answer;
}

const std::vector<MessageBoxRecord>& MessageBoxLog() { return Log(); }
void ClearMessageBoxLog() { Log().clear(); }
