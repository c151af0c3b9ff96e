// HOSTLNK.so, the host application's library: the parts library, the library defaults, the
// cross references, the library searches and the hybrid-substrate value, kept in one SQLite
// file. The plug-ins load it by file name around every call and bind the first seven functions
// by name; the host program binds them too, and the Hsk* functions that only a host needs.
//
// Widths are those of the 16-bit system: a BYTE argument travels in a 16-bit slot of which only
// the low byte is read, a WORD is uint16_t, results are 16-bit. Every function is noexcept and
// never fails loudly: a library file that cannot be opened, created or written makes it report
// "not found" (or "not stored") and leaves the caller's buffers as they were.
//
// The library file: the path in the environment variable HOSTLNK_DB; when it is unset or empty,
// $XDG_DATA_HOME/valtrix/hostlnk.db, else ~/.local/share/valtrix/hostlnk.db (that directory is
// created, mode 0700). The file gets its tables and a WAL journal on first use. A directory named
// by HOSTLNK_DB is never created. A read-only file still answers look-ups; stores then fail.
//
// Names: a generic name is at most 21 characters, a key (catalog number, military number, part
// name) at most 31; longer texts count by their first 21 or 31. Names compare ignoring the case
// of A..Z, and a store under a name that exists in another case replaces it and its spelling.
// Empty names and names with control characters are not stored.
#pragma once

#include <cstddef>
#include <cstdint>

#define HOSTLNK_API extern "C" __attribute__((visibility("default")))

namespace hostlnk {

constexpr std::size_t kGenericNameLen = 21;  // the caller's buffer holds 21 + NUL
constexpr std::size_t kKeyLen = 31;          // the caller's buffer holds 31 + NUL
constexpr std::size_t kBlockSize = 64;       // a parameter block
constexpr std::size_t kResultPathSize = 100; // SearchInLib's result-file buffer, NUL included

// Key kinds of GetFromLib, PutToXref and SearchInLib.
constexpr std::uint8_t kKeyGenericName = 1;
constexpr std::uint8_t kKeyCatalogNumber = 2;
constexpr std::uint8_t kKeyMilitaryNumber = 3;
constexpr std::uint8_t kKeyPartName = 4;

// SearchInLib's `which`.
constexpr std::uint8_t kSearchBeginsWith = 1;  // SEARCH1
constexpr std::uint8_t kSearchContains = 2;    // SEARCH2

}  // namespace hostlnk

// ---- Called by the plug-ins ---------------------------------------------------------------

// Records the window of the edit dialog that is running (an HWND). HOSTLNK stays loaded once
// loaded, so the record lasts until the next call or the end of the process.
HOSTLNK_API void SetCurrentWndParent(std::uint16_t dialogWindow) noexcept;

// Fetches a part of the library for this method, class and family. keyKind 1: genericName
// (22-byte buffer) names the part and key is not read. keyKind 2, 3, 4: key (32-byte buffer)
// is a catalog number, military number or part name whose cross reference names the part.
// 1 = found: block (64 bytes) holds the stored block and genericName the part's generic name
// as stored; key is never written. 0 = not found; nothing is written. `unused` is not read.
HOSTLNK_API std::int16_t GetFromLib(std::uint16_t keyKind, std::uint16_t unused, std::uint16_t method,
                                    std::uint16_t itemClass, std::uint16_t family, char* key,
                                    char* genericName, void* block) noexcept;

// Stores block (64 bytes) under genericName for this method, class and family, replacing a
// part of the same name. 0 = stored, 1 = not stored.
HOSTLNK_API std::int16_t PutToLib(std::uint16_t unused, std::uint16_t method, std::uint16_t itemClass,
                                  std::uint16_t family, const char* genericName, const void* block) noexcept;

// Fills block (64 bytes) with the default block stored for this method, class, family, Type
// and SubType (exact match). 1 = filled; 0 = none stored: block is left as it was, so the
// caller presets it (with not-applicable markers, say) before the call.
HOSTLNK_API std::int16_t GetDflt(std::uint16_t unused, std::uint16_t method, std::uint16_t itemClass,
                                 std::uint16_t family, std::uint16_t type, std::uint16_t subType,
                                 void* block) noexcept;

// Records that key of keyKind 2, 3 or 4 refers to the part named genericName (of any method,
// class and family), replacing an earlier reference of the same key. The part need not be in
// the library yet. 0 = stored, 1 = not stored.
HOSTLNK_API std::int16_t PutToXref(std::uint16_t keyKind, const char* key, const char* genericName) noexcept;

// Lists the library's keys that begin with key (which 1) or contain it (which 2), ignoring the
// case of A..Z; the text is matched as it stands, no character is a wildcard. keyKind 1 lists
// the generic names of the parts of this class and family (of any method); 2, 3, 4 list the
// cross-reference keys of that kind that refer to a part of this class and family. Each key
// once, in order ignoring case. 1 = found: resultFile (100 bytes) holds the path of a text file
// with one key per line, in a private directory of this process; the next search replaces it.
// 0 = nothing found (the previous result file is removed), or no library.
HOSTLNK_API std::int16_t SearchInLib(std::uint16_t which, std::uint16_t keyKind, std::uint16_t itemClass,
                                     std::uint16_t family, const char* key, char* resultFile) noexcept;

// The value of the hybrid substrate the current part sits on, as the host last set it with
// HskSetSubs217F. 0 = delivered into *value; 1 = no value set (or no library): *value untouched.
HOSTLNK_API std::int16_t HskGetSubs217F(float* value) noexcept;

// ---- Called by the host program -----------------------------------------------------------

// Sets the value HskGetSubs217F delivers, kept in the library file until set again or cleared.
// 0 = stored; 1 = not stored (no library, or the value is not finite).
HOSTLNK_API std::int16_t HskSetSubs217F(float value) noexcept;

// Removes the substrate value: HskGetSubs217F then delivers nothing. 0 = done, 1 = no library.
HOSTLNK_API std::int16_t HskClearSubs217F() noexcept;

// One part of HskPutManyToLib: its family, generic name and 64-byte block.
struct HskLibPart {
  std::uint16_t family;
  char genericName[hostlnk::kGenericNameLen + 1];
  std::uint8_t block[hostlnk::kBlockSize];
};

// Stores count parts for this method and class as PutToLib would, in one transaction: all of
// them, or (a name that cannot be stored, a failed store) none. 0 = stored, 1 = not stored.
HOSTLNK_API std::int16_t HskPutManyToLib(std::uint16_t method, std::uint16_t itemClass, const HskLibPart* parts,
                                         std::uint32_t count) noexcept;

// Stores block (64 bytes) as the default for this method, class, family, Type and SubType,
// replacing an earlier one. 0 = stored, 1 = not stored.
HOSTLNK_API std::int16_t HskPutDflt(std::uint16_t method, std::uint16_t itemClass, std::uint16_t family,
                                    std::uint16_t type, std::uint16_t subType, const void* block) noexcept;

// Called once per stored default, in order of method, class, family, Type and SubType; block
// points at its 64 bytes for the duration of the call. A non-zero result stops the listing.
extern "C" {
using HskDfltVisitor = std::int16_t (*)(void* context, std::uint16_t method, std::uint16_t itemClass,
                                        std::uint16_t family, std::uint16_t type, std::uint16_t subType,
                                        const void* block);
}

// Lists the stored defaults to visit; they are read in full before the first visit, so the
// visitor may call HOSTLNK itself. 0 = listed (also when empty or stopped), 1 = no library.
HOSTLNK_API std::int16_t HskListDflt(HskDfltVisitor visit, void* context) noexcept;

// Opens the library as a look-up (forWriting 0) or a store (1) would. 0 = it can be used; 1 =
// not, and HskLastError tells why.
HOSTLNK_API std::int16_t HskCheckLibrary(std::uint16_t forWriting) noexcept;

// Why the last call of this process could not open the library or store into it: the library
// file's path and the system's error text (SQLite's message, the operating system's); empty
// when that call did not fail so. At most size - 1 bytes and a NUL are written.
HOSTLNK_API void HskLastError(char* text, std::uint16_t size) noexcept;

// The window SetCurrentWndParent recorded last; 0 = none yet.
HOSTLNK_API std::uint16_t HskGetCurrentWndParent() noexcept;

// The functions as a caller binds them by name.
extern "C" {
using SetCurrentWndParentFn = void (*)(std::uint16_t);
using GetFromLibFn = std::int16_t (*)(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                      char*, char*, void*);
using PutToLibFn = std::int16_t (*)(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, const char*,
                                    const void*);
using GetDfltFn = std::int16_t (*)(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                   std::uint16_t, void*);
using PutToXrefFn = std::int16_t (*)(std::uint16_t, const char*, const char*);
using SearchInLibFn = std::int16_t (*)(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, const char*,
                                       char*);
using HskGetSubs217FFn = std::int16_t (*)(float*);
using HskSetSubs217FFn = std::int16_t (*)(float);
using HskClearSubs217FFn = std::int16_t (*)();
using HskPutDfltFn = std::int16_t (*)(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                      const void*);
using HskPutManyToLibFn = std::int16_t (*)(std::uint16_t, std::uint16_t, const HskLibPart*, std::uint32_t);
using HskListDfltFn = std::int16_t (*)(HskDfltVisitor, void*);
using HskGetCurrentWndParentFn = std::uint16_t (*)();
using HskCheckLibraryFn = std::int16_t (*)(std::uint16_t);
using HskLastErrorFn = void (*)(char*, std::uint16_t);
}
