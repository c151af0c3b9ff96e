// The user manager's program: its one application object and the class library's entry.
#include <strings.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "accdesk/accdesk.h"
#include "platform/dos/dosfs.h"
#include "platform/ui/terminal_ui.h"

namespace {
CAccdeskApp theApp;

constexpr char kConfigName[] = "VLTXW.CFG";

// The places "VLTXW.CFG" is looked for, in order, as the host directory each stands for ("" when
// its drive is not mapped) and how it reads: the current directory, then the entries of PATH
// (';' or ':' between them, a drive letter's colon kept), "/..." a host directory, any other a
// DOS one.
struct Place {
  std::string shown, host;
};

std::vector<Place> ConfigPlaces() {
  std::error_code ec;
  std::vector<Place> out = {{"the current directory", std::filesystem::current_path(ec).string()}};
  const char* path = std::getenv("PATH");
  std::string cur;
  for (const char* p = path != nullptr ? path : "";; ++p) {
    const bool driveColon = *p == ':' && cur.size() == 1 && std::isalpha(static_cast<unsigned char>(cur[0])) != 0;
    if (*p != '\0' && *p != ';' && (*p != ':' || driveColon)) {
      cur += *p;
      continue;
    }
    if (!cur.empty() && cur[0] == '/') out.push_back({cur, cur});
    else if (std::string host; !cur.empty()) out.push_back({cur, dosfs::HostPath(cur.c_str(), &host) == dosfs::DOS_OK ? host : ""});
    cur.clear();
    if (*p == '\0') break;
  }
  return out;
}

bool HoldsConfig(const std::string& dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (::strcasecmp(e.path().filename().c_str(), kConfigName) == 0 && e.is_regular_file(ec)) return true;
  return false;
}

// At a terminal a program without its configuration would show a frame with nothing behind
// it; it says where it looked instead. False when the configuration is there.
bool TellConfigMissing() {
  const std::vector<Place> places = ConfigPlaces();
  for (const Place& p : places)
    if (!p.host.empty() && HoldsConfig(p.host)) return false;
  std::fprintf(stderr, "User manager: \"%s\" was not found. Looked in:\n", kConfigName);
  for (const Place& p : places) {
    if (p.host == p.shown) std::fprintf(stderr, "  %s\n", p.shown.c_str());
    else if (p.host.empty()) std::fprintf(stderr, "  %s (its drive is not mapped in VLTX_DRIVES)\n", p.shown.c_str());
    else std::fprintf(stderr, "  %s (%s)\n", p.shown.c_str(), p.host.c_str());
  }
  std::fprintf(stderr,
               "VLTX_DRIVES maps the installation's drives and PATH names the directory of %s;\n"
               "`make demo-install DIR=...` makes an installation to try (see the README).\n",
               kConfigName);
  return true;
}
}  // namespace

int main() {
  // Passwords pass through this program's memory: a crash must not write them into a core
  // dump, nor may another process of the account read them from it.
  (void)::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  // A person at a terminal plays the user; otherwise the batch driver does.
  ui::TerminalUi terminal;
  if (terminal.installed() && TellConfigMissing()) return 1;
  return AfxWinMain();
}
