// The host's library HOSTLNK: its functions as the host exports them, and the plug-ins' way of
// calling it: load "HOSTLNK.DLL", take the function by name, call it, free the library again,
// for every single call. Nothing of the host library is kept between calls. A missing library
// or function is never reported to the user; each caller behaves as if the host did nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/winapi/winapi.h"

namespace framework {

constexpr const char* kHostLibrary = "HOSTLNK.DLL";

// HOSTLNK's functions. A BYTE argument travels in a 16-bit slot of which only the low byte is
// read; texts and blocks are the caller's buffers of the sizes below. SetCurrentWndParent has
// no result.
extern "C" {
using SetCurrentWndParentFn = void (*)(std::uint16_t dialogWindow);
using GetFromLibFn = std::int16_t (*)(std::uint16_t keyKind, std::uint16_t zero, std::uint16_t method,
                                      std::uint16_t itemClass, std::uint16_t code, char* key, char* genericName,
                                      void* block);
using PutToLibFn = std::int16_t (*)(std::uint16_t zero, std::uint16_t method, std::uint16_t itemClass,
                                    std::uint16_t code, char* genericName, void* block);
using GetDfltFn = std::int16_t (*)(std::uint16_t zero, std::uint16_t method, std::uint16_t itemClass,
                                   std::uint16_t code, std::uint16_t type, std::uint16_t subType, void* block);
using PutToXrefFn = std::int16_t (*)(std::uint16_t keyKind, char* key, char* genericName);
using SearchInLibFn = std::int16_t (*)(std::uint16_t which, std::uint16_t keyKind, std::uint16_t itemClass,
                                       std::uint16_t code, char* key, char* resultFile);
using HskGetSubs217FFn = std::int16_t (*)(float* value);
}

// The caller's buffers, terminator included.
constexpr std::size_t kHostKeySize = 32;          // catalog number, military number, part name
constexpr std::size_t kHostGenericNameSize = 22;  // generic name
constexpr std::size_t kHostResultFileSize = 100;  // path of a search's result file
constexpr std::size_t kHostBlockSize = 64;        // parameter block

// Key kinds of the look-ups, searches and cross references.
constexpr std::uint8_t KEY_GENERIC_NAME = 1;
constexpr std::uint8_t KEY_CATALOG_NUMBER = 2;
constexpr std::uint8_t KEY_MILITARY_NUMBER = 3;
constexpr std::uint8_t KEY_PART_NAME = 4;

// Whether a wrapper reached the host.
constexpr int HL_CALLED = 0;       // the host function ran
constexpr int HL_NO_LIBRARY = 1;   // HOSTLNK could not be loaded
constexpr int HL_NO_FUNCTION = 2;  // HOSTLNK has no such function (the library was freed)

// One load of HOSTLNK, freed when it goes out of scope.
class HostLink {
 public:
  HostLink();
  ~HostLink();
  HostLink(const HostLink&) = delete;
  HostLink& operator=(const HostLink&) = delete;

  bool Loaded() const { return m_module > 32; }
  // The function `name` of the loaded library, or nullptr.
  template <typename Fn>
  Fn Find(const char* name) const {
    return Loaded() ? reinterpret_cast<Fn>(GetProcAddress(m_module, name)) : nullptr;
  }

 private:
  HINSTANCE m_module;
};

// The wrappers: one load, one call, one free each. The host's own result goes out through
// `result` where callers use it.
[[nodiscard]] int HostSetCurrentWndParent(HWND dialogWindow);
[[nodiscard]] int HostGetFromLib(std::uint8_t keyKind, std::uint16_t method, std::uint8_t itemClass, std::uint8_t code,
                                 char* key, char* genericName, std::uint8_t* block, std::int16_t* result);
[[nodiscard]] int HostPutToLib(std::uint16_t method, std::uint8_t itemClass, std::uint8_t code, char* genericName,
                               std::uint8_t* block);
[[nodiscard]] int HostGetDflt(std::uint16_t method, std::uint8_t itemClass, std::uint8_t code, std::uint8_t type,
                              std::uint8_t subType, std::uint8_t* block);
[[nodiscard]] int HostSearchInLib(std::uint8_t which, std::uint8_t keyKind, std::uint8_t itemClass, std::uint8_t code,
                                  char* key, char* resultFile, std::int16_t* result);

// Cross references are recorded in one load of the library: PutToXref for each key in order.
struct XrefKey {
  std::uint8_t kind;
  char* key;
};
[[nodiscard]] int HostPutToXref(std::span<const XrefKey> keys, char* genericName);

// The value of the hybrid substrate the current part sits on. 0 = delivered into *value;
// otherwise *value is left untouched (HOSTLNK or its HskGetSubs217F missing gives 1).
[[nodiscard]] std::int16_t QueryHybridSubstrate(float* value);

}  // namespace framework
