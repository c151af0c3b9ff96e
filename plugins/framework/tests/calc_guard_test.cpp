// CALC_ITEM behind a family's calculator: what it makes of a result that would go out as computed
// with a negative or non-finite failure rate, or with a factor the result view shows as not
// finite, and of a refusal without a word. The test program is a plug-in of one scripted family
// whose calculator writes what each case says.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "platform/bytes.h"
#include "plugins/framework/family.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"

// The export under test, linked into this program as into a plug-in module.
extern "C" std::int16_t CALC_ITEM(char* msg, std::uint8_t* item) noexcept;

namespace framework::testing {
namespace {

constexpr std::uint8_t kCode = 5;

// What the scripted calculator writes: the factor block's floats at +0, +4, +8, +12, a double at
// +16, the failure rate (a hybrid substrate writes none), the children's multiplier and addend,
// a message, and its result. Its result view shows +4 and +8 as floats and +16 as a double; +0
// and +12 it does not show.
struct Script {
  std::array<float, 4> factors{};
  double lambdaSmt = 0.0;
  float rate = 0.0f;
  float multiplier = 1.0f;
  float addend = 0.0f;
  const char* message = "";
  std::int16_t rc = RC_DONE;
};
Script g_script;

std::int16_t Calc(std::uint8_t* item, char** msg) {
  for (std::size_t i = 0; i < g_script.factors.size(); ++i)
    bytes::put_f32(item, kItemEntered + 4 * i, g_script.factors[i]);
  bytes::put_f64(item, kItemEntered + 16, g_script.lambdaSmt);
  if (item[kItemFamily] != kFamilyHybridSubstrate) bytes::put_f32(item, kItemFailureRate, g_script.rate);
  bytes::put_f32(item, kItemMultiplier, g_script.multiplier);
  bytes::put_f32(item, kItemAddend, g_script.addend);
  if (*g_script.message != '\0') AppendMessage(msg, "%s", g_script.message);
  return g_script.rc;
}

std::int16_t Check(char**, std::uint8_t*) { return RC_DONE; }
std::int16_t ViewFields(std::uint8_t, std::int16_t* count, std::int16_t*) {
  *count = 0;
  return 0;
}
std::int16_t FieldLength(std::uint8_t, std::int16_t, std::int16_t* width) {
  *width = 10;
  return 0;
}
std::int16_t FieldTitle(std::uint8_t, char* buffer, std::int16_t, std::int16_t) {
  buffer[0] = '\0';
  return 0;
}
std::int16_t Field(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode != MODE_RESULTS) return 0;
  const std::uint8_t* results = item + kItemResults;
  const double value = column == 1   ? bytes::get_f32(results, 4)
                       : column == 2 ? bytes::get_f32(results, 8)
                                     : bytes::get_f64(results, 16);
  char text[16];
  (void)FormatRealField(text, 9, 5, value, 0);
  std::snprintf(buffer, 12, " %-9.9s ", text);
  return 0;
}

constexpr FieldTable kNoFields = {0, nullptr};
constexpr FamilyWorkers kWorkers = {Calc, Check, ViewFields, FieldLength, FieldTitle, Field, &kNoFields};
constexpr FamilyTable kFamilies = [] {
  FamilyTable t{};
  t[kCode] = &kWorkers;
  t[kFamilyHybridSubstrate] = &kWorkers;
  return t;
}();
constexpr CountTable kInput{};
constexpr CountTable kResults = [] {
  CountTable t{};
  t[kCode] = 3;
  t[kFamilyHybridSubstrate] = 3;
  return t;
}();
constexpr CountTable kLines{};
constexpr FamilyDialogTable kDialogs = FamilyDialogs({});

void ScrInfo(std::uint8_t, const FieldTable**) {}

}  // namespace

const PluginDispatch kGuardDispatch = {
    &kFamilies, &kInput, &kResults, &kLines, " Non hierarchic item has children\n", &kDialogs, false,
};

}  // namespace framework::testing

const framework::PluginIdentity framework::kPlugin = {
    20, "MIL-HDBK-217FN2", 130, framework::testing::ScrInfo, framework::CheckItem, &framework::testing::kGuardDispatch,
};

namespace framework::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kRateBefore = 123.0f;  // +68 as the host handed the record over

// A double near 500 whose low half reads as a NaN float: 500 + 0x7FC00000 x 2^-44, about
// 500.000122, which a 5-decimal cell shows as 500.00012.
double DoubleWithNaNLowHalf() {
  std::uint64_t bits = 0x407F400000000000ull | 0x7FC00000ull;  // 500.0 = 0x407F4000'00000000
  double d = 0.0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

struct Outcome {
  std::int16_t rc;
  std::string messages;
  float rate, multiplier, addend;
};

Outcome Calculate(const Script& script, std::uint8_t code = kCode, float rateBefore = kRateBefore) {
  g_script = script;
  std::array<std::uint8_t, kItemRecordSize> item;
  item.fill(0xA5);
  item[kItemClass] = kClassElectronic;
  item[kItemFamily] = code;
  bytes::put_i16(item.data(), kItemChildren, code == kFamilyHybridSubstrate ? 4 : 0);
  bytes::put_f32(item.data(), kItemFailureRate, rateBefore);
  const auto before = item;
  char msg[256];
  std::memset(msg, '#', sizeof msg);
  msg[0] = '\0';  // the host's empty message buffer
  const std::int16_t rc = CALC_ITEM(msg, item.data());
  const std::size_t n = std::strlen(msg);
  EXPECT_EQ(msg[n + 1], '#');  // nothing past the messages
  // Only the failure rate, the children's factors and the factor block may change.
  for (std::size_t i = 0; i < kItemRecordSize; ++i) {
    const bool written = (i >= kItemFailureRate && i < kItemAddend + 4) || (i >= kItemEntered && i < kItemEntered + 24);
    if (!written) {
      EXPECT_EQ(item[i], before[i]) << "byte " << i;
    }
  }
  return {rc, msg, bytes::get_f32(item.data(), kItemFailureRate), bytes::get_f32(item.data(), kItemMultiplier),
          bytes::get_f32(item.data(), kItemAddend)};
}

Script Computed(float rate) {
  Script s;
  s.factors = {rate, 0.5f, 2.0f, 0.25f};
  s.lambdaSmt = 0.125;
  s.rate = rate;
  return s;
}

TEST(CalcGuard, ComputedResultsThatHoldPassUnchanged) {
  struct Case {
    const char* name;
    Script script;
  };
  Script zero = Computed(0.0f);
  Script minusZero = Computed(-0.0f);
  Script warning = Computed(1.0f);
  warning.rc = RC_REFUSED;
  warning.message = " Warning\n";
  Script hiddenNaN = Computed(1.0f);
  hiddenNaN.factors[0] = kNaN;  // +0 and +12 are no column of the view
  hiddenNaN.factors[3] = kInf;
  Script doubleLowHalf = Computed(1.0f);
  doubleLowHalf.lambdaSmt = DoubleWithNaNLowHalf();
  Script notApplicable = Computed(1.0f);
  notApplicable.factors[1] = 3.4028234663852886e38f;  // FLT_MAX: finite, shown "---"
  const Case cases[] = {
      {"a rate of 0", zero},
      {"a rate of -0.0 is not negative", minusZero},
      {"the smallest rate above 0", Computed(FLT_TRUE_MIN)},
      {"the largest finite rate", Computed(FLT_MAX)},
      {"a warning with a result 2", warning},
      {"non-finite floats the view does not show", hiddenNaN},
      {"a shown double whose low half looks like a NaN float", doubleLowHalf},
      {"the not-applicable marker as a shown factor", notApplicable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = Calculate(c.script);
    EXPECT_EQ(o.rc, c.script.rc);
    EXPECT_EQ(o.messages, c.script.message);
    EXPECT_EQ(std::memcmp(&o.rate, &c.script.rate, sizeof o.rate), 0);
  }
}

TEST(CalcGuard, WrongRatesAndFactorsBecomeARefusal) {
  struct Case {
    const char* name;
    Script script;
  };
  auto with = [](float rate, std::size_t factor, float value) {
    Script s = Computed(rate);
    if (factor < 4) {
      s.factors[factor] = value;
    }
    return s;
  };
  Script warningInf = with(1.0f, 1, kInf);
  warningInf.rc = RC_REFUSED;
  warningInf.message = " Warning\n";
  Script nanDouble = Computed(1.0f);
  nanDouble.lambdaSmt = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"a NaN rate", with(kNaN, 9, 0.0f)},
      {"an infinite rate", with(kInf, 9, 0.0f)},
      {"a negative rate", with(-0.5f, 9, 0.0f)},
      {"the negative rate nearest 0", with(-FLT_TRUE_MIN, 9, 0.0f)},
      {"a NaN rate with its sign bit set", with(std::copysign(kNaN, -1.0f), 9, 0.0f)},
      {"a negative infinite rate", with(-kInf, 9, 0.0f)},
      {"a NaN factor in column 2", with(1.0f, 2, kNaN)},
      {"an infinite factor in column 1", with(1.0f, 1, -kInf)},
      {"a NaN double in column 3", nanDouble},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = Calculate(c.script);
    EXPECT_EQ(o.rc, RC_MESSAGES);
    EXPECT_EQ(o.messages, " Failure rate out of range\n");
    EXPECT_EQ(o.rate, kRateBefore);  // the refusal writes no failure rate
  }
  SCOPED_TRACE("a warning, then an infinite factor");
  const Outcome o = Calculate(warningInf);
  EXPECT_EQ(o.rc, RC_MESSAGES);
  EXPECT_EQ(o.messages, " Warning\n Failure rate out of range\n");
  EXPECT_EQ(o.rate, kRateBefore);
}

TEST(CalcGuard, ARefusalAlwaysSaysWhy) {
  Script silent = Computed(kNaN);  // what a refusal leaves in the block does not matter
  silent.rc = RC_MESSAGES;
  silent.rate = kRateBefore;
  Outcome o = Calculate(silent);
  EXPECT_EQ(o.rc, RC_MESSAGES);
  EXPECT_EQ(o.messages, " Item not computed\n");

  Script said = silent;
  said.message = " Style not defined\n";
  o = Calculate(said);
  EXPECT_EQ(o.rc, RC_MESSAGES);
  EXPECT_EQ(o.messages, " Style not defined\n");
}

// A hybrid substrate has no failure rate of its own: the host's +68 stays whatever it holds, and
// what must hold is the multiplier and the addend for the children's sum.
TEST(CalcGuard, AHybridSubstrateAnswersForItsChildrensFactors) {
  Script multiplier = Computed(0.0f);
  multiplier.multiplier = 1.1f;
  Outcome o = Calculate(multiplier, kFamilyHybridSubstrate, -7.0f);
  EXPECT_EQ(o.rc, RC_DONE);
  EXPECT_EQ(o.messages, "");
  EXPECT_EQ(o.rate, -7.0f);
  EXPECT_EQ(o.multiplier, 1.1f);

  struct Case {
    const char* name;
    float multiplier, addend;
  };
  const Case cases[] = {
      {"a NaN multiplier", kNaN, 0.0f},
      {"a negative multiplier", -1.1f, 0.0f},
      {"an infinite addend", 1.1f, kInf},
      {"a negative addend", 1.1f, -0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script s = Computed(0.0f);
    s.multiplier = c.multiplier;
    s.addend = c.addend;
    o = Calculate(s, kFamilyHybridSubstrate, -7.0f);
    EXPECT_EQ(o.rc, RC_MESSAGES);
    EXPECT_EQ(o.messages, " Failure rate out of range\n");
    EXPECT_EQ(o.rate, -7.0f);
    EXPECT_EQ(o.multiplier, 1.0f);  // CALC_ITEM's presets again
    EXPECT_EQ(o.addend, 0.0f);
  }
}

}  // namespace
}  // namespace framework::testing
