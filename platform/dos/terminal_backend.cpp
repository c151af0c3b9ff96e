// The terminal backend: raw mode, the screen's changed cells, input by poll(), signals, shell.
#include "platform/dos/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos/keys.h"
#include "platform/dos/ports.h"
#include "platform/dos/terminal_tty.h"

namespace dosm {
namespace {

// Connects the machine's callbacks to a real terminal. Install takes the terminal and passes the
// callback table to Reset; Idle then draws the screen, hands over waiting input and reads more
// only if nothing was delivered. Input runs from Read through the decoder into keys_ and mice_,
// and Deliver passes it on as fast as the program accepts it. While taken_ is false, Flush, Idle
// and Restore do nothing. RunShell lends the terminal to a shell and takes it back with Enter.
constexpr char kCooked[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?7h\x1b[?25h";

}  // namespace

TerminalBackend::Options TerminalBackend::FromEnvironment() {
  Options o;
  const char* cp = std::getenv("VLTX_CODEPAGE");
  if (cp != nullptr && std::strcmp(cp, "437") == 0) o.codepage = term::kCodePage437;
  return o;
}

TerminalBackend::TerminalBackend() : backend_{this, IdleThunk, nullptr, nullptr, CommandThunk, ExitThunk, SpinThunk} {}

TerminalBackend::~TerminalBackend() { Restore(); }

int TerminalBackend::Install(const MachineConfig& config, const Options& options) {
  options_ = options;
  decoder_ = term::KeyDecoder(options.codepage);
  renderer_ = term::Renderer(options.codepage);
  if (!term::TakeTerminal(options.in_fd, options.out_fd, &saved_)) return 1;
  // Must be set before Reset, or the Restore on its failure path would return without giving the
  // terminal back.
  taken_ = true;
  renderer_.Invalidate();
  const int rc = Reset(config, &backend_);
  if (rc != 0) {
    Restore();
    return rc;
  }
  mouse_seen_ = true;
  // Tones logged before this point do not ring the bell.
  tones_ = dosports::ToneLog().size();
  return 0;
}

void TerminalBackend::Restore() {
  if (!taken_) return;
  // The last frame has to go out while taken_ is still true, as Flush checks it.
  Flush();
  term::GiveTerminalBack();
  taken_ = false;
}

void TerminalBackend::Enter() {
  term::EnterRawScreen(options_.in_fd, options_.out_fd, saved_);
  renderer_.Invalidate();
}

void TerminalBackend::Write(const std::string& bytes) const { term::WriteAll(options_.out_fd, bytes); }

void TerminalBackend::IdleThunk(void* ctx, bool blocking) { static_cast<TerminalBackend*>(ctx)->Idle(blocking); }

int TerminalBackend::CommandThunk(void* ctx, const char* line) {
  // The only command line the system runs is the interpreter itself.
  if (strcasecmp(line, "COMMAND.COM") != 0) return -1;
  return static_cast<TerminalBackend*>(ctx)->RunShell();
}

void TerminalBackend::ExitThunk(void* ctx, int) { static_cast<TerminalBackend*>(ctx)->Restore(); }

// The window animation's countdowns: shown, and given a moment so a person sees them.
void TerminalBackend::SpinThunk(void* ctx, std::uint32_t n) {
  auto* self = static_cast<TerminalBackend*>(ctx);
  if (!self->taken_) return;
  self->Flush();
  // A count of 20000 waits 20 ms, 100000 is capped at 50 ms, and anything under 1000 does not
  // wait.
  const int ms = static_cast<int>(std::min<std::uint32_t>(n / 1000, 50));
  if (ms > 0) (void)::poll(nullptr, 0, ms);
}

void TerminalBackend::Flush() {
  if (!taken_) return;
  // After a resume the raw screen must be set up before anything is drawn; Enter also makes the
  // next frame a whole one.
  if (term::TakeResumed()) Enter();
  if (term::TakeResized()) renderer_.Invalidate();
  winsize ws{};
  if (::ioctl(options_.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    renderer_.SetSize(ws.ws_row, ws.ws_col);
  const VideoState v = video_state();
  std::string out;
  if (v.mode <= 3 || v.mode == 7) {
    // The page start is a byte offset, and each cell takes two bytes, hence i * 2 below.
    const auto start = real_readw(kBiosDataSeg, kBdaPageStart);
    std::vector<std::uint16_t> words(static_cast<std::size_t>(v.rows) * static_cast<std::size_t>(v.columns));
    for (std::size_t i = 0; i < words.size(); ++i)
      words[i] = real_readw(v.segment, static_cast<std::uint16_t>(start + i * 2));
    out = renderer_.Frame(words.data(), v.rows, v.columns, {v.cursor_row, v.cursor_col, v.cursor_visible}, v.blink,
                          v.mode == 7);
  }
  // The speaker: the terminal's bell, once for the tones since the last look.
  const std::size_t tones = dosports::ToneLog().size();
  // A smaller count means the log was cleared, so its present entries all count as new.
  if (tones < tones_) tones_ = 0;
  if (tones > tones_) out += "\a";
  tones_ = tones;
  if (!out.empty()) Write(out);
}

bool TerminalBackend::Deliver() {
  term::InputEvent e{};
  while (decoder_.Next(&e)) {
    if (e.kind == term::InputEvent::Kind::Key) {
      keys_.push_back(e);
    } else if (!mice_.empty() && mice_.back().buttons == e.buttons) {
      mice_.back() = e;  // a move: only where it ended counts
    } else {
      mice_.push_back(e);
    }
  }
  bool delivered = false;
  // A key that kbd_push refuses stays at the front and is tried again on the next call, which
  // keeps the order.
  while (!keys_.empty() && kbd_push(keys_.front().code)) {
    // The BIOS keeps the insert state and toggles it on the key.
    if (keys_.front().code == keys::kInsert)
      set_shift_flags(static_cast<std::uint8_t>(real_readb(kBiosDataSeg, kBdaShiftFlags) ^ kShiftInsert));
    keys_.pop_front();
    delivered = true;
  }
  // A mouse state only after the program looked at the last one, so no click goes unseen.
  const std::uint64_t reads = input_reads().mouse_reads;
  if (!mice_.empty() && (mouse_seen_ || reads > mouse_reads_)) {
    const term::InputEvent m = mice_.front();
    mice_.pop_front();
    // The mouse is moved in units of 8 per cell: column 10, row 3 becomes 80, 24.
    mouse_move(m.col * 8, m.row * 8);
    mouse_set_buttons(m.buttons);
    // Only a read counted after this point lets the next state through.
    mouse_reads_ = reads;
    mouse_seen_ = false;
    delivered = true;
  }
  return delivered;
}

// Waits for input, without limit when timeout_ms is -1, and then checks the Esc deadline. The
// check also runs when the poll timed out or a signal cut it short.
void TerminalBackend::Read(int timeout_ms) {
  pollfd p{options_.in_fd, POLLIN, 0};
  const int r = ::poll(&p, 1, timeout_ms);
  if (r > 0) {
    char buf[512];
    const ssize_t n = ::read(options_.in_fd, buf, sizeof buf);
    if (n > 0) {
      decoder_.Feed(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      dos_exit(1);  // the terminal is gone
    }
  }
  if (!decoder_.Pending()) {
    esc_deadline_ = 0;
    return;
  }
  const std::uint64_t now = clock_ms();
  if (esc_deadline_ == 0) {
    // Set once when bytes are first left undecoded, and not moved by later reads while some
    // remain; 0 means no deadline.
    esc_deadline_ = now + static_cast<std::uint64_t>(options_.esc_ms);
  } else if (now >= esc_deadline_) {
    decoder_.Expire();
    esc_deadline_ = 0;
  }
}

void TerminalBackend::Idle(bool blocking) {
  if (!taken_) return;
  Flush();
  if (Deliver()) return;
  int timeout = blocking ? -1 : options_.poll_ms;
  // Shortens even an unlimited wait; otherwise a lone Esc would become a key only when something
  // else arrived.
  if (esc_deadline_ != 0) {
    const std::uint64_t now = clock_ms();
    const int left = now >= esc_deadline_ ? 0 : static_cast<int>(esc_deadline_ - now);
    timeout = timeout < 0 ? left : std::min(timeout, left);
  }
  Read(timeout);
  (void)Deliver();
}

// Returns the shell's exit status, 1 if it did not exit normally, or -1 if it cannot be executed
// or the fork fails.
int TerminalBackend::RunShell() {
  Flush();
  // Cooked mode, the cursor where the program left it, no mouse reports; the same screen.
  Write(kCooked);
  (void)::tcsetattr(options_.in_fd, TCSANOW, &saved_);
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  int result = -1;
  if (::access(shell, X_OK) == 0) {
    // As system() does: the keyboard's signals go to the shell, not to us.
    struct sigaction ignore {}, old_int {}, old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    (void)::sigaction(SIGINT, &ignore, &old_int);
    (void)::sigaction(SIGQUIT, &ignore, &old_quit);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(SIGINT, SIG_DFL);
      ::signal(SIGQUIT, SIG_DFL);
      ::signal(SIGTSTP, SIG_DFL);
      ::execl(shell, shell, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    if (pid > 0) {
      // A signal can interrupt the wait, and giving up then would put two readers on one terminal.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      result = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    (void)::sigaction(SIGINT, &old_int, nullptr);
    (void)::sigaction(SIGQUIT, &old_quit, nullptr);
  }
  // Runs on the failure paths too, since the terminal has been in cooked mode since the top.
  Enter();
  return result;
}

}  // namespace dosm
