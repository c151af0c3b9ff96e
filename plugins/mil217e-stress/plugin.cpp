// ZENPR06's identity, application object and resources.
#include "plugins/framework/edit_item_dlg.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217e-stress/bubble_memory.h"
#include "plugins/mil217e-stress/families.h"
#include "plugins/mil217e-stress/connection.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/capacitor.h"
#include "plugins/mil217e-stress/connector.h"
#include "plugins/mil217e-stress/gas_laser.h"
#include "plugins/mil217e-stress/high_frequency_diode.h"
#include "plugins/mil217e-stress/high_frequency_transistor.h"
#include "plugins/mil217e-stress/hybrid_substrate.h"
#include "plugins/mil217e-stress/ic_analog.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217e-stress/ic_memory.h"
#include "plugins/mil217e-stress/inductive.h"
#include "plugins/mil217e-stress/low_frequency_diode.h"
#include "plugins/mil217e-stress/low_frequency_transistor.h"
#include "plugins/mil217e-stress/optoelectronic.h"
#include "plugins/mil217e-stress/printed_wiring_board.h"
#include "plugins/mil217e-stress/relay.h"
#include "plugins/mil217e-stress/resistor.h"
#include "plugins/mil217e-stress/rotating_device.h"
#include "plugins/mil217e-stress/semiconductor.h"
#include "plugins/mil217e-stress/semiconductor_laser.h"
#include "plugins/mil217e-stress/solid_state_laser.h"
#include "plugins/mil217e-stress/switch.h"
#include "plugins/mil217e-stress/tube.h"
#include "plugins/mil217e-stress/variable_resistor.h"
#include "plugins/mil217f-stress/circuit_breaker.h"
#include "plugins/mil217f-stress/filter.h"
#include "plugins/mil217f-stress/fuse.h"
#include "plugins/mil217f-stress/gas_laser.h"
#include "plugins/mil217f-stress/lamp.h"
#include "plugins/mil217f-stress/meter.h"
#include "plugins/mil217f-stress/miscellaneous.h"
#include "plugins/mil217f-stress/quartz_crystal.h"
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"
#include "plugins/mil217f-stress/solid_state_laser.h"
#include "plugins/mil217f-stress/surface_acoustic_wave.h"
#include "plugins/mil217f-stress/switch.h"

namespace zenpr06 {
namespace {

// Used twice below, as the id of the search results' row in kDialogs and in kPlugin, so both
// follow a change made here.
constexpr UINT kSearchResultsTemplate = 130;
// A template of the resources that no code opens.
constexpr UINT kProcessorTemplate = 107;

// Has to stand before theEntry, which takes a reference to it: objects of one source file are
// constructed in the order of their definitions.
framework::CMethodApp theApp;
CModuleEntry theEntry(theApp);

// The dialog templates of the search results and the family dialogs, each family's controls
// after the item header; the strings are the framework's.
const auto kIcMemoryDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kIcMemoryControls, kCountedIcTailControls);
// The three IC families end in the same kCountedIcTailControls, so a change to that group reaches
// the memory, analog and digital dialogs together.
const auto kIcAnalogDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kIcAnalogControls, kCountedIcTailControls);
// Unlike the IC dialogs, this one has no shared tail; whatever follows the item header comes from
// the family's own list.
const auto kBubbleMemoryDialogControls = framework::JoinControls(framework::kItemHeaderControls, kBubbleMemoryControls);
// The order of the arguments is the order of the controls in the template. In a Windows dialog
// that is also the tab order, so moving a group changes how the keyboard walks through the dialog.
const auto kIcDigitalDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kIcDigitalControls, kCountedIcTailControls);
const auto kInductiveDialogControls = framework::JoinControls(framework::kItemHeaderControls, kInductiveControls);
const auto kConnectorDialogControls = framework::JoinControls(framework::kItemHeaderControls, kConnectorControls);
// A mixed template: the family's own relay controls first, then ZENPR20's stress group. A change
// to kStressControls in that plug-in's code therefore shows up here as well.
const auto kRelayDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kRelayControls, zenpr20::kStressControls);
const auto kSwitchDialogControls = framework::JoinControls(framework::kItemHeaderControls, kSwitchControls);
const auto kResistorDialogControls = framework::JoinControls(framework::kItemHeaderControls, kResistorControls);
const auto kCapacitorDialogControls = framework::JoinControls(framework::kItemHeaderControls, kCapacitorControls);
const auto kVariableResistorDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kVariableResistorControls);
// These templates hold ZENPR20's controls; the sizes and places in which some differ are not
// part of a template here.
const auto kQuartzCrystalDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kHiddenIcon104, zenpr20::kQuartzCrystalControls);
// Built from ZENPR20's list alone, so a control added there for the other method also appears in
// this plug-in's dialog. The same holds for the meter, lamp, miscellaneous, fuse, filter and
// surface acoustic wave dialogs.
const auto kCircuitBreakerDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, zenpr20::kCircuitBreakerControls);
const auto kMeterDialogControls = framework::JoinControls(framework::kItemHeaderControls, zenpr20::kMeterControls);
const auto kLampDialogControls = framework::JoinControls(framework::kItemHeaderControls, zenpr20::kLampControls);
const auto kMiscellaneousDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, zenpr20::kMiscellaneousControls);
const auto kFuseDialogControls = framework::JoinControls(framework::kItemHeaderControls, zenpr20::kFuseControls);
const auto kFilterDialogControls = framework::JoinControls(framework::kItemHeaderControls, zenpr20::kFilterControls);
const auto kSurfaceAcousticWaveDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, zenpr20::kSurfaceAcousticWaveControls);
// From here the families bring their own control lists again, unqualified names standing for this
// namespace's arrays or for those its headers take over.
const auto kRotatingDeviceDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kRotatingDeviceControls);
const auto kTubeDialogControls = framework::JoinControls(framework::kItemHeaderControls, kTubeControls);
const auto kHybridSubstrateDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kHybridSubstrateControls);
// The junction group sits between the diode's own controls and its stress controls, which is why
// the family keeps two lists instead of one. Joining them into a single list would move the
// junction fields to one end.
const auto kLfDiodeDialogControls = framework::JoinControls(
    framework::kItemHeaderControls, kHiddenIcon104, kLfDiodeControls, kSemiconductorJunctionControls,
    kLfDiodeStressControls);
const auto kLfTransistorDialogControls = framework::JoinControls(
    framework::kItemHeaderControls, kHiddenIcon104, kLfTransistorControls, kSemiconductorJunctionControls,
    kLfTransistorStressControls);
// No stress list here: the junction group closes the dialog.
const auto kHfDiodeDialogControls = framework::JoinControls(framework::kItemHeaderControls, kHiddenIcon104,
                                                            kHfDiodeControls, kSemiconductorJunctionControls);
// The order differs from the low frequency transistor's: here the stress controls come before the
// junction group. The two calls look alike, so take care not to copy the order of one into the
// other.
const auto kHfTransistorDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kHiddenIcon104, kHfTransistorControls,
                            kHfTransistorStressControls, kSemiconductorJunctionControls);
// The nine optoelectronic controls stand between the hidden icon and the junction group, whose ids
// the dialog class also names in its enable order.
const auto kOptoelectronicDialogControls = framework::JoinControls(
    framework::kItemHeaderControls, kHiddenIcon104, kOptoelectronicControls, kSemiconductorJunctionControls);
// Takes the same junction group as the diodes, transistors and optoelectronic devices, but without
// the hidden icon that those dialogs carry after the header.
const auto kSemiconductorLaserDialogControls = framework::JoinControls(
    framework::kItemHeaderControls, kSemiconductorLaserControls, kSemiconductorJunctionControls);
const auto kConnectionDialogControls = framework::JoinControls(framework::kItemHeaderControls, kConnectionControls);
const auto kPrintedWiringBoardDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kPrintedWiringBoardControls);
// Only the type controls are this method's own; the parameter controls that follow are ZENPR20's
// and change with them.
const auto kGasLaserDialogControls = framework::JoinControls(
    framework::kItemHeaderControls, kGasLaserTypeControls, zenpr20::kGasLaserParameterControls);
const auto kSolidStateLaserDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kSolidStateLaserControls);
// Each row ties a template id to its caption and controls. The joined arrays are named objects at
// namespace scope, not temporaries, so they last as long as the module and can be used whenever a
// dialog opens. A new family dialog needs a joined array above and a row here under the id its
// class is opened with. Where the id is qualified with zenpr20, as for relays and gas lasers, the
// number is shared with that plug-in even though the controls may differ, so it must not be
// renumbered here alone.
const DialogTemplate kDialogs[] = {
    {kProcessorTemplate, "Processor Dialog", {}},
    {kSearchResultsTemplate, framework::kSearchResultsCaption, framework::kSearchResultsControls},
    {kIcMemoryTemplate, "IC Memory   MIL-HDBK-217EN1", kIcMemoryDialogControls},
    {kIcAnalogTemplate, "IC Analog   MIL-HDBK-217EN1", kIcAnalogDialogControls},
    {kIcDigitalTemplate, "IC Digital   MIL-HDBK-217EN1", kIcDigitalDialogControls},
    {kBubbleMemoryTemplate, "BUBBLE MEMORY   MIL-HDBK-217EN1", kBubbleMemoryDialogControls},
    {kResistorTemplate, "Resistor   MIL-HDBK-217EN1", kResistorDialogControls},
    {kVariableResistorTemplate, "VARIABLE RESISTOR  MIL-HDBK-217EN1", kVariableResistorDialogControls},
    {kCapacitorTemplate, "CAPACITOR  MIL-HDBK-217EN1", kCapacitorDialogControls},
    {kInductiveTemplate, "INDUCTIVE DEVICES  MIL-HDBK-217EN1", kInductiveDialogControls},
    {kSwitchTemplate, "SWITCHES  MIL-HDBK-217EN1", kSwitchDialogControls},
    {zenpr20::kRelayTemplate, "RELAYS  MIL-HDBK-217EN1", kRelayDialogControls},
    {kConnectorTemplate, "CONNECTORS  MIL-HDBK-217EN1", kConnectorDialogControls},
    {zenpr20::kQuartzCrystalTemplate, "QUARTZ CRYSTALS  MIL-HDBK-217EN1", kQuartzCrystalDialogControls},
    {zenpr20::kCircuitBreakerTemplate, "CIRCUIT BREAKERS  MIL-HDBK-217EN1", kCircuitBreakerDialogControls},
    {zenpr20::kMeterTemplate, "METERS  MIL-HDBK-217EN1", kMeterDialogControls},
    {zenpr20::kFuseTemplate, "FUSES   MIL-HDBK-217EN1", kFuseDialogControls},
    {zenpr20::kLampTemplate, "LAMPS INCANDESCENT   MIL-HDBK-217EN1", kLampDialogControls},
    {zenpr20::kMiscellaneousTemplate, "MISCELLANEOUS   MIL-HDBK-217EN1", kMiscellaneousDialogControls},
    {zenpr20::kSurfaceAcousticWaveTemplate, "SURFACE ACCOUSTIC WAVE   MIL-HDBK-217EN1", kSurfaceAcousticWaveDialogControls},
    {zenpr20::kFilterTemplate, "FILTERS  MIL-HDBK-217EN1", kFilterDialogControls},
    {kRotatingDeviceTemplate, "ROTATING DEVICES   MIL-HDBK-217EN1", kRotatingDeviceDialogControls},
    {kTubeTemplate, "TUBES  MIL-HDBK-217EN1", kTubeDialogControls},
    {kHybridSubstrateTemplate, "Substrate Information   MIL-HDBK-217EN1", kHybridSubstrateDialogControls},
    {kLfDiodeTemplate, "Low Frequency Diodes  MIL-HDBK-217EN1", kLfDiodeDialogControls},
    {kLfTransistorTemplate, "Low Frequency Transistors  MIL-HDBK-217EN1", kLfTransistorDialogControls},
    {kHfDiodeTemplate, "High Frequency Diodes  MIL-HDBK-217EN1", kHfDiodeDialogControls},
    {kHfTransistorTemplate, "High Frequency Transistors  MIL-HDBK-217EN1", kHfTransistorDialogControls},
    {kOptoelectronicTemplate, "OPTOELECTRONIC DEVICES  MIL-HDBK-217EN1", kOptoelectronicDialogControls},
    {zenpr20::kSemiconductorLaserTemplate, "SEMICONDUCTOR LASER DEVICES   MIL-HDBK-217EN1",
     kSemiconductorLaserDialogControls},
    {zenpr20::kGasLaserTemplate, "GAS LASERS  MIL-HDBK-217EN1", kGasLaserDialogControls},
    {zenpr20::kSolidStateLaserTemplate, "LASERS,SOLID STATE  MIL-HDBK-217EN1", kSolidStateLaserDialogControls},
    {kConnectionTemplate, "CONNECTIONS  MIL-HDBK-217EN1", kConnectionDialogControls},
    {kPrintedWiringBoardTemplate, "PRINTED WIRINING BOARDS  MIL-HDBK-217EN1", kPrintedWiringBoardDialogControls},
};
// Brings together this plug-in's dialogs, an empty second table and a pointer to the framework's
// resources, which stay a single shared object and are not copied into each plug-in.
const AfxResourceTable kResources = {kDialogs, {}, &framework::kFrameworkResources};

}  // namespace
}  // namespace zenpr06

// Constant data, so the module entry above may read it.
constinit const framework::PluginIdentity framework::kPlugin = {
    6, "MIL-HDBK-217EN1", zenpr06::kSearchResultsTemplate, zenpr06::GetScrInfo, framework::CheckItem,
    &zenpr06::kDispatch,
};

// Defined outside the namespace because it is the global function of that name that has to be
// supplied. It hands out a reference to the one constant table, so the caller neither owns nor
// frees anything. kResources sits in an unnamed namespace, so this function is the way to it from
// other source files.
const AfxResourceTable& AfxGetModuleResources() { return zenpr06::kResources; }
