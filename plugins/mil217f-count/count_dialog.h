// The edit dialog every parts-count family but the fuse follows: its parameter members are the
// block bytes of the controls a family lists, exchanged by index (combo boxes), as a float (the
// years in production) or as an unsigned count; a family with a Type combo box holds its Type
// in byte 1, requires it and keeps the other controls disabled while none is chosen.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr19 {

enum class CountFieldKind : std::uint8_t {
  List,   // combo box, block byte, DDX_CBIndexByte
  Years,  // edit, float, DDX_TextFloat
  Count,  // edit, unsigned 16-bit, DDX_TextUInt
};

// One parameter control and its field in the block.
struct CountField {
  CountFieldKind kind;
  int id;
  std::uint8_t offset;
  bool library;  // a part characteristic the parts library supplies
};

// A combo box and its block byte.
constexpr CountField ListField(int id, std::uint8_t offset, bool library = true) {
  return {CountFieldKind::List, id, offset, library};
}

// Arrays of controls or fields, one after another (the family templates and field lists are
// built from shared pieces).
template <typename T, std::size_t... N>
constexpr std::array<T, (N + ...)> Concat(const std::array<T, N>&... parts) {
  std::array<T, (N + ...)> all{};
  std::size_t i = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(i)), i += N), ...);
  return all;
}

// The family's fields on the block image m_params; the rest is the framework's.
class CPartsCountDlg : public framework::CFieldListDlg {
 public:
  CPartsCountDlg(UINT templateId, CWnd* parentWindow, std::span<const CountField> fields);

  // The members: the fields' bytes at their block offsets, all 0 ("---", 0, 0.0) at first.
  std::uint8_t m_params[framework::kBlockSize] = {};
};

// What a family file declares for the registry, the kit and the tests, by the family's stem:
// its workers, the dialog's template and its `controls` items after the item header (a Type
// combo box is IDC_TYPE), the dialog on the shared base, and the model, check and cell workers.
#define ZENPR19_FAMILY(Stem, dialogTemplate, controls)                                             \
  extern const framework::FamilyWorkers k##Stem##Workers;                                          \
  constexpr UINT k##Stem##Template = dialogTemplate;                                               \
  extern const std::array<DialogItem, controls> k##Stem##Controls;                                 \
  class C##Stem##Dlg : public CPartsCountDlg {                                                     \
   public:                                                                                         \
    C##Stem##Dlg(UINT templateId, CWnd* parentWindow);                                             \
  };                                                                                               \
  std::int16_t CalcItem##Stem(std::uint8_t* item, char** msg);                                     \
  std::int16_t CheckItem##Stem(char** msg, std::uint8_t* item);                                    \
  std::int16_t GetField##Stem(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item)

// The same for a family whose view the tests reach by name: also the view and its column workers.
#define ZENPR19_FAMILY_WITH_VIEW(Stem, dialogTemplate, controls)                                   \
  ZENPR19_FAMILY(Stem, dialogTemplate, controls);                                                  \
  extern const zenpr20::FamilyView k##Stem##View;                                                  \
  inline constexpr auto& GetViewFields##Stem = zenpr20::ViewColumns<k##Stem##View>::Fields;        \
  inline constexpr auto& GetFieldLength##Stem = zenpr20::ViewColumns<k##Stem##View>::Length;       \
  inline constexpr auto& GetFieldTitle##Stem = zenpr20::ViewColumns<k##Stem##View>::Title

}  // namespace zenpr19
