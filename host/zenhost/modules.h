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
  std::string plugins;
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
  framework::ItemCompImportFn import = nullptr;
  framework::ConnFillImportFn connFill = nullptr;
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
  HskListDfltFn listDflt = nullptr;

  HostLibrary() = default;
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;
  ~HostLibrary();
};

// 0 = loaded with every export bound; 1 = not, with the reason in *error.
[[nodiscard]] int LoadMethodPlugin(const ModuleDirs& dirs, std::uint8_t method, MethodPlugin* plugin,
                                   std::string* error);
[[nodiscard]] int LoadHostLibrary(const ModuleDirs& dirs, HostLibrary* library, std::string* error);

}  // namespace zenhost
