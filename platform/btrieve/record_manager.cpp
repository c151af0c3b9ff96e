// The record manager: decodes the call, keeps the table of open files, and keeps each
// cursor in its position block.
#include "platform/btrieve/record_manager.h"

#include <bitset>
#include <cstdio>
#include <cstring>
#include <memory>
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

struct Slot {
  std::unique_ptr<File> file;
  std::uint32_t generation = 0;
};

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots;
  return slots;
}

// The open file a block names, or null.
File* FileOf(const std::uint8_t* blk) {
  if (blk == nullptr || bytes::get_u32(blk, kBlkMagic) != kBlockMagic) return nullptr;
  const std::uint32_t slot = bytes::get_u32(blk, kBlkSlot);
  std::vector<Slot>& slots = Slots();
  if (slot == 0 || slot > slots.size()) return nullptr;
  Slot& s = slots[slot - 1];
  if (s.file == nullptr || s.generation != bytes::get_u32(blk, kBlkGeneration)) return nullptr;
  return s.file.get();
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
  std::memset(blk, 0, kPosBlockSize);
  bytes::put_u32(blk, kBlkMagic, kBlockMagic);
  bytes::put_u32(blk, kBlkSlot, static_cast<std::uint32_t>(i + 1));
  bytes::put_u32(blk, kBlkGeneration, s.generation);
  WritePosition(blk, Position{});
  return BT_OK;
}

int CloseFile(std::uint8_t* blk) {
  if (FileOf(blk) == nullptr) return BT_FILE_NOT_OPEN;
  Slots()[bytes::get_u32(blk, kBlkSlot) - 1].file.reset();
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

int Write(File* f, std::uint8_t* blk, std::uint16_t op, const std::uint8_t* data, const std::uint16_t* data_len,
          std::int8_t key_num) {
  if (data == nullptr || data_len == nullptr || *data_len != f->record_length()) return BT_DATA_BUFFER_TOO_SHORT;
  if (key_num >= 0 && static_cast<std::size_t>(key_num) >= f->spec().keys.size()) return BT_INVALID_KEY_NUMBER;
  Position from = ReadPosition(blk);
  Position at;
  int st;
  if (op == OP_INSERT) {
    st = f->Insert(data, key_num, &at);
  } else {
    if (key_num >= 0) from.key = key_num;
    st = f->Update(from, data, &at);
  }
  if (st == BT_OK) WritePosition(blk, at);
  return st;
}

int Positioned(std::uint16_t op, std::uint8_t* blk, std::uint8_t* data, std::uint16_t* data_len, std::uint8_t* key,
               std::uint8_t key_len, std::int8_t key_num) {
  File* f = FileOf(blk);
  if (f == nullptr) return BT_FILE_NOT_OPEN;
  switch (op) {
    case OP_INSERT:
    case OP_UPDATE:
      return Write(f, blk, op, data, data_len, key_num);
    case OP_DELETE: {
      Position at;
      const int st = f->Delete(ReadPosition(blk), &at);
      if (st == BT_OK) WritePosition(blk, at);
      return st;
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
      return key_num == 0 || key_num == -1 || key_num == -2 ? BT_OK : BT_INVALID_OPERATION;
    default:
      return Read(f, blk, op, data, data_len, key, key_len, key_num);
  }
}

bool Offered(std::uint16_t op) {
  return op <= OP_GET_LAST || op == OP_GET_POSITION || op == OP_GET_DIRECT || op == OP_STEP_NEXT ||
         op == OP_UNLOCK || (op >= OP_STEP_FIRST && op <= OP_STEP_PREVIOUS);
}

}  // namespace

std::int16_t RecordManagerCall(std::uint16_t op, void* pos_block, void* data, std::uint16_t* data_len, void* key,
                               std::uint8_t key_len, std::int8_t key_num) {
  auto* blk = static_cast<std::uint8_t*>(pos_block);
  if (op == OP_OPEN) return static_cast<std::int16_t>(OpenFile(blk, key, key_len, key_num));
  if (op == OP_CLOSE) return static_cast<std::int16_t>(CloseFile(blk));
  if (op == OP_CREATE) return static_cast<std::int16_t>(Create(data, data_len, key, key_len, key_num));
  if (!Offered(op)) {
    LogOnce(op);
    return BT_INVALID_OPERATION;
  }
  return static_cast<std::int16_t>(Positioned(op, blk, static_cast<std::uint8_t*>(data), data_len,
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
