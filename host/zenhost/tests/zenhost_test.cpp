// zenhost as a user runs it, each test on a library of its own: the sample board predicted with
// the sample defaults against failure rates worked by hand, refused lines, usage, the defaults
// file's reports, the parts library, and connections beyond one item's counts.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
  int exit = -1;
  std::string out, err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One CSV row (no line feeds inside values).
std::vector<std::string> CsvRow(const std::string& line) {
  std::vector<std::string> values(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      values.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      values.emplace_back();
    } else {
      values.back() += c;
    }
  }
  return values;
}

// The rows of a predict --csv report from its column names on, without the summary rows; the
// rows before the column names say what the prediction used.
std::vector<std::vector<std::string>> CsvRows(const std::string& text, const char* kind = nullptr) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  bool items = false;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> row = CsvRow(line);
    items = items || row[0] == "line";
    if (kind != nullptr ? row[0] == kind : items && row[0] != "summary") rows.push_back(row);
  }
  return rows;
}

// Columns of a predict --csv row.
enum CsvColumn { kLine, kRefDes, kPart, kFamily, kQuantity, kStatus, kInput, kResult, kMessages, kRate, kRateQty };

class Zenhost : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zenhost-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    setenv("HOSTLNK_DB", (dir_ / "hostlnk.db").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  Result Run(const std::string& args, const std::string& input = "") {
    const fs::path in = Write("stdin", input);
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string cmd = std::string(ZENHOST_PATH) + " " + args + " <" + Quote(in) + " >" + Quote(out) + " 2>" +
                            Quote(err);
    const int status = std::system(cmd.c_str());
    Result r;
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
  }

  static std::string Example(const char* name) { return Quote(std::string(VLTX_SOURCE_DIR) + "/examples/" + name); }

  fs::path dir_;
};

double Rate(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// examples/board.lst with examples/defaults-217f.txt in GF at 40 C. Worked by hand:
//  line 1, RCR (MIL-HDBK-217F N2, 9.1): T = 40 + dT 0; piT = exp((1/313 - 1/298) x 0.2 x -11604.97)
//    = exp(0.37325) = 1.45245; piP = 0.05^0.39 = 0.310884; piS = 0.54 exp(2.04 x 0.2) = 0.812056;
//    piQ = 0.1 (R); piE = 4.0 (GF); lambda_p = 4.0 x 0.310884 x 0.1 x 0.812056 x 1.45245 x 0.0017
//    = 0.000249342.
//  line 2, RNC: T = CTMP 55; piT = exp((1/328 - 1/298) x 0.08 x -11604.97) = 1.32969;
//    piP = 0.02^0.39 = 0.217471; piS = 0.71 exp(1.1 x 0.1) = 0.792557; piQ = 0.03 (S);
//    lambda_p = 4.0 x 0.217471 x 0.03 x 0.792557 x 1.32969 x 0.0037 = 0.000101758.
//  line 3, RZ (RN network): T = 50; piT = exp((1/323 - 1/298) x 0.2 x -11604.97) = 1.82728;
//    piP = 0.1^0.39 = 0.407380; piS = 1; piQ = 10 (commercial);
//    lambda_p = 4.0 x 0.407380 x 10 x 1.82728 x 0.0019 = 0.0565743.
//  line 4, 74HC00 (5.1): Tj = 45 + 28 x 0.02 = 45.56; piT = 0.1 exp(-0.35 x 11604.97 x
//    (1/318.56 - 1/298)) = 0.241014; C1 = 0.01; C2 = 0.00036 x 14^1.08 = 0.00622473; piE = 2.0;
//    piQ = 10; piL = 1: (0.241014 x 0.01 + 2 x 0.00622473) x 10 = 0.148596.
//  line 5, 8-bit CMOS microprocessor: Tj = 50 + 20 x 0.35 = 57; piT = 0.374978; C1 = 0.14;
//    C2 = 0.00036 x 52^1.08 = 0.0256795 (SMT nonhermetic); piQ = 1 (B):
//    0.374978 x 0.14 + 2 x 0.0256795 = 0.103856.
//  line 6, bipolar PAL of 150 gates: Tj = 50 + 30 x 0.5 = 65; piT = 0.1 exp(-0.4 x 11604.97 x
//    (1/338 - 1/298)) = 0.631829; C1 = 0.01; C2 = 0.00028 x 20^1.08 = 0.00711657:
//    0.631829 x 0.01 + 2 x 0.00711657 = 0.0205514.
//  line 7: given 0.05.
//  connections (17.1): hand solder 2 x 10 + 2 x 14 + 20 + 4 = 72, reflow 8 x 2 + 4 x 2 + 52 = 76;
//    (72 x 0.0013 + 76 x 0.000069) x 2.0 = 0.197688.
//  total: 8 x 0.000249342 + 4 x 0.000101758 + 2 x 0.0565743 + 2 x 0.148596 + 0.103856
//    + 0.0205514 + 0.05 + 0.197688 = 0.784838.
TEST_F(Zenhost, PredictsTheSampleBoard) {
  const Result load = Run("defaults load --method 20 " + Example("defaults-217f.txt"));
  ASSERT_EQ(load.exit, 0) << load.err;
  EXPECT_EQ(load.out,
            "stored Resistor: RCR (Type 2, SubType 0)\n"
            "stored Resistor: RNC (Type 92, SubType 0)\n"
            "stored Resistor: RZ (Type 3, SubType 0)\n");

  const Result r = Run("predict --env GF --temp 40 --csv " + Example("board.lst"));
  ASSERT_EQ(r.exit, 0) << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 10u) << r.out;
  EXPECT_EQ(rows[0][kRate], "failure_rate_per_10^6_h");
  struct Want {
    const char *line, *refdes, *part, *family;
    int quantity;
    double rate;
  };
  const Want want[] = {
      {"1", "R1-R8", "RCR07G472JS", "Resistor", 8, 0.000249342},
      {"2", "R9-R12", "RNC55H1002FS", "Resistor", 4, 0.000101758},
      {"3", "RN1-RN2", "4610X-101-103", "Resistor", 2, 0.0565743},
      {"4", "U1-U2", "SN74HC00N", "IcDigital", 2, 0.148596},
      {"5", "U3", "MC68HC11A1FN", "IcDigital", 1, 0.103856},
      {"6", "U4", "PAL16L8", "IcDigital", 1, 0.0205514},
      {"7", "X1", "OSC-8MHZ", "", 1, 0.05},
      {"", "", "connections", "Connection", 1, 0.197688},
  };
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const auto& row = rows[i + 1];
    SCOPED_TRACE(want[i].part);
    ASSERT_EQ(row.size(), 11u);
    EXPECT_EQ(row[kLine], want[i].line);
    EXPECT_EQ(row[kRefDes], want[i].refdes);
    EXPECT_EQ(row[kPart], want[i].part);
    EXPECT_EQ(row[kFamily], want[i].family);
    EXPECT_EQ(row[kQuantity], std::to_string(want[i].quantity));
    EXPECT_NEAR(Rate(row[kRate]), want[i].rate, want[i].rate * 2e-5);
    EXPECT_NEAR(Rate(row[kRateQty]), want[i].rate * want[i].quantity, want[i].rate * 1e-4);
    EXPECT_EQ(row[kMessages], "");
  }
  // The entered values show, the defaults behind "---" do not.
  EXPECT_EQ(rows[1][kInput], "Style=RCR; PSR=0.20; DT=---; Qual=R");
  EXPECT_EQ(rows[8][kInput], "HAND=72; CRIMP=0; WELD=0; WRAP=0; SOLDERED=0; CLIP=0; REFLOW=76; CONTACT=0; T.BLOCK=0");
  EXPECT_EQ(rows[8][kResult], "PI e=2.00");
  EXPECT_EQ(rows[9][kFamily], "total");
  EXPECT_NEAR(Rate(rows[9][kRateQty]), 0.784838, 2e-6);

  const Result text = Run("predict --env GF --temp 40 " + Example("board.lst"));
  EXPECT_EQ(text.exit, 0);
  EXPECT_NE(text.out.find("line 5  U3  MC68HC11A1FN  IcDigital  quantity 1\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("    failure rate 0.000249342 /10^6 h x 8 = 0.00199474 /10^6 h\n"), std::string::npos);
  EXPECT_NE(text.out.find("total failure rate 0.784838 failures per 10^6 hours: 8 computed, 0 refused\n"),
            std::string::npos);
}

// The report says what it used and sums up: the same board and defaults as above.
//  MTBF = 10^6 / 0.784838 = 1.27415e6 hours.
//  Resistor: 8 x 0.000249342 + 4 x 0.000101758 + 2 x 0.0565743 = 0.115550;
//  IcDigital: 2 x 0.148596 + 0.103856 + 0.0205514 = 0.421599; given 0.05; connections 0.197688.
TEST_F(Zenhost, ReportsSayWhatTheyUsedAndSumUp) {
  ASSERT_EQ(Run("defaults load " + Example("defaults-217f.txt")).exit, 0);
  const Result text = Run("predict --env GF --temp 40 " + Example("board.lst"));
  ASSERT_EQ(text.exit, 0) << text.err;
  EXPECT_EQ(text.out.rfind("method 20, MIL-HDBK-217F N2 part stress (ZENPR20.so)\n"
                           "environment GF (code 3)\n"
                           "temperature 40 \u00b0C\n"
                           "library " + (dir_ / "hostlnk.db").string() + "\n"
                           "defaults Resistor: RCR, Resistor: RZ, Resistor: RNC\n"
                           "failure rates in failures per 10^6 hours (/10^6 h)\n\n", 0),
            0u)
      << text.out;
  EXPECT_NE(text.out.find("total failure rate 0.784838 failures per 10^6 hours: 8 computed, 0 refused\n"
                          "MTBF 1.27415e+06 hours\n"
                          "summary by family      items  computed  refused  failure rate x quantity\n"
                          "  Resistor                 3         3        0  0.11555 /10^6 h\n"),
            std::string::npos)
      << text.out;
  // The views' Windows characters arrive in UTF-8: no byte of the upper half stands alone.
  for (std::size_t i = 0; i < text.out.size(); ++i)
    if (static_cast<unsigned char>(text.out[i]) >= 0x80) {
      ASSERT_GE(static_cast<unsigned char>(text.out[i]), 0xC2) << i;
      ASSERT_EQ(static_cast<unsigned char>(text.out[i + 1]) & 0xC0, 0x80) << i;
      ++i;
    }

  const Result csv = Run("predict --env GF --temp 40 --csv " + Example("board.lst"));
  const auto head = CsvRow(csv.out.substr(0, csv.out.find('\n')));
  EXPECT_EQ(head, (std::vector<std::string>{"method", "20, MIL-HDBK-217F N2 part stress (ZENPR20.so)"}));
  struct Want {
    const char* family;
    const char* items;
    double rate;
  };
  const auto summary = CsvRows(csv.out, "summary");
  const Want want[] = {{"Resistor", "3", 0.115550}, {"IcDigital", "3", 0.421599}, {"given rate", "1", 0.05},
                       {"Connection", "1", 0.197688}};
  ASSERT_EQ(summary.size(), std::size(want)) << csv.out;
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(summary[i][kFamily], want[i].family);
    EXPECT_EQ(summary[i][kQuantity], want[i].items);
    EXPECT_EQ(summary[i][kStatus], std::string(want[i].items) + " computed, 0 refused");
    EXPECT_NEAR(Rate(summary[i][kRateQty]), want[i].rate, 2e-6);
  }
  const auto total = CsvRows(csv.out).back();
  EXPECT_EQ(total[kStatus], "8 computed, 0 refused");
  EXPECT_EQ(total[kResult], "MTBF=1.27415e+06 hours");
}

// examples/mixed-board.lst, 25 lines written from docs/parts-list.md alone, with the sample
// defaults in GF at 40 C. Lines 1-7 are the sample board (0.784838 with its connections, worked
// above); the rest, worked by hand:
//  fuses (217F 16.1, λb 0.01, πE GF 2.0): 0.02 each, lines 9, 17 (x2), 18, 25: 0.1;
//  SAW devices (17.1, 2.1 x πQ x πE): high quality 2.1 x 0.1 x 2.0 = 0.42 (x2 line 10, line 23),
//    commercial 2.1 x 1.0 x 2.0 = 4.2 (line 11): 5.46;
//  line 12: 12 x 0.000249342 = 0.00299210; line 13: 6 x 0.000101758 = 0.000610548;
//  line 14: 3 x 0.148596 = 0.445788; line 21: 2 x 0.0205514 = 0.0411028; line 22: 0.103856;
//  given rates: 1.25 + 4 x 0.02 + 0.1 = 1.43, and 0.05 of line 7;
//  refused: line 19 (no such device code), line 20 (an RC style has no defaults: no dT);
//  total 0.784838 + 0.1 + 5.46 + 0.00299210 + 0.000610548 + 0.445788 + 0.0411028 + 0.103856
//    + 1.43 = 8.36919; MTBF 10^6 / 8.369187 = 119486 hours;
//  Resistor 0.115550 + 0.00299210 + 0.000610548 = 0.119153;
//  IcDigital 0.421599 + 0.445788 + 0.0411028 + 0.103856 = 1.01235.
TEST_F(Zenhost, PredictsAMixedBoardFromTheReference) {
  ASSERT_EQ(Run("defaults load " + Example("defaults-217f.txt")).exit, 0);
  const Result r = Run("predict --env GF --temp 40 " + Example("mixed-board.lst"));
  EXPECT_EQ(r.exit, 1) << r.err;
  EXPECT_EQ(r.out.rfind("method 20, MIL-HDBK-217F N2 part stress (ZENPR20.so)\nenvironment GF (code 3)\n"
                        "temperature 40 \u00b0C\n", 0), 0u) << r.out;
  for (const char* want : {
           "line 8  comment line (not an item)\n",
           "line 10  Z1-Z2  SAW1  SurfaceAcousticWave  quantity 2\n",
           "    failure rate 0.42 /10^6 h x 2 = 0.84 /10^6 h\n",
           "    * ignored: LOAD=RES\n    failure rate 0.02 /10^6 h x 1 = 0.02 /10^6 h\n",
           "    no part family: unknown device code \"ZZ\" (DEVI=ZZ; zenhost codes lists them)\n",
           "    * dT not defined (no parts-list keyword: give it in a defaults file section [Resistor: RC], label dT:)\n",
           "total failure rate 8.36919 failures per 10^6 hours, leaving out the 2 refused items: 23 computed, "
           "2 refused\nMTBF 119486 hours\n"
           "summary by family      items  computed  refused  failure rate x quantity\n"
           "  Resistor                 6         5        1  0.119153 /10^6 h\n"
           "  IcDigital                6         6        0  1.01235 /10^6 h\n"
           "  given rate               4         4        0  1.48 /10^6 h\n"
           "  Fuse                     4         4        0  0.1 /10^6 h\n"
           "  SurfaceAcousticWave      3         3        0  5.46 /10^6 h\n"
           "  no item                  1         0        1  0 /10^6 h\n"
           "  Connection               1         1        0  0.197688 /10^6 h\n",
       }) {
    EXPECT_NE(r.out.find(want), std::string::npos) << want;
  }
}

// A line that yields no item says why; a field the import does not take is named in the
// item's messages, and the total row counts the refused.
TEST_F(Zenhost, LinesSayWhatTheImportDidNotTake) {
  const std::string list =
      "; a comment\n"                                                   // 1
      "R1,x,DEVI=FR,STYL=RCR,QUAL=R,LOAD=RES,ENVI=GF,POWE=20\n"         // 2
      "R2, DEVI=FR\n"                                                   // 3
      "R3,x, DEVI=FR\n"                                                 // 4
      "R4,x,devi=FR\n"                                                  // 5
      "R5,x,STYL=RC,DEVI=FR\n"                                          // 6
      "R6,x,QUAN=2\n"                                                   // 7
      "R7,x,DEVI=FR,ENVI=XX,STYL=RCR,QUAL=Q\n"                          // 8
      "X1,x,DEVI=NS,FAIL=0.5\n";                                        // 9
  const Result r = Run("predict --csv -", list);
  EXPECT_EQ(r.exit, 1);
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 11u) << r.out;
  struct Want {
    const char *line, *status, *messages;
  };
  const Want want[] = {
      {"1", "comment line (not an item)", ""},
      {"2", "not computed", "ignored: LOAD=RES; ENVI=GF (the environment is read only among the five fields after "
                            "the description); dT not defined (no parts-list keyword: give it in a defaults "
                            "file section [Resistor: RCR], label dT:)"},
      {"3", "no part family: the description field is left out, so \" DEVI=FR\" is skipped as the description "
            "(write PART,description,DEVI=code,...)", ""},
      {"4", "no part family: a blank after a comma (\" DEVI=FR\"); the keywords follow the comma at once", ""},
      {"5", "no part family: \"devi=FR\" is in lower case; keywords are written in capitals", ""},
      {"6", "no part family: DEVI= stands after \"STYL=RC\"; DEVI, QUAN, CREF, ENVI and TEMP are read only right "
            "after the description", ""},
      {"7", "no part family: the line has no DEVI= field (write PART,description,DEVI=code,...)", ""},
      {"8", "not computed", "ignored: ENVI=XX (no such environment; zenhost codes lists them); QUAL=Q; "
                            "Quality not defined (give QUAL= on the line, or label Quality: in a defaults file "
                            "section [Resistor: RCR])"},
      {"9", "given", ""},
  };
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(want[i].line);
    EXPECT_EQ(rows[i + 1][kLine], want[i].line);
    EXPECT_EQ(rows[i + 1][kStatus], want[i].status);
    EXPECT_EQ(rows[i + 1][kMessages], want[i].messages);
  }
  EXPECT_EQ(rows.back()[kStatus], "1 computed, 7 refused");
  EXPECT_EQ(rows.back()[kMessages], "leaving out the 7 refused items");
  EXPECT_NEAR(Rate(rows.back()[kRateQty]), 0.5, 1e-9);
}

// docs/parts-list.md is what `zenhost codes` prints from the running plug-ins, and its entries
// are the import's and the dialogs' own:
//  FR: family 5, SubType 1, preset style 7 (RE); CW: Type 2 with application 1 (CW);
//  GMS (host 2) reads column GB, and ENVI=GMS begins with GM (4); AIT begins with no name;
//  CLIP is connection type 5, the sixth count; SMT (11) has no count;
//  TECH is taken by every SubType of IC digital but GD; POWE is percent: 50 x 0.01 = 0.5;
//  a thermistor's QUAL=LOW is entry 6 of the quality list; PACK=MATP doubles the quantity;
//  the inductive dialog's two "Quality:" go by their groups.
TEST_F(Zenhost, TheReferenceIsTheRunningPlugins) {
  const Result r = Run("codes");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.out, ReadFile(fs::path(VLTX_SOURCE_DIR) / "docs" / "parts-list.md"))
      << "docs/parts-list.md is to be made again: zenhost codes >docs/parts-list.md";
  for (const char* entry : {
           "| FR | Resistor (5) | Style: RE |\n",
           "| CW | HfTransistor (14) | Application: CW, Style: POWER MICROWAVE RF TRANSISTOR |\n",
           "| 2 | GMS | GB | GM (4) |\n",
           "| 13 | AIT | AIC | not read |\n",
           "| CLIP | count 6 of the connections item |\n",
           "| SMT | not counted (no count of the connections item) |\n",
           "| TECH=LSTTL | DI DM PL VH | Tech: LSTTL |\n",
           "| POWE=number | FR | PSR: 0.5 |\n",
           "| QUAL=LOW | TH | Quality: Commercial or Unknown |\n",
           "| PACK=MATP | CG | quantity x2 |\n",
           "| COILS / Quality: | S, R, P, M, MIL-SPEC, Lower |\n",
           "| Resistance (list): | Ohm, KOhm, MOhm |\n",
       }) {
    EXPECT_NE(r.out.find(entry), std::string::npos) << entry;
  }
}

TEST_F(Zenhost, RefusedLinesAreReportedAndTheRunGoesOn) {
  const std::string list =
      "R1,x,DEVI=FR,STYL=RC,QUAL=COMM\n"  // no library defaults: no dT
      "abc\n"
      "\n"
      "X1,x,DEVI=ZZ\n"
      "C1,x,DEVI=FC\r\n"
      "X2,x,DEVI=NS,QUAN=2,FAIL=0.5\n"
      "U1,x,DEVI=DI,QUAN=3,TECH=CMOS,PACK=NDIP,QUAL=COMM,TRAS=4,ACTC=14,YEAR=10,MODE=1,THJC=28,POWR=0.02,CTMP=45\n"
      // The same parts again: each line counts on its own.
      "U2,x,DEVI=DI,QUAN=3,TECH=CMOS,PACK=NDIP,QUAL=COMM,TRAS=4,ACTC=14,YEAR=10,MODE=1,THJC=28,POWR=0.02,CTMP=45\n"
      "R2,x,DEVI=FR,STYL=RC,QUAL=COMM\n";
  const Result r = Run("predict --env GF --temp 40 --csv -", list);
  EXPECT_EQ(r.exit, 1) << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 10u) << r.out;
  struct Want {
    const char *line, *status, *messages;
  };
  const Want want[] = {
      {"1", "not computed", "dT not defined (no parts-list keyword: give it in a defaults file section [Resistor: RC], "
                            "label dT:)"},
      {"2", "the line is shorter than 5 characters", ""},
      {"4", "no part family: unknown device code \"ZZ\" (DEVI=ZZ; zenhost codes lists them)", ""},
      {"5", "refused by the check", "Quality level must be <Non-Established> or <Commercial/Unknown>"},  // CC, no quality
      {"6", "given", ""},
      {"7", "computed", ""},
      {"8", "computed", ""},
      {"9", "not computed", "dT not defined (no parts-list keyword: give it in a defaults file section [Resistor: RC], "
                            "label dT:)"},
  };
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(want[i].line);
    EXPECT_EQ(rows[i + 1][kLine], want[i].line);
    EXPECT_EQ(rows[i + 1][kStatus], want[i].status);
    EXPECT_EQ(rows[i + 1][kMessages], want[i].messages);
  }
  EXPECT_EQ(rows[1][kQuantity], "1");  // a line without QUAN is one part
  EXPECT_EQ(rows[7][kInput], rows[6][kInput]);
  // 2 x 0.5 given, twice 3 x 0.148596 (the 74HC00 of the sample board at 45 C case).
  EXPECT_NEAR(Rate(rows[9][kRateQty]), 1.0 + 6 * 0.148596, 1e-5);
}

TEST_F(Zenhost, Usage) {
  const fs::path list = Write("list", "X2,x,DEVI=NS,FAIL=0.5\n");
  for (const std::string& args :
       {std::string(""), std::string("predict"), std::string("predict a b"), std::string("predict /nonexistent/list"),
        "predict --env XX " + list.string(), "predict --temp 200 " + list.string(), "predict --temp " + list.string(),
        "predict --method 7 " + list.string(), "predict --frobnicate " + list.string(), std::string("frobnicate"),
        std::string("defaults"), std::string("defaults load"), std::string("defaults load /nonexistent"),
        std::string("library get"), std::string("library put 1234567890123456789012 R,x,DEVI=FR")}) {
    SCOPED_TRACE(args);
    const Result r = Run(args);
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err, "");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Run("predict --env 27 --temp 0 " + list.string()).exit, 0);
  EXPECT_EQ(Run("predict --plugins " + Quote(dir_) + " " + list.string()).exit, 2);

  // Help is asked for, not a fault; an unknown option is named.
  for (const char* args : {"--help", "predict --help", "edit --method 19 --help"}) {
    SCOPED_TRACE(args);
    const Result help = Run(args);
    EXPECT_EQ(help.exit, 0);
    EXPECT_EQ(help.out.rfind("usage: zenhost predict [--method M]", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("19 MIL-HDBK-217F N2 parts count"), std::string::npos);
    EXPECT_EQ(help.err, "");
  }
  struct Unknown {
    std::string args, named;
  };
  for (const Unknown& u : {Unknown{"--frobnicate", "--frobnicate"}, Unknown{"predict -x " + list.string(), "-x"},
                           Unknown{"defaults show --csv", "--csv"}, Unknown{"library get --env GB 5 X", "--env"}}) {
    SCOPED_TRACE(u.args);
    const Result r = Run(u.args);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err.rfind("zenhost: unknown option " + u.named + "\n", 0), 0u) << r.err;
  }
}

TEST_F(Zenhost, DefaultsFileReportsEachFaultAndStoresTheRest) {
  const fs::path file = Write("defaults.txt",
                              "[Resistor: RC]\n"                // 1
                              "Poper.: = 0.1\n"                 // 2
                              "Wattage: = 3\n"                  // 3
                              "[Resistor: RCR]\n"               // 4
                              "PSR: = 1.5\n"                    // 5: the dialog's range check
                              "[Resistor: RZ]\n"                // 6: the check wants a quality
                              "dT: = 0\n"                       // 7
                              "[Resistor: XYZ]\n"               // 8
                              "dT: = 0\n"                       // 9
                              "[Gizmo]\n"                       // 10
                              "; a comment\n"                   // 11
                              "[Connection]\n"                  // 12
                              "Hand Solder = 5\n"               // 13
                              "Crimp = ---\n"                   // 14
                              "[Resistor: RNC]\n"               // 15
                              "Quality: = Excellent\n"          // 16
                              "[IcDigital: Microprocessor]\n"   // 17
                              "# of bits = 16\n"                // 18
                              "Tech: = CMOS\n"                  // 19
                              "Years in production: = 2.5\n"    // 20
                              "[Resistor: RCR]\n"               // 21
                              "Poper. = abc\n"                  // 22
                              "[Resistor: RNC]\n"               // 23
                              "dT: = 0\n"                       // 24
                              "S2: = 101\n"                     // 25: refused on OK, laid to its line
                              "T1: = 125\n"                     // 26
                              "[Connection]\n"                  // 27
                              "QTY = 3\n"                       // 28: its control is hidden in MODE_BLOCK
                              "[Resistor]\n"                    // 29
                              "dT: = 0\n");                     // 30: closed until a style is chosen
  const Result r = Run("defaults load " + Quote(file));
  EXPECT_EQ(r.exit, 1);
  const std::string f = file.string();
  EXPECT_EQ(r.err,
            f + ":3: unknown label \"Wattage:\" for Resistor\n" +
                f + ":5: \"PSR:\" refused \"1.5\": Number entered is invalid. Number must be between 0. and 1..\n" +
                f + ":6: the check refused Resistor: RZ: Quality level must be <Non-Established> or "
                    "<Commercial/Unknown>\n" +
                f + ":8: \"XYZ\" is no Type of Resistor\n" +
                f + ":10: no defaults for family \"Gizmo\"\n" +
                f + ":16: \"Excellent\" is not in the list of \"Quality:\"\n" +
                f + ":22: \"Poper.\" refused \"abc\": You must enter Number in this field.\n" +
                f + ":25: \"S2:\" refused \"101\": Number entered is invalid. Number must be between 0. and 100..\n" +
                f + ":28: \"QTY\" refused \"3\": cannot type \"3\" into 1037: it is hidden\n" +
                f + ":30: \"dT:\" refused \"0\": cannot type \"0\" into 1182: it is disabled\n");
  EXPECT_EQ(r.out, "stored Connection (Type 0, SubType 0)\nstored IcDigital: Microprocessor (Type 3, SubType 0)\n");

  const Result show = Run("defaults show");
  EXPECT_EQ(show.exit, 0);
  EXPECT_NE(show.out.find("IcDigital: Microprocessor  (Type 3, SubType 0)\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("+2=17"), std::string::npos);     // CMOS
  EXPECT_NE(show.out.find("+22=16"), std::string::npos);    // bits
  EXPECT_NE(show.out.find("+28=2.5"), std::string::npos);   // years
  EXPECT_NE(show.out.find("Connection  (Type 0, SubType 0)\n"), std::string::npos);
  EXPECT_NE(show.out.find("+2=5 +4=---"), std::string::npos);
  EXPECT_EQ(show.out.find("Resistor"), std::string::npos);
}

TEST_F(Zenhost, LibraryPutAndGet) {
  const Result put = Run("library put RC-4K7 'R1,x,DEVI=FR,STYL=RC,QUAL=COMM,POWE=50'");
  ASSERT_EQ(put.exit, 0) << put.err;
  EXPECT_EQ(put.out, "stored RC-4K7: Resistor\n");
  const Result get = Run("library get Resistor rc-4k7");
  ASSERT_EQ(get.exit, 0) << get.err;
  EXPECT_NE(get.out.find("RC-4K7: Resistor\n"), std::string::npos) << get.out;
  EXPECT_NE(get.out.find("| RC    |   0.50 |   --- | Commerc./Unknown |"), std::string::npos) << get.out;
  EXPECT_NE(get.out.find("+1=1 +2=6 +4=---"), std::string::npos);
  EXPECT_NE(get.out.find("+32=0.5"), std::string::npos);
  EXPECT_EQ(Run("library get 5 RC-4K8").exit, 1);
  EXPECT_EQ(Run("library get IcDigital RC-4K7").exit, 1);
  EXPECT_EQ(Run("library get Gizmo RC-4K7").exit, 2);
  EXPECT_EQ(Run("library put X1 'X1,x,DEVI=ZZ'").exit, 1);
}

// A parts list stored in one go under its part numbers; one bad line and nothing is stored.
TEST_F(Zenhost, LibraryLoadStoresAllOrNothing) {
  const std::string good =
      "; pull-ups\n"
      "RC-4K7,x,DEVI=FR,STYL=RC,QUAL=COMM,POWE=50\n"
      "\n"
      "RC-10K,y,DEVI=FR,STYL=RC,QUAL=COMM,POWE=25\r\n";
  const fs::path bad = Write("bad.lst", good + "X1,x,DEVI=ZZ\nRC-22K,z,DEVI=FR,STYL=RC\n,w,DEVI=FR,STYL=RC\n");
  const Result refused = Run("library load " + Quote(bad));
  EXPECT_EQ(refused.exit, 1);
  EXPECT_NE(refused.err.find(bad.string() + " line 5: the line names no part family\n"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find(bad.string() + " line 7: the line names no part number\n"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("nothing of " + bad.string() + " was stored"), std::string::npos);
  EXPECT_EQ(Run("library get Resistor RC-4K7").exit, 1);

  const Result load = Run("library load " + Quote(Write("good.lst", good)));
  ASSERT_EQ(load.exit, 0) << load.err;
  EXPECT_EQ(load.out, "stored 2 parts of " + (dir_ / "good.lst").string() + "\n");
  const Result first = Run("library get Resistor rc-4k7");
  ASSERT_EQ(first.exit, 0) << first.err;
  EXPECT_NE(first.out.find("+32=0.5"), std::string::npos) << first.out;  // POWE=50: 0.5 W
  const Result second = Run("library get Resistor RC-10K");
  ASSERT_EQ(second.exit, 0) << second.err;
  EXPECT_NE(second.out.find("+32=0.25"), std::string::npos) << second.out;
  EXPECT_EQ(Run("library load " + Quote(dir_ / "none.lst")).exit, 2);
}

// 9999 parts of 10 hand-soldered pins each: 99990 joints, more than one item's signed 16-bit
// count holds, so 32767 + 32767 + 32767 + 1689 in four items. In GB:
// 99990 x 0.0013 x 1.0 = 129.987; with the parts' given 0.001 each, 139.986.
TEST_F(Zenhost, ConnectionsBeyondOneItemsCounts) {
  const Result r = Run("predict --csv -", "X1,x,DEVI=NS,QUAN=9999,FAIL=0.001,CONN=HAND,PINS=10\n");
  ASSERT_EQ(r.exit, 0) << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 7u) << r.out;
  double connections = 0.0;
  for (std::size_t i = 2; i < 6; ++i) {
    EXPECT_EQ(rows[i][kFamily], "Connection");
    connections += Rate(rows[i][kRateQty]);
  }
  EXPECT_EQ(rows[5][kInput].substr(0, 10), "HAND=1689;");
  EXPECT_NEAR(connections, 129.987, 1e-3);
  EXPECT_NEAR(Rate(rows[6][kRateQty]), 139.986, 1e-3);
}

}  // namespace

namespace {

// Without a terminal the batch driver plays the dialog: OK once, the item as it came.
TEST_F(Zenhost, EditWithoutATerminalTakesTheItemAsItCame) {
  const std::string joints = Quote("JOINTS,board joints,QUAN=2,CONN=HAND,PINS=14");
  Result r = Run("edit " + joints);
  EXPECT_EQ(r.exit, 0) << r.err;
  // 2 x 14 hand-soldered joints at 0.0013 each, ground benign.
  EXPECT_NE(r.out.find("Connection  quantity 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("| 28   | 0     |"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("failure rate 0.0364 /10^6 h x 1 = 0.0364 /10^6 h\n"), std::string::npos) << r.out;

  r = Run("edit --block " + joints);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Connection parameter block\n", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("failure rate"), std::string::npos);

  // An item the check refuses (an RE style, no quality): the check's message, nothing printed.
  r = Run("edit " + Quote("RCR07G472JS,pull-up,DEVI=FR,QUAN=8"));
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "zenhost: Quality level must be <Non-Established> or <Commercial/Unknown>\n"
                   "zenhost: the edit was cancelled or the item refused\n");

  // The block the dialog ended with, and a mask with its markers: a new mask takes part in
  // nothing ("***").
  const std::string resistor = Quote("R1,x,DEVI=FR,STYL=RCR,QUAL=R,POWE=20");
  r = Run("edit --block " + resistor);
  EXPECT_EQ(r.out, "Resistor parameter block\n    | Style |  PSR   |  DT   |       Qual       |\n"
                   "    | RCR   |   0.20 |   --- | R                |\n");
  r = Run("edit --global " + resistor);
  EXPECT_EQ(r.out, "Resistor global change\n    | Style |  PSR   |  DT   |       Qual       |\n"
                   "    | ***   | ***    | ***   | ***              |\n");

  EXPECT_EQ(Run("edit " + Quote("UNKNOWN,thing,QUAN=1")).exit, 1);
  EXPECT_EQ(Run("edit").exit, 2);
  EXPECT_EQ(Run("predict --block -", "").exit, 2);
}

}  // namespace

namespace {

// The sample board by the 217E part-stress method (6) and the parts-count method (19), each
// with its sample defaults, in GF (host code 3) at 40 C. The parts list is imported for method
// 20 and carried into each method's dialogs by label and list text. Worked by hand:
//
// Method 19 (MIL-HDBK-217F N2, parts count, λ = λg x πQ (x πL)), GF column:
//  line 1, RCR, quality R: λg = 110 / 10^4 = 0.011, πQ = 10 x 0.01 = 0.1: 0.0011.
//  line 2, RNC, quality S: λg = 160 / 10^4 = 0.016, πQ = 0.03: 0.00048.
//  line 3, RZ: its "Commercial or Unknown" is not in the list; LOWER from the defaults:
//    λg = 840 / 10^5 = 0.0084, πQ = 10: 0.084.
//  line 4, MOS gate array, 1 to 100 gates (default): λg = 150 / 10^4 = 0.015, Y = 10 so
//    πL = 1.0, commercial πQ = 10: 0.15.
//  line 5, MOS microprocessor up to 8 bits (default): 89 / 10^3 = 0.089, Y = 5, πQ (B) 1: 0.089.
//  line 6, bipolar PAL, 101 to 200 gates (default): 160 / 10^4 = 0.016, Y = 8, B: 0.016.
//  line 7: given 0.05.
//  connections: 72 hand solder x 260 / 10^5 + 76 reflow x 140 / 10^6 = 0.1872 + 0.01064
//    = 0.19784.
//  total: 8 x 0.0011 + 4 x 0.00048 + 2 x 0.084 + 2 x 0.15 + 0.089 + 0.016 + 0.05 + 0.19784
//    = 0.83156.
//
// Method 6 (MIL-HDBK-217E N1):
//  lines 1, 2: a film resistor's model needs its resistance, which the parts list does not give:
//    refused by the dialog's check.
//  line 3, RZ network (5.1.6.9): T = 40 + 10 (case 50 C), defaults 9 resistors, PSR 0.5, LOWER;
//    Tc = 50 + 55 x 0.5 = 77.5; πT = 2.718^(-4056 x (1/350.5 - 1/298)) = 2.718^2.038698
//    = 7.678982; πE (GF) 2.4, πQ 3.0, λb 0.00066: λp = 9 x 2.4 x 3.0 x 7.678982 x 0.00066
//    = 0.328415.
//  lines 4..6: the 217E Type lists ("Logic", "PAL", "mPROC") have none of the 217F texts, so no
//    Type is carried and the dialog refuses the item.
//  line 7: given 0.05.
//  connections (5.1.12.1): πE (GF) 2.1 x (72 x 0.0026 + 76 x 0.000069) = 2.1 x 0.192444
//    = 0.404132; the 217E dialog has no spring contacts or terminal blocks.
//  total: 2 x 0.328415 + 0.05 + 0.404132 = 1.110962.
TEST_F(Zenhost, PredictsTheSampleBoardByTheOtherMethods) {
  struct Want {
    const char *line, *status;
    double rate;  // per part; 0 where not computed
    const char* messages;
  };
  struct Method {
    const char* method;
    const char* defaults;
    int exit;
    double total;
    std::vector<Want> rows;
  };
  const Method methods[] = {
      {"19", "defaults-217f-count.txt", 0, 0.83156,
       {{"1", "computed", 0.0011, "not carried: PSR = 0.2"},
        {"2", "computed", 0.00048, "not carried: PSR = 0.1"},
        {"3", "computed", 0.084, "not carried: Quality = Commercial or Unknown"},
        {"4", "computed", 0.15, "not carried: Tech = CMOS; # of gates = 4; Package = DIP Nonherm; # of Pins = 14"},
        {"5", "computed", 0.089, "not carried: Tech = CMOS; # of bits = 8; Package = SMT Nonherm; # of Pins = 52"},
        {"6", "computed", 0.016,
         "not carried: Tech = TTL; # of gates = 150; Package = DIP Herm w/Solder,Weld Seal; # of Pins = 20"},
        {"7", "given", 0.05, ""},
        {"", "computed", 0.19784, ""}}},
      {"6", "defaults-217e.txt", 1, 1.110962,
       {{"1", "refused by the dialog", 0,
         "the check refused Resistor: Resistance must be in <Ohm>,<KOhm> or <MOhm>"},
        {"2", "refused by the dialog", 0,
         "the check refused Resistor: Resistance must be in <Ohm>,<KOhm> or <MOhm>"},
        {"3", "computed", 0.328415, "not carried: Quality = Commercial or Unknown"},
        {"4", "refused by the dialog", 0, nullptr},
        {"5", "refused by the dialog", 0, nullptr},
        {"6", "refused by the dialog", 0, nullptr},
        {"7", "given", 0.05, ""},
        {"", "computed", 0.404132, "not carried: Spring Contact = 0; Terminal Block = 0"}}},
  };
  for (const Method& m : methods) {
    SCOPED_TRACE(m.method);
    const Result load = Run(std::string("defaults load --method ") + m.method + " " + Example(m.defaults));
    ASSERT_EQ(load.exit, 0) << load.err;
    const Result r = Run(std::string("predict --method ") + m.method + " --env GF --temp 40 --csv " + Example("board.lst"));
    EXPECT_EQ(r.exit, m.exit) << r.err;
    const auto rows = CsvRows(r.out);
    ASSERT_EQ(rows.size(), m.rows.size() + 2) << r.out;
    for (std::size_t i = 0; i < m.rows.size(); ++i) {
      const Want& w = m.rows[i];
      const auto& row = rows[i + 1];
      SCOPED_TRACE(row[kPart]);
      ASSERT_EQ(row.size(), 11u);
      EXPECT_EQ(row[kLine], w.line);
      EXPECT_EQ(row[kStatus], w.status);
      if (w.messages != nullptr) {
        EXPECT_EQ(row[kMessages], w.messages);
      }
      if (w.rate != 0) {
        EXPECT_NEAR(Rate(row[kRate]), w.rate, w.rate * 1e-5);
      } else {
        EXPECT_EQ(row[kRate], "");
      }
    }
    EXPECT_NEAR(Rate(rows.back()[kRateQty]), m.total, m.total * 1e-4);
  }
  // The 217E gate array: everything named, the Type first.
  const Result text = Run("predict --method 6 --env GF --temp 40 " + Example("board.lst"));
  EXPECT_NE(text.out.find("    * not carried: Type = Gate/Logic Arrays; Package = DIP Nonherm; Years in production = 10.;"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("    * the check refused IcDigital: You must define Type of the part.\n"
                          "    refused by the dialog\n"),
            std::string::npos);
  EXPECT_NE(text.out.find("total failure rate 1.11096 failures per 10^6 hours, leaving out the 5 refused items: 3 computed, 5 "
                          "refused\n"),
            std::string::npos);
}

// The 217E microcircuit dialog labels both its gate range and its bit range "Range:": a label
// written twice fills them in order (byte 36 the gates, 37 the bits). The 217F inductive
// dialog's two "Quality:" go by their groups: a coil's quality is byte 4 (S is 1); a control
// without a label goes by the one before it: the 217E resistance unit is byte 5 (KOhm 2), the resistance byte 6.
TEST_F(Zenhost, ALabelShownTwiceTakesItsControlsInOrder) {
  const fs::path file = Write("defaults.txt", "[IcDigital: mPROC]\nRange: = 1 to 100\nRange: = up to 16\n");
  const Result load = Run("defaults load --method 6 " + Quote(file));
  ASSERT_EQ(load.exit, 0) << load.err;
  const Result show = Run("defaults show --method 6");
  EXPECT_NE(show.out.find(" +36=1 +37=2"), std::string::npos) << show.out;

  const fs::path coil = Write("coil.txt", "[Inductive: Coil, Fixed Inductor or Choke]\nCOILS / Quality: = S\n");
  const Result coils = Run("defaults load " + Quote(coil));
  ASSERT_EQ(coils.exit, 0) << coils.err;
  EXPECT_NE(Run("defaults show").out.find(" +4=1"), std::string::npos);

  const fs::path unit = Write("unit.txt", "[Resistor: RCR]\nResistance: = 4.7\nResistance (list): = KOhm\n");
  const Result units = Run("defaults load --method 6 " + Quote(unit));
  ASSERT_EQ(units.exit, 0) << units.err;
  const Result stored = Run("defaults show --method 6");
  EXPECT_NE(stored.out.find("+5=2 +6=4.7"), std::string::npos) << stored.out;
}

// A family the parts-count method lacks is refused with the plug-in's own message; the lines after
// it are predicted. A 20 x 0.0013 hand-soldered bubble memory is still joints of the board: in GB
// 20 x 130 / 10^5 = 0.026.
TEST_F(Zenhost, AFamilyTheMethodLacksIsRefusedAndTheRunGoesOn) {
  const Result r = Run("predict --method 19 --csv -", "BM1,bubbles,DEVI=BM,CONN=HAND,PINS=20\nX1,x,DEVI=NS,FAIL=0.5\n");
  EXPECT_EQ(r.exit, 1) << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 5u) << r.out;
  EXPECT_EQ(rows[1][kFamily], "BubbleMemory");
  EXPECT_EQ(rows[1][kStatus], "refused by the dialog");
  EXPECT_EQ(rows[1][kMessages], "Selected Item Code does not supported in Current Prediction Method !");
  EXPECT_EQ(rows[2][kStatus], "given");
  EXPECT_NEAR(Rate(rows[3][kRate]), 0.026, 1e-7);
  EXPECT_NEAR(Rate(rows[4][kRateQty]), 0.526, 1e-6);
}

// The edit dialog of another method, the item carried into it: 2 x 14 hand-soldered joints in GB
// are 28 x 0.0013 = 0.0364 by parts count (130 / 10^5) and 28 x 0.0026 x 1.0 = 0.0728 by 217E.
TEST_F(Zenhost, EditByTheOtherMethods) {
  const std::string joints = Quote("JOINTS,board joints,QUAN=2,CONN=HAND,PINS=14");
  Result r = Run("edit --method 19 " + joints);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("Connection  quantity 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("failure rate 0.0364 /10^6 h x 1 = 0.0364 /10^6 h\n"), std::string::npos) << r.out;

  r = Run("edit --method 6 " + joints);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.out.rfind("not carried: Spring Contact = 0; Terminal Block = 0\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("failure rate 0.0728 /10^6 h x 1 = 0.0728 /10^6 h\n"), std::string::npos) << r.out;

  r = Run("edit --method 19 --block " + Quote("RCR07G472JS,pull-up,DEVI=FR,QUAN=8,STYL=RCR,QUAL=R,POWE=20"));
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.out, "not carried: PSR = 0.2\nResistor parameter block\n    | Style | Qual  |\n    | RCR   | R     |\n");

  // A family the method lacks: its message, nothing edited.
  r = Run("edit --method 19 " + Quote("BM1,bubbles,DEVI=BM"));
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "zenhost: Selected Item Code does not supported in Current Prediction Method !\n");
}

// A line is what lies between two line feeds, whatever it holds: one with a NUL byte is refused
// by its number, and the lines after it keep theirs.
TEST_F(Zenhost, ALineWithANulByteIsRefusedByItsNumber) {
  using namespace std::string_literals;
  const Result r = Run("predict --csv -", "X1,x,DEVI=NS,FAIL=0.5\nX2,x,DEVI=NS,\0FAIL=0.25\nX3,x,DEVI=NS,FAIL=0.125\n"
                                          "\0\nX5,x,DEVI=NS,FAIL=1\n"s);
  EXPECT_EQ(r.exit, 1);
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 7u) << r.out;
  const char* want[][2] = {{"1", "given"},
                           {"2", "the line holds a NUL byte"},
                           {"3", "given"},
                           {"4", "the line holds a NUL byte"},
                           {"5", "given"}};
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(rows[i + 1][kLine], want[i][0]);
    EXPECT_EQ(rows[i + 1][kStatus], want[i][1]);
  }
  EXPECT_EQ(rows[3][kPart], "X3");
  EXPECT_NEAR(Rate(rows[6][kRateQty]), 1.625, 1e-9);
}

// A line longer than the line buffer is still one line: a NUL far behind the cut refuses it,
// the next line keeps its number, and a last line may end without a line feed (its carriage
// return dropped). The total is 0.125 + 0.25 = 0.375.
TEST_F(Zenhost, LongLinesAndALastLineWithoutALineFeedKeepTheirNumbers) {
  using namespace std::string_literals;
  std::string nulAfterCut = "X1,x,DEVI=NS,FAIL=0.5,"s + std::string(6000, 'A');
  nulAfterCut[4500] = '\0';
  const std::string list =
      nulAfterCut + "\nX2,x,DEVI=NS,FAIL=0.125," + std::string(6000, 'B') + "\nX3,x,DEVI=NS,FAIL=0.25\r";
  const Result r = Run("predict --csv -", list);
  EXPECT_EQ(r.exit, 1);
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 5u) << r.out;
  const char* want[][2] = {{"1", "the line holds a NUL byte"}, {"2", "given"}, {"3", "given"}};
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(rows[i + 1][kLine], want[i][0]);
    EXPECT_EQ(rows[i + 1][kStatus], want[i][1]);
  }
  EXPECT_EQ(rows[3][kPart], "X3");
  EXPECT_NEAR(Rate(rows[4][kRateQty]), 0.375, 1e-9);
}

// A quantity outside 1..9999 and a given rate that is no rate are refused by line; the total
// takes only the others: 9999 x 0.001 + 0.5 = 10.499.
TEST_F(Zenhost, QuantitiesAndGivenRatesOutsideTheirRangeAreRefused) {
  const Result r = Run("predict --csv -",
                       "X1,x,DEVI=NS,FAIL=-5\n"
                       "X2,x,DEVI=NS,FAIL=inf\n"
                       "X3,x,DEVI=NS,FAIL=1e39\n"
                       "X4,x,DEVI=NS,QUAN=65536,FAIL=0.5\n"
                       "X5,x,QUAN=-1,DEVI=NS,FAIL=0.5\n"
                       "X6,x,DEVI=NS,QUAN=0,FAIL=0.5\n"
                       "X7,x,DEVI=NS,QUAN=10000,FAIL=0.5\n"
                       "X8,x,DEVI=NS,QUAN=9999,FAIL=0.001\n"
                       "X9,x,DEVI=NS,FAIL=0.5\n");
  EXPECT_EQ(r.exit, 1);
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 11u) << r.out;
  const char* want[] = {
      "given failure rate not a finite, non-negative rate (FAIL=-5)",
      "given failure rate not a finite, non-negative rate (FAIL=inf)",
      "given failure rate not a finite, non-negative rate (FAIL=1e39)",
      "quantity outside 1..9999 (QUAN=65536)",
      "quantity outside 1..9999 (QUAN=-1)",
      "quantity outside 1..9999 (QUAN=0)",
      "quantity outside 1..9999 (QUAN=10000)",
      "given",
      "given",
  };
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i + 1][kStatus], want[i]);
  }
  EXPECT_EQ(rows[8][kQuantity], "9999");
  EXPECT_NEAR(Rate(rows[10][kRateQty]), 10.499, 1e-6);
}

// A library that cannot be opened is named with why, before anything is predicted; a command
// that needs no library does without.
TEST_F(Zenhost, ALibraryThatCannotBeOpenedIsNamed) {
  const fs::path list = Write("list", "X1,x,DEVI=NS,FAIL=0.5\n");
  const fs::path junk = Write("junk.db", std::string(4096, 'x'));
  struct Case {
    std::string db, why;
  };
  for (const Case& c : {Case{(dir_ / "missing" / "lib.db").string(), "unable to open database file"},
                        Case{junk.string(), "file is not a database"}}) {
    SCOPED_TRACE(c.db);
    setenv("HOSTLNK_DB", c.db.c_str(), 1);
    for (const std::string& args : {"predict " + list.string(), std::string("defaults show"),
                                    "defaults load " + Example("defaults-217f.txt"), std::string("library get 5 X"),
                                    "predict --method 19 " + list.string()}) {
      SCOPED_TRACE(args);
      const Result r = Run(args);
      EXPECT_EQ(r.exit, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err.rfind("zenhost: the library cannot be opened: " + c.db + ": ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
    const Result block = Run("edit --block " + Quote("JOINTS,board joints,QUAN=2,CONN=HAND,PINS=14"));
    EXPECT_EQ(block.exit, 0) << block.err;
  }
}

// Output or a library that cannot be written says why, in the system's words.
TEST_F(Zenhost, WriteFailuresSayWhy) {
  const fs::path list = Write("list", "X1,x,DEVI=NS,FAIL=0.5\n");
  const std::string cmd = std::string(ZENHOST_PATH) + " predict " + list.string() + " >/dev/full 2>" +
                          Quote(dir_ / "err");
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_EQ(ReadFile(dir_ / "err"), "zenhost: the output cannot be written: No space left on device\n");

  // Another program holds the library's write lock past the busy wait.
  ASSERT_EQ(Run("defaults show").exit, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "hostlnk.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const fs::path file = Write("defaults.txt", "[Resistor: RCR]\ndT: = 0\nPoper.: = 0.05\nPrat.: = 0.25\n");
  const Result r = Run("defaults load " + Quote(file));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.err, file.string() + ":1: the library did not store Resistor: RCR: " + (dir_ / "hostlnk.db").string() +
                       ": database is locked\n");
}

}  // namespace

// The generated lists of bench/predict.sh, repeated and distinct parts, reported by every method
// as text and CSV exactly as the earlier zenhost reported them: tests/earlier_reports.sha256
// holds that zenhost's exit codes and the digests of its reports.
TEST_F(Zenhost, GeneratedListsAreReportedAsTheEarlierZenhostReportedThem) {
  const std::string source = VLTX_SOURCE_DIR;
  for (const char* entry : {"20 defaults-217f.txt", "6 defaults-217e.txt", "19 defaults-217f-count.txt"}) {
    const std::string e = entry;
    const Result load = Run("defaults load --method " + e.substr(0, e.find(' ')) + " " + Example(e.substr(e.find(' ') + 1).c_str()));
    ASSERT_EQ(load.exit, 0) << load.err;
  }
  std::ifstream want(source + "/host/zenhost/tests/earlier_reports.sha256");
  ASSERT_TRUE(want.is_open());
  int compared = 0;
  for (std::string line; std::getline(want, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    std::string list, method, format, digest;
    int exit = -1;
    row >> list >> method >> format >> exit >> digest;
    SCOPED_TRACE(list + " " + method + " " + format);
    const fs::path parts = dir_ / (list + ".lst");
    if (!fs::exists(parts)) {
      ASSERT_EQ(std::system((Quote(source + "/bench/predict.sh") + " --list " + list + " 350 >" + Quote(parts)).c_str()), 0);
    }
    const Result r = Run("predict --method " + method + " --env GF --temp 40" + (format == "csv" ? " --csv " : " ") +
                         Quote(parts));
    EXPECT_EQ(r.exit, exit) << r.err;
    const fs::path report = Write("report", r.out), sum = dir_ / "sum";
    ASSERT_EQ(std::system(("grep -v '^library[ ,]' " + Quote(report) + " | sha256sum >" + Quote(sum)).c_str()), 0);
    EXPECT_EQ(ReadFile(sum).substr(0, 64), digest);
    ++compared;
  }
  EXPECT_EQ(compared, 12);
}

// The fields a line's import did not take are tried with the run's own presets: at 40 C a case
// temperature of 25 C sets the rise (25 - 40 = -15), at 25 C it changes nothing. The same parts
// on other lines share their findings, but a field behind the header is each line's own.
TEST_F(Zenhost, IgnoredFieldsAreTriedAsTheRunImportsTheLine) {
  const std::string list =
      "R1,x,DEVI=FR,QUAN=2,CREF=R1,STYL=RCR,QUAL=R,POWE=20,CTMP=25\n"
      "R2,x,DEVI=FR,QUAN=3,CREF=R2,STYL=RCR,QUAL=R,POWE=20,CTMP=25\n"
      "R3,x,DEVI=FR,STYL=RCR,QUAL=R,POWE=20,CREF=R3,CONN=HAND,PINS=2,CONN=HAND\n"
      "R4,x,DEVI=FR,STYL=RCR,QUAL=R,POWE=20,CREF=R4,CONN=HAND,PINS=2,CONN=HAND\n";
  struct Case {
    const char* temp;
    const char* messages[4];
  };
  const Case cases[] = {
      {"40", {"", "", "ignored: CREF=R3; CONN=HAND; CONN=HAND", "ignored: CREF=R4; CONN=HAND; CONN=HAND"}},
      {"25",
       {"ignored: CTMP=25", "ignored: CTMP=25", "ignored: CREF=R3; CONN=HAND; CONN=HAND",
        "ignored: CREF=R4; CONN=HAND; CONN=HAND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temp);
    const Result r = Run(std::string("predict --csv --temp ") + c.temp + " -", list);
    const auto rows = CsvRows(r.out);
    ASSERT_EQ(rows.size(), 7u) << r.out;  // the column names, four items, the connections, the total
    for (std::size_t i = 0; i < 4; ++i) {
      // What follows is the missing dT of a line with no defaults.
      const std::string& messages = rows[i + 1][kMessages];
      const std::string ignored = messages.rfind("ignored: ", 0) == 0 ? messages.substr(0, messages.find("; dT")) : "";
      EXPECT_EQ(ignored, c.messages[i]) << i;
    }
  }
}
