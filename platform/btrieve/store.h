// The record store under both record-manager stand-ins (the Btrieve requester and TBLKEEP): a
// file of fixed-length records with keys defined at create time, ordered key access, physical
// order, and writes that are transactions. One SQLite database per file.
//
// File layout (SQLite tables; other tables may sit beside them and are ignored):
//
//   btr_file    one row: format INTEGER (kFormat), record_length INTEGER
//   btr_key     one row per key segment, PRIMARY KEY (key, segment):
//                 key INTEGER       key number, 0..
//                 segment INTEGER   segment of that key, 0..
//                 offset INTEGER    first byte of the segment in the record, 0-based
//                 length INTEGER    bytes
//                 type INTEGER      KeyType
//                 flags INTEGER     kFlagDuplicates | kFlagModifiable (same in every segment of
//                                   a key) | kFlagDescending
//   btr_record  id INTEGER PRIMARY KEY (1..0xFFFFFFFF, the record's position; physical order),
//               data BLOB NOT NULL (record_length bytes),
//               k0, k1, ... BLOB NOT NULL: each key's ordering image (EncodeKey), compared by
//               memcmp; index btr_record_k<n> on it, UNIQUE unless the key allows duplicates.
//               Duplicates of a key are ordered by id, that is in the order they were stored.
//
// The database is in WAL mode with synchronous=NORMAL: every write is one transaction, so a
// process killed at any point leaves each record either wholly old or wholly new; a power cut
// may lose the last writes but never mixes them. A busy file is waited for (kBusyTimeoutMs).
// An update that changes no key rewrites only the record, leaving the key indexes alone. Each
// connection serves one thread (no mutex) and caches up to 64 MiB of pages.
//
// Record locks: a write lock (F_OFD) on byte `id` of the side file "<file>-lck", made on the
// first lock. Each open File is one holder, so two opens contend whether they are in one
// process or two, and closing a File gives back its locks alone. An update or delete of a
// record that another open holds is refused (BT_RECORD_IN_USE), and one that is given the
// image the caller read is refused when the stored record is no longer that image
// (BT_CONFLICT): no write is ever made over a change the writer has not seen.
//
// Side files: SQLite's "-wal", "-shm" and "-journal" and the lock file take the file's mode.
//
// Statuses are the record manager's published codes, shared by both stand-ins.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace btrieve {

// Status codes.
constexpr int BT_OK = 0;
constexpr int BT_INVALID_OPERATION = 1;       // operation code or open mode not offered
constexpr int BT_IO_ERROR = 2;                // the database failed underneath
constexpr int BT_FILE_NOT_OPEN = 3;           // position block of no open file
constexpr int BT_KEY_NOT_FOUND = 4;           // get equal found no such key
constexpr int BT_DUPLICATE_KEY = 5;           // insert or update would duplicate a unique key
constexpr int BT_INVALID_KEY_NUMBER = 6;      // no such key in the file
constexpr int BT_DIFFERENT_KEY_NUMBER = 7;    // get next/previous on another key than the last get
constexpr int BT_INVALID_POSITIONING = 8;     // no current record
constexpr int BT_END_OF_FILE = 9;             // no record in that direction
constexpr int BT_MODIFIABLE_KEY = 10;         // update changes a key that may not change
constexpr int BT_INVALID_FILE_NAME = 11;      // empty or unterminated name
constexpr int BT_FILE_NOT_FOUND = 12;         // no such file
constexpr int BT_DISK_FULL = 18;              // no room, or no record position left
constexpr int BT_KEY_BUFFER_TOO_SHORT = 21;   // key length below the key's length
constexpr int BT_DATA_BUFFER_TOO_SHORT = 22;  // data length wrong for the record or the call
constexpr int BT_CREATE_IO_ERROR = 25;        // the file could not be created
constexpr int BT_NUMBER_OF_KEYS = 26;         // more than kMaxKeys keys or segments
constexpr int BT_INVALID_KEY_POSITION = 27;   // segment outside the record
constexpr int BT_INVALID_RECORD_LENGTH = 28;  // record length below 4
constexpr int BT_INVALID_KEY_LENGTH = 29;     // segment or key length not allowed for its type
constexpr int BT_NOT_A_RECORD_FILE = 30;      // the file is not one of ours
constexpr int BT_INVALID_RECORD_ADDRESS = 43; // get direct: no record at that position
constexpr int BT_INCONSISTENT_KEY_FLAGS = 45; // flags not offered, or differing within a key
constexpr int BT_ACCESS_DENIED = 46;          // write to a file opened read-only
constexpr int BT_FILE_EXISTS = 59;            // create without replace of an existing file
constexpr int BT_CONFLICT = 80;               // the record changed since this open read it
constexpr int BT_RECORD_IN_USE = 84;          // another open holds the record's lock
constexpr int BT_FILE_IN_USE = 85;            // another process kept the file busy too long
constexpr int BT_INCOMPATIBLE_LOCK = 93;      // a single-record lock asked beside multiple ones, or
                                              // the reverse

constexpr int kFormat = 1;
constexpr std::size_t kMaxKeys = 24;      // keys, and segments over all keys
constexpr std::size_t kMaxKeyBytes = 224; // one key's length, so a position fits a 256-byte block
constexpr std::size_t kMinRecordLength = 4;  // room for a record position (get direct)
constexpr int kBusyTimeoutMs = 5000;         // also the longest wait for a record lock
constexpr unsigned kPrivateMode = 0600;      // a file that holds secrets, and its side files

enum KeyType : std::uint8_t {
  kString = 0,    // bytes compared as they stand
  kInteger = 1,   // signed little-endian, 1, 2, 4 or 8 bytes
  kZstring = 11,  // text up to its NUL; the bytes after it do not count
  kUnsigned = 14, // unsigned little-endian, any length
};

constexpr std::uint16_t kFlagDuplicates = 0x0001;
constexpr std::uint16_t kFlagModifiable = 0x0002;
constexpr std::uint16_t kFlagDescending = 0x0040;

struct Segment {
  std::uint16_t offset = 0;  // 0-based
  std::uint16_t length = 0;
  std::uint8_t type = kString;
  bool descending = false;
};

struct KeyDef {
  std::vector<Segment> segments;
  bool duplicates = false;
  bool modifiable = false;
  std::size_t length() const;  // bytes of the key value: the segments one after the other
};

struct FileSpec {
  std::uint16_t record_length = 0;
  std::vector<KeyDef> keys;
};

// BT_OK when a file of that layout can be stored, else the status of its first fault.
[[nodiscard]] int ValidateSpec(const FileSpec& spec);

// The key value of a record: its segments' bytes one after the other (what a key buffer holds).
void KeyOfRecord(const KeyDef& key, const std::uint8_t* rec, std::uint8_t* value);
// The ordering image of a key value (key.length() bytes): memcmp order is key order. A zstring
// segment is read only up to its NUL.
void EncodeKey(const KeyDef& key, const std::uint8_t* value, std::uint8_t* image);

// Puts a complete file (a host path, made beside it) in place of the file at `path`, dropping
// what the old file's side files held; false (and `temp` removed) when the rename failed.
[[nodiscard]] bool ReplaceFile(const std::string& temp, const std::string& path);
// Removes a file and every side file it may have left.
void RemoveFile(const std::string& path);

// Test seam: called before each write the store makes on disk (SQLite's writes, truncations
// and removals, and the creations, renames and removals of whole files), so a test can end the
// process at any of them. Null removes it.
using WritePointFn = void (*)();
void SetWritePoint(WritePointFn fn);

// Where a cursor stands. Plain data: it can be copied into a caller's block and back.
struct Position {
  std::int64_t id = 0;      // current record, 0 = none
  std::int16_t key = -1;    // key path of the last keyed read, -1 = none
  bool gone = false;        // the record `id` was deleted; next and previous go on from its place
  std::uint16_t image_length = 0;
  std::array<std::uint8_t, kMaxKeyBytes> image{};  // ordering image of the record on path `key`
};

enum class GetOp { Equal, Next, Prev, Greater, GreaterOrEqual, Less, LessOrEqual, First, Last };
enum class StepOp { First, Last, Next, Prev };

class File {
 public:
  // Creates the file at a host path; `replace` false: an existing file gives BT_FILE_EXISTS.
  // The file appears whole or not at all, with `mode` (less the umask).
  [[nodiscard]] static int Create(const std::string& path, const FileSpec& spec, bool replace,
                                  unsigned mode = 0666);
  // ReadOnly still shares the file with writers (SQLite keeps its -shm beside it); Immutable is
  // for a read-only medium, where nothing beside the file can be made and nobody writes it.
  enum class Access { ReadWrite, ReadOnly, Immutable };
  // Makes `dest` a whole copy of the store file `source` as its last transaction left it (its
  // log included), through the temporary file `temp` (empty: `dest` + ".~"), which is checked
  // before it is renamed over `dest`; `dest`'s old side files go with it. `source` is opened
  // with `access` (as Open does: ReadWrite lets its close put its side files away). The copy
  // keeps the source's modification time. BT_OK; the source's fault (BT_FILE_NOT_FOUND,
  // BT_NOT_A_RECORD_FILE, BT_FILE_IN_USE, BT_IO_ERROR); or BT_CREATE_IO_ERROR when the copy
  // could not be made, `dest` untouched.
  [[nodiscard]] static int Copy(const std::string& source, Access access, const std::string& dest,
                                const std::string& temp = {});
  [[nodiscard]] static int Open(const std::string& path, Access access, std::unique_ptr<File>* out);
  [[nodiscard]] static int Open(const std::string& path, bool read_only, std::unique_ptr<File>* out) {
    return Open(path, read_only ? Access::ReadOnly : Access::ReadWrite, out);
  }
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  const FileSpec& spec() const { return spec_; }
  std::uint16_t record_length() const { return spec_.record_length; }

  // Reads fill `rec` (record_length bytes) and `*at`; a failed call changes neither.
  // Next/Prev need `from` on the same key path; the others ignore `from` and `value`
  // (Equal, Greater... take the key value to search for).
  [[nodiscard]] int Get(GetOp op, int key, const std::uint8_t* value, const Position& from, Position* at,
                        std::uint8_t* rec);
  // Physical order; the position it leaves is on no key path.
  [[nodiscard]] int Step(StepOp op, const Position& from, Position* at, std::uint8_t* rec);
  // The record at `id`; `key` >= 0 puts the position on that key path.
  [[nodiscard]] int Direct(std::int64_t id, int key, Position* at, std::uint8_t* rec);

  // Writes. Insert positions on the new record (on path `key` when `key` >= 0); Update and
  // Delete act on the record `from` stands on. A record locked by another open gives
  // BT_RECORD_IN_USE; with `read` (the record as the caller read it), a stored record that is
  // no longer so gives BT_CONFLICT.
  [[nodiscard]] int Insert(const std::uint8_t* rec, int key, Position* at);
  [[nodiscard]] int Update(const Position& from, const std::uint8_t* rec, Position* at,
                           const std::uint8_t* read = nullptr);
  [[nodiscard]] int Delete(const Position& from, Position* at, const std::uint8_t* read = nullptr);

  // Several writes as one transaction. Begin takes the write lock at once, so what is read
  // after it stays so until Commit; on a read-only open it only holds one view of the file.
  [[nodiscard]] int Begin();
  [[nodiscard]] int Commit();
  [[nodiscard]] int Rollback();

  // Record locks of this open. `wait`: up to kBusyTimeoutMs for another open to give the lock
  // up; BT_RECORD_IN_USE when it did not. On a read-only medium nobody writes: always BT_OK.
  [[nodiscard]] int LockRecord(std::int64_t id, bool wait);
  void UnlockRecord(std::int64_t id);

  struct Statements;

 private:
  File(sqlite3* db, FileSpec spec, Access access, std::string path);
  void PositionOn(std::int64_t id, int key, const std::uint8_t* rec, Position* at) const;
  // The lock file's descriptor, opened (and with `make`, created) on first use; -1 when there
  // is none.
  int LockFile(bool make);
  // BT_RECORD_IN_USE when another open holds the lock of `id`.
  int LockedElsewhere(std::int64_t id);
  // Within a write transaction: the stored record `id` may be replaced by this open.
  int MayWrite(std::int64_t id, const std::uint8_t* read);

  sqlite3* db_;
  FileSpec spec_;
  bool read_only_;
  bool immutable_;
  std::string path_;
  int lock_fd_ = -1;
  std::unique_ptr<Statements> st_;
};

}  // namespace btrieve
