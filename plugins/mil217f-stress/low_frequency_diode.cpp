// Low-frequency diodes and thyristors, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/low_frequency_diode.h"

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
#include "plugins/mil217f-stress/import_kit.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

// The descriptors run in offset order without gaps: six one-byte fields fill bytes 0..5 and seven
// floats fill 6..33, so this part ends where the next table's 34 begins. A field added, dropped or
// resized here shifts that boundary.
constexpr FieldDesc kOwnFields[] = {
    {FT_LIST, 0, 0},  {FT_LIST, 0, kLfdStyle}, {FT_LIST, 0, kLfdQuality}, {FT_LIST, 0, kLfdApplication},
    {FT_LIST, 0, kLfdConstruction}, {FT_BYTE, 0, 5},
    {FT_FLOAT, 0, kLfdCurrent}, {FT_FLOAT, 0, kLfdApplied}, {FT_FLOAT, 0, kLfdRated}, {FT_FLOAT, 0, kLfdDeltaTjc},
    {FT_FLOAT, 0, kLfdTheta}, {FT_FLOAT, 0, kLfdPower}, {FT_FLOAT, 0, kLfdVsr},
};
// 34 and 57 are the first and last of the bytes without control. The total is 13 own fields, 24
// single bytes and 3 fields of the surface-mount tail, 40 in all.
constexpr auto kFieldDescs = FieldsWithSmtTail<34, 57>(kOwnFields);
static_assert(kFieldDescs.size() == 40);

// The first three offsets lie in the parameter block; the fourth, 36, lies in the factor block.
constexpr JunctionFields kJunction = {kLfdDeltaTjc, kLfdTheta, kLfdPower, kLfdSubstrateTheta};

// Zero-based, as the model reads the resolved block. The entered block counts from 1 because entry
// 0 of the list is "---": an entered 3 is a thyristor, here 2.
enum Style : std::uint8_t { kSiliconDiode, kGermaniumDiode, kThyristor, kScr, kStyles };

// MIL-HDBK-217F N2: lambda_b by application, Ea / k of piT, and whether the voltage
// stress takes no part (piS = 1.0).
struct Application {
  float lambdaB;
  // Kept positive; CalcItemLfDiode puts on the minus sign.
  double eaK;
  bool noStress;
};
// Row order is part of the data format: it must follow kLfDiodeApplicationTexts, and entered
// choice n means row n - 1. FAST, for instance, imports as 5 and selects row 4, 0.025. The
// assertions below compare lengths only, so swapped rows would still compile.
constexpr std::array<Application, 9> kApplications = {{
    {0.0038f, 3091.0, false},  // analog
    {0.001f, 3091.0, false},   // switching
    {0.002f, 1925.0, true},    // voltage regulator
    {0.002f, 1925.0, true},    // voltage reference
    {0.025f, 3091.0, false},   // fast recovery
    {0.003f, 3091.0, false},   // power rectifier, Schottky power
    {0.005f, 3091.0, false},   // power rectifier with high-voltage stacks
    {0.0013f, 3091.0, true},   // transient suppressor
    {0.0034f, 1925.0, true},   // current regulator
}};

// MIL-HDBK-217F N2: thyristors and SCRs.
constexpr float kThyristorLambdaB = 0.0022f;
constexpr double kThyristorEaK = 3082.0;

// Column numbers count from 1. Column 6, the slot that is never written, is left out, while its
// cell stays in the table below so that the later columns keep their numbers.
constexpr std::int16_t kResultOrder[] = {1, 2, 8, 7, 5, 4, 3};

// The result view's cells: offset, FormatRealField width and decimals, format. Column 6 shows
// a slot the model never writes.
constexpr RealColumn kResultCells[] = {
    {kLfdLambdaB, 8, 3, " %-8.8s "}, {kLfdPiE, 5, 2, " %-5.5s "}, {kLfdPiT, 6, 2, " %-6.6s "},
    {kLfdPiS, 4, 2, " %-4.4s "},     {kLfdPiC, 3, 1, " %-3.3s "}, {24, 4, 1, " %-4.4s "},
    {kLfdPiR, 4, 1, " %-4.4s "},     {kLfdPiQ, 5, 2, " %-5.5s "},
};

static_assert(std::size(kLfDiodeStyleTexts) == kStyles &&
              std::size(kLfDiodeApplicationTexts) == kApplications.size());

// Returns the refusal code so that a caller can report and leave in one statement.
std::int16_t Refuse(char** msg, const char* text) {
  AppendMessage(msg, "%s\n", text);
  return RC_MESSAGES;
}

}  // namespace

const FieldTable kLfDiodeFields = field_desc::Table(kFieldDescs);

// Reads inputs from the resolved block r and puts factors into the entered block's place f. Each
// refusal returns before PutFactors, so the factors and the failure rate are stored only after a
// complete calculation.
std::int16_t CalcItemLfDiode(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  constexpr std::size_t kLists[] = {kLfdStyle, kLfdQuality, kLfdApplication, kLfdConstruction};
  StartJunctionModel(item, kLfdFactorBytes, kLfdSubstrateTheta, kLists);

  // Above 1.0, the not-applicable marker included, the part is overstressed.
  const float vsr = get_f32(r, kLfdVsr);
  // Written as a negated comparison so that a NaN is refused too; vsr > 1.0f would let it through.
  // Exactly 1.0 passes.
  if (!(vsr <= 1.0f)) return Refuse(msg, " Voltage overstress ");

  // piE and piQ start at the neutral 1.0, which stands whenever the callback that looks them up is
  // not run.
  float piE = 1.0f, piQ = 1.0f, tj = 0.0f;
  if (!SubstrateOrOwnTj(item, kJunction, kDiodeSubstrate, &tj, msg, [&] {
        return DiscreteEnvironmentQuality(item, kLowFrequencyPiE, kDiscretePiQ, r[kLfdQuality], &piE, &piQ, msg);
      }))
    return RC_MESSAGES;

  const std::uint8_t style = r[kLfdStyle];
  // A factor that does not belong to the chosen style keeps 0.0 and is stored like that: piR for
  // diodes, piC for thyristors. It must stay out of base, or the whole rate would become zero.
  float lambdaB = 0.0f, piS = 0.0f, piC = 0.0f, piR = 0.0f, base = 0.0f;
  double eaK = 0.0;
  if (style == kSiliconDiode || style == kGermaniumDiode) {
    const Application* a = TableEntry(kApplications, r[kLfdApplication]);
    if (a == nullptr) return Refuse(msg, " Wrong application");
    lambdaB = a->lambdaB;
    eaK = a->eaK;
    // Up to a ratio of 0.3 the factor is held at 0.054, close to 0.3 to the power 2.43, so the
    // curve has hardly a step there. A ratio of 0.5 gives about 0.186.
    if (a->noStress) piS = 1.0f;
    else piS = vsr > 0.3f ? static_cast<float>(std::pow(static_cast<double>(vsr), 2.43)) : 0.054f;
    piC = r[kLfdConstruction] == 0 ? 1.0f : 2.0f;  // metallurgically bonded; anything else 2.0
    base = lambdaB * piS * piC;
  } else if (style == kThyristor || style == kScr) {
    const float current = get_f32(r, kLfdCurrent);
    // A negative current has to be stopped here, since pow with the exponent 0.4 would return NaN.
    // Zero is accepted and makes piR, and so the rate, zero.
    if (!HoldsReal(current) || current < 0.0f) return RefuseNotDefined(msg, "Current rating (If)");
    lambdaB = kThyristorLambdaB;
    eaK = kThyristorEaK;
    piS = vsr > 0.3f ? static_cast<float>(std::pow(static_cast<double>(vsr), 1.9)) : 0.1f;
    // 10 A gives about 2.51.
    piR = static_cast<float>(std::pow(static_cast<double>(current), 0.4));
    base = lambdaB * piS * piR;
  } else {
    return Refuse(msg, " Wrong style");
  }

  const float piT = static_cast<float>(ArrheniusFactorD(tj, -eaK));
  const float lambdaP = piE * piT * piQ * base;
  PutFactors(f, {{kLfdLambdaB, lambdaB}, {kLfdPiE, piE}, {kLfdPiT, piT}, {kLfdPiS, piS}, {kLfdPiC, piC}, {kLfdPiR, piR},
                 {kLfdPiQ, piQ}, {kLfdLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// The voltage result is kept in a variable so that the junction inputs are handled even when the
// stress check fails. Only the voltage check decides the return code.
std::int16_t CheckItemLfDiode(char** msg, std::uint8_t* item) {
  const bool passes = CheckVoltageStress(item, kLfdVsr, kLfdApplied, kLfdRated, msg);
  CheckJunctionInputs(item, kJunction);
  return passes ? RC_DONE : RC_MESSAGES;
}

std::int16_t GetFieldLfDiode(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return LfDiodeCell(mode, column, buffer, item, kResultCells, kJunction);
}

// ---- The dialog ----

static_assert(std::size(kLfDiodeStyleItems) == kStyles + 1 &&
              std::size(kLfDiodeApplicationItems) == kApplications.size() + 1);

const DialogItem kLfDiodeControls[10] = {
    DlgText(IDC_STATIC, "Style:"),                DlgCombo(IDC_TYPE, kLfDiodeStyleItems),
    DlgText(IDC_STATIC, "Current rating (If):"),  DlgEdit(IDC_LFD_CURRENT),
    DlgText(IDC_STATIC, "Application:"),          DlgCombo(IDC_LFD_APPLICATION, kLfDiodeApplicationItems),
    DlgText(IDC_STATIC, "Construction:"),         DlgCombo(IDC_LFD_CONSTRUCTION, kLfDiodeConstructionItems),
    DlgText(IDC_STATIC, "Quality:"),              DlgCombo(IDC_LFD_QUALITY, kDiscreteQualityItems),
};

// The group "Stress": VSR, or the applied over the rated voltage under a bar of 14 macrons.
const DialogItem kLfDiodeStressControls[8] = {
    DlgText(IDC_STATIC, "Stress"),
    DlgText(IDC_STATIC, "VSR:"),      DlgEdit(IDC_LFD_VSR),
    DlgText(IDC_STATIC, "V. appl.:"), DlgEdit(IDC_LFD_APPLIED),
    DlgText(IDC_STATIC, "\257\257\257\257\257\257\257\257\257\257\257\257\257\257"),
    DlgText(IDC_STATIC, "V. rate:"),  DlgEdit(IDC_LFD_RATED),
};

CLfDiodeDlg::CLfDiodeDlg(UINT templateId, CWnd* parentWindow) : CJunctionSmtDlg(templateId, parentWindow) {
  // Style, quality, temperature rise, theta and power are members inherited through
  // CJunctionSmtDlg; the other fields are declared in CLfDiodeDlg.
  BindWithSmtTail(LfDiodeDialogFields(*this));
}

// A global change leaves out the two temperatures.
constexpr FamilyView kLfDiodeView = {kLfDiodeInputColumns, kLfDiodeResultColumns, kLfDiodeInputOrder, kResultOrder, 8};
const FamilyWorkers kLfDiodeWorkers =
    WorkersWithView<kLfDiodeView>(CalcItemLfDiode, CheckItemLfDiode, GetFieldLfDiode, &kLfDiodeFields);


// ---- Parts-list import ----

namespace {

// These values share one int key with the kKey constants in the table below, so the two sets must
// not overlap, or a pair would reach the wrong case.
enum ImportKey : int { kAppl, kCons, kQual, kRatc, kVolt };
constexpr ImportKeyword kImportKeywords[] = {
    {"APPL", kAppl},    {"CTMP", kKeyCtmp}, {"CONS", kCons},        {"MODE", kKeyMode}, {"JTMP", kKeyJtmp},
    {"NJNS", kKeyIgnored}, {"POWR", kKeyPowr}, {"QUAL", kQual},     {"RATC", kRatc},    {"THCA", kKeyIgnored},
    {"THJC", kKeyThjc}, {"VOLT", kVolt},
};
// APPL: the value's first four characters, rows in this order.
constexpr ImportWord kApplicationWords[] = {
    {"ANGL", 1}, {"PREC", 6}, {"RECS", 7}, {"SWIT", 2}, {"VREG", 3}, {"VREF", 4}, {"TSUP", 8}, {"CREG", 9}, {"FAST", 5},
};
// Entered values, one above the resolved ones: METB is stored as 1 and gives piC 1.0, NMET as 2
// and gives 2.0.
constexpr ImportWord kConstructionWords[] = {{"METB", 1}, {"NMET", 2}};
constexpr TemperatureRuleFields kImportTemperature = {kLfdDeltaTjc, kLfdTheta, kLfdPower};

// The Style each device code implies: LD silicon diode, TY thyristor.
constexpr std::uint8_t kPresetStyles[] = {1, 3};
// SubTypes count from 1 into kPresetStyles: TY, 2, takes the second entry, Style 3.
constexpr std::uint8_t kSubTypeLD = 1, kSubTypeTY = 2;

}  // namespace

// The device code alone sets Style, before the pairs are read; no case below writes it. Pairs that
// do not suit the device are passed over: application and construction count for LD only, the
// current rating for TY only.
std::int16_t ImportItemLfDiode(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                               ImportTemperature temp) {
  std::uint8_t* b = item + kItemEntered;
  PutImportPreset(b, kLfdStyle, kPresetStyles, subType);
  const bool diode = subType == kSubTypeLD;
  return ImportJunctionLine(rest, kImportKeywords, kImportTemperature, b, desc, temp, [&](int key, ImportText value) {
    switch (key) {
      case kQual: PutImportChoice(b, kLfdQuality, LookUpWord(kDiscreteQualityIndex, value, WordMatch::kExact)); break;
      case kAppl:
        // Matching by beginning lets a longer value such as SWITCHING select SWIT, entry 2.
        if (diode) PutImportChoice(b, kLfdApplication, LookUpWord(kApplicationWords, value, WordMatch::kValueBeginsWith));
        break;
      case kCons:
        if (diode) PutImportChoice(b, kLfdConstruction, LookUpWord(kConstructionWords, value, WordMatch::kExact));
        break;
      case kRatc:
        if (subType == kSubTypeTY) PutImportReal(b, kLfdCurrent, ReadReal(value));
        break;
      // The line gives percent and the block holds a ratio: 50 becomes 0.5. A value above 100 ends
      // up above 1.0, which CalcItemLfDiode refuses as overstress.
      case kVolt: PutImportReal(b, kLfdVsr, ReadReal(value), 0.01); break;
      default: break;
    }
  });
}

}  // namespace zenpr20
