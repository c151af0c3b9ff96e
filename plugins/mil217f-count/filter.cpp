// Filters, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/filter.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/filter.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;
using zenpr20::kFilterConstructionItems;

constexpr const char* kConstructionTexts[] = {"CERAMIC-FERRITE", "DISCRETE LC", "DISCRETE LC & CRYSTAL"};
static_assert(std::size(kConstructionTexts) == std::size(kFilterConstructionItems) - 1);
constexpr std::uint8_t kLcAndCrystal = 2;

// MIL-HDBK-217F N2, Appendix A: lambda_g of filters, failures per 10^6 hours x the row's
// divisor.
constexpr GenericRow kLambdaG[] = {
//    GB   GF   GM   NS    NU  AIC   AIF   AUC   AUF   ARW  SF   MF    ML     CL
    {{ 22,  44, 130,  88,  200, 150,  200,  240,  290,  240, 18, 150,  330,  2600}},  // 0 ceramic-ferrite          10^3
    {{120, 240, 720, 480, 1100, 840, 1100, 1300, 1600, 1300, 96, 840, 1800, 14000}},  // 1 discrete LC              10^3
    {{ 27,  54, 160, 110,  240, 190,  240,  300,  350,  300, 22, 190,  410,  3200}},  // 2 discrete LC and crystal  10^2
};
static_assert(std::size(kLambdaG) == std::size(kConstructionTexts));

// MIL-HDBK-217F N2, Appendix A: piQ of filters by MIL-SPEC, Non-MIL, tenths.
constexpr std::int16_t kPiQ[] = {10, 29};
static_assert(std::size(kPiQ) == std::size(kMilSpecItems) - 1);
constexpr QualityRule kQuality = {kPiQ, 0.1f, "Quality"};

constexpr zenpr20::ColumnDesc kInputColumns[] = {{"     Construction      ", 23}, {" Quality ", 9}};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr FamilyView kView = {kInputColumns, kLambdaGPiQColumns, kOrder, kLambdaGPiQOrder};
constexpr ListColumn kInputCells[] = {{kFltConstruction, " %-21.21s ", kConstructionTexts},
                                      {kFltQuality, " %-21.21s ", ChoiceTexts(kMilSpecItems)}};

constexpr CountField kFields[] = {ListField(IDC_FLT_CONSTRUCTION, kFltConstruction), ListField(IDC_FLT_QUALITY, kFltQuality)};

}  // namespace

constexpr std::array<DialogItem, 4> kFilterControls = {
    {DlgText(-1, "Construction :"), DlgCombo(IDC_FLT_CONSTRUCTION, kFilterConstructionItems), DlgText(-1, "Quality :"),
     DlgCombo(IDC_FLT_QUALITY, kMilSpecItems)}};

CFilterDlg::CFilterDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemFilter(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kFltConstruction, kFltQuality});
  const std::uint8_t construction = r[kFltConstruction];
  const GenericRowRule rule = {construction, static_cast<std::uint8_t>(construction == kLcAndCrystal ? 2 : 3)};
  return GenericQualityRate(item, kLambdaG, rule, "Construction", kQuality, r[kFltQuality], msg);
}

std::int16_t CheckItemFilter(char**, std::uint8_t*) { return RC_DONE; }

ZENPR19_LIST_OR_REAL_WORKERS(Filter, kView, kInputCells, kLambdaGPiQCells);

}  // namespace zenpr19
