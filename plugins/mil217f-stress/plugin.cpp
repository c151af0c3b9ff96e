// ZENPR20's identity, application object and resources.
#include "plugins/framework/edit_item_dlg.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/bubble_memory.h"
#include "plugins/mil217f-stress/capacitor.h"
#include "plugins/mil217f-stress/circuit_breaker.h"
#include "plugins/mil217f-stress/connection.h"
#include "plugins/mil217f-stress/connector.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/families.h"
#include "plugins/mil217f-stress/filter.h"
#include "plugins/mil217f-stress/fuse.h"
#include "plugins/mil217f-stress/gas_laser.h"
#include "plugins/mil217f-stress/hf_transistor.h"
#include "plugins/mil217f-stress/hybrid_substrate.h"
#include "plugins/mil217f-stress/high_frequency_diode.h"
#include "plugins/mil217f-stress/ic_analog.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/ic_memory.h"
#include "plugins/mil217f-stress/inductive.h"
#include "plugins/mil217f-stress/lamp.h"
#include "plugins/mil217f-stress/low_frequency_diode.h"
#include "plugins/mil217f-stress/low_frequency_transistor.h"
#include "plugins/mil217f-stress/meter.h"
#include "plugins/mil217f-stress/miscellaneous.h"
#include "plugins/mil217f-stress/optoelectronic.h"
#include "plugins/mil217f-stress/printed_wiring_board.h"
#include "plugins/mil217f-stress/quartz_crystal.h"
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/resistor.h"
#include "plugins/mil217f-stress/rotating_device.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"
#include "plugins/mil217f-stress/solid_state_laser.h"
#include "plugins/mil217f-stress/surface_acoustic_wave.h"
#include "plugins/mil217f-stress/switch.h"
#include "plugins/mil217f-stress/tube.h"
#include "plugins/mil217f-stress/variable_resistor.h"

namespace zenpr20 {
namespace {

// Gives the module its application object, its entry object, its identity record and its dialog
// resources. Control lists from the families are joined behind the framework's item header, each
// joined list fills one row of a template table, and AfxGetModuleResources hands that table out
// together with the framework's own resources. The identity record names the search-results
// template by number and the first table row is keyed by the same number, so both take it from
// this constant. The order of the definitions matters: the application object precedes the entry
// that takes it, and the joined lists precede the table built from them.
constexpr UINT kSearchResultsTemplate = 130;

// Must stand before theEntry: objects of one source file are constructed from top to bottom and
// destroyed in reverse, so the application object exists for the whole life of the entry.
framework::CMethodApp theApp;
// The constructor runs while the module loads. Objects further down that need run-time
// initialisation are not built yet at that moment, so it can rely only on theApp and on
// constant-initialised data such as kPlugin.
CModuleEntry theEntry(theApp);

// The dialog templates of the search results and the family dialogs, each family's controls
// after the item header; the strings are the framework's.
const auto kIcDigitalDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kIcDigitalControls, kJunctionControls,
                            kIcDigitalQualityControls, kScreenControls, kSmtTailControls);
// Built like the digital list, but only the header, junction, screen and tail parts are the same;
// the quality part is the shared microcircuit list, not the digital family's own.
const auto kIcMemoryDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kIcMemoryControls, kJunctionControls,
                            kMicrocircuitQualityControls, kScreenControls, kSmtTailControls);
// Differs from the memory list in its second part alone, so an edit to
// kMicrocircuitQualityControls changes both of these dialogs and leaves the digital one as it is.
const auto kIcAnalogDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kIcAnalogControls, kJunctionControls,
                            kMicrocircuitQualityControls, kScreenControls, kSmtTailControls);
// No shared part follows the family's own list, so a control this dialog needs beyond the item
// header has to be added to kBubbleMemoryControls.
const auto kBubbleMemoryDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kBubbleMemoryControls);
// The surface-mount tail comes last, after the family's own controls. A dialog class that binds
// the tail's fields needs this part in its template.
const auto kResistorDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kResistorControls, kSmtTailControls);
// Unlike the resistor list above, this one ends without the surface-mount tail, so the two cannot
// share one joined list.
const auto kVariableResistorDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kVariableResistorControls);
const auto kCapacitorDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kCapacitorControls, kSmtTailControls);
const auto kInductiveDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kInductiveControls, kSmtTailControls);
// The junction controls sit between two lists of the diode family, which is why the family
// supplies them in two pieces: one array could not have a shared list placed in its middle.
const auto kLfDiodeDialogControls = framework::JoinControls(framework::kItemHeaderControls, kLfDiodeControls,
                                                           kJunctionControls, kLfDiodeStressControls, kSmtTailControls);
// Follows the same five-part pattern as the low frequency diodes, with the transistor's own first
// and stress parts around the shared junction controls.
const auto kLfTransistorDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kLfTransistorControls, kJunctionControls,
                            kLfTransistorStressControls, kSmtTailControls);
// Has no stress part, so the junction controls are followed directly by the tail.
const auto kHfDiodeDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kHfDiodeControls, kJunctionControls, kSmtTailControls);
const auto kConnectionDialogControls = framework::JoinControls(framework::kItemHeaderControls, kConnectionControls);
// The four controls of the family are followed by the tail, which CQuartzCrystalDlg binds through
// SmtTailFields and names in its enable order. Without the tail here those bindings would have no
// controls to work on.
const auto kQuartzCrystalDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kQuartzCrystalControls, kSmtTailControls);
const auto kFilterDialogControls = framework::JoinControls(framework::kItemHeaderControls, kFilterControls);
// The screening controls separate the substrate's own controls from its layer controls. The
// argument order is the order of the items in the template, and in a Windows dialog that order
// also sets how the Tab key moves.
const auto kHybridSubstrateDialogControls = framework::JoinControls(
    framework::kItemHeaderControls, kHybridSubstrateControls, kScreenControls, kHybridLayerControls);
const auto kFuseDialogControls = framework::JoinControls(framework::kItemHeaderControls, kFuseControls);
// Both parts after the header belong to the gas laser family; they are joined in sequence, type
// controls first, with no shared list between them.
const auto kGasLaserDialogControls = framework::JoinControls(
    framework::kItemHeaderControls, kGasLaserTypeControls, kGasLaserParameterControls);
const auto kSolidStateLaserDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kSolidStateLaserControls);
// Adds the family's 21 controls and no tail, in step with CPrintedWiringBoardDlg, which binds no
// tail fields.
const auto kPrintedWiringBoardDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kPrintedWiringBoardControls);
const auto kSurfaceAcousticWaveDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kSurfaceAcousticWaveControls);
const auto kLampDialogControls = framework::JoinControls(framework::kItemHeaderControls, kLampControls);
const auto kHfTransistorDialogControls = framework::JoinControls(framework::kItemHeaderControls, kHfTransistorControls,
                                                                kJunctionControls, kSmtTailControls);
const auto kOptoelectronicDialogControls = framework::JoinControls(
    framework::kItemHeaderControls, kOptoelectronicControls, kJunctionControls, kSmtTailControls);
// Takes the junction controls but no surface-mount tail, unlike the optoelectronic list just
// above.
const auto kSemiconductorLaserDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kSemiconductorLaserControls, kJunctionControls);
const auto kRotatingDeviceDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kRotatingDeviceControls);
const auto kMiscellaneousDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kMiscellaneousControls);
const auto kTubeDialogControls = framework::JoinControls(framework::kItemHeaderControls, kTubeControls);
// The stress part is shared with the relay list below, so a change to kStressControls shows in
// both dialogs.
const auto kSwitchDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kSwitchControls, kStressControls);
const auto kRelayDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kRelayControls, kStressControls);
const auto kConnectorDialogControls = framework::JoinControls(framework::kItemHeaderControls, kConnectorControls);
const auto kCircuitBreakerDialogControls =
    framework::JoinControls(framework::kItemHeaderControls, kCircuitBreakerControls);
const auto kMeterDialogControls = framework::JoinControls(framework::kItemHeaderControls, kMeterControls);
// One row per template: its number, its caption and its controls. The first row is the framework's
// search-results dialog under this module's number; the other 32 match the 32 joined lists above,
// one each. A new family needs its joined list defined above this table and a row here. The lists
// are named objects of static storage duration, so anything a row refers to lasts as long as the
// module. Take care when pairing number and list: they are matched only by standing in the same
// row, and a mix-up would still compile.
const DialogTemplate kDialogs[] = {
    {kSearchResultsTemplate, framework::kSearchResultsCaption, framework::kSearchResultsControls},
    {kIcMemoryTemplate, "IC Memory  MIL-HDBK-217FN2", kIcMemoryDialogControls},
    {kIcAnalogTemplate, "IC Analog  MIL-HDBK-217FN2", kIcAnalogDialogControls},
    {kIcDigitalTemplate, "IC Digital   MIL-HDBK-217FN2", kIcDigitalDialogControls},
    {kBubbleMemoryTemplate, "BUBBLE MEMORY   MIL-HDBK-217FN2", kBubbleMemoryDialogControls},
    {kResistorTemplate, "Resistor   MIL-HDBK-217FN2", kResistorDialogControls},
    {kVariableResistorTemplate, "VARIABLE RESISTOR  MIL-HDBK-217FN2", kVariableResistorDialogControls},
    {kCapacitorTemplate, "CAPACITOR  MIL-HDBK-217FN2", kCapacitorDialogControls},
    {kInductiveTemplate, "INDUCTIVE DEVICES  MIL-HDBK-217FN2", kInductiveDialogControls},
    {kLfDiodeTemplate, "Low Frequency Diodes  MIL-HDBK-217FN2", kLfDiodeDialogControls},
    {kLfTransistorTemplate, "Low Frequency Transistors  MIL-HDBK-217FN2", kLfTransistorDialogControls},
    {kHfDiodeTemplate, "High Frequency Diodes  MIL-HDBK-217FN2", kHfDiodeDialogControls},
    {kConnectionTemplate, "CONNECTIONS  MIL-HDBK-217FN2", kConnectionDialogControls},
    {kQuartzCrystalTemplate, "QUARTZ CRYSTALS  MIL-HDBK-217FN2", kQuartzCrystalDialogControls},
    {kFilterTemplate, "FILTERS  MIL-HDBK-217FN2", kFilterDialogControls},
    {kHybridSubstrateTemplate, "Substrate Information   MIL-HDBK-217FN2", kHybridSubstrateDialogControls},
    {kFuseTemplate, "FUSES   MIL-HDBK-217FN2", kFuseDialogControls},
    {kGasLaserTemplate, "GAS LASERS  MIL-HDBK-217FN2", kGasLaserDialogControls},
    {kSolidStateLaserTemplate, "LASERS,SOLID STATE  MIL-HDBK-217FN2", kSolidStateLaserDialogControls},
    {kPrintedWiringBoardTemplate, "PRINTED WIRINING BOARDS  MIL-HDBK-217FN2", kPrintedWiringBoardDialogControls},
    {kSurfaceAcousticWaveTemplate, "SURFACE ACCOUSTIC WAVE   MIL-HDBK-217FN2", kSurfaceAcousticWaveDialogControls},
    {kLampTemplate, "LAMPS INCANDESCENT   MIL-HDBK-217FN2", kLampDialogControls},
    {kHfTransistorTemplate, "High Frequency Transistors  MIL-HDBK-217FN2", kHfTransistorDialogControls},
    {kOptoelectronicTemplate, "OPTOELECTRONIC DEVICES  MIL-HDBK-217FN2", kOptoelectronicDialogControls},
    {kSemiconductorLaserTemplate, "SEMICONDUCTOR LASER DEVICES   MIL-HDBK-217FN2", kSemiconductorLaserDialogControls},
    {kRotatingDeviceTemplate, "ROTATING DEVICES   MIL-HDBK-217FN2", kRotatingDeviceDialogControls},
    {kMiscellaneousTemplate, "MISCELLANEOUS   MIL-HDBK-217FN2", kMiscellaneousDialogControls},
    {kTubeTemplate, "TUBES  MIL-HDBK-217FN2", kTubeDialogControls},
    {kSwitchTemplate, "SWITCHES  MIL-HDBK-217FN2", kSwitchDialogControls},
    {kRelayTemplate, "RELAYS  MIL-HDBK-217FN2", kRelayDialogControls},
    {kConnectorTemplate, "CONNECTORS  MIL-HDBK-217FN2", kConnectorDialogControls},
    {kCircuitBreakerTemplate, "CIRCUIT BREAKERS  MIL-HDBK-217FN2", kCircuitBreakerDialogControls},
    {kMeterTemplate, "METERS  MIL-HDBK-217FN2", kMeterDialogControls},
};
// The first member is this module's dialog table, the second is left empty, and the third points
// to the framework's resources, so the shared ones are reached from here and need no copy. It must
// follow kDialogs, which it names.
const AfxResourceTable kResources = {kDialogs, {}, &framework::kFrameworkResources};

}  // namespace
}  // namespace zenpr20

// Constant data, so the module entry above may read it.
constinit const framework::PluginIdentity framework::kPlugin = {
    20, "MIL-HDBK-217FN2", zenpr20::kSearchResultsTemplate, zenpr20::GetScrInfo, framework::CheckItem,
    &zenpr20::kDispatch,
};

// Defined outside the namespace, because the declaration it fulfils is a global one. It returns a
// reference to a static object, so the caller neither owns nor frees it. The table has internal
// linkage, so this function is how code in other source files gets to it.
const AfxResourceTable& AfxGetModuleResources() { return zenpr20::kResources; }
