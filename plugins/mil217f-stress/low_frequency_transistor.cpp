// Low-frequency transistors, MIL-HDBK-217F N2 (bipolar), 6.4 (silicon FETs) and
// 6.5 (unijunction).
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/low_frequency_transistor.h"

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

// One entry per field of the parameter block, with the offset as third member. The types have to
// agree with how the model reads the block: lists as single bytes, the others through get_f32.
constexpr FieldDesc kOwnFields[] = {
    {FT_LIST, 0, 0}, {FT_LIST, 0, kLftStyle}, {FT_LIST, 0, kLftQuality}, {FT_LIST, 0, kLftApplication},
    {FT_FLOAT, 0, kLftPowerRating}, {FT_FLOAT, 0, kLftVce}, {FT_FLOAT, 0, kLftVceo}, {FT_FLOAT, 0, kLftDeltaTjc},
    {FT_FLOAT, 0, kLftTheta}, {FT_FLOAT, 0, kLftPower}, {FT_FLOAT, 0, kLftVsr},
};
// The 11 entries above, one for each byte from 32 to 57 (26) and the surface-mount tail make up
// the 40 asserted below, so a new field of its own changes both the range and the count.
constexpr auto kFieldDescs = FieldsWithSmtTail<32, 57>(kOwnFields);
static_assert(kFieldDescs.size() == 40);

// Filled by position, and not all from one block: the first three are offsets in the parameter
// block, the last is an offset in the factor block. The calculation, the check and the cells share
// it.
constexpr JunctionFields kJunction = {kLftDeltaTjc, kLftTheta, kLftPower, kLftSubstrateTheta};
// A transistor's die on a hybrid substrate: 25 C when nothing gives a rise, else theta =
// (v + 0.0045) / 0.05004^2.
constexpr SubstrateThermal kTransistorSubstrate = {25.0f, 0.0045, 0.05004, 0};

// These are the 0-based values the model works with; the stored lists and the dialog count from 1,
// with 0 for "---". The order matters: Bipolar() needs the four bipolar styles first, and the view
// texts follow the same order.
enum Style : std::uint8_t { kNpnSilicon, kNpnGermanium, kPnpSilicon, kPnpGermanium, kMosfet, kJfet, kUnijunction,
                            kStyles };
enum Application : std::uint8_t { kLinear, kSwitching, kPowerFet, kApplications };

// MIL-HDBK-217F N2: lambda_b and Ea / k of piT.
constexpr float kBipolarLambdaB = 0.00074f;
// The two FET kinds differ in lambda_b only; they share kFetEaK and the piA rules.
constexpr float kMosfetLambdaB = 0.012f;
constexpr float kJfetLambdaB = 0.0045f;
constexpr float kUnijunctionLambdaB = 0.0083f;
constexpr double kBipolarEaK = 2114.0;
constexpr double kFetEaK = 1925.0;
constexpr double kUnijunctionEaK = 2483.0;

// MIL-HDBK-217F N2: piA of linear and switching parts, and of a power FET by
// its rating (a rating not given counts as above 250 W).
bool ApplicationFactor(std::uint8_t style, std::uint8_t application, float rating, float* piA) {
  // On false *piA is left as it was, so the caller must not go on to use it.
  switch (application) {
    case kLinear: *piA = 1.5f; return true;
    case kSwitching: *piA = 0.7f; return true;
    case kPowerFet:
      // A bipolar style cannot be a power FET. For a FET the band limits fall so: 4.9 W gives 2.0,
      // 5 W and 50 W both give 4.0, 250 W gives 8.0.
      if (style != kMosfet && style != kJfet) return false;
      *piA = rating < 5.0f ? 2.0f : rating <= 50.0f ? 4.0f : rating <= 250.0f ? 8.0f : 10.0f;
      return true;
    default: return false;
  }
}

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"    Style    ", 13},
    {"  Qual   ", 9},
    {"  Application   ", 16},
    {"  Power      rated    ", 11},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" VSR ", 5},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};

// Guards the number of texts only; a reordered enum would still compile and show wrong names.
static_assert(std::size(kLfTransistorStyleTexts) == kStyles &&
              std::size(kLfTransistorApplicationTexts) == kApplications);

bool Bipolar(std::uint8_t style) { return style <= kPnpGermanium; }

}  // namespace

const FieldTable kLfTransistorFields = field_desc::Table(kFieldDescs);

// Gathers the style's own factors in base, then multiplies by piE, piT and piQ, which all styles
// share. Each refusal returns before PutFactors, so lambda_p and the failure rate are stored only
// by a run that reaches the end.
std::int16_t CalcItemLfTransistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  // The factors are put at the entered block's place in the item, which is why the inputs here are
  // read through r.
  std::uint8_t* f = item + kItemEntered;

  constexpr std::size_t kLists[] = {kLftStyle, kLftQuality, kLftApplication};
  // Has to come before the style is read: from here on the lists are compared with the 0-based
  // enums, whereas CheckItemLfTransistor finds them 1-based.
  StartJunctionModel(item, kLftFactorBytes, kLftSubstrateTheta, kLists);

  const std::uint8_t style = r[kLftStyle];
  // The unijunction has no piA; on a substrate every Style takes 1.0.
  float piE = 1.0f, piQ = 1.0f, piA = 0.0f, tj = 0.0f;
  // Puts off the return after a bad style or application so that a later step can add its own
  // message: an NPN part set to power FET with a VSR of 1.2 reports both the application and the
  // overstress.
  bool computed = true;
  // Environment and quality are not looked up on a substrate; piE and piQ keep their 1.0. A style
  // out of range is still refused further down.
  if (OnHybridSubstrate(item)) {
    piA = 1.0f;
    if (!JunctionTemperature(item, kJunction, &kTransistorSubstrate, &tj, msg)) return RC_MESSAGES;
  } else {
    if (!DiscreteEnvironmentQuality(item, kLowFrequencyPiE, kDiscretePiQ, r[kLftQuality], &piE, &piQ, msg))
      return RC_MESSAGES;
    if (style >= kStyles) {
      computed = false;  // the Style step below says so
    } else if (style != kUnijunction &&
               !ApplicationFactor(style, r[kLftApplication], get_f32(r, kLftPowerRating), &piA)) {
      AppendMessage(msg, "%s\n", " Wrong application");
      computed = false;
    }
    // Skipped once the application or style has failed, as there is no result left to need a
    // temperature.
    if (computed && !JunctionTemperature(item, kJunction, nullptr, &tj, msg)) return RC_MESSAGES;
  }

  // Factors a style does not use are stored as 0 and kept out of its base; multiplying them in
  // would make lambda_p 0.
  float lambdaB = 0.0f, piS = 0.0f, piR = 0.0f, base = 0.0f;
  double eaK = 0.0;
  if (Bipolar(style)) {
    // Above 1.0, the not-applicable marker included, the part is overstressed.
    const float vsr = get_f32(r, kLftVsr);
    // Written as a negated comparison so that a NaN is refused as well; exactly 1.0 passes.
    if (!(vsr <= 1.0f)) {
      AppendMessage(msg, "%s\n", " Voltage overstress ");
      return RC_MESSAGES;
    }
    if (!computed) return RC_MESSAGES;
    const float rating = get_f32(r, kLftPowerRating);
    // piR needs the rating, so here a missing one is refused, unlike for a power FET, where
    // ApplicationFactor lets it fall into the top band.
    if (!HoldsReal(rating)) return RefuseNotDefined(msg, "Power rating");
    lambdaB = kBipolarLambdaB;
    eaK = kBipolarEaK;
    // The constant meets the power law at its lower end: 0.1 W to the 0.37 is about 0.427. A 10 W
    // part gets about 2.34.
    piR = rating > 0.1f ? static_cast<float>(std::pow(static_cast<double>(rating), 0.37)) : 0.43f;
    // A VSR of 0.5 gives about 0.212, and the limit of 1.0 gives about 0.999.
    piS = static_cast<float>(0.045 * std::exp(3.1 * static_cast<double>(vsr)));
    // For a 10 W switching part at VSR 0.5: 0.00074 x 0.212 x 0.7 x 2.34 is about 0.00026.
    base = lambdaB * piS * piA * piR;
  } else if (style == kMosfet || style == kJfet) {
    lambdaB = style == kMosfet ? kMosfetLambdaB : kJfetLambdaB;
    eaK = kFetEaK;
    base = lambdaB * piA;
  } else if (style == kUnijunction) {
    lambdaB = kUnijunctionLambdaB;
    eaK = kUnijunctionEaK;
    // No application factor enters; outside a substrate piA is stored as 0 for this style.
    base = lambdaB;
  } else {
    AppendMessage(msg, "%s\n", " Wrong style");
    return RC_MESSAGES;
  }
  // Stops a FET whose application is not in the list; bipolar parts and unknown styles have
  // returned by now.
  if (!computed) return RC_MESSAGES;

  const float piT = static_cast<float>(ArrheniusFactorD(tj, -eaK));
  const float lambdaP = piE * piT * piQ * base;
  PutFactors(f, {{kLftLambdaB, lambdaB}, {kLftPiE, piE}, {kLftPiT, piT}, {kLftPiS, piS}, {kLftPiA, piA}, {kLftPiR, piR},
                 {kLftPiQ, piQ}, {kLftLambdaP, lambdaP}});
  // The same lambda_p goes into the item itself as its failure rate, besides the factor block.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Takes msg before item, the reverse of the calculation. A failed test does not end the check, so
// one call can report both the voltage and the application.
std::int16_t CheckItemLfTransistor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  bool passes = CheckVoltageStress(item, kLftVsr, kLftVce, kLftVceo, msg);
  // Stored 1-based: Styles 1..4 are bipolar, Application 3 is power FET.
  if (r[kLftStyle] >= kNpnSilicon + 1 && r[kLftStyle] <= kPnpGermanium + 1 && r[kLftApplication] == kPowerFet + 1) {
    AppendMessage(msg, "%s <Linear> or <SWITCH>\n", " Application for this style must be ");
    passes = false;
  }
  // Runs whatever the tests above found, and has no part in the return code.
  CheckJunctionInputs(item, kJunction);
  return passes ? RC_DONE : RC_MESSAGES;
}

std::int16_t GetFieldLfTransistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return LfTransistorCell(mode, column, buffer, item, kLfTransistorResultCells, kJunction);
}

// ---- The dialog ----

static_assert(std::size(kLfTransistorStyleItems) == kStyles + 1 &&
              std::size(kLfTransistorApplicationItems) == kApplications + 1);

// The size is repeated in the header's extern declaration, and the two must agree.
const DialogItem kLfTransistorControls[9] = {
    DlgText(IDC_STATIC, "Style:"),         DlgCombo(IDC_TYPE, kLfTransistorStyleItems),
    DlgText(IDC_STATIC, "Power rating :"), DlgEdit(IDC_LFT_POWER_RATING), DlgText(IDC_STATIC, "W"),
    DlgText(IDC_STATIC, "Application:"),   DlgCombo(IDC_LFT_APPLICATION, kLfTransistorApplicationItems),
    DlgText(IDC_STATIC, "Quality:"),       DlgCombo(IDC_LFT_QUALITY, kDiscreteQualityItems),
};

// The group "Stress": VSR, or Vce over Vceo under a bar of 34 macrons.
const DialogItem kLfTransistorStressControls[8] = {
    DlgText(IDC_STATIC, "Stress"),
    DlgText(IDC_STATIC, "VSR:"),  DlgEdit(IDC_LFT_VSR),
    DlgText(IDC_STATIC, "Vce.:"), DlgEdit(IDC_LFT_VCE),
    DlgText(IDC_STATIC, "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257"
                        "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257"),
    DlgText(IDC_STATIC, "Vceo:"), DlgEdit(IDC_LFT_VCEO),
};

CLfTransistorDlg::CLfTransistorDlg(UINT templateId, CWnd* parentWindow) : CJunctionSmtDlg(templateId, parentWindow) {
  BindWithSmtTail(LfTransistorDialogFields(*this));
}

// A global change leaves out the two temperatures.
constexpr FamilyView kLfTransistorView = {kInputColumns, kLfTransistorResultColumns, kLfTransistorInputOrder,
                                          kLfTransistorResultOrder, 7};
const FamilyWorkers kLfTransistorWorkers =
    WorkersWithView<kLfTransistorView>(CalcItemLfTransistor, CheckItemLfTransistor,
                                       GetFieldLfTransistor, &kLfTransistorFields);


// ---- Parts-list import ----

namespace {

// The keys numbered here are the ones the switch in ImportItemLfTransistor answers; the kKey
// values in the table have no case there.
enum ImportKey : int { kAppl, kRatp, kQual, kType, kVolt };
constexpr ImportKeyword kImportKeywords[] = {
    {"APPL", kAppl}, {"CTMP", kKeyCtmp}, {"MODE", kKeyMode}, {"JTMP", kKeyJtmp},        {"POWR", kKeyPowr},
    {"RATP", kRatp}, {"QUAL", kQual},    {"THCA", kKeyIgnored}, {"THJC", kKeyThjc},     {"TYPE", kType},
    {"VOLT", kVolt},
};
constexpr ImportWord kFetTypeWords[] = {{"MFET", 5}, {"JFET", 6}};
// A bipolar transistor is linear or switching; a FET may also be a power FET.
constexpr ImportWord kBipolarApplicationWords[] = {{"LINE", 1}, {"SWIT", 2}};
// All four power words store the same application; ApplicationFactor takes the band from the power
// rating, not from the word.
constexpr ImportWord kFetApplicationWords[] = {{"LINE", 1}, {"SWIT", 2}, {"P005", 3}, {"P050", 3}, {"P25", 3},
                                               {"POWE", 3}};
constexpr TemperatureRuleFields kImportTemperature = {kLftDeltaTjc, kLftTheta, kLftPower};

// The Style each device code implies: LB NPN silicon, LF silicon MOSFET, UT unijunction.
constexpr std::uint8_t kPresetStyles[] = {1, 5, 7};
// UT, SubType 3, needs no constant: it is what remains when neither of these matches.
constexpr std::uint8_t kSubTypeLB = 1, kSubTypeLF = 2;

}  // namespace

std::int16_t ImportItemLfTransistor(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                    ImportTemperature temp) {
  std::uint8_t* b = item + kItemEntered;
  // Must precede the reading of the line, since TYPE may replace the preset: an LF part starts as
  // MOSFET (5) and JFET turns it into 6.
  PutImportPreset(b, kLftStyle, kPresetStyles, subType);
  const bool bipolar = subType == kSubTypeLB;
  const bool fet = subType == kSubTypeLF;
  return ImportJunctionLine(rest, kImportKeywords, kImportTemperature, b, desc, temp, [&](int key, ImportText value) {
    switch (key) {
      case kType:
        if (fet) PutImportChoice(b, kLftStyle, LookUpWord(kFetTypeWords, value, WordMatch::kExact));
        break;
      case kQual: PutImportChoice(b, kLftQuality, LookUpWord(kDiscreteQualityIndex, value, WordMatch::kExact)); break;
      case kAppl:
        // A unijunction has no application factor, so its APPL is passed over. The explicit span
        // gives both arms of the choice one type, as the word tables differ in length.
        if (bipolar || fet)
          PutImportChoice(b, kLftApplication,
                          LookUpWord(fet ? std::span<const ImportWord>(kFetApplicationWords) : kBipolarApplicationWords,
                                     value, WordMatch::kExact));
        break;
      case kRatp:
        if (bipolar) PutImportReal(b, kLftPowerRating, ReadReal(value));
        break;
      case kVolt:
        // The list gives the stress in percent and the block holds a ratio: 60 is stored as 0.6.
        // Only the bipolar model uses it.
        if (bipolar) PutImportReal(b, kLftVsr, ReadReal(value), 0.01);
        break;
      default: break;
    }
  });
}

}  // namespace zenpr20
