// The family tables and column-count tables of ZENPR20. A family joins by filling its entries.
#include "plugins/mil217f-stress/families.h"

#include <array>

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/circuit_breaker.h"
#include "plugins/mil217f-stress/connection.h"
#include "plugins/mil217f-stress/connector.h"
#include "plugins/mil217f-stress/fuse.h"
#include "plugins/mil217f-stress/hybrid_substrate.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/meter.h"
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/resistor.h"
#include "plugins/mil217f-stress/switch.h"

namespace zenpr20 {
namespace {

using framework::CountTable;
using framework::FamilyTable;

constexpr FamilyTable kFamilies = [] {
  FamilyTable t{};
  t[3] = &kIcDigitalWorkers;
  t[5] = &kResistorWorkers;
  t[8] = &kSwitchWorkers;
  t[9] = &kRelayWorkers;
  t[10] = &kConnectorWorkers;
  t[19] = &kConnectionWorkers;
  t[23] = &kCircuitBreakerWorkers;
  t[24] = &kMeterWorkers;
  t[25] = &kFuseWorkers;
  t[32] = &kHybridSubstrateWorkers;
  return t;
}();

// Columns of the input view, of the result view, and title lines of every column, by family
// code 0..33.
constexpr CountTable kInputColumns = {
    0, 14, 11, 15, 9, 4, 4, 6, 5, 7, 7, 10, 9, 8, 13, 8, 6,
    11, 3, 9, 5, 6, 2, 4, 3, 0, 11, 1, 3, 2, 4, 2, 9, 0};
constexpr CountTable kResultColumns = {
    0, 8, 7, 12, 17, 6, 6, 7, 5, 7, 8, 8, 7, 6, 8, 4, 6,
    6, 4, 1, 5, 11, 3, 5, 5, 2, 7, 2, 4, 1, 3, 3, 4, 0};
constexpr CountTable kTitleLines = {
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 3,
    3, 2, 2, 2, 3, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2};

// The dialog template of each family, by family code 1..32; a family without its class yet is
// refused by EDIT_ITEM.
constexpr framework::FamilyDialogTable kFamilyDialogs = [] {
  framework::FamilyDialogTable t = framework::FamilyDialogs({
      110, 111, kIcDigitalTemplate, 112, kResistorTemplate, 113, 114, kSwitchTemplate, kRelayTemplate,
      kConnectorTemplate,                                                             //  1..10
      118, 120, 121, 119, 122, 123, 124, 125, kConnectionTemplate, 127,               // 11..20
      128, 129, kCircuitBreakerTemplate, kMeterTemplate, kFuseTemplate, 134, 135, 136, 137, 138,  // 21..30
      139, kHybridSubstrateTemplate,                                                  // 31, 32
  });
  t[3 - 1].create = framework::CreateFamilyDialog<CIcDigitalDlg>;
  t[5 - 1].create = framework::CreateFamilyDialog<CResistorDlg>;
  t[8 - 1].create = framework::CreateFamilyDialog<CSwitchDlg>;
  t[9 - 1].create = framework::CreateFamilyDialog<CRelayDlg>;
  t[10 - 1].create = framework::CreateFamilyDialog<CConnectorDlg>;
  t[19 - 1].create = framework::CreateFamilyDialog<CConnectionDlg>;
  t[23 - 1].create = framework::CreateFamilyDialog<CCircuitBreakerDlg>;
  t[24 - 1].create = framework::CreateFamilyDialog<CMeterDlg>;
  t[32 - 1].create = framework::CreateFamilyDialog<CHybridSubstrateDlg>;
  t[25 - 1].create = framework::CreateFamilyDialog<CFuseDlg>;
  return t;
}();

}  // namespace

void GetScrInfo(std::uint8_t code, const framework::FieldTable** out) {
  const framework::FamilyWorkers* family = framework::FindFamily(code);
  if (family != nullptr && family->table != nullptr) *out = family->table;
}

const framework::PluginDispatch kDispatch = {
    &kFamilies, &kInputColumns, &kResultColumns, &kTitleLines, " Non hierarchic item has children\n",
    &kFamilyDialogs,
    true,  // EDIT_ITEM of code 33 refuses without a word
};

}  // namespace zenpr20
