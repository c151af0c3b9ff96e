// The scripted driver of the tests: plays a written script against the dialogs and message
// boxes that come up, in order, and records everything that went against it: a box or dialog
// the script did not expect, a control missing, hidden or disabled, a dialog left open with no
// step for it, and every step never taken. A test asserts that Failures() is empty.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/winapi/ui_driver.h"
#include "platform/winapi/window_table.h"

namespace ui {

class ScriptedUi {
 public:
  ScriptedUi();   // installs itself as the UI driver
  ~ScriptedUi();  // puts the previous driver back
  ScriptedUi(const ScriptedUi&) = delete;
  ScriptedUi& operator=(const ScriptedUi&) = delete;

  // The next dialog to come up is template `id`.
  ScriptedUi& Dialog(unsigned id);
  // Focus edit `id` (EN_KILLFOCUS for the edit losing the focus, EN_SETFOCUS for this one)
  // and type `text` over its contents.
  ScriptedUi& Type(int id, std::string text);
  // Focus combo box `id`, select entry `index` and notify CBN_SELCHANGE.
  ScriptedUi& Select(int id, int index);
  // Focus list box `id`, select entry `index` and notify LBN_SELCHANGE.
  ScriptedUi& Choose(int id, int index);
  // Focus multiple-selection list box `id`, turn the mark of entry `index` over and notify
  // LBN_SELCHANGE.
  ScriptedUi& Mark(int id, int index);
  // Click button `id`: WM_MOUSEACTIVATE to it, the focus to it, then BN_CLICKED.
  ScriptedUi& Click(int id);
  // Send a message to the running dialog.
  ScriptedUi& Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Let the test look at the running dialog.
  ScriptedUi& Inspect(std::function<void(HWND dialog)> look);
  // Answer the next message box with `button`; a non-empty `text` must be the box's text.
  ScriptedUi& Answer(int button, std::string text = {});

  // At a program's top level (its message queue empty): choose menu command `id` of the
  // foreground window, which must have it.
  ScriptedUi& Command(unsigned id);
  // At the top level: the user switches away and back; the focus window loses and regains the
  // focus (the foreground window gains it when none has it).
  ScriptedUi& Refocus();

  // What went against the script, one line each; empty when it ran as written.
  std::string Failures() const;
  // What went against the script so far, as recorded (a message box with its text, lines and
  // all); the steps not taken yet are not in it.
  const std::vector<std::string>& Recorded() const { return failures_; }

 private:
  enum class Kind { Dialog, Type, Select, Choose, Mark, Click, Send, Inspect, Answer, Command, Refocus };
  struct Step {
    Kind kind = Kind::Inspect;
    int id = 0;
    int index = 0;
    std::string text;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::function<void(HWND)> look;
  };

  ScriptedUi& Push(Kind kind, int id, int index, std::string text);
  static int OnMessageBox(void* ctx, HWND owner, LPCSTR text, LPCSTR caption, UINT type);
  static void OnRunDialog(void* ctx, HWND dialog);
  static BOOL OnIdle(void* ctx);
  void Take(HWND dialog, const Step& step);
  HWND Control(HWND dialog, const Step& step, WindowKind kind, WindowKind alternative);
  // Typed text is shown only when known not to go into a password field.
  static std::string Describe(const Step& step, bool masked = true);
  void Fail(std::string text);

  std::deque<Step> steps_;
  std::vector<std::string> failures_;
  UiDriver driver_;
  const UiDriver* previous_;
};

// The entries of list box `id` of a dialog, in order (for tests that look at a dialog).
std::vector<std::string> ListEntries(HWND dialog, int id);

}  // namespace ui
