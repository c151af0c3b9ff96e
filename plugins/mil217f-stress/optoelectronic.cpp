// Optoelectronic devices, MIL-HDBK-217F N2 (detectors, isolators, emitters) and
// 6.12 (alphanumeric displays).
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/optoelectronic.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import_kit.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::put_f32;

// Lists 0..3, the characters and a declared byte, the three reals, the declared bytes 18..57
// and the surface-mount tail.
constexpr FieldDesc kOwnFields[] = {
    L(0), L(1), L(2), L(kOptLogic), B(kOptCharacters), B(5), F(kOptDeltaTjc), F(kOptTheta), F(kOptPower),
};
constexpr auto kFieldDescs = FieldsWithSmtTail<18, 57>(kOwnFields);
static_assert(kFieldDescs.size() == 52);

constexpr std::size_t kStyles = 14;
constexpr std::uint8_t kLedDisplay = 12;  // 0-based; the diode array display follows
constexpr std::uint8_t kLogicNo = 0;

constexpr JunctionFields kJunction = {kOptDeltaTjc, kOptTheta, kOptPower, kOptSubstrateTheta};

// MIL-HDBK-217F N2: piQ by quality JANTXV, JANTX, JAN, lower, plastic, tenths.
constexpr std::array<std::int16_t, 5> kPiQ = {7, 10, 24, 55, 80};

// MIL-HDBK-217F N2: lambda_b by style, hundred-thousandths (0: a display, computed).
constexpr std::array<std::int16_t, kStyles> kLambdaB = {
    23,    // LED discrete
    130,   // IRED
    550,   // phototransistor
    400,   // photodiode
    250,   // single isolator, photodiode
    1300,  // single isolator, phototransistor
    640,   // single isolator, photoresistor
    330,   // dual isolator, photodiode
    1700,  // dual isolator, phototransistor
    860,   // dual isolator, photoresistor
    1300,  // single isolator, photodarlington
    1700,  // dual isolator, photodarlington
    0,     // LED display (segment)
    0,     // diode array display
};

// MIL-HDBK-217F N2: lambda_b of a display of c characters.
double DisplayRate(std::uint8_t style, std::uint8_t logic, double c) {
  const double logicTerm = logic == kLogicNo ? 0.0 : 0.000043;
  if (style == kLedDisplay) return 0.00043 * c + logicTerm;
  return 0.00009 + 0.00017 * c + logicTerm;
}

bool IsCount(std::uint8_t c) { return c != kByteNotApplicable && c != kByteAny; }

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"                Style              ", 35},
    {"  Qual   ", 9},
    {" Logic exists   (DISPLAY)     ", 15},
    {" # of characters     (DISPLAY)    ", 17},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
constexpr ColumnDesc kResultColumns[] = {{"   Lb     ", 10}, {" PI  e ", 7}, {"  PI  t   ", 10}, {" PI  q", 6}};
constexpr std::int16_t kInputOrder[] = {1, 4, 3, 2, 5, 6, 7, 8};
constexpr std::int16_t kResultOrder[] = {1, 2, 4, 3};

constexpr RealColumn kResultCells[] = {
    {kOptLambdaB, 8, 3, " %-8.8s "}, {kOptPiE, 5, 2, " %-5.5s "}, {kOptPiT, 8, 3, " %-8.8s "}, {kOptPiQ, 4, 1, " %-4.4s "},
};

constexpr const char* kStyleTexts[] = {
    "LED DISCRETE",                  "IRED",
    "PHOTOTRANSISTOR",               "PHOTODIODE",
    "SINGLE ISOLATOR PHOTODIODE",    "SINGLE ISOLATOR PHOTOTRANSISTOR",
    "SINGLE ISOLATOR PHOTORESISTOR", "DUAL ISOLATOR PHOTODIODE",
    "DUAL ISOLATOR PHOTOTRANSISTOR", "DUAL ISOLATOR PHOTORESISTOR",
    "SINGLE ISOLATOR PHOTODARLINGTON", "DUAL ISOLATOR PHOTODARLINGTON",
    "LED DISPLAY (SEGMENT)",         "DIODE ARRAY DISPLAY",
};
static_assert(std::size(kStyleTexts) == kStyles);

}  // namespace

const FieldTable kOptoelectronicFields = Table(kFieldDescs);

std::int16_t CalcItemOptoelectronic(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartJunctionModel(item, kOptSubstrateTheta, kOptSubstrateTheta, kOptStyle, kOptLogic);

  const std::uint8_t style = r[kOptStyle];
  if (!RequireChoice(style, kStyles, "Style", msg)) return RC_MESSAGES;
  float piE = 1.0f, piQ = 1.0f, tj = 0.0f;
  constexpr SubstrateThermal kSubstrate = {25.0f, 0.0045, 0.04726, 0};
  const bool known = SubstrateOrOwnTj(item, kJunction, kSubstrate, &tj, msg, [&] {
    if (!EnvironmentFactor(item, kOptoelectronicPiE, kTenths, &piE, msg) ||
        !RequireChoice(r[kOptQuality], kPiQ.size(), "Quality", msg))
      return false;
    piQ = static_cast<float>(kPiQ[r[kOptQuality]]) * 0.1f;
    return true;
  });
  if (!known) return RC_MESSAGES;
  const float piT = static_cast<float>(ArrheniusFactorD(tj, -2790.0));

  float lambdaB = static_cast<float>(kLambdaB[style]) * 0.00001f;
  if (lambdaB == 0.0f) {
    const std::uint8_t c = r[kOptCharacters];
    if (!IsCount(c)) return RefuseNotDefined(msg, "# of characters");
    lambdaB = static_cast<float>(DisplayRate(style, r[kOptLogic], c));
  }
  const float lambdaP = lambdaB * piE * piT * piQ;
  // A junction far below the handbook's range must not show as a result.
  if (!std::isfinite(lambdaP) || !std::isfinite(piT)) return RC_MESSAGES;

  PutFactors(f, {{kOptLambdaB, lambdaB}, {kOptPiE, piE}, {kOptPiT, piT}, {kOptPiQ, piQ}, {kOptLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemOptoelectronic(char** msg, std::uint8_t* item) {
  std::uint8_t* r = item + kItemResolved;
  std::int16_t rc = RC_DONE;
  // The displays, and a Style not chosen yet; a marker is no count of characters.
  const std::uint8_t style = r[kOptStyle];
  const std::uint8_t c = r[kOptCharacters];
  if ((style == 0 || style == kLedDisplay + 1 || style == kLedDisplay + 2) && IsCount(c)) {
    const bool logic = r[kOptLogic] != kLogicNo + 1;
    if ((logic && c > 4) || (!logic && c >= 16)) {
      AppendMessage(msg, " Number of characters exceeds max in MIL-HDBK-217F. Extrapolated\n");
      rc = RC_REFUSED;
    }
  }
  CheckJunctionInputs(item, kJunction);
  return rc;
}

std::int16_t GetFieldOptoelectronic(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return OptoelectronicCell(mode, column, buffer, item, kResultCells, kJunction, kStyleTexts);
}

// ---- The dialog ----

namespace {

// Template 122's lists, byte for byte.
constexpr const char* kLogicItems[] = {"---", "NO", "YES"};
static_assert(std::size(kOptoStyleItems) == kStyles + 1);

}  // namespace

// The group "(only for Led Display)" holds the characters and the logic.
const DialogItem kOptoelectronicControls[9] = {
    DlgText(IDC_STATIC, "Style:"),            DlgCombo(IDC_TYPE, kOptoStyleItems),
    DlgText(IDC_STATIC, "(only for Led Display)"),
    DlgText(IDC_STATIC, "# of characters:"),  DlgEdit(IDC_OPT_CHARACTERS),
    DlgText(IDC_STATIC, "Logic exists:"),     DlgCombo(IDC_OPT_LOGIC, kLogicItems),
    DlgText(IDC_STATIC, "Quality:"),          DlgCombo(IDC_OPT_QUALITY, kDiscreteQualityItems),
};

COptoelectronicDlg::COptoelectronicDlg(UINT templateId, CWnd* parentWindow)
    : CJunctionSmtDlg(templateId, parentWindow) {
  BindWithSmtTail(OptoelectronicDialogFields(*this));
}

// A global change leaves out the two temperatures.
constexpr FamilyView kOptoelectronicView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder, 6};
const FamilyWorkers kOptoelectronicWorkers =
    WorkersWithView<kOptoelectronicView>(CalcItemOptoelectronic, CheckItemOptoelectronic,
                                         GetFieldOptoelectronic, &kOptoelectronicFields);


// ---- Parts-list import ----

namespace {

enum ImportKey : int { kAppl, kNchr, kQual, kType };
constexpr ImportKeyword kImportKeywords[] = {
    {"APPL", kAppl}, {"CTMP", kKeyCtmp}, {"MODE", kKeyMode}, {"JTMP", kKeyJtmp},    {"NCHR", kNchr},
    {"POWR", kKeyPowr}, {"QUAL", kQual}, {"THCA", kKeyIgnored}, {"THJC", kKeyThjc}, {"TYPE", kType},
};
constexpr ImportWord kDisplayStyleWords[] = {{"SEGM", 13}, {"DIOD", 14}};
constexpr ImportWord kLogicWords[] = {{"CHAR", 1}, {"LOGI", 2}};  // logic exists: no, yes
constexpr ImportWord kEmitterStyleWords[] = {{"LED", 1}, {"ILED", 2}};
// The isolators: the value's first four characters, rows in this order.
constexpr ImportWord kIsolatorStyleWords[] = {
    {"PDDS", 5}, {"PTDS", 6}, {"PDNS", 11}, {"LSRS", 7}, {"PDDD", 8}, {"PTDD", 9}, {"PDND", 12}, {"LSRD", 10},
};
constexpr ImportWord kDetectorStyleWords[] = {{"PHTR", 3}, {"PHDO", 4}};
constexpr TemperatureRuleFields kImportTemperature = {kOptDeltaTjc, kOptTheta, kOptPower};

// The Style each device code implies: OD LED display (segment), OE LED discrete, OI single
// isolator photodiode, OP phototransistor.
constexpr std::uint8_t kPresetStyles[] = {13, 1, 5, 3};
constexpr std::uint8_t kSubTypeOD = 1, kSubTypeOE = 2, kSubTypeOI = 3, kSubTypeOP = 4;

}  // namespace

std::int16_t ImportItemOptoelectronic(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                      ImportTemperature temp) {
  std::uint8_t* b = item + kItemEntered;
  PutImportPreset(b, kOptStyle, kPresetStyles, subType);
  const bool display = subType == kSubTypeOD;
  return ImportJunctionLine(rest, kImportKeywords, kImportTemperature, b, desc, temp, [&](int key, ImportText value) {
    switch (key) {
      case kType:
        if (display) PutImportChoice(b, kOptStyle, LookUpWord(kDisplayStyleWords, value, WordMatch::kExact));
        break;
      case kQual: PutImportChoice(b, kOptQuality, LookUpWord(kDiscreteQualityIndex, value, WordMatch::kExact)); break;
      case kAppl:
        // A display's APPL tells whether it has logic; the others' names their Style.
        if (display) PutImportChoice(b, kOptLogic, LookUpWord(kLogicWords, value, WordMatch::kExact));
        if (subType == kSubTypeOE) PutImportChoice(b, kOptStyle, LookUpWord(kEmitterStyleWords, value, WordMatch::kExact));
        if (subType == kSubTypeOI)
          PutImportChoice(b, kOptStyle, LookUpWord(kIsolatorStyleWords, value, WordMatch::kValueBeginsWith));
        if (subType == kSubTypeOP)
          PutImportChoice(b, kOptStyle, LookUpWord(kDetectorStyleWords, value, WordMatch::kExact));
        break;
      case kNchr:
        if (display) PutImportByte(b, kOptCharacters, ReadInteger(value));
        break;
      default: break;
    }
  });
}

}  // namespace zenpr20
