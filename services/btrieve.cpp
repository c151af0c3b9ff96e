// The Btrieve wrappers over the requester's ordinal 1.
#include "services/btrieve.h"

#include <cstdlib>
#include <cstring>

#include "platform/btrieve/record_manager.h"
#include "platform/bytes.h"

// Each wrapper maps its arguments onto one call of bt_request through bt_call, so rebinding that
// pointer redirects them all. The shared state is the requester pointer, the heap pair in g_heap
// and the dummy buffer g_empty. bt_open takes a position block from the heap and hands it to the
// caller as the handle; the same block must go to each later call on that file until bt_close
// gives it back. Apart from bt_open and bt_close, the wrappers pass the handle on without testing
// it for null.
BtRequestFn bt_request = &btrieve::RecordManagerCall;

namespace {

constexpr std::size_t kMaxOwner = 255;

// The library's empty buffer, passed where an operation takes no data or key; the record
// manager never writes into it for those operations.
char g_empty[1] = "";

void* CTake(std::size_t size) { return std::malloc(size); }
void CGiveBack(void* block) { std::free(block); }

const BtHeap kMallocHeap = {&CTake, &CGiveBack};
BtHeap g_heap = kMallocHeap;

}  // namespace

// The pair is copied, so the caller's struct may go away afterwards. Swap heaps only while no file
// is open: bt_close gives a block back to the heap in force at that moment, not to the one it came
// from.
void bt_set_heap(const BtHeap* heap) { g_heap = heap != nullptr ? *heap : kMallocHeap; }

// The operation, with any lock bias already added, narrows to 16 bits and the key number to a
// signed byte, so -1 from bt_unlock arrives intact.
int bt_call(int op, BtHandle pos_block, void* data, std::uint16_t* data_len, void* key, int key_num) {
  return bt_request(static_cast<std::uint16_t>(op), pos_block, data, data_len, key, BT_KEY_LENGTH,
                    static_cast<std::int8_t>(key_num));
}

// Open reuses the general argument slots: the owner name travels as data, the file name as key and
// the open mode as key number.
int bt_open(BtHandle* handle, const char* file_name, int mode, const char* owner) {
  if (handle == nullptr) return BT_NO_POSITION_BLOCK;
  *handle = static_cast<BtHandle>(g_heap.take(BT_POSITION_BLOCK_SIZE));
  if (*handle == nullptr) return BT_NO_POSITION_BLOCK;
  char* owner_name = owner != nullptr ? const_cast<char*>(owner) : g_empty;  // read, never written
  std::uint16_t len = static_cast<std::uint16_t>(bytes::text_len(owner_name, kMaxOwner));
  const int st = bt_call(btrieve::OP_OPEN, *handle, owner_name, &len, const_cast<char*>(file_name), mode);
  // A failed open leaves no block behind and a null handle, so a later bt_close on it just returns
  // BT_FILE_NOT_OPEN.
  if (st != 0) {
    g_heap.give_back(*handle);
    *handle = nullptr;
  }
  return st;
}

int bt_close(BtHandle* handle) {
  if (handle == nullptr || *handle == nullptr) return BT_FILE_NOT_OPEN;
  std::uint16_t len = 0;
  const int st = bt_call(btrieve::OP_CLOSE, *handle, g_empty, &len, g_empty, 0);
  // The block is released whatever status the close returned, so a failed close cannot be repeated
  // with this handle.
  g_heap.give_back(*handle);
  *handle = nullptr;
  return st;
}

// data_len is a by-value copy, so a length written back by the record manager does not reach the
// caller; the get and step wrappers pass the caller's own pointer instead.
int bt_insert(BtHandle handle, int key_num, void* data, void* key, std::uint16_t data_len, int bias) {
  return bt_call(btrieve::OP_INSERT + bias, handle, data, &data_len, key, key_num);
}

int bt_update(BtHandle handle, int key_num, void* data, void* key, std::uint16_t data_len, int bias) {
  return bt_call(btrieve::OP_UPDATE + bias, handle, data, &data_len, key, key_num);
}

// Takes no key value: the record removed is the current one, so a call that establishes a position
// must come first.
int bt_delete(BtHandle handle, int key_num, std::uint16_t* data_len) {
  return bt_call(btrieve::OP_DELETE, handle, g_empty, data_len, g_empty, key_num);
}

int bt_get_equal(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_GET_EQUAL + bias, handle, data, data_len, key, key_num);
}

int bt_get_next(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_GET_NEXT + bias, handle, data, data_len, key, key_num);
}

int bt_get_prev(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_GET_PREVIOUS + bias, handle, data, data_len, key, key_num);
}

int bt_get_ge(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_GET_GE + bias, handle, data, data_len, key, key_num);
}

int bt_get_lt(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_GET_LESS + bias, handle, data, data_len, key, key_num);
}

int bt_get_first(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_GET_FIRST + bias, handle, data, data_len, key, key_num);
}

int bt_get_last(BtHandle handle, int key_num, void* data, void* key, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_GET_LAST + bias, handle, data, data_len, key, key_num);
}

int bt_get_position(BtHandle handle, std::uint32_t* position) {
  std::uint16_t len = 4;
  return bt_call(btrieve::OP_GET_POSITION, handle, position, &len, g_empty, 0);
}

int bt_get_direct(BtHandle handle, void* data, void* key, std::uint16_t* data_len, std::uint32_t position, int key_num,
                  int bias) {
  // The wanted position goes in through the first four bytes of the data buffer, which the record
  // then overwrites. The buffer therefore needs room for four bytes even if the record is shorter.
  if (data != nullptr) bytes::put_u32(static_cast<std::uint8_t*>(data), 0, position);
  return bt_call(btrieve::OP_GET_DIRECT + bias, handle, data, data_len, key, key_num);
}

// The step calls follow the physical order of the file, hence the empty key buffer and key number
// 0.
int bt_step_next(BtHandle handle, void* data, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_STEP_NEXT + bias, handle, data, data_len, g_empty, 0);
}

int bt_unlock(BtHandle handle, int bias) {
  std::uint16_t len = 0;
  // A single-record lock needs no position to release. Any other bias, including BT_LOCK_NONE,
  // takes the path below, which names the current record by its position.
  if (bias == BT_LOCK_SINGLE_WAIT || bias == BT_LOCK_SINGLE_NOWAIT)
    return bt_call(btrieve::OP_UNLOCK, handle, g_empty, &len, g_empty, 0);
  std::uint8_t position[4] = {};
  len = sizeof position;
  const int st = bt_call(btrieve::OP_GET_POSITION, handle, position, &len, g_empty, 0);
  if (st != 0) return st;
  // The length is set again because the previous call received its address and may have changed
  // it.
  len = sizeof position;
  // Key number -1 asks for the release of just the record whose position is in the data buffer,
  // leaving other multiple locks held.
  return bt_call(btrieve::OP_UNLOCK, handle, position, &len, g_empty, -1);
}

int bt_step_first(BtHandle handle, void* data, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_STEP_FIRST + bias, handle, data, data_len, g_empty, 0);
}

int bt_step_last(BtHandle handle, void* data, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_STEP_LAST + bias, handle, data, data_len, g_empty, 0);
}

int bt_step_prev(BtHandle handle, void* data, std::uint16_t* data_len, int bias) {
  return bt_call(btrieve::OP_STEP_PREVIOUS + bias, handle, data, data_len, g_empty, 0);
}
