// The modules zenhost loads by file name: the method plug-in with its exports bound by name, and
// the host library HOSTLNK with the calls a host makes.
#pragma once

#include <cstdint>
#include <string>

#include "host/hostlnk/hostlnk.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"

namespace zenhost {

// Where the modules are looked for: the directory of --plugins, else the build tree's.
struct ModuleDirs {
  std::string zenpr20, zenpr06, zenpr19;
  std::string hostlnk;
};
ModuleDirs BuildTreeDirs();
ModuleDirs OneDir(const std::string& dir);

struct MethodPlugin {
  void* handle = nullptr;
  std::uint8_t method = 0;
  framework::CalcItemFn calc = nullptr;
  framework::ChekItemFn chek = nullptr;
  framework::GetViewFieldsFn viewFields = nullptr;
  framework::GetFieldsCountFn fieldsCount = nullptr;
  framework::GetTitleLinesCountFn titleLines = nullptr;
  framework::GetFieldLengthFn fieldLength = nullptr;
  framework::GetFieldTitleFn fieldTitle = nullptr;
  framework::GetFieldFn field = nullptr;
  framework::GetScrInfoFn scrInfo = nullptr;
  framework::ItemCompImportFn import = nullptr;  // ZENPR20's alone
  framework::ConnFillImportFn connFill = nullptr;  // ZENPR20's alone
  framework::EditItemFn edit = nullptr;

  MethodPlugin() = default;
  MethodPlugin(const MethodPlugin&) = delete;
  MethodPlugin& operator=(const MethodPlugin&) = delete;
  ~MethodPlugin();

  // The family's field table, or nullptr where the plug-in has none.
  const framework::FieldTable* Table(std::uint8_t family) const;
};

struct HostLibrary {
  void* handle = nullptr;
  GetDfltFn getDflt = nullptr;
  GetFromLibFn getFromLib = nullptr;
  PutToLibFn putToLib = nullptr;
  HskPutDfltFn putDflt = nullptr;
  HskPutManyToLibFn putManyToLib = nullptr;
  HskListDfltFn listDflt = nullptr;
  HskCheckLibraryFn checkLibrary = nullptr;
  HskLastErrorFn lastError = nullptr;

  // Why the last call could not open the library or store into it; empty when it did not fail.
  std::string LastError() const;

  HostLibrary() = default;
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;
  ~HostLibrary();
};

// What a method predicts by ("MIL-HDBK-217F N2 part stress"); nullptr for a method without a plug-in.
const char* MethodName(std::uint8_t method);
// The library file HOSTLNK opens, by its own rule (HOSTLNK_DB, else the user's data directory).
std::string LibraryFileName();

// The file name of a method's plug-in ("ZENPR20.so"); nullptr for a method that has none.
const char* PluginFileName(std::uint8_t method);

// 0 = loaded with every export bound; 1 = not, with the reason in *error.
[[nodiscard]] int LoadMethodPlugin(const ModuleDirs& dirs, std::uint8_t method, MethodPlugin* plugin,
                                   std::string* error);
[[nodiscard]] int LoadHostLibrary(const ModuleDirs& dirs, HostLibrary* library, std::string* error);
// 0 = the library file can be used for look-ups (forWriting false) or stores; 1 = not, why in *error.
[[nodiscard]] int OpenLibraryFile(const HostLibrary& library, bool forWriting, std::string* error);

}  // namespace zenhost
