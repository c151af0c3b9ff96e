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
  // Returns the button pressed (IDOK, IDYES, ...); nullptr presses the box's default button.
  int (*message_box)(void* ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT type) = nullptr;
  void* ctx = nullptr;
  // Plays the user of a running modal dialog until it ends (IsDialogRunning turns FALSE) or
  // the driver gives up; nullptr runs the batch driver (platform/ui/batch.h).
  void (*run_dialog)(void* ctx, HWND dialog) = nullptr;
  // The user's next action at a program's top level, asked when its message queue is empty:
  // TRUE when the driver did something, FALSE when it has no more input (the program closes).
  // nullptr: no input (the batch driver).
  BOOL (*idle)(void* ctx) = nullptr;
};

// Installs a driver; nullptr restores the default: the batch driver, which presses a box's
// default button and a dialog's OK once, then its Cancel if the dialog stays open.
void SetUiDriver(const UiDriver* driver);
const UiDriver* GetUiDriver();

// The button a box of this type presses by default (MB_DEFBUTTONn of its buttons).
int DefaultButton(UINT type);

const std::vector<MessageBoxRecord>& MessageBoxLog();
void ClearMessageBoxLog();
