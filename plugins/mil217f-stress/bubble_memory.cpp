// Magnetic bubble memories, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/bubble_memory.h"

#include <cmath>
#include <iterator>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/semiconductor.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::get_u16;
using bytes::get_u32;
using bytes::put_f32;

// Offsets without a name are listed too, such as 0, 1 and the closing 42, so that the table
// describes the whole parameter block and not only what the dialog edits.
constexpr FieldDesc kFieldDescs[] = {
    L(0),  L(1),  B(2),  L(kBubQuality), L(4),  L(5),  L(6),  L(7),  L(8),  L(9),  L(10), L(11), L(12), L(13),
    L(14), L(15), L(kBubPackage), B(kBubChips), W(kBubElements), W(kBubPins), D(kBubBits),
    F(kBubDataRate), F(kBubMaxDataRate), F(kBubReadWrite), F(kBubYears), F(42),
};
// Stops the build when an entry is dropped or added by mistake.
static_assert(std::size(kFieldDescs) == 26);

// The factor fields the result view shows, cleared before each calculation.
constexpr std::size_t kShownFactors[] = {kBubC11, kBubC21, kBubC12,  kBubC22, kBubC2,  kBubLambda1, kBubLambda2,
                                         kBubPiE, kBubPiT1, kBubPiT2, kBubPiD, kBubPiL, kBubPiW,     kBubPiQ};

// Clears just the listed offsets. kBubLambdaP is not among them, so it keeps its value.
void ClearFactors(std::uint8_t* f) {
#pragma GCC unroll 16
  for (std::size_t off : kShownFactors) put_f32(f, off, 0.0f);
}

// Writes the message and returns false, so that a bool helper can report and fail in one
// statement; calc turns the false into RC_MESSAGES.
bool NotDefined(const char* label, char** msg) {
  (void)RefuseNotDefined(msg, label);
  return false;
}

// The counts of the model: markers hold no count.
bool RequireCounts(const std::uint8_t* r, char** msg) {
  // Stops at the first missing value, so one call gives one message. A count of 0 is accepted:
  // with 0 chips lambda2 is 0 and only the C2 term is left in lambda1.
  if (r[kBubChips] == kByteNotApplicable || r[kBubChips] == kByteAny) return NotDefined("# of Bubble Chips", msg);
  const std::uint16_t elements = get_u16(r, kBubElements);
  if (elements == kWordNotApplicable || elements == kWordAny) return NotDefined("# of Dissipative elements", msg);
  const std::uint32_t bits = get_u32(r, kBubBits);
  if (bits == kDwordNotApplicable || bits == kDwordAny) return NotDefined("# of bits", msg);
  // Only asks that both values are there. The sign of the ratio, and a ratio of 0, are judged
  // later in WriteDutyFactor, which knows whether it has to divide.
  return RequireReal(get_f32(r, kBubYears), "Years in production", msg) &&
         RequireReal(get_f32(r, kBubReadWrite), "Read/Write ratio", msg);
}

// piQ, piE and C2 of a part off the substrate, C2 by the package formulas of the other
// microcircuits (MIL-HDBK-217F N2, 5.1: nonhermetic 3.6e-4 Np^1.08); an unknown package leaves
// C2 at 0 and gives packageKnown false.
bool OwnFactors(std::uint8_t* item, float* piQ, float* piE, float* c2, bool* packageKnown, char** msg) {
  // Expects list bytes that calc has already lowered to 0-based, since package is compared with
  // the size of the text table as an index.
  std::uint8_t* r = item + kItemResolved;
  if (!MicrocircuitQuality(r[kBubQuality], r + kBubScreens, piQ, msg)) return false;
  if (!EnvironmentFactor(item, kMicrocircuitPiE, kTenths, piE, msg)) return false;
  const std::uint8_t package = r[kBubPackage];
  *packageKnown = package < std::size(kMicrocircuitPackageTexts);
  // True, not false: the part is not refused at this point. The flag lets calc store piQ and piE
  // before it stops.
  if (!*packageKnown) return true;
  const std::uint16_t pins = get_u16(r, kBubPins);
  // The pins are needed for C2 alone, so they are asked for here and not in RequireCounts; a part
  // on a hybrid substrate can do without them.
  if (pins == kWordNotApplicable || pins == kWordAny) return NotDefined("# of pins", msg);
  return PackageComplexity(package, static_cast<float>(pins), c2);
}

// piW = 10 D / (R/W)^0.3 for D > 0.03 and R/W < 2154, else 1 (MIL-HDBK-217F N2, 5.5); a
// ratio below 0 has no factor, and a ratio of 0 none where it divides.
bool WriteDutyFactor(float d, float ratio, float* piW, char** msg) {
  // A negative base with the exponent 0.3 would give NaN, so it is refused before anything else.
  if (ratio < 0.0f) {
    (void)RefuseOutOfRange(msg, "Read/Write ratio");
    return false;
  }
  *piW = 1.0f;
  // Example: D = 0.5 and R/W = 10 give 5 / 1.995 = 2.51. At R/W = 2154 the power is about 10, so
  // even D = 1 comes down to 1, which is where the other branch takes over.
  if (!(d > 0.03f && ratio < 2154.0f)) return true;
  // Reached only when D is above 0.03. With D = 0.02 a ratio of 0 has already returned with piW =
  // 1, as nothing is divided.
  if (ratio == 0.0f) {
    (void)RefuseZero(msg, "Read/Write ratio");
    return false;
  }
  *piW = static_cast<float>(10.0 * d / std::pow(static_cast<double>(ratio), 0.3));
  return true;
}

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"  Qual   ", 9},
    {" Package  ", 10},
    {" # bubble  chips    ", 10},
    {" # dissip  elements ", 10},
    {" Active  pins   ", 8},
    {" # bits  ", 9},
    {" Device      duty cycle ", 12},
    {" Read/Write  ratio      ", 12},
    {" Years in production", 10},
};
// The position in this table, counted from 1, is the column number. kResultCells must keep the
// same order, or a title would stand over another factor's value.
constexpr ColumnDesc kResultColumns[] = {
    {"  C11   ", 8},  {"  C21   ", 8},  {"  C12   ", 8},  {"  C22   ", 8}, {"C2(E)/C3(D)", 11},
    {"   L1    ", 9}, {"   L2    ", 9}, {" PI  e  ", 8},  {" PI  t1 ", 8}, {" PI  t2 ", 8},
    {"PI  d", 5},     {"PI l", 4},      {" PI  w", 6},    {"PI  q", 5},
};
// Column numbers in the order of display: the view opens with column 3, the bubble chips, and
// shows the quality, column 1, in sixth place.
constexpr std::int16_t kInputOrder[] = {3, 4, 6, 7, 8, 1, 5, 2, 9};
// Opens with the two partial rates and piQ, columns 6, 7 and 14, and ends with the complexity
// factors. Moving a number here changes the display only, not the tables above.
constexpr std::int16_t kResultOrder[] = {6, 7, 14, 9, 10, 13, 11, 12, 8, 1, 3, 2, 4, 5};
// The plug-in's column count gives the result view 17 columns; those behind the view's own
// are empty, and written so.
constexpr std::int16_t kCountedResultColumns = 17;
// True for columns 15 to 17 of the result view. Column 14 is the last real one, and 18 goes on to
// the common view functions like any other number.
bool EmptyResultColumn(std::uint8_t mode, std::int16_t column) {
  return mode == MODE_RESULTS && column > static_cast<std::int16_t>(std::size(kResultColumns)) &&
         column <= kCountedResultColumns;
}

// The result view's cells: offset, FormatRealField width and decimals, format.
constexpr RealColumn kResultCells[] = {
    {kBubC11, 8, 3, "%-8.8s"},     {kBubC21, 8, 3, "%-8.8s"},     {kBubC12, 8, 3, "%-8.8s"},
    {kBubC22, 8, 3, "%-8.8s"},     {kBubC2, 9, 3, "%-11.11s"},    {kBubLambda1, 8, 3, "%-8.8s"},
    {kBubLambda2, 9, 3, "%-9.9s"}, {kBubPiE, 8, 3, "%-8.8s"},     {kBubPiT1, 8, 3, "%-8.8s"},
    {kBubPiT2, 8, 3, "%-8.8s"},    {kBubPiD, 5, 2, "%-5.5s"},     {kBubPiL, 4, 2, "%-4.4s"},
    {kBubPiW, 6, 3, "%-6.6s"},     {kBubPiQ, 5, 2, "%-5.5s"},
};

}  // namespace

const FieldTable kBubbleMemoryFields = Table(kFieldDescs);

// Works in stages: inputs are tested, the factors of the part itself stored, then the counts
// tested and the rest worked out. The list bytes are lowered in place, so it needs a fresh working
// copy with 1-based values. The failure rate is written only at the very end, after every test has
// passed.
std::int16_t CalcItemBubbleMemory(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  // The factors go over the entered block of the working copy, so from here on inputs must be read
  // through r; reading them from the entered block would give factors.
  std::uint8_t* f = item + kItemEntered;

  constexpr std::size_t kLists[] = {kBubQuality, kBubPackage};
  DecrementListBytes(r, kLists);
  // The end of the range is inclusive, hence the - 1 for the last screen.
  DecrementListRange(r, kBubScreens, kBubScreens + kScreens - 1);
  ClearFactors(f);

  std::int16_t rc = RC_DONE;
  const float t = get_f32(item, kItemTemperature);
  // Only noted in rc, not returned at once, so a second message can follow: 200 degrees with rates
  // 2 and 1 reports both the overstress and the duty cycle. The part is turned down after piQ, piE
  // and C2 are stored.
  if (t > 175.0f) {
    AppendMessage(msg, " Temperature overstress\n");
    rc = RC_MESSAGES;
  } else if (!AboveAbsoluteZero(t)) {
    return RefuseOutOfRange(msg, "Temp");
  }
  const float rate = get_f32(r, kBubDataRate), maxRate = get_f32(r, kBubMaxDataRate);
  if (!RequireReal(rate, "Device data-rate", msg) || !RequireReal(maxRate, "Max Rated data-rate", msg))
    return RC_MESSAGES;
  // A zero maximum has no duty cycle: the check's message.
  if (maxRate == 0.0f) {
    AppendMessage(msg, " Max rated data rate = 0\n");
    return RC_MESSAGES;
  }
  // The duty cycle is the share of the maximum rate in use: 1 out of 4 gives 0.25. The zero test
  // above keeps this division defined.
  const float d = rate / maxRate;
  if (d < 0.0f || d > 1.0f) {
    AppendMessage(msg, " Device duty cycle must be between 0 and 1\n");
    rc = RC_MESSAGES;
  }

  // On a hybrid substrate the substrate carries quality, environment and package.
  float piQ = 1.0f, piE = 1.0f, c2 = 0.0f;
  // Starts true because a part on a substrate skips OwnFactors and must still pass the package
  // test below.
  bool packageKnown = true;
  // For a part on a substrate the neutral values stay: factors of 1 and a C2 of 0 drop out of the
  // formulas, and its quality and pins are not tested.
  if (!OnHybridSubstrate(item) && !OwnFactors(item, &piQ, &piE, &c2, &packageKnown, msg)) return RC_MESSAGES;
  PutFactors(f, {{kBubPiQ, piQ}, {kBubPiE, piE}, {kBubC2, c2}});
  if (!packageKnown || rc != RC_DONE) return RC_MESSAGES;  // the factors so far stay
  if (!RequireCounts(r, msg)) {
    // A missing count also takes back the three factors just stored, whereas an overstress or an
    // unknown package keeps them.
    ClearFactors(f);
    return RC_MESSAGES;
  }

  const double chips = r[kBubChips];
  // A double holds any 32-bit count exactly, which a float does not.
  const double elements = get_u16(r, kBubElements), bits = get_u32(r, kBubBits);
  // With 1000 elements, the most the check allows, the power is 15.85 and C11 about 0.0151; C21
  // below is then about 0.00048.
  const float c11 = static_cast<float>(0.00095 * std::pow(elements, 0.4));
  const float c21 = static_cast<float>(0.0001 * std::pow(elements, 0.226));
  // For 1,000,000 bits this is 63.1, so C12 is about 0.0044 and C22, a seventh of it, about
  // 0.00063.
  const double bitsPower = std::pow(bits, 0.3);  // C12 and C22 share it
  const float c12 = static_cast<float>(7.0e-5 * bitsPower);
  const float c22 = static_cast<float>(1.0e-5 * bitsPower);
  const float piL = LearningFactor(get_f32(r, kBubYears));
  float piW = 1.0f;
  if (!WriteDutyFactor(d, get_f32(r, kBubReadWrite), &piW, msg)) {
    ClearFactors(f);
    return RC_MESSAGES;
  }
  // t is in degrees Celsius. When x is 0 both temperature factors are 0.1; a hotter part makes x
  // negative and both rise, piT1 faster because of its larger coefficient.
  const double x = 1.0 / (t + 273.0) - kInvT298;
  const float piT1 = static_cast<float>(0.1 * std::exp(-9269.9884125144854 * x));
  const float piT2 = static_cast<float>(0.1 * std::exp(-6373.1170336037085 * x));
  // Runs from 0.1 for an idle device to 1 at full rate, as d is known to lie between 0 and 1 here;
  // d = 0.25 gives 0.325.
  const float piD = 0.9f * d + 0.1f;
  // C2 stands outside the product with chips because the package counts once for the part, while
  // C11 and C21 count for each chip: two chips give 2 x C21 + C2.
  const float lambda1 = static_cast<float>(piQ * (chips * c11 * piT1 * piW + (chips * c21 + c2) * piE) * piD * piL);
  // The duty cycle factors piD and piW belong to lambda1 only, so the data rates have no effect on
  // this share.
  const float lambda2 = static_cast<float>(chips * (c22 * piE + c12 * piT2) * piL * piQ);
  const float lambdaP = lambda1 + lambda2;
  // A temperature next to absolute zero: no finite rate.
  if (!std::isfinite(lambdaP)) {
    // If t lies slightly under -273 and got past the temperature test, t + 273 is negative and x
    // strongly so, and exp overflows.
    ClearFactors(f);
    return RC_MESSAGES;
  }
  // Stored together once nothing can fail any more, so the view does not get half a set; piQ, piE
  // and C2 are in place already.
  PutFactors(f, {{kBubC11, c11}, {kBubC21, c21}, {kBubC12, c12}, {kBubC22, c22}, {kBubLambda1, lambda1},
                 {kBubLambda2, lambda2}, {kBubPiT1, piT1}, {kBubPiT2, piT2}, {kBubPiD, piD}, {kBubPiL, piL},
                 {kBubPiW, piW}, {kBubLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Collects every message instead of stopping at the first, so the user sees all the faults of a
// part at once. It reads the block without changing it.
std::int16_t CheckItemBubbleMemory(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  std::int16_t rc = RC_DONE;
  // The limit itself is allowed: 1000 elements pass, 1001 do not. The bits below follow the same
  // rule.
  if (get_u16(r, kBubElements) > 1000) {
    AppendMessage(msg, " Number of dissipative elements must not exseed 1000\n");
    rc = RC_MESSAGES;
  }
  if (get_u32(r, kBubBits) > 9000000) {
    AppendMessage(msg, " Number of bits must not exseed 9,000,000\n");
    rc = RC_MESSAGES;
  }
  // The same text as in calc, which tests again because it divides by this value.
  if (get_f32(r, kBubMaxDataRate) == 0.0f) {
    AppendMessage(msg, " Max rated data rate = 0\n");
    rc = RC_MESSAGES;
  }
  return rc;
}

// The empty columns must be answered here, since the view's own tables end at column 14 and
// FieldLength works from those.
std::int16_t GetFieldLengthBubbleMemory(std::uint8_t mode, std::int16_t column, std::int16_t* width) {
  if (EmptyResultColumn(mode, column)) {
    *width = 0;
    return 0;
  }
  return FieldLength(kBubbleMemoryView, mode, column, width);
}

// The unnamed argument is not used, so the buffer must have room for the whole title.
std::int16_t GetFieldTitleBubbleMemory(std::uint8_t mode, char* buffer, std::int16_t, std::int16_t column) {
  if (EmptyResultColumn(mode, column)) {
    buffer[0] = '\0';
    return 0;
  }
  return FieldTitle(kBubbleMemoryView, mode, column, buffer);
}

// An empty column gets an empty string, so the caller does not show what the buffer held before.
std::int16_t GetFieldBubbleMemory(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (EmptyResultColumn(mode, column)) {
    buffer[0] = '\0';
    return 0;
  }
  // Results are read from their own block, not from the place where calc puts them in its working
  // copy.
  if (mode == MODE_RESULTS) {
    RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* e = item + kItemEntered;
  // Every mode but the result view shows the inputs. The cases are column numbers of
  // kInputColumns, not places on the screen, and a number outside 1 to 9 leaves the buffer
  // untouched.
  switch (column) {
    case 1: ListCell(buffer, " %-7.7s ", kMicrocircuitQualityTexts, e[kBubQuality]); break;
    case 2: ListCell(buffer, " %-8.8s ", kMicrocircuitPackageTexts, e[kBubPackage]); break;
    case 3: LongCell(buffer, " %-8.8s ", FT_BYTE, 8, e[kBubChips]); break;
    case 4: LongCell(buffer, " %-8.8s ", FT_WORD, 8, get_u16(e, kBubElements)); break;
    case 5: LongCell(buffer, " %-6.6s ", FT_WORD, 6, get_u16(e, kBubPins)); break;
    // The check's limit of 9,000,000 bits fits easily in the signed value the cell takes.
    case 6: LongCell(buffer, " %-7.7s ", FT_DWORD, 7, static_cast<std::int32_t>(get_u32(e, kBubBits))); break;
    case 7: {
      // The duty cycle is not stored; it is derived from the two rates, as in calc, so the cell
      // follows whichever of them is edited.
      const float duty = ShownRatio(kFloatNotApplicable, get_f32(e, kBubDataRate), get_f32(e, kBubMaxDataRate));
      RealCell(buffer, " %-10.10s ", 10, 2, duty);
      break;
    }
    case 8: RealCell(buffer, " %-10.10s ", 10, 2, get_f32(e, kBubReadWrite)); break;
    case 9: RealCell(buffer, " %-8.8s ", 8, 1, get_f32(e, kBubYears)); break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

namespace {

// Template 112's lists, byte for byte.
constexpr const char* kQualityItems[] = {"---", "S  ", "B  ", "B-1", "Custom Screening ", "Commerc/Unknown Screen."};

}  // namespace

// The screens stand in rows of four, the data rates in the group "Device Duty Cycle" with "/"
// between them, the ratio in the group "R/W".
const DialogItem kBubbleMemoryControls[49] = {
    DlgText(IDC_STATIC, "# of Bubble Chips:"),         DlgEdit(IDC_BUB_CHIPS),
    DlgText(IDC_STATIC, "# of pins:"),                 DlgEdit(IDC_BUB_PINS),
    DlgText(IDC_STATIC, "# of Dissipative elements:"), DlgEdit(IDC_BUB_ELEMENTS),
    DlgText(IDC_STATIC, "# of bits:"),                 DlgEdit(IDC_BUB_BITS),
    DlgText(IDC_STATIC, "Package:"),                   DlgCombo(IDC_BUB_PACKAGE, kMicrocircuitPackageItems),
    DlgText(IDC_STATIC, "Years in production:"),       DlgEdit(IDC_BUB_YEARS),
    DlgText(IDC_STATIC, "Quality:"),                   DlgCombo(IDC_BUB_QUALITY, kQualityItems),
    DlgText(IDC_STATIC, " 1:"), DlgCombo(1062, kScreenItems), DlgText(IDC_STATIC, " 2:"), DlgCombo(1063, kScreenItems),
    DlgText(IDC_STATIC, "3B:"), DlgCombo(1064, kScreenItems), DlgText(IDC_STATIC, "3S:"), DlgCombo(1065, kScreenItems),
    DlgText(IDC_STATIC, " 4:"), DlgCombo(1066, kScreenItems), DlgText(IDC_STATIC, " 5:"), DlgCombo(1067, kScreenItems),
    DlgText(IDC_STATIC, " 6:"), DlgCombo(1068, kScreenItems), DlgText(IDC_STATIC, " 7:"), DlgCombo(1069, kScreenItems),
    DlgText(IDC_STATIC, " 8:"), DlgCombo(1070, kScreenItems), DlgText(IDC_STATIC, " 9:"), DlgCombo(1071, kScreenItems),
    DlgText(IDC_STATIC, "10:"), DlgCombo(1074, kScreenItems), DlgText(IDC_STATIC, "11:"), DlgCombo(1073, kScreenItems),
    DlgText(IDC_STATIC, "Device Duty Cycle"),
    DlgText(IDC_STATIC, "Device"),    DlgText(IDC_STATIC, "data-rate:"), DlgEdit(IDC_BUB_DATA_RATE),
    DlgText(IDC_STATIC, "/"),
    DlgText(IDC_STATIC, "Max Rated"), DlgText(IDC_STATIC, "data-rate:"), DlgEdit(IDC_BUB_MAX_DATA_RATE),
    DlgText(IDC_STATIC, "R/W"),
    DlgText(IDC_STATIC, "Read/Write ratio:"),          DlgEdit(IDC_BUB_READ_WRITE),
};

// The order the dialog enables its controls in.
constexpr auto kBubbleMemoryEnableOrder = WithScreens({
    IDC_BUB_CHIPS, IDC_BUB_PINS, IDC_BUB_ELEMENTS, IDC_BUB_BITS, IDC_BUB_PACKAGE, IDC_BUB_YEARS, IDC_BUB_QUALITY,
    IDC_BUB_DATA_RATE, IDC_BUB_MAX_DATA_RATE, IDC_BUB_READ_WRITE
});

// Ties each control to its offset in the block and to a member. The years and the screens are
// bound as kOperating, all other fields as kLibrary.
CBubbleMemoryDlg::CBubbleMemoryDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ByteField(IDC_BUB_CHIPS, kBubChips, m_nChips, kLibrary),
      UIntField(IDC_BUB_PINS, kBubPins, m_nPins, kLibrary),
      UIntField(IDC_BUB_ELEMENTS, kBubElements, m_nElements, kLibrary),
      ULongField(IDC_BUB_BITS, kBubBits, m_nBits, kLibrary),
      ListField(IDC_BUB_PACKAGE, kBubPackage, m_nPackage, kLibrary),
      FloatField(IDC_BUB_YEARS, kBubYears, m_fYears, kOperating),
      ListField(IDC_BUB_QUALITY, kBubQuality, m_nQuality, kLibrary),
  });
  Bind(ScreenFields(kBubScreens, m_nScreens, kOperating));
  Bind({
      FloatField(IDC_BUB_DATA_RATE, kBubDataRate, m_fDataRate, kLibrary),
      FloatField(IDC_BUB_MAX_DATA_RATE, kBubMaxDataRate, m_fMaxDataRate, kLibrary),
      FloatField(IDC_BUB_READ_WRITE, kBubReadWrite, m_fReadWrite, kLibrary),
  });
  // This order is a list of its own, apart from the bindings above, so a new control has to be
  // entered in both.
  EnableInOrder(kBubbleMemoryEnableOrder);
}

// Joins the column tables with the orders of display; the length and title workers above use it
// once the empty columns are dealt with.
constexpr FamilyView kBubbleMemoryView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
// The view's columns, but for the empty result columns of the length and title workers.
const FamilyWorkers kBubbleMemoryWorkers = {
    CalcItemBubbleMemory,      CheckItemBubbleMemory, GetViewFieldsBubbleMemory, GetFieldLengthBubbleMemory,
    GetFieldTitleBubbleMemory, GetFieldBubbleMemory,  &kBubbleMemoryFields,
};


// ---- Parts-list import ----

namespace {

// Keys this family handles itself. Keywords marked kKeyIgnored are known but have no case in the
// import, so their values are dropped.
enum ImportKey : int { kDvdc, kDisp, kKbit, kActc, kBubc, kNrpw, kYear, kPack, kQual };
// CTMP only gives the rise; the other keys of the temperature rule are read and ignored.
constexpr ImportKeyword kImportKeywords[] = {
    {"CTMP", kKeyCtmp}, {"DVDC", kDvdc}, {"AREA", kKeyIgnored}, {"DISP", kDisp},        {"MODE", kKeyIgnored},
    {"JTMP", kKeyIgnored}, {"KBIT", kKbit}, {"ACTC", kActc},    {"BUBC", kBubc},        {"NRPW", kNrpw},
    {"YEAR", kYear},    {"PACK", kPack}, {"POWR", kKeyIgnored}, {"QUAL", kQual},        {"THCA", kKeyIgnored},
    {"TYPE", kKeyIgnored},
};

// The line gives the device's data rate as a share of the maximum rated one.
constexpr float kMaxDataRate = 1.0f;

}  // namespace

// Takes the keywords one by one and writes them to the entered block. The last two arguments are
// not used, as the only temperature input kept is the rise.
std::int16_t ImportItemBubbleMemory(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t,
                                    ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  TemperatureInputs t;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    // The temperature inputs get the first look at each keyword; what they take is finished and
    // does not reach the switch.
    if (t.Read(key, value)) return;
    switch (key) {
      // The quality word must match as a whole, while for the package below it is enough that the
      // value begins with a known word.
      case kQual: PutImportChoice(b, kBubQuality, LookUpWord(kMicrocircuitQualityIndex, value, WordMatch::kExact)); break;
      case kPack:
        PutImportChoice(b, kBubPackage, LookUpWord(kMicrocircuitPackageIndex, value, WordMatch::kValueBeginsWith));
        break;
      case kBubc: PutImportByte(b, kBubChips, ReadInteger(value)); break;
      case kDisp: PutImportWord(b, kBubElements, ReadInteger(value)); break;
      case kActc: PutImportWord(b, kBubPins, ReadInteger(value)); break;
      case kKbit: PutImportLong(b, kBubBits, ReadInteger(value)); break;
      case kDvdc:
        // The maximum goes with a rate that was read, so the pair never holds half a value.
        if (const std::optional<float> rate = ReadReal(value)) {
          // Example: 0.4 is stored as a rate of 0.4 against a maximum of 1, so calc finds a duty
          // cycle of 0.4.
          PutImportReal(b, kBubDataRate, rate);
          put_f32(b, kBubMaxDataRate, kMaxDataRate);
        }
        break;
      case kNrpw: PutImportReal(b, kBubReadWrite, ReadReal(value)); break;
      case kYear: PutImportReal(b, kBubYears, ReadReal(value)); break;
      default: break;
    }
  });
  // Done after the loop, so the place of CTMP in the line does not matter; without it the rise in
  // desc is left as it was.
  if (t.ctmp) SetImportRise(desc, *t.ctmp);
  return 0;
}

}  // namespace zenpr20
