// The batch driver, the default user of every dialog when nobody is at the keyboard: a message
// box gets its default button; a dialog gets Enter (its OK) once, then Esc (its Cancel) when it
// stays open. Nothing is typed, so a dialog ends with what it was given.
#pragma once

#include "platform/winapi/winapi.h"

int BatchMessageBox(void* ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void BatchRunDialog(void* ctx, HWND dialog);
