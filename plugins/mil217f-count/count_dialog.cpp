// The parts-count edit dialog.
#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

namespace {

constexpr framework::FieldExchange ExchangeOf(CountFieldKind kind) {
  switch (kind) {
    case CountFieldKind::List: return framework::FieldExchange::List;
    case CountFieldKind::Count: return framework::FieldExchange::UInt;
    case CountFieldKind::Years: return framework::FieldExchange::Float;
  }
  // Reached only for a value outside the three enumerators, which is then exchanged as a list
  // index.
  return framework::FieldExchange::List;
}

}  // namespace

CPartsCountDlg::CPartsCountDlg(UINT templateId, CWnd* parentWindow, std::span<const CountField> fields)
    : CFieldListDlg(templateId, parentWindow) {
  // Member initializers have already zeroed m_params, the block that the offsets bound below refer
  // to.
  UseBlockImage(m_params);
  for (const CountField& f : fields) {
    // The control id alone marks the Type combo box, so a default ListField on IDC_TYPE gets both
    // kLibrary and kTypeCombo.
    const auto flags = static_cast<std::uint8_t>((f.library ? framework::kLibrary : framework::kOperating) |
                                                 (f.id == framework::IDC_TYPE ? framework::kTypeCombo : 0));
    Bind({framework::ImageField(ExchangeOf(f.kind), f.id, f.offset, flags)});
  }
}

}  // namespace zenpr19
