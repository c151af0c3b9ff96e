// Transformers and coils by MIL-HDBK-217E Notice 1.
#include "plugins/mil217e-stress/inductive.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217e-stress/conventions.h"
#include "plugins/mil217e-stress/field_tables.h"
#include "plugins/mil217e-stress/kit_names.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/inductive.h"

namespace zenpr06 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;
using zenpr20::kInductiveCoilQualityItems;
using zenpr20::kInductiveCoilQualityTexts;
using zenpr20::kMilSpecLowerItems;
using zenpr20::kMilSpecLowerTexts;

// Serves two numberings: 0-based codes 0..6 pass "< 7" in IsTransformer, while the view tests the
// stored 1-based byte with "> 7". Adding a transformer type also shifts kVariableCoil and needs a
// row in kTransformerPiQ.
constexpr std::uint8_t kTransformers = 7;  // Types 1..7; the others are coils
// The ninth entry of the type lists, stored as 9 and seen as 8 by the model.
constexpr std::uint8_t kVariableCoil = 8;  // 0-based

// piE by environment code, tenths: transformers, coils.
constexpr EnvTable kTransformerPiE = {
//  GB GMS GF  GM   MP   NSB NS  NU   NH   NUU  ARW  AIC AIT AIB AIA AIF AUC AUT AUB AUA AUF  SF MFF  MFA  USL  ML   CL
    10, 16, 57, 120, 110, 51, 57, 140, 160, 180, 240, 45, 60, 60, 60, 90, 65, 65, 75, 75, 100, 10, 110, 150, 320, 360, 6100};
constexpr EnvTable kCoilPiE = {
    10, 13, 36, 120, 110, 51, 57, 140, 160, 180, 240, 40, 45, 55, 45, 90, 50, 65, 75, 65, 100, 10, 110, 150, 320, 360, 6100};

// lambda_b = A exp(((THS + 273) / NT)^G) by rated temperature: A in 10^-5 (transformers) or
// 10^-6 (coils), NT in kelvin, G in tenths; and the hottest spot the class allows.
struct Rating {
  // Scaled integers: the transformer row {180, 364, 87, 130} means A = 0.0018, NT = 364 K and G =
  // 8.7.
  std::int16_t a, nt, g;
  // Inclusive limit in degrees C: a hot spot equal to it is still computed.
  float hottest;
};
// Row order must follow kTransformerRatingTexts, since the 0-based rating picks the row.
constexpr std::array<Rating, 6> kTransformerRatings = {{
    {180, 329, 156, 85}, {200, 352, 140, 105}, {180, 364, 87, 130},
    {200, 409, 100, 155},  // NT as the 150 C coil's (the 16-bit table had 400)
    {125, 398, 38, 170}, {159, 477, 84, 171},  // ">170" counts as 171
}};
// Same layout, but A is ten times finer than for transformers: 335 means 0.000335. Rows follow
// kCoilRatingTexts.
constexpr std::array<Rating, 4> kCoilRatings = {{
    {335, 329, 156, 85}, {379, 352, 140, 105}, {319, 364, 87, 125}, {350, 409, 100, 150},
}};

// Transformer piQ in tenths by Type, MIL-SPEC then Lower; coil piQ in hundredths.
constexpr std::array<std::array<std::int16_t, 2>, kTransformers> kTransformerPiQ = {{
    {15, 50}, {30, 75}, {80, 300}, {15, 50}, {120, 300}, {120, 300}, {120, 300},
}};
// In the order S, R, P, M, MIL-SPEC, Lower: 3 means 0.03 and 2000 means 20.
constexpr std::array<std::int16_t, 6> kCoilPiQ = {3, 10, 30, 100, 400, 2000};

constexpr const char* kTypeTexts[] = {
    "Transformer high power pulse", "Transformer audio", "Transformer power", "Transformer low power pulse",
    "Transformer IF",               "Transformer RF",    "Transformer discriminator", "Coil fixed",
    "Coil variable",                "Coil molded"};
constexpr const char* kTransformerRatingTexts[] = {"85", "105", "130", "155", "170", ">170"};
constexpr const char* kCoilRatingTexts[] = {"85", "105", "125", "150"};

// The leading dashes take entry 0, so entry n lines up with stored code n and 0 stays "not
// chosen". Entries must keep the order of kTypeTexts.
constexpr const char* kTypeItems[] = {"----",
                                      "Transformer high power pulse",
                                      "Transformer audio",
                                      "Transformer power",
                                      "Transformer low power pulse",
                                      "Transformer IF",
                                      "Transformer RF",
                                      "Transformer discriminator",
                                      "Coil fixed",
                                      "Coil variable",
                                      "Coil molded"};
constexpr const char* kTransformerRatingItems[] = {"---", "85", "105", "130", "155", "170", ">170"};
constexpr const char* kCoilRatingItems[] = {"---", "85", "105", "125", "150"};

// Each width equals the length of the padded cell text: " %-30.30s " fills 32 characters. Changing
// a format in GetFieldInductive means changing the width here.
constexpr ColumnDesc kInputColumns[] = {
    {"         Family type            ", 32}, {" T max   operat ", 8}, {"   Qual   ", 10}, {"  DT   ", 7}};
constexpr ColumnDesc kResultColumns[] = {{"   Lb     ", 10}, {" PI  q ", 7}, {"PI  c", 5}, {" PI  e ", 7}};
constexpr std::int16_t kInputOrder[] = {1, 2, 4, 3};
constexpr std::int16_t kResultOrder[] = {1, 4, 3, 2};
constexpr RealColumn kResultCells[] = {
    {kIndLambdaB, 8, 3, " %-8.8s "}, {kIndPiQ, 5, 2, " %-5.5s "}, {kIndPiC, 3, 1, " %-3.3s "}, {kIndPiE, 5, 2, " %-5.5s "}};

// Takes the 0-based type, so a caller holding the stored byte must subtract 1 first.
bool IsTransformer(std::uint8_t type0) { return type0 < kTransformers; }

}  // namespace

// Both rating and quality pairs are present whatever the Type. The degree sign and "C" are
// separate literals because a hex escape would otherwise swallow the C as a further digit.
const DialogItem kInductiveControls[16] = {
    DlgIcon(-1, "#104", 0),
    DlgText(-1, "Type:"),            DlgCombo(IDC_TYPE, kTypeItems),
    DlgText(-1, "TRANSFORMERS"),
    DlgText(-1, "Max Rated Temp.:"), DlgCombo(IDC_IND_TRANSFORMER_RATING, kTransformerRatingItems),
    DlgText(-1, "Quality:"),         DlgCombo(IDC_IND_TRANSFORMER_QUALITY, kMilSpecLowerItems),
    DlgText(-1, "COILS"),
    DlgText(-1, "Max Rated Temp.:"), DlgCombo(IDC_IND_COIL_RATING, kCoilRatingItems),
    DlgText(-1, "Quality:"),         DlgCombo(IDC_IND_COIL_QUALITY, kInductiveCoilQualityItems),
    DlgText(-1, "dT:"),              DlgEdit(IDC_IND_DELTA_T),
    DlgText(-1, "\xB0" "C"),
};

// Works on 0-based list codes, unlike CheckItemInductive, which reads the same bytes 1-based. Each
// input is tested just before its use, and the first bad one ends the calculation with a message;
// the item's failure rate is written only when every step has passed.
std::int16_t CalcItemInductive(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  zenpr20::StartModel(item, kIndFactorBytes, kIndType, kIndCoilQuality);
  const std::uint8_t type = r[kIndType];
  const bool transformer = IsTransformer(type);

  float piE = 0.0f;
  if (!EnvironmentPiE(item, transformer ? kTransformerPiE : kCoilPiE, &piE, msg)) return RC_MESSAGES;
  float piC = 1.0f;
  // Stored ahead of the steps that can refuse, so piE and piC are already in the factor block if
  // dT, rating or quality is rejected. piC is provisional here: a variable coil replaces it below.
  put_f32(f, kIndPiE, piE);
  put_f32(f, kIndPiC, piC);

  const float deltaT = get_f32(r, kIndDeltaT);
  if (!zenpr20::HoldsReal(deltaT)) return RefuseNotDefined(msg, "dT");
  // The hot spot lies 1.1 times the rise above the item temperature: 40 C with dT = 10 gives 51 C.
  const double hotSpot = static_cast<double>(get_f32(item, kItemTemperature)) + 1.1 * static_cast<double>(deltaT);

  // The same code means different classes in the two tables, so the type must choose the table
  // first.
  const Rating* rating = transformer ? TableEntry(kTransformerRatings, r[kIndTransformerRating])
                                     : TableEntry(kCoilRatings, r[kIndCoilRating]);
  if (rating == nullptr) return RefuseNotDefined(msg, "Max Rated Temp.");
  // For the 85 C class, an item at 74 C with dT = 10 reaches 85 and passes; at 75 C it reaches 86
  // and is refused.
  if (hotSpot > rating->hottest) {
    AppendMessage(msg, "%s\n", " Temperature out of limits");
    return RC_MESSAGES;
  }
  float piQ = 0.0f;
  if (transformer) {
    const std::uint8_t q = r[kIndTransformerQuality];
    if (q >= 2) return RefuseNotDefined(msg, "Quality");
    // The row index needs no test of its own, because this branch is reached only with type below
    // 7.
    piQ = static_cast<float>(kTransformerPiQ[type][q]) * 0.1f;
  } else {
    const std::int16_t* q = TableEntry(kCoilPiQ, r[kIndCoilQuality]);
    if (q == nullptr) return RefuseNotDefined(msg, "Quality");
    piQ = static_cast<float>(*q) * 0.01f;
    // Fixed and molded coils, like transformers, keep piC = 1.
    if (type == kVariableCoil) piC = 2.0f;
  }
  const double a = rating->a * (transformer ? 0.00001 : 0.000001);
  // For the 130 C transformer class at a 51 C hot spot: (324 / 364)^8.7 is about 0.363, its
  // exponential about 1.438, and times 0.0018 gives lambda_b of about 0.00259. A hot spot below
  // absolute zero with a fractional G makes pow return NaN, which the finite test below turns into
  // a refusal.
  const double lambdaB = a * std::exp(std::pow((hotSpot + 273.0) / rating->nt, rating->g * 0.1));
  const float lb = static_cast<float>(lambdaB);
  const float lambdaP = lb * piQ * piC * piE;
  // A rise far below any real one leaves no finite rate.
  if (!std::isfinite(lambdaP)) return RefuseNotDefined(msg, "dT");
  // Overwrites the provisional piC along with the remaining factors.
  zenpr20::PutFactors(f, {{kIndLambdaB, lb}, {kIndPiQ, piQ}, {kIndPiC, piC}, {kIndLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Tests only the rating and quality of the class the Type selects; the other pair may hold
// anything. Both faults are reported in one call. dT is not examined here but in
// CalcItemInductive.
std::int16_t CheckItemInductive(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const char* const start = *msg;
  // Type 7 becomes 6, a transformer, and 8 becomes 7, a coil. An unset Type 0 wraps to 255 and is
  // checked by the coil rules.
  const bool coil = !IsTransformer(static_cast<std::uint8_t>(r[kIndType] - 1u));
  constexpr const char* kRated = " Max Rated Operating Temperature must be ";
  constexpr const char* kQuality = " Quality level must be";
  if (coil) {
    if (r[kIndCoilRating] < 1 || r[kIndCoilRating] > 4) AppendMessage(msg, "%s 85,105,125 or 150\n", kRated);
    if (r[kIndCoilQuality] < 1 || r[kIndCoilQuality] > 6) AppendMessage(msg, "%s <S>,<R>,<P>,<M>,<Mil> or <Lower>\n", kQuality);
  } else {
    if (r[kIndTransformerRating] < 1 || r[kIndTransformerRating] > 6)
      AppendMessage(msg, "%s 85,105,130,155,170 or +170\n", kRated);
    if (r[kIndTransformerQuality] < 1 || r[kIndTransformerQuality] > 2) AppendMessage(msg, "%s <Mil-Spec> or <Lower>\n", kQuality);
  }
  // Appending moves *msg, so a pointer that differs from the one saved at entry means at least one
  // message was added.
  return *msg != start ? RC_MESSAGES : RC_DONE;
}

// Supplies the input cells itself and hands kResultCells to FamilyCell for the factors. List codes
// are 1-based here, hence the direct comparison with kTransformers.
std::int16_t GetFieldInductive(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return zenpr20::FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* d) {
    const bool coil = d[kIndType] > kTransformers;
    switch (column) {
      case 1: zenpr20::ListCell(buffer, " %-30.30s ", kTypeTexts, d[kIndType]); break;
      case 2:
        // Code 3 reads "125" for a coil but "130" for a transformer, so the text list must follow
        // the type.
        if (coil) zenpr20::ListCell(buffer, " %-6.6s ", kCoilRatingTexts, d[kIndCoilRating]);
        else zenpr20::ListCell(buffer, " %-6.6s ", kTransformerRatingTexts, d[kIndTransformerRating]);
        break;
      case 3:
        if (coil) zenpr20::ListCell(buffer, " %-8.8s ", kInductiveCoilQualityTexts, d[kIndCoilQuality]);
        else zenpr20::ListCell(buffer, " %-8.8s ", kMilSpecLowerTexts, d[kIndTransformerQuality]);
        break;
      case 4: zenpr20::RealCell(buffer, " %-5.5s ", 5, 1, get_f32(d, kIndDeltaT)); break;
      default: break;
    }
  });
}

// The order the dialog enables its controls in.
constexpr int kInductiveEnableOrder[] = {
    IDC_IND_COIL_RATING, IDC_IND_COIL_QUALITY, IDC_IND_TRANSFORMER_RATING, IDC_IND_TRANSFORMER_QUALITY, IDC_IND_DELTA_T
};

CInductiveDlg::CInductiveDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  // Both pairs are bound to members of their own, so the values of one class do not overwrite
  // those of the other when the Type changes.
  Bind({
      TypeField(kIndType, m_nType, kLibrary),
      ListField(IDC_IND_TRANSFORMER_RATING, kIndTransformerRating, m_nTransformerRating, kLibrary),
      ListField(IDC_IND_TRANSFORMER_QUALITY, kIndTransformerQuality, m_nTransformerQuality, kLibrary),
      ListField(IDC_IND_COIL_RATING, kIndCoilRating, m_nCoilRating, kLibrary),
      ListField(IDC_IND_COIL_QUALITY, kIndCoilQuality, m_nCoilQuality, kLibrary),
      FloatField(IDC_IND_DELTA_T, kIndDeltaT, m_fDeltaT, kOperating),
  });
  EnableInOrder(kInductiveEnableOrder);
}

// The extern declaration in the header gives this constexpr object external linkage, which lets
// the header's ViewColumns aliases name it as a template argument.
constexpr FamilyView kInductiveView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kInductiveWorkers =
    zenpr20::WorkersWithView<kInductiveView>(CalcItemInductive, CheckItemInductive,
                                             GetFieldInductive, FieldTableOf(kFamilyInductive));

}  // namespace zenpr06
