// Quartz crystals, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/quartz_crystal.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;

// MIL-HDBK-217F N2, Appendix A: lambda_g of quartz crystals, failures per 10^6 hours x 10^3.
constexpr GenericRow kLambdaG[] = {
//    GB  GF   GM   NS   NU  AIC  AIF  AUC  AUF  ARW  SF   MF    ML     CL
    {{32, 96, 320, 190, 510, 380, 540, 700, 900, 740, 16, 420, 1000, 16000}},  // quartz crystal
};

// MIL-HDBK-217F N2, Appendix A: piQ of quartz crystals, MIL-SPEC and any other quality, tenths.
constexpr std::int16_t kPiQ[] = {10, 21};
constexpr QualityRule kQuality = {kPiQ, 0.1f, "Quality"};

constexpr ListColumn kInputCells[] = {MilSpecCell(kQcrQuality)};

constexpr CountField kFields[] = {ListField(IDC_QCR_QUALITY, kQcrQuality)};

}  // namespace

constexpr std::array<DialogItem, 2> kQuartzCrystalControls = {
    {DlgText(-1, "Quality:"), DlgCombo(IDC_QCR_QUALITY, kMilSpecItems)}};

CQuartzCrystalDlg::CQuartzCrystalDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemQuartzCrystal(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kQcrQuality});
  const std::uint8_t quality = MilSpecOrOther(r[kQcrQuality]);  // the other quality: 2.1
  return GenericQualityRate(item, kLambdaG, {0, 3}, "Type", kQuality, quality, msg);
}

std::int16_t CheckItemQuartzCrystal(char**, std::uint8_t*) { return RC_DONE; }

ZENPR19_LIST_OR_REAL_WORKERS(QuartzCrystal, kQualOnlyView, kInputCells, kLambdaGPiQCells);

}  // namespace zenpr19
