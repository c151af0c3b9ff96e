// Records of the worked examples as the host hands them over (resolved block filled), for the
// module tests and the benchmark.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"

namespace zenpr20::samples {

using Record = std::array<std::uint8_t, framework::kItemRecordSize>;

inline Record Electronic(std::uint8_t family, std::uint8_t env, float temperature) {
  Record r{};
  r[framework::kItemClass] = framework::kClassElectronic;
  r[framework::kItemFamily] = family;
  r[framework::kItemEnvironment] = env;
  bytes::put_f32(r.data(), framework::kItemTemperature, temperature);
  return r;
}

// An RC resistor at 70 C, dT 0, PSR 0.5, Poper 0.25 W, GB, with the MIL curve (100 % to 70 C,
// 0 % at 130 C) as the user's; the entered block equals the resolved one.
inline Record ResistorRC(std::uint8_t quality) {
  Record r = Electronic(5, 1, 70.0f);
  std::uint8_t* b = r.data() + framework::kItemResolved;
  b[1] = 1;
  b[2] = quality;
  const float fields[] = {0.0f, 0.25f, FLT_MAX, 70.0f, 100.0f, 130.0f, 0.0f, 0.5f};  // dT .. PSR
  for (std::size_t i = 0; i < std::size(fields); ++i) bytes::put_f32(b, 4 + 4 * i, fields[i]);
  std::memcpy(r.data() + framework::kItemEntered, b, framework::kBlockSize);
  return r;
}

// A CMOS gate array, 250 gates, DIP with glass seal, 24 pins, Tj = 40 + 10, AIC, custom
// screening with screens 1 and 3B (80 points), 3 years.
inline Record IcDigitalGateArray() {
  Record r = Electronic(3, 12, 40.0f);
  std::uint8_t* b = r.data() + framework::kItemResolved;
  b[1] = 1;   // gate/logic array
  b[2] = 17;  // CMOS
  b[3] = 3;   // DIP with glass seal
  b[5] = 4;   // custom screening
  std::memset(b + 6, 1, 12);
  b[6] = b[8] = 2;
  bytes::put_u16(b, 20, 24);
  bytes::put_u32(b, 24, 250);
  bytes::put_f32(b, 28, 3.0f);
  bytes::put_f32(b, 52, 10.0f);
  return r;
}

}  // namespace zenpr20::samples
