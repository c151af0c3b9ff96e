// Loading the method plug-in and HOSTLNK with dlopen and binding their functions by name.
#include "host/zenhost/modules.h"

#include <dlfcn.h>

#include <cstdlib>

namespace zenhost {
namespace {

// Opens the shared modules and fills MethodPlugin and HostLibrary with pointers to their
// functions. A loader builds the path from ModuleDirs, opens it, binds each name in turn and
// reports the first one missing. The struct owns the handle and closes it on destruction, so its
// function pointers hold only as long as it lives. Opening the library file is a separate, later
// step, because it calls functions that LoadHostLibrary has bound.
template <typename F>
bool Bind(void* handle, const char* name, F* fn, std::string* missing) {
  *fn = reinterpret_cast<F>(dlsym(handle, name));
  // Only the first missing name is kept; binding goes on, and Bound turns the name into the error
  // at the end.
  if (*fn == nullptr && missing->empty()) *missing = name;
  return *fn != nullptr;
}

void* Open(const std::string& path, std::string* error) {
  // RTLD_NOW makes an unresolved function fail here instead of at its first call. RTLD_LOCAL keeps
  // the equal export names of the plug-ins, such as CALC_ITEM, apart.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror clears its message when read, so it is called once and the result kept.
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

ModuleDirs BuildTreeDirs() {
  return {ZENHOST_ZENPR20_DIR, ZENHOST_ZENPR06_DIR, ZENHOST_ZENPR19_DIR, ZENHOST_HOSTLNK_DIR};
}

ModuleDirs OneDir(const std::string& dir) { return {dir, dir, dir, dir}; }

// Null marks a method without a plug-in, which LoadMethodPlugin turns into an error before
// building a path.
const char* PluginFileName(std::uint8_t method) {
  switch (method) {
    case 20: return "ZENPR20.so";
    case 6: return "ZENPR06.so";
    case 19: return "ZENPR19.so";
    default: return nullptr;
  }
}

const char* MethodName(std::uint8_t method) {
  switch (method) {
    case 20: return "MIL-HDBK-217F N2 part stress";
    case 6: return "MIL-HDBK-217E N1 part stress";
    case 19: return "MIL-HDBK-217F N2 parts count";
    default: return nullptr;
  }
}

std::string LibraryFileName() {
  const char* setting = std::getenv("HOSTLNK_DB");
  // An empty setting counts as unset. XDG_DATA_HOME is taken only when absolute; a relative one
  // falls through to the path under HOME.
  if (setting != nullptr && setting[0] != '\0') return setting;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data != nullptr && data[0] == '/') return std::string(data) + "/valtrix/hostlnk.db";
  return std::string(home != nullptr ? home : "~") + "/.local/share/valtrix/hostlnk.db";
}

MethodPlugin::~MethodPlugin() {
  if (handle != nullptr) dlclose(handle);
}

const framework::FieldTable* MethodPlugin::Table(std::uint8_t family) const {
  const framework::FieldTable* table = nullptr;
  // The table comes back through the second argument; it starts as null, so a family for which
  // nothing is written yields null.
  scrInfo(family, &table);
  return table;
}

HostLibrary::~HostLibrary() {
  if (handle != nullptr) dlclose(handle);
}

std::string HostLibrary::LastError() const {
  // Zero-filled, so the text is empty if nothing is written to it.
  char text[512] = {};
  lastError(text, sizeof text);
  return text;
}

int LoadMethodPlugin(const ModuleDirs& dirs, std::uint8_t method, MethodPlugin* p, std::string* error) {
  const char* file = PluginFileName(method);
  if (file == nullptr) {
    *error = "no plug-in of method " + std::to_string(method);
    return 1;
  }
  const std::string& dir = method == 20 ? dirs.zenpr20 : method == 6 ? dirs.zenpr06 : dirs.zenpr19;
  const std::string path = dir + "/" + file;
  // The handle is stored at once, so the destructor releases the module even when a function turns
  // out to be missing.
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
  Bind(p->handle, "EDIT_ITEM", &p->edit, &missing);
  // The other methods are not asked for these two, or their load would fail; their import stays
  // unbound, and the host uses method 20's.
  if (method == 20) {
    Bind(p->handle, "ITEM_COMP_IMPORT", &p->import, &missing);
    Bind(p->handle, "CONN_FILL_IMPORT", &p->connFill, &missing);
  }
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
  Bind(h->handle, "HskPutManyToLib", &h->putManyToLib, &missing);
  Bind(h->handle, "HskListDflt", &h->listDflt, &missing);
  Bind(h->handle, "HskCheckLibrary", &h->checkLibrary, &missing);
  Bind(h->handle, "HskLastError", &h->lastError, &missing);
  return Bound(path, missing, error);
}

int OpenLibraryFile(const HostLibrary& library, bool forWriting, std::string* error) {
  if (library.checkLibrary(forWriting ? 1 : 0) == 0) return 0;
  *error = library.LastError();
  // Gives the caller a reason to print even when HOSTLNK has none.
  if (error->empty()) *error = "the library cannot be opened";
  return 1;
}

}  // namespace zenhost
