// What the discrete semiconductor families 11 to 15 share: the style and quality combo boxes,
// their fields and the quality's input cell, and the quality factors of the low-frequency and
// optoelectronic families.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/count_dialog.h"
#include "plugins/mil217f-stress/dialog_controls.h"

namespace zenpr19 {

constexpr int IDC_DISCRETE_QUALITY = 1007;
using zenpr20::kDiscreteQualityItems;

// MIL-HDBK-217F N2, Appendix A: piQ of low-frequency diodes and transistors and of
// optoelectronic devices by JANTXV, JANTX, JAN, LOWER, PLASTIC, tenths.
inline constexpr std::int16_t kDiscretePiQ[] = {7, 10, 24, 55, 80};
inline constexpr QualityRule kDiscreteQuality = {kDiscretePiQ, 0.1f, "Quality"};

// The first controls of every discrete family's dialog: the style (the Type combo box, on
// `styles`) and the quality, each with its label.
constexpr std::array<DialogItem, 4> StyleAndQualityControls(std::span<const char* const> styles) {
  return {{DlgText(-1, " Style :"), DlgCombo(framework::IDC_TYPE, styles), DlgText(-1, "Quality:"),
           DlgCombo(IDC_DISCRETE_QUALITY, kDiscreteQualityItems)}};
}

// Their fields at the block offsets `style` and `quality`.
constexpr std::array<CountField, 2> StyleAndQualityFields(std::uint8_t style, std::uint8_t quality) {
  return {ListField(framework::IDC_TYPE, style), ListField(IDC_DISCRETE_QUALITY, quality)};
}

// The input view's cell of the quality at `offset`.
constexpr ListColumn DiscreteQualityCell(std::size_t offset, const char* format) {
  return {offset, format, ChoiceTexts(kDiscreteQualityItems)};
}

}  // namespace zenpr19
