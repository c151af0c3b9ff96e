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
using framework::FamilyTable;

constexpr FamilyTable kFamilies = [] {
  FamilyTable t{};
  t[1] = &kIcMemoryWorkers;
  t[2] = &kIcAnalogWorkers;
  t[3] = &kIcDigitalWorkers;
  t[4] = &kBubbleMemoryWorkers;
  t[5] = &kResistorWorkers;
  t[6] = &kVariableResistorWorkers;
  t[7] = &kCapacitorWorkers;
  t[8] = &kSwitchWorkers;
  t[9] = &kRelayWorkers;
  t[10] = &kConnectorWorkers;
  t[11] = &kLfDiodeWorkers;
  t[12] = &kLfTransistorWorkers;
  t[13] = &kHfDiodeWorkers;
  t[14] = &kHfTransistorWorkers;
  t[15] = &kOptoelectronicWorkers;
  t[16] = &kGasLaserWorkers;
  t[17] = &kSolidStateLaserWorkers;
  t[18] = &kInductiveWorkers;
  t[19] = &kConnectionWorkers;
  t[20] = &kPrintedWiringBoardWorkers;
  t[21] = &kRotatingDeviceWorkers;
  t[22] = &kQuartzCrystalWorkers;
  t[23] = &kCircuitBreakerWorkers;
  t[24] = &kMeterWorkers;
  t[25] = &kFuseWorkers;
  t[26] = &kSemiconductorLaserWorkers;
  t[27] = &kSurfaceAcousticWaveWorkers;
  t[28] = &kLampWorkers;
  t[29] = &kMiscellaneousWorkers;
  t[30] = &kTubeWorkers;
  t[31] = &kFilterWorkers;
  t[32] = &kHybridSubstrateWorkers;
  return t;
}();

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

// The dialog template of each family in this plug-in, by family code 1..32, and the classes
// built; a family without its class yet is refused by EDIT_ITEM.
constexpr framework::FamilyDialogTable kFamilyDialogs = [] {
  framework::FamilyDialogTable t = framework::FamilyDialogs({
      109, 110, 108, 112, 125, 113, 114, 115, 116, 117,  //  1..10
      118, 120, 121, 119, 122, 123, 124, 126, 127, 128,  // 11..20
      140, 129, 131, 132, 133, 134, 135, 136, 137, 138,  // 21..30
      139, 141,                                          // 31, 32
  });
  t[1 - 1].create = framework::CreateFamilyDialog<CIcMemoryDlg>;
  t[2 - 1].create = framework::CreateFamilyDialog<CIcAnalogDlg>;
  t[3 - 1].create = framework::CreateFamilyDialog<CIcDigitalDlg>;
  t[4 - 1].create = framework::CreateFamilyDialog<CBubbleMemoryDlg>;
  t[5 - 1].create = framework::CreateFamilyDialog<CResistorDlg>;
  t[6 - 1].create = framework::CreateFamilyDialog<CVariableResistorDlg>;
  t[7 - 1].create = framework::CreateFamilyDialog<CCapacitorDlg>;
  t[8 - 1].create = framework::CreateFamilyDialog<CSwitchDlg>;
  t[9 - 1].create = framework::CreateFamilyDialog<zenpr20::CRelayDlg>;
  t[10 - 1].create = framework::CreateFamilyDialog<CConnectorDlg>;
  t[11 - 1].create = framework::CreateFamilyDialog<CLfDiodeDlg>;
  t[12 - 1].create = framework::CreateFamilyDialog<CLfTransistorDlg>;
  t[13 - 1].create = framework::CreateFamilyDialog<CHfDiodeDlg>;
  t[14 - 1].create = framework::CreateFamilyDialog<CHfTransistorDlg>;
  t[15 - 1].create = framework::CreateFamilyDialog<COptoelectronicDlg>;
  t[16 - 1].create = framework::CreateFamilyDialog<zenpr20::CGasLaserDlg>;
  t[17 - 1].create = framework::CreateFamilyDialog<zenpr20::CSolidStateLaserDlg>;
  t[18 - 1].create = framework::CreateFamilyDialog<CInductiveDlg>;
  t[19 - 1].create = framework::CreateFamilyDialog<CConnectionDlg>;
  t[20 - 1].create = framework::CreateFamilyDialog<CPrintedWiringBoardDlg>;
  t[21 - 1].create = framework::CreateFamilyDialog<CRotatingDeviceDlg>;
  t[22 - 1].create = framework::CreateFamilyDialog<CQuartzCrystalDlg>;
  t[23 - 1].create = framework::CreateFamilyDialog<zenpr20::CCircuitBreakerDlg>;
  t[24 - 1].create = framework::CreateFamilyDialog<zenpr20::CMeterDlg>;
  t[25 - 1].create = framework::CreateFamilyDialog<zenpr20::CFuseDlg>;
  t[26 - 1].create = framework::CreateFamilyDialog<zenpr20::CSemiconductorLaserDlg>;
  t[27 - 1].create = framework::CreateFamilyDialog<zenpr20::CSurfaceAcousticWaveDlg>;
  t[28 - 1].create = framework::CreateFamilyDialog<zenpr20::CLampDlg>;
  t[29 - 1].create = framework::CreateFamilyDialog<zenpr20::CMiscellaneousDlg>;
  t[30 - 1].create = framework::CreateFamilyDialog<CTubeDlg>;
  t[31 - 1].create = framework::CreateFamilyDialog<zenpr20::CFilterDlg>;
  t[32 - 1].create = framework::CreateFamilyDialog<CHybridSubstrateDlg>;
  return t;
}();

}  // namespace

// CHEK_ITEM's children text has two blanks before "item" (CALC_ITEM's has one).
const framework::PluginDispatch kDispatch = {
    &kFamilies, &kInputColumns, &kResultColumns, &kTitleLines, " Non hierarchic  item has children\n",
    &kFamilyDialogs,
    false,  // EDIT_ITEM shows the unsupported-code box for code 33 too
};

}  // namespace zenpr06
