// A plug-in module holding only the framework's application object and a resource table
// whose template id the test program uses too, for the load, unload and resource tests.
#include "plugins/framework/method_app.h"

namespace {

framework::CMethodApp theApp;
CModuleEntry theEntry(theApp);

constexpr DialogTemplate kDialogs[] = {{400, "The module's own", {}}};
constexpr AfxResourceTable kResources = {kDialogs, {}, nullptr};

}  // namespace

const AfxResourceTable& AfxGetModuleResources() { return kResources; }

extern "C" __attribute__((visibility("default"))) const char* PROBE_CAPTION(unsigned id) {
  const DialogTemplate* t = AfxFindDialogTemplate(id);
  return t != nullptr ? t->caption : "";
}

extern "C" __attribute__((visibility("default"))) const char* PROBE_TITLE() { return AfxGetAppTitle(); }
