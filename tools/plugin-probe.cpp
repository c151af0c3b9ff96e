// Loads a plug-in module by file name and prints, per family code, what its column exports
// report: column counts, title lines, and whether the family has a field table.
#include <dlfcn.h>

#include <cstdio>

#include "plugins/framework/item_record.h"

using namespace framework;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plugin-probe MODULE.so\n");
    return 2;
  }
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "plugin-probe: %s\n", dlerror());
    return 2;
  }
  auto count = reinterpret_cast<GetFieldsCountFn>(dlsym(module, "GETFIELDSCOUNT"));
  auto lines = reinterpret_cast<GetTitleLinesCountFn>(dlsym(module, "GETTITLELINESCOUNT"));
  auto scr_info = reinterpret_cast<GetScrInfoFn>(dlsym(module, "GETSCRINFO"));
  if (count == nullptr || lines == nullptr || scr_info == nullptr) {
    std::fprintf(stderr, "plugin-probe: %s lacks the column exports\n", argv[1]);
    dlclose(module);
    return 2;
  }
  std::printf("%s\n code  input  result  lines  fields\n", argv[1]);
  for (std::uint16_t code = 1; code <= kFamilyNoModel; ++code) {
    std::int16_t in = 0, out = 0, n = 0;
    (void)count(0, code, MODE_ITEM, &in);
    (void)count(0, code, MODE_RESULTS, &out);
    (void)lines(0, code, &n);
    const FieldTable* table = nullptr;
    scr_info(code, &table);
    if (table != nullptr)
      std::printf(" %4u  %5d  %6d  %5d  %6u\n", code, in, out, n, table->count);
    else
      std::printf(" %4u  %5d  %6d  %5d  %6s\n", code, in, out, n, "-");
  }
  dlclose(module);
  return 0;
}
