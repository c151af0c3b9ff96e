// The real HOSTLNK.so for a test: found by LoadLibrary (its directory becomes the current one
// and the whole PATH) on a library file of its own in a temporary directory, with the host's
// own functions bound to seed it. Everything is put back when the object goes.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "host/hostlnk/hostlnk.h"
#include "plugins/framework/tests/hostlnk_double.h"

class RealHostlnk {
 public:
  // `dir` holds HOSTLNK.so; `path` is the file itself.
  RealHostlnk(const char* dir, const char* path) : dir_(Temp()), found_(dir) {
    if (const char* old = std::getenv("HOSTLNK_DB")) saved_db_ = old;
    setenv("HOSTLNK_DB", (dir_ / "library.db").c_str(), 1);
    handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle_, nullptr) << dlerror();
    Bind(put_to_lib, "PutToLib");
    Bind(put_to_xref, "PutToXref");
    Bind(put_dflt, "HskPutDflt");
    Bind(set_subs, "HskSetSubs217F");
    Bind(clear_subs, "HskClearSubs217F");
    Bind(current_wnd_parent, "HskGetCurrentWndParent");
  }
  ~RealHostlnk() {
    if (handle_ != nullptr) dlclose(handle_);
    if (saved_db_) setenv("HOSTLNK_DB", saved_db_->c_str(), 1);
    else unsetenv("HOSTLNK_DB");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  RealHostlnk(const RealHostlnk&) = delete;
  RealHostlnk& operator=(const RealHostlnk&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }

  PutToLibFn put_to_lib = nullptr;
  PutToXrefFn put_to_xref = nullptr;
  HskPutDfltFn put_dflt = nullptr;
  HskSetSubs217FFn set_subs = nullptr;
  HskClearSubs217FFn clear_subs = nullptr;
  HskGetCurrentWndParentFn current_wnd_parent = nullptr;

 private:
  static std::filesystem::path Temp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "real-hostlnk-XXXXXX").string();
    const char* made = mkdtemp(tmpl.data());
    EXPECT_NE(made, nullptr);
    return made != nullptr ? made : "/nonexistent";
  }
  template <typename F>
  void Bind(F& fn, const char* name) {
    fn = handle_ != nullptr ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
    EXPECT_NE(fn, nullptr) << name;
  }

  std::filesystem::path dir_;
  std::optional<std::string> saved_db_;
  HostlnkDirectory found_;
  void* handle_ = nullptr;
};
