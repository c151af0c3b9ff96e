// Fuses, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/fuse.h"

#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr20 {

const DialogItem kFuseControls[1] = {DlgIcon(IDC_FUSE_ICON, "", 0)};

namespace {

using namespace framework;

constexpr FieldDesc kFieldDescs[] = {{FT_LIST, 0, 0}, {FT_LIST, 0, 1}};

// MIL-HDBK-217F N2: lambda_b, failures per 10^6 hours.
constexpr float kLambdaB = 0.01f;

// MIL-HDBK-217F N2: piE, tenths.
constexpr EnvTable kPiE = {
//  GB  GF  GM  NS  NU   AIC AIF  AUC  AUF  ARW  SF MF   ML   CL
    10, 20, 80, 50, 110, 90, 120, 150, 180, 160, 9, 100, 210, 2300};

// The input view has no columns.
constexpr ColumnDesc kResultColumns[] = {{"    Lb    ", 10}, {" PI  e ", 7}};
constexpr std::int16_t kResultOrder[] = {2, 1};

constexpr RealColumn kResultCells[] = {{kFuseLambdaB, 8, 3, " %-8.8s "}, {kFusePiE, 5, 2, " %-5.5s "}};

}  // namespace

const FieldTable kFuseFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

std::int16_t CalcItemFuse(std::uint8_t* item, char** msg) {
  std::uint8_t* f = item + kItemEntered;
  std::memset(f, 0, kFuseFactorBytes);
  // On a hybrid substrate the substrate carries the environment.
  float piE = 1.0f;
  if (!OnHybridSubstrate(item) && !EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
  const float lambdaP = kLambdaB * piE;
  bytes::put_f32(f, kFuseLambdaP, lambdaP);
  bytes::put_f32(f, kFuseLambdaB, kLambdaB);
  bytes::put_f32(f, kFusePiE, piE);
  bytes::put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemFuse(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldFuse(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) RealColumnCell(kResultCells, column, item + kItemResults, buffer);
  return 0;
}

constexpr FamilyView kFuseView = {{}, kResultColumns, {}, kResultOrder};
const FamilyWorkers kFuseWorkers = WorkersWithView<kFuseView>(CalcItemFuse, CheckItemFuse, GetFieldFuse, &kFuseFields);

}  // namespace zenpr20
