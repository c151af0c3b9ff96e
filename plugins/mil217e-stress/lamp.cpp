// Incandescent lamps by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/lamp.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/lamp.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using namespace zenpr20;  // the block and factor offsets

// piA by application, tenths: alternating current, direct current.
constexpr std::array<std::int16_t, 2> kPiA = {10, 33};
// piE by environment code, tenths.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM  MP  NSB NS  NU  NH  NUU ARW AIC AIT AIB AIA AIF AUC AUT AUB AUA AUF SF MFF MFA USL ML  CL
    10, 11, 16, 34, 35, 24, 27, 41, 44, 45, 53, 32, 32, 44, 44, 44, 48, 48, 58, 58, 58, 14, 35, 42, 61, 65, 270};

}  // namespace

std::int16_t CalcItemLamp(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kLampFactorBytes, {kLampApplication});
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  const std::int16_t* application = TableEntry(kPiA, r[kLampApplication]);
  if (application == nullptr) return RefuseNotDefined(msg, "Application");
  // A negative voltage has no real power; a marker is no voltage.
  const float volts = get_f32(r, kLampRatedVoltage);
  if (!HoldsReal(volts) || volts < 0.0f) return RefuseNotDefined(msg, "Voltage rated (volts)");
  const float u = get_f32(r, kLampUtilization);
  if (!HoldsReal(u)) return RefuseNotDefined(msg, "Utilization");
  std::int16_t result = RC_DONE;
  if (volts > 37.5f) {
    AppendMessage(msg, "%s\n", " Rated voltage out of Mil requirement");
    result = RC_REFUSED;  // computed, with the warning
  }
  const float lambdaB = static_cast<float>(0.074 * std::pow(static_cast<double>(volts), 1.29));
  const float piA = static_cast<float>(*application) * kTenths;
  const float piU = u < 0.1f ? 0.1f : u <= 0.9f ? 0.72f : 1.0f;
  const float lambdaP = lambdaB * piU * piA * piE;
  zenpr20::PutFactors(f, {{kLampPiE, piE}, {kLampLambdaB, lambdaB}, {kLampPiA, piA}, {kLampPiU, piU},
                          {kLampLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return result;
}

const FamilyWorkers kLampWorkers =
    zenpr20::WorkersWithView<zenpr20::kLampView>(CalcItemLamp, zenpr20::CheckItemLamp,
                                                 zenpr20::GetFieldLamp, FieldTableOf(kFamilyLamp));

}  // namespace zenpr06
