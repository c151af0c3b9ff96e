#include "platform/ui/terminal_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/keys.h"
#include "platform/winapi/ui_driver.h"

namespace {

namespace keys = dosm::keys;
using ui::Screen;
using ui::TerminalDialog;

constexpr int kA = 100, kB = 101, kOff = 102, kCombo = 103, kList = 104, kLib = 105, kGone = 106;
constexpr std::uint16_t kAltDown = 0xA000;

constexpr const char* kKinds[] = {"Fixed", "Variable", "Chip"};
constexpr const char* kEntries[] = {"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"};

const DialogItem kControls[] = {
    DlgText(-1, "Count:"),      DlgEdit(kA),
    DlgText(-1, "Temp:"),       DlgEdit(kB),
    DlgText(-1, "\260C"),       DlgText(-1, "Off:"),
    DlgEdit(kOff, kControlStyle | WS_DISABLED),
    DlgText(-1, "Style:"),      DlgCombo(kCombo, kKinds),
    DlgText(-1, "Parts:"),      DlgList(kList, kEntries),
    DlgBitmapButton(kLib, "GETLIB"), DlgButton(IDOK, "OK"), DlgButton(IDCANCEL, "Cancel"),
    DlgButton(kGone, "Gone", WS_TABSTOP),
};
const DialogTemplate kTemplate = {900, "Test \xE9 dialog", kControls};

// What the dialog heard, in order: "name:code" per WM_COMMAND and "activate:id" per mouse
// activation of a control.
std::vector<std::string> g_heard;
std::function<void(HWND)> g_play;

std::string Name(int id) {
  switch (id) {
    case kA: return "A";
    case kB: return "B";
    case kCombo: return "combo";
    case kList: return "list";
    case kLib: return "GETLIB";
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    default: return std::to_string(id);
  }
}

std::string Code(WORD code) {
  switch (code) {
    case BN_CLICKED: return "clicked";  // also CBN_SELCHANGE/LBN_SELCHANGE = 1 below
    case CBN_SELCHANGE: return "selchange";
    case EN_SETFOCUS: return "setfocus";
    case EN_KILLFOCUS: return "killfocus";
    default: return std::to_string(code);
  }
}

LRESULT DialogHook(void*, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetDlgItemText(hwnd, kA, "---");
    SetDlgItemText(hwnd, kB, "25");
    return TRUE;
  }
  if (message == WM_COMMAND) {
    g_heard.push_back(Name(LOWORD(wParam)) + ":" + Code(HIWORD(wParam)));
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(hwnd, LOWORD(wParam));
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT ButtonHook(void*, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEACTIVATE) g_heard.push_back("activate:" + Name(GetDlgCtrlID(hwnd)));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void Play(void*, HWND dialog) {
  SetWindowHook(GetDlgItem(dialog, kLib), ButtonHook, nullptr);
  ShowWindow(GetDlgItem(dialog, kGone), SW_HIDE);
  g_heard.clear();
  g_play(dialog);
}

// Runs the test dialog with `play` as its user; returns the dialog's result.
int RunDialog(std::function<void(HWND)> play, const DialogTemplate& tmpl = kTemplate) {
  g_play = std::move(play);
  static const UiDriver driver = {nullptr, nullptr, Play};
  SetUiDriver(&driver);
  const int r = DialogBoxFromTemplate(tmpl, 0, DialogHook, nullptr);
  SetUiDriver(nullptr);
  return r;
}

std::string Text(HWND dialog, int id) {
  char buf[64] = {};
  GetWindowText(GetDlgItem(dialog, id), buf, sizeof buf);
  return buf;
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

TEST(TerminalDialog, LaysTheControlsOutFromTheTemplate) {
  RunDialog([](HWND dialog) {
    TerminalDialog d(dialog, 25, 80);
    Screen s;
    d.Draw(&s);
    int r = 0, c = 0, r2 = 0, c2 = 0;
    ASSERT_TRUE(s.Find(" Test \xE9 dialog ", &r, &c));
    EXPECT_NE(s.Row(r).find("Test é dialog"), std::string::npos);  // shown as UTF-8
    // Labels in one column, their controls in the next; the unit on the edit's row.
    ASSERT_TRUE(s.Find("Count:", &r, &c));
    ASSERT_TRUE(s.Find("Temp:", &r2, &c2));
    EXPECT_EQ(c, c2);
    EXPECT_EQ(r2, r + 1);
    EXPECT_NE(s.Row(r2).find("25"), std::string::npos);
    EXPECT_NE(s.Row(r2).find("°C"), std::string::npos);
    // The first edit has the focus; the disabled one is greyed.
    ASSERT_TRUE(s.Find("---", &r, &c));
    EXPECT_EQ(s.Attr(r, c), ui::kAttrFocus);
    EXPECT_TRUE(s.cursor.visible);
    ASSERT_TRUE(s.Find("Off:", &r2, &c2));
    EXPECT_EQ(s.Attr(r2, c), ui::kAttrDisabled);
    // The list shows as many entries as fit, with a mark that more follow.
    ASSERT_TRUE(s.Find("e0", &r, &c));
    EXPECT_TRUE(s.Find("e7", &r2, &c2));
    EXPECT_FALSE(s.Find("e8", &r2, &c2));
    // The buttons by caption on one row; the hidden one not shown.
    ASSERT_TRUE(s.Find("[GETLIB]", &r, &c));
    EXPECT_TRUE(s.Find("[ OK ]", &r2, &c2));
    EXPECT_EQ(r, r2);
    EXPECT_TRUE(s.Find("[ Cancel ]", &r2, &c2));
    EXPECT_FALSE(s.Find("Gone", &r2, &c2));
    // Drawn on a screen of another size (the terminal resized), it is laid out for that.
    ASSERT_TRUE(s.Find(" Test \xE9 dialog ", &r, &c));
    // The body is 13 rows (four rows of one field, the list's 8, the buttons): 15 with its
    // frame, from row (25 - 15) / 2 = 5. It is 39 columns (the button row's 36 and 3), from
    // column (80 - 39) / 2 = 20, its caption's 15 from 20 + (39 - 15) / 2 = 32. On 20 x 50 it
    // lies from row (20 - 15) / 2 = 2, column (50 - 39) / 2 = 5, the caption from 17.
    EXPECT_EQ(r, 5);
    EXPECT_EQ(c, 32);
    s.Clear(20, 50);
    d.Draw(&s);
    ASSERT_TRUE(s.Find(" Test \xE9 dialog ", &r2, &c2));
    EXPECT_EQ(r2, 2);
    EXPECT_EQ(c2, 17);
    EXPECT_EQ(s.words.size(), 20u * 50u);
    EXPECT_TRUE(s.Find("[ Cancel ]", &r2, &c2));
    EXPECT_LT(r2, 20);
    // A screen too short for it: the body scrolls, the focus stays in sight.
    s.Clear(8, 50);
    d.Key(keys::kShiftTab);  // to Cancel, on the last row
    d.Draw(&s);
    EXPECT_TRUE(s.Find("[ Cancel ]", &r2, &c2));
    EXPECT_EQ(s.Attr(r2, c2), ui::kAttrFocus);
    EndDialog(dialog, IDCANCEL);
  });
}

struct KeyCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  int focus;             // the control with the focus after the keys
  std::string a;         // edit A's text
  int combo, list;       // selections
  std::string heard;     // the notifications, in order
  int result;            // the dialog's result; 0 while it stays open
};

TEST(TerminalDialog, KeysBecomeTheScriptedDriversMessages) {
  const std::uint16_t t = keys::kTab, st = keys::kShiftTab, dn = keys::kDown, en = keys::kEnter;
  const KeyCase cases[] = {
      {"tab moves on, the edit hears it", {t}, kB, "---", -1, -1, "A:killfocus B:setfocus", 0},
      {"typing replaces the marker text", {'1', '2'}, kA, "12", -1, -1, "", 0},
      {"then edits it", {'1', '2', keys::kLeft, keys::kBackspace, '7'}, kA, "72", -1, -1, "", 0},
      {"a backspace first clears", {keys::kBackspace}, kA, "", -1, -1, "", 0},
      {"tab skips the disabled edit", {t, t}, kCombo, "---", -1, -1, "A:killfocus B:setfocus B:killfocus", 0},
      {"shift-tab wraps to the last control", {st}, IDCANCEL, "---", -1, -1, "A:killfocus", 0},
      {"arrows step a closed combo box", {t, t, dn, dn}, kCombo, "---", 1, -1,
       "A:killfocus B:setfocus B:killfocus combo:selchange combo:selchange", 0},
      {"enter opens the list, enter chooses", {t, t, en, dn, dn, en}, kCombo, "---", 2, -1,
       "A:killfocus B:setfocus B:killfocus combo:selchange", 0},
      {"alt-down opens, esc closes unchanged", {t, t, kAltDown, dn, keys::kEsc}, kCombo, "---", -1, -1,
       "A:killfocus B:setfocus B:killfocus", 0},
      {"the list scrolls with its selection", {t, t, t, dn, keys::kEnd}, kList, "---", -1, 9,
       "A:killfocus B:setfocus B:killfocus list:selchange list:selchange", 0},
      {"enter in an edit is OK", {'5', en}, kA, "5", -1, -1, "OK:clicked", IDOK},
      {"esc is Cancel", {keys::kEsc}, kA, "---", -1, -1, "Cancel:clicked", IDCANCEL},
      {"space presses the focused button", {st, st, ' '}, IDOK, "---", -1, -1, "A:killfocus OK:clicked", IDOK},
      {"a typed Windows character", {0xE9}, kA, "\xE9", -1, -1, "", 0},
  };
  for (const KeyCase& k : cases) {
    SCOPED_TRACE(k.name);
    int focus = 0, combo = 0, list = 0;
    std::string a;
    std::vector<std::string> heard;
    const int result = RunDialog([&](HWND dialog) {
      TerminalDialog d(dialog, 25, 80);
      Screen s;
      for (std::uint16_t key : k.keys) {
        d.Draw(&s);
        if (IsDialogRunning(dialog)) d.Key(key);
      }
      d.Draw(&s);
      focus = GetDlgCtrlID(GetFocus());
      a = Text(dialog, kA);
      combo = static_cast<int>(SendDlgItemMessage(dialog, kCombo, CB_GETCURSEL, 0, 0));
      list = static_cast<int>(SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0));
      heard = g_heard;
      if (k.keys == std::vector<std::uint16_t>{t, t, t, dn, keys::kEnd}) {
        int r = 0, c = 0;
        EXPECT_TRUE(s.Find("e9", &r, &c));
        EXPECT_FALSE(s.Find("e1", &r, &c));
      }
      EndDialog(dialog, 0);
    });
    EXPECT_EQ(focus, k.focus);
    EXPECT_EQ(a, k.a);
    EXPECT_EQ(combo, k.combo);
    EXPECT_EQ(list, k.list);
    EXPECT_EQ(Joined(heard), k.heard);
    EXPECT_EQ(result, k.result);
  }
}

TEST(TerminalDialog, AClickActivatesTheButtonBeforeTheFocusMovesAndTheClick) {
  RunDialog([](HWND dialog) {
    TerminalDialog d(dialog, 25, 80);
    Screen s;
    d.Draw(&s);
    int r = 0, c = 0;
    ASSERT_TRUE(s.Find("[GETLIB]", &r, &c));
    d.Click(r, c + 2);
    EXPECT_EQ(Joined(g_heard), "activate:GETLIB A:killfocus GETLIB:clicked");
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kLib);
    // A click on a combo box opens its list; a click on an entry chooses it.
    g_heard.clear();
    d.Draw(&s);
    ASSERT_TRUE(s.Find("Style:", &r, &c));
    int r2 = 0, c2 = 0;
    ASSERT_TRUE(s.Find("Count:", &r2, &c2));
    ASSERT_TRUE(s.Find("---", &r2, &c2));
    d.Click(r, c2);
    EXPECT_EQ(d.OpenCombo(), GetDlgItem(dialog, kCombo));
    d.Draw(&s);
    ASSERT_TRUE(s.Find("Chip", &r, &c));
    d.Click(r, c);
    EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Joined(g_heard), "combo:selchange");
    // A disabled control takes no click.
    d.Draw(&s);
    ASSERT_TRUE(s.Find("Off:", &r, &c));
    d.Click(r, c2);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kCombo);
    EndDialog(dialog, 0);
  });
}

TEST(TerminalDialog, AMarkingListMovesItsCaretAndMarksWithSpaceOrAClick) {
  const DialogItem controls[] = {DlgList(kList, kKinds, kControlStyle | LBS_MULTIPLESEL),
                                 DlgEdit(kA, kControlStyle | ES_PASSWORD), DlgButton(IDOK, "OK")};
  const DialogTemplate tmpl = {901, "Marks", controls};
  RunDialog(
      [](HWND dialog) {
        TerminalDialog d(dialog, 25, 80);
        Screen s;
        for (std::uint16_t key : std::vector<std::uint16_t>{keys::kDown, ' ', keys::kDown, ' ', keys::kUp, ' '}) d.Key(key);
        // The caret starts on entry 0: Down to 1, marked; Down to 2, marked; Up to 1, unmarked.
        EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETSEL, 0, 0), 0);
        EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETSEL, 1, 0), 0);
        EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETSEL, 2, 0), 1);
        EXPECT_EQ(Joined(g_heard), "list:selchange list:selchange list:selchange");
        d.Draw(&s);
        int r = 0, c = 0;
        ASSERT_TRUE(s.Find("[x] Chip", &r, &c));
        ASSERT_TRUE(s.Find("[ ] Fixed", &r, &c));
        d.Click(r, c + 5);
        EXPECT_EQ(SendDlgItemMessage(dialog, kList, LB_GETSEL, 0, 0), 1);
        // An entry added while the dialog runs widens the list to show it whole.
        SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("An entry far wider than the list was"));
        d.Draw(&s);
        EXPECT_TRUE(s.Find("[ ] An entry far wider than the list was", &r, &c));
        // A password edit shows a star per character.
        ASSERT_TRUE(s.Find("***", &r, &c));
        EXPECT_EQ(s.Row(r).find("---"), std::string::npos);
        EndDialog(dialog, 0);
      },
      tmpl);
}

TEST(TerminalDialog, TypedUtf8ArrivesAsTheWindowsByte) {
  dosm::term::KeyDecoder decoder(dosm::term::kCodePage1252);
  decoder.Feed("\xC3\xA9\xE2\x82\xAC", 5);  // e acute, the euro sign
  dosm::term::InputEvent e{};
  ASSERT_TRUE(decoder.Next(&e));
  EXPECT_EQ(e.code, 0xE9);
  ASSERT_TRUE(decoder.Next(&e));
  EXPECT_EQ(e.code, 0x80);
  EXPECT_EQ(dosm::term::Utf8(0xB0, dosm::term::kCodePage1252), "°");
  EXPECT_EQ(dosm::term::Utf8(0x81, dosm::term::kCodePage1252), "\xEF\xBF\xBD");  // no character
}

// The rows of a screen that hold `text`.
int RowOf(const Screen& s, const std::string& text) {
  int r = -1, c = 0;
  return s.Find(text, &r, &c) ? r : -1;
}

std::string Numbered(const char* stem, int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%s %02d", stem, i);
  return text;
}

// 30 entries on a 12-row screen: the 4-row dialog (caption, combo box, buttons, frame) lies on
// rows 4..7, its combo box on row 5, so the open list has rows 6..11 below it: 6 entries.
TEST(TerminalDialog, AnOpenListLongerThanTheScreenScrollsWithItsHighlight) {
  static std::vector<std::string> texts;
  static std::vector<const char*> entries;
  for (int i = 1; i <= 30; ++i) texts.push_back(Numbered("Entry", i));
  for (const std::string& t : texts) entries.push_back(t.c_str());
  const DialogItem controls[] = {DlgText(-1, "Entry:"), DlgCombo(kCombo, entries), DlgButton(IDOK, "OK")};
  const DialogTemplate tmpl = {902, "Long", controls};
  RunDialog(
      [](HWND dialog) {
        TerminalDialog d(dialog, 12, 40);
        Screen s;
        d.Key(keys::kEnter);
        d.Draw(&s);
        EXPECT_EQ(RowOf(s, "Entry 01"), 6);
        EXPECT_EQ(RowOf(s, "Entry 06"), 11);
        EXPECT_EQ(RowOf(s, "Entry 07"), -1);
        EXPECT_NE(s.Row(11).find("Entry 06  v"), std::string::npos) << s.Row(11);
        EXPECT_NE(s.Row(7).find("#"), std::string::npos) << s.Row(7);  // where entry 1 lies
        // Down past the last row shown scrolls by one; End shows the last six.
        for (int i = 0; i < 6; ++i) d.Key(keys::kDown);
        d.Draw(&s);
        EXPECT_EQ(RowOf(s, "Entry 02"), 6);
        EXPECT_EQ(RowOf(s, "Entry 07"), 11);
        EXPECT_EQ(s.Attr(11, s.Row(11).find("Entry 07")), ui::kAttrFocus);
        d.Key(keys::kEnd);
        d.Draw(&s);
        EXPECT_EQ(RowOf(s, "Entry 25"), 6);
        EXPECT_NE(s.Row(6).find("Entry 25  ^"), std::string::npos) << s.Row(6);
        EXPECT_EQ(RowOf(s, "Entry 30"), 11);
        // PgUp goes back a list's height: entry 30 - 6 = 24, now on the first row. The list's
        // entries start in column 17: the 24-column dialog from column 8, its fields from 8 + 1 + 8.
        d.Key(keys::kPgUp);
        d.Draw(&s);
        EXPECT_EQ(RowOf(s, "Entry 24"), 6);
        EXPECT_EQ(s.Row(6).find("Entry 24"), 17u);
        // A click takes the entry on the row clicked: two rows on, entry 26.
        d.Click(8, 17);
        EXPECT_EQ(d.OpenCombo(), 0u);
        EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETCURSEL, 0, 0), 25);
        // Opened again it shows its choice among the last six (25..30, from row 6); a click on
        // the scroll column (17 + 10) pages and leaves it open.
        d.Key(keys::kEnter);
        d.Draw(&s);
        EXPECT_NE(s.Row(7).find("Entry 26"), std::string::npos) << s.Row(7);
        EXPECT_EQ(s.Attr(7, 17), ui::kAttrFocus);
        EXPECT_EQ(s.Attr(8, 17), ui::kAttrSelected);
        d.Click(11, 27);
        EXPECT_EQ(d.OpenCombo(), GetDlgItem(dialog, kCombo));
        EndDialog(dialog, 0);
      },
      tmpl);
}

TEST(TerminalDialog, TheListsCurrentRowStandsOutWhileItHasTheFocus) {
  RunDialog([](HWND dialog) {
    TerminalDialog d(dialog, 25, 80);
    Screen s;
    for (std::uint16_t key : {keys::kTab, keys::kTab, keys::kTab, keys::kDown, keys::kDown, keys::kDown}) d.Key(key);
    d.Draw(&s);
    int r = 0, c = 0;
    ASSERT_TRUE(s.Find("e2", &r, &c));
    EXPECT_EQ(s.Attr(r, c), ui::kAttrFocus);
    EXPECT_EQ(s.Attr(r - 1, c), ui::kAttrField);
    EXPECT_EQ(s.Attr(r + 1, c), ui::kAttrField);
    EXPECT_TRUE(s.cursor.visible);
    EXPECT_EQ(s.cursor.row, r);
    // The focus elsewhere: the row is the selection.
    d.Key(keys::kTab);
    d.Draw(&s);
    EXPECT_EQ(s.Attr(r, c), ui::kAttrSelected);
    EXPECT_EQ(s.Attr(r - 1, c), ui::kAttrField);
    EndDialog(dialog, 0);
  });
}

TEST(TerminalDialog, TheDefaultsViewSaysSoAndHowToGoBack) {
  constexpr int kDefault = 107;
  const DialogItem controls[] = {DlgText(-1, "Count:"), DlgEdit(kA), DlgBitmapButton(kDefault, "DEFAULT"),
                                 DlgButton(IDOK, "OK"), DlgButton(IDCANCEL, "Cancel")};
  const DialogTemplate tmpl = {903, "A family dialog with its library buttons", controls};
  RunDialog(
      [](HWND dialog) {
        TerminalDialog d(dialog, 25, 80);
        Screen s;
        d.Draw(&s);
        int r = 0, c = 0;
        EXPECT_FALSE(d.ShowingDefaults());
        EXPECT_FALSE(s.Find("defaults", &r, &c));
        EXPECT_TRUE(s.Find(" F1 Help ", &r, &c));
        // As DEFAULT leaves the dialog: OK and Cancel hidden, the field greyed.
        ShowWindow(GetDlgItem(dialog, IDOK), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, IDCANCEL), SW_HIDE);
        EnableWindow(GetDlgItem(dialog, kA), FALSE);
        d.Draw(&s);
        EXPECT_TRUE(d.ShowingDefaults());
        // The 46-column dialog (its caption and 6) holds the 44 columns of the middle note.
        ASSERT_TRUE(s.Find(" Library defaults shown - DEFAULT goes back ", &r, &c)) << s.Row(r);
        int r2 = 0, c2 = 0;
        ASSERT_TRUE(s.Find("[DEFAULT]", &r2, &c2));
        EXPECT_EQ(r, r2 + 1);  // on the frame under the buttons
        // Esc and Enter leave it no more than the hidden buttons do.
        d.Key(keys::kEsc);
        d.Key(keys::kEnter);
        EXPECT_TRUE(IsDialogRunning(dialog));
        EXPECT_EQ(Joined(g_heard).find("clicked"), std::string::npos) << Joined(g_heard);
        EndDialog(dialog, 0);
      },
      tmpl);
}

TEST(TerminalDialog, F1AndTheHelpButtonShowTheFieldsAndTheKeys) {
  const DialogItem controls[] = {
      DlgText(-1, "Count:"), DlgEdit(kA), DlgText(-1, "Temp:"), DlgEdit(kB), DlgText(-1, "\260C"), DlgText(-1, "Off:"),
      DlgEdit(kOff, kControlStyle | WS_DISABLED), DlgText(-1, "Style:"), DlgCombo(kCombo, kKinds),
      DlgButton(IDOK, "OK"), DlgButton(IDCANCEL, "Cancel"), DlgButton(kLib, "Help")};
  const DialogTemplate tmpl = {904, "Helped", controls};
  RunDialog(
      [](HWND dialog) {
        TerminalDialog d(dialog, 25, 80);
        Screen s;
        d.Draw(&s);
        ClearMessageBoxLog();
        d.Key(keys::kF1);
        ASSERT_EQ(MessageBoxLog().size(), 1u);
        const MessageBoxRecord box = MessageBoxLog()[0];
        EXPECT_EQ(box.caption, "Help: Helped");
        EXPECT_EQ(box.owner, dialog);
        EXPECT_EQ(box.text, d.HelpText());
        const std::string& t = box.text;
        EXPECT_NE(t.find("Fields:\n  Count:                 field\n  Temp:                  field, in \260C\n"
                         "  Off:                   field, greyed\n  Style:                 drop-down list of 3\n"),
                  std::string::npos)
            << t;
        EXPECT_NE(t.find("Buttons: [ OK ] [ Cancel ] [ Help ]\n"), std::string::npos) << t;
        EXPECT_NE(t.find("  F1                     this help"), std::string::npos) << t;
        EXPECT_NE(t.find("  Esc                    Cancel"), std::string::npos) << t;
        EXPECT_TRUE(IsDialogRunning(dialog));
        // The Help button: the dialog hears the click, then the same help shows.
        d.Key(keys::kShiftTab);
        d.Key(' ');
        EXPECT_EQ(Joined(g_heard), "A:killfocus GETLIB:clicked");
        ASSERT_EQ(MessageBoxLog().size(), 2u);
        EXPECT_EQ(MessageBoxLog()[1].text, box.text);
        EndDialog(dialog, 0);
      },
      tmpl);
}

TEST(TerminalMessageBox, ATextTallerThanTheScreenScrolls) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += Numbered("line", i) + "\n";
  // 12 rows: the caption, 8 rows of text, a blank row, the buttons and the frame.
  ui::TerminalMessageBox box(text.c_str(), "Many", MB_OK, 12, 40);
  Screen s;
  box.Draw(&s);
  EXPECT_EQ(RowOf(s, "line 01"), 1);
  EXPECT_EQ(RowOf(s, "line 08"), 8);
  EXPECT_EQ(RowOf(s, "line 09"), -1);
  EXPECT_EQ(s.Row(8).back(), 'v');
  EXPECT_FALSE(box.Key(keys::kDown));
  box.Draw(&s);
  EXPECT_EQ(RowOf(s, "line 02"), 1);
  EXPECT_EQ(s.Row(1).back(), '^');
  // PgDn: 7 lines on (a line of the last page stays); End: the last 8, 23 to 30.
  EXPECT_FALSE(box.Key(keys::kPgDn));
  box.Draw(&s);
  EXPECT_EQ(RowOf(s, "line 09"), 1);
  EXPECT_FALSE(box.Key(keys::kEnd));
  box.Draw(&s);
  EXPECT_EQ(RowOf(s, "line 23"), 1);
  EXPECT_EQ(RowOf(s, "line 30"), 8);
  // Drawn on a taller screen it all fits; the arrows go back to the buttons.
  s.Clear(40, 40);
  box.Draw(&s);
  EXPECT_EQ(RowOf(s, "line 01"), 4);  // 34 rows from (40 - 34) / 2 = 3, under the caption
  EXPECT_EQ(RowOf(s, "line 30"), 33);
  EXPECT_TRUE(box.Key(keys::kEnter));
  EXPECT_EQ(box.answer(), IDOK);
}

TEST(TerminalMessageBox, ShowsCaptionTextAndButtonsAndAnswers) {
  struct Case {
    UINT type;
    std::vector<std::uint16_t> keys;
    int answer;  // 0: still up
  };
  const Case cases[] = {
      {MB_YESNO, {keys::kEnter}, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, {keys::kEnter}, IDNO},
      {MB_YESNO, {keys::kRight, keys::kEnter}, IDNO},
      {MB_YESNO, {keys::kEsc}, 0},  // no Cancel to take
      {MB_YESNOCANCEL, {keys::kEsc}, IDCANCEL},
      {MB_OK, {keys::kEsc}, IDOK},
      {MB_RETRYCANCEL, {'r'}, IDRETRY},
  };
  for (const Case& k : cases) {
    ui::TerminalMessageBox box("First line\nsecond line", "Caption", k.type, 25, 80);
    int answer = 0;
    for (std::uint16_t key : k.keys)
      if (box.Key(key)) answer = box.answer();
    EXPECT_EQ(answer, k.answer) << k.type;
  }
  ui::TerminalMessageBox box("First line\nsecond line", "Caption", MB_OKCANCEL, 25, 80);
  Screen s;
  box.Draw(&s);
  int r = 0, c = 0, r2 = 0, c2 = 0;
  EXPECT_TRUE(s.Find(" Caption ", &r, &c));
  EXPECT_TRUE(s.Find("First line", &r, &c));
  EXPECT_TRUE(s.Find("second line", &r2, &c2));
  EXPECT_EQ(r2, r + 1);
  ASSERT_TRUE(s.Find("[ Cancel ]", &r, &c));
  EXPECT_TRUE(box.Click(r, c + 3));
  EXPECT_EQ(box.answer(), IDCANCEL);
}

}  // namespace
