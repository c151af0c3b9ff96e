// Memory microcircuits, MIL-HDBK-217E Notice 1, and what the memory and analog
// families share.
#include "plugins/mil217e-stress/ic_memory.h"

#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/ic_digital.h"
#include "plugins/mil217e-stress/microcircuit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::get_i32;
using bytes::get_u16;
using bytes::put_f32;

// Holds the calculation, check helpers, cells and dialog base for microcircuits sized by a single
// count, and the memory family built on them. A family passes CalcCountedIc a function that
// returns C1 and K, and gives GetFieldCountedIc its texts; IcInputCell and BindIcTail also serve
// the digital family, through a table of offsets. For memories, FindMemoryRow picks a row by type
// and technology, and the check and the calculation both use it. The check works on 1-based
// choices, and CalcCountedIc decrements them in place before computing.
constexpr JunctionInputs kJunction = {kIcmDeltaTjc, kIcmTheta, kIcmPower};
constexpr MicrocircuitInputs kInputs = {kJunction, kIcmTechnology, kIcmPackage, kIcmQuality, kIcmVccRecommended,
                                        kIcmVccActual, kIcmPins, kIcmLearning};

// Uses the digital family's factor offsets because CalcCountedIc writes that layout. The sequence
// must match kCountedResultColumns, where the same column number selects the title.
constexpr RealColumn kCountedResultCells[] = {
    {kIcePiE, 6, 2, " %-6.6s "}, {kIcePiT, 8, 3, " %-8.8s "}, {kIcePiV, 5, 2, " %-5.5s "}, {kIceC1, 8, 3, " %-8.8s "},
    {kIceC2, 8, 3, " %-8.8s "},  {kIcePiL, 4, 1, " %-4.4s "}, {kIcePiQ, 5, 2, " %-5.5s "},
};

// ---- The memory family ----

enum MemoryType : std::uint8_t { kRom, kRam, kProm, kUveprom, kEprom, kEeprom, kEaprom, kDram, kSram, kMemoryTypes };

constexpr const char* kMemoryTypeItems[kMemoryTypes + 1] = {"---",    "ROM",    "RAM",    "PROM", "UVEPROM",
                                                            "EPROM",  "EEPROM", "EAPROM", "DRAM", "SRAM"};
// The combo's list with the unchosen entry in front. kBitRangeTexts holds the cell versions
// without it, and its size is also the highest range choice that MarkCountByRange accepts.
constexpr const char* kBitRangeItems[] = {"---",           "      up to 4K",  "    >4K to 16K", "  >16K to 64K",
                                          "  >64K to 256K", ">256K to 1M"};
constexpr const char* kBitRangeTexts[] = {"    up to 4K  ", "   >4K to 16K ", "  >16K to 64K ", "  >64K to 256K",
                                          " >256K to 1M  "};

constexpr const char* kBitsLabel = " Number of bits may not exceed ";
// This pointer and the next also serve as marks: FindMemoryRow hands them out and the check
// compares addresses to learn which rule failed. They must remain single shared constants.
constexpr const char* kDramMosOnly = " Only MOS technologies are applicable for Dynamic RAM";
constexpr const char* kPromMosOnly = " Only MOS technologies are applicable for  UVEPROM, EEPROM, EAPROM";

// Upper bounds of the size bands up to 4K, above 4K to 16K, ... above 256K to 1M, in bits;
// every band includes its bound.
constexpr std::array<std::int32_t, 5> kBitBands = {4096, 16384, 65536, 262144, 1048576};

// MIL-HDBK-217E N1: C1 of the memories by type and technology class. The ranges hold
// the value of each size band (scaled); a band past them takes the default. `mostBits` and
// `limit` are the check's bound and its text.
struct MemoryRow {
  std::int16_t defaultValue;
  std::array<std::int16_t, 5> ranges;
  // Entries of ranges past this count are zero from the initialisation and must not be used as a
  // C1.
  std::uint8_t rangeCount;
  float scale;
  // In each row this equals the kBitBands bound of the last covered band, for example 2 bands and
  // 16384. That keeps the refusal by count in step with the refusal by range, so change both
  // together, and the text with them.
  std::int32_t mostBits;
  // A format whose %s takes kBitsLabel, not a finished message.
  const char* limit;
};
// Scaled in thousandths because the smallest value is no whole number of hundredths: 25 x 0.001 =
// 0.025.
constexpr MemoryRow kDramMos = {25, {25, 25, 50, 100, 200}, 5, 0.001f, 1048576, "%s 1M\n"};
constexpr MemoryRow kSramMos = {5, {5, 10, 20, 40}, 4, 0.01f, 262144, "%s 256K\n"};
constexpr MemoryRow kSramBipolar = {5, {5, 10}, 2, 0.01f, 16384, "%s 16K\n"};
constexpr MemoryRow kRomMos = {35, {35, 35, 70, 140, 280}, 5, 0.001f, 1048576, "%s 1M\n"};
constexpr MemoryRow kPromMos = {6, {6, 6, 12, 24, 48}, 5, 0.01f, 1048576, "%s 1M\n"};
constexpr MemoryRow kRomPromBipolar = {6, {6, 6, 12}, 3, 0.01f, 65536, "%s 64K\n"};

// The row of a 0-based type and a technology class; RAM counts as SRAM and EPROM as PROM, as
// the check rewrites them. A type that takes MOS technologies only gives nullptr and its text.
const MemoryRow* FindMemoryRow(std::uint8_t type, int technologyClass, const char** mosOnly) {
  // Class 1 is taken as MOS and every other class as bipolar, so a technology that was not chosen
  // also ends up on the bipolar side unless its class is 1.
  const bool mos = technologyClass == 1;
  *mosOnly = nullptr;
  // A null row has two meanings. With a text set, the type exists but needs MOS; without one, the
  // type is not in the list.
  switch (type) {
    case kDram:
      if (!mos) *mosOnly = kDramMosOnly;
      return mos ? &kDramMos : nullptr;
    case kRam: case kSram: return mos ? &kSramMos : &kSramBipolar;
    case kRom: return mos ? &kRomMos : &kRomPromBipolar;
    case kProm: case kEprom: return mos ? &kPromMos : &kRomPromBipolar;
    case kUveprom: case kEeprom: case kEaprom:
      if (!mos) *mosOnly = kPromMosOnly;
      return mos ? &kPromMos : nullptr;
    default: return nullptr;
  }
}

// The check's bit limit: a count above the row's bound, or no count and a range past the
// row's values (none chosen included) where the row does not cover every range.
bool BeyondRow(const MemoryRow& row, std::int32_t bits, std::uint8_t range) {
  // The not-given mark is larger than any bound and has to be told apart first.
  if (bits != kLongNotApplicable) return bits > row.mostBits;
  // For bipolar SRAM, with 2 values, 0-based range 1 (above 4K to 16K) fits and range 2 is
  // refused. Rows covering all five bands never refuse here, so a missing range passes the check
  // and is refused by MemoryComplexity.
  return row.rangeCount < kBitBands.size() && range >= row.rangeCount;
}

bool MemoryComplexity(const std::uint8_t* b, float* c1, float* k, char** msg) {
  const std::uint8_t type = b[kIcmType];
  if (type >= kMemoryTypes) return RefuseNotDefined(msg, "Type"), false;
  const char* mosOnly = nullptr;
  const MemoryRow* row = FindMemoryRow(type, TechnologyClass(b[kIcmTechnology]), &mosOnly);
  // The text cannot be null at this point: the type was bounded above, and the only listed types
  // that give no row also set their text.
  if (row == nullptr) return AppendMessage(msg, "%s\n", mosOnly), false;
  const std::int32_t bits = get_i32(b, kIcmCount);
  const std::uint8_t range = b[kIcmCountRange];
  *k = 1.0f;
  if (bits == kLongNotApplicable) {
    // For a MOS ROM, stored range 3 arrives as 2 and gives 70 x 0.001 = 0.07. An unchosen range
    // has wrapped to 255 and falls through to the refusals.
    if (range < row->rangeCount) {
      *c1 = static_cast<float>(row->ranges[range]) * row->scale;
      return true;
    }
    // No C1 for it: the check's limit where the row has one, else no range was chosen.
    if (BeyondRow(*row, bits, range)) return AppendMessage(msg, row->limit, kBitsLabel), false;
    return RefuseNotDefined(msg, "Range"), false;
  }
  *c1 = static_cast<float>(row->defaultValue) * row->scale;
  // Finds the first band whose bound is not below the count, which relies on kBitBands ascending.
  // 16384 bits stop at band 1 and 16385 at band 2; for a MOS PROM, 100000 bits reach band 3 and
  // give 24 x 0.01 = 0.24.
  for (std::size_t band = 0; band < kBitBands.size(); ++band) {
    if (bits > kBitBands[band]) continue;
    if (band < row->rangeCount) *c1 = static_cast<float>(row->ranges[band]) * row->scale;
    // The search ends at the first matching band even when the row has no value for it, which
    // leaves the default in place.
    break;
  }
  return true;
}

constexpr auto kMemoryInputColumns = CountedInputColumns("   # of bits   ");
// A range's text keeps its last letter: " %-13.13s " would cut "  >64K to 256K".
constexpr CountCell kMemoryCount = {{kMemoryTypeItems + 1, kMemoryTypes}, kBitRangeTexts, " %-14.14s"};

}  // namespace

// ---- What the memory and analog families share ----

const std::array<zenpr20::ColumnDesc, 7> kCountedResultColumns = {{
    {" PI  e  ", 8}, {"  PI  t   ", 10}, {" PI  v ", 7}, {"    c1    ", 10},
    {"    c2    ", 10}, {" PI l ", 6}, {" PI  q ", 7},
}};
// A permutation of the column numbers; the cell code goes by the numbers themselves, with 1 for
// the type and 7 for the count.
const std::array<std::int16_t, 13> kCountedInputOrder = {2, 1, 7, 8, 9, 6, 3, 5, 4, 10, 11, 12, 13};
const std::array<std::int16_t, 7> kCountedResultOrder = {7, 4, 2, 3, 5, 1, 6};

// Carries the ids that BindIcTail binds, so a control added or renumbered here needs the same
// change there.
const DialogItem kCountedIcTailControls[20] = {
    DlgText(-1, "Package:"),         DlgCombo(IDC_ICM_PACKAGE, kPackageItems),
    DlgText(-1, "# of Pins:"),       DlgEdit(IDC_ICM_PINS),
    DlgText(-1, "T junction"),
    DlgText(-1, "Delta Tjc:"),       DlgEdit(IDC_ICM_DELTA_TJC),
    DlgText(-1, "or"),
    DlgIcon(-1, "#106"),             DlgEdit(IDC_ICM_THETA),
    DlgIcon(-1, "#105"),             DlgEdit(IDC_ICM_POWER),
    DlgText(-1, "Vdd:"),             DlgEdit(IDC_ICM_VCC_RECOMMENDED),
    DlgText(-1, "Vcc:"),             DlgEdit(IDC_ICM_VCC_ACTUAL),
    DlgText(-1, "Learning factor:"), DlgEdit(IDC_ICM_LEARNING),
    DlgText(-1, "Quality:"),         DlgCombo(IDC_ICM_QUALITY, kQualityItems),
};

// The shared model behind both families. The callback supplies C1 and K, everything else comes
// from the offsets in kInputs, and a false from any step means its message is already appended.
std::int16_t CalcCountedIc(std::uint8_t* item, char** msg, CountedC1 complexity) {
  std::uint8_t* b = item + kItemResolved;
  // The factors go over the entered block, so inputs are read from b only.
  std::uint8_t* f = item + kItemEntered;
  constexpr std::size_t kLists[] = {kIcmType, kIcmTechnology, kIcmPackage, kIcmQuality, kIcmCountRange};
  // The callback depends on this step: it compares bare enumerators and indexes tables with
  // 0-based choices. The change is made in place, so a block must not pass through twice.
  zenpr20::DecrementListBytes(b, kLists);
  // A refusal must not leave bytes of the entered block where the result view looks.
  std::memset(f + kIcePiE, 0, kIcePiQ + sizeof(float) - kIcePiE);

  MicrocircuitFactorsE k{};
  if (!MicrocircuitTemperatureFactors(item, b, f, kInputs, &k, msg)) return RC_MESSAGES;

  float c1 = 0.0f, unity = 1.0f;
  if (!complexity(b, &c1, &unity, msg)) return RC_MESSAGES;
  put_f32(f, kIceC1, c1);
  // K goes into the slot that the digital family holds at 1, after the temperature step and before
  // the package step.
  put_f32(f, kIceUnity, unity);

  if (!MicrocircuitPackageFactors(b, f, kInputs, &k, msg)) return RC_MESSAGES;

  // K scales both terms. For an analog microprocessor with C1 0.06 and K 1.24, if piT, piV, piL
  // and piQ are 1 and piE x C2 is 0.02, the rate is 0.08 x 1.24 = 0.0992.
  const float lambdaP = (k.piT * k.piV * c1 + k.piE * k.c2) * k.piL * unity * k.piQ;
  // Only a piV near the float's end takes the product past it.
  if (!std::isfinite(lambdaP)) return RefuseOutOfRange(msg, "Vcc");
  put_f32(f, kIceLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Lets a range the user chose win over a count filled in from defaults. With no entered count,
// range 2 and a default of 4096 bits, the resolved count becomes not given and the range decides
// C1. An entered count, or a range outside 1 to `ranges`, leaves the block alone.
void MarkCountByRange(std::uint8_t* item, std::size_t ranges) {
  const std::uint8_t* e = item + kItemEntered;
  const std::uint8_t range = e[kIcmCountRange];
  if (get_i32(e, kIcmCount) == kLongNotApplicable && range >= 1 && range <= ranges)
    bytes::put_i32(item + kItemResolved, kIcmCount, kLongNotApplicable);
}

// The common end of a check that passed; callers return their refusals earlier, so a refused item
// does not get this far.
std::int16_t FinishCountedCheck(std::uint8_t* item) {
  CheckMicrocircuitJunction(item, kJunction);
  item[kItemResolved + kIcmDeclared] = 0;
  return RC_DONE;
}

void IcInputCell(char* buffer, std::int16_t column, const std::uint8_t* item, std::uint8_t mode,
                 const MicrocircuitInputs& in) {
  // Lists are shown from the entered block, with their choices still 1-based.
  const std::uint8_t* d = item + kItemEntered;
  switch (column) {
    case 2: zenpr20::ListCell(buffer, " %-6.6s ", kTechnologyTexts, d[in.technology]); break;
    case 3: zenpr20::ListCell(buffer, " %-7.7s ", kPackageTexts, d[in.package]); break;
    case 4: zenpr20::ListCell(buffer, " %-6.6s ", kQualityTexts, d[in.quality]); break;
    case 5: zenpr20::LongCell(buffer, " %-5.5s ", FT_WORD, 5, get_u16(d, in.learning)); break;
    case 6: zenpr20::LongCell(buffer, " %-4.4s ", FT_WORD, 4, get_u16(d, in.pins)); break;
    case 8: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(d, in.vccRecommended)); break;
    case 9: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(d, in.vccActual)); break;
    // Theta, power and Tj come from one shared routine that is given the mode, not straight from
    // the block, so the three cells are drawn from the same evaluation of the junction inputs.
    case 10: RealCell(buffer, " %-5.5s ", 5, 1, ShowMicrocircuitJunction(item, mode, in.junction).theta); break;
    case 11: RealCell(buffer, " %-8.8s ", 8, 5, ShowMicrocircuitJunction(item, mode, in.junction).power); break;
    // The temperature is a field of the item record, not of the parameter block, and so has no
    // offset in `in`.
    case 12: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(item, kItemTemperature)); break;
    case 13: RealCell(buffer, " %-5.5s ", 5, 1, ShowMicrocircuitJunction(item, mode, in.junction).tj); break;
    // Columns 1 and 7 end here with the buffer untouched; the callers draw them because their
    // texts differ by family.
    default: break;
  }
}

std::int16_t GetFieldCountedIc(const CountCell& cell, std::uint8_t mode, std::int16_t column, char* buffer,
                               std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    zenpr20::RealColumnCell(kCountedResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* d = item + kItemEntered;
  if (column == 1) {
    zenpr20::ListCell(buffer, " %-7.7s ", cell.typeTexts, d[kIcmType]);
  } else if (column != 7) {
    // Takes every column except the type and the count, which need the family's own texts from
    // `cell`.
    IcInputCell(buffer, column, item, mode, kInputs);
  } else if (get_i32(d, kIcmCount) == kLongNotApplicable) {
    // Without a count the cell shows the chosen range, in the family's own format because the
    // range texts differ in length.
    zenpr20::ListCell(buffer, cell.rangeFormat, cell.rangeTexts, d[kIcmCountRange]);
  } else {
    zenpr20::LongCell(buffer, " %-13.13s ", FT_LONG, 13, get_i32(d, kIcmCount));
  }
  return 0;
}

// Connects the controls shared by the memory, analog and digital dialogs. Ids and members are
// fixed while the offsets come from `in`, so each family keeps its own block layout. Derived
// constructors call it after binding their own fields.
void CIcTailDlg::BindIcTail(const MicrocircuitInputs& in) {
  Bind({
      ListField(IDC_ICM_PACKAGE, in.package, m_nPackage, kLibrary),
      UIntField(IDC_ICM_PINS, in.pins, m_nPins, kLibrary),
      FloatField(IDC_ICM_DELTA_TJC, in.junction.deltaTjc, m_fDeltaTjc, kOperating),
      FloatField(IDC_ICM_THETA, in.junction.theta, m_fTheta, kLibrary),
      FloatField(IDC_ICM_POWER, in.junction.power, m_fPower, kLibrary),
      FloatField(IDC_ICM_VCC_RECOMMENDED, in.vccRecommended, m_fVccRecommended, kLibrary),
      FloatField(IDC_ICM_VCC_ACTUAL, in.vccActual, m_fVccActual, kOperating),
      UIntField(IDC_ICM_LEARNING, in.learning, m_nLearning, kOperating),
      ListField(IDC_ICM_QUALITY, in.quality, m_nQuality, kLibrary),
  });
}

// The block offsets are the same for every counted family and only the control ids of the count
// and the range differ, so those are passed in.
CCountedIcDlg::CCountedIcDlg(UINT templateId, CWnd* parentWindow, int countId, int rangeId)
    : CIcTailDlg(templateId, parentWindow) {
  Bind({
      TypeField(kIcmType, m_nType, kLibrary),
      ListField(IDC_ICM_TECHNOLOGY, kIcmTechnology, m_nTechnology, kLibrary),
      LongField(countId, kIcmCount, m_nCount, kLibrary),
      ListField(rangeId, kIcmCountRange, m_nCountRange, kOperating),
  });
  BindIcTail(kInputs);
}

// ---- The memory family ----

const DialogItem kIcMemoryControls[9] = {
    DlgText(-1, "Type:"),      DlgCombo(IDC_TYPE, kMemoryTypeItems),
    DlgText(-1, "Tech:"),      DlgCombo(IDC_ICM_TECHNOLOGY, kTechnologyItems),
    DlgText(-1, "No. bits"),
    DlgText(-1, "# of bits:"), DlgEdit(IDC_ICM_BITS),
    DlgText(-1, "Range:"),     DlgCombo(IDC_ICM_BIT_RANGE, kBitRangeItems),
};

std::int16_t CalcItemIcMemory(std::uint8_t* item, char** msg) { return CalcCountedIc(item, msg, MemoryComplexity); }

std::int16_t CheckItemIcMemory(char** msg, std::uint8_t* item) {
  std::uint8_t* b = item + kItemResolved;
  // 1-based choices here, as stored.
  if (b[kIcmType] == kEprom + 1) b[kIcmType] = kProm + 1;
  // Only the resolved block is rewritten; the entered block keeps the user's EPROM or RAM, which
  // the input view goes on showing.
  if (b[kIcmType] == kRam + 1) b[kIcmType] = kSram + 1;
  // Has to precede the bit limit below, which would otherwise judge a default count the user
  // replaced by a range.
  MarkCountByRange(item, std::size(kBitRangeTexts));

  const char* mosOnly = nullptr;
  const std::uint8_t type = static_cast<std::uint8_t>(b[kIcmType] - 1u);
  // An unchosen type wraps to 255 and yields neither row nor text, so the tests below let it pass;
  // MemoryComplexity then refuses it by name.
  const MemoryRow* row = FindMemoryRow(type, TechnologyClass(static_cast<std::uint8_t>(b[kIcmTechnology] - 1u)), &mosOnly);
  const std::uint8_t range = static_cast<std::uint8_t>(b[kIcmCountRange] - 1u);
  if (row != nullptr && BeyondRow(*row, get_i32(b, kIcmCount), range)) {
    AppendMessage(msg, row->limit, kBitsLabel);
    return RC_MESSAGES;
  }
  // Compares the pointer, not the text. A type refused for its technology has no row, so the bit
  // limit above did not apply to it.
  if (mosOnly == kPromMosOnly) {
    AppendMessage(msg, "%s\n", kPromMosOnly);
    return RC_MESSAGES;
  }
  if (!MicrocircuitPinsFit(static_cast<std::uint8_t>(b[kIcmPackage] - 1u), get_u16(b, kIcmPins),
                           " Number of pins for this package must greater than ", msg))
    return RC_MESSAGES;
  // Comes after the pin test, unlike the PROM rule, so a bipolar DRAM with too many or too few
  // pins for its package reports the pins first.
  if (mosOnly == kDramMosOnly) {
    AppendMessage(msg, "%s\n", kDramMosOnly);
    return RC_MESSAGES;
  }
  return FinishCountedCheck(item);
}

std::int16_t GetFieldIcMemory(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return GetFieldCountedIc(kMemoryCount, mode, column, buffer, item);
}

constexpr FamilyView kIcMemoryView = {kMemoryInputColumns, kCountedResultColumns, kCountedInputOrder,
                                      kCountedResultOrder, kCountedGlobalColumns};
const FamilyWorkers kIcMemoryWorkers = zenpr20::WorkersWithView<kIcMemoryView>(
    CalcItemIcMemory, CheckItemIcMemory, GetFieldIcMemory, FieldTableOf(kFamilyIcMemory));

}  // namespace zenpr06
