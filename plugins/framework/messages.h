// Check and calculation messages: appended where the caller's message pointer points, which
// then moves to the terminating NUL so the next message follows.
#pragma once

namespace framework {

void AppendMessage(char** msg, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace framework
