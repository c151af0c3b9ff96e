// Surface acoustic wave devices by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/surface_acoustic_wave.h"

#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/surface_acoustic_wave.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::put_f32;
using namespace zenpr20;  // the block and factor offsets

constexpr float kLambdaB = 2.1f;
// piE by environment code, tenths.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM   MP   NSB NS  NU   NH   NUU  ARW  AIC AIT AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF  SF MFF  MFA  USL  ML   CL
    10, 14, 39, 110, 100, 50, 85, 160, 160, 170, 230, 75, 75, 130, 100, 150, 130, 100, 200, 150, 200, 8, 110, 150, 310, 350, 6000};

}  // namespace

std::int16_t CalcItemSurfaceAcousticWave(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kSawFactorBytes, {kSawQuality});
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  const float piQ = r[kSawQuality] == 0 ? 0.1f : 1.0f;  // high quality; commercial or none
  const float lambdaP = piQ * piE * kLambdaB;
  zenpr20::PutFactors(f, {{kSawPiE, piE}, {kSawPiQ, piQ}, {kSawLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

const FamilyWorkers kSurfaceAcousticWaveWorkers = zenpr20::WorkersWithView<zenpr20::kSurfaceAcousticWaveView>(
    CalcItemSurfaceAcousticWave, zenpr20::CheckItemSurfaceAcousticWave, zenpr20::GetFieldSurfaceAcousticWave,
    FieldTableOf(kFamilySurfaceAcousticWave));

}  // namespace zenpr06
