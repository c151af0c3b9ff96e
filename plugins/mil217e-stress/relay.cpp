// Relays by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/relay.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217e-stress/switch.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/switch.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using zenpr20::kRlyContactForm;
using zenpr20::kRlyCsr;
using zenpr20::kRlyCycles;
using zenpr20::kRlyLoadType;
using zenpr20::kRlyOperating;
using zenpr20::kRlyQuality;
using zenpr20::kRlyRated;
using zenpr20::kRlyTempRating;
using zenpr20::kRlyType;
using zenpr20::kRelayLoadTypeViewTexts;
using zenpr20::kRelaySolidStateViewTexts;

// Counts the mechanical kinds on the stored, 1-based scale. It also sizes the rows of kPiF, while
// the check and the view compare it with undecremented Types.
constexpr std::uint8_t kMechanical = 37;       // Types 1..37
// Same number as kMechanical on the other scale: stored Type 38 becomes 37 after the decrement,
// the first value that is not mechanical.
constexpr std::uint8_t kSolidState = 37;       // 0-based
constexpr std::uint8_t kHybridTimeDelay = 38;  // computed as the electronic time delay relay
constexpr std::uint8_t kSolidTimeDelay = 39;
// Index 21 selects the 22nd entry of the kPiF rows, 9 in the first and 12 in the NON_ER one.
constexpr std::uint8_t kElectronicTimeDelay = 21;
// The stored values are one higher, 7 and 9. These constants fit only code that runs after
// StartModel.
constexpr std::uint8_t kNonEr = 6, kLowerQuality = 8;  // 0-based qualities

// piE of the mechanical relays, tenths: the first row, then the NON_ER one; none for CL.
constexpr std::array<EnvTable, 2> kMechanicalPiE = {{
//   GB GMS GF  GM  MP   NSB NS  NU   NH   NUU  ARW  AIC AIT AIB  AIA AIF  AUC AUT AUB  AUA  AUF  SF MFF  MFA  USL  ML   CL
    {10, 13, 23, 82, 210, 80, 80, 140, 320, 340, 460, 55, 60, 100, 75, 100, 80, 90, 150, 100, 150, 5, 210, 290, 620, 710, 0},
    {20, 23, 46, 250, 630, 240, 240, 380, 960, 1000, 1400, 95, 150, 200, 150, 250, 200, 250, 400, 300, 450, 10, 630, 820,
     1900, 2100, 0},
}};
using FloatEnvTable = std::array<float, kEnvironments>;
// Plain factors, not tenths, since values such as 0.43 need two decimals. CL has a value here, so
// solid-state relays can be computed where mechanical ones are refused.
constexpr FloatEnvTable kSolidStatePiE = {1,  1.3f, 3.3f, 13, 10, 5.2f, 7.1f, 17, 16, 17, 23,    6.5f, 9.5f, 21,
                                          13, 25,   10,   16, 37, 23,   42,   0.43f, 10, 14, 31, 35, 590};
constexpr FloatEnvTable kTimeDelayPiE = {1,  1.5f, 4.8f, 16, 12, 8.4f, 8.8f, 20, 18, 20, 26,    8.2f, 13, 30,
                                         18, 35,   14,   23, 52, 38,   59,   0.29f, 12, 17, 35, 40, 680};
// piQ of the mechanical relays by quality R..NON_ER, hundredths.
constexpr std::array<std::int16_t, 7> kPiQ = {10, 30, 45, 60, 100, 100, 300};
// Hundredths by 0-based contact form: 175 stands for 1.75.
constexpr std::array<std::int16_t, 9> kPiC = {100, 150, 175, 200, 250, 300, 425, 550, 800};
// By temperature rating: the hottest item allowed, and lambda_bT = A 2.718^(((T + 273) / NT)^G).
struct Rating {
  // The temperature limit is in degrees Celsius, but nt is in kelvin, because the model divides T
  // + 273 by it. The a member scales the result and g is the exponent.
  float hottest, a, nt, g;
};
// The row order must match kRatingTexts and the dialog's rating list, as the list value picks the
// row.
constexpr std::array<Rating, 2> kRatings = {{{85, 0.00555f, 352, 15.7f}, {125, 0.0054f, 377, 10.4f}}};
// By load type: the stress allowed, hundredths.
constexpr std::array<std::int16_t, 3> kAllowedStress = {100, 70, 40};
// piF by mechanical Type, the first row then the NON_ER one.
constexpr std::array<std::array<std::int16_t, kMechanical>, 2> kPiF = {{
    {4, 6, 1, 4, 7, 7, 3, 5, 6, 5, 2, 6, 100, 10, 10, 100, 6, 1, 25, 6, 10, 9, 10, 5, 5, 20, 5, 3, 1, 2, 3, 2, 2, 7, 12, 10, 5},
    {8, 18, 3, 8, 14, 14, 6, 10, 12, 10, 6, 12, 100, 20, 20, 100, 12, 3, 0, 0, 20, 12, 20, 10, 10, 40, 10, 6, 3, 6, 6, 6, 6, 14,
     24, 20, 10},
}};

// The leading placeholder makes a combo index equal the stored value, with 0 for no choice. The
// order after it must agree with kQualityTexts, kPiQ, kNonEr and kLowerQuality.
constexpr const char* kQualityItems[] = {"---", "R", "P", "X", "U", "M", "L", "NON_ER", "MIL-SPE", "LOWER"};
constexpr const char* kQualityTexts[] = {"R", "P", "X", "U", "M", "L", "NON_ER", "MIL", "LOWER"};
constexpr const char* kRatingTexts[] = {"85", "125"};

constexpr ColumnDesc kInputColumns[] = {
    {"     Application / Construction    ", 35}, {" Load type ", 11}, {" Contact  form    ", 9}, {" T max  rated ", 7},
    {"   Qual       MIL-R-39016 ", 13},         {" Cycles    per hour ", 8}, {" CSR ", 5}};
constexpr ColumnDesc kResultColumns[] = {
    {"   Lr    ", 9}, {"    Lbr   ", 10}, {" PI er ", 7}, {"PI qr", 5}, {" PI  f ", 7}, {"  PI  cyc  ", 11},
    {" PI c ", 6},    {"   Ld    ", 9},   {"  Lbd    ", 9}, {" PI ed ", 7}, {"PI qd", 5}};
constexpr std::int16_t kInputOrder[] = {1, 2, 7, 4, 6, 3, 5};
// Column 1, the relay part of a time-delay rate, is moved behind the mechanical factors, next to
// columns 8 to 11 that belong with it.
constexpr std::int16_t kResultOrder[] = {2, 3, 7, 6, 5, 4, 1, 8, 9, 10, 11};
// Rows follow kResultColumns. Column 1 and columns 8 to 11 are filled for the solid-state
// time-delay relay alone; for other relays they show the cleared block. piL and lambda_bT are
// stored but have no column.
constexpr RealColumn kResultCells[] = {
    {kRlyLambdaR, 7, 3, " %-7.7s "}, {kRlyLambdaB, 8, 3, " %-8.8s "}, {kRlyPiE, 5, 2, " %-5.5s "},
    {kRlyPiQ, 3, 2, " %-3.3s "},     {kRlyPiF, 5, 2, " %-5.5s "},     {kRlyPiCyc, 9, 3, " %-9.9s "},
    {kRlyPiC, 4, 2, " %-4.4s "},     {kRlyLambdaD, 7, 3, " %-7.7s "}, {kRlyLambdaBD, 7, 3, " %-7.7s "},
    {kRlyPiED, 5, 2, " %-5.5s "},    {kRlyPiQD, 3, 2, " %-3.3s "}};

// Shared end of both models, so that the factor block and the item's failure rate cannot differ.
void Done(std::uint8_t* item, float lambdaP) {
  put_f32(item + kItemEntered, kRlyLambdaP, lambdaP);
  put_f32(item, kItemFailureRate, lambdaP);
}

// Needs the environment, the quality and the Type only; load, ratings, contact form and cycling
// play no part. Any quality other than LOWER takes the better factors.
std::int16_t SolidState(std::uint8_t* item, std::uint8_t type, std::uint8_t quality, std::size_t e) {
  std::uint8_t* f = item + kItemEntered;
  const bool lower = quality == kLowerQuality;
  // Example: LOWER quality in GF gives 0.4 x 3.3 x 3 = 3.96.
  const float lambdaB = 0.4f, piE = kSolidStatePiE[e], piQ = lower ? 3.0f : 1.0f;
  zenpr20::PutFactors(f, {{kRlyLambdaB, lambdaB}, {kRlyPiE, piE}, {kRlyPiQ, piQ}});
  float lambdaP = lambdaB * piE * piQ;
  // The time-delay circuit is a second part whose rate is added, not multiplied. In GF with LOWER
  // quality it gives 0.5 x 4.8 x 4 = 9.6, so the total is 3.96 + 9.6 = 13.56.
  if (type == kSolidTimeDelay) {
    const float lambdaR = lambdaP, lambdaBd = 0.5f, piEd = kTimeDelayPiE[e], piQd = lower ? 4.0f : 1.0f;
    const float lambdaD = lambdaBd * piEd * piQd;
    zenpr20::PutFactors(f, {{kRlyLambdaR, lambdaR}, {kRlyLambdaBD, lambdaBd}, {kRlyPiED, piEd}, {kRlyPiQD, piQd},
                            {kRlyLambdaD, lambdaD}});
    lambdaP = lambdaR + lambdaD;
  }
  Done(item, lambdaP);
  return RC_DONE;
}

// The NON_ER branches meet at their limits: 10 cycles give 1 from either side, and 1000 give 100
// by n / 10 as well as by (n / 100)^2. Above that the factor grows with the square, so 2000 cycles
// give 400.
float CyclingFactor(float n, bool nonEr) {
  if (nonEr) {
    if (n < 10.0f) return 1.0f;
    if (n <= 1000.0f) return n / 10.0f;
    return static_cast<float>(std::pow(n * 0.01, 2.0));
  }
  // The floor of 0.1 joins the line at one cycle per hour, so a relay that hardly switches, or has
  // 0 entered, still keeps a rate above 0.
  return n >= 1.0f ? n / 10.0f : 0.1f;
}

}  // namespace

const DialogItem kRelayControls[13] = {
    DlgText(-1, "Relay "),
    DlgText(-1, "Apllication and construction:"), DlgCombo(IDC_TYPE, zenpr20::kRelayTypeItems),
    DlgText(-1, "Contact form:"),                 DlgCombo(zenpr20::IDC_CONTACT_FORM, zenpr20::kContactFormItems),
    DlgText(-1, "Load Type:"),                    DlgCombo(zenpr20::IDC_LOAD_TYPE, zenpr20::kLoadTypeItems),
    DlgText(-1, "Temperature Rating:"),           DlgCombo(zenpr20::IDC_RLY_TEMP_RATING, zenpr20::kRelayTempRatingItems),
    DlgText(-1, "Quality:"),                      DlgCombo(zenpr20::IDC_RLY_QUALITY, kQualityItems),
    DlgText(-1, "Cycles/Hours:"),                 DlgEdit(zenpr20::IDC_RLY_CYCLES),
};

// Solid-state kinds branch off early. Mechanical ones pass the stress and temperature limits
// first, then the lookups, and store their factors last, so a refusal leaves the factor block as
// StartModel cleared it.
std::int16_t CalcItemRelay(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kRlyFactorBytes, kRlyType, kRlyQuality);
  // Must come before the Type is read: 38 is above kSolidState and would otherwise take the
  // solid-state branch. The new Type is written back to the resolved block.
  if (r[kRlyType] == kHybridTimeDelay) r[kRlyType] = kElectronicTimeDelay;
  const std::uint8_t type = r[kRlyType], quality = r[kRlyQuality];
  std::size_t e = 0;
  // Takes the bare index, not a finished piE, because the tables differ by relay kind and by unit,
  // tenths or plain floats.
  if (!EnvironmentIndex(item, &e, msg)) return RC_MESSAGES;
  // Leaving here means the fields read below may be unset for a solid-state relay. It also bounds
  // type below 37 for the kPiF lookup.
  if (type >= kSolidState) return SolidState(item, type, quality, e);

  const std::uint8_t load = r[kRlyLoadType];
  const std::int16_t* allowed = TableEntry(kAllowedStress, load);
  if (allowed == nullptr) return RefuseNotDefined(msg, "Load Type");
  const Rating* rating = TableEntry(kRatings, r[kRlyTempRating]);
  if (rating == nullptr) return RefuseNotDefined(msg, "Temperature Rating");
  const float s = get_f32(r, kRlyCsr), t = get_f32(item, kItemTemperature);
  // AppendMessage moves *msg on, so a changed pointer later shows that something was reported.
  // This lets stress and temperature faults appear together before the return.
  const char* const start = *msg;
  // The markers are beyond 1, so they take the first message.
  if (!(s <= 1.0f)) AppendMessage(msg, "%s\n", " stress may not exceed 1 ");
  else if (s > static_cast<float>(*allowed) * 0.01f) AppendMessage(msg, "%s\n", " overstress for this load type ");
  if (t > rating->hottest) AppendMessage(msg, "%s\n", " temperature overstress ");
  if (*msg != start) return RC_MESSAGES;
  // Below 0 the load factor grows past any float; below absolute zero lambda_bT has no value.
  if (s < 0.0f) return RefuseOutOfRange(msg, "CSR");
  // At or below -273 the base of the power would be zero or negative, and a negative base with a
  // fractional exponent gives no real number.
  if (!zenpr20::AboveAbsoluteZero(t)) return RefuseOutOfRange(msg, "Temp");

  // The table ends at NON_ER, so MIL and LOWER have no entry and a mechanical relay with either is
  // refused here, even without the check.
  const std::int16_t* q = TableEntry(kPiQ, quality);
  if (q == nullptr) return RefuseNotDefined(msg, "Quality");
  const std::int16_t* form = TableEntry(kPiC, r[kRlyContactForm]);
  if (form == nullptr) return RefuseNotDefined(msg, "Contact form");
  const float cycles = get_f32(r, kRlyCycles);
  if (!HoldsReal(cycles)) return RefuseNotDefined(msg, "Cycles/Hours");

  // Picks the second row of kMechanicalPiE and kPiF and the steeper branch of CyclingFactor; the
  // three must switch together.
  const bool nonEr = quality == kNonEr;
  const float piL = ContactLoadFactor(s, load);
  // Example for the 85 degree rating: at 25 C, (298 / 352)^15.7 is about 0.073, which gives
  // 0.00555 x 2.718^0.073 = about 0.0060. At 79 C the ratio is 1 and the result about 0.0151.
  const float lambdaBT =
      static_cast<float>(rating->a * Pow2718(std::pow((static_cast<double>(t) + 273.0) / rating->nt, rating->g)));
  const float lambdaB = lambdaBT * piL;
  const float piQ = static_cast<float>(*q) * 0.01f;
  const float piE = static_cast<float>(kMechanicalPiE[nonEr ? 1 : 0][e]) * kTenths;
  const float piC = static_cast<float>(*form) * 0.01f;
  const float piCyc = CyclingFactor(cycles, nonEr);
  const float piF = static_cast<float>(kPiF[nonEr ? 1 : 0][type]);
  // CL has no mechanical piE, and the NON_ER row no piF for Types 19 and 20: no rate of 0.
  if (piE == 0.0f || piF == 0.0f) return RefuseText(msg, "This type not used in this environment");
  // Example: quality M in GF, first Type, first contact form and 50 cycles per hour multiply
  // lambda_b by 2.3 x 1 x 4 x 5 x 1 = 46.
  const float lambdaP = lambdaB * piE * piQ * piF * piCyc * piC;
  // Only a cycling rate near the float's end takes the product past it.
  if (!std::isfinite(lambdaP)) return RefuseOutOfRange(msg, "Cycles/Hours");
  zenpr20::PutFactors(f, {{kRlyPiL, piL}, {kRlyLambdaBT, lambdaBT}, {kRlyLambdaB, lambdaB}, {kRlyPiQ, piQ},
                          {kRlyPiE, piE}, {kRlyPiC, piC}, {kRlyPiCyc, piCyc}, {kRlyPiF, piF}});
  Done(item, lambdaP);
  return RC_DONE;
}

// Works on the stored 1-based values, unlike the model, so its limits are one higher than the
// constants used there.
std::int16_t CheckItemRelay(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  constexpr zenpr20::StressRatioFields kRatio = {kRlyCsr, kRlyOperating, kRlyRated, " Rated current = 0\n",
                                                 " Contact current stress > 1.0\n"};
  // The model reads the stress ratio alone and not the two currents, so deriving it from them
  // belongs here. The result is kept, so a valid quality below does not hide a ratio fault.
  std::int16_t result = CheckDerivedStressRatio(kRatio, item, msg);
  const std::uint8_t type = r[kRlyType], quality = r[kRlyQuality];
  // Stored qualities 1 to 7 are R to NON_ER; unset, MIL and LOWER are reported. Solid-state Types
  // are exempt because their model accepts those.
  if (type >= 1 && type <= kMechanical && (quality < 1 || quality > 7)) {
    AppendMessage(msg, "%s \n", " Quality must be <R> <P> <X> <U> <M> <L> or <NON_ER> ");
    result = RC_MESSAGES;
  }
  return result;
}

std::int16_t GetFieldRelay(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* d) {
    switch (column) {
      case 1: {
        const std::uint8_t type = d[kRlyType];
        // Stored Types 38 to 40 have their own short texts: Type 39 gives index 39 - 37 - 1 = 1.
        // Other values go through the dialog's list without its first entry.
        const bool solid = type > kMechanical && type <= kMechanical + 3;
        zenpr20::TextCell(buffer, " %-33.33s ",
                          solid ? kRelaySolidStateViewTexts[type - kMechanical - 1u]
                                : zenpr20::ListText(std::span(zenpr20::kRelayTypeItems).subspan(1), type));
        break;
      }
      case 2: zenpr20::ListCell(buffer, " %-9.9s ", kRelayLoadTypeViewTexts, d[kRlyLoadType]); break;
      case 3: zenpr20::ListCell(buffer, " %-7.7s ", std::span(zenpr20::kContactFormItems).subspan(1), d[kRlyContactForm]); break;
      case 4: zenpr20::ListCell(buffer, " %-5.5s ", kRatingTexts, d[kRlyTempRating]); break;
      case 5: zenpr20::ListCell(buffer, " %-11.11s ", kQualityTexts, d[kRlyQuality]); break;
      case 6: RealCell(buffer, " %6.6s ", 6, 3, get_f32(d, kRlyCycles)); break;
      case 7:
        // The ratio cell is given both currents too, so it does not depend on the stored ratio
        // alone.
        RealCell(buffer, " %3.3s ", 3, 2,
                 zenpr20::ShownRatio(get_f32(d, kRlyCsr), get_f32(d, kRlyOperating), get_f32(d, kRlyRated)));
        break;
      default: break;
    }
  });
}

// Stays outside the unnamed namespace because the header declares it extern and uses it as a
// template argument for the column functions.
constexpr FamilyView kRelayView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kRelayWorkers =
    zenpr20::WorkersWithView<kRelayView>(CalcItemRelay, CheckItemRelay, GetFieldRelay, FieldTableOf(kFamilyRelay));

}  // namespace zenpr06
