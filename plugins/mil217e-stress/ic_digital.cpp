// Digital microcircuits by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/ic_digital.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/microcircuit.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/ic_digital.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::get_u16;
using bytes::get_u32;
using bytes::put_f32;
using zenpr20::kIcDigitalBitRangeTexts;

// Computes, checks and displays digital microcircuits whose complexity is counted in gates or, for
// microprocessors, in bits. The check corrects the resolved block while its lists are still
// 1-based; the calculation then makes them 0-based in place, derives C1 here and takes the other
// factors from the shared microcircuit routines. BeyondGateTable serves both paths, so a size
// refused by one is refused by the other. The factors are written over the entered block of the
// working copy, and the result view reads them back from the results area.
enum Type : std::uint8_t { kLogic, kCga, kShiftRegister, kPla, kPal, kMicroprocessor, kTypes };

// These texts have no "---" entry, so stored choice 1 belongs to the first of them.
constexpr const char* kTypeTexts[kTypes] = {"Logic", "CGA", "SH.R", "PLA", "PAL", "mPROC"};
constexpr const char* kGateRangeTexts[] = {"    1 to 100  ", "  101 to 1000 ", " 1001 to 3000 ",
                                           " 3001 to 5000 ", " 5001 to 10000", "10001 to 30000"};

constexpr JunctionInputs kJunction = {kIceDeltaTjc, kIceTheta, kIcePower};
// Tells the shared microcircuit routines where this family's block keeps each input. The
// calculation, the input cells and the dialog's tail all go through it, so a moved field is
// changed in one place.
constexpr MicrocircuitInputs kInputs = {kJunction, kIceTechnology, kIcePackage, kIceQuality, kIceVccRecommended,
                                        kIceVccActual, kIcePins, kIceLearning};

// C1 in hundredths by gates range (Logic, CGA, SH.R; PLA, PAL) and by bits range (mPROC).
constexpr std::array<std::int16_t, 6> kGateRangeC1 = {1, 2, 4, 8, 8, 16};
// Four entries only: for PLA and PAL the ranges stop at 3001 to 5000, which is 0-based range 3.
// BeyondGateTable uses this size as its bound.
constexpr std::array<std::int16_t, 4> kArrayGateRangeC1 = {6, 12, 24, 24};
constexpr std::array<std::int16_t, 3> kBitRangeC1 = {3, 6, 12};

bool IsArray(std::uint8_t type) { return type == kPla || type == kPal; }

// A gate-counted type (0-based) beyond its C1 table: a count above the table's last band, or,
// for PLA and PAL, no count and a range past 3001 to 5000 (none chosen included). The check and
// the model refuse it alike, rather than take the table's smallest C1 for it.
bool BeyondGateTable(std::uint8_t type, std::uint32_t gates, std::uint8_t range, char** msg) {
  const bool array = IsArray(type);
  // The not-given mark 0xFFFFFFFF would exceed both limits, so it is told apart first. 6000 gates
  // are refused for a PLA but pass for Logic. A Logic, CGA or SH.R part without a count is let
  // through here even with no range; ComplexityFactor refuses that later.
  const bool beyond = gates != kDwordNotApplicable ? gates > (array ? 5000u : 30000u)
                                                   : array && range >= kArrayGateRangeC1.size();
  if (beyond) AppendMessage(msg, array ? "%s 5K\n" : "%s 30K\n", " Number of gates may not exceed ");
  return beyond;
}

// C1 of the 0-based type from the resolved block; false with the message appended.
bool ComplexityFactor(const std::uint8_t* b, float* c1, char** msg) {
  // Expects the list bytes already decremented, so an unchosen type reads as 255 and fails the
  // bound on the next line.
  const std::uint8_t type = b[kIceType];
  if (type >= kTypes) return RefuseNotDefined(msg, "Type"), false;
  if (type == kMicroprocessor) {
    const std::uint16_t bits = get_u16(b, kIceBits);
    *c1 = 0.03f;
    // The not-given mark 0xFFFF is above 8 and must be handled before the numeric tests. Stored
    // range 2 arrives as 1 and gives 6 hundredths, C1 0.06, the same as an entered 16 bits.
    if (bits == kWordNotApplicable) {
      const std::int16_t* range = zenpr20::TableEntry(kBitRangeC1, b[kIceBitRange]);
      if (range == nullptr) return RefuseNotDefined(msg, "Range"), false;
      *c1 = static_cast<float>(*range) * 0.01f;
    } else if (bits == 32) {
      *c1 = 0.12f;
    } else if (bits == 16) {
      *c1 = 0.06f;
    } else if (bits > 8) {
      // Above 8 bits only exactly 16 and 32 have a C1, so 12 or 24 bits are refused instead of
      // being moved to a neighbouring band. Counts of 8 or fewer keep the 0.03 set at the top.
      AppendMessage(msg, "%s\n", " Number of bits can be up to 8");
      return false;
    }
    return true;
  }
  const std::uint32_t gates = get_u32(b, kIceGates);
  if (BeyondGateTable(type, gates, b[kIceGateRange], msg)) return false;
  if (IsArray(type)) {
    // The table is indexed directly because BeyondGateTable has already turned back every range of
    // 4 or more for these types. With a count, 1000 gates still give 0.12 and 1001 give 0.24.
    if (gates == kDwordNotApplicable) {
      *c1 = static_cast<float>(kArrayGateRangeC1[b[kIceGateRange]]) * 0.01f;
    } else if (gates <= 100) {
      *c1 = 0.06f;
    } else if (gates <= 1000) {
      *c1 = 0.12f;
    } else {
      *c1 = 0.24f;
    }
    return true;
  }
  // Both ways in must agree. The ranges 3001 to 5000 and 5001 to 10000 each hold 8 hundredths,
  // which the count tests cover with the single band up to 10000. The last branch ends at 30000,
  // since larger counts were refused above.
  if (gates == kDwordNotApplicable) {
    const std::int16_t* range = zenpr20::TableEntry(kGateRangeC1, b[kIceGateRange]);
    if (range == nullptr) return RefuseNotDefined(msg, "Range"), false;
    *c1 = static_cast<float>(*range) * 0.01f;
  } else if (gates <= 100) {
    *c1 = 0.01f;
  } else if (gates <= 1000) {
    *c1 = 0.02f;
  } else if (gates <= 3000) {
    *c1 = 0.04f;
  } else if (gates <= 10000) {
    *c1 = 0.08f;
  } else {
    *c1 = 0.16f;
  }
  return true;
}

// The input view's columns by number, and the result view's.
constexpr ColumnDesc kInputColumns[] = {
    {"  Type   ", 9},       {" Techn  ", 8},        {" Package ", 9},       {"  Qual  ", 8},
    {" Learn  fact. ", 7},  {"Active pins ", 6},    {"  # of elements  ", 17}, {"  Vcc   recom ", 7},
    {"  Vcc   actual", 7},  {" Theta  jc/ja ", 7},  {" Power     dissipat.", 10}, {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
// Each width is that of the matching entry in kResultCells plus a space on either side, for
// example 6 + 2 = 8 for piE.
constexpr ColumnDesc kResultColumns[] = {
    {" PI  e  ", 8}, {"  PI  t   ", 10}, {" PI  v ", 7}, {"    c1    ", 10},
    {"    c2    ", 10}, {" PI l ", 6}, {" PI  q ", 7},
};
// A permutation of the column numbers 1 to 13. GetFieldIcDigital and IcInputCell go by the numbers
// of kInputColumns, not by the positions in this list.
constexpr std::int16_t kInputOrder[] = {2, 1, 7, 8, 9, 6, 3, 5, 4, 10, 11, 12, 13};
constexpr std::int16_t kResultOrder[] = {7, 4, 2, 3, 5, 1, 6};

// Stands in the same sequence as kResultColumns, since a column number selects the entry in both;
// a column added to one needs its partner in the other.
constexpr RealColumn kResultCells[] = {
    {kIcePiE, 6, 2, " %-6.6s "}, {kIcePiT, 8, 3, " %-8.8s "}, {kIcePiV, 5, 2, " %-5.5s "}, {kIceC1, 8, 3, " %-8.8s "},
    {kIceC2, 8, 3, " %-8.8s "},  {kIcePiL, 4, 1, " %-4.4s "}, {kIcePiQ, 5, 2, " %-5.5s "},
};

// The number of elements a row shows: the range's text when only a range is chosen.
void ElementsCell(char* buffer, const std::uint8_t* d) {
  constexpr const char* kFormat = " %-15.15s ";
  // The entered block is read here, where choices are 1-based, hence the + 1.
  const bool micro = d[kIceType] == kMicroprocessor + 1;
  const std::uint8_t range = d[micro ? kIceBitRange : kIceGateRange];
  const std::span<const char* const> texts =
      micro ? std::span<const char* const>(kIcDigitalBitRangeTexts) : kGateRangeTexts;
  const bool counted = micro ? get_u16(d, kIceBits) != kWordNotApplicable : get_u32(d, kIceGates) != kDwordNotApplicable;
  // A given count takes precedence over a range. A CGA without a count and with range 3 shows "
  // 1001 to 3000 ". When neither is given, the code below formats the not-given mark itself.
  if (!counted && range >= 1 && range <= texts.size()) return zenpr20::TextCell(buffer, kFormat, texts[range - 1u]);
  if (micro) return zenpr20::LongCell(buffer, kFormat, FT_WORD, 15, get_u16(d, kIceBits));
  // The cast only carries the 32 bits through a signed parameter; FT_DWORD names the type they
  // really have.
  zenpr20::LongCell(buffer, kFormat, FT_DWORD, 15, static_cast<std::int32_t>(get_u32(d, kIceGates)));
}

constexpr const char* kIceTypeItems[] = {"---", "Logic", "CGA", "SH.R", "PLA", "PAL", "mPROC"};
constexpr const char* kIceGateRangeItems[] = {"---",           "        1 to 100", "    100 to 1000", "  1001 to 3000",
                                              "  3001 to 5000", "  5001 to 10000",  "10001 to 30000"};
constexpr const char* kIceBitRangeItems[] = {"---", "up to 8", "up to 16", "up to 32"};

}  // namespace

// Template 108 goes on with the counted microcircuits' controls, package to quality, whose
// ids it shares.
static_assert(IDC_ICE_PACKAGE == IDC_ICM_PACKAGE && IDC_ICE_PINS == IDC_ICM_PINS &&
              IDC_ICE_DELTA_TJC == IDC_ICM_DELTA_TJC && IDC_ICE_THETA == IDC_ICM_THETA &&
              IDC_ICE_POWER == IDC_ICM_POWER && IDC_ICE_VCC_RECOMMENDED == IDC_ICM_VCC_RECOMMENDED &&
              IDC_ICE_VCC_ACTUAL == IDC_ICM_VCC_ACTUAL && IDC_ICE_LEARNING == IDC_ICM_LEARNING &&
              IDC_ICE_QUALITY == IDC_ICM_QUALITY);
const DialogItem kIcDigitalControls[14] = {
    DlgText(-1, "Type:"),            DlgCombo(IDC_TYPE, kIceTypeItems),
    DlgText(-1, "Tech:"),            DlgCombo(IDC_ICE_TECHNOLOGY, kTechnologyItems),
    DlgText(-1, "No. gates"),
    DlgText(-1, "# of gates:"),      DlgEdit(IDC_ICE_GATES),
    DlgText(-1, "Range:"),           DlgCombo(IDC_ICE_GATE_RANGE, kIceGateRangeItems),
    DlgText(-1, "No. bits (mPROC)"),
    DlgText(-1, "# of bits:"),       DlgEdit(IDC_ICE_BITS),
    DlgText(-1, "Range:"),           DlgCombo(IDC_ICE_BIT_RANGE, kIceBitRangeItems),
};

std::int16_t CalcItemIcDigital(std::uint8_t* item, char** msg) {
  std::uint8_t* b = item + kItemResolved;
  // The factor block lies over the entered block, so from the clearing onwards every input must
  // come from b.
  std::uint8_t* f = item + kItemEntered;
  // Clearing first means that a refusal further down leaves zeros and not leftover entered bytes
  // where factors are expected.
  std::memset(f, 0, kIceFactorBytes);
  constexpr std::size_t kLists[] = {kIceType, kIceTechnology, kIcePackage, kIceQuality, kIceGateRange, kIceBitRange};
  // Changes the resolved block in place from 1-based to 0-based choices. A second run over the
  // same block would shift every choice again.
  zenpr20::DecrementListBytes(b, kLists);

  MicrocircuitFactorsE k{};
  // The local k is filled by this call and by MicrocircuitPackageFactors, with C1 derived in
  // between. The product may only be formed after both, and a failure at any step returns before
  // the failure rate is stored.
  if (!MicrocircuitTemperatureFactors(item, b, f, kInputs, &k, msg)) return RC_MESSAGES;

  float c1 = 0.0f;
  if (!ComplexityFactor(b, &c1, msg)) return RC_MESSAGES;
  put_f32(f, kIceC1, c1);

  if (!MicrocircuitPackageFactors(b, f, kInputs, &k, msg)) return RC_MESSAGES;

  // The two complexity terms are summed before the common factors apply. With piT, piV, piL and
  // piQ at 1, C1 0.02, piE 2 and C2 0.01, the sum is 0.02 + 0.02 = 0.04. The factor at kIceUnity
  // is read back from the block and not from k.
  const float lambdaP = (k.piT * k.piV * c1 + k.piE * k.c2) * k.piL * get_f32(f, kIceUnity) * k.piQ;
  // Only a piV near the float's end takes the product past it.
  if (!std::isfinite(lambdaP)) return RefuseOutOfRange(msg, "Vcc");
  put_f32(f, kIceLambdaP, lambdaP);
  // The result is stored twice: in the factor block, and in the item record as the item's failure
  // rate.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemIcDigital(char** msg, std::uint8_t* item) {
  // The entered block is only consulted, to tell what the user gave from what defaults filled in;
  // corrections go to the resolved block.
  const std::uint8_t* e = item + kItemEntered;
  std::uint8_t* b = item + kItemResolved;
  const auto chosen = [](std::uint8_t choice, std::size_t count) { return choice >= 1 && choice <= count; };

  // A range the user entered wins over a count the library defaults put into the block.
  if (get_u32(e, kIceGates) == kDwordNotApplicable && chosen(e[kIceGateRange], std::size(kGateRangeTexts)))
    bytes::put_u32(b, kIceGates, kDwordNotApplicable);
  // The same rule for bits, applied whatever the type is. With bits not entered and "up to 16"
  // chosen, a default of 8 bits is dropped and the range decides C1.
  if (get_u16(e, kIceBits) == kWordNotApplicable && chosen(e[kIceBitRange], std::size(kIcDigitalBitRangeTexts)))
    bytes::put_u16(b, kIceBits, kWordNotApplicable);

  // Each refusal returns at once, so the pin message hides a gate limit that is exceeded as well.
  if (!MicrocircuitPinsFit(static_cast<std::uint8_t>(b[kIcePackage] - 1u), get_u16(b, kIcePins), msg)) return RC_MESSAGES;

  const auto type = static_cast<std::uint8_t>(b[kIceType] - 1u);
  // Microprocessors are left out because they count bits. An unchosen type has wrapped to 255 and
  // skips the test too; ComplexityFactor refuses it during the calculation.
  if (type < kMicroprocessor &&
      BeyondGateTable(type, get_u32(b, kIceGates), static_cast<std::uint8_t>(b[kIceGateRange] - 1u), msg))
    return RC_MESSAGES;
  CheckMicrocircuitJunction(item, kJunction);
  b[kIceDeclared] = 0;
  return RC_DONE;
}

std::int16_t GetFieldIcDigital(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    // The calculation writes the factors at kItemEntered of its working copy, while the view finds
    // them at kItemResults. The offsets inside the block are the same.
    zenpr20::RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* d = item + kItemEntered;
  if (column == 1) {
    zenpr20::ListCell(buffer, " %-7.7s ", kTypeTexts, d[kIceType]);
  } else if (column == 7) {
    ElementsCell(buffer, d);
  } else {
    IcInputCell(buffer, column, item, mode, kInputs);
  }
  return 0;
}

CIcDigitalDlg::CIcDigitalDlg(UINT templateId, CWnd* parentWindow) : CIcTailDlg(templateId, parentWindow) {
  // The field kinds follow the widths in the block: four bytes for the gates at 12, two for the
  // bits at 10. A wider kind on the bits would run into the gates.
  Bind({
      TypeField(kIceType, m_nType, kLibrary),
      ListField(IDC_ICE_TECHNOLOGY, kIceTechnology, m_nTechnology, kLibrary),
      ULongField(IDC_ICE_GATES, kIceGates, m_nGates, kLibrary),
      ListField(IDC_ICE_GATE_RANGE, kIceGateRange, m_nGateRange, kOperating),
      UIntField(IDC_ICE_BITS, kIceBits, m_nBits, kLibrary),
      ListField(IDC_ICE_BIT_RANGE, kIceBitRange, m_nBitRange, kOperating),
  });
  // Binds by the IDC_ICM ids, which the static_assert above keeps equal to this dialog's own.
  BindIcTail(kInputs);
}

constexpr FamilyView kIcDigitalView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder, 11};
const FamilyWorkers kIcDigitalWorkers =
    zenpr20::WorkersWithView<kIcDigitalView>(CalcItemIcDigital, CheckItemIcDigital,
                                             GetFieldIcDigital, FieldTableOf(kFamilyIcDigital));

}  // namespace zenpr06
