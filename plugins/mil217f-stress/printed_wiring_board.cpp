// Printed wiring boards, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/printed_wiring_board.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/format.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_f32;
using bytes::get_f64;
using bytes::get_u16;
using bytes::put_f32;

// Computes the failure rate of a printed wiring board, formats its cells for the input and result
// views, and lays out and binds its edit dialog. The calculation reads the resolved block of the
// item and writes its factors over the entered block of the working copy; the result view later
// reads factors from the results block, while the input view reads the entered one. The field
// descriptions, the dialog bindings and the calculation address the parameters through the same
// kPwb offsets, so a change of layout has to reach all three. The closing worker record ties the
// functions, the field table and the view columns together.
constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},
    {FT_LIST, 0, 1},
    {FT_LIST, 0, kPwbTechnology},
    {FT_LIST, 0, kPwbQuality},
    {FT_BYTE, 0, kPwbPlanes},
    {FT_BYTE, 0, 5},
    {FT_WORD, 0, kPwbWaveSoldered},
    {FT_WORD, 0, kPwbHandSoldered},
    {FT_FLOAT, 0, 10},
    {FT_LIST, 0, kPwbEquipmentType},
    {FT_LIST, 0, kPwbSubstrate},
    {FT_FLOAT, 0, kPwbSolderJointHeight},
    {FT_FLOAT, 0, kPwbDesignLife},
};
// The last described field starts at 20 and takes four bytes, so the table ends at 24, just where
// the surface-mount rate begins. That double is deliberately not counted among the 13.
static_assert(std::size(kFieldDescs) == 13);

// Values as they stand in the resolved block, counted from 0; they also index kLambdaB, so the two
// must keep the same order.
enum Technology : std::uint8_t { kPrintedWiringAssemblies, kDiscreteWiring };

// MIL-HDBK-217F N2: lambda_b by technology, failures/10^6 h.
constexpr std::array<float, 2> kLambdaB = {
    0.000017f,  // printed wiring assemblies
    0.00011f,   // discrete wiring with electroless deposited PTH
};

// MIL-HDBK-217F N2: piQ by quality, whole numbers.
constexpr std::array<std::int16_t, 2> kPiQ = {
    1,  // MIL-SPEC
    2,  // Lower
};

// MIL-HDBK-217F N2: piE in tenths.
constexpr EnvTable kPiE = {
//  GB  GF  GM  NS  NU   AIC AIF AUC  AUF  ARW  SF MF   ML   CL
    10, 20, 70, 50, 130, 50, 80, 160, 280, 190, 5, 100, 270, 5000};

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" Technology ", 12}, {"   Qual   ", 10}, {"  # of   layers ", 8}, {" WAVE(N1) ", 10}, {" HAND(N2) ", 10},
};
// Each width equals the length of the cell text: " %-8.8s " gives 8 characters and two blanks,
// hence 10, and " %-9.9s " in the last column gives 11. Change a format and its width together.
constexpr ColumnDesc kResultColumns[] = {
    {"    Lb    ", 10}, {"  PI  q   ", 10}, {"   PI  c  ", 10}, {"  PI  e   ", 10}, {"Lambda SMT ", 11},
};
// A permutation of 1 to 5, one number for each input column. The column numbers themselves are
// those of the cases in GetFieldPrintedWiringBoard.
constexpr std::int16_t kInputOrder[] = {1, 3, 4, 5, 2};
constexpr std::int16_t kResultOrder[] = {1, 2, 3, 4, 5};

// Result columns 1..4; column 5 is the double.
constexpr RealColumn kResultCells[] = {
    {kPwbLambdaB, 8, 3, " %-8.8s "}, {kPwbPiQ, 8, 3, " %-8.8s "}, {kPwbPiC, 8, 4, " %-8.8s "}, {kPwbPiE, 8, 4, " %-8.8s "},
};


// A hole count that holds a marker counts no holes.
float Holes(const std::uint8_t* block, std::size_t off) {
  // A marker taken as a number would enter the sum as that many holes. Any real count up to 65535
  // is held exactly by a float.
  const std::uint16_t n = get_u16(block, off);
  return n == kWordNotApplicable || n == kWordAny ? 0.0f : static_cast<float>(n);
}

}  // namespace

// Pairs the count with the descriptions. The extern declaration in the header gives this const
// object external linkage.
const FieldTable kPrintedWiringBoardFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

// Runs the model on one item. Every refusal returns before the first factor is written, so a
// failed run stores no partial set. Example: printed wiring assemblies, Lower quality, GB, 4
// planes, 100 wave and 10 hand holes give piC = 0.65 x 4^0.63 = 1.557, then (155.7 + 145.6) x
// 0.000017 x 2 x 1 = 0.0102, to which the surface-mount rate is added.
std::int16_t CalcItemPrintedWiringBoard(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  StartModel(item, kPwbFactorBytes, {kPwbTechnology, kPwbQuality});

  // On a hybrid substrate both factors stay 1, and neither environment nor quality is looked up,
  // so an undefined quality is no reason to refuse there.
  float piE = 1.0f, piQ = 1.0f;
  if (!OnHybridSubstrate(item)) {
    // The table holds tenths: 50 for NS means 5.0 and 5 for SF means 0.5.
    if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    // TableEntry yields a null pointer for a code without an entry, so the test must come before
    // the value is read.
    const std::int16_t* q = TableEntry(kPiQ, r[kPwbQuality]);
    if (q == nullptr) return RefuseNotDefined(msg, "Quality");
    piQ = static_cast<float>(*q);
  }
  // Needed on a hybrid substrate too, hence outside the branch above.
  const float* lambdaB = TableEntry(kLambdaB, r[kPwbTechnology]);
  if (lambdaB == nullptr) return RefuseNotDefined(msg, "Technology");

  float piC = 1.0f;
  // Discrete wiring keeps piC at 1 and never looks at the planes, so a missing count is refused
  // for wiring assemblies only.
  if (r[kPwbTechnology] == kPrintedWiringAssemblies) {
    const std::uint8_t planes = r[kPwbPlanes];
    if (planes == kByteNotApplicable || planes == kByteAny) return RefuseNotDefined(msg, "# of circuit planes");
    // Up to two planes piC stays 1; the formula would give 0.65 for a single plane. At 2 it gives
    // about 1.006, so the step is small, and 3 planes give 1.30.
    if (planes > 2) piC = static_cast<float>(0.65 * std::pow(static_cast<double>(planes), 0.63));
  }
  // The host's surface-mount rate is added as it stands, unless it is no number.
  const double lambdaSmt = get_f64(r, kPwbLambdaSmt);
  // An undefined rate stops the calculation; it is not taken as zero.
  if (IsDefinedReal(lambdaSmt) == 0) return RefuseNotDefined(msg, "Lambda SMT");

  const float n1 = Holes(r, kPwbWaveSoldered), n2 = Holes(r, kPwbHandSoldered);
  // Hand-soldered holes weigh 13 more than wave-soldered ones. Quality and environment multiply
  // this part alone; the surface-mount rate joins afterwards, in double precision, before the
  // total is narrowed to float.
  const float sum = (piC * n1 + (piC + 13.0f) * n2) * *lambdaB * piQ * piE;
  const float lambdaP = static_cast<float>(sum + lambdaSmt);

  put_f32(f, kPwbLambdaB, *lambdaB);
  put_f32(f, kPwbPiQ, piQ);
  put_f32(f, kPwbPiC, piC);
  put_f32(f, kPwbPiE, piE);
  // Takes bytes 20 to 27, the end of the 28-byte factor block. The offset is no multiple of 8, so
  // the value goes through the byte helper and not through a double pointer.
  bytes::put_f64(f, kPwbFactorLambdaSmt, lambdaSmt);
  put_f32(f, kPwbLambdaP, lambdaP);
  // The total is stored twice: in the factor block and in the item's own failure-rate field.
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

// Reports nothing and reads neither argument; undefined input is refused in the calculation.
std::int16_t CheckItemPrintedWiringBoard(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldPrintedWiringBoard(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS) {
    const std::uint8_t* g = item + kItemResults;
    // kResultCells describes floats, so the double needs its own branch.
    if (column == 5)
      RealCell(buffer, " %-9.9s ", 9, 5, get_f64(g, kPwbFactorLambdaSmt));
    else
      RealColumnCell(kResultCells, column, g, buffer);
    return 0;
  }
  const std::uint8_t* b = item + kItemEntered;
  switch (column) {
    // The precision cuts the text to ten characters: "Printed wi" or "Discrete w". This list has
    // no "---" entry, unlike the dialog's.
    case 1: ListCell(buffer, " %-10.10s ", kPwbTechnologyTexts, b[kPwbTechnology]); break;
    case 2: ListCell(buffer, " %-8.8s ", kMilSpecLowerTexts, b[kPwbQuality]); break;
    case 3: LongCell(buffer, " %-6.6s ", FT_BYTE, 6, b[kPwbPlanes]); break;
    case 4: LongCell(buffer, " %-8.8s ", FT_WORD, 8, get_u16(b, kPwbWaveSoldered)); break;
    case 5: LongCell(buffer, " %-8.8s ", FT_WORD, 8, get_u16(b, kPwbHandSoldered)); break;
    // An unknown column leaves the buffer as it was, and the function still returns 0.
    default: break;
  }
  return 0;
}

// ---- The dialog ----

namespace {

// Template 127's lists, byte for byte.
constexpr const char* kEquipmentTypeItems[] = {"---",
                                               "Automotive",
                                               "Consumer (television,radio,recorder)",
                                               "Computer",
                                               "Telecommunications",
                                               "Commercial Aircraft",
                                               "Industrial",
                                               "Military Ground Applications",
                                               "Military Aircraft (Cargo)",
                                               "Military Aircraft (Fighter)"};
constexpr const char* kSubstrateItems[] = {"---",
                                           "FR-4 Laminate",
                                           "FR-4 Multilayer Board",
                                           "FR-4 Multilayer Board w/Cooper Clad Invar",
                                           "Ceramic Multilayer Board",
                                           "Cooper Clad Invar",
                                           "Cooper Clad Molybdenum",
                                           "Carbon-Fiber/Epoxy Composite",
                                           "Kevlar Fiber",
                                           "Quartz Fiber",
                                           "Glass Fiber",
                                           "Epoxy/Glass Laminate",
                                           "Polyamide/Glass Laminate",
                                           "Polyamide/Kevlar Laminate",
                                           "Polyamide/Quartz Laminate",
                                           "Epoxy/Kevlar Laminate",
                                           "Alumina (Ceramic)",
                                           "Epoxy Aramid Fiber",
                                           "Polyamide Aramid Fiber",
                                           "Epoxy-Quartz",
                                           "Fiberglass Teflon Laminates",
                                           "Porcelainized Cooper Clad Invar",
                                           "Fiberglass Ceramic Fiber"};
// Counts include the leading "---", leaving 9 and 22 real choices. The choice is kept as one byte,
// so inserting or reordering entries would change what stored items mean.
static_assert(std::size(kEquipmentTypeItems) == 10 && std::size(kSubstrateItems) == 23);

}  // namespace

// Nine controls take input, matching the nine bindings in the constructor; the other twelve are
// labels sharing IDC_STATIC. The size is repeated in the header, and too few entries would leave
// blank items without a compile error.
const DialogItem kPrintedWiringBoardControls[21] = {
    DlgText(IDC_STATIC, "Technology:"),          DlgCombo(IDC_PWB_TECHNOLOGY, kPwbTechnologyItems),
    DlgText(IDC_STATIC, "Quality:"),             DlgCombo(IDC_PWB_QUALITY, kMilSpecLowerItems),
    DlgText(IDC_STATIC, "# of circuit planes:"), DlgEdit(IDC_PWB_PLANES),
    DlgText(IDC_STATIC, "# of holes soldered"),
    DlgText(IDC_STATIC, "WAVE:"),                DlgEdit(IDC_PWB_WAVE),
    DlgText(IDC_STATIC, "HAND:"),                DlgEdit(IDC_PWB_HAND),
    DlgText(IDC_STATIC, "Equipment Type:"),      DlgCombo(IDC_PWB_EQUIPMENT_TYPE, kEquipmentTypeItems),
    DlgText(IDC_STATIC, "Substrate Material:"),  DlgCombo(IDC_PWB_SUBSTRATE, kSubstrateItems),
    DlgText(IDC_STATIC, "Solder joint height:"), DlgEdit(IDC_PWB_SOLDER_JOINT_HEIGHT),
    DlgText(IDC_STATIC, "(mils)"),
    DlgText(IDC_STATIC, "Design life cycle of equipment:"), DlgEdit(IDC_PWB_DESIGN_LIFE),
    DlgText(IDC_STATIC, "(yrs.)"),
};

CPrintedWiringBoardDlg::CPrintedWiringBoardDlg(UINT templateId, CWnd* parentWindow)
    : CFieldListDlg(templateId, parentWindow) {
  // Ties each control to its block offset and member, and the helper has to suit the stored width:
  // bytes for lists and planes, 16 bits for holes. The byte at 5 and the float at 10 have no
  // control and so no binding.
  Bind({
      ListField(IDC_PWB_QUALITY, kPwbQuality, m_nQuality, kLibrary),
      ListField(IDC_PWB_TECHNOLOGY, kPwbTechnology, m_nTechnology, kLibrary),
      ByteField(IDC_PWB_PLANES, kPwbPlanes, m_nPlanes, kLibrary),
      UIntField(IDC_PWB_HAND, kPwbHandSoldered, m_nHandSoldered, kLibrary),
      UIntField(IDC_PWB_WAVE, kPwbWaveSoldered, m_nWaveSoldered, kLibrary),
      ListField(IDC_PWB_EQUIPMENT_TYPE, kPwbEquipmentType, m_nEquipmentType, kOperating),
      ListField(IDC_PWB_SUBSTRATE, kPwbSubstrate, m_nSubstrate, kOperating),
      FloatField(IDC_PWB_DESIGN_LIFE, kPwbDesignLife, m_fDesignLife, kOperating),
      FloatField(IDC_PWB_SOLDER_JOINT_HEIGHT, kPwbSolderJointHeight, m_fSolderJointHeight, kOperating),
  });
}

// Constexpr because the view serves as a template argument below.
constexpr FamilyView kPrintedWiringBoardView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kPrintedWiringBoardWorkers =
    WorkersWithView<kPrintedWiringBoardView>(CalcItemPrintedWiringBoard, CheckItemPrintedWiringBoard,
                                             GetFieldPrintedWiringBoard, &kPrintedWiringBoardFields);

}  // namespace zenpr20
