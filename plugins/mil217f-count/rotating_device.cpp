// Rotating devices, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/rotating_device.h"

#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;

constexpr const char* kTypeItems[] = {"---",
                                      "Motors, General",
                                      "Sensor Motor",
                                      "Servo Motor",
                                      "Stepper Motor",
                                      "Synchros",
                                      "Resolvers",
                                      "ELAPSED TIME METER - AC",
                                      "ELAPSED TIME METER - Inverter Driver",
                                      "ELAPSED TIME METER - Ccmmutator DC"};
constexpr std::size_t kTypes = std::size(kTypeItems) - 1;

// The view's texts: the list's, with the last Type spelt right.
constexpr std::array<const char*, kTypes> kTypeTexts = [] {
  std::array<const char*, kTypes> t{};
  for (std::size_t i = 0; i < kTypes; ++i) t[i] = kTypeItems[i + 1];
  t[kTypes - 1] = "ELAPSED TIME METER - Commutator DC";
  return t;
}();

// MIL-HDBK-217F N2, Appendix A: lambda_g of rotating devices, failures per 10^6 hours x the
// row's divisor; 0 = not used in that environment.
constexpr GenericRow kLambdaG[] = {
//    GB   GF    GM    NS    NU  AIC   AIF   AUC   AUF   ARW  SF    MF    ML     CL
    {{ 69,  68,   83,   68,   83, 130,  130,  300,  300,  130, 69,    0,    0,     0}},  // 0 motors, general    10^1
    {{ 27,  27,   33,   27,   33,  52,   52,  120,  120,   52, 27,   33,   52,    27}},  // 1 sensor motor       1
    {{ 54,  54,   65,   54,   65, 100,  100,  230,  230,  100, 54,   65,  100,    54}},  // 2 servo motor        10^1
    {{ 12,  12,   14,   12,   14,  23,   23,   53,   53,   23, 12,   14,   23,    12}},  // 3 stepper motor      10^1
    {{ 31,  71,  470,  250,  700, 190,  280, 1100, 1800, 1200, 16,  540, 1700, 24000}},  // 4 synchros           10^3
    {{ 47, 110,  700,  370, 1000, 280,  430, 1700, 2600, 1800, 23,  810, 2600,     0}},  // 5 resolvers          10^3
    {{ 10,  20,  120,   70,  180,  50,   80,  160,  250,  260,  5,  140,  380,     0}},  // 6 ETM, AC            1
    {{150, 300, 1800, 1050, 2700, 750, 1200, 2400, 3750, 3900, 75, 2100, 5700,     0}},  // 7 ETM, inverter      10^1
    {{ 40,  80,  480,  280,  720, 200,  320,  640, 1000, 1040, 20,  560, 1520,     0}},  // 8 ETM, commutator DC 1
};
static_assert(std::size(kLambdaG) == kTypes);

GenericRowRule RowOf(std::uint8_t type) {
  switch (type) {
    case 0: case 2: case 3: case 7: return {type, 1};
    case 4: case 5: return {type, 3};
    default: return {type, 0};  // a Type beyond the list is refused by its row
  }
}

constexpr ColumnDesc kInputColumns[] = {{"                 Type                 ", 38}};
constexpr ColumnDesc kResultColumns[] = {kLambdaGColumn};
constexpr std::int16_t kOrder[] = {1};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kOrder, kOrder};
constexpr ListColumn kInputCells[] = {{kRotType, " %-36.36s ", kTypeTexts}};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 2, " %-8.8s "}};

constexpr CountField kFields[] = {ListField(IDC_TYPE, kRotType)};

}  // namespace

constexpr std::array<DialogItem, 2> kRotatingDeviceControls = {{DlgText(-1, "Type:"), DlgCombo(IDC_TYPE, kTypeItems)}};

CRotatingDeviceDlg::CRotatingDeviceDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemRotatingDevice(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kRotType});
  return GenericOnlyRate(item, kLambdaG, RowOf(r[kRotType]), "Type", msg,
                         " This style not normally used in this environment\n");
}

std::int16_t CheckItemRotatingDevice(char**, std::uint8_t*) { return RC_DONE; }

ZENPR19_LIST_OR_REAL_WORKERS(RotatingDevice, kView, kInputCells, kResultCells);

}  // namespace zenpr19
