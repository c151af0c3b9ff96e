// High-frequency diodes, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/high_frequency_diode.h"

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

// Field offsets run without gaps from 0 to 19: four one-byte lists, then four 4-byte floats
// starting at 4, 8, 12 and 16. The next free byte is therefore 20, which is the first template
// argument below.
constexpr FieldDesc kOwnFields[] = {
    {FT_LIST, 0, 0}, {FT_LIST, 0, kHfdStyle}, {FT_LIST, 0, kHfdQuality}, {FT_LIST, 0, kHfdApplication},
    {FT_FLOAT, 0, kHfdPowerRating}, {FT_FLOAT, 0, kHfdDeltaTjc}, {FT_FLOAT, 0, kHfdTheta}, {FT_FLOAT, 0, kHfdPower},
};
// Eight fields are this family's own, so the helper supplies the other 41 of the 49 asserted
// below. Changing the own fields means adjusting both the start offset and that count.
constexpr auto kFieldDescs = FieldsWithSmtTail<20, 57>(kOwnFields);
static_assert(kFieldDescs.size() == 49);

// The first three offsets lie in the parameter block, the last one in the factor block.
constexpr JunctionFields kJunction = {kHfdDeltaTjc, kHfdTheta, kHfdPower, kHfdSubstrateTheta};

// Zero-based and in the order of kLambdaB and the style texts, while the entered block stores each
// choice one higher: PIN is 3 here and 4 as stored. A new style needs an entry at the same
// position in all of them, and kStyles must stay last because it serves as the count.
enum Style : std::uint8_t { kImpatt, kGunn, kTunnel, kPin, kSchottky, kVaractor, kStepRecovery, kStyles };
enum Application : std::uint8_t { kVoltageControl, kMultiplier, kApplications };

// MIL-HDBK-217F N2: piE, tenths.
constexpr EnvTable kPiE = {
//  GB  GF  GM  NS  NU   AIC AIF AUC AUF  ARW  SF MF  ML   CL
    10, 20, 50, 40, 110, 40, 50, 70, 120, 160, 5, 90, 240, 2500};

// MIL-HDBK-217F N2: lambda_b by Style, ten-thousandths.
constexpr std::array<std::int16_t, kStyles> kLambdaB = {
    2200,  // Si IMPATT
    1800,  // Gunn, bulk effect
    23,    // tunnel and back
    81,    // PIN
    270,   // Schottky barrier and point contact
    25,    // varactor
    25,    // step recovery
};

// MIL-HDBK-217F N2: piQ by quality JANTXV, JANTX, JAN, lower, plastic, tenths; 0: the
// quality does not apply.
constexpr std::array<std::int16_t, 5> kSchottkyPiQ = {5, 10, 18, 25, 0};
constexpr std::array<std::int16_t, 5> kPiQ = {5, 10, 50, 250, 500};

// MIL-HDBK-217F N2: Ea / k of piT.
constexpr double kImpattEaK = 5260.0;
constexpr double kEaK = 2100.0;

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"            Style           ", 28},
    {"  Qual   ", 9},
    {"    Application    ", 19},
    {"  Power   rated ", 8},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};


static_assert(std::size(kHfDiodeStyleTexts) == kStyles && std::size(kHfDiodeApplicationTexts) == kApplications);

// MIL-HDBK-217F N2 6.2: piR of a PIN diode, 0.50 up to 10 W (the 16-bit code had 0.1 below
// 3 W and the log form from there, two to five times too low), 0.326 ln(Pr) - 0.25 above.
float PinPowerRatingFactor(float rating) {
  // A rating of 0 also lands here. The two branches nearly meet at the limit, since 0.326 ln(10) -
  // 0.25 is about 0.501.
  if (rating <= 10.0f) return 0.5f;
  // At 100 W this gives 0.326 x 4.605 - 0.25, about 1.25.
  return static_cast<float>(0.326 * std::log(static_cast<double>(rating)) - 0.25);
}

}  // namespace

const FieldTable kHfDiodeFields = field_desc::Table(kFieldDescs);

std::int16_t CalcItemHfDiode(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  constexpr std::size_t kLists[] = {kHfdStyle, kHfdQuality, kHfdApplication};
  // This has to run before the lists are read: the code below compares them with the zero-based
  // enumerators, whereas the check sees the same resolved bytes one-based.
  StartJunctionModel(item, kHfdFactorBytes, kHfdSubstrateTheta, kLists);

  const std::uint8_t style = r[kHfdStyle];
  float piE = 1.0f, piQ = 1.0f, piA = 1.0f, tj = 0.0f;
  // The lambda fills piE, piQ and piA through references, and returning false from it means a
  // message has already been appended.
  const bool known = SubstrateOrOwnTj(item, kJunction, kDiodeSubstrate, &tj, msg, [&] {
    // Schottky diodes have a much flatter quality scale: JAN is 1.8 for them and 5.0 for the other
    // styles.
    if (!DiscreteEnvironmentQuality(item, kPiE, style == kSchottky ? kSchottkyPiQ : kPiQ, r[kHfdQuality], &piE, &piQ,
                                    msg))
      return false;
    // Exact comparison works because zero stays exactly zero when scaled from tenths. Only a
    // plastic Schottky diode has this entry.
    if (piQ == 0.0f) {
      AppendMessage(msg, "%s\n", " This Quality level is not applicable for this style ");
      return false;
    }
    // Application counts for a varactor alone; for the other styles piA keeps its initial 1.0,
    // whatever the byte holds.
    if (style == kVaractor) piA = r[kHfdApplication] == kVoltageControl ? 0.5f : 2.5f;
    return true;
  });
  if (!known) return RC_MESSAGES;

  // A style outside the table is caught only here; until then it has simply been given the general
  // quality scale.
  const std::int16_t* stored = TableEntry(kLambdaB, style);
  if (stored == nullptr) return RefuseNotDefined(msg, "Style");
  const float lambdaB = static_cast<float>(*stored) * 0.0001f;
  float piR = 1.0f;
  if (style == kPin) {
    const float rating = get_f32(r, kHfdPowerRating);
    // Without this test a negative rating would pass unnoticed, because PinPowerRatingFactor
    // returns 0.5 for everything up to 10 W. Other styles ignore the rating, so theirs is not
    // tested.
    if (!RequireNonNegative(rating, "Power rating", msg)) return RC_MESSAGES;
    piR = PinPowerRatingFactor(rating);
  }
  // For a 100 W PIN diode of JAN quality this is 0.0081 x 1 x 1.25 x 5.0, about 0.051, before
  // temperature and environment.
  const float base = lambdaB * piA * piR * piQ;
  // IMPATT diodes take the larger constant, so their piT climbs faster with junction temperature.
  const float piT = static_cast<float>(ArrheniusFactorD(tj, style == kImpatt ? -kImpattEaK : -kEaK));
  const float lambdaP = piE * piT * base;
  // Every refusal returns before this point, so a refused item gets neither these factors nor the
  // failure rate below from this function.
  PutFactors(f, {{kHfdLambdaB, lambdaB}, {kHfdPiE, piE}, {kHfdPiT, piT}, {kHfdPiA, piA}, {kHfdPiR, piR}, {kHfdPiQ, piQ},
                 {kHfdLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Tests the one combination that the calculation also refuses through its zero piQ, so the two
// must be changed together.
std::int16_t CheckItemHfDiode(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  std::int16_t result = RC_DONE;
  // Stored 1-based: a plastic Schottky diode.
  if (r[kHfdStyle] == kSchottky + 1 && r[kHfdQuality] == 5) {
    AppendMessage(msg, "%s\n", " This Quality level not applicable for this style ");
    result = RC_MESSAGES;
  }
  // Runs even after a quality message, and does not alter the returned code.
  CheckJunctionInputs(item, kJunction);
  return result;
}

// The rating format yields 8 characters, a blank on either side of 6, which matches the length of
// input column 4.
std::int16_t GetFieldHfDiode(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return HfDiodeCell(mode, column, buffer, item, kHfDiodeResultCells, kJunction, " %-6.6s ");
}

// ---- The dialog ----

static_assert(std::size(kHfDiodeStyleItems) == kStyles + 1 && std::size(kHfDiodeApplicationItems) == kApplications + 1);

const DialogItem kHfDiodeControls[9] = {
    DlgText(IDC_STATIC, "Style:"),        DlgCombo(IDC_TYPE, kHfDiodeStyleItems),
    DlgText(IDC_STATIC, "Power rating:"), DlgEdit(IDC_HFD_POWER_RATING), DlgText(IDC_STATIC, "W"),
    DlgText(IDC_STATIC, "Application:"),  DlgCombo(IDC_HFD_APPLICATION, kHfDiodeApplicationItems),
    DlgText(IDC_STATIC, "Quality:"),      DlgCombo(IDC_HFD_QUALITY, kDiscreteQualityItems),
};

// Binding happens in the constructor body because the field list is built from members of this
// object and of its base, which exist by then.
CHfDiodeDlg::CHfDiodeDlg(UINT templateId, CWnd* parentWindow) : CJunctionSmtDlg(templateId, parentWindow) {
  BindWithSmtTail(HfDiodeDialogFields(*this));
}

// A global change leaves out the two temperatures.
constexpr FamilyView kHfDiodeView = {kInputColumns, kHfDiodeResultColumns, kHfDiodeInputOrder, kHfDiodeResultOrder, 6};
const FamilyWorkers kHfDiodeWorkers =
    WorkersWithView<kHfDiodeView>(CalcItemHfDiode, CheckItemHfDiode, GetFieldHfDiode, &kHfDiodeFields);


// ---- Parts-list import ----

namespace {

// These keys share one table with the kKey codes of the common junction import, so the two sets of
// values must not overlap.
enum ImportKey : int { kAppl, kRatp, kQual, kType };
constexpr ImportKeyword kImportKeywords[] = {
    {"APPL", kAppl}, {"CTMP", kKeyCtmp}, {"MODE", kKeyMode}, {"JTMP", kKeyJtmp},    {"POWR", kKeyPowr},
    {"RATP", kRatp}, {"QUAL", kQual},    {"THCA", kKeyIgnored}, {"THJC", kKeyThjc}, {"TYPE", kType},
};
// Values are the stored one-based choices, hence PIN is 4 and not kPin.
constexpr ImportWord kStyleWords[] = {{"IMPT", 1}, {"GUNN", 2}, {"TUNL", 3}, {"PIN", 4}, {"STKY", 5}, {"VARA", 6}};
constexpr ImportWord kVaractorApplicationWords[] = {{"VCON", 1}, {"VMUL", 2}};
constexpr TemperatureRuleFields kImportTemperature = {kHfdDeltaTjc, kHfdTheta, kHfdPower};

constexpr std::uint8_t kPresetStyle = 1;  // silicon IMPATT, whatever the device code

}  // namespace

// The unnamed parameter is the subtype of the device code, which has no influence here.
std::int16_t ImportItemHfDiode(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t,
                               ImportTemperature temp) {
  std::uint8_t* b = item + kItemEntered;
  // Set before the pairs are read, so that a TYPE pair can replace it; a line without one stays
  // IMPATT.
  b[kHfdStyle] = kPresetStyle;
  return ImportJunctionLine(rest, kImportKeywords, kImportTemperature, b, desc, temp, [&](int key, ImportText value) {
    switch (key) {
      case kType: PutImportChoice(b, kHfdStyle, LookUpWord(kStyleWords, value, WordMatch::kExact)); break;
      case kQual: PutImportChoice(b, kHfdQuality, LookUpWord(kDiscreteQualityIndex, value, WordMatch::kExact)); break;
      case kAppl:
        // Stored regardless of style, since TYPE may come later in the line; the calculation reads
        // it only for a varactor.
        PutImportChoice(b, kHfdApplication, LookUpWord(kVaractorApplicationWords, value, WordMatch::kExact));
        break;
      case kRatp: PutImportReal(b, kHfdPowerRating, ReadReal(value)); break;
      default: break;
    }
  });
}

}  // namespace zenpr20
