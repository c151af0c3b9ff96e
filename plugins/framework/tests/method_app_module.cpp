// A plug-in module holding only the framework's application object, for the load and unload
// test.
#include "plugins/framework/method_app.h"

namespace {

framework::CMethodApp theApp;
CModuleEntry theEntry(theApp);

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* PROBE_TITLE() { return AfxGetAppTitle(); }
