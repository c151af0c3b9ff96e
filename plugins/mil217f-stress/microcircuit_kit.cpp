// The tail of the 217F microcircuit dialogs.
#include "plugins/mil217f-stress/microcircuit_kit.h"

namespace zenpr20 {

// Registers the last fields of a microcircuit dialog in three Bind calls: the group placed by the
// tail's ids and offsets, the screens by offset alone, and the surface-mount fields, which take
// nothing from the tail.
void CMicrocircuitDlg::BindMicrocircuitTail(const MicrocircuitTail& tail) {
  using namespace framework;
  Bind({
      FloatField(tail.deltaTjcId, tail.deltaTjc, m_fDeltaTjc, kOperating),
      FloatField(tail.thetaId, tail.theta, m_fTheta, kLibrary),
      FloatField(tail.powerId, tail.power, m_fPower, kLibrary),
      ListField(tail.qualityId, tail.quality, m_nQuality, kLibrary),
  });
  Bind(ScreenFields(tail.screens, m_nScreens, kOperating));
  Bind(SmtTailFields(m_nLeadConfig, m_fDistance));
}

}  // namespace zenpr20
