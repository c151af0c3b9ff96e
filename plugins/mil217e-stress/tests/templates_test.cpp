// ZENPR06's dialog templates beyond the family dialogs: the one no code opens, and the hidden
// icon the family templates draw at their top left.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/mfc/afxwin.h"

namespace zenpr06 {
namespace {

TEST(Templates217E, ProcessorDialogIsPartOfTheResources) {
  const DialogTemplate* t = AfxFindDialogTemplate(107);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->caption, "Processor Dialog");
  EXPECT_EQ(AfxFindDialogTemplate(111), nullptr);
}

// Capacitors, switches, connectors, inductive devices and quartz crystals: icon resource 104,
// hidden, and no control that answers to id 104.
TEST(Templates217E, HiddenIcon104IsTheIconResource) {
  for (const UINT id : {114u, 115u, 117u, 126u, 129u}) {
    SCOPED_TRACE(id);
    const DialogTemplate* t = AfxFindDialogTemplate(id);
    ASSERT_NE(t, nullptr);
    int icons = 0;
    for (const DialogItem& c : t->items) {
      EXPECT_NE(c.id, 104);
      if (c.kind != WindowKind::Icon || std::string_view(c.text) != "#104") continue;
      ++icons;
      EXPECT_EQ(c.style & WS_VISIBLE, 0u);
    }
    EXPECT_EQ(icons, 1);
  }
}

}  // namespace
}  // namespace zenpr06
