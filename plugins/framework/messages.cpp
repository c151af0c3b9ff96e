// Appending messages to the caller's buffer.
#include "plugins/framework/messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace framework {
namespace {

// Whether the format holds only text, "%s" and "%%": what nearly every message is.
bool PlainFormat(const char* format) {
  for (const char* p = std::strchr(format, '%'); p != nullptr; p = std::strchr(p + 2, '%'))
    if (p[1] != 's' && p[1] != '%') return false;
  return true;
}

// Such a format written by copying; false (nothing kept) at a null text, which vsprintf
// writes its own way.
bool AppendPlain(char** msg, const char* format, va_list args) {
  char* out = *msg;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      *out++ = *p;
      continue;
    }
    ++p;
    if (*p == '%') {
      *out++ = '%';
      continue;
    }
    const char* text = va_arg(args, const char*);
    if (text == nullptr) return false;
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    out += n;
  }
  *out = '\0';
  *msg = out;
  return true;
}

}  // namespace

void AppendMessage(char** msg, const char* format, ...) {
  // The exports take no buffer size: the host's buffer holds every message of one call.
  va_list args;
  va_start(args, format);
  if (PlainFormat(format)) {
    va_list plain;
    va_copy(plain, args);
    const bool done = AppendPlain(msg, format, plain);
    va_end(plain);
    if (done) {
      va_end(args);
      return;
    }
  }
  const int n = std::vsprintf(*msg, format, args);
  va_end(args);
  if (n > 0) *msg += n;
}

}  // namespace framework
