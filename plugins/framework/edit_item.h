// The item edit the plug-ins export as EDIT_ITEM: a family's dialog created per call, filled
// from the caller's record by mode, run modally, and its result copied back by mode.
#pragma once

#include <cstdint>
#include <new>

#include "platform/mfc/afxwin.h"
#include "plugins/framework/edit_item_dlg.h"

namespace framework {

// A family's edit dialog: its identifier stem, the template it runs on in this plug-in and the
// factory of its class (nullptr while the family has no dialog).
struct FamilyDialog {
  std::uint8_t code;
  const char* stem;
  UINT template_id;
  CEditItemDlg* (*create)(UINT templateId, CWnd* parentWindow);
};

// The factory of dialog class D; nullptr when the object cannot be had.
template <typename D>
CEditItemDlg* CreateFamilyDialog(UINT templateId, CWnd* parentWindow) {
  return new (std::nothrow) D(templateId, parentWindow);
}

constexpr const char* kUnsupportedItem = "Selected Item Code does not supported in Current Prediction Method !";

// EDIT_ITEM of `record` (ItemRecord and description, kEditRecordSize bytes) in `family`'s
// dialog. A class other than electronic, or a family without a dialog class (nullptr or no
// factory), is refused with the unsupported-code box on `parent`. Returns 1 (OK) or 2 (Cancel,
// refused, or no dialog object could be had: then the record is untouched).
[[nodiscard]] std::int16_t EditItem(const FamilyDialog* family, HWND parent, std::uint8_t mode, std::int16_t bNew,
                                    const char* envFile, std::uint8_t* record);

}  // namespace framework
