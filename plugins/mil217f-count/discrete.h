// What the discrete semiconductor families 11 to 15 share: the quality combo box and its list,
// and the quality factors of the low-frequency and optoelectronic families.
#pragma once

#include <cstdint>

#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"

namespace zenpr19 {

constexpr int IDC_DISCRETE_QUALITY = 1007;
using zenpr20::kDiscreteQualityItems;

// MIL-HDBK-217F N2, Appendix A: piQ of low-frequency diodes and transistors and of
// optoelectronic devices by JANTXV, JANTX, JAN, LOWER, PLASTIC, tenths.
inline constexpr std::int16_t kDiscretePiQ[] = {7, 10, 24, 55, 80};
inline constexpr QualityRule kDiscreteQuality = {kDiscretePiQ, 0.1f, "Quality"};

}  // namespace zenpr19
