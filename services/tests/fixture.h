// Test helpers: a temporary directory, and another process holding a byte-range lock.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_services {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/services-XXXXXX";
    path_ = ::mkdtemp(tmpl) != nullptr ? tmpl : "";
  }
  ~TempDir() {
    if (!path_.empty()) (void)std::system(("rm -rf '" + path_ + "'").c_str());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// An exclusive lock on a range of `fd`'s open file description, without waiting.
inline bool TryLock(int fd, std::uint32_t offset, std::uint32_t length) {
  struct flock fl = {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = length;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// A child process that locks a range of a file of its own opening until released.
class LockHolder {
 public:
  bool Start(const std::string& path, std::uint32_t offset, std::uint32_t length) {
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) return false;
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) Child(path, offset, length);
    char c = 0;
    return ::read(ready_[0], &c, 1) == 1 && c == 'L';
  }
  // Returns once the child has dropped the lock.
  bool Release() {
    if (pid_ <= 0 || released_) return released_;
    char c = 'x';
    released_ = ::write(release_[1], &c, 1) == 1 && ::read(ready_[0], &c, 1) == 1 && c == 'R';
    return released_;
  }
  ~LockHolder() {
    if (pid_ <= 0) return;
    (void)Release();
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }

 private:
  [[noreturn]] void Child(const std::string& path, std::uint32_t offset, std::uint32_t length) {
    const int fd = ::open(path.c_str(), O_RDWR);
    char c = fd >= 0 && TryLock(fd, offset, length) ? 'L' : 'E';
    if (::write(ready_[1], &c, 1) != 1) ::_exit(1);
    if (::read(release_[0], &c, 1) != 1) ::_exit(1);
    ::close(fd);
    c = 'R';
    ::_exit(::write(ready_[1], &c, 1) == 1 ? 0 : 1);
  }
  pid_t pid_ = -1;
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  bool released_ = false;
};

}  // namespace testing_services
