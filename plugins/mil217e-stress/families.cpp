// The family tables and column-count tables of ZENPR06. A family joins by filling its entries.
#include "plugins/mil217e-stress/families.h"

#include <array>

#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/bubble_memory.h"
#include "plugins/mil217e-stress/capacitor.h"
#include "plugins/mil217e-stress/circuit_breaker.h"
#include "plugins/mil217e-stress/connection.h"
#include "plugins/mil217e-stress/connector.h"
#include "plugins/mil217e-stress/filter.h"
#include "plugins/mil217e-stress/fuse.h"
#include "plugins/mil217e-stress/gas_laser.h"
#include "plugins/mil217e-stress/high_frequency_diode.h"
#include "plugins/mil217e-stress/high_frequency_transistor.h"
#include "plugins/mil217e-stress/hybrid_substrate.h"
#include "plugins/mil217e-stress/ic_analog.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217e-stress/ic_memory.h"
#include "plugins/mil217e-stress/inductive.h"
#include "plugins/mil217e-stress/lamp.h"
#include "plugins/mil217e-stress/low_frequency_diode.h"
#include "plugins/mil217e-stress/low_frequency_transistor.h"
#include "plugins/mil217e-stress/meter.h"
#include "plugins/mil217e-stress/miscellaneous.h"
#include "plugins/mil217e-stress/optoelectronic.h"
#include "plugins/mil217e-stress/printed_wiring_board.h"
#include "plugins/mil217e-stress/quartz_crystal.h"
#include "plugins/mil217e-stress/relay.h"
#include "plugins/mil217e-stress/resistor.h"
#include "plugins/mil217e-stress/rotating_device.h"
#include "plugins/mil217e-stress/semiconductor_laser.h"
#include "plugins/mil217e-stress/solid_state_laser.h"
#include "plugins/mil217e-stress/surface_acoustic_wave.h"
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
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"
#include "plugins/mil217f-stress/solid_state_laser.h"
#include "plugins/mil217f-stress/surface_acoustic_wave.h"

namespace zenpr06 {
namespace {

using framework::CountTable;

// Columns of the input view, of the result view, and title lines of every column, by family
// code 0..33.
constexpr CountTable kInputColumns = {
    0, 13, 13, 13, 9, 7, 8, 9, 7, 7, 7, 10, 9, 8, 14, 8, 6,
    11, 4, 9, 5, 6, 2, 4, 3, 0, 11, 1, 3, 2, 4, 2, 12, 0};
constexpr CountTable kResultColumns = {
    0, 7, 7, 7, 17, 5, 7, 4, 5, 11, 5, 8, 7, 6, 9, 4, 5,
    6, 4, 3, 4, 7, 3, 5, 5, 2, 7, 2, 4, 1, 3, 3, 10, 0};
constexpr CountTable kTitleLines = {
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 3,
    3, 2, 2, 2, 3, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2};

// The families whose dialog class is ZENPR20's, on a template of this plug-in.
using zenpr20::CCircuitBreakerDlg;
using zenpr20::CFilterDlg;
using zenpr20::CFuseDlg;
using zenpr20::CGasLaserDlg;
using zenpr20::CLampDlg;
using zenpr20::CMeterDlg;
using zenpr20::CMiscellaneousDlg;
using zenpr20::CRelayDlg;
using zenpr20::CSemiconductorLaserDlg;
using zenpr20::CSolidStateLaserDlg;
using zenpr20::CSurfaceAcousticWaveDlg;

// Every family with its workers and its dialog on its template, by family code 1..32.
constexpr framework::FamilyRegistry kRegistry = framework::RegisterFamilies(
    {
        109, 110, 108, 112, 125, 113, 114, 115, 116, 117,  //  1..10
        118, 120, 121, 119, 122, 123, 124, 126, 127, 128,  // 11..20
        140, 129, 131, 132, 133, 134, 135, 136, 137, 138,  // 21..30
        139, 141,                                          // 31, 32
    },
    {FRAMEWORK_FAMILIES(FRAMEWORK_FAMILY_ENTRY)});

}  // namespace

// CHEK_ITEM's children text has two blanks before "item" (CALC_ITEM's has one).
const framework::PluginDispatch kDispatch = {
    &kRegistry.families, &kInputColumns, &kResultColumns, &kTitleLines, " Non hierarchic  item has children\n",
    &kRegistry.dialogs,
    false,  // EDIT_ITEM shows the unsupported-code box for code 33 too
};

}  // namespace zenpr06
