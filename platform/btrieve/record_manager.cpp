// The record manager: decodes the call, keeps the table of open files, and keeps each
// cursor in its position block.
#include "platform/btrieve/record_manager.h"

#include <bitset>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "platform/bytes.h"
#include "platform/dos/dosfs.h"

namespace btrieve {
namespace {

// Position block offsets.
constexpr std::size_t kBlkMagic = 0;
constexpr std::size_t kBlkSlot = 4;
constexpr std::size_t kBlkGeneration = 8;
constexpr std::size_t kBlkKeyPath = 12;
constexpr std::size_t kBlkFlags = 14;
constexpr std::size_t kBlkRecord = 16;
constexpr std::size_t kBlkImageLength = 24;
constexpr std::size_t kBlkImage = 32;
static_assert(kBlkImage + kMaxKeyBytes == kPosBlockSize);

// Create buffer offsets.
constexpr std::size_t kSpecRecordLength = 0;
constexpr std::size_t kSpecKeys = 4;
constexpr std::size_t kSegPosition = 0;
constexpr std::size_t kSegLength = 2;
constexpr std::size_t kSegFlags = 4;
constexpr std::size_t kSegType = 10;
constexpr std::uint16_t kSegKnownFlags =
    kSegDuplicates | kSegModifiable | kSegBinary | kSegSegmented | kSegDescending | kSegExtended;

constexpr std::int8_t kModeReadOnly = -2;
constexpr std::size_t kMaxName = 255;

// One open file: the store file, what this open last read, and the record locks it holds.
struct Slot {
  std::unique_ptr<File> file;
  std::uint32_t generation = 0;
  std::int64_t seen_id = 0;        // the record last read or written through this open, 0 none
  std::vector<std::uint8_t> seen;  // that record as it was then
  std::int64_t single = 0;         // the single-record lock held, 0 none
  std::set<std::int64_t> multiple; // the multiple-record locks held

  void Saw(std::int64_t id, const std::uint8_t* rec) {
    seen_id = id;
    seen.assign(rec, rec + file->record_length());
  }
  // The image an update or delete of `id` must still find stored, or null when unknown.
  const std::uint8_t* Seen(std::int64_t id) const { return id != 0 && id == seen_id ? seen.data() : nullptr; }
  bool Holds(std::int64_t id) const { return id == single || multiple.count(id) != 0; }
  void Release(std::int64_t id) {
    if (id == 0) return;
    if (id == single) single = 0;
    multiple.erase(id);
    file->UnlockRecord(id);
  }
};

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots;
  return slots;
}

// The open file a block names, or null.
Slot* SlotOf(const std::uint8_t* blk) {
  if (blk == nullptr || bytes::get_u32(blk, kBlkMagic) != kBlockMagic) return nullptr;
  const std::uint32_t slot = bytes::get_u32(blk, kBlkSlot);
  std::vector<Slot>& slots = Slots();
  if (slot == 0 || slot > slots.size()) return nullptr;
  Slot& s = slots[slot - 1];
  if (s.file == nullptr || s.generation != bytes::get_u32(blk, kBlkGeneration)) return nullptr;
  return &s;
}

Position ReadPosition(const std::uint8_t* blk) {
  Position p;
  p.id = bytes::get<std::int64_t>(blk, kBlkRecord);
  p.key = bytes::get_i16(blk, kBlkKeyPath);
  p.gone = (blk[kBlkFlags] & kBlockGone) != 0;
  p.image_length = bytes::get_u16(blk, kBlkImageLength);
  if (p.image_length > kMaxKeyBytes) p.image_length = 0;
  std::memcpy(p.image.data(), blk + kBlkImage, p.image_length);
  return p;
}

void WritePosition(std::uint8_t* blk, const Position& p) {
  bytes::put<std::int64_t>(blk, kBlkRecord, p.id);
  bytes::put_i16(blk, kBlkKeyPath, p.key);
  blk[kBlkFlags] = p.gone ? kBlockGone : 0;
  bytes::put_u16(blk, kBlkImageLength, p.image_length);
  std::memset(blk + kBlkImage, 0, kMaxKeyBytes);
  std::memcpy(blk + kBlkImage, p.image.data(), p.image_length);
}

// The DOS name in a key buffer, ended by NUL or blank within its size.
int NameOf(const void* key, std::uint8_t key_len, std::string* name) {
  if (key == nullptr) return BT_INVALID_FILE_NAME;
  const char* s = static_cast<const char*>(key);
  const std::size_t cap = key_len < kMaxName ? key_len : kMaxName;
  std::size_t n = 0;
  while (n < cap && s[n] != '\0' && s[n] != ' ') ++n;
  if (n == 0 || n == cap) return BT_INVALID_FILE_NAME;
  name->assign(s, n);
  return BT_OK;
}

int DecodeSpec(const std::uint8_t* data, std::size_t len, FileSpec* spec) {
  if (data == nullptr || len < kSpecSize) return BT_DATA_BUFFER_TOO_SHORT;
  spec->record_length = bytes::get_u16(data, kSpecRecordLength);
  const std::uint16_t keys = bytes::get_u16(data, kSpecKeys);
  if (keys > kMaxKeys) return BT_NUMBER_OF_KEYS;
  std::size_t at = kSpecSize;
  for (std::uint16_t k = 0; k < keys; ++k) {
    KeyDef key;
    for (bool more = true; more;) {
      if (key.segments.size() >= kMaxKeys) return BT_NUMBER_OF_KEYS;
      if (len < at + kSegmentSpecSize) return BT_DATA_BUFFER_TOO_SHORT;
      const std::uint8_t* seg = data + at;
      at += kSegmentSpecSize;
      const std::uint16_t flags = bytes::get_u16(seg, kSegFlags);
      if ((flags & ~kSegKnownFlags) != 0) return BT_INCONSISTENT_KEY_FLAGS;
      const bool dup = (flags & kSegDuplicates) != 0;
      const bool mod = (flags & kSegModifiable) != 0;
      if (key.segments.empty()) {
        key.duplicates = dup;
        key.modifiable = mod;
      } else if (key.duplicates != dup || key.modifiable != mod) {
        return BT_INCONSISTENT_KEY_FLAGS;
      }
      const std::uint16_t position = bytes::get_u16(seg, kSegPosition);
      if (position == 0) return BT_INVALID_KEY_POSITION;
      Segment s;
      s.offset = static_cast<std::uint16_t>(position - 1);
      s.length = bytes::get_u16(seg, kSegLength);
      s.type = kString;
      if ((flags & kSegBinary) != 0) s.type = kUnsigned;
      if ((flags & kSegExtended) != 0) s.type = seg[kSegType];
      s.descending = (flags & kSegDescending) != 0;
      key.segments.push_back(s);
      more = (flags & kSegSegmented) != 0;
    }
    spec->keys.push_back(key);
  }
  return ValidateSpec(*spec);
}

void LogOnce(std::uint16_t op) {
  static std::bitset<65536> logged;
  if (logged[op]) return;
  logged[op] = true;
  std::fprintf(stderr, "record manager: operation %u is not offered\n", op);
}

int OpenFile(std::uint8_t* blk, void* key, std::uint8_t key_len, std::int8_t mode) {
  if (blk == nullptr) return BT_INVALID_OPERATION;
  if (mode > 0 || mode < -4) return BT_INVALID_OPERATION;
  std::string name;
  const int named = NameOf(key, key_len, &name);
  if (named != BT_OK) return named;
  std::string host;
  if (dosfs::HostPath(name.c_str(), &host) != dosfs::DOS_OK) return BT_FILE_NOT_FOUND;
  const File::Access access = dosfs::ReadOnlyPath(name.c_str()) ? File::Access::Immutable
                              : mode == kModeReadOnly              ? File::Access::ReadOnly
                                                                   : File::Access::ReadWrite;
  std::unique_ptr<File> file;
  const int st = File::Open(host, access, &file);
  if (st != BT_OK) return st;

  std::vector<Slot>& slots = Slots();
  std::size_t i = 0;
  while (i < slots.size() && slots[i].file != nullptr) ++i;
  if (i == slots.size()) slots.emplace_back();
  Slot& s = slots[i];
  s.file = std::move(file);
  ++s.generation;
  s.seen_id = 0;
  s.single = 0;
  s.multiple.clear();
  std::memset(blk, 0, kPosBlockSize);
  bytes::put_u32(blk, kBlkMagic, kBlockMagic);
  bytes::put_u32(blk, kBlkSlot, static_cast<std::uint32_t>(i + 1));
  bytes::put_u32(blk, kBlkGeneration, s.generation);
  WritePosition(blk, Position{});
  return BT_OK;
}

int CloseFile(std::uint8_t* blk) {
  Slot* s = SlotOf(blk);
  if (s == nullptr) return BT_FILE_NOT_OPEN;
  s->file.reset();  // and with it every record lock of this open
  std::memset(blk, 0, kPosBlockSize);
  return BT_OK;
}

int Create(void* data, const std::uint16_t* data_len, void* key, std::uint8_t key_len, std::int8_t mode) {
  if (mode != 0 && mode != -1) return BT_INVALID_OPERATION;
  if (data_len == nullptr) return BT_DATA_BUFFER_TOO_SHORT;
  FileSpec spec;
  const int decoded = DecodeSpec(static_cast<const std::uint8_t*>(data), *data_len, &spec);
  if (decoded != BT_OK) return decoded;
  std::string name;
  const int named = NameOf(key, key_len, &name);
  if (named != BT_OK) return named;
  std::string host;
  if (dosfs::ReadOnlyPath(name.c_str()) || dosfs::HostPath(name.c_str(), &host) != dosfs::DOS_OK)
    return BT_CREATE_IO_ERROR;
  return File::Create(host, spec, mode == 0);
}

bool IsGet(std::uint16_t op) { return (op >= OP_GET_EQUAL && op <= OP_GET_LAST); }

GetOp GetOpOf(std::uint16_t op) {
  switch (op) {
    case OP_GET_EQUAL: return GetOp::Equal;
    case OP_GET_NEXT: return GetOp::Next;
    case OP_GET_PREVIOUS: return GetOp::Prev;
    case OP_GET_GREATER: return GetOp::Greater;
    case OP_GET_GE: return GetOp::GreaterOrEqual;
    case OP_GET_LESS: return GetOp::Less;
    case OP_GET_LE: return GetOp::LessOrEqual;
    case OP_GET_FIRST: return GetOp::First;
    default: return GetOp::Last;
  }
}

StepOp StepOpOf(std::uint16_t op) {
  switch (op) {
    case OP_STEP_FIRST: return StepOp::First;
    case OP_STEP_LAST: return StepOp::Last;
    case OP_STEP_NEXT: return StepOp::Next;
    default: return StepOp::Prev;
  }
}

// A read into the caller's buffers: the record, its length and (on a key path) its key value.
int Read(File* f, std::uint8_t* blk, std::uint16_t op, std::uint8_t* data, std::uint16_t* data_len,
         std::uint8_t* key, std::uint8_t key_len, std::int8_t key_num) {
  const std::uint16_t reclen = f->record_length();
  if (data == nullptr || data_len == nullptr || *data_len < reclen) return BT_DATA_BUFFER_TOO_SHORT;
  const bool keyed = IsGet(op) || (op == OP_GET_DIRECT && key_num >= 0);
  if (keyed) {
    if (key_num < 0 || static_cast<std::size_t>(key_num) >= f->spec().keys.size()) return BT_INVALID_KEY_NUMBER;
    if (key == nullptr || key_len < f->spec().keys[static_cast<std::size_t>(key_num)].length())
      return BT_KEY_BUFFER_TOO_SHORT;
  }
  // The store writes the record only on success, so a failed read leaves the buffer as it was.
  const Position from = ReadPosition(blk);
  Position at;
  int st;
  if (IsGet(op))
    st = f->Get(GetOpOf(op), key_num, key, from, &at, data);
  else if (op == OP_GET_DIRECT)
    st = f->Direct(bytes::get_u32(data, 0), key_num, &at, data);
  else
    st = f->Step(StepOpOf(op), from, &at, data);
  if (st != BT_OK) return st;
  *data_len = reclen;
  if (keyed) KeyOfRecord(f->spec().keys[static_cast<std::size_t>(key_num)], data, key);
  WritePosition(blk, at);
  return BT_OK;
}

// Lock biases: single (100 wait, 200 no wait) or multiple (300, 400) record locks.
constexpr std::uint16_t kBiasStep = 100;
constexpr std::uint16_t kMaxBias = 400;
bool Waits(std::uint16_t bias) { return bias == 100 || bias == 300; }
bool Single(std::uint16_t bias) { return bias == 100 || bias == 200; }

// The lock a read or write with `bias` asks may be held beside those this open holds.
int Compatible(const Slot& s, std::uint16_t bias) {
  if (bias == 0) return BT_OK;
  return (Single(bias) ? s.multiple.empty() : s.single == 0) ? BT_OK : BT_INCOMPATIBLE_LOCK;
}

// Files a lock taken on `id`: a single lock replaces the one held before.
void Took(Slot* s, std::int64_t id, std::uint16_t bias) {
  if (!Single(bias)) {
    s->multiple.insert(id);
    return;
  }
  if (s->single != 0 && s->single != id) s->Release(s->single);
  s->single = id;
}

// A read with a lock bias: the record is locked before it is handed out, and read again under
// the file's write lock, so what the caller gets is what is stored while the lock is held. A
// busy record is waited for outside the write lock (the holder may need it to write), then
// the read starts over, as the record it finds may have moved meanwhile.
int LockedRead(Slot* s, std::uint8_t* blk, std::uint16_t op, std::uint16_t bias, std::uint8_t* data,
               std::uint16_t* data_len, std::uint8_t* key, std::uint8_t key_len, std::int8_t key_num) {
  const int compatible = Compatible(*s, bias);
  if (compatible != BT_OK) return compatible;
  File* f = s->file.get();
  if (data == nullptr || data_len == nullptr || *data_len < f->record_length()) return BT_DATA_BUFFER_TOO_SHORT;
  // The caller's buffers change only when the record is handed out. Of the key buffer, only
  // the key's own bytes are read and written: key_len may be more than the buffer holds.
  std::vector<std::uint8_t> rec(data, data + *data_len);
  const bool keyed = IsGet(op) || (op == OP_GET_DIRECT && key_num >= 0);
  const std::size_t key_bytes = keyed && key_num >= 0 && static_cast<std::size_t>(key_num) < f->spec().keys.size()
                                    ? f->spec().keys[static_cast<std::size_t>(key_num)].length()
                                    : 0;
  std::vector<std::uint8_t> k;
  if (key != nullptr && key_bytes <= key_len) k.assign(key, key + key_bytes);
  std::int64_t waited = 0;  // a lock taken by waiting, not yet handed out
  for (;;) {
    std::uint8_t b[kPosBlockSize];
    std::memcpy(b, blk, kPosBlockSize);
    std::uint16_t len = *data_len;
    std::int64_t id = 0;
    int st = f->Begin();
    if (st == BT_OK) {
      st = Read(f, b, op, rec.data(), &len, key != nullptr ? k.data() : nullptr, key_len, key_num);
      id = ReadPosition(b).id;
      // Still under the write lock: nobody can have changed the record since it was read.
      if (st == BT_OK && !s->Holds(id) && id != waited) st = f->LockRecord(id, false);
      (void)f->Commit();
    }
    if (waited != 0 && (st != BT_OK || waited != id)) f->UnlockRecord(waited);
    waited = 0;
    if (st == BT_OK) {
      Took(s, id, bias);
      s->Saw(id, rec.data());
      std::memcpy(data, rec.data(), len);
      *data_len = len;
      if (key != nullptr && !k.empty()) std::memcpy(key, k.data(), k.size());
      std::memcpy(blk, b, kPosBlockSize);
      return BT_OK;
    }
    if (st != BT_RECORD_IN_USE || !Waits(bias)) return st;
    st = f->LockRecord(id, true);
    if (st != BT_OK) return st;
    waited = id;
  }
}

int Write(Slot* s, std::uint8_t* blk, std::uint16_t op, std::uint16_t bias, const std::uint8_t* data,
          const std::uint16_t* data_len, std::int8_t key_num) {
  File* f = s->file.get();
  if (data == nullptr || data_len == nullptr || *data_len != f->record_length()) return BT_DATA_BUFFER_TOO_SHORT;
  if (key_num >= 0 && static_cast<std::size_t>(key_num) >= f->spec().keys.size()) return BT_INVALID_KEY_NUMBER;
  const int compatible = Compatible(*s, bias);
  if (compatible != BT_OK) return compatible;
  Position from = ReadPosition(blk);
  Position at;
  int st;
  if (op == OP_INSERT) {
    st = f->Insert(data, key_num, &at);
    // Nobody else can hold a record just made.
    if (st == BT_OK && bias != 0 && f->LockRecord(at.id, false) == BT_OK) Took(s, at.id, bias);
  } else {
    if (key_num >= 0) from.key = key_num;
    // A write with a bias keeps (or takes) the record's lock; a single lock is otherwise given
    // up by the update of its record.
    const bool taken = bias != 0 && !s->Holds(from.id) && from.id != 0;
    if (taken && (st = f->LockRecord(from.id, Waits(bias))) != BT_OK) return st;
    st = f->Update(from, data, &at, s->Seen(from.id));
    if (st != BT_OK && taken) f->UnlockRecord(from.id);
    if (st == BT_OK && bias != 0) Took(s, from.id, bias);
    if (st == BT_OK && bias == 0 && from.id == s->single) s->Release(from.id);
  }
  if (st != BT_OK) return st;
  WritePosition(blk, at);
  s->Saw(at.id, data);
  return BT_OK;
}

// Unlock (27): key number 0 the single-record lock, -1 the multiple lock of the record whose
// position is in the data buffer, -2 every multiple lock.
int Unlock(Slot* s, const std::uint8_t* data, const std::uint16_t* data_len, std::int8_t key_num) {
  if (key_num == 0) {
    s->Release(s->single);
    return BT_OK;
  }
  if (key_num == -1) {
    if (data == nullptr || data_len == nullptr || *data_len < 4) return BT_DATA_BUFFER_TOO_SHORT;
    const std::int64_t id = bytes::get_u32(data, 0);
    if (s->multiple.count(id) != 0) s->Release(id);
    return BT_OK;
  }
  if (key_num != -2) return BT_INVALID_OPERATION;
  while (!s->multiple.empty()) s->Release(*s->multiple.begin());
  return BT_OK;
}

int Positioned(std::uint16_t op, std::uint16_t bias, std::uint8_t* blk, std::uint8_t* data, std::uint16_t* data_len,
               std::uint8_t* key, std::uint8_t key_len, std::int8_t key_num) {
  Slot* s = SlotOf(blk);
  if (s == nullptr) return BT_FILE_NOT_OPEN;
  File* f = s->file.get();
  switch (op) {
    case OP_INSERT:
    case OP_UPDATE:
      return Write(s, blk, op, bias, data, data_len, key_num);
    case OP_DELETE: {
      Position at;
      const Position from = ReadPosition(blk);
      const int st = f->Delete(from, &at, s->Seen(from.id));
      if (st != BT_OK) return st;
      WritePosition(blk, at);
      s->Release(from.id);
      s->seen_id = 0;
      return BT_OK;
    }
    case OP_GET_POSITION: {
      const Position p = ReadPosition(blk);
      if (p.id == 0 || p.gone) return BT_INVALID_POSITIONING;
      if (data == nullptr || data_len == nullptr || *data_len < 4) return BT_DATA_BUFFER_TOO_SHORT;
      bytes::put_u32(data, 0, static_cast<std::uint32_t>(p.id));
      *data_len = 4;
      return BT_OK;
    }
    case OP_UNLOCK:
      return Unlock(s, data, data_len, key_num);
    default: {
      if (bias != 0) return LockedRead(s, blk, op, bias, data, data_len, key, key_len, key_num);
      const int st = Read(f, blk, op, data, data_len, key, key_len, key_num);
      if (st == BT_OK) s->Saw(ReadPosition(blk).id, data);
      return st;
    }
  }
}

bool Offered(std::uint16_t op) {
  return op <= OP_GET_LAST || op == OP_GET_POSITION || op == OP_GET_DIRECT || op == OP_STEP_NEXT ||
         op == OP_UNLOCK || (op >= OP_STEP_FIRST && op <= OP_STEP_PREVIOUS);
}

// The operations a lock bias may be added to: reads, inserts and updates.
bool Lockable(std::uint16_t op) {
  return op == OP_INSERT || op == OP_UPDATE || IsGet(op) || op == OP_GET_DIRECT || op == OP_STEP_NEXT ||
         (op >= OP_STEP_FIRST && op <= OP_STEP_PREVIOUS);
}

}  // namespace

std::int16_t RecordManagerCall(std::uint16_t op, void* pos_block, void* data, std::uint16_t* data_len, void* key,
                               std::uint8_t key_len, std::int8_t key_num) {
  auto* blk = static_cast<std::uint8_t*>(pos_block);
  if (op == OP_OPEN) return static_cast<std::int16_t>(OpenFile(blk, key, key_len, key_num));
  if (op == OP_CLOSE) return static_cast<std::int16_t>(CloseFile(blk));
  if (op == OP_CREATE) return static_cast<std::int16_t>(Create(data, data_len, key, key_len, key_num));
  const std::uint16_t bias = static_cast<std::uint16_t>(op / kBiasStep * kBiasStep);
  const std::uint16_t base = static_cast<std::uint16_t>(op - bias);
  if (!Offered(base) || bias > kMaxBias || (bias != 0 && !Lockable(base))) {
    LogOnce(op);
    return BT_INVALID_OPERATION;
  }
  return static_cast<std::int16_t>(Positioned(base, bias, blk, static_cast<std::uint8_t*>(data), data_len,
                                              static_cast<std::uint8_t*>(key), key_len, key_num));
}

std::vector<std::uint8_t> EncodeCreateSpec(const FileSpec& spec) {
  std::size_t segments = 0;
  for (const KeyDef& k : spec.keys) segments += k.segments.size();
  std::vector<std::uint8_t> out(kSpecSize + segments * kSegmentSpecSize, 0);
  bytes::put_u16(out.data(), kSpecRecordLength, spec.record_length);
  bytes::put_u16(out.data(), kSpecKeys, static_cast<std::uint16_t>(spec.keys.size()));
  std::size_t at = kSpecSize;
  for (const KeyDef& k : spec.keys) {
    for (std::size_t i = 0; i < k.segments.size(); ++i) {
      const Segment& s = k.segments[i];
      std::uint16_t flags = kSegExtended;
      if (k.duplicates) flags |= kSegDuplicates;
      if (k.modifiable) flags |= kSegModifiable;
      if (s.descending) flags |= kSegDescending;
      if (i + 1 < k.segments.size()) flags |= kSegSegmented;
      std::uint8_t* seg = out.data() + at;
      bytes::put_u16(seg, kSegPosition, static_cast<std::uint16_t>(s.offset + 1));
      bytes::put_u16(seg, kSegLength, s.length);
      bytes::put_u16(seg, kSegFlags, flags);
      seg[kSegType] = s.type;
      at += kSegmentSpecSize;
    }
  }
  return out;
}

int CreateFile(const char* dos_name, const FileSpec& spec, bool replace) {
  std::vector<std::uint8_t> buf = EncodeCreateSpec(spec);
  if (buf.size() > 0xFFFF) return BT_NUMBER_OF_KEYS;
  std::uint16_t len = static_cast<std::uint16_t>(buf.size());
  std::uint8_t block[kPosBlockSize] = {};
  std::string name = dos_name != nullptr ? dos_name : "";
  return RecordManagerCall(OP_CREATE, block, buf.data(), &len, name.data(), static_cast<std::uint8_t>(kMaxName),
                           replace ? 0 : -1);
}

}  // namespace btrieve
