// The HOSTLNK test double: a small HOSTLNK.so for tests that records each call with its
// arguments and returns scripted results. Its record lives in a shared library of its own
// (hostlnk_double_state, linked by the test and by the double), so it outlasts the double,
// which the plug-ins load and free around every call. Variants of the double, each in its own
// directory, leave functions out (add_hostlnk_double in the framework's CMakeLists).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct HostlnkCall {
  std::string function;
  std::vector<long> args;           // the integer arguments in order, as the slots held them
  std::vector<std::string> texts;   // the text arguments in order, as the double got them
  std::vector<std::uint8_t> block;  // the 64-byte block as the double got it, where there is one
};

struct HostlnkDouble {
  int loads = 0;  // the double's load and unload, counted by its constructor and destructor
  int unloads = 0;
  std::vector<HostlnkCall> calls;

  // Scripted: each function's result (0 when not set), and what the double hands back where
  // the contract says the host writes: GetFromLib on 1 (block, generic name), GetDflt
  // (block), SearchInLib on 1 (result file), HskGetSubs217F on 0 (value).
  std::map<std::string, std::int16_t> results;
  std::vector<std::uint8_t> block;  // 64 bytes, or empty for none
  std::string generic_name;
  std::string result_file;
  float substrate = 0.0f;
};

HostlnkDouble& TheHostlnkDouble();
void ResetHostlnkDouble();

// Makes a directory the one LoadLibrary finds HOSTLNK in: it becomes the current directory
// and the whole PATH, for the lifetime of the object. An empty directory leaves HOSTLNK absent.
class HostlnkDirectory {
 public:
  explicit HostlnkDirectory(const std::filesystem::path& dir);
  ~HostlnkDirectory();
  HostlnkDirectory(const HostlnkDirectory&) = delete;
  HostlnkDirectory& operator=(const HostlnkDirectory&) = delete;

 private:
  std::filesystem::path saved_cwd_;
  std::string saved_path_;
};
