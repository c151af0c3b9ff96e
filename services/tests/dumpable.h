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
#include <string>

namespace testing_services {

enum class Dumpable { Yes, No, Unknown };

inline Dumpable ProgramDumpable(const char* path) {
  constexpr uid_t kNobody = 65534;
  const uid_t runs_as = ::getuid() == 0 ? kNobody : ::getuid();
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return Dumpable::Unknown;
  if (pid == 0) {
    if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
    ::setenv("TERM", "xterm", 1);
    ::execl(path, path, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The program draws its screen once it runs: then its start is behind it.
  struct pollfd p = {terminal, POLLIN, 0};
  char buf[4096];
  const bool drew = ::poll(&p, 1, 10000) == 1 && ::read(terminal, buf, sizeof buf) > 0;
  Dumpable result = Dumpable::Unknown;
  struct stat sb;
  if (drew && ::stat(("/proc/" + std::to_string(pid) + "/status").c_str(), &sb) == 0)
    result = sb.st_uid == runs_as ? Dumpable::Yes : sb.st_uid == 0 ? Dumpable::No : Dumpable::Unknown;
  ::kill(pid, SIGKILL);
  int status = 0;
  (void)::waitpid(pid, &status, 0);
  ::close(terminal);
  return result;
}

}  // namespace testing_services
