// A temporary drive C for the library's files (menu and help files), mapped through the DOS
// file layer and made the current drive.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/dos/dosfs.h"

namespace vazetest {

class TempDrive {
 public:
  TempDrive() {
    char tmpl[] = "/tmp/vaze-XXXXXX";
    root_ = ::mkdtemp(tmpl) != nullptr ? tmpl : "";
    const std::string spec = "C=" + root_;
    dosfs::SetDriveMap(spec.c_str());
    dosfs::SetCurrentDrive(2);
  }
  ~TempDrive() {
    dosfs::SetDriveMap(nullptr);
    if (!root_.empty()) (void)std::system(("rm -rf '" + root_ + "'").c_str());
  }
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  const std::string& root() const { return root_; }
  // Writes a file at a path below the root ("TVEX/HLP/TVEX.HLP"), making its directories.
  void Write(const std::string& rel, const std::string& bytes) const {
    for (std::size_t p = rel.find('/'); p != std::string::npos; p = rel.find('/', p + 1))
      ::mkdir((root_ + "/" + rel.substr(0, p)).c_str(), 0755);
    std::ofstream out(root_ + "/" + rel, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

 private:
  std::string root_;
};

}  // namespace vazetest
