// LoadLibrary over dlopen: the name mapping, the search order, counted handles above 32 and
// the failure values of 32 or less.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/winapi/window_table.h"

namespace {

namespace fs = std::filesystem;

using LoadFn = HINSTANCE (*)(const char*);

// Runs a test from another directory with another PATH, and puts both back.
class Elsewhere {
 public:
  // The initialisers save the old directory and PATH before the body replaces them. The destructor
  // puts them back even when a failed ASSERT leaves the test early.
  Elsewhere(const fs::path& dir, const char* path) : cwd_(fs::current_path()), path_(std::getenv("PATH")) {
    fs::current_path(dir);
    setenv("PATH", path, 1);
  }
  ~Elsewhere() {
    fs::current_path(cwd_);
    setenv("PATH", path_.c_str(), 1);
  }

 private:
  fs::path cwd_;
  std::string path_;
};

// The process id keeps parallel runs apart. An existing directory is accepted, so each test can
// call this without regard to the others.
fs::path EmptyDir() {
  const fs::path dir = fs::temp_directory_path() / ("winapi-module-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

TEST(LoadLibrary, MapsTheNameAndSearchesTheCurrentDirectoryThenPath) {
  const fs::path empty = EmptyDir();
  struct Case {
    const char* name;
    fs::path cwd;
    std::string path;
  };
  // The first and last case find LOADME.so in the current directory. The second has nothing there,
  // and its PATH starts with a directory that does not exist, so the search must carry on past
  // both.
  const Case cases[] = {
      {"LOADME.DLL", LOADME_DIR, ""},
      {"LOADME.dll", empty, std::string("/nonexistent:") + LOADME_DIR},
      {"LOADME", LOADME_DIR, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Elsewhere here(c.cwd, c.path.c_str());
    const HINSTANCE h = LoadLibrary(c.name);
    // Values of 32 or less are error codes, so this comparison is the test for success.
    ASSERT_GT(h, 32) << GetLoadLibraryError();
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(h, "LOADME_ANSWER"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(h, "NOT_THERE"), nullptr);
    EXPECT_TRUE(FreeLibrary(h));
  }
}

// A module of the same name in another current directory is another module, also while the
// first one stays loaded.
TEST(LoadLibrary, TheCurrentDirectoryIsTheOneOfTheCall) {
  // The lambda ends the stay in LOADME_DIR as soon as the module is loaded, while the module
  // itself stays loaded for the comparison below.
  const HINSTANCE first = [] {
    Elsewhere here(LOADME_DIR, "");
    return LoadLibrary("LOADME.DLL");
  }();
  ASSERT_GT(first, 32) << GetLoadLibraryError();
  const fs::path other = EmptyDir() / "other";
  fs::create_directories(other);
  // A copy is a file of its own; a link could be taken by the loader for the module it already
  // holds.
  fs::copy_file(fs::path(LOADME_DIR) / "LOADME.so", other / "LOADME.so", fs::copy_options::overwrite_existing);
  {
    Elsewhere here(other, "");
    const HINSTANCE second = LoadLibrary("LOADME.DLL");
    ASSERT_GT(second, 32) << GetLoadLibraryError();
    EXPECT_NE(second, first);
    char path[4096];
    // Asking for the file behind a function's address shows which of the two equally named modules
    // the handle really stands for.
    ASSERT_GT(GetModuleFileNameOf(reinterpret_cast<const void*>(GetProcAddress(second, "LOADME_ANSWER")), path,
                                  sizeof path), 0);
    EXPECT_EQ(fs::path(path), other / "LOADME.so");
    EXPECT_TRUE(FreeLibrary(second));
  }
  EXPECT_TRUE(FreeLibrary(first));
  fs::remove_all(other);
}

// A name with a slash is used as given. The second load comes from inside the module, with an
// empty current directory and PATH, so only the caller's own directory can supply the file.
TEST(LoadLibrary, SearchesTheCallingModulesDirectoryFirst) {
  const HINSTANCE h = LoadLibrary((std::string(LOADME_DIR) + "/LOADME.so").c_str());
  ASSERT_GT(h, 32) << GetLoadLibraryError();
  auto load = reinterpret_cast<LoadFn>(GetProcAddress(h, "LOADME_LOAD"));
  ASSERT_NE(load, nullptr);
  Elsewhere here(EmptyDir(), "");
  // The module finds itself beside itself: the same handle, counted once more.
  EXPECT_EQ(load("LOADME.DLL"), h);
  // Two loads need two releases. After the second the handle is unknown, so a third fails and
  // symbols are no longer found.
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_FALSE(FreeLibrary(h));
  EXPECT_EQ(GetProcAddress(h, "LOADME_ANSWER"), nullptr);
}

TEST(LoadLibrary, FailsWithValuesOf32OrLess) {
  const fs::path dir = EmptyDir();
  Elsewhere here(dir, dir.c_str());
  EXPECT_EQ(LoadLibrary("HOSTLNK.DLL"), 2);
  EXPECT_EQ(LoadLibrary(""), 2);
  // The relative name lands in the directory LoadLibrary searches. A file that exists but cannot
  // be loaded ends the search with 11, where a missing one gives 2.
  std::FILE* f = std::fopen("BROKEN.so", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("not a module", f);
  std::fclose(f);
  EXPECT_EQ(LoadLibrary("BROKEN.DLL"), 11);
  EXPECT_STRNE(GetLoadLibraryError(), "");
  fs::remove("BROKEN.so");
}

}  // namespace
