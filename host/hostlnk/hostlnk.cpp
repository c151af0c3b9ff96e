// The exports of HOSTLNK.so over the library file: parts, defaults, cross references, searches,
// the substrate value and the recorded dialog window.
#include "host/hostlnk/hostlnk.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/hostlnk/database.h"
#include "host/hostlnk/result_file.h"
#include "platform/bytes.h"

namespace hostlnk {
namespace {

using Block = std::array<std::uint8_t, kBlockSize>;

// Held in memory only, apart from the library: 0 until SetCurrentWndParent stores a value, and
// then the last one stored.
std::uint16_t g_currentWndParent = 0;

// The key numbers arrive in 16-bit slots of which only the low byte counts: 0x0203 and 0x0003 both
// give 3. Reading and writing must both mask, or a stored row would not be found again.
constexpr std::uint8_t LowByte(std::uint16_t slot) { return static_cast<std::uint8_t>(slot & 0xFF); }

constexpr std::size_t KeyWidth(std::uint8_t keyKind) { return keyKind == kKeyGenericName ? kGenericNameLen : kKeyLen; }

// A name in a caller's buffer, read no further than the name's width.
std::string_view Name(const char* text, std::size_t width) {
  // A null pointer becomes an empty name, which Storable refuses and the lookups take as not
  // found.
  if (text == nullptr) return {};
  return {text, bytes::text_len(text, width)};
}

// A name that can be typed into a one-line field and listed one per line.
bool Storable(std::string_view name) {
  // Control characters are refused because a newline in a name would split it in two in a list of
  // one name per line. Bytes from 0x80 up pass.
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

std::span<const std::uint8_t> BlockOf(const void* block) {
  return {static_cast<const std::uint8_t*>(block), kBlockSize};
}

// Folds only a to z, whatever the locale, which is the rule of the NOCASE columns. Searches and
// exact lookups thus agree on which names are equal.
char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(char a, char b) { return FoldCase(a) == FoldCase(b); }

// Plain text, no wildcards: a typed "%" or "_" is that character.
bool Matches(std::string_view key, std::string_view text, bool beginsWith) {
  // With the text "ab", the key "xAB1" matches as contained but not as a beginning. An empty text
  // matches every stored name, which lists them all. The size test comes first because std::equal
  // would read past a shorter key.
  if (beginsWith)
    return key.size() >= text.size() && std::equal(text.begin(), text.end(), key.begin(), SameIgnoringCase);
  return std::search(key.begin(), key.end(), text.begin(), text.end(), SameIgnoringCase) != key.end();
}

// Parameters 1..5 of a statement on defaults: method, class, family, Type, SubType.
void BindDefaultKey(Statement* s, std::uint16_t method, std::uint16_t itemClass, std::uint16_t family,
                    std::uint16_t type, std::uint16_t subType) {
  // The method is bound in all its 16 bits, the other four by their low byte. Statements that use
  // this must number their parameters in the same order.
  s->BindAll(method, LowByte(itemClass), LowByte(family), LowByte(type), LowByte(subType));
}

// The generic name a cross reference of this kind gives the key; empty when none.
std::string CrossReference(const Database& db, std::uint8_t keyKind, std::string_view key) {
  // A key belongs to one generic name per kind, whatever the class and family; the part it names
  // need not exist.
  if (key.empty()) return {};
  Statement s(db, "SELECT generic_name FROM xref WHERE key_kind = ?1 AND xref_key = ?2");
  s.BindAll(keyKind, key);
  if (s.Step() != SQLITE_ROW) return {};
  // Copied because the text goes away when s is reset at the end of this function.
  return std::string(s.Text(0));
}

// The part's generic name as stored and its block; false when the library has no such part.
bool FindPart(const Database& db, std::uint16_t method, std::uint8_t itemClass, std::uint8_t family,
              std::string_view name, std::string* storedName, Block* block) {
  // The comparison with ?4 takes the column's NOCASE rule, so "bc107" finds "BC107"; storedName
  // then carries the library's spelling back.
  Statement s(db,
              "SELECT generic_name, block FROM parts"
              " WHERE method = ?1 AND class = ?2 AND family = ?3 AND generic_name = ?4");
  s.BindAll(method, itemClass, family, name);
  if (s.Step() != SQLITE_ROW) return false;
  const auto stored = s.Blob(1);
  // The copy below fills a block of fixed size, so a row of another length counts as not found,
  // and neither output has been touched yet.
  if (stored.size() != kBlockSize) return false;
  *storedName = s.Text(0);
  std::copy(stored.begin(), stored.end(), block->begin());
  return true;
}

// Stores a part, replacing one of the same name in any case and taking the new spelling.
bool StorePart(const Database& db, std::uint16_t method, std::uint8_t itemClass, std::uint8_t family,
               std::string_view name, std::span<const std::uint8_t> block) {
  // The conflict is found without regard to case: storing "bc107" over "BC107" leaves one row, now
  // spelled "bc107". A database that is not open gives a failed statement, and so false.
  Statement s(db,
              "INSERT INTO parts (method, class, family, generic_name, block) VALUES (?1, ?2, ?3, ?4, ?5)"
              " ON CONFLICT (method, class, family, generic_name)"
              " DO UPDATE SET generic_name = excluded.generic_name, block = excluded.block");
  s.BindAll(method, itemClass, family, name, block);
  return s.Run();
}

// The keys of this kind, class and family that match text, each once, in order.
std::vector<std::string> FindKeys(const Database& db, std::uint8_t keyKind, std::uint8_t itemClass,
                                  std::uint8_t family, std::string_view text, bool beginsWith) {
  // Part names come straight from parts. Keys of the other kinds come from xref, and only those
  // whose generic name is a part of this class and family under some method. The text is compared
  // here and not in SQL, so LIKE's wildcards play no role.
  const bool partNames = keyKind == kKeyGenericName;
  // A name stored under several methods is listed once, in one spelling.
  Statement s(db, partNames ? "SELECT min(generic_name COLLATE BINARY) FROM parts WHERE class = ?1 AND family = ?2"
                              " GROUP BY generic_name ORDER BY 1 COLLATE NOCASE"
                            : "SELECT x.xref_key FROM xref AS x WHERE x.key_kind = ?3"
                              " AND EXISTS (SELECT 1 FROM parts AS p WHERE p.class = ?1 AND p.family = ?2"
                              " AND p.generic_name = x.generic_name)"
                              " ORDER BY x.xref_key");
  // The class and family are ?1 and ?2 in both statements. Only the one on xref has a ?3; binding
  // it on the other would be out of range and fail the whole search.
  s.BindAll(itemClass, family);
  if (!partNames) s.Bind(3, keyKind);
  std::vector<std::string> keys;
  while (s.Step() == SQLITE_ROW) {
    const std::string_view key = s.Text(0);
    // The key must be copied into the list, as its view ends with the next Step.
    if (Matches(key, text, beginsWith)) keys.emplace_back(key);
  }
  return keys;
}

}  // namespace
}  // namespace hostlnk

using namespace hostlnk;

void SetCurrentWndParent(std::uint16_t dialogWindow) noexcept { g_currentWndParent = dialogWindow; }

std::uint16_t HskGetCurrentWndParent() noexcept { return g_currentWndParent; }

// Returns 1 when found and 0 otherwise, the reverse of the storing calls, where 0 is success.
// genericName is both input and output: for kKeyGenericName it holds the name to look for, for the
// other kinds key does and genericName is only written. The second parameter is not used.
std::int16_t GetFromLib(std::uint16_t keyKind, std::uint16_t, std::uint16_t method, std::uint16_t itemClass,
                        std::uint16_t family, char* key, char* genericName, void* block) noexcept {
  const std::uint8_t kind = LowByte(keyKind);
  if (genericName == nullptr || block == nullptr || kind < kKeyGenericName || kind > kKeyPartName) return 0;
  const Database db(Access::kRead);
  if (!db.ok()) return 0;
  // For a catalog number "X1" this first asks xref, which may give "BC107", and then looks for
  // "BC107" under the given method, class and family. A cross reference to a part that is not
  // stored there ends as not found.
  const std::string name = kind == kKeyGenericName ? std::string(Name(genericName, kGenericNameLen))
                                                   : CrossReference(db, kind, Name(key, kKeyLen));
  if (name.empty()) return 0;
  std::string storedName;
  Block found;
  if (!FindPart(db, method, LowByte(itemClass), LowByte(family), name, &storedName, &found)) return 0;
  // Both outputs are written only now, so the caller's buffers keep their contents on each failure
  // above.
  bytes::put_text(genericName, kGenericNameLen, storedName.c_str());
  std::memcpy(block, found.data(), kBlockSize);
  return 1;
}

// Returns 0 when stored and 1 when not. The name is checked before the library is opened, so a
// refused one creates no file.
std::int16_t PutToLib(std::uint16_t, std::uint16_t method, std::uint16_t itemClass, std::uint16_t family,
                      const char* genericName, const void* block) noexcept {
  const std::string_view name = Name(genericName, kGenericNameLen);
  if (block == nullptr || !Storable(name)) return 1;
  const Database db(Access::kWrite);
  return StorePart(db, method, LowByte(itemClass), LowByte(family), name, BlockOf(block)) ? 0 : 1;
}

// Stores all the parts or none, in one transaction. Besides keeping the set whole, this spares a
// commit for each part.
std::int16_t HskPutManyToLib(std::uint16_t method, std::uint16_t itemClass, const HskLibPart* parts,
                             std::uint32_t count) noexcept {
  if (parts == nullptr && count != 0) return 1;
  // All names are checked before the transaction starts, so a bad one costs neither a write lock
  // nor a rollback.
  for (std::uint32_t i = 0; i < count; ++i)
    if (!Storable(Name(parts[i].genericName, kGenericNameLen))) return 1;
  const Database db(Access::kWrite);
  // IMMEDIATE takes the write lock at once, so a busy library is met here and not halfway through
  // the parts.
  if (!db.ok() || sqlite3_exec(db.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 1;
  for (std::uint32_t i = 0; i < count; ++i) {
    const HskLibPart& p = parts[i];
    if (!StorePart(db, method, LowByte(itemClass), LowByte(p.family), Name(p.genericName, kGenericNameLen),
                   {p.block, kBlockSize})) {
      sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
      return 1;
    }
  }
  if (sqlite3_exec(db.handle(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return 0;
  // A COMMIT can fail, for instance on a busy file, and leave the transaction open. The connection
  // outlives this call, so without the rollback the next BEGIN would fail.
  sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  return 1;
}

// Returns 1 with the block filled, or 0 with it untouched. The match is on all five key parts;
// there is no fallback to another type or subtype. The first parameter is not used.
std::int16_t GetDflt(std::uint16_t, std::uint16_t method, std::uint16_t itemClass, std::uint16_t family,
                     std::uint16_t type, std::uint16_t subType, void* block) noexcept {
  if (block == nullptr) return 0;
  const Database db(Access::kRead);
  Statement s(db,
              "SELECT block FROM defaults"
              " WHERE method = ?1 AND class = ?2 AND family = ?3 AND type = ?4 AND subtype = ?5");
  BindDefaultKey(&s, method, itemClass, family, type, subType);
  if (s.Step() != SQLITE_ROW) return 0;
  const auto stored = s.Blob(0);
  if (stored.size() != kBlockSize) return 0;
  std::memcpy(block, stored.data(), kBlockSize);
  return 1;
}

// Returns 0 when stored. One key of a kind leads to one name: "X1" to "A" followed by "x1" to "B"
// leaves the single row "x1" to "B". The generic name is not checked against parts.
std::int16_t PutToXref(std::uint16_t keyKind, const char* key, const char* genericName) noexcept {
  const std::uint8_t kind = LowByte(keyKind);
  const std::string_view text = Name(key, kKeyLen);
  const std::string_view name = Name(genericName, kGenericNameLen);
  // kKeyGenericName is refused here, as generic names are looked up in parts directly and need no
  // cross reference.
  if (kind < kKeyCatalogNumber || kind > kKeyPartName || !Storable(text) || !Storable(name)) return 1;
  const Database db(Access::kWrite);
  Statement s(db,
              "INSERT INTO xref (key_kind, xref_key, generic_name) VALUES (?1, ?2, ?3)"
              " ON CONFLICT (key_kind, xref_key)"
              " DO UPDATE SET xref_key = excluded.xref_key, generic_name = excluded.generic_name");
  s.BindAll(kind, text, name);
  return s.Run() ? 0 : 1;
}

// Returns 1 with the path of a file listing the matches, or 0 when nothing matches or the file
// cannot be written. A null key reads as an empty text and so matches all keys of the class and
// family.
std::int16_t SearchInLib(std::uint16_t which, std::uint16_t keyKind, std::uint16_t itemClass, std::uint16_t family,
                         const char* key, char* resultFile) noexcept {
  const std::uint8_t mode = LowByte(which);
  const std::uint8_t kind = LowByte(keyKind);
  if (resultFile == nullptr || (mode != kSearchBeginsWith && mode != kSearchContains) || kind < kKeyGenericName ||
      kind > kKeyPartName)
    return 0;
  std::vector<std::string> keys;
  {
    const Database db(Access::kRead);
    if (db.ok())
      keys = FindKeys(db, kind, LowByte(itemClass), LowByte(family), Name(key, KeyWidth(kind)),
                      mode == kSearchBeginsWith);
  }
  std::string path;
  // The limit passed on keeps the path, with its terminator, within the caller's kResultPathSize
  // bytes.
  if (keys.empty() || WriteResultFile(keys, kResultPathSize - 1, &path) != 0) {
    RemoveResultFile();  // no list of an earlier search may pass for this one's
    return 0;
  }
  bytes::put_text(resultFile, kResultPathSize - 1, path.c_str());
  return 1;
}

// Returns 0 with *value set, or 1 when no value is stored; *value is then left alone, so the
// caller can keep a default of its own.
std::int16_t HskGetSubs217F(float* value) noexcept {
  if (value == nullptr) return 1;
  const Database db(Access::kRead);
  Statement s(db, "SELECT value FROM substrate WHERE id = 1");
  if (s.Step() != SQLITE_ROW) return 1;
  const double stored = s.Real(0);
  // The column holds a double, and converting one beyond the range of float is undefined: 1e300 is
  // finite, yet must be turned away here.
  if (!std::isfinite(stored) || std::fabs(stored) > FLT_MAX) return 1;
  *value = static_cast<float>(stored);
  return 0;
}

std::int16_t HskSetSubs217F(float value) noexcept {
  // SQLite turns a NaN into NULL, which the column does not take, and the reader above refuses
  // infinities.
  if (!std::isfinite(value)) return 1;
  const Database db(Access::kWrite);
  Statement s(db, "INSERT INTO substrate (id, value) VALUES (1, ?1) ON CONFLICT (id) DO UPDATE SET value = excluded.value");
  s.Bind(1, static_cast<double>(value));
  return s.Run() ? 0 : 1;
}

// Deleting from an empty table succeeds too, so clearing twice returns 0 both times.
// HskGetSubs217F returns 1 afterwards.
std::int16_t HskClearSubs217F() noexcept {
  const Database db(Access::kWrite);
  Statement s(db, "DELETE FROM substrate");
  return s.Run() ? 0 : 1;
}

// Stores the block that GetDflt returns for the same five numbers, replacing an earlier one.
// Returns 0 when stored.
std::int16_t HskPutDflt(std::uint16_t method, std::uint16_t itemClass, std::uint16_t family, std::uint16_t type,
                        std::uint16_t subType, const void* block) noexcept {
  if (block == nullptr) return 1;
  const Database db(Access::kWrite);
  Statement s(db,
              "INSERT INTO defaults (method, class, family, type, subtype, block) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
              " ON CONFLICT (method, class, family, type, subtype) DO UPDATE SET block = excluded.block");
  BindDefaultKey(&s, method, itemClass, family, type, subType);
  // The block is ?6, right after the five parameters that BindDefaultKey numbers.
  s.Bind(6, BlockOf(block));
  return s.Run() ? 0 : 1;
}

// Returns 0 when the library can be used in the way asked. This really opens it, so even a check
// for reading creates a missing file with its tables.
std::int16_t HskCheckLibrary(std::uint16_t forWriting) noexcept {
  const Database db(forWriting != 0 ? Access::kWrite : Access::kRead);
  return db.ok() ? 0 : 1;
}

// Makes no Database, as that would clear the very message asked for. It must be called before the
// next export that opens the library.
void HskLastError(char* text, std::uint16_t size) noexcept {
  if (text == nullptr || size == 0) return;
  bytes::put_text(text, size - 1u, LastError().c_str());
}

// Returns 0 once the rows were read, even when the visitor stopped early with a nonzero result.
// The block pointer it gets is good only until this function returns.
std::int16_t HskListDflt(HskDfltVisitor visit, void* context) noexcept {
  if (visit == nullptr) return 1;
  struct Row {
    std::uint16_t method, itemClass, family, type, subType;
    Block block;
  };
  // The rows are collected before the first visit, so the statement is already reset when the
  // visitor runs. A visitor can then call other exports, even ones that store defaults, without
  // disturbing the reading.
  std::vector<Row> rows;
  {
    const Database db(Access::kRead);
    Statement s(db,
                "SELECT method, class, family, type, subtype, block FROM defaults"
                " ORDER BY method, class, family, type, subtype");
    int rc = s.Step();
    for (; rc == SQLITE_ROW; rc = s.Step()) {
      const auto stored = s.Blob(5);
      if (stored.size() != kBlockSize) continue;
      Row row{static_cast<std::uint16_t>(s.Int(0)), static_cast<std::uint16_t>(s.Int(1)),
              static_cast<std::uint16_t>(s.Int(2)), static_cast<std::uint16_t>(s.Int(3)),
              static_cast<std::uint16_t>(s.Int(4)), {}};
      std::copy(stored.begin(), stored.end(), row.block.begin());
      rows.push_back(row);
    }
    // An error partway, or a library that did not open, ends here before any visit, so the visitor
    // never sees a partial list.
    if (rc != SQLITE_DONE) return 1;
  }
  for (const Row& row : rows)
    if (visit(context, row.method, row.itemClass, row.family, row.type, row.subType, row.block.data()) != 0) break;
  return 0;
}
