// String utilities of the DOS library.
#include "vaze/text.h"

#include <cstring>

#include "platform/bytes.h"

namespace {

// Cuts, pads, searches and rewrites C strings in buffers that the caller supplies, and scans or
// fills arrays of 16-bit words. The functions that extract a part of a text find its length first
// and leave through Copy, which writes the NUL even when nothing was found. The padding functions
// measure through Length, which stops at the width, so a longer text is cut. Nothing is allocated
// or kept between calls.
bool IsWs(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The buffer needs n + 1 bytes. With n = 0 this serves as the no-match exit: an empty text and the
// result 0.
int Copy(char* buffer, const char* text, int n) {
  std::memcpy(buffer, text, static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

// The cast would turn a negative width into a huge one, so the callers raise it to 0 first.
int Length(const char* text, int width) { return static_cast<int>(bytes::text_len(text, static_cast<std::size_t>(width))); }

}  // namespace

int txt_index(const char* text, char ch) {
  // strchr would find the terminating NUL, so that search is answered as absent beforehand.
  if (ch == '\0') return -1;
  const char* p = std::strchr(text, ch);
  return p == nullptr ? -1 : static_cast<int>(p - text);
}

int txt_copy_until(char* buffer, const char* text, const char* delimiters, int max) {
  const auto at = static_cast<int>(std::strcspn(text, delimiters));
  // strcspn gives the full length when no delimiter occurs, so a NUL at that position means none
  // was found.
  if (text[at] == '\0' || max < 0) return Copy(buffer, text, 0);
  return Copy(buffer, text, at < max ? at : max);
}

int txt_paren(char* buffer, const char* text, int max) {
  if (text[0] != '(') return Copy(buffer, text, 0);
  // The leading parenthesis counts as 1. In (a(b)c)d the depth goes to 2, back to 1, and reaches 0
  // at index 6, which leaves the 5 characters a(b)c.
  int depth = 1;
  for (int i = 1; i <= max && text[i] != '\0'; ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return Copy(buffer, text + 1, i - 1);
  }
  return Copy(buffer, text, 0);
}

int txt_arg(char* buffer, const char* text, int max) {
  int depth = 0;
  for (int i = 0; i < max && text[i] != '\0'; ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')') --depth;
    // In f(a,b),c the comma at index 3 is passed over at depth 1, and the one at index 6 ends the
    // argument.
    if (text[i] == ',' && depth == 0) return Copy(buffer, text, i);
  }
  return Copy(buffer, text, 0);
}

int txt_remove_blanks(char* text) {
  // out never runs ahead of p, so a character is read before its place can be overwritten.
  char* out = text;
  for (const char* p = text; *p != '\0'; ++p)
    if (*p != ' ') *out++ = *p;
  *out = '\0';
  // The cast keeps character codes above 127 from coming back negative.
  return out == text ? 0 : static_cast<unsigned char>(out[-1]);
}

const char* txt_skip_ws(const char* text) {
  while (IsWs(*text)) ++text;
  return text;
}

char* txt_skip_ws(char* text) {
  while (IsWs(*text)) ++text;
  return text;
}

int txt_find_name(const char* name, const char* const* names, int last) {
  for (int i = 0; i <= last; ++i)
    if (names[i] != nullptr && std::strcmp(names[i], name) == 0) return i;
  return -1;
}

char* txt_pad_right(char* buffer, const char* text, int width) {
  if (width < 0) width = 0;
  const int len = Length(text, width);
  std::memcpy(buffer, text, static_cast<std::size_t>(len));
  std::memset(buffer + len, ' ', static_cast<std::size_t>(width - len));
  buffer[width] = '\0';
  return buffer;
}

char* txt_pad_left(char* buffer, const char* text, int width) {
  if (width < 0) width = 0;
  const int len = Length(text, width);
  std::memset(buffer, ' ', static_cast<std::size_t>(width - len));
  std::memcpy(buffer + width - len, text, static_cast<std::size_t>(len));
  buffer[width] = '\0';
  return buffer;
}

char* txt_center(char* buffer, const char* text, int width) {
  if (width < 0) width = 0;
  const int len = Length(text, width);
  // An odd blank goes to the right: 3 characters in a width of 8 get 2 in front and 3 behind.
  const int lead = (width - len) / 2;
  std::memset(buffer, ' ', static_cast<std::size_t>(width));
  std::memcpy(buffer + lead, text, static_cast<std::size_t>(len));
  buffer[width] = '\0';
  return buffer;
}

int txt_replace(const char* from, const char* to, const char* text, char* output, int max, int* count) {
  *count = 0;
  if (*from == '\0') return 0;
  const std::size_t from_len = std::strlen(from), to_len = std::strlen(to);
  int n = 0;
  const char* p = text;
  while (*p != '\0') {
    const bool hit = std::strncmp(p, from, from_len) == 0;
    const char* piece = hit ? to : p;
    const std::size_t piece_len = hit ? to_len : 1;
    for (std::size_t i = 0; i < piece_len; ++i) {
      // Checked per character, so a replacement can be cut in the middle; it is then not counted,
      // because the count rises after the whole piece is stored.
      if (n >= max) {
        output[n < 0 ? 0 : n] = '\0';
        return 1;
      }
      output[n++] = piece[i];
    }
    if (hit) ++*count;
    // Stepping over the whole match keeps matches from overlapping: aaaa with aa replaced by a
    // gives aa and a count of 2.
    p += hit ? from_len : 1;
  }
  output[n] = '\0';
  return 0;
}

int words_scan(const void* words, int n, std::uint16_t value) {
  const auto* p = static_cast<const std::uint8_t*>(words);
  for (int i = 0; i < n; ++i)
    if (bytes::get_u16(p, static_cast<std::size_t>(i) * 2) != value) return i;
  return n < 0 ? 0 : n;
}

int bit_first_zero(std::uint16_t value) {
  for (int bit = 0; bit < 16; ++bit)
    if ((value & (1u << bit)) == 0) return bit;
  return 16;
}

void words_fill(void* words, std::uint16_t value, int n) {
  auto* p = static_cast<std::uint8_t*>(words);
  for (int i = 0; i < n; ++i) bytes::put_u16(p, static_cast<std::size_t>(i) * 2, value);
}
