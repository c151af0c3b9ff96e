// Appending messages to the caller's buffer.
#include "plugins/framework/messages.h"

#include <cstdarg>
#include <cstdio>

namespace framework {

void AppendMessage(char** msg, const char* format, ...) {
  // The exports take no buffer size: the host's buffer holds every message of one call.
  va_list args;
  va_start(args, format);
  const int n = std::vsprintf(*msg, format, args);
  va_end(args);
  if (n > 0) *msg += n;
}

}  // namespace framework
