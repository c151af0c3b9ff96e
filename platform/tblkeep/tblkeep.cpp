// The table library on the record store.
#include "platform/tblkeep/tblkeep.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dosfs.h"
#include "platform/tblkeep/dictionary.h"

namespace tblkeep {
namespace {

using btrieve::File;
using btrieve::GetOp;
using btrieve::KeyDef;
using btrieve::Position;

// Counts the NUL, so the longest path accepted has 259 characters.
constexpr std::size_t kMaxPath = 260;
// A handle is the slot index plus one in a signed 16-bit value, so the last slot, 32766, gives
// handle 32767.
constexpr std::size_t kMaxTables = 0x7FFF;

// The state of one open table. It owns its file but not its definition, which lives in the
// dictionary.
struct Table {
  std::unique_ptr<File> file;
  const TableDef* def = nullptr;
  std::int16_t mode = TK_MODE_KEYED;
  int key = 0;  // current key, table numbering
  std::int16_t filter_mode = 0;
  std::int16_t compare_key = 0;
  std::int16_t filter_flag = 1;
  // A whole record image, sized when the table is opened, so the key's segment offsets can index
  // it directly.
  std::vector<std::uint8_t> filter;
  std::int16_t sort = TK_SORT_ASCENDING;
  // Kept when in_set is cleared: an update or delete can still act on this record although the
  // next move starts over.
  Position found;          // the record found last
  bool in_set = false;     // SP_MOVENEXT goes on from `found`
  bool in_group = false;   // DB_BEGINTRANS is open

  std::uint16_t length() const { return def->spec.record_length; }
  // Indexes without a check, relying on DB_SETKEYFILTER to refuse keys out of range. For table 7,
  // key 0 gives store key 1.
  int store_key() const { return def->store_key[static_cast<std::size_t>(key)]; }
  const KeyDef& key_def() const { return def->spec.keys[static_cast<std::size_t>(store_key())]; }
};

// Slot i belongs to handle i + 1. Closing empties a slot without removing it, so the other handles
// keep their meaning.
std::vector<std::unique_ptr<Table>>& Tables() {
  static std::vector<std::unique_ptr<Table>> tables;
  return tables;
}

// Zero, negative numbers, handles past the end and closed slots all give null, which the entry
// points report as TK_BAD_HANDLE.
Table* TableOf(std::int16_t handle) {
  auto& tables = Tables();
  if (handle <= 0 || static_cast<std::size_t>(handle) > tables.size()) return nullptr;
  return tables[static_cast<std::size_t>(handle) - 1].get();
}

// Store results without a case of their own become TK_IO_ERROR.
std::int16_t StatusOf(int bt) {
  switch (bt) {
    case btrieve::BT_OK: return TK_OK;
    case btrieve::BT_KEY_NOT_FOUND: return TK_NOT_FOUND;
    case btrieve::BT_END_OF_FILE: return TK_END_OF_SET;
    case btrieve::BT_DUPLICATE_KEY: return TK_DUPLICATE;
    case btrieve::BT_INVALID_POSITIONING: return TK_NO_CURRENT;
    case btrieve::BT_ACCESS_DENIED: return TK_READ_ONLY;
    case btrieve::BT_FILE_IN_USE:
    case btrieve::BT_RECORD_IN_USE: return TK_BUSY;
    default: return TK_IO_ERROR;
  }
}

// Keys and segments are compared in order, because key numbers are positions: the same keys in
// another order make a different layout.
bool SameSpec(const btrieve::FileSpec& a, const btrieve::FileSpec& b) {
  if (a.record_length != b.record_length || a.keys.size() != b.keys.size()) return false;
  for (std::size_t k = 0; k < a.keys.size(); ++k) {
    const KeyDef& x = a.keys[k];
    const KeyDef& y = b.keys[k];
    if (x.duplicates != y.duplicates || x.modifiable != y.modifiable || x.segments.size() != y.segments.size())
      return false;
    for (std::size_t s = 0; s < x.segments.size(); ++s) {
      const btrieve::Segment& p = x.segments[s];
      const btrieve::Segment& q = y.segments[s];
      if (p.offset != q.offset || p.length != q.length || p.type != q.type || p.descending != q.descending)
        return false;
    }
  }
  return true;
}

bool AllZero(const std::uint8_t* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

// Names are compared up to their NUL, so differing bytes after it do not matter. A name that fills
// the segment has no NUL and is equal once its full length has matched.
bool SegmentEqual(const btrieve::Segment& s, const std::uint8_t* a, const std::uint8_t* b) {
  if (s.type != btrieve::kZstring) return std::memcmp(a, b, s.length) == 0;
  for (std::size_t i = 0; i < s.length; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

// A segment of the filter record that holds nothing: zero bytes, or an empty name.
bool Empty(const btrieve::Segment& s, const std::uint8_t* p) {
  return s.type == btrieve::kZstring ? p[0] == 0 : AllZero(p, s.length);
}

// With key 1 of table 6 and a filter holding 3 in byte 64 and zero elsewhere, records with 3 in
// byte 64 pass whatever their byte 65 and name. A zero byte therefore cannot be asked for, as it
// counts as empty.
bool Passes(const Table& t, const std::uint8_t* rec) {
  if (t.filter_mode == 0) return true;
  for (const btrieve::Segment& s : t.key_def().segments) {
    const std::uint8_t* want = t.filter.data() + s.offset;
    if (Empty(s, want)) continue;
    if (!SegmentEqual(s, rec + s.offset, want)) return false;
  }
  return true;
}

// Moves through the set from `from` (First/Last when `from` is null) to the first record that
// passes the filter; the record found last and the caller's buffer change only on success.
std::int16_t Walk(Table* t, const Position* from, void* record) {
  const bool down = t->sort == TK_SORT_DESCENDING;
  // Records are read into this buffer first, so those the filter rejects and failed reads do not
  // touch the caller's.
  std::vector<std::uint8_t> rec(t->length());
  Position at;
  int st = from == nullptr ? t->file->Get(down ? GetOp::Last : GetOp::First, t->store_key(), nullptr, Position{}, &at,
                                          rec.data())
                           : t->file->Get(down ? GetOp::Prev : GetOp::Next, t->store_key(), nullptr, *from, &at,
                                          rec.data());
  while (st == btrieve::BT_OK && !Passes(*t, rec.data())) {
    // The position is copied so that the call does not read its start from the object it writes
    // its result to.
    const Position here = at;
    st = t->file->Get(down ? GetOp::Prev : GetOp::Next, t->store_key(), nullptr, here, &at, rec.data());
  }
  // The end of the file becomes TK_END_OF_SET. `found` and in_set stay as they were, so a repeated
  // SP_MOVENEXT tries again from the last record returned and can see one added behind it.
  if (st != btrieve::BT_OK) return StatusOf(st);
  std::memcpy(record, rec.data(), rec.size());
  t->found = at;
  t->in_set = true;
  return TK_OK;
}

// The n-th record with the key value, among those that `wanted` accepts.
template <typename Wanted>
std::int16_t FindKey(Table* t, const std::uint8_t* value, std::int16_t n, void* record, Wanted wanted) {
  const KeyDef& k = t->key_def();
  std::vector<std::uint8_t> image(k.length());
  // The value is encoded in the same form as the image in a position, so the two can be compared
  // byte by byte.
  btrieve::EncodeKey(k, value, image.data());
  std::vector<std::uint8_t> rec(t->length());
  Position at;
  int st = t->file->Get(GetOp::Equal, t->store_key(), value, Position{}, &at, rec.data());
  for (;;) {
    // Running off the file while stepping through equal keys means there is no such record;
    // StatusOf would call it TK_END_OF_SET instead.
    if (st == btrieve::BT_END_OF_FILE) return TK_NOT_FOUND;
    if (st != btrieve::BT_OK) return StatusOf(st);
    // Next goes on into the following key value, so this comparison is what ends the search.
    if (std::memcmp(at.image.data(), image.data(), image.size()) != 0) return TK_NOT_FOUND;
    // n drops only for accepted records: with n = 2 two of them are passed over and the third is
    // returned. The steps go forward whatever the sort mode.
    if (wanted(rec.data()) && n-- == 0) break;
    const Position here = at;
    st = t->file->Get(GetOp::Next, t->store_key(), nullptr, here, &at, rec.data());
  }
  std::memcpy(record, rec.data(), rec.size());
  t->found = at;
  t->in_set = true;
  return TK_OK;
}

std::int16_t Open(std::uint8_t number, const char* path, std::int16_t mode, std::int16_t rec_len,
                  std::int16_t rec_len2, std::int16_t* handle) {
  // The handle is cleared before the other checks, so each later failure leaves the caller with 0.
  // The table gets its slot last, and a failure before that releases the file through its
  // unique_ptr.
  if (handle == nullptr) return TK_BAD_ARGUMENT;
  *handle = 0;
  if (path == nullptr || (mode != TK_MODE_KEYED && mode != TK_MODE_RECORD_SET)) return TK_BAD_ARGUMENT;
  const TableDef* def = FindTableDef(number);
  if (def == nullptr || rec_len != def->spec.record_length || rec_len2 != rec_len) return TK_BAD_TABLE;
  const std::size_t n = strnlen(path, kMaxPath);
  // A length equal to kMaxPath means no NUL was found within the limit.
  if (n == 0 || n == kMaxPath) return TK_OPEN_FAILED;
  std::string host;
  if (dosfs::HostPath(path, &host) != dosfs::DOS_OK) return TK_OPEN_FAILED;
  // On a read-only path the file is opened as immutable, and a missing one is reported and not
  // created.
  const bool read_only = dosfs::ReadOnlyPath(path);

  std::unique_ptr<File> file;
  int st = File::Open(host, read_only ? File::Access::Immutable : File::Access::ReadWrite, &file);
  if (st == btrieve::BT_FILE_NOT_FOUND && !read_only) {
    const int made = File::Create(host, def->spec, false, def->mode);
    // Another program may create the file between the failed open and this call, so BT_FILE_EXISTS
    // is accepted and the file opened as usual.
    if (made != btrieve::BT_OK && made != btrieve::BT_FILE_EXISTS) return TK_OPEN_FAILED;
    st = File::Open(host, File::Access::ReadWrite, &file);
  }
  if (st == btrieve::BT_FILE_IN_USE) return TK_BUSY;
  if (st != btrieve::BT_OK) return TK_OPEN_FAILED;
  // A file that was there before may have another layout. Going on would apply the dictionary's
  // offsets and key numbers to records they do not fit.
  if (!SameSpec(file->spec(), def->spec)) return TK_BAD_TABLE;

  auto t = std::make_unique<Table>();
  t->file = std::move(file);
  t->def = def;
  t->mode = mode;
  t->filter.assign(def->spec.record_length, 0);
  auto& tables = Tables();
  // The lowest free slot is taken, so the number of a closed handle may soon name a different
  // table.
  std::size_t i = 0;
  while (i < tables.size() && tables[i] != nullptr) ++i;
  if (i == kMaxTables) return TK_NO_HANDLE;
  if (i == tables.size()) tables.emplace_back();
  tables[i] = std::move(t);
  *handle = static_cast<std::int16_t>(i + 1);
  return TK_OK;
}

}  // namespace
}  // namespace tblkeep

using tblkeep::Table;
using tblkeep::TableOf;

extern "C" {

std::int16_t DB_OPEN(std::uint8_t table, const char* path, std::int16_t mode, std::int16_t rec_len,
                     std::int16_t rec_len2, std::int16_t* handle, std::int16_t, std::int16_t) {
  return tblkeep::Open(table, path, mode, rec_len, rec_len2, handle);
}

std::int16_t DB_CLOSE(std::int16_t handle) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  // The result is dropped because the table closes in either case.
  if (t->in_group) (void)t->file->Rollback();
  tblkeep::Tables()[static_cast<std::size_t>(handle) - 1].reset();
  return TK_OK;
}

std::int16_t DB_SETKEYFILTER(std::int16_t handle, std::int16_t key, std::int16_t filter_mode,
                             std::int16_t compare_key, std::int16_t filter_flag, const void* filter) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  // The key is checked against the table's own key list before anything changes, so a refused call
  // leaves the old key and filter in force.
  if (key < 0 || static_cast<std::size_t>(key) >= t->def->store_key.size() || filter == nullptr)
    return TK_BAD_ARGUMENT;
  t->key = key;
  t->filter_mode = filter_mode;
  t->compare_key = compare_key;
  t->filter_flag = filter_flag;
  // Reads a full record's length from the caller even if the filter mode is 0, so a shorter buffer
  // will not do.
  std::memcpy(t->filter.data(), filter, t->length());
  // `found` holds the image of the key it was reached by, so a walk along a new key cannot go on
  // from it.
  t->in_set = false;
  return TK_OK;
}

std::int16_t DB_REQUERY(std::int16_t handle) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  if (t->mode != TK_MODE_RECORD_SET) return TK_NO_RECORD_SET;
  t->in_set = false;
  return TK_OK;
}

std::int16_t DB_FIND(std::int16_t handle, const void* key, void* record) {
  return DB_EXTFIND(handle, key, record, 0);
}

std::int16_t DB_EXTFIND(std::int16_t handle, const void* key, void* record, std::int16_t n) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  if (key == nullptr || record == nullptr || n < 0) return TK_BAD_ARGUMENT;
  // Accepts each record with the key value: the filter narrows record sets, not these finds.
  return tblkeep::FindKey(t, static_cast<const std::uint8_t*>(key), n, record, [](const std::uint8_t*) { return true; });
}

std::int16_t DB_ADDNEW(std::int16_t handle, const void* record) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  if (record == nullptr) return TK_BAD_ARGUMENT;
  btrieve::Position at;
  // The current store key goes along so that the position returned suits it, and SP_MOVENEXT goes
  // on from the new record. The record need not pass the filter.
  const int st = t->file->Insert(static_cast<const std::uint8_t*>(record), t->store_key(), &at);
  if (st != btrieve::BT_OK) return tblkeep::StatusOf(st);
  t->found = at;
  t->in_set = true;
  return TK_OK;
}

std::int16_t DB_UPDATE(std::int16_t handle, const void* record) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  if (record == nullptr) return TK_BAD_ARGUMENT;
  btrieve::Position at;
  const int st = t->file->Update(t->found, static_cast<const std::uint8_t*>(record), &at);
  if (st != btrieve::BT_OK) return tblkeep::StatusOf(st);
  // The changed record may have a new key value, so the new position replaces the old one; the
  // next move goes on from there.
  t->found = at;
  return TK_OK;
}

std::int16_t DB_DELETE(std::int16_t handle, const void*) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  btrieve::Position at;
  const int st = t->file->Delete(t->found, &at);
  if (st != btrieve::BT_OK) return tblkeep::StatusOf(st);
  // The position that Delete hands back replaces the deleted record's. If its id is 0, SP_MOVENEXT
  // starts from the beginning.
  t->found = at;
  return TK_OK;
}

std::int16_t DB_SETSORTMODE(std::int16_t handle, std::int16_t mode) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  if (mode != TK_SORT_ASCENDING && mode != TK_SORT_DESCENDING) return TK_BAD_ARGUMENT;
  t->sort = mode;
  // The next move starts at the end that the new direction begins with.
  t->in_set = false;
  return TK_OK;
}

std::int16_t SP_FIND(std::int16_t handle, const void* key_record, void* record) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  if (t->mode != TK_MODE_RECORD_SET) return TK_NO_RECORD_SET;
  if (key_record == nullptr || record == nullptr) return TK_BAD_ARGUMENT;
  // The key's segments are gathered from the whole record image: for key 0 of table 7, byte 0 and
  // the 32 bytes from offset 4 make a value of 33 bytes.
  std::vector<std::uint8_t> value(t->key_def().length());
  btrieve::KeyOfRecord(t->key_def(), static_cast<const std::uint8_t*>(key_record), value.data());
  // Among records with equal keys, those the filter rejects are skipped, so the result is the
  // first that belongs to the set.
  return tblkeep::FindKey(t, value.data(), 0, record, [t](const std::uint8_t* rec) { return tblkeep::Passes(*t, rec); });
}

std::int16_t SP_MOVEFIRST(std::int16_t handle, void* record) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  if (t->mode != TK_MODE_RECORD_SET) return TK_NO_RECORD_SET;
  if (record == nullptr) return TK_BAD_ARGUMENT;
  return tblkeep::Walk(t, nullptr, record);
}

std::int16_t SP_MOVENEXT(std::int16_t handle, void* record) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  if (t->mode != TK_MODE_RECORD_SET) return TK_NO_RECORD_SET;
  if (record == nullptr) return TK_BAD_ARGUMENT;
  if (!t->in_set || t->found.id == 0) return tblkeep::Walk(t, nullptr, record);
  // A copy, so that the start of the walk is separate from the field Walk overwrites on success.
  const btrieve::Position from = t->found;
  return tblkeep::Walk(t, &from, record);
}

std::int16_t DB_BEGINTRANS(std::int16_t handle) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  // Groups do not nest: a second begin is refused and the open group stays as it is.
  if (t->in_group) return TK_TRANSACTION;
  const int st = t->file->Begin();
  if (st != btrieve::BT_OK) return tblkeep::StatusOf(st);
  t->in_group = true;
  return TK_OK;
}

std::int16_t DB_COMMITTRANS(std::int16_t handle) {
  Table* t = TableOf(handle);
  if (t == nullptr) return TK_BAD_HANDLE;
  if (!t->in_group) return TK_TRANSACTION;
  const int st = t->file->Commit();
  // After a failed commit the group still counts as open, so the caller can commit again, and
  // DB_CLOSE will roll it back.
  if (st != btrieve::BT_OK) return tblkeep::StatusOf(st);
  t->in_group = false;
  return TK_OK;
}

}  // extern "C"
