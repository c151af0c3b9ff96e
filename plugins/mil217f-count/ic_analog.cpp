// Analog microcircuits, MIL-HDBK-217F N2 Appendix A, Table A-1.
#include "plugins/mil217f-count/ic_analog.h"

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-count/microcircuit.h"
#include "plugins/mil217f-stress/ic_analog.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::kIcAnalogTypeItems;
using zenpr20::kIcAnalogRangeItems;
using zenpr20::kIcAnalogRangeTexts;

constexpr std::size_t kRanges = std::size(kIcAnalogRangeItems) - 1;

enum Type : std::uint8_t { kLinear, kGaAsMmic };

// MIL-HDBK-217F N2, Table A-1: lambda_g of linear and GaAs MMIC devices, failures per 10^6
// hours x the row's divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB   GF   GM   NS   NU  AIC  AIF   AUC   AUF  ARW SF   MF   ML     CL
    {{95, 240, 390, 340, 490, 570, 620, 1200, 1300, 760, 95, 440, 960, 11000}},  // 0 Linear, 1 to 100      10^4
    {{17,  41,  65,  54,  78, 100, 110,  220,  240, 130, 17,  72, 150,  1400}},  // 1 Linear, >100 to 300   10^3
    {{33,  74, 110,  92, 130, 190, 190,  410,  440, 220, 33, 120, 260,  2000}},  // 2 Linear, >300 to 1000  10^3
    {{ 5,  12,  18,  15,  21,  29,  30,   63,   67,  35,  5,  19,  41,   340}},  // 3 Linear, >1000        10^2
    {{13,  52, 100, 100, 160, 110, 130,  150,  220, 210, 13, 130, 310,  5700}},  // 4 GaAs MMIC, 1 to 100   10^4
    {{28, 110, 220, 220, 340, 230, 280,  300,  470, 450, 28, 280, 680, 12000}},  // 5 GaAs MMIC, above 100  10^4
};

// The divisors of the linear rows by the range of transistors.
constexpr std::array<float, kRanges> kLinearDivisor = {PowerOfTen(4), PowerOfTen(3), PowerOfTen(3), PowerOfTen(2)};

constexpr MicrocircuitBlock kBlock = {kIcaQuality, kIcaScreens, kIcaYears};

constexpr ColumnDesc kInputColumns[] = {
    {"   Type    ", 11}, kQualityColumn, {"   transistors         range      ", 17}, kYearsColumn,
};
constexpr std::int16_t kInputOrder[] = {1, 3, 4, 2};

constexpr const char* kTypeTexts[] = {"Linear", "GaAs MMIC"};

constexpr auto kFields = Concat(
    std::array<CountField, 1>{{{CountFieldKind::List, IDC_TYPE, kIcaType, true}}},
    QualityFields(kIcaQuality, kIcaScreens),
    std::array<CountField, 2>{{{CountFieldKind::List, IDC_ICA_RANGE, kIcaRange, false},
                               {CountFieldKind::Years, IDC_YEARS, kIcaYears, true}}});

}  // namespace

constexpr std::array<DialogItem, 32> kIcAnalogControls = Concat(
    std::array<DialogItem, 2>{{DlgText(-1, "Type:"), DlgCombo(IDC_TYPE, kIcAnalogTypeItems)}}, kQualityControls,
    std::array<DialogItem, 2>{{DlgText(-1, "Range of Transistors:"), DlgCombo(IDC_ICA_RANGE, kIcAnalogRangeItems)}},
    kYearsControls);

CIcAnalogDlg::CIcAnalogDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemIcAnalog(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kIcaType, kIcaQuality, kIcaRange});
  zenpr20::DecrementListRange(r, kIcaScreens, kIcaScreens + kScreens - 1);
  ClearFactors(item, kMicrocircuitFactorBytes);

  const std::uint8_t range = r[kIcaRange];
  std::size_t row = 0;
  float divisor = PowerOfTen(3);
  if (r[kIcaType] == kLinear) {
    if (!zenpr20::RequireChoice(range, kRanges, "Range of Transistors", msg)) return RC_MESSAGES;
    row = range;
    divisor = kLinearDivisor[range];
  } else if (r[kIcaType] == kGaAsMmic) {
    row = range == 0 ? 4 : 5;
    divisor = PowerOfTen(4);
  }
  return MicrocircuitRate(item, kLambdaG, row, divisor, "Range of Transistors", kBlock, msg);
}

std::int16_t CheckItemIcAnalog(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t range = r[kIcaRange];
  if (r[kIcaType] == kGaAsMmic + 1 && (range == 0 || range == 4)) {
    AppendMessage(msg, " Number of elements may not exceed 1000\n");
    return RC_MESSAGES;
  }
  return RC_DONE;
}

std::int16_t GetFieldIcAnalog(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    MicrocircuitResultCell(column, item, buffer);
    return 0;
  }
  const std::uint8_t* e = item + kItemEntered;
  switch (column) {
    case 1: zenpr20::ListCell(buffer, " %-9.9s ", kTypeTexts, e[kIcaType]); break;
    case 2: QualityCell(buffer, e[kIcaQuality]); break;
    // The range fills its 17 characters (the 16-bit code printed 23 into them).
    case 3: zenpr20::ListCell(buffer, " %-15.15s ", kIcAnalogRangeTexts, e[kIcaRange]); break;
    case 4: YearsCell(buffer, bytes::get_f32(e, kIcaYears)); break;
    default: break;
  }
  return 0;
}

constexpr FamilyView kIcAnalogView = {kInputColumns, kMicrocircuitResultColumns, kInputOrder, kMicrocircuitResultOrder};
ZENPR19_WORKERS(IcAnalog, kIcAnalogView);

}  // namespace zenpr19
