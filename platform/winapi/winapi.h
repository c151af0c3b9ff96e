// The Windows 3.1 subset the system calls: basic types, windows and controls by handle, the
// messages the system sends, message boxes and dynamic loading. Handles are small integers
// above 32, so "32 or less means failure" keeps working. One window table serves the whole
// process (this library is shared), as the one USER of the platform did.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using HANDLE = std::uint16_t;
using HWND = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
// Wide enough to carry a pointer, as the far pointers of the 16-bit messages did.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;
using FARPROC = void (*)();

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
constexpr HWND HWND_NONE = 0;

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(lo) | (static_cast<WPARAM>(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKEWPARAM(lo, hi)); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// Message-box buttons, icons and default button.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// Message-box and dialog results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Window styles the dialog templates use.
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;

// Messages.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_USER = 0x0400;

constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETLINE = 0x00C4;

constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;

constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;

constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;
constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

// WM_COMMAND notification codes (high word of wParam; the low word is the control id and
// lParam the control's handle).
constexpr WORD BN_CLICKED = 0;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;

// WM_MOUSEACTIVATE: wParam the top-level window, lParam MAKELPARAM(hit test, mouse message).
constexpr WORD HTCLIENT = 1;
constexpr LRESULT MA_ACTIVATE = 1;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// Edit styles: letters typed are upper-cased; the text is masked wherever it is shown.
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_PASSWORD = 0x0020;

// A list box whose entries are marked one by one (LB_SETSEL, LB_GETSELITEMS).
constexpr DWORD LBS_MULTIPLESEL = 0x0008;

// DlgDirList: drives only.
constexpr UINT DDL_DRIVES = 0x4000;
constexpr UINT DDL_EXCLUSIVE = 0x8000;

// GetDriveType.
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Message boxes: asked of the installed UI driver; every box is recorded
// (platform/winapi/ui_driver.h).
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Windows and controls. An unknown handle makes each call do nothing and return 0 / FALSE.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// The built-in behaviour of the window's kind (what a control does with a message).
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND GetParent(HWND hwnd);
// GW_CHILD; GW_HWNDFIRST and GW_HWNDNEXT among siblings, for a top-level window among the
// top-level windows of every program (others' through the window registry); GW_OWNER.
HWND GetWindow(HWND hwnd, UINT relation);
BOOL DestroyWindow(HWND hwnd);
// Returns whether the window was disabled before. A disabled window loses the focus.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
// Returns whether the window was visible before. Hiding the focus window moves the focus to
// its parent.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
// Moves the focus: EN_KILLFOCUS to the parent of an edit losing it, then EN_SETFOCUS for an
// edit gaining it. Returns the window that had the focus.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// The innermost running modal dialog, or 0.
HWND GetActiveWindow();
BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
BOOL EndDialog(HWND dialog, int result);

// The message queue. GetMessage takes the next posted message; with none queued it delivers
// WM_QUIT (FALSE) once PostQuitMessage was called, else asks the UI driver for the user's next
// action; a driver with no more input closes the program (WM_CLOSE to its first top-level
// window, then WM_QUIT 0 if that did not end it).
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

// Fills list box `id` of the dialog with the drives of the drive table as "[-c-]" (only
// DDL_DRIVES | DDL_EXCLUSIVE is offered; anything else fills nothing and returns FALSE).
BOOL DlgDirList(HWND dialog, LPSTR pathSpec, int id, int staticId, UINT type);
// DRIVE_REMOVABLE, DRIVE_FIXED, DRIVE_REMOTE (also for a CD-ROM drive), 0 for no such drive;
// the drive numbered from 0 = A.
UINT GetDriveType(int drive);

// Dynamic loading over dlopen. "NAME.DLL" names the file "NAME.so" (the name's case kept,
// the extension's ignored), looked for in the directory of the calling module (the one the
// call returns to), the current directory, then each directory of PATH; a name with a
// directory is used as it stands. Returns a handle above 32, or 2 (file not found) or
// 11 (not a loadable module). A module already loaded gets its handle again, counted.
HINSTANCE LoadLibrary(LPCSTR name);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);
BOOL FreeLibrary(HINSTANCE module);
