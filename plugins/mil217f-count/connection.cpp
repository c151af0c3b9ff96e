// Connections, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/connection.h"

#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;

constexpr std::size_t kFactorBytes = 40;

// MIL-HDBK-217F N2, Appendix A: lambda_g of connections, failures per 10^6 hours x the row's
// divisor (given by each connection type's rule, below).
constexpr GenericRow kLambdaG[] = {
//    GB   GF    GM   NS    NU  AIC   AIF   AUC   AUF   ARW  SF    MF    ML     CL
    {{130, 260,  910, 520, 1400, 520,  780,  780, 1000, 2100, 65, 1200, 3100, 55000}},  // 0 hand solder          10^5
    {{ 70, 140,  490, 280,  770, 280,  420,  420,  560, 1100, 35,  630, 1700, 29000}},  // 1 wrapped and soldered 10^6
    {{ 26,  52,  180, 100,  290, 100,  160,  160,  210,  420, 13,  230,  620, 11000}},  // 2 crimp                10^5
    {{150, 300, 1000, 600, 1700, 600,  900,  900, 1200, 2400, 75, 1300, 3600, 63000}},  // 3 weld                 10^7
    {{ 68, 140,  480, 270,  750, 270,  410,  410,  540, 1100, 34,  610, 1600, 29000}},  // 4 solderless wrap      10^7
    {{ 12,  24,   84,  48,  130,  48,   72,   72,   96,  190,  6,  110,  290,  5000}},  // 5 clip termination     10^5
    {{ 69, 140,  480, 280,  760, 280,  410,  410,  550, 1100, 35,  620, 1700, 29000}},  // 6 reflow solder        10^6
    {{170, 340, 1200, 680, 1900, 680, 1000, 1000, 1400, 2700, 85, 1500, 4100,  7100}},  // 7 spring contact       10^3, CL 10^2
    {{ 62, 120,  430, 250,  680, 250,  370,  370,  500,  990, 31,  560, 1500, 26000}},  // 8 terminal block       10^3
};

// The row and divisor of each connection type, in the block's order.
constexpr GenericRowRule kRules[kConnectionTypes] = {
    {0, 5}, {2, 5}, {3, 7}, {4, 7}, {1, 6}, {5, 5}, {6, 6}, {7, 3, CL, 2}, {8, 3},
};

constexpr std::size_t CountOffset(std::size_t i) { return kCnnCounts + 2 * i; }

// A count that holds a marker has no part in the sum.
bool Counted(std::uint16_t n) { return n != kWordNotApplicable && n != kWordAny; }

// The input view's column k: its title and width, the FormatLongField width and the format;
// the result view's: title and width, the FormatRealField width and decimals, the blanks of a
// zero rate and the format.
struct CountColumn {
  zenpr20::ColumnDesc column;
  std::int16_t width;
  const char* format;
};
struct RateColumn {
  zenpr20::ColumnDesc column;
  std::int16_t width, decimals;
  const char* blanks;
  const char* format;
};
constexpr CountColumn kCountColumns[kConnectionTypes] = {
    {{" HAND ", 6}, 4, " %-4.4s "},          {{" CRIMP ", 7}, 5, " %-5.5s "},   {{" WELD ", 6}, 4, " %-4.4s "},
    {{" WRAP ", 6}, 4, " %-4.4s "},          {{" SOLDERED ", 10}, 8, " %-8.8s "}, {{" CLIP ", 6}, 4, " %-5.5s "},
    {{" REFLOW ", 8}, 6, " %-6.6s "},        {{" CONTACT ", 9}, 7, " %-7.7s "}, {{" T.BLOCK ", 9}, 7, " %-7.7s "},
};
constexpr const char* kBlanks8 = "        ";
constexpr const char* kBlanks9 = "         ";
constexpr const char* kBlanks11 = "           ";
constexpr RateColumn kRateColumns[kConnectionTypes] = {
    {{" HAND Lg  ", 10}, 8, 4, kBlanks8, " %-8.8s "},
    {{" CRIMP Lg ", 10}, 8, 5, kBlanks8, " %-8.8s "},
    {{"  WELD Lg  ", 11}, 9, 6, kBlanks9, " %-9.9s "},
    {{"  WRAP Lg  ", 11}, 9, 7, kBlanks9, " %-9.9s "},
    {{" SOLDERED Lg ", 13}, 11, 5, kBlanks11, " %-11.11s "},
    {{" CLIP Lg  ", 10}, 8, 5, kBlanks8, " %-8.8s "},  // as wide as its neighbours
    {{" REFLOW Lg ", 11}, 9, 6, kBlanks9, " %-9.9s "},
    {{" CONTACT Lg ", 12}, 10, 6, kBlanks9, " %-10.10s "},
    {{" T.BLOCK Lg ", 12}, 10, 6, kBlanks9, " %-10.10s "},
};

constexpr auto kInputColumns = [] {
  std::array<zenpr20::ColumnDesc, kConnectionTypes> c{};
  for (std::size_t i = 0; i < kConnectionTypes; ++i) c[i] = kCountColumns[i].column;
  return c;
}();
constexpr auto kResultColumns = [] {
  std::array<zenpr20::ColumnDesc, kConnectionTypes> c{};
  for (std::size_t i = 0; i < kConnectionTypes; ++i) c[i] = kRateColumns[i].column;
  return c;
}();
constexpr std::int16_t kOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kOrder, kOrder};

// The labels, in the block's order.
constexpr const char* kLabels[kConnectionTypes] = {"Hand Solder",      "Crimp",         "Weld",
                                                   "Solderless Wrap",  "Wrapped and Soldered",
                                                   "Clip Termination", "Reflow Solder", "Spring Contact",
                                                   "Terminal Block"};

// The counts the parts library supplies: all but spring contacts and terminal blocks.
constexpr auto kFields = [] {
  std::array<CountField, kConnectionTypes> f{};
  for (std::size_t i = 0; i < kConnectionTypes; ++i)
    f[i] = {CountFieldKind::Count, kConnectionIds[i], static_cast<std::uint8_t>(CountOffset(i)), i < 7};
  return f;
}();

}  // namespace

constexpr std::array<DialogItem, 20> kConnectionControls = [] {
  std::array<DialogItem, 20> c{};
  c[0] = DlgText(-1, "Type of connections");
  c[1] = DlgText(-1, "QTY");
  for (std::size_t i = 0; i < kConnectionTypes; ++i) {
    c[2 + 2 * i] = DlgText(-1, kLabels[i]);
    c[3 + 2 * i] = DlgEdit(kConnectionIds[i]);
  }
  return c;
}();

CConnectionDlg::CConnectionDlg(UINT templateId, CWnd* parentWindow)
    : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemConnection(std::uint8_t* item, char** msg) {
  ClearFactors(item, kFactorBytes);
  int column = 0;
  if (!EnvironmentColumnOf(item, &column, msg)) return RC_MESSAGES;
  const std::uint8_t* r = item + kItemResolved;
  std::uint8_t* f = item + kItemEntered;
  float lambda = 0.0f;
  for (std::size_t i = 0; i < kConnectionTypes; ++i) {
    const std::uint16_t n = bytes::get_u16(r, CountOffset(i));
    if (!Counted(n)) continue;
    const GenericRowRule& rule = kRules[i];
    const float lambdaG = static_cast<float>(kLambdaG[rule.row][static_cast<std::size_t>(column)]) /
                          RowDivisor(rule, column);
    bytes::put_f32(f, kFactorLambdaG + 4 * i, lambdaG);
    lambda += static_cast<float>(n) * lambdaG;
  }
  bytes::put_f32(f, kFactorLambda, lambda);
  bytes::put_f32(item, kItemFailureRate, lambda);
  return RC_DONE;
}

std::int16_t CheckItemConnection(char**, std::uint8_t* item) {
  // A count left empty stays so rather than taking the library's.
  for (std::size_t i = 0; i < kConnectionTypes; ++i)
    if (bytes::get_u16(item + kItemEntered, CountOffset(i)) == kWordNotApplicable)
      bytes::put_u16(item + kItemResolved, CountOffset(i), kWordNotApplicable);
  return RC_DONE;
}

std::int16_t GetFieldConnection(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item) {
  if (column < 1 || column > static_cast<std::int16_t>(kConnectionTypes)) return 0;
  const auto i = static_cast<std::size_t>(column - 1);
  if (mode != MODE_RESULTS) {
    const CountColumn& c = kCountColumns[i];
    zenpr20::LongCell(buffer, c.format, FT_WORD, c.width, bytes::get_u16(item + kItemEntered, CountOffset(i)));
    return 0;
  }
  const RateColumn& c = kRateColumns[i];
  const float lambdaG = bytes::get_f32(item + kItemResults, kFactorLambdaG + 4 * i);
  if (lambdaG == 0.0f)
    zenpr20::TextCell(buffer, c.format, c.blanks);
  else
    zenpr20::RealCell(buffer, c.format, c.width, c.decimals, lambdaG);
  return 0;
}

ZENPR19_WORKERS(Connection, kView);

}  // namespace zenpr19
