// The shared pieces of the 217F family dialogs.
#include "plugins/mil217f-stress/dialog_controls.h"

#include "plugins/mil217f-stress/conventions.h"

namespace zenpr20 {

// Builds the dialog field entries that several families share, tying each control id to a block
// offset and to the caller's own variable.
std::array<framework::DialogField, 2> SmtTailFields(std::uint8_t& leadConfiguration, float& distance) {
  using namespace framework;
  return {ListField(IDC_LEAD_CONFIGURATION, kSmtLeadConfig, leadConfiguration, kOperating),
          FloatField(IDC_DISTANCE, kSmtDistance, distance, kOperating)};
}

std::array<framework::DialogField, kScreenCount> ScreenFields(std::size_t first,
                                                              std::array<std::uint8_t, kScreenCount>& screens,
                                                              std::uint8_t flags) {
  std::array<framework::DialogField, kScreenCount> fields;
  // The control id comes from kScreenIds because the ids are not in sequence: k = 10 gives 1074
  // and k = 11 gives 1073, while the block bytes run on as first + 10 and first + 11.
  for (std::size_t k = 0; k < kScreenCount; ++k)
    fields[k] = framework::ListField(kScreenIds[k], first + k, screens[k], flags);
  return fields;
}

}  // namespace zenpr20
