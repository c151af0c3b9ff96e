// Loading the method plug-in and HOSTLNK with dlopen and binding their functions by name.
#include "host/zenhost/modules.h"

#include <dlfcn.h>

namespace zenhost {
namespace {

template <typename F>
bool Bind(void* handle, const char* name, F* fn, std::string* missing) {
  *fn = reinterpret_cast<F>(dlsym(handle, name));
  if (*fn == nullptr && missing->empty()) *missing = name;
  return *fn != nullptr;
}

void* Open(const std::string& path, std::string* error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    *error = why != nullptr ? why : path + ": cannot be loaded";
  }
  return handle;
}

// 0 when every function was bound, else 1 with the first one missing.
int Bound(const std::string& path, const std::string& missing, std::string* error) {
  if (missing.empty()) return 0;
  *error = path + " lacks " + missing;
  return 1;
}

}  // namespace

ModuleDirs BuildTreeDirs() { return {ZENHOST_PLUGIN_DIR, ZENHOST_HOSTLNK_DIR}; }

ModuleDirs OneDir(const std::string& dir) { return {dir, dir}; }

MethodPlugin::~MethodPlugin() {
  if (handle != nullptr) dlclose(handle);
}

const framework::FieldTable* MethodPlugin::Table(std::uint8_t family) const {
  const framework::FieldTable* table = nullptr;
  scrInfo(family, &table);
  return table;
}

HostLibrary::~HostLibrary() {
  if (handle != nullptr) dlclose(handle);
}

int LoadMethodPlugin(const ModuleDirs& dirs, std::uint8_t method, MethodPlugin* p, std::string* error) {
  if (method != 20) {
    *error = "method " + std::to_string(method) + " is not built yet (only 20 is)";
    return 1;
  }
  const std::string path = dirs.plugins + "/ZENPR20.so";
  p->handle = Open(path, error);
  if (p->handle == nullptr) return 1;
  p->method = method;
  std::string missing;
  Bind(p->handle, "CALC_ITEM", &p->calc, &missing);
  Bind(p->handle, "CHEK_ITEM", &p->chek, &missing);
  Bind(p->handle, "GETVIEWFIELDS", &p->viewFields, &missing);
  Bind(p->handle, "GETFIELDSCOUNT", &p->fieldsCount, &missing);
  Bind(p->handle, "GETTITLELINESCOUNT", &p->titleLines, &missing);
  Bind(p->handle, "GETFIELDLENGTH", &p->fieldLength, &missing);
  Bind(p->handle, "GETFIELDTITLE", &p->fieldTitle, &missing);
  Bind(p->handle, "GETFIELD", &p->field, &missing);
  Bind(p->handle, "GETSCRINFO", &p->scrInfo, &missing);
  Bind(p->handle, "ITEM_COMP_IMPORT", &p->import, &missing);
  Bind(p->handle, "CONN_FILL_IMPORT", &p->connFill, &missing);
  Bind(p->handle, "EDIT_ITEM", &p->edit, &missing);
  return Bound(path, missing, error);
}

int LoadHostLibrary(const ModuleDirs& dirs, HostLibrary* h, std::string* error) {
  const std::string path = dirs.hostlnk + "/HOSTLNK.so";
  h->handle = Open(path, error);
  if (h->handle == nullptr) return 1;
  std::string missing;
  Bind(h->handle, "GetDflt", &h->getDflt, &missing);
  Bind(h->handle, "GetFromLib", &h->getFromLib, &missing);
  Bind(h->handle, "PutToLib", &h->putToLib, &missing);
  Bind(h->handle, "HskPutDflt", &h->putDflt, &missing);
  Bind(h->handle, "HskListDflt", &h->listDflt, &missing);
  return Bound(path, missing, error);
}

}  // namespace zenhost
