// A working copy of an ItemRecord for the family tests, with its blocks by name and a message
// buffer that shows where the message pointer stopped.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"

namespace zenpr20::testing {

struct Item {
  std::array<std::uint8_t, framework::kItemRecordSize> rec{};
  char text[512] = {};
  char* msg = text;

  explicit Item(std::uint8_t family, std::uint8_t fill = 0) {
    rec.fill(fill);
    rec[framework::kItemClass] = framework::kClassElectronic;
    rec[framework::kItemFamily] = family;
    rec[framework::kItemParentClass] = 0;
    rec[framework::kItemParentFamily] = 0;
    rec[framework::kItemParentFlag] = 0;
    bytes::put_i16(rec.data(), framework::kItemChildren, 0);
    Environment(1);
    Temperature(25.0f);
  }
  // A copy's message pointer stands in its own text, at the same place.
  Item(const Item& other) : rec(other.rec) { CopyText(other); }
  Item& operator=(const Item& other) {
    rec = other.rec;
    CopyText(other);
    return *this;
  }

  std::uint8_t* R() { return rec.data() + framework::kItemResolved; }
  std::uint8_t* E() { return rec.data() + framework::kItemEntered; }
  std::uint8_t* G() { return rec.data() + framework::kItemResults; }

  void Environment(std::uint8_t code) { rec[framework::kItemEnvironment] = code; }
  void Temperature(float t) { bytes::put_f32(rec.data(), framework::kItemTemperature, t); }
  void OnSubstrate() {
    rec[framework::kItemParentClass] = 1;
    rec[framework::kItemParentFamily] = framework::kFamilyHybridSubstrate;
    rec[framework::kItemParentFlag] = 1;
  }
  // The same value in the resolved and the entered block, as a fresh edit leaves them.
  void Both(std::size_t off, float v) {
    bytes::put_f32(R(), off, v);
    bytes::put_f32(E(), off, v);
  }
  void Choice(std::size_t off, std::uint8_t v) { R()[off] = E()[off] = v; }
  void BothU16(std::size_t off, std::uint16_t v) {
    bytes::put_u16(R(), off, v);
    bytes::put_u16(E(), off, v);
  }
  void BothU32(std::size_t off, std::uint32_t v) {
    bytes::put_u32(R(), off, v);
    bytes::put_u32(E(), off, v);
  }

  float F(std::size_t off) { return bytes::get_f32(E(), off); }
  float Rf(std::size_t off) { return bytes::get_f32(R(), off); }
  float Rate() { return bytes::get_f32(rec.data(), framework::kItemFailureRate); }
  void Rate(float v) { bytes::put_f32(rec.data(), framework::kItemFailureRate, v); }
  std::string Messages() const { return text; }
  // The message pointer stands on the terminating NUL of what was appended.
  bool PointerAtEnd() const { return msg == text + std::strlen(text); }
  // The factor block becomes the result block, as the host moves it after CALC_ITEM.
  void MoveFactorsToResults() { std::memcpy(G(), E(), framework::kBlockSize); }
  // EDIT_ITEM's record of this item: these bytes, then a description of the same class and
  // family whose other bytes are 0.
  std::array<std::uint8_t, framework::kEditRecordSize> EditRecord() const {
    std::array<std::uint8_t, framework::kEditRecordSize> out{};
    std::memcpy(out.data(), rec.data(), rec.size());
    out[framework::kDescClass] = rec[framework::kItemClass];
    out[framework::kDescFamily] = rec[framework::kItemFamily];
    return out;
  }

  void CopyText(const Item& other) {
    std::memcpy(text, other.text, sizeof text);
    msg = text + (other.msg - other.text);
  }

  std::string Cell(std::int16_t (*field)(std::uint8_t, std::int16_t, char*, std::uint8_t*), std::uint8_t mode,
                   std::int16_t column) {
    char buf[128];
    std::memset(buf, '#', sizeof buf);
    buf[sizeof buf - 1] = '\0';
    (void)field(mode, column, buf, rec.data());
    return buf;
  }
};

}  // namespace zenpr20::testing
