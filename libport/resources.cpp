// The converter's resources: its dialog templates, resolved in this module.
#include "libport/resource.h"

#include "platform/mfc/afxwin.h"

namespace libport {
namespace {

// Describes the converter's dialogs and menu as constant tables: items form templates and menus,
// and these form the one resource table that AfxGetModuleResources returns. An entry meets its
// class only through its identifier, so a button without a matching message map line or handler
// does nothing of its own.
constexpr DialogItem kOverwriteItems[] = {
    DlgText(IDC_OVERWRITE_TEXT, ""),
    DlgButton(IDC_OVERWRITE, "Overwrite"),
    DlgButton(IDC_OVERWRITE_ALL, "Overwrite All"),
    DlgButton(IDC_SKIP, "Skip"),
    DlgButton(IDC_SKIP_ALL, "Skip All"),
    DlgButton(IDC_CANCEL_MERGE, "Cancel"),
};

}  // namespace

// The extern declaration in resource.h gives this constant external linkage. kDialogs copies it,
// so it stays above that table.
const DialogTemplate kOverwriteDialog = {IDD_OVERWRITE, "Record already exists !", kOverwriteItems};

namespace {

// The library list takes several selections, which OnOK reads with LB_GETSELITEMS; the drive list
// has one, read with LB_GETCURSEL.
const DialogItem kLibrarySelectItems[] = {
    DlgText(-1, "Drives:"),
    DlgList(IDC_DRIVES),
    DlgText(-1, "Libraries:"),
    DlgList(IDC_LIBRARIES, {}, kControlStyle | LBS_MULTIPLESEL),
    DlgButton(IDOK, "OK"),
    DlgButton(IDCANCEL, "Cancel"),
};

const DialogItem kAboutItems[] = {
    DlgText(-1, "Libport"),
    DlgButton(IDOK, "OK"),
};

const DialogTemplate kDialogs[] = {
    kOverwriteDialog,
    {IDD_ABOUTBOX, "About Libport", kAboutItems},
    {IDD_LIBRARY_SELECT, "VLTX DOS version Library", kLibrarySelectItems},
};

const MenuItemDef kGeneralMenu[] = {
    {"&Merge...", ID_MERGE, {}},
    {nullptr, 0, {}},
    {"E&xit", ID_APP_EXIT, {}},
};
const MenuItemDef kHelpMenu[] = {
    {"&About Libport...", ID_APP_ABOUT, {}},
};
const MenuItemDef kMainMenu[] = {
    {"&General ", 0, kGeneralMenu},
    {"&Help", 0, kHelpMenu},
};
const AfxMenuResource kMenus[] = {{IDR_MAINFRAME, kMainMenu}};

const AfxResourceTable kResources = {kDialogs, {}, nullptr, kMenus};

}  // namespace

}  // namespace libport

const AfxResourceTable& AfxGetModuleResources() { return libport::kResources; }
