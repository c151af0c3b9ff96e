// The 217E conventions.
#include "plugins/mil217e-stress/conventions.h"

#include <cmath>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"

namespace zenpr06 {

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

double Pow2718(double x) { return std::pow(2.718, x); }

float CountOrNone(const std::uint8_t* block, std::size_t off) {
  const std::uint16_t n = bytes::get_u16(block, off);
  return n == framework::kWordNotApplicable || n == framework::kWordAny ? 0.0f : static_cast<float>(n);
}

bool RequireByteCount(std::uint8_t n, const char* label, char** msg) {
  if (n != framework::kByteNotApplicable && n != framework::kByteAny) return true;
  framework::AppendMessage(msg, " %s not defined\n", label);
  return false;
}

double MaxReal(double x, double y) { return y >= x ? y : x; }

}  // namespace zenpr06
