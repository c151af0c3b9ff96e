// Per-call cost of the hot paths: cell formatting and the CALC_ITEM guard path.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/bytes.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"

namespace {

using namespace framework;

void BM_FormatRealField(benchmark::State& state) {
  char buf[16];
  double v = 0.0017;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatRealField(buf, 8, 3, v, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FormatRealField);

CalcItemFn LoadCalc() {
  static void* module = dlopen(ZENPR20_PATH, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    std::exit(1);
  }
  return reinterpret_cast<CalcItemFn>(dlsym(module, "CALC_ITEM"));
}

void BM_CalcItemGuard(benchmark::State& state) {
  const CalcItemFn calc = LoadCalc();
  std::array<std::uint8_t, kItemRecordSize> item{};
  item[kItemClass] = 1;
  item[kItemFamily] = 5;
  bytes::put_i16(item.data(), kItemChildren, 1);  // refused by the children guard
  char msg[128];
  for (auto _ : state) {
    benchmark::DoNotOptimize(calc(msg, item.data()));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CalcItemGuard);

}  // namespace

BENCHMARK_MAIN();
