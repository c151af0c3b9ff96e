// The terminal driver's loop: draw, wait in poll(), decode, hand keys and clicks to the model.
#include "platform/ui/terminal_ui.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/dos/terminal_tty.h"
#include "platform/ui/terminal_dialog.h"
#include "platform/ui/terminal_frame.h"
#include "platform/winapi/window_table.h"

namespace ui {
namespace {

constexpr int kEscMs = 80;  // a lone Esc: no more bytes after it for this long
// A resize wakes the wait; this bounds the wait should it come just before the wait begins.
constexpr int kResizeCheckMs = 500;

}  // namespace

TerminalUi::TerminalUi(int in_fd, int out_fd) : in_(in_fd), out_(out_fd) {
  // Drawn on the standard error when the output goes elsewhere (a file the views go to).
  if (::isatty(out_) == 0) out_ = STDERR_FILENO;
  if (::isatty(in_) == 0 || ::isatty(out_) == 0) return;
  driver_.message_box = OnMessageBox;
  driver_.ctx = this;
  driver_.run_dialog = OnRunDialog;
  driver_.idle = OnIdle;
  previous_ = GetUiDriver();
  SetUiDriver(&driver_);
  installed_ = true;
}

TerminalUi::~TerminalUi() {
  if (!installed_) return;
  if (depth_ > 0) dosm::term::GiveTerminalBack();
  SetUiDriver(previous_);
}

bool TerminalUi::Enter() {
  if (depth_++ > 0) return true;
  if (!dosm::term::TakeTerminal(in_, out_, &saved_)) {
    --depth_;
    return false;
  }
  renderer_.Invalidate();
  return true;
}

void TerminalUi::Leave() {
  renderer_.Invalidate();  // whatever was under this window is drawn again
  if (--depth_ == 0) dosm::term::GiveTerminalBack();
}

void TerminalUi::Size(int* rows, int* cols) const {
  winsize ws{};
  *rows = 24;
  *cols = 80;
  if (::ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    *rows = ws.ws_row;
    *cols = ws.ws_col;
  }
}

bool TerminalUi::Read() {
  pollfd p{in_, POLLIN, 0};
  const bool pending = decoder_.Pending();
  const int n = ::poll(&p, 1, pending ? kEscMs : kResizeCheckMs);
  if (n < 0) return errno == EINTR;
  if (n == 0) {
    if (pending) decoder_.Expire();
    return true;
  }
  char buf[256];
  const ssize_t got = ::read(in_, buf, sizeof buf);
  if (got < 0) return errno == EINTR || errno == EAGAIN;
  if (got == 0) return false;
  decoder_.Feed(buf, static_cast<std::size_t>(got));
  return true;
}

template <typename Model, typename Done>
void TerminalUi::Loop(Model& model, Done done) {
  while (!done()) {
    if (dosm::term::TakeResumed()) dosm::term::EnterRawScreen(in_, out_, saved_), renderer_.Invalidate();
    if (dosm::term::TakeResized()) renderer_.Invalidate();
    int rows = 0, cols = 0;
    Size(&rows, &cols);
    renderer_.SetSize(rows, cols);
    Screen screen;
    screen.Clear(rows, cols);
    // A dialog or box lies over the program's frame, when it has one, and over the dialogs
    // it was opened from.
    if (const HWND frame = GetForegroundWindow(); frame != 0 && !std::is_same_v<Model, TerminalFrame>)
      TerminalFrame(frame).Draw(&screen);
    for (const auto& draw : under_) draw(&screen);
    model.Draw(&screen);
    dosm::term::WriteAll(out_, renderer_.Frame(screen.words.data(), rows, cols, screen.cursor, false, false));
    if (!Read()) {
      ended_ = true;
      return;
    }
    dosm::term::InputEvent e{};
    // What a key or click opens is drawn over this model (the frame is drawn under all anyway).
    struct Under {
      std::vector<std::function<void(Screen*)>>* stack;
      ~Under() { stack->pop_back(); }
    } under{&under_};
    if constexpr (std::is_same_v<Model, TerminalFrame>) under_.emplace_back([](Screen*) {});
    else under_.emplace_back([&model](Screen* s) { model.Draw(s); });
    while (!done() && decoder_.Next(&e)) {
      if (e.kind == dosm::term::InputEvent::Kind::Key) {
        model.Key(e.code);
      } else {
        const bool pressed = (e.buttons & 1) != 0 && (buttons_ & 1) == 0;
        buttons_ = e.buttons;
        if (pressed) model.Click(e.row, e.col);
      }
    }
  }
}

int TerminalUi::OnMessageBox(void* ctx, HWND, LPCSTR text, LPCSTR caption, UINT type) {
  auto* self = static_cast<TerminalUi*>(ctx);
  if (self->ended_ || !self->Enter()) return DefaultButton(type);
  int rows = 0, cols = 0;
  self->Size(&rows, &cols);
  struct Box {
    TerminalMessageBox box;
    bool answered = false;
    void Draw(Screen* s) { box.Draw(s); }
    void Key(std::uint16_t code) { answered = answered || box.Key(code); }
    void Click(int r, int c) { answered = answered || box.Click(r, c); }
  } m{TerminalMessageBox(text, caption, type, rows, cols)};
  self->Loop(m, [&m] { return m.answered; });
  self->Leave();
  return m.answered ? m.box.answer() : DefaultButton(type);
}

void TerminalUi::OnRunDialog(void* ctx, HWND dialog) {
  auto* self = static_cast<TerminalUi*>(ctx);
  if (self->ended_ || !self->Enter()) return;  // left open: the dialog ends as cancelled
  int rows = 0, cols = 0;
  self->Size(&rows, &cols);
  TerminalDialog model(dialog, rows, cols);
  self->Loop(model, [dialog] { return IsDialogRunning(dialog) == FALSE; });
  self->Leave();
}

BOOL TerminalUi::OnIdle(void* ctx) {
  auto* self = static_cast<TerminalUi*>(ctx);
  const HWND frame = GetForegroundWindow();
  if (self->ended_ || frame == 0) return FALSE;  // no more input: the program closes
  if (!self->frameHeld_) {
    if (!self->Enter()) return FALSE;
    self->frameHeld_ = true;
  }
  TerminalFrame model(frame);
  self->Loop(model, [&model] { return model.Acted(); });
  return model.Acted() ? TRUE : FALSE;
}

}  // namespace ui
