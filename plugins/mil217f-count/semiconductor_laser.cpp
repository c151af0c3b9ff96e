// Semiconductor laser devices, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/semiconductor_laser.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::kSemiconductorLaserTypeItems;
using zenpr20::kSemiconductorLaserConstructionItems;


// MIL-HDBK-217F N2, Appendix A: lambda_g of semiconductor lasers, failures per 10^6 hours x 10,
// by technology.
constexpr GenericRow kLambdaG[] = {
//   GB   GF    GM   NS    NU   AIC   AIF   AUC   AUF   ARW  SF    MF    ML     CL
    {{51, 160,  780, 390, 1200,  580,  860,  860, 1100, 2400, 26,  870, 3500, 36000}},  // 0 GaAs/AlGaAs
    {{90, 280, 1350, 690, 2000, 1000, 1500, 1500, 2000, 4000, 45, 1500, 6000, 62000}},  // 1 InGaAs/InGaAsP
};
static_assert(std::size(kLambdaG) == 2);

// MIL-HDBK-217F N2, Appendix A: the construction factor by hermetic package, nonhermetic with
// and without facet coating, tenths.
constexpr std::int16_t kPiC[] = {10, 10, 33};
constexpr QualityRule kConstruction = {kPiC, 0.1f, "Construction"};

constexpr ColumnDesc kInputColumns[] = {{"  Technology    ", 16}, {"        Construction               ", 35}};
constexpr ColumnDesc kResultColumns[] = {kLambdaGColumn, kPiQColumn};
constexpr std::int16_t kOrder[] = {1, 2};
constexpr const char* kTechnologyTexts[] = {"GaAs/AlGaAS", "InGaAs/InGaAsP"};
constexpr ListColumn kInputCells[] = {
    {kSldTechnology, " %-14.14s ", kTechnologyTexts},
    {kSldConstruction, " %-33.33s ", ChoiceTexts(kSemiconductorLaserConstructionItems)},
};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 2, " %-8.8s "}, kPiQCell};

constexpr CountField kFields[] = {ListField(IDC_TYPE, kSldTechnology),
                                  ListField(IDC_SLD_CONSTRUCTION, kSldConstruction)};

}  // namespace

constexpr std::array<DialogItem, 4> kSemiconductorLaserControls = {{
    DlgText(-1, "Technology :"), DlgCombo(IDC_TYPE, kSemiconductorLaserTypeItems),
    DlgText(-1, "Construction:"), DlgCombo(IDC_SLD_CONSTRUCTION, kSemiconductorLaserConstructionItems),
}};

CSemiconductorLaserDlg::CSemiconductorLaserDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

// The construction factor takes the place of piQ.
std::int16_t CalcItemSemiconductorLaser(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kSldTechnology, kSldConstruction});
  return GenericQualityRate(item, kLambdaG, {r[kSldTechnology], 1}, "Technology", kConstruction,
                            r[kSldConstruction], msg);
}

std::int16_t CheckItemSemiconductorLaser(char**, std::uint8_t*) { return RC_DONE; }

constexpr FamilyView kSemiconductorLaserView = {kInputColumns, kResultColumns, kOrder, kOrder};
ZENPR19_LIST_OR_REAL_WORKERS(SemiconductorLaser, kSemiconductorLaserView, kInputCells, kResultCells);

}  // namespace zenpr19
