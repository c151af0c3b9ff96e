// Fixed resistors: the model against MIL-HDBK-217F 9.1 worked by hand, the derating check,
// the refusals before any table use, the check's messages and the view cells.
#include "plugins/mil217f-stress/resistor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Styles and qualities as stored (1-based).
constexpr std::uint8_t kRC = 1, kRCR = 2, kRZ = 3, kRD = 6, kRW = 26, kRTH = 71, kRNN = 93;
constexpr std::uint8_t kS = 1, kR = 2, kP = 3, kM = 4, kNonEst = 5, kCommercial = 6;

struct Curve {
  float t1, s1, t2, s2;
};
constexpr Curve kRcCurve = {70, 100, 130, 0};

Item Resistor(std::uint8_t style, std::uint8_t quality, float ambient, float dT, float psr, float poper,
              Curve c = kRcCurve, std::uint8_t env = 1) {
  Item it(5);
  it.Environment(env);
  it.Temperature(ambient);
  it.Choice(kResStyle, style);
  it.Choice(kResQuality, quality);
  it.Both(kResDeltaT, dT);
  it.Both(kResPsr, psr);
  it.Both(kResPoper, poper);
  it.Both(kResPrat, FLT_MAX);
  it.Both(kResT1, c.t1);
  it.Both(kResS1, c.s1);
  it.Both(kResT2, c.t2);
  it.Both(kResS2, c.s2);
  return it;
}

TEST(Resistor, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Item item;
    float lambdaB, piE, piQ, piT, piP, piS, lambdaP;
  };
  Item onSubstrate = Resistor(kRC, kS, 70, 30, 0.5f, 0.25f, kRcCurve, 27);
  onSubstrate.OnSubstrate();
  Case cases[] = {
      // piT = exp((1/343 - 1/298) x 0.2 x -11604.97) = 2.7783; piP = 0.25^0.39 = 0.58237;
      // piS = 0.54 exp(2.04 x 0.5) = 1.49753; lambda_p = 0.0017 x 2.7783 x 0.58237 x 1.49753.
      {"RC 70 C, M, GB", Resistor(kRC, kM, 70, 0, 0.5f, 0.25f), 0.0017f, 1.0f, 1.0f, 2.7783f, 0.58237f, 1.49753f, 0.0041190f},
      // The same at CL with quality S: x 1728 x 0.03.
      {"RC 70 C, S, CL", Resistor(kRC, kS, 70, 0, 0.5f, 0.25f, kRcCurve, 27), 0.0017f, 1728.0f, 0.03f, 2.7783f, 0.58237f,
       1.49753f, 0.21353f},
      // On a substrate: no dT, piE = piQ = 1 whatever environment and quality say.
      {"RC on a substrate", onSubstrate, 0.0017f, 1.0f, 1.0f, 2.7783f, 0.58237f, 1.49753f, 0.0041190f},
      // RZ: no derating check (curve and PSR unset), piS = 1; 25 C gives piT = 1; GF 4.0, P 0.3.
      {"RZ skips derating", Resistor(kRZ, kP, 25, 0, FLT_MAX, 1.0f, {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX}, 3), 0.0019f,
       4.0f, 0.3f, 1.0f, 1.0f, 1.0f, 0.00228f},
      // RD: piT = 1 even at 60 C (curve 25/235: Smil = Suser = 83.3, stress 0);
      // piS = 0.71 exp(0); piP = 0.5^0.39 = 0.76313; NU 42, R 0.1.
      {"RD piT 1", Resistor(kRD, kR, 60, 0, 0.0f, 0.5f, {25, 100, 235, 0}, 8), 0.0037f, 42.0f, 0.1f, 1.0f, 0.76313f,
       0.71f, 0.0084199f},
      // RW at 60 + 40 C, Ea 0.08: piT = exp(0.626418) = 1.87091; MIL and user curve 25/350 both
      // give 76.92 % >= 50 %; piP = 2^0.39 = 1.31039; commercial 10.
      {"RW 100 C", Resistor(kRW, kCommercial, 60, 40, 0.5f, 2.0f, {25, 100, 350, 0}), 0.0024f, 1.0f, 10.0f, 1.87091f,
       1.31039f, 1.49753f, 0.088113f},
      // Mend: below 0 C both curves stay at their first value, Smil = Suser = 100 >= 50 %, and
      // the part is computed. RC at -10 C: piT = exp((1/263 - 1/298) x 0.2 x -11604.9668) =
      // 0.3546934; 0.0017 x 0.3546934 x 0.58237 x 1.49753.
      {"RC below 0 C", Resistor(kRC, kM, -10, 0, 0.5f, 0.25f), 0.0017f, 1.0f, 1.0f, 0.3546934f, 0.58237f, 1.49753f,
       0.00052586f},
      // RTH: piT = piS = 1, no derating.
      {"RTH", Resistor(kRTH, kM, 120, 0, FLT_MAX, 1.0f, {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX}), 0.0019f, 1.0f, 1.0f, 1.0f,
       1.0f, 1.0f, 0.0019f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item& it = c.item;
    ASSERT_EQ(CalcItemResistor(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_FLOAT_EQ(it.F(kResLambdaB), c.lambdaB);
    EXPECT_NEAR(it.F(kResPiE), c.piE, c.piE * 1e-6f);
    EXPECT_NEAR(it.F(kResPiQ), c.piQ, 1e-6f);
    EXPECT_NEAR(it.F(kResPiT), c.piT, c.piT * 5e-5f);
    EXPECT_NEAR(it.F(kResPiP), c.piP, c.piP * 5e-5f);
    EXPECT_NEAR(it.F(kResPiS), c.piS, c.piS * 5e-5f);
    EXPECT_NEAR(it.F(kResLambdaP), c.lambdaP, c.lambdaP * 1e-4f);
    EXPECT_EQ(it.Rate(), it.F(kResLambdaP));
  }
}

TEST(Resistor, DeratingCheck) {
  struct Case {
    const char* name;
    std::uint8_t style;
    float ambient, psr;
    Curve curve;
    const char* message;  // nullptr: computes
  };
  const Case cases[] = {
      // RC at 100 C: Smil = 50; user curve 80..120 gives 50 too.
      {"user curve equal to MIL", kRC, 100, 0.5f, {80, 100, 120, 0}, nullptr},
      {"user curve above MIL", kRC, 100, 0.4f, {80, 100, 125, 0}, " Derating is out of MIL requirement\n"},
      {"above the MIL end", kRC, 131, 0.1f, {80, 100, 200, 0}, " Out of temperature range\n"},
      {"above the user end", kRC, 100, 0.1f, {20, 50, 90, 0}, " Out of temperature range\n"},
      {"below absolute zero", kRC, -274, 0.1f, kRcCurve, " Out of temperature range\n"},
      // Below 0 C the stress is held against the user curve's first value, S1.
      {"below 0 C, stress above S1", kRC, -1, 0.5f, {70, 40, 130, 0},
       " For given temperature operating stress factor may not exceed -  40.000000\n"},
      // Suser 50 at 70 C against a stress of 60 %: "%s %3f\n", two blanks after the dash.
      {"stress above the user curve", kRC, 70, 0.6f, {70, 50, 130, 0},
       " For given temperature operating stress factor may not exceed -  50.000000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Resistor(c.style, kM, c.ambient, 0, c.psr, 0.25f, c.curve);
    it.Rate(-7.0f);
    const std::int16_t rc = CalcItemResistor(it.rec.data(), &it.msg);
    if (c.message == nullptr) {
      EXPECT_EQ(rc, RC_DONE) << it.Messages();
      continue;
    }
    EXPECT_EQ(rc, RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -7.0f);
    // Refused before the style's constants: only piE and piQ are written.
    for (std::size_t off : {kResLambdaB, kResLambdaP, kResPiP, kResPiS, kResPiT}) EXPECT_EQ(it.F(off), 0.0f) << off;
    EXPECT_EQ(it.F(kResPiE), 1.0f);
  }
}

// Mends: the style and the quality are checked before any table use, markers never enter
// arithmetic; a refusal leaves zeros, never the entered bytes, in the factor fields.
TEST(Resistor, RefusesUnsetChoicesAndMarkers) {
  struct Case {
    const char* name;
    std::uint8_t style, quality, env;
    float dT, psr, poper, t2;
    const char* message;
  };
  const Case cases[] = {
      {"style ---", 0, kM, 1, 0, 0.5f, 0.25f, 130, " Wrong style\n"},
      {"style beyond the 94", 95, kM, 1, 0, 0.5f, 0.25f, 130, " Wrong style\n"},
      {"style 255", 255, kM, 1, 0, 0.5f, 0.25f, 130, " Wrong style\n"},
      {"quality ---", kRC, 0, 1, 0, 0.5f, 0.25f, 130, " Quality not defined\n"},
      {"quality beyond the list", kRC, 7, 1, 0, 0.5f, 0.25f, 130, " Quality not defined\n"},
      {"environment 0", kRC, kM, 0, 0, 0.5f, 0.25f, 130, " Illegal environment code 0\n"},
      {"environment 28", kRC, kM, 28, 0, 0.5f, 0.25f, 130, " Illegal environment code 28\n"},
      {"Poper ---", kRC, kM, 1, 0, 0.5f, FLT_MAX, 130, " Poper. not defined\n"},
      {"Poper ***", kRC, kM, 1, 0, 0.5f, kFloatAny, 130, " Poper. not defined\n"},
      {"Poper negative", kRC, kM, 1, 0, 0.5f, -0.25f, 130, " Poper. not defined\n"},
      {"dT ---", kRC, kM, 1, FLT_MAX, 0.5f, 0.25f, 130, " dT not defined\n"},
      {"PSR ---", kRC, kM, 1, 0, FLT_MAX, 0.25f, 130, " PSR not defined\n"},
      {"T2 ---", kRC, kM, 1, 0, 0.5f, 0.25f, FLT_MAX, " T2 not defined\n"},
  };
  for (std::uint8_t fill : {0x00, 0xAB}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      Item it = Resistor(c.style, c.quality, 70, c.dT, c.psr, c.poper, {70, 100, c.t2, 0}, c.env);
      std::memset(it.E(), fill, kBlockSize);  // the entered block before the calculation
      it.Rate(-7.0f);
      auto want = it.rec;
      EXPECT_EQ(CalcItemResistor(it.rec.data(), &it.msg), RC_MESSAGES);
      EXPECT_EQ(it.Messages(), c.message);
      EXPECT_TRUE(it.PointerAtEnd());
      EXPECT_EQ(it.Rate(), -7.0f);
      // Written: the two list bytes made 0-based, the factor fields; piE and piQ only once
      // they are known. Bytes 28..63 of the factor block stay.
      want[kItemResolved + kResStyle] = static_cast<std::uint8_t>(c.style - 1);
      want[kItemResolved + kResQuality] = static_cast<std::uint8_t>(c.quality - 1);
      std::memset(want.data() + kItemEntered, 0, kResFactorBytes);
      if (std::strstr(c.message, "Poper") || std::strstr(c.message, "PSR") || std::strstr(c.message, "T2")) {
        bytes::put_f32(want.data() + kItemEntered, kResPiE, 1.0f);
        bytes::put_f32(want.data() + kItemEntered, kResPiQ, 1.0f);
      }
      EXPECT_EQ(it.rec, want);
    }
  }
}

TEST(Resistor, CheckMessagesAndDerivedStress) {
  struct Case {
    const char* name;
    std::uint8_t style, quality;
    float psr, poper, prat;
    const char* messages;
    float resolvedPsr;
  };
  const Case cases[] = {
      {"ER style, commercial", kRCR, kCommercial, 0.5f, FLT_MAX, FLT_MAX,
       " Quality level must be <S> or <R> or <P> or <M>\n", 0.5f},
      {"ER style, M", kRCR, kM, 0.5f, FLT_MAX, FLT_MAX, "", 0.5f},
      {"RNN is ER", kRNN, kS, 0.5f, FLT_MAX, FLT_MAX, "", 0.5f},
      {"non-ER style, M", kRC, kM, 0.5f, FLT_MAX, FLT_MAX,
       " Quality level must be <Non-Established> or <Commercial/Unknown>\n", 0.5f},
      {"non-ER style, non-established", kRC, kNonEst, 0.5f, FLT_MAX, FLT_MAX, "", 0.5f},
      {"style and quality ---", 0, 0, 0.5f, FLT_MAX, FLT_MAX,
       " Quality level must be <Non-Established> or <Commercial/Unknown>\n", 0.5f},
      {"PSR derived", kRC, kCommercial, FLT_MAX, 0.25f, 0.5f, "", 0.5f},
      {"entered PSR stays", kRC, kCommercial, 0.7f, 0.25f, 0.5f, "", 0.7f},
      {"rated wattage 0", kRC, kCommercial, FLT_MAX, 0.25f, 0.0f, " Rated wattage = 0\n", FLT_MAX},
      {"derived stress above 1", kRC, kCommercial, FLT_MAX, 2.0f, 1.0f, " Power stress ratio > 1.0\n", 2.0f},
      {"two messages", kRCR, kNonEst, 1.5f, FLT_MAX, FLT_MAX,
       " Quality level must be <S> or <R> or <P> or <M>\n Power stress ratio > 1.0\n", 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Resistor(c.style, c.quality, 70, 0, c.psr, c.poper);
    it.Both(kResPrat, c.prat);
    const auto before = it.rec;
    const std::int16_t rc = CheckItemResistor(&it.msg, it.rec.data());
    EXPECT_EQ(rc, *c.messages ? RC_MESSAGES : RC_DONE);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rf(kResPsr), c.resolvedPsr);
    // Only the resolved PSR may change.
    auto want = before;
    bytes::put_f32(want.data() + kItemResolved, kResPsr, c.resolvedPsr);
    EXPECT_EQ(it.rec, want);
  }
}

TEST(Resistor, Columns) {
  std::int16_t count = 0, columns[8] = {};
  EXPECT_EQ(GetViewFieldsResistor(MODE_ITEM, &count, columns), 0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + 4), (std::vector<std::int16_t>{1, 4, 3, 2}));
  EXPECT_EQ(GetViewFieldsResistor(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(GetViewFieldsResistor(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 3, 5, 4, 6}));

  std::int16_t width = -1;
  char title[64];
  EXPECT_EQ(GetFieldLengthResistor(MODE_ITEM, 2, &width), 0);
  EXPECT_EQ(width, 18);
  EXPECT_EQ(GetFieldTitleResistor(MODE_ITEM, title, 2, 2), 0);
  EXPECT_STREQ(title, "       Qual       ");
  EXPECT_EQ(GetFieldLengthResistor(MODE_RESULTS, 4, &width), 0);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(GetFieldTitleResistor(MODE_RESULTS, title, 1, 6), 0);
  EXPECT_STREQ(title, "   PI  t  ");
  width = -1;
  EXPECT_EQ(GetFieldLengthResistor(MODE_ITEM, 5, &width), 0);
  EXPECT_EQ(width, -1);

  Item it = Resistor(kRC, kCommercial, 70, 0, FLT_MAX, 0.25f);
  it.Both(kResPrat, 0.5f);
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 1), " RC    ");
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 2), " Commerc./Unknown ");
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 3), "   0.0 ");
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 4), "   0.50 ");  // Poper / Prat
  it.Both(kResPrat, 0.0f);
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 4), "    --- ");
  it.Both(kResPsr, 0.7f);
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 4), "   0.70 ");
  it.Choice(kResStyle, kRNN);
  it.Choice(kResQuality, 0);
  it.Both(kResDeltaT, FLT_MAX);
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 1), " RNN   ");
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 2), " ---" + std::string(14, ' '));
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 3), "   --- ");
  it.Choice(kResStyle, 95);
  EXPECT_EQ(it.Cell(GetFieldResistor, MODE_ITEM, 1), " ---   ");

  Item rc = Resistor(kRC, kS, 70, 0, 0.5f, 0.25f, kRcCurve, 27);
  ASSERT_EQ(CalcItemResistor(rc.rec.data(), &rc.msg), RC_DONE);
  rc.MoveFactorsToResults();
  EXPECT_EQ(rc.Cell(GetFieldResistor, MODE_RESULTS, 1), " 1.7E-003 ");
  EXPECT_EQ(rc.Cell(GetFieldResistor, MODE_RESULTS, 2), " 1728.0 ");
  EXPECT_EQ(rc.Cell(GetFieldResistor, MODE_RESULTS, 3), "    0.582 ");
  EXPECT_EQ(rc.Cell(GetFieldResistor, MODE_RESULTS, 4), "  0.03 ");
  EXPECT_EQ(rc.Cell(GetFieldResistor, MODE_RESULTS, 5), "    1.498 ");
  EXPECT_EQ(rc.Cell(GetFieldResistor, MODE_RESULTS, 6), "    2.778 ");
  const std::string untouched = rc.Cell(GetFieldResistor, MODE_RESULTS, 7);
  EXPECT_EQ(untouched, std::string(127, '#'));
}

TEST(Resistor, FieldTableDescribesTheWholeBlock) {
  ASSERT_EQ(kResistorFields.count, 37);
  EXPECT_EQ(kResistorFields.fields[1].type, FT_LIST);
  EXPECT_EQ(kResistorFields.fields[1].offset, kResStyle);
  EXPECT_EQ(kResistorFields.fields[11].offset, kResPsr);
  EXPECT_EQ(kResistorFields.fields[36].type, FT_FLOAT);
  EXPECT_EQ(kResistorFields.fields[36].offset, 60);
}

}  // namespace
}  // namespace zenpr20
