// Views through the column exports.
#include "host/zenhost/views.h"

#include <cstring>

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

// Windows-1252 bytes 0x80..0x9F as code points; 0 where the character set has none.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// The Windows-1252 text in UTF-8, appended to *to.
void AppendUtf8(std::string* to, std::string_view windows) {
  std::string& out = *to;
  for (std::size_t at = 0; at < windows.size();) {
    // Runs of ASCII, most texts whole, go over as they are.
    std::size_t end = at;
    for (std::uint64_t word; end + 8 <= windows.size(); end += 8) {
      std::memcpy(&word, windows.data() + end, 8);
      if ((word & 0x8080808080808080u) != 0) break;
    }
    while (end < windows.size() && static_cast<unsigned char>(windows[end]) < 0x80) ++end;
    out.append(windows.data() + at, end - at);
    if (end == windows.size()) return;
    at = end + 1;
    const auto c = static_cast<unsigned char>(windows[end]);
    const unsigned u = c < 0xA0 ? kHigh[c - 0x80] : c;
    if (u == 0) {
      out += '?';
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
}

}  // namespace

std::string Utf8(std::string_view windows) {
  std::string out;
  out.reserve(windows.size());
  AppendUtf8(&out, windows);
  return out;
}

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

std::string Squeeze(const std::string& text) {
  std::string out;
  AppendSqueezed(&out, text.data(), text.size());
  return out;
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
    c.name = Squeeze(c.title);
    v.columns.push_back(c);
  }
  // The titles never change: their lines are laid out once.
  for (std::int16_t line = 0; line < v.titleLines; ++line) {
    std::string text = kViewIndent;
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

// As AppendCells of the item's Cells, each cell written in place.
void Views::AppendText(std::string* out, std::uint8_t family, std::uint8_t mode, std::uint8_t* item) {
  const View& v = Of(family, mode);
  if (v.columns.empty()) return;
  *out += v.titleText;
  *out += kViewIndent;
  for (const Column& c : v.columns) {
    *out += '|';
    char cell[kTextBuffer] = {};
    (void)plugin_.field(0, family, c.number, mode, cell, item);
    const std::size_t length = strnlen(cell, kTextBuffer - 1);
    AppendUtf8(out, {cell, length});
    const std::size_t width = static_cast<std::size_t>(c.width);
    if (length < width) out->append(width - length, ' ');
  }
  *out += "|\n";
}

std::string Views::Pairs(std::uint8_t family, std::uint8_t mode, std::uint8_t* item) {
  std::string out;
  for (const Column& c : Of(family, mode).columns) {
    if (!out.empty()) out += "; ";
    out += c.name;
    out += '=';
    char cell[kTextBuffer] = {};
    (void)plugin_.field(0, family, c.number, mode, cell, item);
    AppendSqueezed(&out, cell, strnlen(cell, kTextBuffer - 1));
  }
  return Utf8(out);
}

}  // namespace zenhost
