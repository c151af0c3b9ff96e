// A test-only part family on the edit dialog, with the identity, resources and check of the
// test program that runs it (as a plug-in module has them).
//
// ParamBlock
// OFFSET SIZE FIELD
//    0    1   SubType (list; no control)
//    1    1   Type (list: Alpha, Beta), combo 1001
//    2    1   Quality (list: Q1, Q2), combo 1007; from the library
//    4    4   power (float), edit 1179; an operating value
//    8    4   rating (float), edit 1180; from the library
#pragma once

#include <cstdint>
#include <vector>

#include "plugins/framework/edit_item.h"

namespace framework::testing {

constexpr std::uint8_t kTestCode = 5;
constexpr UINT kTestTemplate = 109;
constexpr const char* kTestCaption = "Test part  MIL-HDBK-217FN2";

constexpr int IDC_QUALITY = 1007;
constexpr int IDC_POWER = 1179;
constexpr int IDC_RATING = 1180;

constexpr std::size_t kTestQuality = 2;
constexpr std::size_t kTestPower = 4;
constexpr std::size_t kTestRating = 8;

extern const FieldTable kTestFields;
extern const FamilyDialog kTestFamily;

class CTestPartDlg : public CEditItemDlg {
 public:
  CTestPartDlg(UINT templateId, CWnd* parentWindow) : CEditItemDlg(templateId, parentWindow) {}

  // Whether the family needs a SubType (it has no control for it).
  static inline std::int16_t s_subTypeRequired = 0;

  std::uint8_t m_nType = 0;
  std::uint8_t m_nQuality = 0;
  float m_fPower = 0.0f;
  float m_fRating = 0.0f;

  void LoadParams(const std::uint8_t* block, std::int16_t libraryOnly) override;
  void LoadParamsAndUpdate(const std::uint8_t* block, std::int16_t libraryOnly) override;
  void StoreParams(std::uint8_t* block) override;
  void EnableParameterControls(BOOL enable) override;
  void EnableTypeCombo(BOOL enable) override;
  std::int16_t CollectParams(std::uint8_t* block, std::int16_t* typeRequired, std::int16_t* subTypeRequired) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelchangeType();
  DECLARE_MESSAGE_MAP()
};

// The test program's CHEK_ITEM: refuses " Rating not defined\n" while the resolved rating is
// not applicable, else passes; every call leaves a copy of the item it got.
struct CheckLog {
  std::vector<std::vector<std::uint8_t>> items;
};
CheckLog& TheCheckLog();

}  // namespace framework::testing
