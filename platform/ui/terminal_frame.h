// A program's frame window as the terminal driver shows it: the title bar, the menu bar of the
// frame's menu, and the view below (the programs' views draw nothing). F10 or Alt with a title's
// hot letter opens the menu; choosing an entry posts its command to the frame, as a menu click
// does; Alt-F4 closes the frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/ui/terminal_dialog.h"

namespace ui {

constexpr std::uint8_t kAttrMenuBar = 0x70;
constexpr std::uint8_t kAttrHotLetter = 0x74;  // the letter after '&', red on grey

class TerminalFrame {
 public:
  explicit TerminalFrame(HWND frame) : frame_(frame) {}

  // Draws the frame over the whole screen (as the background of dialogs too).
  void Draw(Screen* screen) const;
  void Key(std::uint16_t code);
  void Click(int row, int col);

  // True once a command or a close was posted to the frame.
  bool Acted() const { return acted_; }
  // The open popup (index of its title), -1 when none; the highlighted title in the bar, -1
  // when the bar is not active.
  int OpenPopup() const { return open_ ? title_ : -1; }
  int ActiveTitle() const { return title_; }

 private:
  std::span<const MenuItemDef> Menu() const { return GetMenuTemplate(frame_); }
  int TitleColumn(int title) const;
  void OpenTitle(int title);
  void Step(int by);  // the highlighted entry of the open popup, skipping separators
  void Choose(const MenuItemDef& item);
  void Close();
  // The popup's box: top row, left column, width.
  void PopupBox(int* top, int* left, int* width) const;

  HWND frame_;
  int title_ = -1;  // the bar is active when >= 0
  bool open_ = false;
  int entry_ = 0;
  mutable int cols_ = 80;  // as last drawn
  bool acted_ = false;
};

// The text of a menu entry without its '&', and the hot letter's index in it (-1: none).
std::string MenuText(const char* text, int* hot);

}  // namespace ui
