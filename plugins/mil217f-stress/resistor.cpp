// Fixed resistors, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/resistor.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using namespace resistor_tables;

// Rates one fixed resistor or thermistor in its item record, using MIL-HDBK-217F N2 tables keyed
// by style. A stored style number picks a row of kStyles, whose group picks the constants in
// kGroups; the calculation, the check and the view all start from that lookup. The calculation
// reads the resolved block, refuses by appending a message, and writes its factors at the entered
// block and the failure rate into the item. Import and dialog fill the same parameter offsets with
// list values that count from 1, where 0 means nothing chosen. The order of kStyles therefore ties
// together the dialog list, the import words and the presets.
constexpr FieldDesc kOwnFields[] = {
    {FT_LIST, 0, 0},  {FT_LIST, 0, kResStyle}, {FT_LIST, 0, kResQuality}, {FT_BYTE, 0, 3},
    {FT_FLOAT, 0, kResDeltaT}, {FT_FLOAT, 0, kResPoper}, {FT_FLOAT, 0, kResPrat}, {FT_FLOAT, 0, kResT1},
    {FT_FLOAT, 0, kResS1}, {FT_FLOAT, 0, kResT2}, {FT_FLOAT, 0, kResS2}, {FT_FLOAT, 0, kResPsr},
};
// The own fields take four single bytes and eight floats, 4 + 8 x 4 = 36 bytes, which is why the
// helper starts at 36.
constexpr auto kFieldDescs = FieldsWithSmtTail<36, 57>(kOwnFields);
// Twelve own entries plus 25 from the helper. A new own field changes both this count and the
// start offset above.
static_assert(kFieldDescs.size() == 37);

// Style groups with their constants. MIL-HDBK-217F N2: lambda_b (failures/10^6 h),
// Ea (eV), piS = a x exp(b x PSR), and the MIL derating curve {100 % up to knee, 0 % at end}
// in degrees C.
enum Group : std::uint8_t { kRC, kRZ, kRB, kRD, kRL, kRN, kRE, kRW, kRWR, kRTH, kGroupCount };

// Groups that compute piS are all derated ones, so their PSR has already passed RequireReal in
// DeratingPasses. A group with derated and piSOne both false would take PSR into the exponential
// without that test.
struct GroupConstants {
  float lambdaB;
  float ea;
  double a, b;
  std::array<std::int16_t, 4> curve;  // stress at knee, knee temperature, stress at end, end temperature
  bool derated;                        // RZ and RTH skip the derating check
  bool piTOne;                         // RD and RTH: piT = 1.0
  bool piSOne;                         // RZ and RTH: piS = 1.0
};

// Indexed by Group, so rows must stay in enum order. The array size comes from kGroupCount: a
// group added to the enum without a row here still compiles and gets a zero-filled row, with
// lambda_b = 0.
constexpr std::array<GroupConstants, kGroupCount> kGroups = {{
    // lambda_b  Ea     a     b       curve                derated piT=1  piS=1
    {0.0017f, 0.2f,  0.54, 2.04, {100, 70, 0, 130},  true,  false, false},  // RC, RCR
    {0.0019f, 0.2f,  1.0,  0.0,  {100, 70, 0, 125},  false, false, true},   // RZ
    {0.0024f, 0.08f, 0.71, 1.1,  {100, 125, 0, 145}, true,  false, false},  // RBR, RB
    {0.0037f, 0.08f, 0.71, 1.1,  {100, 25, 0, 235},  true,  true,  false},  // RD
    {0.0037f, 0.08f, 0.71, 1.1,  {100, 70, 0, 150},  true,  false, false},  // RL, RLR
    {0.0037f, 0.08f, 0.71, 1.1,  {100, 125, 0, 175}, true,  false, false},  // RN, RNR, RNC, RNN, RM
    {0.0024f, 0.08f, 0.54, 2.04, {100, 25, 0, 275},  true,  false, false},  // RE, RE60..RE80, RER, RER40..RER75
    {0.0024f, 0.08f, 0.54, 2.04, {100, 25, 0, 350},  true,  false, false},  // RW, RW10..RW81
    {0.0024f, 0.08f, 0.54, 2.04, {100, 25, 0, 275},  true,  false, false},  // RWR, RWR71..RWR89
    {0.0019f, 0.2f,  1.0,  0.0,  {100, 25, 0, 125},  false, true,  true},   // RTH, RTH06..RTH42
}};

// A style's position is its identity: stored value 4 is RBR at index 3. Inserting a style in the
// middle would shift kStyleItems, kStyleWords, kPresetStyles and the values already stored, so
// additions belong at the end.
struct Style {
  const char* name;
  Group group;
  bool er;  // established reliability: quality S, R, P or M
};

// The 94 styles in list order (stored value 1 = first).
constexpr std::array<Style, kResistorStyles> kStyles = {{
    {"RC", kRC, false},     {"RCR", kRC, true},     {"RZ", kRZ, false},     {"RBR", kRB, true},
    {"RB", kRB, false},     {"RD", kRD, false},     {"RE", kRE, false},     {"RE60", kRE, false},
    {"RE65", kRE, false},   {"RE70", kRE, false},   {"RE75", kRE, false},   {"RE77", kRE, false},
    {"RE80", kRE, false},   {"RER", kRE, true},     {"RER40", kRE, true},   {"RER45", kRE, true},
    {"RER50", kRE, true},   {"RER60", kRE, true},   {"RER65", kRE, true},   {"RER70", kRE, true},
    {"RER75", kRE, true},   {"RL", kRL, false},     {"RLR", kRL, true},     {"RN", kRN, false},
    {"RNR", kRN, true},     {"RW", kRW, false},     {"RW10", kRW, false},   {"RW11", kRW, false},
    {"RW12", kRW, false},   {"RW13", kRW, false},   {"RW14", kRW, false},   {"RW15", kRW, false},
    {"RW16", kRW, false},   {"RW20", kRW, false},   {"RW21", kRW, false},   {"RW22", kRW, false},
    {"RW23", kRW, false},   {"RW24", kRW, false},   {"RW29", kRW, false},   {"RW30", kRW, false},
    {"RW31", kRW, false},   {"RW32", kRW, false},   {"RW33", kRW, false},   {"RW34", kRW, false},
    {"RW35", kRW, false},   {"RW36", kRW, false},   {"RW37", kRW, false},   {"RW38", kRW, false},
    {"RW39", kRW, false},   {"RW47", kRW, false},   {"RW55", kRW, false},   {"RW56", kRW, false},
    {"RW67", kRW, false},   {"RW68", kRW, false},   {"RW69", kRW, false},   {"RW70", kRW, false},
    {"RW74", kRW, false},   {"RW78", kRW, false},   {"RW79", kRW, false},   {"RW80", kRW, false},
    {"RW81", kRW, false},   {"RWR", kRWR, true},    {"RWR71", kRWR, true},  {"RWR74", kRWR, true},
    {"RWR78", kRWR, true},  {"RWR80", kRWR, true},  {"RWR81", kRWR, true},  {"RWR82", kRWR, true},
    {"RWR84", kRWR, true},  {"RWR89", kRWR, true},  {"RTH", kRTH, false},   {"RTH06", kRTH, false},
    {"RTH08", kRTH, false}, {"RTH10", kRTH, false}, {"RTH12", kRTH, false}, {"RTH14", kRTH, false},
    {"RTH16", kRTH, false}, {"RTH18", kRTH, false}, {"RTH20", kRTH, false}, {"RTH22", kRTH, false},
    {"RTH24", kRTH, false}, {"RTH26", kRTH, false}, {"RTH28", kRTH, false}, {"RTH30", kRTH, false},
    {"RTH32", kRTH, false}, {"RTH34", kRTH, false}, {"RTH36", kRTH, false}, {"RTH38", kRTH, false},
    {"RTH39", kRTH, false}, {"RTH40", kRTH, false}, {"RTH42", kRTH, false}, {"RNC", kRN, true},
    {"RNN", kRN, true},     {"RM", kRN, true},
}};

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" Style ", 7},
    {"       Qual       ", 18},
    {"  DT   ", 7},
    {"  PSR   ", 8},
};
// Rows run parallel to kResultCells. Each width is the cell's text plus one blank on either side,
// for example 8 + 2 = 10 for lambda_b.
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb    ", 10}, {" PI  e  ", 8}, {"   PI  p  ", 10},
    {" PI  q ", 7},     {"   PI  s  ", 10}, {"   PI  t  ", 10},
};
// Each order array names the 1-based columns of its view once, four here and six below, so a new
// column needs an entry there too.
constexpr std::int16_t kInputOrder[] = {1, 4, 3, 2};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 5, 4, 6};

// Offsets of ratio, operating and rated wattage in that order, then the messages for a zero rating
// and for a ratio above 1.
constexpr StressRatioFields kPowerStress = {kResPsr, kResPoper, kResPrat, " Rated wattage = 0\n",
                                            " Power stress ratio > 1.0\n"};

// The result view's cells: offset, FormatRealField width and decimals, format.
constexpr RealColumn kResultCells[] = {
    {kResLambdaB, 8, 3, " %-8.8s "}, {kResPiE, 6, 1, " %-6.6s "}, {kResPiP, 8, 3, " %-8.8s "},
    {kResPiQ, 5, 2, " %-5.5s "},     {kResPiS, 8, 3, " %-8.8s "}, {kResPiT, 8, 3, " %-8.8s "},
};

// Returns RC_MESSAGES so that a caller can append the message and leave in one statement.
std::int16_t OutOfTemperatureRange(char** msg) {
  AppendMessage(msg, " Out of temperature range\n");
  return RC_MESSAGES;
}

// The style's MIL curve and the user's curve at t, against the operating stress. Below 0 C
// both curves stay at their first value (the 16-bit code refused every part there).
bool DeratingPasses(const std::uint8_t* r, const GroupConstants& g, float t, char** msg) {
  // PSR is a ratio while S1 and S2 are percentages of rated power; T1 and T2 are in degrees C.
  const float psr = get_f32(r, kResPsr);
  const float t1 = get_f32(r, kResT1), s1 = get_f32(r, kResS1);
  const float t2 = get_f32(r, kResT2), s2 = get_f32(r, kResS2);
  // The chain stops at the first value that is not a number, so only that one is named in the
  // message.
  if (!RequireReal(psr, "PSR", msg) || !RequireReal(t1, "T1", msg) || !RequireReal(s1, "S1", msg) ||
      !RequireReal(t2, "T2", msg) || !RequireReal(s2, "S2", msg))
    return false;
  // Brought to percent to compare with the curves: PSR 0.6 becomes 60.
  const float stress = psr * 100.0f;
  float smil = 0.0f;
  float suser = 0.0f;
  // The curve array stores stress before temperature, but DeratingKnee takes temperature first,
  // hence the indexes 1, 0, 3, 2. A result of 1 from either curve means t lies outside it.
  if (DeratingKnee(&smil, t, g.curve[1], g.curve[0], g.curve[3], g.curve[2]) == 1 ||
      DeratingKnee(&suser, t, t1, s1, t2, s2) == 1) {
    (void)OutOfTemperatureRange(msg);
    return false;
  }
  // The user's curve may be stricter than the MIL curve or equal to it, never looser. Once this
  // holds, comparing the stress with suser alone also keeps it within smil.
  if (smil < suser) {
    AppendMessage(msg, " Derating is out of MIL requirement\n");
    return false;
  }
  if (suser < stress) {
    // The printed limit is in percent: with suser = 50, a PSR of 0.6 (stress 60) is refused and 50
    // is shown, which corresponds to a PSR of 0.5.
    AppendMessage(msg, "%s %3f\n", " For given temperature operating stress factor may not exceed - ", suser);
    return false;
  }
  return true;
}

}  // namespace

const FieldTable kResistorFields = field_desc::Table(kFieldDescs);

// Multiplies the group's lambda_b by piE, piP, piQ, piS and piT. Every refusal appends a message
// and returns RC_MESSAGES before the failure rate is stored, so the order of the tests decides
// which message the user sees.
std::int16_t CalcItemResistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  const float ambient = get_f32(item, kItemTemperature);

  // Turns the style and quality in the resolved block from list values into table indexes: they
  // are used below without subtracting 1, unlike in CheckItemResistor. It must run before either
  // lookup.
  StartModel(item, kResFactorBytes, {kResStyle, kResQuality});

  // The style comes first: the derating check reads its curve.
  const Style* style = TableEntry(kStyles, r[kResStyle]);
  if (style == nullptr) {
    AppendMessage(msg, " Wrong style\n");
    return RC_MESSAGES;
  }
  const GroupConstants& g = kGroups[style->group];

  // On a hybrid substrate these defaults stand: piE and piQ stay 1, the part runs at ambient
  // temperature, and neither quality nor dT is looked at.
  float piE = 1.0f, piQ = 1.0f, t = ambient;
  if (!OnHybridSubstrate(item)) {
    if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    const std::int16_t* q = TableEntry(kPiQ, r[kResQuality]);
    if (q == nullptr) return RefuseNotDefined(msg, "Quality");
    // The table holds hundredths, so an entry of 100 gives piQ = 1.0.
    piQ = static_cast<float>(*q) * 0.01f;
    const float dT = get_f32(r, kResDeltaT);
    if (!RequireReal(dT, "dT", msg)) return RC_MESSAGES;
    t = dT + ambient;
  }
  // Stored ahead of the remaining tests, so piE and piQ are in the factor block even when the
  // temperature, derating or wattage is refused.
  put_f32(f, kResPiE, piE);
  put_f32(f, kResPiQ, piQ);
  // Keeps the absolute temperature above zero, which the Arrhenius term divides by.
  if (!HoldsReal(t) || t + 273.0f <= 0.0f) return OutOfTemperatureRange(msg);

  // RZ and RTH skip this and also have piS = 1, so their PSR plays no part in the calculation.
  if (g.derated && !DeratingPasses(r, g, t, msg)) return RC_MESSAGES;

  const float poper = get_f32(r, kResPoper);
  // A negative base with the exponent 0.39 would make pow return NaN. Zero is accepted and gives
  // piP = 0, hence a failure rate of 0.
  if (!HoldsReal(poper) || poper < 0.0f) return RefuseNotDefined(msg, "Poper.");

  // For RD the temperature still matters, though only through the derating check above.
  const float piT = g.piTOne ? 1.0f : ArrheniusFactorEv(t, g.ea);
  // For example, 0.25 W gives 0.25^0.39, about 0.58, and 1 W gives exactly 1.
  const float piP = static_cast<float>(std::pow(static_cast<double>(poper), 0.39));
  float piS = 1.0f;
  if (!g.piSOne) {
    const float stress = get_f32(r, kResPsr) * 100.0f;
    // The factor 0.01 undoes the percent scaling, so the exponent is b x PSR. RC at PSR 0.5 gives
    // 0.54 x exp(1.02), about 1.50.
    piS = static_cast<float>(g.a * std::exp(g.b * stress * 0.01));
    // Only a stress far beyond 1.0 overflows here; the check refuses those already.
    if (!std::isfinite(piS)) {
      AppendMessage(msg, " Power stress ratio > 1.0\n");
      return RC_MESSAGES;
    }
  }
  const float lambdaP = piE * piP * piQ * piS * piT * g.lambdaB;

  // piE and piQ are already in the block; these are the factors that exist only once every test
  // has passed.
  PutFactors(f, {{kResLambdaB, g.lambdaB}, {kResPiT, piT}, {kResPiP, piP}, {kResPiS, piS}, {kResLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Checks that the quality suits the style and that the wattages give a valid stress ratio. Both
// checks run regardless of the first one's outcome, so one call can report both problems.
std::int16_t CheckItemResistor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  // The stored value counts from 1. An unset 0 wraps to 255, past the 94 styles, and gives no
  // style.
  const Style* style = TableEntry(kStyles, static_cast<std::uint8_t>(r[kResStyle] - 1u));
  const std::uint8_t q = static_cast<std::uint8_t>(r[kResQuality] - 1u);
  // A missing style counts as not established reliability. An unset quality wraps to 255 as well
  // and so is neither of the two lower levels.
  std::int16_t result = CheckStyleQuality(style != nullptr && style->er, q == kQNonEstablished || q == kQCommercial,
                                          " Quality level must be <S> or <R> or <P> or <M>\n",
                                          " Quality level must be <Non-Established> or <Commercial/Unknown>\n", msg);
  if (CheckStressRatio(kPowerStress, item, msg) != RC_DONE) result = RC_MESSAGES;
  return result;
}

// Formats one input column. The caller supplies the style name, so this function does not depend
// on kStyles; the quality is passed on as stored, counting from 1. A column outside 1 to 4 leaves
// the buffer untouched.
void ResistorInputCell(std::int16_t column, char* buffer, const std::uint8_t* entered, const char* styleName) {
  switch (column) {
    case 1: TextCell(buffer, " %-5.5s ", styleName); break;
    case 2: ListCell(buffer, " %-16.16s ", kQualityTexts, entered[kResQuality]); break;
    case 3: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(entered, kResDeltaT)); break;
    case 4:
      // The ratio shown is worked out from PSR and both wattages, not from the PSR field alone.
      RealCell(buffer, " %-6.6s ", 6, 2,
               ShownRatio(get_f32(entered, kResPsr), get_f32(entered, kResPoper), get_f32(entered, kResPrat)));
      break;
    default: break;
  }
}

// Hands FamilyCell the result cells as a table and the input cells as a callback, which receives
// the parameter block to read from.
std::int16_t GetFieldResistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    // Stored 4 finds index 3, RBR; an unset 0 wraps to 255, finds nothing and shows the
    // not-applicable text.
    const Style* style = TableEntry(kStyles, static_cast<std::uint8_t>(b[kResStyle] - 1u));
    ResistorInputCell(column, buffer, b, style != nullptr ? style->name : kTextNotApplicable);
  });
}

// ---- Parts-list import ----

namespace {

// These values share one key space with the kKey constants below, which TemperatureInputs is
// offered first, so the two sets must not overlap.
enum ImportKey : int { kStyl, kQual, kPowe };
constexpr ImportKeyword kImportKeywords[] = {
    {"CTMP", kKeyCtmp}, {"MODE", kKeyMode}, {"JTMP", kKeyJtmp}, {"POWR", kKeyPowr}, {"POWE", kPowe},
    {"QUAL", kQual},    {"STYL", kStyl},    {"THCA", kKeyIgnored}, {"THJC", kKeyThjc},
};

// STYL: the first row that begins with the whole value; the style's index in the list.
constexpr ImportWord kStyleWords[] = {
    {"RB", 5},  {"RBR", 4}, {"RC", 1},  {"RCR", 2},  {"RD", 6},  {"RE", 7},   {"RER", 14},  {"RL", 22},
    {"RLR", 23}, {"RM", 94}, {"RN", 24}, {"RNR", 25}, {"RNC", 92}, {"RNN", 93}, {"RW", 26}, {"RWR", 62},
};
// The numbers are positions in kQualityItems, where 0 is the "---" entry.
constexpr ImportWord kQualityWords[] = {{"S", 1}, {"R", 2}, {"P", 3}, {"M", 4}, {"NER", 5}, {"COMM", 6}};
// Thermistors are not established-reliability styles, so S, R, P and M are not recognised for
// them. LOW lands on the same list entry as COMM.
constexpr ImportWord kThermistorQualityWords[] = {{"NER", 5}, {"LOW", 6}};
constexpr WordIndex kStyleIndex(kStyleWords), kQualityIndex(kQualityWords),
    kThermistorQualityIndex(kThermistorQualityWords);

// The style each device code implies: FR RE, RN RZ, TH RTH.
constexpr std::uint8_t kPresetStyles[] = {7, 3, 71};

}  // namespace

// Fills the entered block from a parts-list line. The preset style goes in first so that a STYL
// keyword can replace it; only SubType 1 accepts STYL and POWE, so the other two keep the preset
// RZ or RTH.
std::int16_t ImportItemResistor(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  PutImportPreset(b, kResStyle, kPresetStyles, subType);
  const bool fixed = subType == 1;
  const bool thermistor = subType == 3;
  TemperatureInputs t;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    // Temperature keywords are collected in t and never reach the switch.
    if (t.Read(key, value)) return;
    switch (key) {
      case kStyl:
        // The match takes the first word beginning with the value, so each short style must
        // precede its longer forms: RB finds 5 only because it stands before RBR.
        if (fixed) PutImportChoice(b, kResStyle, LookUpWord(kStyleIndex, value, WordMatch::kWordBeginsWith));
        break;
      case kQual:
        PutImportChoice(b, kResQuality,
                        LookUpWord(thermistor ? kThermistorQualityIndex : kQualityIndex, value, WordMatch::kExact));
        break;
      case kPowe:
        // POWE is a percentage: 50 is stored as PSR 0.5.
        if (fixed) PutImportReal(b, kResPsr, ReadReal(value), 0.01);
        break;
      default: break;
    }
  });
  // Done after the loop, when the whole line has been read and CTMP may have turned up anywhere in
  // it. Thermistors get no rise from it.
  if ((subType == 1 || subType == 2) && t.ctmp) SetImportRise(desc, *t.ctmp);
  return 0;
}

// ---- The dialog ----

namespace {

// Template 109's lists, byte for byte: the styles padded to five characters but the last two.
constexpr const char* kStyleItems[] = {
    "---", "RC   ", "RCR  ", "RZ   ", "RBR  ", "RB   ", "RD   ", "RE   ", "RE60 ", "RE65 ", "RE70 ", "RE75 ",
    "RE77 ", "RE80 ", "RER  ", "RER40", "RER45", "RER50", "RER60", "RER65", "RER70", "RER75", "RL   ", "RLR  ",
    "RN   ", "RNR  ", "RW   ", "RW10 ", "RW11 ", "RW12 ", "RW13 ", "RW14 ", "RW15 ", "RW16 ", "RW20 ", "RW21 ",
    "RW22 ", "RW23 ", "RW24 ", "RW29 ", "RW30 ", "RW31 ", "RW32 ", "RW33 ", "RW34 ", "RW35 ", "RW36 ", "RW37 ",
    "RW38 ", "RW39 ", "RW47 ", "RW55 ", "RW56 ", "RW67 ", "RW68 ", "RW69 ", "RW70 ", "RW74 ", "RW78 ", "RW79 ",
    "RW80 ", "RW81 ", "RWR  ", "RWR71", "RWR74", "RWR78", "RWR80", "RWR81", "RWR82", "RWR84", "RWR89", "RTH  ",
    "RTH06", "RTH08", "RTH10", "RTH12", "RTH14", "RTH16", "RTH18", "RTH20", "RTH22", "RTH24", "RTH26", "RTH28",
    "RTH30", "RTH32", "RTH34", "RTH36", "RTH38", "RTH39", "RTH40", "RTH42", "RNC  ", "RNN", "RM",
};
// Guards the count only: 94 styles plus "---". That the order agrees with kStyles has to be
// checked by eye.
static_assert(std::size(kStyleItems) == kResistorStyles + 1);
constexpr const char* kQualityItems[] = {"---", "S", "R", "P", "M", "Non-Established", "Commercial or Unknown"};

}  // namespace

// Ten labels, each followed by its control. CResistorDlg ties the controls to parameter offsets by
// their ids, so an edit added here also needs a Bind entry.
const DialogItem kResistorControls[20] = {
    DlgText(IDC_STATIC, "Style:"),   DlgCombo(IDC_TYPE, kStyleItems),
    DlgText(IDC_STATIC, "Quality:"), DlgCombo(IDC_RES_QUALITY, kQualityItems),
    DlgText(IDC_STATIC, "Poper.:"),  DlgEdit(IDC_RES_POPER),
    DlgText(IDC_STATIC, "PSR:"),     DlgEdit(IDC_RES_PSR),
    DlgText(IDC_STATIC, "Prat.:"),   DlgEdit(IDC_RES_PRAT),
    DlgText(IDC_STATIC, "S1:"),      DlgEdit(IDC_RES_S1),
    DlgText(IDC_STATIC, "S2:"),      DlgEdit(IDC_RES_S2),
    DlgText(IDC_STATIC, "T1:"),      DlgEdit(IDC_RES_T1),
    DlgText(IDC_STATIC, "T2:"),      DlgEdit(IDC_RES_T2),
    DlgText(IDC_STATIC, "dT:"),      DlgEdit(IDC_RES_DELTA_T),
};

// Fields marked kLibrary come with a library part: quality, style, rated wattage and the user's
// derating curve. Operating wattage, PSR and dT belong to the application and are kept. The ranges
// reflect the units, PSR as a ratio up to 1 and S1 and S2 as percentages up to 100.
CResistorDlg::CResistorDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ListField(IDC_RES_QUALITY, kResQuality, m_nQuality, kLibrary),
      TypeField(kResStyle, m_nStyle, kLibrary),
      FloatField(IDC_RES_POPER, kResPoper, m_fPoper, kOperating),
      FloatField(IDC_RES_PSR, kResPsr, m_fPSR, kOperating).Range(0.0, 1.0),
      FloatField(IDC_RES_PRAT, kResPrat, m_fPrat, kLibrary),
      FloatField(IDC_RES_S1, kResS1, m_fS1, kLibrary).Range(0.0, 100.0),
      FloatField(IDC_RES_S2, kResS2, m_fS2, kLibrary).Range(0.0, 100.0),
      FloatField(IDC_RES_T1, kResT1, m_fT1, kLibrary),
      FloatField(IDC_RES_T2, kResT2, m_fT2, kLibrary),
      FloatField(IDC_RES_DELTA_T, kResDeltaT, m_fDeltaT, kOperating),
  });
  // The surface-mount tail is bound separately because its field list comes from a shared helper.
  Bind(SmtTailFields(m_nLeadConfig, m_fDistance));
}

constexpr FamilyView kResistorView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kResistorWorkers =
    WorkersWithView<kResistorView>(CalcItemResistor, CheckItemResistor, GetFieldResistor, &kResistorFields);

}  // namespace zenpr20
