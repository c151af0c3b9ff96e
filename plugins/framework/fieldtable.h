// Field tables of the parameter blocks and the not-applicable ("---") and any ("***") markers,
// with the block operations every plug-in runs through a family's table.
#pragma once

#include <array>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <span>

namespace framework {

// One field of a 64-byte parameter block. The host reads these through GETSCRINFO, so the
// layout is the 16-bit system's: {type, length, offset}, 4 bytes.
struct FieldDesc {
  std::uint8_t type;     // type code, see FieldKindOf
  std::uint8_t length;   // text types 9, 10, 11, 23 only; 0 otherwise
  std::uint16_t offset;  // byte offset in the block
};
static_assert(sizeof(FieldDesc) == 4);

struct FieldTable {
  std::uint16_t count;
  const FieldDesc* fields;
};

// The type codes the plug-ins' own tables use.
constexpr std::uint8_t FT_BYTE = 2;
constexpr std::uint8_t FT_WORD = 4;
constexpr std::uint8_t FT_LONG = 5;
constexpr std::uint8_t FT_DWORD = 6;
constexpr std::uint8_t FT_FLOAT = 7;
constexpr std::uint8_t FT_LIST = 15;

// Reserved values of each storage type.
constexpr std::uint8_t kByteNotApplicable = 127;
constexpr std::uint8_t kByteAny = 117;
constexpr std::int16_t kShortNotApplicable = 0x7FFF;
constexpr std::int16_t kShortAny = 0x7FF5;
constexpr std::uint16_t kWordNotApplicable = 0xFFFF;
constexpr std::uint16_t kWordAny = 0xFFF5;
constexpr std::int32_t kLongNotApplicable = 0x7FFFFFFF;
constexpr std::int32_t kLongAny = 0x7FFFFFF5;
constexpr std::uint32_t kDwordNotApplicable = 0xFFFFFFFFu;
constexpr std::uint32_t kDwordAny = 0xFFFFFFF5u;
constexpr float kFloatNotApplicable = FLT_MAX;
constexpr float kFloatAny = 3.4028236e36f;
constexpr double kDoubleNotApplicable = static_cast<double>(FLT_MAX);
constexpr double kDoubleAny = 3.4028234663852885e36;
constexpr const char* kTextNotApplicable = "---";
constexpr const char* kTextAny = "***";
constexpr std::uint8_t kListNotChosen = 0;

enum class FieldKind { Ignored, Byte, Short, Word, Long, Dword, Float, Double, Text, List };

// How every block operation treats a type code; codes of one kind behave identically.
constexpr FieldKind FieldKindOf(std::uint8_t type) {
  switch (type) {
    case 1: case 2: case 19: return FieldKind::Byte;
    case 3: return FieldKind::Short;
    case 4: case 12: case 13: case 20: return FieldKind::Word;
    case 5: return FieldKind::Long;
    case 6: case 21: return FieldKind::Dword;
    case 7: return FieldKind::Float;
    case 8: return FieldKind::Double;
    case 9: case 10: case 11: case 17: case 18: case 23: return FieldKind::Text;
    case 14: case 15: case 16: case 22: case 24: return FieldKind::List;
    default: return FieldKind::Ignored;
  }
}

// Characters of a text field before its terminating NUL.
constexpr unsigned TextFieldLength(const FieldDesc& f) {
  return (f.type == 17 || f.type == 18) ? 8u : f.length;
}

// Short forms for the plug-ins' static tables: a descriptor of each fixed-width type at an
// offset, and the table of an array of descriptors.
namespace field_desc {
constexpr FieldDesc L(std::uint16_t off) { return {FT_LIST, 0, off}; }
constexpr FieldDesc B(std::uint16_t off) { return {FT_BYTE, 0, off}; }
constexpr FieldDesc W(std::uint16_t off) { return {FT_WORD, 0, off}; }
constexpr FieldDesc I(std::uint16_t off) { return {FT_LONG, 0, off}; }
constexpr FieldDesc D(std::uint16_t off) { return {FT_DWORD, 0, off}; }
constexpr FieldDesc F(std::uint16_t off) { return {FT_FLOAT, 0, off}; }
constexpr FieldTable Table(std::span<const FieldDesc> descs) {
  return {static_cast<std::uint16_t>(descs.size()), descs.data()};
}
}  // namespace field_desc

void SetFieldsNotApplicable(const FieldTable& table, std::uint8_t* block);
// The bytes SetFieldsNotApplicable writes into a parameter block, and the mask of those bytes,
// made once per table so that presetting a block for every item is a few word operations. A
// table reaching past a block has no image (`fits` false) and keeps the loop.
constexpr std::size_t kMarkerImageSize = 64;
struct MarkerImage {
  bool fits = false;
  std::array<std::uint8_t, kMarkerImageSize> bytes{}, mask{};
};
[[nodiscard]] MarkerImage NotApplicableImage(const FieldTable& table);
// SetFieldsNotApplicable(table, block), through the table's image where it has one.
void ApplyMarkerImage(const MarkerImage& image, const FieldTable& table, std::uint8_t* block);
void SetFieldsAny(const FieldTable& table, std::uint8_t* block);
// dest := entered, with defaults wherever entered is not applicable; ignored types untouched.
void MergeFieldDefaults(const FieldTable& table, const std::uint8_t* defaults,
                        const std::uint8_t* entered, std::uint8_t* dest);
// 1 when the record satisfies the global-change mask (list bytes of a mask are index + 1).
[[nodiscard]] std::int16_t MatchFieldsMask(const FieldTable& table, const std::uint8_t* mask,
                                           const std::uint8_t* record);
void ApplyFieldsMask(const FieldTable& table, const std::uint8_t* mask, std::uint8_t* record);

[[nodiscard]] std::int32_t NotApplicableValue(std::uint8_t type);
// Text of an integer field in `width` characters (dest holds width + 1); 1 when it overflowed.
std::int16_t FormatLongField(std::uint8_t type, std::int16_t width, std::int32_t value, char* dest);

}  // namespace framework
