// Meters, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/meter.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/meter.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;
using zenpr20::kMeterApplicationItems;


// MIL-HDBK-217F N2, Appendix A: lambda_g of panel meters, failures per 10^6 hours x the row's
// divisor; 0 = not applicable in that environment.
constexpr GenericRow kLambdaG[] = {
//    GB   GF    GM    NS    NU   AIC   AIF   AUC   AUF   ARW  SF    MF  ML  CL
    {{90, 360, 2300, 1100, 3200, 2500, 3800, 5200, 6600, 5400, 99, 5400, 0, 0}},  // 0 direct current      10^3
    {{15,  61,  380,  180,  540,  430,  640,  890, 1100,  920, 17,  920, 0, 0}},  // 1 alternating current  10^2
};
static_assert(std::size(kLambdaG) == std::size(kMeterApplicationItems) - 1);

// MIL-HDBK-217F N2, Appendix A: piQ of meters, MIL-SPEC and any other quality, tenths.
constexpr std::int16_t kPiQ[] = {10, 34};
constexpr QualityRule kQuality = {kPiQ, 0.1f, "Quality"};

constexpr zenpr20::ColumnDesc kInputColumns[] = {{"     Application     ", 21}, kQualColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr FamilyView kView = {kInputColumns, kLambdaGPiQColumns, kOrder, kLambdaGPiQOrder};
constexpr ListColumn kInputCells[] = {{kMetApplication, " %-21.21s ", ChoiceTexts(kMeterApplicationItems)},
                                      MilSpecCell(kMetQuality)};

constexpr CountField kFields[] = {ListField(IDC_MET_APPLICATION, kMetApplication), ListField(IDC_MET_QUALITY, kMetQuality)};

}  // namespace

constexpr std::array<DialogItem, 4> kMeterControls = {
    {DlgText(-1, "Application:"), DlgCombo(IDC_MET_APPLICATION, kMeterApplicationItems), DlgText(-1, "Quality:"),
     DlgCombo(IDC_MET_QUALITY, kMilSpecItems)}};

CMeterDlg::CMeterDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemMeter(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kMetApplication, kMetQuality});
  const std::uint8_t application = r[kMetApplication];
  const GenericRowRule rule = {application, static_cast<std::uint8_t>(application == 0 ? 3 : 2)};
  const std::uint8_t quality = MilSpecOrOther(r[kMetQuality]);  // the other quality: 3.4
  return GenericQualityRate(item, kLambdaG, rule, "Application", kQuality, quality, msg,
                            " This application not applicable for this environment\n");
}

std::int16_t CheckItemMeter(char**, std::uint8_t*) { return RC_DONE; }

ZENPR19_LIST_OR_REAL_WORKERS(Meter, kView, kInputCells, kLambdaGPiQCells);

}  // namespace zenpr19
