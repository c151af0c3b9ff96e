// The record store on SQLite.
#include "platform/btrieve/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

namespace btrieve {
namespace {

// One slot for each GetOp that GetSql handles, nine in all. The enum value indexes the statement
// array directly, so a new operation has to raise this number along with the switch; kStepOps
// bears the same relation to StepSql.
constexpr int kGetOps = 9;
constexpr int kStepOps = 4;
// Direct, Update and Delete all prepare this text into the one slot `direct`, and whichever runs
// first fills it for the others. Column 0 is therefore the record bytes for every user of that
// statement.
constexpr const char* kDirectSql = "SELECT data FROM btr_record WHERE id = ?1";

bool Exists(const std::string& path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0;
}

bool IsFile(const std::string& path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// The first three names are SQLite's own; "-lck" is the record lock file that File::LockFile
// makes.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal", "-lck"};

WritePointFn g_write_point = nullptr;

void WritePoint() {
  if (g_write_point != nullptr) g_write_point();
}

// The lstat keeps the write point from firing when there is nothing to remove. It looks at the
// name itself, so a symbolic link whose target is gone is still unlinked. A failure is not
// reported.
void Unlink(const std::string& path) {
  struct stat sb;
  if (::lstat(path.c_str(), &sb) != 0) return;
  WritePoint();
  ::unlink(path.c_str());
}

// SQLite's own writes reach the seam through the system-call table of its unix VFS.
sqlite3_syscall_ptr g_real[5];

// `I` selects the slot of g_real that holds the call to pass on to. The types given at
// instantiation must be the exact signature of that system call, because the stored pointer has
// lost its type and is cast back from them.
template <std::size_t I, typename R, typename... A>
R Hooked(A... a) {
  WritePoint();
  return reinterpret_cast<R (*)(A...)>(g_real[I])(a...);
}

struct HookedCall {
  const char* name;
  sqlite3_syscall_ptr hook;
};
// The position in this table must equal the index given to Hooked: SetWritePoint saves the real
// call of row i in g_real[i], and Hooked<i> reads it there. Row 1, for example, is "pwrite" with
// Hooked<1>.
const HookedCall kHookedCalls[] = {
    {"write", reinterpret_cast<sqlite3_syscall_ptr>(&Hooked<0, ssize_t, int, const void*, size_t>)},
    {"pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&Hooked<1, ssize_t, int, const void*, size_t, off_t>)},
    {"pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&Hooked<2, ssize_t, int, const void*, size_t, off64_t>)},
    {"ftruncate", reinterpret_cast<sqlite3_syscall_ptr>(&Hooked<3, int, int, off_t>)},
    {"unlink", reinterpret_cast<sqlite3_syscall_ptr>(&Hooked<4, int, const char*>)},
};
// Catches a row added without a slot, but not rows put in the wrong order.
static_assert(std::size(kHookedCalls) == std::size(g_real));

// "file:" URI of a host path with the immutable parameter; the characters a URI gives meaning
// to are escaped.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    // The percent sign has to be escaped too, or a name that already contains "%41" would be
    // decoded to another name. The path "a#1?" becomes "file:a%231%3F?immutable=1".
    if (c == '%' || c == '?' || c == '#') {
      char esc[4];
      std::snprintf(esc, sizeof esc, "%%%02X", static_cast<unsigned char>(c));
      uri += esc;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

std::string Column(int key) { return "k" + std::to_string(key); }

// Resets the statement when the call is done, so no read transaction outlives it.
class Running {
 public:
  // The statement is borrowed: File::Statements finalizes it. A reset keeps the bindings, so
  // pointers bound with SQLITE_STATIC may dangle between calls; each user therefore binds its
  // parameters again before it steps.
  explicit Running(sqlite3_stmt* s) : s_(s) {}
  ~Running() { sqlite3_reset(s_); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Takes failures only, since SQLITE_OK would come out as BT_IO_ERROR. The constraint cases need
// the full extended code, because a duplicate key and a failed CHECK share one primary code;
// OpenDb turns extended codes on for this.
int StatusOf(int rc) {
  switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return BT_DUPLICATE_KEY;
    case SQLITE_CONSTRAINT_CHECK:  // no record position left
      return BT_DISK_FULL;
    default:
      break;
  }
  // The low byte is the primary code, so variants fall together: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xFF is 5, which is SQLITE_BUSY.
  switch (rc & 0xFF) {
    case SQLITE_NOTADB:
      return BT_NOT_A_RECORD_FILE;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return BT_FILE_IN_USE;
    case SQLITE_READONLY:
      return BT_ACCESS_DENIED;
    case SQLITE_FULL:
      return BT_DISK_FULL;
    default:
      return BT_IO_ERROR;
  }
}

// Rewrites a segment so that a plain byte comparison, which is how SQLite orders blobs and how
// memcmp works, gives the order of the values. `out` takes exactly s.length bytes and must not
// overlap `in`, as the numeric cases read from the far end while writing from the near one.
void EncodeSegment(const Segment& s, const std::uint8_t* in, std::uint8_t* out) {
  const std::size_t n = s.length;
  switch (s.type) {
    case kZstring: {
      // Bytes after the terminator do not count: "AB", a zero and any leftovers give the same
      // image as "AB" filled up with zeros, so the two are equal keys.
      std::size_t i = 0;
      for (; i < n && in[i] != 0; ++i) out[i] = in[i];
      for (; i < n; ++i) out[i] = 0;
      break;
    }
    case kInteger:
      // Stored low byte first, so the bytes are reversed, and the sign bit is flipped to put
      // negatives below positives. In two bytes, -2 is FE FF and becomes 7F FE, while 1 is 01 00
      // and becomes 80 01. The flip of out[0] relies on a length of at least 1, which ValidateSpec
      // enforces.
      for (std::size_t i = 0; i < n; ++i) out[i] = in[n - 1 - i];
      out[0] ^= 0x80;
      break;
    case kUnsigned:
      for (std::size_t i = 0; i < n; ++i) out[i] = in[n - 1 - i];
      break;
    default:
      std::memcpy(out, in, n);
      break;
  }
  // Inverting each byte turns the order of this segment round and leaves the other segments of the
  // key as they are, so one key can mix both directions under a single ascending index.
  if (s.descending)
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(~out[i]);
}

// A unique key orders by itself; duplicates go on in the order they were stored.
const char* GetSql(GetOp op, bool duplicates) {
  // Each text is the tail of a SELECT in which Get puts the key's column for %1. ?1 is a key image
  // and ?2 a record id.
  switch (op) {
    // Equal runs the same search as GreaterOrEqual and takes the first record at or above the
    // value; Get then compares the images to see whether it was a match.
    case GetOp::Equal:
    case GetOp::GreaterOrEqual:
      return "WHERE %1 >= ?1 ORDER BY %1, id LIMIT 1";
    case GetOp::Greater:
      return "WHERE %1 > ?1 ORDER BY %1, id LIMIT 1";
    case GetOp::Less:
      return "WHERE %1 < ?1 ORDER BY %1 DESC, id DESC LIMIT 1";
    case GetOp::LessOrEqual:
      return "WHERE %1 <= ?1 ORDER BY %1 DESC, id DESC LIMIT 1";
    case GetOp::Next:
      // With duplicates the id breaks the tie: from image X and id 3 the next record is X with id
      // 7, where a test on the image alone would skip it. The search needs only the saved values,
      // not the row they came from, so it also goes on from a deleted record.
      return duplicates ? "WHERE (%1, id) > (?1, ?2) ORDER BY %1, id LIMIT 1" : "WHERE %1 > ?1 ORDER BY %1 LIMIT 1";
    case GetOp::Prev:
      return duplicates ? "WHERE (%1, id) < (?1, ?2) ORDER BY %1 DESC, id DESC LIMIT 1"
                        : "WHERE %1 < ?1 ORDER BY %1 DESC LIMIT 1";
    case GetOp::First:
      return "ORDER BY %1, id LIMIT 1";
    case GetOp::Last:
      return "ORDER BY %1 DESC, id DESC LIMIT 1";
  }
  return "";
}

// Physical order is the order of ids and uses no key. Next and Prev compare against the id, so the
// record they start from need not exist any more.
const char* StepSql(StepOp op) {
  switch (op) {
    case StepOp::First:
      return "SELECT id, data FROM btr_record ORDER BY id LIMIT 1";
    case StepOp::Last:
      return "SELECT id, data FROM btr_record ORDER BY id DESC LIMIT 1";
    case StepOp::Next:
      return "SELECT id, data FROM btr_record WHERE id > ?1 ORDER BY id LIMIT 1";
    case StepOp::Prev:
      return "SELECT id, data FROM btr_record WHERE id < ?1 ORDER BY id DESC LIMIT 1";
  }
  return "";
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that contains `what` is not
  // expanded again. `what` must not be empty, or the loop would not end.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The ordering images of every key of a record.
struct Images {
  // Needs a spec that passed ValidateSpec: the value buffer and the slots are fixed at
  // kMaxKeyBytes, and there are kMaxKeys slots. Bytes of a slot behind the key's length are never
  // set, so users compare and bind only the key's length.
  explicit Images(const FileSpec& spec, const std::uint8_t* rec) {
    std::uint8_t value[kMaxKeyBytes];
    for (std::size_t k = 0; k < spec.keys.size(); ++k) {
      KeyOfRecord(spec.keys[k], rec, value);
      EncodeKey(spec.keys[k], value, at(k));
    }
  }
  std::uint8_t* at(std::size_t k) { return bytes.data() + k * kMaxKeyBytes; }
  std::array<std::uint8_t, kMaxKeys * kMaxKeyBytes> bytes;
};

// Reading the layout failed: a busy file is in use, anything else is not one of ours.
int LayoutFault(int rc) { return StatusOf(rc) == BT_FILE_IN_USE ? BT_FILE_IN_USE : BT_NOT_A_RECORD_FILE; }

// Rebuilds the layout from the two tables WriteSpec makes. `spec` must come in empty, since the
// number of keys read so far tells which row is expected next. After a failure it may be partly
// filled and is not to be used.
int ReadSpec(sqlite3* db, FileSpec* spec) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT format, record_length FROM btr_file", -1, &s, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(s);
    return LayoutFault(rc);
  }
  rc = sqlite3_step(s);
  bool ok = rc == SQLITE_ROW && sqlite3_column_int(s, 0) == kFormat;
  const sqlite3_int64 record_length = ok ? sqlite3_column_int64(s, 1) : 0;
  sqlite3_finalize(s);
  // An empty table ends in SQLITE_DONE, which is no error of SQLite; `ok` is false then and the
  // next check refuses the file.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return LayoutFault(rc);
  if (!ok || record_length < 0 || record_length > 0xFFFF) return BT_NOT_A_RECORD_FILE;
  spec->record_length = static_cast<std::uint16_t>(record_length);

  rc = sqlite3_prepare_v2(db, "SELECT key, segment, offset, length, type, flags FROM btr_key ORDER BY key, segment",
                          -1, &s, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(s);
    return LayoutFault(rc);
  }
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const sqlite3_int64 key = sqlite3_column_int64(s, 0);
    const sqlite3_int64 segment = sqlite3_column_int64(s, 1);
    const sqlite3_int64 offset = sqlite3_column_int64(s, 2);
    const sqlite3_int64 length = sqlite3_column_int64(s, 3);
    const sqlite3_int64 type = sqlite3_column_int64(s, 4);
    const sqlite3_int64 flags = sqlite3_column_int64(s, 5);
    // Rows must come without gaps. After one key with two segments, only key 1 segment 0 (a new
    // key) or key 0 segment 2 (its next segment) is accepted; key 0 segment 3 or key 2 segment 0
    // is refused.
    const bool new_key = key == static_cast<sqlite3_int64>(spec->keys.size()) && segment == 0;
    const bool next_segment = !spec->keys.empty() && key + 1 == static_cast<sqlite3_int64>(spec->keys.size()) &&
                              segment == static_cast<sqlite3_int64>(spec->keys.back().segments.size());
    // The ranges are tested on the 64-bit values, before the casts below could cut an oversized
    // number down to one that looks valid. The exact limits on keys and lengths are left to
    // ValidateSpec.
    if ((!new_key && !next_segment) || offset < 0 || offset > 0xFFFF || length < 0 || length > 0xFFFF || type < 0 ||
        type > 0xFF || spec->keys.size() > kMaxKeys) {
      ok = false;
      break;
    }
    if (new_key) {
      spec->keys.emplace_back();
      // These two flags belong to the whole key and are taken from its first segment's row. The
      // descending flag is read for every segment.
      spec->keys.back().duplicates = (flags & kFlagDuplicates) != 0;
      spec->keys.back().modifiable = (flags & kFlagModifiable) != 0;
    }
    Segment seg;
    seg.offset = static_cast<std::uint16_t>(offset);
    seg.length = static_cast<std::uint16_t>(length);
    seg.type = static_cast<std::uint8_t>(type);
    seg.descending = (flags & kFlagDescending) != 0;
    spec->keys.back().segments.push_back(seg);
  }
  sqlite3_finalize(s);
  // A step that failed midway leaves rc at something other than SQLITE_DONE, so a layout that was
  // only partly read is not accepted.
  if (!ok || rc != SQLITE_DONE || ValidateSpec(*spec) != BT_OK) return BT_NOT_A_RECORD_FILE;
  return BT_OK;
}

// Builds the whole schema as one script, run in one transaction. Each record is a row with its raw
// bytes in `data` and one encoded image per key in k0, k1 and so on. The CHECK keeps ids within 32
// bits: after 4294967295 the next insert fails it, and StatusOf reports BT_DISK_FULL.
int WriteSpec(sqlite3* db, const FileSpec& spec) {
  std::string sql =
      "BEGIN;"
      "CREATE TABLE btr_file(format INTEGER NOT NULL, record_length INTEGER NOT NULL);"
      "CREATE TABLE btr_key(key INTEGER NOT NULL, segment INTEGER NOT NULL, offset INTEGER NOT NULL,"
      " length INTEGER NOT NULL, type INTEGER NOT NULL, flags INTEGER NOT NULL, PRIMARY KEY(key, segment));"
      "CREATE TABLE btr_record(id INTEGER PRIMARY KEY CHECK(id BETWEEN 1 AND 4294967295), data BLOB NOT NULL";
  for (std::size_t k = 0; k < spec.keys.size(); ++k) sql += ", " + Column(static_cast<int>(k)) + " BLOB NOT NULL";
  sql += ");";
  for (std::size_t k = 0; k < spec.keys.size(); ++k) {
    const std::string col = Column(static_cast<int>(k));
    // A key without duplicates gets a UNIQUE index, so SQLite itself refuses a second equal image
    // and StatusOf turns that into BT_DUPLICATE_KEY. No code here looks for duplicates beforehand.
    sql += std::string("CREATE ") + (spec.keys[k].duplicates ? "" : "UNIQUE ") + "INDEX btr_record_" + col +
           " ON btr_record(" + col + ");";
  }
  sql += "INSERT INTO btr_file VALUES(" + std::to_string(kFormat) + ", " + std::to_string(spec.record_length) + ");";
  for (std::size_t k = 0; k < spec.keys.size(); ++k) {
    const KeyDef& key = spec.keys[k];
    for (std::size_t g = 0; g < key.segments.size(); ++g) {
      const Segment& s = key.segments[g];
      // The key's flags are repeated in the row of each of its segments, and only the descending
      // bit differs between them.
      const unsigned flags = (key.duplicates ? kFlagDuplicates : 0u) | (key.modifiable ? kFlagModifiable : 0u) |
                             (s.descending ? kFlagDescending : 0u);
      char row[128];
      // The buffer holds the widest row: 27 characters of text, two numbers of 20 digits, four of
      // 10, 12 characters of punctuation and the terminator make 120 bytes.
      std::snprintf(row, sizeof row, "INSERT INTO btr_key VALUES(%zu, %zu, %u, %u, %u, %u);", k, g, s.offset,
                    s.length, s.type, flags);
      sql += row;
    }
  }
  // The journal mode cannot change to WAL inside a transaction, so this follows the COMMIT. The
  // mode is kept in the file and holds for later opens.
  sql += "COMMIT; PRAGMA journal_mode=WAL;";
  return Exec(db, sql.c_str());
}

}  // namespace

// Puts SQLite's own calls back first and only then saves and hooks them. Without that, a second
// installation would save the hook as the real call, and Hooked would call itself without end. A
// null `fn` just restores. The pointers are plain globals, so call this while no other thread is
// using the store.
void SetWritePoint(WritePointFn fn) {
  g_write_point = fn;
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  if (vfs == nullptr || vfs->iVersion < 3 || vfs->xSetSystemCall == nullptr) return;
  for (std::size_t i = 0; i < std::size(kHookedCalls); ++i) {
    (void)vfs->xSetSystemCall(vfs, kHookedCalls[i].name, nullptr);  // its own call again
    if (fn == nullptr) continue;
    g_real[i] = vfs->xGetSystemCall(vfs, kHookedCalls[i].name);
    // A null here means that this SQLite has no such call on the platform, and its name is left
    // unhooked.
    if (g_real[i] != nullptr) (void)vfs->xSetSystemCall(vfs, kHookedCalls[i].name, kHookedCalls[i].hook);
  }
}

void RemoveFile(const std::string& path) {
  // The side files first: a log must never outlive its file and meet a new one of that name.
  for (const char* side : kSideFiles) Unlink(path + side);
  Unlink(path);
}

// Only the main file is renamed, so `temp` must be closed by then, with its log already folded in.
// Both names must be on one file system, where rename swaps the file in a single step.
bool ReplaceFile(const std::string& temp, const std::string& path) {
  // A log left by a killed writer of the old file must never be applied to the new one.
  for (const char* side : kSideFiles) Unlink(path + side);
  WritePoint();
  if (::rename(temp.c_str(), path.c_str()) == 0) return true;
  Unlink(temp);
  return false;
}

std::size_t KeyDef::length() const {
  std::size_t n = 0;
  for (const Segment& s : segments) n += s.length;
  return n;
}

// Guards the fixed buffers in the rest of the store, so Create and ReadSpec both pass through it.
// A layout without keys is valid; its records can still be reached by Step and Direct.
int ValidateSpec(const FileSpec& spec) {
  if (spec.record_length < kMinRecordLength) return BT_INVALID_RECORD_LENGTH;
  std::size_t segments = 0;
  for (const KeyDef& k : spec.keys) segments += k.segments.size();
  if (spec.keys.size() > kMaxKeys || segments > kMaxKeys) return BT_NUMBER_OF_KEYS;
  for (const KeyDef& k : spec.keys) {
    if (k.segments.empty() || k.length() > kMaxKeyBytes) return BT_INVALID_KEY_LENGTH;
    for (const Segment& s : k.segments) {
      if (s.type != kString && s.type != kInteger && s.type != kZstring && s.type != kUnsigned)
        return BT_INCONSISTENT_KEY_FLAGS;
      if (s.length == 0) return BT_INVALID_KEY_LENGTH;
      // The end may touch the end of the record: in a record of 100 bytes, offset 96 with length 4
      // is accepted and offset 97 is refused.
      if (std::size_t{s.offset} + s.length > spec.record_length) return BT_INVALID_KEY_POSITION;
      if (s.type == kInteger && s.length != 1 && s.length != 2 && s.length != 4 && s.length != 8)
        return BT_INVALID_KEY_LENGTH;
    }
  }
  return BT_OK;
}

// Packs the segments end to end in key order, whatever their order in the record. With segments at
// offset 10 length 4 and offset 2 length 2, value bytes 0 to 3 come from 10 to 13, and bytes 4 and
// 5 from 2 and 3.
void KeyOfRecord(const KeyDef& key, const std::uint8_t* rec, std::uint8_t* value) {
  for (const Segment& s : key.segments) {
    std::memmove(value, rec + s.offset, s.length);  // a key buffer may lie inside the record
    value += s.length;
  }
}

// An image is as long as its value, and each segment keeps its place, so earlier segments decide
// the order before later ones. `value` and `image` must be separate buffers.
void EncodeKey(const KeyDef& key, const std::uint8_t* value, std::uint8_t* image) {
  for (const Segment& s : key.segments) {
    EncodeSegment(s, value, image);
    value += s.length;
    image += s.length;
  }
}

// The prepared statements of one open file, null until first used, with `get` indexed by key and
// then by operation. Finalizing a null statement does nothing, so the destructor need not know
// which were ever used.
struct File::Statements {
  explicit Statements(std::size_t keys) : get(keys) {}
  ~Statements() {
    for (auto& per_key : get)
      for (sqlite3_stmt* s : per_key) sqlite3_finalize(s);
    for (sqlite3_stmt* s : step) sqlite3_finalize(s);
    for (sqlite3_stmt* s : {direct, insert, update, update_data, remove}) sqlite3_finalize(s);
  }
  std::vector<std::array<sqlite3_stmt*, kGetOps>> get;
  std::array<sqlite3_stmt*, kStepOps> step{};
  sqlite3_stmt* direct = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* update_data = nullptr;
  sqlite3_stmt* remove = nullptr;
};

namespace {

// Prepares a statement on first use; BT_OK when `*slot` is ready. `sql` builds the text.
template <typename Sql>
int Prepared(sqlite3* db, sqlite3_stmt** slot, Sql sql) {
  // A failed attempt leaves the slot null, so the next call tries again instead of running a
  // broken statement.
  if (*slot != nullptr) return BT_OK;
  const std::string text = sql();
  const int rc = sqlite3_prepare_v3(db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
  if (rc == SQLITE_OK) return BT_OK;
  sqlite3_finalize(*slot);
  *slot = nullptr;
  return StatusOf(rc);
}

// The transaction of one write, begun with the write lock so that what it reads stays so until
// it ends; none of its own when the caller holds one open.
class WriteTransaction {
 public:
  // SQLite is in autocommit mode exactly when no transaction is open, which tells whether this one
  // is ours to end. There is no rollback on destruction: once Begin has succeeded, each way out
  // must go through Finish.
  explicit WriteTransaction(sqlite3* db) : db_(db), own_(sqlite3_get_autocommit(db) != 0) {}
  int Begin() {
    if (!own_) return BT_OK;
    const int rc = Exec(db_, "BEGIN IMMEDIATE");
    return rc == SQLITE_OK ? BT_OK : StatusOf(rc);
  }
  // Commits on BT_OK, else rolls back; the result, or the failed commit's status.
  int Finish(int result) {
    // Inside the caller's transaction a failed write leaves the earlier work in place, and the
    // caller decides what becomes of it.
    if (!own_) return result;
    const int rc = Exec(db_, result == BT_OK ? "COMMIT" : "ROLLBACK");
    if (result != BT_OK || rc == SQLITE_OK) return result;
    // A COMMIT that fails, for example on a busy file, can leave the transaction open. Without
    // this rollback the next write would take it for one of the caller's and never commit.
    Exec(db_, "ROLLBACK");
    return StatusOf(rc);
  }

 private:
  sqlite3* db_;
  bool own_;
};

}  // namespace

// Takes over `db`, which the destructor closes. Members are initialized in the order the class
// declares them, so spec_ has to stand before st_, whose size is taken from it.
File::File(sqlite3* db, FileSpec spec, Access access, std::string path)
    : db_(db),
      spec_(std::move(spec)),
      read_only_(access != Access::ReadWrite),
      immutable_(access == Access::Immutable),
      path_(std::move(path)),
      st_(std::make_unique<Statements>(spec_.keys.size())) {
  for (auto& per_key : st_->get) per_key.fill(nullptr);
}

File::~File() {
  // The statements go first: sqlite3_close refuses a connection that still has unfinalized
  // statements, and would leave it open.
  st_.reset();
  sqlite3_close(db_);
  if (lock_fd_ >= 0) ::close(lock_fd_);  // gives back every record lock of this open
}

namespace {

// An empty file made for SQLite to fill, with exactly `mode` less the umask.
bool MakeEmpty(const std::string& path, unsigned mode) {
  WritePoint();
  // O_EXCL makes the call fail if the name exists, so no file of someone else is taken over.
  // SQLite accepts a file of zero length as an empty database.
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

sqlite3* OpenDb(const std::string& path, File::Access access) {
  const bool read_only = access != File::Access::ReadWrite;
  // Each connection serves one thread: no mutex on it.
  int flags = (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  if (access == File::Access::Immutable) flags |= SQLITE_OPEN_URI;
  const std::string name = access == File::Access::Immutable ? ImmutableUri(path) : path;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still hands out a connection, which has to be closed.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return db;
}

// The whole of `from` into the empty database `to`, as one read of it, then checked. `to` is a
// temporary file that nothing reads before it is complete: it needs no journal, and is made
// durable once, by the caller, before it is put in place.
int CopyInto(sqlite3* from, sqlite3* to) {
  if (Exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF") != SQLITE_OK) return BT_CREATE_IO_ERROR;
  sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
  if (b == nullptr) return BT_CREATE_IO_ERROR;
  // A step of -1 copies all pages in one call, so no writer can change the source between two
  // parts of the copy.
  const int rc = sqlite3_backup_step(b, -1);
  const int done = sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE) return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED ? BT_FILE_IN_USE
                                                                                           : BT_CREATE_IO_ERROR;
  if (done != SQLITE_OK) return BT_CREATE_IO_ERROR;
  // Brings the finished copy to the journal mode that WriteSpec gives new files.
  if (Exec(to, "PRAGMA journal_mode=WAL") != SQLITE_OK) return BT_CREATE_IO_ERROR;
  sqlite3_stmt* s = nullptr;
  // A sound database answers with the single row "ok", so both that text and the absence of a
  // second row are tested.
  bool whole = sqlite3_prepare_v2(to, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
               sqlite3_step(s) == SQLITE_ROW &&
               std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0 &&
               sqlite3_step(s) == SQLITE_DONE;
  sqlite3_finalize(s);
  FileSpec spec;
  whole = whole && ReadSpec(to, &spec) == BT_OK;
  return whole ? BT_OK : BT_CREATE_IO_ERROR;
}

}  // namespace

int File::Create(const std::string& path, const FileSpec& spec, bool replace, unsigned mode) {
  const int valid = ValidateSpec(spec);
  if (valid != BT_OK) return valid;
  if (!replace && Exists(path)) return BT_FILE_EXISTS;

  // Built beside the file and renamed over it, so a crash never leaves half a file.
  const std::string temp = path + ".~" + std::to_string(::getpid());
  RemoveFile(temp);
  if (!MakeEmpty(temp, mode)) return BT_CREATE_IO_ERROR;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) rc = WriteSpec(db, spec);
  // Closing the last connection folds the log into the main file, the only one ReplaceFile moves,
  // so a close that fails also fails the creation.
  const int closed = sqlite3_close(db);
  if (rc != SQLITE_OK || closed != SQLITE_OK) {
    RemoveFile(temp);
    return BT_CREATE_IO_ERROR;
  }
  return ReplaceFile(temp, path) ? BT_OK : BT_CREATE_IO_ERROR;
}

// Copies through SQLite's backup and not byte by byte, so records still in the source's log come
// along. `dest` is touched only at the end, after the copy has been checked and synced; until then
// a failure costs no more than the temporary file.
int File::Copy(const std::string& source, Access access, const std::string& dest, const std::string& temp_name) {
  struct stat sb;
  if (::stat(source.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return BT_FILE_NOT_FOUND;
  if (access == Access::ReadWrite && ::access(source.c_str(), W_OK) != 0) access = Access::ReadOnly;
  sqlite3* from = OpenDb(source, access);
  if (from == nullptr) return BT_IO_ERROR;
  FileSpec spec;
  int status = ReadSpec(from, &spec);
  // A fixed temporary name: a copy cut short leaves at most this one file, which the next
  // copy removes first.
  const std::string temp = temp_name.empty() ? dest + ".~" : temp_name;
  if (status == BT_OK) {
    RemoveFile(temp);
    sqlite3* to = nullptr;
    status = MakeEmpty(temp, 0666) && (to = OpenDb(temp, Access::ReadWrite)) != nullptr ? CopyInto(from, to)
                                                                                       : BT_CREATE_IO_ERROR;
    // `to` stays null when the empty file could not be made. A failed close counts only if nothing
    // failed before it, so the first status is the one returned.
    if (to != nullptr && sqlite3_close(to) != SQLITE_OK && status == BT_OK) status = BT_CREATE_IO_ERROR;
  }
  sqlite3_close(from);
  if (status == BT_OK) {
    const struct timespec times[2] = {sb.st_atim, sb.st_mtim};
    WritePoint();
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    // CopyInto ran with synchronous off, so the data may be in memory only. Without this sync, a
    // power cut after the rename could leave `dest` naming a file that was never written out.
    const bool durable = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    // The times were read before the copy began and are set after the last write to it, since a
    // later write would change them again.
    if (!durable || ::utimensat(AT_FDCWD, temp.c_str(), times, 0) != 0 || !ReplaceFile(temp, dest))
      status = BT_CREATE_IO_ERROR;
  }
  if (status != BT_OK) RemoveFile(temp);
  return status;
}

// `*out` is set only on BT_OK. Asking for ReadWrite on a file without write permission still
// succeeds, but as ReadOnly, and Insert, Update and Delete then return BT_ACCESS_DENIED.
int File::Open(const std::string& path, Access access, std::unique_ptr<File>* out) {
  if (!IsFile(path)) return BT_FILE_NOT_FOUND;
  if (access == Access::ReadWrite && ::access(path.c_str(), W_OK) != 0) access = Access::ReadOnly;
  sqlite3* db = OpenDb(path, access);
  if (db == nullptr) return BT_IO_ERROR;
  FileSpec spec;
  int status = ReadSpec(db, &spec);
  // In WAL mode NORMAL syncs at checkpoints and not at each commit: a power cut may lose the
  // latest commits but does not damage the file. A negative cache size counts KiB, so this is 64
  // MiB.
  if (status == BT_OK && access == Access::ReadWrite &&
      Exec(db, "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-65536") != SQLITE_OK)
    status = BT_IO_ERROR;
  if (status != BT_OK) {
    sqlite3_close(db);
    return status;
  }
  out->reset(new File(db, std::move(spec), access, path));
  return BT_OK;
}

// Opens the lock file once and keeps the descriptor for the life of the File, because closing it
// would drop the record locks held through it. With `make` false, a missing lock file gives -1 and
// nothing is kept, so a later call looks again.
int File::LockFile(bool make) {
  if (lock_fd_ >= 0) return lock_fd_;
  const std::string name = path_ + "-lck";
  struct stat file;
  if (::stat(path_.c_str(), &file) != 0) return -1;
  const unsigned mode = file.st_mode & 0777;
  struct stat sb;
  const bool made = make && ::stat(name.c_str(), &sb) != 0;
  if (made) WritePoint();
  lock_fd_ = ::open(name.c_str(), O_RDWR | O_CLOEXEC | (make ? O_CREAT : 0), mode);
  if (lock_fd_ < 0 && !make) lock_fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);  // enough to look
  // As SQLite does for its side files: the lock file has the file's mode whatever the umask.
  if (lock_fd_ >= 0 && made && ::fstat(lock_fd_, &sb) == 0 && (sb.st_mode & 0777) != mode) (void)::fchmod(lock_fd_, mode);
  return lock_fd_;
}

namespace {

// A record is locked by the one byte at the offset of its id, so id 7 is byte 7. The byte need not
// exist, and the lock file stays empty. Clearing the struct also sets l_pid to 0, which the F_OFD_
// commands require.
struct flock RecordRange(short type, std::int64_t id) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(id);
  fl.l_len = 1;
  return fl;
}

}  // namespace

// Locks belong to this File's descriptor: two Files shut each other out even within one process,
// while locking the same record again through the same File succeeds.
int File::LockRecord(std::int64_t id, bool wait) {
  if (immutable_) return BT_OK;
  const int fd = LockFile(true);
  if (fd < 0) return BT_IO_ERROR;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    struct flock fl = RecordRange(F_WRLCK, id);
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return BT_OK;
    // These errors mean that another holds the byte or a signal came in between; both are worth
    // another try. Any other error would only repeat.
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return BT_IO_ERROR;
    if (!wait || std::chrono::steady_clock::now() >= deadline) return BT_RECORD_IN_USE;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void File::UnlockRecord(std::int64_t id) {
  if (lock_fd_ < 0) return;
  struct flock fl = RecordRange(F_UNLCK, id);
  (void)::fcntl(lock_fd_, F_OFD_SETLK, &fl);
}

// Asks the kernel whether a write lock could be placed, without placing it. The answer comes back
// in `fl`, with l_type set to F_UNLCK when nothing is in the way. This File's own locks do not
// count.
int File::LockedElsewhere(std::int64_t id) {
  if (immutable_) return BT_OK;
  const int fd = LockFile(false);
  if (fd < 0) return BT_OK;  // no lock file: nobody has ever locked a record of this file
  struct flock fl = RecordRange(F_WRLCK, id);
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return BT_IO_ERROR;
  return fl.l_type == F_UNLCK ? BT_OK : BT_RECORD_IN_USE;
}

// The caller must have prepared `direct` and opened the write transaction, or the record could
// change between this check and the write. `read` is the record as the caller last saw it; null
// skips that comparison and leaves only the lock check.
int File::MayWrite(std::int64_t id, const std::uint8_t* read) {
  const int locked = LockedElsewhere(id);
  if (locked != BT_OK || read == nullptr) return locked;
  Running old(st_->direct);
  sqlite3_bind_int64(old.get(), 1, id);
  const int rc = sqlite3_step(old.get());
  if (rc == SQLITE_DONE) return BT_INVALID_POSITIONING;
  if (rc != SQLITE_ROW) return StatusOf(rc);
  if (static_cast<std::size_t>(sqlite3_column_bytes(old.get(), 0)) != spec_.record_length) return BT_IO_ERROR;
  return std::memcmp(sqlite3_column_blob(old.get(), 0), read, spec_.record_length) == 0 ? BT_OK : BT_CONFLICT;
}

// A position carries the key image as well as the id, which is what lets Get go on from it later.
// With key -1 there is no image: Step can continue from such a position, but Get cannot.
void File::PositionOn(std::int64_t id, int key, const std::uint8_t* rec, Position* at) const {
  Position p;
  p.id = id;
  p.key = static_cast<std::int16_t>(key);
  if (key >= 0) {
    const KeyDef& k = spec_.keys[static_cast<std::size_t>(key)];
    std::uint8_t value[kMaxKeyBytes];
    KeyOfRecord(k, rec, value);
    EncodeKey(k, value, p.image.data());
    p.image_length = static_cast<std::uint16_t>(k.length());
  }
  *at = p;
}

int File::Get(GetOp op, int key, const std::uint8_t* value, const Position& from, Position* at, std::uint8_t* rec) {
  if (key < 0 || static_cast<std::size_t>(key) >= spec_.keys.size()) return BT_INVALID_KEY_NUMBER;
  const KeyDef& k = spec_.keys[static_cast<std::size_t>(key)];
  const bool continues = op == GetOp::Next || op == GetOp::Prev;
  // An id of 0 is a position never set, and a negative key one that came without a key, as from
  // Step. A position on another key gets a status of its own, since its image means nothing in
  // this key's order.
  if (continues && from.id == 0) return BT_INVALID_POSITIONING;
  if (continues && from.key != key) return from.key < 0 ? BT_INVALID_POSITIONING : BT_DIFFERENT_KEY_NUMBER;

  sqlite3_stmt** slot = &st_->get[static_cast<std::size_t>(key)][static_cast<std::size_t>(op)];
  const int prepared = Prepared(db_, slot, [&] {
    return Replace(std::string("SELECT id, data, %1 FROM btr_record ") + GetSql(op, k.duplicates), "%1", Column(key));
  });
  if (prepared != BT_OK) return prepared;
  Running q(*slot);

  std::uint8_t image[kMaxKeyBytes];
  const std::size_t length = k.length();
  if (continues) {
    // SQLITE_STATIC binds the buffer without a copy, so it must stay unchanged until the step is
    // done. `*at` is written only after that, so `from` and `at` may be the same object.
    sqlite3_bind_blob(q.get(), 1, from.image.data(), from.image_length, SQLITE_STATIC);
    if (k.duplicates) sqlite3_bind_int64(q.get(), 2, from.id);
  } else if (op != GetOp::First && op != GetOp::Last) {
    EncodeKey(k, value, image);
    sqlite3_bind_blob(q.get(), 1, image, static_cast<int>(length), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(q.get());
  if (rc == SQLITE_DONE) return op == GetOp::Equal ? BT_KEY_NOT_FOUND : BT_END_OF_FILE;
  if (rc != SQLITE_ROW) return StatusOf(rc);
  // The sizes are checked before anything is copied, since `rec` and the image have room for just
  // these lengths.
  if (static_cast<std::size_t>(sqlite3_column_bytes(q.get(), 1)) != spec_.record_length ||
      static_cast<std::size_t>(sqlite3_column_bytes(q.get(), 2)) != length)
    return BT_IO_ERROR;
  const void* found = sqlite3_column_blob(q.get(), 2);
  // With keys 3 and 8 stored, a search for 5 lands on 8, and the differing image turns it into not
  // found. `rec` and `*at` are still untouched here.
  if (op == GetOp::Equal && std::memcmp(found, image, length) != 0) return BT_KEY_NOT_FOUND;

  std::memcpy(rec, sqlite3_column_blob(q.get(), 1), spec_.record_length);
  Position p;
  p.id = sqlite3_column_int64(q.get(), 0);
  p.key = static_cast<std::int16_t>(key);
  p.image_length = static_cast<std::uint16_t>(length);
  std::memcpy(p.image.data(), found, length);
  *at = p;
  return BT_OK;
}

int File::Step(StepOp op, const Position& from, Position* at, std::uint8_t* rec) {
  const bool continues = op == StepOp::Next || op == StepOp::Prev;
  if (continues && from.id == 0) return BT_INVALID_POSITIONING;
  sqlite3_stmt** slot = &st_->step[static_cast<std::size_t>(op)];
  const int prepared = Prepared(db_, slot, [&] { return std::string(StepSql(op)); });
  if (prepared != BT_OK) return prepared;
  Running q(*slot);
  if (continues) sqlite3_bind_int64(q.get(), 1, from.id);
  const int rc = sqlite3_step(q.get());
  if (rc == SQLITE_DONE) return BT_END_OF_FILE;
  if (rc != SQLITE_ROW) return StatusOf(rc);
  if (static_cast<std::size_t>(sqlite3_column_bytes(q.get(), 1)) != spec_.record_length) return BT_IO_ERROR;
  std::memcpy(rec, sqlite3_column_blob(q.get(), 1), spec_.record_length);
  // The position gets key -1, so Get with Next or Prev refuses it until a keyed call sets a new
  // one.
  PositionOn(sqlite3_column_int64(q.get(), 0), -1, rec, at);
  return BT_OK;
}

// Fetches by id and, when `key` is 0 or more, places the position on that key's order, so that Get
// can carry on from there with Next or Prev. Any negative key means none.
int File::Direct(std::int64_t id, int key, Position* at, std::uint8_t* rec) {
  if (key >= static_cast<int>(spec_.keys.size())) return BT_INVALID_KEY_NUMBER;
  const int prepared = Prepared(db_, &st_->direct, [] { return std::string(kDirectSql); });
  if (prepared != BT_OK) return prepared;
  Running q(st_->direct);
  sqlite3_bind_int64(q.get(), 1, id);
  const int rc = sqlite3_step(q.get());
  if (rc == SQLITE_DONE) return BT_INVALID_RECORD_ADDRESS;
  if (rc != SQLITE_ROW) return StatusOf(rc);
  if (static_cast<std::size_t>(sqlite3_column_bytes(q.get(), 0)) != spec_.record_length) return BT_IO_ERROR;
  std::memcpy(rec, sqlite3_column_blob(q.get(), 0), spec_.record_length);
  PositionOn(id, key < 0 ? -1 : key, rec, at);
  return BT_OK;
}

int File::Insert(const std::uint8_t* rec, int key, Position* at) {
  if (key >= static_cast<int>(spec_.keys.size())) return BT_INVALID_KEY_NUMBER;
  if (read_only_) return BT_ACCESS_DENIED;
  // For two keys the text is INSERT INTO btr_record(data, k0, k1) VALUES(?1, ?2, ?3). The id is
  // left out, so SQLite gives one above the highest in use, and duplicates keep the order they
  // were stored in.
  const int prepared = Prepared(db_, &st_->insert, [&] {
    std::string sql = "INSERT INTO btr_record(data";
    std::string values = "?1";
    for (std::size_t k = 0; k < spec_.keys.size(); ++k) {
      sql += ", " + Column(static_cast<int>(k));
      values += ", ?" + std::to_string(k + 2);
    }
    return sql + ") VALUES(" + values + ")";
  });
  if (prepared != BT_OK) return prepared;
  Images images(spec_, rec);
  Running q(st_->insert);
  sqlite3_bind_blob(q.get(), 1, rec, spec_.record_length, SQLITE_STATIC);
  for (std::size_t k = 0; k < spec_.keys.size(); ++k)
    sqlite3_bind_blob(q.get(), static_cast<int>(k + 2), images.at(k), static_cast<int>(spec_.keys[k].length()),
                      SQLITE_STATIC);
  const int rc = sqlite3_step(q.get());
  if (rc != SQLITE_DONE) return StatusOf(rc);
  // The last row id is kept per connection, so an insert through another connection cannot get in
  // between.
  PositionOn(sqlite3_last_insert_rowid(db_), key < 0 ? -1 : key, rec, at);
  return BT_OK;
}

int File::Update(const Position& from, const std::uint8_t* rec, Position* at, const std::uint8_t* read) {
  if (from.id == 0 || from.gone) return BT_INVALID_POSITIONING;
  if (read_only_) return BT_ACCESS_DENIED;
  // All three statements are prepared before the transaction starts, so a failure here leaves
  // nothing to roll back.
  int status = Prepared(db_, &st_->update, [&] {
    std::string sql = "UPDATE btr_record SET data = ?1";
    for (std::size_t k = 0; k < spec_.keys.size(); ++k)
      sql += ", " + Column(static_cast<int>(k)) + " = ?" + std::to_string(k + 2);
    return sql + " WHERE id = ?" + std::to_string(spec_.keys.size() + 2);
  });
  if (status == BT_OK)
    status = Prepared(db_, &st_->update_data, [] { return std::string("UPDATE btr_record SET data = ?1 WHERE id = ?2"); });
  if (status == BT_OK) status = Prepared(db_, &st_->direct, [] { return std::string(kDirectSql); });
  if (status != BT_OK) return status;

  // Reading the stored keys and the write are one transaction.
  WriteTransaction txn(db_);
  status = txn.Begin();
  if (status != BT_OK) return status;
  auto finish = [&](int result) { return txn.Finish(result); };

  Images images(spec_, rec);
  bool same_keys = true;
  {
    const int locked = LockedElsewhere(from.id);
    if (locked != BT_OK) return finish(locked);
    Running old(st_->direct);
    sqlite3_bind_int64(old.get(), 1, from.id);
    const int rc = sqlite3_step(old.get());
    if (rc == SQLITE_DONE) return finish(BT_INVALID_POSITIONING);
    if (rc != SQLITE_ROW) return finish(StatusOf(rc));
    if (static_cast<std::size_t>(sqlite3_column_bytes(old.get(), 0)) != spec_.record_length)
      return finish(BT_IO_ERROR);
    const auto* stored = static_cast<const std::uint8_t*>(sqlite3_column_blob(old.get(), 0));
    if (read != nullptr && std::memcmp(stored, read, spec_.record_length) != 0) return finish(BT_CONFLICT);
    // The images are built while `old` is still on its row, as `stored` points into SQLite's
    // memory and is valid only until the statement is stepped or reset.
    Images before(spec_, stored);
    for (std::size_t k = 0; k < spec_.keys.size(); ++k) {
      // Images are compared, not raw bytes, so new bytes behind the terminator of a kZstring
      // segment do not count as a key change. The loop goes on after a permitted change, because a
      // later key may still forbid its own.
      if (std::memcmp(before.at(k), images.at(k), spec_.keys[k].length()) == 0) continue;
      if (!spec_.keys[k].modifiable) return finish(BT_MODIFIABLE_KEY);
      same_keys = false;
    }
  }

  {
    // Keys that do not change leave their indexes alone.
    Running q(same_keys ? st_->update_data : st_->update);
    sqlite3_bind_blob(q.get(), 1, rec, spec_.record_length, SQLITE_STATIC);
    if (same_keys) {
      sqlite3_bind_int64(q.get(), 2, from.id);
    } else {
      for (std::size_t k = 0; k < spec_.keys.size(); ++k)
        sqlite3_bind_blob(q.get(), static_cast<int>(k + 2), images.at(k), static_cast<int>(spec_.keys[k].length()),
                          SQLITE_STATIC);
      sqlite3_bind_int64(q.get(), static_cast<int>(spec_.keys.size() + 2), from.id);
    }
    const int rc = sqlite3_step(q.get());
    if (rc != SQLITE_DONE) return finish(StatusOf(rc));
  }
  if (sqlite3_changes(db_) == 0) return finish(BT_INVALID_POSITIONING);
  const int done = finish(BT_OK);
  if (done != BT_OK) return done;
  // Reached only after the commit, so a failed update leaves `*at` alone. The position stays on
  // the same key but takes the new image, and Next goes on from the record's new place.
  PositionOn(from.id, from.key, rec, at);
  return BT_OK;
}

int File::Delete(const Position& from, Position* at, const std::uint8_t* read) {
  if (from.id == 0 || from.gone) return BT_INVALID_POSITIONING;
  if (read_only_) return BT_ACCESS_DENIED;
  int status = Prepared(db_, &st_->remove, [] { return std::string("DELETE FROM btr_record WHERE id = ?1"); });
  if (status == BT_OK) status = Prepared(db_, &st_->direct, [] { return std::string(kDirectSql); });
  if (status != BT_OK) return status;

  // The check of the stored record and the delete are one transaction.
  WriteTransaction txn(db_);
  status = txn.Begin();
  if (status != BT_OK) return status;
  status = MayWrite(from.id, read);
  if (status == BT_OK) {
    Running q(st_->remove);
    sqlite3_bind_int64(q.get(), 1, from.id);
    const int rc = sqlite3_step(q.get());
    if (rc != SQLITE_DONE) status = StatusOf(rc);
  }
  if (status == BT_OK && sqlite3_changes(db_) == 0) status = BT_INVALID_POSITIONING;
  status = txn.Finish(status);
  if (status != BT_OK) return status;
  // The id and image are kept, so Get and Step can still move on from where the record was, while
  // `gone` makes Update and Delete refuse the position.
  Position p = from;
  p.gone = true;
  *at = p;
  return BT_OK;
}

int File::Begin() {
  // IMMEDIATE takes the write lock now, so a busy file shows here and not at the first write.
  // While this transaction is open, WriteTransaction starts none of its own, and writes last only
  // once Commit succeeds.
  const int rc = Exec(db_, read_only_ ? "BEGIN" : "BEGIN IMMEDIATE");
  return rc == SQLITE_OK ? BT_OK : StatusOf(rc);
}

// Unlike WriteTransaction::Finish, a failed commit is not rolled back here; if the transaction is
// still open, the caller ends it with Rollback or tries again.
int File::Commit() {
  const int rc = Exec(db_, "COMMIT");
  return rc == SQLITE_OK ? BT_OK : StatusOf(rc);
}

int File::Rollback() {
  // With no transaction open SQLite reports a plain error, which StatusOf turns into BT_IO_ERROR.
  const int rc = Exec(db_, "ROLLBACK");
  return rc == SQLITE_OK ? BT_OK : StatusOf(rc);
}

}  // namespace btrieve
