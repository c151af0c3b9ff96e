// Little-endian byte images: the records of the 16-bit system are read and written through
// these accessors at named offsets, never by casting a caller's pointer to a struct.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "records are little-endian images");

namespace bytes {

inline std::uint8_t get_u8(const std::uint8_t* rec, std::size_t off) { return rec[off]; }
inline std::int8_t get_i8(const std::uint8_t* rec, std::size_t off) { return static_cast<std::int8_t>(rec[off]); }

template <typename T>
inline T get(const std::uint8_t* rec, std::size_t off) {
  T v;
  std::memcpy(&v, rec + off, sizeof v);
  return v;
}

template <typename T>
inline void put(std::uint8_t* rec, std::size_t off, T v) {
  std::memcpy(rec + off, &v, sizeof v);
}

inline std::uint16_t get_u16(const std::uint8_t* rec, std::size_t off) { return get<std::uint16_t>(rec, off); }
inline std::int16_t get_i16(const std::uint8_t* rec, std::size_t off) { return get<std::int16_t>(rec, off); }
inline std::uint32_t get_u32(const std::uint8_t* rec, std::size_t off) { return get<std::uint32_t>(rec, off); }
inline std::int32_t get_i32(const std::uint8_t* rec, std::size_t off) { return get<std::int32_t>(rec, off); }
inline float get_f32(const std::uint8_t* rec, std::size_t off) { return get<float>(rec, off); }
inline double get_f64(const std::uint8_t* rec, std::size_t off) { return get<double>(rec, off); }

inline void put_u8(std::uint8_t* rec, std::size_t off, std::uint8_t v) { rec[off] = v; }
inline void put_u16(std::uint8_t* rec, std::size_t off, std::uint16_t v) { put(rec, off, v); }
inline void put_i16(std::uint8_t* rec, std::size_t off, std::int16_t v) { put(rec, off, v); }
inline void put_u32(std::uint8_t* rec, std::size_t off, std::uint32_t v) { put(rec, off, v); }
inline void put_i32(std::uint8_t* rec, std::size_t off, std::int32_t v) { put(rec, off, v); }
inline void put_f32(std::uint8_t* rec, std::size_t off, float v) { put(rec, off, v); }
inline void put_f64(std::uint8_t* rec, std::size_t off, double v) { put(rec, off, v); }

// Copies at most `len` characters of `src` into a text field of `len` characters, fills the rest
// with NUL and terminates it at dest[len]: the field takes len + 1 bytes.
inline void put_text(char* dest, std::size_t len, const char* src) {
  std::size_t n = 0;
  for (; n < len && src[n] != '\0'; ++n) dest[n] = src[n];
  for (; n < len; ++n) dest[n] = '\0';
  dest[len] = '\0';
}

// Length of a text held in a fixed field of `cap` bytes, which may lack its NUL.
inline std::size_t text_len(const char* field, std::size_t cap) {
  std::size_t n = 0;
  while (n < cap && field[n] != '\0') ++n;
  return n;
}

}  // namespace bytes
