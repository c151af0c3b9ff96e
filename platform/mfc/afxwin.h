// The class-library subset the system calls. This first piece: the application's message box,
// captioned with the program's title.
#pragma once

#include "platform/winapi/winapi.h"

// The title the application's message boxes carry (the program's name until one is set).
void AfxSetAppTitle(LPCSTR title);
LPCSTR AfxGetAppTitle();

int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
