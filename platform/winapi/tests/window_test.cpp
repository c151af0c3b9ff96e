// The window table: controls answer the messages the system sends, focus moves announce
// themselves, and a modal dialog runs under the installed driver (the batch driver by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/winapi/ui_driver.h"
#include "platform/winapi/window_table.h"

namespace {

// The entries cover trailing blanks and bytes outside ASCII. The third literal is split because B
// is a hex digit and would otherwise be read as part of the \xAF escape.
constexpr const char* kEntries[] = {"---", "RC   ", "\xAF" "B\xB0", "rnn"};
// Edit 10 is disabled so that the first focus has to pass over it and land on edit 11, which the
// expected events below rely on.
constexpr DialogItem kItems[] = {
    DlgText(-1, "Label:"),
    DlgEdit(10, kControlStyle | WS_DISABLED),
    DlgEdit(11),
    DlgEdit(12),
    DlgCombo(20, kEntries),
    DlgList(30, kEntries),
    DlgButton(IDOK, "OK"),
    DlgButton(IDCANCEL, "Cancel"),
};
constexpr DialogTemplate kTemplate = {700, "Window test", kItems};

// Notifications and commands the dialog received, as "code:id".
struct Probe {
  std::vector<std::string> events;
  // When false, OK is recorded but does not end the dialog, which lets a test see what the driver
  // tries next.
  bool acceptOk = true;
  std::function<void(HWND)> body;
};

LRESULT ProbeHook(void* ctx, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* p = static_cast<Probe*>(ctx);
  if (message == WM_INITDIALOG) return TRUE;  // the dialog manager sets the first focus
  if (message == WM_COMMAND) {
    // The notification code is in the high word and the control's id in the low one: edit 11
    // gaining the focus gives "256:11", losing it "512:11", and pressing OK "0:1". The event is
    // stored before the dialog may end.
    p->events.push_back(std::to_string(HIWORD(wParam)) + ":" + std::to_string(LOWORD(wParam)));
    if (LOWORD(wParam) == IDOK && p->acceptOk) EndDialog(hwnd, IDOK);
    if (LOWORD(wParam) == IDCANCEL) EndDialog(hwnd, IDCANCEL);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Neither button yields 77, so that result shows the dialog was ended from here. A failed ASSERT
// in the body only leaves the body, and the dialog is still closed.
void RunBody(void* ctx, HWND dialog) {
  auto* p = static_cast<Probe*>(ctx);
  p->body(dialog);
  EndDialog(dialog, 77);
}

// Runs the template with `body` as the driver.
int RunProbe(Probe& probe) {
  UiDriver driver;
  driver.ctx = &probe;
  driver.run_dialog = RunBody;
  // The driver lives on this stack frame, so it is installed just for the one dialog and taken out
  // before returning.
  SetUiDriver(&driver);
  const int r = DialogBoxFromTemplate(kTemplate, 0, ProbeHook, &probe);
  SetUiDriver(nullptr);
  return r;
}

// Holds 127 characters and the terminator, ample for the short texts compared here.
std::string Text(HWND h) {
  char buf[128];
  GetWindowText(h, buf, sizeof buf);
  return buf;
}

TEST(Window, HandlesAreSmallIntegersAbove32AndGoAwayWithTheDialog) {
  Probe probe;
  // Both handles are kept outside the body so that they can be tried again once the dialog is
  // gone.
  HWND dialog = 0;
  HWND edit = 0;
  probe.body = [&](HWND d) {
    dialog = d;
    edit = GetDlgItem(d, 11);
    EXPECT_GT(d, 32);
    EXPECT_GT(edit, 32);
    EXPECT_NE(edit, d);
    EXPECT_EQ(GetDlgCtrlID(edit), 11);
    EXPECT_EQ(GetParent(edit), d);
    EXPECT_EQ(GetActiveWindow(), d);
    EXPECT_EQ(GetDlgItem(d, 99), 0);
    EXPECT_EQ(Text(d), "Window test");
  };
  EXPECT_EQ(RunProbe(probe), 77);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(GetActiveWindow(), 0);
  // A message to a handle that no longer names a window answers 0.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST(Window, ComboAndListBoxesKeepTheirEntriesByteForByte) {
  Probe probe;
  probe.body = [](HWND d) {
    const HWND combo = GetDlgItem(d, 20);
    const HWND list = GetDlgItem(d, 30);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(Text(combo), "\xAF" "B\xB0");
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 4, 0), CB_ERR);  // out of range clears the selection
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(combo), "");
    // Inserting before the selection moves it along.
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    // The new entry pushes the others down by one: the selected "RC   " moves from 1 to 2 and
    // "rnn" from 3 to 4, the positions the next checks use.
    EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("***")), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    char buf[16];
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 2, 0), 5);
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buf)), 5);
    EXPECT_STREQ(buf, "RC   ");
    // The exact search ignores case but not length: "RNN" finds "rnn", while "RC" does not find
    // "RC   " with its trailing blanks.
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("RNN")), 4);
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("RC")), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);

    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("rc   ")), 1);
    // "R" is a prefix of entry 1, "RC   ", and with case folded also of entry 3, "rnn". From the
    // top the first is hit; from 1 the search begins at 2 and reaches the other.
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("R")), 1);
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, 1, reinterpret_cast<LPARAM>("R")), 3);  // searches on after the start
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    // The answer 3 is the number of entries left and only happens to equal the index deleted. That
    // entry was selected, so no selection remains.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 3, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  };
  RunProbe(probe);
}

TEST(Window, AListHoldsAt64KiBOfText) {
  Probe probe;
  probe.body = [](HWND d) {
    const HWND list = GetDlgItem(d, 30);
    // The template's entries already use part of the heap; emptying the list makes the sums below
    // start at 0.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    const std::string line(99, 'x');  // 100 bytes an entry with its terminator
    // 655 entries of 100 bytes make 65500. One more would need 65600, above the limit of 65535,
    // but "short" takes 6 bytes and still fits at index 655.
    for (int i = 0; i < 655; ++i) ASSERT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str())), i);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str())), LB_ERRSPACE);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("short")), 655);
  };
  RunProbe(probe);
}

TEST(Window, GetLineCopiesTheFirstLineBoundedAndUnterminated) {
  Probe probe;
  probe.body = [](HWND d) {
    const HWND edit = GetDlgItem(d, 11);
    SetWindowText(edit, "Catalog 12\r\nsecond");
    char buf[32];
    // The filler makes untouched bytes visible: after 7 characters the eighth must still be '#',
    // which shows that no terminator was written.
    std::memset(buf, '#', sizeof buf);
    const WORD max = 7;
    std::memcpy(buf, &max, sizeof max);
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buf)), 7);
    EXPECT_EQ(std::string(buf, 8), "Catalog#");
    // The text has overwritten the size, so it must be set again. These bytes are 31 in
    // little-endian order, more than the line's 10 characters, so now the line break sets the
    // limit.
    std::memcpy(buf, "\x1F\x00", 2);
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buf)), 10);
    EXPECT_EQ(std::string(buf, 10), "Catalog 12");
  };
  RunProbe(probe);
}

TEST(Window, FocusMovesAnnounceThemselvesToTheDialog) {
  Probe probe;
  probe.body = [&probe](HWND d) {
    // The first focus went to the first enabled, visible tab stop: edit 11 (10 is disabled).
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 11));
    // Each move between edits gives two events, the loss before the gain: "512:11", then "256:12".
    SetFocus(GetDlgItem(d, 12));
    // Only edit 12's loss is recorded here, and only its gain when the focus returns in the next
    // line.
    SetFocus(GetDlgItem(d, 20));  // a combo box announces nothing
    SetFocus(GetDlgItem(d, 12));
    EnableWindow(GetDlgItem(d, 12), FALSE);  // a disabled window loses the focus
    EXPECT_EQ(GetFocus(), 0);
    SetFocus(GetDlgItem(d, 11));
    ShowWindow(GetDlgItem(d, 11), SW_HIDE);  // hiding gives the focus to the parent
    EXPECT_EQ(GetFocus(), d);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 11)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 12)));
  };
  RunProbe(probe);
  // The opening "256:11" comes from the dialog's first focus, before the body runs. The last two
  // pairs belong to edit 12 being disabled and to edit 11 gaining the focus and then being hidden.
  const std::vector<std::string> want = {"256:11", "512:11", "256:12", "512:12", "256:12",
                                         "512:12", "256:11", "512:11"};
  EXPECT_EQ(probe.events, want);
}

// No driver is installed, so the default one runs the dialog. When OK does not close it, Cancel
// must follow, or the dialog would never end.
TEST(Window, TheBatchDriverPressesOkOnceThenCancel) {
  struct Case {
    bool acceptOk;
    int result;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {true, IDOK, {"256:11", "0:1"}},
      {false, IDCANCEL, {"256:11", "0:1", "0:2"}},
  };
  for (const Case& c : cases) {
    Probe probe;
    probe.acceptOk = c.acceptOk;
    EXPECT_EQ(DialogBoxFromTemplate(kTemplate, 0, ProbeHook, &probe), c.result);
    EXPECT_EQ(probe.events, c.events);
  }
}

TEST(Window, DialogsTakeTheColoursOfTheirModule) {
  // The hook's address stands for the module that contains it, here the test program, and the
  // dialog run with that hook is expected to take the colours.
  SetModuleDialogColors(reinterpret_cast<const void*>(&ProbeHook), RGB(192, 192, 192), RGB(0, 0, 128));
  Probe probe;
  probe.body = [](HWND d) {
    COLORREF bk = 0;
    COLORREF text = 0;
    ASSERT_TRUE(GetDialogColors(d, &bk, &text));
    EXPECT_EQ(bk, 0xC0C0C0u);
    // A COLORREF keeps red in its lowest byte and blue in the third, so RGB(0, 0, 128) reads
    // 0x800000.
    EXPECT_EQ(text, 0x800000u);
  };
  RunProbe(probe);
  // The setting outlives the dialog, so it is removed here to keep it from the tests that follow.
  ForgetModuleDialogColors(reinterpret_cast<const void*>(&ProbeHook));
  COLORREF bk = 0;
  COLORREF text = 0;
  EXPECT_FALSE(GetModuleDialogColors(reinterpret_cast<const void*>(&ProbeHook), &bk, &text));
}

}  // namespace

namespace {

struct Seen {
  std::string title;
  bool visible, owned;
  // Lets whole vectors of windows be compared in one check, order included.
  bool operator==(const Seen&) const = default;
};

// The other programs' top-level windows, as a walk from `start` sees them.
std::vector<Seen> TopLevel(HWND start) {
  std::vector<Seen> out;
  // The walk begins at the first window, not at `start`, so windows that come before it are seen
  // too.
  for (HWND h = GetWindow(start, GW_HWNDFIRST); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == start) continue;
    char title[64];
    GetWindowText(h, title, sizeof title);
    out.push_back({title, IsWindowVisible(h) == TRUE, GetWindow(h, GW_OWNER) != 0});
  }
  return out;
}

}  // namespace

TEST(Window, AnotherProcessesTopLevelWindowsComeThroughTheRegistry) {
  // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
  // literal.
  char dir[] = "/tmp/winreg-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  // Set before the fork, so that parent and child work with the same directory.
  SetWindowRegistryDir(dir);
  const HWND mine = CreateFrameWindow(0, 0, 0, "Mine", WS_VISIBLE);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DestroyWindow(mine);  // the parent's, copied by fork
    const HWND owner = CreateFrameWindow(0, 0, 0, "Owner", WS_VISIBLE);
    CreateFrameWindow(0, owner, 0, "Owned", WS_VISIBLE);
    const HWND hidden = CreateFrameWindow(0, 0, 0, "Hidden", WS_VISIBLE);
    ShowWindow(hidden, SW_HIDE);
    CreateFrameWindow(owner, 0, 1, "Child", WS_VISIBLE);  // not top-level: not published
    (void)!::write(ready[1], "1", 1);
    // The child stays alive so that its windows stay listed, and it never returns into the test
    // runner; the parent ends it with SIGKILL.
    for (;;) ::pause();
  }
  char ok = 0;
  // Blocks until the child has created all its windows, so the check below needs no delay or
  // retry.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  // The windows are expected in the order of their creation. "Hidden" is still listed, only not
  // visible, and "Child" is absent because it has a parent.
  EXPECT_EQ(TopLevel(mine), (std::vector<Seen>{{"Owner", true, false}, {"Owned", true, true}, {"Hidden", false, false}}));
  ::kill(child, SIGKILL);
  // A killed process keeps its id until it is waited for, so it must be reaped before the check
  // that its windows are gone.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  EXPECT_EQ(TopLevel(mine), std::vector<Seen>{});  // a process that is gone has no windows
  EXPECT_TRUE(DestroyWindow(mine));
  SetWindowRegistryDir(nullptr);
  ::close(ready[0]);
  ::close(ready[1]);
  (void)std::system((std::string("rm -rf ") + dir).c_str());
}
