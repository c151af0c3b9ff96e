// A module for the loader's tests: answers, and loads a library as a module of its own would.
#include "platform/winapi/winapi.h"

extern "C" __attribute__((visibility("default"))) int LOADME_ANSWER() { return 42; }

// Not a tail call: the call must return into this module for it to count as the caller.
extern "C" __attribute__((visibility("default"))) HINSTANCE LOADME_LOAD(const char* name) {
  static volatile HINSTANCE loaded;
  loaded = LoadLibrary(name);
  return loaded;
}
