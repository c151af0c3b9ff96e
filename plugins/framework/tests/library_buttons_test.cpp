// The header's library connection on the test-only family: which leave-field look-ups and
// button clicks reach HOSTLNK (counted by the double), what they load from the real library,
// the searches with their list, and the exact texts.
#include <gtest/gtest.h>

#include "plugins/framework/tests/edit_fixture.h"

namespace framework::testing {
namespace {

// Each test queues a script of typing and clicks, then calls Edit, which plays it against the
// dialog and returns IDCANCEL from the last click. The library behind the dialog is either the
// double, whose recorded calls are read back through Calls, or the real one, seeded first with
// StorePart. Library, names and entered values must therefore be set before Edit runs. Loops that
// count calls reset the double at the start of each pass, so that a count belongs to one case.
TEST_F(EditDialog, LeavingANameFieldUnchangedAsksNoLibrary) {
  UseHostlnkDouble();
  Names("R1", "PN-1", "M39003/01", "CAT-7", "CSR13");
  struct Case {
    int id;
    const char* typed;
  };
  // Most cases differ from the names above only in case: "csr13" against "CSR13" must still count
  // as unchanged.
  const Case cases[] = {{IDC_GENERIC_NAME, "csr13"}, {IDC_GENERIC_NAME, "CSR13"}, {IDC_CAT_NUM, "cat-7"},
                        {IDC_MIL_NUM, "m39003/01"}, {IDC_PART_NAME, "pn-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ResetHostlnkDouble();
    // Typing the reference designator moves the focus off the name field. Without that step the
    // field would be left only through Cancel, which asks no library even for a changed name.
    ui_.Dialog(kTestTemplate).Type(c.id, c.typed).Type(IDC_REF_DES, "R2").Click(IDCANCEL);
    EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
    EXPECT_TRUE(Calls("GetFromLib").empty());
  }
}

TEST_F(EditDialog, LeavingAChangedNameFieldLoadsTheLibraryPart) {
  UseRealHostlnk();
  // The stored power, 7.0, differs from the 2.5 entered below, so the Power check can tell which
  // of the two the dialog kept.
  StorePart("CSR13", 2, 2, 7.0f, 0.125f);
  ASSERT_EQ(real_->put_to_xref(KEY_MILITARY_NUMBER, "M39003/01", "CSR13"), 0);
  // Type 0 makes CTestPartDlg::OnInitDialog disable the rating, the state the first Inspect
  // expects.
  Entered(0, 0, 2.5f, FLT_MAX);
  // The generic name as typed, then the military number that refers to the part.
  for (int id : {IDC_GENERIC_NAME, IDC_MIL_NUM}) {
    SCOPED_TRACE(id);
    const char* typed = id == IDC_GENERIC_NAME ? "csr13" : "m39003/01";
    ui_.Dialog(kTestTemplate)
        .Inspect([](HWND d) { EXPECT_FALSE(Enabled(d, IDC_RATING)); })  // no Type yet
        .Type(id, typed)
        .Type(IDC_REF_DES, "R2")
        .Inspect([&](HWND d) {
          EXPECT_EQ(Text(d, IDC_GENERIC_NAME), "CSR13");  // as the library spells it
          // A generic name is respelled in its own box, "csr13" becoming "CSR13", while a military
          // number stays as typed and only leads to the part.
          EXPECT_EQ(Text(d, id), id == IDC_GENERIC_NAME ? "CSR13" : typed);
          EXPECT_EQ(Selection(d, IDC_TYPE), 2);
          EXPECT_EQ(Selection(d, IDC_QUALITY), 2);
          EXPECT_EQ(Text(d, IDC_RATING), "0.125");
          EXPECT_EQ(Text(d, IDC_POWER), "2.5");  // the operating value stays
          // Rating was disabled at type 0, so loading type 2 has to enable the control as well as
          // fill it.
          EXPECT_TRUE(Enabled(d, IDC_RATING));
        })
        .Click(IDCANCEL);
    EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
  }
}

TEST_F(EditDialog, CancelFromANameFieldAsksNoLibrary) {
  UseHostlnkDouble();
  ui_.Dialog(kTestTemplate).Type(IDC_GENERIC_NAME, "NEW").Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
  EXPECT_TRUE(Calls("GetFromLib").empty());
  EXPECT_EQ(g_bLookupOnKillFocus, 1);  // re-armed by the field that lost the focus
}

TEST_F(EditDialog, GetLibTriesTheFilledNameFieldsInTurn) {
  UseHostlnkDouble();
  ui_.Dialog(kTestTemplate).Type(IDC_MIL_NUM, "M123").Click(IDC_GETLIB).Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
  const auto calls = Calls("GetFromLib");
  // A single call also shows that the empty name fields are skipped and that moving from the
  // changed field to GETLIB adds no look-up of its own.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<long>{KEY_MILITARY_NUMBER, 0, 20, kClassElectronic, kTestCode}));
  // The key text comes first and the generic name second, here still empty.
  EXPECT_EQ(calls[0].texts, (std::vector<std::string>{"M123", ""}));
}

TEST_F(EditDialog, GetLibStopsAtTheFirstFound) {
  UseHostlnkDouble();
  TheHostlnkDouble().results["GetFromLib"] = 1;  // found, under no generic name
  ui_.Dialog(kTestTemplate).Type(IDC_CAT_NUM, "C1").Type(IDC_PART_NAME, "P1").Click(IDC_GETLIB).Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
  const auto calls = Calls("GetFromLib");
  // The first call comes from leaving the catalog number for the part name, the second from the
  // button. A third would mean the search went on after a hit.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0], KEY_CATALOG_NUMBER);  // leaving the catalog number
  EXPECT_EQ(calls[1].args[0], KEY_CATALOG_NUMBER);  // GETLIB: found at kind 2, the part name not tried
}

TEST_F(EditDialog, PutToXrefRecordsEachFilledKey) {
  UseHostlnkDouble();
  struct Case {
    const char* name;
    const char* generic;
    const char* message;  // nullptr: recorded
  };
  for (const Case& c : {Case{"part name only", "CSR13", nullptr}, Case{"no generic name", "", "You must define Generic name"}}) {
    SCOPED_TRACE(c.name);
    ResetHostlnkDouble();
    // Only the part name is filled among the keys, so the empty military and catalog numbers must
    // produce no call.
    Names("R1", "PN-1", "", "", c.generic);
    ui_.Dialog(kTestTemplate).Click(IDC_PUTTOXR);
    // The box opens during the click on PUTTOXR, so its answer has to stand in the script before
    // the Cancel.
    if (c.message != nullptr) ui_.Answer(IDOK, c.message);
    ui_.Click(IDCANCEL);
    EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
    const auto calls = Calls("PutToXref");
    if (c.message != nullptr) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<long>{KEY_PART_NAME}));
    EXPECT_EQ(calls[0].texts, (std::vector<std::string>{"PN-1", "CSR13"}));
  }
}

TEST_F(EditDialog, PutLibNeedsTypeAndGenericName) {
  UseHostlnkDouble();
  struct Case {
    std::uint8_t type;
    const char* generic;
    const char* message;
  };
  // Each case lacks exactly one of the two values. The closing full stops belong to the expected
  // texts; PUTTOXR's message for the generic name has none.
  for (const Case& c : {Case{0, "CSR13", "You must define Type of the part."}, Case{1, "", "You must define Generic name."}}) {
    SCOPED_TRACE(c.message);
    ResetHostlnkDouble();
    Entered(c.type, 1, 2.5f, 0.5f);
    Names("R1", "", "", "", c.generic);
    ui_.Dialog(kTestTemplate).Click(IDC_PUTLIB).Answer(IDOK, c.message).Click(IDCANCEL);
    EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
    EXPECT_TRUE(Calls("PutToLib").empty());
  }
}

// PUTLIB and PUTTOXR store the part; a later edit finds it by the part name.
TEST_F(EditDialog, StoredPartIsFoundByItsCrossReference) {
  UseRealHostlnk();
  Names("R1", "PN-9", "", "", "NEWPART");
  // A type other than 0 and a generic name are what PUTLIB asks for, so no message box opens and
  // the script needs no Answer.
  Entered(1, 1, 2.5f, 0.5f);
  ui_.Dialog(kTestTemplate).Click(IDC_PUTLIB).Click(IDC_PUTTOXR).Click(IDCANCEL);
  // The second edit relies on what this one stored, so a failure here ends the test.
  ASSERT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);

  // Names and type are emptied again, so that the values seen below can only have come from the
  // library.
  Names("R1", "", "", "", "");
  Entered(0, 0, 4.0f, FLT_MAX);
  ui_.Dialog(kTestTemplate)
      .Type(IDC_PART_NAME, "pn-9")
      .Type(IDC_REF_DES, "R2")
      .Inspect([](HWND d) {
        EXPECT_EQ(Text(d, IDC_GENERIC_NAME), "NEWPART");
        EXPECT_EQ(Selection(d, IDC_TYPE), 1);
        EXPECT_EQ(Selection(d, IDC_QUALITY), 1);
        EXPECT_EQ(Text(d, IDC_RATING), "0.5");
        // The 4.0 entered for this edit stays, shown with its point but no decimals; the first
        // edit's 2.5 must not appear.
        EXPECT_EQ(Text(d, IDC_POWER), "4.");
      })
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
}

TEST_F(EditDialog, SearchBeforeAnyNameFieldHadTheFocusDoesNothing) {
  UseHostlnkDouble();
  // All four keys are filled, so a missing key cannot be why the searches stay silent. The script
  // types nothing, and no name field gets the focus.
  Names("R1", "PN-1", "M1", "C1", "CSR13");
  ui_.Dialog(kTestTemplate).Click(IDC_SEARCH1).Click(IDC_SEARCH2).Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
  EXPECT_TRUE(Calls("SearchInLib").empty());
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(EditDialog, SearchNeedsTheKeyOfTheLastNameField) {
  UseHostlnkDouble();
  struct Case {
    int id;
    const char* message;
  };
  const Case cases[] = {{IDC_GENERIC_NAME, "You must define Generic name"},
                        {IDC_CAT_NUM, "You must define Catalog number"},
                        {IDC_MIL_NUM, "You must define Military number"},
                        {IDC_PART_NAME, "You must define Part name"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Typing an empty text still gives the field the focus, which makes it the one the search asks
    // for.
    ui_.Dialog(kTestTemplate).Type(c.id, "").Click(IDC_SEARCH2).Answer(IDOK, c.message).Click(IDCANCEL);
    EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
    EXPECT_EQ(MessageBoxLog().back().caption, "MIL-HDBK-217FN2");
  }
  // Nothing resets the double inside the loop, so this one check covers all four cases.
  EXPECT_TRUE(Calls("SearchInLib").empty());
}

TEST_F(EditDialog, SearchListsAKeyOnceAndLoadsTheChoice) {
  UseHostlnkDouble();
  const std::string results = (dir_ / "found.txt").string();
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the dialog runs.
  std::ofstream(results) << "CSR13\nCSR13\ncsr13\nCSR14\n";
  HostlnkDouble& host = TheHostlnkDouble();
  host.results["SearchInLib"] = 1;
  host.result_file = results;
  host.results["GetFromLib"] = 1;
  host.generic_name = "CSR13";
  // The block gets its full size first, because Block writes straight into the vector's storage.
  host.block.assign(kBlockSize, 0);
  Block(host.block.data(), 2, 1, 1.0f, 0.75f);
  ui_.Dialog(kTestTemplate)
      .Type(IDC_GENERIC_NAME, "csr")
      .Click(IDC_SEARCH1)
      .Dialog(130)
      .Inspect([](HWND d) {
        char caption[40] = {};
        GetWindowText(d, caption, sizeof caption);
        EXPECT_STREQ(caption, "Search Results");
        // Four lines give two entries: the second "CSR13" and the lower-case "csr13" fall together
        // with the first, and "CSR14" remains.
        EXPECT_EQ(SendDlgItemMessage(d, IDC_SEARCH_RESULTS, LB_GETCOUNT, 0, 0), 2);
      })
      .Choose(IDC_SEARCH_RESULTS, 0)
      .Click(IDOK)
      .Inspect([](HWND d) {
        EXPECT_EQ(Text(d, IDC_GENERIC_NAME), "CSR13");
        EXPECT_EQ(Text(d, IDC_RATING), "0.75");
      })
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
  const auto searches = Calls("SearchInLib");
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0].args, (std::vector<long>{1, KEY_GENERIC_NAME, kClassElectronic, kTestCode}));
  EXPECT_EQ(searches[0].texts, (std::vector<std::string>{"csr"}));
  const auto fetches = Calls("GetFromLib");
  // Leaving the changed name "csr" for the search button asks for nothing; the one fetch is for
  // the entry chosen from the list.
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_EQ(fetches[0].args[0], KEY_GENERIC_NAME);
  // For a generic name the key travels in the second text and the first stays empty.
  EXPECT_EQ(fetches[0].texts, (std::vector<std::string>{"", "CSR13"}));
}

TEST_F(EditDialog, SearchInTheRealLibrary) {
  UseRealHostlnk();
  StorePart("CSR13", 2, 2, 7.0f, 0.125f);
  // One edit runs both outcomes, and the search follows the name field last typed in. "M9" matches
  // nothing and brings the message; "sr1" finds "CSR13", so a match may lie inside the name and
  // ignores case.
  ui_.Dialog(kTestTemplate)
      .Type(IDC_MIL_NUM, "M9")
      .Click(IDC_SEARCH2)
      .Answer(IDOK, "There is no Parts in Library for current request!")
      .Type(IDC_GENERIC_NAME, "sr1")
      .Click(IDC_SEARCH2)
      .Dialog(130)
      .Choose(IDC_SEARCH_RESULTS, 0)
      .Click(IDOK)
      .Inspect([](HWND d) {
        EXPECT_EQ(Text(d, IDC_GENERIC_NAME), "CSR13");
        EXPECT_EQ(Text(d, IDC_RATING), "0.125");
      })
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 0), IDCANCEL);
}

}  // namespace
}  // namespace framework::testing
