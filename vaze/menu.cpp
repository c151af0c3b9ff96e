// The menu engine: drawing, waiting (clock, timers, saver), and the run.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/keys.h"
#include "platform/dos/machine.h"
#include "services/sound.h"
#include "vaze/help.h"
#include "vaze/internal/core.h"
#include "vaze/menu.h"
#include "vaze/message.h"
#include "vaze/mouse.h"
#include "vaze/screen.h"
#include "vaze/text.h"
#include "vaze/window.h"

namespace {

using vaze::core::LastCol;
using vaze::core::LastRow;
namespace keys = dosm::keys;

constexpr int kMaxPullWidth = 45;
constexpr std::uint64_t kSaverIdleMs = 5ull * 60 * 1000;
constexpr long kDaySeconds = 24l * 60 * 60;
// Stands in scr_state's item title and description while no item is running.
constexpr char kNone[] = "---";
constexpr int kBarClickRow = 0;  // clicks reach the bar on screen row 0, wherever it is drawn

std::uint8_t Slot(int slot) { return scr_state.colour[slot]; }
// A disabled entry: the entry's background, black characters.
std::uint8_t Dim(int slot) { return static_cast<std::uint8_t>(Slot(slot) & 0xF0); }

// The clock, the timers and the button press that menu_wait saw last.
struct WaitState {
  int hours = -1, minutes = -1, seconds = -1;  // the clock as drawn
  long last_second = -1;                       // of the day, the timers' last
  long minute_mark = 0;
  vaze::core::Click click{};
} g_wait;

// The index is not checked, so a -1 from Parent or from a search must be sorted out before it gets
// here.
const MenuNode& Node(const MenuHandle* h, int n) { return h->nodes[n]; }

// Submenus count as enabled. Items are looked up by function number, so items that share a
// function are switched together; only the low byte of the entry counts.
bool Enabled(const MenuHandle* h, int n) {
  const MenuNode& node = Node(h, n);
  return node.is_item == 0 || (h->enabled[node.function] & 0xFF) != 0;
}

// The children of a submenu in order, by the sibling links.
std::vector<int> Children(const MenuHandle* h, int menu) {
  std::vector<int> out;
  const MenuNode& m = Node(h, menu);
  if (m.is_item != 0 || m.children == 0) return out;
  // The first child is the node right after its menu, the others follow by next. A link of 0 ends
  // the chain, and the count stops it even if the links run on.
  for (int c = menu + 1; c != 0 && static_cast<int>(out.size()) < m.children; c = Node(h, c).next) out.push_back(c);
  return out;
}

// The keyboard moves over this list, while drawing uses Children: disabled entries keep their row
// but are passed over.
std::vector<int> Entries(const MenuHandle* h, int menu) {
  std::vector<int> out;
  for (int c : Children(h, menu))
    if (Enabled(h, c)) out.push_back(c);
  return out;
}

// The menu a node lies in: the nearest submenu before it on a lower level, else the root (a
// file may put nodes on any level; the bar's entries are node 1 and its siblings). -1 for the
// root itself.
int Parent(const MenuHandle* h, int n) {
  if (n <= 0) return -1;
  for (int j = n - 1; j >= 1; --j)
    if (Node(h, j).is_item == 0 && Node(h, j).level < Node(h, n).level) return j;
  return 0;
}

// Disabled titles count as well. menu_draw_pull and menu_pull_hit both take the width from here,
// which keeps the drawn frame and the clickable one the same.
int TitleWidth(const MenuHandle* h, const std::vector<int>& children) {
  int width = 0;
  for (int c : children) width = std::max(width, static_cast<int>(std::strlen(Node(h, c).title)));
  return std::min(width, kMaxPullWidth);
}

// An entry's title and hot letter in the colours of its state.
void DrawEntry(const MenuHandle* h, int n, int row, int col, int width, bool selected) {
  const MenuNode& node = Node(h, n);
  const bool on = Enabled(h, n);
  const std::uint8_t attr = selected ? Slot(COL_MENU_SELECTED) : on ? Slot(COL_MENU_ENTRY) : Dim(COL_MENU_ENTRY);
  const int len = static_cast<int>(std::strlen(node.title));
  // A negative width means the title at its own length, as on the bar; otherwise the title is cut
  // or padded with blanks to fill the row of the pull-down.
  const int shown = width < 0 ? len : width;
  for (int i = 0; i < shown; ++i)
    vaze::core::PutCell(row, col + i, static_cast<std::uint8_t>(i < len ? node.title[i] : ' '), attr);
  const auto hot = static_cast<std::uint8_t>(node.hot & 0xFF);
  // A blank stands for "no hot letter", and one beyond the cut title is left out so that it can't
  // land outside the entry.
  if (hot == ' ' || node.hot_pos >= shown) return;
  // A selected entry keeps its background under the hot letter: selection 70h and hot colour 1Eh
  // give 7Eh.
  const std::uint8_t hot_attr = selected ? static_cast<std::uint8_t>((Slot(COL_MENU_SELECTED) & 0xF0) | (Slot(COL_HOT) & 0x0F))
                                : on    ? Slot(COL_HOT)
                                        : Dim(COL_HOT);
  vaze::core::PutCell(row, col + node.hot_pos, hot, hot_attr);
}

// One run of the menu. cur chooses the mode: below 0 the loop in menu_proc calls Idle, otherwise
// Pulled. Those handle one event each, change cur and let Show bring the screen in line with it,
// until End sets ended.
struct Run {
  MenuHandle* h = nullptr;
  int value = 0;
  bool ended = false;
  ScrSaveBlock* saved = nullptr;
  int cur = -1;         // the selected entry while a menu is open; -1: no pull-down open
  int remembered = -1;  // the entry that was current when the menu last closed
  int drawn = -1;       // the deepest menu drawn, to move the pointer when a pull-down opens

  int Callback(int code, int argument = 0) { return h->callback != nullptr ? h->callback(code, argument) : 0; }
  // A 0 from a callback keeps the value stored before; any other becomes the run's result without
  // ending it, unlike End.
  void Store(int v) {
    if (v != 0) value = v;
  }
  void End(int v) {
    value = v;
    ended = true;
  }
  // The pointer is cleared so that the same block is not handed back twice.
  void Restore() {
    scr_rest_scr(saved);
    saved = nullptr;
  }

  void Show(int empty_menu = -1);
  void Open(int menu);
  void Activate(int n);
  void RunItem(int item);
  void Close();
  void Unanswered(int key);
  void Help(bool entry);
  void Idle();
  void Pulled();
  void PulledKey(int key);
  void PulledClick();
};

// The state on the screen: without an open menu the bar (flag 2); else, over a fresh copy of
// the screen, the bar and the pull-downs of the current entry's path, and its description.
void Run::Show(int empty_menu) {
  if (cur < 0) {
    Restore();
    drawn = -1;
    if ((h->flags & MNU_SHOW_BAR) != 0) menu_draw_bar(h, -1);
    return;
  }
  // Room for a full path and the -1 that may be added for an empty menu.
  int path[kMenuMaxLevel + 2];
  int depth = menu_path(h, cur, path);
  // Here cur is the empty menu itself. A path of 0, 1 becomes 0, 1, -1, so the loop below draws
  // the pull-down of node 1 with no entry selected.
  if (empty_menu >= 0) path[depth++] = -1;  // an open menu without an entry to select
  // The old menus must go before the screen is saved, or they would become part of the copy and
  // stay behind later.
  Restore();
  saved = scr_save_scr();
  menu_draw_bar(h, depth > 1 ? path[1] : -1);
  // For the path 0, 1, 4 this draws one pull-down, that of node 1 with node 4 selected. A path of
  // 0, 1 only marks the bar.
  for (int level = 1; level + 1 < depth; ++level) menu_draw_pull(h, level, path);
  const int menu = depth > 1 ? path[depth - 2] : 0;
  // The pointer moves only when the deepest menu changes; otherwise each step with the arrow keys
  // would pull it back.
  if (menu != drawn && menu != 0) (void)ms_setpos(Node(h, menu).row + 1, Node(h, menu).column + 4);
  drawn = menu;
  if (empty_menu >= 0) return;
  char line[kMenuDescSize + 2];
  std::snprintf(line, sizeof line, " %s", Node(h, cur).description);
  scr_msg_attr(line, Slot(COL_HINT));
}

// Opens a submenu (the root: the bar) with the entry of the remembered path, else its first.
void Run::Open(int menu) {
  const std::vector<int> entries = Entries(h, menu);
  // With nothing to select, the empty frame is shown under the message; afterwards the submenu
  // itself is selected one level up, or the pull-down mode is left if it was the bar.
  if (entries.empty()) {
    if (menu != 0) {
      cur = menu;
      Show(menu);
    }
    scr_errw("No enabled function !!!", 0);
    cur = menu == 0 ? -1 : menu;
    Show();
    return;
  }
  cur = entries.front();
  if (remembered >= 0) {
    int path[kMenuMaxLevel + 1];
    const int depth = menu_path(h, remembered, path);
    // Looks for this menu on the remembered path and takes the node below it. With 0, 1, 4
    // remembered, opening the root selects 1 and opening 1 selects 4, provided the node is still
    // enabled.
    for (int i = 0; i + 1 < depth; ++i)
      if (path[i] == menu && std::find(entries.begin(), entries.end(), path[i + 1]) != entries.end()) cur = path[i + 1];
  }
  Show();
}

// A negative n does nothing, so the result of a search or a click can be passed on untested.
void Run::Activate(int n) {
  if (n < 0) return;
  if (Node(h, n).is_item == 0) {
    Open(n);
    return;
  }
  RunItem(n);
}

void Run::RunItem(int item) {
  if (!Enabled(h, item)) {
    scr_errw("This function is disabled !!!", 0);
    // The disabled item is not among the entries, so Open falls back to the first enabled one of
    // its menu.
    remembered = item;
    Open(Parent(h, item));
    return;
  }
  // The function starts on the screen as it was without open menus. Clearing drawn makes the next
  // pull-down place the pointer anew.
  Restore();
  drawn = -1;
  const MenuNode& node = Node(h, item);
  scr_state.item_title = node.title;
  scr_state.item_desc = node.description;
  // The first answer other than 0 decides: from MNU_BEFORE it skips the function and MNU_AFTER,
  // from the function it skips MNU_AFTER, and in each case it ends the run. A missing function
  // counts as 0.
  int v = Callback(MNU_BEFORE);
  if (v == 0) {
    const MenuFunc fn = h->functions != nullptr ? h->functions[node.function] : nullptr;
    v = fn != nullptr ? fn() : 0;
    if (v == 0) v = Callback(MNU_AFTER);
  }
  // Reset ahead of the test, so the texts are cleared whether the run ends or goes on.
  scr_state.item_title = kNone;
  scr_state.item_desc = kNone;
  if (v != 0) {
    End(v);
    return;
  }
  remembered = item;
  cur = (h->flags & MNU_KEEP_OPEN) != 0 ? item : -1;
  Show();
}

// One level up; from the bar, out of the pull-down mode.
void Run::Close() {
  // Taken before cur changes, so that opening the menu again comes back to this entry. From node 4
  // in the pull-down of node 1, cur becomes 1, and the next Close gives -1.
  remembered = cur;
  const int menu = Parent(h, cur);
  cur = menu == 0 ? -1 : menu;
  Show();
}

// Last resort for a key that the open menu has no use for: an accelerator anywhere in the tree,
// else a beep.
void Run::Unanswered(int key) {
  const int n = menu_find_accel(h, key);
  if (n < 0) {
    snd_low_beep();
    return;
  }
  Activate(n);
}

// Help for the program, named by its own path without directory and extension.
void Run::Help(bool entry) {
  char program[128], item[128];
  const char* path = dosm::program_path();
  // base ends up after the last separator and the name stops at its first dot: "C:\BIN\DEMO.EXE"
  // gives "DEMO".
  const char* base = path;
  for (const char* p = path; *p != '\0'; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
  std::snprintf(program, sizeof program, "%.*s", static_cast<int>(std::strcspn(base, ".")), base);
  // With entry set, cur must be a node; Idle has none and passes false.
  std::snprintf(item, sizeof item, "%s", entry ? Node(h, cur).title : "");
  (void)help_show(program, entry ? "Menu" : "", item);
}

void Run::Idle() {
  int event = 0;
  const int key = menu_wait(h, &event);
  // F1 and Esc come before the accelerators, so an entry that has one of them as its key is not
  // reached from here.
  if (key == keys::kF1) {
    Help(false);
    return;
  }
  if (key == keys::kEsc) {
    const int v = Callback(MNU_ESCAPE);
    if (v != 0) End(v);
    return;
  }
  if (key != 0) {
    const int n = menu_find_accel(h, key);
    if (n < 0) {
      Store(Callback(MNU_KEY, key));
      return;
    }
    Activate(n);
    if (!ended && Node(h, n).is_item == 0) Store(Callback(MNU_SUBMENU));
    return;
  }
  // A moved pointer needs no action: the default returns and the loop in menu_proc waits again.
  switch (event) {
    case MNU_EV_SHIFT:
      Store(Callback(MNU_SHIFT));
      return;
    case MNU_EV_BUTTON:
      if (g_wait.click.row == kBarClickRow) {
        Activate(menu_bar_hit(h, g_wait.click.col));
      } else if ((h->flags & MNU_CLICKS) != 0) {
        Store(Callback(MNU_MOUSECL));
      }
      // Without this wait the next menu_wait would report the same press again while the button is
      // held.
      vaze::core::WaitButtonsUp();
      return;
    case MNU_EV_TIMER:
      // Tick has left the callback's answer in menu_result.
      End(scr_state.menu_result);
      return;
    default:
      return;
  }
}

void Run::PulledKey(int key) {
  const int menu = Parent(h, cur);
  // bar: the selected entry is on the bar itself. bar_pull: it is in a pull-down hanging directly
  // from the bar. Both are fixed here, before any key changes cur.
  const bool bar = menu == 0, bar_pull = !bar && Parent(h, menu) == 0;
  const std::vector<int> entries = Entries(h, menu);
  // Pulled has made sure that cur is among the entries, so at is a valid position and count is at
  // least 1.
  const auto at = std::find(entries.begin(), entries.end(), cur) - entries.begin();
  const auto count = static_cast<long>(entries.size());
  auto step = [&](long by) {
    // Adding count keeps the sum from going negative and wraps both ways: of four entries, down
    // from 3 gives 0 and up from 0 gives 3.
    cur = entries[static_cast<std::size_t>((at + by + count) % count)];
    Show();
  };
  const int ch = key & 0xFF;
  switch (key) {
    case keys::kDown:
      if (!bar) return step(1);
      if (Node(h, cur).is_item == 0) return Open(cur);
      return Unanswered(key);
    case keys::kUp:
      if (!bar) return step(-1);
      return Unanswered(key);
    case keys::kLeft:
    case keys::kRight: {
      const long by = key == keys::kLeft ? -1 : 1;
      if (bar) return step(by);
      const std::vector<int> bars = Entries(h, 0);
      const long n = static_cast<long>(bars.size());
      const long i = std::find(bars.begin(), bars.end(), menu) - bars.begin();
      if (!bar_pull || i == n) return Unanswered(key);  // a menu off the bar's chain has no neighbours
      remembered = cur;
      const int next = bars[static_cast<std::size_t>((i + by + n) % n)];
      // A neighbour that is an item has no pull-down to open and is only selected on the bar.
      if (Node(h, next).is_item == 0) return Open(next);
      cur = next;
      return Show();
    }
    case keys::kEsc:
      // With MNU_KEEP_OPEN the pull-down under the bar does not close on Esc; the key is treated
      // like any other without a use here.
      if ((h->flags & MNU_KEEP_OPEN) != 0 && bar_pull) return Unanswered(key);
      Close();
      // bar still tells where the selection was before Close. Only Esc on the bar reaches the
      // callback, after the pull-down mode has been left.
      if (bar) {
        const int v = Callback(MNU_ESCAPE);
        if (v != 0) End(v);
      }
      return;
    case keys::kF1:
      return Help(true);
    default:
      break;
  }
  // Only the scan codes are compared, so Enter counts whatever character comes with it.
  if ((key >> 8) == (keys::kEnter >> 8)) return Activate(cur);
  if (ch < 0x80 && std::isalpha(ch) != 0) {
    // The letter is compared as a capital. Hot letters of the open menu win over accelerators,
    // which are tried only in Unanswered.
    const int n = menu_find_hot(h, menu, std::toupper(ch));
    if (n >= 0) return Activate(n);
  }
  Unanswered(key);
}

void Run::PulledClick() {
  const vaze::core::Click c = g_wait.click;
  const int menu = Parent(h, cur);
  const bool bar_pull = menu != 0 && Parent(h, menu) == 0;
  // -2 also serves when only the bar is open, so the bar and the outside are handled alike below.
  // A -1, the frame or a disabled entry, changes nothing.
  const int hit = menu != 0 ? menu_pull_hit(h, menu, c.row, c.col) : -2;
  if (hit >= 0) {
    // hit counts enabled entries only and therefore indexes Entries, not Children.
    cur = Entries(h, menu)[static_cast<std::size_t>(hit)];
    Show();
    // Every button selects the entry; the one with value 2 runs or opens it as well.
    if ((c.buttons & 2) != 0) Activate(cur);
  } else if (hit == -2 && c.row == kBarClickRow) {
    Activate(menu_bar_hit(h, c.col));
  } else if (hit == -2 && !((h->flags & MNU_KEEP_OPEN) != 0 && bar_pull)) {
    Close();
  }
  vaze::core::WaitButtonsUp();
}

void Run::Pulled() {
  const int menu = Parent(h, cur);
  const std::vector<int> entries = Entries(h, menu);
  // A function or callback may have disabled the current entry in the meantime, and a run may
  // start on a disabled one. PulledKey needs cur among the entries, so the menu is opened again
  // first.
  if (std::find(entries.begin(), entries.end(), cur) == entries.end()) {
    Open(menu);
    return;
  }
  int event = 0;
  const int key = menu_wait(h, &event);
  if (key != 0) {
    PulledKey(key);
    return;
  }
  // Shift keys and pointer moves have no effect while a menu is open; the loop simply comes back.
  if (event == MNU_EV_BUTTON) PulledClick();
  if (event == MNU_EV_TIMER) End(scr_state.menu_result);
}

long SecondOfDay() {
  const dosm::DateTime t = dosm::local_time();
  return (t.hour * 60l + t.minute) * 60 + t.second;
}

// The timers of flag 8: true when a callback asked to end the run.
bool Tick(MenuHandle* h) {
  const long now = SecondOfDay();
  // menu_wait calls this far more often than once a second; the callback runs only when the second
  // has changed.
  if (now == g_wait.last_second) return false;
  g_wait.last_second = now;
  int code = MNU_SECOND;
  // The difference is taken modulo a day to survive midnight: mark 86390 and now 50 give 60. The
  // minute call replaces the second call of that tick.
  if ((now - g_wait.minute_mark + kDaySeconds) % kDaySeconds >= 60) {
    g_wait.minute_mark = now;
    code = MNU_MINUTE;
  }
  if (h->callback == nullptr) return false;
  // The pointer is hidden while the callback runs, as it may draw on the screen.
  ms_show(0);
  const int v = h->callback(code, 0);
  ms_show(1);
  if (v == 0) return false;
  scr_state.menu_result = static_cast<std::int16_t>(v);
  return true;
}

}  // namespace

// Climbs from the node to the root and turns the chain round, so path[0] is the root and the last
// element the node. path needs room for kMenuMaxLevel + 1 numbers; a negative node gives depth 0.
int menu_path(MenuHandle* handle, int node, int* path) {
  int chain[kMenuMaxLevel + 1];
  int depth = 0;
  for (int n = node; n >= 0 && depth <= kMenuMaxLevel; n = Parent(handle, n)) chain[depth++] = n;
  for (int i = 0; i < depth; ++i) path[i] = chain[depth - 1 - i];
  return depth;
}

int menu_find_accel(MenuHandle* handle, int key) {
  if (key == 0) return -1;  // 0 is "no key"
  for (int i = 0; i < handle->node_count; ++i) {
    const MenuNode& n = handle->nodes[i];
    // The casts let a key of 8000h or more match a field that holds it as a negative number. The
    // first node with the key wins, disabled ones included.
    if (static_cast<std::uint16_t>(n.key1) == key || static_cast<std::uint16_t>(n.key2) == key) return i;
  }
  return -1;
}

// Disabled entries are found too, so that RunItem can tell the user about them.
int menu_find_hot(MenuHandle* handle, int menu, int letter) {
  for (int c : Children(handle, menu))
    if ((Node(handle, c).hot & 0xFF) == letter) return c;
  return -1;
}

int menu_bar_hit(MenuHandle* handle, int column) {
  int best = -1, distance = 0;
  for (int e : Children(handle, 0)) {
    // The nearest entry wins, however far off the click is, and a tie goes to the earlier one:
    // with entries at columns 2 and 12, column 9 gives the second and column 7 the first. Only an
    // empty bar gives -1.
    const int d = std::abs(column - Node(handle, e).column);
    if (best < 0 || d < distance) {
      best = e;
      distance = d;
    }
  }
  return best;
}

int menu_pull_hit(MenuHandle* handle, int menu, int row, int column) {
  const MenuNode& m = Node(handle, menu);
  const std::vector<int> children = Children(handle, menu);
  const int top = m.row, left = m.column;
  // The same frame as in menu_draw_pull; the two must be changed together. Row 1, column 4, three
  // children and width 10 give bottom 5 and right 16, and a click in row 3 is on the second child.
  const int bottom = top + static_cast<int>(children.size()) + 1, right = left + TitleWidth(handle, children) + 2;
  if (row < top || row > bottom || column < left || column > right) return -2;
  if (row == top || row == bottom || column == left || column == right) return -1;
  const int c = children[static_cast<std::size_t>(row - top - 1)];
  if (!Enabled(handle, c)) return -1;
  // The position among the enabled entries: if the first child is disabled, the second has
  // position 0.
  int position = 0;
  for (int k : children) {
    if (k == c) break;
    if (Enabled(handle, k)) ++position;
  }
  return position;
}

void menu_draw_bar(MenuHandle* handle, int selected) {
  const int row = Node(handle, 0).row;
  vaze::core::FillRow(row, 0, LastCol(), vaze::core::Blank(Slot(COL_MENU_BAR)));
  for (int e : Children(handle, 0)) DrawEntry(handle, e, row, Node(handle, e).column + 1, -1, e == selected);
}

void menu_draw_pull(MenuHandle* handle, int level, const int* path) {
  const int menu = path[level];
  // path must reach one level beyond the menu, with -1 there when nothing is selected.
  const int selected = path[level + 1];
  const MenuNode& m = Node(handle, menu);
  const std::vector<int> children = Children(handle, menu);
  const int width = TitleWidth(handle, children);
  const int right = m.column + width + 2;
  scr_wopen_ex(m.row, m.column, m.row + static_cast<int>(children.size()) + 1, right, 1, ' ', ' ', Slot(COL_MENU_BAR), 0);
  for (std::size_t k = 0; k < children.size(); ++k) {
    const int c = children[k], row = m.row + 1 + static_cast<int>(k);
    // One column more than the widest title, so the selection also covers the place of the submenu
    // mark. The mark is written afterwards, as the padding would wipe it out.
    DrawEntry(handle, c, row, m.column + 1, width + 1, c == selected);
    if (Node(handle, c).is_item == 0)
      vaze::core::PutChar(row, right - 1, 0xAF);
  }
}

void menu_clock(MenuHandle* handle) {
  const dosm::DateTime t = dosm::local_time();
  // Draws only when the time differs from what was last drawn, as menu_wait calls this on each
  // round.
  if (t.hour == g_wait.hours && t.minute == g_wait.minutes && t.second == g_wait.seconds) return;
  g_wait.hours = t.hour;
  g_wait.minutes = t.minute;
  g_wait.seconds = t.second;
  char text[16];
  std::snprintf(text, sizeof text, "%2d:%2.2d", t.hour, t.minute);
  // The colon blinks: shown in even seconds, blank in odd ones. 9:05:03 appears as " 9 05", in the
  // last five columns of the bar.
  if (t.second % 2 == 1) text[2] = ' ';
  for (int i = 0; i < 5; ++i)
    vaze::core::PutCell(Node(handle, 0).row, LastCol() - 4 + i, static_cast<std::uint8_t>(text[i]), Slot(COL_CLOCK));
}

// Returns a key with *event 0, or 0 with the event that ended the wait. The order of the tests is
// the priority: button, move, shift, timer and last the keyboard. The text cursor is hidden for
// the wait and put back where it was.
int menu_wait(MenuHandle* handle, int* event) {
  *event = 0;
  const int flags = handle->flags;
  int row = 0, col = 0;
  scr_getxy(&row, &col);
  scr_cur_off();
  ms_show(1);
  int start_row = -1, start_col = -1;  // the pointer at the first look
  std::uint64_t idle_start = dosm::clock_ms();
  int key = 0;
  for (;;) {
    if ((flags & MNU_CLOCK) != 0) menu_clock(handle);
    vaze::core::Click c{};
    c.buttons = vaze::core::MouseRead(&c.row, &c.col);
    if (c.buttons != 0) {
      g_wait.click = c;
      *event = MNU_EV_BUTTON;
      break;
    }
    // The first look only notes where the pointer is; a later one in another cell counts as a
    // move.
    if (start_row < 0) {
      start_row = c.row;
      start_col = c.col;
    } else if (c.row != start_row || c.col != start_col) {
      *event = MNU_EV_MOVED;
      break;
    }
    // After a look at the mouse, which lets the machine deliver what came in.
    if ((scr_shift_read() & 0x0F) != 0) {
      *event = MNU_EV_SHIFT;
      break;
    }
    if ((flags & MNU_TIMERS) != 0 && Tick(handle)) {
      *event = MNU_EV_TIMER;
      break;
    }
    if ((flags & MNU_SAVER) != 0) {
      // The idle time starts with each call and again after the saver. With MNU_TIMERS set the
      // idle start is off, but the corner below still works.
      if ((flags & MNU_TIMERS) == 0 && dosm::clock_ms() - idle_start >= kSaverIdleMs) {
        scr_stars();
        idle_start = dosm::clock_ms();
      }
      // The pointer in the top right corner starts the saver at once. It is then moved one column
      // left, or the next round would start it again.
      if (c.row == 0 && c.col == LastCol()) {
        scr_stars();
        (void)ms_setpos(0, LastCol() - 1);
      }
    }
    if (vaze::core::KeyWaiting()) {
      key = vaze::core::ReadKey();
      break;
    }
  }
  ms_show(0);
  scr_gotoxy(row, col);
  scr_cur_on();
  return key;
}

// Runs the menu to its end. The return value tells only whether there was a handle; the outcome is
// in scr_state.menu_result, which is reset even when the handle is null.
int menu_proc(int flags, MenuHandle* handle, MenuCallback callback, const MenuFunc* functions) {
  scr_state.item_title = kNone;
  scr_state.item_desc = kNone;
  scr_state.menu_result = 0;
  if (handle == nullptr) return MENU_NO_HANDLE;
  handle->flags = static_cast<std::uint8_t>(flags);
  handle->callback = callback;
  handle->functions = functions;
  Run run;
  run.h = handle;
  const int start = run.Callback(MNU_START);
  // An answer other than 0 to MNU_START is the result: nothing is drawn and MNU_END is not called.
  if (start != 0) {
    scr_state.menu_result = static_cast<std::int16_t>(start);
    return MENU_OK;
  }
  // Seconds and minutes count from here, so the first timer call waits for the next change of
  // second.
  g_wait.last_second = SecondOfDay();
  g_wait.minute_mark = g_wait.last_second;
  if ((flags & MNU_KEEP_OPEN) != 0 && Node(handle, 1).is_item == 0) {
    run.Open(1);
  } else {
    // The first entry of the bar is an item without a pull-down to open, so it is only selected.
    if ((flags & MNU_KEEP_OPEN) != 0) run.cur = 1;
    run.Show();
  }
  while (!run.ended) {
    if (run.cur < 0) {
      run.Idle();
    } else {
      run.Pulled();
    }
  }
  // MNU_END is called while the last menus may still be on the screen. The larger value wins: a
  // run value of 2 with an answer of 5 gives 5, and a negative run value gives way to an answer of
  // 0.
  run.value = std::max(run.Callback(MNU_END), run.value);
  run.Restore();
  scr_state.menu_result = static_cast<std::int16_t>(run.value);
  return MENU_OK;
}
