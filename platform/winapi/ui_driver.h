// The seam between the Windows stand-in and whoever plays the user: a driver answers message
// boxes (and, through the dialog stand-in, runs modal dialogs). Every box shown is recorded so
// tests can assert its exact owner, text, caption and buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/winapi/winapi.h"

struct MessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
  int answer;
};

struct UiDriver {
  // Returns the button pressed (IDOK, IDYES, ...).
  int (*message_box)(void* ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT type);
  void* ctx;
};

// Installs a driver; nullptr restores the default, which presses a box's default button.
void SetUiDriver(const UiDriver* driver);
const UiDriver* GetUiDriver();

// The button a box of this type presses by default (MB_DEFBUTTONn of its buttons).
int DefaultButton(UINT type);

const std::vector<MessageBoxRecord>& MessageBoxLog();
void ClearMessageBoxLog();
