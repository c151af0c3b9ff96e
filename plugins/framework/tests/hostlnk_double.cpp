// HOSTLNK.so for tests: records every call in the shared record and answers as scripted.
// Built with HOSTLNK_DOUBLE_NO_<function> to leave that function out.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "plugins/framework/hostlnk.h"
#include "plugins/framework/tests/hostlnk_double.h"

// C linkage keeps the plain function name, by which a library loaded at run time is searched, and
// default visibility exports it even in a build that hides symbols.
#define HOSTLNK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// These run when the library is mapped and unmapped, so the counts follow real loads rather than
// calls; a load without any call still shows.
__attribute__((constructor)) void Loaded() { ++TheHostlnkDouble().loads; }
__attribute__((destructor)) void Unloaded() { ++TheHostlnkDouble().unloads; }

// Copies the arguments as they arrive, so callers must record before they write to the same
// buffers. A null block leaves the call's block empty, otherwise kHostBlockSize bytes are read.
// The return value is the scripted result, or 0 for a function without one.
std::int16_t Record(const char* function, std::vector<long> args, std::vector<std::string> texts,
                    const void* block) {
  HostlnkDouble& d = TheHostlnkDouble();
  HostlnkCall call{function, std::move(args), std::move(texts), {}};
  if (block != nullptr) {
    const auto* b = static_cast<const std::uint8_t*>(block);
    call.block.assign(b, b + framework::kHostBlockSize);
  }
  d.calls.push_back(std::move(call));
  auto it = d.results.find(function);
  return it == d.results.end() ? 0 : it->second;
}

// Bounded as the caller's buffer is: `size` bytes with the terminator.
void Give(char* dest, std::size_t size, const std::string& text) {
  // size must be at least 1, as size - 1 would wrap at 0. A longer text is cut: a 22-byte buffer
  // gets 21 characters and the NUL.
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
}

void GiveBlock(void* block) {
  const HostlnkDouble& d = TheHostlnkDouble();
  // Without a scripted block of the full size the caller's block stays as it was.
  if (d.block.size() == framework::kHostBlockSize) std::memcpy(block, d.block.data(), d.block.size());
}

}  // namespace

#ifndef HOSTLNK_DOUBLE_NO_SetCurrentWndParent
HOSTLNK_EXPORT void SetCurrentWndParent(std::uint16_t dialogWindow) {
  Record("SetCurrentWndParent", {dialogWindow}, {}, nullptr);
}
// A caller that finds the function by name gets no type check from the compiler, so the double's
// signature is tied here to the pointer type used for the call. The same check follows each
// function below.
static_assert(std::is_same_v<decltype(&SetCurrentWndParent), framework::SetCurrentWndParentFn>);
#endif

#ifndef HOSTLNK_DOUBLE_NO_GetFromLib
HOSTLNK_EXPORT std::int16_t GetFromLib(std::uint16_t keyKind, std::uint16_t zero, std::uint16_t method,
                                       std::uint16_t itemClass, std::uint16_t code, char* key, char* genericName,
                                       void* block) {
  // Recorded first, because the lines below overwrite genericName and block, and the record must
  // show what the caller sent. A result other than 1 leaves both untouched.
  const std::int16_t r = Record("GetFromLib", {keyKind, zero, method, itemClass, code}, {key, genericName}, block);
  if (r != 1) return r;
  GiveBlock(block);
  Give(genericName, framework::kHostGenericNameSize, TheHostlnkDouble().generic_name);
  return r;
}
static_assert(std::is_same_v<decltype(&GetFromLib), framework::GetFromLibFn>);
#endif

#ifndef HOSTLNK_DOUBLE_NO_PutToLib
HOSTLNK_EXPORT std::int16_t PutToLib(std::uint16_t zero, std::uint16_t method, std::uint16_t itemClass,
                                     std::uint16_t code, char* genericName, void* block) {
  return Record("PutToLib", {zero, method, itemClass, code}, {genericName}, block);
}
static_assert(std::is_same_v<decltype(&PutToLib), framework::PutToLibFn>);
#endif

#ifndef HOSTLNK_DOUBLE_NO_GetDflt
HOSTLNK_EXPORT std::int16_t GetDflt(std::uint16_t zero, std::uint16_t method, std::uint16_t itemClass,
                                    std::uint16_t code, std::uint16_t type, std::uint16_t subType,
                                    void* block) {
  // Unlike GetFromLib, the block is handed back whatever the result is.
  const std::int16_t r = Record("GetDflt", {zero, method, itemClass, code, type, subType}, {}, block);
  GiveBlock(block);
  return r;
}
static_assert(std::is_same_v<decltype(&GetDflt), framework::GetDfltFn>);
#endif

#ifndef HOSTLNK_DOUBLE_NO_PutToXref
HOSTLNK_EXPORT std::int16_t PutToXref(std::uint16_t keyKind, char* key, char* genericName) {
  return Record("PutToXref", {keyKind}, {key, genericName}, nullptr);
}
static_assert(std::is_same_v<decltype(&PutToXref), framework::PutToXrefFn>);
#endif

#ifndef HOSTLNK_DOUBLE_NO_SearchInLib
HOSTLNK_EXPORT std::int16_t SearchInLib(std::uint16_t which, std::uint16_t keyKind, std::uint16_t itemClass,
                                        std::uint16_t code, char* key, char* resultFile) {
  // resultFile is left out of the recorded texts because it is output only; it is filled on 1 and
  // otherwise not touched.
  const std::int16_t r = Record("SearchInLib", {which, keyKind, itemClass, code}, {key}, nullptr);
  if (r == 1) Give(resultFile, framework::kHostResultFileSize, TheHostlnkDouble().result_file);
  return r;
}
static_assert(std::is_same_v<decltype(&SearchInLib), framework::SearchInLibFn>);
#endif

#ifndef HOSTLNK_DOUBLE_NO_HskGetSubs217F
HOSTLNK_EXPORT std::int16_t HskGetSubs217F(float* value) {
  const std::int16_t r = Record("HskGetSubs217F", {}, {}, nullptr);
  // Success is 0 here, not 1, so an unscripted double delivers its substrate value.
  if (r == 0) *value = TheHostlnkDouble().substrate;
  return r;
}
static_assert(std::is_same_v<decltype(&HskGetSubs217F), framework::HskGetSubs217FFn>);
#endif
