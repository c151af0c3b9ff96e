// What the terminal driver shows and does, without a terminal: a running dialog laid out from
// its controls (in template order) into a text window, drawn as character-and-attribute words
// of code page 1252 (the dialogs' own bytes), and the keys and mouse clicks of a person turned
// into the messages the scripted driver sends. A message box is the same on a smaller scale.
// Both take the size of the screen they are drawn on (a screen not yet cleared gets the size
// they were made for), so a resized terminal lays them out again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/terminal.h"
#include "platform/winapi/window_table.h"

namespace ui {

// Attributes (PC text colours) of the dialog's parts.
constexpr std::uint8_t kAttrScreen = 0x07;
constexpr std::uint8_t kAttrWindow = 0x70;    // the dialog: black on grey
constexpr std::uint8_t kAttrCaption = 0x1F;   // the caption bar
constexpr std::uint8_t kAttrField = 0x1F;     // edits, combo boxes and list boxes
constexpr std::uint8_t kAttrFocus = 0x2F;     // the control with the focus
constexpr std::uint8_t kAttrDisabled = 0x78;  // greyed text
constexpr std::uint8_t kAttrSelected = 0x30;  // the selected entry of a list

// A screen of rows x cols words (character byte | attribute << 8).
struct Screen {
  int rows = 25;
  int cols = 80;
  std::vector<std::uint16_t> words;
  dosm::term::Cursor cursor{0, 0, false};

  void Clear(int r, int c);
  // Cleared to r x c unless it is that size already.
  void Fit(int r, int c);
  void Put(int row, int col, const std::string& text, std::uint8_t attr, int width = -1);
  // The characters of one row as UTF-8, trailing blanks removed.
  std::string Row(int row) const;
  std::uint8_t Attr(int row, int col) const;
  // The row and column where `text` first appears; false when it is not shown.
  bool Find(const std::string& text, int* row, int* col) const;
};

// One control's place in the laid-out dialog (rows from the top of the dialog's body).
struct Placed {
  HWND hwnd = 0;
  WindowKind kind = WindowKind::Static;
  int row = 0, col = 0, width = 0, height = 1;
};

class TerminalDialog {
 public:
  // Lays the running `dialog` out for a screen of this size.
  TerminalDialog(HWND dialog, int rows, int cols);

  void Draw(Screen* screen);
  // One key (a BIOS code: scan code * 256 + character) or one mouse click on a cell.
  void Key(std::uint16_t code);
  void Click(int row, int col);

  const std::vector<Placed>& Layout() const { return placed_; }
  // The combo box whose list is open, or 0.
  HWND OpenCombo() const { return open_; }
  // What F1 and the dialog's Help button show: its fields and the keys.
  std::string HelpText() const;
  // True while the dialog shows the parts library's defaults in place of the entered values:
  // OK and Cancel are hidden and its DEFAULT button alone leads back.
  bool ShowingDefaults() const;

 private:
  // Where the open list of a combo box lies on the screen: `rows` entries from `top`.
  struct DropBox {
    int top = 0, left = 0, width = 0, rows = 0;
  };
  // The first entry a list shows; a list keeps it when the dialog is laid out again.
  struct ListTop {
    HWND hwnd = 0;
    int first = 0;
  };
  void Resize(int rows, int cols);
  void Place();
  // Gives the rows their places from the top, into placed_; the body's height.
  int Stack(std::vector<std::vector<Placed>>* rows);
  void KeepListTops();
  // The entry counts and widest entries of the lists: what the layout depends on besides the
  // controls themselves.
  std::vector<int> Contents() const;
  const Placed* PlaceOf(HWND hwnd) const;
  bool Usable(const Placed& p) const;
  void MoveFocus(int step);
  void Focus(HWND hwnd);
  void Press(int id);
  // A button pushed by key or click: the dialog hears it; a Help button also opens the help.
  void Push(HWND button);
  void ClickButton(HWND button);
  void Help();
  DropBox Drop() const;
  void DropKey(std::uint16_t code);
  // A click on the open list; false when it fell beside it (the list is closed then).
  bool DropClick(int row, int col);
  void EditKey(HWND edit, std::uint16_t code);
  void ListKey(HWND list, std::uint16_t code, bool combo);
  void Choose(HWND control, int index, bool combo);
  void Mark(HWND list, int index);  // toggles an entry's mark, as a click on it does
  void DrawControl(Screen* s, const Placed& p, int top, int left);
  int Origin(int* left) const;

  HWND dialog_;
  int rows_, cols_;
  int width_ = 0, height_ = 0;  // the window's size, frame included
  int bodyRows_ = 0;
  int scroll_ = 0;              // body rows scrolled off the top
  std::vector<Placed> placed_;
  HWND open_ = 0;      // combo box with its list open
  int highlight_ = 0;  // the entry highlighted in the open list
  int dropFirst_ = 0;  // the first entry the open list shows
  std::vector<ListTop> listTop_;  // per placed control, in its order
  std::vector<HWND> hiddenAtOpen_;  // their rows take no room
  std::vector<int> contents_;
  HWND caretOf_ = 0;   // the edit the caret belongs to
  std::size_t caret_ = 0;
  bool replace_ = false;  // the next character typed replaces the edit's text (focus came by key)
};

// The buttons of a message box type, left to right.
std::vector<int> MessageBoxButtons(UINT type);

class TerminalMessageBox {
 public:
  TerminalMessageBox(const char* text, const char* caption, UINT type, int rows, int cols);
  // A text taller than the screen scrolls (Up, Down, PgUp, PgDn, Home, End) with marks on the
  // frame where more lies above or below.
  void Draw(Screen* screen);
  // A key or click; true when it answered the box (answer() then holds the button).
  bool Key(std::uint16_t code);
  bool Click(int row, int col);
  int answer() const { return answer_; }

 private:
  void Layout(int rows, int cols);
  bool KeyButtons(std::uint16_t code);
  int TextRows() const { return std::max(0, height_ - 4); }  // caption, blank, buttons, frame
  bool Scrolls() const { return static_cast<int>(lines_.size()) > TextRows(); }

  std::string text_;
  std::vector<std::string> lines_;
  std::string caption_;
  std::vector<int> buttons_;
  std::size_t focus_ = 0;
  int answer_ = 0;
  int rows_, cols_, top_ = 0, left_ = 0, width_ = 0, height_ = 0;
  int first_ = 0;  // the first line of the text shown
  int buttonRow_ = 0;
  std::vector<int> buttonCol_;
};

}  // namespace ui
