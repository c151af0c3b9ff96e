// Titled message boxes through the application's message box.
#include "services/msgbox.h"

#include <cstdio>

#include "platform/mfc/afxwin.h"

namespace {
constexpr std::size_t kMessageSize = 200;  // title and text together
}  // namespace

int msg_box(const char* title, const char* text, UINT type) {
  char buf[kMessageSize];
  // Cut to fit: under the title "File Locking" (12 characters and the newline) 186 characters of
  // text remain. A null title or text becomes an empty one.
  std::snprintf(buf, sizeof buf, "%s\n%s", title != nullptr ? title : "", text != nullptr ? text : "");
  return AfxMessageBox(buf, type);
}

int msg_error(const char* title, const char* text, std::int32_t retry) {
  return msg_box(title, text, MB_ICONSTOP | (retry == 0 ? MB_OK : MB_ABORTRETRYIGNORE));
}

int msg_ask(const char* title, const char* text, std::int16_t* answer) {
  // No and Cancel both give answer 0; only the returned button tells them apart.
  const int rc = msg_box(title, text, MB_ICONQUESTION | MB_YESNOCANCEL);
  *answer = rc == IDYES ? 1 : 0;
  return rc;
}
