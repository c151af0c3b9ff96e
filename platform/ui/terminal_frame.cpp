// The frame, its menu bar and popups in the terminal driver.
#include "platform/ui/terminal_frame.h"

#include <algorithm>
#include <cctype>

#include "platform/dos/keys.h"

namespace ui {
namespace {

namespace keys = dosm::keys;
// A key code holds the scan code in its high byte and the character in its low byte; the zero low
// byte here means the key types no character.
constexpr std::uint16_t kAltF4 = 0x6B00;
constexpr int kBarRow = 1;
constexpr char kHint[] = " F10 Menu   Alt-F4 Exit";

// Both tests count: an entry with a text but id 0 is no separator, so it can be highlighted,
// though choosing it posts nothing.
bool IsSeparator(const MenuItemDef& item) { return item.text == nullptr && item.id == 0; }

std::string TextOf(HWND hwnd) {
  const int n = GetWindowTextLength(hwnd);
  if (n <= 0) return {};
  // One byte more than the text for the terminating NUL; the resize then cuts the string to what
  // was really copied.
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  s.resize(static_cast<std::size_t>(std::max(0, GetWindowText(hwnd, s.data(), n + 1))));
  return s;
}

// The hot letter of a text, folded to upper case; 0 when it has none.
char HotLetter(const char* text) {
  int hot = -1;
  const std::string t = MenuText(text, &hot);
  return hot < 0 ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[static_cast<std::size_t>(hot)])));
}

// The letter a key stands for: a typed letter, or Alt with one; 0 for any other key.
char LetterOf(std::uint16_t code, bool alt) {
  if (!alt) {
    const unsigned char c = code & 0xFF;
    // Digits pass as well as letters, and the scan code in the high byte is ignored.
    return std::isalnum(c) != 0 ? static_cast<char>(std::toupper(c)) : '\0';
  }
  if ((code & 0xFF) != 0) return '\0';
  for (char c = 'A'; c <= 'Z'; ++c)
    if (keys::Alt(c) == code) return c;
  return '\0';
}

// The hot letter is drawn a second time over the text, keeping the background of `attr` and taking
// only the foreground of kAttrHotLetter: 0x70 gives 0x74, and the focus's 0x2F gives 0x24.
void PutMenuText(Screen* s, int row, int col, const char* text, std::uint8_t attr, bool hotShown) {
  int hot = -1;
  const std::string t = MenuText(text, &hot);
  s->Put(row, col, t, attr);
  if (hotShown && hot >= 0) s->Put(row, col + hot, t.substr(static_cast<std::size_t>(hot), 1), (attr & 0xF0) | (kAttrHotLetter & 0x0F));
}

}  // namespace

std::string MenuText(const char* text, int* hot) {
  *hot = -1;
  std::string out;
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    // A doubled '&' yields one literal '&' and a lone '&' at the end stays. Only the first marked
    // letter becomes hot, indexed in the stripped text: "A && &B" gives "A & B" with hot 4.
    if (*p == '&' && p[1] != '\0') {
      ++p;
      if (*p != '&' && *hot < 0) *hot = static_cast<int>(out.size());
    }
    out += *p;
  }
  return out;
}

// The column of the title's text, not of its cell, which begins one column earlier. Each cell is
// the text and a blank on both sides: after "File" at column 1 the next text is at 1 + 4 + 2 = 7.
int TerminalFrame::TitleColumn(int title) const {
  int col = 1;
  const auto menu = Menu();
  for (int i = 0; i < title && i < static_cast<int>(menu.size()); ++i) {
    int hot = 0;
    col += static_cast<int>(MenuText(menu[static_cast<std::size_t>(i)].text, &hot).size()) + 2;
  }
  return col;
}

// The width is the widest text plus 4 for the frame and a blank on each side, at least 12. The box
// starts under its title's cell but moves left to fit: on 80 columns, a box 20 wide under a title
// at column 70 starts at 60, not 69. `left` is not set when no title is active.
void TerminalFrame::PopupBox(int* top, int* left, int* width) const {
  const auto menu = Menu();
  *top = kBarRow + 1;
  *width = 12;
  if (title_ < 0 || title_ >= static_cast<int>(menu.size())) return;
  for (const MenuItemDef& item : menu[static_cast<std::size_t>(title_)].popup) {
    int hot = 0;
    *width = std::max(*width, static_cast<int>(MenuText(item.text, &hot).size()) + 4);
  }
  *left = std::max(0, std::min(TitleColumn(title_) - 1, cols_ - *width));
}

void TerminalFrame::Draw(Screen* s) const {
  // Kept before anything is placed, because PopupBox measures against it; a later click then finds
  // the box where it was drawn.
  cols_ = s->cols;
  s->Put(0, 0, "", kAttrCaption, s->cols);
  const std::string title = TextOf(frame_);
  s->Put(0, std::max(0, (s->cols - static_cast<int>(title.size())) / 2), title, kAttrCaption);
  s->Put(kBarRow, 0, "", kAttrMenuBar, s->cols);
  const auto menu = Menu();
  for (int i = 0; i < static_cast<int>(menu.size()); ++i) {
    const int col = TitleColumn(i);
    int hot = 0;
    const int w = static_cast<int>(MenuText(menu[static_cast<std::size_t>(i)].text, &hot).size()) + 2;
    const std::uint8_t attr = i == title_ ? kAttrFocus : kAttrMenuBar;
    s->Put(kBarRow, col - 1, "", attr, w);
    PutMenuText(s, kBarRow, col, menu[static_cast<std::size_t>(i)].text, attr, true);
  }
  s->Put(s->rows - 1, 0, kHint, kAttrMenuBar, s->cols);
  if (!open_ || title_ < 0 || title_ >= static_cast<int>(menu.size())) return;
  int top = 0, left = 0, width = 0;
  PopupBox(&top, &left, &width);
  const auto popup = menu[static_cast<std::size_t>(title_)].popup;
  s->Put(top, left, "+" + std::string(static_cast<std::size_t>(width - 2), '-') + "+", kAttrMenuBar);
  for (int i = 0; i < static_cast<int>(popup.size()); ++i) {
    const MenuItemDef& item = popup[static_cast<std::size_t>(i)];
    // Entry i lies i + 1 rows below the popup's top border; Click reverses this sum, so the two
    // must change together.
    const int r = top + 1 + i;
    if (IsSeparator(item)) {
      s->Put(r, left, "|" + std::string(static_cast<std::size_t>(width - 2), '-') + "|", kAttrMenuBar);
      continue;
    }
    const std::uint8_t attr = i == entry_ ? kAttrFocus : kAttrMenuBar;
    s->Put(r, left, "|", kAttrMenuBar);
    s->Put(r, left + 1, "", attr, width - 2);
    PutMenuText(s, r, left + 2, item.text, attr, true);
    s->Put(r, left + width - 1, "|", kAttrMenuBar);
  }
  s->Put(top + 1 + static_cast<int>(popup.size()), left, "+" + std::string(static_cast<std::size_t>(width - 2), '-') + "+",
         kAttrMenuBar);
  s->cursor.visible = false;
}

void TerminalFrame::OpenTitle(int title) {
  const int n = static_cast<int>(Menu().size());
  if (n == 0) return;
  // Wraps at both ends, so Left and Right can pass title_ - 1 or title_ + 1 unchecked: of 3
  // titles, -1 becomes 2 and 3 becomes 0.
  title_ = (title % n + n) % n;
  open_ = true;
  // From -1 a step of 1 lands on entry 0, or on the first entry after leading separators. It stays
  // -1 when the popup has nothing to highlight.
  entry_ = -1;
  Step(1);
}

// Needs a valid title_. At most n places are tried, so a popup of separators alone ends the search
// with entry_ unchanged. With a separator at 1 of 3 entries, a step of -1 from 2 goes to 0.
void TerminalFrame::Step(int by) {
  const auto popup = Menu()[static_cast<std::size_t>(title_)].popup;
  const int n = static_cast<int>(popup.size());
  for (int k = 1; k <= n; ++k) {
    const int i = ((entry_ + by * k) % n + n) % n;
    if (!IsSeparator(popup[static_cast<std::size_t>(i)])) {
      entry_ = i;
      return;
    }
  }
}

void TerminalFrame::Close() {
  title_ = -1;
  open_ = false;
}

void TerminalFrame::Choose(const MenuItemDef& item) {
  Close();
  // An entry with a popup of its own, or without an id, just closes the menu.
  if (!item.popup.empty() || item.id == 0) return;
  // Posted rather than sent, so the command waits in the queue until the driver's loop, which ends
  // once Acted() is true, has returned to the program.
  PostMessage(frame_, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item.id), 0), 0);
  acted_ = true;
}

void TerminalFrame::Key(std::uint16_t code) {
  const auto menu = Menu();
  const int n = static_cast<int>(menu.size());
  // Tested before any menu state, so it works with the menu closed, active or open.
  if (code == kAltF4) {
    Close();
    PostMessage(frame_, WM_CLOSE, 0, 0);
    acted_ = true;
    return;
  }
  // Alt with a title's letter opens it from anywhere.
  if (const char alt = LetterOf(code, true); alt != '\0') {
    for (int i = 0; i < n; ++i)
      if (HotLetter(menu[static_cast<std::size_t>(i)].text) == alt) return OpenTitle(i);
    // An Alt letter that matches no title is swallowed and leaves the menu as it was.
    return;
  }
  if (title_ < 0) {
    // F10 only activates the bar; the popup stays closed until Enter, Up, Down or a hot letter
    // opens it.
    if (code == keys::kF10 && n > 0) title_ = 0;
    return;
  }
  if (code == keys::kF10) return Close();
  if (!open_) {
    if (code == keys::kEsc) return Close();
    if (code == keys::kLeft) title_ = (title_ + n - 1) % n;
    else if (code == keys::kRight) title_ = (title_ + 1) % n;
    else if (code == keys::kEnter || code == keys::kDown || code == keys::kUp) OpenTitle(title_);
    else if (const char c = LetterOf(code, false); c != '\0') {
      for (int i = 0; i < n; ++i)
        if (HotLetter(menu[static_cast<std::size_t>(i)].text) == c) return OpenTitle(i);
    }
    return;
  }
  const auto popup = menu[static_cast<std::size_t>(title_)].popup;
  // title_ is kept, so the bar stays active and a second Esc leaves the menu.
  if (code == keys::kEsc) open_ = false;  // back to the bar
  else if (code == keys::kUp) Step(-1);
  else if (code == keys::kDown) Step(1);
  else if (code == keys::kLeft) OpenTitle(title_ - 1);
  else if (code == keys::kRight) OpenTitle(title_ + 1);
  else if (code == keys::kEnter) {
    // entry_ is -1 when the popup has no entry to highlight; Enter then does nothing.
    if (entry_ >= 0 && entry_ < static_cast<int>(popup.size())) Choose(popup[static_cast<std::size_t>(entry_)]);
  } else if (const char c = LetterOf(code, false); c != '\0') {
    // A hot letter chooses its entry at once, without highlighting it first; the first match wins.
    for (const MenuItemDef& item : popup)
      if (!IsSeparator(item) && HotLetter(item.text) == c) return Choose(item);
  }
}

void TerminalFrame::Click(int row, int col) {
  const auto menu = Menu();
  if (row == kBarRow) {
    // From the right, the first cell starting at or before `col` is the only one that can hold it.
    // A column past that cell's end lies beyond the last title and closes the menu.
    for (int i = static_cast<int>(menu.size()) - 1; i >= 0; --i) {
      if (col < TitleColumn(i) - 1) continue;
      int hot = 0;
      if (col > TitleColumn(i) + static_cast<int>(MenuText(menu[static_cast<std::size_t>(i)].text, &hot).size())) break;
      if (open_ && title_ == i) return Close();
      return OpenTitle(i);
    }
    return Close();
  }
  if (open_) {
    int top = 0, left = 0, width = 0;
    PopupBox(&top, &left, &width);
    const auto popup = menu[static_cast<std::size_t>(title_)].popup;
    const int i = row - top - 1;
    // The side borders count as part of the entry's row, and a click on a separator leaves the
    // popup open. The top and bottom borders give i = -1 and i = size, so they close the menu like
    // a click outside.
    if (col >= left && col < left + width && i >= 0 && i < static_cast<int>(popup.size())) {
      if (!IsSeparator(popup[static_cast<std::size_t>(i)])) Choose(popup[static_cast<std::size_t>(i)]);
      return;
    }
  }
  Close();
}

}  // namespace ui
