// Connections, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/connection.h"

#include <array>

#include "platform/bytes.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/dialog_controls.h"
#include "plugins/mil217f-stress/family_frame.h"

namespace zenpr20 {
namespace {

using namespace framework;
using bytes::get_u16;
using bytes::put_f32;

constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0},  {FT_LIST, 0, 1},  {FT_WORD, 0, 2},  {FT_WORD, 0, 4},  {FT_WORD, 0, 6}, {FT_WORD, 0, 8},
    {FT_WORD, 0, 10}, {FT_WORD, 0, 12}, {FT_WORD, 0, 14}, {FT_WORD, 0, 16}, {FT_WORD, 0, 18},
};
static_assert(std::size(kFieldDescs) == 11);

// MIL-HDBK-217F N2: lambda_b per connection, failures/10^6 h, in the order of the counts.
constexpr std::array<float, kConnKinds> kLambdaB = {
    0.0013f,    // hand solder
    0.00026f,   // crimp
    0.000015f,  // weld
    6.8e-6f,    // solderless wrap
    0.00007f,   // wrapped and soldered
    0.00012f,   // clip termination
    0.000069f,  // reflow solder
    0.17f,      // spring contact
    0.062f,     // terminal block
};

// MIL-HDBK-217F N2: piE in tenths.
constexpr EnvTable kPiE = {
//  GB  GF  GM  NS  NU   AIC AIF AUC AUF ARW  SF MF  ML   CL
    10, 20, 70, 40, 110, 40, 60, 60, 80, 160, 5, 90, 240, 4200};

// Columns: input view (the counts), then result view.
constexpr ColumnDesc kInputColumns[] = {
    {" HAND ", 6}, {" CRIMP ", 7},  {" WELD ", 6},    {" WRAP ", 6},    {" SOLDERED ", 10},
    {" CLIP ", 6}, {" REFLOW ", 8}, {" CONTACT ", 9}, {" T.BLOCK ", 9},
};
constexpr ColumnDesc kResultColumns[] = {{" PI  e ", 7}};
constexpr std::int16_t kInputOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr std::int16_t kResultOrder[] = {1};

constexpr RealColumn kResultCells[] = {{kConnPiE, 5, 2, " %-5.5s "}};

// Each count left-aligned between two blanks, in the column's width less those two.
constexpr const char* kCountFormats[] = {" %-4.4s ", " %-5.5s ", " %-4.4s ", " %-4.4s ", " %-8.8s ",
                                         " %-4.4s ", " %-6.6s ", " %-7.7s ", " %-7.7s "};
static_assert(std::size(kCountFormats) == kConnKinds);

// A count that holds a marker takes part as no connection.
float CountOf(const std::uint8_t* block, std::size_t kind) {
  const std::uint16_t n = get_u16(block, kConnCounts + 2 * kind);
  return n == kWordNotApplicable || n == kWordAny ? 0.0f : static_cast<float>(n);
}

}  // namespace

const FieldTable kConnectionFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

std::int16_t CalcItemConnection(std::uint8_t* item, char** msg) {
  const std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  put_f32(f, kConnLambdaP, 0.0f);
  put_f32(f, kConnPiE, 0.0f);

  float piE = 1.0f;
  if (!OnHybridSubstrate(item) && !EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
  float sum = 0.0f;
  for (std::size_t k = 0; k < kConnKinds; ++k) sum += CountOf(r, k) * kLambdaB[k];
  const float lambdaP = sum * piE;

  put_f32(f, kConnPiE, piE);
  put_f32(f, kConnLambdaP, lambdaP);
  bytes::put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemConnection(char**, std::uint8_t*) { return RC_DONE; }

std::int16_t GetFieldConnection(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  return FamilyCell(mode, column, buffer, item, kResultCells, [&](const std::uint8_t* b) {
    if (column < 1 || static_cast<std::size_t>(column) > kConnKinds) return;
    const std::size_t k = static_cast<std::size_t>(column) - 1u;
    const std::int16_t width = static_cast<std::int16_t>(kInputColumns[k].width - 2);
    LongCell(buffer, kCountFormats[k], FT_WORD, width, get_u16(b, kConnCounts + 2 * k));
  });
}

// ---- The dialog ----

namespace {

constexpr int IDC_HAND_SOLDER = IDC_CONN_FIRST, IDC_CRIMP = 1229, IDC_WELD = 1230, IDC_SOLDERLESS_WRAP = 1231,
              IDC_WRAPPED_SOLDERED = 1232, IDC_CLIP = 1233, IDC_REFLOW = 1234, IDC_SPRING = 1235,
              IDC_TERMINAL_BLOCK = 1236;

}  // namespace

// The labels stand in the group "Type of connections", the edit controls in the group "QTY".
const DialogItem kConnectionControls[20] = {
    DlgText(IDC_STATIC, "Type of connections"), DlgText(IDC_STATIC, "QTY"),
    DlgText(IDC_STATIC, "Hand Solder"),          DlgEdit(IDC_HAND_SOLDER),
    DlgText(IDC_STATIC, "Crimp"),                DlgEdit(IDC_CRIMP),
    DlgText(IDC_STATIC, "Weld"),                 DlgEdit(IDC_WELD),
    DlgText(IDC_STATIC, "Solderless Wrap"),      DlgEdit(IDC_SOLDERLESS_WRAP),
    DlgText(IDC_STATIC, "Wrapped and Soldered"), DlgEdit(IDC_WRAPPED_SOLDERED),
    DlgText(IDC_STATIC, "Clip Termination"),     DlgEdit(IDC_CLIP),
    DlgText(IDC_STATIC, "Reflow Solder"),        DlgEdit(IDC_REFLOW),
    DlgText(IDC_STATIC, "Spring Contact"),       DlgEdit(IDC_SPRING),
    DlgText(IDC_STATIC, "Terminal Block"),       DlgEdit(IDC_TERMINAL_BLOCK),
};

// The counts in block order, from a library part as from a block.
CConnectionDlg::CConnectionDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
  for (std::size_t k = 0; k < kConnKinds; ++k)
    Bind({UIntField(IDC_CONN_FIRST + static_cast<int>(k), kConnCounts + 2 * k, m_nCounts[k], kLibrary)});
}

constexpr FamilyView kConnectionView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kConnectionWorkers =
    WorkersWithView<kConnectionView>(CalcItemConnection, CheckItemConnection, GetFieldConnection, &kConnectionFields);

}  // namespace zenpr20
