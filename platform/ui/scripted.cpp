// The scripted driver.
#include "platform/ui/scripted.h"

#include <utility>

#include "platform/winapi/window_table.h"

namespace ui {

// The old driver is saved in the initializer, before SetUiDriver replaces it. The driver keeps the
// address of this object and of driver_, so the object has to stay in place while it is installed;
// the static callbacks get back to it through ctx.
ScriptedUi::ScriptedUi() : previous_(GetUiDriver()) {
  driver_.message_box = OnMessageBox;
  driver_.ctx = this;
  driver_.run_dialog = OnRunDialog;
  driver_.idle = OnIdle;
  SetUiDriver(&driver_);
}

// Scripts that overlap must end in reverse order, or an older driver would be put back too early.
// Steps left over are not reported here, so Failures() has to be read before.
ScriptedUi::~ScriptedUi() { SetUiDriver(previous_); }

// Steps are added at the back and the callbacks take them from the front, so the order of the
// calls is the order of play.
ScriptedUi& ScriptedUi::Push(Kind kind, int id, int index, std::string text) {
  Step step;
  step.kind = kind;
  step.id = id;
  step.index = index;
  step.text = std::move(text);
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedUi& ScriptedUi::Dialog(unsigned id) { return Push(Kind::Dialog, static_cast<int>(id), 0, {}); }
ScriptedUi& ScriptedUi::Type(int id, std::string text) { return Push(Kind::Type, id, 0, std::move(text)); }
ScriptedUi& ScriptedUi::Select(int id, int index) { return Push(Kind::Select, id, index, {}); }
ScriptedUi& ScriptedUi::Choose(int id, int index) { return Push(Kind::Choose, id, index, {}); }
ScriptedUi& ScriptedUi::Mark(int id, int index) { return Push(Kind::Mark, id, index, {}); }
ScriptedUi& ScriptedUi::Click(int id) { return Push(Kind::Click, id, 0, {}); }
// The button travels in index, and OnMessageBox returns it from there.
ScriptedUi& ScriptedUi::Answer(int button, std::string text) { return Push(Kind::Answer, 0, button, std::move(text)); }
ScriptedUi& ScriptedUi::Command(unsigned id) { return Push(Kind::Command, static_cast<int>(id), 0, {}); }
ScriptedUi& ScriptedUi::Refocus() { return Push(Kind::Refocus, 0, 0, {}); }

ScriptedUi& ScriptedUi::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  Push(Kind::Send, 0, 0, {});
  steps_.back().message = message;
  steps_.back().wParam = wParam;
  steps_.back().lParam = lParam;
  return *this;
}

ScriptedUi& ScriptedUi::Inspect(std::function<void(HWND)> look) {
  Push(Kind::Inspect, 0, 0, {});
  steps_.back().look = std::move(look);
  return *this;
}

// A step is removed from steps_ when it is taken, so whatever is left was not reached. Describe
// masks by default: an untaken Type of "abc" into 7 reads "type 3 characters into 7".
std::string ScriptedUi::Failures() const {
  std::string out;
  for (const std::string& f : failures_) out += f + "\n";
  for (const Step& s : steps_) out += "step not taken: " + Describe(s) + "\n";
  return out;
}

void ScriptedUi::Fail(std::string text) { failures_.push_back(std::move(text)); }

std::string ScriptedUi::Describe(const Step& s, bool masked) {
  const std::string id = std::to_string(s.id);
  switch (s.kind) {
    case Kind::Dialog: return "dialog " + id + " comes up";
    case Kind::Type:
      if (masked) return "type " + std::to_string(s.text.size()) + " characters into " + id;
      return "type \"" + s.text + "\" into " + id;
    case Kind::Command: return "menu command " + id;
    case Kind::Refocus: return "switch away and back";
    case Kind::Select: return "select entry " + std::to_string(s.index) + " of combo box " + id;
    case Kind::Choose: return "choose entry " + std::to_string(s.index) + " of list box " + id;
    case Kind::Mark: return "mark entry " + std::to_string(s.index) + " of list box " + id;
    case Kind::Click: return "click " + id;
    case Kind::Send: return "send message " + std::to_string(s.message);
    case Kind::Inspect: return "inspect the dialog";
    case Kind::Answer: return "answer " + std::to_string(s.index) + " to the box \"" + s.text + "\"";
  }
  return {};
}

int ScriptedUi::OnMessageBox(void* ctx, HWND, LPCSTR text, LPCSTR caption, UINT type) {
  auto* self = static_cast<ScriptedUi*>(ctx);
  // The front step is left in place for whatever comes next, and the default button lets the
  // program go on.
  if (self->steps_.empty() || self->steps_.front().kind != Kind::Answer) {
    self->Fail(std::string("unexpected message box \"") + text + "\" captioned \"" + caption + "\"");
    return DefaultButton(type);
  }
  const Step step = std::move(self->steps_.front());
  self->steps_.pop_front();
  // A wrong text is recorded, but the step is used up and its answer still given, so the rest of
  // the script keeps its place.
  if (!step.text.empty() && step.text != text)
    self->Fail(std::string("message box \"") + text + "\", expected \"" + step.text + "\"");
  return step.index;
}

void ScriptedUi::OnRunDialog(void* ctx, HWND dialog) {
  auto* self = static_cast<ScriptedUi*>(ctx);
  const std::string name = "dialog " + std::to_string(GetDlgCtrlID(dialog));
  // A Dialog step is optional: without one, the dialog plays the next steps unchecked. With the
  // wrong id the mismatch is recorded and the steps after it are played against this dialog all
  // the same.
  if (!self->steps_.empty() && self->steps_.front().kind == Kind::Dialog) {
    if (self->steps_.front().id != GetDlgCtrlID(dialog))
      self->Fail(name + " came up, expected dialog " + std::to_string(self->steps_.front().id));
    self->steps_.pop_front();
  }
  while (IsDialogRunning(dialog)) {
    if (self->steps_.empty()) {
      self->Fail(name + " left open: no step for it");
      return;
    }
    // The step leaves the queue before it is played, because playing it may bring up a message box
    // or another dialog, whose callback takes its own steps from the same queue.
    const Step step = std::move(self->steps_.front());
    self->steps_.pop_front();
    // Boxes and dialogs take these steps in their own callbacks. One that turns up here means the
    // expected window did not appear; it is dropped so that the loop moves on.
    if (step.kind == Kind::Answer || step.kind == Kind::Dialog)
      self->Fail(name + " waits, but the script expects: " + Describe(step));
    else
      self->Take(dialog, step);
  }
}

// Returns the control when a user could work it, or records the first obstacle and returns 0, upon
// which Take skips the step. Callers that accept one kind pass it twice.
HWND ScriptedUi::Control(HWND dialog, const Step& step, WindowKind kind, WindowKind alternative) {
  const HWND c = GetDlgItem(dialog, step.id);
  WindowKind k;
  // Without a control its style cannot be read, so the text is masked in that case too.
  const bool masked = c == 0 || (GetWindowStyle(c) & ES_PASSWORD) != 0;
  const std::string what = "cannot " + Describe(step, masked) + ": ";
  if (c == 0 || GetWindowKind(c, &k) == FALSE) {
    Fail(what + "no such control");
    return 0;
  }
  if (k != kind && k != alternative) {
    Fail(what + "wrong kind of control");
    return 0;
  }
  if (IsWindowVisible(c) == FALSE) {
    Fail(what + "it is hidden");
    return 0;
  }
  if (IsWindowEnabled(c) == FALSE) {
    Fail(what + "it is disabled");
    return 0;
  }
  return c;
}

void ScriptedUi::Take(HWND dialog, const Step& step) {
  const WPARAM notifyId = static_cast<WORD>(step.id);
  switch (step.kind) {
    case Kind::Type: {
      const HWND c = Control(dialog, step, WindowKind::Edit, WindowKind::Edit);
      if (c == 0) return;
      // The focus moves before the text changes, so the edit losing the focus is notified first.
      SetFocus(c);
      SetWindowText(c, step.text.c_str());
      return;
    }
    case Kind::Select:
    case Kind::Choose: {
      const bool combo = step.kind == Kind::Select;
      const WindowKind kind = combo ? WindowKind::ComboBox : WindowKind::ListBox;
      const HWND c = Control(dialog, step, kind, kind);
      if (c == 0) return;
      SetFocus(c);
      // CB_ERR and LB_ERR are both -1, so one comparison serves both kinds of list.
      if (SendMessage(c, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(step.index), 0) == CB_ERR) {
        Fail("cannot " + Describe(step) + ": no such entry");
        return;
      }
      // Setting a selection by message sends no notification in Windows, so the parent is told by
      // hand, as if the user had chosen.
      SendMessage(GetParent(c), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(notifyId), combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                  static_cast<LPARAM>(c));
      return;
    }
    case Kind::Mark: {
      const HWND c = Control(dialog, step, WindowKind::ListBox, WindowKind::ListBox);
      if (c == 0) return;
      SetFocus(c);
      const LRESULT marked = SendMessage(c, LB_GETSEL, static_cast<WPARAM>(step.index), 0);
      if (marked == LB_ERR) {
        Fail("cannot " + Describe(step) + ": no such entry, or not a multiple-selection list");
        return;
      }
      // LB_SETSEL takes the new state in wParam and the entry in lParam, while LB_GETSEL above
      // takes the entry in wParam. An unmarked entry (0) becomes marked, a marked one unmarked.
      SendMessage(c, LB_SETSEL, marked == 0 ? TRUE : FALSE, step.index);
      SendMessage(GetParent(c), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(notifyId), LBN_SELCHANGE), static_cast<LPARAM>(c));
      return;
    }
    case Kind::Click: {
      const HWND c = Control(dialog, step, WindowKind::Button, WindowKind::BitmapButton);
      if (c == 0) return;
      // A real click sends this before the focus moves, so a dialog can react while the old
      // control still has the focus.
      SendMessage(c, WM_MOUSEACTIVATE, dialog, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
      SetFocus(c);
      SendMessage(GetParent(c), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(notifyId), BN_CLICKED), static_cast<LPARAM>(c));
      return;
    }
    case Kind::Send: SendMessage(dialog, step.message, step.wParam, step.lParam); return;
    case Kind::Inspect: step.look(dialog); return;
    case Kind::Dialog:
    case Kind::Answer:
    case Kind::Command:
    case Kind::Refocus: return;
  }
}

// Takes one step per call. TRUE means that a step was used up, even one that failed; FALSE means
// that the script has run out.
BOOL ScriptedUi::OnIdle(void* ctx) {
  auto* self = static_cast<ScriptedUi*>(ctx);
  if (self->steps_.empty()) return FALSE;
  const Step step = std::move(self->steps_.front());
  self->steps_.pop_front();
  const HWND main = GetForegroundWindow();
  if (step.kind == Kind::Command) {
    if (HasMenuCommand(main, static_cast<UINT>(step.id)) == FALSE) {
      self->Fail("cannot " + Describe(step) + ": not in the menu");
      return TRUE;
    }
    // Posted, not sent: the command goes through the program's own message loop after this
    // callback has returned.
    PostMessage(main, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(step.id), 0), 0);
    return TRUE;
  }
  if (step.kind == Kind::Refocus) {
    // The focus window is read first, because SetFocus(0) clears it.
    const HWND focus = GetFocus() != 0 ? GetFocus() : main;
    SetFocus(0);
    SetFocus(focus);
    return TRUE;
  }
  self->Fail("the program waits for its user, but the script expects: " + Describe(step));
  return TRUE;
}

std::vector<std::string> ListEntries(HWND dialog, int id) {
  std::vector<std::string> out;
  const HWND list = GetDlgItem(dialog, id);
  const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    // One byte more than the length, for the NUL that LB_GETTEXT writes; the resize below cuts it
    // off again. A text of 3 characters gets a buffer of 4.
    std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    out.push_back(std::move(text));
  }
  return out;
}

}  // namespace ui
