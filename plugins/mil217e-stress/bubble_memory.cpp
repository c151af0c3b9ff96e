// Magnetic bubble memories, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/bubble_memory.h"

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
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::get_i32;
using bytes::get_u16;
using bytes::put_f32;

// This is 1 / 298, the reciprocal of the reference temperature in kelvin. The temperature factors
// subtract it from the reciprocal of the working temperature, so they are neutral at 298 K.
constexpr double kInvT298 = 0.0033557046979865771;

// MIL-HDBK-217E N1: piE of bubble memories by environment code, hundredths; SF differs
// from the other microcircuits' table.
constexpr EnvTable kBubblePiE = {
//  GB  GMS  GF   GM   MP   NSB  NS   NU   NH   NUU  ARW  AIC  AIT  AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF  SF  MFF  MFA  USL   ML    CL
    38, 65, 250, 420, 380, 400, 400, 570, 590, 630, 850, 250, 300, 500, 400, 600, 300, 400, 750, 600, 900, 90, 390, 540, 1100, 1300, 22000};

// MIL-HDBK-217E N1: the package factor C2 = k x Np^x of bubble memories.
struct PackageFactor {
  // k scales the power and x is the exponent on the pin count. Both are kept as doubles because
  // CalcItemBubbleMemory narrows only the finished C2 to float.
  double k, x;
};
// kSurface serves five packages, so a change to it moves all five at once.
constexpr PackageFactor kSurface = {0.00028, 1.08}, kGlassSealed = {9.0e-5, 1.51}, kNonhermetic = {0.0002, 1.23},
                        kFlat = {3.0e-5, 1.82}, kCan = {3.0e-5, 2.01};
// The row order is the package list counted from 0, as the byte stands after DecrementListBytes. A
// package added to the list needs a row at the same place here and a text at the same place in
// kViewPackageTexts.
constexpr std::array<PackageFactor, kPackages> kPackageFactors = {
    kSurface, kSurface, kSurface, kSurface, kSurface,  // DIP SWS, LCC, LCC N, LLCC, LLCC N
    kGlassSealed, kGlassSealed,                        // DIP GS, PIN GRID
    kNonhermetic,                                      // DIP N
    kFlat, kCan};                                      // FLPACK, CANS

// These are the view's spellings of the packages, in the order of kPackageFactors and without a
// "---" entry for no choice.
constexpr const char* kViewPackageTexts[kPackages] = {"DIP_SWS", "LCC",   "LCC_N", "LLCC",   "LLCC_N",
                                                      "DIP_GS",  "PIN_GRID", "DIP_N", "FLPACK", "CANS"};

// Shared by the calculation, which refuses only a ratio of 0, and by the check, which also refuses
// ratios above 2154.
constexpr const char* kReadsPerWrite = " Wrong number of reads per write";

// Counts that may enter arithmetic: neither marker of their type.
bool HoldsByte(std::uint8_t v) { return v != kByteNotApplicable && v != kByteAny; }
bool HoldsWord(std::uint16_t v) { return v != kWordNotApplicable && v != kWordAny; }
// Only the two markers are turned away. Any other negative count passes, which is why the caller
// also tests the sign of the bit count.
bool HoldsLong(std::int32_t v) { return v != kLongNotApplicable && v != kLongAny; }

// The duty cycle D = device / maximum rated data rate; false with the message appended.
bool DutyCycle(const std::uint8_t* b, double* d, char** msg) {
  // Both rates come from the resolved block, and each is tested by itself so that the message can
  // name the rate that is missing.
  const float device = get_f32(b, kBubDataRate), rated = get_f32(b, kBubMaxDataRate);
  if (!HoldsReal(device)) return RefuseNotDefined(msg, "Device data-rate"), false;
  if (!HoldsReal(rated)) return RefuseNotDefined(msg, "Max Rated data-rate"), false;
  // This must come before the division, which would otherwise give an infinite or undefined ratio.
  // The comma operator appends the message first and then yields false.
  if (rated == 0.0f) return AppendMessage(msg, " Max rated data rate = 0\n"), false;
  *d = static_cast<double>(device) / rated;
  // A rate of 50 against a maximum of 100 gives 0.5 and passes, while 150 against 100 gives 1.5
  // and is refused. Both ends, 0 and 1, are allowed. The limit keeps piD, computed later as 0.9 x
  // D + 0.1, between 0.1 and 1.0.
  if (*d < 0.0 || *d > 1.0) return AppendMessage(msg, "%s\n", " Device duty cycle must be between 0 and 1"), false;
  return true;
}

// Each width equals the number of characters GetFieldBubbleMemory prints for that column: the
// format " %-6.6s " gives 1 + 6 + 1 = 8 for the learning factor. A title of two rows holds each
// row padded to the width, so 16 characters for a width of 8. Change width, title and format
// together.
constexpr ColumnDesc kInputColumns[] = {
    {" Learn   factor ", 8}, {"  Qual   ", 9},    {" Package  ", 10},
    {" # bubble  chips    ", 10}, {" # dissip  elements ", 10}, {"Read/Write   ratio      ", 12},
    {" Active  pins   ", 8}, {" # bits  ", 9}, {"Device       duty cycle ", 12},
};
// The widths match the formats in kResultCells for columns 1 to 13 and those in the switch of
// GetFieldBubbleMemory for columns 14 to 17.
constexpr ColumnDesc kResultColumns[] = {
    {"  C11   ", 8}, {"  C21   ", 8}, {"  C12   ", 8}, {"  C22   ", 8}, {"   L1    ", 9}, {"   L2    ", 9},
    {" PI  e  ", 8}, {" PI  t1 ", 8}, {" PI  t2 ", 8}, {"PI  d", 5},     {"PI l", 4},      {" PI  w", 6},
    {"PI  q", 5},    {" NC  ", 5},    {"  N1  ", 6},    {"    N2    ", 10}, {"C2(E)/C3(D)", 11},
};
// Each column number from 1 to 9 stands here exactly once, so a new input column needs an entry
// here as well.
constexpr std::int16_t kInputOrder[] = {4, 5, 8, 9, 6, 2, 7, 3, 1};
// Likewise a permutation, of the result columns 1 to 17.
constexpr std::int16_t kResultOrder[] = {5, 6, 13, 8, 9, 12, 10, 11, 7, 14, 15, 16, 1, 3, 2, 4, 17};

// Result columns 1 to 13; 14 to 16 show the entered counts, 17 the package factor.
constexpr RealColumn kResultCells[] = {
    {kBubC11, 8, 3, "%-8.8s"},     {kBubC21, 8, 3, "%-8.8s"},  {kBubC12, 8, 3, "%-8.8s"},  {kBubC22, 8, 3, "%-8.8s"},
    {kBubLambda1, 9, 3, "%-9.9s"}, {kBubLambda2, 9, 3, "%-9.9s"}, {kBubPiE, 8, 3, "%-8.8s"}, {kBubPiT1, 8, 3, "%-8.8s"},
    {kBubPiT2, 8, 3, "%-8.8s"},    {kBubPiD, 5, 2, "%-5.5s"},  {kBubPiL, 4, 2, "%-4.4s"},  {kBubPiW, 6, 3, "%-6.6s"},
    {kBubPiQ, 5, 2, "%-5.5s"},
};

// The bit count as the result view shows it: a marker as the real marker of its kind.
float BitsShown(std::int32_t bits) {
  // The markers must be caught before the cast, which would turn them into ordinary numbers and
  // lose their meaning.
  if (bits == kLongNotApplicable) return kFloatNotApplicable;
  if (bits == kLongAny) return kFloatAny;
  // A float holds whole numbers exactly up to 16,777,216, so a count within the check's limit of
  // 9,000,000 is converted without rounding.
  return static_cast<float>(bits);
}

// Works out the ratio for the input view from the entered rates. Unlike DutyCycle it gives no
// message and sets no range, so 150 against 100 appears as 1.5. A missing rate or a maximum of 0
// gives the not-applicable marker instead of a division.
float DutyCycleShown(const std::uint8_t* d) {
  const float device = get_f32(d, kBubDataRate), rated = get_f32(d, kBubMaxDataRate);
  if (!IsDefinedReal(device) || !IsDefinedReal(rated) || rated == 0.0f) return kFloatNotApplicable;
  return device / rated;
}

}  // namespace

// The labels carry the id -1, while the ids of the edits and combos are those the dialog's
// constructor binds to fields. The extent 25 is repeated in the header's declaration and must
// change with it.
const DialogItem kBubbleMemoryControls[25] = {
    DlgText(-1, "# of Bubble Chips:"),         DlgEdit(IDC_BUB_CHIPS),
    DlgText(-1, "# of Dissipative elements:"), DlgEdit(IDC_BUB_DISSIPATIVE),
    DlgText(-1, "# of bits:"),                 DlgEdit(IDC_BUB_BITS),
    DlgText(-1, "# of pins:"),                 DlgEdit(IDC_BUB_PINS),
    DlgText(-1, "Package:"),                   DlgCombo(IDC_BUB_PACKAGE, kPackageItems),
    DlgText(-1, "Learning factor:"),           DlgEdit(IDC_BUB_LEARNING),
    DlgText(-1, "Quality:"),                   DlgCombo(IDC_BUB_QUALITY, kQualityItems),
    DlgText(-1, "Device Duty Cycle"),
    DlgText(-1, "Device"),                     DlgText(-1, "data-rate:"), DlgEdit(IDC_BUB_DATA_RATE),
    DlgText(-1, "/"),
    DlgText(-1, "Max Rated"),                  DlgText(-1, "data-rate:"), DlgEdit(IDC_BUB_MAX_DATA_RATE),
    DlgText(-1, "R/W"),
    DlgText(-1, "Read/Write ratio:"),          DlgEdit(IDC_BUB_READ_WRITE),
};

// Reads parameters from the resolved block b and writes factors into f, the place of the entered
// block. Each factor is stored as soon as it is known, so after a refusal the block holds the
// factors found up to then. The failure rate of the item is set only when every step has
// succeeded.
std::int16_t CalcItemBubbleMemory(std::uint8_t* item, char** msg) {
  std::uint8_t* b = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  constexpr std::size_t kLists[] = {kBubQuality, kBubPackage};
  // The quality and package lookups below count from 0, so this must run before them, and only
  // once for an item.
  zenpr20::DecrementListBytes(b, kLists);
  // A refusal must not leave bytes of the entered block where the result view looks.
  std::memset(f + kBubC11, 0, kBlockSize - kBubC11);

  // Both refusals are told together.
  std::int16_t result = RC_DONE;
  const double t = get_f32(item, kItemTemperature);
  // Written as a negated comparison so that a NaN temperature is refused too; t > 175.0 would let
  // it through.
  if (!(t <= 175.0)) {
    AppendMessage(msg, "%s\n", " Temperature overstress");
    result = RC_MESSAGES;
  }
  double d = 0.0;
  if (!DutyCycle(b, &d, msg)) result = RC_MESSAGES;
  // Past this point every refusal returns at once, because the later steps need both a valid
  // temperature and a valid duty cycle.
  if (result != RC_DONE) return result;

  const std::uint16_t n1 = get_u16(b, kBubDissipative);
  const std::int32_t n2 = get_i32(b, kBubBits);
  if (!HoldsWord(n1)) return RefuseNotDefined(msg, "# of Dissipative elements");
  // The sign matters because pow gives NaN for a negative base with the exponent 0.3. N1 and the
  // pin count need no such test, being unsigned.
  if (!HoldsLong(n2) || n2 < 0) return RefuseNotDefined(msg, "# of bits");
  // With 1000 elements, 1000^0.4 is about 15.85 and C11 about 0.0151.
  const float c11 = static_cast<float>(0.00095 * std::pow(static_cast<double>(n1), 0.4));
  const float c21 = static_cast<float>(0.0001 * std::pow(static_cast<double>(n1), 0.226));
  // With 1,000,000 bits the power is about 63.1, so C12 is about 0.0044 and C22 about 0.00063.
  const double bitsPower = std::pow(static_cast<double>(n2), 0.3);  // C12 and C22 share it
  const float c12 = static_cast<float>(7.0e-5 * bitsPower);
  const float c22 = static_cast<float>(1.0e-5 * bitsPower);
  zenpr20::PutFactors(f, {{kBubC11, c11}, {kBubC21, c21}, {kBubC12, c12}, {kBubC22, c22}});

  if (!HoldsByte(b[kBubLearning])) return RefuseNotDefined(msg, "Learning factor");
  // The byte is the factor itself, not a list choice: an entry of 10 means piL = 10.0.
  const float piL = b[kBubLearning];
  put_f32(f, kBubPiL, piL);
  float piQ = 0.0f;
  if (!MicrocircuitPiQ(b[kBubQuality], &piQ)) return RefuseNotDefined(msg, "Quality");
  put_f32(f, kBubPiQ, piQ);

  const std::uint16_t r = get_u16(b, kBubReadWrite);
  if (!HoldsWord(r)) return RefuseNotDefined(msg, "Read/Write ratio");
  // At 0 the power below would be 0 and 10 / 0 infinite.
  if (r == 0) return AppendMessage(msg, "%s\n", kReadsPerWrite), RC_MESSAGES;
  // At one read per write the bracket is 9, so a duty cycle of 0.5 gives piW = 1 + 0.5 x 9 = 5.5.
  // A duty cycle of 0 gives 1 for any ratio.
  const float piW = static_cast<float>(1.0 + d * (10.0 / std::pow(static_cast<double>(r), 0.3) - 1.0));
  put_f32(f, kBubPiW, piW);

  // The sum t + 283 is t in kelvin plus 10 degrees. At t = 15 it equals 298, x vanishes and both
  // factors are 0.1. At t = 25, x is about -0.000109, which makes piT1 about 0.27 and piT2 about
  // 0.20.
  const double x = 1.0 / (t + 283.0) - kInvT298;
  const float piT1 = static_cast<float>(0.1 * std::exp(-9270.0 * x));
  const float piT2 = static_cast<float>(0.1 * std::exp(-6373.0 * x));
  put_f32(f, kBubPiT1, piT1);
  put_f32(f, kBubPiT2, piT2);

  std::size_t e = 0;
  // EnvironmentIndex is handed msg, so nothing is appended here. The index must be valid before it
  // reaches kBubblePiE.
  if (!EnvironmentIndex(item, &e, msg)) return RC_MESSAGES;
  // The table is in hundredths, so 38 for GB becomes 0.38.
  const float piE = static_cast<float>(kBubblePiE[e]) * 0.01f;
  put_f32(f, kBubPiE, piE);

  const PackageFactor* package = zenpr20::TableEntry(kPackageFactors, b[kBubPackage]);
  if (package == nullptr) return RC_MESSAGES;  // no package: no word
  const std::uint16_t pins = get_u16(b, kBubPins);
  if (!HoldsWord(pins)) return RefuseNotDefined(msg, "# of pins");
  // A DIP N package with 24 pins gives 0.0002 x 24^1.23, about 0.01.
  const float c2 = static_cast<float>(package->k * std::pow(static_cast<double>(pins), package->x));
  put_f32(f, kBubC2, c2);

  const float piD = static_cast<float>(0.9 * d + 0.1);
  put_f32(f, kBubPiD, piD);

  if (!HoldsByte(b[kBubChips])) return RefuseNotDefined(msg, "# of Bubble Chips");
  const float nc = b[kBubChips];
  // The duty cycle enters only this part, through piD and piW. The chip count multiplies both of
  // its terms, the one with piE and the one with piT1.
  const float lambda1 = (nc * c21 * c2 * piE + nc * c11 * piT1 * piW) * piD * piL * piQ;
  const float lambda2 = nc * (c22 * piE + c12 * piT2) * piL * piQ;
  put_f32(f, kBubLambda1, lambda1);
  put_f32(f, kBubLambda2, lambda2);
  const float lambdaP = lambda1 + lambda2;
  put_f32(f, kBubLambdaP, lambdaP);
  // The same sum goes into the item's own failure rate field besides the factor block.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemBubbleMemory(char** msg, std::uint8_t* item) {
  const std::uint8_t* b = item + kItemResolved;
  std::int16_t result = RC_DONE;
  // Appends a text and marks the check as failed without leaving it, so one call can report
  // several limits. The format is a parameter because one of the texts carries its own line end.
  const auto tell = [&](const char* format, const char* text) {
    AppendMessage(msg, format, text);
    result = RC_MESSAGES;
  };
  if (get_f32(b, kBubMaxDataRate) == 0.0f) tell("%s", " Max rated data rate = 0\n");
  const std::uint16_t r = get_u16(b, kBubReadWrite);
  // 10^(10/3) is about 2154.4, so up to 2154 the term 10 / R^0.3 of piW is at least 1, and from
  // 2155 on it falls below 1.
  if (r == 0 || r > 2154) tell("%s\n", kReadsPerWrite);
  if (get_u16(b, kBubDissipative) > 1000) tell("%s\n", " Number of dissipative elements may not exseed 1000");
  // The limits themselves pass, here 9,000,000 bits and above 1000 elements.
  if (get_i32(b, kBubBits) > 9000000) tell("%s\n", " Number of bits may not exceed 9,000,000");
  return result;
}

// Prints one cell into buffer. Any mode other than MODE_RESULTS is treated as the input view, an
// input column outside 1 to 9 leaves the buffer untouched, and the return value is 0 in every
// case.
std::int16_t GetFieldBubbleMemory(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  const std::uint8_t* d = item + kItemEntered;
  if (mode == MODE_RESULTS) {
    switch (column) {
      // Columns 14 to 16 read the entered block even in the result view, while column 17 and those
      // of kResultCells read the result block.
      case 14: zenpr20::LongCell(buffer, "%-5.5s", FT_BYTE, 5, d[kBubChips]); break;
      case 15: zenpr20::LongCell(buffer, "%-6.6s", FT_WORD, 6, get_u16(d, kBubDissipative)); break;
      case 16: RealCell(buffer, "%-10.10s", 10, 3, BitsShown(get_i32(d, kBubBits))); break;
      case 17: RealCell(buffer, "%-11.11s", 11, 3, get_f32(item + kItemResults, kBubC2)); break;
      default: zenpr20::RealColumnCell(kResultCells, column, item + kItemResults, buffer); break;
    }
    return 0;
  }
  switch (column) {
    case 1: zenpr20::LongCell(buffer, " %-6.6s ", FT_BYTE, 6, d[kBubLearning]); break;
    case 2: zenpr20::ListCell(buffer, " %-7.7s ", kQualityTexts, d[kBubQuality]); break;
    case 3: zenpr20::ListCell(buffer, " %-8.8s ", kViewPackageTexts, d[kBubPackage]); break;
    case 4: zenpr20::LongCell(buffer, " %-8.8s ", FT_BYTE, 8, d[kBubChips]); break;
    case 5: zenpr20::LongCell(buffer, " %-8.8s ", FT_WORD, 8, get_u16(d, kBubDissipative)); break;
    case 6: zenpr20::LongCell(buffer, " %-10.10s ", FT_WORD, 10, get_u16(d, kBubReadWrite)); break;
    case 7: zenpr20::LongCell(buffer, " %-6.6s ", FT_WORD, 6, get_u16(d, kBubPins)); break;
    case 8: zenpr20::LongCell(buffer, " %-7.7s ", FT_LONG, 7, get_i32(d, kBubBits)); break;
    case 9: RealCell(buffer, " %-10.10s ", 10, 2, DutyCycleShown(d)); break;
    default: break;
  }
  return 0;
}

CBubbleMemoryDlg::CBubbleMemoryDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  // Each entry ties a control id and a block offset to the member that holds the value. The kind
  // of field must agree with the size at that offset: four bytes for the bit count, two for the
  // pins, one for a list.
  Bind({
      ByteField(IDC_BUB_CHIPS, kBubChips, m_nChips, kLibrary),
      UIntField(IDC_BUB_DISSIPATIVE, kBubDissipative, m_nDissipative, kLibrary),
      LongField(IDC_BUB_BITS, kBubBits, m_nBits, kLibrary),
      UIntField(IDC_BUB_PINS, kBubPins, m_nPins, kLibrary),
      ListField(IDC_BUB_PACKAGE, kBubPackage, m_nPackage, kLibrary),
      ByteField(IDC_BUB_LEARNING, kBubLearning, m_nLearning, kLibrary),
      ListField(IDC_BUB_QUALITY, kBubQuality, m_nQuality, kLibrary),
      FloatField(IDC_BUB_DATA_RATE, kBubDataRate, m_fDataRate, kLibrary),
      FloatField(IDC_BUB_MAX_DATA_RATE, kBubMaxDataRate, m_fMaxDataRate, kLibrary),
      UIntField(IDC_BUB_READ_WRITE, kBubReadWrite, m_nReadWrite, kLibrary),
  });
}

// The header declares this object extern, so it has external linkage although it is constexpr, and
// the ViewColumns aliases there refer to this one object.
constexpr FamilyView kBubbleMemoryView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kBubbleMemoryWorkers =
    zenpr20::WorkersWithView<kBubbleMemoryView>(CalcItemBubbleMemory, CheckItemBubbleMemory,
                                                GetFieldBubbleMemory, FieldTableOf(kFamilyBubbleMemory));

}  // namespace zenpr06
