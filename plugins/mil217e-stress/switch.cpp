// Switches by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/switch.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/switch.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

// 0-based codes in the order of kTypeItems after its "---" row. The pushbutton and toggle kinds
// must stay first, because CalcItemSwitch picks the switches that take piC with type <=
// kToggleNonsnap. kTypes is the count and the bound of a valid code.
enum Type : std::uint8_t {
  kPushbuttonSnap, kPushbuttonNonsnap, kToggleSnap, kToggleNonsnap, kSensitiveWide, kSensitiveNarrow,
  kRotaryCeramic, kRotaryPower, kThumbwheel, kTypes
};
constexpr std::uint8_t kLower = 2;  // 0-based quality LOWER

// piE by environment code, tenths.
constexpr EnvTable kPiE = {
//  GB GMS GF  GM   MP   NSB NS  NU   NH   NUU  ARW  AIC AIT AIB  AIA  AIF  AUC  AUT  AUB  AUA  AUF  SF MFF  MFA  USL  ML   CL
    10, 12, 29, 140, 210, 79, 79, 200, 320, 340, 460, 80, 80, 150, 150, 200, 100, 100, 200, 200, 250, 10, 210, 290, 630, 710, 12000};
// The highest stress each load type allows.
constexpr std::array<float, 3> kLoadLimit = {1.0f, 0.7f, 0.4f};
// piC by contact form, hundredths.
constexpr std::array<std::int16_t, 9> kPiC = {100, 150, 175, 200, 250, 300, 425, 550, 800};

// lambda_b1 and lambda_b2 with the quality flag clear, then set, and where they show.
struct Rates {
  float b1[2], b2[2];
  // Offsets in the factor block. The sensitive and rotary kinds share the lambda_b1 slot but each
  // has its own lambda_b2 slot, so the b2 slots of the kinds not computed stay at their cleared 0.
  std::size_t b1At, b2At;
};
constexpr Rates kSensitiveWideRates = {{0.1f, 0.1f}, {0.0009f, 0.45f}, kSwLambdaB1, kSwSensitiveWideB2};
constexpr Rates kSensitiveNarrowRates = {{0.1f, 0.1f}, {0.0018f, 1.25f}, kSwLambdaB1, kSwSensitiveNarrowB2};
constexpr Rates kRotaryCeramicRates = {{0.0067f, 0.1f}, {0.00003f, 0.02f}, kSwLambdaB1, kSwRotaryCeramicB2};
constexpr Rates kRotaryPowerRates = {{0.0067f, 0.1f}, {0.00003f, 0.06f}, kSwLambdaB1, kSwRotaryPowerB2};
constexpr Rates kThumbwheelRates = {{0.0067f, 0.086f}, {0.062f, 0.089f}, kSwThumbwheelB1, kSwThumbwheelB2};

constexpr const char* kTypeItems[] = {"---",
                                      "Pushbutton Snap-action",
                                      "Pushbutton Nonsnap-action",
                                      "Toggle Snap-action",
                                      "Toggle Nonsnap-action",
                                      "Sensitive With Actuation Differential > 0.002 inch",
                                      "Sensitive With Actuation Differential < 0.002 inch",
                                      "Rotary RF Ceramic",
                                      "Rotary Medium Power",
                                      "Thumbwheel Switches"};
constexpr const char* kQualityItems[] = {"---", "MIL-SPEC", "ER", "LOWER"};
constexpr auto& kFractionBar = kMacronBar;

// Columns count from 1 in this order, the same numbers GetFieldSwitch has as its case labels. Each
// width is the cell format's width plus its two blanks: 18 + 2 = 20 for Type. A new column needs
// an entry here, in kInputOrder and in that switch.
constexpr ColumnDesc kInputColumns[] = {
    {"       Type         ", 20}, {"   Load    ", 11}, {" Contact  form    ", 9}, {"  Qual ", 7},
    {" # active  contacts ", 10}, {" Cycles  per hr ", 8}, {" CSR ", 5}};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e  ", 8}, {" PI  cyc", 8}, {" PI  c", 6}, {" PI  l ", 7}};
constexpr std::int16_t kInputOrder[] = {1, 2, 7, 6, 3, 4, 5};
constexpr std::int16_t kResultOrder[] = {1, 2, 5, 4, 3};
// One entry for each of kResultColumns, in the same order; here too the format and its two blanks
// fill the column, 8 + 2 = 10 for Lb.
constexpr RealColumn kResultCells[] = {{kSwLambdaB, 8, 3, " %-8.8s "}, {kSwPiE, 6, 3, " %-6.6s "},
                                       {kSwPiCyc, 6, 3, " %-6.6s "},   {kSwPiC, 4, 2, " %-4.4s "},
                                       {kSwPiL, 5, 2, " %-5.5s "}};

}  // namespace

// The ratio is squared, so piL climbs steeply towards a load type's limit: resistive at 0.4 gives
// 2.718^0.25 = 1.28, while a lamp at its limit of 0.4 gives 2.718^4 = 54.6. The load type indexes
// the divisors without a bounds check.
float ContactLoadFactor(float s, std::uint8_t load) {
  constexpr std::array<std::int16_t, 3> kDivisor = {8, 4, 2};  // tenths
  return static_cast<float>(Pow2718(std::pow(static_cast<double>(s) / (kDivisor[load] * 0.1), 2.0)));
}

const DialogItem kSwitchControls[21] = {
    DlgIcon(-1, "#104", 0),
    DlgText(-1, "Type of switch:"),       DlgCombo(IDC_TYPE, kTypeItems),
    DlgText(-1, "Contact form:"),         DlgCombo(IDC_SW_CONTACT_FORM, zenpr20::kContactFormItems),
    DlgText(-1, "# of active contacts:"), DlgEdit(IDC_SW_CONTACTS),
    DlgText(-1, "Load Type:"),            DlgCombo(IDC_SW_LOAD_TYPE, zenpr20::kLoadTypeItems),
    DlgText(-1, "Cycles/Hours:"),         DlgEdit(IDC_SW_CYCLES),
    DlgText(-1, "Quality:"),              DlgCombo(IDC_SW_QUALITY, kQualityItems),
    DlgText(-1, "Stress"),
    DlgText(-1, "CSR:"),                  DlgEdit(IDC_SW_CSR),
    DlgText(-1, "I. oper.:"),             DlgEdit(IDC_SW_OPERATING),
    DlgText(-1, kFractionBar),
    DlgText(-1, "I. rate:"),              DlgEdit(IDC_SW_RATED),
};

// Reads only the resolved block and writes each factor into the entered block as soon as it is
// known, so a refusal leaves the factors found up to that point. Pushbutton snap-action, MIL-SPEC,
// GB, 10 cycles per hour, SPST, resistive at CSR 0.4: 0.00045 x 1 x 10 x 1 x 1.284 = 0.00578.
std::int16_t CalcItemSwitch(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  // Has to come before the reads: the code below takes type, load type, contact form and quality
  // as 0-based.
  zenpr20::StartModel(item, kSwFactorBytes, kSwType, kSwQuality);
  const std::uint8_t type = r[kSwType], load = r[kSwLoadType];
  const float s = get_f32(r, kSwCsr);

  // Settles the load type before ContactLoadFactor uses it as an index.
  const float* limit = TableEntry(kLoadLimit, load);
  if (limit == nullptr) return RefuseNotDefined(msg, "Load Type");
  // The markers are beyond every limit, so they read as overstress too.
  if (!(s <= 1.0f) || !(s <= *limit)) {
    // An inductive load passes at CSR 0.7 and ends here at 0.75. The comparisons are negated so
    // that a NaN ratio is refused too.
    AppendMessage(msg, "%s\n", " switch overstress");
    return RC_MESSAGES;
  }
  // Below 0 the load factor grows past any float.
  if (s < 0.0f) return RefuseOutOfRange(msg, "CSR");
  float piE = 0.0f;
  if (!EnvironmentPiE(item, kPiE, &piE, msg)) return RC_MESSAGES;
  put_f32(f, kSwPiE, piE);

  const float cycles = get_f32(r, kSwCycles);
  if (!HoldsReal(cycles)) return RefuseNotDefined(msg, "Cycles/Hours");
  // Fewer than one cycle per hour counts as one: 0.2 gives piCYC 1, 25 gives 25.
  const float piCyc = static_cast<float>(MaxReal(cycles, 1.0));
  put_f32(f, kSwPiCyc, piCyc);
  const float piL = ContactLoadFactor(s, load);
  put_f32(f, kSwPiL, piL);

  // Written for all types, before the type is checked. The sensitive and rotary kinds overwrite it
  // through b1At; the others keep 0.1 here although their lambda_b does not use it.
  put_f32(f, kSwLambdaB1, 0.1f);
  // Without this test a code past the list would fall into the switch's default and be computed as
  // a thumbwheel.
  if (type >= kTypes) {
    AppendMessage(msg, "%s\n", " wrong type");
    return RC_MESSAGES;
  }
  const std::size_t lower = r[kSwQuality] >= kLower ? 1 : 0;  // LOWER, or none chosen
  const std::uint8_t n = r[kSwContacts];
  float lambdaB = 0.0f;
  // Stays null for pushbutton and toggle switches. Their lambda_b depends on quality alone, so the
  // number of active contacts may be missing for them.
  const Rates* rates = nullptr;
  switch (type) {
    case kPushbuttonSnap:
    case kToggleSnap: lambdaB = lower != 0 ? 0.034f : 0.00045f; break;
    case kPushbuttonNonsnap:
    case kToggleNonsnap: lambdaB = lower != 0 ? 0.04f : 0.0027f; break;
    case kSensitiveWide: rates = &kSensitiveWideRates; break;
    case kSensitiveNarrow: rates = &kSensitiveNarrowRates; break;
    case kRotaryCeramic: rates = &kRotaryCeramicRates; break;
    case kRotaryPower: rates = &kRotaryPowerRates; break;
    default: rates = &kThumbwheelRates; break;
  }
  if (rates != nullptr) {
    // The two markers are ordinary byte values and would otherwise be multiplied in as a number of
    // contacts.
    if (n == kByteNotApplicable || n == kByteAny) return RefuseNotDefined(msg, "# of active contacts");
    const float b1 = rates->b1[lower], b2 = rates->b2[lower];
    const bool sensitive = type == kSensitiveWide || type == kSensitiveNarrow;
    // Sensitive switches count half the contacts. With 4 contacts and LOWER quality, the wide
    // sensitive kind gives 0.1 + 0.5 x 4 x 0.45 = 1.0 and the medium power rotary 0.1 + 4 x 0.06 =
    // 0.34.
    lambdaB = sensitive ? b1 + 0.5f * static_cast<float>(n) * b2 : b1 + static_cast<float>(n) * b2;
    put_f32(f, rates->b1At, b1);
    put_f32(f, rates->b2At, b2);
  }
  put_f32(f, kSwLambdaB, lambdaB);

  float lambdaP = lambdaB * piE * piCyc * piL;
  // The other kinds never look at the contact form, and their piC slot stays 0. That 0 only means
  // "not used": multiplying by it would wipe out the rate.
  if (type <= kToggleNonsnap) {
    const std::int16_t* form = TableEntry(kPiC, r[kSwContactForm]);
    if (form == nullptr) return RefuseNotDefined(msg, "Contact form");
    const float piC = static_cast<float>(*form) * 0.01f;
    put_f32(f, kSwPiC, piC);
    lambdaP = lambdaB * piE * piCyc * piC * piL;
  }
  put_f32(f, kSwLambdaP, lambdaP);
  // The item's rate is set only after the last possible refusal.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// CalcItemSwitch reads the CSR field and never the two currents, so a ratio given only as
// operating and rated current reaches the model through this check.
std::int16_t CheckItemSwitch(char** msg, std::uint8_t* item) {
  constexpr zenpr20::StressRatioFields kRatio = {kSwCsr, kSwOperating, kSwRated, " Rated current = 0\n",
                                                 " Contact current stress > 1.0\n"};
  return CheckDerivedStressRatio(kRatio, item, msg);
}

// The lambda fills the seven input columns; the result columns come from kResultCells. The lists
// are passed without their "---" row.
std::int16_t GetFieldSwitch(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* d) {
    switch (column) {
      case 1: zenpr20::ListCell(buffer, " %-18.18s ", std::span(kTypeItems).subspan(1), d[kSwType]); break;
      case 2:
        zenpr20::ListCell(buffer, " %-9.9s ", std::span(zenpr20::kLoadTypeItems).subspan(1), d[kSwLoadType]);
        break;
      case 3:
        zenpr20::ListCell(buffer, " %-7.7s ", std::span(zenpr20::kContactFormItems).subspan(1), d[kSwContactForm]);
        break;
      case 4: zenpr20::ListCell(buffer, " %-5.5s ", std::span(kQualityItems).subspan(1), d[kSwQuality]); break;
      case 5: zenpr20::LongCell(buffer, " %-8.8s ", FT_BYTE, 8, d[kSwContacts]); break;
      case 6: RealCell(buffer, " %6.6s ", 6, 3, get_f32(d, kSwCycles)); break;
      case 7:
        RealCell(buffer, " %-3.3s ", 3, 2,
                 zenpr20::ShownRatio(get_f32(d, kSwCsr), get_f32(d, kSwOperating), get_f32(d, kSwRated)));
        break;
      default: break;
    }
  });
}

// The order the dialog enables its controls in.
constexpr int kSwitchEnableOrder[] = {
    IDC_SW_CONTACT_FORM, IDC_SW_LOAD_TYPE, IDC_SW_QUALITY, IDC_SW_CYCLES, IDC_SW_OPERATING, IDC_SW_CSR, IDC_SW_CONTACTS,
    IDC_SW_RATED
};

CSwitchDlg::CSwitchDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  // Ties each control to its block offset and member, and marks whether a library part supplies it
  // (kLibrary) or the application does (kOperating). The unused SubType and the float at 18 have
  // no control.
  Bind({
      TypeField(kSwType, m_nType, kLibrary),
      ListField(IDC_SW_CONTACT_FORM, kSwContactForm, m_nContactForm, kLibrary),
      ByteField(IDC_SW_CONTACTS, kSwContacts, m_nContacts, kLibrary),
      ListField(IDC_SW_LOAD_TYPE, kSwLoadType, m_nLoadType, kOperating),
      FloatField(IDC_SW_CYCLES, kSwCycles, m_fCycles, kOperating),
      ListField(IDC_SW_QUALITY, kSwQuality, m_nQuality, kLibrary),
      FloatField(IDC_SW_CSR, kSwCsr, m_fCsr, kOperating),
      FloatField(IDC_SW_OPERATING, kSwOperating, m_fOperating, kOperating),
      FloatField(IDC_SW_RATED, kSwRated, m_fRated, kLibrary),
  });
  // The list holds every bound control but Type, so a field added to Bind needs a place there as
  // well.
  EnableInOrder(kSwitchEnableOrder);
}

// Has to be a constant expression because WorkersWithView takes it as a template argument. The
// extern declaration in the header gives it external linkage, which the column accessors there
// rely on.
constexpr FamilyView kSwitchView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kSwitchWorkers =
    zenpr20::WorkersWithView<kSwitchView>(CalcItemSwitch, CheckItemSwitch, GetFieldSwitch, FieldTableOf(kFamilySwitch));

}  // namespace zenpr06
