// What the semiconductor families' workers share beyond the junction model: the model's first
// step, the junction temperature on or off a hybrid substrate, and (in both part-stress
// plug-ins) the cell worker whose input view holds the junction columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/semiconductor.h"

namespace zenpr20 {

// CALC_ITEM's first step (StartModel's) and theta from the substrate not applicable until the
// model takes one.
template <typename... Lists>
void StartJunctionModel(std::uint8_t* item, std::size_t factorBytes, std::size_t substrateTheta,
                        const Lists&... lists) {
  StartModel(item, factorBytes, lists...);
  bytes::put_f32(item + framework::kItemEntered, substrateTheta, framework::kFloatNotApplicable);
}

// Tj of a part on a hybrid substrate by `substrate` (the substrate carries quality, environment
// and the like); off it by the part's own junction inputs once `ownFactors()` has held.
template <class OwnFactors>
[[nodiscard]] bool SubstrateOrOwnTj(std::uint8_t* item, const JunctionFields& junction,
                                    const SubstrateThermal& substrate, float* tj, char** msg,
                                    OwnFactors&& ownFactors) {
  if (OnHybridSubstrate(item)) return JunctionTemperature(item, junction, &substrate, tj, msg);
  return ownFactors() && JunctionTemperature(item, junction, nullptr, tj, msg);
}

// GETFIELD of a family with junction columns: the result view's `results`, or
// `input(entered, junction)` where junction(column) writes the theta, P, temperature and Tj
// cells of the input view by the method's JunctionCell for its `Junction` inputs.
template <typename Junction, typename InputCell>
std::int16_t JunctionFamilyCell(std::uint8_t mode, std::int16_t column, char* buffer, const std::uint8_t* item,
                                std::span<const RealColumn> results, const Junction& junction, InputCell&& input) {
  return FamilyCell(mode, column, buffer, item, results, [&](const std::uint8_t* entered) {
    input(entered, [&](JunctionColumn c) { JunctionCell(buffer, item, mode, junction, c); });
  });
}

}  // namespace zenpr20

// ---- The semiconductor dialogs of both part-stress plug-ins ----
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/dialog_controls.h"

namespace zenpr20 {

// The members every discrete-semiconductor dialog with a Style, a quality and the junction
// group exchanges; the family's template-fields function binds them with its own.
class CJunctionDlg : public framework::CFieldListDlg {
 public:
  using CFieldListDlg::CFieldListDlg;

  std::uint8_t m_nStyle = 0;
  std::uint8_t m_nQuality = 0;
  float m_fDeltaTjc = 0.0f;
  float m_fTheta = 0.0f;
  float m_fPower = 0.0f;
};

// The 217F dialogs: the same with the surface-mount tail, whose fields come after the family's.
class CJunctionSmtDlg : public CJunctionDlg {
 public:
  using CJunctionDlg::CJunctionDlg;

  std::uint8_t m_nLeadConfig = 0;
  float m_fDistance = 0.0f;

 protected:
  void BindWithSmtTail(std::span<const framework::DialogField> fields) {
    Bind(fields);
    Bind(SmtTailFields(m_nLeadConfig, m_fDistance));
  }
};

}  // namespace zenpr20
