// Miscellaneous parts by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/miscellaneous.h"

#include <array>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/miscellaneous.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using namespace zenpr20;  // the block and factor offsets

// piE rows by environment code, tenths: the ferrite devices', the loads'.
constexpr EnvTable kFerritePiE = {
//  GB GMS GF  GM  MP  NSB NS  NU   NH   NUU  ARW  AIC AIT AIB AIA AIF  AUC AUT AUB AUA AUF  SF MFF MFA  USL  ML   CL
    10, 12, 24, 88, 77, 37, 62, 120, 120, 130, 170, 35, 45, 70, 65, 100, 45, 65, 95, 75, 150, 10, 78, 110, 230, 260, 4500};
constexpr EnvTable kLoadPiE = {
    10, 12, 24, 88, 110, 51, 51, 150, 180, 190, 250, 30, 55, 80, 55, 100, 80, 150, 200, 150, 300, 5, 120, 160, 340, 390, 6600};

enum class Rate : std::uint8_t { kFixed, kPerFiber, kNone };
struct Kind {
  Rate rate;
  float lambdaB;
  const EnvTable* piE;
};
// The sixteen part types of the list, in its order.
constexpr std::array<Kind, 16> kKinds = {{
    {Rate::kFixed, 15.0f, nullptr},  {Rate::kFixed, 20.0f, nullptr},    {Rate::kFixed, 40.0f, nullptr},
    {Rate::kFixed, 0.2f, nullptr},   {Rate::kPerFiber, 0.1f, nullptr},  {Rate::kFixed, 0.1f, nullptr},
    {Rate::kNone, 0.0f, nullptr},    {Rate::kFixed, 0.000001f, nullptr}, {Rate::kFixed, 0.1f, nullptr},
    {Rate::kFixed, 0.1f, &kFerritePiE}, {Rate::kFixed, 0.2f, &kFerritePiE}, {Rate::kFixed, 0.1f, &kFerritePiE},
    {Rate::kFixed, 0.01f, &kLoadPiE},   {Rate::kFixed, 0.03f, &kLoadPiE},   {Rate::kFixed, 0.1f, &kLoadPiE},
    {Rate::kFixed, 0.03f, &kLoadPiE},
}};

}  // namespace

std::int16_t CalcItemMiscellaneous(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kMiscFactorBytes, {kMiscKind});
  const Kind* kind = TableEntry(kKinds, r[kMiscKind]);
  if (kind == nullptr) {
    AppendMessage(msg, "%s\n", " wrong type");
    return RC_MESSAGES;
  }
  if (kind->rate == Rate::kNone) {
    AppendMessage(msg, "%s\n", " see resistors, type RD");
    return RC_MESSAGES;
  }
  float lambdaB = kind->lambdaB;
  if (kind->rate == Rate::kPerFiber) {
    const float fibers = get_f32(r, kMiscFiberKm);
    if (!HoldsReal(fibers)) return RefuseNotDefined(msg, "# Fiber x Km");
    lambdaB = fibers * 0.1f;
  }
  float piE = 1.0f;
  if (kind->piE != nullptr && !EnvironmentPiE(item, *kind->piE, &piE, msg)) return RC_MESSAGES;
  zenpr20::PutFactors(f, {{kMiscLambdaB, lambdaB}, {kMiscPiE, piE}, {kMiscLambdaP, lambdaB * piE}});
  put_f32(item, kItemFailureRate, lambdaB * piE);
  return RC_DONE;
}

const FamilyWorkers kMiscellaneousWorkers = zenpr20::WorkersWithView<zenpr20::kMiscellaneousView>(
    CalcItemMiscellaneous, zenpr20::CheckItemMiscellaneous, zenpr20::GetFieldMiscellaneous,
    FieldTableOf(kFamilyMiscellaneous));

}  // namespace zenpr06
