// The converter's resources: its dialog templates, resolved in this module.
#include "libport/resource.h"

#include "platform/mfc/afxwin.h"

namespace libport {
namespace {

constexpr DialogItem kOverwriteItems[] = {
    DlgText(IDC_OVERWRITE_TEXT, ""),
    DlgButton(IDC_OVERWRITE, "Overwrite"),
    DlgButton(IDC_OVERWRITE_ALL, "Overwrite All"),
    DlgButton(IDC_SKIP, "Skip"),
    DlgButton(IDC_SKIP_ALL, "Skip All"),
    DlgButton(IDC_CANCEL_MERGE, "Cancel"),
};

}  // namespace

const DialogTemplate kOverwriteDialog = {IDD_OVERWRITE, "Record already exists !", kOverwriteItems};

namespace {
const DialogTemplate kDialogs[] = {kOverwriteDialog};
const AfxResourceTable kResources = {kDialogs, {}, nullptr};
}  // namespace

}  // namespace libport

const AfxResourceTable& AfxGetModuleResources() { return libport::kResources; }
