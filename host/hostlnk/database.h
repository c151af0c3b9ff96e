// The library file of HOSTLNK: where it lives, its connection (opened with the schema on first
// use), and prepared statements with bound parameters only.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hostlnk {

// The file HOSTLNK_DB names, else the default under the user's data directory (created).
// 0 = *path set; 1 = no path (no HOME to put the default under, or its directory cannot be made).
[[nodiscard]] int LibraryPath(std::string* path);

enum class Access { kRead, kWrite };

// Why the last call could not open the library or store into it, in the system's own words
// (SQLite's message and the operating system's error text); empty when nothing failed. Each
// Database emptied it when it was made.
const std::string& LastError();

// The library for the span of one call.
class Database {
 public:
  // !ok() when the file cannot be opened, is no library of ours, or, for kWrite, is read-only.
  explicit Database(Access access);

  bool ok() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// A statement of the connection, prepared once per text: sql must be a string literal.
class Statement {
 public:
  Statement(const Database& db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1; a failed bind makes Step fail.
  void Bind(int index, int value);
  void Bind(int index, std::string_view text);
  void Bind(int index, std::span<const std::uint8_t> blob);
  void Bind(int index, double value);
  // Binds the values to parameters 1, 2, ... in order.
  template <typename... Values>
  void BindAll(const Values&... values) {
    int index = 0;
    (Bind(++index, values), ...);
  }

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Steps to the end: true when the statement ran through.
  bool Run();

  int Int(int column) const;
  double Real(int column) const;
  std::string_view Text(int column) const;
  std::span<const std::uint8_t> Blob(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

}  // namespace hostlnk
