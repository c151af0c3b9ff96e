// The item, edit and column exports of ZENPR20: guards, column-count tables and the dispatch on
// the family code.
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/families.h"
#include "plugins/mil217f-stress/plugin.h"

namespace zenpr20 {
namespace {

using namespace framework;

// Answers the host's calls about one item or one view column by checking the arguments and passing
// the work to the family that the item's code selects. Codes and modes arrive as 16-bit values and
// are cut to their low byte before use. The calls for a column's width, title or text first test
// its number against the count tables, then look up the family, so a worker sees just the columns
// its table allows. Calculation and checking share one set of guards on the item's class and
// children and write their complaints into the caller's message buffer.
constexpr std::uint8_t kMethod = 20;
constexpr std::size_t kCodes = 34;

// Columns of the input view, of the result view, and title lines of every column, by family
// code 0..33 (entries 0 and 33 belong to no family).
constexpr std::array<std::int16_t, kCodes> kInputColumns = {
    0, 14, 11, 15, 9, 4, 4, 6, 5, 7, 7, 10, 9, 8, 13, 8, 6,
    11, 3, 9, 5, 6, 2, 4, 3, 0, 11, 1, 3, 2, 4, 2, 9, 0};
// The index is the family code itself. Code 25 shows why the two views are counted apart: it has 0
// input columns and 2 result columns, so column 1 is refused in the input view and accepted in the
// result view.
constexpr std::array<std::int16_t, kCodes> kResultColumns = {
    0, 8, 7, 12, 17, 6, 6, 7, 5, 7, 8, 8, 7, 6, 8, 4, 6,
    6, 4, 1, 5, 11, 3, 5, 5, 2, 7, 2, 4, 1, 3, 3, 4, 0};
constexpr std::array<std::int16_t, kCodes> kTitleLines = {
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 3,
    3, 2, 2, 2, 3, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2};

// Any mode other than MODE_RESULTS, MODE_BLOCK included, is counted as the input view.
std::int16_t ColumnCount(std::uint8_t code, std::uint8_t mode) {
  if (code >= kCodes) return 0;  // codes above 33 have no columns
  return mode == MODE_RESULTS ? kResultColumns[code] : kInputColumns[code];
}

// Code 33 still has 2 title lines although it has no columns, so a nonzero answer here does not
// mean that the code has a family.
std::int16_t TitleLineCount(std::uint8_t code) { return code >= kCodes ? 0 : kTitleLines[code]; }

// The class is tested before the family byte is read, because the code has a meaning here just for
// electronic items. classMessage is a format with one %d, filled with the item's method byte, so a
// caller's text must keep that placeholder.
bool ItemGuards(std::uint8_t* item, char** msg, const char* classMessage) {
  if (item[kItemClass] != kClassElectronic) {
    AppendMessage(msg, classMessage, item[kItemMethod]);
    return false;
  }
  const std::uint8_t code = item[kItemFamily];
  const bool mayHaveChildren = code == kFamilyRelay || code == kFamilyFilter || code == kFamilyHybridSubstrate;
  // A count of 0 passes for any code; a nonzero one passes for relays, filters and hybrid
  // substrates alone.
  if (bytes::get_i16(item, kItemChildren) != 0 && !mayHaveChildren) {
    AppendMessage(msg, " Non hierarchic item has children\n");
    return false;
  }
  return true;
}

}  // namespace

// p starts at the buffer's head and is passed on by address, so the guards and the family's check
// write through the same cursor.
std::int16_t CheckItem(char* msg, std::uint8_t* item) {
  char* p = msg;
  if (!ItemGuards(item, &p, " Non electronic item was sent to method %d\n")) return RC_MESSAGES;
  const std::uint8_t code = item[kItemFamily];
  const FamilyWorkers* family = FindFamily(code);
  if (family != nullptr) return family->check(&p, item);
  // A family not built yet answers as the code without a model does.
  if ((code >= 1 && code <= kFamilyCount) || code == kFamilyNoModel)
    AppendMessage(&p, " Check for this item not implemented!\n");
  else
    AppendMessage(&p, " Illegal item code %d\n", code);
  return RC_MESSAGES;
}

// A family whose table pointer is null is treated like an unknown code, so the caller should set
// *out beforehand to tell the cases apart.
void GetScrInfo(std::uint8_t code, const FieldTable** out) {
  const FamilyWorkers* family = FindFamily(code);
  if (family != nullptr && family->table != nullptr) *out = family->table;
}

}  // namespace zenpr20

using namespace framework;
using zenpr20::FindFamily;

PLUGIN_EXPORT std::int16_t CALC_ITEM(char* msg, std::uint8_t* item) noexcept {
  char* p = msg;
  if (!zenpr20::ItemGuards(item, &p, " Attempt to calculate non electronic item by method %d\n")) return RC_MESSAGES;
  // The neutral values, times 1 and plus 0, are stored before the family is looked up. They
  // therefore stand even when the code turns out to be illegal, but not when the guards refuse the
  // item.
  bytes::put_f32(item, kItemMultiplier, 1.0f);
  bytes::put_f32(item, kItemAddend, 0.0f);
  const std::uint8_t code = item[kItemFamily];
  const FamilyWorkers* family = FindFamily(code);
  // Unlike CheckItem, this gives a code without workers the same message whether it lies inside or
  // outside the range of families.
  if (family == nullptr) {
    AppendMessage(&p, " Illegal item code %d\n", code);
    return RC_MESSAGES;
  }
  return family->calc(item, &p);
}

PLUGIN_EXPORT std::int16_t CHEK_ITEM(char* msg, std::uint8_t* item) noexcept { return zenpr20::CheckItem(msg, item); }

PLUGIN_EXPORT std::int16_t GETVIEWFIELDS(std::uint16_t kind, std::uint16_t code, std::uint16_t mode,
                                         std::int16_t* count, std::int16_t* columns) noexcept {
  // Just the low byte counts, so kind 0x0101 is accepted as 1. On either refusal *count and
  // *columns are left unwritten.
  if (LowByte(kind) != 1) return RC_OUT_OF_RANGE;
  const FamilyWorkers* family = FindFamily(LowByte(code));
  if (family == nullptr) return RC_OUT_OF_RANGE;
  return family->view_fields(LowByte(mode), count, columns);
}

PLUGIN_EXPORT std::int16_t GETFIELDSCOUNT(std::int16_t, std::uint16_t code, std::uint16_t mode,
                                          std::int16_t* count) noexcept {
  *count = zenpr20::ColumnCount(LowByte(code), LowByte(mode));
  // An unknown code is no error here: the caller gets a count of 0 and success.
  return 0;
}

PLUGIN_EXPORT std::int16_t GETTITLELINESCOUNT(std::int16_t, std::uint16_t code, std::int16_t* lines) noexcept {
  *lines = zenpr20::TitleLineCount(LowByte(code));
  return 0;
}

PLUGIN_EXPORT std::int16_t GETFIELDLENGTH(std::int16_t, std::uint16_t code, std::int16_t column,
                                          std::uint16_t mode, std::int16_t* width) noexcept {
  const std::uint8_t c = LowByte(code);
  const std::uint8_t m = LowByte(mode);
  // Columns count from 1. Code 31 has 3 result columns, so 1 to 3 pass and 4 is refused; a code
  // above 33 has a count of 0 and fails here for any column.
  if (column < 1 || column > zenpr20::ColumnCount(c, m)) return RC_OUT_OF_RANGE;
  const FamilyWorkers* family = FindFamily(c);
  if (family == nullptr) return RC_OUT_OF_RANGE;
  return family->field_length(m, column, width);
}

PLUGIN_EXPORT std::int16_t GETFIELDTITLE(std::int16_t, std::uint16_t code, std::int16_t column,
                                         std::uint16_t mode, char* buffer, std::int16_t line) noexcept {
  const std::uint8_t c = LowByte(code);
  const std::uint8_t m = LowByte(mode);
  if (column < 1 || column > zenpr20::ColumnCount(c, m)) return RC_OUT_OF_RANGE;
  // Lines count from 1 as well, and their limit depends on the code alone, not on the mode.
  if (line < 1 || line > zenpr20::TitleLineCount(c)) return RC_OUT_OF_RANGE;
  const FamilyWorkers* family = FindFamily(c);
  if (family == nullptr) return RC_OUT_OF_RANGE;
  return family->field_title(m, buffer, line, column);
}

PLUGIN_EXPORT std::int16_t GETFIELD(std::int16_t, std::uint16_t code, std::int16_t column,
                                    std::uint16_t mode, char* buffer, std::uint8_t* item) noexcept {
  const std::uint8_t c = LowByte(code);
  const std::uint8_t m = LowByte(mode);
  if (column < 1 || column > zenpr20::ColumnCount(c, m)) return RC_OUT_OF_RANGE;
  // In block mode the resolved values replace the entered ones, so a worker that reads the entered
  // block shows the resolved values. This changes the caller's item for good, and it happens after
  // the column test, so a refused column leaves the item as it was.
  if (m == MODE_BLOCK) std::memcpy(item + kItemEntered, item + kItemResolved, kBlockSize);
  const FamilyWorkers* family = FindFamily(c);
  if (family == nullptr) return RC_OUT_OF_RANGE;
  return family->field(m, column, buffer, item);
}

PLUGIN_EXPORT void GETSCRINFO(std::uint16_t code, const FieldTable** out) noexcept { zenpr20::GetScrInfo(LowByte(code), out); }

PLUGIN_EXPORT std::int16_t EDIT_ITEM(std::uint16_t parent, std::uint16_t mode, std::int16_t bNew, const char* envFile,
                                     std::uint8_t* record) noexcept {
  // The code without a family is edited nowhere, and says nothing about it.
  if (record[kDescClass] == kClassElectronic && record[kDescFamily] == kFamilyNoModel) return RC_REFUSED;
  // The record is read through the kDesc offsets, not the kItem offsets of the other calls. A code
  // with no dialog is not filtered out here; EditItem receives whatever the lookup returned.
  return EditItem(zenpr20::FindFamilyDialog(record[kDescFamily]), parent, LowByte(mode), bNew, envFile, record);
}
