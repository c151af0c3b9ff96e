// Layout, drawing and key handling of the terminal driver. The layout comes from the controls
// alone, in template order: a static text followed by an edit, combo box or list box is that
// control's label (labels in one column, controls in the next); a static text right after such
// a control that labels nothing after it is the control's unit, on the same row; other static
// texts are headings, two to a row (the label column, then the control column); a run of
// buttons shares a row; every other control has a row of its own.
#include "platform/ui/terminal_dialog.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/dos/keys.h"

namespace ui {
namespace {

namespace keys = dosm::keys;
// The low byte is zero, so Printable() turns this key down and EditKey() cannot insert it as text.
constexpr std::uint16_t kAltDown = 0xA000;
constexpr std::uint16_t kAltUp = 0x9800;
// Every edit gets this width whatever it holds; DrawControl() shifts longer text sideways to keep
// the caret in sight.
constexpr int kEditWidth = 24;
// Caps the height of a list box and is also the step of PgUp and PgDn in ListKey(). An open
// drop-down pages by its own height instead.
constexpr int kListRowsMost = 8;
constexpr int kListRowsLeast = 3;
constexpr int kLabelWidthMost = 28;
// Limits typing alone: EditKey() stops inserting at this length, while text the program has set
// may be longer and stays whole.
constexpr std::size_t kEditTextMost = 1024;
constexpr char kHelpCaption[] = "Help";
constexpr char kDefaultCaption[] = "DEFAULT";
// The bottom line of a dialog showing the library's defaults, the longest that fits.
constexpr const char* kDefaultsNotes[] = {
    " Library defaults shown - press DEFAULT to go back to the entered values ",
    " Library defaults shown - DEFAULT goes back ",
    " Defaults shown - DEFAULT: back ",
};
constexpr char kHelpHint[] = " F1 Help ";
constexpr std::size_t kHelpLabelWidth = 22;  // the fields' labels, as wide as the keys' column
constexpr char kHelpKeys[] =
    "Keys:\n"
    "  Tab, Shift-Tab         the next or previous field or button\n"
    "  Up, Down               the entry before or after in a list\n"
    "  PgUp, PgDn, Home, End  further in a list\n"
    "  Enter, F4, Alt-Down    open a drop-down list; Enter takes its entry, Esc closes it\n"
    "  Space                  press the button, or mark the entry of a marking list\n"
    "  Enter                  OK (in a field); presses the button with the focus\n"
    "  Esc                    Cancel\n"
    "  F1                     this help\n"
    "  Mouse                  a click on a field, entry or button";

// The buffer has one byte more than the text because GetWindowText() also writes a terminator. The
// string is then cut to the count actually copied, so the terminator does not end up in the
// result.
std::string TextOf(HWND hwnd) {
  const int n = GetWindowTextLength(hwnd);
  if (n <= 0) return {};
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  const int got = GetWindowText(hwnd, s.data(), n + 1);
  s.resize(static_cast<std::size_t>(std::max(0, got)));
  return s;
}

// The call's result is ignored on purpose: where it leaves `k` untouched, the window counts as a
// static text, which takes no focus and no keys.
WindowKind KindOf(HWND hwnd) {
  WindowKind k = WindowKind::Static;
  (void)GetWindowKind(hwnd, &k);
  return k;
}

bool IsField(WindowKind k) { return k == WindowKind::Edit || k == WindowKind::ComboBox || k == WindowKind::ListBox; }
bool IsButton(WindowKind k) { return k == WindowKind::Button || k == WindowKind::BitmapButton; }
bool IsList(WindowKind k) { return k == WindowKind::ComboBox || k == WindowKind::ListBox; }
// A list whose entries are marked one by one: the arrows move its caret, Space marks.
bool Marks(HWND list) { return (GetWindowStyle(list) & LBS_MULTIPLESEL) != 0; }
constexpr int kMarkWidth = 4;  // "[x] "

UINT CountMessage(bool combo) { return combo ? CB_GETCOUNT : LB_GETCOUNT; }

int Count(HWND c, bool combo) { return static_cast<int>(SendMessage(c, CountMessage(combo), 0, 0)); }
int Selection(HWND c, bool combo) { return static_cast<int>(SendMessage(c, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0)); }

// An index outside the list makes the length query return a negative value, which gives an empty
// string here. As in TextOf(), the buffer has room for the terminator and is cut afterwards.
std::string Entry(HWND c, int index, bool combo) {
  const LRESULT n = SendMessage(c, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n < 0) return {};
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  const LRESULT got = SendMessage(c, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
  s.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return s;
}

// Reads every entry of the list, and Contents() does so for each list on every draw. An empty list
// gives 0, so callers apply their own least width.
int WidestEntry(HWND c, bool combo) {
  int w = 0;
  for (int i = 0, n = Count(c, combo); i < n; ++i) w = std::max(w, static_cast<int>(Entry(c, i, combo).size()));
  return w;
}

// RowBuilder measures this string and DrawControl() prints it, so both must go through here. "OK"
// gives "[ OK ]", 6 columns wide, on a plain button and "[OK]", 4 wide, on a bitmap button.
std::string ButtonText(HWND b) {
  const std::string caption = TextOf(b);
  return KindOf(b) == WindowKind::BitmapButton ? "[" + caption + "]" : "[ " + caption + " ]";
}

// SendMessage() returns after the dialog has handled the command, so the handler may already have
// changed controls, moved the focus or ended the dialog when this returns.
void SendCommand(HWND dialog, HWND control, int id, WORD code) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), static_cast<LPARAM>(control));
}

// Judges the character in the low byte. Bytes from 0x80 up pass, so accented letters can be typed;
// a key without a character has 0 there and fails.
bool Printable(std::uint16_t code) {
  const unsigned c = code & 0xFF;
  return c >= 0x20 && c != 0x7F;
}

// The screen's size when it has one, else it is cleared to `rows` x `cols`; true when the size
// differs from `rows` x `cols`, which then take it.
bool TakeSize(Screen* s, int* rows, int* cols) {
  // A buffer that does not match its own rows and columns is reset to the caller's size first. The
  // comparison below then finds equal sizes and no new layout is asked for.
  if (s->words.size() != static_cast<std::size_t>(s->rows * s->cols) || s->words.empty()) s->Clear(*rows, *cols);
  if (s->rows == *rows && s->cols == *cols) return false;
  *rows = s->rows;
  *cols = s->cols;
  return true;
}

// The scroll column beside a list showing `shown` of `n` entries from `first`: "^" and "v"
// where more lie above or below, "#" at the place of entry `at` in the whole list.
const char* ScrollMark(int k, int shown, int first, int n, int at) {
  // A list that fits whole has no marks. This also keeps the division below from a zero divisor:
  // past this line n is greater than `shown`, and the thumb needs `shown` of at least 3.
  if (n <= shown) return " ";
  if (k == 0 && first > 0) return "^";
  if (k == shown - 1 && first + shown < n) return "v";
  // The thumb moves between the two arrow rows, in rows 1 to shown - 2. With 8 of 20 entries
  // shown, entry 10 gives 1 + 10 * 5 / 19 = 3 and the last entry, 19, gives 1 + 19 * 5 / 19 = 6.
  if (shown >= 3 && k == 1 + std::clamp(at, 0, n - 1) * (shown - 3) / (n - 1)) return "#";
  return " ";
}

// The button is known by its caption, not by its id, so a changed caption stops Push() from
// opening the help text.
bool IsHelpButton(HWND b) { return KindOf(b) == WindowKind::Button && TextOf(b) == kHelpCaption; }

// A window: the caption bar on top, the frame round the rest.
void DrawWindow(Screen* s, int top, int left, int width, int height, const std::string& captionText) {
  const std::string caption = " " + captionText + " ";
  // An empty text with a width paints blanks, which is how the bar gets its colour across the
  // whole window before the caption goes on top, centred.
  s->Put(top, left, "", kAttrCaption, width);
  s->Put(top, left + std::max(0, (width - static_cast<int>(caption.size())) / 2), caption, kAttrCaption);
  for (int y = 1; y < height - 1; ++y) {
    s->Put(top + y, left, "|", kAttrWindow);
    s->Put(top + y, left + 1, "", kAttrWindow, width - 2);
    s->Put(top + y, left + width - 1, "|", kAttrWindow);
  }
  s->Put(top + height - 1, left, "+" + std::string(static_cast<std::size_t>(std::max(0, width - 2)), '-') + "+", kAttrWindow);
}

// The dialog's controls in rows, in their order: a label with its field (and a static after
// it), a static (with a second one in the field column), a run of buttons, or an icon.
class RowBuilder {
 public:
  // The widest label is found before any row is built, so that all fields start in the same
  // column. `kids` is kept by reference and must outlive the builder.
  RowBuilder(const std::vector<HWND>& kids, int cols) : kids_(kids), room_(std::max(20, cols - 2)) {
    for (std::size_t i = 0; i < kids_.size(); ++i)
      if (Labels(i))
        labelWidth_ = std::max(labelWidth_, std::min(kLabelWidthMost, static_cast<int>(TextOf(kids_[i]).size())));
    // Labels start in column 1, so a widest label of 10 fills columns 1 to 10, column 11 stays
    // blank and the fields begin in column 12. Without labels the fields start at the left edge
    // themselves.
    fieldCol_ = labelWidth_ > 0 ? labelWidth_ + 2 : 1;
  }

  bool Done() const { return i_ >= kids_.size(); }

  // Must not be called once Done() is true. Each branch consumes at least one control, which is
  // what ends the loop in Place().
  std::vector<Placed> Next() {
    std::vector<Placed> row;
    const WindowKind k = Kind(i_);
    if (Labels(i_) || IsField(k)) {
      FieldRow(&row);
    } else if (k == WindowKind::Static) {
      Add(&row, kids_[i_], 1, TextWidth(i_), 1);
      ++i_;
      // A second heading joins the row if the first one ends before the field column; otherwise
      // the two would overlap, and the second starts the next row.
      if (Kind(i_) == WindowKind::Static && !Labels(i_) && fieldCol_ > row.back().col + row.back().width)
        Add(&row, kids_[i_], fieldCol_, TextWidth(i_), 1), ++i_;
    } else if (IsButton(k)) {
      int col = 1;
      while (i_ < kids_.size() && IsButton(Kind(i_))) {
        const int w = static_cast<int>(ButtonText(kids_[i_]).size());
        // A run that gets too wide goes on in the next row. The test on `col` lets the first
        // button stay however wide it is; without it the row would be empty and the builder would
        // not advance.
        if (col > 1 && col + w + 1 > room_) break;
        Add(&row, kids_[i_++], col, w, 1);
        // One blank column separates the buttons: "[ OK ]" in columns 1 to 6 puts the next one at
        // column 8.
        col += w + 1;
      }
    } else {
      Add(&row, kids_[i_++], 1, 3, 1);  // an icon
    }
    return row;
  }

 private:
  // Past the end the kind is Dialog, which is neither a static, a field nor a button. Labels() and
  // Next() can therefore look one control ahead without checking the bounds.
  WindowKind Kind(std::size_t i) const { return i < kids_.size() ? KindOf(kids_[i]) : WindowKind::Dialog; }
  bool Labels(std::size_t i) const { return Kind(i) == WindowKind::Static && IsField(Kind(i + 1)); }
  int TextWidth(std::size_t i) const { return static_cast<int>(TextOf(kids_[i]).size()); }

  void Add(std::vector<Placed>* row, HWND h, int col, int width, int height) const {
    // Cuts the control so that it ends inside the body, but leaves it at least one column. With a
    // room of 78, a control at column 30 gets at most 47 columns. The row number 0 below is a
    // placeholder that Stack() replaces.
    width = std::max(1, std::min(width, room_ - col - 1));
    row->push_back({h, KindOf(h), 0, col, width, height});
  }

  void FieldRow(std::vector<Placed>* row) {
    // The label takes the common label width, not its own, so a text longer than kLabelWidthMost
    // is cut.
    if (Labels(i_)) Add(row, kids_[i_++], 1, labelWidth_, 1);
    const HWND f = kids_[i_++];
    const WindowKind fk = KindOf(f);
    int w = kEditWidth;
    int h = 1;
    // DrawControl() uses the last two columns for " v"; the third extra column leaves a blank
    // after the widest entry. A widest entry of 12 makes the box 15 wide.
    if (fk == WindowKind::ComboBox) w = std::max(10, WidestEntry(f, true) + 3);
    if (fk == WindowKind::ListBox) {
      // The last column is the scroll column and one more stays blank after the widest entry. A
      // marking list also needs room for the "[x] " put before each entry.
      w = std::max(20, WidestEntry(f, false) + 2 + (Marks(f) ? kMarkWidth : 0));
      // An empty list still shows 3 rows, a list of 5 shows 5 and a list of 20 shows 8 and
      // scrolls.
      h = std::clamp(Count(f, false), kListRowsLeast, kListRowsMost);
    }
    Add(row, f, fieldCol_, w, h);
    // A static that labels the next field is left for the next row, so a unit needs something
    // other than a field after it.
    if (Kind(i_) == WindowKind::Static && !Labels(i_))
      Add(row, kids_[i_], row->back().col + row->back().width + 1, TextWidth(i_), 1), ++i_;
  }

  const std::vector<HWND>& kids_;
  const int room_;  // the body's widest
  int labelWidth_ = 0;
  int fieldCol_ = 1;
  std::size_t i_ = 0;
};

}  // namespace

// ---- Screen ----

void Screen::Clear(int r, int c) {
  rows = r;
  cols = c;
  // Each cell has its character in the low byte and its attribute in the high byte; the shift
  // binds tighter than the "|".
  words.assign(static_cast<std::size_t>(r * c), static_cast<std::uint16_t>(' ' | kAttrScreen << 8));
  cursor = {0, 0, false};
}

void Screen::Fit(int r, int c) {
  // Contents survive when the size already matches; any difference, even a buffer of the wrong
  // length, wipes the screen and resets the cursor.
  if (rows != r || cols != c || words.size() != static_cast<std::size_t>(r * c)) Clear(r, c);
}

// A negative `width` means the length of the text. Otherwise exactly that many cells are painted:
// longer text is cut and shorter text padded with blanks, which also wipes what was there. Cells
// off the screen are skipped one by one, so text may start left of column 0 and still show its
// tail.
void Screen::Put(int row, int col, const std::string& text, std::uint8_t attr, int width) {
  // Callers rely on this: DrawControl() passes negative rows for controls scrolled out of the top.
  // The size test keeps the index below inside the buffer.
  if (row < 0 || row >= rows || words.size() != static_cast<std::size_t>(rows * cols)) return;
  const int n = width < 0 ? static_cast<int>(text.size()) : width;
  for (int i = 0; i < n; ++i) {
    const int c = col + i;
    if (c < 0 || c >= cols) continue;
    const auto byte = static_cast<std::uint8_t>(i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ');
    words[static_cast<std::size_t>(row * cols + c)] = static_cast<std::uint16_t>(byte | attr << 8);
  }
}

// Returns UTF-8 without trailing blanks, so the length of the string in bytes need not match
// screen columns.
std::string Screen::Row(int row) const {
  std::string out;
  if (row < 0 || row >= rows) return out;
  for (int c = 0; c < cols; ++c)
    out += dosm::term::Utf8(static_cast<std::uint8_t>(words[static_cast<std::size_t>(row * cols + c)] & 0xFF),
                            dosm::term::kCodePage1252);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::uint8_t Screen::Attr(int row, int col) const {
  if (row < 0 || row >= rows || col < 0 || col >= cols) return 0;
  return static_cast<std::uint8_t>(words[static_cast<std::size_t>(row * cols + col)] >> 8);
}

// Searches the raw screen bytes from the top row down, so `text` must be in the screen's code page
// and cannot match across two rows. `row` and `col` are left alone when nothing is found.
bool Screen::Find(const std::string& text, int* row, int* col) const {
  for (int r = 0; r < rows; ++r) {
    std::string bytes;
    for (int c = 0; c < cols; ++c) bytes += static_cast<char>(words[static_cast<std::size_t>(r * cols + c)] & 0xFF);
    const std::size_t at = bytes.find(text);
    if (at != std::string::npos) {
      *row = r;
      *col = static_cast<int>(at);
      return true;
    }
  }
  return false;
}

// ---- The dialog ----

TerminalDialog::TerminalDialog(HWND dialog, int rows, int cols) : dialog_(dialog), rows_(rows), cols_(cols) {
  // The controls hidden now are remembered for good, and this must come before Place(), which
  // leaves rows out by this list. Showing or hiding a control later blanks or fills its place but
  // moves no rows.
  for (HWND c = GetWindow(dialog_, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c) == FALSE) hiddenAtOpen_.push_back(c);
  contents_ = Contents();
  Place();
}

// Two numbers for each list, its entry count and its widest entry, because these are what the
// layout takes from the entries. Draw() compares them with the last set; an entry replaced by
// another that leaves both numbers the same causes no new layout.
std::vector<int> TerminalDialog::Contents() const {
  std::vector<int> out;
  for (HWND c = GetWindow(dialog_, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
    const WindowKind k = KindOf(c);
    if (!IsList(k)) continue;
    out.push_back(Count(c, k == WindowKind::ComboBox));
    out.push_back(WidestEntry(c, k == WindowKind::ComboBox));
  }
  return out;
}

// Builds the whole layout anew from the child windows. It replaces placed_, so pointers and
// references from PlaceOf() or a loop over placed_ must not be used after it.
void TerminalDialog::Place() {
  std::vector<HWND> kids;
  for (HWND c = GetWindow(dialog_, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  RowBuilder builder(kids, cols_);
  std::vector<std::vector<Placed>> rows;
  int extent = 0;
  while (!builder.Done()) {
    std::vector<Placed> row = builder.Next();
    // A row hidden whole when the dialog opens takes no room.
    const bool shown = std::any_of(row.begin(), row.end(), [this](const Placed& p) {
      return std::find(hiddenAtOpen_.begin(), hiddenAtOpen_.end(), p.hwnd) == hiddenAtOpen_.end();
    });
    if (!shown) continue;
    for (const Placed& p : row) extent = std::max(extent, p.col + p.width);
    rows.push_back(std::move(row));
  }
  // KeepListTops() reads the new placed_, so Stack() has to run first.
  bodyRows_ = Stack(&rows);
  KeepListTops();
  // The window has two frame columns and one blank column to the right of the widest row: an
  // extent of 40 gives a width of 43 and a body of 41. The caption needs its two blanks and some
  // bar beside it. Where the screen is narrower, the screen's width wins.
  width_ = std::min(cols_, std::max({extent + 3, static_cast<int>(TextOf(dialog_).size()) + 6, 24}));
  // The two extra rows are the caption and the bottom line. When the screen's height cuts this,
  // the body is taller than the view and Draw() scrolls it.
  height_ = std::min(rows_, bodyRows_ + 2);
}

// Gives every control of a row the same top and moves down by the tallest of them: a list of 8
// rows at row 2 puts the next row at 10. Returns the height of the whole body, which may exceed
// the screen.
int TerminalDialog::Stack(std::vector<std::vector<Placed>>* rows) {
  placed_.clear();
  int y = 0;
  for (std::vector<Placed>& row : *rows) {
    int h = 1;
    for (Placed& p : row) {
      p.row = y;
      h = std::max(h, p.height);
      placed_.push_back(p);
    }
    y += h;
  }
  return y;
}

// Rebuilds listTop_ so that entry i belongs to placed_[i]; Click() and DrawControl() index it that
// way. Scroll positions are carried over by window handle, so a new layout does not throw a list
// back to its top.
void TerminalDialog::KeepListTops() {
  std::vector<ListTop> tops;
  for (const Placed& p : placed_) {
    int first = 0;
    for (const ListTop& t : listTop_)
      if (t.hwnd == p.hwnd) first = t.first;
    tops.push_back({p.hwnd, first});
  }
  listTop_ = std::move(tops);
}

void TerminalDialog::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  Place();  // an open list stays open: its box follows the combo box
}

// The result points into placed_ and is good until the next Place(). A handle of 0 finds nothing,
// which Drop() relies on when no list is open.
const Placed* TerminalDialog::PlaceOf(HWND hwnd) const {
  for (const Placed& p : placed_)
    if (p.hwnd == hwnd) return &p;
  return nullptr;
}

// Asked afresh each time, since command handlers may hide or grey controls while the dialog runs.
bool TerminalDialog::Usable(const Placed& p) const {
  return p.kind != WindowKind::Static && p.kind != WindowKind::Icon && IsWindowVisible(p.hwnd) == TRUE &&
         IsWindowEnabled(p.hwnd) == TRUE;
}

// Returns the top row and stores the left column of the centred window; both are 0 when the window
// fills the screen. Drawing, clicks and the drop-down all take their position from here and so
// agree.
int TerminalDialog::Origin(int* left) const {
  *left = std::max(0, (cols_ - width_) / 2);
  return std::max(0, (rows_ - height_) / 2);
}

void TerminalDialog::Focus(HWND hwnd) {
  SetFocus(hwnd);
  // Forgetting the caret's owner makes the next key in an edit start afresh: caret at the end, and
  // typing replaces the old text.
  caretOf_ = 0;
}

void TerminalDialog::MoveFocus(int step) {
  // Tab out of an open drop-down ends up here, so the list closes without its highlighted entry
  // being chosen.
  open_ = 0;
  const int n = static_cast<int>(placed_.size());
  if (n == 0) return;
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (placed_[static_cast<std::size_t>(i)].hwnd == GetFocus()) at = i;
  // With the focus on none of the placed controls, the start is chosen so that the first step
  // lands on the first control going forward and on the last going back.
  if (at < 0) at = step > 0 ? -1 : 0;
  for (int k = 1; k <= n; ++k) {
    // Adding n before the second remainder keeps the index from going negative: with 5 controls,
    // one step back from 0 is (-1 + 5) % 5 = 4. The loop's last turn is the starting control
    // itself, so with no other usable control the focus stays put.
    const Placed& p = placed_[static_cast<std::size_t>(((at + step * k) % n + n) % n)];
    if (Usable(p)) {
      Focus(p.hwnd);
      return;
    }
  }
}

void TerminalDialog::Press(int id) {
  // A hidden or greyed OK or Cancel is not pressed by Enter or Esc either (the defaults view
  // is left only through its DEFAULT button).
  const HWND b = GetDlgItem(dialog_, id);
  if (b != 0 && (IsWindowEnabled(b) == FALSE || IsWindowVisible(b) == FALSE)) return;
  // A dialog without such a button still gets the command, with a control handle of 0, so Esc and
  // Enter work there too.
  SendCommand(dialog_, b, id, BN_CLICKED);
}

void TerminalDialog::Push(HWND button) {
  // Asked before the command is sent, because its handler may end the dialog and take the button
  // with it. For the same reason the dialog must still be running before Help() opens.
  const bool help = IsHelpButton(button);
  SendCommand(GetParent(button), button, GetDlgCtrlID(button), BN_CLICKED);
  if (help && IsDialogRunning(dialog_) == TRUE) Help();
}

void TerminalDialog::ClickButton(HWND button) {
  // As a mouse click: the activation first (the look-up flag hears of it), then the focus.
  SendMessage(button, WM_MOUSEACTIVATE, dialog_, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  Focus(button);
  Push(button);
}

void TerminalDialog::Help() {
  const std::string caption = std::string(kHelpCaption) + ": " + TextOf(dialog_);
  (void)MessageBox(dialog_, HelpText().c_str(), caption.c_str(), MB_OK);
}

// The defaults view has no flag of its own; it is read off the controls: an OK button that exists
// but is hidden, and a visible bitmap button captioned DEFAULT. A dialog with no OK button at all
// does not count.
bool TerminalDialog::ShowingDefaults() const {
  const HWND ok = GetDlgItem(dialog_, IDOK);
  if (ok == 0 || IsWindowVisible(ok) == TRUE) return false;
  for (HWND c = GetWindow(dialog_, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT))
    if (KindOf(c) == WindowKind::BitmapButton && IsWindowVisible(c) == TRUE && TextOf(c) == kDefaultCaption) return true;
  return false;
}

std::string TerminalDialog::HelpText() const {
  std::string out;
  // Dropping the first character removes the blank that pads the note on the bottom line.
  if (ShowingDefaults()) out += std::string(kDefaultsNotes[0]).substr(1) + "\n\n";
  // A row's label, its field and the unit after it; headings and hidden controls are left out.
  std::string fields, buttons;
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const Placed& p = placed_[i];
    if (IsWindowVisible(p.hwnd) == FALSE) continue;
    if (IsButton(p.kind)) {
      buttons += (buttons.empty() ? "" : " ") + ButtonText(p.hwnd);
      continue;
    }
    if (!IsField(p.kind)) continue;
    std::string label, unit;
    // Relies on the order in placed_: within a row the label stands right before its field and the
    // unit right after it. The row test keeps a heading of the row above from being taken for a
    // label.
    if (i > 0 && placed_[i - 1].row == p.row && placed_[i - 1].kind == WindowKind::Static) label = TextOf(placed_[i - 1].hwnd);
    if (i + 1 < placed_.size() && placed_[i + 1].row == p.row && placed_[i + 1].kind == WindowKind::Static)
      unit = TextOf(placed_[i + 1].hwnd);
    std::string what;
    if (p.kind == WindowKind::Edit) what = "field";
    if (p.kind == WindowKind::ComboBox) what = "drop-down list of " + std::to_string(Count(p.hwnd, true));
    if (p.kind == WindowKind::ListBox)
      what = (Marks(p.hwnd) ? "marking list of " : "list of ") + std::to_string(Count(p.hwnd, false));
    if (!unit.empty()) what += ", in " + unit;
    if (IsWindowEnabled(p.hwnd) == FALSE) what += ", greyed";
    // Pads short labels to the common column, but a longer label is kept whole and pushes its
    // description to the right.
    label.resize(std::max<std::size_t>(label.size(), kHelpLabelWidth), ' ');
    fields += "  " + label + " " + what + "\n";
  }
  if (!fields.empty()) out += "Fields:\n" + fields;
  if (!buttons.empty()) out += "Buttons: " + buttons + "\n";
  return out + "\n" + kHelpKeys;
}

// The common way to change a selection from keys and clicks. An index outside the list is pulled
// in, so callers may pass sel - 1 or sel + 8 unchecked: in a list of 5, index 9 selects entry 4.
// An empty list is left alone.
void TerminalDialog::Choose(HWND control, int index, bool combo) {
  const int n = Count(control, combo);
  if (n <= 0) return;
  index = std::clamp(index, 0, n - 1);
  // Choosing the current entry again sends nothing, so the dialog's handler runs on real changes.
  if (index == Selection(control, combo)) return;
  SendMessage(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // In Windows, setting a selection by message sends the parent no notification, so the one a
  // user's choice would cause is sent by hand.
  SendCommand(GetParent(control), control, GetDlgCtrlID(control), combo ? CBN_SELCHANGE : LBN_SELCHANGE);
}

void TerminalDialog::EditKey(HWND edit, std::uint16_t code) {
  std::string text = TextOf(edit);
  // The first key after the focus came here puts the caret at the end and arms replace_. With
  // "120" in the field, typing 5 gives "5", while Left first and then 5 gives "1250".
  if (caretOf_ != edit) {
    caretOf_ = edit;
    caret_ = text.size();
    replace_ = true;
  }
  // The program may have shortened the text since the last key, and the caret must not lie past
  // its end.
  caret_ = std::min(caret_, text.size());
  const std::string before = text;
  if (code == keys::kLeft) caret_ = caret_ > 0 ? caret_ - 1 : 0;
  else if (code == keys::kRight) caret_ = std::min(text.size(), caret_ + 1);
  else if (code == keys::kHome) caret_ = 0;
  else if (code == keys::kEnd) caret_ = text.size();
  else if (code == keys::kBackspace) {
    // While replace_ is armed the whole old text counts as selected, so Backspace, Delete and a
    // typed character all remove it in one go.
    if (replace_) text.clear(), caret_ = 0;
    else if (caret_ > 0) text.erase(--caret_, 1);
  } else if (code == keys::kDelete) {
    if (replace_) text.clear(), caret_ = 0;
    else if (caret_ < text.size()) text.erase(caret_, 1);
  } else if (Printable(code)) {
    if (replace_) text.clear(), caret_ = 0;
    if (text.size() < kEditTextMost) text.insert(caret_++, 1, static_cast<char>(code & 0xFF));
  } else {
    // A key with no meaning here leaves before replace_ is cleared, so it does not spoil the
    // replacing by the next typed character.
    return;
  }
  replace_ = false;
  // Moving the caret leaves the text equal, and the control is then not written to.
  if (text != before) SetWindowText(edit, text.c_str());
}

void TerminalDialog::ListKey(HWND list, std::uint16_t code, bool combo) {
  const int n = Count(list, combo);
  const bool marks = !combo && Marks(list);
  // A marking list's caret starts on its first entry.
  const int sel = marks ? std::max(0, Selection(list, combo)) : Selection(list, combo);
  // Space marks the entry at the caret instead of moving, and in a marking list alone; in other
  // lists it falls through and is ignored.
  if (marks && (code & 0xFF) == ' ') return Mark(list, sel);
  int to = sel;
  // With nothing selected the index is -1, so Up goes to the first entry and Down reaches it as
  // well, by -1 + 1 = 0.
  if (code == keys::kUp) to = sel < 0 ? 0 : sel - 1;
  else if (code == keys::kDown) to = sel + 1;
  else if (code == keys::kPgUp) to = sel - kListRowsMost;
  else if (code == keys::kPgDn) to = sel + kListRowsMost;
  else if (code == keys::kHome) to = 0;
  else if (code == keys::kEnd) to = n - 1;
  else return;
  if (marks) {
    // Moving the caret of a marking list changes no marks, so no command goes to the dialog;
    // Mark() sends one when a mark changes. The clamp is needed here because this path bypasses
    // Choose().
    if (n > 0) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(to, 0, n - 1)), 0);
    return;
  }
  Choose(list, to, combo);
}

void TerminalDialog::Mark(HWND list, int index) {
  const LRESULT marked = SendMessage(list, LB_GETSEL, static_cast<WPARAM>(index), 0);
  // An index the list does not have, such as 0 in an empty list, ends here without a change or a
  // command.
  if (marked == LB_ERR) return;
  // This message takes the new state first and the index second, unlike the other list messages
  // here, which have the index first.
  SendMessage(list, LB_SETSEL, marked == 0 ? TRUE : FALSE, index);
  SendCommand(GetParent(list), list, GetDlgCtrlID(list), LBN_SELCHANGE);
}

TerminalDialog::DropBox TerminalDialog::Drop() const {
  DropBox b;
  // With no list open, open_ is 0, no control matches and the box comes back as it was made.
  const Placed* p = PlaceOf(open_);
  if (p == nullptr) return b;
  int left = 0;
  // The 1 is the caption bar: body row 0 lies right under it, moved up by however far the dialog
  // is scrolled.
  const int at = Origin(&left) + 1 + p->row - scroll_;  // the combo box's row on the screen
  const int n = Count(open_, true);
  // Rows from the one under the combo box to the bottom of the screen: on 25 rows, a box in row 20
  // has 4 below and 20 above. A list of 10 then goes above, in rows 10 to 19; a list of 4 stays
  // below.
  const int below = rows_ - 1 - at;
  b.left = left + 1 + p->col;
  b.width = p->width;
  // Below the box, or above it where there is more room for a list that does not fit below.
  if (n <= below || below >= at) {
    b.rows = std::max(0, std::min(n, below));
    b.top = at + 1;
  } else {
    b.rows = std::min(n, at);
    b.top = at - b.rows;
  }
  return b;
}

// Keys move the highlight and leave the selection as it is until Enter, so Esc has nothing to
// undo. Keys not named here are swallowed while the list is open.
void TerminalDialog::DropKey(std::uint16_t code) {
  const int n = Count(open_, true);
  // The box can come out with no rows at all on a small screen; paging still moves by at least one
  // entry.
  const int page = std::max(1, Drop().rows);
  if (code == keys::kUp) highlight_ = std::max(0, highlight_ - 1);
  else if (code == keys::kDown) highlight_ = std::min(n - 1, highlight_ + 1);
  else if (code == keys::kPgUp) highlight_ = std::max(0, highlight_ - page);
  else if (code == keys::kPgDn) highlight_ = std::max(0, std::min(n - 1, highlight_ + page));
  else if (code == keys::kHome) highlight_ = 0;
  else if (code == keys::kEnd) highlight_ = std::max(0, n - 1);
  else if (code == keys::kEnter) {
    const HWND c = open_;
    // Closed before Choose(), whose command runs the dialog's handler at once: a draw from in
    // there must already find the list closed.
    open_ = 0;
    Choose(c, highlight_, true);
  } else if (code == keys::kEsc || code == kAltUp || code == keys::kF4) {
    open_ = 0;
  } else if (code == keys::kTab || code == keys::kShiftTab) {
    MoveFocus(code == keys::kTab ? 1 : -1);
  }
}

bool TerminalDialog::DropClick(int row, int col) {
  // Has to be taken before open_ is cleared, since Drop() works out the box from open_.
  const DropBox b = Drop();
  const HWND c = open_;
  open_ = 0;
  // False tells Click() that the click was not meant for the list, which is closed by now, and
  // lets it go on to the control underneath.
  if (row < b.top || row >= b.top + b.rows || col < b.left || col >= b.left + b.width) return false;
  // The scroll column pages the list and keeps it open; an entry is chosen.
  if (Count(c, true) > b.rows && col == b.left + b.width - 1) {
    open_ = c;
    // The upper half of the column pages up and the lower half down: in a box of 8 rows, rows 0 to
    // 3 go up. open_ was set again first because DropKey() works on it.
    DropKey(row - b.top < b.rows / 2 ? keys::kPgUp : keys::kPgDn);
    return true;
  }
  // dropFirst_ is the entry the last draw put in the top row, so the click picks the entry that
  // was seen there.
  Choose(c, dropFirst_ + row - b.top, true);
  return true;
}

void TerminalDialog::Key(std::uint16_t code) {
  // An open list gets every key before the dialog does; otherwise Esc would cancel the dialog
  // instead of closing the list.
  if (open_ != 0) return DropKey(code);
  if (code == keys::kF1) return Help();
  if (code == keys::kEsc) return Press(IDCANCEL);
  if (code == keys::kTab) return MoveFocus(1);
  if (code == keys::kShiftTab) return MoveFocus(-1);
  const HWND f = GetFocus();
  const Placed* p = PlaceOf(f);
  // A focus outside the layout counts as kind Dialog, for which of the keys below Enter alone does
  // anything, namely OK.
  const WindowKind k = p != nullptr ? p->kind : WindowKind::Dialog;
  // Stands before the general Enter below, so that Enter presses the button with the focus and not
  // OK. Inside this block every path returns, so other keys are ignored on a button.
  if (IsButton(k)) {
    if (code == keys::kEnter || (code & 0xFF) == ' ') return Push(f);
    if (code == keys::kRight || code == keys::kDown) return MoveFocus(1);
    if (code == keys::kLeft || code == keys::kUp) return MoveFocus(-1);
    return;
  }
  // Also ahead of the general Enter: on a combo box Enter opens the list, and OK needs another
  // control to have the focus.
  if (k == WindowKind::ComboBox && (code == keys::kEnter || code == kAltDown || code == keys::kF4)) {
    open_ = f;
    highlight_ = std::max(0, Selection(f, true));
    dropFirst_ = highlight_;  // the draw brings as many entries before it in as fit
    return;
  }
  if (code == keys::kEnter) return Press(IDOK);
  if (k == WindowKind::Edit) return EditKey(f, code);
  if (IsList(k)) return ListKey(f, code, k == WindowKind::ComboBox);
}

void TerminalDialog::Click(int row, int col) {
  int left = 0;
  const int top = Origin(&left);
  // Turns the screen row into a row of the scrolled body: with the window's top at 5 and a scroll
  // of 2, screen row 8 is body row 8 - 5 - 1 + 2 = 4.
  const int y = row - top - 1 + scroll_;
  const int x = col - left - 1;
  // A click beside the open list closes it and goes on to what lies there.
  if (open_ != 0 && DropClick(row, col)) return;
  // The caption and the bottom line are no part of the body. Without this test a click there could
  // hit a control that is scrolled out of view.
  if (row <= top || row >= top + height_ - 1) return;
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    // A copy: a box the focus change shows draws the dialog again, which may lay it out anew.
    const Placed p = placed_[i];
    // Taken before the focus changes for the same reason as the copy: a draw in between may scroll
    // the list, and the click refers to what was on the screen.
    const int listTop = listTop_[i].first;
    if (y < p.row || y >= p.row + p.height || x < p.col || x >= p.col + p.width || !Usable(p)) continue;
    if (IsButton(p.kind)) return ClickButton(p.hwnd);
    SendMessage(p.hwnd, WM_MOUSEACTIVATE, dialog_, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // Must come before the caret is set below, because Focus() forgets whose caret it is.
    if (GetFocus() != p.hwnd) Focus(p.hwnd);
    if (p.kind == WindowKind::Edit) {
      caretOf_ = p.hwnd;
      caret_ = std::min(TextOf(p.hwnd).size(), static_cast<std::size_t>(x - p.col));
      // A click places the caret in the text, so the next character is inserted there instead of
      // replacing everything.
      replace_ = false;
    } else if (p.kind == WindowKind::ComboBox) {
      open_ = p.hwnd;
      highlight_ = std::max(0, Selection(p.hwnd, true));
      dropFirst_ = highlight_;
    } else if (p.kind == WindowKind::ListBox) {
      // With entry 5 in the top row, a click in the third row means entry 7. In a short list this
      // may lie past the end: Choose() then takes the last entry, while a marking list ignores it.
      const int e = listTop + (y - p.row);
      if (!Marks(p.hwnd)) Choose(p.hwnd, e, false);
      else if (e < Count(p.hwnd, false)) Mark(p.hwnd, e);
    }
    return;
  }
}

// `top` and `left` are relative to the body screen that Draw() sets up, where `top` is minus the
// scroll position. Put() drops the rows that fall outside.
void TerminalDialog::DrawControl(Screen* s, const Placed& p, int top, int left) {
  const int r = top + p.row;
  const int c = left + p.col;
  if (IsWindowVisible(p.hwnd) == FALSE) return;  // hidden: its place stays blank
  const bool enabled = IsWindowEnabled(p.hwnd) == TRUE;
  const bool focus = GetFocus() == p.hwnd;
  const std::uint8_t attr = !enabled ? kAttrDisabled : focus ? kAttrFocus : kAttrField;
  switch (p.kind) {
    case WindowKind::Static: s->Put(r, c, TextOf(p.hwnd), enabled ? kAttrWindow : kAttrDisabled, p.width); return;
    case WindowKind::Icon: s->Put(r, c, "(!)", kAttrWindow); return;
    case WindowKind::Button:
    case WindowKind::BitmapButton: s->Put(r, c, ButtonText(p.hwnd), !enabled ? kAttrDisabled : focus ? kAttrFocus : kAttrWindow); return;
    case WindowKind::Edit: {
      std::string text = TextOf(p.hwnd);
      // A password shows one star per character, so the length and the caret position stay true.
      if ((GetWindowStyle(p.hwnd) & ES_PASSWORD) != 0) text.assign(text.size(), '*');
      const std::size_t caret = caretOf_ == p.hwnd ? std::min(caret_, text.size()) : text.size();
      const std::size_t w = static_cast<std::size_t>(p.width);
      // Shifts the text just far enough for the caret to stand in the last column: at width 24,
      // caret 30 starts the text at 7 and draws the cursor in column 23.
      const std::size_t from = caret >= w ? caret - w + 1 : 0;
      s->Put(r, c, text.substr(std::min(from, text.size())), attr, p.width);
      if (focus) s->cursor = {r, c + static_cast<int>(caret - from), true};
      return;
    }
    case WindowKind::ComboBox: {
      s->Put(r, c, TextOf(p.hwnd), attr, p.width - 2);
      s->Put(r, c + p.width - 2, " v", attr);
      return;
    }
    case WindowKind::ListBox: {
      // The slot comes from the address of `p`, so the caller must pass the element of placed_
      // itself and not a copy.
      const std::size_t slot = static_cast<std::size_t>(&p - placed_.data());
      const int n = Count(p.hwnd, false);
      const int sel = Selection(p.hwnd, false);
      // A reference, so the scroll position worked out while drawing is kept for the next draw and
      // for Click().
      int& first = listTop_[slot].first;
      if (sel >= 0 && sel < first) first = sel;
      // Scrolls by no more than needed: in 8 rows from entry 0, a selection of 12 makes 5 the
      // first entry and lands in the last row. The clamp after it covers lists that have become
      // shorter.
      if (sel >= first + p.height) first = sel - p.height + 1;
      first = std::clamp(first, 0, std::max(0, n - p.height));
      const bool marks = Marks(p.hwnd);
      // The current row stands out from the other rows while the list has the focus (a
      // marking list's caret starts on its first entry); the scroll column shows the focus.
      const int current = focus && marks ? std::max(0, sel) : sel;
      const std::uint8_t rows = enabled ? kAttrField : kAttrDisabled;
      for (int k = 0; k < p.height; ++k) {
        const int e = first + k;
        std::string text = e < n ? Entry(p.hwnd, e, false) : std::string();
        if (marks && e < n) text = (SendMessage(p.hwnd, LB_GETSEL, static_cast<WPARAM>(e), 0) > 0 ? "[x] " : "[ ] ") + text;
        s->Put(r + k, c, text, e == current && e < n ? (focus ? kAttrFocus : kAttrSelected) : rows, p.width - 1);
        s->Put(r + k, c + p.width - 1, ScrollMark(k, p.height, first, n, current >= 0 ? current : first), attr);
      }
      // With nothing selected `current` is -1, and the cursor then stands in the first row.
      if (focus) s->cursor = {r + std::clamp(current - first, 0, p.height - 1), c, true};
      return;
    }
    case WindowKind::Dialog:
    case WindowKind::Frame: return;
  }
}

void TerminalDialog::Draw(Screen* s) {
  int rows = rows_, cols = cols_;
  // The screen's own size wins over the one the dialog was built for. The new layout has to come
  // before the origin and view below, which depend on it.
  if (TakeSize(s, &rows, &cols)) Resize(rows, cols);
  // Lists filled while the dialog runs widen it, as the entries need.
  if (std::vector<int> now = Contents(); now != contents_) {
    contents_ = std::move(now);
    Place();
  }
  int left = 0;
  const int top = Origin(&left);
  const int view = std::max(1, height_ - 2);
  // The focus stays in sight.
  if (const Placed* f = PlaceOf(GetFocus())) {
    if (f->row < scroll_) scroll_ = f->row;
    // Scrolls down until the control's last row is in view: row 14 with a view of 10 rows gives a
    // scroll of 14 + 1 - 10 = 5.
    if (f->row + f->height > scroll_ + view) scroll_ = f->row + f->height - view;
  }
  scroll_ = std::clamp(scroll_, 0, std::max(0, bodyRows_ - view));
  s->cursor.visible = false;
  DrawWindow(s, top, left, width_, height_, TextOf(dialog_));
  // The bottom line: how to leave the defaults view while it is shown, else where help is.
  const int bottom = top + height_ - 1;
  if (ShowingDefaults()) {
    // Starts from the shortest note as the fallback; the list runs from long to short, so the
    // first that fits between the corners is the longest possible.
    const char* note = kDefaultsNotes[std::size(kDefaultsNotes) - 1];
    for (const char* n : kDefaultsNotes)
      if (static_cast<int>(std::strlen(n)) + 2 <= width_) {
        note = n;
        break;
      }
    const int w = static_cast<int>(std::strlen(note));
    s->Put(bottom, left + std::max(1, (width_ - w) / 2), note, kAttrCaption, std::min(w, width_ - 2));
  } else if (width_ >= static_cast<int>(sizeof kHelpHint) + 2) {
    // `sizeof` counts the terminator too, and that extra one leaves the corner "+" free: the 9
    // characters of the hint in a window of 40 fill columns 30 to 38.
    s->Put(bottom, left + width_ - static_cast<int>(sizeof kHelpHint), kHelpHint, kAttrWindow);
  }
  // The controls are drawn on a screen of their own, the size of the view, so that a partly
  // scrolled list or a wide text is cut there and cannot paint over the frame.
  Screen body;
  body.Clear(std::max(view, 1), std::max(1, width_ - 2));
  for (auto& w : body.words) w = static_cast<std::uint16_t>(' ' | kAttrWindow << 8);
  for (const Placed& p : placed_) DrawControl(&body, p, -scroll_, 0);
  for (int y = 0; y < view; ++y)
    for (int x = 0; x < body.cols; ++x) {
      const int sr = top + 1 + y, sc = left + 1 + x;
      if (sr < s->rows && sc < s->cols) s->words[static_cast<std::size_t>(sr * s->cols + sc)] = body.words[static_cast<std::size_t>(y * body.cols + x)];
    }
  // A control with the focus set the cursor in body coordinates; they are moved by the window's
  // origin and its frame.
  if (body.cursor.visible) s->cursor = {top + 1 + body.cursor.row, left + 1 + body.cursor.col, true};
  if (scroll_ > 0) s->Put(top + 1, left + width_ - 1, "^", kAttrWindow);
  if (scroll_ + view < bodyRows_) s->Put(top + height_ - 2, left + width_ - 1, "v", kAttrWindow);
  // The open list of a combo box lies over whatever is below it (or above), as many entries
  // as the screen holds, scrolled with the highlight; the scroll column shows where it is.
  if (const DropBox b = Drop(); open_ != 0 && b.rows > 0) {
    const int n = Count(open_, true);
    // Brings the highlight into the box. Key() opens the list with dropFirst_ on the highlight,
    // and the clamp then pulls it back to fill the box: for 20 entries in 8 rows and highlight 18,
    // the box shows entries 12 to 19.
    if (highlight_ < dropFirst_) dropFirst_ = highlight_;
    if (highlight_ >= dropFirst_ + b.rows) dropFirst_ = highlight_ - b.rows + 1;
    dropFirst_ = std::clamp(dropFirst_, 0, std::max(0, n - b.rows));
    const bool scrolls = n > b.rows;
    for (int k = 0; k < b.rows; ++k) {
      const int e = dropFirst_ + k;
      s->Put(b.top + k, b.left, Entry(open_, e, true), e == highlight_ ? kAttrFocus : kAttrSelected, b.width - (scrolls ? 1 : 0));
      if (scrolls) s->Put(b.top + k, b.left + b.width - 1, ScrollMark(k, b.rows, dropFirst_, n, highlight_), kAttrField);
    }
    // The edit cursor or list cursor would otherwise shine through the open list.
    s->cursor.visible = false;
  }
}

// ---- Message boxes ----

std::vector<int> MessageBoxButtons(UINT type) {
  // The mask strips the icon and default-button bits, which share the same value. The order of the
  // ids is the order on the screen and the one the default button counts in; an unknown type gets
  // a single OK.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

namespace {

// Within each set from MessageBoxButtons() the names start with different letters, which
// KeyButtons() needs to choose a button by its initial.
const char* ButtonName(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
  }
}

}  // namespace

TerminalMessageBox::TerminalMessageBox(const char* text, const char* caption, UINT type, int rows, int cols)
    : text_(text), caption_(caption), buttons_(MessageBoxButtons(type)), rows_(rows), cols_(cols) {
  // The default button is stored as a zero-based number in these bits: MB_DEFBUTTON2 is 0x100 and
  // gives 1. A number beyond the buttons present falls back to the first.
  const std::size_t def = (type & MB_DEFMASK) >> 8;
  focus_ = def < buttons_.size() ? def : 0;
  Layout(rows, cols);
}

void TerminalMessageBox::Layout(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  lines_.clear();
  const int most = std::max(10, cols - 6);
  // The "<=" makes an empty text still yield one empty line, so lines_ is not empty after the
  // loop.
  for (std::size_t at = 0; at <= text_.size();) {
    std::size_t end = text_.find('\n', at);
    if (end == std::string::npos) end = text_.size();
    std::string line = text_.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (static_cast<int>(line.size()) > most) {  // wrap at the last blank that fits
      // The search starts at index `most`, since a blank right there still leaves a line of
      // exactly that length. With a limit of 10, "hello world again" becomes "hello", "world" and
      // "again".
      std::size_t cut = line.rfind(' ', static_cast<std::size_t>(most));
      // A word longer than the line is cut hard at the limit; a blank at the very start is no use
      // either, as it would give an empty line.
      if (cut == std::string::npos || cut == 0) cut = static_cast<std::size_t>(most);
      lines_.push_back(line.substr(0, cut));
      // Drops the blank the line was broken at, but no character when a long word was cut.
      line.erase(0, cut + (cut < line.size() && line[cut] == ' ' ? 1 : 0));
    }
    lines_.push_back(line);
    at = end + 1;
  }
  while (lines_.size() > 1 && lines_.back().empty()) lines_.pop_back();
  int buttonsWidth = 0;
  // A button is its name plus 4 for the brackets and blanks, and one more column as the gap. The
  // loop that fills buttonCol_ steps by the same amount, so the two must change together.
  for (int b : buttons_) buttonsWidth += static_cast<int>(std::strlen(ButtonName(b))) + 5;
  int w = std::max(buttonsWidth, static_cast<int>(caption_.size()) + 4);
  for (const std::string& l : lines_) w = std::max(w, static_cast<int>(l.size()));
  width_ = std::min(cols, w + 4);
  height_ = std::min(rows, static_cast<int>(lines_.size()) + 4);  // caption, text, blank, buttons, frame
  top_ = std::max(0, (rows - height_) / 2);
  left_ = std::max(0, (cols - width_) / 2);
  // The reader's place in a long text survives a new size, but is pulled back when more lines fit
  // than before.
  first_ = std::clamp(first_, 0, std::max(0, static_cast<int>(lines_.size()) - TextRows()));
  buttonRow_ = top_ + height_ - 2;
  buttonCol_.clear();
  int col = left_ + std::max(1, (width_ - buttonsWidth) / 2);
  for (int b : buttons_) {
    buttonCol_.push_back(col);
    col += static_cast<int>(std::strlen(ButtonName(b))) + 5;
  }
}

void TerminalMessageBox::Draw(Screen* s) {
  int rows = rows_, cols = cols_;
  if (TakeSize(s, &rows, &cols)) Layout(rows, cols);
  DrawWindow(s, top_, left_, width_, height_, caption_);
  const int shown = TextRows();
  const int n = static_cast<int>(lines_.size());
  for (int i = 0; i < shown && first_ + i < n; ++i) {
    s->Put(top_ + 1 + i, left_ + 2, lines_[static_cast<std::size_t>(first_ + i)], kAttrWindow, width_ - 4);
    // Where the text lies: the thumb at the place of the first line shown among all it can be.
    const int at = n > shown ? first_ * (n - 1) / (n - shown) : 0;
    // The thumb maps the first line shown onto the whole text: with 30 lines and 10 shown, the
    // last position, 20, gives 20 * 29 / 20 = 29. The marks go on the frame's right edge, and a
    // blank is left out to keep the "|" there.
    if (const char* mark = ScrollMark(i, shown, first_, n, at); *mark != ' ') s->Put(top_ + 1 + i, left_ + width_ - 1, mark, kAttrWindow);
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    s->Put(buttonRow_, buttonCol_[i], std::string("[ ") + ButtonName(buttons_[i]) + " ]", i == focus_ ? kAttrFocus : kAttrWindow);
  s->cursor.visible = false;
}

// Returns true once answer_ holds the chosen button; scrolling and moving between buttons return
// false.
bool TerminalMessageBox::Key(std::uint16_t code) {
  // A text that does not fit takes the arrows and the paging keys; the buttons keep Tab.
  if (Scrolls()) {
    const int last = static_cast<int>(lines_.size()) - TextRows();
    // A page is one line less than the view, so the last line read stays visible as the first or
    // last of the next page.
    const int page = std::max(1, TextRows() - 1);
    int to = 0;
    switch (code) {
      case keys::kUp: to = first_ - 1; break;
      case keys::kDown: to = first_ + 1; break;
      case keys::kPgUp: to = first_ - page; break;
      case keys::kPgDn: to = first_ + page; break;
      case keys::kHome: to = 0; break;
      case keys::kEnd: to = last; break;
      // Left, Right, Tab, Enter, Esc and the initials still reach the buttons while the text
      // scrolls.
      default: return KeyButtons(code);
    }
    first_ = std::clamp(to, 0, last);
    return false;
  }
  return KeyButtons(code);
}

bool TerminalMessageBox::KeyButtons(std::uint16_t code) {
  const std::size_t n = buttons_.size();
  if (code == keys::kTab || code == keys::kRight || code == keys::kDown) focus_ = (focus_ + 1) % n;
  else if (code == keys::kShiftTab || code == keys::kLeft || code == keys::kUp) focus_ = (focus_ + n - 1) % n;
  else if (code == keys::kEnter || (code & 0xFF) == ' ') {
    // This branch takes Space before the test for initials below, so Space presses the button with
    // the focus.
    answer_ = buttons_[focus_];
    return true;
  } else if (code == keys::kEsc) {
    // Esc is Cancel where the box has one, and OK where OK is all it has.
    for (int b : buttons_)
      if (b == IDCANCEL || (n == 1 && b == IDOK)) {
        answer_ = b;
        return true;
      }
  } else if (Printable(code)) {
    // Clearing this bit turns a small letter into its capital: "y", 0x79, becomes 0x59, the "Y" of
    // "Yes".
    const char c = static_cast<char>(code & 0xDF);  // a button's initial
    for (int b : buttons_)
      if (ButtonName(b)[0] == c) {
        answer_ = b;
        return true;
      }
  }
  // Esc in a box without Cancel and with more than one button, such as Yes and No, also ends here:
  // the user has to choose.
  return false;
}

bool TerminalMessageBox::Click(int row, int col) {
  if (row != buttonRow_) return false;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Name, brackets and blanks without the gap column, so a click between two buttons hits
    // neither.
    const int w = static_cast<int>(std::strlen(ButtonName(buttons_[i]))) + 4;
    if (col >= buttonCol_[i] && col < buttonCol_[i] + w) {
      answer_ = buttons_[i];
      return true;
    }
  }
  return false;
}

}  // namespace ui
