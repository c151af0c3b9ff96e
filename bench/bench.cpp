// Per-call cost of the item and column exports of ZENPR20, ZENPR06 and ZENPR19, as the host
// calls them through the loaded module: CALC_ITEM and CHEK_ITEM of one computed item of every
// family, GETFIELD per cell of its input and result views, and the slowest single cell of each
// module; ITEM_COMP_IMPORT of a parts-list line of each main family (distinct lines: the host
// imports each line once per field for its ignored-field check). The items are found by a seeded search over ordinary field values (the first that both
// exports take), so every build that computes the same results measures the same items.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/tests/sample_items.h"

namespace {

using namespace framework;
using Record = std::array<std::uint8_t, kItemRecordSize>;

struct Module {
  int method;
  const char* path;
  CalcItemFn calc = nullptr;
  ChekItemFn chek = nullptr;
  GetFieldsCountFn count = nullptr;
  GetFieldFn field = nullptr;
  GetScrInfoFn scr_info = nullptr;
};

template <typename F>
F Bind(void* handle, const char* name) {
  void* fn = dlsym(handle, name);
  if (fn == nullptr) {
    std::fprintf(stderr, "%s: no %s\n", name, dlerror());
    std::exit(1);
  }
  return reinterpret_cast<F>(fn);
}

// BENCH_MODULES=DIR takes the modules of the same names from DIR (another build's, to compare).
std::string ModulePath(const std::string& built) {
  if (const char* dir = std::getenv("BENCH_MODULES"); dir != nullptr && *dir != '\0')
    return std::string(dir) + "/" + built.substr(built.rfind('/') + 1);
  return built;
}

void Open(Module& m) {
  const std::string path = ModulePath(m.path);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    std::exit(1);
  }
  m.calc = Bind<CalcItemFn>(handle, "CALC_ITEM");
  m.chek = Bind<ChekItemFn>(handle, "CHEK_ITEM");
  m.count = Bind<GetFieldsCountFn>(handle, "GETFIELDSCOUNT");
  m.field = Bind<GetFieldFn>(handle, "GETFIELD");
  m.scr_info = Bind<GetScrInfoFn>(handle, "GETSCRINFO");
}

Module g_modules[] = {{20, ZENPR20_PATH}, {6, ZENPR06_PATH}, {19, ZENPR19_PATH}};

// ---- The items ----

template <typename T, std::size_t N>
T Pick(std::mt19937& rng, const T (&values)[N]) {
  return values[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

// Ordinary values of each kind, with the not-applicable marker now and then.
void OrdinaryField(std::mt19937& rng, const FieldDesc& f, std::uint8_t* block) {
  static constexpr float kReals[] = {0.1f, 0.25f, 0.5f, 0.8f, 1.0f, 2.0f, 5.0f, 10.0f,
                                     25.0f, 40.0f, 70.0f, 100.0f, 130.0f, FLT_MAX};
  static constexpr std::uint32_t kCounts[] = {1, 2, 8, 14, 24, 100, 250, 1000, 0xFFFFFFFFu};
  static constexpr std::uint8_t kBytes[] = {0, 1, 2, 3, 127};
  std::uint8_t* p = block + f.offset;
  switch (FieldKindOf(f.type)) {
    case FieldKind::List: *p = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 8)(rng)); break;
    case FieldKind::Byte: *p = Pick(rng, kBytes); break;
    case FieldKind::Word: bytes::put_u16(p, 0, static_cast<std::uint16_t>(Pick(rng, kCounts))); break;
    case FieldKind::Long: bytes::put_u32(p, 0, Pick(rng, kCounts) & 0x7FFFFFFFu); break;
    case FieldKind::Dword: bytes::put_u32(p, 0, Pick(rng, kCounts)); break;
    case FieldKind::Float: bytes::put_f32(p, 0, Pick(rng, kReals)); break;
    default: break;
  }
}

// An item the module both checks and computes (result 3 or 2 from each), or false.
bool FindItem(const Module& m, std::uint8_t code, Record* out) {
  const FieldTable* table = nullptr;
  m.scr_info(code, &table);
  if (table == nullptr || table->count == 0) return false;
  std::mt19937 rng(static_cast<unsigned>(m.method * 100 + code));
  static constexpr float kTemperatures[] = {25.0f, 40.0f, 55.0f, 70.0f};
  char msg[4096];
  for (int attempt = 0; attempt < 200000; ++attempt) {
    Record r{};
    r[kItemClass] = kClassElectronic;
    r[kItemMethod] = static_cast<std::uint8_t>(m.method);
    r[kItemFamily] = code;
    r[kItemEnvironment] = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 27)(rng));
    bytes::put_f32(r.data(), kItemTemperature, Pick(rng, kTemperatures));
    std::uint8_t* resolved = r.data() + kItemResolved;
    for (std::uint16_t i = 0; i < table->count; ++i) OrdinaryField(rng, table->fields[i], resolved);
    std::memcpy(r.data() + kItemEntered, resolved, kBlockSize);
    Record checked = r;
    const std::int16_t rc = m.chek(msg, checked.data());
    if (rc != RC_DONE && rc != RC_REFUSED) continue;
    Record work = checked;
    const std::int16_t calc = m.calc(msg, work.data());
    if (calc != RC_DONE && calc != RC_REFUSED) continue;
    *out = r;
    return true;
  }
  return false;
}

// The record as the host shows it: the checked item with the computed factors moved into the
// result block.
Record Shown(const Module& m, const Record& item) {
  char msg[4096];
  Record checked = item;
  (void)m.chek(msg, checked.data());
  Record work = checked;
  (void)m.calc(msg, work.data());
  Record shown = checked;
  std::memcpy(shown.data() + kItemResults, work.data() + kItemEntered, kBlockSize);
  std::memcpy(shown.data() + kItemFailureRate, work.data() + kItemFailureRate, 4);
  return shown;
}

// ---- The benchmarks ----

// The host calls CALC_ITEM and CHEK_ITEM on a working copy of its record. Each iteration puts
// back what the two may write (the rate, multiplier and addend, the resolved and the factor
// block), not the whole record.
void RunItem(benchmark::State& state, CalcItemFn fn, const Record& item) {
  Record work = item;
  char msg[4096];
  for (auto _ : state) {
    std::memcpy(work.data() + kItemFailureRate, item.data() + kItemFailureRate, kItemResolved - kItemFailureRate);
    std::memcpy(work.data() + kItemResolved, item.data() + kItemResolved, 2 * kBlockSize);
    benchmark::DoNotOptimize(fn(msg, work.data()));
    benchmark::ClobberMemory();
  }
}

std::int16_t Columns(const Module& m, std::uint8_t code, std::uint16_t mode) {
  std::int16_t n = 0;
  (void)m.count(0, code, mode, &n);
  return n;
}

// Every cell of one view per iteration; the counter gives the time of one cell.
void RunView(benchmark::State& state, const Module& m, std::uint8_t code, std::uint16_t mode, Record item) {
  const std::int16_t n = Columns(m, code, mode);
  char cell[512];
  for (auto _ : state) {
    for (std::int16_t c = 1; c <= n; ++c) {
      benchmark::DoNotOptimize(m.field(0, code, c, mode, cell, item.data()));
      benchmark::ClobberMemory();
    }
  }
  state.counters["per_cell"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunCell(benchmark::State& state, const Module& m, std::uint8_t code, std::uint16_t mode, std::int16_t column,
             Record item) {
  char cell[512];
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.field(0, code, column, mode, cell, item.data()));
    benchmark::ClobberMemory();
  }
}

struct Cell {
  std::uint8_t code;
  std::uint16_t mode;
  std::int16_t column;
  const Record* item;
  double ns;
};

// The cell of the module that takes longest, by a short timed run of every cell (best of a
// few rounds, so a preempted round does not pick it).
Cell SlowestCell(const Module& m, const std::vector<std::pair<std::uint8_t, Record>>& shown) {
  using Clock = std::chrono::steady_clock;
  Cell slowest{0, 0, 0, nullptr, -1.0};
  char cell[512];
  for (const auto& [code, item] : shown) {
    for (std::uint16_t mode : {MODE_ITEM, MODE_RESULTS}) {
      for (std::int16_t c = 1; c <= Columns(m, code, mode); ++c) {
        Record work = item;
        double best = 1e30;
        for (int round = 0; round < 3; ++round) {
          constexpr int kCalls = 300;
          const auto t0 = Clock::now();
          for (int i = 0; i < kCalls; ++i) {
            benchmark::DoNotOptimize(m.field(0, code, c, mode, cell, work.data()));
            benchmark::ClobberMemory();
          }
          best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kCalls);
        }
        if (best > slowest.ns) slowest = {code, mode, c, &item, best};
      }
    }
  }
  return slowest;
}

// Long-lived copies of the shown records, which the registered benchmarks refer to.
std::vector<std::pair<std::uint8_t, Record>> g_shown[std::size(g_modules)];

void RegisterModule(std::size_t index) {
  Module& m = g_modules[index];
  Open(m);
  for (std::uint8_t code = 1; code <= kFamilyStems.size(); ++code) {
    Record item;
    if (!FindItem(m, code, &item)) {
      std::fprintf(stderr, "method %d: no item of family %d found that computes\n", m.method, code);
      continue;
    }
    const std::string name = std::to_string(m.method) + "/" + kFamilyStems[code - 1];
    benchmark::RegisterBenchmark(("CALC_ITEM/" + name).c_str(), [&m, item](benchmark::State& s) { RunItem(s, m.calc, item); });
    benchmark::RegisterBenchmark(("CHEK_ITEM/" + name).c_str(), [&m, item](benchmark::State& s) { RunItem(s, m.chek, item); });
    const Record shown = Shown(m, item);
    g_shown[index].emplace_back(code, shown);
    for (const auto& [mode, view] : {std::pair{MODE_ITEM, "/input"}, std::pair{MODE_RESULTS, "/results"}}) {
      if (Columns(m, code, mode) == 0) continue;  // a family without that view
      benchmark::RegisterBenchmark(("GETFIELD/" + name + view).c_str(),
                                   [&m, code, mode, shown](benchmark::State& s) { RunView(s, m, code, mode, shown); });
    }
  }
  const Cell slowest = SlowestCell(m, g_shown[index]);
  if (slowest.item == nullptr) return;
  const std::string name = "GETFIELD/" + std::to_string(m.method) + "/slowest cell/" + kFamilyStems[slowest.code - 1] +
                           (slowest.mode == MODE_RESULTS ? "/results/" : "/input/") + std::to_string(slowest.column);
  const Record item = *slowest.item;
  benchmark::RegisterBenchmark(name.c_str(), [&m, slowest, item](benchmark::State& s) {
    RunCell(s, m, slowest.code, slowest.mode, slowest.column, item);
  });
}

// ---- The framework's formatting on its own ----

void RunFormat(benchmark::State& state, double value) {
  char buf[16];
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatRealField(buf, 8, 3, value, 0));
    benchmark::ClobberMemory();
  }
}
void BM_FormatRealFieldFixed(benchmark::State& state) { RunFormat(state, 0.06); }
BENCHMARK(BM_FormatRealFieldFixed);
// 0.0017 rounds to 0 at 1 decimal: the exponent form.
void BM_FormatRealFieldExponent(benchmark::State& state) { RunFormat(state, 0.0017); }
BENCHMARK(BM_FormatRealFieldExponent);

// Distinct values, as a million distinct items show them: each call a float of its own.
void BM_FormatRealFieldDistinct(benchmark::State& state) {
  std::mt19937 rng(7);
  std::vector<double> values(4096);
  for (double& v : values) v = std::pow(10.0, std::uniform_real_distribution<double>(-6.0, 6.0)(rng));
  char buf[16];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatRealField(buf, 10, 4, values[i++ & 4095], 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FormatRealFieldDistinct);

void BM_IsDefinedReal(benchmark::State& state) {
  double v = 0.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(IsDefinedReal(v));
  }
}
BENCHMARK(BM_IsDefinedReal);

// ---- The parts-list import ----

// Lines of examples/board.lst with a case temperature of their own, as a distinct list has them.
constexpr std::pair<const char*, const char*> kImportLines[] = {
    {"IC digital", "SN74HC00N,quad NAND,DEVI=DI,QUAN=2,CREF=U1-U2,TECH=CMOS,PACK=NDIP,QUAL=COMM,TRAS=4,ACTC=14,"
                   "YEAR=10,MODE=1,THJC=28,POWR=0.02,CTMP=45,CONN=HAND,PINS=14,CTMP=30.000123"},
    {"resistor", "RCR07G472JS,pull-up,DEVI=FR,QUAN=8,CREF=R1-R8,STYL=RCR,QUAL=R,POWE=20,DESC=4.7k pull-ups,"
                 "CONN=RESO,PINS=2,CTMP=30.000123"},
    {"resistor network", "4610X-101-103,bus pull-ups,DEVI=RN,QUAN=2,CREF=RN1-RN2,QUAL=COMM,CTMP=50,"
                         "DESC=10k SIP network,CONN=HAND,PINS=10,CTMP=30.000123"},
    {"given rate", "OSC-8MHZ,clock,DEVI=NS,QUAN=1,CREF=X1,FAIL=0.05,DESC=8 MHz oscillator module,CONN=HAND,"
                   "PINS=4,CTMP=30.000123"},
    {"SAW device", "SAW1,if filter,DEVI=SA,QUAN=2,CREF=Z1-Z2,QUAL=HIGH,CTMP=30.000123"},
};

void RegisterImports() {
  void* handle = dlopen(ModulePath(ZENPR20_PATH).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return;
  const auto import = Bind<ItemCompImportFn>(handle, "ITEM_COMP_IMPORT");
  for (const auto& [name, line] : kImportLines) {
    const std::string title = std::string("ITEM_COMP_IMPORT/20/") + name;
    benchmark::RegisterBenchmark(title.c_str(), [import, line](benchmark::State& s) {
      std::array<std::uint8_t, kItemDescriptionSize> desc{};
      Record item{};
      std::int16_t conn = 0, pins = 0;
      for (auto _ : s) {
        benchmark::DoNotOptimize(import(desc.data(), item.data(), line, &conn, &pins));
        benchmark::ClobberMemory();
      }
    });
  }
}

// ---- The worked examples and the guard ----

void BM_CalcItemGuard(benchmark::State& state) {
  Record item{};
  item[kItemClass] = 1;
  item[kItemFamily] = 5;
  bytes::put_i16(item.data(), kItemChildren, 1);  // refused by the children guard
  char msg[128];
  for (auto _ : state) {
    benchmark::DoNotOptimize(g_modules[0].calc(msg, item.data()));
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (std::size_t i = 0; i < std::size(g_modules); ++i) RegisterModule(i);
  RegisterImports();
  benchmark::RegisterBenchmark("CALC_ITEM/20/guard", BM_CalcItemGuard);
  // An RC resistor (commercial, derating check passing) and a CMOS gate array.
  benchmark::RegisterBenchmark("CALC_ITEM/20/worked RC resistor", [](benchmark::State& s) {
    RunItem(s, g_modules[0].calc, zenpr20::samples::ResistorRC(6));
  });
  benchmark::RegisterBenchmark("CALC_ITEM/20/worked gate array", [](benchmark::State& s) {
    RunItem(s, g_modules[0].calc, zenpr20::samples::IcDigitalGateArray());
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
