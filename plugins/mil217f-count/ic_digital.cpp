// Digital microcircuits, MIL-HDBK-217F N2 Appendix A, Table A-1.
#include "plugins/mil217f-count/ic_digital.h"

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-count/microcircuit.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/ic_memory.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::ColumnDesc;
using zenpr20::FamilyView;
using zenpr20::kIcMemorySizeRangeTexts;
using zenpr20::kIcDigitalTypeItems;
using zenpr20::kIcDigitalBitRangeTexts;

// The position in this list is the stored technology byte, with 0 for no choice. Entries 1 to 16
// are bipolar and 17 to 20 (NMOS to MNOS) are MOS; RowOf, ElementsCell and the check split the
// list by comparing with kBipolarTechnologies, so a new entry has to join its own group and that
// constant has to move with it.
constexpr const char* kTechnologyItems[] = {"---",  "TTL",  "ASTTL", "DTL",  "ECL",    "CML",   "ALSTTL",
                                            "HTTL", "FTTL", "F",     "LTTL", "STTL",   "BiCMOS", "LSTTL",
                                            "IIL",  "IIIL", "ISL",   "NMOS", "PMOS",   "CMOS",  "MNOS"};
static_assert(std::size(kTechnologyItems) == kTechnologies + 1);
// Entries 1 to 8 select, once decremented, elements 0 to 7 of kBipolar and kMos in RowOf, so the
// order here and there must agree.
constexpr const char* kGateRangeItems[] = {"---",           "        1 to  100", "    101 to  200",
                                           "    201 to 1000", "  1001 to 3000",   "  3001 to 5000",
                                           "  5001 to 10000", "10001 to 30000",   "30001 to 60000"};
constexpr const char* kCellRangeItems[] = {"---", "      up to 16K", "  >16K to 64K", "  >64K to 256K", ">256K to 1M"};
constexpr const char* kBitRangeItems[] = {"---", "up to 8", "up to 16", "up to 32"};
// One less than the list size because "---" is no choice: 4 cell ranges and 3 bit ranges, the
// limits RowOf passes to RequireChoice.
constexpr std::size_t kCellRanges = std::size(kCellRangeItems) - 1;
constexpr std::size_t kBitRanges = std::size(kBitRangeItems) - 1;

// Values are 0-based, as RowOf sees them after the decrement. Code that reads the byte as entered
// compares with the enumerator + 1, since 0 there means nothing chosen.
enum Type : std::uint8_t { kGateArray, kPla, kMicroprocessor, kVhsicLogic, kVhsicGateArray, kGaAs };

// MIL-HDBK-217F N2, Table A-1: lambda_g of digital devices, failures per 10^6 hours x the row's
// divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB   GF   GM   NS   NU  AIC  AIF  AUC   AUF   ARW  SF   MF    ML     CL
    {{36, 120, 240, 240, 350, 250, 300, 320,  490,  470, 36, 300,  690, 12000}},  //  0 bipolar arrays, 1 to 100 gates   10^4
    {{60, 200, 380, 370, 550, 390, 480, 510,  770,  740, 60, 460, 1100, 19000}},  //  1 bipolar arrays, 101 to 1000      10^4
    {{11,  35,  66,  65,  97,  70,  85,  91,  140,  130, 11,  82,  190,  3300}},  //  2 bipolar arrays, 1001 to 3000     10^3
    {{33, 120, 220, 220, 330, 230, 280, 300,  460,  440, 33, 280,  650, 12000}},  //  3 bipolar arrays, 3001 to 10000    10^3
    {{52, 170, 330, 330, 480, 340, 420, 450,  680,  650, 52, 410,  950, 17000}},  //  4 bipolar arrays, 10001 to 30000   10^3
    {{75, 230, 440, 430, 630, 460, 560, 610,  900,  850, 75, 530, 1200, 21000}},  //  5 bipolar arrays, 30001 to 60000   10^3
    {{61, 160, 290, 270, 400, 320, 370, 440,  610,  540, 61, 340,  760, 12000}},  //  6 bipolar PLA/PAL, 1 to 200 gates  10^4
    {{11,  28,  48,  45,  65,  54,  63,  77,  100,   89, 11,  57,  120,  1900}},  //  7 bipolar PLA/PAL, 201 to 1000     10^3
    {{22,  52,  87,  82, 120,  99, 110, 140,  190,  160, 22, 100,  220,  3300}},  //  8 bipolar PLA/PAL, 1001 to 5000    10^3
    {{57, 150, 270, 270, 390, 290, 350, 390,  560,  520, 57, 330,  740, 12000}},  //  9 MOS arrays, 1 to 100 gates       10^4
    {{10,  26,  45,  43,  62,  49,  57,  66,   92,   83, 10,  53,  120,  1900}},  // 10 MOS arrays, 101 to 1000          10^3
    {{19,  47,  80,  77, 110,  88, 100, 120,  170,  150, 19,  95,  210,  3300}},  // 11 MOS arrays, 1001 to 3000         10^3
    {{49, 140, 250, 240, 360, 270, 320, 360,  510,  480, 49, 300,  690, 12000}},  // 12 MOS arrays, 3001 to 10000        10^3
    {{84, 220, 390, 370, 540, 420, 490, 560,  790,  720, 84, 460, 1000, 17000}},  // 13 MOS arrays, 10001 to 30000       10^3
    {{13,  31,  53,  51,  73,  59,  69,  82,  110,   98, 13,  63,  140,  2100}},  // 14 MOS arrays, 30001 to 60000       10^2
    {{46, 180, 350, 350, 520, 350, 440, 440,  700,  700, 46, 440, 1000, 19000}},  // 15 MOS PLA/PAL, up to 16K           10^4
    {{56, 210, 420, 420, 620, 420, 520, 530,  840,  830, 56, 520, 1200, 23000}},  // 16 MOS PLA/PAL, >16K to 64K         10^4
    {{61, 220, 430, 420, 630, 430, 540, 550,  860,  840, 61, 530, 1300, 23000}},  // 17 MOS PLA/PAL, >64K to 256K        10^4
    {{95, 330, 640, 630, 940, 650, 800, 830, 1300, 1300, 95, 790, 1900, 33000}},  // 18 MOS PLA/PAL, >256K to 1M         10^4
    {{28,  61,  98,  91, 130, 120, 130, 170,  220,  180, 28, 110,  240,  3300}},  // 19 bipolar microprocessor, to 8 bits 10^3
    {{52, 110, 180, 160, 230, 210, 240, 320,  390,  310, 52, 200,  410,  5600}},  // 20 bipolar microprocessor, to 16    10^3
    {{11,  23,  36,  33,  47,  44,  49,  65,   81,   65, 11,  42,   86,  1200}},  // 21 bipolar microprocessor, to 32    10^2
    {{48,  89, 130, 120, 160, 160, 170, 240,  280,  220, 48, 150,  280,  3400}},  // 22 MOS microprocessor, to 8 bits    10^3
    {{93, 170, 240, 220, 290, 300, 320, 450,  520,  400, 93, 270,  500,  5600}},  // 23 MOS microprocessor, to 16        10^3
    {{19,  34,  49,  45,  60,  61,  66,  90,  110,   82, 19,  54,  100,  1200}},  // 24 MOS microprocessor, to 32        10^2
    {{66, 280, 520, 520, 780, 540, 670, 780, 1200, 1100, 66, 650, 1600, 29000}},  // 25 GaAs, 1 to 1000 elements        10^4
    {{13,  50, 100, 100, 150, 100, 130, 150,  230,  200, 13, 130,  300,  5500}},  // 26 GaAs, 1001 to 10000             10^3
};
// RowOf uses fixed row numbers up to 26 (GaAs, 1001 to 10000), so a row added or dropped in the
// middle would shift the ones after it.
static_assert(std::size(kLambdaG) == 27);

// Tells the shared MicrocircuitRate at which offsets of this family's block quality, the screens
// and the years lie.
constexpr MicrocircuitBlock kBlock = {kIcdQuality, kIcdScreens, kIcdYears};

// A row and its divisor. The rules below keep every row in the table; the label would name
// the list that chose one past it.
struct Row {
  // Index into kLambdaG.
  std::size_t row;
  // Power of ten by which the table entry was scaled up; it belongs to the row, so both are chosen
  // together.
  float divisor;
  const char* label = "Range of Gates";
};
// Stays in force when no rule below matches, for example a bipolar PLA with g above 4; RowOf still
// returns true then, and it is the check that refuses such a choice.
constexpr Row kDefault = {0, PowerOfTen(3)};

// The row by the 0-based Type, technology and ranges; false when the range is not in its list.
bool RowOf(const std::uint8_t* r, Row* out, char** msg) {
  // The technology is 0-based here: NMOS, entry 17 of the list, arrives as 16 and is the first to
  // count as MOS.
  const bool mos = r[kIcdTechnology] >= kBipolarTechnologies;
  const std::uint8_t g = r[kIcdGateRange];
  *out = kDefault;
  switch (r[kIcdType]) {
    case kGateArray: {
      // Gate ranges 0..7 to the rows of arrays, bipolar then MOS.
      constexpr std::array<Row, 8> kBipolar = {{{0, PowerOfTen(4)}, {1, PowerOfTen(4)}, {1, PowerOfTen(4)},
                                                {2, PowerOfTen(3)}, {3, PowerOfTen(3)}, {3, PowerOfTen(3)},
                                                {4, PowerOfTen(3)}, {5, PowerOfTen(3)}}};
      constexpr std::array<Row, 8> kMos = {{{9, PowerOfTen(4)}, {10, PowerOfTen(3)}, {10, PowerOfTen(3)},
                                            {11, PowerOfTen(3)}, {12, PowerOfTen(3)}, {12, PowerOfTen(3)},
                                            {13, PowerOfTen(3)}, {14, PowerOfTen(2)}}};
      // Entry "201 to 1000" is stored as 3 and arrives as g = 2: row 1 with 10^4 for bipolar, row
      // 10 with 10^3 for MOS. When there is no entry for g, the null result leaves kDefault in
      // place.
      if (const Row* row = zenpr20::TableEntry(mos ? kMos : kBipolar, g)) *out = *row;
      return true;
    }
    case kPla:
      // MOS PLAs are sized by cells, bipolar ones by gates, so each branch reads its own range
      // byte.
      if (mos) {
        const std::uint8_t s = r[kIcdCellRange];
        // s is added to row 15 below, so it must stay within 0 to 3; a 4 would already land on row
        // 19, a bipolar microprocessor. The message says "Range of Gates" because the dialog
        // labels the cell list that way.
        if (!zenpr20::RequireChoice(s, kCellRanges, "Range of Gates", msg)) return false;
        *out = {15u + s, PowerOfTen(4)};
      } else if (g <= 1) {
        *out = {6, PowerOfTen(4)};
      } else if (g == 2) {
        *out = {7, PowerOfTen(3)};
      } else if (g <= 4) {
        *out = {8, PowerOfTen(3)};
      }
      return true;
    case kMicroprocessor: {
      const std::uint8_t b = r[kIcdBitRange];
      // Keeps b within 0 to 2, so that a bipolar choice cannot run on into the MOS rows. MOS with
      // "up to 32" gives b = 2, hence row 24 with divisor 10^2, while the two smaller sizes use
      // 10^3.
      if (!zenpr20::RequireChoice(b, kBitRanges, "Range of Bits", msg)) return false;
      *out = {(mos ? 22u : 19u) + b, b == 2 ? PowerOfTen(2) : PowerOfTen(3)};
      return true;
    }
    case kGaAs:
      // The gate ranges double as element ranges: g 0 to 2 covers 1 to 1000 elements, g 3 to 5
      // covers 1001 to 10000. The technology plays no part.
      if (g <= 2) *out = {25, PowerOfTen(4)};
      else if (g <= 5) *out = {26, PowerOfTen(3)};
      return true;
    default:  // VHSIC & VLSI (the check refuses them) and anything else
      return true;
  }
}

// The number is the column width. The range heading is 34 characters long, two lines of 17, and
// the formats in ElementsCell and GetFieldIcDigital pad their cells to these same widths.
constexpr ColumnDesc kInputColumns[] = {
    {"          Type          ", 24}, kTechnologyColumn, kQualityColumn, {"     elements          range      ", 17},
    kYearsColumn,
};
constexpr std::int16_t kInputOrder[] = {2, 1, 4, 5, 3};

// Starts at the first real choice, without the "---" of the combo lists, although ListCell is
// given the 1-based entered byte.
constexpr const char* kTypeTexts[] = {"GATE/LOGIC ARRAYS",     "PLA/PAL",
                                      "MicroProcessor",        "VHSIC&VLSI Logic&Cust",
                                      "VHSIC&VLSI Gate Array", "GaAs"};
constexpr const char* kGateRangeTexts[] = {"    1 to  100 ", "  101 to  200 ", "  201 to 1000 ", " 1001 to 3000 ",
                                           " 3001 to 5000 ", " 5001 to 10000", "10001 to 30000", "30001 to 60000"};

// The range the Type of the entered block uses.
void ElementsCell(char* buffer, const std::uint8_t* e) {
  // Padded and cut to 15 characters plus a space on each side, which fills the column's 17.
  constexpr const char* kFormat = " %-15.15s ";
  if (e[kIcdType] == kMicroprocessor + 1)
    return zenpr20::ListCell(buffer, kFormat, kIcDigitalBitRangeTexts, e[kIcdBitRange]);
  // The entered technology is 1-based, so ">" here draws the same line as ">=" in RowOf.
  if (e[kIcdType] == kPla + 1 && e[kIcdTechnology] > kBipolarTechnologies)
    return zenpr20::ListCell(buffer, kFormat, kIcMemorySizeRangeTexts, e[kIcdCellRange]);
  // Arrays, bipolar PLAs and GaAs all keep their size in the gate range byte.
  zenpr20::ListCell(buffer, kFormat, kGateRangeTexts, e[kIcdGateRange]);
}

// Ties each dialog control to its byte in the block. The three ranges have separate bytes; the
// Type, and for a PLA the technology, decides which one counts.
constexpr auto kFields = Concat(
    std::array<CountField, 2>{{{CountFieldKind::List, IDC_TYPE, kIcdType, true},
                               {CountFieldKind::List, IDC_ICD_TECHNOLOGY, kIcdTechnology, true}}},
    QualityFields(kIcdQuality, kIcdScreens),
    std::array<CountField, 4>{{{CountFieldKind::List, IDC_ICD_GATE_RANGE, kIcdGateRange, false},
                               {CountFieldKind::List, IDC_ICD_CELL_RANGE, kIcdCellRange, false},
                               {CountFieldKind::List, IDC_ICD_BIT_RANGE, kIcdBitRange, false},
                               {CountFieldKind::Years, IDC_YEARS, kIcdYears, true}}});

// Lets a check add its message and leave in one statement. The text goes through "%s", so a
// percent sign in it would be printed as it is.
std::int16_t Refuse(char** msg, const char* text) {
  AppendMessage(msg, "%s", text);
  return RC_MESSAGES;
}

}  // namespace

// The size must equal the sum of the parts: 11 controls of this family plus the shared quality and
// years controls make 39. The second "Range of Gates:" is the cell list, marked by the text before
// it.
constexpr std::array<DialogItem, 39> kIcDigitalControls = Concat(
    std::array<DialogItem, 4>{{DlgText(-1, "Type:"), DlgCombo(IDC_TYPE, kIcDigitalTypeItems),
                               DlgText(-1, "Technology:"), DlgCombo(IDC_ICD_TECHNOLOGY, kTechnologyItems)}},
    kQualityControls,
    std::array<DialogItem, 7>{{DlgText(-1, "Range of Gates:"), DlgCombo(IDC_ICD_GATE_RANGE, kGateRangeItems),
                               DlgText(-1, " (PLA & PAL,MOS)"), DlgText(-1, "Range of Gates:"),
                               DlgCombo(IDC_ICD_CELL_RANGE, kCellRangeItems), DlgText(-1, "Range of Bits:"),
                               DlgCombo(IDC_ICD_BIT_RANGE, kBitRangeItems)}},
    kYearsControls);

CIcDigitalDlg::CIcDigitalDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemIcDigital(std::uint8_t* item, char** msg) {
  // Turns the 1-based choices into the 0-based values of Type and RowOf. The check expects them
  // still 1-based, so it has to see the block before this step.
  std::uint8_t* r =
      DecrementedLists(item, {kIcdType, kIcdQuality, kIcdTechnology, kIcdGateRange, kIcdCellRange, kIcdBitRange});
  // The last offset is inclusive: the screens occupy bytes 4 to 15, and one more would decrement
  // the gate range at 16 a second time.
  zenpr20::DecrementListRange(r, kIcdScreens, kIcdScreens + kScreens - 1);
  // Done before the first possible return, so that a refused range does not leave the factors of
  // an earlier calculation behind.
  ClearFactors(item, kMicrocircuitFactorBytes);

  Row row;
  if (!RowOf(r, &row, msg)) return RC_MESSAGES;
  // Example: a MOS gate array of 1001 to 3000 gates gives row 11 and divisor 10^3; its GB entry of
  // 19 stands for a lambda_g of 0.019 failures per 10^6 hours.
  return MicrocircuitRate(item, kLambdaG, row.row, row.divisor, row.label, kBlock, msg);
}

std::int16_t CheckItemIcDigital(char** msg, std::uint8_t* item) {
  const std::uint8_t* e = item + kItemEntered;
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t technology = r[kIcdTechnology];
  const std::uint8_t gates = r[kIcdGateRange];
  switch (r[kIcdType]) {
    // No upper limit is needed, as all eight gate ranges have a row for arrays.
    case kGateArray + 1:
      if (gates == 0) return Refuse(msg, " Must select range of gates\n");
      break;
    case kPla + 1:
      // A technology of 0, nothing chosen, is treated like MOS here and asks for the range of
      // cells.
      if (technology == 0 || technology > kBipolarTechnologies) {
        if (e[kIcdCellRange] == 0) return Refuse(msg, " Must select range of cells\n");
      } else if (e[kIcdGateRange] == 0) {
        return Refuse(msg, " Must select range of gates\n");
      } else if (gates > 5) {
        // Entry 5 is "3001 to 5000", the last one that row 8 of the table covers.
        return Refuse(msg, " Number of gates may not exceed 5000\n");
      }
      break;
    case kMicroprocessor + 1:
      if (r[kIcdBitRange] == 0) return Refuse(msg, " Must select range of bits\n");
      break;
    case kVhsicLogic + 1:
    // kLambdaG has no rows for the VHSIC types, and RowOf would let them through with kDefault, so
    // they have to be stopped here.
    case kVhsicGateArray + 1:
      return Refuse(msg, " This type is not valid for this method. See 217F Notice2 Part Stress\n");
    case kGaAs + 1:
      if (gates == 0) return Refuse(msg, " Must select range of elements\n");
      // Entry 6 is "5001 to 10000", the end of the last GaAs row.
      if (gates > 6) return Refuse(msg, " Number of elements may not exceed 10000\n");
      break;
    default: break;
  }
  return RC_DONE;
}

std::int16_t GetFieldIcDigital(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    MicrocircuitResultCell(column, item, buffer);
    return 0;
  }
  // Input cells come from the entered block, which keeps the user's 1-based choices, and not from
  // the one the calculation decrements.
  const std::uint8_t* e = item + kItemEntered;
  switch (column) {
    case 1: zenpr20::ListCell(buffer, " %-22.22s ", kTypeTexts, e[kIcdType]); break;
    case 2: TechnologyCell(buffer, e[kIcdTechnology]); break;
    case 3: QualityCell(buffer, e[kIcdQuality]); break;
    case 4: ElementsCell(buffer, e); break;
    case 5: YearsCell(buffer, bytes::get_f32(e, kIcdYears)); break;
    // An unknown column leaves the buffer untouched and still returns 0.
    default: break;
  }
  return 0;
}

// The result columns and their order are shared with the analog and memory families, so a change
// to them shows in those views too.
constexpr FamilyView kIcDigitalView = {kInputColumns, kMicrocircuitResultColumns, kInputOrder, kMicrocircuitResultOrder};
ZENPR19_WORKERS(IcDigital, kIcDigitalView);

}  // namespace zenpr19
