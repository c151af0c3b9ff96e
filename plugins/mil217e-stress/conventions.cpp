// The 217E conventions.
#include "plugins/mil217e-stress/conventions.h"

#include <cmath>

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

double MaxReal(double x, double y) { return y >= x ? y : x; }

}  // namespace zenpr06
