// The record manager behind the requester's ordinal 1: the published operation codes on the
// record store (store.h), one store file per record-manager file. File names are DOS paths,
// translated by the DOS file layer (drive map of VLTX_DRIVES).
//
// Call: operation code, position block, data buffer, pointer to the data length, key buffer,
// key length (the key buffer's size), key number; returns the status (store.h, BT_*).
//
// Position block, 256 bytes owned by the caller; plain bytes, so freeing it leaks nothing but
// the open file it names:
//   OFFSET SIZE FIELD
//   0      4    magic kBlockMagic; anything else: no open file
//   4      4    slot: the open file's number in this process's table, 1..
//   8      4    generation of that slot, so a block of a closed file is refused
//   12     2    key path of the current position, -1 none (signed)
//   14     1    flags: kBlockGone = the current record was deleted
//   15     1    0
//   16     8    current record's position, 0 none (signed 64-bit)
//   24     2    length of the key image
//   26     6    0
//   32     224  ordering image of the current record's key on the key path
//
// Open (0): key buffer = file name (ended by NUL or blank), key number = open mode (0 normal,
// -1 accelerated, -3 verify, -4 exclusive: all as 0; -2 read-only); the owner name in the data
// buffer is not checked (files carry no owner). A file on a cdrom drive opens read-only in any
// mode, and none can be created there (25).
// Create (14): data buffer = the file's layout, key buffer = file name, key number 0 replaces
// an existing file, -1 refuses it (59). The layout, little-endian:
//   OFFSET SIZE FIELD
//   0      2    record length
//   2      2    page size (not used)
//   4      2    number of keys
//   6      4    0
//   10     2    file flags (not used)
//   12     4    0
//   16     16   one key segment per 16 bytes, the segments of each key in a row:
//                 +0 2 position in the record, 1-based
//                 +2 2 length
//                 +4 2 flags: kSegDuplicates, kSegModifiable, kSegBinary (unsigned binary),
//                      kSegSegmented (another segment of this key follows), kSegDescending,
//                      kSegExtended (the type byte holds the key type)
//                 +6 4 0
//                 +10 1 key type (KeyType) with kSegExtended
//                 +11 5 0
// Reads by key return the record's key value in the key buffer; steps, inserts and updates
// leave the key buffer alone. Get next/previous go on along the key path of the last keyed
// read (another key number: 7); a step leaves no key path (8). After a delete, next and
// previous go on from where the deleted record stood.
//
// Each open is one user of the file. An update or delete of a record that another open changed
// since this one read it returns 80, and leaves it as stored; one of a record that another
// open holds locked returns 84. Lock biases on reads, inserts and updates: +100 single-record
// lock, waiting; +200 single, no wait (84 at once); +300 multiple-record locks, waiting; +400
// multiple, no wait. A wait lasts up to kBusyTimeoutMs, then 84. A single lock replaces the one
// held before and is given up by the update or delete of its record; multiple locks add up
// until unlocked; asking one kind while holding the other gives 93. A write with a bias keeps
// (or takes) the lock of its record. Unlock (27): key number 0 the single lock, -1 the multiple
// lock of the record whose position is in the data buffer, -2 every multiple lock. Close gives
// back every lock of the open. Any other bias, or one on another operation, returns 1.
// The table of open files is per process and not thread-safe (the system is single-threaded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/btrieve/store.h"

namespace btrieve {

// Operation codes.
constexpr std::uint16_t OP_OPEN = 0;
constexpr std::uint16_t OP_CLOSE = 1;
constexpr std::uint16_t OP_INSERT = 2;
constexpr std::uint16_t OP_UPDATE = 3;
constexpr std::uint16_t OP_DELETE = 4;
constexpr std::uint16_t OP_GET_EQUAL = 5;
constexpr std::uint16_t OP_GET_NEXT = 6;
constexpr std::uint16_t OP_GET_PREVIOUS = 7;
constexpr std::uint16_t OP_GET_GREATER = 8;
constexpr std::uint16_t OP_GET_GE = 9;
constexpr std::uint16_t OP_GET_LESS = 10;
constexpr std::uint16_t OP_GET_LE = 11;
constexpr std::uint16_t OP_GET_FIRST = 12;
constexpr std::uint16_t OP_GET_LAST = 13;
constexpr std::uint16_t OP_CREATE = 14;
constexpr std::uint16_t OP_GET_POSITION = 22;
constexpr std::uint16_t OP_GET_DIRECT = 23;
constexpr std::uint16_t OP_STEP_NEXT = 24;
constexpr std::uint16_t OP_UNLOCK = 27;
constexpr std::uint16_t OP_STEP_FIRST = 33;
constexpr std::uint16_t OP_STEP_LAST = 34;
constexpr std::uint16_t OP_STEP_PREVIOUS = 35;

constexpr std::size_t kPosBlockSize = 256;
constexpr std::uint32_t kBlockMagic = 0x314D5256;  // "VRM1"
constexpr std::uint8_t kBlockGone = 0x01;

constexpr std::size_t kSpecSize = 16;
constexpr std::size_t kSegmentSpecSize = 16;
constexpr std::uint16_t kSegDuplicates = 0x0001;
constexpr std::uint16_t kSegModifiable = 0x0002;
constexpr std::uint16_t kSegBinary = 0x0004;
constexpr std::uint16_t kSegSegmented = 0x0010;
constexpr std::uint16_t kSegDescending = 0x0040;
constexpr std::uint16_t kSegExtended = 0x0100;

// Ordinal 1.
std::int16_t RecordManagerCall(std::uint16_t op, void* pos_block, void* data, std::uint16_t* data_len, void* key,
                               std::uint8_t key_len, std::int8_t key_num);

// The create buffer of a file layout (for tests and fixtures).
std::vector<std::uint8_t> EncodeCreateSpec(const FileSpec& spec);
// Creates a file through the create operation; `replace` false refuses an existing one.
[[nodiscard]] int CreateFile(const char* dos_name, const FileSpec& spec, bool replace);

}  // namespace btrieve
