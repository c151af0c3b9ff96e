// Per-call cost of the hot paths: cell formatting, the CALC_ITEM guard path, and CALC_ITEM of a
// resistor and of an IC digital item through the module.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/bytes.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/tests/sample_items.h"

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

using zenpr20::samples::Record;

// The host calls CALC_ITEM on a working copy of its record; so does every iteration.
void RunCalc(benchmark::State& state, const Record& item) {
  const CalcItemFn calc = LoadCalc();
  Record work;
  char msg[256];
  for (auto _ : state) {
    work = item;
    benchmark::DoNotOptimize(calc(msg, work.data()));
    benchmark::ClobberMemory();
  }
}

// The worked examples: an RC resistor (commercial, derating check passing) and a CMOS gate array.
void BM_CalcItemResistor(benchmark::State& state) { RunCalc(state, zenpr20::samples::ResistorRC(6)); }
BENCHMARK(BM_CalcItemResistor);

void BM_CalcItemIcDigital(benchmark::State& state) { RunCalc(state, zenpr20::samples::IcDigitalGateArray()); }
BENCHMARK(BM_CalcItemIcDigital);

}  // namespace

BENCHMARK_MAIN();
