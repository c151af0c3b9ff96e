// The input and result views of an item as the column exports describe them: the columns in the
// order GETVIEWFIELDS gives, their widths and titles, and the cells GETFIELD formats.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/zenhost/modules.h"

namespace zenhost {

struct Column {
  std::int16_t number = 0;
  std::int16_t width = 0;
  std::string title;  // all title lines one after another
  std::string pairName;  // the title squeezed into one line and "=" as a CSV value holds them, in UTF-8
  bool pairNameQuoted = false;  // the title asks for the value to be quoted
};

struct View {
  bool built = false;
  std::int16_t titleLines = 0;
  std::vector<Column> columns;
  std::string titleText;  // the title lines as AppendText prints them
  std::size_t rowRoom = 0;  // what the row of cells may take while it is written
  std::size_t pairsRoom = 0;  // what its pairs may take as one CSV value
};

// What every line of a view as text begins with.
constexpr std::string_view kViewIndent = "    ";

class Views {
 public:
  explicit Views(const MethodPlugin& plugin) : plugin_(plugin) {}

  // The view of a family in `mode` (an input mode or MODE_RESULTS), asked once per family.
  const View& Of(std::uint8_t family, std::uint8_t mode);

  // The view as text: its non-blank title lines and the item's cells, each line beginning with
  // kViewIndent, columns separated by "|". Nothing for a view without columns.
  void AppendText(std::string* out, std::uint8_t family, std::uint8_t mode, std::uint8_t* item);
  // The cells of the item's view, as the plug-in formats them.
  std::vector<std::string> Cells(std::uint8_t family, std::uint8_t mode, std::uint8_t* item);
  // The view as text (as AppendText) with the cells given.
  void AppendCells(std::string* out, std::uint8_t family, std::uint8_t mode, const std::vector<std::string>& cells);
  // The view as one CSV value appended: "title=cell" pairs separated by "; ", blanks squeezed,
  // in UTF-8, quoted where it must be.
  void AppendPairs(std::string* out, std::uint8_t family, std::uint8_t mode, std::uint8_t* item);

 private:
  std::string Cell(std::uint8_t family, std::uint8_t mode, const Column& column, std::uint8_t* item) const;

  const MethodPlugin& plugin_;
  std::array<View, 256> input_{};
  std::array<View, 256> results_{};
  std::vector<char> row_;  // a row of cells as it is written
};

// A text of the Windows character set (the plug-ins' views, labels and messages) in UTF-8.
std::string Utf8(std::string_view windows);

// Blanks at both ends removed and runs of blanks inside made one.
std::string Squeeze(const std::string& text);

// Whether a CSV value must be quoted: it holds a comma, a quote or a line break.
bool CsvNeedsQuotes(std::string_view value);
// The value at `to` with its quotes doubled, as a quoted CSV value holds it; where it ends.
// `to` has room for twice the value.
char* PutCsvDoubled(char* to, std::string_view value);

}  // namespace zenhost
