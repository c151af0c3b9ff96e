// Whether a built program can be dumped: it runs on a terminal of its own (so it waits there
// for its user, past its start), as an account other than root when the test runs as root,
// and the kernel gives the /proc entries of a process that may not be dumped to root.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace testing_services {

enum class Dumpable { Yes, No, Unknown };

// Whether the process is still running: a process that has ended has no memory whose dump flag
// the kernel could go by, so its /proc entries tell nothing.
inline bool StillRunning(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

// workdir: the directory the program starts in (a program that ends at once without its
// configuration is given one there).
inline Dumpable ProgramDumpable(const char* path, const char* workdir = nullptr) {
  constexpr uid_t kNobody = 65534;
  const uid_t runs_as = ::getuid() == 0 ? kNobody : ::getuid();
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return Dumpable::Unknown;
  if (pid == 0) {
    if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
    ::setenv("TERM", "xterm", 1);
    if (workdir != nullptr && ::chdir(workdir) != 0) ::_exit(125);
    ::execl(path, path, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The program draws its screen once it runs: then its start is behind it.
  struct pollfd p = {terminal, POLLIN, 0};
  char buf[4096];
  const bool drew = ::poll(&p, 1, 10000) == 1 && ::read(terminal, buf, sizeof buf) > 0;
  Dumpable result = Dumpable::Unknown;
  struct stat sb;
  if (drew && StillRunning(pid) && ::stat(("/proc/" + std::to_string(pid) + "/status").c_str(), &sb) == 0 &&
      StillRunning(pid))
    result = sb.st_uid == runs_as ? Dumpable::Yes : sb.st_uid == 0 ? Dumpable::No : Dumpable::Unknown;
  ::kill(pid, SIGKILL);
  int status = 0;
  (void)::waitpid(pid, &status, 0);
  ::close(terminal);
  return result;
}

}  // namespace testing_services
