// ZENPR20.so as the host sees it: opened with dlopen, every export bound by name, the guards
// driven on records filled with 0x00 and with 0xFF so that a stray write shows.
#include <gtest/gtest.h>

#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/tests/plugin_module.h"

namespace {

using namespace framework;
using namespace framework::testing;

constexpr char kPath[] = ZENPR20_PATH;
using Zenpr20 = ModuleTest<kPath>;

TEST_F(Zenpr20, InternalNamesAreNotExported) {
  constexpr const char* kHidden[] = {"_ZN9framework10FindFamilyEh", "_ZN9framework15FormatRealFieldEPcssds"};
  ExpectHidden(m_, kHidden);
}

TEST_F(Zenpr20, ItemGuardsRefuseWithoutTouchingTheRecord) {
  const GuardCase cases[] = {
      {"calc non electronic", 2, 5, 0, true, " Attempt to calculate non electronic item by method 20\n"},
      {"check non electronic", 0, 5, 0, false, " Non electronic item was sent to method 20\n"},
      {"calc resistor with children", 1, 5, 1, true, " Non hierarchic item has children\n"},
      {"check resistor with children", 1, 5, -1, false, " Non hierarchic item has children\n"},
      {"check code 33", 1, 33, 0, false, " Check for this item not implemented!\n"},
      {"check code 0", 1, 0, 0, false, " Illegal item code 0\n"},
      {"check code 34", 1, 34, 0, false, " Illegal item code 34\n"},
  };
  ExpectGuardRefusals(m_, 20, cases);
}

TEST_F(Zenpr20, CalcPresetsChildrenFactorsPastTheGuards) {
  // 33 has no model. (Relays, filters and hybrid substrates with children: their family tests.)
  const PresetCase cases[] = {{33, 0}, {0, 0}, {200, 0}};
  ExpectPresetThenIllegalCode(m_, cases);
}

TEST_F(Zenpr20, ColumnCounts) {
  const CountCase cases[] = {{0, 0, 0, 0},   {1, 14, 8, 2}, {3, 15, 12, 2}, {4, 9, 17, 2}, {13, 8, 6, 3},
                             {21, 6, 11, 3}, {25, 0, 2, 2}, {32, 9, 4, 2},  {33, 0, 0, 2}, {34, 0, 0, 0},
                             {0x0105, 4, 6, 2}};  // only the low byte of a BYTE slot counts
  ExpectColumnCounts(m_, cases);
}

TEST_F(Zenpr20, ColumnExportsRefuseOutOfRange) { ExpectColumnRefusals(m_, 5, 4); }

TEST_F(Zenpr20, GetFieldInBlockModeShowsTheResolvedBlock) { ExpectBlockModeShowsResolved(m_, 5); }

TEST_F(Zenpr20, ScrInfoLeavesThePointerOfACodeWithoutTable) {
  constexpr std::uint16_t kCodes[] = {0, 33, 34, 255};
  ExpectNoTable(m_, kCodes);
}

TEST_F(Zenpr20, EditItemRefusesWhatHasNoDialog) {
  const EditRefusal cases[] = {{"code 33", 1, 33, false}, {"class 2", 2, 5, true},  {"class 0, code 33", 0, 33, true},
                               {"code 0", 1, 0, true},    {"code 34", 1, 34, true}};
  ExpectEditRefusals(m_, "MIL-HDBK-217FN2", cases);
}

TEST_F(Zenpr20, LoadingSetTheDialogColours) { ExpectDialogColours(m_); }

// The parts-list import is ZENPR20's alone.
TEST_F(Zenpr20, ImportExportsAreBound) {
  EXPECT_NE(m_.Export<ItemCompImportFn>("ITEM_COMP_IMPORT"), nullptr);
  EXPECT_NE(m_.Export<ConnFillImportFn>("CONN_FILL_IMPORT"), nullptr);
}

}  // namespace
