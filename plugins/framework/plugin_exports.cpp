// The item, edit and column exports of a method plug-in, read from its identity.
#include "plugins/framework/plugin_exports.h"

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
  bytes::put_f32(item, kItemMultiplier, 1.0f);
  bytes::put_f32(item, kItemAddend, 0.0f);
  const std::uint8_t code = item[kItemFamily];
  const FamilyWorkers* family = FindFamily(code);
  if (family == nullptr) {
    AppendMessage(&p, " Illegal item code %d\n", code);
    return RC_MESSAGES;
  }
  return family->calc(item, &p);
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
