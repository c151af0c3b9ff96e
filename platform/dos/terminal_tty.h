// Taking a Linux terminal for a full-screen program and giving it back: raw mode on the
// alternate screen, given back as it was on exit, on the fatal signals and while stopped
// (Ctrl-Z from outside), taken again when the program goes on. One terminal per process.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string>

namespace dosm::term {

// Saves the terminal's modes into *saved, installs the handlers and enters raw mode and the
// program's screen. False when `in_fd` or `out_fd` is no terminal.
[[nodiscard]] bool TakeTerminal(int in_fd, int out_fd, termios* saved);
// Raw mode and the program's screen again (after a shell, or on going on after a stop).
void EnterRawScreen(int in_fd, int out_fd, const termios& saved);
// The terminal as TakeTerminal found it; nothing when it is not taken.
void GiveTerminalBack();
// Whether the window was resized, or the program went on after a stop, since the last ask.
bool TakeResized();
bool TakeResumed();
// Writes all of the bytes, through interruptions.
void WriteAll(int fd, const char* bytes, std::size_t n);
inline void WriteAll(int fd, const std::string& bytes) { WriteAll(fd, bytes.data(), bytes.size()); }

}  // namespace dosm::term
