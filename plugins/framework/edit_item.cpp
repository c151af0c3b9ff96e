// The item edit: refusals, the copies into the dialog, the presets, the modal run and the
// write-back by mode.
#include "plugins/framework/edit_item.h"

#include <cstring>
#include <memory>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/method_app.h"

namespace framework {

std::int16_t EditItem(const FamilyDialog* family, HWND parent, std::uint8_t mode, std::int16_t bNew,
                      const char* envFile, std::uint8_t* record) {
  if (record[kDescClass] != kClassElectronic || family == nullptr || family->create == nullptr) {
    MessageBox(parent, kUnsupportedItem, kPlugin.caption, MB_OK);
    return RC_REFUSED;
  }
  const std::unique_ptr<CEditItemDlg> dlg(family->create(family->template_id, CWnd::FromHandle(parent)));
  if (dlg == nullptr) return RC_REFUSED;
  dlg->m_nMode = mode;
  dlg->m_bNew = bNew;
  if (mode == MODE_ITEM) {
    dlg->LoadItemHeader(record);
    dlg->m_strEnvFile = envFile;
  }
  // The copy is taken before the presets below, so m_item keeps the record's own bytes while the
  // dialog's members get the preset values through LoadParams; OnOK joins the two by storing the
  // members into m_item. In any other mode m_item stays zeroed and OK does not use it.
  if (mode == MODE_ITEM || mode == MODE_BLOCK) std::memcpy(dlg->m_item, record, kItemRecordSize);

  // The presets stay in the caller's record whatever the user does.
  const FieldTable* table = nullptr;
  kPlugin.scr_info(record[kDescFamily], &table);
  std::uint8_t* entered = record + kItemEntered;
  if (table != nullptr) {
    if (mode != MODE_ITEM && mode != MODE_BLOCK)
      SetFieldsAny(*table, entered);
    else if (bNew != 0)
      SetFieldsNotApplicable(*table, entered);
  }
  dlg->LoadParams(entered, 0);
  if (dlg->DoModal() != IDOK) return RC_REFUSED;
  // Only item mode hands back the header, the status and the resolved block that OnOK built in
  // m_item.
  if (mode == MODE_ITEM) {
    dlg->StoreItemHeader(record);
    record[kItemStatus] = kStatusEdited;
    std::memcpy(record + kItemEntered, dlg->m_item + kItemEntered, kBlockSize);
    std::memcpy(record + kItemResolved, dlg->m_item + kItemResolved, kBlockSize);
    return IDOK;
  }
  // The members outlive the window, so they can still be stored here. Block mode's resolved copy,
  // made by OnOK in m_item, goes away with the dialog.
  dlg->StoreParams(entered);
  return IDOK;
}

}  // namespace framework
