// Two processes at once for the tests of concurrent users of one file: both forked from the
// test, started together, with a block of memory they share. No database connection may be
// open in the test when it forks.
#pragma once

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <new>

namespace testing_btrieve {

template <typename Shared>
class TwoProcesses {
 public:
  TwoProcesses() {
    void* mem = ::mmap(nullptr, sizeof(Block), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    block_ = mem != MAP_FAILED ? new (mem) Block : nullptr;
  }
  ~TwoProcesses() {
    if (block_ != nullptr) ::munmap(block_, sizeof(Block));
  }
  TwoProcesses(const TwoProcesses&) = delete;
  TwoProcesses& operator=(const TwoProcesses&) = delete;

  Shared& shared() { return block_->shared; }
  // Runs `work(shared())` in two processes at once; true when both ran it and ended normally.
  template <typename Work>
  bool Run(Work work) {
    if (block_ == nullptr) return false;
    block_->go = 0;
    pid_t kids[2] = {-1, -1};
    for (pid_t& kid : kids) {
      kid = ::fork();
      if (kid == 0) {
        for (int i = 0; block_->go.load() == 0; ++i) {
          if (i > 100000) ::_exit(1);  // the test gave up before the start
          ::usleep(100);
        }
        work(block_->shared);
        ::_exit(0);
      }
    }
    block_->go = 1;
    bool ok = true;
    for (pid_t kid : kids) {
      int status = 0;
      ok = ok && kid > 0 && ::waitpid(kid, &status, 0) == kid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
  }

 private:
  struct Block {
    std::atomic<int> go{0};
    Shared shared;
  };
  Block* block_ = nullptr;
};

}  // namespace testing_btrieve
