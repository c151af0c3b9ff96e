// Quartz crystals by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/quartz_crystal.h"

#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/quartz_crystal.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using namespace zenpr20;  // the block and factor offsets, the dialog's ids

// piE by environment code, tenths.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM   MP   NSB NS  NU   NH   NUU  ARW  AIC AIT AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF  SF MFF  MFA  USL  ML   CL
    10, 12, 26, 100, 110, 54, 65, 140, 160, 170, 230, 90, 90, 170, 170, 170, 190, 190, 280, 280, 280, 5, 110, 150, 300, 350, 5000};

}  // namespace

std::int16_t CalcItemQuartzCrystal(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  // A refusal must not leave bytes of the entered block where the result view looks.
  zenpr20::StartModel(item, kXtalFactorBytes, {kXtalQuality});
  // A marker is no frequency, and a negative one has no real power.
  const float frequency = get_f32(r, kXtalFrequency);
  if (!HoldsReal(frequency) || frequency < 0.0f) return RefuseNotDefined(msg, "Frequency (MHz)");
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  const float lambdaB = static_cast<float>(0.013 * std::pow(static_cast<double>(frequency), 0.23));
  const float piQ = r[kXtalQuality] == 0 ? 1.0f : 2.1f;  // MIL-SPEC; Lower or none
  zenpr20::PutFactors(f, {{kXtalLambdaB, lambdaB}, {kXtalPiQ, piQ}, {kXtalPiE, piE}});
  const float lambdaP = lambdaB * piQ * piE;
  put_f32(f, kXtalLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemQuartzCrystal(char**, std::uint8_t*) { return RC_DONE; }

CQuartzCrystalDlg::CQuartzCrystalDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ListField(IDC_XTAL_QUALITY, kXtalQuality, m_nQuality, kLibrary),
      FloatField(IDC_XTAL_FREQUENCY, kXtalFrequency, m_fFrequency, kLibrary),
  });
}

const FamilyWorkers kQuartzCrystalWorkers =
    zenpr20::WorkersWithView<zenpr20::kQuartzCrystalView>(CalcItemQuartzCrystal, CheckItemQuartzCrystal,
                                                          GetFieldQuartzCrystal, FieldTableOf(kFamilyQuartzCrystal));

}  // namespace zenpr06
