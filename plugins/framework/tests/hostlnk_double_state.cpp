// The record of the HOSTLNK test double.
#include <cstdlib>

#include "plugins/framework/tests/hostlnk_double.h"

// Created on first use, so it is ready even when the double's load constructor asks for it.
HostlnkDouble& TheHostlnkDouble() {
  static HostlnkDouble state;
  return state;
}

// Assigns in place: references taken earlier stay valid, but scripted results are cleared along
// with the counts.
void ResetHostlnkDouble() { TheHostlnkDouble() = HostlnkDouble{}; }

HostlnkDirectory::HostlnkDirectory(const std::filesystem::path& dir) : saved_cwd_(std::filesystem::current_path()) {
  const char* path = std::getenv("PATH");
  saved_path_ = path != nullptr ? path : "";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  setenv("PATH", dir.c_str(), 1);
}

HostlnkDirectory::~HostlnkDirectory() {
  std::filesystem::current_path(saved_cwd_);
  setenv("PATH", saved_path_.c_str(), 1);
}
