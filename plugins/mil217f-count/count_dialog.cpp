// The parts-count edit dialog.
#include "plugins/mil217f-count/count_dialog.h"

#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/method_app.h"

namespace zenpr19 {

using framework::IDC_TYPE;

namespace {

constexpr std::size_t Width(CountFieldKind kind) {
  switch (kind) {
    case CountFieldKind::List: return 1;
    case CountFieldKind::Count: return 2;
    case CountFieldKind::Years: return 4;
  }
  return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPartsCountDlg, framework::CEditItemDlg)
  ON_CBN_SELCHANGE(framework::IDC_TYPE, OnSelchangeType)
END_MESSAGE_MAP()

bool CPartsCountDlg::HasType() const {
  return std::any_of(m_fields.begin(), m_fields.end(), [](const CountField& f) { return f.id == IDC_TYPE; });
}

void CPartsCountDlg::Copy(const std::uint8_t* from, std::uint8_t* to, bool libraryOnly) const {
  for (const CountField& f : m_fields)
    if (f.library || !libraryOnly) std::memcpy(to + f.offset, from + f.offset, Width(f.kind));
}

void CPartsCountDlg::LoadParams(const std::uint8_t* block, std::int16_t libraryOnly) {
  Copy(block, m_params, libraryOnly != 0);
}

void CPartsCountDlg::LoadParamsAndUpdate(const std::uint8_t* block, std::int16_t libraryOnly) {
  LoadParams(block, libraryOnly);
  UpdateData(FALSE);
}

void CPartsCountDlg::StoreParams(std::uint8_t* block) { Copy(m_params, block, false); }

void CPartsCountDlg::EnableParameterControls(BOOL enable) {
  for (const CountField& f : m_fields)
    if (f.id != IDC_TYPE) ::EnableWindow(::GetDlgItem(m_hWnd, f.id), enable);
}

void CPartsCountDlg::EnableTypeCombo(BOOL enable) {
  if (HasType()) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TYPE), enable);
}

std::int16_t CPartsCountDlg::CollectParams(std::uint8_t* block, std::int16_t* typeRequired,
                                           std::int16_t* subTypeRequired) {
  return CollectBlock(block, HasType() ? 1 : 0, 0, typeRequired, subTypeRequired);
}

void CPartsCountDlg::DoDataExchange(CDataExchange* pDX) {
  CEditItemDlg::DoDataExchange(pDX);
  for (const CountField& f : m_fields) {
    switch (f.kind) {
      case CountFieldKind::List:
        framework::DDX_CBIndexByte(pDX, f.id, m_params[f.offset]);
        break;
      case CountFieldKind::Years: {
        float v = bytes::get_f32(m_params, f.offset);
        framework::DDX_TextFloat(pDX, f.id, v);
        bytes::put_f32(m_params, f.offset, v);
        break;
      }
      case CountFieldKind::Count: {
        std::uint16_t v = bytes::get_u16(m_params, f.offset);
        framework::DDX_TextUInt(pDX, f.id, v);
        bytes::put_u16(m_params, f.offset, v);
        break;
      }
    }
  }
}

BOOL CPartsCountDlg::OnInitDialog() {
  CEditItemDlg::OnInitDialog();
  if (HasType() && !GlobalMode() && m_params[1] == 0) EnableParameterControls(FALSE);
  return TRUE;
}

void CPartsCountDlg::OnSelchangeType() {
  if (GlobalMode()) return;
  // The low byte of the selection index, as the 16-bit code took it.
  const auto selection = static_cast<std::uint8_t>(SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL) & 0xFF);
  if (selection != 0) {
    EnableParameterControls(TRUE);
    return;
  }
  MessageBox("You must define Type of the part.", framework::kPlugin.caption, MB_OK);
  EnableParameterControls(FALSE);
}

}  // namespace zenpr19
