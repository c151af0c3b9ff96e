// The identity and resources of the family test program, as the module has them: the family
// files carry their dialog classes, and the framework's dialog code reads these.
#include "platform/mfc/afxwin.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/method_app.h"
#include "plugins/mil217f-stress/connection.h"
#include "plugins/mil217f-stress/families.h"

namespace zenpr20::testing {
namespace {

void ScrInfo(std::uint8_t code, const framework::FieldTable** out) {
  const framework::FamilyWorkers* family = FindFamily(code);
  if (family != nullptr && family->table != nullptr) *out = family->table;
}

std::int16_t CheckItem(char* msg, std::uint8_t* item) {
  const framework::FamilyWorkers* family = FindFamily(item[framework::kItemFamily]);
  return family != nullptr ? family->check(&msg, item) : framework::RC_MESSAGES;
}

const DialogTemplate kDialogs[] = {kConnectionDialog};
const AfxResourceTable kResources = {kDialogs, {}, &framework::kFrameworkResources};

}  // namespace
}  // namespace zenpr20::testing

const framework::PluginIdentity framework::kPlugin = {
    20, "MIL-HDBK-217FN2", 130, zenpr20::testing::ScrInfo, zenpr20::testing::CheckItem,
};

const AfxResourceTable& AfxGetModuleResources() { return zenpr20::testing::kResources; }
