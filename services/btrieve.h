// Btrieve record-manager calls: one small wrapper per operation, each fixing the operation code
// and the order of its arguments, all ending in the funnel bt_call and the requester's ordinal 1.
// Every wrapper returns the record manager's status unchanged (0 = success); the wrappers' own
// results are BT_NO_POSITION_BLOCK from bt_open and BT_FILE_NOT_OPEN from bt_close.
#pragma once

#include <cstddef>
#include <cstdint>

// A file handle: the 256-byte position block, null when no file is open.
using BtHandle = std::uint8_t*;

constexpr std::size_t BT_POSITION_BLOCK_SIZE = 256;
constexpr std::uint8_t BT_KEY_LENGTH = 255;  // key length of every call

// Statuses the wrappers produce themselves.
constexpr int BT_FILE_NOT_OPEN = 3;       // bt_close of a null handle
constexpr int BT_NO_POSITION_BLOCK = 100; // bt_open found no memory for the position block

// Lock biases, added to the operation code of reads and writes (the system passes 0).
constexpr int BT_LOCK_NONE = 0;
constexpr int BT_LOCK_SINGLE_WAIT = 100;
constexpr int BT_LOCK_SINGLE_NOWAIT = 200;
constexpr int BT_LOCK_MULTIPLE_WAIT = 300;
constexpr int BT_LOCK_MULTIPLE_NOWAIT = 400;

// The requester's ordinal 1: operation, position block, data buffer, data length, key buffer,
// key length, key number -> status. Bound to the record manager; tests may rebind it.
using BtRequestFn = std::int16_t (*)(std::uint16_t op, void* pos_block, void* data, std::uint16_t* data_len,
                                     void* key, std::uint8_t key_len, std::int8_t key_num);
extern BtRequestFn bt_request;

// The far heap the position blocks come from (tests may count or fail it); null restores malloc.
struct BtHeap {
  void* (*take)(std::size_t size);
  void (*give_back)(void* block);
};
void bt_set_heap(const BtHeap* heap);

// The funnel: makes the record-manager call with key length BT_KEY_LENGTH.
[[nodiscard]] int bt_call(int op, BtHandle pos_block, void* data, std::uint16_t* data_len, void* key, int key_num);

[[nodiscard]] int bt_open(BtHandle* handle, const char* file_name, int mode, const char* owner);
[[nodiscard]] int bt_close(BtHandle* handle);
[[nodiscard]] int bt_insert(BtHandle handle, int key_num, void* data, void* key, std::uint16_t data_len, int bias);
[[nodiscard]] int bt_update(BtHandle handle, int key_num, void* data, void* key, std::uint16_t data_len, int bias);
[[nodiscard]] int bt_delete(BtHandle handle, int key_num, std::uint16_t* data_len);
[[nodiscard]] int bt_get_equal(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_get_next(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_get_prev(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_get_ge(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_get_lt(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_get_first(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_get_last(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_get_position(BtHandle handle, std::uint32_t* position);
[[nodiscard]] int bt_get_direct(BtHandle handle, void* data, void* key, std::uint16_t* data_len, std::uint32_t position,
                                int key_num, int bias);
[[nodiscard]] int bt_step_next(BtHandle handle, void* data, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_unlock(BtHandle handle, int bias);
[[nodiscard]] int bt_step_first(BtHandle handle, void* data, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_step_last(BtHandle handle, void* data, std::uint16_t* data_len, int bias);
[[nodiscard]] int bt_step_prev(BtHandle handle, void* data, std::uint16_t* data_len, int bias);
