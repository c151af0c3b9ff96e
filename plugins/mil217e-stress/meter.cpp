// Panel meters by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/meter.h"

#include <array>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/meter.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::put_f32;
using namespace zenpr20;  // the block and factor offsets

constexpr float kLambdaB = 0.09f;
// piF by function, tenths: ammeter, voltmeter, others.
constexpr std::array<std::int16_t, 3> kPiF = {10, 10, 28};
// piE by environment code, tenths; 0 where meters are not recommended.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM   MP   NSB  NS   NU   NH   NUU  ARW  AIC  AIT  AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF  SF  MFF  MFA USL ML   CL
    10, 14, 38, 240, 260, 110, 140, 360, 410, 290, 600, 210, 210, 420, 420, 420, 500, 500, 730, 730, 730, 11, 130, 0, 0, 940, 0};

}  // namespace

std::int16_t CalcItemMeter(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kMtrFactorBytes, {kMtrApplication, kMtrQuality, kMtrFunction});
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  const std::int16_t* function = TableEntry(kPiF, r[kMtrFunction]);
  if (function == nullptr) return RefuseNotDefined(msg, "Function");
  std::int16_t result = RC_DONE;
  if (piE == 0.0f) {
    AppendMessage(msg, "%s\n", " Not recommended for use in this environment");
    result = RC_MESSAGES;  // and the rate is still given
  }
  const float piF = static_cast<float>(*function) * kTenths;
  const float piA = r[kMtrApplication] == 0 ? 1.0f : 1.7f;  // direct current; otherwise
  const float piQ = r[kMtrQuality] == 0 ? 1.0f : 3.4f;      // MIL-SPEC; otherwise
  const float lambdaP = kLambdaB * piQ * piA * piF * piE;
  zenpr20::PutFactors(f, {{kMtrPiE, piE}, {kMtrLambdaB, kLambdaB}, {kMtrPiF, piF}, {kMtrPiA, piA}, {kMtrPiQ, piQ},
                          {kMtrLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return result;
}

const FamilyWorkers kMeterWorkers =
    zenpr20::WorkersWithView<zenpr20::kMeterView>(CalcItemMeter, zenpr20::CheckItemMeter,
                                                  zenpr20::GetFieldMeter, FieldTableOf(kFamilyMeter));

}  // namespace zenpr06
