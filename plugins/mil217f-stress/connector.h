// Connectors (family 10): nine configurations with lambda_p = lambda_b x piT x piK x piQ x piE
// and a contact temperature rise from the current per contact, and IC sockets with
// lambda_p = lambda_b x piP x piQ x piE; parameter block and field table, the check, the view
// columns and the edit dialog CConnectorDlg. The item's failure rate is that of one connector:
// half the mated pair's, but for PCB connectors and sockets.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Type, configuration (list 1..10; 10 IC sockets)
//    2    1   Socket type (list 1..7)
//    3    1   Contact size (list 1..9, 12 GA .. 32 GA)
//    4    1   Quality (list: MIL-SPEC, lower)
//    5    1   byte without control
//    6    2   number of active contacts (unsigned 16-bit)
//    8    4   amperes per contact (float)
//   12    4   mating cycles per 1000 hours (float)
//   16    4   float without control
//
// Factor block (+184 of the working copy, shown from +248), floats; 32..63 left alone:
//    0 lambda_p (mated pair), 4 lambda_b, 8 piE, 12 piK, 16 piP, 20 piT, 24 piQ, 28 dT (C)
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/import.h"

namespace zenpr20 {

constexpr std::size_t kConType = 1;
constexpr std::size_t kConSocketType = 2;
constexpr std::size_t kConContactSize = 3;
constexpr std::size_t kConQuality = 4;
constexpr std::size_t kConContacts = 6;
constexpr std::size_t kConAmperes = 8;
constexpr std::size_t kConCycles = 12;
constexpr std::size_t kConUnusedFloat = 16;  // the import is its only writer

constexpr std::size_t kConLambdaP = 0;
constexpr std::size_t kConLambdaB = 4;
constexpr std::size_t kConPiE = 8;
constexpr std::size_t kConPiK = 12;
constexpr std::size_t kConPiP = 16;
constexpr std::size_t kConPiT = 20;
constexpr std::size_t kConPiQ = 24;
constexpr std::size_t kConDeltaT = 28;
constexpr std::size_t kConFactorBytes = 32;

// Template 117's configurations; the view shows a few in other words.
inline constexpr const char* kConnectorTypeItems[] = {"---", "Circular", "PCB", "Hexagonal", "Rack|Panel",
                                                      "Restangular", "Coaxial|rf", "Telephone", "Power", "Triaxial",
                                                      "IC sockets"};
inline constexpr const char* kConnectorTypeViewTexts[] = {"Circular", "PCB", "Hexagonal", "Rack/Panel", "Restangular",
                                                          "Coaxial/RF", "Telephone", "Power", "Triaxial", "Socket"};
// Template 117's socket types.
inline constexpr const char* kConnectorSocketTypeItems[] = {"---", "DIP", "SIP", "Chip Carrier", "PGA", "Relay",
                                                            "Transistor", "El. Tube,CRT"};

extern const framework::FieldTable kConnectorFields;
extern const framework::FamilyWorkers kConnectorWorkers;

std::int16_t CalcItemConnector(std::uint8_t* item, char** msg);
std::int16_t CheckItemConnector(char** msg, std::uint8_t* item);
extern const FamilyView kConnectorView;
inline constexpr auto& GetViewFieldsConnector = ViewColumns<kConnectorView>::Fields;
inline constexpr auto& GetFieldLengthConnector = ViewColumns<kConnectorView>::Length;
inline constexpr auto& GetFieldTitleConnector = ViewColumns<kConnectorView>::Title;
std::int16_t GetFieldConnector(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog: template 117, the item header's controls and these. The Configuration combo
// box is the framework's IDC_TYPE.
constexpr UINT kConnectorTemplate = 117;
constexpr int IDC_CON_SOCKET_TYPE = 1000;
constexpr int IDC_CON_QUALITY = 1007;
constexpr int IDC_CON_CYCLES = 1185;
constexpr int IDC_CON_CONTACTS = 1206;
constexpr int IDC_CON_CONTACT_SIZE = 1208;
constexpr int IDC_CON_AMPERES = 1209;
extern const DialogItem kConnectorControls[14];

class CConnectorDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings Type, Socket type, Contact size, Quality and the
  // contact count; the amperes and the cycles stay.
  CConnectorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nType = 0;
  std::uint8_t m_nSocketType = 0;
  std::uint8_t m_nContactSize = 0;
  std::uint8_t m_nQuality = 0;
  std::uint16_t m_nContacts = 0;
  float m_fAmperes = 0.0f;
  float m_fCycles = 0.0f;
};

// The parts-list pairs of device codes CG (SubType 1) and IS (2); PACK=MATP doubles the quantity.
std::int16_t ImportItemConnector(std::uint8_t* desc, std::uint8_t* item, const ImportRest& rest, std::uint8_t subType,
                                 ImportTemperature temp);

}  // namespace zenpr20
