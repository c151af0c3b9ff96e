// A memo of a fixed number of slots in sets of two: a key's hash picks its set, and a new key
// takes the slot of its set used longer ago, so two keys that meet in a set do not take turns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace zenhost {

// The bytes' eight-byte words (the last one filled up with zeros) mixed by multiplication; the
// high bits, which pick a memo's set, take from every word.
inline std::uint64_t WordHash(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t hash = 0;
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
  }
  if (at < size) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + at, size - at);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
  }
  return hash;
}

template <typename Key, typename Value, std::size_t Slots = 256>
class TwoWayMemo {
  static_assert(Slots >= 2 && (Slots & (Slots - 1)) == 0, "a power of two");

 public:
  // The value held for `key` and true; or false and the slot `key` now holds, whose value is
  // what the slot held before (room a caller may keep).
  std::pair<Value*, bool> Find(std::uint64_t hash, const Key& key) {
    Entry* const set = &slots_[(hash >> 56) & (Slots - 2)];
    ++uses_;
    for (Entry* e = set; e != set + 2; ++e) {
      if (e->used && e->key == key) {
        e->lastUse = uses_;
        return {&e->value, true};
      }
    }
    Entry& e = set[0].lastUse <= set[1].lastUse ? set[0] : set[1];
    e.used = true;
    e.lastUse = uses_;
    e.key = key;
    return {&e.value, false};
  }

 private:
  struct Entry {
    bool used = false;
    std::uint64_t lastUse = 0;
    Key key{};
    Value value{};
  };
  std::vector<Entry> slots_ = std::vector<Entry>(Slots);
  std::uint64_t uses_ = 0;
};

}  // namespace zenhost
