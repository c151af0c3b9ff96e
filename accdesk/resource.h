// Resource identifiers of the user manager (resources.cpp).
#pragma once

constexpr unsigned IDR_MAINFRAME = 2;
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDD_USERS_LIST = 104;
constexpr unsigned IDD_EDIT_USER = 120;

// Windows gives 1 to IDOK and 2 to IDCANCEL, which sit in the same dialog, so this button takes
// the next number.
constexpr int IDC_FREE_USER = 3;
constexpr int IDC_USERS = 1006;
constexpr int IDC_NAME = 1121;
constexpr int IDC_PASSWORD = 1122;
constexpr int IDC_GROUP = 1123;
constexpr int IDC_LEVEL = 1124;

constexpr unsigned ID_NEW_MANAGER = 32771;
constexpr unsigned ID_USERS_LIST = 32772;
