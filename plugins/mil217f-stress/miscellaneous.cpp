// Miscellaneous parts, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/miscellaneous.h"

#include <array>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::field_desc;
using bytes::get_f32;
using bytes::put_f32;

// Rates a part from one table of kinds, whose rows also supply the texts of the view and the
// dialog. The stored kind, counted from 1, picks the row; its rate rule, base rate and optional
// piE row then decide the calculation, which leaves its factors and the failure rate in the item.
// The dialog edits the kind and the fiber length, while the parts-list import sets the kind alone.
constexpr FieldDesc kFieldDescs[] = {L(0), L(1), L(kMiscKind), B(3), F(kMiscFiberKm), F(8)};
static_assert(std::size(kFieldDescs) == 6);

// MIL-HDBK-217F N2: piE of the microwave elements, tenths.
constexpr EnvTable kFerritePiE = {
//  GB  GF  GM  NS   NU  AIC AIF AUC  AUF  ARW SF MF  ML   CL
    10, 20, 80, 50, 120, 50, 80, 70, 110, 170, 5, 90, 240, 4500};
// An entry of 100 stands for piE 10.0 and the 5 under SF for 0.5, since the calculation passes
// kTenths with either table.
constexpr EnvTable kLoadPiE = {
//  GB  GF   GM  NS   NU  AIC AIF  AUC  AUF  ARW SF  MF   ML   CL
    10, 20, 100, 50, 170, 60, 80, 140, 220, 250, 5, 140, 360, 6600};

enum class Rate : std::uint8_t {
  kFixed,     // lambda_b as it stands
  kPerFiber,  // lambda_b per fiber and km
  kNone,      // rated with the resistors
};

// MIL-HDBK-217F N2: the kinds in list order (stored value 1 = first), lambda_b in
// failures/10^6 h and the piE row (none: piE 1.0).
struct Kind {
  const char* text;
  Rate rate;
  float lambdaB;
  const EnvTable* piE;
};
// Row order is part of the stored data: row k belongs to stored value k + 1, and the import words
// name these numbers too. A row inserted in the middle would turn existing parts into other kinds.
constexpr std::array<Kind, 16> kKinds = {{
    {"VIBRATORS 60-CYCLE", Rate::kFixed, 15.0f, nullptr},
    {"VIBRATORS 120-CYCLE", Rate::kFixed, 20.0f, nullptr},
    {"VIBRATORS 400-CYCLE", Rate::kFixed, 40.0f, nullptr},
    {"LAMPS NEON", Rate::kFixed, 0.2f, nullptr},
    {"SINGLE FIBER OPTIC CABLES", Rate::kPerFiber, 0.1f, nullptr},
    {"SINGLE FIBER OPTIC CONNECTOR", Rate::kFixed, 0.1f, nullptr},
    {"ATTENUATORS", Rate::kNone, 0.0f, nullptr},
    {"FIXED STUBES & CAVITIES", Rate::kFixed, 1e-6f, nullptr},
    {"TUNED STUBES & TUBED CAVITIES", Rate::kFixed, 0.1f, nullptr},
    {"ISOLATORS & CIRCULATORS <= 100W", Rate::kFixed, 0.1f, &kFerritePiE},
    {"ISOLATORS & CIRCULATORS >  100W", Rate::kFixed, 0.2f, &kFerritePiE},
    {"PHASE SHIFTER (LATCHING)", Rate::kFixed, 0.1f, &kFerritePiE},
    {"DUMMY LOADS < 100W", Rate::kFixed, 0.01f, &kLoadPiE},
    {"DUMMY LOADS >= 100W TO <= 1000W", Rate::kFixed, 0.03f, &kLoadPiE},
    {"DUMMY LOADS > 1000W", Rate::kFixed, 0.1f, &kLoadPiE},
    {"TERMINATIONS", Rate::kFixed, 0.03f, &kLoadPiE},
}};

constexpr auto kKindTexts = [] {
  std::array<const char*, kKinds.size()> texts{};
  for (std::size_t k = 0; k < kKinds.size(); ++k) texts[k] = kKinds[k].text;
  return texts;
}();

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {{"             Type                ", 33}, {" # fiber x km ", 14}};
constexpr ColumnDesc kResultColumns[] = {{" PI  e ", 7}};
constexpr std::int16_t kInputOrder[] = {1, 2};
constexpr std::int16_t kResultOrder[] = {1};

// The format gives 1 + 5 + 1 = 7 characters, the width declared for the column in kResultColumns;
// change both together.
constexpr RealColumn kResultCells[] = {{kMiscPiE, 5, 1, " %-5.5s "}};

}  // namespace

const FieldTable kMiscellaneousFields = Table(kFieldDescs);

// Works from the resolved block and settles kind, base rate and piE in turn. Each refusal returns
// before PutFactors, so new factors and a failure rate are stored only for a part that passed
// every step.
std::int16_t CalcItemMiscellaneous(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartModel(item, kMiscFactorBytes, {kMiscKind});

  const Kind* kind = TableEntry(kKinds, r[kMiscKind]);
  if (kind == nullptr) {
    AppendMessage(msg, " wrong type\n");
    return RC_MESSAGES;
  }
  // Must come before the product: the attenuator row holds a base rate of 0, which would otherwise
  // be reported as a finished result of 0.
  if (kind->rate == Rate::kNone) {
    AppendMessage(msg, " see resistors, type RD\n");
    return RC_MESSAGES;
  }
  float lambdaB = kind->lambdaB;
  // Only the cable row reads the fiber length, so a leftover number in that field cannot refuse
  // another kind. With 5 fiber-km the rate is 0.1 * 5 = 0.5.
  if (kind->rate == Rate::kPerFiber) {
    const float fiberKm = get_f32(r, kMiscFiberKm);
    if (!RequireNonNegative(fiberKm, "# Fiber x Km", msg)) return RC_MESSAGES;
    lambdaB *= fiberKm;
  }
  float piE = 1.0f;
  // The null test has to stand first because the table is dereferenced in the last call. Without a
  // table, or on a hybrid substrate, the environment is not looked up and piE stays 1.0.
  if (kind->piE != nullptr && !OnHybridSubstrate(item) && !EnvironmentFactor(item, *kind->piE, kTenths, &piE, msg))
    return RC_MESSAGES;
  // A dummy load below 100 W in GM gives 0.01 * 10.0 = 0.1.
  const float lambdaP = lambdaB * piE;

  PutFactors(f, {{kMiscLambdaB, lambdaB}, {kMiscPiE, piE}, {kMiscLambdaP, lambdaP}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemMiscellaneous(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldMiscellaneous(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    switch (column) {
      // The longest kind texts have exactly 31 characters, so they just fit; with the two blanks
      // the cell fills the declared 33.
      case 1: ListCell(buffer, " %-31.31s ", kKindTexts, b[kMiscKind]); break;
      case 2: RealCell(buffer, " %-12.12s ", 12, 3, get_f32(b, kMiscFiberKm)); break;
      default: break;
    }
  });
}

// ---- The dialog ----

namespace {

// The leading "---" shifts each kind by one, so the list position equals the stored value and 0
// means no choice. kKindTexts has no such entry.
constexpr auto kKindItems = [] {
  std::array<const char*, kKinds.size() + 1> items{"---"};
  for (std::size_t k = 0; k < kKinds.size(); ++k) items[k + 1] = kKinds[k].text;
  return items;
}();

}  // namespace

const DialogItem kMiscellaneousControls[4] = {
    DlgText(IDC_STATIC, "Type:"),         DlgCombo(IDC_MISC_KIND, kKindItems),
    DlgText(IDC_STATIC, "# Fiber x Km:"), DlgEdit(IDC_MISC_FIBER_KM),
};

CMiscellaneousDlg::CMiscellaneousDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ListField(IDC_MISC_KIND, kMiscKind, m_nKind, kLibrary),
      FloatField(IDC_MISC_FIBER_KM, kMiscFiberKm, m_fFiberKm, kLibrary),
  });
}

constexpr FamilyView kMiscellaneousView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kMiscellaneousWorkers =
    WorkersWithView<kMiscellaneousView>(CalcItemMiscellaneous, CheckItemMiscellaneous,
                                        GetFieldMiscellaneous, &kMiscellaneousFields);

// ---- Parts-list import ----

namespace {

enum ImportKey : int { kType };
constexpr ImportKeyword kImportKeywords[] = {{"TYPE", kType}};
// TYPE: the first row that begins with the whole value, in this order. Attenuators (7) and
// fixed stubs and cavities (8) have no word.
constexpr ImportWord kKindWords[] = {
    {"DL11", 14}, {"DLG1", 15}, {"DLL1", 13}, {"FCON", 6}, {"FIBR", 5}, {"IAC1", 10}, {"IAC2", 11},
    {"NEON", 4},  {"PSHF", 12}, {"TERM", 16}, {"V120", 2}, {"V400", 3}, {"V60", 1},   {"VELE", 9},
};

}  // namespace

std::int16_t ImportItemMiscellaneous(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t,
                                     ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  ForEachKeyword(rest, kImportKeywords, [&](int key, ImportText value) {
    // A shortened value takes the first matching row: "DL" finds DL11 and stores 14, "V" finds
    // V120 and stores 2. Reordering kKindWords would change such imports.
    if (key == kType) PutImportChoice(b, kMiscKind, LookUpWord(kKindWords, value, WordMatch::kWordBeginsWith));
  });
  return 0;
}

}  // namespace zenpr20
