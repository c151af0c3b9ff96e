// The dialog described by its fields, on the test family's template: loading with and without
// the library's fields, storing only the fields' bytes, on members and on a block image; and a
// run that shows the Type handling, the exchange order and a range check.
#include <gtest/gtest.h>

#include <cstring>

#include "plugins/framework/field_list_dlg.h"
#include "plugins/framework/tests/edit_fixture.h"

namespace framework::testing {
namespace {

// The test family's block on members: Type and quality from the library, the power an
// operating value checked against 0..10, the rating from the library.
class CMemberPartDlg : public CFieldListDlg {
 public:
  CMemberPartDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
    Bind({
        TypeField(1, m_nType, kLibrary),
        ListField(IDC_QUALITY, kTestQuality, m_nQuality, kLibrary),
        FloatField(IDC_POWER, kTestPower, m_fPower, kOperating).Range(0.0, 10.0),
        FloatField(IDC_RATING, kTestRating, m_fRating, kLibrary),
    });
  }
  std::uint8_t m_nType = 0;
  std::uint8_t m_nQuality = 0;
  float m_fPower = 0.0f;
  float m_fRating = 0.0f;
};

// The same fields on a block image.
constexpr DialogField kImageFields[] = {
    ImageField(FieldExchange::List, IDC_TYPE, 1, kLibrary | kTypeCombo),
    ImageField(FieldExchange::List, IDC_QUALITY, kTestQuality, kLibrary),
    ImageField(FieldExchange::Float, IDC_POWER, kTestPower, kOperating),
    ImageField(FieldExchange::Float, IDC_RATING, kTestRating, kLibrary),
};
class CImagePartDlg : public CFieldListDlg {
 public:
  CImagePartDlg(UINT templateId, CWnd* parentWindow) : CFieldListDlg(templateId, parentWindow) {
    Bind(kImageFields);
    UseBlockImage(m_params);
  }
  std::uint8_t m_params[kBlockSize] = {};
};

void Fill(std::uint8_t* b, std::uint8_t type, std::uint8_t quality, float power, float rating) {
  b[1] = type;
  b[kTestQuality] = quality;
  bytes::put_f32(b, kTestPower, power);
  bytes::put_f32(b, kTestRating, rating);
}

template <typename D>
void ExpectLoadAndStore() {
  D dlg(kTestTemplate, nullptr);
  std::uint8_t block[kBlockSize];
  std::memset(block, 0x11, sizeof block);
  Fill(block, 2, 1, 4.0f, 0.5f);
  dlg.LoadParams(block, 0);
  std::uint8_t library[kBlockSize];
  std::memset(library, 0x22, sizeof library);
  Fill(library, 1, 2, 8.0f, 0.25f);
  dlg.LoadParams(library, 1);  // keeps the power

  for (const std::uint8_t fill : {0x00, 0xFF}) {
    std::uint8_t out[kBlockSize];
    std::memset(out, fill, sizeof out);
    dlg.StoreParams(out);
    // Bytes 1 and 2, the power and the rating; byte 0 and the rest stay.
    std::uint8_t want[kBlockSize];
    std::memset(want, fill, sizeof want);
    Fill(want, 1, 2, 4.0f, 0.25f);
    EXPECT_EQ(0, std::memcmp(out, want, kBlockSize)) << int{fill};
  }
}

TEST(FieldListDialog, LoadsAndStoresOnlyItsFields) {
  {
    SCOPED_TRACE("members");
    ExpectLoadAndStore<CMemberPartDlg>();
  }
  {
    SCOPED_TRACE("block image");
    ExpectLoadAndStore<CImagePartDlg>();
  }
}

constexpr FamilyDialog kMemberFamily = {kTestCode, "TestPart", kTestTemplate, CreateFamilyDialog<CMemberPartDlg>};

TEST_F(EditDialog, FieldListTypeOrderAndRange) {
  const auto parametersEnabled = [](HWND d, bool on) {
    for (int id : {IDC_QUALITY, IDC_POWER, IDC_RATING}) EXPECT_EQ(Enabled(d, id), on) << id;
    EXPECT_TRUE(Enabled(d, IDC_TYPE));
  };
  ui_.Dialog(kTestTemplate)
      .Inspect([&](HWND d) { parametersEnabled(d, false); })  // a new block has no Type
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, "You must define Type of the part.")
      .Inspect([&](HWND d) { parametersEnabled(d, false); })
      .Select(IDC_TYPE, 2)
      .Inspect([&](HWND d) { parametersEnabled(d, true); })
      // The power comes before the rating: its range fails first.
      .Type(IDC_POWER, "11")
      .Type(IDC_RATING, "x")
      .Click(IDOK)
      .Answer(IDOK, "Number entered is invalid.\nNumber must be between 0. and 10..")
      .Answer(IDOK, " Rating not defined\n")  // the block mode checks the block as it was
      .Type(IDC_POWER, "4")
      .Click(IDOK)
      .Answer(IDOK, "You must enter Number in this field.")
      .Answer(IDOK, " Rating not defined\n")
      .Type(IDC_RATING, "0.5")
      .Click(IDOK);
  ASSERT_EQ(EditItem(&kMemberFamily, 0, MODE_BLOCK, 1, env_.c_str(), rec_.data()), IDOK);
  std::uint8_t want[kBlockSize];
  std::memset(want, 0x5A, sizeof want);  // the fixture's bytes outside the fields
  Block(want, 2, 0, 4.0f, 0.5f);         // the quality left at "---"
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

}  // namespace
}  // namespace framework::testing
