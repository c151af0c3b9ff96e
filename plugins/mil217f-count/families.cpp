// The family tables and column-count tables of ZENPR19. A family joins by filling its entries;
// the codes the plug-in refuses (4, 16, 17, 27, 29, 30, 32, 33) never have any.
#include "plugins/mil217f-count/families.h"

#include <array>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/capacitor.h"
#include "plugins/mil217f-count/circuit_breaker.h"
#include "plugins/mil217f-count/connection.h"
#include "plugins/mil217f-count/connector.h"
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

using framework::CountTable;

// Columns of the input view, of the result view, and title lines of every column, by family
// code 0..33; a refused code's entries are never served.
constexpr CountTable kInputColumns = {
    0, 5, 4, 5, 9, 2, 2, 2, 2, 2, 3, 3, 3, 2, 2, 2, 6,
    11, 2, 9, 2, 1, 1, 1, 2, 0, 2, 1, 1, 2, 4, 2, 9, 0};
constexpr CountTable kResultColumns = {
    0, 3, 3, 3, 17, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 6,
    6, 2, 9, 2, 1, 2, 2, 2, 1, 2, 2, 1, 1, 3, 2, 4, 0};
constexpr CountTable kTitleLines = {
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2,
    3, 3, 2, 2, 2, 3, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2};

// The families built with their workers and dialogs, and the dialog template of each family by
// family code 1..32 (0: refused).
constexpr framework::FamilyRegistry kRegistry = framework::RegisterFamilies(
    {
        kIcMemoryTemplate, kIcAnalogTemplate, kIcDigitalTemplate, 0,                    //  1..4
        kResistorTemplate, kVariableResistorTemplate, kCapacitorTemplate, 114, 115, 116,  //  5..10
        kLfDiodeTemplate, kLfTransistorTemplate, kHfDiodeTemplate, kHfTransistorTemplate,  // 11..14
        kOptoelectronicTemplate, 0, 0, kInductiveTemplate, 121, 122,                      // 15..20
        123, 124, 126, 127, kFuseTemplate, kSemiconductorLaserTemplate, 0, 132, 0, 0,     // 21..30
        133, 0,                                                                         // 31, 32
    },
    {
        FRAMEWORK_FAMILY_ENTRY(IcMemory)
        FRAMEWORK_FAMILY_ENTRY(IcAnalog)
        FRAMEWORK_FAMILY_ENTRY(IcDigital)
        FRAMEWORK_FAMILY_ENTRY(Resistor)
        FRAMEWORK_FAMILY_ENTRY(VariableResistor)
        FRAMEWORK_FAMILY_ENTRY(Capacitor)
        FRAMEWORK_FAMILY_ENTRY(Switch)
        FRAMEWORK_FAMILY_ENTRY(Relay)
        FRAMEWORK_FAMILY_ENTRY(Connector)
        FRAMEWORK_FAMILY_ENTRY(LfDiode)
        FRAMEWORK_FAMILY_ENTRY(LfTransistor)
        FRAMEWORK_FAMILY_ENTRY(HfDiode)
        FRAMEWORK_FAMILY_ENTRY(HfTransistor)
        FRAMEWORK_FAMILY_ENTRY(Optoelectronic)
        FRAMEWORK_FAMILY_ENTRY(Inductive)
        FRAMEWORK_FAMILY_ENTRY(Connection)
        FRAMEWORK_FAMILY_ENTRY(PrintedWiringBoard)
        FRAMEWORK_FAMILY_ENTRY(RotatingDevice)
        FRAMEWORK_FAMILY_ENTRY(QuartzCrystal)
        FRAMEWORK_FAMILY_ENTRY(CircuitBreaker)
        FRAMEWORK_FAMILY_ENTRY(Meter)
        FRAMEWORK_FAMILY_ENTRY(Fuse)
        FRAMEWORK_FAMILY_ENTRY(SemiconductorLaser)
        FRAMEWORK_FAMILY_ENTRY(Lamp)
        FRAMEWORK_FAMILY_ENTRY(Filter)
    });

}  // namespace

const framework::PluginDispatch kDispatch = {
    &kRegistry.families,
    &kInputColumns,
    &kResultColumns,
    &kTitleLines,
    " Non hierarchic item has children\n",
    &kRegistry.dialogs,
    false,  // EDIT_ITEM shows the unsupported-code box for code 33 too
    true,   // CHEK_ITEM: every code without a family, 33 included, is an illegal code
    0,      // GETFIELD: a refused code whose count lets the column through writes nothing
};

}  // namespace zenpr19
