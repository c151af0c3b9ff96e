// Line readers of the DOS library.
#include "vaze/lines.h"

#include <string>

#include "vaze/internal/core.h"

namespace {

constexpr int kCtrlZ = 0x1A;

// fgets on a DOS text stream: CR LF reads as LF, Ctrl-Z is the end of the file.
char* DosGets(std::FILE* stream, char* buffer, int size) {
  if (size < 2) return nullptr;  // no room for a character: nothing could ever be read
  int n = 0;
  // One place is kept back for the NUL. A line that fills the buffer stays unread from there on,
  // and the next call goes on with it.
  while (n < size - 1) {
    int c = std::fgetc(stream);
    if (c == '\r') {
      const int next = std::fgetc(stream);
      // Only a CR directly before LF is dropped. A lone CR is stored as a character and the one
      // read after it is pushed back.
      if (next == '\n') {
        c = '\n';
      } else if (next != EOF) {
        std::ungetc(next, stream);
      }
    }
    if (c == EOF || c == kCtrlZ) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // A last line without a line end still counts as a line; nullptr means that the end came before
  // any character.
  if (n == 0) return nullptr;
  buffer[n] = '\0';
  return buffer;
}

// An empty line gives an empty string, which callers can tell from the nullptr at the end.
char* ReadLine(std::FILE* stream, char* buffer, int size) {
  if (DosGets(stream, buffer, size) == nullptr) return nullptr;
  for (char* p = buffer; *p != '\0'; ++p)
    if (*p == '\n') *p = '\0';
  return buffer;
}

}  // namespace

// Unlike ReadLine, which hands out a long line in pieces, this returns its first size - 1
// characters and moves on to the next line.
char* vaze::core::ReadLineCut(std::FILE* stream, char* buffer, int size) {
  if (DosGets(stream, buffer, size) == nullptr) return nullptr;
  const std::size_t n = std::char_traits<char>::length(buffer);
  // A line feed in the buffer proves that the line fitted, so nothing is left to skip.
  if (n > 0 && buffer[n - 1] == '\n') {
    buffer[n - 1] = '\0';
    return buffer;
  }
  // The rest of a long line is read and dropped.
  char rest[128];
  while (DosGets(stream, rest, sizeof rest) != nullptr) {
    const std::size_t m = std::char_traits<char>::length(rest);
    if (m > 0 && rest[m - 1] == '\n') break;
  }
  return buffer;
}

char* ln_read(std::FILE* stream, char* buffer, int size) { return ReadLine(stream, buffer, size); }

char* ln_next_nonempty(std::FILE* stream, char* buffer, int size) {
  while (ReadLine(stream, buffer, size) != nullptr)
    if (buffer[0] != '\0') return buffer;
  return nullptr;
}

// With fewer than n lines left the result is nullptr, though the buffer may hold the last line
// read.
char* ln_skip(std::FILE* stream, char* buffer, int size, int n) {
  for (int i = 0; i < n; ++i)
    if (ReadLine(stream, buffer, size) == nullptr) return nullptr;
  return buffer;
}

// Pieces count as lines: with a size of 81 a line of 100 characters adds 2. When nothing matches,
// *count is still the number read up to the end.
char* ln_next_with_count(std::FILE* stream, char* buffer, int size, char first, int* count) {
  *count = 0;
  while (ReadLine(stream, buffer, size) != nullptr) {
    ++*count;
    if (buffer[0] == first) return buffer;
  }
  return nullptr;
}

char* ln_next_with(std::FILE* stream, char* buffer, int size, char first) {
  int count = 0;
  return ln_next_with_count(stream, buffer, size, first, &count);
}

// An empty line is returned too, as its first character is the NUL, unless first is NUL itself.
char* ln_next_without(std::FILE* stream, char* buffer, int size, char first) {
  while (ReadLine(stream, buffer, size) != nullptr)
    if (buffer[0] != first) return buffer;
  return nullptr;
}
