// The parts-list parsers of the discrete semiconductors: presets by device code, keywords,
// listed words, the temperature rule, and an imported part of each family computed.
#include <gtest/gtest.h>

#include "plugins/mil217f-stress/hf_transistor.h"
#include "plugins/mil217f-stress/high_frequency_diode.h"
#include "plugins/mil217f-stress/low_frequency_diode.h"
#include "plugins/mil217f-stress/low_frequency_transistor.h"
#include "plugins/mil217f-stress/optoelectronic.h"
#include "plugins/mil217f-stress/semiconductor_laser.h"
#include "plugins/mil217f-stress/tests/import_parser_fixture.h"

namespace zenpr20 {
namespace {

using namespace testing::import_parser_kit;

TEST(ImportLfDiode, Lines) {
  const ParserCase cases[] = {
      {"D1,x,DEVI=LD", {Byte(kLfdStyle, 1)}},  // silicon diode
      {"D1,x,DEVI=TY", {Byte(kLfdStyle, 3)}},  // thyristor
      {"D1,x,DEVI=LD,QUAL=PLAS,APPL=PRECX,CONS=NMET,VOLT=80",
       {Byte(kLfdStyle, 1), Byte(kLfdQuality, 5), Byte(kLfdApplication, 6), Byte(kLfdConstruction, 2),
        Real(kLfdVsr, 0.8f)}},
      {"D1,x,DEVI=LD,APPL=FAST", {Byte(kLfdStyle, 1), Byte(kLfdApplication, 5)}},
      {"D1,x,DEVI=LD,APPL=VREF", {Byte(kLfdStyle, 1), Byte(kLfdApplication, 4)}},
      {"D1,x,DEVI=LD,APPL=VRE", {Byte(kLfdStyle, 1)}},  // four characters needed
      {"D1,x,DEVI=LD,RATC=3", {Byte(kLfdStyle, 1)}},   // thyristors only
      // A thyristor takes RATC, not APPL or CONS.
      {"D1,x,DEVI=TY,APPL=SWIT,CONS=METB,RATC=2.5,VOLT=50",
       {Byte(kLfdStyle, 3), Real(kLfdCurrent, 2.5f), Real(kLfdVsr, 0.5f)}},
      {"D1,x,DEVI=LD,CONS=METBX,QUAL=jan,QUAL=JANTX,NJNS=2,THCA=4", {Byte(kLfdStyle, 1)}},
      // The temperature rule on bytes 18, 22 and 26.
      {"D1,x,DEVI=TY,MODE=3,THJC=12,POWR=2,CTMP=55", {Byte(kLfdStyle, 3), Real(kLfdTheta, 12.0f), Real(kLfdPower, 2.0f)},
       30.0f},
      {"D1,x,DEVI=LD,MODE=4,CTMP=25,JTMP=25", {Byte(kLfdStyle, 1), Real(kLfdDeltaTjc, 0.0f)}, 0.0f},
  };
  testing::ExpectParsed(11, cases);
}

TEST(ImportLfTransistor, Lines) {
  const ParserCase cases[] = {
      {"Q1,x,DEVI=LB", {Byte(kLftStyle, 1)}},  // NPN silicon
      {"Q1,x,DEVI=LF", {Byte(kLftStyle, 5)}},  // silicon MOSFET
      {"Q1,x,DEVI=UT", {Byte(kLftStyle, 7)}},  // unijunction
      {"Q1,x,DEVI=LF,TYPE=JFET,APPL=P050", {Byte(kLftStyle, 6), Byte(kLftApplication, 3)}},
      {"Q1,x,DEVI=LF,APPL=POWE", {Byte(kLftStyle, 5), Byte(kLftApplication, 3)}},
      {"Q1,x,DEVI=LF,APPL=POWER,TYPE=MFETX", {Byte(kLftStyle, 5)}},  // whole words
      {"Q1,x,DEVI=LF,APPL=SWIT,TYPE=MFET", {Byte(kLftStyle, 5), Byte(kLftApplication, 2)}},
      {"Q1,x,DEVI=LF,RATP=10,VOLT=45", {Byte(kLftStyle, 5)}},  // bipolar only
      // A bipolar transistor: no FET Type, no power-FET application.
      {"Q1,x,DEVI=LB,TYPE=JFET,APPL=P050", {Byte(kLftStyle, 1)}},
      {"Q1,x,DEVI=LB,APPL=SWIT,RATP=10,VOLT=45,QUAL=LOW",
       {Byte(kLftStyle, 1), Byte(kLftApplication, 2), Real(kLftPowerRating, 10.0f), Real(kLftVsr, 0.45f),
        Byte(kLftQuality, 4)}},
      {"Q1,x,DEVI=UT,APPL=LINE,TYPE=MFET,RATP=1,QUAL=JTXV", {Byte(kLftStyle, 7), Byte(kLftQuality, 1)}},
      // The temperature rule on bytes 16, 20 and 24.
      {"Q1,x,DEVI=LB,MODE=5,CTMP=60,JTMP=85,THJC=20",
       {Byte(kLftStyle, 1), Real(kLftDeltaTjc, -25.0f), Real(kLftTheta, 20.0f)}, 35.0f},
  };
  testing::ExpectParsed(12, cases);
}

TEST(ImportHfDiode, Lines) {
  const ParserCase cases[] = {
      {"H1,x,DEVI=HD", {Byte(kHfdStyle, 1)}},  // silicon IMPATT
      {"H1,x,DEVI=HD,TYPE=VARA,APPL=VMUL,QUAL=PLAS,RATP=0.5",
       {Byte(kHfdStyle, 6), Byte(kHfdApplication, 2), Byte(kHfdQuality, 5), Real(kHfdPowerRating, 0.5f)}},
      {"H1,x,DEVI=HD,TYPE=PIN,APPL=VCON", {Byte(kHfdStyle, 4), Byte(kHfdApplication, 1)}},
      {"H1,x,DEVI=HD,TYPE=STKY", {Byte(kHfdStyle, 5)}},
      {"H1,x,DEVI=HD,TYPE=PINX,APPL=ALLO,QUAL=JNT", {Byte(kHfdStyle, 1)}},
      // The temperature rule on bytes 8, 12 and 16.
      {"H1,x,DEVI=HD,TEMP=70,MODE=6,JTMP=90", {Byte(kHfdStyle, 1), Real(kHfdDeltaTjc, -20.0f)}, 45.0f},
  };
  testing::ExpectParsed(13, cases);
}

TEST(ImportHfTransistor, Lines) {
  const ParserCase cases[] = {
      // Presets: CW power microwave CW, HF GaAs power FET CW, LN low noise, PM pulsed.
      {"Q2,x,DEVI=CW", {Byte(kHftStyle, 2), Byte(kHftApplication, 1)}},
      {"Q2,x,DEVI=HF", {Byte(kHftStyle, 3), Byte(kHftApplication, 1)}},
      {"Q2,x,DEVI=LN", {Byte(kHftStyle, 1)}},
      {"Q2,x,DEVI=PM", {Byte(kHftStyle, 2), Byte(kHftApplication, 2)}},
      // APPL of a GaAs power FET: Style and application.
      {"Q2,x,DEVI=HF,APPL=MFET", {Byte(kHftStyle, 5), Byte(kHftApplication, 3)}},
      {"Q2,x,DEVI=HF,APPL=JFET", {Byte(kHftStyle, 6), Byte(kHftApplication, 3)}},
      {"Q2,x,DEVI=HF,APPL=PULS", {Byte(kHftStyle, 3), Byte(kHftApplication, 2)}},
      {"Q2,x,DEVI=HF,APPL=GSLN", {Byte(kHftStyle, 4), Byte(kHftApplication, 4)}},
      {"Q2,x,DEVI=HF,APPL=CWAVE", {Byte(kHftStyle, 3), Byte(kHftApplication, 1)}},
      {"Q2,x,DEVI=CW,APPL=MFET", {Byte(kHftStyle, 2), Byte(kHftApplication, 1)}},
      // Four quality words: no plastic.
      {"Q2,x,DEVI=CW,QUAL=LOW", {Byte(kHftStyle, 2), Byte(kHftApplication, 1), Byte(kHftQuality, 4)}},
      {"Q2,x,DEVI=CW,QUAL=PLAS", {Byte(kHftStyle, 2), Byte(kHftApplication, 1)}},
      // Power microwave CW: matching, metal, Po, F, Vce, Vceo.
      {"Q2,x,DEVI=CW,INTM=IPON,MFG=ALU,OUTP=10,FREQ=1.5,OVLT=20,CEBV=40,RATP=3,PULS=0.5,VOLT=50",
       {Byte(kHftStyle, 2), Byte(kHftApplication, 1), Byte(kHftMatching, 2), Byte(kHftMetallization, 2),
        Real(kHftPo, 10.0f), Real(kHftFrequency, 1.5f), Real(kHftVce, 20.0f), Real(kHftVceo, 40.0f)}},
      // Pulsed: the duty factor the model reads too.
      {"Q2,x,DEVI=PM,PULS=0.25,MFG=GOLD,INTM=NOMT",
       {Byte(kHftStyle, 2), Byte(kHftApplication, 2), Real(kHftPulsedDuty, 0.25f), Byte(kHftMetallization, 1),
        Byte(kHftMatching, 3)}},
      // Low noise: Pr and VSR only.
      {"Q2,x,DEVI=LN,RATP=0.1,VOLT=50,INTM=IPOP,MFG=GOLD,OUTP=1,FREQ=2,OVLT=5,CEBV=9,PULS=0.5",
       {Byte(kHftStyle, 1), Real(kHftPr, 0.1f), Real(kHftVsr, 0.5f)}},
      // GaAs: matching, Po, F; no metal, voltages or pulse duty.
      {"Q2,x,DEVI=HF,MFG=GOLD,OVLT=5,CEBV=9,PULS=0.5,RATP=1,VOLT=50,OUTP=2,FREQ=4,INTM=IPOP",
       {Byte(kHftStyle, 3), Byte(kHftApplication, 1), Real(kHftPo, 2.0f), Real(kHftFrequency, 4.0f),
        Byte(kHftMatching, 1)}},
      // The temperature rule on bytes 34, 38 and 42.
      {"Q2,x,DEVI=PM,MODE=1,THJC=4,POWR=3,CTMP=50",
       {Byte(kHftStyle, 2), Byte(kHftApplication, 2), Real(kHftTheta, 4.0f), Real(kHftPower, 3.0f)}, 25.0f},
  };
  testing::ExpectParsed(14, cases);
}

TEST(ImportOptoelectronic, Lines) {
  const ParserCase cases[] = {
      {"O1,x,DEVI=OD", {Byte(kOptStyle, 13)}},  // LED display, segment
      {"O1,x,DEVI=OE", {Byte(kOptStyle, 1)}},   // LED discrete
      {"O1,x,DEVI=OI", {Byte(kOptStyle, 5)}},   // single isolator photodiode
      {"O1,x,DEVI=OP", {Byte(kOptStyle, 3)}},   // phototransistor
      // A display: TYPE, logic by APPL, characters.
      {"O1,x,DEVI=OD,TYPE=DIOD,APPL=LOGI,NCHR=8,QUAL=JAN",
       {Byte(kOptStyle, 14), Byte(kOptLogic, 2), Byte(kOptCharacters, 8), Byte(kOptQuality, 3)}},
      {"O1,x,DEVI=OD,APPL=CHAR,NCHR=260", {Byte(kOptStyle, 13), Byte(kOptLogic, 1), Byte(kOptCharacters, 4)}},
      // The others: APPL names the Style.
      {"O1,x,DEVI=OE,APPL=ILED,TYPE=DIOD,NCHR=8", {Byte(kOptStyle, 2)}},
      {"O1,x,DEVI=OE,APPL=LOGI", {Byte(kOptStyle, 1)}},
      {"O1,x,DEVI=OI,APPL=PTDSX", {Byte(kOptStyle, 6)}},  // the first four characters
      {"O1,x,DEVI=OI,APPL=PDND", {Byte(kOptStyle, 12)}},
      {"O1,x,DEVI=OI,APPL=LSRD", {Byte(kOptStyle, 10)}},
      {"O1,x,DEVI=OI,APPL=PDN", {Byte(kOptStyle, 5)}},
      {"O1,x,DEVI=OP,APPL=PHDO", {Byte(kOptStyle, 4)}},
      {"O1,x,DEVI=OP,APPL=PHDOX,QUAL=PLAST", {Byte(kOptStyle, 3)}},
      // The temperature rule on bytes 6, 10 and 14.
      {"O1,x,DEVI=OE,MODE=4,CTMP=60,JTMP=85", {Byte(kOptStyle, 1), Real(kOptDeltaTjc, -25.0f)}, 35.0f},
  };
  testing::ExpectParsed(15, cases);
}

TEST(ImportSemiconductorLaser, Lines) {
  const ParserCase cases[] = {
      {"L1,x,DEVI=OL", {Byte(kSldType, 1)}},  // GaAs/AlGaAs
      {"L1,x,DEVI=OL,TYPE=INGA,APPL=PULS,PACK=NHNF,OUTP=10,ROOP=8,DVDC=0.25,AMPS=2",
       {Byte(kSldType, 2), Byte(kSldApplication, 2), Byte(kSldConstruction, 3), Real(kSldRatedPower, 10.0f),
        Real(kSldRequiredPower, 8.0f), Real(kSldDutyCycle, 0.25f), Real(kSldCurrent, 2.0f)}},
      {"L1,x,DEVI=OL,TYPE=INGA,TYPE=ALGS,PACK=NHWF,APPL=CWAV",
       {Byte(kSldType, 1), Byte(kSldConstruction, 2), Byte(kSldApplication, 1)}},
      {"L1,x,DEVI=OL,TYPE=INGAX,APPL=CW,PACK=HER,QUAL=JAN", {Byte(kSldType, 1)}},
      // The temperature rule on bytes 20, 24 and 28.
      {"L1,x,DEVI=OL,MODE=2,THJC=10,POWR=0.125,CTMP=30",
       {Byte(kSldType, 1), Real(kSldTheta, 10.0f), Real(kSldPower, 0.125f)}, 5.0f},
  };
  testing::ExpectParsed(26, cases);
}

TEST(ImportDiscretes, ImportedPartsCompute) {
  // GB at 25 C unless the line says otherwise; MODE 4 with CTMP = JTMP = 25 is no rise.
  const testing::ComputeCase cases[] = {
      // Bonded silicon switching diode, JANTX, VSR 0.5: 0.0010 x 0.5^2.43.
      {"D1,x,DEVI=LD,QUAL=JNTX,APPL=SWIT,CONS=METB,VOLT=50,MODE=4,CTMP=25,JTMP=25", 0.000185565f},
      // Linear NPN of 1 W, JANTX, VSR 0.5: 0.00074 x piA 1.5 x piS 0.045 exp(1.55).
      {"Q1,x,DEVI=LB,QUAL=JNTX,APPL=LINE,RATP=1,VOLT=50,MODE=4,CTMP=25,JTMP=25", 0.000235338f},
      // Gunn diode, JANTX: lambda_b 0.18.
      {"H1,x,DEVI=HD,TYPE=GUNN,QUAL=JNTX,MODE=4,CTMP=25,JTMP=25", 0.18f},
      // GaAs power FET, CW, matched, 2 GHz, 1 W, JANTXV, AIC:
      // 0.0093 exp(0.429 x 2 + 0.486 x 1) x piA 4 x piQ 0.5 x piE 4.
      {"Q2,x,DEVI=HF,ENVI=AIC,QUAL=JTXV,APPL=CWAV,INTM=IPOP,FREQ=2,OUTP=1,MODE=4,CTMP=25,JTMP=25", 0.2852757f},
      // Dual isolator phototransistor, JAN, NU, Tj = 25 + 50 x 1:
      // 0.017 x piE 12 x piT exp(2790 (1/298 - 1/348)) = 3.838857 x piQ 2.4.
      {"O1,x,DEVI=OI,ENVI=NU,QUAL=JAN,APPL=PTDD,MODE=1,CTMP=25,THJC=50,POWR=1", 1.879505f},
      // Hermetic GaAs CW laser, 1 A, 10 mW rated for 5 mW: 3.23 x piA 4.4.
      {"L1,x,DEVI=OL,TYPE=GAAS,APPL=CWAV,PACK=HERM,OUTP=10,ROOP=5,AMPS=1,MODE=4,CTMP=25,JTMP=25", 14.212f},
  };
  testing::ExpectComputes(cases);
}

}  // namespace
}  // namespace zenpr20
