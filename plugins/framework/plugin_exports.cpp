// The item, edit and column exports of a method plug-in, read from its identity.
#include "plugins/framework/plugin_exports.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/framework/method_app.h"

namespace framework {
namespace {

const PluginDispatch& Dispatch() { return *kPlugin.dispatch; }

std::int16_t ColumnCount(std::uint8_t code, std::uint8_t mode) {
  if (code >= kCountCodes) return 0;
  return mode == MODE_RESULTS ? (*Dispatch().resultColumns)[code] : (*Dispatch().inputColumns)[code];
}

std::int16_t TitleLineCount(std::uint8_t code) { return code >= kCountCodes ? 0 : (*Dispatch().titleLines)[code]; }

// CALC_ITEM's presets of the multiplier and the addend that the host applies to the children's
// sum; only the hybrid-substrate calculators change them.
void PresetChildrenFactors(std::uint8_t* item) {
  bytes::put_f32(item, kItemMultiplier, 1.0f);
  bytes::put_f32(item, kItemAddend, 0.0f);
}

bool ItemGuards(std::uint8_t* item, char** msg, const char* classMessage, const char* childrenMessage) {
  if (item[kItemClass] != kClassElectronic) {
    AppendMessage(msg, classMessage, item[kItemMethod]);
    return false;
  }
  const std::uint8_t code = item[kItemFamily];
  const bool mayHaveChildren = code == kFamilyRelay || code == kFamilyFilter || code == kFamilyHybridSubstrate;
  if (bytes::get_i16(item, kItemChildren) != 0 && !mayHaveChildren) {
    AppendMessage(msg, "%s", childrenMessage);
    return false;
  }
  return true;
}

// What FormatRealField makes of a value that is not finite: "---" for an infinity, "nan" for a
// NaN ("NAN" in the exponent form).
bool ShowsNonFinite(const char* cell) {
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  for (const char* p = cell; *p != '\0'; ++p) {
    if (std::strncmp(p, "---", 3) == 0) return true;
    if (lower(p[0]) == 'n' && lower(p[1]) == 'a' && lower(p[2]) == 'n') return true;
    if (lower(p[0]) == 'i' && lower(p[1]) == 'n' && lower(p[2]) == 'f') return true;
  }
  return false;
}

// Whether any of the 16 floats of a block is not finite (its exponent bits all ones), four
// floats at a time; CALC_ITEM asks it of every computed item, so it stays inline.
inline bool AnyNonFiniteFloat(const std::uint8_t* block) {
  using Lanes = std::uint32_t __attribute__((vector_size(16)));
  constexpr Lanes kExponent = {0x7F800000u, 0x7F800000u, 0x7F800000u, 0x7F800000u};
  static_assert(kBlockSize == 4 * sizeof(Lanes));
  auto exponentAllOnes = [block](std::size_t quarter) {
    Lanes w;
    std::memcpy(&w, block + quarter * sizeof w, sizeof w);
    return (w & kExponent) == kExponent;
  };
  const auto allOnes = exponentAllOnes(0) | exponentAllOnes(1) | exponentAllOnes(2) | exponentAllOnes(3);
  std::uint64_t halves[2];
  std::memcpy(halves, &allOnes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// Whether the result view, once the host has moved the factor block (+184) to the result block,
// shows a factor that is not finite. The framework knows no family's factor layout, so it asks
// the family's own view: a cell shows one when it reads as not finite and changes once every
// non-finite float of the block is made 0. The text matters: the low half of a shown double may
// look like a NaN float while the double is an ordinary number.
// Only asked once AnyNonFiniteFloat has found one; out of line, so the all-finite path through
// CALC_ITEM keeps no frame for its cell buffers.
__attribute__((noinline)) bool ShowsNonFiniteFactor(const FamilyWorkers& family, std::uint8_t code,
                                                    const std::uint8_t* item) {
  std::array<std::uint8_t, kItemRecordSize> shown;
  std::memcpy(shown.data(), item, kItemRecordSize);
  std::memcpy(shown.data() + kItemResults, item + kItemEntered, kBlockSize);
  std::array<std::uint8_t, kItemRecordSize> finite = shown;
  bool any = false;
  for (std::size_t off = kItemResults; off < kItemRecordSize; off += sizeof(float)) {
    if (std::isfinite(bytes::get_f32(finite.data(), off))) continue;
    bytes::put_f32(finite.data(), off, 0.0f);
    any = true;
  }
  if (!any) return false;
  constexpr std::size_t kCellSize = 256;  // every result cell is a few dozen characters
  for (std::int16_t column = 1; column <= ColumnCount(code, MODE_RESULTS); ++column) {
    char asShown[kCellSize] = {};
    char asFinite[kCellSize] = {};
    (void)family.field(MODE_RESULTS, column, asShown, shown.data());
    (void)family.field(MODE_RESULTS, column, asFinite, finite.data());
    asShown[kCellSize - 1] = asFinite[kCellSize - 1] = '\0';
    if (std::strcmp(asShown, asFinite) != 0 && ShowsNonFinite(asShown)) return true;
  }
  return false;
}

// A rate the host may take: finite and not negative. From the bits: the positive finite floats
// lie below +infinity's pattern, and -0 is the one negative pattern that is not below 0.
bool SoundRate(const std::uint8_t* item, std::size_t offset) {
  const std::uint32_t bits = bytes::get_u32(item, offset);
  return bits < 0x7F800000u || bits == 0x80000000u;
}

// What the host takes from a computed item: the failure rate +68, and the multiplier and addend
// for its children's sum (a hybrid substrate has no failure rate of its own, only those two).
bool SoundRates(const std::uint8_t* item) {
  const bool rate = item[kItemFamily] == kFamilyHybridSubstrate || SoundRate(item, kItemFailureRate);
  return rate && SoundRate(item, kItemMultiplier) && SoundRate(item, kItemAddend);
}

// No wrong result goes out as computed, whatever the family's worker did: a result 2 or 3 with a
// negative or non-finite rate, or with a factor the result view shows as not finite, becomes a
// refusal that leaves +68 as it was and the children's factors at their presets; and a refusal
// always says so.
std::int16_t SoundCalcResult(std::int16_t rc, const FamilyWorkers& family, std::uint8_t* item,
                             std::uint32_t rateBefore, const char* msgBefore, char** msg) {
  if (rc == RC_DONE || rc == RC_REFUSED) {
    // Almost every block is all finite: then no cell can show otherwise, and nothing is copied.
    if (SoundRates(item) &&
        (!AnyNonFiniteFloat(item + kItemEntered) || !ShowsNonFiniteFactor(family, item[kItemFamily], item)))
      return rc;
    bytes::put_u32(item, kItemFailureRate, rateBefore);
    PresetChildrenFactors(item);
    AppendMessage(msg, " Failure rate out of range\n");
    return RC_MESSAGES;
  }
  if (rc == RC_MESSAGES && *msg == msgBefore) AppendMessage(msg, " Item not computed\n");
  return rc;
}

}  // namespace

const FamilyWorkers* FindFamily(std::uint8_t code) {
  if (code < 1 || code > kFamilyCount) return nullptr;
  return (*Dispatch().families)[code];
}

const FamilyDialog* FindFamilyDialog(std::uint8_t code) {
  if (code < 1 || code > kFamilyCount) return nullptr;
  return &(*Dispatch().dialogs)[code - 1u];
}

std::int16_t CheckItem(char* msg, std::uint8_t* item) {
  char* p = msg;
  if (!ItemGuards(item, &p, " Non electronic item was sent to method %d\n", Dispatch().checkChildrenMessage))
    return RC_MESSAGES;
  const std::uint8_t code = item[kItemFamily];
  const FamilyWorkers* family = FindFamily(code);
  if (family != nullptr) return family->check(&p, item);
  // A family not built yet answers as the code without a model does.
  if (!Dispatch().checkNoModelIllegal && ((code >= 1 && code <= kFamilyCount) || code == kFamilyNoModel))
    AppendMessage(&p, " Check for this item not implemented!\n");
  else
    AppendMessage(&p, " Illegal item code %d\n", code);
  return RC_MESSAGES;
}

}  // namespace framework

using namespace framework;

PLUGIN_EXPORT std::int16_t CALC_ITEM(char* msg, std::uint8_t* item) noexcept {
  char* p = msg;
  if (!ItemGuards(item, &p, " Attempt to calculate non electronic item by method %d\n",
                  " Non hierarchic item has children\n"))
    return RC_MESSAGES;
  PresetChildrenFactors(item);
  const std::uint8_t code = item[kItemFamily];
  const FamilyWorkers* family = FindFamily(code);
  if (family == nullptr) {
    AppendMessage(&p, " Illegal item code %d\n", code);
    return RC_MESSAGES;
  }
  const std::uint32_t rateBefore = bytes::get_u32(item, kItemFailureRate);
  const char* const msgBefore = p;
  const std::int16_t rc = family->calc(item, &p);
  return SoundCalcResult(rc, *family, item, rateBefore, msgBefore, &p);
}

PLUGIN_EXPORT std::int16_t CHEK_ITEM(char* msg, std::uint8_t* item) noexcept { return CheckItem(msg, item); }

PLUGIN_EXPORT std::int16_t GETVIEWFIELDS(std::uint16_t kind, std::uint16_t code, std::uint16_t mode,
                                         std::int16_t* count, std::int16_t* columns) noexcept {
  if (LowByte(kind) != 1) return RC_OUT_OF_RANGE;
  const FamilyWorkers* family = FindFamily(LowByte(code));
  if (family == nullptr) return RC_OUT_OF_RANGE;
  return family->view_fields(LowByte(mode), count, columns);
}

PLUGIN_EXPORT std::int16_t GETFIELDSCOUNT(std::int16_t, std::uint16_t code, std::uint16_t mode,
                                          std::int16_t* count) noexcept {
  *count = ColumnCount(LowByte(code), LowByte(mode));
  return 0;
}

PLUGIN_EXPORT std::int16_t GETTITLELINESCOUNT(std::int16_t, std::uint16_t code, std::int16_t* lines) noexcept {
  *lines = TitleLineCount(LowByte(code));
  return 0;
}

PLUGIN_EXPORT std::int16_t GETFIELDLENGTH(std::int16_t, std::uint16_t code, std::int16_t column,
                                          std::uint16_t mode, std::int16_t* width) noexcept {
  const std::uint8_t c = LowByte(code);
  const std::uint8_t m = LowByte(mode);
  if (column < 1 || column > ColumnCount(c, m)) return RC_OUT_OF_RANGE;
  const FamilyWorkers* family = FindFamily(c);
  if (family == nullptr) return RC_OUT_OF_RANGE;
  return family->field_length(m, column, width);
}

PLUGIN_EXPORT std::int16_t GETFIELDTITLE(std::int16_t, std::uint16_t code, std::int16_t column,
                                         std::uint16_t mode, char* buffer, std::int16_t line) noexcept {
  const std::uint8_t c = LowByte(code);
  const std::uint8_t m = LowByte(mode);
  if (column < 1 || column > ColumnCount(c, m)) return RC_OUT_OF_RANGE;
  if (line < 1 || line > TitleLineCount(c)) return RC_OUT_OF_RANGE;
  const FamilyWorkers* family = FindFamily(c);
  if (family == nullptr) return RC_OUT_OF_RANGE;
  return family->field_title(m, buffer, line, column);
}

PLUGIN_EXPORT std::int16_t GETFIELD(std::int16_t, std::uint16_t code, std::int16_t column,
                                    std::uint16_t mode, char* buffer, std::uint8_t* item) noexcept {
  const std::uint8_t c = LowByte(code);
  const std::uint8_t m = LowByte(mode);
  if (column < 1 || column > ColumnCount(c, m)) return RC_OUT_OF_RANGE;
  if (m == MODE_BLOCK) std::memcpy(item + kItemEntered, item + kItemResolved, kBlockSize);
  const FamilyWorkers* family = FindFamily(c);
  if (family == nullptr) return Dispatch().fieldNoFamilyResult;
  return family->field(m, column, buffer, item);
}

PLUGIN_EXPORT void GETSCRINFO(std::uint16_t code, const FieldTable** out) noexcept {
  kPlugin.scr_info(LowByte(code), out);
}

PLUGIN_EXPORT std::int16_t EDIT_ITEM(std::uint16_t parent, std::uint16_t mode, std::int16_t bNew, const char* envFile,
                                     std::uint8_t* record) noexcept {
  if (Dispatch().editNoModelSilently && record[kDescClass] == kClassElectronic && record[kDescFamily] == kFamilyNoModel)
    return RC_REFUSED;
  return EditItem(FindFamilyDialog(record[kDescFamily]), parent, LowByte(mode), bNew, envFile, record);
}
