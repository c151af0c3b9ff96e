// The maker's table library: tables opened by number and path, found by key, walked as record
// sets. Its files are record-store files (platform/btrieve/store.h), so a table file is also a
// record-manager file: "USERS.DAT" is reached through both, and a copied record-manager file
// of the same layout serves as a table.
//
// Each table number has one layout (dictionary.h): record length, keys, and which store key
// each table key is. DB_OPEN creates a missing table with that layout and mode (the users table
// 0600, with its side files, as it holds passwords).
//
// A table has a current key (key 0 until DB_SETKEYFILTER names another) and a record found
// last: every successful find, move and add makes its record the one found last, which
// DB_UPDATE and DB_DELETE act on; a failed call leaves it and the caller's buffer as they were.
//
// Record sets (open mode 1): the records of the current key that pass the filter, in that key's
// order (sort mode 0) or its reverse (1). A set is live: each SP_ call reads the table as it is
// now, so records added, changed or deleted since, by this program or another, are seen.
// SP_MOVENEXT goes on from the record found last, or from the start after DB_OPEN, DB_REQUERY,
// DB_SETKEYFILTER and DB_SETSORTMODE.
//
// Filter: filter mode 0 passes every record. Any other mode passes a record that equals the
// filter record on every segment of the current key that is not empty in the filter record
// (all zero bytes; for a name, an empty text): an empty segment passes anything. The compare key and the filter flag are kept and
// not used. The two trailing words of DB_OPEN are not used.
//
// Writes are transactions one by one; DB_BEGINTRANS and DB_COMMITTRANS group several writes of
// a table into one (for speed: a crash loses the open group, never half a record). While a group
// is open the file is locked against other writers (who wait, then get TK_BUSY), readers see
// the table as it was before the group, and this handle's own calls see it with the group.
// DB_CLOSE rolls an open group back.
//
// The table of open tables is per process and not thread-safe (the system is single-threaded).
#pragma once

#include <cstdint>

// Statuses: 0 success; the others start at 201 so that a status in a message or a log line
// tells this library's results from the record manager's and the services'.
constexpr std::int16_t TK_OK = 0;
constexpr std::int16_t TK_NOT_FOUND = 201;      // no record with that key (DB_FIND, DB_EXTFIND, SP_FIND)
constexpr std::int16_t TK_END_OF_SET = 202;     // SP_MOVEFIRST on an empty set; SP_MOVENEXT past the last
constexpr std::int16_t TK_DUPLICATE = 203;      // add or update would repeat a unique key
constexpr std::int16_t TK_NO_CURRENT = 204;     // update or delete with no record found last, or it is gone
constexpr std::int16_t TK_BAD_HANDLE = 205;     // no open table has that handle
constexpr std::int16_t TK_BAD_TABLE = 206;      // unknown table number, record length or file layout not the table's
constexpr std::int16_t TK_BAD_ARGUMENT = 207;   // null pointer; unknown open mode, key, sort mode; negative n
constexpr std::int16_t TK_NO_RECORD_SET = 208;  // DB_REQUERY or an SP_ call on a table opened in mode 0
constexpr std::int16_t TK_OPEN_FAILED = 209;    // not opened or created: no such directory, not a table file,
                                                // a read-only medium
constexpr std::int16_t TK_READ_ONLY = 210;      // a write to a table on a read-only medium
constexpr std::int16_t TK_BUSY = 211;           // another program kept the file busy too long, or holds the
                                                // record locked through the record manager
constexpr std::int16_t TK_IO_ERROR = 212;       // the storage failed underneath
constexpr std::int16_t TK_NO_HANDLE = 213;      // too many open tables
constexpr std::int16_t TK_TRANSACTION = 214;    // begin within a group, or commit without one

constexpr std::int16_t TK_MODE_KEYED = 0;
constexpr std::int16_t TK_MODE_RECORD_SET = 1;
constexpr std::int16_t TK_SORT_ASCENDING = 0;
constexpr std::int16_t TK_SORT_DESCENDING = 1;

extern "C" {

// Opens (creating it when missing) the table file at a DOS path; *handle > 0 on success, 0 on
// failure. Both lengths must be the table number's record length.
std::int16_t DB_OPEN(std::uint8_t table, const char* path, std::int16_t mode, std::int16_t rec_len,
                     std::int16_t rec_len2, std::int16_t* handle, std::int16_t w1, std::int16_t w2);
std::int16_t DB_CLOSE(std::int16_t handle);
// Names the current key and the record set's filter (a record image).
std::int16_t DB_SETKEYFILTER(std::int16_t handle, std::int16_t key, std::int16_t filter_mode,
                             std::int16_t compare_key, std::int16_t filter_flag, const void* filter);
// Starts the record set over.
std::int16_t DB_REQUERY(std::int16_t handle);
// `key` is a key value of the current key: its segments' bytes one after the other.
std::int16_t DB_FIND(std::int16_t handle, const void* key, void* record);
// The n-th record (0 = the first, as DB_FIND) with that key value on the current key; records
// of one key value follow in the order they were stored.
std::int16_t DB_EXTFIND(std::int16_t handle, const void* key, void* record, std::int16_t n);
std::int16_t DB_ADDNEW(std::int16_t handle, const void* record);
std::int16_t DB_UPDATE(std::int16_t handle, const void* record);
// Deletes the record found last; `record` is not read.
std::int16_t DB_DELETE(std::int16_t handle, const void* record);
std::int16_t DB_SETSORTMODE(std::int16_t handle, std::int16_t mode);
// The record of the set whose current key equals that of the key record (a whole image).
std::int16_t SP_FIND(std::int16_t handle, const void* key_record, void* record);
std::int16_t SP_MOVEFIRST(std::int16_t handle, void* record);
std::int16_t SP_MOVENEXT(std::int16_t handle, void* record);
std::int16_t DB_BEGINTRANS(std::int16_t handle);
std::int16_t DB_COMMITTRANS(std::int16_t handle);

}  // extern "C"
