// Circuit breakers by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/circuit_breaker.h"

#include <array>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217f-stress/circuit_breaker.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::put_f32;
using namespace zenpr20;  // the block and factor offsets, the view kit

// lambda_b by operating principle, thousandths: magnetic, thermal, thermal-magnetic.
constexpr std::array<std::int16_t, 3> kLambdaB = {20, 38, 38};
// piC by configuration: SPST, DPST, 3PST, 4PST.
constexpr std::array<std::int16_t, 4> kPiC = {1, 2, 3, 4};
// piE by environment code, tenths; no breaker is rated for CL.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM  MP   NSB NS  NU   NH   NUU  ARW  AIC AIT AIB  AIA AIF  AUC AUT AUB  AUA  AUF  SF MFF  MFA  USL  ML   CL
    10, 12, 23, 82, 210, 80, 80, 140, 320, 340, 460, 55, 60, 100, 75, 100, 80, 90, 150, 100, 150, 5, 210, 290, 620, 710, 0};

// The titles; the first three input titles are one line each in this plug-in.
constexpr ColumnDesc kInputColumns[] = {
    {" Operate principle", 18}, {" Qual  ", 7}, {" Configuration ", 15}, {" Switch           application     ", 17}};
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb    ", 10}, {" PI  e", 6}, {"PI  q", 5}, {" PI  c", 6}, {" PI  u", 6}};
constexpr std::int16_t kInputOrder[] = {1, 3, 4, 2};
constexpr std::int16_t kResultOrder[] = {4, 3, 2, 5, 1};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};

}  // namespace

std::int16_t CalcItemCircuitBreaker(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kCbFactorBytes, {kCbKind, kCbQuality, kCbConfiguration, kCbApplication});
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  const std::int16_t* base = TableEntry(kLambdaB, r[kCbKind]);
  if (base == nullptr) return RefuseNotDefined(msg, "Type of circuit breaker");
  const std::int16_t* poles = TableEntry(kPiC, r[kCbConfiguration]);
  if (poles == nullptr) return RefuseNotDefined(msg, "Configuration");
  const float lambdaB = static_cast<float>(*base) * 0.001f;
  const float piQ = r[kCbQuality] == 0 ? 1.0f : 8.4f;         // MIL-SPEC; Lower or none
  const float piC = static_cast<float>(*poles);
  const float piU = r[kCbApplication] == 0 ? 10.0f : 1.0f;    // power on-off; otherwise
  const float lambdaP = lambdaB * piE * piQ * piC * piU;
  zenpr20::PutFactors(f, {{kCbPiE, piE}, {kCbLambdaB, lambdaB}, {kCbPiQ, piQ}, {kCbPiC, piC}, {kCbPiU, piU},
                          {kCbLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

const FamilyWorkers kCircuitBreakerWorkers =
    WorkersWithView<kView>(CalcItemCircuitBreaker, zenpr20::CheckItemCircuitBreaker, zenpr20::GetFieldCircuitBreaker,
                           FieldTableOf(kFamilyCircuitBreaker));

}  // namespace zenpr06
