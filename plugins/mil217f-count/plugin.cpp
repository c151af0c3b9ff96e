// ZENPR19's identity, application object and resources.
#include "plugins/framework/edit_item_dlg.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-count/capacitor.h"
#include "plugins/mil217f-count/circuit_breaker.h"
#include "plugins/mil217f-count/connection.h"
#include "plugins/mil217f-count/connector.h"
#include "plugins/mil217f-count/count_dialog.h"
#include "plugins/mil217f-count/families.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-count/filter.h"
#include "plugins/mil217f-count/fuse.h"
#include "plugins/mil217f-count/hf_diode.h"
#include "plugins/mil217f-count/hf_transistor.h"
#include "plugins/mil217f-count/ic_analog.h"
#include "plugins/mil217f-count/ic_digital.h"
#include "plugins/mil217f-count/ic_memory.h"
#include "plugins/mil217f-count/inductive.h"
#include "plugins/mil217f-count/lamp.h"
#include "plugins/mil217f-count/lf_diode.h"
#include "plugins/mil217f-count/lf_transistor.h"
#include "plugins/mil217f-count/meter.h"
#include "plugins/mil217f-count/optoelectronic.h"
#include "plugins/mil217f-count/printed_wiring_board.h"
#include "plugins/mil217f-count/quartz_crystal.h"
#include "plugins/mil217f-count/relay.h"
#include "plugins/mil217f-count/resistor.h"
#include "plugins/mil217f-count/rotating_device.h"
#include "plugins/mil217f-count/semiconductor_laser.h"
#include "plugins/mil217f-count/switch.h"
#include "plugins/mil217f-count/variable_resistor.h"

namespace zenpr19 {
namespace {

// Gives the plug-in its application object, its dialog resources and the identity record the
// framework reads. Control enters through the module entry, which is built on the application
// object, and through kPlugin, which hands the framework the check and the dispatch to the
// families. The dialogs are plain tables: each family's own controls are appended to the common
// item header, kDialogs pairs them with a template id and a caption, and kResources makes that
// table reachable through AfxGetModuleResources. The order of definitions matters, because later
// tables are initialized from earlier ones. The search results id stands in both kDialogs and
// kPlugin, so both must use this constant.
constexpr UINT kSearchResultsTemplate = 131;
// A template of the resources that no dialog of the plug-in opens.
constexpr UINT kProcessorTemplate = 107;

// Must stay above theEntry: objects in one source file that need run-time initialization are built
// top to bottom and destroyed in reverse, so the application exists for the whole life of the
// entry that refers to it.
framework::CMethodApp theApp;
// Its constructor should not rely on the dialog tables further down. They are const without
// constinit, so nothing here guarantees that they are built by then.
CModuleEntry theEntry(theApp);

// The dialog templates of the search results and the family dialogs, each family's controls
// after the item header; the strings are the framework's.
const auto kIcMemoryDialogControls = Concat(framework::kItemHeaderControls, kIcMemoryControls);
// This list and its neighbours must stay above kDialogs, whose initializer reads them.
const auto kIcAnalogDialogControls = Concat(framework::kItemHeaderControls, kIcAnalogControls);
const auto kIcDigitalDialogControls = Concat(framework::kItemHeaderControls, kIcDigitalControls);
// The order of the style texts carries meaning, because "---" holds position 0 and the calculation
// works from the position. RZ is entry 3, which becomes 2 after the decrement; RowOf adds the 1
// back and picks row 3 over 10^5, so the GB rate is 160 / 10^5 = 0.0016.
const auto kResistorDialogControls = Concat(framework::kItemHeaderControls, kResistorControls);
const auto kVariableResistorDialogControls = Concat(framework::kItemHeaderControls, kVariableResistorControls);
const auto kCapacitorDialogControls = Concat(framework::kItemHeaderControls, kCapacitorControls);
const auto kInductiveDialogControls = Concat(framework::kItemHeaderControls, kInductiveControls);
const auto kLfDiodeDialogControls = Concat(framework::kItemHeaderControls, kLfDiodeControls);
const auto kLfTransistorDialogControls = Concat(framework::kItemHeaderControls, kLfTransistorControls);
const auto kHfDiodeDialogControls = Concat(framework::kItemHeaderControls, kHfDiodeControls);
const auto kHfTransistorDialogControls = Concat(framework::kItemHeaderControls, kHfTransistorControls);
// The style texts come from the list shared with zenpr20, and their order must match the Style
// enum of the calculation. The 0-based styles 0 and 1 take row 2 over 10^5, giving 47 / 10^5 =
// 0.00047 in GB.
const auto kOptoelectronicDialogControls = Concat(framework::kItemHeaderControls, kOptoelectronicControls);
const auto kSemiconductorLaserDialogControls = Concat(framework::kItemHeaderControls, kSemiconductorLaserControls);
const auto kSwitchDialogControls = Concat(framework::kItemHeaderControls, kSwitchControls);
// The combo offers all 40 Types, but CheckItemRelay accepts only 2, 8, 14, 17, 20, 21, 23, 25 and
// 37 to 40; the others get a message instead of being hidden here.
const auto kRelayDialogControls = Concat(framework::kItemHeaderControls, kRelayControls);
const auto kConnectorDialogControls = Concat(framework::kItemHeaderControls, kConnectorControls);
const auto kConnectionDialogControls = Concat(framework::kItemHeaderControls, kConnectionControls);
// The quality combo is present for both technologies, though the calculation uses it only for
// plated-through-hole boards.
const auto kPrintedWiringBoardDialogControls = Concat(framework::kItemHeaderControls, kPrintedWiringBoardControls);
const auto kCircuitBreakerDialogControls = Concat(framework::kItemHeaderControls, kCircuitBreakerControls);
const auto kRotatingDeviceDialogControls = Concat(framework::kItemHeaderControls, kRotatingDeviceControls);
// Just a label and the quality combo follow the header, since the model has a single row of
// generic rates and no style to choose.
const auto kQuartzCrystalDialogControls = Concat(framework::kItemHeaderControls, kQuartzCrystalControls);
const auto kMeterDialogControls = Concat(framework::kItemHeaderControls, kMeterControls);
const auto kLampDialogControls = Concat(framework::kItemHeaderControls, kLampControls);
const auto kFilterDialogControls = Concat(framework::kItemHeaderControls, kFilterControls);
// The fuse controls belong to zenpr20, so a change to that list changes this dialog too.
const auto kFuseDialogControls = framework::JoinControls(framework::kItemHeaderControls, zenpr20::kFuseControls);
// The id, caption and controls of a row must belong to the same family. The control lists all
// convert to the same member type, so a swapped pair would still compile and show the wrong
// fields. The id must also be the one its dialog is opened with, such as 122 for printed wiring
// boards and 124 for quartz crystals.
const DialogTemplate kDialogs[] = {
    {kSearchResultsTemplate, framework::kSearchResultsCaption, framework::kSearchResultsControls},
    {kProcessorTemplate, "Processor Dialog", {}},
    {kIcDigitalTemplate, "IC Digital   MIL-HDBK-217FN2 Part Count", kIcDigitalDialogControls},
    {kIcMemoryTemplate, "IC Memory   MIL-HDBK-217FN2 Part Count", kIcMemoryDialogControls},
    {kIcAnalogTemplate, "IC Analog   MIL-HDBK-217FN2 Part Count", kIcAnalogDialogControls},
    {kResistorTemplate, "RESISTOR   MIL-HDBK-217FN2 Part Count", kResistorDialogControls},
    {kVariableResistorTemplate, "VARIABLE RESISTOR   MIL-HDBK-217FN2 Part Count", kVariableResistorDialogControls},
    {kCapacitorTemplate, "CAPACITOR  MIL-HDBK-217FN2 Part Count", kCapacitorDialogControls},
    {kInductiveTemplate, "INDUCTIVE DEVICES  MIL-HDBK-217FN2 Part Count", kInductiveDialogControls},
    {kLfDiodeTemplate, "Low Frequency Diodes MIL-HDBK-217FN2 Part Count", kLfDiodeDialogControls},
    {kLfTransistorTemplate, "Low Frequency Transistors MIL-HDBK-217FN2 Part Count", kLfTransistorDialogControls},
    {kHfDiodeTemplate, "HIGH FREQUENCY DIODES MIL-HDBK-217FN2 Part Count", kHfDiodeDialogControls},
    {kHfTransistorTemplate, "HIGH FREQUENCY TRANSISTORS MIL-HDBK-217FN2 Part Count", kHfTransistorDialogControls},
    {kOptoelectronicTemplate, "OPTOELECTRONIC DEVICES MIL-HDBK-217FN2 Part Count", kOptoelectronicDialogControls},
    {kSemiconductorLaserTemplate, "SEMICONDUCTOR LASER DEVICES MIL-HDBK-217FN2 Part Count", kSemiconductorLaserDialogControls},
    {kSwitchTemplate, "SWITCHES  MIL-HDBK-217FN2 Part Count", kSwitchDialogControls},
    {kRelayTemplate, "RELAYS  MIL-HDBK-217FN2 Part Count", kRelayDialogControls},
    {kConnectorTemplate, "CONNECTORS  MIL-HDBK-217FN2 Part Count", kConnectorDialogControls},
    {kConnectionTemplate, "CONNECTIONS    MIL-HDBK-217FN2 Part Count", kConnectionDialogControls},
    {kPrintedWiringBoardTemplate, "PRINTED WIRINING BOARDS  MIL-HDBK-217FN2 Part Count",
     kPrintedWiringBoardDialogControls},
    {kRotatingDeviceTemplate, "ROTATING DEVICES MIL-HDBK-217FN2 Part Count", kRotatingDeviceDialogControls},
    {kQuartzCrystalTemplate, "QUARTZ CRYSTALS  MIL-HDBK-217FN2 Part Count", kQuartzCrystalDialogControls},
    {kCircuitBreakerTemplate, "CIRCUIT BREAKERS MIL-HDBK-217FN2 Part Count", kCircuitBreakerDialogControls},
    {kMeterTemplate, "METERS  MIL-HDBK-217FN2 Part Count", kMeterDialogControls},
    {kFuseTemplate, "FUSES MIL-HDBK-217FN2 Part Count", kFuseDialogControls},
    {kLampTemplate, "LAMPS INCANDESCENT MIL-HDBK-217FN2 Part Count", kLampDialogControls},
    {kFilterTemplate, "FILTERS MIL-HDBK-217FN2 Part Count", kFilterDialogControls},
};
// The empty second member adds nothing of the module's own, and the pointer links to the
// framework's table.
const AfxResourceTable kResources = {kDialogs, {}, &framework::kFrameworkResources};

}  // namespace
}  // namespace zenpr19

// Constant data, so the module entry above may read it.
constinit const framework::PluginIdentity framework::kPlugin = {
    19, "MIL-HDBK-217FN2-PC", zenpr19::kSearchResultsTemplate, zenpr19::GetScrInfo, framework::CheckItem,
    &zenpr19::kDispatch,
};

// Defined outside the namespace because its callers know it by its global name. The reference
// stays valid while the module is loaded, since kResources has static storage.
const AfxResourceTable& AfxGetModuleResources() { return zenpr19::kResources; }
