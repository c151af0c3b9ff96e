// Btrieve calls against raw SQLite: 100,000 inserts, each its own transaction, and a full walk
// in key order, on the same 90-byte records with the same durability (WAL, synchronous=NORMAL).
// The raw walk is measured twice: one scanning statement, and one seek per record as a get-next
// call must make it (each call a read transaction of its own, seeing other writers' commits).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/btrieve/record_manager.h"
#include "platform/dos/dosfs.h"
#include "bench/bench_main.h"
#include "services/btrieve.h"

namespace {

// Times two stores on equal work: each benchmark builds its records with Record, sends them
// through the bt_ calls or through SQLite directly, and reports records per second. Root makes the
// temporary directory and maps drive C to it on first use, so a benchmark calls it before using a
// DOS name or a host path. The walks fill their file before the timed loop and count the records
// on each pass. A failed call or a wrong count aborts, so no time is reported for incomplete work.
constexpr int kRecords = 100000;
constexpr std::uint16_t kLength = 90;
// The key fills bytes 68 to 89, the tail of the 90-byte record.
constexpr std::size_t kName = 68;  // 22 bytes, the key
constexpr std::size_t kNameLength = 22;

const std::string& Root() {
  static const std::string root = [] {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array. The static
    // in Root runs the block once.
    char tmpl[] = "/tmp/btrieve-bench-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dosfs::SetDriveMap((std::string("C=") + tmpl).c_str());
    return std::string(tmpl);
  }();
  return root;
}

// Record i; names are stored out of key order.
void Record(int i, std::uint8_t* rec) {
  std::memset(rec, 0, kLength);
  // Filler that differs between neighbouring records: byte 0 of record 300 is 300 - 256 = 44.
  for (std::size_t b = 0; b < kName; ++b) rec[b] = static_cast<std::uint8_t>(i + b);
  // 7919 shares no factor with 100,000, so the numbers are a permutation and no key repeats:
  // record 1 gets 7919, record 13 gets 2947. The largest product, about 792 million, still fits an
  // int.
  std::snprintf(reinterpret_cast<char*>(rec + kName), kNameLength, "PART-%08d", (i * 7919) % kRecords);
}

void CreateBtrieveFile(const char* name) {
  btrieve::FileSpec spec;
  spec.record_length = kLength;
  btrieve::KeyDef key;
  key.segments = {{kName, kNameLength, btrieve::kString, false}};
  spec.keys = {key};
  if (btrieve::CreateFile(name, spec, true) != 0) std::abort();
}

void BtrieveInserts(const char* name) {
  BtHandle h = nullptr;
  if (bt_open(&h, name, 0, "") != 0) std::abort();
  std::uint8_t rec[kLength];
  for (int i = 0; i < kRecords; ++i) {
    Record(i, rec);
    // The key argument points into the record itself, so key and data cannot disagree.
    if (bt_insert(h, 0, rec, rec + kName, kLength, 0) != 0) std::abort();
  }
  if (bt_close(&h) != 0) std::abort();
}

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

sqlite3* OpenRaw(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    std::abort();
  // WAL mode stays with the database file, but synchronous belongs to the connection, so both are
  // set at every open.
  Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  return db;
}

void RawInserts(const std::string& path) {
  // Without this a second iteration would find table r already there and abort in Exec.
  std::remove(path.c_str());
  sqlite3* db = OpenRaw(path);
  Exec(db, "CREATE TABLE r(id INTEGER PRIMARY KEY, data BLOB NOT NULL, k0 BLOB NOT NULL);"
           "CREATE UNIQUE INDEX r_k0 ON r(k0);");
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO r(data, k0) VALUES(?1, ?2)", -1, &s, nullptr) != SQLITE_OK) std::abort();
  std::uint8_t rec[kLength];
  for (int i = 0; i < kRecords; ++i) {
    Record(i, rec);
    // SQLITE_STATIC makes SQLite read rec in place, so rec must stay unchanged until the step is
    // done.
    sqlite3_bind_blob(s, 1, rec, kLength, SQLITE_STATIC);
    sqlite3_bind_blob(s, 2, rec + kName, kNameLength, SQLITE_STATIC);
    // No BEGIN is issued, so every step commits by itself.
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();
    // A stepped statement refuses new bindings until it is reset.
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
}

void BM_BtrieveInsert(benchmark::State& state) {
  const std::string dos = "C:\\INSERT.DAT";
  Root();
  for (auto _ : state) {
    state.PauseTiming();
    CreateBtrieveFile(dos.c_str());
    state.ResumeTiming();
    BtrieveInserts(dos.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_BtrieveInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawSqliteInsert(benchmark::State& state) {
  const std::string path = Root() + "/raw-insert.db";
  for (auto _ : state) RawInserts(path);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RawSqliteInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BtrieveWalk(benchmark::State& state) {
  const char* dos = "C:\\WALK.DAT";
  Root();
  CreateBtrieveFile(dos);
  BtrieveInserts(dos);
  BtHandle h = nullptr;
  if (bt_open(&h, dos, 0, "") != 0) std::abort();
  std::uint8_t rec[kLength];
  char key[kNameLength];
  for (auto _ : state) {
    int n = 0;
    std::uint16_t len = kLength;
    // Any nonzero status ends the walk, an error as well as the end of the file; the count below
    // tells them apart.
    for (int st = bt_get_first(h, 0, rec, key, &len, 0); st == 0; st = bt_get_next(h, 0, rec, key, &len, 0)) ++n;
    if (n != kRecords) std::abort();
  }
  if (bt_close(&h) != 0) std::abort();
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_BtrieveWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawSqliteWalk(benchmark::State& state) {
  const std::string path = Root() + "/raw-walk.db";
  RawInserts(path);
  sqlite3* db = OpenRaw(path);
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT data, k0 FROM r ORDER BY k0", -1, &s, nullptr) != SQLITE_OK) std::abort();
  std::uint8_t rec[kLength];
  char key[kNameLength];
  for (auto _ : state) {
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      // Column pointers last only until the next step or reset, so the row is copied out at once.
      std::memcpy(rec, sqlite3_column_blob(s, 0), kLength);
      std::memcpy(key, sqlite3_column_blob(s, 1), kNameLength);
      ++n;
    }
    sqlite3_reset(s);
    benchmark::DoNotOptimize(rec);
    benchmark::DoNotOptimize(key);
    if (n != kRecords) std::abort();
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RawSqliteWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same walk as raw SQLite would make it one call at a time: a seek past the last key.
void BM_RawSqliteSeekWalk(benchmark::State& state) {
  const std::string path = Root() + "/raw-seek.db";
  RawInserts(path);
  sqlite3* db = OpenRaw(path);
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT data, k0 FROM r WHERE k0 > ?1 ORDER BY k0 LIMIT 1", -1, &s, nullptr) !=
      SQLITE_OK)
    std::abort();
  std::uint8_t rec[kLength];
  char key[kNameLength];
  for (auto _ : state) {
    int n = 0;
    std::memset(key, 0, sizeof key);
    for (;;) {
      // The first seek binds a blob of length 0, which sorts before every stored key. The pointer
      // is not null, so this is an empty blob and not NULL, against which no row would compare
      // greater.
      sqlite3_bind_blob(s, 1, key, n == 0 ? 0 : static_cast<int>(kNameLength), SQLITE_STATIC);
      if (sqlite3_step(s) != SQLITE_ROW) break;
      std::memcpy(rec, sqlite3_column_blob(s, 0), kLength);
      // This key is the lower bound of the next seek. It is copied before the reset, which also
      // ends this seek's read transaction.
      std::memcpy(key, sqlite3_column_blob(s, 1), kNameLength);
      sqlite3_reset(s);
      ++n;
    }
    // The seek that found no row left the loop without a reset, and the next pass must bind again.
    sqlite3_reset(s);
    benchmark::DoNotOptimize(rec);
    if (n != kRecords) std::abort();
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RawSqliteSeekWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksIn(argc, argv, Root); }
