// The parts-list parsers of switches, relays, connectors, rotating devices, circuit breakers,
// meters, gas and solid-state lasers, lamps, miscellaneous parts and tubes: the block each
// line leaves behind, worked by hand from the keyword tables, and one line per family on
// through CHEK_ITEM and CALC_ITEM.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "plugins/framework/item_record.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/mil217f-stress/circuit_breaker.h"
#include "plugins/mil217f-stress/connector.h"
#include "plugins/mil217f-stress/gas_laser.h"
#include "plugins/mil217f-stress/lamp.h"
#include "plugins/mil217f-stress/meter.h"
#include "plugins/mil217f-stress/miscellaneous.h"
#include "plugins/mil217f-stress/relay.h"
#include "plugins/mil217f-stress/rotating_device.h"
#include "plugins/mil217f-stress/solid_state_laser.h"
#include "plugins/mil217f-stress/switch.h"
#include "plugins/mil217f-stress/tests/import_fixture.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"
#include "plugins/mil217f-stress/tube.h"

extern "C" std::int16_t CALC_ITEM(char* msg, std::uint8_t* item) noexcept;
extern "C" std::int16_t CHEK_ITEM(char* msg, std::uint8_t* item) noexcept;

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Import;
using testing::Imported;

// What the block's fields hold when the line did not write them: not applicable.
constexpr double kNa = FLT_MAX;
constexpr double kNaByte = kByteNotApplicable;
constexpr double kNaWord = 0xFFFF;

// One field of the entered block and what it must hold.
struct Field {
  enum Kind { kByte, kWord, kReal } kind;
  std::size_t offset;
  double value;
};
Field B(std::size_t offset, double value) { return {Field::kByte, offset, value}; }
Field W(std::size_t offset, double value) { return {Field::kWord, offset, value}; }
Field F(std::size_t offset, double value) { return {Field::kReal, offset, value}; }

struct Case {
  std::string line;
  std::vector<Field> fields;
};

void ExpectBlocks(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Imported r = Import(c.line);
    EXPECT_EQ(r.result, 0);
    for (const Field& f : c.fields) {
      switch (f.kind) {
        case Field::kByte: EXPECT_EQ(r.Byte(f.offset), f.value) << "byte " << f.offset; break;
        case Field::kWord: EXPECT_EQ(r.Word(f.offset), f.value) << "word " << f.offset; break;
        case Field::kReal: EXPECT_FLOAT_EQ(r.Real(f.offset), static_cast<float>(f.value)) << "real " << f.offset; break;
      }
    }
  }
}

TEST(ImportSwitch, Keywords) {
  auto sw = [](double type, double load, double form, double quality, double csr) {
    return std::vector<Field>{B(kSwType, type), B(kSwLoadType, load), B(kSwContactForm, form),
                              B(kSwQuality, quality), F(kSwCsr, csr), F(kSwOperating, kNa), F(kSwRated, kNa)};
  };
  ExpectBlocks({
      {"S1,x,DEVI=SW", sw(1, 0, 0, 0, kNa)},
      // TYPE and CTCT: the first four characters; LOAD and QUAL exact; CURR in percent.
      {"S1,x,DEVI=SW,TYPE=TOGGLE,CTCT=DPDTX,LOAD=INDU,QUAL=LOW,CURR=40,ACTC=5,NCON=3", sw(14, 2, 6, 2, 0.4)},
      {"S1,x,DEVI=SW,TYPE=PUSH,CTCT=6PDT,LOAD=LAMP,QUAL=MSPC,CURR=abc", sw(7, 3, 9, 1, 0.0)},
      {"S1,x,DEVI=SW,TYPE=DUAL,CTCT=3PST,LOAD=RESI", sw(2, 1, 4, 0, kNa)},
      // Words that match nothing leave the fields as they were.
      {"S1,x,DEVI=SW,TYPE=TOG,CTCT=DPD,LOAD=INDUCTIVE,QUAL=MSPCX,CURR=nan", sw(1, 0, 0, 0, kNa)},
      {"S1,x,DEVI=SW,TYPE=toggle,QUAL=low", sw(1, 0, 0, 0, kNa)},
  });
}

TEST(ImportRelay, KeywordsAndTheTypeTheyChoose) {
  auto rl = [](double type, double quality, double rating) {
    return std::vector<Field>{B(kRlyType, type), B(kRlyQuality, quality), B(kRlyTempRating, rating)};
  };
  ExpectBlocks({
      // RL: rating class 3 (signal), dry circuit, construction 0: dry armature.
      {"K1,x,DEVI=RL", rl(1, 0, 0)},
      {"K1,x,DEVI=RL,APPL=SENS,CONS=MERW,CTRT=AP05", rl(11, 0, 0)},
      {"K1,x,DEVI=RL,APPL=SENS", rl(1, 0, 0)},  // rating 3 with a sensitive relay is no kind
      {"K1,x,DEVI=RL,CONS=DRYR,APPL=DRYC", rl(2, 0, 0)},
      {"K1,x,DEVI=RL,CONS=SOLE", rl(6, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP05,APPL=NTHRX,CONS=zzz", rl(22, 0, 0)},  // any construction
      {"K1,x,DEVI=RL,CTRT=AP05,APPL=NTHR,CONS=VACG", rl(22, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP05,APPL=GENP,CONS=ARML", rl(7, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP05,APPL=HSPD,CONS=BALA", rl(19, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP05,APPL=LATC,CONS=MERW", rl(24, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP05,APPL=POLR,CONS=METM", rl(16, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP05,APPL=THER,CONS=BIME", rl(21, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP05,APPL=VIBR,CONS=DRYR", rl(17, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP20,APPL=MEDP", rl(28, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP20,APPL=MEDPOWER,CONS=MECLATCH", rl(31, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP20,APPL=HVLT,CONS=VACG", rl(26, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP60,APPL=CTRC,CONS=MECL", rl(35, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP60,APPL=CTRC,CONS=SOLE", rl(37, 0, 0)},
      // A combination the table does not list keeps the preset.
      {"K1,x,DEVI=RL,CTRT=AP60,APPL=CTRC,CONS=DRYR", rl(1, 0, 0)},
      // CTRT is an exact word: AP0 and AP05X leave the signal class.
      {"K1,x,DEVI=RL,CTRT=AP0,APPL=SENS,CONS=MERW", rl(1, 0, 0)},
      {"K1,x,DEVI=RL,CTRT=AP05X,APPL=SENS,CONS=MERW", rl(1, 0, 0)},
      // RTMP: 85 and 125 only.
      {"K1,x,DEVI=RL,RTMP=85", rl(1, 0, 1)},
      {"K1,x,DEVI=RL,RTMP=125", rl(1, 0, 2)},
      {"K1,x,DEVI=RL,RTMP=100", rl(1, 0, 0)},
      {"K1,x,DEVI=RL,RTMP=65621", rl(1, 0, 1)},  // 85 in 16 bits
      {"K1,x,DEVI=RL,QUAL=X", rl(1, 3, 0)},
      {"K1,x,DEVI=RL,QUAL=L", rl(1, 6, 0)},
      {"K1,x,DEVI=RL,QUAL=MSPC", rl(1, 8, 0)},
      {"K1,x,DEVI=RL,QUAL=COMM", rl(1, 9, 0)},
      {"K1,x,DEVI=RL,QUAL=NER", rl(1, 0, 0)},
      {"K1,x,DEVI=RL,CYCR=20,CURR=50,CTCT=SPDT,LOAD=RESI",
       {B(kRlyType, 1), F(kRlyCycles, 20), F(kRlyCsr, 0.5), B(kRlyContactForm, 3), B(kRlyLoadType, 1)}},
      // SS and TD: their Type, and QUAL alone.
      {"K1,x,DEVI=SS", rl(38, 0, 0)},
      {"K1,x,DEVI=SS,QUAL=MSPC", rl(38, 8, 0)},
      {"K1,x,DEVI=SS,QUAL=R", rl(38, 0, 0)},
      {"K1,x,DEVI=TD,QUAL=COMM", rl(39, 9, 0)},
      {"K1,x,DEVI=TD,APPL=SENS,CONS=MERW,CTRT=AP05,RTMP=85,CYCR=20,CURR=50,CTCT=SPDT,LOAD=RESI",
       {B(kRlyType, 39), B(kRlyTempRating, 0), F(kRlyCycles, kNa), F(kRlyCsr, kNa), B(kRlyContactForm, 0),
        B(kRlyLoadType, 0)}},
  });
}

TEST(ImportConnector, Keywords) {
  auto con = [](double type, double socket, double size, double quality, double contacts, double amperes,
                double cycles, double unused) {
    return std::vector<Field>{B(kConType, type),       B(kConSocketType, socket), B(kConContactSize, size),
                              B(kConQuality, quality), W(kConContacts, contacts), F(kConAmperes, amperes),
                              F(kConCycles, cycles),   F(kConUnusedFloat, unused)};
  };
  ExpectBlocks({
      {"J1,x,DEVI=CG", con(1, 0, 0, 0, kNaWord, kNa, kNa, kNa)},
      // A connector's TYPE: the first row that begins with the value.
      {"J1,x,DEVI=CG,TYPE=RE,CSIZ=GA22,AMPS=2,MATU=0.3,TMPR=40,QUAL=LOW,ACTC=40,NCON=2",
       con(5, 0, 5, 2, kNaWord, 2, 0.3, 40)},
      {"J1,x,DEVI=CG,TYPE=P,CSIZ=GA221", con(2, 0, 5, 0, kNaWord, kNa, kNa, kNa)},
      {"J1,x,DEVI=CG,TYPE=PO,CSIZ=GA12", con(8, 0, 1, 0, kNaWord, kNa, kNa, kNa)},
      {"J1,x,DEVI=CG,TYPE=TRIA,QUAL=MSPC", con(9, 0, 0, 1, kNaWord, kNa, kNa, kNa)},
      {"J1,x,DEVI=CG,TYPE=CIRCULAR,CSIZ=GA2,QUAL=LOWER", con(1, 0, 0, 0, kNaWord, kNa, kNa, kNa)},
      {"J1,x,DEVI=CG,TYPE=DUAL", con(1, 0, 0, 0, kNaWord, kNa, kNa, kNa)},
      // IC sockets: TYPE is the socket type (first four characters), ACTC the contacts.
      {"J1,x,DEVI=IS", con(10, 0, 0, 0, kNaWord, kNa, kNa, kNa)},
      {"J1,x,DEVI=IS,TYPE=DUALX,ACTC=40,QUAL=MSPC,CSIZ=GA22,AMPS=2,MATU=1,TMPR=3",
       con(10, 1, 0, 1, 40, kNa, kNa, kNa)},
      {"J1,x,DEVI=IS,TYPE=PINGRID,ACTC=70000", con(10, 4, 0, 0, 4464, kNa, kNa, kNa)},
      {"J1,x,DEVI=IS,TYPE=ELEC", con(10, 7, 0, 0, kNaWord, kNa, kNa, kNa)},
      {"J1,x,DEVI=IS,TYPE=CIRC", con(10, 0, 0, 0, kNaWord, kNa, kNa, kNa)},
  });
}

TEST(ImportConnector, MatedPairsDoubleTheQuantity) {
  struct Q {
    const char* line;
    std::uint16_t quantity;
  };
  const Q cases[] = {
      {"J1,x,DEVI=CG,QUAN=3,PACK=MATP", 6},
      {"J1,x,QUAN=3,DEVI=CG,PACK=MATP", 6},
      {"J1,x,DEVI=CG,QUAN=3,PACK=MATPX", 3},  // the word exactly
      {"J1,x,DEVI=CG,QUAN=3,PACK=SNGL", 3},
      {"J1,x,DEVI=IS,QUAN=3,PACK=MATP", 3},   // sockets are not paired
  };
  for (const Q& c : cases) EXPECT_EQ(Import(c.line).Quantity(), c.quantity) << c.line;
}

TEST(ImportRotatingDevice, Keywords) {
  auto rot = [](double type, double brushes, double size, double rated, double life) {
    return std::vector<Field>{B(kRotType, type), B(kRotBrushes, brushes), F(kRotSize, size), F(kRotRatedT, rated),
                              F(kRotLife, life), F(kRotOperatingT, kNa), F(kRotDeltaT, kNa)};
  };
  ExpectBlocks({
      {"B1,x,DEVI=ET", rot(7, kNaByte, kNa, kNa, kNa)},
      {"B1,x,DEVI=ET,TYPE=INDV,RTMP=100,CYCR=5,BRSH=2,SIZE=3", rot(8, kNaByte, kNa, 100, kNa)},
      {"B1,x,DEVI=ET,TYPE=COMM", rot(9, kNaByte, kNa, kNa, kNa)},
      {"B1,x,DEVI=ET,TYPE=ELEC", rot(7, kNaByte, kNa, kNa, kNa)},
      {"B1,x,DEVI=MR", rot(1, kNaByte, kNa, kNa, kNa)},
      {"B1,x,DEVI=MR,TYPE=STEP,CYCR=5000,RTMP=100,BRSH=2", rot(4, kNaByte, kNa, kNa, 5000)},
      {"B1,x,DEVI=TM,TYPE=SERV,CYCR=20", rot(3, kNaByte, kNa, kNa, 20)},
      {"B1,x,DEVI=TM,TYPE=SENS", rot(2, kNaByte, kNa, kNa, kNa)},
      {"B1,x,DEVI=TM,TYPE=SYNC", rot(1, kNaByte, kNa, kNa, kNa)},
      {"B1,x,DEVI=SV", rot(5, kNaByte, kNa, kNa, kNa)},
      {"B1,x,DEVI=SV,TYPE=RESV,BRSH=300,SIZE=11,CYCR=5,RTMP=9,TMPC=9,PTIM=1,PTMP=2", rot(6, 44, 11, kNa, kNa)},
      {"B1,x,DEVI=SV,TYPE=AC", rot(5, kNaByte, kNa, kNa, kNa)},
      {"B1,x,DEVI=SV,TYPE=SYNCHRO", rot(5, kNaByte, kNa, kNa, kNa)},
  });
}

TEST(ImportCircuitBreakerAndMeter, Keywords) {
  auto cb = [](double kind, double quality, double configuration, double application) {
    return std::vector<Field>{B(1, 0), B(kCbKind, kind), B(kCbQuality, quality), B(kCbConfiguration, configuration),
                              B(kCbApplication, application)};
  };
  auto meter = [](double function, double application, double quality) {
    return std::vector<Field>{B(1, 0), B(kMtrFunction, function), B(kMtrApplication, application),
                              B(kMtrQuality, quality)};
  };
  ExpectBlocks({
      {"CB1,x,DEVI=CB", cb(0, 0, 0, 0)},
      {"CB1,x,DEVI=CB,TYPE=THMG,QUAL=MSPC,CONF=DPST,APPL=SWCB", cb(3, 1, 2, 1)},
      {"CB1,x,DEVI=CB,TYPE=MAGN,QUAL=LOW,CONF=4PST,APPL=CB", cb(1, 2, 4, 2)},
      {"CB1,x,DEVI=CB,TYPE=THERMAL,QUAL=low,CONF=DPSTX,APPL=C", cb(0, 0, 0, 0)},
      {"M1,x,DEVI=ME", meter(0, 0, 0)},
      {"M1,x,DEVI=ME,TYPE=VOLT,APPL=DC,QUAL=MSPC", meter(2, 1, 1)},
      {"M1,x,DEVI=ME,TYPE=OTHR,APPL=AC,QUAL=LOW", meter(3, 2, 2)},
      {"M1,x,DEVI=ME,TYPE=AMTRX,APPL=ACX,QUAL=MIL", meter(0, 0, 0)},
  });
}

TEST(ImportLasers, Keywords) {
  auto gas = [](double type, double surfaces, double beam, double overfill, double ballast, double current) {
    return std::vector<Field>{B(kGasType, type),         B(kGasSurfaces, surfaces), F(kGasBeamPower, beam),
                              F(kGasOverfill, overfill), F(kGasBallast, ballast),   F(kGasCurrent, current)};
  };
  auto ssl = [](double type, double cooling, double cleanliness, double surfaces, double density) {
    return std::vector<Field>{B(kSslType, type), B(kSslCooling, cooling), B(kSslCleanliness, cleanliness),
                              B(kSslSurfaces, surfaces), F(kSslEnergyDensity, density)};
  };
  const std::string all = ",NAOS=258,OUTP=0.5,PFIL=10,PBVI=5,DTCR=20";
  ExpectBlocks({
      {"L1,x,DEVI=AI" + all, gas(3, kNaByte, kNa, kNa, kNa, kNa)},
      {"L1,x,DEVI=CF" + all, gas(5, 2, 0.5, kNa, kNa, kNa)},
      {"L1,x,DEVI=CS" + all, gas(4, 2, kNa, 10, 5, 20)},
      {"L1,x,DEVI=HC" + all, gas(2, kNaByte, kNa, kNa, kNa, kNa)},
      {"L1,x,DEVI=HN" + all, gas(1, kNaByte, kNa, kNa, kNa, kNa)},
      {"L2,x,DEVI=SR", ssl(4, 0, 0, kNaByte, kNa)},
      {"L2,x,DEVI=SR,LAMP=XENO,COOL=GAIR,CLEN=LEV3,NAOS=4,REPT=10,IDIA=5,ARCL=2,IPEN=40,PULS=100,POIN=1.5,EDEN=0.8",
       {B(kSslType, 3), B(kSslCooling, 1), B(kSslCleanliness, 3), B(kSslSurfaces, 4), F(kSslPulseRate, 10),
        F(kSslDiameter, 5), F(kSslArcLength, 2), F(kSslEnergy, 40), F(kSslPulseWidth, 100), F(kSslInputPower, 1.5),
        F(kSslEnergyDensity, 0.8)}},
      {"L2,x,DEVI=SR,LAMP=KRYP,COOL=LDEW", ssl(4, 2, 0, kNaByte, kNa)},
      {"L2,x,DEVI=SY", ssl(2, 0, 0, kNaByte, kNa)},
      {"L2,x,DEVI=SY,LAMP=XENO,COOL=LWGL,CLEN=LEV2,EDEN=0.8", ssl(1, 2, 2, kNaByte, kNa)},
      {"L2,x,DEVI=SY,LAMP=KRYP,COOL=GINT,CLEN=LEV1", ssl(2, 1, 1, kNaByte, kNa)},
      {"L2,x,DEVI=SY,LAMP=XENON,COOL=GAS,CLEN=LEV4,COOL=LFLUX", ssl(2, 0, 0, kNaByte, kNa)},
  });
}

TEST(ImportLampAndMiscellaneous, Keywords) {
  auto lamp = [](double application, double volts, double utilization) {
    return std::vector<Field>{B(1, 0), B(kLampApplication, application), F(kLampRatedVoltage, volts),
                              F(kLampUtilization, utilization)};
  };
  auto kind = [](double k) { return std::vector<Field>{B(1, 0), B(kMiscKind, k), F(kMiscFiberKm, kNa)}; };
  ExpectBlocks({
      {"DS1,x,DEVI=LP", lamp(0, kNa, kNa)},
      {"DS1,x,DEVI=LP,APPL=DC,ROSV=28,UTIL=0.5", lamp(2, 28, 0.5)},
      {"DS1,x,DEVI=LP,APPL=AC", lamp(1, kNa, kNa)},
      {"DS1,x,DEVI=LP,APPL=ac,ROSV=1e39", lamp(0, kNa, kNa)},
      // The first row, in the table's order, that begins with the whole value.
      {"X1,x,DEVI=MS", kind(0)},
      {"X1,x,DEVI=MS,TYPE=V60", kind(1)},
      {"X1,x,DEVI=MS,TYPE=V", kind(2)},
      {"X1,x,DEVI=MS,TYPE=V4", kind(3)},
      {"X1,x,DEVI=MS,TYPE=NEON", kind(4)},
      {"X1,x,DEVI=MS,TYPE=FIBR", kind(5)},
      {"X1,x,DEVI=MS,TYPE=F", kind(6)},
      {"X1,x,DEVI=MS,TYPE=VE", kind(9)},
      {"X1,x,DEVI=MS,TYPE=IAC", kind(10)},
      {"X1,x,DEVI=MS,TYPE=IAC2", kind(11)},
      {"X1,x,DEVI=MS,TYPE=PSHF", kind(12)},
      {"X1,x,DEVI=MS,TYPE=DLL", kind(13)},
      {"X1,x,DEVI=MS,TYPE=DL", kind(14)},
      {"X1,x,DEVI=MS,TYPE=DLG1", kind(15)},
      {"X1,x,DEVI=MS,TYPE=T", kind(16)},
      {"X1,x,DEVI=MS,TYPE=ATTN", kind(0)},
      {"X1,x,DEVI=MS,TYPE=V600", kind(0)},
  });
}

TEST(ImportTube, Keywords) {
  auto tube = [](double type, double freqUnit, double freq, double powerUnit, double power, double years,
                 double utilization) {
    return std::vector<Field>{B(kTubeType, type),        B(kTubeFrequencyUnit, freqUnit), F(kTubeFrequency, freq),
                              B(kTubePowerUnit, powerUnit), F(kTubePower, power),         F(kTubeYears, years),
                              F(kTubeUtilization, utilization)};
  };
  ExpectBlocks({
      {"V1,x,DEVI=MG", tube(60, 0, kNa, 0, kNa, kNa, kNa)},
      // Magnetrons: CONS, UTIL; frequency in GHz, power in MW.
      {"V1,x,DEVI=MG,CONS=CONV,FREQ=9,OUTP=1,UTIL=0.8,YEAR=5,TYPE=CRT", tube(63, 2, 9, 3, 1, kNa, 0.8)},
      {"V1,x,DEVI=MG,CONS=COAX", tube(62, 0, kNa, 0, kNa, kNa, kNa)},
      {"V1,x,DEVI=MG,CONS=COAX,CONS=CW", tube(60, 0, kNa, 0, kNa, kNa, kNa)},
      {"V1,x,DEVI=MG,CONS=CWX", tube(60, 0, kNa, 0, kNa, kNa, kNa)},
      // NT: TYPE (the first row that begins with the value) and YEAR; MHz and kW.
      {"V1,x,DEVI=NT", tube(2, 0, kNa, 0, kNa, kNa, kNa)},
      {"V1,x,DEVI=NT,TYPE=KL,FREQ=500,OUTP=2,YEAR=5,UTIL=0.8,CONS=CW", tube(64, 1, 500, 2, 2, 5, kNa)},
      {"V1,x,DEVI=NT,TYPE=TXT", tube(68, 0, kNa, 0, kNa, kNa, kNa)},
      {"V1,x,DEVI=NT,TYPE=RX", tube(5, 0, kNa, 0, kNa, kNa, kNa)},
      {"V1,x,DEVI=NT,TYPE=VID2", tube(17, 0, kNa, 0, kNa, kNa, kNa)},
      {"V1,x,DEVI=NT,TYPE=C", tube(8, 0, kNa, 0, kNa, kNa, kNa)},
      {"V1,x,DEVI=NT,TYPE=TWYSTRON", tube(2, 0, kNa, 0, kNa, kNa, kNa)},
      // TW: no Type words; GHz and kW.
      {"V1,x,DEVI=TW,FREQ=10,OUTP=0.1,TYPE=CRT,CONS=CW,YEAR=5,UTIL=1", tube(66, 2, 10, 2, 0.1, kNa, kNa)},
      // A number that was not read leaves its unit as well.
      {"V1,x,DEVI=MG,FREQ=nan,OUTP=inf", tube(60, 0, kNa, 0, kNa, kNa, kNa)},
      {"V1,x,DEVI=NT,FREQ=abc", tube(2, 1, 0, 0, kNa, kNa, kNa)},
  });
}

// None of these parsers reads a temperature: the rise is the header's alone.
TEST(ImportElectromechanical, NoRise) {
  for (const char* code : {"SW", "RL", "CG", "ET", "MR", "SV", "CB", "ME", "AI", "SR", "LP", "MS", "MG"}) {
    const std::string line = std::string("P1,x,DEVI=") + code + ",CTMP=60,JTMP=80,MODE=4,POWR=1,THJC=5,RTMP=85";
    EXPECT_EQ(Import(line).Rise(), 0.0f) << line;
    EXPECT_FLOAT_EQ(Import(std::string("P1,x,DEVI=") + code + ",TEMP=40,CTMP=60").Rise(), 15.0f) << code;
  }
}

// The host's steps after the import: the entered block becomes the resolved one (as an edit in
// block mode leaves it), then CHEK_ITEM and CALC_ITEM on the item at 25 C.
TEST(ImportElectromechanical, OnThroughCheckAndModel) {
  struct Flow {
    const char* line;
    std::uint8_t family, environment;
    std::int16_t check;  // CHEK_ITEM's result; the model runs only after RC_DONE
    const char* checkMessage;
    double rate;
  };
  const Flow flows[] = {
      // Toggle DPDT, resistive at 40 %: 0.1 x exp((0.4/0.8)^2) x 4^0.33.
      {"S1,x,DEVI=SW,TYPE=TOGG,CTCT=DPDT,LOAD=RESI,QUAL=MSPC,CURR=40", 8, 1, RC_DONE, "", 0.2028866},
      // Sensitive mercury wetted (11), SPDT, resistive at 50 %, M, 20 cycles, 125 C, at the
      // reference 25 C: 0.0059 x exp((0.5/0.8)^2) x piF 2 x piCYC 2 x piC 1.75.
      {"K1,x,DEVI=RL,APPL=SENS,CONS=MERW,CTRT=AP05,CTCT=SPDT,LOAD=RESI,RTMP=125,QUAL=M,CYCR=20,CURR=50", 9, 1,
       RC_DONE, "", 0.06103744},
      // Rectangular, 22 GA at 2 A, lower quality, 0.3 cycles: dT = 0.989 x 2^1.85,
      // piT = exp(-1624.695 x (1/(298 + dT) - 1/298)) = 1.066581; half of 0.046 x 1.5 x 2 x piT.
      {"J1,x,DEVI=CG,TYPE=RECT,CSIZ=GA22,AMPS=2,MATU=0.3,QUAL=LOW,PACK=MATP", 10, 1, RC_DONE, "", 0.073594065},
      // CO2 sealed at 10 mA, no overfill or ballast, two surfaces, GB: (240 + 20) x 0.3.
      {"L1,x,DEVI=CS,DTCR=10,PFIL=0,PBVI=0,NAOS=2", 16, 1, RC_DONE, "", 78.0},
      // Nd:YAG krypton, liquid, two surfaces, 1 kW over 3 in of arc, GB:
      // (16.3 x 2 + 625 x 0.1 x 10^0.3) x 0.3.
      {"L2,x,DEVI=SY,COOL=LFLU,CLEN=LEV1,NAOS=2,POIN=1,ARCL=3", 17, 1, RC_DONE, "", 47.191168},
      {"B1,x,DEVI=ET,RTMP=0", 21, 1, RC_MESSAGES, " Max Rated Operating Temperature cannot be 0\n", 0.0},
      // MIL-SPEC DPST for power on-off in GB: 0.34 x 2 x 2.5.
      {"CB1,x,DEVI=CB,TYPE=THMG,QUAL=MSPC,CONF=DPST,APPL=SWCB", 23, 1, RC_DONE, "", 1.7},
      // Lower-quality AC "Others" meter in AUF: 0.09 x 3.4 x 1.7 x 2.8 x 73.
      {"M1,x,DEVI=ME,TYPE=OTHR,APPL=AC,QUAL=LOW", 24, 21, RC_DONE, "", 106.32888},
      // 28 V DC lamp at utilization 0.5: 0.074 x 28^1.29 x 0.72 x 3.3.
      {"DS1,x,DEVI=LP,APPL=DC,ROSV=28,UTIL=0.5", 28, 1, RC_DONE, "", 12.939337},
      // Dummy load above 1000 W in ML: 0.1 x 36.
      {"X1,x,DEVI=MS,TYPE=DLG1", 29, 26, RC_DONE, "", 3.6},
      // Conventional pulsed magnetron, 9 GHz, 1 MW, utilization 1: 19 x 9^0.73 x 5.4.
      {"V1,x,DEVI=MG,CONS=CONV,FREQ=9,OUTP=1,UTIL=1", 30, 1, RC_DONE, "", 510.20463},
  };
  for (const Flow& f : flows) {
    SCOPED_TRACE(f.line);
    const Imported r = Import(f.line);
    ASSERT_EQ(r.Family(), f.family);
    testing::Item it(f.family);
    it.Environment(f.environment);
    std::memcpy(it.E(), r.E(), kBlockSize);
    std::memcpy(it.R(), r.E(), kBlockSize);
    char msg[256] = {};
    EXPECT_EQ(CHEK_ITEM(msg, it.rec.data()), f.check);
    EXPECT_STREQ(msg, f.checkMessage);
    if (f.check != RC_DONE) continue;
    EXPECT_EQ(CALC_ITEM(msg, it.rec.data()), RC_DONE) << msg;
    EXPECT_NEAR(it.Rate(), f.rate, f.rate * 1e-5);
  }
}

}  // namespace
}  // namespace zenpr20
