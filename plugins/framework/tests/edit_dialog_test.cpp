// The item edit on the test-only family under a scripted user: the three modes, what OK builds
// and what goes back into the caller's record, the Type checks, the plug-in's check, DEFAULT,
// the quantity's range, the presets, and a run without HOSTLNK.
#include <gtest/gtest.h>

#include "plugins/framework/tests/edit_fixture.h"

namespace framework::testing {
namespace {

// The tests choose how HOSTLNK is present, adjust the fixture's record where needed, script the
// user and then run the edit, which returns once the script has closed the dialog. The script must
// therefore be complete before the edit starts, and checks on controls sit in Inspect callbacks
// because the window exists just while the dialog runs. Afterwards the tests look at the return
// code, at the whole record against an expected copy, at the message boxes and at the items that
// reached the test family's check.
constexpr const char* kNoType = "You must define Type of the part.";
constexpr const char* kNoSubType = "You must define SubType of the part.";
// What the test family's check reports when the rating in the resolved block is still FLT_MAX.
constexpr const char* kRatingNotDefined = " Rating not defined\n";

TEST_F(EditDialog, ItemModeResolvesEnteredOverDefaultsAndWritesTheItemBack) {
  UseRealHostlnk();
  // Power has both an entered value (2.5) and a default (9), so a result of 2.5 shows that the
  // entered one wins. Quality 0 and rating FLT_MAX are the gaps that the defaults 2 and 0.25 fill.
  StoreDefaults(2, 9.0f, 0.25f);
  const EditRecord before = rec_;
  ui_.Dialog(kTestTemplate)
      .Inspect([&](HWND d) {
        EXPECT_EQ(Text(d, IDC_QTY), "3");
        EXPECT_EQ(Text(d, IDC_TEMP), "45.");
        // Indexes count from zero in the fixture's list None, GB, GMS, GF, so 2 is GMS.
        EXPECT_EQ(Selection(d, IDC_ENV), 2);
        EXPECT_EQ(Text(d, IDC_ENV), "GMS");
        EXPECT_FALSE(Enabled(d, IDC_ENV));
        EXPECT_FALSE(Enabled(d, IDC_TEMP));
        // By the time it is open, the dialog must have handed its own window to HOSTLNK as the
        // parent.
        EXPECT_EQ(real_->current_wnd_parent(), d);
        // Shown, not edited: what the controls hold goes no further than the dialog.
        SendDlgItemMessage(d, IDC_ENV, CB_SETCURSEL, 3, 0);
        SetDlgItemText(d, IDC_TEMP, "99");
      })
      .Type(IDC_QTY, "7")
      .Type(IDC_REF_DES, "R22")
      .Type(IDC_PART_NAME, "PN-1")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_ITEM, 0), IDOK);

  // Starting from a copy of the old record makes the comparison cover every byte, so a stray write
  // to the environment, the temperature or the 0x5A filler fails the test too.
  EditRecord want = before;
  want[kItemStatus] = kStatusEdited;
  bytes::put_u16(want.data(), kDescQuantity, 7);
  bytes::put_text(reinterpret_cast<char*>(want.data()) + kDescRefDes, kDescRefDesSize - 1, "R22");
  bytes::put_text(reinterpret_cast<char*>(want.data()) + kDescPartName, kDescKeySize - 1, "PN-1");
  // Entered where given (Type 1, power 2.5), the library's where "---" (quality 2, rating 0.25);
  // the resolved block's other bytes as they were.
  Block(want.data() + kItemResolved, 1, 2, 2.5f, 0.25f);
  EXPECT_EQ(rec_, want);
  // One OK runs the check once, on the same resolved block that is then stored.
  ASSERT_EQ(TheCheckLog().items.size(), 1u);
  EXPECT_EQ(0, std::memcmp(TheCheckLog().items[0].data() + kItemResolved, want.data() + kItemResolved, kBlockSize));
}

// A field the library keeps no default for stays "---" in the resolved block, so the check
// can tell it (it does not become 0).
TEST_F(EditDialog, ItemModeWithoutStoredDefaultsKeepsTheMarkers) {
  UseRealHostlnk();
  // A refused OK leaves the dialog open, so the script has to answer the message and then cancel.
  ui_.Dialog(kTestTemplate).Click(IDOK).Answer(IDOK, kRatingNotDefined).Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
  ASSERT_EQ(TheCheckLog().items.size(), 1u);
  const std::uint8_t* resolved = TheCheckLog().items[0].data() + kItemResolved;
  EXPECT_EQ(bytes::get_f32(resolved, kTestRating), FLT_MAX);
  EXPECT_EQ(bytes::get_f32(resolved, kTestPower), 2.5f);
}

TEST_F(EditDialog, ItemModeWithoutTypeOrSubTypeStaysAndAsksNoLibrary) {
  UseHostlnkDouble();
  struct Case {
    std::uint8_t type;
    std::int16_t subTypeRequired;
    const char* message;
  };
  // The second row lacks both and expects the Type message, so Type is checked before SubType. The
  // third has Type 1 and quality 0, which is refused because a SubType is required there.
  for (const Case& c : {Case{0, 0, kNoType}, Case{0, 1, kNoType}, Case{1, 1, kNoSubType}}) {
    SCOPED_TRACE(c.message);
    // The double collects calls until it is reset; without this the expected count of one would
    // fail from the second row on.
    ResetHostlnkDouble();
    Entered(c.type, 0, 2.5f, 0.5f);
    CTestPartDlg::s_subTypeRequired = c.subTypeRequired;
    const EditRecord before = rec_;
    ui_.Dialog(kTestTemplate).Click(IDOK).Answer(IDOK, c.message).Click(IDCANCEL);
    EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
    EXPECT_EQ(rec_, before);
    // The single call announces the dialog's window, so the Type checks end the OK before any
    // default is looked up.
    ASSERT_EQ(TheHostlnkDouble().calls.size(), 1u);
    EXPECT_EQ(TheHostlnkDouble().calls[0].function, "SetCurrentWndParent");
    EXPECT_TRUE(TheCheckLog().items.empty());
  }
  EXPECT_EQ(MessageBoxLog().back().caption, "MIL-HDBK-217FN2");
}

TEST_F(EditDialog, BlockModeChecksTheCopiedBlockEvenWithoutType) {
  UseNoHostlnk();
  Entered(0, 1, 2.5f, FLT_MAX);
  // One OK raises both messages in this order: unlike in item mode, a missing Type does not keep
  // the check from running.
  ui_.Dialog(kTestTemplate).Click(IDOK).Answer(IDOK, kNoType).Answer(IDOK, kRatingNotDefined).Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_BLOCK, 1), IDCANCEL);
  ASSERT_EQ(TheCheckLog().items.size(), 1u);
  const auto& checked = TheCheckLog().items[0];
  // Block mode needs no library; the check gets the entered block, byte for byte, in the resolved
  // block's place.
  EXPECT_EQ(0, std::memcmp(checked.data() + kItemResolved, checked.data() + kItemEntered, kBlockSize));
}

TEST_F(EditDialog, BlockModeWritesOnlyTheEnteredBlock) {
  UseNoHostlnk();
  const EditRecord before = rec_;
  ui_.Dialog(kTestTemplate)
      .Inspect([](HWND d) {
        EXPECT_FALSE(Enabled(d, IDC_TYPE));  // an existing block keeps its Type
        EXPECT_FALSE(Visible(d, IDC_QTY));
        EXPECT_FALSE(Visible(d, IDC_GETLIB));
        EXPECT_FALSE(Visible(d, IDC_LABEL_ENV));
        EXPECT_TRUE(Visible(d, IDOK));
      })
      .Select(IDC_QUALITY, 2)
      .Type(IDC_RATING, "0.5")
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_BLOCK, 0), IDOK);
  // Status, names, quantity and resolved block must stay as they were; quality 2 and rating 0.5 in
  // the entered block are the whole difference.
  EditRecord want = before;
  Block(want.data() + kItemEntered, 1, 2, 2.5f, 0.5f);
  EXPECT_EQ(rec_, want);
}

TEST_F(EditDialog, BlockModeOfANewBlockLetsTheTypeBeChosen) {
  UseNoHostlnk();
  // The 1 passed as bNew is what unlocks the Type combo; the existing block in the test above is
  // opened with 0.
  ui_.Dialog(kTestTemplate).Inspect([](HWND d) { EXPECT_TRUE(Enabled(d, IDC_TYPE)); }).Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_BLOCK, 1), IDCANCEL);
}

TEST_F(EditDialog, GlobalModeMasksWithAnyAndClosesAtOnce) {
  UseNoHostlnk();
  struct Case {
    std::int16_t bNew;
    const char* caption;
  };
  for (const Case& c : {Case{0, "Test part  MIL-HDBK-217FN2 : Conditions"}, Case{1, "Test part  MIL-HDBK-217FN2 : New Values"}}) {
    SCOPED_TRACE(c.caption);
    // Real values go in first, so the "***" seen in the controls must come from the preset.
    Entered(1, 2, 2.5f, 0.5f);
    const EditRecord before = rec_;
    ui_.Dialog(kTestTemplate)
        .Inspect([&](HWND d) {
          char caption[80] = {};
          GetWindowText(d, caption, sizeof caption);
          EXPECT_STREQ(caption, c.caption);
          for (int id : {IDC_TYPE, IDC_QUALITY}) {
            char first[8] = {};
            SendDlgItemMessage(d, id, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
            EXPECT_STREQ(first, "***");
            EXPECT_EQ(Selection(d, id), 0);  // the any marker of the mask, shown as such
            EXPECT_TRUE(Enabled(d, id));
          }
          EXPECT_EQ(Text(d, IDC_POWER), "***");
          EXPECT_FALSE(Visible(d, IDC_PART_NAME));
        })
        .Select(IDC_QUALITY, 1)  // "---": the records whose quality is not chosen
        .Type(IDC_RATING, "0.75")
        .Click(IDOK);
    ASSERT_EQ(Edit(MODE_GLOBAL, c.bNew), IDOK);
    EditRecord want = before;
    std::uint8_t* mask = want.data() + kItemEntered;
    mask[0] = 0;
    // In a mask the lists begin with "***", which moves "---" from index 0 to 1: Type 0 means any,
    // quality 1 means not chosen. Power was left at "***" and comes back as kFloatAny.
    Block(mask, 0, 1, kFloatAny, 0.75f);
    EXPECT_EQ(rec_, want);
    // A mask with Type "***" closes on the first OK, without the Type message and without the
    // plug-in's check.
    EXPECT_TRUE(TheCheckLog().items.empty());
  }
}

// The preset goes into the caller's record before the user acts, and Cancel does not restore the
// old block. A caller that needs the old values after a cancel has to keep its own copy.
TEST_F(EditDialog, PresetsStayInTheCallersRecordOnCancel) {
  UseNoHostlnk();
  struct Case {
    const char* name;
    std::uint8_t mode;
    std::int16_t bNew;
    float marker;  // 0: the block stays as it was
  };
  const Case cases[] = {
      {"new item", MODE_ITEM, 1, FLT_MAX},
      {"new block", MODE_BLOCK, 1, FLT_MAX},
      {"global change of existing items", MODE_GLOBAL, 0, kFloatAny},
      {"existing item", MODE_ITEM, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entered(1, 2, 2.5f, 0.5f);
    EditRecord want = rec_;
    // A preset sets Type and quality to 0 and puts the same marker into both floats; the rest of
    // the record is expected unchanged.
    if (c.marker != 0.0f) Block(want.data() + kItemEntered, 0, 0, c.marker, c.marker);
    ui_.Dialog(kTestTemplate).Click(IDCANCEL);
    EXPECT_EQ(Edit(c.mode, c.bNew), IDCANCEL);
    EXPECT_EQ(rec_, want);
  }
}

TEST_F(EditDialog, DefaultShowsTheLibraryDefaultsAndTogglesBack) {
  UseRealHostlnk();
  StoreDefaults(2, 9.0f, 0.25f);
  // All three values differ from the stored defaults (quality 1 against 2, power 2.5 against 9,
  // rating unset against 0.25), so the two views cannot be confused.
  Entered(1, 1, 2.5f, FLT_MAX);
  ui_.Dialog(kTestTemplate)
      .Click(IDC_DEFAULT)
      .Inspect([](HWND d) {
        EXPECT_EQ(Text(d, IDC_POWER), "9.");
        EXPECT_EQ(Text(d, IDC_RATING), "0.25");
        EXPECT_EQ(Selection(d, IDC_QUALITY), 2);
        for (int id : {IDC_QTY, IDC_GENERIC_NAME, IDC_POWER, IDC_RATING, IDC_TYPE}) EXPECT_FALSE(Enabled(d, id)) << id;
        // OK and Cancel are hidden here, so the user goes back through DEFAULT before using
        // either.
        for (int id : {IDOK, IDCANCEL, IDC_HELP, IDC_GETLIB, IDC_SEARCH2}) EXPECT_FALSE(Visible(d, id)) << id;
        EXPECT_TRUE(Visible(d, IDC_DEFAULT));
      })
      .Click(IDC_DEFAULT)
      .Inspect([](HWND d) {
        EXPECT_EQ(Text(d, IDC_POWER), "2.5");
        EXPECT_EQ(Text(d, IDC_RATING), "---");
        EXPECT_EQ(Selection(d, IDC_QUALITY), 1);
        for (int id : {IDC_QTY, IDC_GENERIC_NAME, IDC_POWER, IDC_RATING, IDC_TYPE}) EXPECT_TRUE(Enabled(d, id)) << id;
        for (int id : {IDOK, IDCANCEL, IDC_HELP, IDC_GETLIB, IDC_SEARCH2}) EXPECT_TRUE(Visible(d, id)) << id;
      })
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
}

TEST_F(EditDialog, QuantityRange) {
  UseRealHostlnk();  // no defaults stored: the entered block stands
  // A rating is given because the fixture's FLT_MAX would make the check refuse the rows meant to
  // pass.
  Entered(1, 1, 2.5f, 0.5f);
  constexpr const char* kRange = "Number entered is invalid.\nNumber must be between 1 and 9999.";
  struct Case {
    const char* text;
    const char* message;  // nullptr: accepted
    std::uint16_t qty;
  };
  // "---" is stored as 65535, far above 9999, and still passes because markers are exempt from the
  // range. In the refused rows the record keeps its 3, since it is written on success.
  for (const Case& c : {Case{"0", kRange, 3}, Case{"10000", kRange, 3}, Case{"---", nullptr, 65535}, Case{"9999", nullptr, 9999}}) {
    SCOPED_TRACE(c.text);
    // An accepted row overwrites the quantity, so each row has to start again from 3.
    bytes::put_u16(rec_.data(), kDescQuantity, 3);
    ui_.Dialog(kTestTemplate).Type(IDC_QTY, c.text).Click(IDOK);
    if (c.message != nullptr) ui_.Answer(IDOK, c.message).Click(IDCANCEL);
    EXPECT_EQ(Edit(MODE_ITEM, 0), c.message != nullptr ? IDCANCEL : IDOK);
    EXPECT_EQ(bytes::get_u16(rec_.data(), kDescQuantity), c.qty);
    if (c.message != nullptr) {
      EXPECT_EQ(MessageBoxLog().back().caption, "Dialog Validation");
    }
  }
}

// Item mode cannot resolve the block without the library, so OK neither closes the dialog nor
// reaches the plug-in's check.
TEST_F(EditDialog, WithoutHostlnkTheDialogOpensAndOkStaysSilently) {
  UseNoHostlnk();
  Names("R1", "", "", "", "");
  Entered(1, 1, 2.5f, 0.5f);
  // The script walks through the fields and buttons one after another; a message box from any of
  // them would break the empty-log check at the end.
  ui_.Dialog(kTestTemplate)
      .Type(IDC_GENERIC_NAME, "CSR13")
      .Type(IDC_PART_NAME, "PN-1")  // the generic name's look-up finds no library
      .Type(IDC_MIL_NUM, "M1")
      .Click(IDC_GETLIB)
      .Click(IDC_PUTLIB)
      .Click(IDC_PUTTOXR)
      .Click(IDC_SEARCH1)
      .Click(IDC_DEFAULT)
      .Inspect([](HWND d) { EXPECT_TRUE(Visible(d, IDOK)); })  // no defaults view
      .Click(IDOK)
      .Inspect([](HWND d) { EXPECT_TRUE(IsDialogRunning(d)); })
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
  EXPECT_TRUE(MessageBoxLog().empty());
  EXPECT_TRUE(TheCheckLog().items.empty());
}

TEST_F(EditDialog, RefusedItemsAndFamilies) {
  UseNoHostlnk();
  const FamilyDialog noClass = {kTestCode, "TestPart", kTestTemplate, nullptr};
  struct Case {
    const char* name;
    std::uint8_t cls;
    const FamilyDialog* family;
  };
  // Each row spoils one condition: the class, the family pointer, or the family's function that
  // makes the dialog.
  const Case cases[] = {{"class 2", 2, &kTestFamily}, {"no family", 1, nullptr}, {"no dialog class yet", 1, &noClass}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearMessageBoxLog();
    rec_[kDescClass] = c.cls;
    const EditRecord before = rec_;
    ui_.Answer(IDOK, kUnsupportedItem);
    // A global edit with bNew 1 would preset the block, so the unchanged record shows that the
    // refusal comes first. The owner 77 is there to be found again in the message box.
    EXPECT_EQ(EditItem(c.family, 77, MODE_GLOBAL, 1, env_.c_str(), rec_.data()), RC_REFUSED);
    EXPECT_EQ(rec_, before);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].owner, 77);
    EXPECT_EQ(MessageBoxLog()[0].caption, "MIL-HDBK-217FN2");
    EXPECT_EQ(MessageBoxLog()[0].type, MB_OK);
  }
}

TEST_F(EditDialog, NoDialogObjectLeavesTheRecordAlone) {
  UseNoHostlnk();
  // Here the function exists but returns null: same return code as for an unsupported item, but no
  // message.
  const FamilyDialog none = {kTestCode, "TestPart", kTestTemplate, [](UINT, CWnd*) -> CEditItemDlg* { return nullptr; }};
  const EditRecord before = rec_;
  EXPECT_EQ(EditItem(&none, 0, MODE_GLOBAL, 1, env_.c_str(), rec_.data()), RC_REFUSED);
  EXPECT_EQ(rec_, before);
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(EditDialog, CommandHelp) {
  UseNoHostlnk();
  // The help message does not end the dialog, so the script still has to cancel it.
  ui_.Dialog(kTestTemplate)
      .Send(WM_COMMANDHELP)
      .Answer(IDOK, "Help for this method is not implemented yet !")
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
  EXPECT_EQ(MessageBoxLog().back().caption, "MIL-HDBK-217FN2");
}

}  // namespace
}  // namespace framework::testing
