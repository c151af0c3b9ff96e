// What every parts-count family shares: the environment column, the generic failure rate
// tables read through their divisors, the factor block, the quality-factor tables, the
// learning factor and the microcircuit quality factor with custom screening. Every index a
// calculator takes from a record goes through these, so none reads past its table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/semiconductor.h"

namespace zenpr19 {

// The 14 columns of the 217F tables (GB GF GM NS NU AIC AIF AUC AUF ARW SF MF ML CL) and the
// host's environment codes mapped onto them, as the part-stress plug-in has them.
using zenpr20::EnvColumn;
using enum zenpr20::EnvColumn;

// One row of a generic failure rate table, in the column order; lambda_g = entry / divisor.
// An entry of 0 marks a style not rated in that environment.
using GenericRow = std::array<std::uint16_t, kEnvColumns>;

// The divisors are powers of ten, 1 to 10^7 (exact in single precision).
constexpr float PowerOfTen(int n) {
  float d = 1.0f;
  for (int i = 0; i < n; ++i) d *= 10.0f;
  return d;
}

// The column of the item's environment code (+20); a code outside 1..27 appends
// " Illegal environment code %d\n" and gives false.
[[nodiscard]] bool EnvironmentColumnOf(const std::uint8_t* item, int* column, char** msg);

// The entry at `row` and `column`; nullptr when either is outside the table.
[[nodiscard]] const std::uint16_t* GenericEntry(std::span<const GenericRow> table, std::size_t row, int column);

// lambda_g = table[row][column] / divisor. A row outside the table refuses " %s not defined\n"
// with `rowLabel`, the dialog label of the list that chose it.
[[nodiscard]] bool GenericRate(std::span<const GenericRow> table, std::size_t row, int column, float divisor,
                               const char* rowLabel, float* lambdaG, char** msg);

// The resolved block of the working copy after its list bytes at `lists` went 0-based, as the
// calculators take them.
std::uint8_t* DecrementedLists(std::uint8_t* item, std::initializer_list<std::size_t> lists);

// The factor block at +184 of the working copy, as the result block shows it from +248:
// lambda (also the failure rate +68), lambda_g, then the family's factors (piQ; for the
// microcircuits piL and piQ).
constexpr std::size_t kFactorLambda = 0;
constexpr std::size_t kFactorLambdaG = 4;
constexpr std::size_t kFactorFirst = 8;
constexpr std::size_t kFactorSecond = 12;

// Zeros over the first `bytes` of the factor block.
void ClearFactors(std::uint8_t* item, std::size_t bytes);
// lambda into the block and +68, lambda_g, then `factors` from kFactorFirst on.
void PutFactors(std::uint8_t* item, float lambda, float lambdaG, std::initializer_list<float> factors);

// table[quality] x scale of a 0-based quality choice; an unknown one refuses " %s not defined\n".
[[nodiscard]] bool QualityFactor(std::span<const std::int16_t> table, std::uint8_t quality, float scale,
                                 const char* label, float* piQ, char** msg);

// piL from the years in production Y: 2.0 up to 0.1, 1.0 from 2.0, 0.01 exp(5.35 - 0.35 Y)
// between. A marker refuses " Years in production not defined\n".
[[nodiscard]] bool LearningFactor(float years, float* piL, char** msg);

// The row of a generic failure rate table a part takes, and its divisor: 10^power, but
// 10^exceptPower in the column `except` (mostly CL) where a row says so.
struct GenericRowRule {
  std::size_t row;
  std::uint8_t power;
  int except = -1;
  std::uint8_t exceptPower = 0;
};

constexpr float RowDivisor(const GenericRowRule& rule, int column) {
  return PowerOfTen(column == rule.except ? rule.exceptPower : rule.power);
}

// A quality factor: the table of a 0-based choice, its scale and the dialog label that names it
// in a refusal.
struct QualityRule {
  std::span<const std::int16_t> table;
  float scale;
  const char* label;
};

// lambda = lambda_g x piQ, the model of every family but the microcircuits, on the resolved
// block whose lists the calculator has decremented: clears the 12 factor bytes, then the
// environment column, lambda_g of the rule's row (`rowLabel` names the list that chose a row
// past the table), piQ of `quality`, and the factors lambda, lambda_g, piQ with +68. With
// `unrated`, an entry of 0 appends that message instead. RC_DONE, or RC_MESSAGES with a
// message and no failure rate.
constexpr std::size_t kQualityFactorBytes = 12;
[[nodiscard]] std::int16_t GenericQualityRate(std::uint8_t* item, std::span<const GenericRow> table,
                                              const GenericRowRule& rule, const char* rowLabel,
                                              const QualityRule& piQ, std::uint8_t quality, char** msg,
                                              const char* unrated = nullptr);

// The quality check of the passive families, whose quality lists end with "MIL" and "LOWER"
// (1-based `qualities` and `qualities` - 1): an established-reliability style must take a
// failure-rate level, else `levelMessage`; any other style one of those two, else
// `milMessage`. RC_DONE, or RC_MESSAGES with the message.
[[nodiscard]] std::int16_t CheckQualityLevel(char** msg, bool established, std::uint8_t quality,
                                             std::size_t qualities, const char* levelMessage,
                                             const char* milMessage);

// The result view's columns of lambda_g (most families' title) and piQ (all but the
// capacitors').
inline constexpr zenpr20::ColumnDesc kLambdaGColumn = {"    Lg    ", 10};
inline constexpr zenpr20::ColumnDesc kPiQColumn = {" PI  q ", 7};
inline constexpr zenpr20::RealColumn kPiQCell = {kFactorFirst, 5, 2, " %-5.5s "};

// A column of the input view that shows one list byte of the entered block through its format
// (1-based; 0 and choices past the texts show "---").
struct ListColumn {
  std::size_t offset;
  const char* format;
  std::span<const char* const> texts;
};

// The texts of a combo box's items after its "---". Printed through a format of their width or
// less, items padded with blanks show as the texts without them.
using zenpr20::ChoiceTexts;

// The cell of column 1..n: from the entered block by `input` outside the result view, from the
// result block by `results` in it; an unknown column writes nothing.
void ListOrRealCell(std::span<const ListColumn> input, std::span<const zenpr20::RealColumn> results,
                    std::uint8_t mode, std::int16_t column, const std::uint8_t* item, char* buffer);

// piQ of the microcircuits by quality S, B, B-1, custom screening, commercial (0-based), with
// the twelve screen bytes (0-based after the decrement: 0 = No, anything else counts) for
// custom screening; an unknown quality refuses " Quality not defined\n".
using zenpr20::MicrocircuitQuality;
using zenpr20::kScreens;

// lambda = lambda_g, the model of the families without a factor of their own: clears the 8
// factor bytes, then lambda_g of the rule's row in the item's environment (`rowLabel` and
// `unrated` as for GenericQualityRate), and the factors lambda, lambda_g with +68. RC_DONE, or
// RC_MESSAGES with a message and no failure rate.
constexpr std::size_t kRateFactorBytes = 8;
[[nodiscard]] std::int16_t GenericOnlyRate(std::uint8_t* item, std::span<const GenericRow> table,
                                           const GenericRowRule& rule, const char* rowLabel, char** msg,
                                           const char* unrated = nullptr);

// The quality list of the families that tell MIL-SPEC parts from the others, and the input
// view's column of it.
inline constexpr const char* kMilSpecItems[] = {"---", "MIL-SPEC", "Non-MIL"};
inline constexpr zenpr20::ColumnDesc kQualColumn = {"   Qual   ", 10};
inline constexpr const char* kQualFormat = " %-8.8s ";

// The input view's cell of that list at `offset`.
constexpr ListColumn MilSpecCell(std::size_t offset) { return {offset, kQualFormat, ChoiceTexts(kMilSpecItems)}; }

// The piQ choice of a decremented MIL-SPEC list: 0 for MIL-SPEC, 1 for all else, "---" too.
constexpr std::uint8_t MilSpecOrOther(std::uint8_t quality) { return quality == 0 ? 0 : 1; }

// The check's refusal of a style the parts-count method does not rate.
inline constexpr const char* kNotValidForThisMethod =
    " This type is not valid for this method. See 217F Notice2 Part Stress\n";

// The result view of most lambda_g x piQ families: lambda_g with 3 decimals, then piQ.
inline constexpr zenpr20::ColumnDesc kLambdaGPiQColumns[] = {kLambdaGColumn, kPiQColumn};
inline constexpr std::int16_t kLambdaGPiQOrder[] = {1, 2};
inline constexpr zenpr20::RealColumn kLambdaGPiQCells[] = {{kFactorLambdaG, 8, 3, " %-8.8s "}, kPiQCell};

// The view of the families whose one list is that quality: it, then lambda_g and piQ.
inline constexpr zenpr20::ColumnDesc kQualOnlyColumns[] = {kQualColumn};
inline constexpr std::int16_t kQualOnlyOrder[] = {1};
inline constexpr zenpr20::FamilyView kQualOnlyView = {kQualOnlyColumns, kLambdaGPiQColumns, kQualOnlyOrder,
                                                       kLambdaGPiQOrder};

// The workers k<Stem>Workers of a family: its calculator, check and cell worker by its stem,
// the column workers of `view` and its field table.
#define ZENPR19_WORKERS(Stem, view)                                                                                   \
  const framework::FamilyWorkers k##Stem##Workers = zenpr20::WorkersWithView<view>(                                   \
      CalcItem##Stem, CheckItem##Stem, GetField##Stem, FieldTableOf(framework::kFamily##Stem))

// The same for a family whose cells are all ListOrRealCell's, with its cell worker GetField<Stem>
// on `input` and `results`.
#define ZENPR19_LIST_OR_REAL_WORKERS(Stem, view, input, results)                                                      \
  std::int16_t GetField##Stem(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {             \
    ListOrRealCell(input, results, mode, column, item, buffer);                                                       \
    return 0;                                                                                                         \
  }                                                                                                                   \
  ZENPR19_WORKERS(Stem, view)

}  // namespace zenpr19
