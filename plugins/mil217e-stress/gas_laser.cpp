// Gas lasers, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/gas_laser.h"

#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/gas_laser.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using zenpr20::kGasBallast;
using zenpr20::kGasBeamPower;
using zenpr20::kGasCurrent;
using zenpr20::kGasOverfill;
using zenpr20::kGasSurfaces;
using zenpr20::kGasType;

// The Type as the model sees it after its decrement.
enum GasType : std::uint8_t { kHeliumNeon, kArgonIon, kCo2Sealed, kCo2Flowing, kHeliumCadmium };

// MIL-HDBK-217E N1: lambda of the lasers with a fixed rate, failures/10^6 h.
constexpr float kHeliumNeonRate = 84.1f;
constexpr float kHeliumCadmiumRate = 228.1f;
constexpr float kArgonIonRate = 463.0f;

// The result view's columns (the input view is ZENPR20's); three title lines, one after another.
constexpr zenpr20::ColumnDesc kResultColumns[] = {
    {"  L media  ", 11}, {" PI  e", 6}, {" PI  o", 6}, {" PI  b", 6}, {"PI  os", 6},
};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 4, 5};
constexpr zenpr20::FamilyView kView = {zenpr20::kGasLaserInputColumns, kResultColumns, zenpr20::kGasLaserInputOrder,
                                       kResultOrder};

constexpr zenpr20::RealColumn kResultCells[] = {
    {kGasLambdaMedia, 9, 3, " %-9.9s "}, {kGasPiE, 4, 2, " %-4.4s "}, {kGasPiO, 4, 3, " %-4.4s "},
    {kGasPiB, 4, 2, " %-4.4s "},         {kGasPiOS, 4, 2, " %-4.4s "},
};

constexpr const char* kTypeTexts[] = {"Helium/Neon", "Argon Ion", "CO2 sealed", "CO2 flowing", "Helium/Cadm"};

std::int16_t Refuse(char** msg, const char* text) {
  AppendMessage(msg, "%s\n", text);
  return RC_MESSAGES;
}

// piOS: the surface count; one not given refuses rather than count as 127.
bool OpticalSurfaces(const std::uint8_t* r, float* piOS, char** msg) {
  const std::uint8_t n = r[kGasSurfaces];
  if (!RequireByteCount(n, "# of active optical surfaces", msg)) return false;
  *piOS = static_cast<float>(n);
  return true;
}

// Each violated limit is reported; then (lambda_media x piO x piB + 10 x piOS) x piE.
std::int16_t Co2Sealed(const std::uint8_t* r, float piE, std::uint8_t* f, float* lambdaP, char** msg) {
  const float current = get_f32(r, kGasCurrent);
  const float overfill = get_f32(r, kGasOverfill);
  const float ballast = get_f32(r, kGasBallast);
  bool refused = false;
  // Written as "not inside" so that a marker or a NaN is refused with the limit's message.
  if (!(current >= 10.0f && current <= 150.0f)) {
    (void)Refuse(msg, " Current value must be between 10 to 150 ma ");
    refused = true;
  }
  if (!(overfill <= 50.0f)) {
    (void)Refuse(msg, " Overfill percent may not exceed 50% ");
    refused = true;
  }
  if (!(ballast <= 200.0f)) {
    (void)Refuse(msg, " Percent of ballast volumetric increase may not exceed 200%");
    refused = true;
  }
  if (refused) return RC_MESSAGES;
  if (!zenpr20::RequireReal(overfill, "% CO2 overfill", msg) ||
      !zenpr20::RequireReal(ballast, "Ballast volumetric increase", msg))
    return RC_MESSAGES;
  float piOS = 0.0f;
  if (!OpticalSurfaces(r, &piOS, msg)) return RC_MESSAGES;
  const float media = 69.0f * current - 450.0f;
  const float piO = 1.0f - 0.01f * overfill;
  const float piB = static_cast<float>(std::pow(0.33, static_cast<double>(0.01f * ballast)));
  const float lambda = (media * piO * piB + 10.0f * piOS) * piE;
  // Only a percentage far below zero gets here.
  if (!std::isfinite(piB)) return zenpr20::RefuseNotDefined(msg, "Ballast volumetric increase");
  if (!std::isfinite(lambda)) return zenpr20::RefuseNotDefined(msg, "% CO2 overfill");
  zenpr20::PutFactors(f, {{kGasLambdaMedia, media}, {kGasPiO, piO}, {kGasPiB, piB}, {kGasPiOS, piOS},
                          {kGasLambdaSealed, lambda}});
  *lambdaP = lambda;
  return RC_DONE;
}

// piOS is written before the power is tested, and stays when it fails.
std::int16_t Co2Flowing(const std::uint8_t* r, float piE, std::uint8_t* f, float* lambdaP, char** msg) {
  float piOS = 0.0f;
  if (!OpticalSurfaces(r, &piOS, msg)) return RC_MESSAGES;
  put_f32(f, kGasPiOS, piOS);
  const float power = get_f32(r, kGasBeamPower);
  if (!(power >= 0.01f && power <= 1.0f)) return Refuse(msg, " Beam average power output may be between 0.01 to 1 kW");
  const float lambda = power * piE * piOS * 300.0f;
  put_f32(f, kGasLambdaFlowing, lambda);
  put_f32(f, kGasLambdaMedia, lambda);
  *lambdaP = lambda;
  return RC_DONE;
}

}  // namespace

std::int16_t CalcItemGasLaser(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kGasFactorBytes, {kGasType});

  float piE = 0.0f;
  if (!EnvironmentPiE(item, kLaserPiE, &piE, msg)) return RC_MESSAGES;
  put_f32(f, kGasPiE, piE);
  if (piE == 0.0f) return Refuse(msg, " Not recommended for use in this environment");

  float lambdaP = 0.0f;
  switch (r[kGasType]) {
    case kHeliumNeon:
      put_f32(f, kGasLambdaHeNe, kHeliumNeonRate);
      put_f32(f, kGasLambdaMedia, kHeliumNeonRate);
      lambdaP = kHeliumNeonRate * piE;
      break;
    case kArgonIon:
      lambdaP = kArgonIonRate * piE;
      put_f32(f, kGasLambdaArgon, lambdaP);
      put_f32(f, kGasLambdaMedia, lambdaP);
      break;
    case kCo2Sealed:
      if (Co2Sealed(r, piE, f, &lambdaP, msg) != RC_DONE) return RC_MESSAGES;
      break;
    case kCo2Flowing:
      if (Co2Flowing(r, piE, f, &lambdaP, msg) != RC_DONE) return RC_MESSAGES;
      break;
    case kHeliumCadmium:
      put_f32(f, kGasLambdaHeCd, kHeliumCadmiumRate);
      put_f32(f, kGasLambdaMedia, kHeliumCadmiumRate);
      lambdaP = kHeliumCadmiumRate * piE;
      break;
    default:
      return Refuse(msg, " Wrong type of laser ");
  }
  put_f32(f, kGasLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemGasLaser(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldGasLaser(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    zenpr20::GasLaserInputCell(column, buffer, b, kTypeTexts, 8);
  });
}

namespace {

using zenpr20::IDC_STATIC;

// Template 123's Type list, byte for byte; the stored Type is its index.
constexpr const char* kTypeItems[] = {"---", "Helium|Neon", "Argon Ion", "CO2 sealed", "CO2 flowing", "Helium|Cadm"};

}  // namespace

// The Type combo box; the parameter controls after it are ZENPR20's (their tab order: surfaces,
// beam power, ballast, current, overfill).
const DialogItem kGasLaserTypeControls[2] = {
    DlgText(IDC_STATIC, "Type:"), DlgCombo(IDC_TYPE, kTypeItems),
};

const framework::FamilyWorkers kGasLaserWorkers = zenpr20::WorkersWithView<kView>(
    CalcItemGasLaser, CheckItemGasLaser, GetFieldGasLaser, FieldTableOf(kFamilyGasLaser));

}  // namespace zenpr06
