// The terminal backend of the DOS machine, for people: the program's text screen shown in a
// Linux terminal and its keyboard and mouse read from it. The terminal is put in raw mode on
// its alternate screen and given back as it was on exit and on the fatal signals; only the
// cells that changed are sent, and always before the program waits; waits sleep in poll(),
// never in a busy loop. The DOS shell runs the user's shell ($SHELL) in cooked mode and then
// sets the screen up again.
#pragma once

#include <termios.h>

#include <cstdint>
#include <deque>
#include <string>

#include "platform/dos/machine.h"
#include "platform/dos/terminal.h"

namespace dosm {

class TerminalBackend {
 public:
  struct Options {
    int in_fd = 0;
    int out_fd = 1;
    int codepage = term::kCodePage862;
    int esc_ms = 80;   // a lone Esc: no more bytes after it for this long
    int poll_ms = 10;  // the longest sleep of a look that does not block
  };
  // VLTX_CODEPAGE=437 shows code page 437 in place of 862.
  static Options FromEnvironment();

  TerminalBackend();
  ~TerminalBackend();
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Takes the terminal and resets the machine with this backend. 0, 1 when the input or the
  // output is no terminal, or the machine's result.
  [[nodiscard]] int Install(const MachineConfig& config, const Options& options);
  // Gives the terminal back as it was; nothing when it was not taken.
  void Restore();

 private:
  static void IdleThunk(void* ctx, bool blocking);
  static int CommandThunk(void* ctx, const char* line);
  static void ExitThunk(void* ctx, int code);
  static void SpinThunk(void* ctx, std::uint32_t n);

  void Enter();
  void Idle(bool blocking);
  void Flush();
  void Read(int timeout_ms);
  bool Deliver();
  int RunShell();
  void Write(const std::string& bytes) const;

  Backend backend_;
  Options options_;
  termios saved_{};
  bool taken_ = false;
  term::KeyDecoder decoder_;
  term::Renderer renderer_;
  std::deque<term::InputEvent> keys_, mice_;
  std::uint64_t mouse_reads_ = 0;
  bool mouse_seen_ = true;
  std::uint64_t esc_deadline_ = 0;
  std::size_t tones_ = 0;
};

}  // namespace dosm
