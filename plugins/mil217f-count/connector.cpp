// Connectors, MIL-HDBK-217F N2 Appendix A.
#include "plugins/mil217f-count/connector.h"

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/messages.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-count/field_tables.h"
#include "plugins/mil217f-stress/connector.h"

namespace zenpr19 {
namespace {

using namespace framework;
using zenpr20::FamilyView;
using zenpr20::kConnectorTypeItems;
using zenpr20::kConnectorTypeViewTexts;
using zenpr20::kConnectorSocketTypeItems;

static_assert(std::size(kConnectorTypeViewTexts) == std::size(kConnectorTypeItems) - 1);

// The configurations and socket types by their 1-based numbers.
enum Configuration : std::uint8_t { kCircular = 1, kPcb, kHexagonal, kRackPanel, kRectangular, kCoaxial, kTelephone,
                                    kPower, kTriaxial, kSockets };
enum Socket : std::uint8_t { kDip = 1, kSip, kChipCarrier, kPga };

// The IC sockets with a rate of their own.
bool RatedSocket(std::uint8_t socket) { return socket == kDip || socket == kSip || socket == kPga; }

// MIL-HDBK-217F N2, Appendix A: lambda_g of connectors, failures per 10^6 hours x the row's
// divisor (given by the row rule of the model, below).
constexpr GenericRow kLambdaG[] = {
//    GB   GF    GM   NS    NU  AIC   AIF   AUC   AUF   ARW  SF    MF    ML     CL
    {{110, 130, 1100, 650, 1800, 490,  820, 1600, 2500, 3100, 55, 1400, 4400, 64000}},  // 0 circular 10^5; the rest 10^3
    {{ 44,  52,  450, 260,  730, 200,  330,  650,  980, 1300, 22,  560, 1800, 25000}},  // 1 PCB             10^3
    {{160, 190, 1700, 970, 2700, 740, 1200, 2500, 3700, 4700, 82, 2100, 6700,  9500}},  // 2 hexagonal       10^3, CL 10^2
    {{ 23,  27,  240, 140,  380, 100,  170,  340,  520,  660, 11,  300,  930, 13000}},  // 3 rack, panel     10^3
    {{ 50,  60,  520, 300,  840, 230,  380,  750, 1100, 1400, 25,  650, 2000, 29000}},  // 4 rectangular     10^3
    {{ 45,  53,  460, 270,  750, 200,  340,  670, 1000, 1300, 22,  580, 1800, 26000}},  // 5 coaxial, RF     10^5
    {{ 82,  97,  850, 490, 1400, 370,  620, 1200, 1800, 2300, 41, 1100, 3300, 48000}},  // 6 telephone       10^4
    {{ 35, 110,  490, 210,  630, 280,  420,  390,  460,  880, 18,  490, 1300, 23000}},  // 7 DIP, SIP, PGA sockets 10^4
};
static_assert(std::size(kLambdaG) == 8);

// MIL-HDBK-217F N2, Appendix A: piQ of connectors and of IC sockets, MIL-SPEC and any other
// quality, tenths.
constexpr std::int16_t kPiQ[] = {10, 20};
constexpr std::int16_t kSocketPiQ[] = {3, 10};
constexpr QualityRule kQuality = {kPiQ, 0.1f, "Quality"};
constexpr QualityRule kSocketQuality = {kSocketPiQ, 0.1f, "Quality"};

// The row of 1-based choices: the configurations up to telephone by themselves, the rated IC
// sockets row 7, everything else row 0 over 10^3.
GenericRowRule RowOf(unsigned configuration, std::uint8_t socket) {
  switch (configuration) {
    case kCircular: case kCoaxial: return {configuration - 1u, 5};
    case kTelephone: return {configuration - 1u, 4};
    case kHexagonal: return {configuration - 1u, 3, CL, 2};
    case kPcb: case kRackPanel: case kRectangular: return {configuration - 1u, 3};
    case kSockets: return RatedSocket(socket) ? GenericRowRule{7, 4} : GenericRowRule{0, 3};
    default: return {0, 3};
  }
}

constexpr zenpr20::ColumnDesc kInputColumns[] = {
    {" Configuration ", 15}, kQualColumn, {"    Socket         Type     ", 14}};
constexpr zenpr20::ColumnDesc kResultColumns[] = {kLambdaGColumn, kPiQColumn};
constexpr std::int16_t kInputOrder[] = {1, 3, 2};
constexpr std::int16_t kResultOrder[] = {1, 2};
constexpr FamilyView kView = {kInputColumns, kResultColumns, kInputOrder, kResultOrder};
constexpr ListColumn kInputCells[] = {{kConConfiguration, " %-13.13s ", kConnectorTypeViewTexts},
                                      MilSpecCell(kConQuality),
                                      {kConSocket, " %-12.12s ", ChoiceTexts(kConnectorSocketTypeItems)}};
constexpr zenpr20::RealColumn kResultCells[] = {{kFactorLambdaG, 8, 5, " %-8.8s "}, kPiQCell};

constexpr CountField kFields[] = {ListField(IDC_TYPE, kConConfiguration), ListField(IDC_CON_QUALITY, kConQuality),
                                  ListField(IDC_CON_SOCKET, kConSocket, false)};

}  // namespace

constexpr std::array<DialogItem, 6> kConnectorControls = {
    {DlgText(-1, " Configuration :"), DlgCombo(IDC_TYPE, kConnectorTypeItems), DlgText(-1, "Quality:"),
     DlgCombo(IDC_CON_QUALITY, kMilSpecItems), DlgText(-1, "Sockets Type :"),
     DlgCombo(IDC_CON_SOCKET, kConnectorSocketTypeItems)}};

CConnectorDlg::CConnectorDlg(UINT templateId, CWnd* parentWindow) : CPartsCountDlg(templateId, parentWindow, kFields) {}

std::int16_t CalcItemConnector(std::uint8_t* item, char** msg) {
  std::uint8_t* r = DecrementedLists(item, {kConConfiguration, kConQuality, kConSocket});
  const unsigned configuration = r[kConConfiguration] + 1u;
  const std::uint8_t quality = MilSpecOrOther(r[kConQuality]);  // the other quality: the second
  const std::int16_t rc =
      GenericQualityRate(item, kLambdaG, RowOf(configuration, static_cast<std::uint8_t>(r[kConSocket] + 1u)),
                         "Configuration", configuration == kSockets ? kSocketQuality : kQuality, quality, msg);
  // The item's failure rate is half of lambda but for PCB connectors and IC sockets.
  if (rc == RC_DONE && configuration != kPcb && configuration != kSockets)
    bytes::put_f32(item, kItemFailureRate, 0.5f * bytes::get_f32(item + kItemEntered, kFactorLambda));
  return rc;
}

std::int16_t CheckItemConnector(char** msg, std::uint8_t* item) {
  const std::uint8_t* r = item + kItemResolved;
  const std::uint8_t configuration = r[kConConfiguration];
  if (configuration == kPower || configuration == kTriaxial ||
      (configuration == kSockets && !RatedSocket(r[kConSocket]))) {
    AppendMessage(msg, "%s", kNotValidForThisMethod);
    return RC_MESSAGES;
  }
  return RC_DONE;
}

ZENPR19_LIST_OR_REAL_WORKERS(Connector, kView, kInputCells, kResultCells);

}  // namespace zenpr19
