// The parts-count conventions, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/conventions.h"

#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"

namespace zenpr19 {

using framework::kItemEntered;

bool EnvironmentColumnOf(const std::uint8_t* item, int* column, char** msg) {
  *column = zenpr20::ItemEnvironmentColumn(item, msg);
  return *column >= 0;
}

// The row is unsigned and needs only an upper bound, while the column is signed and must be tested
// for negatives before the cast makes it a huge index.
const std::uint16_t* GenericEntry(std::span<const GenericRow> table, std::size_t row, int column) {
  if (row >= table.size() || column < 0 || column >= kEnvColumns) return nullptr;
  return &table[row][static_cast<std::size_t>(column)];
}

bool GenericRate(std::span<const GenericRow> table, std::size_t row, int column, float divisor, const char* rowLabel,
                 float* lambdaG, char** msg) {
  const std::uint16_t* entry = GenericEntry(table, row, column);
  // A refusal leaves `lambdaG` unwritten. An entry of 0 is no refusal here: it gives a rate of 0,
  // which RuleRate may turn down.
  if (entry == nullptr) {
    (void)zenpr20::RefuseNotDefined(msg, rowLabel);
    return false;
  }
  *lambdaG = static_cast<float>(*entry) / divisor;
  return true;
}

// Changes the list bytes in place and returns a pointer into the item, not a copy, so call it once
// per calculation: a second call would shift the choices again.
std::uint8_t* DecrementedLists(std::uint8_t* item, std::initializer_list<std::size_t> lists) {
  std::uint8_t* r = item + framework::kItemResolved;
  zenpr20::DecrementListBytes(r, std::span(lists.begin(), lists.size()));
  return r;
}

// The factors lie over the entered parameters, so this wipes the entered list bytes too.
// Calculators must therefore take their choices from the resolved block.
void ClearFactors(std::uint8_t* item, std::size_t bytes) { std::memset(item + kItemEntered, 0, bytes); }

void PutFactors(std::uint8_t* item, float lambda, float lambdaG, std::initializer_list<float> factors) {
  std::uint8_t* f = item + kItemEntered;
  bytes::put_f32(f, kFactorLambda, lambda);
  bytes::put_f32(f, kFactorLambdaG, lambdaG);
  // Further factors follow lambda_g as consecutive floats, at 8, then 12. A caller that passes
  // more of them must clear a longer block to match.
  std::size_t off = kFactorFirst;
  for (float v : factors) {
    bytes::put_f32(f, off, v);
    off += sizeof(float);
  }
  bytes::put_f32(item, framework::kItemFailureRate, lambda);
}

bool QualityFactor(std::span<const std::int16_t> table, std::uint8_t quality, float scale, const char* label,
                   float* piQ, char** msg) {
  // The choice is tested against the table's size before it serves as an index.
  if (!zenpr20::RequireChoice(quality, table.size(), label, msg)) return false;
  *piQ = static_cast<float>(table[quality]) * scale;
  return true;
}

namespace {

// lambda_g of the rule's row in the item's environment; with `unrated`, an entry of 0 refuses
// with that message.
bool RuleRate(const std::uint8_t* item, std::span<const GenericRow> table, const GenericRowRule& rule,
              const char* rowLabel, const char* unrated, float* lambdaG, char** msg) {
  int column = 0;
  // The order matters: `column` is fit for the divisor and the table only once the environment
  // code has been accepted.
  if (!EnvironmentColumnOf(item, &column, msg) ||
      !GenericRate(table, rule.row, column, RowDivisor(rule, column), rowLabel, lambdaG, msg))
    return false;
  // Comparing with exactly 0 is sound, since an entry of 0 over any power of ten gives exactly 0.
  if (unrated != nullptr && *lambdaG == 0.0f) {
    framework::AppendMessage(msg, "%s", unrated);
    return false;
  }
  return true;
}

}  // namespace

std::int16_t GenericQualityRate(std::uint8_t* item, std::span<const GenericRow> table, const GenericRowRule& rule,
                                const char* rowLabel, const QualityRule& piQ, std::uint8_t quality, char** msg,
                                const char* unrated) {
  ClearFactors(item, kQualityFactorBytes);
  float lambdaG = 0.0f, q = 0.0f;
  // Both lookups finish before anything is stored, so a refusal leaves the factors zero and +68 as
  // it was.
  if (!RuleRate(item, table, rule, rowLabel, unrated, &lambdaG, msg) ||
      !QualityFactor(piQ.table, quality, piQ.scale, piQ.label, &q, msg))
    return framework::RC_MESSAGES;
  // For a circuit breaker in GB of the other quality, 68 / 10^2 = 0.68 and 84 x 0.1 = 8.4, so
  // lambda is 5.712.
  PutFactors(item, lambdaG * q, lambdaG, {q});
  return framework::RC_DONE;
}

std::int16_t CheckQualityLevel(char** msg, bool established, std::uint8_t quality, std::size_t qualities,
                               const char* levelMessage, const char* milMessage) {
  // With 5 qualities, the 1-based choices 4 and 5 pass as the two closing entries.
  const bool milOrLower = quality + 1u == qualities || quality == qualities;
  return zenpr20::CheckStyleQuality(established, milOrLower, levelMessage, milMessage, msg);
}

void ListOrRealCell(std::span<const ListColumn> input, std::span<const zenpr20::RealColumn> results,
                    std::uint8_t mode, std::int16_t column, const std::uint8_t* item, char* buffer) {
  if (mode == framework::MODE_RESULTS) {
    zenpr20::RealColumnCell(results, column, item + framework::kItemResults, buffer);
    return;
  }
  if (column < 1 || static_cast<std::size_t>(column) > input.size()) return;
  const ListColumn& c = input[static_cast<std::size_t>(column) - 1];
  // Shows the choice as entered, which holds only while no calculator has written its factors over
  // this block.
  zenpr20::ListCell(buffer, c.format, c.texts, item[kItemEntered + c.offset]);
}

bool LearningFactor(float years, float* piL, char** msg) {
  if (!zenpr20::RequireReal(years, "Years in production", msg)) return false;
  *piL = zenpr20::LearningFactor(years);
  return true;
}

std::int16_t GenericOnlyRate(std::uint8_t* item, std::span<const GenericRow> table, const GenericRowRule& rule,
                             const char* rowLabel, char** msg, const char* unrated) {
  ClearFactors(item, kRateFactorBytes);
  float lambdaG = 0.0f;
  if (!RuleRate(item, table, rule, rowLabel, unrated, &lambdaG, msg)) return framework::RC_MESSAGES;
  // With no further factors, only the 8 bytes cleared above are written, and lambda equals
  // lambda_g.
  PutFactors(item, lambdaG, lambdaG, {});
  return framework::RC_DONE;
}

}  // namespace zenpr19
