// The kit of the three microcircuit families (1, 2, 3): where a block holds its quality,
// screens and years, the rate lambda = lambda_g x piL x piQ with its factor block, the result
// view they share, their common input cells, and the dialog controls and fields of the
// quality and the twelve screens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/count_dialog.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"

namespace zenpr19 {

// Factor block: lambda, lambda_g, piL, piQ.
constexpr std::size_t kMicrocircuitFactorBytes = 16;

// The fields of a family's block the rate reads.
struct MicrocircuitBlock {
  std::size_t quality;
  std::size_t screens;  // the first of twelve
  std::size_t years;
};

// Every microcircuit calculator's last steps, on the resolved block whose lists it has
// decremented and with the factor block cleared: lambda_g of `row` over `divisor`, piL, piQ
// and lambda. RC_DONE, or RC_MESSAGES with a message and no failure rate.
[[nodiscard]] std::int16_t MicrocircuitRate(std::uint8_t* item, std::span<const GenericRow> table, std::size_t row,
                                            float divisor, const char* rowLabel, const MicrocircuitBlock& block,
                                            char** msg);

// The technology list of IC memory and IC digital: 1..16 bipolar, 17..20 MOS.
constexpr std::uint8_t kBipolarTechnologies = 16;
constexpr std::size_t kTechnologies = 20;

// Columns the three input views share, and their cells from the entered block.
inline constexpr zenpr20::ColumnDesc kTechnologyColumn = {" Techn  ", 8};
inline constexpr zenpr20::ColumnDesc kQualityColumn = {"        Quality        ", 23};
inline constexpr zenpr20::ColumnDesc kYearsColumn = {" Learn  fact. ", 7};
void TechnologyCell(char* buffer, std::uint8_t choice);
void QualityCell(char* buffer, std::uint8_t choice);
void YearsCell(char* buffer, float years);

// The result view: lambda_g, piL, piQ.
inline constexpr zenpr20::ColumnDesc kMicrocircuitResultColumns[] = {{"    Lg    ", 10}, {" PI  l ", 7}, {" PI  q ", 7}};
inline constexpr std::int16_t kMicrocircuitResultOrder[] = {1, 2, 3};
void MicrocircuitResultCell(std::int16_t column, const std::uint8_t* item, char* buffer);

// The dialog's quality combo box and the screens, by screen 1, 2, 3B, 3C, 4..11.
constexpr int IDC_QUALITY = 1007;
constexpr int IDC_YEARS = 1026;
using zenpr20::kScreenIds;
static_assert(zenpr20::kScreenCount == kScreens);
inline constexpr const char* kScreenLabels[kScreens] = {" 1:", " 2:", "3B:", "3C:", " 4:", " 5:",
                                                        " 6:", " 7:", " 8:", " 9:", "10:", "11:"};
inline constexpr const char* kQualityItems[] = {"---", "S", "B", "B-1", "Custom Screening", "Commerc/Unknown Screen."};
using zenpr20::kScreenItems;

// The group box, the quality and the labelled screens, in tab order.
inline constexpr std::array<DialogItem, 2 + 2 * kScreens> kQualityControls = [] {
  std::array<DialogItem, 2 + 2 * kScreens> c{};
  c[0] = DlgText(-1, "Quality");
  c[1] = DlgCombo(IDC_QUALITY, kQualityItems);
  for (std::size_t i = 0; i < kScreens; ++i) {
    c[2 + 2 * i] = DlgText(-1, kScreenLabels[i]);
    c[3 + 2 * i] = DlgCombo(kScreenIds[i], kScreenItems);
  }
  return c;
}();

// The years edit and its label.
inline constexpr std::array<DialogItem, 2> kYearsControls = {{DlgText(-1, "Years in production:"), DlgEdit(IDC_YEARS)}};

// The dialog fields of the quality at `quality` (a library field) and the screens from
// `screens` on (not).
constexpr std::array<CountField, 1 + kScreens> QualityFields(std::uint8_t quality, std::uint8_t screens) {
  std::array<CountField, 1 + kScreens> f{};
  f[0] = {CountFieldKind::List, IDC_QUALITY, quality, true};
  for (std::size_t i = 0; i < kScreens; ++i)
    f[1 + i] = {CountFieldKind::List, kScreenIds[i], static_cast<std::uint8_t>(screens + i), false};
  return f;
}

}  // namespace zenpr19
