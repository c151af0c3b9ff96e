// The user manager's resources: its menu and dialog templates, resolved in this module.
#include "accdesk/resource.h"

#include "platform/mfc/afxwin.h"

namespace {

// This style is what turns typed names into capitals. NewManager stores and looks up the text as
// it comes, so "bob" finds the user BOB only because of it.
constexpr DWORD kUpper = kControlStyle | ES_UPPERCASE;

// The position in this list is the number stored in the user's level byte, 0 for Beginner to 2 for
// Expert. Reordering it would change the meaning of stored records, and a fourth entry needs the
// limit in NewManager raised.
const char* const kLevels[] = {"Beginner", "Advanced", "Expert"};

const DialogItem kEditUserItems[] = {
    DlgText(-1, "Name:"),
    DlgEdit(IDC_NAME, kUpper),
    DlgText(-1, "Password:"),
    DlgEdit(IDC_PASSWORD, kUpper | ES_PASSWORD),
    DlgText(-1, "Group:"),
    DlgEdit(IDC_GROUP, kUpper),
    DlgText(-1, "Level:"),
    DlgCombo(IDC_LEVEL, kLevels),
    DlgButton(IDOK, "OK"),
    DlgButton(IDCANCEL, "Cancel"),
};

const DialogItem kUsersListItems[] = {
    DlgList(IDC_USERS),
    DlgButton(IDOK, "OK"),
    DlgButton(IDCANCEL, "Cancel"),
    DlgButton(IDC_FREE_USER, "Free User"),
};

const DialogItem kAboutItems[] = {
    DlgText(-1, "User manager"),
    DlgButton(IDOK, "OK"),
};

const DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, "About User manager", kAboutItems},
    {IDD_USERS_LIST, "Users List", kUsersListItems},
    {IDD_EDIT_USER, "Edit user parameters", kEditUserItems},
};

// The null entries take up positions too, so "List ..." is at index 2 of five.
const MenuItemDef kUserMenu[] = {
    {"New Manager...", ID_NEW_MANAGER, {}},
    {nullptr, 0, {}},
    {"List ...", ID_USERS_LIST, {}},
    {nullptr, 0, {}},
    {"E&xit", ID_APP_EXIT, {}},
};
const MenuItemDef kHelpMenu[] = {
    {"&About User manager...", ID_APP_ABOUT, {}},
};
const MenuItemDef kMainMenu[] = {
    {"&User", 0, kUserMenu},
    {"&Help", 0, kHelpMenu},
};
const AfxMenuResource kMenus[] = {{IDR_MAINFRAME, kMainMenu}};

const AfxResourceTable kResources = {kDialogs, {}, nullptr, kMenus};

}  // namespace

const AfxResourceTable& AfxGetModuleResources() { return kResources; }
