// Circuit breakers: the model against MIL-HDBK-217F 14.2 worked by hand, the environment where
// they are not used, the refusals, the view cells and the dialog.
#include "plugins/mil217f-stress/circuit_breaker.h"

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
constexpr std::uint8_t kMagnetic = 1, kThermalMagnetic = 3;
constexpr std::uint8_t kMilSpec = 1, kLower = 2;
constexpr std::uint8_t kDpst = 2, k4pst = 4;
constexpr std::uint8_t kPowerOnOff = 1, kNoPowerOnOff = 2;

Item Breaker(std::uint8_t quality, std::uint8_t configuration, std::uint8_t application, std::uint8_t env = 1) {
  Item it(23);
  it.Environment(env);
  it.Choice(1, 0xAB);  // no Type list: byte 1 is left alone
  it.Choice(kCbKind, kThermalMagnetic);
  it.Choice(kCbQuality, quality);
  it.Choice(kCbConfiguration, configuration);
  it.Choice(kCbApplication, application);
  return it;
}

TEST(CircuitBreaker, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    std::int16_t result;
    const char* message;
    float piE, piQ, piC, piU, lambdaP;
  };
  Item onSubstrate = Breaker(kLower, kDpst, kPowerOnOff, 27);
  onSubstrate.OnSubstrate();
  Case cases[] = {
      // 0.34 x 1.0 x 1.0 x 2 x 2.5.
      {"MIL-SPEC DPST power on-off, GB", Breaker(kMilSpec, kDpst, kPowerOnOff), RC_DONE, "", 1.0f, 1.0f, 2.0f, 2.5f,
       1.7f},
      // 0.34 x 12 x 8.4 x 4 x 1.0.
      {"lower 4PST, AUF", Breaker(kLower, k4pst, kNoPowerOnOff, 21), RC_DONE, "", 12.0f, 8.4f, 4.0f, 1.0f, 137.088f},
      // Quality and application "---" count as any other: 8.4 and 1.0; ML 66.
      {"quality and application ---, ML", Breaker(0, kDpst, 0, 26), RC_DONE, "", 66.0f, 8.4f, 2.0f, 1.0f, 376.992f},
      // CL: not used there; computes 0 with the message.
      {"CL", Breaker(kMilSpec, kDpst, kPowerOnOff, 27), RC_MESSAGES, "This type not used in this environment\n", 0.0f,
       1.0f, 2.0f, 2.5f, 0.0f},
      // On a substrate in CL: piE = piQ = 1, no message.
      {"on a substrate in CL", onSubstrate, RC_DONE, "", 1.0f, 1.0f, 2.0f, 2.5f, 1.7f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    EXPECT_EQ(CalcItemCircuitBreaker(it.rec.data(), &it.msg), c.result);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_FLOAT_EQ(it.F(kCbLambdaB), 0.34f);
    EXPECT_FLOAT_EQ(it.F(kCbPiE), c.piE);
    EXPECT_FLOAT_EQ(it.F(kCbPiQ), c.piQ);
    EXPECT_FLOAT_EQ(it.F(kCbPiC), c.piC);
    EXPECT_FLOAT_EQ(it.F(kCbPiU), c.piU);
    EXPECT_NEAR(it.F(kCbLambdaP), c.lambdaP, c.lambdaP * 1e-6f);
    EXPECT_EQ(it.Rate(), it.F(kCbLambdaP));
    EXPECT_EQ(it.R()[1], 0xAB);
  }
}

// Mends: an unset configuration and an unknown environment are refused; +68 untouched, the
// factor fields cleared.
TEST(CircuitBreaker, Refusals) {
  struct Case {
    const char* name;
    std::uint8_t configuration, env;
    const char* message;
  };
  const Case cases[] = {
      {"configuration ---", 0, 1, " Configuration not defined\n"},
      {"configuration beyond the list", 5, 1, " Configuration not defined\n"},
      {"environment 28", kDpst, 28, " Illegal environment code 28\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(kCircuitBreakerWorkers, Breaker(kMilSpec, c.configuration, kPowerOnOff, c.env), c.message,
                  kCbFactorBytes);
  }
  Item it = Breaker(kLower, 0, 0);
  EXPECT_EQ(CheckItemCircuitBreaker(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(it.Messages(), "");
}

TEST(CircuitBreaker, Columns) {
  std::int16_t count = 0, columns[8] = {};
  EXPECT_EQ(GetViewFieldsCircuitBreaker(MODE_ITEM, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 3, 4, 2}));
  EXPECT_EQ(GetViewFieldsCircuitBreaker(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{4, 3, 2, 5, 1}));

  std::int16_t width = -1;
  char title[64];
  EXPECT_EQ(GetFieldLengthCircuitBreaker(MODE_ITEM, 4, &width), 0);
  EXPECT_EQ(width, 17);
  EXPECT_EQ(GetFieldTitleCircuitBreaker(MODE_ITEM, title, 2, 1), 0);
  EXPECT_STREQ(title, " Operate           principle        ");
  EXPECT_EQ(GetFieldLengthCircuitBreaker(MODE_RESULTS, 3, &width), 0);
  EXPECT_EQ(width, 5);

  Item it = Breaker(kLower, k4pst, kNoPowerOnOff, 21);
  const std::vector<std::string> row = {" thermal_magnetic ", " Lower ", " 4PST          ", " No power on-off "};
  for (std::int16_t col = 1; col <= 4; ++col)
    EXPECT_EQ(it.Cell(GetFieldCircuitBreaker, MODE_ITEM, col), row[col - 1u]) << col;
  it.Choice(kCbKind, 0);
  EXPECT_EQ(it.Cell(GetFieldCircuitBreaker, MODE_ITEM, 1), " ---              ");

  ASSERT_EQ(CalcItemCircuitBreaker(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  // piE 12 does not fit 4 characters with 2 decimals; 3 characters keep one decimal of piQ.
  const std::vector<std::string> results = {"    0.340 ", " Over ", " 8.4 ", " 4.00 ", "  1.0 "};
  for (std::int16_t col = 1; col <= 5; ++col)
    EXPECT_EQ(it.Cell(GetFieldCircuitBreaker, MODE_RESULTS, col), results[col - 1u]) << col;
}

class CircuitBreakerDialog : public ScriptedEdit {};

// No Type: every list is open from the start; OK stores the four lists.
TEST_F(CircuitBreakerDialog, ListsOpenWithoutAType) {
  constexpr int kParameters[] = {IDC_CB_APPLICATION, IDC_CB_QUALITY, IDC_CB_CONFIGURATION, IDC_CB_KIND};
  Record(23);
  ui_.Dialog(kCircuitBreakerTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Caption(d), "CIRCUIT BREAKERS  MIL-HDBK-217FN2");
        EXPECT_EQ(Entry(d, IDC_CB_KIND, 3), "thermal_magnetic");
        EXPECT_EQ(Count(d, IDC_CB_CONFIGURATION), 5);
        EXPECT_EQ(Entry(d, IDC_CB_APPLICATION, 2), "No power on-off");
        EXPECT_EQ(Entry(d, IDC_CB_QUALITY, 1), "MIL-SPEC");
        ExpectEnabled(d, kParameters, true);
      })
      .Select(IDC_CB_KIND, 1)
      .Select(IDC_CB_CONFIGURATION, 4)
      .Select(IDC_CB_APPLICATION, 1)
      .Select(IDC_CB_QUALITY, 2)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 1), IDOK);
  EXPECT_TRUE(MessageBoxLog().empty());
  // Bytes 0 and 1 keep the new block's "---".
  const std::uint8_t want[] = {0, 0, kMagnetic, kLower, k4pst, kPowerOnOff, 0x5A};
  EXPECT_EQ(0, std::memcmp(E(), want, sizeof want));
}

TEST_F(CircuitBreakerDialog, LibraryFields) {
  ExpectLibraryFields(23, {{2, 5}}, {{0, 1}, {6, 63}});
}

}  // namespace
}  // namespace zenpr20
