// The search-result file in a private temporary directory (mkdtemp, mode 0700), replaced by
// every search and removed, with its directory, when the process that made it ends.
#include "host/hostlnk/result_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hostlnk {
namespace {

constexpr const char* kTemplate = "/valtrix-hostlnk-XXXXXX";
constexpr const char* kFileName = "/search.txt";
constexpr const char* kPartialName = "/search.tmp";

struct PrivateDirectory {
  std::string path;
  pid_t owner = 0;  // a forked child leaves its parent's directory alone
  ~PrivateDirectory() {
    if (path.empty() || owner != getpid()) return;
    unlink((path + kFileName).c_str());
    rmdir(path.c_str());
  }
};

PrivateDirectory g_directory;

bool IsPrivate(const std::string& dir) {
  struct stat st {};
  return !dir.empty() && lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 077) == 0;
}

// The private directory, made on first use and again when it vanished or changed hands.
const std::string* Directory(std::size_t maxPath) {
  if (IsPrivate(g_directory.path)) return &g_directory.path;
  const char* const bases[] = {std::getenv("TMPDIR"), "/tmp"};
  for (const char* base : bases) {
    if (base == nullptr || base[0] != '/') continue;
    std::string dir = std::string(base) + kTemplate;
    if (dir.size() + std::strlen(kFileName) > maxPath) continue;
    if (mkdtemp(dir.data()) == nullptr) continue;
    g_directory.path = dir;
    g_directory.owner = getpid();
    return &g_directory.path;
  }
  return nullptr;
}

}  // namespace

int WriteResultFile(const std::vector<std::string>& keys, std::size_t maxPath, std::string* path) {
  const std::string* dir = Directory(maxPath);
  if (dir == nullptr) return 1;
  const std::string partial = *dir + kPartialName;
  const std::string done = *dir + kFileName;
  FILE* f = std::fopen(partial.c_str(), "w");
  if (f == nullptr) return 1;
  bool written = true;
  for (const std::string& key : keys)
    written = written && std::fwrite(key.data(), 1, key.size(), f) == key.size() && std::fputc('\n', f) != EOF;
  written = std::fclose(f) == 0 && written;
  // The reader sees the old list or the new one, never half of one.
  if (!written || std::rename(partial.c_str(), done.c_str()) != 0) {
    unlink(partial.c_str());
    return 1;
  }
  *path = done;
  return 0;
}

void RemoveResultFile() {
  if (!g_directory.path.empty()) unlink((g_directory.path + kFileName).c_str());
}

}  // namespace hostlnk
