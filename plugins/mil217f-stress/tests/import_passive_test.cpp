// The parts-list parsers of variable resistors, capacitors, inductive devices, quartz crystals,
// SAW devices and filters: presets by device code, keywords, style tables, listed words, the
// rise, and the imported parts that need nothing more computed.
#include <gtest/gtest.h>

#include "plugins/mil217f-stress/capacitor.h"
#include "plugins/mil217f-stress/filter.h"
#include "plugins/mil217f-stress/inductive.h"
#include "plugins/mil217f-stress/quartz_crystal.h"
#include "plugins/mil217f-stress/surface_acoustic_wave.h"
#include "plugins/mil217f-stress/tests/import_parser_fixture.h"
#include "plugins/mil217f-stress/variable_resistor.h"

namespace zenpr20 {
namespace {

using namespace testing::import_parser_kit;

TEST(ImportVariableResistor, Lines) {
  const ParserCase cases[] = {
      {"R1,x,DEVI=VR", {Byte(kVarStyle, 13)}},  // RV
      // STYL: the first row that begins with the whole value.
      {"R1,x,DEVI=VR,STYL=RJ", {Byte(kVarStyle, 3)}},
      {"R1,x,DEVI=VR,STYL=RTR", {Byte(kVarStyle, 12)}},
      {"R1,x,DEVI=VR,STYL=RVC", {Byte(kVarStyle, 14)}},
      {"R1,x,DEVI=VR,STYL=R", {Byte(kVarStyle, 1)}},
      {"R1,x,DEVI=VR,STYL=RX", {Byte(kVarStyle, 13)}},
      {"R1,x,DEVI=VR,STYL=RJRX", {Byte(kVarStyle, 13)}},
      {"R1,x,DEVI=VR,QUAL=NER,POWE=75", {Byte(kVarStyle, 13), Byte(kVarQuality, 5), Real(kVarPsr, 0.75f)}},
      {"R1,x,DEVI=VR,QUAL=COMM", {Byte(kVarStyle, 13), Byte(kVarQuality, 6)}},
      {"R1,x,DEVI=VR,QUAL=LOW,QUAL=r", {Byte(kVarStyle, 13)}},
      // CTMP gives the rise; the rest of the temperature keys are ignored.
      {"R1,x,DEVI=VR,CTMP=60", {Byte(kVarStyle, 13)}, 35.0f},
      {"R1,x,DEVI=VR,TEMP=40,CTMP=nan", {Byte(kVarStyle, 13)}, 15.0f},
      {"R1,x,DEVI=VR,MODE=1,THJC=20,POWR=0.5,JTMP=80,THCA=1", {Byte(kVarStyle, 13)}},
  };
  testing::ExpectParsed(6, cases);
}

TEST(ImportCapacitor, Lines) {
  const ParserCase cases[] = {
      {"C1,x,DEVI=FC", {Byte(kCapStyle, 6)}},   // CC
      {"C1,x,DEVI=VC", {Byte(kCapStyle, 30)}},  // CT
      {"C1,x,DEVI=VG", {Byte(kCapStyle, 32)}},  // CG
      // Fixed: the 28 rows, the first that begins with the whole value.
      {"C1,x,DEVI=FC,STYL=CKR", {Byte(kCapStyle, 5)}},
      {"C1,x,DEVI=FC,STYL=CR", {Byte(kCapStyle, 26)}},  // CRH before CRL
      {"C1,x,DEVI=FC,STYL=CS", {Byte(kCapStyle, 9)}},
      {"C1,x,DEVI=FC,STYL=CYR", {Byte(kCapStyle, 28)}},
      {"C1,x,DEVI=FC,STYL=CV", {Byte(kCapStyle, 6)}},
      // Variable: CV, CT, PC; the third device code has no STYL.
      {"C1,x,DEVI=VC,STYL=PC", {Byte(kCapStyle, 31)}},
      {"C1,x,DEVI=VC,STYL=CV", {Byte(kCapStyle, 29)}},
      {"C1,x,DEVI=VC,STYL=CK", {Byte(kCapStyle, 30)}},
      {"C1,x,DEVI=VG,STYL=CK", {Byte(kCapStyle, 32)}},
      // The capacitance comes in the first unit; VOLT in percent; CRES for fixed ones.
      {"C1,x,DEVI=FC,CAPC=4.7,VOLT=50,QUAL=NER,CRES=0.1",
       {Byte(kCapStyle, 6), Real(kCapCapacitance, 4.7f), Byte(kCapUnit, 1), Real(kCapVsr, 0.5f), Byte(kCapQuality, 9),
        Real(kCapCircuitResistance, 0.1f)}},
      {"C1,x,DEVI=VC,CRES=0.1,QUAL=L", {Byte(kCapStyle, 30), Byte(kCapQuality, 8)}},
      {"C1,x,DEVI=VG,QUAL=COMM,CAPC=100", {Byte(kCapStyle, 32), Byte(kCapQuality, 10), Real(kCapCapacitance, 100.0f),
                                           Byte(kCapUnit, 1)}},
      {"C1,x,DEVI=FC,CAPC=nan,QUAL=c,QUAL=DD", {Byte(kCapStyle, 6)}},
      // No rise from a capacitor's line.
      {"C1,x,DEVI=FC,CTMP=60", {Byte(kCapStyle, 6)}},
  };
  testing::ExpectParsed(7, cases);
}

constexpr std::size_t kCoilByte = 5, kPowerLoss = 10, kTransformerFloat = 14;

TEST(ImportInductive, Lines) {
  const ParserCase cases[] = {
      {"L1,x,DEVI=CL", {Byte(kIndType, 7)}},  // coil, fixed inductor or choke
      {"L1,x,DEVI=TF", {Byte(kIndType, 1)}},  // flyback transformer
      // A coil: its quality at byte 4, RADA in byte 5 (8 bits), no transformer words.
      {"L1,x,DEVI=CL,TYPE=VARI,QUAL=M,RADA=300,TMPR=15,POWL=0.5",
       {Byte(kIndType, 8), Byte(kIndCoilQuality, 4), Byte(kCoilByte, 44), Real(kIndTempRise, 15.0f),
        Real(kPowerLoss, 0.5f)}},
      {"L1,x,DEVI=CL,QUAL=M", {Byte(kIndType, 7), Byte(kIndCoilQuality, 4)}},
      {"L1,x,DEVI=CL,QUAL=MSPC", {Byte(kIndType, 7), Byte(kIndCoilQuality, 5)}},
      {"L1,x,DEVI=CL,TYPE=FLYB,TFWT=12", {Byte(kIndType, 7)}},
      // A transformer: its quality at byte 2, TFWT as a float of 8 bits, no coil words.
      {"L1,x,DEVI=TF,TYPE=PTRF,QUAL=LOW,TFWT=300,RADA=7",
       {Byte(kIndType, 4), Byte(kIndTransformerQuality, 2), Real(kTransformerFloat, 44.0f)}},
      {"L1,x,DEVI=TF,TYPE=RFTR,QUAL=MSPC", {Byte(kIndType, 6), Byte(kIndTransformerQuality, 1)}},
      {"L1,x,DEVI=TF,TYPE=AUDT", {Byte(kIndType, 2)}},
      {"L1,x,DEVI=TF,TYPE=PULT", {Byte(kIndType, 3)}},
      {"L1,x,DEVI=TF,TYPE=FIXE,QUAL=M,TMPR=abc", {Byte(kIndType, 1), Real(kIndTempRise, 0.0f)}},
  };
  testing::ExpectParsed(18, cases);
}

TEST(ImportQuartzSawFilter, Lines) {
  const ParserCase crystals[] = {
      {"X1,x,DEVI=QC", {}},
      {"X1,x,DEVI=QC,QUAL=LOW,FREQ=12.5", {Byte(kXtalQuality, 2), Real(kXtalFrequency, 12.5f)}},
      {"X1,x,DEVI=QC,QUAL=MSPC", {Byte(kXtalQuality, 1)}},
      {"X1,x,DEVI=QC,QUAL=MIL", {}},
  };
  testing::ExpectParsed(22, crystals);
  const ParserCase saws[] = {
      {"S1,x,DEVI=SA", {}},
      {"S1,x,DEVI=SA,QUAL=HIGH", {Byte(kSawQuality, 1)}},
      {"S1,x,DEVI=SA,QUAL=COMM", {Byte(kSawQuality, 2)}},
      {"S1,x,DEVI=SA,QUAL=HIGHQ", {}},
  };
  testing::ExpectParsed(27, saws);
  const ParserCase filters[] = {
      {"F1,x,DEVI=EF", {}},
      {"F1,x,DEVI=EF,CONS=CERF,QUAL=MSPC", {Byte(kFilterConstruction, 1), Byte(kFilterQuality, 1)}},
      {"F1,x,DEVI=EF,CONS=DLC1", {Byte(kFilterConstruction, 2)}},
      {"F1,x,DEVI=EF,CONS=DILC,QUAL=LOW", {Byte(kFilterConstruction, 2), Byte(kFilterQuality, 2)}},
      {"F1,x,DEVI=EF,CONS=DCY2", {Byte(kFilterConstruction, 3)}},
      {"F1,x,DEVI=EF,CONS=DLC,QUAL=MIL", {}},
  };
  testing::ExpectParsed(31, filters);
}

// Variable resistors and capacitors need a rise and more that no keyword gives.
TEST(ImportPassives, ImportedPartsCompute) {
  const testing::ComputeCase cases[] = {
      // RF transformer, lower, GF, at 20 C with a rise of 50: THS = 20 + 1.1 x 50;
      // 0.13 x piQ 3.0 x piE 6.0 x piT exp((1/348 - 1/298) x -1276.546) = 1.850537.
      {"T1,x,DEVI=TF,ENVI=GF,TEMP=20,TYPE=RFTR,QUAL=LOW,TMPR=50", 4.330257f},
      // 10 MHz, MIL-SPEC, NU: 0.013 x 10^0.23 x piE 16.
      {"X1,x,DEVI=QC,ENVI=NU,QUAL=MSPC,FREQ=10", 0.353235f},
      // High quality at GB: 2.1 x piQ 0.1 x piE 0.5.
      {"S1,x,DEVI=SA,QUAL=HIGH", 0.105f},
      // Discrete LC, lower, NU: 0.12 x piE 9.0 x piQ 2.9.
      {"F1,x,DEVI=EF,ENVI=NU,CONS=DLC1,QUAL=LOW", 3.132f},
  };
  testing::ExpectComputes(cases);
}

}  // namespace
}  // namespace zenpr20
