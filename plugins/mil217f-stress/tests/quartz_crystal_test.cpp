// Quartz crystals: the model against MIL-HDBK-217F 19.1 worked by hand, its refusals, the
// check that finds nothing, the view cells and the dialog without a Type.
#include "plugins/mil217f-stress/quartz_crystal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "plugins/framework/exchange.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/tests/family_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::testing;
using testing::Item;

// The stored byte is the 1-based list choice and 0 means unset. The model gives an unset quality
// the factor of Lower, 2.1, so 0 must not be mistaken for MIL-SPEC.
constexpr std::uint8_t kMilSpec = 1, kLower = 2;  // as stored

// Environment defaults to 1 (GB), whose piE is 1, so a case that leaves it out sees only the
// effect of frequency and quality.
Item Crystal(std::uint8_t quality, float mhz, std::uint8_t env = 1) {
  Item it(22);
  it.Environment(env);
  it.Choice(kXtalQuality, quality);
  it.Both(kXtalFrequency, mhz);
  return it;
}

// lambda_b = 0.013 f^0.23.
TEST(QuartzCrystal, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    float lambdaB, piQ, piE, lambdaP;
  };
  // Environment 27 and Lower would give piE 500 and piQ 2.1. Being on a substrate forces both to
  // 1, so lambda_p must equal lambda_b, 0.0220772. OnSubstrate has to run before the item is
  // copied into the table.
  Item onSubstrate = Crystal(kLower, 10, 27);
  onSubstrate.OnSubstrate();
  // Not const, because the calculation writes its factors and messages into each item. In the
  // first row 1^0.23 is 1, which leaves the bare constant: 0.013 x 2.1 = 0.0273.
  Case cases[] = {
      {"1 MHz, lower, GB", Crystal(kLower, 1), 0.013f, 2.1f, 1.0f, 0.0273f},
      // 10^0.23 = 1.698244: lambda_b 0.0220772; NU 16.
      {"10 MHz, MIL-SPEC, NU", Crystal(kMilSpec, 10, 8), 0.0220772f, 1.0f, 16.0f, 0.353235f},
      // 100^0.23 = 2.884032: lambda_b 0.0374924; CL 500.
      {"100 MHz, MIL-SPEC, CL", Crystal(kMilSpec, 100, 27), 0.0374924f, 1.0f, 500.0f, 18.74620f},
      // An unset quality is not MIL-SPEC: 2.1; 2.5^0.23 = 1.234600; SF 0.5.
      {"quality ---", Crystal(0, 2.5f, 22), 0.0160498f, 2.1f, 0.5f, 0.0168523f},
      {"on a substrate", onSubstrate, 0.0220772f, 1.0f, 1.0f, 0.0220772f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    // A failed ASSERT leaves the whole test, so no factor is read from a record that was not
    // computed, and the later cases do not run.
    ASSERT_EQ(CalcItemQuartzCrystal(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    // Relative tolerance, sized for hand values of six digits: 0.0220772 may be off by 5e-8 from
    // rounding, about 2.3e-6 of the value.
    EXPECT_NEAR(it.F(kXtalLambdaB), c.lambdaB, c.lambdaB * 5e-6f);
    EXPECT_FLOAT_EQ(it.F(kXtalPiQ), c.piQ);
    EXPECT_NEAR(it.F(kXtalPiE), c.piE, c.piE * 1e-6f);
    EXPECT_NEAR(it.F(kXtalLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    // Compared exactly: the item's rate has to be the very float stored as lambda_p.
    EXPECT_EQ(it.Rate(), it.F(kXtalLambdaP));
  }
}

TEST(QuartzCrystal, RefusalsAndTheCheck) {
  struct Case {
    const char* name;
    float mhz;
    std::uint8_t env;
    const char* message;
  };
  // FLT_MAX is the unset marker of a number. A negative frequency gets the same refusal, since a
  // negative base raised to 0.23 is not a number. Environment 27 is still accepted above, 28 is
  // not.
  const Case cases[] = {
      {"frequency ---", FLT_MAX, 1, " Frequency (MHz) not defined\n"},
      {"frequency negative", -1, 1, " Frequency (MHz) not defined\n"},
      {"environment 28", 10, 28, " Illegal environment code 28\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ExpectRefused(kQuartzCrystalWorkers, Crystal(kLower, c.mhz, c.env), c.message, kXtalFactorBytes);
  }
  // The check passes whatever the block holds and writes nothing.
  Item it = Crystal(0, FLT_MAX);
  // Taken after the item is built, so the comparison of the whole record below shows a write to
  // any byte of it.
  const auto before = it.rec;
  EXPECT_EQ(CheckItemQuartzCrystal(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Messages(), "");
  EXPECT_EQ(it.rec, before);
}

TEST(QuartzCrystal, Columns) {
  testing::ExpectViewOrder(kQuartzCrystalWorkers, MODE_BLOCK, {2, 1});
  testing::ExpectViewOrder(kQuartzCrystalWorkers, MODE_RESULTS, {3, 2, 1});
  testing::ExpectColumnTitles(kQuartzCrystalWorkers, {{MODE_ITEM, 1, 10, "   Qual   "},
                                                      {MODE_ITEM, 2, 11, " Freq(MHz) "},
                                                      {MODE_RESULTS, 1, 11, "    Lb     "},
                                                      {MODE_RESULTS, 2, 5, "PI  q"},
                                                      {MODE_RESULTS, 3, 7, " PI  e "}});

  Item it = Crystal(kMilSpec, 10);
  EXPECT_EQ(it.Cell(GetFieldQuartzCrystal, MODE_ITEM, 1), " MIL-SPEC ");
  EXPECT_EQ(it.Cell(GetFieldQuartzCrystal, MODE_ITEM, 2), "    10.000 ");
  // The unset marker depends on the kind of field: 0 for a list choice, FLT_MAX for a number. Both
  // show as ---, the choice aligned left and the number right.
  it.Choice(kXtalQuality, 0);
  it.Both(kXtalFrequency, FLT_MAX);
  EXPECT_EQ(it.Cell(GetFieldQuartzCrystal, MODE_ITEM, 1), " ---      ");
  EXPECT_EQ(it.Cell(GetFieldQuartzCrystal, MODE_ITEM, 2), "       --- ");

  // 0.013 with 3 decimals rounds to 0 at 1 decimal: the exponent form with 9 - 7 digits; piQ
  // 2 decimals do not fit 3 characters: 1.
  Item lower = Crystal(kLower, 1);
  ASSERT_EQ(CalcItemQuartzCrystal(lower.rec.data(), &lower.msg), RC_DONE);
  // The results cells read the factors from their place in the results, so this move must come
  // after the calculation and before the first Cell call.
  lower.MoveFactorsToResults();
  EXPECT_EQ(lower.Cell(GetFieldQuartzCrystal, MODE_RESULTS, 1), " 1.30E-002 ");
  EXPECT_EQ(lower.Cell(GetFieldQuartzCrystal, MODE_RESULTS, 2), " 2.1 ");
  EXPECT_EQ(lower.Cell(GetFieldQuartzCrystal, MODE_RESULTS, 3), "  1.00 ");
  EXPECT_EQ(lower.Cell(GetFieldQuartzCrystal, MODE_RESULTS, 4), std::string(127, '#'));
}

using QuartzCrystalDialog = testing::ScriptedEdit;

// No Type list: the controls are open from the start and OK needs no Type.
TEST_F(QuartzCrystalDialog, OpenWithoutAType) {
  constexpr int kParameters[] = {IDC_XTAL_QUALITY, IDC_XTAL_FREQUENCY, IDC_LEAD_CONFIGURATION, IDC_DISTANCE};
  Record(22);
  // The chain only records the script. Edit below opens the dialog and plays it, so all steps must
  // be set up first.
  ui_.Dialog(kQuartzCrystalTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "QUARTZ CRYSTALS  MIL-HDBK-217FN2");
        EXPECT_EQ(GetDlgItem(d, IDC_TYPE), HWND{0});
        // The unset entry plus two qualities. With --- at index 0, the list index equals the
        // stored byte, which is why kLower can be passed to Select.
        EXPECT_EQ(Count(d, IDC_XTAL_QUALITY), 3);
        EXPECT_EQ(Entry(d, IDC_XTAL_QUALITY, 1), "MIL-SPEC");
        EXPECT_EQ(Entry(d, IDC_XTAL_QUALITY, 2), "Lower");
        EXPECT_EQ(Entry(d, IDC_LEAD_CONFIGURATION, 3), "J or C Lead");
        ExpectEnabled(d, kParameters, true);
      })
      .Type(IDC_XTAL_FREQUENCY, "10")
      .Select(IDC_XTAL_QUALITY, kLower)
      .Select(IDC_LEAD_CONFIGURATION, 2)
      .Type(IDC_DISTANCE, "30")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 0), IDOK);
  EXPECT_TRUE(MessageBoxLog().empty());

  // An existing block: the dialog's four fields over the old bytes.
  std::uint8_t want[kBlockSize];
  // Bytes the dialog does not own must keep the old 0x5A. It writes 1 + 4 + 1 + 4 = 10 bytes, and
  // the other 54 have to come through unchanged.
  std::memset(want, 0x5A, sizeof want);
  want[kXtalQuality] = kLower;
  bytes::put_f32(want, kXtalFrequency, 10.0f);
  want[kSmtLeadConfig] = 2;
  bytes::put_f32(want, kSmtDistance, 30.0f);
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

// The first list holds the byte ranges of the library's own fields, the second those it must leave
// alone, both ends included. Together with 58 and 60..63 they cover bytes 0 to 63 once.
TEST(QuartzCrystalDialogFields, LibraryFieldsAndUntouchedBytes) {
  // The item's own: 58 and 60..63.
  testing::ExpectLibraryFields(22, {{2, 2}, {4, 7}}, {{0, 1}, {3, 3}, {8, 57}, {59, 59}});
  const FieldTable& table = *FindFamily(22)->table;
  // Two floats take 8 of the 64 bytes and the other 56 are fields of one byte: 56 + 2 = 58. Index
  // and offset agree up to 4, then the frequency takes 4..7 and field 5 starts at 8.
  ASSERT_EQ(table.count, 58);
  EXPECT_EQ(table.fields[4].offset, kXtalFrequency);
  EXPECT_EQ(table.fields[5].offset, 8);
  EXPECT_EQ(table.fields[57].offset, kSmtDistance);
}

}  // namespace
}  // namespace zenpr20
