// What the dialog tests read from a running dialog: texts, combo box entries and selections,
// enabled and visible states.
#pragma once

#include <string>

#include "platform/winapi/winapi.h"

namespace framework::testing {

inline std::string Text(HWND dialog, int id) {
  char text[128] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}
inline std::string Caption(HWND dialog) {
  char text[128] = {};
  GetWindowText(dialog, text, sizeof text);
  return text;
}
inline std::string Entry(HWND dialog, int id, int index) {
  char text[128] = {};
  SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}
inline int Count(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0)); }
inline int Selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0)); }
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) == TRUE; }
inline bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) == TRUE; }

}  // namespace framework::testing
