// The edit dialog described by its fields.
#include "plugins/framework/field_list_dlg.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "plugins/framework/exchange.h"

namespace framework {

namespace {

// Runs an edit dialog from a table of fields instead of hand-written exchange code. Bind appends
// the descriptions, LoadParams copies a parameter block into each field's storage, DoDataExchange
// moves storage to or from the controls, and StoreParams copies storage back into a block. Storage
// must therefore be refreshed by a saving UpdateData before StoreParams is called. The width given
// here sizes both block copies and must agree with the type Exchange uses for the same kind.
constexpr std::size_t Width(FieldExchange exchange) {
  switch (exchange) {
    case FieldExchange::List:
    case FieldExchange::Byte: return 1;
    case FieldExchange::UInt: return 2;
    case FieldExchange::ULong:
    case FieldExchange::Long:
    case FieldExchange::Float: return 4;
  }
  return 0;
}

// The value through a local of its type: a block image holds it unaligned.
template <typename T>
void ExchangeAs(CDataExchange* pDX, const DialogField& f, std::uint8_t* storage,
                void (*ddx)(CDataExchange*, int, T&), void (*ddv)(CDataExchange*, T, T, T)) {
  T v;
  std::memcpy(&v, storage, sizeof v);
  ddx(pDX, f.id, v);
  if (f.ranged) ddv(pDX, v, static_cast<T>(f.min), static_cast<T>(f.max));
  // When the text was refused, `v` still holds the value read above, so the storage does not
  // change.
  std::memcpy(storage, &v, sizeof v);
}

}  // namespace

// The handler is tied to IDC_TYPE while TypeCombo searches by flag, so the field flagged
// kTypeCombo must use that control id.
BEGIN_MESSAGE_MAP(CFieldListDlg, CEditItemDlg)
  ON_CBN_SELCHANGE(IDC_TYPE, OnSelchangeType)
END_MESSAGE_MAP()

void CFieldListDlg::Bind(std::initializer_list<DialogField> fields) {
  Bind(std::span<const DialogField>(fields.begin(), fields.size()));
}

void CFieldListDlg::Bind(std::span<const DialogField> fields) {
  // Bind adds to earlier calls, so the limit applies to the total of all of them.
  assert(m_count + fields.size() <= kMaxFields);
  std::copy(fields.begin(), fields.end(), m_fields.begin() + static_cast<std::ptrdiff_t>(m_count));
  m_count += fields.size();
}

const DialogField* CFieldListDlg::TypeCombo() const {
  for (const DialogField& f : Fields())
    if ((f.flags & kTypeCombo) != 0) return &f;
  return nullptr;
}

std::uint8_t* CFieldListDlg::Storage(const DialogField& f) const {
  // A field with its own member uses that; otherwise its place in the image is the same offset as
  // in the block, so the image must be set first and share the block's layout.
  if (f.member != nullptr) return static_cast<std::uint8_t*>(f.member);
  assert(m_image != nullptr);
  return m_image + f.offset;
}

void CFieldListDlg::LoadParams(const std::uint8_t* block, std::int16_t libraryOnly) {
  // With `libraryOnly` set, fields without the kLibrary flag keep their present values.
  for (const DialogField& f : Fields())
    if (libraryOnly == 0 || (f.flags & kLibrary) != 0) std::memcpy(Storage(f), block + f.offset, Width(f.exchange));
}

void CFieldListDlg::LoadParamsAndUpdate(const std::uint8_t* block, std::int16_t libraryOnly) {
  LoadParams(block, libraryOnly);
  UpdateData(FALSE);
}

void CFieldListDlg::StoreParams(std::uint8_t* block) {
  // Bytes of the block that no field covers are left as they were.
  for (const DialogField& f : Fields()) std::memcpy(block + f.offset, Storage(f), Width(f.exchange));
}

void CFieldListDlg::EnableParameterControls(BOOL enable) {
  // A given order replaces the field list entirely, and the type combo is not filtered out of it
  // as it is below.
  if (!m_enableOrder.empty()) {
    EnableControls(m_enableOrder, enable);
    return;
  }
  for (const DialogField& f : Fields())
    if ((f.flags & kTypeCombo) == 0) EnableControls({f.id}, enable);
}

void CFieldListDlg::EnableTypeCombo(BOOL enable) {
  if (TypeCombo() != nullptr) EnableControls({IDC_TYPE}, enable);
}

std::int16_t CFieldListDlg::CollectParams(std::uint8_t* block, std::int16_t* typeRequired,
                                          std::int16_t* subTypeRequired) {
  return CollectBlock(block, TypeCombo() != nullptr ? 1 : 0, 0, typeRequired, subTypeRequired);
}

void CFieldListDlg::Exchange(CDataExchange* pDX, const DialogField& f) {
  std::uint8_t* storage = Storage(f);
  switch (f.exchange) {
    case FieldExchange::List: {
      std::uint8_t v = *storage;
      DDX_CBIndexByte(pDX, f.id, v);
      *storage = v;
      return;
    }
    case FieldExchange::Byte: ExchangeAs<std::uint8_t>(pDX, f, storage, DDX_TextByte, DDV_MinMaxByte); return;
    case FieldExchange::UInt: ExchangeAs<std::uint16_t>(pDX, f, storage, DDX_TextUInt, DDV_MinMaxUInt); return;
    case FieldExchange::ULong: ExchangeAs<std::uint32_t>(pDX, f, storage, DDX_TextULong, DDV_MinMaxULong); return;
    case FieldExchange::Long: ExchangeAs<std::int32_t>(pDX, f, storage, DDX_TextLong, DDV_MinMaxLong); return;
    case FieldExchange::Float: ExchangeAs<float>(pDX, f, storage, DDX_TextFloat, DDV_MinMaxFloat); return;
  }
}

void CFieldListDlg::DoDataExchange(CDataExchange* pDX) {
  CEditItemDlg::DoDataExchange(pDX);
  // Fields are handled in the order they were bound, which is also the order in which bad entries
  // are found.
  for (const DialogField& f : Fields()) Exchange(pDX, f);
}

BOOL CFieldListDlg::OnInitDialog() {
  CEditItemDlg::OnInitDialog();
  // Reads the type from storage, not from the combo, so the parameters must be loaded before the
  // dialog opens. Only one byte is read, so the type must be a byte-wide field.
  if (const DialogField* type = TypeCombo(); type != nullptr) DisableParametersWithoutType(*Storage(*type));
  return TRUE;
}

void CFieldListDlg::OnSelchangeType() { TypeSelected(); }

}  // namespace framework
