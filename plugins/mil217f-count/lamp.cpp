// Incandescent lamps, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/lamp.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;

// This list's "not chosen" entry reads "--", in the dialog and in the view.
constexpr const char* kNotChosen = "--";
constexpr const char* kApplicationItems[] = {kNotChosen, "Altermating Current", "Direct Current"};

// MIL-HDBK-217F N2, Appendix A: lambda_g of incandescent lamps, failures per 10^6 hours x the
// row's divisor.
constexpr GenericRow kLambdaG[] = {
//    GB  GF   GM   NS   NU  AIC  AIF  AUC  AUF  ARW  SF   MF   ML    CL
    {{39, 78, 120, 120, 160, 160, 160, 190, 230, 190, 27, 160, 230, 1000}},  // 0 alternating current  10^1
    {{13, 26,  38,  38,  51,  51,  51,  64,  77,  64,  9,  51,  77,  350}},  // 1 direct current       1
};
static_assert(std::size(kLambdaG) == std::size(kApplicationItems) - 1);

constexpr zenpr20::ColumnDesc kInputColumns[] = {{"     Application     ", 21}};
constexpr zenpr20::ColumnDesc kResultColumns[] = {kLambdaGColumn};
constexpr std::int16_t kOrder[] = {1};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kOrder, kOrder};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 2, " %-8.8s "}};

constexpr CountField kFields[] = {ListField(IDC_LMP_APPLICATION, kLmpApplication)};

}  // namespace

constexpr std::array<DialogItem, 2> kLampControls = {
    {DlgText(-1, "Application :"), DlgCombo(IDC_LMP_APPLICATION, kApplicationItems)}};

CLampDlg::CLampDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemLamp(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kLmpApplication});
  const std::uint8_t application = r[kLmpApplication];
  return GenericOnlyRate(item, kLambdaG, {application, static_cast<std::uint8_t>(application == 0 ? 1 : 0)},
                         "Application", msg);
}

std::int16_t CheckItemLamp(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldLamp(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    zenpr20::RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  if (column != 1) return 0;
  const std::uint8_t choice = item[kItemEntered + kLmpApplication];
  const bool known = choice >= 1 && choice < std::size(kApplicationItems);
  zenpr20::TextCell(buffer, " %-19.19s ", known ? kApplicationItems[choice] : kNotChosen);
  return 0;
}

ZENPR19_WORKERS(Lamp, kView);

}  // namespace zenpr19
