// The marker-aware exchange on a small dialog under the scripted driver: what typed texts
// store, what members show, the range checks and their messages, and the file fillers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/scripted.h"
#include "plugins/framework/exchange.h"

namespace {

using namespace framework;

// A small dialog has an edit or combo for each exchange routine, and CExchangeDlg ties each of
// them to a member. The tests set members or type texts, press OK or Cancel through the script,
// and compare members, control texts and message boxes. The file fillers run on the same dialog,
// on a combo and a list box that the exchange does not touch. The framework finds the dialog
// through the resource table returned at the end.
constexpr UINT kDialog = 400;
constexpr const char* kChoices[] = {"---", "A", "B"};
constexpr const char* kLeads[] = {"---", "No SMT", "Leadless", "J or C Lead", "Gull Wind"};
// Controls 120 and 121 start empty and take no part in DoDataExchange; they are there for the file
// fillers.
constexpr DialogItem kItems[] = {
    DlgEdit(100), DlgEdit(101), DlgEdit(102), DlgEdit(103), DlgEdit(104), DlgEdit(105), DlgEdit(106),
    DlgEdit(107), DlgEdit(108), DlgEdit(109), DlgCombo(110, kChoices), DlgCombo(IDC_LEAD_CONFIGURATION, kLeads),
    DlgEdit(IDC_DISTANCE), DlgCombo(120, {}), DlgList(121), DlgButton(IDOK, "OK"), DlgButton(IDCANCEL, "Cancel"),
};
constexpr DialogTemplate kDialogs[] = {{kDialog, "Exchange", kItems}};
// Links on to the framework's own resources, so this table needs to hold just the test dialog.
constexpr AfxResourceTable kResources = {kDialogs, {}, &kFrameworkResources};

constexpr const char* kNumber = "You must enter Number in this field.";
constexpr const char* kQtyRange = "Number entered is invalid.\nNumber must be between 1 and 9999.";
// The bounds in the real form, so the message ends in "150.." as the plug-ins showed it.
constexpr const char* kTempRange = "Number entered is invalid.\nNumber must be between 0. and 150..";
constexpr const char* kSmallRange = "Number entered is invalid.\nNumber must be between -10 and 10.";

// The starting values lie within the range checks (1, 25 and 0 for the checked members), so when a
// test types into one field, no other field can cause a message. OK exchanges all the fields, not
// just the typed one.
class CExchangeDlg : public CDialog {
 public:
  CExchangeDlg() : CDialog(kDialog) {}
  std::uint8_t m_byte = 5;
  std::uint16_t m_uint = 7;
  std::uint32_t m_ulong = 8;
  std::int16_t m_int = -3;
  std::int32_t m_long = 9;
  float m_float = 20.0f;
  double m_double = 0.5;
  std::uint16_t m_qty = 1;
  float m_temp = 25.0f;
  std::int16_t m_small = 0;
  std::uint8_t m_choice = 1;
  std::uint8_t m_lead = 0;
  float m_distance = 0.0f;

  // A double holds each of these member types exactly, 32-bit integers included, so one table can
  // compare them with plain equality.
  double Value(int id) const {
    switch (id) {
      case 100: return m_byte;
      case 101: return m_uint;
      case 102: return m_ulong;
      case 103: return m_int;
      case 104: return m_long;
      case 105: return m_float;
      case 106: return m_double;
      case 107: return m_qty;
      case 108: return m_temp;
      case 109: return m_small;
      case 110: return m_choice;
      case IDC_LEAD_CONFIGURATION: return m_lead;
      case IDC_DISTANCE: return m_distance;
      default: return -999;
    }
  }

 protected:
  // The order here decides what a failed pass has already stored: members before the failing field
  // are new, later ones keep their old values. Each range check directly follows the exchange of
  // its own field, because a refusal puts the focus on the field exchanged last.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_TextByte(pDX, 100, m_byte);
    DDX_TextUInt(pDX, 101, m_uint);
    DDX_TextULong(pDX, 102, m_ulong);
    DDX_TextInt(pDX, 103, m_int);
    DDX_TextLong(pDX, 104, m_long);
    DDX_TextFloat(pDX, 105, m_float);
    DDX_TextDouble(pDX, 106, m_double);
    DDX_TextUInt(pDX, 107, m_qty);
    // The member is already stored when this runs, so a typed 10000 stays in m_qty even though it
    // is refused.
    DDV_MinMaxUInt(pDX, m_qty, 1, 9999);
    DDX_TextFloat(pDX, 108, m_temp);
    DDV_MinMaxFloat(pDX, m_temp, 0.0f, 150.0f);
    DDX_TextInt(pDX, 109, m_small);
    DDV_MinMaxInt(pDX, m_small, -10, 10);
    DDX_CBIndexByte(pDX, 110, m_choice);
    // One call covers two controls, the lead combo and the distance edit.
    DDX_SurfaceMountTail(pDX, m_lead, m_distance);
  }
  BOOL OnInitDialog() override {
    // The base class loads the members into the controls, so a test must set them before DoModal.
    CDialog::OnInitDialog();
    // Makes the dialog the owner of the validation messages, which the tests check by window
    // handle.
    SetValidationOwner(m_hWnd);
    return TRUE;
  }
};

class Exchange : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessageBoxLog(); }
};

struct SaveCase {
  int id;
  const char* text;
  const char* message;  // nullptr: accepted
  double want;          // the member after OK (when refused: its old value after a parse
                        // failure, the value the range check refused after a range failure)
};

// For the integers with both markers here, "***" is ten below "---": 117 and 127 for a byte, 65525
// and 65535 for 16 bits. For float and double it is about a hundredth of the largest value. A
// marker is an ordinary value of the type, so typing 65535 stores the same as "---".
constexpr SaveCase kSaveCases[] = {
    // Bytes: the low 8 bits of the leading number, never a message.
    {100, "300", nullptr, 44},
    {100, "abc", nullptr, 0},
    {100, "-1", nullptr, 255},
    {100, " 12abc", nullptr, 12},
    {100, "99999999999999999999", nullptr, 255},  // 10^20 - 1; 10^20 is a multiple of 256
    {100, "---", nullptr, 127},
    {100, "***", nullptr, 117},
    // Unsigned 16-bit.
    {101, "---", nullptr, 65535},
    {101, "***", nullptr, 65525},
    {101, "12x", kNumber, 7},
    {101, " 12 ", nullptr, 12},
    {101, "\t12\t", nullptr, 12},
    {101, "0", nullptr, 0},
    {101, "+7", nullptr, 7},
    {101, "-1", kNumber, 7},
    {101, "70000", kNumber, 7},
    {101, "-0", kNumber, 7},
    {101, "", kNumber, 7},
    {101, "0x10", kNumber, 7},
    {101, "65535", nullptr, 65535},
    // Unsigned and signed 32-bit, converted as a 32-bit long: past its range, its limit.
    {102, "4294967295", nullptr, 4294967295.0},
    {102, "4294967296", nullptr, 4294967295.0},
    {102, "12 34", kNumber, 8},
    {103, "-32768", nullptr, -32768},
    {103, "32768", kNumber, -3},
    {103, "---", nullptr, 32767},
    {104, "-2147483648", nullptr, -2147483648.0},
    {104, "2147483648", nullptr, 2147483647},
    {104, "99999999999", nullptr, 2147483647},
    // Floats: decimal syntax only, and only what a float holds.
    {105, "1e-3", nullptr, static_cast<double>(0.001f)},
    {105, " 2.5 ", nullptr, 2.5},
    {105, "-.5", nullptr, -0.5},
    {105, ".5e1", nullptr, 5},
    {105, "abc", kNumber, 20},
    {105, "+0", kNumber, 20},
    {105, "inf", kNumber, 20},
    {105, "0x1p3", kNumber, 20},
    {105, "1e39", kNumber, 20},
    {105, "---", nullptr, static_cast<double>(FLT_MAX)},
    {105, "***", nullptr, static_cast<double>(3.4028236e36f)},
    {106, "1e308", nullptr, 1e308},
    {106, "1e309", kNumber, 0.5},
    {106, "---", nullptr, DBL_MAX},
    {106, "***", nullptr, 1.7976931348623156e306},
    // Range checks: markers pass.
    {107, "0", kQtyRange, 0},
    {107, "10000", kQtyRange, 10000},
    {107, "9999", nullptr, 9999},
    {107, "---", nullptr, 65535},
    {107, "***", nullptr, 65525},
    {108, "150", nullptr, 150},
    {108, "0", nullptr, 0},
    {108, "150.0001", kTempRange, static_cast<double>(150.0001f)},
    {108, "-0.5", kTempRange, -0.5},
    {108, "---", nullptr, static_cast<double>(FLT_MAX)},
    {109, "11", kSmallRange, 11},
    {109, "-10", nullptr, -10},
    {IDC_DISTANCE, "99999", nullptr, 99999},
};

TEST_F(Exchange, TypedTextsStoreWhatTheirKindAllows) {
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(std::to_string(c.id) + " \"" + c.text + "\"");
    // Each row expects either no box or exactly one, so boxes of earlier rows have to go.
    ClearMessageBoxLog();
    CExchangeDlg dlg;
    HWND dialog = 0;
    ui::ScriptedUi ui;
    ui.Type(c.id, c.text).Click(IDOK);
    if (c.message != nullptr) {
      // A refusal keeps the dialog open with the focus on the offending field. The handle is noted
      // here because it is needed after the dialog has closed.
      ui.Answer(IDOK, c.message)
          .Inspect([&dialog, &c](HWND d) {
            dialog = d;
            EXPECT_EQ(GetFocus(), GetDlgItem(d, c.id));
          })
          .Click(IDCANCEL);
    }
    EXPECT_EQ(dlg.DoModal(), c.message != nullptr ? IDCANCEL : IDOK);
    EXPECT_EQ(ui.Failures(), "");
    // Cancel exchanges nothing, so after a refusal the member still shows what the failed OK left
    // in it.
    EXPECT_EQ(dlg.Value(c.id), c.want);
    if (c.message == nullptr) {
      EXPECT_TRUE(MessageBoxLog().empty());
      continue;
    }
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].caption, "Dialog Validation");
    EXPECT_EQ(MessageBoxLog()[0].type, MB_OK);
    EXPECT_EQ(MessageBoxLog()[0].owner, dialog);
  }
}

TEST_F(Exchange, AFailureSkipsTheRestOfThePass) {
  CExchangeDlg dlg;
  ui::ScriptedUi ui;
  // The typing order does not matter, the exchange order does: 100 is stored, 101 fails on "x",
  // and 102 is never read although "55" was typed there.
  ui.Type(100, "9").Type(102, "55").Type(101, "x").Click(IDOK).Answer(IDOK, kNumber).Click(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(ui.Failures(), "");
  EXPECT_EQ(dlg.m_byte, 9);     // exchanged before the failure
  EXPECT_EQ(dlg.m_ulong, 8u);   // not reached
}

TEST_F(Exchange, CombosAreExchangedByIndex) {
  {
    CExchangeDlg dlg;
    ui::ScriptedUi ui;
    ui.Inspect([](HWND d) { EXPECT_EQ(SendDlgItemMessage(d, 110, CB_GETCURSEL, 0, 0), 1); })
        .Select(110, 2)
        .Select(IDC_LEAD_CONFIGURATION, 3)
        .Click(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ui.Failures(), "");
    EXPECT_EQ(dlg.m_choice, 2);
    EXPECT_EQ(dlg.m_lead, 3);
  }
  CExchangeDlg dlg;
  dlg.m_choice = 255;  // no such entry: nothing is selected, and no selection saves as 255
  ui::ScriptedUi ui;
  // CB_ERR is -1, and its low byte is 255, so saving without a selection gives back the same 255.
  ui.Inspect([](HWND d) { EXPECT_EQ(SendDlgItemMessage(d, 110, CB_GETCURSEL, 0, 0), CB_ERR); }).Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_choice, 255);
}

TEST_F(Exchange, MembersShowMarkersAndTheirShortestText) {
  struct LoadCase {
    std::function<void(CExchangeDlg&)> set;
    int id;
    const char* text;
  };
  // Real numbers keep their decimal point even when whole (150 shows as "150."). A float is shown
  // with up to six digits and a double with up to fifteen, as one third shows.
  const LoadCase cases[] = {
      {[](CExchangeDlg& d) { d.m_uint = 65525; }, 101, "***"},
      {[](CExchangeDlg& d) { d.m_uint = 65535; }, 101, "---"},
      {[](CExchangeDlg& d) { d.m_byte = 127; }, 100, "---"},
      {[](CExchangeDlg& d) { d.m_byte = 200; }, 100, "200"},
      {[](CExchangeDlg& d) { d.m_ulong = 4294967285u; }, 102, "***"},
      {[](CExchangeDlg& d) { d.m_int = -5; }, 103, "-5"},
      {[](CExchangeDlg& d) { d.m_long = 2147483637; }, 104, "***"},
      {[](CExchangeDlg& d) { d.m_float = FLT_MAX; }, 105, "---"},
      {[](CExchangeDlg& d) { d.m_float = 3.4028236e36f; }, 105, "***"},
      {[](CExchangeDlg& d) { d.m_float = 0.001f; }, 105, "1.e-003"},
      {[](CExchangeDlg& d) { d.m_float = 150.0f; }, 105, "150."},
      {[](CExchangeDlg& d) { d.m_float = 0.0f; }, 105, "0."},
      {[](CExchangeDlg& d) { d.m_double = DBL_MAX; }, 106, "---"},
      {[](CExchangeDlg& d) { d.m_double = 1.7976931348623156e306; }, 106, "***"},
      {[](CExchangeDlg& d) { d.m_double = 1.0 / 3.0; }, 106, "0.333333333333333"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.text);
    CExchangeDlg dlg;
    // Has to come before DoModal, which copies the members into the controls as the dialog opens.
    c.set(dlg);
    ui::ScriptedUi ui;
    ui.Inspect([&c](HWND d) {
        char text[64];
        GetWindowText(GetDlgItem(d, c.id), text, sizeof text);
        EXPECT_STREQ(text, c.text);
      }).Click(IDCANCEL);
    dlg.DoModal();
    EXPECT_EQ(ui.Failures(), "");
  }
}

// Rounding comes before the choice of form. 123456 has p = 6 and stays fixed; 1234567 has p = 7
// and turns to 1.23457e+006. 999999.5 rounds up to 1000000, which also gives p = 7, hence
// "1.e+006". At the low end 0.5 has p = 0 and stays fixed, while 0.05 has p = -1 and becomes
// "5.e-002". The exponent has at least three digits.
TEST(RealText, SixOrFifteenDigitsInTheShortestForm) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // The point's position p in the rounded digits: fixed form for 0 <= p <= digits.
  constexpr Case kCases[] = {
      {0.001, 6, "1.e-003"},       {150.0, 6, "150."},          {0.5, 6, "0.5"},
      {0.05, 6, "5.e-002"},        {0.0, 6, "0."},              {-2.5, 6, "-2.5"},
      {123456.0, 6, "123456."},    {1234567.0, 6, "1.23457e+006"}, {999999.5, 6, "1.e+006"},
      {1e100, 6, "1.e+100"},       {2.5e-10, 6, "2.5e-010"},    {0.1, 15, "0.1"},
  };
  for (const Case& c : kCases) {
    char out[40];
    RealText(out, sizeof out, c.value, c.digits);
    EXPECT_STREQ(out, c.text) << c.value;
  }
}

// File writes a text file with given bytes, and Entries opens the dialog, runs a filler on it and
// returns what the control then holds.
class Fill : public Exchange {
 protected:
  std::filesystem::path File(const std::string& content) {
    // The counter gives each file of a test its own name, and the process id separates programs
    // running at the same time.
    const auto path = std::filesystem::temp_directory_path() /
                      ("fill-" + std::to_string(getpid()) + "-" + std::to_string(files_++) + ".txt");
    // Binary mode, so CR LF and bytes above 127 reach the filler exactly as the test gives them.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    return path;
  }
  // Entries of control `id` after `fill` ran on the open dialog.
  std::vector<std::string> Entries(int id, const std::function<void(HWND)>& fill, int boxes = 0) {
    std::vector<std::string> out;
    CExchangeDlg dlg;
    ui::ScriptedUi ui;
    // Control 121 is the list box, which needs LB_ messages where the combo needs CB_ ones.
    const bool list = id == 121;
    // The entries are copied inside the callback, since the control is gone once DoModal returns.
    ui.Inspect([&](HWND d) {
      fill(d);
      const LRESULT n = SendDlgItemMessage(d, id, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < n; ++i) {
        // Large enough for the longest entry a filler makes, 99 characters and the terminator.
        char text[128];
        SendDlgItemMessage(d, id, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.push_back(text);
      }
    });
    // Each message box the filler raises needs its own answer, placed ahead of the Cancel; a test
    // has to pass the exact number.
    for (int i = 0; i < boxes; ++i) ui.Answer(IDOK);
    ui.Click(IDCANCEL);
    dlg.DoModal();
    EXPECT_EQ(ui.Failures(), "");
    return out;
  }

 private:
  int files_ = 0;
};

TEST_F(Fill, LinesUpToTheFirstEmptyOneBecomeEntries) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> want;
  };
  // The rest of an overlong line is dropped: 150 characters give one entry of 99, and the next
  // entry is NEXT, not the remaining 51. The literals with \xAF are split because "de" would
  // otherwise be read as more hex digits.
  const Case cases[] = {
      {"last line without newline", "GB\nGF\nNS", {"GB", "GF", "NS"}},
      {"empty third line", "A\nB\n\nC\n", {"A", "B"}},
      {"CR LF line ends", "A\r\nB\r\n", {"A", "B"}},
      {"bytes kept", "\xAF" "deg\xB0\n", {"\xAF" "deg\xB0"}},
      {"overlong line cut at 99", std::string(150, 'x') + "\nNEXT\n", {std::string(99, 'x'), "NEXT"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = File(c.content);
    EXPECT_EQ(Entries(120, [&](HWND d) { FillComboFromFile(d, 120, path.c_str()); }), c.want);
    EXPECT_EQ(Entries(121, [&](HWND d) { FillListFromFile(d, 121, path.c_str()); }), c.want);
  }
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(Fill, TheUniqueFillerListsAKeyOnce) {
  const auto path = File("K1\nK2\nk1\nK1\n");
  // "k1" counts as a repeat of "K1", so keys are compared without regard to case and the first
  // spelling stays.
  const std::vector<std::string> want = {"K1", "K2"};
  EXPECT_EQ(Entries(121, [&](HWND d) { FillListFromFileUnique(d, 121, path.c_str()); }), want);
}

TEST_F(Fill, AMissingFileIsReportedForACombo) {
  HWND dialog = 0;
  const std::vector<std::string> kept = {"old"};
  const auto fill = [&](HWND d, bool combo) {
    dialog = d;
    // The entry "old" shows that a file which cannot be opened leaves the control's contents in
    // place.
    SendDlgItemMessage(d, combo ? 120 : 121, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
    if (combo)
      FillComboFromFile(d, 120, "/nonexistent/ENV.LST");
    else
      FillListFromFileUnique(d, 121, "/nonexistent/RESULT.TXT");
  };
  // The list goes first, while the log is still empty, to show that its filler stays silent; the
  // combo's filler then reports one box.
  EXPECT_EQ(Entries(121, [&](HWND d) { fill(d, false); }), kept);
  EXPECT_TRUE(MessageBoxLog().empty());
  EXPECT_EQ(Entries(120, [&](HWND d) { fill(d, true); }, 1), kept);
  ASSERT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(MessageBoxLog()[0].text, "Error open /nonexistent/ENV.LST");
  EXPECT_EQ(MessageBoxLog()[0].caption, "ComboBox From File");
  EXPECT_EQ(MessageBoxLog()[0].owner, dialog);
}

TEST_F(Fill, AFullComboReportsEveryEntryItCannotTake) {
  std::string content;
  for (int i = 0; i < 700; ++i) content += std::string(99, 'e') + "\n";  // 100 bytes an entry
  const auto path = File(content);
  // Each entry takes 99 characters and a terminator, so 65535 bytes hold 655 of them. The filler
  // goes on after a refusal, so the other 45 of the 700 lines raise one message each.
  const auto entries = Entries(120, [&](HWND d) { FillComboFromFile(d, 120, path.c_str()); }, 45);
  EXPECT_EQ(entries.size(), 655u);  // 65535 bytes of list text
  ASSERT_EQ(MessageBoxLog().size(), 45u);
  EXPECT_EQ(MessageBoxLog()[44].text, "Unsufficient memory on add string to Combo Box");
  EXPECT_EQ(MessageBoxLog()[44].caption, "ComboBox From File");
}

}  // namespace

// The framework calls this to look up the template behind an id such as kDialog, so it stands
// outside the unnamed namespace, where the linker can find it. The table is static and the
// reference stays valid.
const AfxResourceTable& AfxGetModuleResources() { return kResources; }
