// Fuses by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/fuse.h"

#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/fuse.h"

namespace zenpr06 {
namespace {

using namespace framework;

constexpr float kLambdaB = 0.01f;

// piE by environment code, tenths.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM  MP  NSB NS  NU   NH   NUU  ARW  AIC AIT AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF  SF MFF MFA  USL  ML   CL
    10, 12, 23, 75, 81, 44, 52, 100, 120, 120, 160, 68, 68, 120, 120, 120, 130, 130, 180, 180, 180, 9, 81, 110, 200, 220, 2300};

}  // namespace

std::int16_t CalcItemFuse(std::uint8_t* item, char** msg) {
  std::uint8_t* f = item + kItemEntered;
  // A refusal must not leave bytes of the entered block where the result view looks.
  std::memset(f, 0, zenpr20::kFuseFactorBytes);
  // A code outside the table has no factor to read.
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  bytes::put_f32(f, zenpr20::kFuseLambdaB, kLambdaB);
  bytes::put_f32(f, zenpr20::kFusePiE, piE);
  bytes::put_f32(f, zenpr20::kFuseLambdaP, kLambdaB * piE);
  bytes::put_f32(item, kItemFailureRate, kLambdaB * piE);
  return RC_DONE;
}

std::int16_t CheckItemFuse(char**, std::uint8_t*) { return RC_DONE; }

const FamilyWorkers kFuseWorkers = zenpr20::WorkersWithView<zenpr20::kFuseView>(
    CalcItemFuse, CheckItemFuse, zenpr20::GetFieldFuse, FieldTableOf(kFamilyFuse));

}  // namespace zenpr06
