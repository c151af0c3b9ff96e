// Electronic filters by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/filter.h"

#include <array>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/filter.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::put_f32;
using namespace zenpr20;  // the block and factor offsets

// lambda_b by construction, ten-thousandths: ceramic-ferrite, discrete LC, discrete LC & crystal.
constexpr std::array<std::int16_t, 3> kLambdaB = {219, 1200, 2650};
// piQ by quality, tenths: MIL, Lower.
constexpr std::array<std::int16_t, 2> kPiQ = {10, 29};
// piE by environment code, hundredths.
constexpr EnvTable kPiE = {
//  GB   GMS  GF   GM   MP   NSB  NS   NU   NH   NUU  ARW   AIC  AIT  AIB  AIA  AIF  AUC   AUT   AUB   AUA   AUF  SF  MFF  MFA  USL   ML    CL
    100, 110, 210, 600, 640, 370, 430, 790, 870, 920, 1100, 550, 580, 880, 880, 880, 1000, 1000, 1300, 1300, 1300, 85, 640, 820, 1400, 1600, 12000};

}  // namespace

std::int16_t CalcItemFilter(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kFilterFactorBytes, {kFilterConstruction, kFilterQuality});
  // No construction or quality chosen: nothing to compute with.
  const std::int16_t* base = TableEntry(kLambdaB, r[kFilterConstruction]);
  if (base == nullptr) return RefuseNotDefined(msg, "Construction");
  const std::int16_t* quality = TableEntry(kPiQ, r[kFilterQuality]);
  if (quality == nullptr) return RefuseNotDefined(msg, "Quality");
  std::size_t e = 0;
  if (!EnvironmentIndex(item, &e, msg)) return RC_MESSAGES;
  const float lambdaB = static_cast<float>(*base) * 0.0001f;
  const float piQ = static_cast<float>(*quality) * 0.1f;
  const float piE = static_cast<float>(kPiE[e]) * 0.01f;
  const float lambdaP = lambdaB * piE * piQ;
  zenpr20::PutFactors(f, {{kFilterLambdaB, lambdaB}, {kFilterPiQ, piQ}, {kFilterPiE, piE}, {kFilterLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

const FamilyWorkers kFilterWorkers =
    zenpr20::WorkersWithView<zenpr20::kFilterView>(CalcItemFilter, zenpr20::CheckItemFilter,
                                                   zenpr20::GetFieldFilter, FieldTableOf(kFamilyFilter));

}  // namespace zenpr06
