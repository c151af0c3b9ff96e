// zenhost edit played by a person at a terminal: a tmux session of its own runs it, keys go in
// through tmux, the screen and the printed views are read back. Skipped where tmux is absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string out;
  std::FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  (void)::pclose(p);
  return out;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EditInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    dir_ = fs::temp_directory_path() / ("zenhost-tmux-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    socket_ = "zenhost-edit-" + std::to_string(::getpid());
  }
  void TearDown() override {
    if (!socket_.empty()) (void)std::system(("tmux -L " + socket_ + " kill-server >/dev/null 2>&1").c_str());
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void Start(const std::string& args) {
    const std::string run = "env HOSTLNK_DB=" + (dir_ / "h.db").string() + " TERM=xterm " ZENHOST_PATH " edit " + args +
                            " >" + (dir_ / "out").string() + "; echo rc=\\$? >" + (dir_ / "rc").string() + "; sleep 30";
    const std::string cmd = "tmux -L " + socket_ + " new-session -d -x 100 -y 40 \"" + run + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string Screen() { return Output("tmux -L " + socket_ + " capture-pane -p"); }
  void Keys(const std::string& keys) {
    ASSERT_EQ(std::system(("tmux -L " + socket_ + " send-keys " + keys).c_str()), 0);
  }
  // Waits up to 10 s for the screen to show `text`.
  bool Shows(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  std::string Finished() {
    for (int i = 0; i < 100 && !fs::exists(dir_ / "rc"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return Slurp(dir_ / "rc");
  }

  fs::path dir_;
  std::string socket_;
};

constexpr const char* kJoints = "'JOINTS,board joints,QUAN=2,CONN=HAND,PINS=14'";

TEST_F(EditInTmux, AChangedCountAndOkPrintTheViews) {
  Start(kJoints);
  ASSERT_TRUE(Shows("Hand Solder")) << Screen();
  EXPECT_NE(Screen().find("[ OK ]"), std::string::npos);
  // From QTY, back round the tab order to the first count; type over it; Enter is OK.
  for (int i = 0; i < 9; ++i) Keys("BTab");
  Keys("4 0");
  ASSERT_TRUE(Shows("Hand Solder          40")) << Screen();
  Keys("Enter");
  EXPECT_EQ(Finished(), "rc=0\n");
  const std::string out = Slurp(dir_ / "out");
  EXPECT_NE(out.find("Connection  quantity 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("| 40   | 0     |"), std::string::npos) << out;  // 2 x 14 joints typed over with 40
  EXPECT_NE(out.find("failure rate "), std::string::npos) << out;
}

TEST_F(EditInTmux, EscCancels) {
  Start(kJoints);
  ASSERT_TRUE(Shows("Hand Solder")) << Screen();
  Keys("Escape");
  EXPECT_EQ(Finished(), "rc=1\n");
  EXPECT_EQ(Slurp(dir_ / "out"), "");
}

}  // namespace
