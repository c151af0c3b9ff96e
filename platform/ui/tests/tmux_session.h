// A program played by a person at a terminal, for end-to-end tests: a tmux server of its own
// runs one command in a window of a fixed size; keys go in with send-keys and the screen comes
// back with capture-pane. The command's exit code lands in a file when it ends.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testing_ui {

inline bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TmuxSession {
 public:
  // `dir` receives the exit code ("rc"); the session's name is unique per process and tag.
  TmuxSession(std::filesystem::path dir, const std::string& tag)
      : dir_(std::move(dir)), socket_(tag + "-" + std::to_string(::getpid())) {}
  ~TmuxSession() { (void)std::system(("tmux -L " + socket_ + " kill-server >/dev/null 2>&1").c_str()); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs `command` (a shell command line without double quotes) in a 100 x 40 window.
  bool Start(const std::string& command) {
    const std::string run = "TERM=xterm " + command + "; echo rc=\\$? >" + (dir_ / "rc").string() + "; sleep 30";
    return std::system(("tmux -L " + socket_ + " new-session -d -x 100 -y 40 \"" + run + "\"").c_str()) == 0;
  }
  std::string Screen() const { return Capture("-p"); }
  // The screen with the escape sequences of its colours (tmux's capture-pane -e).
  std::string ScreenWithColours() const { return Capture("-e -p"); }
  // Gives the window a new size, as a person resizing the terminal does.
  bool Resize(int cols, int rows) const {
    return std::system(("tmux -L " + socket_ + " resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows))
                           .c_str()) == 0;
  }
  std::string Capture(const std::string& flags) const {
    std::string out;
    std::FILE* p = ::popen(("tmux -L " + socket_ + " capture-pane " + flags).c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    (void)::pclose(p);
    return out;
  }
  // tmux key names, blank-separated ("Enter", "M-u", "a b c").
  bool Keys(const std::string& keys) const {
    return std::system(("tmux -L " + socket_ + " send-keys " + keys).c_str()) == 0;
  }
  // Waits up to 10 s for the screen to show `text`.
  bool Shows(const std::string& text) const {
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Waits up to 10 s for the screen to show `text` no more.
  bool Hides(const std::string& text) const {
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) == std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Waits up to 10 s for the command to end; its "rc=N\n", or "" when it did not.
  std::string Finished() const {
    for (int i = 0; i < 100 && !std::filesystem::exists(dir_ / "rc"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return Slurp(dir_ / "rc");
  }

 private:
  std::filesystem::path dir_;
  std::string socket_;
};

}  // namespace testing_ui
