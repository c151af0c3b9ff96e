// Hybrid microcircuits by MIL-HDBK-217F N2, and the substrate's thermal resistance.
#include "plugins/mil217f-stress/family_frame.h"
#include "plugins/mil217f-stress/hybrid_substrate.h"

#include <array>
#include <cstring>
#include <span>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/semiconductor.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::put_f32;

// The lists: SubType, Type, quality, the screens and the five layer materials.
constexpr auto kFieldDescs = WithLeadingLists<20>({{FT_WORD, 0, kHybLayers}, {FT_FLOAT, 0, kHybYears}});
// The twenty list bytes take offsets 0 to 19, one descriptor each, and the layer count and the
// years bring the total to 22. A field added to the block must change this count too.
static_assert(std::size(kFieldDescs) == 22);

// MIL-HDBK-217F N2: piF by circuit function, tenths.
constexpr std::array<std::int16_t, 5> kPiF = {
    10,   // digital
    12,   // video
    26,   // microwave
    58,   // linear
    210,  // power
};

// MIL-HDBK-217F N2: L/K of the layer materials, C/W.
constexpr std::array<float, 4> kChipAttach = {1.4e-5f, 0.0023f, 0.58f, 0.023f};  // Au eutectic, solder, epoxy (dielectric), epoxy (conductive)
constexpr std::array<float, 1> kInsulating = {0.0045f};                          // thick film dielectric, per layer
// This table and the next two are indexed by the 0-based list byte, so their order is the order of
// the dialog lists: entry 1 of the substrate list, alumina, becomes index 0 and gives 0.039.
constexpr std::array<float, 2> kSubstrate = {0.039f, 0.0038f};                   // alumina, beryllium oxide
constexpr std::array<float, 2> kSubstrateAttach = {0.0023f, 0.58f};              // solder, epoxy (dielectric)
constexpr std::array<float, 3> kCase = {0.048f, 0.0043f, 0.002f};                // Kovar, aluminum, copper

// A layer that is not chosen (or not known) adds nothing.
template <std::size_t N>
float LayerResistance(const std::array<float, N>& table, std::uint8_t index) {
  // TableEntry gives null for an index outside the table, so a stray list byte ends as 0 C/W and
  // not as a read past the array.
  const float* v = TableEntry(table, index);
  return v != nullptr ? *v : 0.0f;
}

constexpr ColumnDesc kInputColumns[] = {
    {" Circuit   function ", 10},
    {"       Qual            ", 23},
    {"    Chip attach           (B)       ", 18},
    {"     Insulating              (C)          ", 21},
    {" Substrate (D) ", 15},
    {" Subs. Attach (E) ", 18},
    {" CASE   ", 8},
    {" # of insul.   layers   ", 12},
    {"  Years in   production ", 12},
};
constexpr ColumnDesc kResultColumns[] = {{" PI q ", 6}, {"  PI e  ", 8}, {" PI f ", 6}, {" PI l ", 6}};
// A permutation of the column numbers, so each column stays numbered as in kInputColumns. The
// years (9) come third, and the layer count (8) follows the insulating material (4) it belongs to.
constexpr std::int16_t kInputOrder[] = {1, 2, 9, 3, 4, 8, 5, 6, 7};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 4};

// The result view's cells: offset, FormatRealField width and decimals, format.
constexpr RealColumn kResultCells[] = {
    {kHybPiQ, 4, 1, " %-4.4s "}, {kHybPiE, 6, 1, " %-6.6s "}, {kHybPiF, 4, 1, " %-4.4s "}, {kHybPiL, 4, 1, " %-4.4s "},
};

// Template 141's lists, byte for byte; the input view shows the same texts but the quality's.
constexpr const char* kTypeItems[] = {"---", "Digital", "Video", "Microwave", "Linear", "Power"};
constexpr const char* kQualityItems[] = {"---", "S  ", "B  ", "B-1", "Custom Screening ", "Commerc./Unknown Screen."};
constexpr const char* kChipAttachItems[] = {"---", "Au Eutectic", "Solder", "Epoxy (Dielectric)", "Epoxy (Conductive)"};
constexpr const char* kInsulatingItems[] = {"---", "Thick Film Dielectric"};
constexpr const char* kSubstrateItems[] = {"---", "Alumina", "Beryllium Oxide"};
constexpr const char* kSubstrateAttachItems[] = {"---", "Solder", "Epoxy (Dielectric)"};
constexpr const char* kCaseItems[] = {"---", "Kovar", "Aluminum", "Copper"};
// Each item list is one longer than its table because of the leading "---". That keeps list value
// n on table entry n - 1 once the byte is decremented; a material added to only one side stops the
// build.
static_assert(std::size(kTypeItems) == kPiF.size() + 1 && std::size(kChipAttachItems) == kChipAttach.size() + 1);
static_assert(std::size(kInsulatingItems) == kInsulating.size() + 1 && std::size(kCaseItems) == kCase.size() + 1);
static_assert(std::size(kSubstrateItems) == kSubstrate.size() + 1);
static_assert(std::size(kSubstrateAttachItems) == kSubstrateAttach.size() + 1);

// A list's texts after its "---".
constexpr std::span<const char* const> Texts(std::span<const char* const> items) { return items.subspan(1); }

}  // namespace

const FieldTable kHybridSubstrateFields = {static_cast<std::uint16_t>(kFieldDescs.size()), kFieldDescs.data()};

// Works on the host's working copy in place. The list bytes of the resolved block become 0-based,
// so a second run on the same copy would shift them again. The factors go to kItemEntered, over
// the entered block, so the entered values can't be read from there afterwards.
std::int16_t CalcItemHybridSubstrate(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  DecrementListRange(r, kHybType, kHybScreens + kScreens - 1);
  // Zeroed before the first refusal can return, so that a failed calculation leaves zeros here and
  // no mix of entered bytes and factors.
  std::memset(f, 0, kHybFactorBytes);

  float piQ = 0.0f, piE = 0.0f;
  if (!MicrocircuitQuality(r[kHybQuality], r + kHybScreens, &piQ, msg)) return RC_MESSAGES;
  if (!EnvironmentFactor(item, kMicrocircuitPiE, kTenths, &piE, msg)) return RC_MESSAGES;
  // Has to come before the lookup below, which indexes kPiF without a bound of its own. Entered
  // type 4 (linear) is index 3 by now and gives 58 * 0.1 = 5.8.
  if (!RequireChoice(r[kHybType], kPiF.size(), "Circuit Type", msg)) return RC_MESSAGES;
  const float piF = static_cast<float>(kPiF[r[kHybType]]) * 0.1f;
  const float years = get_f32(r, kHybYears);
  // The years must hold a usable number before LearningFactor turns them into piL.
  if (!RequireReal(years, "Years in production", msg)) return RC_MESSAGES;
  const float piL = LearningFactor(years);
  // With piE 4, piF 5.8, piL 1 and piQ 1 this is (0.8 + 1) * 5.8 = 10.44.
  const float multiplier = (piE * 0.2f + 1.0f) * piF * piL * piQ;

  PutFactors(f, {{kHybPiQ, piQ}, {kHybPiE, piE}, {kHybPiF, piF}, {kHybPiL, piL}, {kHybMultiplier, multiplier},
                 {kHybAddend, 0.0f}});
  // The multiplier is stored twice: in the factor block with its factors, and in the item's own
  // field. The addend is written as 0 explicitly, so no earlier value can remain there. A refusal
  // above returns before either is stored.
  put_f32(item, kItemMultiplier, multiplier);
  put_f32(item, kItemAddend, 0.0f);
  return RC_DONE;
}

// Takes the bare parameter block, not an item, so the kHyb offsets apply to the pointer directly.
// The caller must supply kBlockSize readable bytes. There is no refusal: a block with no layer
// chosen gives a theta of 0 and still RC_DONE.
std::int16_t CalcSubsSum(const std::uint8_t* block, float* theta) {
  // The host passes its stored block: the list bytes are made 0-based in a copy only.
  std::uint8_t b[kBlockSize];
  std::memcpy(b, block, sizeof b);
  // Only the five materials are shifted, since the sum reads no other list.
  DecrementListRange(b, kHybChipAttach, kHybCase);
  std::uint16_t layers = bytes::get_u16(b, kHybLayers);
  // Without this a marker would be taken as an ordinary unsigned count and multiply the insulating
  // resistance.
  if (layers == kWordNotApplicable || layers == kWordAny) layers = 0;  // a marker counts no layer

  float sum = 0.0f;
  sum += LayerResistance(kChipAttach, b[kHybChipAttach]);
  // The one layer that can repeat. Solder, three thick film layers, alumina, solder and Kovar give
  // 0.0023 + 0.0135 + 0.039 + 0.0023 + 0.048 = 0.1051 C/W. A count without a chosen material adds
  // 0.
  sum += LayerResistance(kInsulating, b[kHybInsulating]) * static_cast<float>(layers);
  sum += LayerResistance(kSubstrate, b[kHybSubstrate]);
  sum += LayerResistance(kSubstrateAttach, b[kHybSubstrateAttach]);
  sum += LayerResistance(kCase, b[kHybCase]);
  *theta = sum;
  return RC_DONE;
}

// Accepts any input; the refusals for this family come from CalcItemHybridSubstrate.
std::int16_t CheckItemHybridSubstrate(char**, std::uint8_t*) { return RC_DONE; }

// Formats one cell into buffer. An unknown input column leaves the buffer as it was, and the
// result is 0 either way.
std::int16_t GetFieldHybridSubstrate(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  // Handled first because column numbers start again at 1 in the result view: column 1 is piQ
  // there and the circuit type in the input view.
  if (mode == MODE_RESULTS) {
    RealColumnCell(kResultCells, column, item + kItemResults, buffer);
    return 0;
  }
  // The entered lists are still 1-based here, with 0 for no choice, which is why Texts drops the
  // "---" entry before the lookup.
  const std::uint8_t* e = item + kItemEntered;
  switch (column) {
    case 1: ListCell(buffer, " %-8.8s ", Texts(kTypeItems), e[kHybType]); break;
    case 2: ListCell(buffer, " %-21.21s ", kMicrocircuitQualityTexts, e[kHybQuality]); break;
    case 3: ListCell(buffer, "%-18.18s", Texts(kChipAttachItems), e[kHybChipAttach]); break;
    case 4: ListCell(buffer, "%-21.21s", Texts(kInsulatingItems), e[kHybInsulating]); break;
    case 5: ListCell(buffer, "%-15.15s", Texts(kSubstrateItems), e[kHybSubstrate]); break;
    case 6: ListCell(buffer, "%-18.18s", Texts(kSubstrateAttachItems), e[kHybSubstrateAttach]); break;
    case 7: ListCell(buffer, "%-8.8s", Texts(kCaseItems), e[kHybCase]); break;
    case 8: LongCell(buffer, " %-10.10s ", FT_WORD, 10, bytes::get_u16(e, kHybLayers)); break;
    case 9: RealCell(buffer, " %-10.10s ", 4, 1, get_f32(e, kHybYears)); break;
    default: break;
  }
  return 0;
}

// ---- The dialog ----

// The group "Quality" holds the quality and the screens; the group "Layers Information" the
// materials and the layer count.
const DialogItem kHybridSubstrateControls[4] = {
    DlgText(IDC_STATIC, "Circuit Type:"), DlgCombo(IDC_TYPE, kTypeItems),
    DlgText(IDC_STATIC, "Quality"),       DlgCombo(IDC_HYB_QUALITY, kQualityItems),
};
// The header declares this array with 15 elements, so a control added here needs the new count
// there as well.
const DialogItem kHybridLayerControls[15] = {
    DlgText(IDC_STATIC, "Layers Information"),
    DlgText(IDC_STATIC, "CHIP ATTACH (B):"),        DlgCombo(IDC_HYB_CHIP_ATTACH, kChipAttachItems),
    DlgText(IDC_STATIC, "INSULATING  (C):"),        DlgCombo(IDC_HYB_INSULATING, kInsulatingItems),
    DlgText(IDC_STATIC, "# of insulating layers:"), DlgEdit(IDC_HYB_LAYERS),
    DlgText(IDC_STATIC, "SUBSTRATE   (D):"),        DlgCombo(IDC_HYB_SUBSTRATE, kSubstrateItems),
    DlgText(IDC_STATIC, "SUBS.ATTACH (E):"),        DlgCombo(IDC_HYB_SUBSTRATE_ATTACH, kSubstrateAttachItems),
    DlgText(IDC_STATIC, "CASE        (F):"),        DlgCombo(IDC_HYB_CASE, kCaseItems),
    DlgText(IDC_STATIC, "Years in production:"),    DlgEdit(IDC_HYB_YEARS),
};

// The order the dialog enables its controls in.
constexpr auto kHybridSubstrateEnableOrder = WithScreens({
    IDC_HYB_QUALITY, IDC_HYB_CHIP_ATTACH, IDC_HYB_INSULATING, IDC_HYB_LAYERS, IDC_HYB_SUBSTRATE,
    IDC_HYB_SUBSTRATE_ATTACH, IDC_HYB_CASE, IDC_HYB_YEARS
});

// Ties each control to a block offset and a member. Lists keep their 1-based values, as the block
// stores them. The kLibrary or kOperating mark separates what a library part brings from what
// stays with the item, so a field moved between them changes what such a part overwrites.
CHybridSubstrateDlg::CHybridSubstrateDlg(UINT templateId, CWnd* parentWindow)
    : CFieldListDlg(templateId, parentWindow) {
  Bind({
      TypeField(kHybType, m_nType, kLibrary),
      ListField(IDC_HYB_QUALITY, kHybQuality, m_nQuality, kLibrary),
  });
  Bind(ScreenFields(kHybScreens, m_nScreens, kOperating));
  Bind({
      ListField(IDC_HYB_CHIP_ATTACH, kHybChipAttach, m_nChipAttach, kOperating),
      ListField(IDC_HYB_INSULATING, kHybInsulating, m_nInsulating, kOperating),
      UIntField(IDC_HYB_LAYERS, kHybLayers, m_nLayers, kOperating),
      ListField(IDC_HYB_SUBSTRATE, kHybSubstrate, m_nSubstrate, kOperating),
      ListField(IDC_HYB_SUBSTRATE_ATTACH, kHybSubstrateAttach, m_nSubstrateAttach, kOperating),
      ListField(IDC_HYB_CASE, kHybCase, m_nCase, kOperating),
      FloatField(IDC_HYB_YEARS, kHybYears, m_fYears, kOperating),
  });
  // IDC_TYPE is bound above but is not part of this order.
  EnableInOrder(kHybridSubstrateEnableOrder);
}

// The header's extern declaration gives this constexpr object external linkage, which it needs
// because the header uses it as a template argument for the view functions.
constexpr FamilyView kHybridSubstrateView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kHybridSubstrateWorkers =
    WorkersWithView<kHybridSubstrateView>(CalcItemHybridSubstrate, CheckItemHybridSubstrate,
                                          GetFieldHybridSubstrate, &kHybridSubstrateFields);

}  // namespace zenpr20
