// Connectors (family 10) by MIL-HDBK-217E Notice 1: multi-pin, coaxial and triaxial connectors,
// PCB connectors and IC sockets, lambda_p = lambda_b x piE x piK x piP with lambda_b from the
// insert material and the contact temperature; the item's rate is half the pair's for the first
// five configurations. The check of sizes and materials, the view columns and CConnectorDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Configuration (list of 8: Rack/Panel .. IC sockets), the family's Type
//    2    1   Insert material (list: A, B, C, D)
//    3    1   Contact size (list: 12, 16, 20, 22, 26 GA)
//    4    1   Quality (list: MIL-SPEC, Lower)
//    5    1   declared byte, unused
//    6    2   active contacts N (unsigned)
//    8    4   amperes per contact (float)
//   12    4   mating cycles per 1000 hours (float)
//   16    4   declared float, unused
//
// Factor block (+184 of the working copy, shown from +248), floats, cleared first:
//    0 lambda_p of the mated pair, 4 lambda_b, 8 piE, 12 piK, 16 piP, 20 contact rise dT
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"
#include "plugins/mil217f-stress/conventions.h"

namespace zenpr06 {

constexpr std::size_t kConConfiguration = 1;
constexpr std::size_t kConMaterial = 2;
constexpr std::size_t kConSize = 3;
constexpr std::size_t kConQuality = 4;
constexpr std::size_t kConContacts = 6;
constexpr std::size_t kConAmperes = 8;
constexpr std::size_t kConCycles = 12;

constexpr std::size_t kConLambdaP = 0;
constexpr std::size_t kConLambdaB = 4;
constexpr std::size_t kConPiE = 8;
constexpr std::size_t kConPiK = 12;
constexpr std::size_t kConPiP = 16;
constexpr std::size_t kConDeltaT = 20;
constexpr std::size_t kConFactorBytes = 24;

extern const framework::FamilyWorkers kConnectorWorkers;

constexpr UINT kConnectorTemplate = 117;
constexpr int IDC_CON_MATERIAL = 1178;
constexpr int IDC_CON_SIZE = 1208;
constexpr int IDC_CON_CONTACTS = 1206;
constexpr int IDC_CON_AMPERES = 1209;
constexpr int IDC_CON_CYCLES = 1185;
constexpr int IDC_CON_QUALITY = 1007;
extern const DialogItem kConnectorControls[15];

class CConnectorDlg : public framework::CFieldListDlg {
 public:
  // A library part (libraryOnly) brings configuration, material, size, quality and contacts;
  // the current and the mating cycles stay.
  CConnectorDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nSize = 0;
  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nConfiguration = 0;
  float m_fAmperes = 0.0f;
  std::uint16_t m_nContacts = 0;
  float m_fCycles = 0.0f;
  std::uint8_t m_nMaterial = 0;
};

std::int16_t CalcItemConnector(std::uint8_t* item, char** msg);
std::int16_t CheckItemConnector(char** msg, std::uint8_t* item);
extern const zenpr20::FamilyView kConnectorView;
inline constexpr auto& GetViewFieldsConnector = zenpr20::ViewColumns<kConnectorView>::Fields;
inline constexpr auto& GetFieldLengthConnector = zenpr20::ViewColumns<kConnectorView>::Length;
inline constexpr auto& GetFieldTitleConnector = zenpr20::ViewColumns<kConnectorView>::Title;
std::int16_t GetFieldConnector(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

}  // namespace zenpr06
