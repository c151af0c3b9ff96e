// Calls into HOSTLNK, loaded by file name around every single call.
#include "plugins/framework/hostlnk.h"

#include <type_traits>

namespace framework {
namespace {

// Loads the library, looks the function up and runs it; link's destructor frees the library only
// after fn has returned. The host's value reaches *result only on HL_CALLED, so callers preset
// their variable.
template <typename Fn, typename... Args>
int Call(const char* name, std::int16_t* result, Args... args) {
  HostLink link;
  if (!link.Loaded()) return HL_NO_LIBRARY;
  const Fn fn = link.Find<Fn>(name);
  if (fn == nullptr) return HL_NO_FUNCTION;
  // Decided at compile time, because a function without a result, such as SetCurrentWndParent,
  // could not initialise r at all.
  if constexpr (std::is_void_v<std::invoke_result_t<Fn, Args...>>) {
    fn(args...);
  } else {
    const std::int16_t r = fn(args...);
    if (result != nullptr) *result = r;
  }
  return HL_CALLED;
}

}  // namespace

HostLink::HostLink() : m_module(LoadLibrary(kHostLibrary)) {}

HostLink::~HostLink() {
  // A handle of 32 or less is LoadLibrary's error code, not a module, so there is nothing to free.
  if (Loaded()) FreeLibrary(m_module);
}

int HostSetCurrentWndParent(HWND dialogWindow) {
  return Call<SetCurrentWndParentFn>("SetCurrentWndParent", nullptr, std::uint16_t{dialogWindow});
}

int HostGetFromLib(std::uint8_t keyKind, std::uint16_t method, std::uint8_t itemClass, std::uint8_t code, char* key,
                   char* genericName, std::uint8_t* block, std::int16_t* result) {
  // The constant 0 is the second slot here but the first in PutToLib and GetDflt. Neighbouring
  // slots share one type, so the compiler would not notice a swap.
  return Call<GetFromLibFn>("GetFromLib", result, std::uint16_t{keyKind}, std::uint16_t{0}, method,
                            std::uint16_t{itemClass}, std::uint16_t{code}, key, genericName, block);
}

int HostPutToLib(std::uint16_t method, std::uint8_t itemClass, std::uint8_t code, char* genericName,
                 std::uint8_t* block) {
  return Call<PutToLibFn>("PutToLib", nullptr, std::uint16_t{0}, method, std::uint16_t{itemClass},
                          std::uint16_t{code}, genericName, block);
}

int HostGetDflt(std::uint16_t method, std::uint8_t itemClass, std::uint8_t code, std::uint8_t type,
                std::uint8_t subType, std::uint8_t* block) {
  return Call<GetDfltFn>("GetDflt", nullptr, std::uint16_t{0}, method, std::uint16_t{itemClass}, std::uint16_t{code},
                         std::uint16_t{type}, std::uint16_t{subType}, block);
}

int HostSearchInLib(std::uint8_t which, std::uint8_t keyKind, std::uint8_t itemClass, std::uint8_t code, char* key,
                    char* resultFile, std::int16_t* result) {
  return Call<SearchInLibFn>("SearchInLib", result, std::uint16_t{which}, std::uint16_t{keyKind},
                             std::uint16_t{itemClass}, std::uint16_t{code}, key, resultFile);
}

int HostPutToXref(std::span<const XrefKey> keys, char* genericName) {
  HostLink link;
  if (!link.Loaded()) return HL_NO_LIBRARY;
  const auto fn = link.Find<PutToXrefFn>("PutToXref");
  if (fn == nullptr) return HL_NO_FUNCTION;
  // All keys share one load and their results are dropped; an empty span calls nothing and still
  // gives HL_CALLED.
  for (const XrefKey& k : keys) fn(k.kind, k.key, genericName);
  return HL_CALLED;
}

std::int16_t QueryHybridSubstrate(float* value) {
  float delivered = 0.0f;
  std::int16_t r = 1;
  // The host writes into delivered, so *value changes only on result 0; if it returns 2, say, 2 is
  // passed on and the number is discarded.
  if (Call<HskGetSubs217FFn>("HskGetSubs217F", &r, &delivered) != HL_CALLED) return 1;
  if (r == 0) *value = delivered;
  return r;
}

}  // namespace framework
