// Checks the 217E family tests share: a view's display order, column titles and widths through
// the family's workers, and the edit dialog of a family whose Style enables its parameters.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/family.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"

namespace zenpr06::testing {

// The columns GETVIEWFIELDS lists for `mode`, in display order.
inline std::vector<std::int16_t> ViewOrder(const framework::FamilyWorkers& w, std::uint8_t mode) {
  std::int16_t count = 0, columns[32] = {};
  EXPECT_EQ(w.view_fields(mode, &count, columns), 0);
  return {columns, columns + count};
}

struct ColumnTitle {
  std::uint8_t mode;
  std::int16_t column, width;
  const char* title;
};
inline void ExpectTitles(const framework::FamilyWorkers& w, std::span<const ColumnTitle> titles) {
  for (const ColumnTitle& t : titles) {
    SCOPED_TRACE(t.column);
    std::int16_t width = 0;
    char title[128] = {};
    ASSERT_EQ(w.field_length(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    ASSERT_EQ(w.field_title(t.mode, title, 1, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }
}

// One list text of the dialog's template, by control and index.
struct ListText {
  int id, index;
  const char* text;
};

// Family `code`'s dialog as EDIT_ITEM runs it for a new block: its caption and lists, the
// parameters disabled until a Style is chosen, enabled by `style`, and "---" asking for a Type
// again (with ZENPR06's caption) and disabling them.
inline void ExpectStyleEnablesParameters(std::uint8_t code, unsigned templateId, const char* caption,
                                         std::span<const ListText> lists, std::span<const int> parameters,
                                         std::uint8_t style) {
  using namespace framework;
  std::array<std::uint8_t, kEditRecordSize> rec{};
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = code;
  const auto enabled = [](HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) == TRUE; };
  const auto allAre = [&](HWND d, bool on) {
    for (int id : parameters) EXPECT_EQ(enabled(d, id), on) << id;
  };
  ClearMessageBoxLog();
  ui::ScriptedUi ui;
  ui.Dialog(templateId)
      .Inspect([&](HWND d) {
        char text[128] = {};
        GetWindowText(d, text, sizeof text);
        EXPECT_STREQ(text, caption);
        for (const ListText& l : lists) {
          char item[128] = {};
          SendDlgItemMessage(d, l.id, CB_GETLBTEXT, static_cast<WPARAM>(l.index), reinterpret_cast<LPARAM>(item));
          EXPECT_STREQ(item, l.text) << l.id << " " << l.index;
        }
        allAre(d, false);
        EXPECT_TRUE(enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, style)
      .Inspect([&](HWND d) { allAre(d, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { allAre(d, false); })
      .Click(IDCANCEL);
  EXPECT_EQ(EditItem(FindFamilyDialog(code), 0, MODE_BLOCK, 1, "", rec.data()), IDCANCEL);
  EXPECT_EQ(ui.Failures(), "");
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog().back().caption, "MIL-HDBK-217EN1");
}

}  // namespace zenpr06::testing
