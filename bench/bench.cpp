// Per-call cost of the hot paths: cell formatting, the CALC_ITEM guard path, and CALC_ITEM of a
// resistor and of an IC digital item through the module.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

using Record = std::array<std::uint8_t, kItemRecordSize>;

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

// RC resistor at 70 C, PSR 0.5, Poper 0.25 W, commercial, GB, derating check passing.
void BM_CalcItemResistor(benchmark::State& state) {
  Record r{};
  r[kItemClass] = 1;
  r[kItemFamily] = 5;
  r[kItemEnvironment] = 1;
  bytes::put_f32(r.data(), kItemTemperature, 70.0f);
  std::uint8_t* b = r.data() + kItemResolved;
  b[1] = 1;
  b[2] = 6;
  const float fields[] = {0.0f, 0.25f, FLT_MAX, 70.0f, 100.0f, 130.0f, 0.0f, 0.5f};  // dT .. PSR
  for (std::size_t i = 0; i < std::size(fields); ++i) bytes::put_f32(b, 4 + 4 * i, fields[i]);
  RunCalc(state, r);
}
BENCHMARK(BM_CalcItemResistor);

// CMOS gate array, 250 gates, DIP glass seal, 24 pins, Tj 50, AIC, custom screening, 3 years.
void BM_CalcItemIcDigital(benchmark::State& state) {
  Record r{};
  r[kItemClass] = 1;
  r[kItemFamily] = 3;
  r[kItemEnvironment] = 12;
  bytes::put_f32(r.data(), kItemTemperature, 40.0f);
  std::uint8_t* b = r.data() + kItemResolved;
  b[1] = 1;
  b[2] = 17;
  b[3] = 3;
  b[5] = 4;
  std::memset(b + 6, 1, 12);
  b[6] = b[8] = 2;
  bytes::put_u16(b, 20, 24);
  bytes::put_u32(b, 24, 250);
  bytes::put_f32(b, 28, 3.0f);
  bytes::put_f32(b, 52, 10.0f);
  RunCalc(state, r);
}
BENCHMARK(BM_CalcItemIcDigital);

}  // namespace

BENCHMARK_MAIN();
