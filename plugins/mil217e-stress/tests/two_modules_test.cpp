// ZENPR20.so and ZENPR06.so in one host process: the framework's exports, linked into each,
// answer from their own plug-in's identity (caption, field tables, counts, texts), and each
// module keeps its own framework statics, also when the other is unloaded.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/winapi/window_table.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/plugin_module.h"

namespace {

using namespace framework;
using namespace framework::testing;

TEST(TwoModules, EachAnswersFromItsOwnIdentity) {
  PluginModule f, e;
  ASSERT_EQ(f.Open(ZENPR20_PATH), "");
  ASSERT_EQ(e.Open(ZENPR06_PATH), "");
  ASSERT_NE(f.chek, e.chek);

  // The same code of GETSCRINFO gives each plug-in's own table.
  ASSERT_NE(f.Table(5), nullptr);
  ASSERT_NE(e.Table(5), nullptr);
  EXPECT_EQ(f.Table(5)->count, 37);
  EXPECT_EQ(e.Table(5)->count, 15);
  EXPECT_EQ(f.Table(3)->count, 35);
  EXPECT_EQ(e.Table(3)->count, 17);

  std::int16_t nf = 0, ne = 0;
  EXPECT_EQ(f.fields_count(0, 5, MODE_ITEM, &nf), 0);
  EXPECT_EQ(e.fields_count(0, 5, MODE_ITEM, &ne), 0);
  EXPECT_EQ(nf, 4);
  EXPECT_EQ(ne, 7);

  // The children guard of CHEK_ITEM is the framework's code in both, with each one's text.
  Record r = ItemRecordOf(0, 0, kClassElectronic, 5, 1);
  char msg[64] = {};
  EXPECT_EQ(f.chek(msg, r.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Non hierarchic item has children\n");
  EXPECT_EQ(e.chek(msg, r.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Non hierarchic  item has children\n");

  // Each plug-in's own caption on its message boxes.
  std::array<std::uint8_t, kEditRecordSize> edit{};
  edit[kDescClass] = 2;
  {
    ui::ScriptedUi ui;
    ui.Answer(IDOK).Answer(IDOK);
    ClearMessageBoxLog();
    EXPECT_EQ(f.edit_item(0, MODE_ITEM, 0, "", edit.data()), RC_REFUSED);
    EXPECT_EQ(e.edit_item(0, MODE_ITEM, 0, "", edit.data()), RC_REFUSED);
    EXPECT_EQ(ui.Failures(), "");
    ASSERT_EQ(MessageBoxLog().size(), 2u);
    EXPECT_EQ(MessageBoxLog()[0].caption, "MIL-HDBK-217FN2");
    EXPECT_EQ(MessageBoxLog()[1].caption, "MIL-HDBK-217EN1");
  }

  // Unloading ZENPR20 takes its dialog colours with it; ZENPR06 keeps its own and still works.
  Dl_info info;
  ASSERT_NE(dladdr(reinterpret_cast<const void*>(f.calc), &info), 0);
  const void* zenpr20Base = info.dli_fbase;
  f.Close();
  COLORREF bk = 0, text = 0;
  EXPECT_FALSE(GetModuleDialogColors(zenpr20Base, &bk, &text));
  ASSERT_TRUE(GetModuleDialogColors(reinterpret_cast<const void*>(e.calc), &bk, &text));
  EXPECT_EQ(text, RGB(0, 0, 128));
  EXPECT_EQ(e.Table(5)->count, 15);
  EXPECT_EQ(e.chek(msg, r.data()), RC_MESSAGES);
  EXPECT_STREQ(msg, " Non hierarchic  item has children\n");
  e.Close();
}

}  // namespace
