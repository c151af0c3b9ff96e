// The shared pieces of the 217F family dialogs.
#include "plugins/mil217f-stress/dialog_controls.h"

#include <cstring>

namespace zenpr20 {

void DDX_Screens(CDataExchange* pDX, std::array<std::uint8_t, kScreenCount>& screens) {
  for (std::size_t k = 0; k < kScreenCount; ++k) framework::DDX_CBIndexByte(pDX, kScreenIds[k], screens[k]);
}

void DDX_Junction(CDataExchange* pDX, float& deltaTjc, float& theta, float& power) {
  framework::DDX_TextFloat(pDX, IDC_DELTA_TJC, deltaTjc);
  framework::DDX_TextFloat(pDX, IDC_THETA, theta);
  framework::DDX_TextFloat(pDX, IDC_POWER, power);
}

void LoadScreens(std::array<std::uint8_t, kScreenCount>& screens, const std::uint8_t* block, std::size_t first) {
  std::memcpy(screens.data(), block + first, kScreenCount);
}

void StoreScreens(const std::array<std::uint8_t, kScreenCount>& screens, std::uint8_t* block, std::size_t first) {
  std::memcpy(block + first, screens.data(), kScreenCount);
}

}  // namespace zenpr20
