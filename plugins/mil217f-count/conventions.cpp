// The parts-count conventions, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/conventions.h"

#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"

namespace zenpr19 {

using framework::kItemEntered;

bool EnvironmentColumnOf(const std::uint8_t* item, int* column, char** msg) {
  const std::uint8_t code = item[framework::kItemEnvironment];
  *column = zenpr20::EnvironmentColumn(code);
  if (*column >= 0) return true;
  framework::AppendMessage(msg, " Illegal environment code %d\n", code);
  return false;
}

const std::uint16_t* GenericEntry(std::span<const GenericRow> table, std::size_t row, int column) {
  if (row >= table.size() || column < 0 || column >= kEnvColumns) return nullptr;
  return &table[row][static_cast<std::size_t>(column)];
}

bool GenericRate(std::span<const GenericRow> table, std::size_t row, int column, float divisor, const char* rowLabel,
                 float* lambdaG, char** msg) {
  const std::uint16_t* entry = GenericEntry(table, row, column);
  if (entry == nullptr) {
    (void)zenpr20::RefuseNotDefined(msg, rowLabel);
    return false;
  }
  *lambdaG = static_cast<float>(*entry) / divisor;
  return true;
}

void ClearFactors(std::uint8_t* item, std::size_t bytes) { std::memset(item + kItemEntered, 0, bytes); }

void PutFactors(std::uint8_t* item, float lambda, float lambdaG, std::initializer_list<float> factors) {
  std::uint8_t* f = item + kItemEntered;
  bytes::put_f32(f, kFactorLambda, lambda);
  bytes::put_f32(f, kFactorLambdaG, lambdaG);
  std::size_t off = kFactorFirst;
  for (float v : factors) {
    bytes::put_f32(f, off, v);
    off += sizeof(float);
  }
  bytes::put_f32(item, framework::kItemFailureRate, lambda);
}

bool QualityFactor(std::span<const std::int16_t> table, std::uint8_t quality, float scale, const char* label,
                   float* piQ, char** msg) {
  if (!zenpr20::RequireChoice(quality, table.size(), label, msg)) return false;
  *piQ = static_cast<float>(table[quality]) * scale;
  return true;
}

bool LearningFactor(float years, float* piL, char** msg) {
  if (!zenpr20::RequireReal(years, "Years in production", msg)) return false;
  *piL = zenpr20::LearningFactor(years);
  return true;
}

}  // namespace zenpr19
