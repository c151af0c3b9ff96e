// The family parsers' tests: a line through ITEM_COMP_IMPORT against the whole entered block it
// must leave (the family's not-applicable image with the named fields written) and the rise,
// on buffers filled with 0x00 and with 0xFF; and an imported item on through CHEK_ITEM and
// CALC_ITEM as a host takes it (entered block resolved as it stands, the description's
// environment and temperature).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/tests/import_fixture.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

extern "C" std::int16_t CALC_ITEM(char* msg, std::uint8_t* item) noexcept;
extern "C" std::int16_t CHEK_ITEM(char* msg, std::uint8_t* item) noexcept;

namespace zenpr20::testing {
inline namespace import_parser_kit {

// One field the parser must have written.
struct Put {
  enum Kind { kByte, kWord, kLong, kReal } kind;
  std::size_t off;
  double value;
};
inline Put Byte(std::size_t off, std::uint8_t v) { return {Put::kByte, off, static_cast<double>(v)}; }
inline Put Word(std::size_t off, std::uint16_t v) { return {Put::kWord, off, static_cast<double>(v)}; }
inline Put Long(std::size_t off, std::uint32_t v) { return {Put::kLong, off, static_cast<double>(v)}; }
inline Put Real(std::size_t off, float v) { return {Put::kReal, off, static_cast<double>(v)}; }

struct ParserCase {
  const char* line;
  std::vector<Put> puts;
  std::optional<float> rise = std::nullopt;  // none: +264 not written
};

// The entered block as ITEM_COMP_IMPORT presets it, then the puts.
inline std::array<std::uint8_t, framework::kBlockSize> ExpectedBlock(std::uint8_t family, std::uint8_t fill,
                                                                     const std::vector<Put>& puts) {
  std::array<std::uint8_t, framework::kBlockSize> b;
  b.fill(fill);
  framework::SetFieldsNotApplicable(*framework::FindFamily(family)->table, b.data());
  for (const Put& p : puts) {
    switch (p.kind) {
      case Put::kByte: b[p.off] = static_cast<std::uint8_t>(p.value); break;
      case Put::kWord: bytes::put_u16(b.data(), p.off, static_cast<std::uint16_t>(p.value)); break;
      case Put::kLong: bytes::put_u32(b.data(), p.off, static_cast<std::uint32_t>(p.value)); break;
      case Put::kReal: bytes::put_f32(b.data(), p.off, static_cast<float>(p.value)); break;
    }
  }
  return b;
}

inline void ExpectParsed(std::uint8_t family, std::span<const ParserCase> cases) {
  for (const ParserCase& c : cases) {
    for (const std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
      SCOPED_TRACE(::testing::Message() << c.line << " on 0x" << std::hex << int{fill});
      const Imported r = Import(c.line, fill);
      ASSERT_EQ(r.result, 0);
      ASSERT_EQ(r.Family(), family);
      const auto want = ExpectedBlock(family, fill, c.puts);
      for (std::size_t i = 0; i < framework::kBlockSize; ++i)
        EXPECT_EQ(int{r.Byte(i)}, int{want[i]}) << "block byte " << i;
      if (c.rise) {
        EXPECT_FLOAT_EQ(r.Rise(), *c.rise);
      } else {
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r.desc[framework::kItemDescRise + i], fill) << "rise written";
      }
    }
  }
}

struct Computed {
  std::int16_t check = -1, calc = -1;
  float rate = 0.0f;
  std::string messages;
};

// The host at GB and 25 C; the item takes the line's environment and 25 C + the rise.
inline Computed ImportAndCompute(const std::string& line) {
  const Imported r = Import(line);
  Item it(r.Family());
  std::memcpy(it.E(), r.E(), framework::kBlockSize);
  std::memcpy(it.R(), r.E(), framework::kBlockSize);
  it.Environment(r.Environment() != 0 ? r.Environment() : 1);
  it.Temperature(25.0f + r.Rise());
  char msg[512] = {};
  Computed c;
  c.check = CHEK_ITEM(msg, it.rec.data());
  c.calc = CALC_ITEM(msg + std::strlen(msg), it.rec.data());
  c.rate = it.Rate();
  c.messages = msg;
  return c;
}

struct ComputeCase {
  const char* line;
  float rate;  // worked by hand
};

inline void ExpectComputes(std::span<const ComputeCase> cases) {
  for (const ComputeCase& c : cases) {
    SCOPED_TRACE(c.line);
    const Computed r = ImportAndCompute(c.line);
    EXPECT_EQ(r.check, framework::RC_DONE) << r.messages;
    EXPECT_EQ(r.calc, framework::RC_DONE) << r.messages;
    EXPECT_NEAR(r.rate, c.rate, c.rate * 1e-5f);
  }
}

}  // namespace import_parser_kit
}  // namespace zenpr20::testing
