// A dialog over a program's frame for the terminal driver's end-to-end tests: a drop-down list
// longer than the screen, a list box, a field, a button that shows a message box, OK and
// Cancel. After OK it prints the two lists' selections ("entry=N row=N").
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/terminal_ui.h"
#include "platform/winapi/window_table.h"

namespace {

constexpr int kEntry = 100, kRow = 101, kName = 102, kTell = 103;

// "<stem> 01" .. "<stem> nn".
std::vector<std::string> Numbered(const char* stem, int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s %02d", stem, i);
    out.emplace_back(text);
  }
  return out;
}

const std::vector<std::string> kEntryTexts = Numbered("Entry", 60);
const std::vector<std::string> kRowTexts = Numbered("Row", 12);

std::vector<const char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<const char*> out;
  for (const std::string& t : texts) out.push_back(t.c_str());
  return out;
}

const std::vector<const char*> kEntries = Pointers(kEntryTexts);
const std::vector<const char*> kRows = Pointers(kRowTexts);

const DialogItem kControls[] = {
    DlgText(-1, "Entry:"), DlgCombo(kEntry, kEntries),
    DlgText(-1, "Rows:"),  DlgList(kRow, kRows),
    DlgText(-1, "Name:"),  DlgEdit(kName),
    DlgButton(kTell, "Tell"), DlgButton(IDOK, "OK"), DlgButton(IDCANCEL, "Cancel"),
};
const DialogTemplate kTemplate = {300, "Tryout dialog", kControls};

const MenuItemDef kFileMenu[] = {{"E&xit", 1, {}}};
const MenuItemDef kMenu[] = {{"&File", 0, kFileMenu}};

int g_entry = -1, g_row = -1;

LRESULT Hook(void*, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return DefWindowProc(hwnd, message, wParam, lParam);
  const int id = LOWORD(wParam);
  if (id == kTell && HIWORD(wParam) == BN_CLICKED) (void)MessageBox(hwnd, "Told you so", "Tryout", MB_OK);
  if (id == IDOK) {
    g_entry = static_cast<int>(SendDlgItemMessage(hwnd, kEntry, CB_GETCURSEL, 0, 0));
    g_row = static_cast<int>(SendDlgItemMessage(hwnd, kRow, LB_GETCURSEL, 0, 0));
  }
  if (id == IDOK || id == IDCANCEL) EndDialog(hwnd, id);
  return 0;
}

}  // namespace

int main() {
  ui::TerminalUi terminal;
  const HWND frame = CreateFrameWindow(0, 0, 0, "Frame of the tryout", 0);
  SetMenuTemplate(frame, kMenu);
  ShowWindow(frame, SW_SHOW);
  const int result = DialogBoxFromTemplate(kTemplate, frame, Hook, nullptr);
  DestroyWindow(frame);
  if (result != IDOK) return 1;
  std::printf("entry=%d row=%d\n", g_entry, g_row);
  return 0;
}
