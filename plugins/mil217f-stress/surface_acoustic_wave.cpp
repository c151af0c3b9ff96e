// Surface acoustic wave devices, MIL-HDBK-217F N2.
#include "plugins/mil217f-stress/surface_acoustic_wave.h"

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
using bytes::put_f32;

constexpr FieldDesc kFieldDescs[] = {
    {FT_LIST, 0, 0}, {FT_LIST, 0, 1}, {FT_LIST, 0, kSawQuality}, {FT_BYTE, 0, 3}, {FT_FLOAT, 0, 4},
};
static_assert(std::size(kFieldDescs) == 5);

// MIL-HDBK-217F N2: lambda_b, failures/10^6 h, and piQ of a high-quality device (any
// other takes 1.0).
constexpr float kLambdaB = 2.1f;
constexpr float kPiQHighQuality = 0.1f;
// The model compares 0-based values from the resolved block, while the entered byte counts from 1
// with 0 for "---": HIGH QUALITY is imported as 1 but tested as 0.
constexpr std::uint8_t kHighQuality = 0;

// MIL-HDBK-217F N2: piE in tenths.
constexpr EnvTable kPiE = {
//  GB GF  GM  NS  NU  AIC AIF AUC AUF ARW SF MF  ML   CL
    5, 20, 40, 40, 60, 40, 50, 50, 80, 80, 5, 50, 120, 2200};

// Columns: input view, then result view.
constexpr ColumnDesc kInputColumns[] = {{"    Qual      ", 14}};
constexpr ColumnDesc kResultColumns[] = {{"PI  q", 5}, {" PI  e ", 7}};
constexpr std::int16_t kInputOrder[] = {1};
constexpr std::int16_t kResultOrder[] = {2, 1};

// Entries follow the column numbers of kResultColumns, piQ then piE, not the order in
// kResultOrder; swapping them here alone would put each factor under the other's title. A blank, 3
// characters and a blank fill the 5 places of the first column.
constexpr RealColumn kResultCells[] = {{kSawPiQ, 3, 1, " %-3.3s "}, {kSawPiE, 5, 2, " %-5.5s "}};

constexpr const char* kQualityTexts[] = {"HIGH QUALITY", "COMMERCIAL"};

}  // namespace

const FieldTable kSurfaceAcousticWaveFields = {static_cast<std::uint16_t>(std::size(kFieldDescs)), kFieldDescs};

// Both factors start at 1.0 and a part on a hybrid substrate keeps them, so its rate is 2.1.
// Elsewhere a high-quality device in GF gets 0.1 x 2.0 x 2.1 = 0.42, a commercial one 4.2.
std::int16_t CalcItemSurfaceAcousticWave(std::uint8_t* item, char** msg) {
  std::uint8_t* r = item + kItemResolved;
  // The factors go over the entered block of the working copy, so an entered value has to be read
  // before PutFactors.
  std::uint8_t* f = item + kItemEntered;
  StartModel(item, kSawFactorBytes, {kSawQuality});

  float piE = 1.0f, piQ = 1.0f;
  if (!OnHybridSubstrate(item)) {
    // A refused environment returns before the factors and the failure rate are stored.
    if (!EnvironmentFactor(item, kPiE, kTenths, &piE, msg)) return RC_MESSAGES;
    // An unset quality counts as commercial.
    if (r[kSawQuality] == kHighQuality) piQ = kPiQHighQuality;
  }
  const float lambdaP = piQ * piE * kLambdaB;
  PutFactors(f, {{kSawLambdaP, lambdaP}, {kSawPiQ, piQ}, {kSawPiE, piE}});
  put_f32(item, kItemFailureRate, lambdaP);
  return RC_DONE;
}

std::int16_t CheckItemSurfaceAcousticWave(char**, std::uint8_t*) { return RC_DONE; }

// Result cells are read from the results block, not from where the model writes its factors. In
// the other modes a column other than 1 leaves the buffer as it was.
std::int16_t GetFieldSurfaceAcousticWave(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (mode == MODE_RESULTS)
    RealColumnCell(kResultCells, column, item + kItemResults, buffer);
  else if (column == 1)
    ListCell(buffer, " %-12.12s ", kQualityTexts, item[kItemEntered + kSawQuality]);
  return 0;
}

// ---- The dialog ----

namespace {

// Template 135's list, byte for byte.
constexpr const char* kQualityItems[] = {"---", "HIGH QUALITY", "COMMERCIAL"};

}  // namespace

const DialogItem kSurfaceAcousticWaveControls[2] = {
    DlgText(IDC_STATIC, "Quality:"),
    DlgCombo(IDC_SAW_QUALITY, kQualityItems),
};

CSurfaceAcousticWaveDlg::CSurfaceAcousticWaveDlg(UINT templateId, CWnd* parentWindow)
    : CFieldListDlg(templateId, parentWindow) {
  Bind({
      ListField(IDC_SAW_QUALITY, kSawQuality, m_nQuality, kLibrary),
  });
}

// The extern declaration in the header gives this constexpr object external linkage, so the
// ViewColumns aliases there can name it, while its value stays usable as a template argument here.
constexpr FamilyView kSurfaceAcousticWaveView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
const FamilyWorkers kSurfaceAcousticWaveWorkers =
    WorkersWithView<kSurfaceAcousticWaveView>(CalcItemSurfaceAcousticWave, CheckItemSurfaceAcousticWave,
                                              GetFieldSurfaceAcousticWave, &kSurfaceAcousticWaveFields);


// ---- Parts-list import ----

namespace {

enum ImportKey : int { kQual };
constexpr ImportKeyword kImportKeywords[] = {{"QUAL", kQual}};
constexpr ImportWord kQualityWords[] = {{"HIGH", 1}, {"COMM", 2}};

}  // namespace

// With a single keyword the callback needs no key. A line without QUAL leaves the quality byte as
// it came, since nothing is preset.
std::int16_t ImportItemSurfaceAcousticWave(std::uint8_t*, std::uint8_t* item, const ImportRest& rest, std::uint8_t,
                                           ImportTemperature) {
  std::uint8_t* b = item + kItemEntered;
  ForEachKeyword(rest, kImportKeywords, [&](int, ImportText value) {
    PutImportChoice(b, kSawQuality, LookUpWord(kQualityWords, value, WordMatch::kExact));
  });
  return 0;
}

}  // namespace zenpr20
