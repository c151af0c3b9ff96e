// Variable resistors, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/variable_resistor.h"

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
#include "plugins/mil217f-stress/resistor.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::put_f32;
using namespace resistor_tables;

constexpr FieldDesc kFieldDescs[] = {
    L(0), L(kVarStyle), L(kVarQuality), B(3), F(kVarDeltaT), F(kVarPoper),
    F(kVarPrat), F(kVarT1), F(kVarS1), F(kVarT2), F(kVarS2), F(kVarPsr),
};
static_assert(std::size(kFieldDescs) == 12);
// The view's input cells are the fixed resistor's: the same bytes hold the same fields.
static_assert(kVarQuality == kResQuality && kVarDeltaT == kResDeltaT && kVarPoper == kResPoper &&
              kVarPrat == kResPrat && kVarPsr == kResPsr);

// MIL-HDBK-217F N2: per style lambda_b (failures/10^6 h), Ea (eV) and the temperature
// derating curve {stress at the knee %, knee temperature C, stress at the end %, end C}.
struct Style {
  const char* name;
  float lambdaB;
  float ea;
  std::array<std::int16_t, 4> curve;
  bool er;  // established reliability: quality S, R, P or M
};

constexpr std::array<Style, kVariableResistorStyles> kStyles = {{
    // name   lambda_b  Ea      curve                er
    {"RA",   0.0024f, 0.2f,  {100, 40, 0, 105},  false},
    {"RK",   0.0024f, 0.2f,  {100, 85, 0, 135},  false},
    {"RJ",   0.0037f, 0.08f, {100, 85, 0, 150},  false},
    {"RJR",  0.0037f, 0.08f, {100, 85, 0, 150},  true},
    {"RP",   0.0024f, 0.08f, {100, 25, 0, 300},  false},
    {"RP07", 0.0024f, 0.08f, {100, 25, 0, 300},  false},
    {"RP11", 0.0024f, 0.08f, {100, 25, 0, 300},  false},
    {"RP16", 0.0024f, 0.08f, {100, 25, 0, 300},  false},
    {"RQ",   0.0037f, 0.2f,  {100, 70, 0, 125},  false},
    {"RR",   0.0024f, 0.08f, {100, 85, 0, 150},  false},
    {"RT",   0.0024f, 0.08f, {100, 85, 0, 150},  false},
    {"RTR",  0.0024f, 0.08f, {100, 85, 0, 150},  true},
    {"RV",   0.0037f, 0.08f, {100, 70, 0, 120},  false},
    {"RVC",  0.0037f, 0.2f,  {100, 125, 0, 170}, false},
}};

constexpr RealColumn kResultCells[] = {
    {kVarLambdaB, 8, 4, " %-8.8s "}, {kVarPiE, 6, 1, " %-6.6s "}, {kVarPiP, 8, 3, " %-8.8s "},
    {kVarPiQ, 5, 2, " %-5.5s "},     {kVarPiS, 8, 3, " %-8.8s "}, {kVarPiT, 8, 3, " %-8.8s "},
};

constexpr StressRatioFields kPowerStress = {kVarPsr, kVarPoper, kVarPrat, " Rated wattage = 0\n",
                                            " Power stress ratio > 1.0\n"};

std::int16_t TemperatureOutOfRange(char** msg) {
  AppendMessage(msg, " Temperature out of range\n");
  return RC_MESSAGES;
}

// The user's curve at t (not beyond T2): S1 up to the knee T1, whatever T2 and S2 hold; beyond
// it the curve down to S2 at T2, which must then be given (" %s not defined\n").
bool UserDerating(const std::uint8_t* r, float t, float* allowed, char** msg) {
  const float t1 = get_f32(r, kVarT1), s1 = get_f32(r, kVarS1);
  const float t2 = get_f32(r, kVarT2), s2 = get_f32(r, kVarS2);
  if (t <= t1) {
    *allowed = s1;
    return true;
  }
  if (!RequireReal(t2, "T2", msg) || !RequireReal(s2, "S2", msg)) return false;
  (void)DeratingKnee(allowed, t, t1, s1, t2, s2);  // t1 < t <= t2
  return true;
}

// The allowed stress at t: the style's curve, then the user's, each failing with its message.
// Below 0 C both curves stay at their first value (the 16-bit code refused every part there).
bool DeratingPasses(const std::uint8_t* r, const Style& style, float t, float stress, char** msg) {
  float allowed = 0.0f;
  if (DeratingKnee(&allowed, t, style.curve[1], style.curve[0], style.curve[3], style.curve[2]) == 1) {
    (void)TemperatureOutOfRange(msg);
    return false;
  }
  const float t2 = get_f32(r, kVarT2);
  if (HoldsReal(t2) && t > t2) {
    (void)TemperatureOutOfRange(msg);
    return false;
  }
  // A user curve without its knee allows more than any MIL curve, as its markers always did;
  // they never enter the comparison.
  if (!HoldsReal(get_f32(r, kVarT1)) || !HoldsReal(get_f32(r, kVarS1))) {
    AppendMessage(msg, " Derating is out of MIL requirement\n");
    return false;
  }
  float user = 0.0f;
  if (!UserDerating(r, t, &user, msg)) return false;
  if (allowed < user) {
    AppendMessage(msg, " Derating is out of MIL requirement\n");
    return false;
  }
  if (user < stress) {
    AppendMessage(msg, "%s %3f\n", " For given temperature operating stress may not exceed - ", user);
    return false;
  }
  return true;
}

}  // namespace

const FieldTable kVariableResistorFields = Table(kFieldDescs);

std::int16_t CalcItemVariableResistor(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  const float ambient = get_f32(item, kItemTemperature);

  StartModel(item, kVarFactorBytes, {kVarStyle, kVarQuality});

  float piE = 1.0f, piQ = 1.0f, t = ambient;
  if (!OnHybridSubstrate(item)) {
    if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    const std::int16_t* q = TableEntry(kPiQ, r[kVarQuality]);
    if (q == nullptr) return RefuseNotDefined(msg, "Quality");
    piQ = static_cast<float>(*q) * 0.01f;
    const float dT = get_f32(r, kVarDeltaT);
    if (!RequireReal(dT, "dT", msg)) return RC_MESSAGES;
    t = dT + ambient;
  }

  const float psr = get_f32(r, kVarPsr);
  if (!RequireReal(psr, "PSR", msg)) return RC_MESSAGES;
  const float stress = psr * 100.0f;
  if (stress > 100.0f) {
    AppendMessage(msg, "Stress %s\n", " Ratio may not exceed 1.0 ");
    return RC_MESSAGES;
  }
  // The style comes before the derating test: it reads the style's curve.
  const Style* style = TableEntry(kStyles, r[kVarStyle]);
  if (style == nullptr) {
    AppendMessage(msg, " Wrong style\n");
    return RC_MESSAGES;
  }
  // Below absolute zero no temperature factor can be had.
  if (!HoldsReal(t) || t + 273.0f <= 0.0f) return TemperatureOutOfRange(msg);
  if (!DeratingPasses(r, *style, t, stress, msg)) return RC_MESSAGES;

  const float poper = get_f32(r, kVarPoper);
  if (!HoldsReal(poper) || poper < 0.0f) return RefuseNotDefined(msg, "W operat.");

  const float piT = ArrheniusFactorEv(t, style->ea);
  const float piP = static_cast<float>(std::pow(static_cast<double>(poper), 0.39));
  const float piS = static_cast<float>(0.71 * std::exp(0.011 * static_cast<double>(stress)));
  const float lambdaP = style->lambdaB * piE * piP * piQ * piS * piT;

  PutFactors(f, {{kVarLambdaP, lambdaP}, {kVarLambdaB, style->lambdaB}, {kVarPiE, piE}, {kVarPiP, piP}, {kVarPiQ, piQ},
                 {kVarPiS, piS}, {kVarPiT, piT}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemVariableResistor(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  std::int16_t result = CheckStressRatio(kPowerStress, item, msg);

  // A style outside the list is not judged here; the model refuses it.
  const Style* style = TableEntry(kStyles, static_cast<std::uint8_t>(r[kVarStyle] - 1u));
  if (style == nullptr) return result;
  const std::uint8_t q = static_cast<std::uint8_t>(r[kVarQuality] - 1u);
  if (CheckStyleQuality(style->er, q == kQNonEstablished || q == kQCommercial,
                        " Quality level must be <S>,<R>,<P> or <M>\n",
                        " Quality level must be <Non-Established> or <Commercial/Unknown>\n", msg) != RC_DONE)
    return RC_MESSAGES;
  return result;
}

std::int16_t GetFieldVariableResistor(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    const Style* style = TableEntry(kStyles, static_cast<std::uint8_t>(b[kVarStyle] - 1u));
    ResistorInputCell(column, buffer, b, style != nullptr ? style->name : kTextNotApplicable);
  });
}

// ---- The dialog ----

namespace {

// Template 113's lists, byte for byte.
static_assert(std::size(kVariableResistorStyleItems) == kVariableResistorStyles + 1);
constexpr const char* kQualityItems[] = {"---", "S", "R", "P", "M", "Non-Established", "Commercial or Unknown"};

// 34 macrons (code 175) under "W operat.:", drawn as the fraction bar over "W rated.:".
constexpr const char* kFractionBar =
    "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257"
    "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257";

}  // namespace

const DialogItem kVariableResistorControls[22] = {
    DlgText(IDC_STATIC, "Style:"),      DlgCombo(IDC_TYPE, kVariableResistorStyleItems),
    DlgText(IDC_STATIC, "Quality:"),    DlgCombo(IDC_VAR_QUALITY, kQualityItems),
    DlgText(IDC_STATIC, "Stress"),
    DlgText(IDC_STATIC, "W operat.:"),  DlgEdit(IDC_VAR_POPER),
    DlgText(IDC_STATIC, kFractionBar),
    DlgText(IDC_STATIC, "W rated.:"),   DlgEdit(IDC_VAR_PRAT),
    DlgText(IDC_STATIC, "PSR:"),        DlgEdit(IDC_VAR_PSR),
    DlgText(IDC_STATIC, "dT:"),         DlgEdit(IDC_VAR_DELTA_T),
    DlgText(IDC_STATIC, "T1:"),         DlgEdit(IDC_VAR_T1),
    DlgText(IDC_STATIC, "S1:"),         DlgEdit(IDC_VAR_S1),
    DlgText(IDC_STATIC, "T2:"),         DlgEdit(IDC_VAR_T2),
    DlgText(IDC_STATIC, "S2:"),         DlgEdit(IDC_VAR_S2),
};

// The order the dialog enables its controls in.
constexpr int kVariableResistorEnableOrder[] = {
    IDC_VAR_QUALITY, IDC_VAR_POPER, IDC_VAR_PSR, IDC_VAR_PRAT, IDC_VAR_S1, IDC_VAR_S2, IDC_VAR_T1, IDC_VAR_T2,
    IDC_VAR_DELTA_T
};

CVariableResistorDlg::CVariableResistorDlg(UINT templateId, CWnd* parentWindow)
    : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kVarStyle, m_nStyle, kLibrary),
      ListField(IDC_VAR_QUALITY, kVarQuality, m_nQuality, kLibrary),
      FloatField(IDC_VAR_POPER, kVarPoper, m_fPoper, kOperating),
      FloatField(IDC_VAR_PRAT, kVarPrat, m_fPrat, kLibrary),
      FloatField(IDC_VAR_PSR, kVarPsr, m_fPSR, kOperating),
      FloatField(IDC_VAR_DELTA_T, kVarDeltaT, m_fDeltaT, kOperating),
      FloatField(IDC_VAR_T1, kVarT1, m_fT1, kLibrary),
      FloatField(IDC_VAR_S1, kVarS1, m_fS1, kLibrary),
      FloatField(IDC_VAR_T2, kVarT2, m_fT2, kLibrary),
      FloatField(IDC_VAR_S2, kVarS2, m_fS2, kLibrary),
  });
  EnableInOrder(kVariableResistorEnableOrder);
}

const FamilyWorkers kVariableResistorWorkers =
    WorkersWithView<kResistorView>(CalcItemVariableResistor, CheckItemVariableResistor,
                           GetFieldVariableResistor, &kVariableResistorFields);


// ---- Parts-list import ----

namespace {

enum ImportKey : int { kStyl, kQual, kPowe };
// CTMP gives the rise; the other keys of the temperature rule are read and ignored.
constexpr ImportKeyword kImportKeywords[] = {
    {"CTMP", kKeyCtmp}, {"MODE", kKeyIgnored}, {"JTMP", kKeyIgnored}, {"POWR", kKeyIgnored}, {"POWE", kPowe},
    {"QUAL", kQual},    {"STYL", kStyl},       {"THCA", kKeyIgnored}, {"THJC", kKeyIgnored},
};
// STYL: the first row that begins with the whole value; the style's index in the list.
constexpr ImportWord kStyleWords[] = {
    {"RA", 1},  {"RJ", 3},  {"RJR", 4}, {"RK", 2},  {"RP", 5},   {"RQ", 9},
    {"RR", 10}, {"RT", 11}, {"RTR", 12}, {"RV", 13}, {"RVC", 14},
};
constexpr ImportWord kQualityWords[] = {{"S", 1}, {"R", 2}, {"P", 3}, {"M", 4}, {"NER", 5}, {"COMM", 6}};

constexpr std::uint8_t kPresetStyle = 13;  // RV

}  // namespace

std::int16_t ImportItemVariableResistor(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t,
                                        ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  b[kVarStyle] = kPresetStyle;
  TemperatureInputs t;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    if (t.Read(key, value)) return;
    switch (key) {
      case kStyl: PutImportChoice(b, kVarStyle, LookUpWord(kStyleWords, value, WordMatch::kWordBeginsWith)); break;
      case kQual: PutImportChoice(b, kVarQuality, LookUpWord(kQualityWords, value, WordMatch::kExact)); break;
      case kPowe: PutImportReal(b, kVarPsr, ReadReal(value), 0.01); break;
      default: break;
    }
  });
  if (t.ctmp) SetImportRise(desc, *t.ctmp);
  return 0;
}

}  // namespace zenpr20
