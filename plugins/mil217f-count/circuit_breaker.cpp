// Circuit breakers, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/circuit_breaker.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;

// The dialog's list spells the lower grade with an underscore; the view does not.
constexpr const char* kQualityItems[] = {"---", "MIL-SPEC", "Non_MIL"};

// MIL-HDBK-217F N2, Appendix A: lambda_g of circuit breakers, failures per 10^6 hours x 10^2;
// 0 = not applicable in that environment.
constexpr GenericRow kLambdaG[] = {
//    GB   GF    GM   NS    NU  AIC  AIF  AUC  AUF   ARW  SF    MF    ML  CL
    {{68, 140, 1000, 540, 1800, 480, 610, 750, 820, 3100, 34, 1700, 4500, 0}},  // circuit breaker
};

// MIL-HDBK-217F N2, Appendix A: piQ of circuit breakers, MIL-SPEC and any other quality, tenths.
constexpr std::int16_t kPiQ[] = {10, 84};
constexpr QualityRule kQuality = {kPiQ, 0.1f, "Quality"};

constexpr ListColumn kInputCells[] = {MilSpecCell(kCbQuality)};

constexpr CountField kFields[] = {ListField(IDC_CB_QUALITY, kCbQuality)};

}  // namespace

constexpr std::array<DialogItem, 2> kCircuitBreakerControls = {
    {DlgText(-1, "Quality:"), DlgCombo(IDC_CB_QUALITY, kQualityItems)}};

CCircuitBreakerDlg::CCircuitBreakerDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemCircuitBreaker(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kCbQuality});
  const std::uint8_t quality = MilSpecOrOther(r[kCbQuality]);  // the other quality: 8.4
  return GenericQualityRate(item, kLambdaG, {0, 2}, "Type", kQuality, quality, msg,
                            " Environment is not applicable for this style\n");
}

std::int16_t CheckItemCircuitBreaker(char**, std::uint8_t*) { return RC_DONE; }

ZENPR19_LIST_OR_REAL_WORKERS(CircuitBreaker, kQualOnlyView, kInputCells, kLambdaGPiQCells);

}  // namespace zenpr19
