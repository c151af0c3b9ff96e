// The parts-list parsers of memories, linear microcircuits and bubble memories: presets by
// device code, keywords, listed words, the temperature rule, and an imported part computed.
#include <gtest/gtest.h>

#include "plugins/mil217f-stress/bubble_memory.h"
#include "plugins/mil217f-stress/ic_analog.h"
#include "plugins/mil217f-stress/ic_memory.h"
#include "plugins/mil217f-stress/tests/import_parser_fixture.h"

namespace zenpr20 {
namespace {

using namespace testing::import_parser_kit;

TEST(ImportIcMemory, Lines) {
  const ParserCase cases[] = {
      {"M1,x,DEVI=EE", {Byte(kIcmType, 4)}},  // EEPROM
      {"M1,x,DEVI=MM", {Byte(kIcmType, 1)}},  // ROM
      // TYPE: the cell of an EEPROM, the Type of the others.
      {"M1,x,DEVI=EE,TYPE=FLOT", {Byte(kIcmType, 4), Byte(kIcmCellTechnology, 1)}},
      {"M1,x,DEVI=EE,TYPE=TEXT", {Byte(kIcmType, 4), Byte(kIcmCellTechnology, 2)}},
      {"M1,x,DEVI=EE,TYPE=UVEP", {Byte(kIcmType, 4)}},
      {"M1,x,DEVI=MM,TYPE=FLOT", {Byte(kIcmType, 1)}},
      {"M1,x,DEVI=MM,TYPE=UVEP", {Byte(kIcmType, 3)}},
      {"M1,x,DEVI=MM,TYPE=DRAM", {Byte(kIcmType, 6)}},
      {"M1,x,DEVI=MM,TYPE=SRAM,TECH=LS,PACK=NSMTX,QUAL=B-1,ACTC=28,KBIT=70000,YEAR=2.5",
       {Byte(kIcmType, 7), Byte(kIcmTechnology, 12), Byte(kIcmPackage, 7), Byte(kIcmQuality, 3), Word(kIcmPins, 28),
        Long(kIcmBits, 70000), Real(kIcmYears, 2.5f)}},
      // ECC and CYCR for an EEPROM only; ECC is stored as given, in its byte.
      {"M1,x,DEVI=EE,ECC=2,CYCR=100000", {Byte(kIcmType, 4), Byte(kIcmEcc, 2), Long(kIcmCycles, 100000)}},
      {"M1,x,DEVI=EE,ECC=300", {Byte(kIcmType, 4), Byte(kIcmEcc, 44)}},
      {"M1,x,DEVI=EE,ECCS=3", {Byte(kIcmType, 4), Byte(kIcmEcc, 3)}},  // the keyword begins the field
      {"M1,x,DEVI=MM,ECC=2,CYCR=100000", {Byte(kIcmType, 1)}},
      // Words that match nothing, and the keywords read and ignored.
      {"M1,x,DEVI=MM,TYPE=rom,TECH=XYZ,PACK=SMT,QUAL=s,QUAL=C,AREA=5,THCA=3", {Byte(kIcmType, 1)}},
      // The temperature rule on bytes 42, 34 and 38; the host is at 25 C.
      {"M1,x,DEVI=MM,MODE=1,THJC=20,POWR=0.5,CTMP=60",
       {Byte(kIcmType, 1), Real(kIcmTheta, 20.0f), Real(kIcmPower, 0.5f)}, 35.0f},
      {"M1,x,DEVI=MM,MODE=4,CTMP=60,JTMP=85", {Byte(kIcmType, 1), Real(kIcmDeltaTjc, -25.0f)}, 35.0f},
      {"M1,x,DEVI=MM,TEMP=70,MODE=6,JTMP=90", {Byte(kIcmType, 1), Real(kIcmDeltaTjc, -20.0f)}, 45.0f},
      {"M1,x,DEVI=MM,MODE=1,THJC=20,POWR=0.5", {Byte(kIcmType, 1)}},
  };
  testing::ExpectParsed(1, cases);
}

TEST(ImportIcAnalog, Lines) {
  const ParserCase cases[] = {
      {"A1,x,DEVI=GM", {Byte(kIcaType, 2)}},  // GaAs MMIC
      {"A1,x,DEVI=LI", {Byte(kIcaType, 1)}},  // linear
      {"A1,x,DEVI=GM,APPL=LOW", {Byte(kIcaType, 2), Byte(kIcaApplication, 1)}},
      {"A1,x,DEVI=GM,APPL=HIGH", {Byte(kIcaType, 2), Byte(kIcaApplication, 2)}},
      {"A1,x,DEVI=GM,APPL=OTHR", {Byte(kIcaType, 2), Byte(kIcaApplication, 3)}},
      {"A1,x,DEVI=GM,APPL=LOWX", {Byte(kIcaType, 2)}},  // the whole word
      {"A1,x,DEVI=LI,APPL=HIGH", {Byte(kIcaType, 1)}},  // GaAs MMIC only
      {"A1,x,DEVI=LI,QUAL=S,PACK=HCAN,ACTC=8,TRAS=250,YEAR=3",
       {Byte(kIcaType, 1), Byte(kIcaQuality, 1), Byte(kIcaPackage, 9), Word(kIcaPins, 8), Long(kIcaTransistors, 250),
        Real(kIcaYears, 3.0f)}},
      {"A1,x,DEVI=LI,QUAL=COMM,PACK=HPGA", {Byte(kIcaType, 1), Byte(kIcaQuality, 5), Byte(kIcaPackage, 4)}},
      {"A1,x,DEVI=LI,TECH=CMOS,AREA=2,THCA=9,QUAL=b", {Byte(kIcaType, 1)}},
      // The temperature rule on bytes 38, 30 and 34.
      {"A1,x,DEVI=LI,MODE=5,CTMP=60,JTMP=85,THJC=20",
       {Byte(kIcaType, 1), Real(kIcaDeltaTjc, -25.0f), Real(kIcaTheta, 20.0f)}, 35.0f},
      {"A1,x,DEVI=GM,MODE=2,THJC=15,POWR=0.25,CTMP=45",
       {Byte(kIcaType, 2), Real(kIcaTheta, 15.0f), Real(kIcaPower, 0.25f)}, 20.0f},
  };
  testing::ExpectParsed(2, cases);
}

TEST(ImportBubbleMemory, Lines) {
  const ParserCase cases[] = {
      {"B1,x,DEVI=BM", {}},
      {"B1,x,DEVI=BM,QUAL=COMM,PACK=HDIPX,BUBC=2,DISP=500,ACTC=20,KBIT=1000000,NRPW=1.5,YEAR=3",
       {Byte(kBubQuality, 5), Byte(kBubPackage, 1), Byte(kBubChips, 2), Word(kBubElements, 500), Word(kBubPins, 20),
        Long(kBubBits, 1000000), Real(kBubReadWrite, 1.5f), Real(kBubYears, 3.0f)}},
      // The data rate comes with a maximum of 1.0; a rate not read brings neither.
      {"B1,x,DEVI=BM,DVDC=0.4", {Real(kBubDataRate, 0.4f), Real(kBubMaxDataRate, 1.0f)}},
      {"B1,x,DEVI=BM,DVDC=nan", {}},
      {"B1,x,DEVI=BM,BUBC=300", {Byte(kBubChips, 44)}},
      // CTMP gives the rise always, also at the host's temperature.
      {"B1,x,DEVI=BM,CTMP=60", {}, 35.0f},
      {"B1,x,DEVI=BM,CTMP=25", {}, 0.0f},
      {"B1,x,DEVI=BM,TEMP=40", {}, 15.0f},
      {"B1,x,DEVI=BM,TEMP=40,CTMP=60", {}, 35.0f},
      // No temperature rule, and nothing of the ignored keywords.
      {"B1,x,DEVI=BM,MODE=1,THJC=20,POWR=0.5,JTMP=80,AREA=1,TYPE=X,THCA=2,QUAL=B-2", {}},
  };
  testing::ExpectParsed(4, cases);
}

TEST(ImportMicrocircuits, ImportedPartsCompute) {
  const testing::ComputeCase cases[] = {
      // CMOS DRAM of 65536 bits, hermetic DIP of 16 pins, B, 3 years, AIC, Tj = 40 + 20 x 0.5:
      // piT = 0.1 exp(-6962.98 (1/323 - 1/298)) = 0.610123, C2 = 0.00028 x 16^1.08 = 0.0055925;
      // 0.0025 x 0.610123 + 0.0055925 x 4.0.
      {"M1,x,DEVI=MM,ENVI=AIC,TYPE=DRAM,TECH=CMOS,PACK=HDIP,QUAL=B,ACTC=16,KBIT=65536,YEAR=3,MODE=1,CTMP=40,"
       "THJC=20,POWR=0.5",
       0.0238954f},
      // Linear of 250 transistors, hermetic DIP of 14 pins, B, 3 years, AIC, Tj 50:
      // piT = 0.1 exp(-7543.23 (1/323 - 1/298)) = 0.709364, C2 = 0.00028 x 14^1.08 = 0.0048415;
      // 0.02 x 0.709364 + 0.0048415 x 4.0.
      {"A1,x,DEVI=LI,ENVI=AIC,PACK=HDIP,QUAL=B,ACTC=14,TRAS=250,YEAR=3,MODE=1,CTMP=40,THJC=20,POWR=0.5",
       0.0335531f},
      // Two chips of 500 elements and 10^6 bits, hermetic DIP of 20 pins, duty 0.5 / 1.0, R 1, B,
      // 3 years, 50 C, GF: lambda_1 0.0784385 + lambda_2 0.00714774 (217F 5.5: C11 0.0114107,
      // C21 0.00040735, C12 0.0044167, C22 0.000630957, C2 0.0071166, piL 1, piW 5, piD 0.55,
      // piT1 1.110826, piT2 0.523458, piE 2.0).
      {"B1,x,DEVI=BM,ENVI=GF,QUAL=B,PACK=HDIP,BUBC=2,DISP=500,ACTC=20,KBIT=1000000,DVDC=0.5,NRPW=1,YEAR=3,CTMP=50",
       0.0855862f},
      // A VHSIC logic part: a line gives it no years, and its model needs none. Tj 25, GB, B, QML,
      // hermetic DIP of 24 pins (217F 5.3): 0.16 x 0.1 x 0.55 x 1.0 + 0.0026128 x 0.5 x 1.0 x 1.0
      // + 0.0436251 (Vth 2000).
      {"U1,x,DEVI=VH,TYPE=LOGI,QUAL=B,PACK=HDIP,PINS=24,MFG=QML,AREA=0.21,FSIZ=2,ESDS=2000,MODE=4,CTMP=25,JTMP=25",
       0.0537315f},
  };
  testing::ExpectComputes(cases);
}

}  // namespace
}  // namespace zenpr20
