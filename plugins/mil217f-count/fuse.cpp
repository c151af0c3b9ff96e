// Fuses, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/fuse.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"

namespace zenpr19 {
namespace {

using namespace framework;

constexpr std::size_t kFactorBytes = 8;

// MIL-HDBK-217F N2, Appendix A: lambda_g of fuses, failures per 10^6 hours x 10^3.
constexpr GenericRow kLambdaG[] = {
//    GB  GF  GM  NS   NU AIC  AIF  AUC  AUF  ARW SF   MF   ML    CL
    {{10, 20, 80, 50, 110, 90, 120, 150, 180, 160, 9, 100, 210, 2300}},  // fuse
};

constexpr zenpr20::ColumnDesc kResultColumns[] = {{"    Lg    ", 10}};
constexpr std::int16_t kResultOrder[] = {1};
constexpr zenpr20::FamilyView kView = {{}, kResultColumns, {}, kResultOrder};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 3, " %-8.8s "}};

}  // namespace

std::int16_t CalcItemFuse(std::uint8_t* item, char** msg) {
  ClearFactors(item, kFactorBytes);
  int column = 0;
  float lambdaG = 0.0f;
  if (!EnvironmentColumnOf(item, &column, msg) || !GenericRate(kLambdaG, 0, column, PowerOfTen(3), "Type", &lambdaG, msg))
    return RC_MESSAGES;
  PutFactors(item, lambdaG, lambdaG, {});
  return RC_DONE;
}

std::int16_t CheckItemFuse(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldFuse(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) zenpr20::RealColumnCell(kResultCells, column, item + kItemResults, buffer);
  return 0;
}

ZENPR19_WORKERS(Fuse, kView);

}  // namespace zenpr19
