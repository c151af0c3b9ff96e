// Circuit breakers (family 23) by MIL-HDBK-217E Notice 1: lambda_p = lambda_b x piE x piQ x piC
// x piU with lambda_b by operating principle. The dialog, the check and the view cells are
// ZENPR20's, on this plug-in's template; the input titles of its first three columns are one
// line each here.
// The block and factor offsets are those of ZENPR20's family.
#pragma once

#include <cstdint>

#include "plugins/framework/family.h"

namespace zenpr06 {

extern const framework::FamilyWorkers kCircuitBreakerWorkers;

std::int16_t CalcItemCircuitBreaker(std::uint8_t* item, char** msg);

}  // namespace zenpr06
