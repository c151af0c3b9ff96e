// ZENPR06's identity, application object and resources.
#include "plugins/framework/exchange.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217e-stress/families.h"
#include "plugins/mil217e-stress/field_tables.h"

const framework::PluginIdentity framework::kPlugin = {
    6, "MIL-HDBK-217EN1", 130, zenpr06::GetScrInfo, framework::CheckItem, &zenpr06::kDispatch,
};

namespace zenpr06 {
namespace {

framework::CMethodApp theApp;
CModuleEntry theEntry(theApp);

// The dialog templates of the family dialogs; the strings are the framework's.
const AfxResourceTable kResources = {{}, {}, &framework::kFrameworkResources};

}  // namespace
}  // namespace zenpr06

const AfxResourceTable& AfxGetModuleResources() { return zenpr06::kResources; }
