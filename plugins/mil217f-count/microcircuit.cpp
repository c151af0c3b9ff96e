// The microcircuits' shared steps, MIL-HDBK-217F N2 Appendix A (lambda = lambda_g piQ piL).
#include "plugins/mil217f-count/microcircuit.h"

#include <iterator>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"

namespace zenpr19 {
namespace {

// The input view's technology texts (the two dialogs' lists differ in blanks and case).
constexpr const char* kTechnologyTexts[] = {
    "TTL", "ASTTL", "DTL", "ECL", "CML", "ALSTTL", "HTTL", "FTTL", "F", "LTTL", "STTL", "BICMOS", "LSTTL", "IIL",
    "IIIL", "ISL", "NMOS", "PMOS", "CMOS", "MNOS"};
// The position carries meaning: choice 16, ISL, is the last bipolar one and choice 17, NMOS, the
// first MOS one. The count alone does not protect that order.
static_assert(std::size(kTechnologyTexts) == kTechnologies);

}  // namespace

std::int16_t MicrocircuitRate(std::uint8_t* item, std::span<const GenericRow> table, std::size_t row, float divisor,
                              const char* rowLabel, const MicrocircuitBlock& block, char** msg) {
  std::uint8_t* r = item + framework::kItemResolved;
  int column = 0;
  float lambdaG = 0.0f, piL = 0.0f, piQ = 0.0f;
  // The order matters: GenericRate needs the column found first. The chain stops at the first step
  // that fails, so later steps add no message and PutFactors is not reached.
  if (!EnvironmentColumnOf(item, &column, msg) || !GenericRate(table, row, column, divisor, rowLabel, &lambdaG, msg) ||
      !LearningFactor(bytes::get_f32(r, block.years), &piL, msg) ||
      !MicrocircuitQuality(r[block.quality], r + block.screens, &piQ, msg))
    return framework::RC_MESSAGES;
  // piL before piQ, as MicrocircuitResultCell reads them back as first and second factor.
  PutFactors(item, lambdaG * piL * piQ, lambdaG, {piL, piQ});
  return framework::RC_DONE;
}

// Six characters hold the longest texts, such as ALSTTL, and with two blanks fill the column's
// width of 8.
void TechnologyCell(char* buffer, std::uint8_t choice) {
  zenpr20::ListCell(buffer, " %-6.6s ", kTechnologyTexts, choice);
}

void QualityCell(char* buffer, std::uint8_t choice) {
  zenpr20::ListCell(buffer, " %-21.21s ", zenpr20::kMicrocircuitQualityTexts, choice);
}

void YearsCell(char* buffer, float years) { zenpr20::RealCell(buffer, " %-5.5s ", 5, 1, years); }

// Reads the results part of the item, not the resolved block MicrocircuitRate takes its inputs
// from. Columns 1, 2 and 3 are lambda_g, piL and piQ, matching kMicrocircuitResultColumns.
void MicrocircuitResultCell(std::int16_t column, const std::uint8_t* item, char* buffer) {
  static constexpr zenpr20::RealColumn kCells[] = {
      {kFactorLambdaG, 8, 4, " %-8.8s "}, {kFactorFirst, 5, 2, " %-5.5s "}, {kFactorSecond, 5, 2, " %-5.5s "}};
  zenpr20::RealColumnCell(kCells, column, item + framework::kItemResults, buffer);
}

}  // namespace zenpr19
