// Resource identifiers of the converter and its dialog templates (resources.cpp).
#pragma once

#include "platform/winapi/window_table.h"

// Numbers that tie the dialog templates and the menu to the classes that open them and handle
// their commands; a control must carry the same number in its template and in the message map.
constexpr unsigned IDD_OVERWRITE = 221;
constexpr int IDC_OVERWRITE = 1400;
constexpr int IDC_OVERWRITE_ALL = 1401;
constexpr int IDC_SKIP = 1402;
constexpr int IDC_SKIP_ALL = 1403;
constexpr int IDC_CANCEL_MERGE = 1404;
constexpr int IDC_OVERWRITE_TEXT = 1405;

constexpr unsigned IDR_MAINFRAME = 2;
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDD_LIBRARY_SELECT = 104;
constexpr int IDC_LIBRARIES = 1000;
constexpr int IDC_DRIVES = 3310;
constexpr unsigned ID_MERGE = 32771;

namespace libport {
extern const DialogTemplate kOverwriteDialog;
}  // namespace libport
