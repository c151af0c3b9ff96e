// Raw mode, the program's screen and the signals that must give the terminal back.
#include "platform/dos/terminal_tty.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos/terminal.h"

namespace dosm::term {
namespace {

// What a signal handler needs to give the terminal back; only async-signal-safe calls use it.
struct Taken {
  int in = -1, out = -1;
  termios saved{};
  std::size_t leave_len = 0;
  volatile sig_atomic_t taken = 0;
};
Taken g_taken;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_resumed = 0;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

void GiveBack() {
  if (g_taken.taken == 0) return;
  WriteAll(g_taken.out, kLeaveScreen, g_taken.leave_len);
  (void)::tcsetattr(g_taken.in, TCSANOW, &g_taken.saved);
  g_taken.taken = 0;
}

void OnFatal(int sig) {
  GiveBack();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Stopped from outside (Ctrl-Z is a key in raw mode): the terminal goes back while stopped,
// and is taken again when the program goes on.
void OnStop(int) {
  const int was = g_taken.taken;
  GiveBack();
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);
  ::signal(SIGTSTP, OnStop);
  g_taken.taken = was;
  g_resumed = was;
}

void OnResize(int) { g_resized = 1; }

void Handle(int sig, void (*fn)(int)) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a resize wakes a waiting poll()
  (void)::sigaction(sig, &sa, nullptr);
}

termios Raw(const termios& cooked) {
  termios raw = cooked;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

void WriteAll(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    bytes += w;
    n -= static_cast<std::size_t>(w);
  }
}

bool TakeTerminal(int in_fd, int out_fd, termios* saved) {
  if (::isatty(in_fd) == 0 || ::isatty(out_fd) == 0) return false;
  if (::tcgetattr(in_fd, saved) != 0) return false;
  g_taken.in = in_fd;
  g_taken.out = out_fd;
  g_taken.saved = *saved;
  g_taken.leave_len = std::strlen(kLeaveScreen);
  g_taken.taken = 1;
  static const bool registered = (std::atexit(GiveBack), true);
  (void)registered;
  for (int sig : kFatalSignals) Handle(sig, OnFatal);
  Handle(SIGTSTP, OnStop);
  Handle(SIGWINCH, OnResize);
  EnterRawScreen(in_fd, out_fd, *saved);
  return true;
}

void EnterRawScreen(int in_fd, int out_fd, const termios& saved) {
  const termios raw = Raw(saved);
  (void)::tcsetattr(in_fd, TCSANOW, &raw);
  WriteAll(out_fd, kEnterScreen, std::strlen(kEnterScreen));
}

void GiveTerminalBack() { GiveBack(); }

bool TakeResized() {
  const bool r = g_resized != 0;
  g_resized = 0;
  return r;
}

bool TakeResumed() {
  const bool r = g_resumed != 0;
  g_resumed = 0;
  return r;
}

}  // namespace dosm::term
