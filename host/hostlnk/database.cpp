// The library file: path, schema, connection and statements.
#include "host/hostlnk/database.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <utility>
#include <vector>

namespace hostlnk {
namespace {

// Keeps one SQLite connection per process and lends it out for the span of each call. A Database
// finds the path, checks that the kept connection still belongs to this process and to the same
// file, and otherwise drops it and opens the library, creating file and tables when there are
// none. A Statement takes its prepared form from that connection by the address of the SQL text
// and gives it back reset, not finalized. A failed open or bind marks the object as failed instead
// of throwing. The reason for a failed open or step stays in one shared string until the next
// Database clears it.
constexpr int kSchemaVersion = 1;
constexpr int kBusyMilliseconds = 2000;  // another process may be writing the same library

// Names compare ignoring the case of A..Z (NOCASE), as the users type them.
constexpr const char* kSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS parts ("
    " method INTEGER NOT NULL, class INTEGER NOT NULL, family INTEGER NOT NULL,"
    " generic_name TEXT NOT NULL COLLATE NOCASE,"
    " block BLOB NOT NULL CHECK (length(block) = 64),"
    " PRIMARY KEY (method, class, family, generic_name)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS parts_by_family ON parts (class, family, generic_name);"
    "CREATE TABLE IF NOT EXISTS defaults ("
    " method INTEGER NOT NULL, class INTEGER NOT NULL, family INTEGER NOT NULL,"
    " type INTEGER NOT NULL, subtype INTEGER NOT NULL,"
    " block BLOB NOT NULL CHECK (length(block) = 64),"
    " PRIMARY KEY (method, class, family, type, subtype)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS xref ("
    " key_kind INTEGER NOT NULL CHECK (key_kind BETWEEN 2 AND 4),"
    " xref_key TEXT NOT NULL COLLATE NOCASE,"
    " generic_name TEXT NOT NULL COLLATE NOCASE,"
    " PRIMARY KEY (key_kind, xref_key)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS substrate ("
    " id INTEGER PRIMARY KEY CHECK (id = 1), value REAL NOT NULL);"
    "PRAGMA user_version = 1;"  // kSchemaVersion
    "COMMIT;";

std::string g_lastError;

void Fail(const std::string& path, const std::string& why) { g_lastError = path + ": " + why; }

// SQLite's message, with the operating system's error text where SQLite has one.
std::string SqliteError(sqlite3* db) {
  // A null handle means that sqlite3_open_v2 could not even allocate the connection, so there is
  // no object to ask for a message.
  std::string why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
  const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (system != 0) why += std::string(" (") + std::strerror(system) + ")";
  return why;
}

// Creates each missing directory of an absolute path, private to the user.
int MakeDirectories(const std::string& dir) {
  // The search starts at 1 to skip the root slash. For "/home/u/x" the parts are "/home",
  // "/home/u" and, once find returns npos, the whole path.
  for (std::size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
    const std::string part = dir.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return 1;
    if (at == std::string::npos) break;
  }
  // EEXIST is also what mkdir reports when a plain file has the name, so the last part is checked
  // to be a directory.
  struct stat st {};
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : 1;
}

// -1 when the file is no database.
int UserVersion(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    version = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  return version;
}

// 0 = the file holds our tables (created now when it was empty and writable); else *why.
int EnsureSchema(sqlite3* db, bool readOnly, std::string* why) {
  const int version = UserVersion(db);
  if (version == kSchemaVersion) return 0;
  if (version < 0) {
    *why = SqliteError(db);
    return 1;
  }
  // SQLite gives a new file version 0, so only 0 goes on to the creation of the tables.
  if (version != 0) {
    *why = "a library of a newer layout (" + std::to_string(version) + ")";
    return 1;
  }
  if (readOnly) {
    *why = "an empty library that cannot be written";
    return 1;
  }
  // The journal mode cannot be changed to WAL inside a transaction, so it comes before the
  // schema's BEGIN. Two processes may both see version 0; BEGIN IMMEDIATE makes the second wait,
  // and IF NOT EXISTS then lets it pass over the finished tables.
  if (sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK)
    return 0;
  *why = SqliteError(db);
  // sqlite3_exec stops at the first error and may leave the schema's transaction open. The message
  // is taken before this call, which would replace it.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return 1;
}

// The connection of this process, kept while the file at the path stays the same one. HOSTLNK
// stays loaded once loaded, so this spares every call the opening of the file.
struct Connection {
  sqlite3* db = nullptr;
  std::string path;
  dev_t dev = 0;
  ino_t ino = 0;
  pid_t owner = 0;  // a forked child must not close, and so checkpoint, its parent's connection
  bool readOnly = false;
  std::vector<std::pair<const char*, sqlite3_stmt*>> statements;  // by the text's address

  void Forget() {
    if (db != nullptr && owner == getpid()) {
      // Statements go first: sqlite3_close refuses with SQLITE_BUSY while one of them is still
      // there.
      for (const auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
      sqlite3_close(db);
    }
    // In a forked child the pointers are only dropped; the parent still uses the connection behind
    // them.
    statements.clear();
    db = nullptr;
  }

  // Looks the text up by pointer, not by content, so a text built at run time could match a stale
  // address. A failed preparation is not remembered and is tried again on the next call.
  sqlite3_stmt* Prepared(const char* sql) {
    for (const auto& [text, stmt] : statements)
      if (text == sql) return stmt;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return nullptr;
    }
    statements.emplace_back(sql, stmt);
    return stmt;
  }
  ~Connection() { Forget(); }
};

Connection g_connection;

}  // namespace

// HOSTLNK_DB is taken as it stands and no directory is made for it; an empty value counts as
// unset. A relative XDG_DATA_HOME is passed over. With only HOME=/home/u the result is
// /home/u/.local/share/valtrix/hostlnk.db.
int LibraryPath(std::string* path) {
  const char* setting = std::getenv("HOSTLNK_DB");
  if (setting != nullptr && setting[0] != '\0') {
    *path = setting;
    return 0;
  }
  std::string base;
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      g_lastError = "no library: HOSTLNK_DB is not set and HOME names no directory";
      return 1;
    }
    base = std::string(home) + "/.local/share";
  }
  const std::string dir = base + "/valtrix";
  if (MakeDirectories(dir) != 0) {
    Fail(dir, std::string("the directory cannot be made (") + std::strerror(errno) + ")");
    return 1;
  }
  *path = dir + "/hostlnk.db";
  return 0;
}

const std::string& LastError() { return g_lastError; }

Database::Database(Access access) {
  g_lastError.clear();
  std::string path;
  if (LibraryPath(&path) != 0) return;
  Connection& c = g_connection;
  struct stat st {};
  const bool exists = stat(path.c_str(), &st) == 0;
  if (c.db != nullptr) {
    // Device and inode tell a file that was deleted or replaced under the same path from the one
    // that is open. Without them the calls would go on using the old, unlinked file.
    const bool same = c.owner == getpid() && c.path == path && exists && st.st_dev == c.dev && st.st_ino == c.ino;
    // A read-only connection is not reused for writing: the file is opened anew, as its
    // permissions may have changed since.
    if (same && !(access == Access::kWrite && c.readOnly)) {
      // The open descriptor would go on writing after the file lost its write permission, so the
      // permission is asked for again on each write access.
      if (access == Access::kWrite && ::access(path.c_str(), W_OK) != 0) {
        Fail(path, std::string("the library cannot be written (") + std::strerror(errno) + ")");
        return;
      }
      db_ = c.db;
      return;
    }
    c.Forget();
  }
  sqlite3* db = nullptr;
  // An existing file that cannot be written opens read-only.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Fail(path, SqliteError(db));
    // SQLite usually returns a handle even when the open fails, and it has to be closed; closing
    // null does nothing.
    sqlite3_close(db);
    return;
  }
  sqlite3_busy_timeout(db, kBusyMilliseconds);
  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  std::string why;
  // The stat is repeated because the file may have been created only now, and its device and inode
  // are what later calls compare. An empty why below means that the stat failed, not the schema.
  if (EnsureSchema(db, readOnly, &why) != 0 || stat(path.c_str(), &st) != 0) {
    Fail(path, why.empty() ? std::string(std::strerror(errno)) : why);
    sqlite3_close(db);
    return;
  }
  c.db = db;
  c.path = path;
  c.dev = st.st_dev;
  c.ino = st.st_ino;
  c.owner = getpid();
  c.readOnly = readOnly;
  // The connection stays stored for later reads, but this object remains !ok().
  if (access == Access::kWrite && readOnly) {
    const bool denied = ::access(path.c_str(), W_OK) != 0;
    Fail(path, "the library cannot be written" + (denied ? std::string(" (") + std::strerror(errno) + ")" : ""));
    return;
  }
  db_ = db;
}

Statement::Statement(const Database& db, const char* sql) {
  // A Database made later may have replaced the connection, and a statement must not mix the two.
  // A Database that is not ok gives a failed statement, so callers can go straight to Step or Run.
  if (db.ok() && db.handle() == g_connection.db) stmt_ = g_connection.Prepared(sql);
  failed_ = stmt_ == nullptr;
}

Statement::~Statement() {
  if (stmt_ == nullptr) return;
  // The reset ends the statement's read or write on the file, and clearing the bindings keeps this
  // call's values out of the next use of the same statement.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void Statement::Bind(int index, int value) {
  if (!failed_ && sqlite3_bind_int(stmt_, index, value) != SQLITE_OK) failed_ = true;
}

void Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may change or go away
  // before Step.
  if (!failed_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
                      SQLITE_OK)
    failed_ = true;
}

void Statement::Bind(int index, std::span<const std::uint8_t> blob) {
  if (!failed_ && sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT) !=
                      SQLITE_OK)
    failed_ = true;
}

void Statement::Bind(int index, double value) {
  if (!failed_ && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) failed_ = true;
}

int Statement::Step() {
  // A statement with a parameter missing is never run; this path leaves the last error as it is.
  if (failed_) return SQLITE_ERROR;
  const int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE && g_connection.db != nullptr)
    Fail(g_connection.path, SqliteError(g_connection.db));
  return rc;
}

bool Statement::Run() {
  int rc = Step();
  while (rc == SQLITE_ROW) rc = Step();
  return rc == SQLITE_DONE;
}

int Statement::Int(int column) const { return sqlite3_column_int(stmt_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

// The view points into SQLite's memory and ends with the next Step or the Statement's end, so
// callers copy what they keep. The text is fetched before its length, as the fetch may convert the
// value.
std::string_view Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::span<const std::uint8_t> Statement::Blob(int column) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
  // SQLite returns null for an empty blob as well as for NULL; both become an empty span.
  if (data == nullptr) return {};
  return {data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

}  // namespace hostlnk
