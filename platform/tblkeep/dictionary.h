// The tables' layouts by table number: record length, the keys of the file (store keys, as
// the record manager numbers them) and which store key each table key is. The record manager
// and this library share the files, so a file made by either has this layout.
//
//   table  file          length  store keys                                table keys
//   1      USERS.DAT      256    0 user name, 10 at 4 (zstring)            0 = store 0
//   6      LIBRARY.DAT     90    0 name, 22 at 68 (zstring)                0 = store 0
//                                1 byte 64, byte 65, name 22 at 68         1 = store 1
//   7      XREF.DAT        58    0 part name, 22 at 36 (zstring; dups)     0 = store 1
//                                1 byte 0, name 32 at 4 (zstring)          1 = store 0
//   14     ..MDB_TB.DAT   172    0 name 32 at 0 (zstring), byte 32         0 = store 0
//   15     MNT_TIME.DAT    38    0 byte 0                                  0 = store 0
//   16     MNT_TASK.DAT   418    0 name 32 at 0 (zstring)                  0 = store 0
//
// Bytes are unsigned; names are compared up to their NUL, so bytes after it do not count.
// Every key may change in an update. Keys are unique except the part name of XREF.DAT, which
// many cross references share; the record manager's key 0 of LIBRARY.DAT and XREF.DAT is the
// part name either way.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/btrieve/store.h"

namespace tblkeep {

struct TableDef {
  std::uint8_t number;
  btrieve::FileSpec spec;
  std::vector<int> store_key;  // table key -> store key
  unsigned mode = 0666;        // of a file DB_OPEN makes: the users table holds passwords (0600)
};

// The layout of a table number, or null.
const TableDef* FindTableDef(std::uint8_t number);

}  // namespace tblkeep
