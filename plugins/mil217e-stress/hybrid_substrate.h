// The substrate of a hybrid microcircuit (family 32) by MIL-HDBK-217E Notice 1: the multiplier
// piQ x piD that the host applies to the sum of the children (the hybrid's parts) and the
// addend of the substrate's own share (film and chip resistors, package seal,
// interconnections) x piQ x piE x piF x piD; the check, the view columns and the edit dialog
// CHybridSubstrateDlg.
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; unused)
//    1    1   Function, the family's Type (list: DIGITAL, LINEAR, LINEAR-DIGITAL)
//    2    1   Quality (list: S, S-1, B, B-1, D)
//    3    1   Bonding (list: Bimetal, Single metal)
//    4    1   Substrate (list: Largest, Not Largest: the largest substrate of the package?)
//    5    1   interconnection count (list: User defined, Calculated)
//    6    2   chip resistors (unsigned)
//    8    2   substrate (film) resistors (unsigned)
//   10    2   external leads (unsigned)
//   12    2   bimetal interconnections, user defined (unsigned)
//   14    2   single-metal interconnections, user defined (unsigned)
//   16    4   substrate length, inches (float)
//   20    4   substrate width, inches (float)
//   24    4   seal length, inches (float)
//   28    4   seal width, inches (float)
//
// Factor block (+184 of the working copy, shown from +248), cleared first; 46..63 left alone:
//    0 NI (unsigned 16-bit), then floats: 2 lambda_R, 6 lambda_I1, 10 lambda_I2, 14 lambda_S,
//   18 piQ, 22 piE, 26 piF, 30 piD, 34 density, 38 multiplier (+72), 42 addend (+76)
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/family.h"
#include "plugins/framework/field_list_dlg.h"

namespace zenpr06 {

constexpr std::size_t kHybFunction = 1;
constexpr std::size_t kHybQuality = 2;
constexpr std::size_t kHybBonding = 3;
constexpr std::size_t kHybSubstrate = 4;
constexpr std::size_t kHybInterconnections = 5;
constexpr std::size_t kHybChipResistors = 6;
constexpr std::size_t kHybFilmResistors = 8;
constexpr std::size_t kHybExternalLeads = 10;
constexpr std::size_t kHybBimetal = 12;
constexpr std::size_t kHybSingleMetal = 14;
constexpr std::size_t kHybSubstrateLength = 16;
constexpr std::size_t kHybSubstrateWidth = 20;
constexpr std::size_t kHybSealLength = 24;
constexpr std::size_t kHybSealWidth = 28;

constexpr std::size_t kHybNi = 0;
constexpr std::size_t kHybLambdaR = 2;
constexpr std::size_t kHybLambdaI1 = 6;
constexpr std::size_t kHybLambdaI2 = 10;
constexpr std::size_t kHybLambdaS = 14;
constexpr std::size_t kHybPiQ = 18;
constexpr std::size_t kHybPiE = 22;
constexpr std::size_t kHybPiF = 26;
constexpr std::size_t kHybPiD = 30;
constexpr std::size_t kHybDensity = 34;
constexpr std::size_t kHybMultiplier = 38;
constexpr std::size_t kHybAddend = 42;
constexpr std::size_t kHybFactorBytes = 46;

extern const framework::FamilyWorkers kHybridSubstrateWorkers;

std::int16_t CalcItemHybridSubstrate(std::uint8_t* item, char** msg);
std::int16_t CheckItemHybridSubstrate(char** msg, std::uint8_t* item);
std::int16_t GetFieldHybridSubstrate(std::uint8_t mode, std::int16_t column, char* buffer, std::uint8_t* item);

// The dialog's template and its parameter controls (Function is the framework's IDC_TYPE).
constexpr UINT kHybridSubstrateTemplate = 141;
constexpr int IDC_HYB_QUALITY = 1007;
constexpr int IDC_HYB_CHIP_RESISTORS = 1181;
constexpr int IDC_HYB_FILM_RESISTORS = 1182;
constexpr int IDC_HYB_INTERCONNECTIONS = 1183;
constexpr int IDC_HYB_SUBSTRATE_LENGTH = 1184;
constexpr int IDC_HYB_SUBSTRATE_WIDTH = 1185;
constexpr int IDC_HYB_SUBSTRATE = 1186;
constexpr int IDC_HYB_BONDING = 1187;
constexpr int IDC_HYB_EXTERNAL_LEADS = 1188;
constexpr int IDC_HYB_BIMETAL = 1189;
constexpr int IDC_HYB_SINGLE_METAL = 1190;
constexpr int IDC_HYB_SEAL_LENGTH = 1191;
constexpr int IDC_HYB_SEAL_WIDTH = 1192;
extern const DialogItem kHybridSubstrateControls[30];

class CHybridSubstrateDlg : public framework::CFieldListDlg {
 public:
  // A library part brings all fourteen fields, as an entered block does.
  CHybridSubstrateDlg(UINT templateId, CWnd* parentWindow);

  std::uint8_t m_nFunction = 0;
  std::uint8_t m_nQuality = 0;
  std::uint8_t m_nBonding = 0;
  std::uint8_t m_nSubstrate = 0;
  std::uint8_t m_nInterconnections = 0;
  std::uint16_t m_nChipResistors = 0;
  std::uint16_t m_nFilmResistors = 0;
  std::uint16_t m_nExternalLeads = 0;
  std::uint16_t m_nBimetal = 0;
  std::uint16_t m_nSingleMetal = 0;
  float m_fSubstrateLength = 0.0f;
  float m_fSubstrateWidth = 0.0f;
  float m_fSealLength = 0.0f;
  float m_fSealWidth = 0.0f;
};

}  // namespace zenpr06
