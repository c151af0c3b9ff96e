// ZENPR20's identity, application object and resources.
#include "plugins/framework/exchange.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/families.h"

const framework::PluginIdentity framework::kPlugin = {
    20, "MIL-HDBK-217FN2", 130, zenpr20::GetScrInfo, framework::CheckItem, &zenpr20::kDispatch,
};

namespace zenpr20 {
namespace {

framework::CMethodApp theApp;
CModuleEntry theEntry(theApp);

// The dialog templates of the family dialogs; the strings are the framework's.
const AfxResourceTable kResources = {{}, {}, &framework::kFrameworkResources};

}  // namespace
}  // namespace zenpr20

const AfxResourceTable& AfxGetModuleResources() { return zenpr20::kResources; }
