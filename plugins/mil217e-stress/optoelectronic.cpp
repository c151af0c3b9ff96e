// Optoelectronic devices, MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/optoelectronic.h"

#include <array>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/semiconductor.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/semiconductor_kit.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

// Block offsets of the three junction floats, in the order Delta Tjc, theta, power. The model, the
// check and the view all take this one constant, so they cannot end up reading different fields.
constexpr JunctionInputs kJunction = {kOptDeltaTjc, kOptTheta, kOptPower};

constexpr std::size_t kStyles = 14;
// The model compares the resolved style with these values directly. The check adds 1, because
// position 0 is still the "---" entry there.
constexpr std::uint8_t kLedDisplay = 12, kDiodeArrayDisplay = 13;  // 0-based
enum Logic : std::uint8_t { kNoLogic, kLogic, kLogics };

// MIL-HDBK-217E N1: lambda_b by style, failures/10^6 h, in hundred-thousandths; the two
// displays (0) take the display formula.
constexpr std::array<std::int16_t, kStyles> kLambdaB = {23, 130, 550, 400, 250, 1300, 640,
                                                         330, 1700, 860, 1300, 1700, 0, 0};
// The displays' lambda_b: the logic term, and per character.
constexpr float kLogicTerm = 0.000043f;
constexpr float kLedPerCharacter = 0.00043f;
constexpr float kArrayPerCharacter = 0.00017f;
constexpr float kArrayTerm = 0.00009f;

// Ea of piT, kelvin.
constexpr double kEa = 2790.0;

// The displays' limits of the handbook's table: 4 characters with logic, 15 without.
constexpr std::uint8_t kMaxWithLogic = 4;
constexpr std::uint8_t kMaxCharacters = 15;

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {"                Style              ", 35},
    {"  Qual   ", 9},
    {" Logic excists    (DISPLAY)   ", 15},
    {" # of characters     (DISPLAY)    ", 17},
    {" Theta  jc/ja ", 7},
    {" Power     dissipat.", 10},
    {" Tc/Ta ", 7},
    {"  Tj   ", 7},
};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lb     ", 10}, {" PI  e ", 7}, {"  PI  t   ", 10}, {" PI  q", 6},
};
constexpr std::int16_t kInputOrder[] = {1, 4, 3, 2, 5, 6, 7, 8};
constexpr std::int16_t kResultOrder[] = {1, 2, 4, 3};
// A global change leaves out the two temperatures.
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder, 6};

// Same order as kResultColumns. Each format pads or cuts the text and puts a blank on both sides,
// which fills the column exactly: 8 + 2 = 10 for lambda_b, 5 + 2 = 7 for piE.
constexpr RealColumn kResultCells[] = {
    {kOptLambdaB, 8, 3, " %-8.8s "}, {kOptPiE, 5, 2, " %-5.5s "}, {kOptPiT, 8, 3, " %-8.8s "},
    {kOptPiQ, 4, 1, " %-4.4s "},
};

// Same order as kLambdaB and the dialog's style list, so a style has to be added at the same place
// in each. Two of the isolator names are cut at 30 characters.
constexpr const char* kStyleTexts[] = {
    "LED DISCRETE",
    "IRED",
    "PHOTOTRANSISTOR",
    "PHOTODIODE",
    "SINGLE ISOLATOR PHOTODIODE",
    "SINGLE ISOLATOR PHOTOTRANSISTO",
    "SINGLE ISOLATOR PHOTORESISTOR",
    "DUAL ISOLATOR PHOTODIODE",
    "DUAL ISOLATOR PHOTOTRANSISTOR",
    "DUAL ISOLATOR PHOTORESISTOR",
    "SINGLE ISOLATOR PHOTODARLINGTO",
    "DUAL ISOLATOR PHOTODARLINGTON",
    "LED DISPLAY (SEGMENT)",
    "DIODE ARRAY DISPLAY",
};
// Stops the build when a text is missing or extra; two exchanged texts would still pass.
static_assert(std::size(kStyleTexts) == kStyles && std::size(zenpr20::kOptoLogicTexts) == kLogics);

}  // namespace

// Each factor is put into the factor block as soon as it is known, so a refusal leaves the ones
// found before it in place. lambda_p and the item's failure rate are written only at the end, once
// no step has refused.
std::int16_t CalcItemOptoelectronic(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  // Has to run before the first factor is put, as the factor block starts out cleared. From here
  // on style and logic are read as 0-based values.
  zenpr20::StartModel(item, kOptFactorBytes, kOptStyle, kOptLogic);

  float piE = 0.0f, piQ = 0.0f;
  if (!DiscreteEnvironmentQuality(item, kOptoelectronicPiE, kLowFrequencyPiQ, r[kOptQuality], &piE, &piQ, msg))
    return RC_MESSAGES;
  put_f32(f, kOptPiE, piE);

  double tj = 0.0;
  if (!SemiconductorJunction(item, r, kJunction, &tj, msg)) return RC_MESSAGES;
  const float piT = SemiconductorPiT(tj, kEa);
  put_f32(f, kOptPiT, piT);
  put_f32(f, kOptPiQ, piQ);

  const std::uint8_t style = r[kOptStyle];
  // Keeps a style that was not chosen from indexing past the end of kLambdaB on the next line.
  if (!zenpr20::RequireChoice(style, kStyles, "Style", msg)) return RC_MESSAGES;
  float lambdaB = static_cast<float>(kLambdaB[style]) * 0.00001f;
  // The exact comparison works because a table entry of 0 converts to exactly 0.0, while IRED's
  // 130 gives 0.0013. Only the two displays hold 0.
  if (lambdaB == 0.0f) {
    const std::uint8_t n = r[kOptCharacters];
    if (!RequireByteCount(n, "# of characters", msg)) return RC_MESSAGES;
    // Logic "---" counts as logic.
    const float logic = r[kOptLogic] == kNoLogic ? 0.0f : kLogicTerm;
    // A segment display with logic and 4 characters gives 0.000043 + 4 x 0.00043 = 0.001763.
    lambdaB = style == kLedDisplay ? logic + n * kLedPerCharacter : logic + n * kArrayPerCharacter + kArrayTerm;
  }
  put_f32(f, kOptLambdaB, lambdaB);

  const float lambdaP = lambdaB * piE * piT * piQ;
  put_f32(f, kOptLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Works on the resolved block while its lists still count from "---" = 0. The result reports only
// the character count; the junction step changes the item but not the result.
std::int16_t CheckItemOptoelectronic(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  std::int16_t result = RC_DONE;
  const std::uint8_t style = r[kOptStyle], n = r[kOptCharacters];
  // A style not chosen yet is treated as a display, so a count that is too high is reported for it
  // as well.
  const bool display = style == 0 || style == kLedDisplay + 1 || style == kDiodeArrayDisplay + 1;
  // A count not given is the model's to refuse, not a count beyond the table.
  const bool counted = n != kByteNotApplicable && n != kByteAny;
  // With logic YES or "---", 5 characters already bring the message; with NO, 15 pass and 16 do
  // not.
  if (display && counted && ((r[kOptLogic] != kNoLogic + 1 && n > kMaxWithLogic) || n > kMaxCharacters)) {
    AppendMessage(msg, " Number of characters exceeds max in MIL-HDBK-217E. Extrapolated\n");
    result = RC_REFUSED;  // the model still computes
  }
  CheckMicrocircuitJunction(item, kJunction);
  return result;
}

std::int16_t GetFieldOptoelectronic(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::OptoelectronicCell(mode, column, buffer, item, kResultCells, kJunction, kStyleTexts);
}

// ---- The dialog ----

namespace {

// Template 122's lists, byte for byte (ZENPR20's styles, padded to 30 characters).
using zenpr20::kOptoStyleItems;
// "---" takes position 0, so NO is kNoLogic + 1, the value the check compares with.
constexpr const char* kLogicItems[] = {"---", "NO", "YES"};
static_assert(std::size(kOptoStyleItems) == kStyles + 1 && std::size(kLogicItems) == kLogics + 1);

}  // namespace

// Holds no junction controls: plugin.cpp joins that group on after these nine.
const DialogItem kOptoelectronicControls[9] = {
    DlgText(-1, "Style:"),                   DlgCombo(IDC_TYPE, kOptoStyleItems),
    DlgText(-1, "(only for Led Display)"),
    DlgText(-1, "# of characters:"),         DlgEdit(IDC_OPT_CHARACTERS),
    DlgText(-1, "Logic exists:"),            DlgCombo(IDC_OPT_LOGIC, kLogicItems),
    DlgText(-1, "Quality:"),                 DlgCombo(IDC_OPT_QUALITY, zenpr20::kDiscreteQualityItems),
};

// The order the dialog enables its controls in.
constexpr int kOptoelectronicEnableOrder[] = {
    IDC_OPT_LOGIC, IDC_OPT_QUALITY, IDC_JUNCTION_DELTA_TJC, IDC_OPT_CHARACTERS, IDC_JUNCTION_THETA, IDC_JUNCTION_POWER
};

COptoelectronicDlg::COptoelectronicDlg(UINT templateId, CWnd* parentWindow)
    : zenpr20::CJunctionDlg(templateId, parentWindow) {
  Bind(zenpr20::OptoelectronicDialogFields(*this));
  EnableInOrder(kOptoelectronicEnableOrder);
}

const FamilyWorkers kOptoelectronicWorkers =
    zenpr20::WorkersWithView<kView>(CalcItemOptoelectronic, CheckItemOptoelectronic,
                                    GetFieldOptoelectronic, FieldTableOf(kFamilyOptoelectronic));

}  // namespace zenpr06
