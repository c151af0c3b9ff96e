// Resource identifiers of the converter and its dialog templates (resources.cpp).
#pragma once

#include "platform/winapi/window_table.h"

constexpr unsigned IDD_OVERWRITE = 221;
constexpr int IDC_OVERWRITE = 1400;
constexpr int IDC_OVERWRITE_ALL = 1401;
constexpr int IDC_SKIP = 1402;
constexpr int IDC_SKIP_ALL = 1403;
constexpr int IDC_CANCEL_MERGE = 1404;
constexpr int IDC_OVERWRITE_TEXT = 1405;

namespace libport {
extern const DialogTemplate kOverwriteDialog;
}  // namespace libport
