// The terminal driver: a person plays the user of every modal dialog and message box in a
// Linux terminal, and of a program's frame and menu. The terminal is taken (raw mode, alternate
// screen) while a dialog or box is up and given back between them, so what the program prints
// afterwards stays on the screen; a program with a frame keeps it until it ends.
#pragma once

#include <termios.h>

#include <functional>
#include <vector>

#include "platform/dos/terminal.h"
#include "platform/winapi/ui_driver.h"

namespace ui {

struct Screen;

class TerminalUi {
 public:
  TerminalUi(int in_fd = 0, int out_fd = 1);
  ~TerminalUi();  // puts the previous driver back
  TerminalUi(const TerminalUi&) = delete;
  TerminalUi& operator=(const TerminalUi&) = delete;

  // True when the input and the output (else the standard error) are terminals and the
  // driver is installed.
  bool installed() const { return installed_; }

 private:
  static int OnMessageBox(void* ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT type);
  static void OnRunDialog(void* ctx, HWND dialog);
  // A program's top level: its frame and menu until the person chooses something.
  static BOOL OnIdle(void* ctx);
  bool Enter();
  void Leave();
  void Size(int* rows, int* cols) const;
  // Waits for input; false when the input ended or broke.
  bool Read();
  template <typename Model, typename Done>
  void Loop(Model& model, Done done);

  int in_, out_;
  bool installed_ = false;
  int depth_ = 0;  // dialogs and boxes up, one over the other, and the frame under them
  bool frameHeld_ = false;  // a frame keeps the terminal until the program ends
  termios saved_{};
  dosm::term::KeyDecoder decoder_{dosm::term::kCodePage1252};
  dosm::term::Renderer renderer_{dosm::term::kCodePage1252};
  int buttons_ = 0;
  // The models under the one being played (a dialog under its message box), bottom first.
  std::vector<std::function<void(Screen*)>> under_;
  bool ended_ = false;
  UiDriver driver_;
  const UiDriver* previous_ = nullptr;
};

}  // namespace ui
