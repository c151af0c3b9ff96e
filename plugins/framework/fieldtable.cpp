// Block operations over field tables.
#include "plugins/framework/fieldtable.h"

#include <cstdio>
#include <charconv>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/bytes.h"
#include "plugins/framework/format.h"

namespace framework {
namespace {

using bytes::get;
using bytes::put;

// The length passed on excludes the terminating NUL, so a text field takes up one byte more than
// that, as NotApplicableImage counts it.
void PutText(std::uint8_t* block, const FieldDesc& f, const char* src) {
  bytes::put_text(reinterpret_cast<char*>(block + f.offset), TextFieldLength(f), src);
}

const char* TextAt(const std::uint8_t* block, const FieldDesc& f) {
  return reinterpret_cast<const char*>(block + f.offset);
}

// Writes one marker (not applicable or any) into a field of any kind.
void SetMarker(const FieldDesc& f, std::uint8_t* block, bool any) {
  switch (FieldKindOf(f.type)) {
    case FieldKind::Byte: block[f.offset] = any ? kByteAny : kByteNotApplicable; break;
    case FieldKind::Short: put(block, f.offset, any ? kShortAny : kShortNotApplicable); break;
    case FieldKind::Word: put(block, f.offset, any ? kWordAny : kWordNotApplicable); break;
    case FieldKind::Long: put(block, f.offset, any ? kLongAny : kLongNotApplicable); break;
    case FieldKind::Dword: put(block, f.offset, any ? kDwordAny : kDwordNotApplicable); break;
    case FieldKind::Float: put(block, f.offset, any ? kFloatAny : kFloatNotApplicable); break;
    case FieldKind::Double: put(block, f.offset, any ? kDoubleAny : kDoubleNotApplicable); break;
    case FieldKind::Text: PutText(block, f, any ? kTextAny : kTextNotApplicable); break;
    // A list has one marker for both cases: 0 is "not chosen" in a data block, and "any" in a
    // mask, whose list bytes hold index + 1.
    case FieldKind::List: block[f.offset] = kListNotChosen; break;
    case FieldKind::Ignored: break;
  }
}

// The caller supplies the marker because the storage type alone doesn't decide it: byte and list
// fields are both one unsigned byte, but are empty at 127 and at 0.
template <typename T>
void MergeInt(const FieldDesc& f, const std::uint8_t* d, const std::uint8_t* e, std::uint8_t* dest, T na) {
  const T ev = get<T>(e, f.offset);
  put(dest, f.offset, ev == na ? get<T>(d, f.offset) : ev);
}

// Unlike MergeInt this doesn't compare with the marker; IsDefinedReal decides whether the entered
// value counts, and widening to double lets one test serve both float and double.
template <typename T>
void MergeReal(const FieldDesc& f, const std::uint8_t* d, const std::uint8_t* e, std::uint8_t* dest) {
  const T ev = get<T>(e, f.offset);
  put(dest, f.offset, IsDefinedReal(static_cast<double>(ev)) ? ev : get<T>(d, f.offset));
}

// A mask field of a numeric kind takes part unless it holds the any marker.
template <typename T>
bool MaskActive(const FieldDesc& f, const std::uint8_t* mask, T any) {
  // A NaN in a real mask field is unequal to the marker and so counts as active; since it is also
  // unequal to every record value, such a mask matches no record.
  return !(get<T>(mask, f.offset) == any);
}

// Reals are compared exactly, without a tolerance.
template <typename T>
bool SameValue(const FieldDesc& f, const std::uint8_t* a, const std::uint8_t* b) {
  return get<T>(a, f.offset) == get<T>(b, f.offset);
}

// For a byte field, a mask of 117 (any) accepts every record, while a mask of 5 accepts only a
// record holding 5.
template <typename T>
bool MatchNumber(const FieldDesc& f, const std::uint8_t* mask, const std::uint8_t* rec, T any) {
  return !MaskActive(f, mask, any) || SameValue<T>(f, mask, rec);
}

template <typename T>
void ApplyNumber(const FieldDesc& f, const std::uint8_t* mask, std::uint8_t* rec, T any) {
  if (MaskActive(f, mask, any)) put(rec, f.offset, get<T>(mask, f.offset));
}

// Only the first three characters are compared, so a mask text that merely begins with "***" also
// counts as any.
bool TextIsAny(const std::uint8_t* mask, const FieldDesc& f) {
  return std::memcmp(TextAt(mask, f), kTextAny, 3) == 0;
}

}  // namespace

void SetFieldsNotApplicable(const FieldTable& table, std::uint8_t* block) {
  for (unsigned i = 0; i < table.count; ++i) SetMarker(table.fields[i], block, false);
}

// Works in two passes: the first checks that every field ends inside the image, the second runs
// the real marker loop on two scratch blocks, so the image can't drift from what SetMarker writes.
MarkerImage NotApplicableImage(const FieldTable& table) {
  MarkerImage image;
  for (unsigned i = 0; i < table.count; ++i) {
    const FieldDesc& f = table.fields[i];
    std::size_t size = 0;
    switch (FieldKindOf(f.type)) {
      case FieldKind::Byte: case FieldKind::List: size = 1; break;
      case FieldKind::Short: case FieldKind::Word: size = 2; break;
      case FieldKind::Long: case FieldKind::Dword: case FieldKind::Float: size = 4; break;
      case FieldKind::Double: size = 8; break;
      case FieldKind::Text: size = TextFieldLength(f) + 1u; break;
      case FieldKind::Ignored: break;
    }
    // The end may equal the limit: a 4-byte field at offset 60 ends at 64 and fits, one at 61
    // doesn't. The early return leaves `fits` false, which sends ApplyMarkerImage to the loop.
    if (f.offset + size > kMarkerImageSize) return image;
  }
  // A byte the markers write holds the same value over a block of 0x00 and one of 0xFF.
  std::array<std::uint8_t, kMarkerImageSize> zeros{}, ones;
  ones.fill(0xFF);
  SetFieldsNotApplicable(table, zeros.data());
  SetFieldsNotApplicable(table, ones.data());
  for (std::size_t k = 0; k < kMarkerImageSize; ++k) {
    // The mask is needed because a marker byte can itself be 0: a list field leaves 0x00 in both
    // blocks and gets mask 0xFF, whereas an untouched byte reads 0x00 and 0xFF and gets mask 0x00.
    image.mask[k] = zeros[k] == ones[k] ? 0xFF : 0x00;
    image.bytes[k] = zeros[k];
  }
  image.fits = true;
  return image;
}

// The image must come from the same table. With an image, all 64 bytes of the block are read and
// written back, so the block must be full size even if its fields end earlier.
void ApplyMarkerImage(const MarkerImage& image, const FieldTable& table, std::uint8_t* block) {
  if (!image.fits) return SetFieldsNotApplicable(table, block);
#if defined(__SSE2__)
  // Sixteen bytes a step: every import presets a block.
  constexpr std::size_t kStep = 16;
  static_assert(kMarkerImageSize % kStep == 0);
  // Unaligned loads, so neither the block nor the image arrays need 16-byte alignment.
  const auto load = [](const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
#pragma GCC unroll 4
  for (std::size_t k = 0; k < kMarkerImageSize; k += kStep) {
    const __m128i mask = load(image.mask.data() + k);
    // The intrinsic inverts its first operand, so the mask must come first: a block byte 0x12
    // stays 0x12 under mask 0x00 and drops to 0 under 0xFF, leaving room for the marker.
    const __m128i kept = _mm_andnot_si128(mask, load(block + k));
    const __m128i marked = _mm_and_si128(mask, load(image.bytes.data() + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(block + k), _mm_or_si128(kept, marked));
  }
#else
  // The same blend, eight bytes a step.
  for (std::size_t k = 0; k < kMarkerImageSize; k += 8) {
    const std::uint64_t bytes = get<std::uint64_t>(image.bytes.data(), k);
    const std::uint64_t mask = get<std::uint64_t>(image.mask.data(), k);
    put(block, k, (get<std::uint64_t>(block, k) & ~mask) | (bytes & mask));
  }
#endif
}

// In a mask preset this way, numeric and list fields accept every record in MatchFieldsMask and
// are left alone by ApplyFieldsMask.
void SetFieldsAny(const FieldTable& table, std::uint8_t* block) {
  for (unsigned i = 0; i < table.count; ++i) SetMarker(table.fields[i], block, true);
}

// Each field is decided on its own: an entered byte of 127 takes the default, while an entered 0
// is a real value and stays.
void MergeFieldDefaults(const FieldTable& table, const std::uint8_t* defaults,
                        const std::uint8_t* entered, std::uint8_t* dest) {
  for (unsigned i = 0; i < table.count; ++i) {
    const FieldDesc& f = table.fields[i];
    switch (FieldKindOf(f.type)) {
      case FieldKind::Byte: MergeInt<std::uint8_t>(f, defaults, entered, dest, kByteNotApplicable); break;
      case FieldKind::Short: MergeInt<std::int16_t>(f, defaults, entered, dest, kShortNotApplicable); break;
      case FieldKind::Word: MergeInt<std::uint16_t>(f, defaults, entered, dest, kWordNotApplicable); break;
      case FieldKind::Long: MergeInt<std::int32_t>(f, defaults, entered, dest, kLongNotApplicable); break;
      case FieldKind::Dword: MergeInt<std::uint32_t>(f, defaults, entered, dest, kDwordNotApplicable); break;
      case FieldKind::Float: MergeReal<float>(f, defaults, entered, dest); break;
      case FieldKind::Double: MergeReal<double>(f, defaults, entered, dest); break;
      case FieldKind::Text: {
        // The first three characters decide, so any entered text beginning with "---" gives way to
        // the default.
        const bool na = std::memcmp(TextAt(entered, f), kTextNotApplicable, 3) == 0;
        PutText(dest, f, TextAt(na ? defaults : entered, f));
        break;
      }
      case FieldKind::List: MergeInt<std::uint8_t>(f, defaults, entered, dest, kListNotChosen); break;
      case FieldKind::Ignored: break;
    }
  }
}

// All fields must agree, and the first mismatch ends the loop. Ignored fields never reject, and an
// empty table matches every record.
std::int16_t MatchFieldsMask(const FieldTable& table, const std::uint8_t* mask, const std::uint8_t* record) {
  for (unsigned i = 0; i < table.count; ++i) {
    const FieldDesc& f = table.fields[i];
    bool ok = true;
    switch (FieldKindOf(f.type)) {
      case FieldKind::Byte: ok = MatchNumber<std::uint8_t>(f, mask, record, kByteAny); break;
      case FieldKind::Short: ok = MatchNumber<std::int16_t>(f, mask, record, kShortAny); break;
      case FieldKind::Word: ok = MatchNumber<std::uint16_t>(f, mask, record, kWordAny); break;
      case FieldKind::Long: ok = MatchNumber<std::int32_t>(f, mask, record, kLongAny); break;
      case FieldKind::Dword: ok = MatchNumber<std::uint32_t>(f, mask, record, kDwordAny); break;
      case FieldKind::Float: ok = MatchNumber<float>(f, mask, record, kFloatAny); break;
      case FieldKind::Double: ok = MatchNumber<double>(f, mask, record, kDoubleAny); break;
      case FieldKind::Text:
        // This is equality up to the NUL or the field length, not a prefix test: mask "A" doesn't
        // match record "AB".
        ok = TextIsAny(mask, f) || std::strncmp(TextAt(record, f), TextAt(mask, f), TextFieldLength(f)) == 0;
        break;
      case FieldKind::List: {
        const unsigned m = mask[f.offset];
        // Mask 3 matches record index 2. The sum is unsigned int, so a record byte of 255 gives
        // 256 rather than wrapping to 0.
        ok = m == 0 || m == record[f.offset] + 1u;
        break;
      }
      case FieldKind::Ignored: break;
    }
    if (!ok) return 0;
  }
  return 1;
}

// Doesn't check that the record matches; it overwrites every field whose mask is active.
void ApplyFieldsMask(const FieldTable& table, const std::uint8_t* mask, std::uint8_t* record) {
  for (unsigned i = 0; i < table.count; ++i) {
    const FieldDesc& f = table.fields[i];
    switch (FieldKindOf(f.type)) {
      case FieldKind::Byte: ApplyNumber<std::uint8_t>(f, mask, record, kByteAny); break;
      case FieldKind::Short: ApplyNumber<std::int16_t>(f, mask, record, kShortAny); break;
      case FieldKind::Word: ApplyNumber<std::uint16_t>(f, mask, record, kWordAny); break;
      case FieldKind::Long: ApplyNumber<std::int32_t>(f, mask, record, kLongAny); break;
      case FieldKind::Dword: ApplyNumber<std::uint32_t>(f, mask, record, kDwordAny); break;
      case FieldKind::Float: ApplyNumber<float>(f, mask, record, kFloatAny); break;
      case FieldKind::Double: ApplyNumber<double>(f, mask, record, kDoubleAny); break;
      case FieldKind::Text:
        if (!TextIsAny(mask, f)) PutText(record, f, TextAt(mask, f));
        break;
      case FieldKind::List:
        // Undoes the index + 1 coding, so mask 3 stores 2. Without the test for 0, an "any" list
        // would store 255.
        if (mask[f.offset] != 0) record[f.offset] = static_cast<std::uint8_t>(mask[f.offset] - 1);
        break;
      case FieldKind::Ignored: break;
    }
  }
}

std::int32_t NotApplicableValue(std::uint8_t type) {
  switch (type) {
    case 1: case 2: return 127;
    case 3: return 32767;
    case 4: return 65535;
    case 5: return 0x7FFFFFFF;
    // As a signed value this is -1, so a type 6 field passed as -1 is taken as not applicable.
    case 6: return static_cast<std::int32_t>(0xFFFFFFFFu);
    default: return 0x7FFFFFFF;
  }
}

std::int16_t FormatLongField(std::uint8_t type, std::int16_t width, std::int32_t value, char* dest) {
  // The longest value, -2147483648, needs 11 characters and a NUL.
  char text[16];
  std::int16_t result = 0;
  if (value == NotApplicableValue(type)) {
    std::strcpy(text, kTextNotApplicable);
  } else {
    // What "%ld" prints, without printf: a view prints an integer cell per item.
    char* end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    // The sign counts: -1234 has five characters, so width 5 gives 0 and width 4 gives 1. The
    // "---" branch never reports overflow.
    if (end - text > width) result = 1;
  }
  // A negative width is taken as 0, since the cast alone would turn it into a huge length.
  bytes::put_text(dest, width < 0 ? 0 : static_cast<std::size_t>(width), text);
  return result;
}

}  // namespace framework
