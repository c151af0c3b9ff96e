// Checks the 217E family tests share: the family kit's refusal, view and dialog checks, and the
// edit dialog of a family whose Style enables its parameters.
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
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"

namespace zenpr06::testing {

using zenpr20::testing::ColumnTitle;
using zenpr20::testing::ExpectColumnTitles;
using zenpr20::testing::ExpectViewOrder;
using zenpr20::testing::ViewOrder;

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
  using framework::testing::Enabled;
  const auto allAre = [&](HWND d, bool on) {
    for (int id : parameters) EXPECT_EQ(Enabled(d, id), on) << id;
  };
  ClearMessageBoxLog();
  ui::ScriptedUi ui;
  ui.Dialog(templateId)
      .Inspect([&](HWND d) {
        EXPECT_EQ(framework::testing::Caption(d), caption);
        for (const ListText& l : lists)
          EXPECT_EQ(framework::testing::Entry(d, l.id, l.index), l.text) << l.id << " " << l.index;
        allAre(d, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, style)
      .Inspect([&](HWND d) { allAre(d, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, zenpr20::testing::kNoTypeMessage)
      .Inspect([&](HWND d) { allAre(d, false); })
      .Click(IDCANCEL);
  EXPECT_EQ(EditItem(FindFamilyDialog(code), 0, MODE_BLOCK, 1, "", rec.data()), IDCANCEL);
  EXPECT_EQ(ui.Failures(), "");
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog().back().caption, "MIL-HDBK-217EN1");
}

}  // namespace zenpr06::testing
