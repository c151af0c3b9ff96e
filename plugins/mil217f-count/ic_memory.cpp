// Memory microcircuits, MIL-HDBK-217F N2 Appendix A, Table A-1.
#include "plugins/mil217f-count/ic_memory.h"

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-count/microcircuit.h"
#include "plugins/mil217f-stress/ic_memory.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::kIcMemoryTypeItems;
using zenpr20::kIcMemoryTypeTexts;
using zenpr20::kIcMemorySizeRangeTexts;

constexpr const char* kTechnologyItems[] = {"---",    "TTL   ", "ASTTL ", "DTL   ", "ECL   ", "CML   ", "ALSTTL",
                                            "HTTL  ", "FTTL  ", "F     ", "LTTL  ", "STTL  ", "BICMOS", "LSTTL ",
                                            "IIL   ", "IIIL  ", "ISL   ", "NMOS ",  "PMOS ",  "CMOS ",  "MNOS "};
static_assert(std::size(kTechnologyItems) == kTechnologies + 1);
constexpr const char* kRangeItems[] = {"---", "      up to 16K", "  >16K to 64K ", "  >64K to 256K", ">256K to 1M"};
constexpr std::size_t kRanges = std::size(kRangeItems) - 1;

enum Type : std::uint8_t { kRom, kProm, kUveprom, kEeprom, kEaprom, kDram, kSram };

// MIL-HDBK-217F N2, Table A-1: lambda_g of memories, failures per 10^6 hours x the row's
// divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB   GF   GM   NS   NU  AIC  AIF  AUC   AUF   ARW  SF   MF    ML     CL
    {{47, 180, 360, 350, 530, 370, 450, 480,  740,  710, 47, 440, 1100, 19000}},  //  0 MOS ROM, up to 16K
    {{59, 220, 430, 420, 630, 450, 550, 600,  900,  860, 59, 530, 1300, 23000}},  //  1 MOS ROM, >16K to 64K
    {{67, 230, 450, 440, 660, 480, 590, 680,  990,  890, 67, 550, 1300, 23000}},  //  2 MOS ROM, >64K to 256K
    {{11,  36,  68,  66,  98,  75,  90, 110,  150,  140, 11,  83,  200,  3300}},  //  3 MOS ROM, >256K to 1M
    {{49, 180, 360, 360, 530, 370, 460, 490,  750,  720, 48, 450, 1100, 19000}},  //  4 MOS PROM..EAPROM, up to 16K
    {{61, 220, 440, 430, 640, 460, 560, 620,  930,  870, 62, 540, 1300, 23000}},  //  5 MOS PROM..EAPROM, >16K to 64K
    {{72, 240, 460, 450, 670, 510, 610, 730, 1000,  920, 72, 570, 1300, 23000}},  //  6 MOS PROM..EAPROM, >64K to 256K
    {{12,  38,  71,  68, 100,  80,  95, 120,  160,  140, 12,  86,  200,  3300}},  //  7 MOS PROM..EAPROM, >256K to 1M
    {{40, 140, 270, 270, 400, 290, 350, 400,  590,  550, 40, 340,  800, 14000}},  //  8 MOS DRAM, up to 16K
    {{55, 190, 360, 340, 510, 390, 470, 560,  790,  700, 55, 430, 1000, 17000}},  //  9 MOS DRAM, >16K to 64K
    {{74, 230, 430, 400, 600, 490, 580, 760, 1000,  840, 74, 510, 1200, 19000}},  // 10 MOS DRAM, >64K to 256K
    {{11,  32,  57,  53,  77,  70,  80, 120,  150,  110, 11,  67,  150,  2300}},  // 11 MOS DRAM, >256K to 1M
    {{79, 220, 380, 340, 500, 480, 540, 830, 1000,  730, 79, 440,  980, 14000}},  // 12 MOS SRAM, up to 16K
    {{14,  34,  57,  50,  73,  77,  85, 140,  170,  110, 14,  65,  140,  1800}},  // 13 MOS SRAM, >16K to 64K
    {{23,  53,  84,  71, 100, 120, 130, 250,  270,  160, 23,  92,  190,  1900}},  // 14 MOS SRAM, >64K to 256K
    {{43,  92, 140, 110, 160, 220, 230, 460,  490,  260, 43, 150,  300,  2300}},  // 15 MOS SRAM, >256K to 1M
    {{10,  28,  50,  46,  67,  62,  70, 100,  130,   96, 10,  58,  130,  1900}},  // 16 bipolar ROM, PROM, up to 16K
    {{17,  43,  71,  63,  91,  95, 110, 180,  210,  140, 17,  81,  180,  2300}},  // 17 bipolar ROM, PROM, >16K to 64K
    {{28,  65, 100,  85, 120, 150, 160, 300,  330,  190, 28, 110,  230,  2300}},  // 18 bipolar ROM, PROM, >64K to 256K
    {{53, 120, 180, 150, 210, 270, 290, 560,  610,  330, 53, 190,  390,  3400}},  // 19 bipolar ROM, PROM, >256K to 1M
    {{75, 230, 430, 410, 600, 500, 580, 770, 1000,  840, 75, 520, 1200, 19000}},  // 20 bipolar SRAM, up to 16K
    {{12,  33,  58,  54,  79,  72,  83, 120,  150,  110, 12,  69,  150,  2300}},  // 21 bipolar SRAM, >16K to 64K
    {{18,  45,  74,  65,  95, 100, 110, 190,  220,  140, 18,  84,  180,  2300}},  // 22 bipolar SRAM, >64K to 256K
    {{33,  79, 130, 110, 160, 180, 200, 350,  390,  240, 33, 140,  300,  3400}},  // 23 bipolar SRAM, >256K to 1M
};
static_assert(std::size(kLambdaG) == 24);

constexpr MicrocircuitBlock kBlock = {kIcmQuality, kIcmScreens, kIcmYears};

// The row of a memory: the first row of its style and whether the range of bits adds to it,
// and the divisor.
struct Row {
  std::size_t first;
  bool byRange;
  float divisor;
};

Row RowOf(std::uint8_t type, bool mos, std::uint8_t range) {
  const float largeDivisor = range == 3 ? PowerOfTen(3) : PowerOfTen(4);  // 10^3 for >256K
  const float sramDivisor = range == 0 ? PowerOfTen(4) : PowerOfTen(3);   // 10^4 up to 16K
  if (mos) {
    switch (type) {
      case kRom: return {0, true, largeDivisor};
      case kProm: case kUveprom: case kEeprom: case kEaprom: return {4, true, largeDivisor};
      case kDram: return {8, true, largeDivisor};
      case kSram: return {12, true, sramDivisor};
      default: return {0, false, PowerOfTen(3)};
    }
  }
  switch (type) {
    case kRom: case kProm: return {16, true, PowerOfTen(3)};
    case kSram: return {20, true, sramDivisor};
    default: return {0, false, PowerOfTen(3)};  // the check refuses these
  }
}

constexpr ColumnDesc kInputColumns[] = {
    {"  Type   ", 9}, kTechnologyColumn, kQualityColumn, {"   Memory bits      range     ", 15}, kYearsColumn,
};
constexpr std::int16_t kInputOrder[] = {2, 1, 4, 5, 3};


constexpr auto kFields = Concat(
    std::array<CountField, 2>{{{CountFieldKind::List, IDC_TYPE, kIcmType, true},
                               {CountFieldKind::List, IDC_ICM_TECHNOLOGY, kIcmTechnology, true}}},
    QualityFields(kIcmQuality, kIcmScreens),
    std::array<CountField, 2>{{{CountFieldKind::List, IDC_ICM_RANGE, kIcmRange, false},
                               {CountFieldKind::Years, IDC_YEARS, kIcmYears, true}}});

}  // namespace

constexpr std::array<DialogItem, 34> kIcMemoryControls = Concat(
    std::array<DialogItem, 4>{{DlgText(-1, "Type:"), DlgCombo(IDC_TYPE, kIcMemoryTypeItems), DlgText(-1, "Technology:"),
                               DlgCombo(IDC_ICM_TECHNOLOGY, kTechnologyItems)}},
    kQualityControls,
    std::array<DialogItem, 2>{{DlgText(-1, "Range of Bits:"), DlgCombo(IDC_ICM_RANGE, kRangeItems)}},
    kYearsControls);

CIcMemoryDlg::CIcMemoryDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemIcMemory(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kIcmType, kIcmQuality, kIcmTechnology, kIcmRange});
  zenpr20::DecrementListRange(r, kIcmScreens, kIcmScreens + kScreens - 1);
  ClearFactors(item, kMicrocircuitFactorBytes);

  const Row row = RowOf(r[kIcmType], r[kIcmTechnology] >= kBipolarTechnologies, r[kIcmRange]);
  std::size_t index = row.first;
  if (row.byRange) {
    if (!zenpr20::RequireChoice(r[kIcmRange], kRanges, "Range of Bits", msg)) return RC_MESSAGES;
    index += r[kIcmRange];
  }
  return MicrocircuitRate(item, kLambdaG, index, row.divisor, "Range of Bits", kBlock, msg);
}

std::int16_t CheckItemIcMemory(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t type = r[kIcmType];
  const std::uint8_t technology = r[kIcmTechnology];
  if (type >= kUveprom + 1 && type <= kDram + 1 && technology >= 1 && technology <= kBipolarTechnologies) {
    AppendMessage(msg, " Bipolar technology is not valid for this type\n");
    return RC_MESSAGES;
  }
  return RC_DONE;
}

std::int16_t GetFieldIcMemory(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    MicrocircuitResultCell(column, item, buffer);
    return 0;
  }
  const std::uint8_t* e = item + kItemEntered;
  switch (column) {
    case 1: zenpr20::ListCell(buffer, " %-7.7s ", kIcMemoryTypeTexts, e[kIcmType]); break;
    case 2: TechnologyCell(buffer, e[kIcmTechnology]); break;
    case 3: QualityCell(buffer, e[kIcmQuality]); break;
    case 4: zenpr20::ListCell(buffer, " %-13.13s ", kIcMemorySizeRangeTexts, e[kIcmRange]); break;
    case 5: YearsCell(buffer, bytes::get_f32(e, kIcmYears)); break;
    default: break;
  }
  return 0;
}

constexpr FamilyView kIcMemoryView = {kInputColumns, kMicrocircuitResultColumns, kInputOrder, kMicrocircuitResultOrder};
ZENPR19_WORKERS(IcMemory, kIcMemoryView);

}  // namespace zenpr19
