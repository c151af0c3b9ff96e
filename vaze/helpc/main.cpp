// vaze-helpc SOURCE OUTPUT: builds a help file from its text source.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "vaze/helpc/helpc.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vaze-helpc SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vaze-helpc: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string file, error;
  if (helpc::Build(source, &file, &error) != 0) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // Written beside the target and renamed over it, so a reader never sees half a file.
  const std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << file;
    if (!out.flush()) {
      std::fprintf(stderr, "vaze-helpc: cannot write %s\n", tmp.c_str());
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "vaze-helpc: cannot write %s\n", argv[2]);
    (void)std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
