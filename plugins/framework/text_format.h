// Formats of text conversions ("%[-][W][.P]s" and "%%") printed as sprintf prints them, without
// sprintf: messages and view cells are nearly all of this kind.
#pragma once

#include <cstddef>
#include <cstring>

namespace framework {

// A "%[-][W][.P]s" conversion, read from just after its '%'.
struct TextConversion {
  bool left = false;
  int width = -1;
  int precision = -1;
};

// The digits of a printf width or precision at *p; -1 without digits.
inline int FormatNumber(const char** p) {
  const char* s = *p;
  const auto digit = [](char c) { return static_cast<unsigned>(c) - '0'; };
  if (digit(*s) > 9) return -1;
  int n = 0;
  for (; digit(*s) <= 9; ++s) n = n * 10 + static_cast<int>(digit(*s));
  *p = s;
  return n;
}

// The conversion at *p, leaving *p at its 's'; false for any other (a '0' is a flag there).
[[gnu::always_inline]] inline bool ReadConversion(const char** p, TextConversion* c) {
  c->left = **p == '-';
  if (c->left) ++*p;
  if (**p == '0') return false;
  c->width = FormatNumber(p);
  c->precision = -1;
  if (**p == '.') {
    ++*p;
    c->precision = FormatNumber(p);
    if (c->precision < 0) c->precision = 0;
  }
  return **p == 's';
}

// The text through the conversion at out; gives the end.
[[gnu::always_inline]] inline char* PutText(char* out, const TextConversion& c, const char* text) {
  const std::size_t n = c.precision >= 0 ? strnlen(text, static_cast<std::size_t>(c.precision)) : std::strlen(text);
  const std::size_t pad = c.width > 0 && static_cast<std::size_t>(c.width) > n ? static_cast<std::size_t>(c.width) - n : 0;
  if (!c.left) out = static_cast<char*>(std::memset(out, ' ', pad)) + pad;
  out = static_cast<char*>(std::memcpy(out, text, n)) + n;
  if (c.left) out = static_cast<char*>(std::memset(out, ' ', pad)) + pad;
  return out;
}

// How many text conversions `format` holds besides its "%%"; -1 where it holds any other.
inline int TextConversions(const char* format) {
  int n = 0;
  for (const char* p = std::strchr(format, '%'); p != nullptr; p = std::strchr(p + 1, '%')) {
    ++p;
    if (*p == '%') continue;
    TextConversion c;
    if (!ReadConversion(&p, &c)) return -1;
    ++n;
  }
  return n;
}

// `format` printed with texts[0..count-1] as sprintf prints it, where every conversion is a text
// conversion or "%%" and there are `count` of the former; the terminating NUL written, or nullptr
// for any other format (the buffer then holds a part of the text).
inline char* PrintTexts(char* buffer, const char* format, const char* const* texts, std::size_t count) {
  char* out = buffer;
  std::size_t used = 0;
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
    TextConversion c;
    if (!ReadConversion(&p, &c) || used == count) return nullptr;
    out = PutText(out, c, texts[used++]);
  }
  *out = '\0';
  return used == count ? out : nullptr;
}

}  // namespace framework
