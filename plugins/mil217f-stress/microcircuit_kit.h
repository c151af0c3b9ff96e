// What the 217F microcircuits (IC memory, IC analog, IC digital) share: the model's first
// factors, the input view's junction cells, and what their dialogs hold after their own fields
// (the junction group, the quality, the screens and the surface-mount tail).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr20 {

// piE, then Tj: on a hybrid substrate by `substrate`, else by the part's own junction inputs
// once `ownFactors()` (piL, piQ and C2 of the part off the substrate) has held.
template <class OwnFactors>
[[nodiscard]] bool MicrocircuitEnvironmentAndTj(std::uint8_t* item, const JunctionFields& junction,
                                                const SubstrateThermal& substrate, float* piE, float* tj,
                                                char** msg, OwnFactors&& ownFactors) {
  return EnvironmentFactor(item, kMicrocircuitPiE, kTenths, piE, msg) &&
         SubstrateOrOwnTj(item, junction, substrate, tj, msg, ownFactors);
}

// The input view's junction cells stand in the columns first..first + 3, or first, first + 1
// and then the two temperatures at `temperatures`; false for any other column.
[[nodiscard]] inline bool MicrocircuitJunctionCell(char* buffer, std::int16_t column, const std::uint8_t* item,
                                                   std::uint8_t mode, const JunctionFields& junction,
                                                   std::int16_t first, std::int16_t temperatures) {
  JunctionColumn which;
  if (column == first) which = JunctionColumn::kTheta;
  else if (column == first + 1) which = JunctionColumn::kPower;
  else if (column == temperatures) which = JunctionColumn::kTemperature;
  else if (column == temperatures + 1) which = JunctionColumn::kTj;
  else return false;
  JunctionCell(buffer, item, mode, junction, which);
  return true;
}

// Where a family keeps that tail: the controls of its junction and quality groups and the
// block offsets.
struct MicrocircuitTail {
  int deltaTjcId;
  int thetaId;
  int powerId;
  int qualityId;
  std::size_t deltaTjc;
  std::size_t theta;
  std::size_t power;
  std::size_t quality;
  std::size_t screens;
};

// The tail of templates 110 and 111, whose junction and quality groups are the shared controls.
constexpr MicrocircuitTail SharedControlsTail(std::size_t deltaTjc, std::size_t theta, std::size_t power,
                                              std::size_t quality, std::size_t screens) {
  return {IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_THETA, IDC_JUNCTION_POWER, IDC_MICROCIRCUIT_QUALITY,
          deltaTjc, theta, power, quality, screens};
}

class CMicrocircuitDlg : public framework::CFieldListDlg {
 public:
  float m_fDeltaTjc = 0.0f;
  float m_fTheta = 0.0f;
  float m_fPower = 0.0f;
  std::uint8_t m_nQuality = 0;
  std::array<std::uint8_t, kScreenCount> m_nScreens = {};
  std::uint8_t m_nLeadConfig = 0;
  float m_fDistance = 0.0f;

 protected:
  CMicrocircuitDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {}

  // After the family's own fields: Delta Tjc, theta, P and the quality, the screens and the
  // surface-mount tail; a library part brings theta, P and the quality.
  void BindMicrocircuitTail(const MicrocircuitTail& tail);
};

}  // namespace zenpr20
