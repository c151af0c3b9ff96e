// Appending messages to the caller's buffer.
#include "plugins/framework/messages.h"

#include <cstdarg>
#include <cstdio>

#include "plugins/framework/text_format.h"

namespace framework {

void AppendMessage(char** msg, const char* format, ...) {
  // The exports take no buffer size: the host's buffer holds every message of one call.
  va_list args;
  va_start(args, format);
  // Nearly every message is text and a few texts: copied. A null text, which vsprintf writes its
  // own way, and every other conversion go to vsprintf.
  constexpr int kMostTexts = 4;
  const int count = TextConversions(format);
  if (count >= 0 && count <= kMostTexts) {
    const char* texts[kMostTexts] = {};
    bool all = true;
    va_list copy;
    va_copy(copy, args);
    for (int i = 0; i < count; ++i) {
      texts[i] = va_arg(copy, const char*);
      if (texts[i] == nullptr) all = false;
    }
    va_end(copy);
    if (all) {
      *msg = PrintTexts(*msg, format, texts, static_cast<std::size_t>(count));
      va_end(args);
      return;
    }
  }
  const int n = std::vsprintf(*msg, format, args);
  va_end(args);
  if (n > 0) *msg += n;
}

}  // namespace framework
