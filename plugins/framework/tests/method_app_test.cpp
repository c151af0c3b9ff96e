// The application object of a plug-in: loading the module runs InitInstance, which sets the
// dialog colours; unloading runs ExitInstance and the module's colours go with it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/mfc/afxwin.h"
#include "platform/winapi/window_table.h"

namespace {

// The tests open the plug-in module with dlopen and reach it through its exported probe functions,
// comparing what the module sees with what the test program sees. Probes may be called only while
// the module is open, so dlclose comes after the last of those calls.
TEST(MethodApp, LoadingSetsTheDialogColoursAndUnloadingDropsThem) {
  void* module = dlopen(METHOD_APP_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto title = reinterpret_cast<const char* (*)()>(dlsym(module, "PROBE_TITLE"));
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title(), "METHODAPP");
  // Any address inside the module identifies it for the colour look-up; the probe's own serves
  // here.
  const void* inside = reinterpret_cast<const void*>(title);
  COLORREF bk = 0;
  COLORREF text = 0;
  ASSERT_TRUE(GetModuleDialogColors(inside, &bk, &text));
  EXPECT_EQ(bk, RGB(192, 192, 192));
  EXPECT_EQ(text, RGB(0, 0, 128));
  Dl_info info;
  // The base address has to be read before dlclose, since dladdr can only resolve an address in a
  // loaded module.
  ASSERT_NE(dladdr(inside, &info), 0);
  const void* base = info.dli_fbase;
  EXPECT_EQ(dlclose(module), 0);
  EXPECT_FALSE(GetModuleDialogColors(base, &bk, &text));
}

TEST(MethodApp, EachModuleResolvesTemplatesInItsOwnResources) {
  void* module = dlopen(METHOD_APP_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto caption = reinterpret_cast<const char* (*)(unsigned)>(dlsym(module, "PROBE_CAPTION"));
  ASSERT_NE(caption, nullptr);
  EXPECT_STREQ(caption(400), "The module's own");
  // The same id, asked from the test program, must give the program's own template even while the
  // module is loaded.
  ASSERT_NE(AfxFindDialogTemplate(400), nullptr);
  EXPECT_STREQ(AfxFindDialogTemplate(400)->caption, "Exchange");
  dlclose(module);
}

}  // namespace
