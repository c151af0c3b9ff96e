// The record store on SQLite.
#include "platform/btrieve/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace btrieve {
namespace {

constexpr int kGetOps = 9;
constexpr int kStepOps = 4;
constexpr const char* kDirectSql = "SELECT data FROM btr_record WHERE id = ?1";

bool Exists(const std::string& path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0;
}

bool IsFile(const std::string& path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// "file:" URI of a host path with the immutable parameter; the characters a URI gives meaning
// to are escaped.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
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
  explicit Running(sqlite3_stmt* s) : s_(s) {}
  ~Running() { sqlite3_reset(s_); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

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

void EncodeSegment(const Segment& s, const std::uint8_t* in, std::uint8_t* out) {
  const std::size_t n = s.length;
  switch (s.type) {
    case kZstring: {
      std::size_t i = 0;
      for (; i < n && in[i] != 0; ++i) out[i] = in[i];
      for (; i < n; ++i) out[i] = 0;
      break;
    }
    case kInteger:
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
  if (s.descending)
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(~out[i]);
}

// A unique key orders by itself; duplicates go on in the order they were stored.
const char* GetSql(GetOp op, bool duplicates) {
  switch (op) {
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
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The ordering images of every key of a record.
struct Images {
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
    const bool new_key = key == static_cast<sqlite3_int64>(spec->keys.size()) && segment == 0;
    const bool next_segment = !spec->keys.empty() && key + 1 == static_cast<sqlite3_int64>(spec->keys.size()) &&
                              segment == static_cast<sqlite3_int64>(spec->keys.back().segments.size());
    if ((!new_key && !next_segment) || offset < 0 || offset > 0xFFFF || length < 0 || length > 0xFFFF || type < 0 ||
        type > 0xFF || spec->keys.size() > kMaxKeys) {
      ok = false;
      break;
    }
    if (new_key) {
      spec->keys.emplace_back();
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
  if (!ok || rc != SQLITE_DONE || ValidateSpec(*spec) != BT_OK) return BT_NOT_A_RECORD_FILE;
  return BT_OK;
}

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
    sql += std::string("CREATE ") + (spec.keys[k].duplicates ? "" : "UNIQUE ") + "INDEX btr_record_" + col +
           " ON btr_record(" + col + ");";
  }
  sql += "INSERT INTO btr_file VALUES(" + std::to_string(kFormat) + ", " + std::to_string(spec.record_length) + ");";
  for (std::size_t k = 0; k < spec.keys.size(); ++k) {
    const KeyDef& key = spec.keys[k];
    for (std::size_t g = 0; g < key.segments.size(); ++g) {
      const Segment& s = key.segments[g];
      const unsigned flags = (key.duplicates ? kFlagDuplicates : 0u) | (key.modifiable ? kFlagModifiable : 0u) |
                             (s.descending ? kFlagDescending : 0u);
      char row[128];
      std::snprintf(row, sizeof row, "INSERT INTO btr_key VALUES(%zu, %zu, %u, %u, %u, %u);", k, g, s.offset,
                    s.length, s.type, flags);
      sql += row;
    }
  }
  sql += "COMMIT; PRAGMA journal_mode=WAL;";
  return Exec(db, sql.c_str());
}

}  // namespace

bool ReplaceFile(const std::string& temp, const std::string& path) {
  // A log left by a killed writer of the old file must never be applied to the new one.
  ::unlink((path + "-wal").c_str());
  ::unlink((path + "-shm").c_str());
  if (::rename(temp.c_str(), path.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

std::size_t KeyDef::length() const {
  std::size_t n = 0;
  for (const Segment& s : segments) n += s.length;
  return n;
}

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
      if (std::size_t{s.offset} + s.length > spec.record_length) return BT_INVALID_KEY_POSITION;
      if (s.type == kInteger && s.length != 1 && s.length != 2 && s.length != 4 && s.length != 8)
        return BT_INVALID_KEY_LENGTH;
    }
  }
  return BT_OK;
}

void KeyOfRecord(const KeyDef& key, const std::uint8_t* rec, std::uint8_t* value) {
  for (const Segment& s : key.segments) {
    std::memmove(value, rec + s.offset, s.length);  // a key buffer may lie inside the record
    value += s.length;
  }
}

void EncodeKey(const KeyDef& key, const std::uint8_t* value, std::uint8_t* image) {
  for (const Segment& s : key.segments) {
    EncodeSegment(s, value, image);
    value += s.length;
    image += s.length;
  }
}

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
  if (*slot != nullptr) return BT_OK;
  const std::string text = sql();
  const int rc = sqlite3_prepare_v3(db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
  if (rc == SQLITE_OK) return BT_OK;
  sqlite3_finalize(*slot);
  *slot = nullptr;
  return StatusOf(rc);
}

}  // namespace

File::File(sqlite3* db, FileSpec spec, bool read_only)
    : db_(db), spec_(std::move(spec)), read_only_(read_only), st_(std::make_unique<Statements>(spec_.keys.size())) {
  for (auto& per_key : st_->get) per_key.fill(nullptr);
}

File::~File() {
  st_.reset();
  sqlite3_close(db_);
}

int File::Create(const std::string& path, const FileSpec& spec, bool replace) {
  const int valid = ValidateSpec(spec);
  if (valid != BT_OK) return valid;
  if (!replace && Exists(path)) return BT_FILE_EXISTS;

  // Built beside the file and renamed over it, so a crash never leaves half a file.
  const std::string temp = path + ".~" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0666);
  if (fd < 0) return BT_CREATE_IO_ERROR;
  ::close(fd);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) rc = WriteSpec(db, spec);
  const int closed = sqlite3_close(db);
  if (rc != SQLITE_OK || closed != SQLITE_OK) {
    ::unlink(temp.c_str());
    return BT_CREATE_IO_ERROR;
  }
  return ReplaceFile(temp, path) ? BT_OK : BT_CREATE_IO_ERROR;
}

int File::Open(const std::string& path, Access access, std::unique_ptr<File>* out) {
  if (!IsFile(path)) return BT_FILE_NOT_FOUND;
  if (access == Access::ReadWrite && ::access(path.c_str(), W_OK) != 0) access = Access::ReadOnly;
  const bool read_only = access != Access::ReadWrite;
  sqlite3* db = nullptr;
  // Each connection serves one thread: no mutex on it.
  const int flags = (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  const std::string name = access == Access::Immutable ? ImmutableUri(path) : path;
  if (sqlite3_open_v2(name.c_str(), &db, flags | (access == Access::Immutable ? SQLITE_OPEN_URI : 0), nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return BT_IO_ERROR;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  FileSpec spec;
  int status = ReadSpec(db, &spec);
  if (status == BT_OK && !read_only && Exec(db, "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-65536") != SQLITE_OK) status = BT_IO_ERROR;
  if (status != BT_OK) {
    sqlite3_close(db);
    return status;
  }
  out->reset(new File(db, std::move(spec), read_only));
  return BT_OK;
}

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
    sqlite3_bind_blob(q.get(), 1, from.image.data(), from.image_length, SQLITE_STATIC);
    if (k.duplicates) sqlite3_bind_int64(q.get(), 2, from.id);
  } else if (op != GetOp::First && op != GetOp::Last) {
    EncodeKey(k, value, image);
    sqlite3_bind_blob(q.get(), 1, image, static_cast<int>(length), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(q.get());
  if (rc == SQLITE_DONE) return op == GetOp::Equal ? BT_KEY_NOT_FOUND : BT_END_OF_FILE;
  if (rc != SQLITE_ROW) return StatusOf(rc);
  if (static_cast<std::size_t>(sqlite3_column_bytes(q.get(), 1)) != spec_.record_length ||
      static_cast<std::size_t>(sqlite3_column_bytes(q.get(), 2)) != length)
    return BT_IO_ERROR;
  const void* found = sqlite3_column_blob(q.get(), 2);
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
  PositionOn(sqlite3_column_int64(q.get(), 0), -1, rec, at);
  return BT_OK;
}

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
  PositionOn(sqlite3_last_insert_rowid(db_), key < 0 ? -1 : key, rec, at);
  return BT_OK;
}

int File::Update(const Position& from, const std::uint8_t* rec, Position* at) {
  if (from.id == 0 || from.gone) return BT_INVALID_POSITIONING;
  if (read_only_) return BT_ACCESS_DENIED;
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
  const bool own = sqlite3_get_autocommit(db_) != 0;
  if (own) {
    const int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return StatusOf(rc);
  }
  auto finish = [&](int result) {
    if (own) {
      const int rc = Exec(db_, result == BT_OK ? "COMMIT" : "ROLLBACK");
      if (result == BT_OK && rc != SQLITE_OK) {
        Exec(db_, "ROLLBACK");
        return StatusOf(rc);
      }
    }
    return result;
  };

  Images images(spec_, rec);
  bool same_keys = true;
  {
    Running old(st_->direct);
    sqlite3_bind_int64(old.get(), 1, from.id);
    const int rc = sqlite3_step(old.get());
    if (rc == SQLITE_DONE) return finish(BT_INVALID_POSITIONING);
    if (rc != SQLITE_ROW) return finish(StatusOf(rc));
    if (static_cast<std::size_t>(sqlite3_column_bytes(old.get(), 0)) != spec_.record_length)
      return finish(BT_IO_ERROR);
    Images before(spec_, static_cast<const std::uint8_t*>(sqlite3_column_blob(old.get(), 0)));
    for (std::size_t k = 0; k < spec_.keys.size(); ++k) {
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
  PositionOn(from.id, from.key, rec, at);
  return BT_OK;
}

int File::Delete(const Position& from, Position* at) {
  if (from.id == 0 || from.gone) return BT_INVALID_POSITIONING;
  if (read_only_) return BT_ACCESS_DENIED;
  const int prepared = Prepared(db_, &st_->remove, [] { return std::string("DELETE FROM btr_record WHERE id = ?1"); });
  if (prepared != BT_OK) return prepared;
  {
    Running q(st_->remove);
    sqlite3_bind_int64(q.get(), 1, from.id);
    const int rc = sqlite3_step(q.get());
    if (rc != SQLITE_DONE) return StatusOf(rc);
  }
  if (sqlite3_changes(db_) == 0) return BT_INVALID_POSITIONING;
  Position p = from;
  p.gone = true;
  *at = p;
  return BT_OK;
}

int File::Begin() {
  if (read_only_) return BT_ACCESS_DENIED;
  const int rc = Exec(db_, "BEGIN IMMEDIATE");
  return rc == SQLITE_OK ? BT_OK : StatusOf(rc);
}

int File::Commit() {
  const int rc = Exec(db_, "COMMIT");
  return rc == SQLITE_OK ? BT_OK : StatusOf(rc);
}

int File::Rollback() {
  const int rc = Exec(db_, "ROLLBACK");
  return rc == SQLITE_OK ? BT_OK : StatusOf(rc);
}

}  // namespace btrieve
