// ZENPR20's identity, application object and resources.
#include "plugins/framework/edit_item_dlg.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/circuit_breaker.h"
#include "plugins/mil217f-stress/connection.h"
#include "plugins/mil217f-stress/connector.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/families.h"
#include "plugins/mil217f-stress/fuse.h"
#include "plugins/mil217f-stress/hybrid_substrate.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/meter.h"
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/resistor.h"
#include "plugins/mil217f-stress/switch.h"

namespace zenpr20 {
namespace {

constexpr UINT kSearchResultsTemplate = 130;

}  // namespace
}  // namespace zenpr20

const framework::PluginIdentity framework::kPlugin = {
    20, "MIL-HDBK-217FN2", zenpr20::kSearchResultsTemplate, zenpr20::GetScrInfo, framework::CheckItem,
    &zenpr20::kDispatch,
};

namespace zenpr20 {
namespace {

framework::CMethodApp theApp;
CModuleEntry theEntry(theApp);

// The dialog templates of the search results and the family dialogs, each family's controls
// after the item header; the strings are the framework's.
const auto kIcDigitalDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kIcDigitalControls, kScreenControls, kSmtTailControls);
const auto kResistorDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kResistorControls, kSmtTailControls);
const auto kConnectionDialogControls = framework::JoinControls(framework::kItemHeaderControls, kConnectionControls);
const auto kHybridSubstrateDialogControls = framework::JoinControls(
    framework::kItemHeaderControls, kHybridSubstrateControls, kScreenControls, kHybridLayerControls);
const auto kFuseDialogControls = framework::JoinControls(framework::kItemHeaderControls, kFuseControls);
const auto kSwitchDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kSwitchControls, kStressControls);
const auto kRelayDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kRelayControls, kStressControls);
const auto kConnectorDialogControls = framework::JoinControls(framework::kItemHeaderControls, kConnectorControls);
const auto kCircuitBreakerDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kCircuitBreakerControls);
const auto kMeterDialogControls = framework::JoinControls(framework::kItemHeaderControls, kMeterControls);
const DialogTemplate kDialogs[] = {
    {kSearchResultsTemplate, framework::kSearchResultsCaption, framework::kSearchResultsControls},
    {kIcDigitalTemplate, "IC Digital   MIL-HDBK-217FN2", kIcDigitalDialogControls},
    {kResistorTemplate, "Resistor   MIL-HDBK-217FN2", kResistorDialogControls},
    {kConnectionTemplate, "CONNECTIONS  MIL-HDBK-217FN2", kConnectionDialogControls},
    {kHybridSubstrateTemplate, "Substrate Information   MIL-HDBK-217FN2", kHybridSubstrateDialogControls},
    {kFuseTemplate, "FUSES   MIL-HDBK-217FN2", kFuseDialogControls},
    {kSwitchTemplate, "SWITCHES  MIL-HDBK-217FN2", kSwitchDialogControls},
    {kRelayTemplate, "RELAYS  MIL-HDBK-217FN2", kRelayDialogControls},
    {kConnectorTemplate, "CONNECTORS  MIL-HDBK-217FN2", kConnectorDialogControls},
    {kCircuitBreakerTemplate, "CIRCUIT BREAKERS  MIL-HDBK-217FN2", kCircuitBreakerDialogControls},
    {kMeterTemplate, "METERS  MIL-HDBK-217FN2", kMeterDialogControls},
};
const AfxResourceTable kResources = {kDialogs, {}, &framework::kFrameworkResources};

}  // namespace
}  // namespace zenpr20

const AfxResourceTable& AfxGetModuleResources() { return zenpr20::kResources; }
