// The 217E conventions.
#include "plugins/mil217e-stress/conventions.h"

#include <cmath>
#include <cstdio>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"

namespace zenpr06 {

// Codes 1..27 become 0..26. On failure *index keeps its old value, so the caller must test the
// result before using it.
bool EnvironmentIndex(const std::uint8_t* item, std::size_t* index, char** msg) {
  const std::uint8_t code = item[framework::kItemEnvironment];
  if (code < 1 || code > kEnvironments) {
    framework::AppendMessage(msg, " Illegal environment code %d\n", code);
    return false;
  }
  *index = code - 1u;
  return true;
}

std::int16_t RefuseText(char** msg, const char* text) {
  framework::AppendMessage(msg, "%s\n", text);
  return framework::RC_MESSAGES;
}

// An entered ratio is never replaced. Otherwise the quotient goes into the resolved block only,
// and the test against 1.0 runs on whatever ratio that block then holds.
std::int16_t CheckDerivedStressRatio(const zenpr20::StressRatioFields& fields, std::uint8_t* item, char** msg) {
  using bytes::get_f32;
  using framework::IsDefinedReal;
  std::uint8_t* r = item + framework::kItemResolved;
  const std::uint8_t* e = item + framework::kItemEntered;
  std::int16_t result = framework::RC_DONE;
  const auto both = [&](const std::uint8_t* block) {
    return zenpr20::HoldsReal(get_f32(block, fields.operating)) && zenpr20::HoldsReal(get_f32(block, fields.rated));
  };
  if (!IsDefinedReal(get_f32(e, fields.ratio))) {
    const std::uint8_t* from = nullptr;
    if (both(e)) from = e;
    else if (!IsDefinedReal(get_f32(r, fields.ratio)) && both(r)) from = r;
    // Stays null when neither block offers a usable pair; the resolved ratio is then left as it
    // was.
    if (from != nullptr) {
      const float rated = get_f32(from, fields.rated);
      if (rated == 0.0f) {
        framework::AppendMessage(msg, "%s", fields.ratedZero);
        result = framework::RC_MESSAGES;
      } else {
        // Operating 6 over rated 5 stores 1.2, which the test below then reports; exactly 1.0
        // passes.
        bytes::put_f32(r, fields.ratio, get_f32(from, fields.operating) / rated);
      }
    }
  }
  const float ratio = get_f32(r, fields.ratio);
  if (IsDefinedReal(ratio) && ratio > 1.0f) {
    framework::AppendMessage(msg, "%s", fields.aboveOne);
    result = framework::RC_MESSAGES;
  }
  return result;
}

void ValueUnitCell(char* buffer, const char* format, std::int16_t width, std::int16_t decimals, float value,
                   std::span<const char* const> units, std::uint8_t unit) {
  // Bounds the index: with four units, codes 0 and 5 both show "--".
  const bool known = unit >= 1 && unit <= units.size();
  zenpr20::RealTextCell(buffer, format, width, decimals, value, known ? units[unit - 1u] : "--");
}

// Filled while the program loads, with 10^n at n + 15: 10^-15 at 0 and 1 at 15. An initializer of
// another source file must not count on it being filled.
const std::array<double, 31> kDecadePowers = [] {
  std::array<double, 31> powers{};
  for (int n = -15; n <= 15; ++n) powers[static_cast<std::size_t>(n + 15)] = std::pow(10.0, n);
  return powers;
}();

// A marker and a true zero both give 0.0, so the caller cannot tell them apart.
float CountOrNone(const std::uint8_t* block, std::size_t off) {
  const std::uint16_t n = bytes::get_u16(block, off);
  return n == framework::kWordNotApplicable || n == framework::kWordAny ? 0.0f : static_cast<float>(n);
}

// Zero counts as given; only the two markers are refused.
bool RequireByteCount(std::uint8_t n, const char* label, char** msg) {
  if (n != framework::kByteNotApplicable && n != framework::kByteAny) return true;
  framework::AppendMessage(msg, " %s not defined\n", label);
  return false;
}

double MaxReal(double x, double y) { return y >= x ? y : x; }

}  // namespace zenpr06
