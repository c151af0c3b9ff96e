// What a family's column workers answer: the display order of a view, the width and title of a
// column, and the cells of one item, column by column.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "plugins/framework/family.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20::testing {
// Its own namespace: other family kits use some of the same names.
inline namespace view_kit {

inline std::vector<std::int16_t> ViewOrder(const framework::FamilyWorkers& w, std::uint8_t mode) {
  std::int16_t count = 0, columns[32] = {};
  EXPECT_EQ(w.view_fields(mode, &count, columns), 0);
  return {columns, columns + count};
}

struct TitleCase {
  std::uint8_t mode;
  std::int16_t column, width;
  const char* title;
};

// Every title line of a column returns the column's one text.
inline void ExpectTitles(const framework::FamilyWorkers& w, std::initializer_list<TitleCase> cases) {
  for (const TitleCase& t : cases) {
    SCOPED_TRACE(t.title);
    std::int16_t width = 0;
    EXPECT_EQ(w.field_length(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    for (std::int16_t line : {1, 2}) {
      char title[64] = {};
      EXPECT_EQ(w.field_title(t.mode, title, line, t.column), 0);
      EXPECT_STREQ(title, t.title);
    }
  }
}

// Columns 1..n of the item's view in `mode` hold `cells`; column n + 1 is left untouched.
inline void ExpectCells(const framework::FamilyWorkers& w, Item& it, std::uint8_t mode,
                        const std::vector<std::string>& cells) {
  for (std::size_t k = 0; k < cells.size(); ++k)
    EXPECT_EQ(it.Cell(w.field, mode, static_cast<std::int16_t>(k + 1)), cells[k]) << "column " << k + 1;
  EXPECT_EQ(it.Cell(w.field, mode, static_cast<std::int16_t>(cells.size() + 1)), std::string(127, '#'));
}

}  // namespace view_kit
}  // namespace zenpr20::testing
