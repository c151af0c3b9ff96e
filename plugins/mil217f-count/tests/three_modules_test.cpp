// ZENPR20.so, ZENPR06.so and ZENPR19.so in one host process: the framework's exports, linked
// into each, answer from their own plug-in's identity (caption, field tables, counts, texts),
// and each module keeps its own framework statics, also when the others are unloaded.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <tuple>

#include "platform/winapi/window_table.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/plugin_module.h"

namespace {

using namespace framework;
using namespace framework::testing;

TEST(ThreeModules, EachAnswersFromItsOwnIdentity) {
  PluginModule f, e, c;
  ASSERT_EQ(f.Open(ZENPR20_PATH), "");
  ASSERT_EQ(e.Open(ZENPR06_PATH), "");
  ASSERT_EQ(c.Open(ZENPR19_PATH), "");
  ASSERT_NE(c.chek, f.chek);
  ASSERT_NE(c.chek, e.chek);

  // The same code of GETSCRINFO gives each plug-in's own table; the column counts too.
  EXPECT_EQ(f.Table(3)->count, 35);
  EXPECT_EQ(e.Table(3)->count, 17);
  EXPECT_EQ(c.Table(3)->count, 21);
  EXPECT_EQ(f.Table(25)->count, 2);
  EXPECT_EQ(e.Table(25)->count, 1);
  EXPECT_EQ(c.Table(25)->count, 2);
  std::int16_t n20 = 0, n06 = 0, n19 = 0;
  EXPECT_EQ(f.fields_count(0, 3, MODE_ITEM, &n20), 0);
  EXPECT_EQ(e.fields_count(0, 3, MODE_ITEM, &n06), 0);
  EXPECT_EQ(c.fields_count(0, 3, MODE_ITEM, &n19), 0);
  EXPECT_EQ(n20, 15);
  EXPECT_EQ(n06, 13);
  EXPECT_EQ(n19, 5);

  // The framework's CHEK_ITEM in all three, with each one's texts.
  Record r = ItemRecordOf(0, 0, kClassElectronic, kFamilyNoModel, 0);
  char msg[64] = {};
  EXPECT_EQ(f.chek(msg, r.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Check for this item not implemented!\n");
  EXPECT_EQ(c.chek(msg, r.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Illegal item code 33\n");
  Record children = ItemRecordOf(0, 0, kClassElectronic, 5, 1);
  EXPECT_EQ(e.chek(msg, children.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Non hierarchic  item has children\n");
  EXPECT_EQ(c.chek(msg, children.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Non hierarchic item has children\n");

  // Each plug-in's own caption on its message boxes.
  std::array<std::uint8_t, kEditRecordSize> edit{};
  edit[kDescClass] = 2;
  {
    ui::ScriptedUi ui;
    ui.Answer(IDOK).Answer(IDOK).Answer(IDOK);
    ClearMessageBoxLog();
    EXPECT_EQ(f.edit_item(0, MODE_ITEM, 0, "", edit.data()), RC_REFUSED);
    EXPECT_EQ(e.edit_item(0, MODE_ITEM, 0, "", edit.data()), RC_REFUSED);
    EXPECT_EQ(c.edit_item(0, MODE_ITEM, 0, "", edit.data()), RC_REFUSED);
    EXPECT_EQ(ui.Failures(), "");
    ASSERT_EQ(MessageBoxLog().size(), 3u);
    EXPECT_EQ(MessageBoxLog()[0].caption, "MIL-HDBK-217FN2");
    EXPECT_EQ(MessageBoxLog()[1].caption, "MIL-HDBK-217EN1");
    EXPECT_EQ(MessageBoxLog()[2].caption, "MIL-HDBK-217FN2-PC");
  }

  // The fuse dialog class of ZENPR20 runs in ZENPR19 on ZENPR19's template, with both loaded.
  std::array<std::uint8_t, kEditRecordSize> fuse;
  fuse.fill(0);
  fuse[kItemClass] = fuse[kDescClass] = kClassElectronic;
  fuse[kItemFamily] = fuse[kDescFamily] = kFamilyFuse;
  for (const auto& [module, id, caption] : {std::tuple{&f, 133u, "FUSES   MIL-HDBK-217FN2"},
                                            std::tuple{&c, 128u, "FUSES MIL-HDBK-217FN2 Part Count"}}) {
    ui::ScriptedUi ui;
    ui.Dialog(id)
        .Inspect([caption = caption](HWND d) {
          char text[80] = {};
          GetWindowText(d, text, sizeof text);
          EXPECT_STREQ(text, caption);
        })
        .Click(IDOK);
    EXPECT_EQ(module->edit_item(0, MODE_BLOCK, 1, "", fuse.data()), IDOK);
    EXPECT_EQ(ui.Failures(), "");
  }

  // Unloading the two part-stress plug-ins takes their dialog colours with them; ZENPR19 keeps
  // its own and still works.
  Dl_info info;
  ASSERT_NE(dladdr(reinterpret_cast<const void*>(f.calc), &info), 0);
  const void* zenpr20Base = info.dli_fbase;
  f.Close();
  e.Close();
  COLORREF bk = 0, text = 0;
  EXPECT_FALSE(GetModuleDialogColors(zenpr20Base, &bk, &text));
  ASSERT_TRUE(GetModuleDialogColors(reinterpret_cast<const void*>(c.calc), &bk, &text));
  EXPECT_EQ(text, RGB(0, 0, 128));
  EXPECT_EQ(c.Table(3)->count, 21);
  EXPECT_EQ(c.chek(msg, r.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Illegal item code 33\n");
  c.Close();
}

}  // namespace
