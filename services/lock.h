// Byte-range locks with the retry rule, and whole files read and written under a lock.
// Handles are host file descriptors (-1 = no file), paths host paths (dosfs::HostPath).
// Locks are open-file-description record locks on the real file, so two programs, or two
// opens in one program, contend.
#pragma once

#include <cstdint>

// Results.
constexpr int LK_OK = 0;
constexpr int LK_OPEN_FAILED = 1;    // opening the file failed
constexpr int LK_SHORT = 2;          // fewer bytes read or written than asked
constexpr int LK_CLOSE_FAILED = 3;   // closing the file failed
constexpr int LK_SEEK_FAILED = 4;    // seeking to the range failed (lock or unlock)
constexpr int LK_LOCK_FAILED = 5;    // locking the range failed
constexpr int LK_UNLOCK_FAILED = 6;  // unlocking the range failed

constexpr int kLockAttempts = 11;
constexpr std::uint32_t kLockPauseMs = 100;

// Locks `length` bytes at `offset`: up to 11 attempts, 100 ms apart. Seek and lock failures
// are shown in the "File Locking" box.
[[nodiscard]] int lk_lock_file(int handle, std::uint32_t offset, std::uint32_t length, const char* lock_name);
[[nodiscard]] int lk_unlock_file(int handle, std::uint32_t offset, std::uint32_t length, const char* lock_name);

[[nodiscard]] int lk_read_file(const char* path, void* buffer, std::uint16_t length, const char* lock_name);
// Replaces the file's contents (creating it) with `length` bytes.
[[nodiscard]] int lk_write_file(const char* path, const void* buffer, std::uint16_t length, const char* lock_name);

// Read-modify-write: open, lock and read; then exactly one commit or abort. On every failure
// the file is closed again and *handle is -1.
[[nodiscard]] int lk_open_file(const char* path, void* buffer, std::uint16_t length, int* handle,
                               const char* lock_name);
[[nodiscard]] int lk_commit_file(const void* buffer, std::uint16_t length, int* handle, const char* lock_name);
[[nodiscard]] int lk_abort_file(std::uint16_t length, int* handle, const char* lock_name);

// The pause between lock attempts; nullptr restores the real sleep.
struct LkDriver {
  void (*pause)(void* ctx, std::uint32_t milliseconds);
  void* ctx;
};
void lk_set_driver(const LkDriver* driver);
