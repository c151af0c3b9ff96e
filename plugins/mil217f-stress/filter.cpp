// Electronic filters, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/filter.h"

#include <array>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::put_f32;

// Computes a filter's failure rate as base rate times environment factor times quality factor, and
// supplies the dialog, view cells and import for the two choices behind it. Construction and
// quality are kept as list bytes that count from 1. The dialog and the import fill them, the input
// view prints them, and the calculation makes them 0-based to index its tables. The calculation
// overwrites the entered block with its factors, so it must run on a copy whose entered values are
// no longer needed.
constexpr FieldDesc kFieldDescs[] = {L(0), L(1), L(kFilterConstruction), L(kFilterQuality), F(4)};
static_assert(std::size(kFieldDescs) == 5);

// MIL-HDBK-217F N2: lambda_b in thousandths, by construction.
constexpr std::array<std::int16_t, 3> kLambdaB = {
    22,   // ceramic-ferrite
    120,  // discrete LC
    270,  // discrete LC and crystal
};

// MIL-HDBK-217F N2: piQ in tenths.
constexpr std::array<std::int16_t, 2> kPiQ = {
    10,  // MIL
    29,  // Lower
};

// MIL-HDBK-217F N2: piE in hundredths.
constexpr EnvTable kPiE = {
//   GB   GF   GM   NS   NU   AIC  AIF  AUC   AUF   ARW   SF  MF   ML    CL
    100, 200, 600, 400, 900, 700, 900, 1100, 1300, 1100, 80, 700, 1500, 12000};

// Each width equals that of its title and of the cell format: " %-34.34s " gives 1 + 34 + 1 = 36
// characters, and " %-7.7s " gives 9. Change all three together or the columns no longer line up.
constexpr ColumnDesc kInputColumns[] = {{"            Construction            ", 36}, {" Quality ", 9}};
constexpr ColumnDesc kResultColumns[] = {{"    Ld    ", 10}, {" PI  e ", 7}, {"PI  q", 5}};
constexpr std::int16_t kInputOrder[] = {1, 2};
constexpr std::int16_t kResultOrder[] = {3, 2, 1};

// The order must follow kResultColumns, as the column number picks the entry. The offsets are
// those under which the calculation stores its factors.
constexpr RealColumn kResultCells[] = {
    {kFilterLambdaB, 8, 3, " %-8.8s "}, {kFilterPiE, 5, 2, " %-5.5s "}, {kFilterPiQ, 3, 1, " %-3.3s "}};

// There is no entry for an unset choice, unlike in kQualityItems, so the first text belongs to
// list byte 1.
constexpr const char* kQualityTexts[] = {"MIL", "LOWER"};

}  // namespace

const FieldTable kFilterFields = Table(kFieldDescs);

// For construction 2, quality 2 and environment GM, the bytes become 1 and 1, the base rate is 120
// * 0.001 = 0.12, piE is 6.0 and piQ is 2.9, which gives 0.12 * 6.0 * 2.9 = 2.088.
std::int16_t CalcItemFilter(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;

  // The list bytes are lowered in place, so a second run on the same record would read each choice
  // one too low.
  StartModel(item, kFilterFactorBytes, {kFilterConstruction, kFilterQuality});

  const std::int16_t* base = TableEntry(kLambdaB, r[kFilterConstruction]);
  if (base == nullptr) return RefuseNotDefined(msg, "Construction");
  const float lambdaB = static_cast<float>(*base) * 0.001f;

  float piE = 1.0f, piQ = 1.0f;
  // On a hybrid substrate both factors stay 1 and the quality is not looked at, so a filter there
  // calculates even with no quality chosen.
  if (!OnHybridSubstrate(item)) {
    const std::int16_t* q = TableEntry(kPiQ, r[kFilterQuality]);
    if (q == nullptr) return RefuseNotDefined(msg, "Quality");
    piQ = static_cast<float>(*q) * 0.1f;
    if (!EnvironmentFactor(item, kPiE, kHundredths, &piE, msg)) return RC_MESSAGES;
  }
  const float lambdaP = lambdaB * piE * piQ;

  PutFactors(f, {{kFilterLambdaP, lambdaP}, {kFilterLambdaB, lambdaB}, {kFilterPiE, piE}, {kFilterPiQ, piQ}});
  // The rate is stored twice: in the factor block beside its factors, and in the item's own field.
  // A refusal above returns before either is written.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Accepts any filter without a message; a missing construction or quality is reported by the
// calculation instead.
std::int16_t CheckItemFilter(char**, std::uint8_t*) { return RC_DONE; }

// The lambda runs just for the input view. A column other than 1 or 2 there leaves the buffer
// untouched, and the answer is still 0.
std::int16_t GetFieldFilter(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    switch (column) {
      case 1: ListCell(buffer, " %-34.34s ", ChoiceTexts(kFilterConstructionItems), b[kFilterConstruction]); break;
      case 2: ListCell(buffer, " %-7.7s ", kQualityTexts, b[kFilterQuality]); break;
      default: break;
    }
  });
}

// ---- The dialog ----

namespace {

// Template 139's quality list opens with two dashes.
constexpr const char* kQualityItems[] = {"--", "MIL", "Lower"};

}  // namespace

const DialogItem kFilterControls[4] = {
    DlgText(IDC_STATIC, "Construction:"), DlgCombo(IDC_FILTER_CONSTRUCTION, kFilterConstructionItems),
    DlgText(IDC_STATIC, "Quality:"),      DlgCombo(IDC_FILTER_QUALITY, kQualityItems),
};

// Both fields carry kLibrary, whereas the surface-mount tail's fields carry kOperating. The ids
// must match those of the combos in kFilterControls.
CFilterDlg::CFilterDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ListField(IDC_FILTER_CONSTRUCTION, kFilterConstruction, m_nConstruction, kLibrary),
      ListField(IDC_FILTER_QUALITY, kFilterQuality, m_nQuality, kLibrary),
  });
}

constexpr FamilyView kFilterView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kFilterWorkers =
    WorkersWithView<kFilterView>(CalcItemFilter, CheckItemFilter, GetFieldFilter, &kFilterFields);


// ---- Parts-list import ----

namespace {

enum ImportKey : int { kCons, kQual };
constexpr ImportKeyword kImportKeywords[] = {{"CONS", kCons}, {"QUAL", kQual}};
// The numbers are list bytes, not table indexes: DCY2 stores 3, which the calculation lowers to 2
// to reach 270. Two words may share a value, as DILC and DLC1 do.
constexpr ImportWord kConstructionWords[] = {{"CERF", 1}, {"DILC", 2}, {"DLC1", 2}, {"DCY2", 3}};
constexpr ImportWord kQualityWords[] = {{"MSPC", 1}, {"LOW", 2}};

}  // namespace

// Choices go to the entered block, while the calculation reads the resolved one. A keyword absent
// from the text leaves its byte as it was.
std::int16_t ImportItemFilter(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t, ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    if (key == kCons) PutImportChoice(b, kFilterConstruction, LookUpWord(kConstructionWords, value, WordMatch::kExact));
    if (key == kQual) PutImportChoice(b, kFilterQuality, LookUpWord(kQualityWords, value, WordMatch::kExact));
  });
  return 0;
}

}  // namespace zenpr20
