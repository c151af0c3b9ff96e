// vaze-demo run in tmux as a person would: keys sent, the screen captured and read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Runs a shell command; its standard output.
std::string Run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  (void)::pclose(p);
  return out;
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A tmux server of its own (its own socket, no configuration) with one 80 x 25 session.
class Tmux {
 public:
  Tmux() {
    char tmpl[] = "/tmp/vaze-demo-XXXXXX";
    dir_ = ::mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
    tmux_ = "tmux -f /dev/null -S " + Quoted(dir_ + "/socket");
  }
  ~Tmux() {
    (void)Run(tmux_ + " kill-server 2>/dev/null");
    (void)Run("rm -rf " + Quoted(dir_));
  }
  // Runs the command in the session; its exit code goes to a file when it ends.
  void Start(const std::string& command) {
    const std::string wrapped = command + "; echo $? > " + Quoted(dir_ + "/exit") + "; sleep 60";
    (void)Run(tmux_ + " new-session -d -s demo -x 80 -y 25 " + Quoted(wrapped) + " 2>&1");
  }
  std::string Screen() const { return Run(tmux_ + " capture-pane -p -t demo 2>/dev/null"); }
  // Keys by tmux's names ("Down", "F1", "M-x"), or text as it stands with `literal`.
  void Send(const std::string& keys, bool literal = false) const {
    (void)Run(tmux_ + " send-keys -t demo " + (literal ? "-l " : "") + keys);
  }
  // Bytes as the terminal would send them (a mouse report).
  void SendBytes(const std::string& bytes) const {
    std::string hex;
    for (unsigned char c : bytes) {
      char h[4];
      std::snprintf(h, sizeof h, " %02x", c);
      hex += h;
    }
    (void)Run(tmux_ + " send-keys -t demo -H" + hex);
  }
  // Polls the screen until it shows the text (or no longer does), at most `ms`.
  bool WaitFor(const std::string& text, bool present = true, int ms = 10000) const {
    return Poll([&] { return (Screen().find(text) != std::string::npos) == present; }, ms);
  }
  // The command's exit code once it ended (the wrapper of Start writes it), "" before.
  std::string ExitCode() const { return Run("cat " + Quoted(dir_ + "/exit") + " 2>/dev/null"); }
  bool WaitExit(int ms = 10000) const {
    return Poll([&] { return !ExitCode().empty(); }, ms);
  }

 private:
  template <typename F>
  static bool Poll(F done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

  std::string dir_, tmux_;
};

TEST(VazeDemo, APersonUsesItInATerminal) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  t.Start(std::string("SHELL=/bin/sh ") + VAZE_DEMO);
  // The bar with the clock's colon, and the first pull-down open.
  ASSERT_TRUE(t.WaitFor("DOS shell")) << t.Screen();
  EXPECT_NE(t.Screen().find("File   Edit   Help"), std::string::npos) << t.Screen();
  EXPECT_TRUE(t.WaitFor(" Work in your own shell"));  // the selected entry's description

  // The DOS shell: the user's shell in cooked mode (it echoes and computes), then the screen.
  t.Send("Enter");
  ASSERT_TRUE(t.WaitFor("Type EXIT to return.")) << t.Screen();
  t.Send("'echo shell-$((6 * 7))'", true);
  t.Send("Enter");
  ASSERT_TRUE(t.WaitFor("shell-42")) << t.Screen();
  t.Send("exit", true);
  t.Send("Enter");
  ASSERT_TRUE(t.WaitFor("Choose something from the menu.")) << t.Screen();
  ASSERT_TRUE(t.WaitFor("DOS shell")) << t.Screen();

  // Edit by its accelerator; the line editor by its hot letter.
  t.Send("M-e");
  ASSERT_TRUE(t.WaitFor("Line editor")) << t.Screen();
  t.Send("l");
  ASSERT_TRUE(t.WaitFor("Type a name")) << t.Screen();
  t.Send("hello", true);
  t.Send("Enter");
  ASSERT_TRUE(t.WaitFor("You typed: hello")) << t.Screen();

  // The Hebrew field: t, e, s, t stored right to left and shown as stored.
  ASSERT_TRUE(t.WaitFor("Hebrew field"));
  t.Send("h");
  ASSERT_TRUE(t.WaitFor("Type Hebrew (t e s t), then Enter:")) << t.Screen();
  t.Send("test", true);
  t.Send("Enter");
  ASSERT_TRUE(t.WaitFor("Stored: 80 83 97 80")) << t.Screen();
  EXPECT_NE(t.Screen().find("\xD7\x90\xD7\x93\xD7\xA7\xD7\x90"), std::string::npos) << t.Screen();  // אדקא
  // Digits after a blank: a 99h, b 90h and the blank right to left, then 1 and 2 left to right
  // ahead of them; every key kept.
  t.Send("h");
  ASSERT_TRUE(t.WaitFor("Type Hebrew (t e s t), then Enter:")) << t.Screen();
  t.Send("ab", true);
  t.Send("Space");
  t.Send("12", true);
  t.Send("Enter");
  ASSERT_TRUE(t.WaitFor("Stored: 31 32 20 90 99")) << t.Screen();

  // The pick list, and help on it from the menu.
  t.Send("p");
  ASSERT_TRUE(t.WaitFor("Bubble memory")) << t.Screen();
  t.Send("Down");
  t.Send("Down");
  t.Send("r");  // the next entry beginning with R
  t.Send("Enter");
  ASSERT_TRUE(t.WaitFor("Chosen: Resistor")) << t.Screen();
  ASSERT_TRUE(t.WaitFor(" Choose a part family")) << t.Screen();  // the path reopened at the item
  t.Send("F1");
  ASSERT_TRUE(t.WaitFor("VAZEDEMO - The pick list")) << t.Screen();
  EXPECT_NE(t.Screen().find("1Help   2Up     3Back   4Next"), std::string::npos);
  t.Send("F1");  // the contents, with its links
  ASSERT_TRUE(t.WaitFor("The line editor")) << t.Screen();
  t.Send("Escape");
  ASSERT_TRUE(t.WaitFor("VAZEDEMO - Contents", false)) << t.Screen();

  // A click on the bar's Help entry (an SGR mouse report), then Exit and Yes.
  t.SendBytes("\x1b[<0;17;1M");
  t.SendBytes("\x1b[<0;17;1m");
  ASSERT_TRUE(t.WaitFor(" The contents of the demo's help")) << t.Screen();
  t.Send("M-x");
  ASSERT_TRUE(t.WaitFor("Quit the demo?")) << t.Screen();
  t.Send("Down");
  t.Send("Enter");
  ASSERT_TRUE(t.WaitExit()) << t.Screen();
  EXPECT_EQ(t.ExitCode(), "0\n");
  EXPECT_TRUE(t.WaitFor("VAZE DEMO", false)) << t.Screen();  // the terminal's own screen is back
}

}  // namespace
