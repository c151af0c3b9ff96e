// Switches, MIL-HDBK-217F N2, and the contact stress the relays share.
#include "plugins/mil217f-stress/switch.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>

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

// The floats start at 6, 10, 14 and 18, none a multiple of 4, which is why they are read and
// written through get_f32 and put_f32 instead of a float pointer.
constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},          {FT_LIST, 0, kSwType},  {FT_LIST, 0, kSwLoadType}, {FT_LIST, 0, kSwContactForm},
    {FT_LIST, 0, kSwQuality}, {FT_BYTE, 0, 5},        {FT_FLOAT, 0, kSwOperating}, {FT_FLOAT, 0, kSwRated},
    {FT_FLOAT, 0, 14},        {FT_FLOAT, 0, kSwCsr},
};
static_assert(std::size(kFieldDescs) == 10);

constexpr std::size_t kTypes = 14;
// These index kLambdaB; the stored type and the import words are one higher, 7 for pushbutton and
// 14 for toggle.
constexpr std::uint8_t kPushbutton = 6, kToggle = 13;  // 0-based

// MIL-HDBK-217F N2: lambda_b by type, failures/10^6 h.
constexpr std::array<float, kTypes> kLambdaB = {
    3.4f,      // centrifugal
    0.00012f,  // dual-in-line package
    4.3f,      // limit
    2.3f,      // liquid level
    1.7f,      // microwave (waveguide)
    2.8f,      // pressure
    0.1f,      // pushbutton
    0.001f,    // reed
    0.023f,    // rocker (the 16-bit table had 0.23)
    0.11f,     // rotary
    0.49f,     // sensitive
    0.031f,    // thermal (the 16-bit table had 0.31)
    0.18f,     // thumbwheel
    0.1f,      // toggle
};

// MIL-HDBK-217F N2: contacts of each contact form, for piC = N^0.33.
constexpr std::array<std::int16_t, kContactForms> kContacts = {
    1, 2, 2, 3, 4, 4, 6, 8, 12,  // SPST DPST SPDT 3PST 4PST DPDT 3PDT 4PDT 6PDT
};

// MIL-HDBK-217F N2: piL divisor by load type, tenths.
constexpr std::array<std::int16_t, kLoadTypes> kLoadDivisor = {
    8,  // resistive
    4,  // inductive
    2,  // lamp
};

// MIL-HDBK-217F N2: piE, tenths.
constexpr EnvTable kPiE = {
//  GB  GF  GM   NS  NU   AIC  AIF  AUC  AUF  ARW  SF MF   ML   CL
    10, 30, 180, 80, 290, 100, 180, 130, 220, 460, 5, 250, 670, 12000};

// Template 115's lists and the view's texts.
constexpr const char* kQualityItems[] = {"---", "MIL-SPEC", "LOWER"};
// The extra entry is the leading "---" of each list. A type or contact form added to only one of
// the tables stops the build here instead of shifting the texts against the factors.
static_assert(std::size(kSwitchTypeItems) == kTypes + 1 && std::size(kContactFormItems) == kContactForms + 1);

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"       Type         ", 20}, {"   Load    ", 11}, {" Contact  form    ", 9}, {"  Qual ", 7}, {" CSR ", 5},
};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e  ", 8}, {" PI q ", 6}, {" PI  c", 6}, {" PI  l ", 7},
};
constexpr std::int16_t kInputOrder[] = {1, 2, 5, 3, 4};
constexpr std::int16_t kResultOrder[] = {1, 2, 5, 4, 3};

// One entry for each of kResultColumns, in the same sequence; kResultOrder alone rearranges the
// view. Lambda_p has no cell here.
constexpr RealColumn kResultCells[] = {
    {kSwLambdaB, 8, 3, " %-8.8s "}, {kSwPiE, 6, 3, " %-6.6s "}, {kSwPiQ, 4, 1, " %-4.4s "},
    {kSwPiC, 4, 2, " %-4.4s "},     {kSwPiL, 5, 2, " %-5.5s "},
};

std::int16_t Overstress(char** msg) {
  AppendMessage(msg, " switch overstress\n");
  return RC_MESSAGES;
}

}  // namespace

const FieldTable kSwitchFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

// Resistive load at s = 0.4 gives x = 0.4 / 0.8 = 0.5 and exp(0.25) = 1.284; a lamp at the same
// ratio gives x = 2 and exp(4) = 54.6. The load type indexes the divisor table unchecked, so
// callers must have ruled out an unset or too large one.
float LoadStressFactor(float s, std::uint8_t loadType) {
  const float x = s / (static_cast<float>(kLoadDivisor[loadType]) * kTenths);
  return static_cast<float>(std::exp(static_cast<double>(x * x)));
}

// An entered ratio takes precedence over the currents. The offsets are parameters because each
// family that shares this check has its own block layout. The entered block is only read; a
// derived ratio goes to the resolved block, where the model picks it up, e.g. 5 over 10 as 0.5.
std::int16_t CheckContactStress(char** msg, std::uint8_t* item, std::size_t operating, std::size_t rated,
                                std::size_t csr) {
  std::uint8_t* r = item + kItemResolved;
  const std::uint8_t* e = item + kItemEntered;
  std::int16_t result = RC_DONE;
  const float ratio = get_f32(e, csr), iRated = get_f32(e, rated), iOper = get_f32(e, operating);
  // If either current is missing, nothing is derived and no message is given here.
  if (!IsDefinedReal(ratio) && HoldsReal(iRated) && HoldsReal(iOper)) {
    if (iRated == 0.0f) {
      AppendMessage(msg, " Rated current = 0\n");
      result = RC_MESSAGES;
    } else {
      put_f32(r, csr, iOper / iRated);
    }
  }
  // Reading the resolved ratio back covers both the one just derived and one that was there
  // before, so the limit applies to either. A ratio of exactly 1.0 passes.
  const float derived = get_f32(r, csr);
  // The definedness test has to stay: the marker of an undefined ratio is itself above 1 and would
  // be reported as a stress.
  if (IsDefinedReal(derived) && derived > 1.0f) {
    AppendMessage(msg, " Contact current stress > 1.0\n");
    result = RC_MESSAGES;
  }
  return result;
}

// A MIL-SPEC toggle switch with DPDT contacts and a resistive load in GF at a ratio of 0.4 gives
// 0.1 x 3.0 x 1 x 4^0.33 (1.580) x 1.284 = 0.609. Each refusal returns before PutFactors, so a
// rejected item gets no new failure rate.
std::int16_t CalcItemSwitch(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartModel(item, kSwFactorBytes, kSwType, kSwQuality);

  const std::uint8_t type = r[kSwType];
  const std::uint8_t load = r[kSwLoadType];
  const float* lambdaB = TableEntry(kLambdaB, type);
  if (lambdaB == nullptr) return RefuseNotDefined(msg, "Type of switch");
  // Must precede the stress limits and LoadStressFactor, which rely on a load type within the
  // table.
  if (!RequireChoice(load, kLoadTypes, "Load Type", msg)) return RC_MESSAGES;
  // Contacts count only for these two types. The others take piC = 1 and may leave the contact
  // form unset.
  const bool byContacts = type == kPushbutton || type == kToggle;
  if (byContacts && !RequireChoice(r[kSwContactForm], kContactForms, "Contact form", msg)) return RC_MESSAGES;

  // A CSR that is not defined holds the not-applicable marker: an overstress.
  const float s = get_f32(r, kSwCsr);
  // The limits are strict and tighten with the load: a ratio of 0.5 passes for an inductive load
  // but not for a lamp. They also bound piL for ratios from 0 up: at most exp(1.5625) = 4.77
  // resistive, exp(3.0625) = 21.4 inductive and exp(4) = 54.6 lamp.
  if (s > 1.0f || (s > 0.7f && load == kInductiveLoad) || (s > 0.4f && load == kLampLoad)) return Overstress(msg);

  float piE = 1.0f, piQ = 1.0f;
  if (!OnHybridSubstrate(item)) {
    if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    // Only MIL-SPEC, 0 in the resolved block, gets 1.0; any other value, an unset one included, is
    // rated as lower quality.
    piQ = r[kSwQuality] == 0 ? 1.0f : 2.0f;
  }
  const float piL = LoadStressFactor(s, load);
  // N^0.33 of every contact form, taken once by the same std::pow.
  static const std::array<float, kContactForms> kPiC = [] {
    std::array<float, kContactForms> piC{};
    for (std::size_t i = 0; i < kContactForms; ++i)
      piC[i] = static_cast<float>(std::pow(static_cast<double>(kContacts[i]), 0.33));
    return piC;
  }();
  // The index was range-checked above exactly when byContacts holds, so the table must not be read
  // for other types.
  const float piC = byContacts ? kPiC[r[kSwContactForm]] : 1.0f;
  const float lambdaP = *lambdaB * piE * piQ * piC * piL;
  // Only a ratio far below 0 gets here unbounded.
  if (!std::isfinite(lambdaP)) return Overstress(msg);

  PutFactors(f, {{kSwLambdaP, lambdaP}, {kSwLambdaB, *lambdaB}, {kSwPiE, piE}, {kSwPiQ, piQ}, {kSwPiC, piC},
                 {kSwPiL, piL}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemSwitch(char** msg, std::uint8_t* item) {
  return CheckContactStress(msg, item, kSwOperating, kSwRated, kSwCsr);
}

// Outside the result view the cells show the entered block. A text longer than its format is cut:
// "Dual-In-line Package" has 20 characters and loses its last two.
std::int16_t GetFieldSwitch(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    switch (column) {
      case 1: ListCell(buffer, " %-18.18s ", ChoiceTexts(kSwitchTypeItems), b[kSwType]); break;
      case 2: ListCell(buffer, " %-9.9s ", ChoiceTexts(kLoadTypeItems), b[kSwLoadType]); break;
      case 3: ListCell(buffer, " %-7.7s ", ChoiceTexts(kContactFormItems), b[kSwContactForm]); break;
      case 4: ListCell(buffer, " %-5.5s ", ChoiceTexts(kQualityItems), b[kSwQuality]); break;
      case 5:
        // A ratio derived by the check never reaches the entered block, so the two currents are
        // handed over along with the entered ratio.
        RealCell(buffer, " %-3.3s ", 3, 2,
                 ShownRatio(get_f32(b, kSwCsr), get_f32(b, kSwOperating), get_f32(b, kSwRated)));
        break;
      default: break;
    }
  });
}

// ---- The dialogs ----

namespace {

// 34 macrons (code 175): the fraction bar between the two currents.
constexpr char kFractionBar[] = "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257"
                                "\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257\257";
// 34 bars and the closing zero; a miscounted escape would fail here.
static_assert(sizeof kFractionBar == 35);

}  // namespace

const DialogItem kStressControls[8] = {
    DlgText(IDC_STATIC, "Stress"),
    DlgText(IDC_STATIC, "I. oper.:"), DlgEdit(IDC_I_OPER),
    DlgText(IDC_STATIC, kFractionBar),
    DlgText(IDC_STATIC, "I. rate:"),  DlgEdit(IDC_I_RATE),
    DlgText(IDC_STATIC, "CSR:"),      DlgEdit(IDC_CSR),
};

const DialogItem kSwitchControls[8] = {
    DlgText(IDC_STATIC, "Type of switch:"), DlgCombo(IDC_TYPE, kSwitchTypeItems),
    DlgText(IDC_STATIC, "Contact form:"),   DlgCombo(IDC_CONTACT_FORM, kContactFormItems),
    DlgText(IDC_STATIC, "Load Type:"),      DlgCombo(IDC_LOAD_TYPE, kLoadTypeItems),
    DlgText(IDC_STATIC, "Quality:"),        DlgCombo(IDC_SW_QUALITY, kQualityItems),
};

// The order the dialog enables its controls in.
constexpr int kSwitchEnableOrder[] = {IDC_CONTACT_FORM, IDC_LOAD_TYPE, IDC_SW_QUALITY, IDC_I_OPER, IDC_CSR, IDC_I_RATE};

CSwitchDlg::CSwitchDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  // The kLibrary fields describe the part itself. Load type, operating current and CSR depend on
  // the circuit around it, so they are bound as kOperating and survive a library pick.
  Bind({
      TypeField(kSwType, m_nType, kLibrary),
      ListField(IDC_CONTACT_FORM, kSwContactForm, m_nContactForm, kLibrary),
      ListField(IDC_LOAD_TYPE, kSwLoadType, m_nLoadType, kOperating),
      ListField(IDC_SW_QUALITY, kSwQuality, m_nQuality, kLibrary),
      FloatField(IDC_I_OPER, kSwOperating, m_fOperating, kOperating),
      FloatField(IDC_I_RATE, kSwRated, m_fRated, kLibrary),
      FloatField(IDC_CSR, kSwCsr, m_fCsr, kOperating),
  });
  EnableInOrder(kSwitchEnableOrder);
}

constexpr FamilyView kSwitchView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kSwitchWorkers =
    WorkersWithView<kSwitchView>(CalcItemSwitch, CheckItemSwitch, GetFieldSwitch, &kSwitchFields);

// ---- Parts-list import ----

namespace {

// The values are positions in kContactFormItems, not numbers of contacts: 6PDT is entry 9 but has
// 12 contacts in kContacts.
constexpr ImportWord kContactFormWords[] = {
    {"3PDT", 7}, {"3PST", 4}, {"4PDT", 8}, {"4PST", 5}, {"6PDT", 9},
    {"DPDT", 6}, {"DPST", 2}, {"SPDT", 3}, {"SPST", 1},
};
constexpr ImportWord kLoadWords[] = {{"RESI", 1}, {"INDU", 2}, {"LAMP", 3}};

enum ImportKey : int { kCurr, kLoad, kCtct, kQual, kType };
// ACTC and NCON are listed as known but ignored keywords; the contact count comes from the form
// given by CTCT.
constexpr ImportKeyword kImportKeywords[] = {
    {"CURR", kCurr}, {"LOAD", kLoad}, {"ACTC", kKeyIgnored}, {"NCON", kKeyIgnored},
    {"CTCT", kCtct}, {"QUAL", kQual}, {"TYPE", kType},
};
// TYPE: the value's first four characters.
constexpr ImportWord kTypeWords[] = {
    {"CENT", 1}, {"DUAL", 2},  {"LIMI", 3},  {"LIQU", 4},  {"MICR", 5},  {"PRES", 6},  {"PUSH", 7},
    {"REED", 8}, {"ROCK", 9}, {"ROTA", 10}, {"SENS", 11}, {"THER", 12}, {"THUM", 13}, {"TOGG", 14},
};
constexpr ImportWord kQualityWords[] = {{"MSPC", 1}, {"LOW", 2}};
constexpr std::uint8_t kPresetCentrifugal = 1;

}  // namespace

// The spans refer to the arrays above without copying them, which holds because those have static
// storage.
const std::span<const ImportWord> kImportContactFormWords = kContactFormWords;
const std::span<const ImportWord> kImportLoadWords = kLoadWords;

// The type is preset before the pairs are read, so a TYPE pair can replace it and a line without
// one still has a type the model accepts. The other choices have no preset.
std::int16_t ImportItemSwitch(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t, ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  b[kSwType] = kPresetCentrifugal;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    switch (key) {
      case kType: PutImportChoice(b, kSwType, LookUpWord(kTypeWords, value, WordMatch::kValueBeginsWith)); break;
      case kQual: PutImportChoice(b, kSwQuality, LookUpWord(kQualityWords, value, WordMatch::kExact)); break;
      case kCtct:
        PutImportChoice(b, kSwContactForm, LookUpWord(kContactFormWords, value, WordMatch::kValueBeginsWith));
        break;
      case kLoad: PutImportChoice(b, kSwLoadType, LookUpWord(kLoadWords, value, WordMatch::kExact)); break;
      // The value is a percentage and goes straight to the stress ratio: CURR 50 stores 0.50. Both
      // currents are left alone, and the check then has no ratio to derive.
      case kCurr: PutImportReal(b, kSwCsr, ReadReal(value), 0.01); break;
      default: break;
    }
  });
  return 0;
}

}  // namespace zenpr20
