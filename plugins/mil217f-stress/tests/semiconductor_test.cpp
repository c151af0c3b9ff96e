// The microcircuit and semiconductor kit: junction temperature on and off a hybrid substrate
// (the substrate value through a replaced query), the check's junction step, the shown theta,
// P and Tj, custom screening, the learning factor and C2 by package.
#include "plugins/mil217f-stress/semiconductor.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// A block with Delta Tjc at 4, theta at 8, P at 12 and the pins at 16; theta from the
// substrate in factor slot 20.
constexpr JunctionFields kFields = {4, 8, 12, 20};
// The pin count is a 16-bit value, with 0xFFFF for "not given".
constexpr std::size_t kPins = 16;
// In order: the default rise, the attach term added to the host's value, a fixed die size, and
// where the pins are. A die size of 0 means it is worked out from the pins as 0.00278 x pins +
// 0.0417.
constexpr SubstrateThermal kMicrocircuit = {10.0f, 0.0045, 0.0, kPins};

// The host's substrate value as a test scripts it.
struct Host {
  // 0 is success and anything else failure, so a test that scripts nothing gets a failing query.
  static inline std::int16_t result = 1;
  static inline float value = 0.0f;
  // Counted so that tests can prove the host is not asked when the item's own inputs are enough.
  static inline int calls = 0;
  static std::int16_t Query(float* v) {
    ++calls;
    // A failed query leaves the caller's variable as it was, so code that ignores the result would
    // work with whatever it held before.
    if (result == 0) *v = value;
    return result;
  }
};

// The not-applicable marker exactly, a value to five digits.
void ExpectValue(float got, float want) {
  // The marker needs an exact comparison: a relative tolerance on FLT_MAX would be about 3e33 wide
  // and let a wrong huge number pass.
  if (want == FLT_MAX)
    EXPECT_EQ(got, FLT_MAX);
  else
    EXPECT_NEAR(got, want, want * 1e-5f);
}

// Replaces the process-wide substrate query for one test and puts the old one back. Without that,
// JunctionWithoutHost would depend on the order in which the tests run.
class Junction : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetSubstrateQuery(Host::Query);
    Host::result = 1;
    Host::calls = 0;
  }
  void TearDown() override { (void)SetSubstrateQuery(previous_); }

  static Item Part(float deltaTjc, float theta, float power, std::uint16_t pins = 24) {
    Item it(3);
    it.Temperature(40.0f);
    it.Both(kFields.deltaTjc, deltaTjc);
    it.Both(kFields.theta, theta);
    it.Both(kFields.power, power);
    bytes::put_u16(it.R(), kPins, pins);
    // Starts the factor slot at the marker, so a theta that was never derived differs from one
    // that was. F() reads this same block.
    bytes::put_f32(it.E(), kFields.substrateTheta, FLT_MAX);
    return it;
  }

  SubstrateQuery previous_ = nullptr;
};

// Pins the order of the sources: a given Delta Tjc first, then theta x P, then refusal. Both ways
// lead to 40 + 10 = 50.
TEST_F(Junction, OffTheSubstrate) {
  struct Case {
    const char* name;
    float deltaTjc, theta, power, tj;
    const char* message;
  };
  // kFloatAny does not count as a rise, so theta x P takes over. A rise of -400 would give -360
  // degrees and is refused with the text for a missing value.
  const Case cases[] = {
      {"Delta Tjc", 10.0f, 50.0f, 2.0f, 50.0f, ""},
      {"theta x P", FLT_MAX, 50.0f, 0.2f, 50.0f, ""},
      {"Delta Tjc *** is no value", kFloatAny, 50.0f, 0.2f, 50.0f, ""},
      {"nothing", FLT_MAX, FLT_MAX, 0.2f, 0.0f, " Delta Tjc not defined\n"},
      {"P ---", FLT_MAX, 50.0f, FLT_MAX, 0.0f, " Delta Tjc not defined\n"},
      {"below absolute zero", -400.0f, FLT_MAX, FLT_MAX, 0.0f, " Delta Tjc not defined\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Part(c.deltaTjc, c.theta, c.power);
    const auto before = it.rec;
    float tj = 0.0f;
    // The thermal data may be null off the substrate, where it is not needed.
    EXPECT_EQ(JunctionTemperature(it.rec.data(), kFields, nullptr, &tj, &it.msg), *c.message == '\0');
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_FLOAT_EQ(tj, c.tj);
    EXPECT_EQ(it.rec, before);  // off the substrate nothing is written back
  }
  EXPECT_EQ(Host::calls, 0);
}

TEST_F(Junction, OnTheSubstrate) {
  struct Case {
    const char* name;
    float deltaTjc, theta, power;
    std::int16_t hostResult;
    float hostValue;
    std::uint16_t pins;
    const SubstrateThermal* thermal;
    // The junction temperature returned, then what is left behind: the resolved rise, the resolved
    // theta and the theta in the factor slot.
    float tj, rDeltaTjc, rTheta, fTheta;
    int calls;
    const char* message;
  };
  // theta = (0.5 + 0.0045) / (0.00278 x 24 + 0.0417)^2 = 42.91829; GaAs: 0.5092 / ... = 43.31812;
  // a laser diode's fixed die: (0.05 + 0.0092) / 0.04726^2 = 26.50539.
  static constexpr SubstrateThermal kGaAs = {10.0f, 0.0092, 0.0, kPins};
  // With a fixed die size the pins are not read, which is why the offset can be 0 and the case
  // runs with undefined pins.
  static constexpr SubstrateThermal kLaser = {20.0f, 0.0092, 0.04726, 0};
  // The default rise is stored first and replaced once theta x P is known: 42.91829 x 0.1 = 4.29.
  // So where pins or P are missing, the refused item still carries a rise of 10. A host value of 0
  // or "---" counts as a failed query.
  const Case cases[] = {
      {"own Delta Tjc", 5.0f, FLT_MAX, FLT_MAX, 0, 0.5f, 24, &kMicrocircuit, 45.0f, 5.0f, FLT_MAX, FLT_MAX, 0, ""},
      {"own theta", FLT_MAX, 30.0f, 0.5f, 0, 0.5f, 24, &kMicrocircuit, 55.0f, 15.0f, 30.0f, FLT_MAX, 0, ""},
      {"query fails", FLT_MAX, FLT_MAX, 0.1f, 1, 0.5f, 24, &kMicrocircuit, 50.0f, 10.0f, FLT_MAX, FLT_MAX, 1, ""},
      {"host value 0", FLT_MAX, FLT_MAX, 0.1f, 0, 0.0f, 24, &kMicrocircuit, 50.0f, 10.0f, FLT_MAX, FLT_MAX, 1, ""},
      {"host value ---", FLT_MAX, FLT_MAX, 0.1f, 0, FLT_MAX, 24, &kMicrocircuit, 50.0f, 10.0f, FLT_MAX, FLT_MAX, 1, ""},
      {"host value", FLT_MAX, FLT_MAX, 0.1f, 0, 0.5f, 24, &kMicrocircuit, 44.29183f, 4.291829f, 42.91829f, 42.91829f, 1,
       ""},
      {"GaAs attach", FLT_MAX, FLT_MAX, 0.1f, 0, 0.5f, 24, &kGaAs, 44.33181f, 4.331812f, 43.31812f, 43.31812f, 1, ""},
      {"fixed die", FLT_MAX, FLT_MAX, 1.0f, 0, 0.05f, 0xFFFF, &kLaser, 66.50539f, 26.50539f, 26.50539f, 26.50539f, 1, ""},
      {"pins ---", FLT_MAX, FLT_MAX, 0.1f, 0, 0.5f, 0xFFFF, &kMicrocircuit, 0.0f, 10.0f, FLT_MAX, FLT_MAX, 1,
       " # of Pins not defined\n"},
      {"P --- with the host value", FLT_MAX, FLT_MAX, FLT_MAX, 0, 0.5f, 24, &kMicrocircuit, 0.0f, 10.0f, 42.91829f,
       42.91829f, 1, " Delta Tjc not defined\n"},
      {"P --- with own theta", FLT_MAX, 30.0f, FLT_MAX, 0, 0.5f, 24, &kMicrocircuit, 0.0f, FLT_MAX, 30.0f, FLT_MAX, 0,
       " Delta Tjc not defined\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The host's state is static and shared by the cases, so all three members are set anew each
    // time.
    Host::result = c.hostResult;
    Host::value = c.hostValue;
    Host::calls = 0;
    Item it = Part(c.deltaTjc, c.theta, c.power, c.pins);
    it.OnSubstrate();
    float tj = 0.0f;
    EXPECT_EQ(JunctionTemperature(it.rec.data(), kFields, c.thermal, &tj, &it.msg), *c.message == '\0');
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_NEAR(tj, c.tj, 1e-4f);
    ExpectValue(it.Rf(kFields.deltaTjc), c.rDeltaTjc);
    ExpectValue(it.Rf(kFields.theta), c.rTheta);
    ExpectValue(it.F(kFields.substrateTheta), c.fTheta);
    EXPECT_EQ(Host::calls, c.calls);
  }
}

// Without a host library the query fails and the default rise stands.
TEST(JunctionWithoutHost, FailedQueryGivesTheDefaultRise) {
  Item it(3);
  it.Temperature(40.0f);
  it.Both(kFields.deltaTjc, FLT_MAX);
  it.Both(kFields.theta, FLT_MAX);
  it.Both(kFields.power, 0.1f);
  it.OnSubstrate();
  float tj = 0.0f;
  ASSERT_TRUE(JunctionTemperature(it.rec.data(), kFields, &kMicrocircuit, &tj, &it.msg));
  EXPECT_FLOAT_EQ(tj, 50.0f);
}

// The check clears library values that would overrule the user's. A resolved Delta Tjc beats theta
// x P, so it must go once theta or P is entered, unless a rise is entered as well.
TEST_F(Junction, CheckStep) {
  struct Case {
    const char* name;
    float eDeltaTjc, eTheta, ePower;
    bool onSubstrate;
    // On a substrate an entered P also clears the library's theta, since a resolved theta would
    // keep the host from being asked.
    bool clearsDeltaTjc, clearsTheta;
  };
  const Case cases[] = {
      {"entered Delta Tjc", 5.0f, 30.0f, 0.5f, true, false, false},
      {"theta entered", FLT_MAX, 30.0f, FLT_MAX, true, true, false},
      {"P entered off the substrate", FLT_MAX, FLT_MAX, 0.5f, false, true, false},
      {"P entered on the substrate", FLT_MAX, FLT_MAX, 0.5f, true, true, true},
      {"nothing entered", FLT_MAX, FLT_MAX, FLT_MAX, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Part(7.0f, 8.0f, 9.0f);  // the library's values in the resolved block
    bytes::put_f32(it.E(), kFields.deltaTjc, c.eDeltaTjc);
    bytes::put_f32(it.E(), kFields.theta, c.eTheta);
    bytes::put_f32(it.E(), kFields.power, c.ePower);
    if (c.onSubstrate) it.OnSubstrate();
    CheckJunctionInputs(it.rec.data(), kFields);
    EXPECT_EQ(it.Rf(kFields.deltaTjc), c.clearsDeltaTjc ? FLT_MAX : 7.0f);
    EXPECT_EQ(it.Rf(kFields.theta), c.clearsTheta ? FLT_MAX : 8.0f);
    EXPECT_EQ(it.Rf(kFields.power), 9.0f);
  }
}

// What is shown and what Tj is computed from can differ. In (b) the entered pair gives 40 + 30 x
// 0.5 = 55; in (c) the cell shows the entered P of 0.5, but Tj uses the resolved 2 W: 40 + 8 x 2 =
// 56, or 40 + 3 x 2 = 46 with the substrate's theta.
TEST_F(Junction, ShownInTheInputView) {
  struct Case {
    const char* name;
    std::uint8_t mode;
    float eDeltaTjc, eTheta, ePower, rTheta, gTheta;
    JunctionShown want;
  };
  // T = 40; resolved Delta Tjc 7, P 2; the resolved theta and the result block's vary.
  const Case cases[] = {
      {"(a) entered Delta Tjc", MODE_ITEM, 5.0f, 30.0f, 0.5f, 8.0f, FLT_MAX, {FLT_MAX, FLT_MAX, 45.0f}},
      {"(a) in a global change", MODE_GLOBAL, 5.0f, 30.0f, 0.5f, 8.0f, FLT_MAX, {30.0f, 0.5f, 45.0f}},
      {"(b) theta and P", MODE_ITEM, FLT_MAX, 30.0f, 0.5f, 8.0f, FLT_MAX, {30.0f, 0.5f, 55.0f}},
      {"(c) P, resolved theta", MODE_ITEM, FLT_MAX, FLT_MAX, 0.5f, 8.0f, 3.0f, {FLT_MAX, 0.5f, 56.0f}},
      {"(c) P, substrate theta", MODE_ITEM, FLT_MAX, FLT_MAX, 0.5f, FLT_MAX, 3.0f, {3.0f, 0.5f, 46.0f}},
      {"(c) P, no theta", MODE_ITEM, FLT_MAX, FLT_MAX, 0.5f, FLT_MAX, FLT_MAX, {FLT_MAX, 0.5f, FLT_MAX}},
      {"(d) nothing entered", MODE_ITEM, FLT_MAX, FLT_MAX, FLT_MAX, 8.0f, FLT_MAX, {FLT_MAX, FLT_MAX, 47.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Part(7.0f, c.rTheta, 2.0f);
    bytes::put_f32(it.E(), kFields.deltaTjc, c.eDeltaTjc);
    bytes::put_f32(it.E(), kFields.theta, c.eTheta);
    bytes::put_f32(it.E(), kFields.power, c.ePower);
    // The substrate theta is taken from the result block, where the last calculation left it, and
    // only when no resolved theta exists.
    bytes::put_f32(it.G(), kFields.substrateTheta, c.gTheta);
    const JunctionShown shown = ShowJunction(it.rec.data(), c.mode, kFields);
    EXPECT_EQ(shown.theta, c.want.theta);
    EXPECT_EQ(shown.power, c.want.power);
    EXPECT_EQ(shown.tj, c.want.tj);
  }
}

// piQ = 2 + 87 / S, S being the sum of the points: S = 50 gives 1.74 + 2 = 3.74. With no points at
// all the result is 0, not a division by zero.
TEST(Screening, PointsAndClearedScreens) {
  struct Case {
    const char* name;
    // The index is not the screen's number throughout: screen 1 is at 0 and 3B at 2, while 4, 5, 7
    // and 9 sit at the index of the same number.
    std::array<std::uint8_t, kScreens> screens;  // 0-based: 0 No, 1 Yes, 255 unset
    float piQ;
    std::array<std::uint8_t, kScreens> after;
  };
  const Case cases[] = {
      // Screens 1 and 4: 5 stays No, S = 50 + 11 = 61.
      {"1 and 4", {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 87.0f / 61 + 2, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      // Screens 1, 5 and 7: 5 and 7 cleared, S = 50.
      {"1, 5 and 7", {1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}, 3.74f, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Screens 1 and 3B: S = 80.
      {"1 and 3B", {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3.0875f, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // An unset screen counts like Yes: 5 + 9 alone = 18, nothing cleared.
      {"5 unset and 9", {0, 0, 0, 0, 0, 255, 0, 0, 0, 1, 0, 0}, 87.0f / 18 + 2, {0, 0, 0, 0, 0, 255, 0, 0, 0, 1, 0, 0}},
      {"all No", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // Copied on purpose, because ScreeningQuality clears screens in the array it is given and the
  // table is const.
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ScreeningQuality(c.screens.data()), c.piQ, 1e-5f);
    EXPECT_EQ(c.screens, c.after);
  }
}

TEST(Microcircuit, QualityLearningAndPackage) {
  char buf[64] = {};
  char* msg = buf;
  // All screens are No, which custom screening would turn into 0; the 1.0 and 10.0 below therefore
  // come from the quality level alone.
  std::array<std::uint8_t, kScreens> screens{};
  float piQ = -1.0f;
  ASSERT_TRUE(MicrocircuitQuality(1, screens.data(), &piQ, &msg));  // B
  EXPECT_FLOAT_EQ(piQ, 1.0f);
  ASSERT_TRUE(MicrocircuitQuality(4, screens.data(), &piQ, &msg));  // commercial
  EXPECT_FLOAT_EQ(piQ, 10.0f);
  EXPECT_FALSE(MicrocircuitQuality(255, screens.data(), &piQ, &msg));
  EXPECT_FALSE(MicrocircuitQuality(5, screens.data(), &piQ, &msg));
  // Both refusals are in the buffer one after the other, since msg moves on with each text.
  EXPECT_STREQ(buf, " Quality not defined\n Quality not defined\n");

  EXPECT_EQ(LearningFactor(0.05f), 2.0f);
  EXPECT_EQ(LearningFactor(0.1f), 2.0f);
  EXPECT_NEAR(LearningFactor(1.0f), 1.484132f, 1e-5f);  // 0.01 exp(5.0)
  // The ends are fixed values, not the curve: 0.01 exp(5.35 - 0.35 x 2) would still be 1.046 at
  // two years, yet the factor is already 1.
  EXPECT_EQ(LearningFactor(2.0f), 1.0f);
  EXPECT_EQ(LearningFactor(3.0f), 1.0f);

  struct Case {
    std::uint8_t package;
    float c2;
  };
  // 24 pins: 0.00028 x 24^1.08, 0.00036 x 24^1.08, 0.00009 x 24^1.51, 0.00003 x 24^1.82, 0.00003 x 24^2.01.
  constexpr Case kCases[] = {{0, 0.0086654f}, {1, 0.0111412f}, {2, 0.0109235f}, {3, 0.0086654f}, {6, 0.0111412f},
                             {7, 0.0097523f}, {8, 0.0178380f}};
  for (const auto& c : kCases) {
    float c2 = -1.0f;
    ASSERT_TRUE(PackageComplexity(c.package, 24.0f, &c2)) << int(c.package);
    EXPECT_NEAR(c2, c.c2, 1e-6f) << int(c.package);
  }
  float c2 = -1.0f;
  EXPECT_FALSE(PackageComplexity(9, 24.0f, &c2));
  EXPECT_FALSE(PackageComplexity(255, 24.0f, &c2));
  // A refused package leaves the output as it was, so the caller must look at the return value
  // before using it.
  EXPECT_EQ(c2, -1.0f);
}

}  // namespace
}  // namespace zenpr20
