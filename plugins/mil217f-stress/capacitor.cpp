// Fixed capacitors, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/capacitor.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::put_f32;

constexpr FieldDesc kOwnFields[] = {
    L(0),          L(kCapStyle),   L(kCapQuality),  L(kCapUnit),           F(kCapCapacitance),
    F(kCapCircuitResistance), F(kCapVApplied), F(kCapVRated), F(kCapDeltaT), F(kCapVsr),
};
constexpr auto kFieldDescs = FieldsWithSmtTail<28, 57>(kOwnFields);
// The ten own fields and the 33 that FieldsWithSmtTail appends make 43, so adding or dropping a
// row in kOwnFields stops the build here until the count is revised.
static_assert(kFieldDescs.size() == 43);

// MIL-HDBK-217F N2: per style group lambda_b (failures/10^6 h), Ea (eV), the exponent of
// piC = C^e (C in mF) and piV = (S / divisor)^power + 1 (S the voltage stress ratio).
struct GroupConstants {
  float lambdaB;
  float ea;
  double piCExponent;
  double piVDivisor;
  double piVPower;
};

// The order must match the rows of kGroups, because CalcItemCapacitor uses the enumerator directly
// as an index there, with no range check.
enum Group : std::uint8_t { kCM, kCK, kCDR, kCSR, kCWR, kCU, kCP, kCHR, kCV, kCT, kPC, kCG, kGroupCount };
constexpr std::array<GroupConstants, kGroupCount> kGroups = {{
    // lambda_b    Ea     piC e  divisor power
    {0.00076f,   0.35f, 0.09, 0.6, 10},  // CM, CMR, CB, CY, CYR
    {0.00099f,   0.35f, 0.09, 0.6, 3},   // CK, CKR, CC, CCR
    {0.002f,     0.35f, 0.09, 0.6, 3},   // CDR
    {0.0004f,    0.15f, 0.23, 0.6, 17},  // CSR, CL, CLR, CRL
    {0.00005f,   0.15f, 0.23, 0.6, 17},  // CWR
    {0.00012f,   0.35f, 0.23, 0.6, 5},   // CU, CUR, CE
    {0.00037f,   0.15f, 0.09, 0.6, 5},   // CP, CZ, CZR, CA, CH
    {0.00051f,   0.15f, 0.09, 0.6, 5},   // CHR, CQ, CQR, CFR, CRH
    {0.0079f,    0.15f, 0.09, 0.5, 3},   // CV
    {0.0000072f, 0.35f, 0.09, 0.5, 3},   // CT
    {0.006f,     0.35f, 0.09, 0.5, 3},   // PC
    {0.006f,     0.15f, 0.09, 0.5, 3},   // CG
}};

// One row of the style list. Several styles share a group's constants and differ only in er, which
// decides the quality levels CheckItemCapacitor accepts.
struct Style {
  const char* name;
  Group group;
  bool er;  // established reliability: quality D, C, S, B, R, P, M or L
};

// The 32 styles in list order (stored value 1 = first).
constexpr std::array<Style, kCapacitorStyles> kStyles = {{
    {"CM", kCM, false},  {"CMR", kCM, true},   {"CB", kCM, false},   {"CK", kCK, false},
    {"CKR", kCK, true},  {"CC", kCK, false},   {"CCR", kCK, true},   {"CDR", kCDR, true},
    {"CSR", kCSR, true}, {"CWR", kCWR, true},  {"CL", kCSR, false},  {"CLR", kCSR, true},
    {"CRL", kCSR, false}, {"CU", kCU, false},  {"CUR", kCU, true},   {"CE", kCU, false},
    {"CP", kCP, false},  {"CZ", kCP, false},   {"CZR", kCP, true},   {"CA", kCP, false},
    {"CH", kCP, false},  {"CHR", kCHR, false}, {"CQ", kCHR, false},  {"CQR", kCHR, true},
    {"CFR", kCHR, false}, {"CRH", kCHR, true}, {"CY", kCM, false},   {"CYR", kCM, true},
    {"CV", kCV, false},  {"CT", kCT, false},   {"PC", kPC, false},   {"CG", kCG, false},
}};
// Positions in kStyles, one below the stored value: CSR is stored as 9 and CWR as 10. Inserting a
// style ahead of them means changing both numbers.
constexpr std::uint8_t kStyleCSR = 8, kStyleCWR = 9;  // 0-based

// MIL-HDBK-217F N2: piSR by circuit resistance (ohms per volt), CSR and CWR only.
struct SeriesResistanceBand {
  float upTo;
  float piSR;
};
// The bounds are inclusive and must stay ascending, since the first band that fits wins: 0.1 gives
// 3.3, 0.15 gives 2.7 and 0.9 falls through to kPiSRAbove.
constexpr SeriesResistanceBand kPiSR[] = {{0.1f, 3.3f}, {0.2f, 2.7f}, {0.4f, 2.0f}, {0.6f, 1.3f}, {0.8f, 1.0f}};
constexpr float kPiSRAbove = 0.66f;

// MIL-HDBK-217F N2: piE in tenths.
constexpr EnvTable kPiE = {
//  GB   GF   GM  NS   NU   AIC  AIF  AUC  AUF  ARW  SF  MF   ML   CL
    10, 100, 200, 70, 150, 120, 150, 250, 300, 400, 5, 200, 500, 5700};  // CL 570 (the 16-bit table had 70)

// MIL-HDBK-217F N2: piQ in thousandths.
enum Quality : std::uint8_t { kQD, kQC, kQS, kQB, kQR, kQP, kQM, kQL, kQNonEstablished, kQCommercial, kQualities };
// Indexed by the 0-based Quality enumerators, so both lists must keep the same order.
// CalcItemCapacitor multiplies by 0.001: R is 100 here and becomes 0.1.
constexpr std::array<std::int16_t, kQualities> kPiQ = {
    1,      // D
    10,     // C
    30,     // S
    30,     // B
    100,    // R
    300,    // P
    1000,   // M
    1500,   // L
    3000,   // Non-Established
    10000,  // Commercial or Unknown
};

// The capacitance units, as stored less one, and their scale to mF.
enum Unit : std::uint8_t { kUnitMF, kUnitNF, kUnitPF };

// Each width equals the length of the cell text that GetFieldCapacitor formats. The capacitance
// cell, for example, is a blank, 8 characters, a blank, 2 for the unit and a blank, 13 in all.
// Change the width and the format together.
constexpr ColumnDesc kInputColumns[] = {
    {" Style ", 7},
    {"       Qual       ", 18},
    {" Capacitance ", 13},
    {" Circuit resist.   (CSR & CWR)      ", 17},
    {"  DT   ", 7},
    {" VSR  ", 6},
};
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb     ", 11}, {" PI  e ", 7},     {"   PI  c  ", 10}, {"   PI  t  ", 10},
    {"   PI  v  ", 10},  {"   PI sr  ", 10}, {"  PI  q  ", 9},
};
constexpr std::int16_t kInputOrder[] = {1, 3, 6, 4, 5, 2};
constexpr std::int16_t kResultOrder[] = {1, 2, 7, 4, 3, 5, 6};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};

// The rows follow kResultColumns one for one, and each format adds a blank on both sides, so a
// 9-character lambda_b fills its 11-character column.
constexpr RealColumn kResultCells[] = {
    {kCapLambdaB, 9, 7, " %-9.9s "}, {kCapPiE, 5, 1, " %-5.5s "}, {kCapPiC, 8, 3, " %-8.8s "},
    {kCapPiT, 8, 3, " %-8.8s "},     {kCapPiV, 8, 3, " %-8.8s "}, {kCapPiSR, 8, 3, " %-8.8s "},
    {kCapPiQ, 7, 2, " %-7.7s "},
};

constexpr const char* kQualityTexts[] = {"D", "C", "S", "B", "R", "P", "M", "L", "Non-Established", "Commerc./Unknown"};
constexpr const char* kUnitTexts[] = {"mF", "nF", "pF"};

constexpr StressRatioFields kVoltageStress = {kCapVsr, kCapVApplied, kCapVRated, " Rated voltage = 0\n",
                                              " Voltage stress ratio > 1.0\n"};

// The result matters only for CSR and CWR. The caller first makes sure that the resistance is a
// real value, as this loop does not test for a marker.
float SeriesResistanceFactor(float cr) {
  for (const SeriesResistanceBand& band : kPiSR)
    if (cr <= band.upTo) return band.piSR;
  return kPiSRAbove;
}

}  // namespace

const FieldTable kCapacitorFields = Table(kFieldDescs);

// Works out lambda_p from the resolved block and stores it with its factors. A refused input adds
// a message and returns RC_MESSAGES, and the failure rate is written only when every check has
// passed.
std::int16_t CalcItemCapacitor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  // The factors are written at the offset of the entered block, so inputs must be taken from r in
  // this function and not from here.
  std::uint8_t* f = item + kItemEntered;
  const float ambient = get_f32(item, kItemTemperature);

  // The code below reads style, quality and unit in r as 0-based values, after this call.
  // CheckItemCapacitor, which does not make it, subtracts 1 itself.
  StartModel(item, kCapFactorBytes, {kCapStyle, kCapQuality, kCapUnit});

  // The capacitance in mF, in the resolved block itself; a marker stays a marker.
  std::int16_t result = RC_DONE;
  const float given = get_f32(r, kCapCapacitance);
  // mF stands for microfarads here, as the factors show: 4700 nF becomes 4.7 and 100 pF becomes
  // 0.0001. The exponents of piC depend on this scale, so the conversion has to come before the
  // capacitance is read again below.
  switch (r[kCapUnit]) {
    case kUnitMF: break;
    case kUnitNF:
      if (HoldsReal(given)) put_f32(r, kCapCapacitance, static_cast<float>(given * 0.001));
      break;
    case kUnitPF:
      if (HoldsReal(given)) put_f32(r, kCapCapacitance, static_cast<float>(given * 0.000001));
      break;
    default:
      AppendMessage(msg, " Capacitance must be in < mF >,< pF> or < nF >\n");
      // An invalid unit does not return at once: piE and piQ are still worked out and stored, and
      // their messages can join this one, before the function stops.
      result = RC_MESSAGES;
      break;
  }

  // These starting values are the ones used for a part on a hybrid substrate: environment and
  // quality count as 1, and the part sits at the item temperature with dT neither read nor
  // required.
  float piE = 1.0f, piQ = 1.0f, t = ambient;
  if (!OnHybridSubstrate(item)) {
    if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    const std::int16_t* q = TableEntry(kPiQ, r[kCapQuality]);
    if (q == nullptr) return RefuseNotDefined(msg, "Quality");
    piQ = static_cast<float>(*q) * 0.001f;
    const float dT = get_f32(r, kCapDeltaT);
    if (!RequireReal(dT, "dT", msg)) return RC_MESSAGES;
    // dT is the rise above the item temperature, so an item at 40 with a dT of 5 is calculated at
    // 45.
    t = dT + ambient;
  }
  // Stored ahead of the remaining checks, so both factors are available even when the voltage
  // ratio, style, temperature, capacitance or circuit resistance is refused below.
  put_f32(f, kCapPiE, piE);
  put_f32(f, kCapPiQ, piQ);
  if (result != RC_DONE) return result;

  // Only the ratio itself is used here; the applied and rated voltages are not read. The marker
  // test comes first so that a missing ratio is reported as not defined and not compared with the
  // limits.
  const float vsr = get_f32(r, kCapVsr);
  if (!HoldsReal(vsr) || vsr < 0.0f) return RefuseNotDefined(msg, "VSR");
  if (vsr > 1.0f) {
    AppendMessage(msg, " Ratio of operating to rated voltage must be <= 1\n");
    return RC_MESSAGES;
  }
  const std::uint8_t s = r[kCapStyle];
  // TableEntry gives null for an index outside the list, which covers a style that was never
  // chosen.
  const Style* style = TableEntry(kStyles, s);
  if (style == nullptr) {
    AppendMessage(msg, " Wrong style\n");
    return RC_MESSAGES;
  }
  const GroupConstants& g = kGroups[style->group];
  // The Arrhenius factor divides by the absolute temperature, so a value at or below absolute zero
  // has to be turned away before piT is calculated.
  if (!AboveAbsoluteZero(t)) {
    AppendMessage(msg, " Out of temperature range\n");
    return RC_MESSAGES;
  }
  const float capacitance = get_f32(r, kCapCapacitance);
  // Negative values are refused because a fractional power of them is not a real number. Zero is
  // accepted and makes piC, and with it lambda_p, zero.
  if (!HoldsReal(capacitance) || capacitance < 0.0f) return RefuseNotDefined(msg, "Capacitance");
  // Circuit resistance is demanded for CSR and CWR alone; other styles may leave it empty and take
  // piSR = 1.
  const bool seriesResistance = s == kStyleCSR || s == kStyleCWR;
  const float cr = get_f32(r, kCapCircuitResistance);
  if (seriesResistance && !RequireReal(cr, "Circuit resistance", msg)) return RC_MESSAGES;

  const float piT = ArrheniusFactorEv(t, g.ea);
  const float piC = static_cast<float>(std::pow(static_cast<double>(capacitance), g.piCExponent));
  // At S equal to the divisor the power term is 1 and piV is 2 for every group. Above that the
  // exponent dominates: at S = 1, CT gives (1 / 0.5)^3 + 1 = 9, while CSR gives (1 / 0.6)^17 + 1,
  // about 5900.
  const float piV = static_cast<float>(std::pow(static_cast<double>(vsr) / g.piVDivisor, g.piVPower) + 1.0);
  const float piSR = seriesResistance ? SeriesResistanceFactor(cr) : 1.0f;
  const float lambdaP = piE * piC * piT * piV * piSR * piQ * g.lambdaB;

  // piE and piQ are not in this list because they were stored earlier.
  PutFactors(f, {{kCapLambdaB, g.lambdaB}, {kCapLambdaP, lambdaP}, {kCapPiC, piC}, {kCapPiT, piT}, {kCapPiV, piV},
                 {kCapPiSR, piSR}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Checks the resolved block without calculating. Style and quality still hold their 1-based list
// values here, and an unset 0 wraps to 255, which lies outside the style table.
std::int16_t CheckItemCapacitor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t s = static_cast<std::uint8_t>(r[kCapStyle] - 1u);
  const std::uint8_t q = static_cast<std::uint8_t>(r[kCapQuality] - 1u);
  // The outcome is kept and not returned at once, so a voltage message can be followed by one
  // about resistance, style or quality. It becomes the return value if those checks pass.
  std::int16_t result = CheckStressRatio(kVoltageStress, item, msg);
  if ((s == kStyleCSR || s == kStyleCWR) && get_f32(r, kCapCircuitResistance) > 1.0f) {
    AppendMessage(msg, " Circuit resistance must be <= 1.0\n");
    return RC_MESSAGES;
  }
  const Style* style = TableEntry(kStyles, s);
  if (style == nullptr) {
    AppendMessage(msg, " Wrong style\n");
    return RC_MESSAGES;
  }
  // Established-reliability styles need a letter level and the others need one of the last two
  // levels: CKR with P is accepted, CK with P is not.
  if (CheckStyleQuality(style->er, q == kQNonEstablished || q == kQCommercial,
                        " Quality level must be <D>,<C>,<S>,<B>,<R>,<P>,<M> or <L>\n",
                        " Quality level must be <Non-Established> or <Commercial/Unknown>\n", msg) != RC_DONE)
    return RC_MESSAGES;
  return result;
}

// Fills one table cell. Results come from the factor block at kItemResults, inputs from the
// entered block, so capacitance appears in the unit the user chose and not converted. An unknown
// input column leaves the buffer untouched.
std::int16_t GetFieldCapacitor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  const std::uint8_t* b = item + kItemEntered;
  switch (column) {
    case 1: {
      const Style* style = TableEntry(kStyles, static_cast<std::uint8_t>(b[kCapStyle] - 1u));
      TextCell(buffer, " %-5.5s ", style != nullptr ? style->name : kTextNotApplicable);
      break;
    }
    case 2: ListCell(buffer, " %-16.16s ", kQualityTexts, b[kCapQuality]); break;
    case 3: {
      const std::uint8_t unit = b[kCapUnit];
      // Unit 0 means none chosen; the test keeps unit - 1 inside kUnitTexts and shows two dashes
      // otherwise.
      const bool known = unit >= 1 && unit <= std::size(kUnitTexts);
      RealTextCell(buffer, " %8.8s %-2.2s ", 8, 3, get_f32(b, kCapCapacitance), known ? kUnitTexts[unit - 1u] : "--");
      break;
    }
    case 4: RealCell(buffer, " %-15.15s ", 15, 4, get_f32(b, kCapCircuitResistance)); break;
    case 5: RealCell(buffer, " %-5.5s ", 5, 1, get_f32(b, kCapDeltaT)); break;
    case 6:
      RealCell(buffer, " %-4.4s ", 4, 2,
               ShownRatio(get_f32(b, kCapVsr), get_f32(b, kCapVApplied), get_f32(b, kCapVRated)));
      break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

namespace {

// Template 114's lists, byte for byte: the styles padded to three characters, the quality
// letters with the blanks of the template, the unit list opening with two dashes.
static_assert(std::size(kCapacitorStyleItems) == kCapacitorStyles + 1);
// The position in the list is the stored value: 0 is no choice, 1 is D and 10 is Commercial or
// Unknown. The order must therefore follow the Quality enumerators, shifted by one.
constexpr const char* kQualityItems[] = {"---",      "D       ", "C       ",        "S      ",
                                         "B       ", "R      ",  "P       ",        "M        ",
                                         "L      ",  "Non-Established", "Commercial or Unknown"};
static_assert(std::size(kQualityItems) == kQualities + 1);
constexpr const char* kUnitItems[] = {"--", "mF", "nF", "pF"};

}  // namespace

const DialogItem kCapacitorControls[20] = {
    DlgText(IDC_STATIC, "Style:"),              DlgCombo(IDC_TYPE, kCapacitorStyleItems),
    DlgText(IDC_STATIC, "Quality:"),            DlgCombo(IDC_CAP_QUALITY, kQualityItems),
    DlgText(IDC_STATIC, "Capacitance:"),        DlgEdit(IDC_CAP_CAPACITANCE),
    DlgCombo(IDC_CAP_UNIT, kUnitItems),
    DlgText(IDC_STATIC, "for CSR and CWR"),
    DlgText(IDC_STATIC, "Circuit resistance:"), DlgEdit(IDC_CAP_CIRCUIT_RESISTANCE),
    DlgText(IDC_STATIC, "ohms/volt"),
    DlgText(IDC_STATIC, "Stress"),
    DlgText(IDC_STATIC, "V. applied.:"),        DlgEdit(IDC_CAP_V_APPLIED),
    DlgText(IDC_STATIC, "V. rated:"),           DlgEdit(IDC_CAP_V_RATED),
    DlgText(IDC_STATIC, "VSR:"),                DlgEdit(IDC_CAP_VSR),
    DlgText(IDC_STATIC, "dT:"),                 DlgEdit(IDC_CAP_DELTA_T),
};

// Ties each control to its block offset and member. The kLibrary fields describe the part itself,
// while dT, VSR and applied voltage are kOperating because they depend on how the part is used.
CCapacitorDlg::CCapacitorDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ListField(IDC_CAP_UNIT, kCapUnit, m_nCapUnit, kLibrary),
      ListField(IDC_CAP_QUALITY, kCapQuality, m_nQuality, kLibrary),
      TypeField(kCapStyle, m_nStyle, kLibrary),
      FloatField(IDC_CAP_CAPACITANCE, kCapCapacitance, m_fCapacitance, kLibrary),
      FloatField(IDC_CAP_CIRCUIT_RESISTANCE, kCapCircuitResistance, m_fCircuitResistance, kLibrary),
      FloatField(IDC_CAP_DELTA_T, kCapDeltaT, m_fDeltaT, kOperating),
      FloatField(IDC_CAP_V_RATED, kCapVRated, m_fVRated, kLibrary),
      FloatField(IDC_CAP_VSR, kCapVsr, m_fVSR, kOperating),
      FloatField(IDC_CAP_V_APPLIED, kCapVApplied, m_fVApplied, kOperating),
  });
  Bind(SmtTailFields(m_nLeadConfig, m_fDistance));
}

const FamilyWorkers kCapacitorWorkers =
    WorkersWithView<kView>(CalcItemCapacitor, CheckItemCapacitor, GetFieldCapacitor, &kCapacitorFields);


// ---- Parts-list import ----

namespace {

enum ImportKey : int { kCapc, kCres, kQual, kStyl, kVolt };
constexpr ImportKeyword kImportKeywords[] = {
    {"CAPC", kCapc}, {"CRES", kCres}, {"QUAL", kQual}, {"STYL", kStyl}, {"VOLT", kVolt},
};
// STYL: the first row that begins with the whole value; the style's index in the list.
constexpr ImportWord kFixedStyleWords[] = {
    {"CA", 20},  {"CB", 3},   {"CC", 6},   {"CCR", 7},  {"CDR", 8},  {"CE", 16}, {"CFR", 25}, {"CH", 21},
    {"CHR", 22}, {"CK", 4},   {"CKR", 5},  {"CL", 11},  {"CLR", 12}, {"CM", 1},  {"CMR", 2},  {"CP", 17},
    {"CQ", 23},  {"CQR", 24}, {"CRH", 26}, {"CRL", 13}, {"CSR", 9},  {"CU", 14}, {"CUR", 15}, {"CWR", 10},
    {"CY", 27},  {"CYR", 28}, {"CZ", 18},  {"CZR", 19},
};
// CG has no row because STYL is not read for device code VG; its style comes from kPresetStyles
// alone.
constexpr ImportWord kVariableStyleWords[] = {{"CV", 29}, {"CT", 30}, {"PC", 31}};
// The numbers are 1-based list values, one above the Quality enumerators.
constexpr ImportWord kQualityWords[] = {
    {"D", 1}, {"C", 2}, {"S", 3}, {"B", 4}, {"R", 5}, {"P", 6}, {"M", 7}, {"L", 8}, {"NER", 9}, {"COMM", 10},
};
constexpr std::uint8_t kUnitMicrofarad = 1;  // "mF", the first unit of the list

// The style each device code implies: FC CC, VC CT, VG CG.
constexpr std::uint8_t kPresetStyles[] = {6, 30, 32};
// Sub-types count from 1 in the order of kPresetStyles, so VG is 3.
constexpr std::uint8_t kSubTypeFC = 1, kSubTypeVC = 2;

}  // namespace

// Fills the entered block from the keyword pairs of a parts list. The style implied by the device
// code goes in first, so that a STYL value can replace it with a more exact one.
std::int16_t ImportItemCapacitor(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                 ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  PutImportPreset(b, kCapStyle, kPresetStyles, subType);
  const bool fixed = subType == kSubTypeFC;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    switch (key) {
      case kStyl:
        // The match accepts abbreviations and the first fitting row wins, so a short name must
        // stand before the longer ones it begins: CC finds 6 only because its row precedes CCR,
        // and a bare C gives CA.
        if (fixed) PutImportChoice(b, kCapStyle, LookUpWord(kFixedStyleWords, value, WordMatch::kWordBeginsWith));
        if (subType == kSubTypeVC)
          PutImportChoice(b, kCapStyle, LookUpWord(kVariableStyleWords, value, WordMatch::kWordBeginsWith));
        break;
      case kQual: PutImportChoice(b, kCapQuality, LookUpWord(kQualityWords, value, WordMatch::kExact)); break;
      case kCapc:
        // The unit goes with a capacitance that was read.
        if (const std::optional<float> c = ReadReal(value)) {
          PutImportReal(b, kCapCapacitance, c);
          b[kCapUnit] = kUnitMicrofarad;
        }
        break;
      case kCres:
        if (fixed) PutImportReal(b, kCapCircuitResistance, ReadReal(value));
        break;
      // VOLT is a percentage and goes straight into the stress ratio: 50 is stored as 0.5. The
      // applied and rated voltages are not set by the import.
      case kVolt: PutImportReal(b, kCapVsr, ReadReal(value), 0.01); break;
      default: break;
    }
  });
  return 0;
}

}  // namespace zenpr20
