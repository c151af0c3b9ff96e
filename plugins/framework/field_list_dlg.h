// The edit dialog of a family described by its fields: each field names its control, its bytes
// in the parameter block, how it is exchanged, whether the parts library supplies it and
// whether it is the Type combo box. Load, store, exchange, enabling and collecting are written
// once here, in the order the family lists its fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "plugins/framework/edit_item_dlg.h"

namespace framework {

// How a field meets its control (the exchange functions of exchange.h).
enum class FieldExchange : std::uint8_t {
  List,   // combo box by index, block byte (DDX_CBIndexByte)
  Byte,   // edit, byte (DDX_TextByte)
  UInt,   // edit, unsigned 16-bit (DDX_TextUInt)
  ULong,  // edit, unsigned 32-bit (DDX_TextULong)
  Long,   // edit, signed 32-bit (DDX_TextLong)
  Float,  // edit, float (DDX_TextFloat)
};

// Field flags.
constexpr std::uint8_t kOperating = 0;   // an operating value: a library part leaves it
constexpr std::uint8_t kLibrary = 1;     // a part characteristic the parts library supplies
constexpr std::uint8_t kTypeCombo = 2;   // the Type combo box (IDC_TYPE)

struct DialogField {
  FieldExchange exchange;
  int id;
  std::uint16_t offset;  // in the parameter block
  std::uint8_t flags;
  // The dialog's member, of the exchange's width; none: the bytes at `offset` of the dialog's
  // block image.
  void* member = nullptr;
  // The range check after the exchange (DDV_MinMax... of the exchange's type), where `ranged`.
  bool ranged = false;
  double min = 0.0;
  double max = 0.0;

  constexpr DialogField Range(double lo, double hi) const {
    DialogField f = *this;
    f.ranged = true;
    f.min = lo;
    f.max = hi;
    return f;
  }
};

// Fields on members.
inline DialogField ListField(int id, std::size_t offset, std::uint8_t& member, std::uint8_t flags) {
  return {FieldExchange::List, id, static_cast<std::uint16_t>(offset), flags, &member};
}
inline DialogField TypeField(std::size_t offset, std::uint8_t& member, std::uint8_t flags) {
  return ListField(IDC_TYPE, offset, member, static_cast<std::uint8_t>(flags | kTypeCombo));
}
inline DialogField ByteField(int id, std::size_t offset, std::uint8_t& member, std::uint8_t flags) {
  return {FieldExchange::Byte, id, static_cast<std::uint16_t>(offset), flags, &member};
}
inline DialogField UIntField(int id, std::size_t offset, std::uint16_t& member, std::uint8_t flags) {
  return {FieldExchange::UInt, id, static_cast<std::uint16_t>(offset), flags, &member};
}
inline DialogField ULongField(int id, std::size_t offset, std::uint32_t& member, std::uint8_t flags) {
  return {FieldExchange::ULong, id, static_cast<std::uint16_t>(offset), flags, &member};
}
inline DialogField LongField(int id, std::size_t offset, std::int32_t& member, std::uint8_t flags) {
  return {FieldExchange::Long, id, static_cast<std::uint16_t>(offset), flags, &member};
}
inline DialogField FloatField(int id, std::size_t offset, float& member, std::uint8_t flags) {
  return {FieldExchange::Float, id, static_cast<std::uint16_t>(offset), flags, &member};
}

// Fields on the dialog's block image.
constexpr DialogField ImageField(FieldExchange exchange, int id, std::size_t offset, std::uint8_t flags) {
  return {exchange, id, static_cast<std::uint16_t>(offset), flags};
}

class CFieldListDlg : public CEditItemDlg {
 public:
  CFieldListDlg(UINT templateId, CWnd* parentWindow) : CEditItemDlg(templateId, parentWindow) {}

  // With libraryOnly, only the library fields.
  void LoadParams(const std::uint8_t* block, std::int16_t libraryOnly) override;
  void LoadParamsAndUpdate(const std::uint8_t* block, std::int16_t libraryOnly) override;
  // Every field back to its bytes; the block's other bytes stay.
  void StoreParams(std::uint8_t* block) override;
  // Every field but the Type combo box, in the enabling order.
  void EnableParameterControls(BOOL enable) override;
  void EnableTypeCombo(BOOL enable) override;
  // A Type where the family has its combo box; never a SubType.
  std::int16_t CollectParams(std::uint8_t* block, std::int16_t* typeRequired, std::int16_t* subTypeRequired) override;

 protected:
  // The family's fields in exchange order, after those bound before.
  void Bind(std::initializer_list<DialogField> fields);
  void Bind(std::span<const DialogField> fields);
  // Where the family enables its controls in an order of its own.
  void EnableInOrder(std::span<const int> ids) { m_enableOrder = ids; }
  // The 64 bytes that fields without a member live in.
  void UseBlockImage(std::uint8_t* image) { m_image = image; }

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelchangeType();
  DECLARE_MESSAGE_MAP()

 private:
  static constexpr std::size_t kMaxFields = 40;

  std::span<const DialogField> Fields() const { return {m_fields.data(), m_count}; }
  const DialogField* TypeCombo() const;
  std::uint8_t* Storage(const DialogField& f) const;
  void Exchange(CDataExchange* pDX, const DialogField& f);

  std::array<DialogField, kMaxFields> m_fields{};
  std::size_t m_count = 0;
  std::span<const int> m_enableOrder;
  std::uint8_t* m_image = nullptr;
};

}  // namespace framework
