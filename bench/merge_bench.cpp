// Merging 100,000 LIBRARY records from a DOS library file into the Windows table: into an empty
// table (the copy path), into a full one of the same names answered Overwrite All once (the
// import path rewriting every record), and into a full one of other names (the import path
// adding every record).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "libport/convert.h"
#include "libport/resource.h"
#include "platform/btrieve/store.h"
#include "platform/bytes.h"
#include "platform/dos/dosfs.h"
#include "platform/tblkeep/dictionary.h"
#include "platform/winapi/ui_driver.h"
#include "bench/bench_main.h"
#include "services/btrieve.h"
#include "services/config.h"
#include "services/files.h"

namespace {

constexpr int kRecords = 100000;
constexpr std::uint16_t kLength = 90;
constexpr char kDos[] = "C:\\TVEX\\LIB\\LIBRARY.DAT";
constexpr char kWindows[] = "C:\\DATA\\LIB\\LIBRARY.DAT";
constexpr char kSameNames[] = "C:\\SAME.DAT";
constexpr char kOtherNames[] = "C:\\OTHER.DAT";

const std::string& Root() {
  static const std::string root = [] {
    char tmpl[] = "/tmp/merge-bench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    const std::string r = tmpl;
    for (const char* d : {"/DATA", "/DATA/LIB", "/TVEX", "/TVEX/LIB"}) ::mkdir((r + d).c_str(), 0755);
    dosfs::SetDriveMap(("C=" + r).c_str());
    bytes::put_text(reinterpret_cast<char*>(ConfigBlock + gconfig::kDataDir), gconfig::kDirSize - 1, "C:\\DATA");
    g_chMergeDrive = 'C';
    return r;
  }();
  return root;
}

// Record i of a family: names out of key order, the filter bytes of the converter's set.
void Record(const char* family, int i, int count, std::uint8_t* rec) {
  std::memset(rec, static_cast<int>(i & 0xFF), kLength);
  rec[64] = 3;
  rec[65] = 1;
  rec[67] = 0;
  std::snprintf(reinterpret_cast<char*>(rec + 68), 22, "%s-%08d", family, static_cast<int>((i * 7919LL) % count));
}

// Built in one transaction through the record store.
void MakeLibrary(const char* dos, const char* family, int count) {
  std::string host;
  if (dosfs::HostPath(dos, &host) != dosfs::DOS_OK) std::abort();
  if (btrieve::File::Create(host, tblkeep::FindTableDef(6)->spec, true) != 0) std::abort();
  std::unique_ptr<btrieve::File> file;
  if (btrieve::File::Open(host, false, &file) != 0 || file->Begin() != 0) std::abort();
  std::uint8_t rec[kLength];
  btrieve::Position at;
  for (int i = 0; i < count; ++i) {
    Record(family, i, count, rec);
    if (file->Insert(rec, -1, &at) != 0) std::abort();
  }
  if (file->Commit() != 0) std::abort();
}

void Fixtures() {
  static const bool made = [] {
    Root();
    MakeLibrary(kDos, "PART", kRecords);
    MakeLibrary(kSameNames, "PART", kRecords);
    MakeLibrary(kOtherNames, "ITEM", kRecords + 1000);  // at least as large: the import path
    return true;
  }();
  (void)made;
}

// The user answers the first duplicate with Overwrite All.
void OverwriteAll(void*, HWND dialog) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_OVERWRITE_ALL, BN_CLICKED),
              static_cast<LPARAM>(GetDlgItem(dialog, IDC_OVERWRITE_ALL)));
}

int Count(const char* dos) {
  BtHandle h = nullptr;
  if (bt_open(&h, dos, 0, "") != 0) std::abort();
  std::uint8_t rec[kLength];
  std::uint16_t len = kLength;
  int n = 0;
  for (int st = bt_step_first(h, rec, &len, 0); st == 0; st = bt_step_next(h, rec, &len, 0)) ++n;
  if (bt_close(&h) != 0) std::abort();
  return n;
}

void Merge(benchmark::State& state, const char* windows_from, int want) {
  Fixtures();
  UiDriver driver;
  driver.run_dialog = OverwriteAll;
  SetUiDriver(&driver);
  for (auto _ : state) {
    state.PauseTiming();
    std::string host;
    if (dosfs::HostPath(kWindows, &host) != dosfs::DOS_OK) std::abort();
    ::unlink(host.c_str());
    if (windows_from != nullptr && fl_copy_file(kWindows, windows_from) != 0) std::abort();
    state.ResumeTiming();
    benchmark::DoNotOptimize(merge_library());
    state.PauseTiming();
    if (Count(kWindows) != want || !MessageBoxLog().empty()) std::abort();
    state.ResumeTiming();
  }
  SetUiDriver(nullptr);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_MergeIntoEmptyTable(benchmark::State& state) { Merge(state, nullptr, kRecords); }
BENCHMARK(BM_MergeIntoEmptyTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MergeIntoFullTableOverwriteAll(benchmark::State& state) { Merge(state, kSameNames, kRecords); }
BENCHMARK(BM_MergeIntoFullTableOverwriteAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MergeIntoFullTableOfOtherNames(benchmark::State& state) {
  Merge(state, kOtherNames, 2 * kRecords + 1000);
}
BENCHMARK(BM_MergeIntoFullTableOfOtherNames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksIn(argc, argv, Root); }
