// Views over a plug-in of five columns whose cells test the host: a Windows character in a
// padded cell, a cell the plug-in leaves unwritten, one that fills the whole buffer without a
// NUL, a character of two UTF-8 bytes, and two characters written without a NUL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "host/zenhost/views.h"

namespace {

using namespace framework;

constexpr std::int16_t kWidths[] = {6, 4, 2, 3, 4};

std::int16_t Count(std::int16_t, std::uint16_t, std::uint16_t, std::int16_t* count) {
  *count = 5;
  return 0;
}
std::int16_t Columns(std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t* count, std::int16_t* columns) {
  *count = 5;
  for (std::int16_t i = 0; i < 5; ++i) columns[i] = static_cast<std::int16_t>(i + 1);
  return 0;
}
std::int16_t NoTitleLines(std::int16_t, std::uint16_t, std::int16_t* lines) {
  *lines = 0;
  return 0;
}
std::int16_t Width(std::int16_t, std::uint16_t, std::int16_t column, std::uint16_t, std::int16_t* width) {
  *width = kWidths[column - 1];
  return 0;
}
std::int16_t Title(std::int16_t, std::uint16_t, std::int16_t column, std::uint16_t, char* buffer, std::int16_t) {
  std::strcpy(buffer, std::string(1, static_cast<char>('A' + column - 1)).c_str());
  return 0;
}
std::int16_t Cell(std::int16_t, std::uint16_t, std::int16_t column, std::uint16_t, char* buffer, std::uint8_t*) {
  switch (column) {
    case 1: std::strcpy(buffer, "ab\x80"); return 0;  // 0x80 is the euro sign
    case 2: return 1;                                 // nothing written
    case 3: std::memset(buffer, 'x', 256); return 0;  // no NUL anywhere
    case 4: std::strcpy(buffer, "\xB0" "C"); return 0;
    default: std::memcpy(buffer, "yz", 2); return 1;  // no NUL: only what it wrote shows
  }
}

class ViewCells : public ::testing::Test {
 protected:
  ViewCells() {
    plugin_.fieldsCount = Count;
    plugin_.viewFields = Columns;
    plugin_.titleLines = NoTitleLines;
    plugin_.fieldLength = Width;
    plugin_.fieldTitle = Title;
    plugin_.field = Cell;
  }
  zenhost::MethodPlugin plugin_;
  std::uint8_t item_[kItemRecordSize] = {};
};

// Cells are padded by the width in the plug-in's characters: "ab" and the euro sign (E2 82 AC in
// UTF-8) take three of six, "°" (C2 B0) and "C" two of three; the unwritten cell is four blanks;
// the cell without a NUL is read to its buffer's last byte but one, 255 characters; the last is
// "yz" and two blanks, row after row (nothing of an earlier row behind it).
TEST_F(ViewCells, CellsAreThePluginsTextsBoundedByTheirBuffer) {
  zenhost::Views views(plugin_);
  const std::string row = "    |ab\xE2\x82\xAC   |    |" + std::string(255, 'x') + "|\xC2\xB0" "C |yz  |\n";
  for (int twice = 0; twice < 2; ++twice) {
    std::string out = "before\n";
    views.AppendText(&out, 1, MODE_ITEM, item_);
    EXPECT_EQ(out, "before\n" + row);
  }
  std::string pairs = "before,";
  views.AppendPairs(&pairs, 1, MODE_ITEM, item_);
  EXPECT_EQ(pairs, "before,A=ab\xE2\x82\xAC; B=; C=" + std::string(255, 'x') + "; D=\xC2\xB0" "C; E=yz");
}

// Cells of blanks, commas, quotes and line ends, and a title with a quote.
std::int16_t QuotedTitle(std::int16_t, std::uint16_t, std::int16_t column, std::uint16_t, char* buffer, std::int16_t) {
  std::strcpy(buffer, column == 2 ? " \"B  b\" " : std::string(1, static_cast<char>('A' + column - 1)).c_str());
  return 0;
}
const char* g_cells[5] = {};
std::int16_t GivenCell(std::int16_t, std::uint16_t, std::int16_t column, std::uint16_t, char* buffer, std::uint8_t*) {
  std::strcpy(buffer, g_cells[column - 1]);
  return 0;
}

// A pair list is one CSV value: blanks at a cell's ends go and a run of blanks or tabs inside
// becomes one space (an all-blank cell is empty), and the whole is quoted, its quotes doubled,
// where a cell or a title holds a comma, a quote or a line end.
TEST_F(ViewCells, PairsAreOneCsvValue) {
  struct Case {
    const char* cells[5];
    const char* pairs;
  };
  const Case cases[] = {
      {{"  a \t b  ", "\t", "x", "", "1 2"}, "\"A=a b; \"\"B b\"\"=; C=x; D=; E=1 2\""},
      {{"1,5", "a\"b", "\r\n", " \x80 ,", "\t\"\t"},
       "\"A=1,5; \"\"B b\"\"=a\"\"b; C=\r\n; D=\xE2\x82\xAC ,; E=\"\"\""},
  };
  plugin_.fieldTitle = QuotedTitle;
  plugin_.field = GivenCell;
  zenhost::Views views(plugin_);
  for (const Case& c : cases) {
    std::copy(std::begin(c.cells), std::end(c.cells), g_cells);
    std::string pairs;
    views.AppendPairs(&pairs, 1, MODE_ITEM, item_);
    EXPECT_EQ(pairs, c.pairs);
  }
  // No character to quote: the value as it is.
  plugin_.fieldTitle = Title;
  zenhost::Views plain(plugin_);
  const char* cells[] = {" p ", "q", "r  s", "", "t"};
  std::copy(std::begin(cells), std::end(cells), g_cells);
  std::string pairs;
  plain.AppendPairs(&pairs, 1, MODE_ITEM, item_);
  EXPECT_EQ(pairs, "A=p; B=q; C=r s; D=; E=t");
}

}  // namespace
