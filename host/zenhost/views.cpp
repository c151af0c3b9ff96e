// Views through the column exports.
#include "host/zenhost/views.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zenhost {
namespace {

using namespace framework;

constexpr std::size_t kMaxColumns = 64;
constexpr std::size_t kTextBuffer = 256;

// A text the plug-in wrote into a buffer of kTextBuffer bytes.
std::string BufferText(const char* buf) { return std::string(buf, strnlen(buf, kTextBuffer - 1)); }

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A cell's buffer cleared before the plug-in writes it: sixteen stores in line, where GCC makes
// a memset of the buffer a rep stosq, slow to start for every cell.
void ClearCell(char* cell) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  auto* const blocks = reinterpret_cast<__m128i*>(cell);
#pragma GCC unroll 16
  for (std::size_t i = 0; i < kTextBuffer / 16; ++i) _mm_storeu_si128(blocks + i, zero);
#else
  std::memset(cell, 0, kTextBuffer);
#endif
}

// Windows-1252 bytes 0x80..0x9F as code points; 0 where the character set has none.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// The length of the ASCII run `text` begins with, up to size.
std::size_t AsciiRun(const char* text, std::size_t size) {
  std::size_t end = 0;
  for (std::uint64_t word; end + 8 <= size; end += 8) {
    std::memcpy(&word, text + end, 8);
    if ((word & 0x8080808080808080u) != 0) break;
  }
  while (end < size && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  return end;
}

// The character of the Windows character set c (0x80 or above) in UTF-8 at `to`; where it ends.
char* PutUtf8(char* to, unsigned char c) {
  const unsigned u = c < 0xA0 ? kHigh[c - 0x80] : c;
  if (u == 0) {
    *to++ = '?';
  } else if (u < 0x800) {
    *to++ = static_cast<char>(0xC0 | (u >> 6));
    *to++ = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    *to++ = static_cast<char>(0xE0 | (u >> 12));
    *to++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (u & 0x3F));
  }
  return to;
}

constexpr std::size_t kMostUtf8 = 3;  // bytes of one character of the Windows character set

// The `n` bytes of Windows-1252 text at `from` in UTF-8 at `to` (room for kMostUtf8 bytes each);
// where it ends.
char* PutUtf8Text(char* to, const char* from, std::size_t n) {
  for (std::size_t at = 0; at < n;) {
    // Runs of ASCII, most texts whole, go over as they are.
    const std::size_t end = at + AsciiRun(from + at, n - at);
    std::memcpy(to, from + at, end - at);
    to += end - at;
    if (end == n) break;
    to = PutUtf8(to, static_cast<unsigned char>(from[end]));
    at = end + 1;
  }
  return to;
}

// The Windows-1252 text in UTF-8, appended to *to.
void AppendUtf8(std::string* to, std::string_view windows) {
  const std::size_t at = to->size();
  to->resize(at + windows.size() * kMostUtf8);
  char* const end = PutUtf8Text(to->data() + at, windows.data(), windows.size());
  to->resize(static_cast<std::size_t>(end - to->data()));
}

// What a cell's byte asks of its CSV pair; the two that make a value quoted come last, so that
// one compare tells them.
enum PairByte : std::uint8_t { kPlain, kEnd, kBlank, kHighByte, kQuote, kQuoted };

constexpr std::array<std::uint8_t, 256> kPairBytes = [] {
  std::array<std::uint8_t, 256> bytes{};
  bytes[0] = kEnd;
  bytes[' '] = bytes['\t'] = kBlank;
  bytes['"'] = kQuote;
  bytes[','] = bytes['\n'] = bytes['\r'] = kQuoted;
  for (unsigned c = 0x80; c < 256; ++c) bytes[c] = kHighByte;
  return bytes;
}();

// The cell text in the plug-in's buffer, up to its NUL (the buffer's last byte is made one), at
// `to`, blanks squeezed, in UTF-8, quotes doubled; where it ends. *quoted tells whether the value
// must be quoted.
char* PutPairCell(char* to, char* cell, bool* quoted) {
  cell[kTextBuffer - 1] = '\0';
  char* const start = to;
  const char* at = cell;
  for (;;) {
    while (kPairBytes[static_cast<unsigned char>(*at)] == kBlank) ++at;
    if (*at == '\0') return to;
    // A run of blanks between two others is one space.
    if (to != start) *to++ = ' ';
    for (;; ++at) {
      const auto c = static_cast<unsigned char>(*at);
      const std::uint8_t kind = kPairBytes[c];
      if (kind == kPlain) {
        *to++ = static_cast<char>(c);
        continue;
      }
      if (kind == kEnd || kind == kBlank) break;
      if (kind == kHighByte) {
        to = PutUtf8(to, c);
        continue;
      }
      *quoted = true;
      if (kind == kQuote) *to++ = '"';
      *to++ = static_cast<char>(c);
    }
  }
}

// The text of `size` bytes, blanks squeezed as Squeeze does, appended to out.
void AppendSqueezed(std::string* out, const char* text, std::size_t size) {
  // Runs of other characters go over whole; a run of blanks between two of them becomes one
  // space, and blanks at either end go.
  const auto blank = [text](std::size_t i) { return text[i] == ' ' || text[i] == '\t'; };
  const std::size_t start = out->size();
  for (std::size_t at = 0; at < size;) {
    std::size_t end = at;
    while (end < size && !blank(end)) ++end;
    out->append(text + at, end - at);
    while (end < size && blank(end)) ++end;
    if (end < size && out->size() > start) out->push_back(' ');
    at = end;
  }
}

}  // namespace

std::string Utf8(std::string_view windows) {
  std::string out;
  out.reserve(windows.size());
  AppendUtf8(&out, windows);
  return out;
}

std::string Squeeze(const std::string& text) {
  std::string out;
  AppendSqueezed(&out, text.data(), text.size());
  return out;
}

bool CsvNeedsQuotes(std::string_view value) {
  for (const char c : value)
    if (kPairBytes[static_cast<unsigned char>(c)] >= kQuote) return true;
  return false;
}

char* PutCsvDoubled(char* to, std::string_view value) {
  for (const char c : value) {
    if (c == '"') *to++ = '"';
    *to++ = c;
  }
  return to;
}

const View& Views::Of(std::uint8_t family, std::uint8_t mode) {
  View& v = mode == MODE_RESULTS ? results_[family] : input_[family];
  if (v.built) return v;
  v.built = true;
  std::int16_t count = 0;
  std::int16_t numbers[kMaxColumns] = {};
  std::int16_t most = 0;
  (void)plugin_.fieldsCount(0, family, mode, &most);
  if (most <= 0 || static_cast<std::size_t>(most) > kMaxColumns) return v;
  if (plugin_.viewFields(1, family, mode, &count, numbers) != 0) return v;
  if (count <= 0 || count > most) return v;
  (void)plugin_.titleLines(0, family, &v.titleLines);
  for (std::int16_t i = 0; i < count; ++i) {
    Column c;
    c.number = numbers[i];
    if (plugin_.fieldLength(0, family, c.number, mode, &c.width) != 0 || c.width < 0) continue;
    char title[kTextBuffer] = {};
    if (plugin_.fieldTitle(0, family, c.number, mode, title, 1) == 0) c.title = BufferText(title);
    // A pair's title as its CSV value holds it.
    const std::string name = Utf8(Squeeze(c.title));
    c.pairNameQuoted = CsvNeedsQuotes(name);
    c.pairName.resize(2 * name.size() + 1);
    char* const end = PutCsvDoubled(c.pairName.data(), name);
    *end = '=';
    c.pairName.resize(static_cast<std::size_t>(end + 1 - c.pairName.data()));
    v.columns.push_back(c);
  }
  // A pair's cell is at most the UTF-8 form of its buffer's text; two quotes around them all.
  v.pairsRoom = 2;
  for (const Column& c : v.columns) v.pairsRoom += 2 + c.pairName.size() + (kTextBuffer - 1) * kMostUtf8;
  // A cell takes at most its buffer's text in UTF-8 and its blanks.
  v.rowRoom = kViewIndent.size() + 2;
  for (const Column& c : v.columns) v.rowRoom += 1 + kTextBuffer * kMostUtf8 + static_cast<std::size_t>(c.width);
  // The titles never change: their lines are laid out once.
  for (std::int16_t line = 0; line < v.titleLines; ++line) {
    std::string text(kViewIndent);
    bool blank = true;
    for (const Column& c : v.columns) {
      const std::size_t width = static_cast<std::size_t>(c.width);
      const std::size_t from = static_cast<std::size_t>(line) * width;
      const std::string part = from < c.title.size() ? c.title.substr(from, width) : "";
      if (part.find_first_not_of(' ') != std::string::npos) blank = false;
      text += "|" + Padded(part, width);
    }
    if (!blank) v.titleText += Utf8(text) + "|\n";
  }
  return v;
}

std::string Views::Cell(std::uint8_t family, std::uint8_t mode, const Column& column, std::uint8_t* item) const {
  char cell[kTextBuffer] = {};
  (void)plugin_.field(0, family, column.number, mode, cell, item);
  return BufferText(cell);
}

std::vector<std::string> Views::Cells(std::uint8_t family, std::uint8_t mode, std::uint8_t* item) {
  std::vector<std::string> cells;
  for (const Column& c : Of(family, mode).columns) cells.push_back(Cell(family, mode, c, item));
  return cells;
}

void Views::AppendCells(std::string* out, std::uint8_t family, std::uint8_t mode,
                        const std::vector<std::string>& cells) {
  const View& v = Of(family, mode);
  if (v.columns.empty()) return;
  *out += v.titleText;
  *out += kViewIndent;
  for (std::size_t i = 0; i < v.columns.size(); ++i) {
    *out += '|';
    const std::string& cell = i < cells.size() ? cells[i] : std::string();
    *out += Utf8(cell);
    const std::size_t width = static_cast<std::size_t>(v.columns[i].width);
    if (cell.size() < width) out->append(width - cell.size(), ' ');
  }
  *out += "|\n";
}

// As AppendCells of the item's Cells, each cell written in place into the row.
void Views::AppendText(std::string* out, std::uint8_t family, std::uint8_t mode, std::uint8_t* item) {
  const View& v = Of(family, mode);
  if (v.columns.empty()) return;
  *out += v.titleText;
  if (row_.size() < v.rowRoom) row_.resize(v.rowRoom);
  char* p = row_.data();
  std::memcpy(p, kViewIndent.data(), kViewIndent.size());
  p += kViewIndent.size();
  char cell[kTextBuffer];
  for (const Column& c : v.columns) {
    *p++ = '|';
    // The plug-in writes its text with a NUL; the buffer is cleared first, so one that writes none
    // shows its own bytes and no earlier row's, read no further than its buffer.
    ClearCell(cell);
    (void)plugin_.field(0, family, c.number, mode, cell, item);
    const std::size_t length = strnlen(cell, kTextBuffer - 1);
    char* const end = PutUtf8Text(p, cell, length);
    const std::size_t width = static_cast<std::size_t>(c.width);
    if (length < width) {
      std::memset(end, ' ', width - length);
      p = end + (width - length);
    } else {
      p = end;
    }
  }
  *p++ = '|';
  *p++ = '\n';
  out->append(row_.data(), static_cast<std::size_t>(p - row_.data()));
}

void Views::AppendPairs(std::string* out, std::uint8_t family, std::uint8_t mode, std::uint8_t* item) {
  const View& v = Of(family, mode);
  if (v.columns.empty()) return;
  if (row_.size() < v.pairsRoom) row_.resize(v.pairsRoom);
  char* const begin = row_.data();
  char* p = begin + 1;  // room for the opening quote
  bool quoted = false;
  char cell[kTextBuffer];
  for (std::size_t i = 0; i < v.columns.size(); ++i) {
    const Column& c = v.columns[i];
    if (i != 0) {
      *p++ = ';';
      *p++ = ' ';
    }
    std::memcpy(p, c.pairName.data(), c.pairName.size());
    p += c.pairName.size();
    quoted = quoted || c.pairNameQuoted;
    ClearCell(cell);
    (void)plugin_.field(0, family, c.number, mode, cell, item);
    p = PutPairCell(p, cell, &quoted);
  }
  if (!quoted) {
    out->append(begin + 1, p);
    return;
  }
  *begin = '"';
  *p++ = '"';
  out->append(begin, p);
}

}  // namespace zenhost
