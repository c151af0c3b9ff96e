// ZENPR06's identity, application object and resources.
#include "plugins/framework/edit_item_dlg.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217e-stress/bubble_memory.h"
#include "plugins/mil217e-stress/families.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/ic_analog.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217e-stress/ic_memory.h"
#include "plugins/mil217e-stress/resistor.h"

namespace zenpr06 {
namespace {

constexpr UINT kSearchResultsTemplate = 130;

}  // namespace
}  // namespace zenpr06

const framework::PluginIdentity framework::kPlugin = {
    6, "MIL-HDBK-217EN1", zenpr06::kSearchResultsTemplate, zenpr06::GetScrInfo, framework::CheckItem,
    &zenpr06::kDispatch,
};

namespace zenpr06 {
namespace {

framework::CMethodApp theApp;
CModuleEntry theEntry(theApp);

// The dialog templates of the search results and the family dialogs, each family's controls
// after the item header; the strings are the framework's.
const auto kIcMemoryDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kIcMemoryControls, kCountedIcTailControls);
const auto kIcAnalogDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kIcAnalogControls, kCountedIcTailControls);
const auto kBubbleMemoryDialogControls = framework::JoinControls(framework::kItemHeaderControls, kBubbleMemoryControls);
const auto kIcDigitalDialogControls = framework::JoinControls(framework::kItemHeaderControls, kIcDigitalControls);
const auto kResistorDialogControls = framework::JoinControls(framework::kItemHeaderControls, kResistorControls);
const DialogTemplate kDialogs[] = {
    {kSearchResultsTemplate, framework::kSearchResultsCaption, framework::kSearchResultsControls},
    {kIcMemoryTemplate, "IC Memory   MIL-HDBK-217EN1", kIcMemoryDialogControls},
    {kIcAnalogTemplate, "IC Analog   MIL-HDBK-217EN1", kIcAnalogDialogControls},
    {kIcDigitalTemplate, "IC Digital   MIL-HDBK-217EN1", kIcDigitalDialogControls},
    {kBubbleMemoryTemplate, "BUBBLE MEMORY   MIL-HDBK-217EN1", kBubbleMemoryDialogControls},
    {kResistorTemplate, "Resistor   MIL-HDBK-217EN1", kResistorDialogControls},
};
const AfxResourceTable kResources = {kDialogs, {}, &framework::kFrameworkResources};

}  // namespace
}  // namespace zenpr06

const AfxResourceTable& AfxGetModuleResources() { return zenpr06::kResources; }
