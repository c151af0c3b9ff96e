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
using framework::CreateFamilyDialog;
using framework::FamilyTable;

constexpr FamilyTable kFamilies = [] {
  FamilyTable t{};
  t[1] = &kIcMemoryWorkers;
  t[2] = &kIcAnalogWorkers;
  t[3] = &kIcDigitalWorkers;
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
  t[18] = &kInductiveWorkers;
  t[19] = &kConnectionWorkers;
  t[20] = &kPrintedWiringBoardWorkers;
  t[21] = &kRotatingDeviceWorkers;
  t[22] = &kQuartzCrystalWorkers;
  t[23] = &kCircuitBreakerWorkers;
  t[24] = &kMeterWorkers;
  t[25] = &kFuseWorkers;
  t[26] = &kSemiconductorLaserWorkers;
  t[28] = &kLampWorkers;
  t[31] = &kFilterWorkers;
  return t;
}();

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

// The dialog template of each family in this plug-in, by family code 1..32 (0: refused), and
// the classes built; a family without its class yet is refused by EDIT_ITEM.
constexpr framework::FamilyDialogTable kFamilyDialogs = [] {
  framework::FamilyDialogTable t = framework::FamilyDialogs({
      kIcMemoryTemplate, kIcAnalogTemplate, kIcDigitalTemplate, 0,                    //  1..4
      kResistorTemplate, kVariableResistorTemplate, kCapacitorTemplate, 114, 115, 116,  //  5..10
      kLfDiodeTemplate, kLfTransistorTemplate, kHfDiodeTemplate, kHfTransistorTemplate,  // 11..14
      kOptoelectronicTemplate, 0, 0, kInductiveTemplate, 121, 122,                      // 15..20
      123, 124, 126, 127, kFuseTemplate, kSemiconductorLaserTemplate, 0, 132, 0, 0,     // 21..30
      133, 0,                                                                         // 31, 32
  });
  t[1 - 1].create = CreateFamilyDialog<CIcMemoryDlg>;
  t[2 - 1].create = CreateFamilyDialog<CIcAnalogDlg>;
  t[3 - 1].create = CreateFamilyDialog<CIcDigitalDlg>;
  t[5 - 1].create = CreateFamilyDialog<CResistorDlg>;
  t[6 - 1].create = CreateFamilyDialog<CVariableResistorDlg>;
  t[7 - 1].create = CreateFamilyDialog<CCapacitorDlg>;
  t[8 - 1].create = CreateFamilyDialog<CSwitchDlg>;
  t[9 - 1].create = CreateFamilyDialog<CRelayDlg>;
  t[10 - 1].create = CreateFamilyDialog<CConnectorDlg>;
  t[11 - 1].create = CreateFamilyDialog<CLfDiodeDlg>;
  t[12 - 1].create = CreateFamilyDialog<CLfTransistorDlg>;
  t[13 - 1].create = CreateFamilyDialog<CHfDiodeDlg>;
  t[14 - 1].create = CreateFamilyDialog<CHfTransistorDlg>;
  t[15 - 1].create = CreateFamilyDialog<COptoelectronicDlg>;
  t[18 - 1].create = CreateFamilyDialog<CInductiveDlg>;
  t[19 - 1].create = CreateFamilyDialog<CConnectionDlg>;
  t[20 - 1].create = CreateFamilyDialog<CPrintedWiringBoardDlg>;
  t[21 - 1].create = CreateFamilyDialog<CRotatingDeviceDlg>;
  t[22 - 1].create = CreateFamilyDialog<CQuartzCrystalDlg>;
  t[23 - 1].create = CreateFamilyDialog<CCircuitBreakerDlg>;
  t[24 - 1].create = CreateFamilyDialog<CMeterDlg>;
  t[25 - 1].create = CreateFamilyDialog<CFuseDlg>;
  t[26 - 1].create = CreateFamilyDialog<CSemiconductorLaserDlg>;
  t[28 - 1].create = CreateFamilyDialog<CLampDlg>;
  t[31 - 1].create = CreateFamilyDialog<CFilterDlg>;
  return t;
}();

}  // namespace

const framework::PluginDispatch kDispatch = {
    &kFamilies,
    &kInputColumns,
    &kResultColumns,
    &kTitleLines,
    " Non hierarchic item has children\n",
    &kFamilyDialogs,
    false,  // EDIT_ITEM shows the unsupported-code box for code 33 too
    true,   // CHEK_ITEM: every code without a family, 33 included, is an illegal code
    0,      // GETFIELD: a refused code whose count lets the column through writes nothing
};

}  // namespace zenpr19
