// Connectors (family 10) by the parts-count method: parameter block, the model
// lambda = lambda_g x piQ by configuration and socket type, of which the failure rate is half for
// most configurations, the check that refuses the configurations the method does not rate, the
// view columns and the edit dialog CConnectorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   configuration (list: circular .. IC sockets, 10 configurations)
//    2    1   quality (list: MIL-SPEC, Non-MIL)
//    3    1   socket type (list: DIP, SIP, chip carrier, PGA, relay, transistor, tube and CRT)
//
// Factor block (+184 of the working copy, shown from +248), floats; 12..63 left alone:
//    0 lambda, 4 lambda_g, 8 piQ; the failure rate +68 is lambda or half of it
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/mil217f-count/count_dialog.h"

namespace zenpr19 {

constexpr std::size_t kConConfiguration = 1;
constexpr std::size_t kConQuality = 2;
constexpr std::size_t kConSocket = 3;
constexpr int IDC_CON_QUALITY = 1007;
constexpr int IDC_CON_SOCKET = 1002;

ZENPR19_FAMILY(Connector, 116, 6);

}  // namespace zenpr19
