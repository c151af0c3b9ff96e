// Panel meters: the model against MIL-HDBK-217F 18.1 worked by hand, the environments where
// they do not apply (on a hybrid substrate too), the refusals, the view cells and the dialog.
#include "plugins/mil217f-stress/meter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/family_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::testing;
using namespace zenpr20::testing;

// Stored (1-based) choices.
constexpr std::uint8_t kDc = 1, kAc = 2;
constexpr std::uint8_t kMilSpec = 1, kLower = 2;
// Only Others changes the rate, with piF 2.8; ammeter and voltmeter both have 1.0.
constexpr std::uint8_t kAmmeter = 1, kVoltmeter = 2, kOthers = 3;

// Builds a meter of family 24, by default in environment 1 (GB) and off a substrate, where piE is
// 1.0.
Item Meter(std::uint8_t application, std::uint8_t quality, std::uint8_t function, std::uint8_t env = 1,
           bool onSubstrate = false) {
  Item it(24);
  it.Environment(env);
  it.Choice(kMtrApplication, application);
  it.Choice(kMtrQuality, quality);
  it.Choice(kMtrFunction, function);
  if (onSubstrate) it.OnSubstrate();
  return it;
}

TEST(Meter, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    std::int16_t result;
    const char* message;
    float piQ, piA, piF, piE, lambdaP;
  };
  // The table is not const because each calculation writes into its case's item. A lower quality
  // costs 3.4 off a substrate and nothing on one. In ML piE is 0 and so is the rate; in CL on a
  // substrate the message is returned together with a usable rate.
  Case cases[] = {
      {"MIL-SPEC DC ammeter, GB", Meter(kDc, kMilSpec, kAmmeter), RC_DONE, "", 1.0f, 1.0f, 1.0f, 1.0f, 0.09f},
      // 0.09 x 3.4 x 1.7 x 2.8 x 73.
      {"lower AC others, AUF", Meter(kAc, kLower, kOthers, 21), RC_DONE, "", 3.4f, 1.7f, 2.8f, 73.0f, 106.3289f},
      // MIL-HDBK-217F N2, 18.1: MF 60 (MFF and MFA alike); 0.09 x 60.
      {"MIL-SPEC DC voltmeter, MFA", Meter(kDc, kMilSpec, kVoltmeter, 24), RC_DONE, "", 1.0f, 1.0f, 1.0f, 60.0f, 5.4f},
      {"ML", Meter(kDc, kMilSpec, kAmmeter, 26), RC_MESSAGES, " Not applicable for this environment\n", 1.0f, 1.0f,
       1.0f, 0.0f, 0.0f},
      // On a substrate the message stays, but piE = piQ = 1: 0.09 x 1.7.
      {"on a substrate in CL", Meter(kAc, kLower, kVoltmeter, 27, true), RC_MESSAGES,
       " Not applicable for this environment\n", 1.0f, 1.7f, 1.0f, 1.0f, 0.153f},
      {"on a substrate in GM", Meter(kDc, kLower, kAmmeter, 4, true), RC_DONE, "", 1.0f, 1.0f, 1.0f, 1.0f, 0.09f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    // The result is not asserted, because the factors are filled in and compared even when the
    // calculation returns RC_MESSAGES.
    EXPECT_EQ(CalcItemMeter(it.rec.data(), &it.msg), c.result);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_FLOAT_EQ(it.F(kMtrLambdaB), 0.09f);
    EXPECT_FLOAT_EQ(it.F(kMtrPiQ), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kMtrPiA), c.piA);
    EXPECT_FLOAT_EQ(it.F(kMtrPiF), c.piF);
    EXPECT_FLOAT_EQ(it.F(kMtrPiE), c.piE);
    // The tolerance scales with the expected rate, so for ML, where that is 0, the rate must be
    // exactly 0.
    EXPECT_NEAR(it.F(kMtrLambdaP), c.lambdaP, c.lambdaP * 1e-6f);
    EXPECT_EQ(it.Rate(), it.F(kMtrLambdaP));
  }
}

// Mends: an unset function and an unknown environment (looked up on a substrate too) are
// refused; +68 untouched, the factor fields cleared.
TEST(Meter, Refusals) {
  struct Case {
    const char* name;
    Item item;
    const char* message;
  };
  // The three refusals differ from the "Not applicable" message above, which still leaves factors
  // behind. Function 4 is one past the end of the list. Environment 0 fails even where piE would
  // be 1 anyway, since the code is looked up first.
  Case cases[] = {
      {"function ---", Meter(kDc, kMilSpec, 0), " Function not defined\n"},
      {"function beyond the list", Meter(kDc, kMilSpec, 4), " Function not defined\n"},
      {"environment 0 on a substrate", Meter(kDc, kMilSpec, kAmmeter, 0, true), " Illegal environment code 0\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(kMeterWorkers, c.item, c.message, kMtrFactorBytes);
  }
  // The check passes an item with nothing chosen; an unset function is only refused by the
  // calculation.
  Item it = Meter(0, 0, 0);
  EXPECT_EQ(CheckItemMeter(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Messages(), "");
}

TEST(Meter, Columns) {
  std::int16_t count = 0, columns[8] = {};
  EXPECT_EQ(GetViewFieldsMeter(MODE_ITEM, &count, columns), 0);
  // Display order differs from column numbering: function (3) comes first, then application (1)
  // and quality (2). The results start with piA (3) and end with the base rate (1).
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{3, 1, 2}));
  EXPECT_EQ(GetViewFieldsMeter(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{3, 4, 2, 5, 1}));

  std::int16_t width = -1;
  char title[64];
  EXPECT_EQ(GetFieldLengthMeter(MODE_ITEM, 2, &width), 0);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(GetFieldTitleMeter(MODE_ITEM, title, 1, 3), 0);
  EXPECT_STREQ(title, " Function  ");
  EXPECT_EQ(GetFieldLengthMeter(MODE_RESULTS, 5, &width), 0);
  EXPECT_EQ(width, 6);
  EXPECT_EQ(GetFieldTitleMeter(MODE_RESULTS, title, 2, 3), 0);
  EXPECT_STREQ(title, "PI  a");

  Item it = Meter(kAc, kLower, kOthers, 21);
  const std::vector<std::string> row = {" Alternating ", " Lower    ", " Others    "};
  // Columns count from 1 and the expected texts from 0, hence col - 1.
  for (std::int16_t col = 1; col <= 3; ++col) EXPECT_EQ(it.Cell(GetFieldMeter, MODE_ITEM, col), row[col - 1u]) << col;
  it.Choice(kMtrQuality, 0);
  EXPECT_EQ(it.Cell(GetFieldMeter, MODE_ITEM, 2), " ---      ");

  // The quality is still unset at this point. The calculation accepts that and rates the part like
  // Lower, which is why the piQ cell below reads 3.4.
  ASSERT_EQ(CalcItemMeter(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  // piE 73 does not fit 4 characters with 2 decimals.
  const std::vector<std::string> results = {"    0.090 ", " 3.4 ", " 1.7 ", " 2.8 ", " Over "};
  for (std::int16_t col = 1; col <= 5; ++col)
    EXPECT_EQ(it.Cell(GetFieldMeter, MODE_RESULTS, col), results[col - 1u]) << col;
}

class MeterDialog : public ScriptedEdit {};

// No Type: the three lists are open from the start; OK stores them and nothing else.
TEST_F(MeterDialog, ListsOpenWithoutAType) {
  // These controls are expected to be enabled at once, unlike in families whose parameters wait
  // for a Type.
  constexpr int kParameters[] = {IDC_MTR_APPLICATION, IDC_MTR_FUNCTION, IDC_MTR_QUALITY};
  Record(24);
  ui_.Dialog(kMeterTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "METERS  MIL-HDBK-217FN2");
        EXPECT_EQ(Entry(d, IDC_MTR_APPLICATION, 2), "Alternating current");
        // Four entries are "---" and the three functions, so the selected index is the stored
        // value.
        EXPECT_EQ(Count(d, IDC_MTR_FUNCTION), 4);
        EXPECT_EQ(Entry(d, IDC_MTR_FUNCTION, 3), "Others");
        EXPECT_EQ(Entry(d, IDC_MTR_QUALITY, 2), "Lower");
        ExpectEnabled(d, kParameters, true);
      })
      .Select(IDC_MTR_APPLICATION, 2)
      .Select(IDC_MTR_FUNCTION, 2)
      .Select(IDC_MTR_QUALITY, 1)
      .Click(IDOK);
  // The 0 opens the block as an existing one, so no presets are written and the record keeps its
  // 0x5A fill wherever the dialog stores nothing.
  ASSERT_EQ(Edit(MODE_BLOCK, 0), IDOK);
  EXPECT_TRUE(MessageBoxLog().empty());
  // Bytes 2 to 4 are application, quality and function, in that order; the 0x5A on both sides
  // shows that OK wrote neither before nor after them.
  const std::uint8_t want[] = {0x5A, 0x5A, kAc, kMilSpec, kVoltmeter, 0x5A, 0x5A};
  EXPECT_EQ(0, std::memcmp(E(), want, sizeof want));
}

TEST_F(MeterDialog, LibraryFields) {
  // The ranges are inclusive and together cover the 64-byte block: the library may fill the three
  // choices in bytes 2 to 4 and must leave the rest alone.
  ExpectLibraryFields(24, {{2, 4}}, {{0, 1}, {5, 63}});
}

}  // namespace
}  // namespace zenpr20
