// ZENPR06's identity, application object and resources.
#include "plugins/framework/edit_item_dlg.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217e-stress/families.h"
#include "plugins/mil217e-stress/connection.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/gas_laser.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217e-stress/printed_wiring_board.h"
#include "plugins/mil217e-stress/resistor.h"
#include "plugins/mil217e-stress/solid_state_laser.h"
#include "plugins/mil217f-stress/gas_laser.h"
#include "plugins/mil217f-stress/solid_state_laser.h"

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
const auto kIcDigitalDialogControls = framework::JoinControls(framework::kItemHeaderControls, kIcDigitalControls);
const auto kResistorDialogControls = framework::JoinControls(framework::kItemHeaderControls, kResistorControls);
const auto kConnectionDialogControls = framework::JoinControls(framework::kItemHeaderControls, kConnectionControls);
const auto kPrintedWiringBoardDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kPrintedWiringBoardControls);
const auto kGasLaserDialogControls = framework::JoinControls(framework::kItemHeaderControls, kGasLaserControls);
const auto kSolidStateLaserDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kSolidStateLaserControls);
const DialogTemplate kDialogs[] = {
    {kSearchResultsTemplate, framework::kSearchResultsCaption, framework::kSearchResultsControls},
    {kIcDigitalTemplate, "IC Digital   MIL-HDBK-217EN1", kIcDigitalDialogControls},
    {kResistorTemplate, "Resistor   MIL-HDBK-217EN1", kResistorDialogControls},
    {zenpr20::kGasLaserTemplate, "GAS LASERS  MIL-HDBK-217EN1", kGasLaserDialogControls},
    {zenpr20::kSolidStateLaserTemplate, "LASERS,SOLID STATE  MIL-HDBK-217EN1", kSolidStateLaserDialogControls},
    {kConnectionTemplate, "CONNECTIONS  MIL-HDBK-217EN1", kConnectionDialogControls},
    {kPrintedWiringBoardTemplate, "PRINTED WIRINING BOARDS  MIL-HDBK-217EN1", kPrintedWiringBoardDialogControls},
};
const AfxResourceTable kResources = {kDialogs, {}, &framework::kFrameworkResources};

}  // namespace
}  // namespace zenpr06

const AfxResourceTable& AfxGetModuleResources() { return zenpr06::kResources; }
