// The main of a benchmark that works in a temporary directory: runs the benchmarks, then
// removes the directory.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

inline int RunBenchmarksIn(int argc, char** argv, const std::string& (*root)()) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return std::system(("rm -rf " + root()).c_str()) == 0 ? 0 : 1;
}
