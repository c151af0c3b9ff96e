// Electronic filters: the model against MIL-HDBK-217F 21.1 worked by hand, its refusals, the
// children's multiplier left alone, the view cells and the dialog without a Type.
#include "plugins/mil217f-stress/filter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/tests/family_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

// The exported entry takes the message buffer first and the record second, the reverse of
// CalcItemFilter, and a plain char pointer where CalcItemFilter takes the address of one. The test
// with children goes through it.
extern "C" std::int16_t CALC_ITEM(char* msg, std::uint8_t* item) noexcept;

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::testing;
using testing::Item;

// As stored (1-based).
constexpr std::uint8_t kCeramicFerrite = 1, kDiscreteLC = 2, kWithCrystal = 3;
// The dialog's lists hold the undefined entry at index 0, so in a block edit these stored values
// are also the list indices. In a global change the indices are one higher.
constexpr std::uint8_t kMil = 1, kLower = 2;

// Builds a family 31 record. The default environment 1 has piE 1.0, so with it the rate is lambdaB
// x piQ.
Item Filter(std::uint8_t construction, std::uint8_t quality, std::uint8_t env = 1) {
  Item it(31);
  it.Environment(env);
  it.Choice(kFilterConstruction, construction);
  it.Choice(kFilterQuality, quality);
  return it;
}

// lambdaP is lambdaB x piE x piQ: with a crystal, MIL, in CL it is 0.27 x 120 x 1.0 = 32.4.
TEST(Filter, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    float lambdaB, piE, piQ, lambdaP;
  };
  // Off a substrate, quality 0 is refused and environment 27 gives piE 120. On the substrate both
  // factors become 1.0, so the rate stays at lambdaB, 0.12.
  Item onSubstrate = Filter(kDiscreteLC, 0, 27);
  onSubstrate.OnSubstrate();
  Case cases[] = {
      {"discrete LC, Lower, NU", Filter(kDiscreteLC, kLower, 8), 0.12f, 9.0f, 2.9f, 3.132f},  // 0.12 x 9.0 x 2.9
      {"ceramic-ferrite, MIL, GB", Filter(kCeramicFerrite, kMil), 0.022f, 1.0f, 1.0f, 0.022f},
      {"with crystal, MIL, CL", Filter(kWithCrystal, kMil, 27), 0.27f, 120.0f, 1.0f, 32.4f},
      {"with crystal, Lower, SF", Filter(kWithCrystal, kLower, 22), 0.27f, 0.8f, 2.9f, 0.6264f},
      // On a substrate the quality is not asked for.
      {"on a substrate", onSubstrate, 0.12f, 1.0f, 1.0f, 0.12f},
  };
  // The reference is not const because the calculation writes the factors and the rate into the
  // case's own record.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    ASSERT_EQ(CalcItemFilter(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_FLOAT_EQ(it.F(kFilterLambdaB), c.lambdaB);
    EXPECT_FLOAT_EQ(it.F(kFilterPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kFilterPiQ), c.piQ);
    // The tolerance is relative, about 3.24e-5 for the rate 32.4, because a product of floats may
    // round differently from the decimal literal.
    EXPECT_NEAR(it.F(kFilterLambdaP), c.lambdaP, c.lambdaP * 1e-6f);
    EXPECT_EQ(it.Rate(), it.F(kFilterLambdaP));
  }
}

TEST(Filter, RefusalsAndTheCheck) {
  struct Case {
    const char* name;
    std::uint8_t construction, quality, env;
    const char* message;
  };
  // Each row spoils one input and leaves the others valid, so the expected text is the whole
  // message. Construction 4 is the first value behind the three in the list.
  const Case cases[] = {
      {"construction ---", 0, kMil, 1, " Construction not defined\n"},
      {"construction beyond the list", 4, kMil, 1, " Construction not defined\n"},
      {"quality ---", kDiscreteLC, 0, 1, " Quality not defined\n"},
      {"environment 0", kDiscreteLC, kMil, 0, " Illegal environment code 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ExpectRefused(kFilterWorkers, Filter(c.construction, c.quality, c.env), c.message, kFilterFactorBytes);
  }
  // The check passes a record with neither choice made and changes no byte of it, so an undefined
  // construction or quality is refused by the calculation, not here.
  Item it = Filter(0, 0);
  const auto before = it.rec;
  EXPECT_EQ(CheckItemFilter(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.rec, before);
}

// A filter with children: the children's sum is added as it stands.
TEST(Filter, ChildrenKeepTheirMultiplierAndAddend) {
  Item it = Filter(kDiscreteLC, kLower, 8);
  // The multiplier 5 and addend 7 are there to be overwritten with the neutral 1 and 0. Applied to
  // the filter's own rate they would give 3.132 x 5 + 7 = 22.66.
  bytes::put_i16(it.rec.data(), kItemChildren, 3);
  bytes::put_f32(it.rec.data(), kItemMultiplier, 5.0f);
  bytes::put_f32(it.rec.data(), kItemAddend, 7.0f);
  char msg[256] = {};
  ASSERT_EQ(CALC_ITEM(msg, it.rec.data()), RC_DONE) << msg;
  EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemMultiplier), 1.0f);
  EXPECT_EQ(bytes::get_f32(it.rec.data(), kItemAddend), 0.0f);
  EXPECT_NEAR(it.Rate(), 3.132f, 3.132f * 1e-6f);
}

TEST(Filter, Columns) {
  testing::ExpectViewOrder(kFilterWorkers, MODE_GLOBAL, {1, 2});
  // The numbers name columns and their sequence is the display order, so the results run piQ, piE,
  // lambdaB although lambdaB is column 1.
  testing::ExpectViewOrder(kFilterWorkers, MODE_RESULTS, {3, 2, 1});
  testing::ExpectColumnTitles(kFilterWorkers, {{MODE_ITEM, 1, 36, "            Construction            "},
                                               {MODE_ITEM, 2, 9, " Quality "},
                                               {MODE_RESULTS, 1, 10, "    Ld    "},
                                               {MODE_RESULTS, 2, 7, " PI  e "},
                                               {MODE_RESULTS, 3, 5, "PI  q"}});

  Item it = Filter(kDiscreteLC, kLower, 8);
  // A cell is padded to its column's width: 12 characters of text and 24 blanks make 36.
  EXPECT_EQ(it.Cell(GetFieldFilter, MODE_ITEM, 1), " DISCRETE LC" + std::string(24, ' '));
  EXPECT_EQ(it.Cell(GetFieldFilter, MODE_ITEM, 2), " LOWER   ");
  // Construction 0 is undefined and quality 3 lies behind the last entry; both print as dashes.
  it.Choice(kFilterConstruction, 0);
  it.Choice(kFilterQuality, 3);
  EXPECT_EQ(it.Cell(GetFieldFilter, MODE_ITEM, 1), " ---" + std::string(32, ' '));
  EXPECT_EQ(it.Cell(GetFieldFilter, MODE_ITEM, 2), " ---     ");

  // A second item is needed because the first now holds an undefined construction, which the
  // calculation would refuse.
  Item lc = Filter(kDiscreteLC, kLower, 8);
  ASSERT_EQ(CalcItemFilter(lc.rec.data(), &lc.msg), RC_DONE);
  lc.MoveFactorsToResults();
  EXPECT_EQ(lc.Cell(GetFieldFilter, MODE_RESULTS, 1), "    0.120 ");
  EXPECT_EQ(lc.Cell(GetFieldFilter, MODE_RESULTS, 2), "  9.00 ");
  EXPECT_EQ(lc.Cell(GetFieldFilter, MODE_RESULTS, 3), " 2.9 ");
  EXPECT_EQ(lc.Cell(GetFieldFilter, MODE_RESULTS, 4), std::string(127, '#'));
}

using FilterDialog = testing::ScriptedEdit;

// No Type list: both lists open from the start; OK stores bytes 2 and 3 only.
TEST_F(FilterDialog, BothListsWithoutAType) {
  constexpr int kParameters[] = {IDC_FILTER_CONSTRUCTION, IDC_FILTER_QUALITY};
  Record(31);
  // The script is only set up here and plays when Edit opens the dialog, so its expectations run
  // inside that call.
  ui_.Dialog(kFilterTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "FILTERS  MIL-HDBK-217FN2");
        EXPECT_EQ(GetDlgItem(d, IDC_TYPE), HWND{0});
        EXPECT_EQ(Count(d, IDC_FILTER_CONSTRUCTION), 4);
        EXPECT_EQ(Entry(d, IDC_FILTER_CONSTRUCTION, 0), "---");
        EXPECT_EQ(Entry(d, IDC_FILTER_CONSTRUCTION, 3), "DISCRETE LC & CRYSTAL ");
        EXPECT_EQ(Count(d, IDC_FILTER_QUALITY), 3);
        EXPECT_EQ(Entry(d, IDC_FILTER_QUALITY, 0), "--");
        EXPECT_EQ(Entry(d, IDC_FILTER_QUALITY, 2), "Lower");
        ExpectEnabled(d, kParameters, true);
      })
      .Select(IDC_FILTER_CONSTRUCTION, kDiscreteLC)
      .Select(IDC_FILTER_QUALITY, kLower)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_TRUE(MessageBoxLog().empty());
  std::uint8_t want[kBlockSize];
  std::memset(want, 0x5A, sizeof want);
  // The presets go in before the two choices, which they would otherwise overwrite. Comparing the
  // whole block also catches a write outside the table's fields.
  SetFieldsNotApplicable(kFilterFields, want);
  want[kFilterConstruction] = kDiscreteLC;
  want[kFilterQuality] = kLower;
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));

  // A global change: "***" heads both lists.
  Record(31);
  ui_.Dialog(kFilterTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "FILTERS  MIL-HDBK-217FN2 : Conditions");
        EXPECT_EQ(Entry(d, IDC_FILTER_QUALITY, 0), "***");
        EXPECT_EQ(Entry(d, IDC_FILTER_QUALITY, 1), "--");
        EXPECT_EQ(Count(d, IDC_FILTER_CONSTRUCTION), 5);
      })
      .Select(IDC_FILTER_QUALITY, 2)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_GLOBAL, 0), IDOK);
  std::memset(want, 0x5A, sizeof want);
  // Construction is left at "***", so its byte must keep the preset that means no change.
  SetFieldsAny(kFilterFields, want);
  want[kFilterQuality] = 2;  // the mask holds index + 1: MIL
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

TEST(FilterDialogFields, LibraryFieldsAndUntouchedBytes) {
  // Bytes 2 and 3 belong to the library and the rest of 0 to 63 must stay, including the float at
  // offset 4 that the table also lists.
  testing::ExpectLibraryFields(31, {{2, 3}}, {{0, 1}, {4, 63}});
  const FieldTable& table = *FindFamily(31)->table;
  ASSERT_EQ(table.count, 5);
  EXPECT_EQ(table.fields[4].type, FT_FLOAT);
  EXPECT_EQ(table.fields[4].offset, 4);
}

}  // namespace
}  // namespace zenpr20
