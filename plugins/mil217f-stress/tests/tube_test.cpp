// Electronic tubes: the learning factor and the models against MIL-HDBK-217F 7.1 to 7.3 worked
// by hand, the refusals, the check's units and ranges, the view cells and the dialog.
#include "plugins/mil217f-stress/tube.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/scripted.h"
#include "platform/winapi/ui_driver.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Units as stored (1-based).
constexpr std::uint8_t kMHz = 1, kGHz = 2, kW = 1, kKW = 2, kMW = 3;

// Input of one tube. The defaults mean "not given": FLT_MAX for a number, 0 for a unit, and
// environment 1, GB. A row therefore names only the fields its Type needs, and the others show
// that they are not asked for. Designated initializers must follow the order of declaration, so
// moving a member here breaks the rows that name it.
struct Tube {
  std::uint8_t type;
  float frequency = FLT_MAX;
  std::uint8_t frequencyUnit = 0;
  float power = FLT_MAX;
  std::uint8_t powerUnit = 0;
  float years = FLT_MAX, utilization = FLT_MAX;
  std::uint8_t env = 1;
  bool onSubstrate = false;
};

// Turns the description into a family 30 item. The numbers go into the entered and the resolved
// block alike, so a test can spoil one block and see which of them the code under test reads.
Item Make(const Tube& t) {
  Item it(30);
  it.Environment(t.env);
  if (t.onSubstrate) it.OnSubstrate();
  it.Choice(kTubeType, t.type);
  it.Choice(kTubeFrequencyUnit, t.frequencyUnit);
  it.Choice(kTubePowerUnit, t.powerUnit);
  it.Both(kTubeFrequency, t.frequency);
  it.Both(kTubePower, t.power);
  it.Both(kTubeYears, t.years);
  it.Both(kTubeUtilization, t.utilization);
  return it;
}

TEST(Tube, LearningFactor) {
  // 10 x 2^-2.1 = 2.3325825, 10 x 3^-2.1 = 0.9955094.
  const std::pair<double, double> cases[] = {{0.5, 10.0}, {1.0, 10.0}, {2.0, 2.3325825}, {3.0, 0.9955094}, {3.01, 1.0}};
  for (const auto& [years, piL] : cases) EXPECT_NEAR(TubeLearningFactor(years), piL, 1e-7) << years;
}

TEST(Tube, ModelsWorkedByHand) {
  // A 0 among the expected factors means that the model of this Type does not use it: magnetrons
  // have no piL, and the other Types have neither piU nor piC. The rate is the product of the
  // factors that are used.
  struct Case {
    const char* name;
    Tube tube;
    float lambdaB, piE, piL, piU, piC, lambdaP;
  };
  // piE depends on the Type as well as the environment: GB is 0.5 for a receiver but 1.0 for a
  // pulsed magnetron. The base rates take their input in fixed units, GHz throughout, but kW for
  // magnetrons and the CW klystron and W for the traveling wave tube, which is why rows with other
  // units are mixed in. For the CW magnetron 18 x 2 x 0.72 = 25.92.
  const Case cases[] = {
      {"receiver, GB, 5 years", {.type = 1, .years = 5}, 10.0f, 0.5f, 1.0f, 0, 0, 5.0f},
      // NU (host 8) 24; 9.6 x 24 x 2.3325825
      {"CRT, NU, 2 years", {.type = 6, .years = 2, .env = 8}, 9.6f, 24.0f, 2.3325825f, 0, 0, 537.4270f},
      {"transmitting, 3 years", {.type = 67, .years = 3}, 250.0f, 0.5f, 0.9955094f, 0, 0, 124.4387f},
      {"receiver on a substrate, half a year", {.type = 1, .years = 0.5f, .env = 27, .onSubstrate = true}, 10.0f,
       1.0f, 10.0f, 0, 0, 100.0f},
      // piU = 0.44 + 0.56 x 0.5; GF magnetron 2.0; no piL.
      {"CW magnetron, GF", {.type = 60, .utilization = 0.5f, .env = 3}, 18.0f, 2.0f, 0, 0.72f, 1.0f, 25.92f},
      // 19 x 9^0.73 x (1000 kW / 1000)^0.2 = 94.48234; piC 5.4.
      {"conventional pulsed magnetron, 9 GHz, 1 MW",
       {.type = 63, .frequency = 9, .frequencyUnit = kGHz, .power = 1, .powerUnit = kMW, .utilization = 1},
       94.48234f, 1.0f, 0, 1.0f, 5.4f, 510.2046f},
      // 19 x 10^0.73 x 0.5^0.2 = 88.82753; CL 2000, piU 0.44.
      {"coaxial pulsed magnetron, CL",
       {.type = 62, .frequency = 10, .frequencyUnit = kGHz, .power = 500, .powerUnit = kKW, .utilization = 0,
        .env = 27},
       88.82753f, 2000.0f, 0, 0.44f, 1.0f, 78168.23f},
      // 1000 MHz = 1 GHz: 46.1 + 1.09 + 29.
      {"CW klystron, 1000 MHz, 1 kW",
       {.type = 64, .frequency = 1000, .frequencyUnit = kMHz, .power = 1, .powerUnit = kKW, .years = 5}, 76.19f,
       0.5f, 1.0f, 0, 0, 38.095f},
      // Unset units take the values as they stand: 1 GHz, 1 kW.
      {"CW klystron, units unset", {.type = 64, .frequency = 1, .power = 1, .years = 5}, 76.19f, 0.5f, 1.0f, 0, 0,
       38.095f},
      // AIF (host 15) 8.0: 230 x 8 x 2.3325825
      {"CW klystron, no frequency nor power",
       {.type = 64, .frequency = 0, .frequencyUnit = kGHz, .power = 0, .powerUnit = kW, .years = 2, .env = 15},
       230.0f, 8.0f, 2.3325825f, 0, 0, 4291.952f},
      // 2.94 x 2 x 5000 x 0.001 + 66; AIC (host 12) 5.0, piL 10.
      {"pulsed klystron, 2 GHz, 5 MW",
       {.type = 65, .frequency = 2, .frequencyUnit = kGHz, .power = 5, .powerUnit = kMW, .years = 0.5f, .env = 12},
       95.4f, 5.0f, 10.0f, 0, 0, 4770.0f},
      {"pulsed klystron, no frequency nor power",
       {.type = 65, .frequency = 0, .frequencyUnit = kGHz, .power = 0, .powerUnit = kKW, .years = 5}, 190.0f, 0.5f,
       1.0f, 0, 0, 95.0f},
      // 11 x 1.00001^500 x 1.1^10 = 28.67418; NS (host 6) 3.0; no piL.
      {"traveling wave tube, NS",
       {.type = 66, .frequency = 10, .frequencyUnit = kGHz, .power = 500, .powerUnit = kW, .env = 6}, 28.67418f,
       3.0f, 0, 0, 0, 86.02254f},
      {"traveling wave tube, SF",
       {.type = 66, .frequency = 10, .frequencyUnit = kGHz, .power = 500, .powerUnit = kW, .env = 22}, 28.67418f,
       0.05f, 0, 0, 0, 1.433709f},
      // 100 W and 100 MHz: 0.1 kW and 0.1 GHz.
      {"triode, low",
       {.type = 68, .frequency = 100, .frequencyUnit = kMHz, .power = 100, .powerUnit = kW, .years = 5}, 75.0f, 0.5f,
       1.0f, 0, 0, 37.5f},
      {"triode, 300 kW",
       {.type = 68, .frequency = 100, .frequencyUnit = kMHz, .power = 300, .powerUnit = kKW, .years = 5}, 250.0f,
       0.5f, 1.0f, 0, 0, 125.0f},
      // The 2 kW edge belongs to the low rate; ML (host 25) 57.
      {"tetrode, 2 kW", {.type = 69, .power = 2, .powerUnit = kKW, .years = 5, .env = 25}, 100.0f, 57.0f, 1.0f, 0, 0,
       5700.0f},
      {"pentode, 2500 W", {.type = 69, .power = 2500, .powerUnit = kW, .years = 5}, 250.0f, 0.5f, 1.0f, 0, 0, 125.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.tube);
    // Destroys the entered input that Make wrote, so the calculation can only succeed from the
    // resolved block. The fill also shows how far the factors reach, since they are written over
    // the entered block.
    std::memset(it.E(), 0xAB, kBlockSize);
    // The calculation changes its own input: it leaves the list bytes of the resolved block one
    // lower. A second call on the same record would start from the lowered values, so each row
    // builds a new item.
    ASSERT_EQ(CalcItemTube(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    const std::pair<std::size_t, float> factors[] = {{kTubeLambdaB, c.lambdaB}, {kTubePiE, c.piE},
                                                     {kTubePiL, c.piL},         {kTubePiU, c.piU},
                                                     {kTubePiC, c.piC},         {kTubeLambdaP, c.lambdaP}};
    // The tolerance is relative and becomes 0 where 0 is expected. An unused factor must therefore
    // be written as exactly 0; the fill left in its place would fail.
    for (const auto& [off, want] : factors) EXPECT_NEAR(it.F(off), want, want * 2e-6f) << "factor at " << off;
    EXPECT_EQ(it.Rate(), it.F(kTubeLambdaP));
    // The first byte behind the factors still holds the fill, so the calculation wrote no further
    // than kTubeFactorBytes.
    EXPECT_EQ(it.E()[kTubeFactorBytes], 0xAB);
    // The three list bytes are 0-based in the working copy.
    EXPECT_EQ(it.R()[kTubeType], c.tube.type - 1);
    // An unset unit is 0 and wraps to 255 when lowered. Without the cast the right side would be
    // the int -1, which never equals a byte.
    EXPECT_EQ(it.R()[kTubePowerUnit], static_cast<std::uint8_t>(c.tube.powerUnit - 1));
  }
}

// Nothing computed: the factors are cleared, +68 keeps its value.
TEST(Tube, Refusals) {
  struct Case {
    const char* name;
    Tube tube;
    const char* message;
  };
  // FLT_MAX and the "any" marker both count as not defined. Type 70 is the first number past the
  // list, which ends at 69. Input that is present but yields no usable rate gets the range message
  // of its Type: at 10 MW the traveling wave tube would need about e^100 = 2.7e43, more than a
  // float holds, and -1 GHz raised to 0.73 is not a number.
  const Case cases[] = {
      {"Type ---", {.type = 0, .years = 5}, " Wrong style\n"},
      {"Type beyond the list", {.type = 70, .years = 5}, " Wrong style\n"},
      {"years ---", {.type = 1}, " # of years not defined\n"},
      {"frequency ---", {.type = 62, .power = 500, .powerUnit = kKW, .utilization = 1}, " Frequency not defined\n"},
      {"power ***", {.type = 69, .power = kFloatAny, .powerUnit = kKW, .years = 5}, " Power not defined\n"},
      {"utilization ---", {.type = 61}, " Utilization not defined\n"},
      {"environment 0", {.type = 1, .years = 5, .env = 0}, " Illegal environment code 0\n"},
      // 1.00001^(10^7) overflows: the check's range says why.
      {"traveling wave tube at 10 MW",
       {.type = 66, .frequency = 10, .frequencyUnit = kGHz, .power = 10, .powerUnit = kMW},
       " Average output power value must be between  .001 to 40000 W\n"},
      {"pulsed magnetron below 0 GHz",
       {.type = 62, .frequency = -1, .frequencyUnit = kGHz, .power = 500, .powerUnit = kKW, .utilization = 1},
       " Operating Frequency value must be between 0.1 to 100 GHz\n"},
      // Physical ranges. A utilization is a share of the filament hours: 0 to 1.
      {"CW magnetron, negative utilization", {.type = 61, .utilization = -0.5f}, " Utilization out of range\n"},
      {"CW magnetron, utilization 1.5", {.type = 60, .utilization = 1.5f},
       " The ratio of radiate hours to filament hours may not exceed 1 \n"},
      {"negative years", {.type = 1, .years = -1}, " # of years out of range\n"},
      // -1000 MHz would give 46.1 x -1 + 1.09 + 29 = -16: the range of the Type says why not.
      {"CW klystron below 0 MHz",
       {.type = 64, .frequency = -1000, .frequencyUnit = kMHz, .power = 1, .powerUnit = kKW, .years = 5},
       " Operating Frequency value must be between 300 to 8000 MHz\n"},
      // A Type without ranges names the input.
      {"triode, negative power",
       {.type = 68, .frequency = 0.1f, .frequencyUnit = kGHz, .power = -1, .powerUnit = kKW, .years = 5},
       " Power out of range\n"},
      // 11 x 1.1^900 = 1.97e38 is a float, x 500 in CL is not: the range of the Type says why.
      {"traveling wave tube at 900 GHz, CL",
       {.type = 66, .frequency = 900, .frequencyUnit = kGHz, .power = 1, .powerUnit = kW, .env = 27},
       " Operating Frequency value must be between 0.1 to 18 GHz\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.tube);
    std::memset(it.E(), 0xAB, kBlockSize);
    // A value that no model gives, so that a rate written in spite of the refusal would show in
    // the comparison of the records.
    it.Rate(-7.0f);
    // The expected record starts as a copy taken after the fill and the preset rate. The next two
    // statements apply the only changes a refusal may make.
    auto want = it.rec;
    // The list bytes are lowered even when nothing is computed, also for a Type of 0, which wraps
    // to 255.
    for (std::size_t off : {kTubeType, kTubeFrequencyUnit, kTubePowerUnit}) --want[kItemResolved + off];
    // Only the factor bytes are cleared; the rest of the entered block must keep the 0xAB fill.
    std::memset(want.data() + kItemEntered, 0, kTubeFactorBytes);
    EXPECT_EQ(CalcItemTube(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    // Compares the whole record, which covers the untouched rate, the cleared factors and the
    // bytes next to them in one step.
    EXPECT_EQ(it.rec, want);
  }
}

TEST(Tube, CheckOfUnitsAndRanges) {
  // The common beginnings of the range messages; a row appends the limits of its Type. Some of
  // those endings start with two blanks, and these belong to the expected text.
  constexpr const char* kPower = " Average output power value must be between";
  constexpr const char* kFrequency = " Operating Frequency value must be between";
  // Holds the message as a std::string because several rows join it from a prefix and a range at
  // run time.
  struct Case {
    const char* name;
    Tube tube;
    std::string message;
  };
  // Units are asked for from Type 23 on, and a missing one ends the check: the row without a power
  // unit also has 200 GHz and a utilization of 5, yet only the unit is reported. Range limits are
  // inclusive, as 10 kW with 0.1 GHz and 40 kW with 18 GHz show. For the CW klystron a frequency
  // and power of 0 pass as "nothing given". The klystrons also have a power limit L that falls
  // with frequency: 50 kW is within 0.1 to 100 kW but exceeds 1.85 kW at 8 GHz.
  const Case cases[] = {
      {"below Type 23 no units needed", {.type = 22}, ""},
      {"frequency unit ---", {.type = 23, .powerUnit = kW}, " Frequency must be in < MHz > or < GHz >\n"},
      {"power unit -- of a pulsed magnetron",
       {.type = 63, .frequency = 200, .frequencyUnit = kGHz, .power = 1, .utilization = 5},
       " Average output power must be in < W > , <KW > or < MW >\n"},
      {"fixed-rate Type with units", {.type = 67, .frequencyUnit = kMHz, .powerUnit = kMW}, ""},
      {"CW magnetron, utilization 1", {.type = 60, .frequencyUnit = kGHz, .powerUnit = kKW, .utilization = 1}, ""},
      {"CW magnetron, utilization 1.5", {.type = 61, .frequencyUnit = kGHz, .powerUnit = kKW, .utilization = 1.5f},
       " The ratio of radiate hours to filament hours may not exceed 1 \n"},
      {"pulsed magnetron, 5 kW",
       {.type = 62, .frequency = 1, .frequencyUnit = kGHz, .power = 5, .powerUnit = kKW, .utilization = 1},
       std::string(kPower) + " 10 to 5000 KW\n"},
      {"pulsed magnetron, 10 kW and 0.1 GHz",
       {.type = 62, .frequency = 100, .frequencyUnit = kMHz, .power = 10, .powerUnit = kKW, .utilization = 1}, ""},
      {"pulsed magnetron, 50 MHz",
       {.type = 63, .frequency = 50, .frequencyUnit = kMHz, .power = 5000, .powerUnit = kKW, .utilization = 1},
       std::string(kFrequency) + " 0.1 to 100 GHz\n"},
      {"pulsed magnetron, utilization 1.2",
       {.type = 63, .frequency = 9, .frequencyUnit = kGHz, .power = 1, .powerUnit = kMW, .utilization = 1.2f},
       " The ratio of radiate hours to filament hours may not exceed 1 \n"},
      // L = 8000000 / 1000^1.7 = 63.546
      {"CW klystron, 1000 MHz at 1 kW",
       {.type = 64, .frequency = 1000, .frequencyUnit = kMHz, .power = 1, .powerUnit = kKW}, ""},
      {"CW klystron, nothing given",
       {.type = 64, .frequency = 0, .frequencyUnit = kMHz, .power = 0, .powerUnit = kKW}, ""},
      {"CW klystron, 200 MHz", {.type = 64, .frequency = 200, .frequencyUnit = kMHz, .power = 1, .powerUnit = kKW},
       std::string(kFrequency) + " 300 to 8000 MHz\n"},
      {"CW klystron, 150 kW", {.type = 64, .frequency = 1, .frequencyUnit = kGHz, .power = 150, .powerUnit = kKW},
       std::string(kPower) + " 0.1 to 100 KW\n"},
      // L = 8000000 / 8000^1.7 = 1.852836
      {"CW klystron, 50 kW at 8 GHz", {.type = 64, .frequency = 8, .frequencyUnit = kGHz, .power = 50, .powerUnit = kKW},
       " Average output power for given frequency may not exceed 1.852836\n"},
      {"pulsed klystron, 30 MW", {.type = 65, .frequency = 1, .frequencyUnit = kGHz, .power = 30, .powerUnit = kMW},
       std::string(kPower) + "  0.01 to 25 MW\n"},
      {"pulsed klystron, 7 GHz", {.type = 65, .frequency = 7, .frequencyUnit = kGHz, .power = 5, .powerUnit = kMW},
       std::string(kFrequency) + " 0.2 to 6 GHz\n"},
      // L = 490 / 6^2.2 = 9.511814
      {"pulsed klystron, 20 MW at 6 GHz",
       {.type = 65, .frequency = 6, .frequencyUnit = kGHz, .power = 20, .powerUnit = kMW},
       " Average output power for given frequency may not exceed 9.511814\n"},
      {"traveling wave tube, 40 kW at 18 GHz",
       {.type = 66, .frequency = 18, .frequencyUnit = kGHz, .power = 40, .powerUnit = kKW}, ""},
      {"traveling wave tube, 50 kW",
       {.type = 66, .frequency = 10, .frequencyUnit = kGHz, .power = 50, .powerUnit = kKW},
       std::string(kPower) + "  .001 to 40000 W\n"},
      {"traveling wave tube, 20 GHz", {.type = 66, .frequency = 20, .frequencyUnit = kGHz, .power = 500, .powerUnit = kW},
       std::string(kFrequency) + " 0.1 to 18 GHz\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.tube);
    // Unlike the check of the switches, which stores a derived ratio, this one must leave the
    // record as it is. Any conversion to MHz, GHz, W or kW has to happen on copies.
    const auto before = it.rec;
    // An empty message stands for a row the check accepts.
    EXPECT_EQ(CheckItemTube(&it.msg, it.rec.data()), c.message.empty() ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);
  }
}

TEST(Tube, Columns) {
  std::int16_t count = 0, columns[8] = {};
  EXPECT_EQ(GetViewFieldsTube(MODE_GLOBAL, &count, columns), 0);
  // Power, column 4, is shown before the years, column 3. The results view likewise ends with
  // column 1, the base rate.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 4, 3}));
  EXPECT_EQ(GetViewFieldsTube(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{2, 3, 1}));

  struct Title {
    std::uint8_t mode;
    std::int16_t column, width;
    const char* title;
  };
  // Two-line titles are joined without a separator, each line as wide as the column: the years
  // take 2 x 7 = 14 characters, the power 2 x 16 = 32. The others fit on one line and are just as
  // long as their column is wide.
  for (const Title& t : {Title{MODE_ITEM, 1, 34, "               Type               "},
                         Title{MODE_ITEM, 3, 7, "   T   (Years)"}, Title{MODE_ITEM, 4, 16, " Power average     or peak      "},
                         Title{MODE_RESULTS, 2, 8, " PI  e  "}, Title{MODE_RESULTS, 3, 6, " PI  l"}}) {
    std::int16_t width = 0;
    char title[64] = {};
    EXPECT_EQ(GetFieldLengthTube(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    EXPECT_EQ(GetFieldTitleTube(t.mode, title, 2, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }

  // The pulsed magnetron of the model test, so its base rate is known to be 94.48234. The years
  // play no part in its model and are given only to fill their cell.
  Item magnetron = Make({.type = 63, .frequency = 9, .frequencyUnit = kGHz, .power = 1, .powerUnit = kMW,
                         .years = 5, .utilization = 1});
  const std::pair<std::int16_t, std::string> input[] = {
      {1, " MAGNETRON CONVENTION PULSED      "}, {2, "  9.0 GHz "}, {3, "   5.0 "},
      {4, "       1.000 MW "},                   {5, std::string(127, '#')},
  };
  // The input cells are read before the calculation, which writes factors over the entered block
  // and lowers the list bytes of the resolved one. Utilization has no column of its own: a fifth
  // column gives 127 '#'.
  for (const auto& [column, cell] : input) EXPECT_EQ(magnetron.Cell(GetFieldTube, MODE_ITEM, column), cell);
  ASSERT_EQ(CalcItemTube(magnetron.rec.data(), &magnetron.msg), RC_DONE);
  magnetron.MoveFactorsToResults();
  const std::pair<std::int16_t, std::string> results[] = {
      {1, "   94.482 "}, {2, "   1.00 "}, {3, "  0.0 "}, {4, std::string(127, '#')}};
  // piL shows as 0.0 because a magnetron has none, although the item does carry 5 years.
  for (const auto& [column, cell] : results) EXPECT_EQ(magnetron.Cell(GetFieldTube, MODE_RESULTS, column), cell);

  // The view's own names of Types 60..62, and what is not chosen.
  Item other = Make({.type = 60});
  // The name is padded with blanks to the column's width of 34: 13 characters and 21 blanks here,
  // 25 and 9 for the coaxial Type.
  EXPECT_EQ(other.Cell(GetFieldTube, MODE_ITEM, 1), " MAGNETRON CW" + std::string(21, ' '));
  other.Choice(kTubeType, 62);
  EXPECT_EQ(other.Cell(GetFieldTube, MODE_ITEM, 1), " MAGNETRON COAXIAL_PULSED" + std::string(9, ' '));
  other.Choice(kTubeType, 0);
  EXPECT_EQ(other.Cell(GetFieldTube, MODE_ITEM, 1), " ---" + std::string(30, ' '));
  // An unset unit shows as three dashes for the frequency but as two for the power, the same text
  // as entry 0 of the power unit list.
  EXPECT_EQ(other.Cell(GetFieldTube, MODE_ITEM, 2), "  --- --- ");
  EXPECT_EQ(other.Cell(GetFieldTube, MODE_ITEM, 4), std::string(9, ' ') + "--- -- ");
}

// A new block waits for its Type; the lists keep the template's padding; a library part brings
// all but the power; OK stores the seven fields.
TEST(Tube, Dialog) {
  // The log of message boxes is shared between tests. It has to be emptied first, or the count of
  // one expected below would include boxes from earlier tests.
  ClearMessageBoxLog();
  std::array<std::uint8_t, kEditRecordSize> rec;
  // The record starts full of 0x5A, so a field the dialog fails to store shows up as that fill
  // instead of a plausible 0.
  rec.fill(0x5A);
  // Class and family are set in the item and in its descriptor alike, so that the two agree on a
  // tube of family 30.
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 30;
  // With the fill left in place the number of children would read as 0x5A5A, that is 23130.
  bytes::put_i16(rec.data(), kItemChildren, 0);
  // The six inputs that are enabled only while a Type is chosen.
  constexpr int kParameters[] = {IDC_TUBE_FREQUENCY, IDC_TUBE_FREQUENCY_UNIT, IDC_TUBE_POWER, IDC_TUBE_POWER_UNIT,
                                 IDC_TUBE_YEARS, IDC_TUBE_UTILIZATION};
  const auto expectEnabled = [&](HWND d, bool enabled) {
    for (int id : kParameters) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
  };
  ui::ScriptedUi ui;
  // The steps are only queued here and run when EditItem opens the dialog below. The lambdas
  // capture by reference, which works because the locals they use outlive that call.
  ui.Dialog(kTubeTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "TUBES  MIL-HDBK-217FN2");
        // "---" and 69 Types, so the index of an entry is also the number stored for it.
        EXPECT_EQ(Count(d, IDC_TYPE), 70);
        EXPECT_EQ(Entry(d, IDC_TYPE, 0), "---");
        // The trailing blanks come from the template and must survive loading; trimming the
        // entries would break this comparison.
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "RECEIVER                   ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 51), "KLYSTRON PULSED 4KMP10000LF");
        EXPECT_EQ(Entry(d, IDC_TYPE, 69), "TRANSMITTING TETRODE & PENTODE");
        EXPECT_EQ(Count(d, IDC_TUBE_FREQUENCY_UNIT), 3);
        EXPECT_EQ(Entry(d, IDC_TUBE_FREQUENCY_UNIT, 2), "GHz");
        EXPECT_EQ(Count(d, IDC_TUBE_POWER_UNIT), 4);
        EXPECT_EQ(Entry(d, IDC_TUBE_POWER_UNIT, 0), "--");
        EXPECT_EQ(Entry(d, IDC_TUBE_POWER_UNIT, 2), "KW");
        expectEnabled(d, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, 64)
      .Inspect([&](HWND d) { expectEnabled(d, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { expectEnabled(d, false); })
      .Select(IDC_TYPE, 64)
      .Type(IDC_TUBE_FREQUENCY, "1000")
      .Select(IDC_TUBE_FREQUENCY_UNIT, 1)
      .Type(IDC_TUBE_POWER, "1")
      .Select(IDC_TUBE_POWER_UNIT, 2)
      .Type(IDC_TUBE_YEARS, "5")
      .Type(IDC_TUBE_UTILIZATION, "0.5")
      .Click(IDOK);
  // Runs the script. 1000 MHz and 1 kW lie within the ranges of the CW klystron, and 1 kW is below
  // its limit of 63.546 kW at that frequency, so the single OK closes the dialog.
  ASSERT_EQ(EditItem(FindFamilyDialog(30), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  EXPECT_EQ(ui.Failures(), "");
  // The one box is the request for a Type after "---" was selected; OK itself must not bring up
  // another.
  ASSERT_EQ(MessageBoxLog().size(), 1u);

  const std::uint8_t* e = rec.data() + kItemEntered;
  // Byte 0 held the fill before the edit, so the 0 was written when the block was stored.
  EXPECT_EQ(e[0], 0);
  EXPECT_EQ(e[kTubeType], 64);
  EXPECT_EQ(e[kTubeFrequencyUnit], kMHz);
  EXPECT_EQ(e[kTubePowerUnit], kKW);
  // The four typed numbers, kept in the units the user chose: the frequency stays 1000, not 1 GHz.
  // The float at 20 is not typed by the script and must read as not given instead of keeping the
  // fill.
  const std::pair<std::size_t, float> floats[] = {
      {kTubeFrequency, 1000}, {kTubeYears, 5}, {kTubeUtilization, 0.5f}, {kTubePower, 1}, {20, FLT_MAX}};
  for (const auto& [off, v] : floats) EXPECT_EQ(bytes::get_f32(e, off), v) << off;

  // The dialog object is never shown here; LoadParams is called directly and its members are read
  // back.
  CTubeDlg dlg(kTubeTemplate, nullptr);
  std::uint8_t block[kBlockSize];
  std::memset(block, 0, sizeof block);
  // Loading a block of zeros first gives the members a known state, so the power found at the end
  // can be told apart from one taken from the second block.
  dlg.LoadParams(block, 0);
  std::memset(block, 0x11, sizeof block);
  // The second argument is now 1, the library part. Read as a float, the 0x11 pattern is tiny but
  // not 0, so the utilization shows that it was taken over and the power, still 0.0, that it was
  // not.
  dlg.LoadParams(block, 1);
  EXPECT_EQ(dlg.m_nPowerUnit, 0x11);
  EXPECT_EQ(dlg.m_fUtilization, bytes::get_f32(block, kTubeUtilization));
  EXPECT_EQ(dlg.m_fPower, 0.0f);  // the item's own
}

}  // namespace
}  // namespace zenpr20
