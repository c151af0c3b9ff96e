// One parts-list line through the import on a description and an item filled with one byte,
// with the host's environment and temperature set, and accessors for what came out.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20::testing {

constexpr std::int16_t kUnset = -7;  // what connType and pins hold before the call

struct Imported {
  std::array<std::uint8_t, framework::kItemDescriptionSize> desc{};
  std::array<std::uint8_t, framework::kItemRecordSize> item{};
  std::int16_t result = -1;
  std::int16_t connType = kUnset;
  std::int16_t pins = kUnset;

  // A text field of the description, read no further than its bytes.
  std::string Text(std::size_t offset, std::size_t len) const {
    const char* p = reinterpret_cast<const char*>(desc.data() + offset);
    return std::string(p, bytes::text_len(p, len + 1));
  }
  std::string GenericName() const { return Text(framework::kItemDescGenericName, framework::kItemDescGenericNameLen); }
  std::string PartName() const { return Text(framework::kItemDescPartName, framework::kItemDescKeyLen); }
  std::string MilitaryNumber() const { return Text(framework::kItemDescMilitaryNumber, framework::kItemDescKeyLen); }
  std::string RefDes() const { return Text(framework::kItemDescRefDes, framework::kItemDescRefDesLen); }
  std::string Description() const { return Text(framework::kItemDescDescription, framework::kItemDescDescriptionLen); }
  std::uint8_t Family() const { return desc[framework::kItemDescFamily]; }
  std::uint8_t Class() const { return desc[framework::kItemDescClass]; }
  std::uint16_t Quantity() const { return bytes::get_u16(desc.data(), framework::kItemDescQuantity); }
  std::uint8_t Environment() const { return desc[framework::kItemDescEnvironment]; }
  float Rise() const { return bytes::get_f32(desc.data(), framework::kItemDescRise); }

  const std::uint8_t* E() const { return item.data() + framework::kItemEntered; }
  std::uint8_t Byte(std::size_t off) const { return E()[off]; }
  float Real(std::size_t off) const { return bytes::get_f32(E(), off); }
  std::uint16_t Word(std::size_t off) const { return bytes::get_u16(E(), off); }
  std::uint32_t Long(std::size_t off) const { return bytes::get_u32(E(), off); }
};

// The host's part: environment (byte 262) and temperature (+268) set, the rest `fill`.
inline Imported Import(const std::string& line, std::uint8_t fill = 0, std::uint8_t env = 1, float temp = 25.0f) {
  Imported r;
  r.desc.fill(fill);
  r.item.fill(fill);
  r.desc[framework::kItemDescDefaultEnvironment] = env;
  bytes::put_f32(r.desc.data(), framework::kItemDescDefaultTemperature, temp);
  // The line in a buffer of exactly its size, so that a read past its NUL shows under ASan.
  std::vector<char> text(line.begin(), line.end());
  text.push_back('\0');
  r.result = ImportItemComp(r.desc.data(), r.item.data(), text.data(), &r.connType, &r.pins);
  return r;
}

// The rise a host at 25 C gets from a temperature t.
constexpr float RiseAt25(float t) { return t - 25.0f; }

}  // namespace zenpr20::testing
