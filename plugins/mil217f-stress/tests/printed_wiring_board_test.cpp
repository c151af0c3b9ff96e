// Printed wiring boards: the model against MIL-HDBK-217F 16.1 worked by hand with the host's
// surface-mount rate, the refusals, the view cells with the double, what a library part brings,
// and the dialog under a scripted user.
#include "plugins/mil217f-stress/printed_wiring_board.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Lists as stored (1-based).
constexpr std::uint8_t kAssemblies = 1, kDiscrete = 2;
constexpr std::uint8_t kMilSpec = 1, kLower = 2;

// Inputs of one board. n1 counts wave-soldered holes and n2 hand-soldered ones, and lambdaSmt is
// the rate supplied by the host. It defaults to 0, a defined rate that adds nothing; NaN is what
// marks it as not defined.
struct Board {
  std::uint8_t technology, quality, planes;
  std::uint16_t n1, n2;
  double lambdaSmt = 0.0;
};

// Builds an item of code 20 from a Board. Values are stored as given, markers and out-of-range
// list values included, so the refusal and view tests can use it as well.
Item Pwb(const Board& b, std::uint8_t env) {
  Item it(20);
  it.Environment(env);
  it.Choice(kPwbTechnology, b.technology);
  it.Choice(kPwbQuality, b.quality);
  it.Choice(kPwbPlanes, b.planes);
  // The hole counts go into the resolved and the entered block alike, so the calculation and the
  // view cells work from the same numbers.
  for (std::uint8_t* block : {it.R(), it.E()}) {
    bytes::put_u16(block, kPwbWaveSoldered, b.n1);
    bytes::put_u16(block, kPwbHandSoldered, b.n2);
  }
  bytes::put_f64(it.R(), kPwbLambdaSmt, b.lambdaSmt);  // the host's, in the resolved block only
  return it;
}

// The expected rate is (N1 x piC + N2 x (piC + 13)) x lambda_b x piQ x piE + lambda_SMT. The
// surface-mount rate is added last and is not scaled by quality or environment: in the NU case
// 0.25 goes on top of 0.130994.
TEST(PrintedWiringBoard, ModelWorkedByHand) {
  struct Case {
    const char* name;
    Board board;
    std::uint8_t env;
    bool onSubstrate;
    // The order differs from the optoelectronic cases: piQ comes before piC, and piE is last.
    // Mixing them up still compiles, because they are all floats.
    float lambdaB, piQ, piC, piE, lambdaP;
  };
  const Case cases[] = {
      // 100 x 1 x 0.000017 x 1 x 1
      {"assemblies, 2 planes, GB", {kAssemblies, kMilSpec, 2, 100, 0}, 1, false, 0.000017f, 1, 1, 1, 0.0017f},
      // piC = 0.65 x 3^0.63 = 1.298673; (1.298673 + 13) x 0.000017 x 1 x 2
      {"assemblies, 3 planes, GF", {kAssemblies, kMilSpec, 3, 0, 1}, 3, false, 0.000017f, 1, 1.298673f, 2,
       0.000486155f},
      // piC = 0.65 x 10^0.63 = 2.772767; (2.772767 x 50 + 15.772767 x 10) x 0.000017 x 2 x 13
      // = 296.366 x 0.000442 = 0.130994, + 0.25
      {"assemblies, 10 planes, Lower, NU", {kAssemblies, kLower, 10, 50, 10, 0.25}, 8, false, 0.000017f, 2, 2.772767f,
       13, 0.380994f},
      // Discrete wiring keeps piC at 1: 14 x 20 x 0.00011 x 500
      {"discrete, 10 planes, CL", {kDiscrete, kMilSpec, 10, 0, 20}, 27, false, 0.00011f, 1, 1, 500, 15.4f},
      // No quality needed on a substrate; the planes are not read; a marker counts no holes.
      {"discrete on a substrate", {kDiscrete, 0, kByteNotApplicable, 10, kWordNotApplicable}, 27, true, 0.00011f, 1,
       1, 1, 0.0011f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Pwb(c.board, c.env);
    // Environment 27 gives piE 500 for the discrete board above but 1 on a substrate. That leaves
    // 10 holes x 0.00011 = 0.0011.
    if (c.onSubstrate) it.OnSubstrate();
    // The check runs first because the calculation writes its factors over the entered block. It
    // must also stay silent, since the message text is compared once for both calls at the end.
    EXPECT_EQ(CheckItemPrintedWiringBoard(&it.msg, it.rec.data()), RC_DONE);
    ASSERT_EQ(CalcItemPrintedWiringBoard(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_FLOAT_EQ(it.F(kPwbLambdaB), c.lambdaB);
    EXPECT_FLOAT_EQ(it.F(kPwbPiQ), c.piQ);
    // piC is a power worked out to six decimals, so it gets a tolerance. The table values beside
    // it are expected to match as floats.
    EXPECT_NEAR(it.F(kPwbPiC), c.piC, 1e-6f);
    EXPECT_FLOAT_EQ(it.F(kPwbPiE), c.piE);
    // The surface-mount rate is a double and must arrive among the factors unchanged, hence the
    // exact comparison.
    EXPECT_EQ(bytes::get_f64(it.E(), kPwbFactorLambdaSmt), c.board.lambdaSmt);
    EXPECT_NEAR(it.F(kPwbLambdaP), c.lambdaP, c.lambdaP * 1e-5f);
    EXPECT_EQ(it.Rate(), it.F(kPwbLambdaP));
    EXPECT_EQ(it.Messages(), "");
  }
}

TEST(PrintedWiringBoard, Refusals) {
  struct Case {
    const char* name;
    Board board;
    std::uint8_t env;
    const char* messages;
  };
  // NaN is the undefined marker for the double, unlike the FLT_MAX used for floats. Missing planes
  // are refused for assemblies only; the model test shows discrete wiring accepting the same
  // marker.
  const Case cases[] = {
      {"no technology", {0, kMilSpec, 2, 1, 1}, 1, " Technology not defined\n"},
      {"no quality", {kAssemblies, 0, 2, 1, 1}, 1, " Quality not defined\n"},
      {"assemblies without planes", {kAssemblies, kMilSpec, kByteNotApplicable, 1, 1}, 1,
       " # of circuit planes not defined\n"},
      {"no surface-mount rate", {kAssemblies, kMilSpec, 2, 1, 1, std::nan("")}, 1, " Lambda SMT not defined\n"},
      {"environment 0", {kAssemblies, kMilSpec, 2, 1, 1}, 0, " Illegal environment code 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Pwb(c.board, c.env);
    // No calculation yields a negative rate, so finding -1 afterwards proves that a refusal left
    // the rate unwritten.
    it.Rate(-1.0f);
    EXPECT_EQ(CalcItemPrintedWiringBoard(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.messages);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -1.0f);
    // The entered block held the board's inputs before the call. A refusal must still clear the
    // factor bytes, or those inputs could be read as results.
    for (std::size_t off = 0; off < kPwbFactorBytes; ++off) EXPECT_EQ(it.E()[off], 0) << off;
  }
}

TEST(PrintedWiringBoard, Columns) {
  std::int16_t count = 0, columns[16] = {};
  EXPECT_EQ(GetViewFieldsPrintedWiringBoard(MODE_ITEM, &count, columns), 0);
  // Quality is column 2 but is displayed last, after the planes and both hole counts.
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 3, 4, 5, 2}));
  EXPECT_EQ(GetViewFieldsPrintedWiringBoard(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{1, 2, 3, 4, 5}));

  struct Title {
    std::uint8_t mode;
    std::int16_t column, width;
    const char* title;
  };
  // Titles are padded to whole lines of the column width. The layers title is 16 characters, two
  // lines of 8, while the others fit on one line.
  for (const Title& t : {Title{MODE_ITEM, 1, 12, " Technology "}, Title{MODE_ITEM, 3, 8, "  # of   layers "},
                         Title{MODE_ITEM, 5, 10, " HAND(N2) "}, Title{MODE_RESULTS, 3, 10, "   PI  c  "},
                         Title{MODE_RESULTS, 5, 11, "Lambda SMT "}}) {
    std::int16_t width = 0;
    char title[32] = {};
    EXPECT_EQ(GetFieldLengthPrintedWiringBoard(t.mode, t.column, &width), 0);
    EXPECT_EQ(width, t.width);
    EXPECT_EQ(GetFieldTitlePrintedWiringBoard(t.mode, title, 2, t.column), 0);
    EXPECT_STREQ(title, t.title);
  }

  // The same board as the NU case of the model test, so the result cells can be checked against
  // the factors worked out there.
  Item it = Pwb({kAssemblies, kLower, 10, 50, 10, 0.25}, 8);
  // The technology name is cut to ten characters with a blank on either side, filling the column
  // width of 12.
  const std::array<const char*, 5> input = {" Printed wi ", " Lower    ", " 10     ", " 50       ", " 10       "};
  for (std::int16_t col = 1; col <= 5; ++col)
    EXPECT_EQ(it.Cell(GetFieldPrintedWiringBoard, MODE_ITEM, col), input[col - 1u]) << col;
  // The input cells have to be read before this call, which replaces the entered values with
  // factors.
  ASSERT_EQ(CalcItemPrintedWiringBoard(it.rec.data(), &it.msg), RC_DONE);
  it.MoveFactorsToResults();
  // lambda_b 0.000017 rounds to 0 at 3 decimals: the exponent form with its three-digit
  // exponent filling the width; 2, 2.7728, 13, 0.25
  const std::array<const char*, 5> results = {" 1.7E-005 ", "    2.000 ", "   2.7728 ", "  13.0000 ", "   0.25000 "};
  for (std::int16_t col = 1; col <= 5; ++col)
    EXPECT_EQ(it.Cell(GetFieldPrintedWiringBoard, MODE_RESULTS, col), results[col - 1u]) << col;

  // Quality 3 lies past the two-entry list and must read as "---", just like an open choice. The
  // count 65534 is close to the top of the 16-bit range but is no marker, so it is printed as a
  // number.
  Item markers = Pwb({0, 3, kByteNotApplicable, kWordNotApplicable, 65534}, 1);
  EXPECT_EQ(markers.Cell(GetFieldPrintedWiringBoard, MODE_ITEM, 1), " ---        ");
  EXPECT_EQ(markers.Cell(GetFieldPrintedWiringBoard, MODE_ITEM, 2), " ---      ");
  EXPECT_EQ(markers.Cell(GetFieldPrintedWiringBoard, MODE_ITEM, 3), " ---    ");
  EXPECT_EQ(markers.Cell(GetFieldPrintedWiringBoard, MODE_ITEM, 4), " ---      ");
  EXPECT_EQ(markers.Cell(GetFieldPrintedWiringBoard, MODE_ITEM, 5), " 65534    ");
}

// A library part brings technology, quality, planes and the hole counts (L); equipment type,
// substrate, solder joint height and design life stay the item's (O); the dialog writes no
// other byte (K): a block of 0x00 loaded in full, then one of 0x11 from the library, stored
// over 0xEE.
TEST(PrintedWiringBoard, LibraryFieldsAndUntouchedBytes) {
  const FamilyDialog* family = FindFamilyDialog(20);
  ASSERT_NE(family, nullptr);
  // The dialog object is driven by direct LoadParams and StoreParams calls, without a script. This
  // isolates which bytes it takes over and which it writes.
  const std::unique_ptr<CEditItemDlg> dlg(family->create(family->template_id, nullptr));
  std::uint8_t block[kBlockSize];
  // Three different fills make the origin of each output byte readable: 0x00 came from the item,
  // 0x11 from the library part, and 0xEE was never written.
  std::memset(block, 0x00, sizeof block);
  dlg->LoadParams(block, 0);
  std::memset(block, 0x11, sizeof block);
  // The second argument 1 selects the library load, which must replace only the part's own fields.
  // The full load has to come first, or there would be no item values left to keep.
  dlg->LoadParams(block, 1);
  std::uint8_t out[kBlockSize];
  std::memset(out, 0xEE, sizeof out);
  dlg->StoreParams(out);
  //                       0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16..23
  const char* kWant = "KKLLLKLLLLKKKKOOOOOOOOOO";
  // The pattern covers the first 24 bytes; everything behind it counts as K. Bytes 2 to 4 are the
  // three single-byte fields, and 6 to 9 are the two 16-bit hole counts.
  for (std::size_t i = 0; i < kBlockSize; ++i) {
    const char kind = i < std::strlen(kWant) ? kWant[i] : 'K';
    EXPECT_EQ(out[i], kind == 'L' ? 0x11 : kind == 'O' ? 0x00 : 0xEE) << "byte " << i;
  }
}

// No Type to wait for: every control is open at once; OK stores the nine fields.
TEST(PrintedWiringBoard, Dialog) {
  constexpr int kParameters[] = {IDC_PWB_QUALITY,        IDC_PWB_TECHNOLOGY, IDC_PWB_PLANES,      IDC_PWB_HAND,
                                 IDC_PWB_WAVE,           IDC_PWB_EQUIPMENT_TYPE, IDC_PWB_SUBSTRATE, IDC_PWB_DESIGN_LIFE,
                                 IDC_PWB_SOLDER_JOINT_HEIGHT};
  // The fill 0x5A makes a byte that the dialog leaves alone recognisable after the edit.
  Item it(20, 0x5A);
  auto rec = it.EditRecord();

  ui::ScriptedUi ui;
  ui.Dialog(kPrintedWiringBoardTemplate)
      .Inspect([&](HWND d) {
        using namespace framework::testing;
        EXPECT_EQ(Caption(d), "PRINTED WIRINING BOARDS  MIL-HDBK-217FN2");
        for (int id : kParameters) EXPECT_TRUE(Enabled(d, id)) << id;
        // The counts include the "---" entry, so 3 means two technologies. In the same way, 23
        // substrates end at entry 22.
        EXPECT_EQ(Count(d, IDC_PWB_TECHNOLOGY), 3);
        EXPECT_EQ(Entry(d, IDC_PWB_TECHNOLOGY, 2), "Discrete wiring w/Electroless Deposited PTH");
        EXPECT_EQ(Entry(d, IDC_PWB_QUALITY, 1), "MIL-SPEC");
        EXPECT_EQ(Count(d, IDC_PWB_EQUIPMENT_TYPE), 10);
        EXPECT_EQ(Entry(d, IDC_PWB_EQUIPMENT_TYPE, 2), "Consumer (television,radio,recorder)");
        EXPECT_EQ(Count(d, IDC_PWB_SUBSTRATE), 23);
        EXPECT_EQ(Entry(d, IDC_PWB_SUBSTRATE, 3), "FR-4 Multilayer Board w/Cooper Clad Invar");
        EXPECT_EQ(Entry(d, IDC_PWB_SUBSTRATE, 22), "Fiberglass Ceramic Fiber");
      })
      .Select(IDC_PWB_TECHNOLOGY, kAssemblies)
      .Select(IDC_PWB_QUALITY, kLower)
      .Type(IDC_PWB_PLANES, "4")
      .Type(IDC_PWB_WAVE, "120")
      .Type(IDC_PWB_HAND, "7")
      .Select(IDC_PWB_EQUIPMENT_TYPE, 9)
      .Select(IDC_PWB_SUBSTRATE, 16)
      .Type(IDC_PWB_SOLDER_JOINT_HEIGHT, "12.5")
      .Type(IDC_PWB_DESIGN_LIFE, "10")
      .Click(IDOK);
  // The queued script is played inside this call, so the record may be examined only after it has
  // returned IDOK.
  ASSERT_EQ(EditItem(FindFamilyDialog(20), 0, MODE_BLOCK, 1, "", rec.data()), IDOK);
  // Steps that went wrong in the script are collected as text, so they have to be asked for here;
  // an IDOK alone does not show them.
  EXPECT_EQ(ui.Failures(), "");
  const std::uint8_t* e = rec.data() + kItemEntered;
  EXPECT_EQ(e[kPwbTechnology], kAssemblies);
  EXPECT_EQ(e[kPwbQuality], kLower);
  EXPECT_EQ(e[kPwbPlanes], 4);
  EXPECT_EQ(bytes::get_u16(e, kPwbWaveSoldered), 120);
  EXPECT_EQ(bytes::get_u16(e, kPwbHandSoldered), 7);
  EXPECT_EQ(e[kPwbEquipmentType], 9);
  EXPECT_EQ(e[kPwbSubstrate], 16);
  // 12.5 and 10 are exact in binary, so the typed text can be compared without a tolerance.
  EXPECT_EQ(bytes::get_f32(e, kPwbSolderJointHeight), 12.5f);
  EXPECT_EQ(bytes::get_f32(e, kPwbDesignLife), 10.0f);
  EXPECT_EQ(e[kPwbLambdaSmt], 0x5A);  // behind the table
}

}  // namespace
}  // namespace zenpr20
