// Rotating devices: the three models against MIL-HDBK-217F 12.1 to 12.3 worked by hand, the
// life ladder's edges, the refusals, the check, the view cells and the dialog's Type handler.
#include "plugins/mil217f-stress/rotating_device.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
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

// Types as stored (1-based).
constexpr std::uint8_t kGeneral = 1, kSensor = 2, kServo = 3, kStepper = 4, kSynchro = 5, kResolver = 6, kAc = 7,
                       kInverter = 8, kCommutator = 9;

// The defaults describe an item with nothing entered: FLT_MAX in a float and 127 in the brush byte
// are the "---" markers, while ambient 25, dT 0 and environment 1 are usable values. A case
// therefore names just the inputs its model reads, and a forgotten one shows up as a "not defined"
// message instead of a plausible number.
struct Device {
  std::uint8_t type;
  float ambient = 25, dT = 0, size = FLT_MAX;
  std::uint8_t brushes = 127;
  float operating = FLT_MAX, rated = FLT_MAX, life = FLT_MAX;
  std::uint8_t env = 1;
  bool onSubstrate = false;
};

// Builds a family 21 record from a case. The tests may wipe the entered block afterwards, because
// the calculator takes its inputs from the resolved one.
Item Make(const Device& d) {
  Item it(21);
  it.Environment(d.env);
  it.Temperature(d.ambient);
  // With this flag the dT set below is ignored: the sensor motor at 25 C with dT 50 is computed at
  // 298 K, not 348 K.
  if (d.onSubstrate) it.OnSubstrate();
  it.Choice(kRotType, d.type);
  it.Choice(kRotBrushes, d.brushes);
  it.Both(kRotSize, d.size);
  it.Both(kRotOperatingT, d.operating);
  it.Both(kRotRatedT, d.rated);
  it.Both(kRotLife, d.life);
  it.Both(kRotDeltaT, d.dT);
  return it;
}

using Factors = std::vector<std::pair<std::size_t, float>>;

// Each case runs the calculator once on a fresh record, then checks the failure rate, the slots
// its model fills and the slots it must leave at zero.
TEST(RotatingDevice, ModelsWorkedByHand) {
  struct Case {
    const char* name;
    Device device;
    float lambdaP;
    Factors factors;  // relative tolerance 1e-4; the others stay 0
  };
  // The motor cases add a bearing and a winding term; the other models multiply their factors. The
  // synchro in NU gives 0.0095154 x 18 x 2.0 x 2.5 = 0.856386. Off a substrate the temperature is
  // ambient + dT + 273, so 25 + 15 gives 313 K.
  const Case cases[] = {
      // Tk = 313: alpha_B = 1 / (1 / (10^(20 - 4500/313) + 300) + 10^(2.534 - 2357/313)) = 80224.85,
      // alpha_W = 10^(2357/313 - 1.83) = 501593.0; LC/alpha_B = 0.1246 -> A 0.15, LC/alpha_W =
      // 0.0199 -> B 0.13; (0.15 / (80224.85 x 1.9) + 0.13 / (501593.0 x 1.1)) x 10^6.
      {"general motor, 25 + 15 C", {.type = kGeneral, .ambient = 25, .dT = 15, .life = 10000}, 1.219689f,
       {{kRotAlphaB, 80224.85f}, {kRotAlphaW, 501593.0f}, {kRotA, 0.15f}, {kRotB, 0.13f}, {kRotLambda1, 1.9f},
        {kRotLambda2, 1.1f}}},
      // 140 C is still computed: alpha_B 1489.434, alpha_W 7533.934; ratios 1.343 -> A 1.0 and
      // 0.2655 -> B 0.23; (1 / (1489.434 x 11) + 0.23 / (7533.934 x 5.4)) x 10^6.
      {"stepper at 140 C", {.type = kStepper, .ambient = 125, .dT = 15, .life = 2000}, 66.68943f,
       {{kRotAlphaB, 1489.434f}, {kRotAlphaW, 7533.934f}, {kRotA, 1.0f}, {kRotB, 0.23f}, {kRotLambda1, 11.0f},
        {kRotLambda2, 5.4f}}},
      // On a substrate Dt is not added: Tk = 298, alpha_B 59614.89, alpha_W 1200593.
      {"sensor motor on a substrate", {.type = kSensor, .ambient = 25, .dT = 50, .life = 5000, .onSubstrate = true}, 4.916427f,
       {{kRotAlphaB, 59614.89f}, {kRotAlphaW, 1200593.0f}, {kRotA, 0.13f}, {kRotB, 0.13f}, {kRotLambda1, 0.48f},
        {kRotLambda2, 0.29f}}},
      // Tk = 333: alpha_B 34605.72 (ratio 0.578 -> A 0.51), alpha_W 177042.7 (0.113 -> B 0.15).
      {"servo motor, 60 C", {.type = kServo, .ambient = 60, .dT = 0, .life = 20000}, 6.638988f,
       {{kRotAlphaB, 34605.72f}, {kRotAlphaW, 177042.7f}, {kRotA, 0.51f}, {kRotB, 0.15f}, {kRotLambda1, 2.4f},
        {kRotLambda2, 1.7f}}},
      // lambda_b = 0.00535 exp((313 x 0.00299401209)^8.5) = 0.00535 exp(0.937126^8.5) = 0.0095154;
      // NU 18, size 8: 2.0, 3 brushes: 2.5.
      {"synchro, NU", {.type = kSynchro, .ambient = 25, .dT = 15, .size = 8, .brushes = 3, .env = 8}, 0.8563850f,
       {{kRotLambdaB, 0.0095154f}, {kRotPiE, 18.0f}, {kRotPiS, 2.0f}, {kRotPiN, 2.5f}}},
      // 333 K: lambda_b 0.0141814; GF 2.0, size 11: 2.25, 2 brushes: 1.4.
      {"resolver, GF", {.type = kResolver, .ambient = 60, .dT = 0, .size = 11, .brushes = 2, .env = 3}, 0.08934286f,
       {{kRotLambdaB, 0.0141814f}, {kRotPiE, 2.0f}, {kRotPiS, 2.25f}, {kRotPiN, 1.4f}}},
      // On a substrate: piE 1.0 in CL, no Dt; 298 K: lambda_b 0.0078178; size 20: 1.5, 4 brushes: 3.2.
      {"resolver on a substrate", {.type = kResolver, .ambient = 25, .dT = 40, .size = 20, .brushes = 4, .env = 27, .onSubstrate = true}, 0.03752554f,
       {{kRotLambdaB, 0.0078178f}, {kRotPiE, 1.0f}, {kRotPiS, 1.5f}, {kRotPiN, 3.2f}}},
      // Mend: 1 brush takes the factor of 2 or fewer, 1.4; 298 K: 0.0078178 x 2.0 x 1.4.
      {"synchro with 1 brush", {.type = kSynchro, .ambient = 25, .dT = 0, .size = 8, .brushes = 1}, 0.02188984f,
       {{kRotLambdaB, 0.0078178f}, {kRotPiE, 1.0f}, {kRotPiS, 2.0f}, {kRotPiN, 1.4f}}},
      // r = 30/100 = 0.3 -> piT 0.5; GF 2.0: 20 x 2.0 x 0.5.
      {"AC meter, r 0.3", {.type = kAc, .operating = 30, .rated = 100, .env = 3}, 20.0f,
       {{kRotLambdaB, 20.0f}, {kRotPiE, 2.0f}, {kRotPiT, 0.5f}}},
      // r = 0.8 -> piT 0.8; AIF (host 16) 8.0: 80 x 8.0 x 0.8.
      {"commutator meter, r 0.8", {.type = kCommutator, .operating = 80, .rated = 100, .env = 16}, 512.0f,
       {{kRotLambdaB, 80.0f}, {kRotPiE, 8.0f}, {kRotPiT, 0.8f}}},
      // On a substrate in CL: piE 1.0, no environment message; r 0.6: 30 x 0.6.
      {"inverter meter on a substrate", {.type = kInverter, .operating = 60, .rated = 100, .env = 27, .onSubstrate = true},
       18.0f, {{kRotLambdaB, 30.0f}, {kRotPiE, 1.0f}, {kRotPiT, 0.6f}}},
      // A meter below 0 C stays in the lowest band: piT 0.5, not -0.1.
      {"AC meter at -10 C", {.type = kAc, .operating = -10, .rated = 100}, 10.0f,
       {{kRotLambdaB, 20.0f}, {kRotPiE, 1.0f}, {kRotPiT, 0.5f}}},
  };
  // The slots of all three models except lambda_p, which is compared on its own. A new factor slot
  // has to be added here, or nothing notices when a model fills it by mistake.
  const std::size_t kFactorOffsets[] = {kRotLambdaB, kRotPiE, kRotPiS, kRotPiT, kRotPiN, kRotAlphaB,
                                        kRotAlphaW,  kRotA,   kRotB,   kRotLambda1, kRotLambda2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.device);
    // The factors are written over the entered block. Filled with 0xAB, a slot the calculator
    // skips reads as about -1.2e-12 and fails the comparison with 0; without the fill, stale input
    // could pass for a result.
    std::memset(it.E(), 0xAB, kBlockSize);
    // ASSERT leaves the whole test, so the cases after an unexpected refusal do not run; the
    // streamed messages tell why it refused.
    ASSERT_EQ(CalcItemRotatingDevice(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    // The tolerance scales with the value because the hand results are rounded: 66.68943 may be
    // off by about 0.0067, 0.02188984 by about 0.0000022.
    EXPECT_NEAR(it.F(kRotLambdaP), c.lambdaP, c.lambdaP * 1e-4f);
    // Compared exactly, since the item's failure rate has to be the same float as the lambda_p
    // slot and not a second calculation.
    EXPECT_EQ(it.Rate(), it.F(kRotLambdaP));
    for (std::size_t off : kFactorOffsets) {
      // A factor the case does not list keeps 0 here. The tolerance below is then 0 as well, so a
      // motor's piE, for example, must be exactly zero.
      float want = 0.0f;
      for (const auto& [o, v] : c.factors)
        if (o == off) want = v;
      EXPECT_NEAR(it.F(off), want, want * 1e-4f) << "factor at " << off;
    }
    EXPECT_EQ(it.E()[kRotFactorBytes], 0xAB);  // the block behind the factors stays
  }
}

TEST(RotatingDevice, LifeLadderEdges) {
  // An upper edge belongs to its own step: 0.1 still gives 0.13 and 0.1001 moves on to 0.15; 0.9
  // gives 0.76 and anything above it 1.0. A negative ratio falls into the lowest step instead of
  // being rejected, so the calculator has to refuse a negative life itself.
  const std::pair<float, float> cases[] = {
      {-1.0f, 0.13f}, {0.1f, 0.13f}, {0.1001f, 0.15f}, {0.5f, 0.41f}, {0.85f, 0.76f}, {0.9f, 0.76f}, {0.9001f, 1.0f},
  };
  for (const auto& [ratio, factor] : cases) EXPECT_EQ(MotorLifeFactor(ratio), factor) << ratio;
}

// What stops each model, and the mends: an unset Type computes nothing, a marker or a zero
// rating never enters arithmetic, an impossible temperature gives no infinite life.
TEST(RotatingDevice, Refusals) {
  // The return code defaults to RC_MESSAGES because each case here says something, even the meter
  // in CL, which is still computed.
  struct Case {
    const char* name;
    Device device;
    const char* message;
    std::int16_t rc = RC_MESSAGES;
  };
  // The overstress cases sit just past their limits: 125 + 15.5 = 140.5 C, while the model table
  // computes a stepper at exactly 140 C, and 125 + 10.5 = 135.5 C for the synchro. A dT of -260 is
  // refused although 25 - 260 + 273 = 38 K is still above absolute zero. Messages are compared
  // character by character, so spaces, spelling and the newline are part of the expectation.
  const Case cases[] = {
      {"motor above 140 C", {.type = kGeneral, .ambient = 125, .dT = 15.5f, .life = 1000}, " Motors temperature overstress T=140.5\n"},
      {"synchro above 135 C", {.type = kSynchro, .ambient = 125, .dT = 10.5f, .size = 8, .brushes = 2}, " Synchros temperature overstress\n"},
      {"meter above its rating", {.type = kAc, .operating = 101, .rated = 100}, " temperature overstress \n"},
      {"Type ---", {.type = 0, .life = 1000}, " Type not defined\n"},
      {"Type beyond the list", {.type = 10, .life = 1000}, " Type not defined\n"},
      {"motor Dt ---", {.type = kGeneral, .ambient = 25, .dT = FLT_MAX, .life = 1000}, " Dt not defined\n"},
      {"synchro Dt ***", {.type = kSynchro, .ambient = 25, .dT = kFloatAny, .size = 8, .brushes = 2}, " Dt not defined\n"},
      {"motor far below freezing", {.type = kGeneral, .ambient = 25, .dT = -260, .life = 1000}, " Dt not defined\n"},
      {"resolver below absolute zero", {.type = kResolver, .ambient = 25, .dT = -400, .size = 8, .brushes = 2}, " Dt not defined\n"},
      {"motor life ---", {.type = kServo, .ambient = 25, .dT = 0}, " Time not defined\n"},
      {"synchro size ---", {.type = kSynchro, .ambient = 25, .dT = 0, .size = FLT_MAX, .brushes = 2}, " Size not defined\n"},
      // Mends: what the tables do not cover is refused, never computed as 0.
      {"synchro of size 9", {.type = kSynchro, .ambient = 25, .dT = 0, .size = 9, .brushes = 2}, " Size out of range\n"},
      {"resolver of size 17", {.type = kResolver, .ambient = 25, .dT = 0, .size = 17, .brushes = 2}, " Size out of range\n"},
      {"synchro of size -1", {.type = kSynchro, .ambient = 25, .dT = 0, .size = -1, .brushes = 2}, " Size out of range\n"},
      {"synchro with 5 brushes", {.type = kSynchro, .ambient = 25, .dT = 0, .size = 8, .brushes = 5}, " # of brushes out of range\n"},
      {"resolver brushes ---", {.type = kResolver, .ambient = 25, .dT = 0, .size = 8, .brushes = 127}, " # of brushes not defined\n"},
      {"motor life negative", {.type = kServo, .ambient = 25, .dT = 0, .life = -1}, " Time out of range\n"},
      {"synchro environment 0", {.type = kSynchro, .ambient = 25, .dT = 0, .size = 8, .brushes = 2, .env = 0}, " Illegal environment code 0\n"},
      {"meter operating ---", {.type = kAc, .rated = 100}, " Operatig T. not defined\n"},
      {"meter rated ---", {.type = kAc, .operating = 30}, " Rated T. not defined\n"},
      {"meter rated 0", {.type = kAc, .operating = 30, .rated = 0}, " Max Rated Operating Temperature cannot be 0\n"},
      {"meter environment 28", {.type = kAc, .operating = 30, .rated = 100, .env = 28}, " Illegal environment code 28\n"},
      // CL is no place for a meter: said, and computed on with piE 0; +68 keeps its value.
      {"meter in CL", {.type = kInverter, .operating = 30, .rated = 100, .env = 27}, " This type not used in this environment\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Make(c.device);
    std::memset(it.E(), 0xAB, kBlockSize);
    // A failure rate no model yields, so that a refusal which writes the rate, even as 0, is
    // caught.
    it.Rate(-7.0f);
    EXPECT_EQ(CalcItemRotatingDevice(it.rec.data(), &it.msg), c.rc);
    EXPECT_EQ(it.Messages(), c.message);
    // The calculator moves the caller's pointer past its text, so the next message is appended and
    // does not overwrite this one.
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -7.0f);
    // The calculator turns the 1-based Type in the resolved block into a 0-based one, even when it
    // refuses; Type 0 wraps to 255. A second run on the same record would read an AC meter, 7, as
    // a resolver, 6, so every case needs a fresh item.
    EXPECT_EQ(it.R()[kRotType], static_cast<std::uint8_t>(c.device.type - 1));
    // The environment alone picks out the one case that computes after its message; another case
    // with environment 27 in this table would wrongly inherit its expected factors.
    const bool meterInCl = c.device.env == 27;
    // Slots are four-byte floats, and the range includes lambda_p. A refusal has to clear them
    // all, as the block held 0xAB before.
    for (std::size_t off = 0; off < kRotFactorBytes; off += 4) {
      // The meter in CL: lambda_b 30, piT 0.5, lambda_p = piE = 0.
      const float want = !meterInCl ? 0.0f : off == kRotLambdaB ? 30.0f : off == kRotPiT ? 0.5f : 0.0f;
      EXPECT_EQ(it.F(off), want) << "factor at " << off;
    }
  }
}

TEST(RotatingDevice, CheckOfTheRatedTemperature) {
  // Only a real zero is reported. The two markers pass here, and it is the calculator that refuses
  // a missing rating.
  const std::pair<float, const char*> cases[] = {
      {0.0f, " Max Rated Operating Temperature cannot be 0\n"},
      {100.0f, ""},
      {FLT_MAX, ""},  // "---": nothing to say
      {kFloatAny, ""},
  };
  for (const auto& [rated, message] : cases) {
    SCOPED_TRACE(message);
    Item it = Make({.type = kAc, .operating = 30, .rated = rated});
    // 5 is an acceptable rating, so the zero case gets its message only if the check looks past
    // the entered block.
    bytes::put_f32(it.E(), kRotRatedT, 5.0f);  // the resolved block counts
    // Copied after the line above, so the comparison at the end covers the check alone. Unlike the
    // calculator, it must leave the record as it found it.
    const auto before = it.rec;
    EXPECT_EQ(CheckItemRotatingDevice(&it.msg, it.rec.data()), *message ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.rec, before);
  }
}

TEST(RotatingDevice, Columns) {
  // Both calls fill the same array and count; 16 entries leave room for the 11 columns of the
  // results view.
  std::int16_t count = 0, columns[16] = {};
  EXPECT_EQ(GetViewFieldsRotatingDevice(MODE_GLOBAL, &count, columns), 0);
  // The position is the place on screen and the value is the column number that the width, title
  // and cell functions take, so reordering a view does not renumber its columns.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 5, 3, 2, 4, 6}));
  EXPECT_EQ(GetViewFieldsRotatingDevice(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count),
            (std::vector<std::int16_t>{1, 6, 7, 8, 9, 10, 11, 2, 3, 5, 4}));

  struct Title {
    std::uint8_t mode;
    std::int16_t column, width;
    const char* title;
  };
  // A title of several rows is one string without separators, each row padded to the column width:
  // the DT title has 3 x 18 = 54 characters and the T op title 3 x 9 = 27. Changing a width means
  // padding the title again. Column numbers are separate for each mode: 4 is 9 wide among the
  // inputs and 5 wide among the results.
  for (const Title& t : {Title{MODE_ITEM, 1, 12, "   Type     "}, Title{MODE_ITEM, 4, 9, " T op/    T rated  (AC,DC) "},
                         Title{MODE_ITEM, 6, 18, "       DT          (MOTOR,RESOLVER,   SYNCHROS)       "},
                         Title{MODE_RESULTS, 4, 5, "PI  t"}, Title{MODE_RESULTS, 7, 14, "    ALFA w    "},
                         Title{MODE_RESULTS, 11, 6, "  B   "}}) {
    std::int16_t width = 0;
    char title[64] = {};
    EXPECT_EQ(GetFieldLengthRotatingDevice(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    EXPECT_EQ(GetFieldTitleRotatingDevice(t.mode, title, 3, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }

  Item synchro = Make({.type = kSynchro, .ambient = 25, .dT = 15, .size = 8, .brushes = 3});
  // Cells are padded to their column width, 12 characters for column 1 and 18 for column 6. The
  // synchro has no operating or rated temperature and no life, so columns 4 and 5 show the marker.
  // Column 7 lies past the last one.
  const std::pair<std::int16_t, std::string> input[] = {
      {1, " SYNCHROS   "}, {2, " 3        "}, {3, "    8.000 "}, {4, "     --- "},
      {5, "      --- "},   {6, std::string(12, ' ') + "15.00 "}, {7, std::string(127, '#')},
  };
  for (const auto& [column, cell] : input) EXPECT_EQ(synchro.Cell(GetFieldRotatingDevice, MODE_ITEM, column), cell);
  Item meter = Make({.type = kAc, .operating = 30, .rated = 100});
  // The type name is cut to ten characters between two spaces to fit the width of 12.
  EXPECT_EQ(meter.Cell(GetFieldRotatingDevice, MODE_ITEM, 1), " ELAPSED TI ");
  // The column shows the ratio 30 / 100, not the two temperatures.
  EXPECT_EQ(meter.Cell(GetFieldRotatingDevice, MODE_ITEM, 4), "   0.300 ");
  meter.Choice(kRotType, 0);
  // With the rating at zero the cell has to show the marker instead of the result of a division.
  meter.Both(kRotRatedT, 0.0f);
  EXPECT_EQ(meter.Cell(GetFieldRotatingDevice, MODE_ITEM, 1), " ---        ");
  EXPECT_EQ(meter.Cell(GetFieldRotatingDevice, MODE_ITEM, 4), "     --- ");

  // The general motor of the model's table: alpha_B 80224.85 needs the exponent form (three
  // exponent digits fill the width), alpha_W 501592.97 as a float is 501592.96875.
  Item motor = Make({.type = kGeneral, .ambient = 25, .dT = 15, .life = 10000});
  ASSERT_EQ(CalcItemRotatingDevice(motor.rec.data(), &motor.msg), RC_DONE);
  // Needed between the calculation and the cells, because the calculator leaves its factors in the
  // entered block.
  motor.MoveFactorsToResults();
  // Columns 1, 2 and 4 belong to factors a motor does not use, and show 0 with their own number of
  // decimals. Column 12 lies past the last one.
  const std::pair<std::int16_t, std::string> results[] = {
      {1, "    0.000 "}, {2, "  0.00 "}, {4, " 0.0 "}, {6, " 8.0E+004 "}, {7, "   501592.969 "},
      {8, " 1.90 "},     {10, "  0.15 "}, {11, " 0.13 "}, {12, std::string(127, '#')},
  };
  for (const auto& [column, cell] : results) EXPECT_EQ(motor.Cell(GetFieldRotatingDevice, MODE_RESULTS, column), cell);
}

// A new block: nothing but the Type until one is chosen, "---" asks again; OK with a zero
// rating shows the check's message and stays; the seven fields stored, bytes 0 and 3 kept.
TEST(RotatingDevice, Dialog) {
  // The log outlives a single test, and the count of two boxes below holds only if it starts
  // empty.
  ClearMessageBoxLog();
  std::array<std::uint8_t, kEditRecordSize> rec;
  // 0x5A marks every byte nobody has written, which lets the last check see a store that runs past
  // the fields.
  rec.fill(0x5A);
  rec[kItemClass] = rec[kDescClass] = kClassElectronic;
  rec[kItemFamily] = rec[kDescFamily] = 21;
  bytes::put_i16(rec.data(), kItemChildren, 0);
  constexpr int kParameters[] = {IDC_ROT_SIZE, IDC_ROT_BRUSHES, IDC_ROT_DELTA_T, IDC_ROT_LIFE, IDC_ROT_OPERATING_T,
                                 IDC_ROT_RATED_T};
  const auto expectEnabled = [&](HWND d, bool enabled) {
    for (int id : kParameters) EXPECT_EQ(framework::testing::Enabled(d, id), enabled) << id;
  };
  // The steps are only recorded here. They run while EditItem below has the dialog open, so the
  // script must be complete before that call.
  ui::ScriptedUi ui;
  ui.Dialog(kRotatingDeviceTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "ROTATING DEVICES   MIL-HDBK-217FN2");
        // Nine types plus "---" at index 0, which makes the list index equal to the stored 1-based
        // Type.
        EXPECT_EQ(Count(d, IDC_TYPE), 10);
        EXPECT_EQ(Entry(d, IDC_TYPE, 0), "---");
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "Motors, General");
        EXPECT_EQ(Entry(d, IDC_TYPE, 9), "ELAPSED TIME METER COMMUTATOR DC");
        EXPECT_EQ(Text(d, IDC_ROT_BRUSHES), "---");
        expectEnabled(d, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, 7)
      .Inspect([&](HWND d) { expectEnabled(d, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { expectEnabled(d, false); })
      .Select(IDC_TYPE, 6)
      .Type(IDC_ROT_SIZE, "11")
      .Type(IDC_ROT_BRUSHES, "2")
      .Type(IDC_ROT_DELTA_T, "15")
      .Type(IDC_ROT_LIFE, "1000")
      .Type(IDC_ROT_OPERATING_T, "30")
      .Type(IDC_ROT_RATED_T, "0")
      .Click(IDOK)
      .Answer(IDOK, " Max Rated Operating Temperature cannot be 0\n")
      .Type(IDC_ROT_RATED_T, "100")
      .Click(IDOK);
  ASSERT_EQ(EditItem(FindFamilyDialog(21), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  // A step that did not go as scripted is reported here, so this has to be checked along with the
  // return value.
  EXPECT_EQ(ui.Failures(), "");
  // One box for OK without a Type and one for the zero rating; the final OK must add none.
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[1].caption, "MIL-HDBK-217FN2");

  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(e[0], 0);  // the preset of a new block: not applicable
  // The resolver, the last Type selected; the AC meter chosen earlier in the script leaves no
  // trace.
  EXPECT_EQ(e[kRotType], 6);
  EXPECT_EQ(e[kRotBrushes], 2);
  EXPECT_EQ(e[3], 127);
  // Life and the two meter temperatures are stored although the resolver's model does not read
  // them: the dialog keeps whatever was entered, whichever Type is chosen.
  const std::pair<std::size_t, float> floats[] = {{kRotSize, 11}, {kRotDeltaT, 15}, {kRotLife, 1000},
                                                  {kRotOperatingT, 30}, {kRotRatedT, 100}};
  for (const auto& [off, v] : floats) EXPECT_EQ(bytes::get_f32(e, off), v) << off;
  // Four leading bytes and five floats end at 4 + 5 x 4 = 24.
  EXPECT_EQ(e[24], 0x5A);  // behind the last field
}

TEST(RotatingDevice, FieldTable) {
  // ASSERT, because index 8 below exists only with nine entries. The spot checks catch a field
  // that was inserted, dropped or moved.
  ASSERT_EQ(kRotatingDeviceFields.count, 9);
  EXPECT_EQ(kRotatingDeviceFields.fields[2].type, FT_BYTE);
  EXPECT_EQ(kRotatingDeviceFields.fields[8].offset, kRotDeltaT);
}

}  // namespace
}  // namespace zenpr20
