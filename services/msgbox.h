// The services' message boxes: a title line above the text, in the application's message box
// (captioned with the program's title).
#pragma once

#include <cstdint>

#include "platform/winapi/winapi.h"

// "title\ntext" in a box of `type` (buttons and icon); the button pressed.
int msg_box(const char* title, const char* text, UINT type);
// A stop icon with OK, or with Abort, Retry and Ignore when `retry` is nonzero.
int msg_error(const char* title, const char* text, std::int32_t retry);
// A question with Yes, No and Cancel; `answer` becomes 1 for Yes, else 0.
int msg_ask(const char* title, const char* text, std::int16_t* answer);
