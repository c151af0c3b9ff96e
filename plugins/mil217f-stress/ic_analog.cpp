// Linear microcircuits and GaAs MMIC devices, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/ic_analog.h"

#include <array>
#include <cmath>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/import_kit.h"
#include "plugins/mil217f-stress/semiconductor.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::get_u16;
using bytes::get_u32;
using bytes::put_f32;

// Descriptors run in offset order up to the range at 42; FieldsWithSmtTail then covers bytes 43 to
// 57 and adds the surface-mount fields.
constexpr FieldDesc kOwnFieldDescs[] = {
    L(0),  L(1),  L(2),  L(3),  L(4),  L(5),  L(6),  L(7),  L(8),  L(9),  L(10), L(11), L(12), L(13),
    L(14), L(15), L(16), L(kIcaApplication), B(kIcaDeclared), B(19),
    W(kIcaPins), D(kIcaTransistors),
    F(kIcaYears), F(kIcaTheta), F(kIcaPower), F(kIcaDeltaTjc),
    L(kIcaRange),
};
constexpr auto kFieldDescs = FieldsWithSmtTail<43, 57>(kOwnFieldDescs);
// 27 own descriptors, 15 for bytes 43 to 57 and 3 for the surface-mount tail make 45.
static_assert(kFieldDescs.size() == 45);

// These are the 0-based values seen during the calculation. The blocks store them one higher, so
// code that runs before the decrement compares with kLinear + 1 or kGaAsMmic + 1.
enum Type : std::uint8_t { kLinear, kGaAsMmic, kTypes };
constexpr std::size_t kRanges = 4;
constexpr std::uint8_t kLowNoiseLowPower = 0;

// The first three offsets belong to the parameter block but kIcaSubstrateTheta to the factor
// block, where 36 is a field of its own. Applied to the parameter block it would land inside the
// power.
constexpr JunctionFields kJunction = {kIcaDeltaTjc, kIcaTheta, kIcaPower, kIcaSubstrateTheta};
constexpr MicrocircuitFields kOwnFields = {kIcaYears, kIcaQuality, kIcaScreens, kIcaPackage, kIcaPins};

// C1 by transistors: bands up to an inclusive bound from 1; 0 or past the last band give 0.
struct Band {
  // Inclusive, and the bands must stand in ascending order because BandValue takes the first that
  // fits.
  std::uint32_t upTo;
  float c1;
};
template <std::size_t N>
float BandValue(const Band (&bands)[N], std::uint32_t n) {
  // Zero would otherwise fall into the first band. With the linear bands, 300 transistors give
  // 0.02, 301 give 0.04 and 10001 give 0.
  if (n == 0) return 0.0f;
  for (const Band& b : bands)
    if (n <= b.upTo) return b.c1;
  return 0.0f;
}

// MIL-HDBK-217F N2: C1 of linear devices by transistors, and by the dialog's range in
// hundredths.
constexpr Band kLinearBands[] = {{100, 0.01f}, {300, 0.02f}, {1000, 0.04f}, {10000, 0.06f}};
// One entry for each range of the dialog, equal to the band values above times 100, so a count and
// the range that contains it give the same C1.
constexpr std::array<std::int16_t, kRanges> kLinearRange = {1, 2, 4, 6};
// MIL-HDBK-217F N2: C1 of GaAs MMIC by elements, and by the ranges up to 1000 in tenths
// (">300 to 1000" lies in the 101..1000 band).
constexpr Band kGaAsBands[] = {{100, 4.5f}, {1000, 7.2f}};
// One entry shorter than kRanges; DieComplexity must test the size before it indexes.
constexpr std::array<std::int16_t, 3> kGaAsRange = {45, 72, 72};

constexpr const char* kTooManyElements = " Number of elements must be between ";

// The factor fields the result view shows, cleared before each calculation.
constexpr std::size_t kShownFactors[] = {kIcaPiE, kIcaPiT, kIcaC1, kIcaC2, kIcaPiL, kIcaPiQ};

// Run before the first refusal, so a failed calculation shows zeros. piA starts at 1, the neutral
// factor. The substrate's theta starts as not applicable, since a 0 would read as a real thermal
// resistance.
void ClearFactors(std::uint8_t* f) {
  for (std::size_t off : kShownFactors) put_f32(f, off, 0.0f);
  put_f32(f, kIcaPiA, 1.0f);
  put_f32(f, kIcaSubstrateTheta, kFloatNotApplicable);
}

// C1 by the number of transistors or, when it is not applicable, by the range.
bool DieComplexity(const std::uint8_t* r, std::uint8_t type, float* c1, char** msg) {
  const std::uint32_t transistors = get_u32(r, kIcaTransistors);
  // The count wins over the range whenever it is applicable. A count past the last band passes
  // here with C1 0 and no message; CheckItemIcAnalog is where an entered count of that size is
  // refused.
  if (transistors != kDwordNotApplicable) {
    *c1 = type == kLinear ? BandValue(kLinearBands, transistors) : BandValue(kGaAsBands, transistors);
    return true;
  }
  const std::uint8_t range = r[kIcaRange];
  // Guards both range tables against an index past the four ranges. For a linear device, entered
  // range 3 is index 2 by now and gives 4 * 0.01 = 0.04.
  if (!RequireChoice(range, kRanges, "Range", msg)) return false;
  if (type == kLinear) {
    *c1 = static_cast<float>(kLinearRange[range]) * 0.01f;
    return true;
  }
  // The ranges above 1000 elements have no GaAs value: the check's refusal.
  if (range >= kGaAsRange.size()) {
    // Index 3 is the range ">1000 to 10,000", valid for linear devices only.
    AppendMessage(msg, "%s 1 to 1000\n", kTooManyElements);
    return false;
  }
  *c1 = static_cast<float>(kGaAsRange[range]) * 0.1f;
  return true;
}

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"  Type   ", 9},
    {"  Package ", 10},
    {"  Qual  ", 8},
    {" Application(GaAs MMIC)", 23},
    {"Active pins ", 6},
    {"       # of           transist.   ", 17},
    {" Years in production", 10},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
// Entry n is result column n and pairs with entry n of kResultCells, so both lists must change
// together.
constexpr ColumnDesc kResultColumns[] = {
    {" PI  e  ", 10}, {"  PI  t   ", 10}, {"    C1    ", 10}, {"    C2    ", 10},
    {" PI  l", 6},    {" PI  a ", 7},     {" PI  q ", 9},
};
// Column numbers as counted in kInputColumns, each once. The application (4) and the transistors
// (6) directly follow the type.
constexpr std::int16_t kInputOrder[] = {1, 4, 6, 5, 2, 7, 3, 8, 9, 10, 11};
constexpr std::int16_t kResultOrder[] = {7, 3, 2, 6, 4, 1, 5};
// A global change leaves out the two temperatures.
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder, 9};

// The result view's cells: offset, FormatRealField width and decimals, format.
constexpr RealColumn kResultCells[] = {
    {kIcaPiE, 8, 2, " %-8.8s "}, {kIcaPiT, 8, 2, " %-8.8s "}, {kIcaC1, 8, 2, " %-8.8s "},
    {kIcaC2, 8, 2, " %-8.8s "},  {kIcaPiL, 6, 2, "%-6.6s"},   {kIcaPiA, 6, 2, "%-6.6s"},
    {kIcaPiQ, 5, 2, " %-5.5s "},
};

// View texts have no "---" entry, unlike the dialog's item lists, so entered value 1 is the first
// text.
constexpr const char* kTypeTexts[] = {"Linear", "GaAs MMIC"};
constexpr const char* kApplicationTexts[] = {"Low_Noise & Low Power", "Driver & High power", "Unknown"};

// The cell shows the range's text when the count is not applicable but a range is chosen, and the
// count otherwise. It is the same preference that DieComplexity applies.
void TransistorsCell(char* buffer, const std::uint8_t* e) {
  constexpr const char* kFormat = " %-15.15s ";
  const std::uint32_t transistors = get_u32(e, kIcaTransistors);
  if (transistors == kDwordNotApplicable && e[kIcaRange] != 0)
    return ListCell(buffer, kFormat, kIcAnalogRangeTexts, e[kIcaRange]);
  LongCell(buffer, kFormat, FT_DWORD, 8, static_cast<std::int32_t>(transistors));
}

}  // namespace

const FieldTable kIcAnalogFields = Table(kFieldDescs);

// Turns the resolved inputs into lambda_p = (C1 piT piA + C2 piE) piL piQ. It must follow
// CheckItemIcAnalog: the lists are decremented in place, and the factors overwrite the entered
// block that the check reads.
std::int16_t CalcItemIcAnalog(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  constexpr std::size_t kLists[] = {kIcaType, kIcaQuality, kIcaPackage, kIcaApplication, kIcaRange};
  // The range byte lies apart from the other lists, at offset 42, so it is named singly. Without
  // this step each table lookup below would be one entry too far.
  DecrementListBytes(r, kLists);
  DecrementListRange(r, kIcaScreens, kIcaScreens + kScreens - 1);
  ClearFactors(f);

  // An unknown Type has no model: result 1, no failure rate written.
  const std::uint8_t type = r[kIcaType];
  // Everything below treats a type that is not kLinear as GaAs MMIC, so other values must leave
  // here.
  if (type >= kTypes) return RC_MESSAGES;

  float piE = 0.0f, tj = 0.0f;
  MicrocircuitFactors own;
  // Only the second value depends on the type. kIcaPins is the offset of the pin count, not the
  // count itself.
  const SubstrateThermal substrate = {10.0f, type == kGaAsMmic ? 0.0092 : 0.0045, 0.0, kIcaPins};
  // The helper is handed MicrocircuitOwnFactors as a callback that fills own by reference, so C2,
  // piL and piQ may be used only after it has succeeded. A false result means that piE, tj or one
  // of these is not usable.
  if (!MicrocircuitEnvironmentAndTj(item, kJunction, substrate, &piE, &tj, msg,
                                    [&] { return MicrocircuitOwnFactors(r, kOwnFields, &own, msg); }))
    return RC_MESSAGES;

  float c1 = 0.0f;
  if (!DieComplexity(r, type, &c1, msg)) return RC_MESSAGES;
  float piT = 0.0f, piA = 1.0f;
  if (type == kLinear) {
    // At the reference temperature the exponent is 0 and piT is exactly 0.1; a hotter junction
    // raises it.
    piT = static_cast<float>(0.1 * ArrheniusFactorD(tj, -7543.2282251147981));  // 0.65 eV, 298 K
  } else {
    // The higher activation energy makes piT climb more steeply with tj than for linear devices,
    // from a hotter reference point.
    piT = static_cast<float>(0.1 * ArrheniusFactorD(tj, -17407.450388766392, kInvT423));  // 1.5 eV, 423 K
    // Only the first application gets 1. "Unknown", entered as 3 and now 2, takes the higher
    // factor 3. Linear devices keep the initial 1.
    piA = r[kIcaApplication] == kLowNoiseLowPower ? 1.0f : 3.0f;
  }
  // With piT 0.1, C1 0.02, piA 1, piE 2, C2 0.01, piL 1 and piQ 2 this is (0.002 + 0.02) * 2 =
  // 0.044.
  const float lambdaP = (piT * c1 * piA + piE * own.c2) * own.piL * own.piQ;
  PutFactors(f, {{kIcaPiE, piE}, {kIcaPiT, piT}, {kIcaC1, c1}, {kIcaC2, own.c2}, {kIcaPiL, own.piL}, {kIcaPiA, piA},
                 {kIcaPiQ, own.piQ}, {kIcaLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  // An unknown package still gets its failure rate stored above, but the result is RC_MESSAGES.
  // That code alone therefore doesn't mean that no rate was written.
  return own.packageKnown ? RC_DONE : RC_MESSAGES;
}

// Runs while both blocks hold 1-based lists. It tests the resolved values, looks at the entered
// block to see where a count came from, and may alter the resolved block for the calculation that
// follows.
std::int16_t CheckItemIcAnalog(char** msg, std::uint8_t* item) {
  const std::uint8_t* e = item + kItemEntered;
  std::uint8_t* r = item + kItemResolved;
  const std::uint16_t pins = get_u16(r, kIcaPins);
  // Both limits are allowed, and the test applies to either type and any package.
  if (pins < 3 || pins > 224) {
    AppendMessage(msg, "%s 3 to 224\n", " Number of pins for this package must be between ");
    return RC_MESSAGES;
  }
  const bool entered = get_u32(e, kIcaTransistors) != kDwordNotApplicable;
  // When the user gave a range but no count, a count that reached the resolved block from
  // elsewhere would win in DieComplexity. Marking it not applicable lets the chosen range decide
  // C1.
  if (!entered && e[kIcaRange] != 0) bytes::put_u32(r, kIcaTransistors, kDwordNotApplicable);
  const std::uint32_t transistors = get_u32(r, kIcaTransistors);
  const std::uint8_t range = r[kIcaRange];
  // Only an entered count can be refused: 10000 passes and falls in the last linear band, 10001
  // does not.
  if (r[kIcaType] == kLinear + 1 && transistors > 10000 && entered) {
    AppendMessage(msg, "%s 1 to 10000\n", " Number of transistors must be between ");
    return RC_MESSAGES;
  }
  // Range 4 is the 1-based form of ">1000 to 10,000", the one DieComplexity rejects as index 3. It
  // counts only without an entered count, because a count takes precedence.
  if (r[kIcaType] == kGaAsMmic + 1 && ((transistors > 1000 && entered) || (!entered && range == 4))) {
    AppendMessage(msg, "%s 1 to 1000\n", kTooManyElements);
    return RC_MESSAGES;
  }
  CheckJunctionInputs(item, kJunction);
  r[kIcaDeclared] = 0;
  return RC_DONE;
}

// FamilyCell serves the result view from kResultCells and calls the lambda with the block to show
// for the input view.
std::int16_t GetFieldIcAnalog(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* e) {
    // Theta, power and the two temperatures, columns 8 to 11, have no case below. The junction
    // helper gets the first look at the column and returns true once it has filled the cell.
    if (MicrocircuitJunctionCell(buffer, column, item, mode, kJunction, 8, 10)) return;
    switch (column) {
      case 1: ListCell(buffer, " %-7.7s ", kTypeTexts, e[kIcaType]); break;
      case 2: ListCell(buffer, " %-8.8s ", kMicrocircuitPackageTexts, e[kIcaPackage]); break;
      case 3: ListCell(buffer, " %-8.8s ", kMicrocircuitQualityTexts, e[kIcaQuality]); break;
      case 4: ListCell(buffer, " %-21.21s ", kApplicationTexts, e[kIcaApplication]); break;
      case 5: LongCell(buffer, "%-6.6s", FT_WORD, 4, get_u16(e, kIcaPins)); break;
      case 6: TransistorsCell(buffer, e); break;
      case 7: RealCell(buffer, " %-8.8s ", 8, 1, get_f32(e, kIcaYears)); break;
      default: break;
    }
  });
}

// ---- The dialog ----

namespace {

// Template 111's lists, byte for byte.
constexpr const char* kApplicationItems[] = {"---", "Low Noise & Low Power", "Driver & High power", "Unknown"};
// The extra entry in each list is the "---" at value 0. It keeps list value n on type or range
// index n - 1.
static_assert(std::size(kIcAnalogTypeItems) == kTypes + 1 && std::size(kIcAnalogRangeItems) == kRanges + 1);

}  // namespace

// The group "elements-GaAs" holds the transistors and their range, the group "GaAs MMIC" the
// application.
const DialogItem kIcAnalogControls[16] = {
    DlgText(IDC_STATIC, "Type:"),                DlgCombo(IDC_TYPE, kIcAnalogTypeItems),
    DlgText(IDC_STATIC, "elements-GaAs"),
    DlgText(IDC_STATIC, "# of transistors:"),    DlgEdit(IDC_ICA_TRANSISTORS),
    DlgText(IDC_STATIC, "Range:"),               DlgCombo(IDC_ICA_RANGE, kIcAnalogRangeItems),
    DlgText(IDC_STATIC, "GaAs MMIC"),
    DlgText(IDC_STATIC, "Application:"),         DlgCombo(IDC_ICA_APPLICATION, kApplicationItems),
    DlgText(IDC_STATIC, "Years in production:"), DlgEdit(IDC_ICA_YEARS),
    DlgText(IDC_STATIC, "Package:"),             DlgCombo(IDC_ICA_PACKAGE, kMicrocircuitPackageItems),
    DlgText(IDC_STATIC, "# of Pins:"),           DlgEdit(IDC_ICA_PINS),
};

// The order the dialog enables its controls in.
constexpr auto kIcAnalogEnableOrder = WithScreens({
    IDC_ICA_TRANSISTORS, IDC_ICA_RANGE, IDC_ICA_APPLICATION, IDC_ICA_YEARS, IDC_ICA_PACKAGE, IDC_ICA_PINS,
    IDC_JUNCTION_DELTA_TJC, IDC_JUNCTION_THETA, IDC_JUNCTION_POWER, IDC_MICROCIRCUIT_QUALITY, IDC_LEAD_CONFIGURATION,
    IDC_DISTANCE
});

// Binds this family's own controls to block offsets and members, then leaves the shared groups to
// CMicrocircuitDlg. The range is kOperating while the transistor count is kLibrary, so a library
// part can bring a count and leave the range as it was.
CIcAnalogDlg::CIcAnalogDlg(UINT templateId, CWnd* parentWindow) : CMicrocircuitDlg(templateId, parentWindow) {
  Bind({
      TypeField(kIcaType, m_nType, kLibrary),
      ULongField(IDC_ICA_TRANSISTORS, kIcaTransistors, m_nTransistors, kLibrary),
      ListField(IDC_ICA_RANGE, kIcaRange, m_nRange, kOperating),
      ListField(IDC_ICA_APPLICATION, kIcaApplication, m_nApplication, kLibrary),
      FloatField(IDC_ICA_YEARS, kIcaYears, m_fYears, kLibrary),
      ListField(IDC_ICA_PACKAGE, kIcaPackage, m_nPackage, kLibrary),
      UIntField(IDC_ICA_PINS, kIcaPins, m_nPins, kLibrary),
  });
  // Theta, power, Delta Tjc, the quality and the screens have no members in this class; the base
  // needs only their offsets in this block.
  BindMicrocircuitTail(SharedControlsTail(kIcaDeltaTjc, kIcaTheta, kIcaPower, kIcaQuality, kIcaScreens));
  EnableInOrder(kIcAnalogEnableOrder);
}

const FamilyWorkers kIcAnalogWorkers =
    WorkersWithView<kView>(CalcItemIcAnalog, CheckItemIcAnalog, GetFieldIcAnalog, &kIcAnalogFields);


// ---- Parts-list import ----

namespace {

// These keys share one int with the kit's kKey values in the table below, so the two sets must not
// overlap.
enum ImportKey : int { kAppl, kActc, kTras, kYear, kPack, kQual };
constexpr ImportKeyword kImportKeywords[] = {
    {"APPL", kAppl},    {"CTMP", kKeyCtmp}, {"AREA", kKeyIgnored}, {"MODE", kKeyMode},        {"JTMP", kKeyJtmp},
    {"ACTC", kActc},    {"TRAS", kTras},    {"YEAR", kYear},       {"PACK", kPack},           {"POWR", kKeyPowr},
    {"QUAL", kQual},    {"TECH", kKeyIgnored}, {"THCA", kKeyIgnored}, {"THJC", kKeyThjc},
};
// The numbers are 1-based entries of the application list, ready to be stored in the entered
// block.
constexpr ImportWord kMmicApplicationWords[] = {{"LOW", 1}, {"HIGH", 2}, {"OTHR", 3}};
constexpr TemperatureRuleFields kImportTemperature = {kIcaDeltaTjc, kIcaTheta, kIcaPower};

// The Type each device code implies: GM GaAs MMIC, LI linear.
constexpr std::uint8_t kPresetTypes[] = {2, 1};
// Subtypes count from 1 in the order of kPresetTypes: GM is 1 and gives type 2, LI is 2 and gives
// type 1.
constexpr std::uint8_t kSubTypeGM = 1;

}  // namespace

// Fills the entered block from one parts-list line. The device code presets the type,
// ImportJunctionLine walks the pairs, and the lambda stores the values that belong to this family
// alone.
std::int16_t ImportItemIcAnalog(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                ImportTemperature temp) {
  std::uint8_t* b = item + kItemEntered;
  PutImportPreset(b, kIcaType, kPresetTypes, subType);
  return ImportJunctionLine(rest, kImportKeywords, kImportTemperature, b, desc, temp, [&](int key, ImportText value) {
    switch (key) {
      case kAppl:
        // A linear device has no application factor, so for LI the value is dropped.
        if (subType == kSubTypeGM)
          PutImportChoice(b, kIcaApplication, LookUpWord(kMmicApplicationWords, value, WordMatch::kExact));
        break;
      case kQual: PutImportChoice(b, kIcaQuality, LookUpWord(kMicrocircuitQualityIndex, value, WordMatch::kExact)); break;
      case kPack:
        // The value only has to begin with a known package word, so text after it doesn't prevent
        // a match. Quality and application must match exactly.
        PutImportChoice(b, kIcaPackage, LookUpWord(kMicrocircuitPackageIndex, value, WordMatch::kValueBeginsWith));
        break;
      case kActc: PutImportWord(b, kIcaPins, ReadInteger(value)); break;
      // The transistor count is a 32-bit field and needs PutImportLong; the pins above are 16-bit.
      case kTras: PutImportLong(b, kIcaTransistors, ReadInteger(value)); break;
      case kYear: PutImportReal(b, kIcaYears, ReadReal(value)); break;
      default: break;
    }
  });
}

}  // namespace zenpr20
