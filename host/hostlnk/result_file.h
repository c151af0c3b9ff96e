// The search-result file: one key per line, in a directory private to this process.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hostlnk {

// Writes keys into the result file, replacing the one of the previous search, and gives its
// path, which is at most maxPath characters long. 0 = written.
[[nodiscard]] int WriteResultFile(const std::vector<std::string>& keys, std::size_t maxPath, std::string* path);

// Removes the previous search's result file, if any.
void RemoveResultFile();

}  // namespace hostlnk
