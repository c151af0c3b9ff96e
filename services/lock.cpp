// Byte-range locks on open file descriptions, and the whole-file operations over them.
#include "services/lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "services/msgbox.h"

namespace {

// nanosleep writes the time still to sleep back into `left`, so a signal only makes the loop go on
// with the rest instead of starting over.
void Sleep(void*, std::uint32_t ms) {
  // Split because tv_nsec must stay below 1000000000: 1500 ms becomes 1 s and 500000000 ns.
  timespec left = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

const LkDriver kRealPause = {Sleep, nullptr};
// Never null, since lk_set_driver turns nullptr into kRealPause; lk_lock_file calls through it
// unchecked. Only the pointer is kept, so an installed driver must outlive its use.
const LkDriver* g_driver = &kRealPause;

// "who (lock name) - File what error (system text)" in the "File Locking" box.
void Show(const char* who, const char* what, const char* lock_name, int err) {
  // Longer messages are cut to 199 characters and the NUL.
  char text[200];
  std::snprintf(text, sizeof text, "%s (%s) - File %s error (%s)", who, lock_name != nullptr ? lock_name : "", what,
                std::strerror(err));
  msg_error("File Locking", text, 0);
}

bool SeekTo(int handle, std::uint32_t offset, const char* who, const char* lock_name) {
  // lseek returns the new offset, or -1 on failure, so one comparison covers both.
  if (::lseek(handle, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset)) return true;
  Show(who, "seek", lock_name, errno);
  return false;
}

// One request for `length` bytes from the current position; a read-only file takes a shared
// lock, since an exclusive one needs write access.
int Request(int handle, short type, std::uint32_t length) {
  // The zero fill matters: open-file-description locks require l_pid to be 0.
  struct flock fl = {};
  // For a lock the caller's type is replaced according to the open mode; only F_UNLCK passes
  // through. If the mode can't be read, the exclusive lock is tried.
  if (type != F_UNLCK) {
    const int mode = ::fcntl(handle, F_GETFL);
    type = (mode >= 0 && (mode & O_ACCMODE) == O_RDONLY) ? F_RDLCK : F_WRLCK;
  }
  fl.l_type = type;
  // The range starts where SeekTo left the position, so callers must seek first. An l_len of 0
  // means up to the end of the file, however far it grows.
  fl.l_whence = SEEK_CUR;
  fl.l_start = 0;
  fl.l_len = static_cast<off_t>(length);
  // Does not wait: a conflicting lock fails at once, which is why lk_lock_file has its own retry
  // loop.
  return ::fcntl(handle, F_OFD_SETLK, &fl);
}

// Moves `length` bytes through read or write across partial transfers; false when short.
template <typename Io, typename Byte>
bool Transfer(Io io, int handle, Byte* p, std::size_t length) {
  while (length > 0) {
    const ssize_t n = io(handle, p, length);
    if (n < 0 && errno == EINTR) continue;
    // A read returning 0 is the end of the file. For 256 bytes, a read of 100 loops for the other
    // 156; a 0 after that is a short transfer.
    if (n <= 0) return false;
    p += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int handle, void* buffer, std::size_t length) {
  return Transfer(::read, handle, static_cast<char*>(buffer), length);
}

bool WriteAll(int handle, const void* buffer, std::size_t length) {
  return Transfer(::write, handle, static_cast<const char*>(buffer), length);
}

// The first error found wins.
void Keep(int* result, int rc) {
  // Lets cleanup steps run after a failure without hiding what went wrong first.
  if (*result == LK_OK) *result = rc;
}

// Closes and forgets the handle; LK_CLOSE_FAILED when the close fails.
int Close(int* handle) {
  // The handle becomes -1 even when close fails, so nobody closes the same number twice.
  const int rc = ::close(*handle) == 0 ? LK_OK : LK_CLOSE_FAILED;
  *handle = -1;
  return rc;
}

}  // namespace

void lk_set_driver(const LkDriver* driver) { g_driver = driver != nullptr ? driver : &kRealPause; }

int lk_lock_file(int handle, std::uint32_t offset, std::uint32_t length, const char* lock_name) {
  if (!SeekTo(handle, offset, "lk_lock_file", lock_name)) return LK_SEEK_FAILED;
  int err = 0;
  // Eleven attempts have ten pauses between them, so a range that stays locked is given up after
  // about one second. Any failure is retried, not just a conflict.
  for (int attempt = 1; attempt <= kLockAttempts; ++attempt) {
    if (Request(handle, F_WRLCK, length) == 0) return LK_OK;
    // Saved at once, because the pause may change errno before the box is shown.
    err = errno;
    if (attempt < kLockAttempts) g_driver->pause(g_driver->ctx, kLockPauseMs);
  }
  Show("lk_lock_file", "lock", lock_name, err);
  return LK_LOCK_FAILED;
}

int lk_unlock_file(int handle, std::uint32_t offset, std::uint32_t length, const char* lock_name) {
  // Reading or writing has moved the position, and Request counts from it, so the start of the
  // range must be sought again.
  if (!SeekTo(handle, offset, "lk_unlock_file", lock_name)) return LK_SEEK_FAILED;
  if (Request(handle, F_UNLCK, length) == 0) return LK_OK;
  Show("lk_unlock_file", "unlock", lock_name, errno);
  return LK_UNLOCK_FAILED;
}

int lk_read_file(const char* path, void* buffer, std::uint16_t length, const char* lock_name) {
  int handle = ::open(path, O_RDONLY | O_CLOEXEC);
  if (handle < 0) return LK_OPEN_FAILED;
  int result = lk_lock_file(handle, 0, length, lock_name);
  if (result != LK_OK) {
    (void)Close(&handle);
    return result;
  }
  // No early return here: the unlock and close below must still run, and Keep preserves LK_SHORT
  // over their results.
  if (!ReadAll(handle, buffer, length)) result = LK_SHORT;
  Keep(&result, lk_unlock_file(handle, 0, length, lock_name));
  Keep(&result, Close(&handle));
  return result;
}

int lk_write_file(const char* path, const void* buffer, std::uint16_t length, const char* lock_name) {
  // Emptied only once locked, so a refused lock leaves another program's file as it was.
  int handle = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (handle < 0) return LK_OPEN_FAILED;
  int result = lk_lock_file(handle, 0, length, lock_name);
  if (result != LK_OK) {
    (void)Close(&handle);
    return result;
  }
  // The lock left the position at 0 and ftruncate doesn't move it, so writing starts at the first
  // byte.
  if (::ftruncate(handle, 0) != 0 || !WriteAll(handle, buffer, length)) result = LK_SHORT;
  Keep(&result, lk_unlock_file(handle, 0, length, lock_name));
  Keep(&result, Close(&handle));
  return result;
}

int lk_open_file(const char* path, void* buffer, std::uint16_t length, int* handle, const char* lock_name) {
  *handle = ::open(path, O_RDWR | O_CLOEXEC);
  if (*handle < 0) {
    *handle = -1;
    return LK_OPEN_FAILED;
  }
  // The file is open for reading and writing, so this lock is exclusive; on success it stays held
  // until the commit or abort.
  const int rc = lk_lock_file(*handle, 0, length, lock_name);
  if (rc != LK_OK) {
    (void)Close(handle);
    return rc;
  }
  if (!ReadAll(*handle, buffer, length)) {
    (void)lk_unlock_file(*handle, 0, length, lock_name);
    (void)Close(handle);
    return LK_SHORT;
  }
  return LK_OK;
}

int lk_commit_file(const void* buffer, std::uint16_t length, int* handle, const char* lock_name) {
  int result = LK_OK;
  // lk_open_file left the position after the bytes it read; without this seek the new data would
  // land behind the old. The file isn't truncated, so bytes beyond `length` stay.
  if (!SeekTo(*handle, 0, "lk_commit_file", lock_name))
    result = LK_SEEK_FAILED;
  else if (!WriteAll(*handle, buffer, length))
    result = LK_SHORT;
  // Unlock and close run even after a failed write, so *handle ends as -1 whatever the result.
  Keep(&result, lk_unlock_file(*handle, 0, length, lock_name));
  Keep(&result, Close(handle));
  return result;
}

int lk_abort_file(std::uint16_t length, int* handle, const char* lock_name) {
  // Nothing is written, so the file keeps the contents that lk_open_file read.
  int result = lk_unlock_file(*handle, 0, length, lock_name);
  Keep(&result, Close(handle));
  return result;
}
